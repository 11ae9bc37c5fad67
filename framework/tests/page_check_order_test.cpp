// Answers in another order: the page's standing answers again, last first
// and in orders of the seed's, twice each, then in their order; and beside
// another open page that takes one of the same answers. Judged: nothing
// logs a parse failure and the page shows what it showed after one round.
#include "framework/tests/page_checks.h"

namespace rt::checking {
namespace {

// --- 5. answers in another order


TEST_P(PageChecks, AnswersInAnotherOrder) {
  const fl::fuzz::Settings settings = checkSettings("PageChecksOrder");
  std::mt19937 rng(settings.seed + static_cast<unsigned>(GetParam()));
  const std::string check = kOrder;
  const drive::AnswerKind* current = &drive::terse();
  auto deliver = [&](const std::vector<std::pair<int, std::string>>& answers) {
    for (const auto& [opcode, type] : answers)
      host.deliverPacket(opcode, type.empty() ? std::string() : current->encode(type));
  };
  for (const std::string& page : pages())
    for (const drive::AnswerKind* kindOf : {&drive::terse(), &drive::full()}) {
      current = kindOf;
      const drive::AnswerKind& kind = *kindOf;
      const fl::Answers* t = table(page);
      if (!t) continue;
      const auto answers = standing(*t);
      toMenu();
      steps_.clear();
      if (!open(page, kind)) continue;
      const std::string once = host.dump(*find(page));
      const std::size_t logsFrom = rec().logs.size();
      // The same answers again, last first (then in orders of the seed's),
      // twice each, and then in their order: the page shows what the last of
      // them say, as after the first round.
      auto reordered = answers;
      std::reverse(reordered.begin(), reordered.end());
      for (int run = 0; run < settings.runs; ++run) {
        step(run == 0 ? "its answers again, last first, twice" : "its answers again in another order, twice");
        deliver(reordered);
        deliver(reordered);
        std::shuffle(reordered.begin(), reordered.end(), rng);
      }
      step("its answers in their order");
      deliver(answers);
      host.tick();
      if (host::PageContainer* c = find(page); c && !sameShown(host.dump(*c), once))
        finding(page, check, "shows " + firstDifference(once, host.dump(*c)) + " once the same answers came again");
      // Another open page that takes one of the same answers, opened under this
      // one: both take them, and this page shows what it showed alone.
      std::string other;
      for (const std::string& candidate : drive::allPages(layer)) {
        const fl::Answers* o = candidate == page ? nullptr : table(candidate);
        if (!o) continue;
        for (const auto& [opcode, type] : answers)
          if (const fl::Answers::Answer* a = o->find(opcode); a && !a->oneShot) other = candidate;
        if (!other.empty()) break;
      }
      // Two pages side by side are pushed pages; a tab or an overlay is not.
      if (drive::openerOf(page) || drive::openerOf(other)) other.clear();
      if (!other.empty()) {
        toMenu();
        step("open " + other + " and then " + page + ", and their answers interleaved");
        host.pushPage(other);
        host.pushPage(page);
        const fl::Answers* o = table(other);
        const auto theirs = o ? standing(*o) : decltype(answers){};
        for (std::size_t i = 0; i < std::max(answers.size(), theirs.size()); ++i) {
          if (i < theirs.size()) deliver({theirs[i]});
          if (i < answers.size()) deliver({answers[i]});
        }
        host.tick();
        if (host::PageContainer* c = find(page); c && !sameShown(host.dump(*c), once))
          finding(page, check, "beside " + other + " shows " + firstDifference(once, host.dump(*c)));
      }
      for (std::size_t i = logsFrom; i < rec().logs.size(); ++i)
        if (rec().logs[i].find("does not parse") != std::string::npos)
          finding(page, check, "logged \"" + rec().logs[i] + "\"");
    }
}

}  // namespace
}  // namespace rt::checking
