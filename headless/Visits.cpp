#include "headless/Visits.h"

namespace headless {

namespace {
// A visit that keeps acting after it left would fill the account without
// end; the first ones say what is wrong.
constexpr std::size_t kStraysKept = 1000;
}  // namespace

void HVisits::exited(const VisitRef& visit, Leftovers leftovers) {
  if (visit) leftovers_[visit->page] = std::move(leftovers);
}

HVisits::Acting::Acting(HVisits& visits, VisitRef visit, const char* what, long number)
    : visits_(visits), outer_(std::move(visits.acting_)), outerWrote_(visits.wrote_) {
  visits_.acting_ = std::move(visit);
  visits_.wrote_ = false;
  if (visits_.acting_ && visits_.acting_->left)
    visits_.stray(std::string(what) + (number >= 0 ? " " + std::to_string(number) : std::string()) + " ran");
}

HVisits::Acting::~Acting() {
  visits_.acting_ = std::move(outer_);
  visits_.wrote_ = outerWrote_;
}

void HVisits::stray(const std::string& what) {
  if (strays_.size() < kStraysKept) strays_.push_back(Stray{acting_->page, what});
}

const Leftovers& HVisits::leftovers(const std::string& page) const {
  static const Leftovers kNone;
  auto it = leftovers_.find(page);
  return it == leftovers_.end() ? kNone : it->second;
}

}  // namespace headless
