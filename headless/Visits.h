#pragma once
// Which visit of which page made what. Each schedule, delayed call, packet
// handler, message listener and container is marked with the visit acting
// when it was made, and when it runs that visit acts again. A visit that has
// left and still acts (something of it fires, sends, moves a page, shows a
// message or writes on a node) leaves a stray; what a visit still held once
// its exit had run is kept as its page's leftovers. The host behaves as
// before: it only keeps the account, for the page checks.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace headless {

// Something a page's visit did after the visit had left.
struct Stray {
  std::string page;
  std::string what;  // "schedule ran", "sent 1234", "wrote on mLabel", ...
};

// What a visit still held once its exit had run.
struct Leftovers {
  std::vector<int> opcodes;      // registered on the page's own container, ascending
  std::vector<std::string> all;  // everything, described ("opcode 1234", "schedule 7", ...)
};

// One visit: kept by whatever it made, so it goes with the last of those.
struct Visit {
  std::string page;
  bool left = false;
};
using VisitRef = std::shared_ptr<Visit>;

class HVisits {
 public:
  // A page's container opens: a visit of its own.
  VisitRef open(const std::string& page) { return std::make_shared<Visit>(Visit{page, false}); }
  // Its exit has run: what it still holds is its page's leftovers.
  void exited(const VisitRef& visit, Leftovers leftovers);
  // Its unload has run too: from now on whatever of it acts is a stray.
  void left(const VisitRef& visit) {
    if (visit) visit->left = true;
  }
  // The visit acting now; nullptr for the host or the layer itself.
  const VisitRef& acting() const { return acting_; }

  // While one lives, what happens is the visit's doing; `what` says what of
  // it runs ("schedule", "answer 1234", ...), for a stray.
  class Acting {
   public:
    // `number`, when not negative, follows `what` in a stray ("answer 1234").
    Acting(HVisits& visits, VisitRef visit, const char* what, long number = -1);
    ~Acting();
    Acting(const Acting&) = delete;
    Acting& operator=(const Acting&) = delete;

   private:
    HVisits& visits_;
    VisitRef outer_;
    bool outerWrote_;
  };

  // What the acting visit does; a stray when that visit has left.
  void did(const std::string& what) {
    if (acting_ && acting_->left) stray(what);
  }
  // A write on a node, noted once per run of a visit that has left.
  void wrote(const std::string& node) {
    if (!acting_ || !acting_->left || wrote_) return;
    wrote_ = true;
    stray("wrote on " + node);
  }

  const std::vector<Stray>& strays() const { return strays_; }
  void clearStrays() { strays_.clear(); }
  // What the last visit of the page held once its exit had run; empty when
  // it held nothing or never left.
  const Leftovers& leftovers(const std::string& page) const;

 private:
  void stray(const std::string& what);
  VisitRef acting_;
  bool wrote_ = false;
  std::map<std::string, Leftovers> leftovers_;
  std::vector<Stray> strays_;
};

}  // namespace headless
