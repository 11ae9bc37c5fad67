#pragma once
// The success effect that awakening and skill evolution play over their
// panel: an effect layout under the page's "mEffect" and the text animation
// under "mTextAnim", kept while they show.
#include <functional>
#include <memory>
#include <string>

#include "host/Host.h"

namespace pets {

class AwakenEffect {
 public:
  // Runs `start` and, `seconds` later, `done` as actions on the page's
  // "mEffect"; false, with nothing run, when the page has no such holder.
  static bool run(host::PageContainer& c, double seconds, std::function<void()> start, std::function<void()> done);
  // Adds the effect layout and the text animation under their holders and
  // plays them (the effect's "Timeline1", the text's own timeline).
  void show(host::Host& host, host::PageContainer& page, const std::string& effectLayout,
            const std::string& textTimeline);
  // Ends the actions on "mEffect"; with removeShown what both holders show
  // goes too. The kept layouts are let go either way.
  void stop(host::PageContainer& c, bool removeShown);

 private:
  std::shared_ptr<host::PageContainer> effect_, text_;
};

}  // namespace pets
