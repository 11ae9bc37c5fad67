// The cost confirmation that holds a prepared request, and the host's stock
// popups.
#include "headless/Impl.h"

namespace headless {

void HeadlessHostImpl::showPage(const std::string& title, const std::string& prompt, int opcode,
                                const std::string& bytes, bool wait) {
  pendingCostText_ = prompt;
  // The request is kept as it was serialised; only a yes sends it.
  pendingCost_ = [this, opcode, bytes, wait](bool yes) {
    if (yes) sendPakcet(opcode, bytes, wait);
  };
  log("CostWarningPage " + title + " " + prompt);
}

void HeadlessHostImpl::Pop_Box(const std::string& kind) { log("PopupPage Pop_Box " + kind); }

}  // namespace headless
