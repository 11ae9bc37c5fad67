/*
 * Turns dialog calls into recording entries and log lines, and waits for a reply only in the cost
 * confirmation. Both showPage overloads park a callback in one slot, and answerCostConfirm later
 * takes it out and runs it. With a single slot, a second question replaces an unanswered first,
 * whose callback then never runs.
 */
#include "headless/Dialogs.h"

#include "headless/Impl.h"

namespace headless {

void HDialogs::Msg_Box(const std::string& text) {
  host_.rec.add(host_.rec.msgboxes, Recording::Kind::Msgbox, text);
  host_.visits.did("showed the message \"" + text + "\"");
}

// Looked up first, so the recording holds the text shown and not the key.
void HDialogs::Msg_Box_Lan(const std::string& key) { Msg_Box(host_.language.getString(key)); }

void HDialogs::Msg_Box_Color(const std::string& text, host::Color3B color) {
  host_.log("MessageBoxPage Msg_Box_Color " + std::to_string(color.r) + "," + std::to_string(color.g) + "," +
            std::to_string(color.b) + " " + text);
  Msg_Box(text);
}

void HDialogs::setMessage(const std::string& bytes) {
  lastFight_ = bytes;
  host_.log("FightPage setMessage " + std::to_string(bytes.size()) + " bytes");
}

void HDialogs::setFightType(FightType type) {
  fightType_ = type;
  host_.log("FightPage setFightType " + std::to_string(static_cast<int>(type)));
}

void HDialogs::showPropInfoPage(int itemId, int mode, bool flag) {
  host_.log("PropInfoPage showPropInfoPage " + std::to_string(itemId) + " " + std::to_string(mode) + " " +
            (flag ? "true" : "false"));
}

void HDialogs::showSkillPieceInfo(int kind, bool flag) {
  host_.log("PopupPageManager showSkillPieceInfo " + std::to_string(kind) + (flag ? " true" : " false"));
}

void HDialogs::showResInfo(int type, int itemId) {
  host_.log("PopupPageManager showResInfo " + std::to_string(type) + " " + std::to_string(itemId));
}

// --- the cost confirmation

void HDialogs::showPage(const std::string& text, std::function<void(bool)> onAnswer) {
  pendingCostText_ = text;
  pendingCost_ = std::move(onAnswer);
  // Kept because the answer comes in a later call, when the asking visit may no longer be the
  // acting one.
  pendingCostBy_ = host_.visits.acting();
  host_.visits.did("asked a cost confirmation");
  host_.log("CostWarningPage " + text);
}

void HDialogs::showPage(const std::string& title, const std::string& prompt, int opcode, const std::string& bytes,
                        bool wait) {
  pendingCostText_ = prompt;
  // The request is kept as it was serialised; only a yes sends it.
  pendingCost_ = [this, opcode, bytes, wait](bool yes) {
    if (yes) host_.packets.sendPakcet(opcode, bytes, wait);
  };
  pendingCostBy_ = host_.visits.acting();
  host_.visits.did("asked a cost confirmation");
  host_.log("CostWarningPage " + title + " " + prompt);
}

bool HDialogs::answerCostConfirm(bool yes) {
  // Tests whether a question is showing, not whether it has a callback: one asked with an empty
  // function still counts and returns true.
  if (!pendingCost_) return false;
  auto cb = std::move(*pendingCost_);
  // Moving the callback out leaves the optional engaged, so only this reset marks the question as
  // answered. It comes before the call, so a callback that asks a further confirmation does not
  // have its new question wiped.
  pendingCost_.reset();
  HeadlessHostImpl::Scope scope(host_);
  HVisits::Acting acting(host_.visits, std::move(pendingCostBy_), "cost confirmation");
  if (cb) cb(yes);
  return true;
}

// --- stock popups

void HDialogs::Pop_Box(const std::string& kind) { host_.log("PopupPage Pop_Box " + kind); }
void HDialogs::Pop_NotEnough_Box(const std::string& kind) { host_.log("PopupNotEnoughPage Pop_NotEnough_Box " + kind); }

// --- the driver's side

host::MessageBoxPage& HeadlessHost::messageBox() { return impl_->dialogs; }
host::FightPage& HeadlessHost::fightPage() { return impl_->dialogs; }
host::PropInfoPage& HeadlessHost::propInfoPage() { return impl_->dialogs; }
host::PopupPageManager& HeadlessHost::popupPageManager() { return impl_->dialogs; }
host::CostWarningPage& HeadlessHost::costWarning() { return impl_->dialogs; }
host::PopupPage& HeadlessHost::popupPage() { return impl_->dialogs; }
// A separate object, unlike the six accessors above, which hand out the same HDialogs.
host::GiftPreviewPage& HeadlessHost::giftPreview() { return impl_->giftPreview; }

void HeadlessHost::setCostWarning(bool on) { impl_->dialogs.setCostWarning(on); }
bool HeadlessHost::answerCostConfirm(bool yes) { return impl_->dialogs.answerCostConfirm(yes); }

}  // namespace headless
