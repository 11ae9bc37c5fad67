#pragma once
// The host's own dialogs: transient messages, the fight page, the item and
// resource popups, the cost confirmation that holds a prepared request, the
// stock popups and the gift preview. Each is a recording or a log line.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "headless/Visits.h"
#include "host/PopupPage.h"
#include "host/Services.h"

namespace headless {

class HeadlessHostImpl;

class HDialogs final : public host::MessageBoxPage,
                       public host::FightPage,
                       public host::PropInfoPage,
                       public host::PopupPageManager,
                       public host::CostWarningPage,
                       public host::PopupPage {
 public:
  explicit HDialogs(HeadlessHostImpl& host) : host_(host) {}

  // MessageBoxPage
  void Msg_Box(const std::string& text) override;
  void Msg_Box_Lan(const std::string& key) override;
  // Recorded as a transient message, its colour logged.
  void Msg_Box_Color(const std::string& text, host::Color3B color) override;
  // FightPage
  void setMessage(const std::string& bytes) override;
  void setFightType(FightType type) override;
  FightType getFightType() const override { return fightType_; }
  // PropInfoPage, PopupPageManager
  void showPropInfoPage(int itemId, int mode, bool flag) override;
  void showResInfo(int type, int itemId) override;
  void showSkillPieceInfo(int kind, bool flag) override;
  // CostWarningPage
  bool getToggleStatus() const override { return costWarning_; }
  void showPage(const std::string& text, std::function<void(bool)> onAnswer) override;
  void showPage(const std::string& title, const std::string& prompt, int opcode, const std::string& bytes,
                bool wait) override;
  // PopupPage
  void Pop_Box(const std::string& kind) override;
  void Pop_NotEnough_Box(const std::string& kind) override;

  void setCostWarning(bool on) { costWarning_ = on; }
  // Answers the cost confirmation that is showing; false when none is.
  bool answerCostConfirm(bool yes);

 private:
  HeadlessHostImpl& host_;
  bool costWarning_ = false;
  std::optional<std::function<void(bool)>> pendingCost_;
  std::string pendingCostText_;
  VisitRef pendingCostBy_;  // the visit that asked it
  std::string lastFight_;
  FightType fightType_ = FT_Normal;
};

// The gift preview logs what it is given and shows.
class HGiftPreview final : public host::GiftPreviewPage {
 public:
  explicit HGiftPreview(std::function<void(const std::string&)> log) : log_(std::move(log)) {}
  void addContent(const std::string& name, const std::string& icon, std::int64_t count, int quality) override {
    log_("GiftPreviewPage addContent " + name + " " + icon + " " + std::to_string(count) + " " + std::to_string(quality));
  }
  void showPage(const std::string& title) override { log_("GiftPreviewPage showPage " + title); }

 private:
  std::function<void(const std::string&)> log_;
};

}  // namespace headless
