#pragma once
// The equipment promotion hub: one page with four tabs (quench, decompose,
// evolution, set synthesis) drawn over an animated forging arm above an anvil.
// The hub owns the arm, the anvil, the owned-material strip, the tab buttons,
// the title and the reward list after a success; each tab owns its node, its
// requests and what its answers change. The hub routes every answer of the
// tabs' requests to the tab that owns it, then redraws and plays the arm.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <google/protobuf/message.h>

#include "equipment/EquipPromotionTab.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/TouchBlock.h"
#include "framework/runtime/CommonPage.h"

namespace fl::equip {

// EquipPromotionFlags: the hub's state, shared with the tabs.
struct EquipPromotionFlags {
  int curStatus = 3;  // the tab to show; set by the hooks and the tab buttons
  int curEquipPromotionStatus = 2;
  int lastEquipPromotionStatus = 2;
  std::string curTotalTimeline = timeline::kRespire;
  int current = 0;  // the current tab module (mCurNodeBG), 0 before the first entry
  std::string curEquipArmStatus = "respire1";
  int nextArm = 3;
  std::array<int, 4> arms{1, 4, 5, 6};
  // The last action answer's status, written by the tabs; 1 is success.
  std::optional<int> status;
  // The last successful decompose, evolution or synthesis answer, kept until
  // "quench3" ends, and the pieces a decompose used up.
  std::unique_ptr<google::protobuf::Message> msg;
  int msgTab = 0;
  std::vector<std::int64_t> removeEquipIds;
  // Help language key by tab.
  std::map<int, std::string> helpContent;
};

class EquipPromotion final : public Module {
 public:
  static constexpr const char* kName = "EquipPromotion";
  static constexpr const char* kLayout = "EquipQuenchBG.ccbi";
  static constexpr const char* kHelpTable = "EquipPromotionHelp.txt";

  explicit EquipPromotion(FeatureLayer& layer);

  EquipPromotionFlags flags;

  // --- what the tabs call
  // The owned-material strip from up to three "type:id:count" entries.
  void refreshNeedTools(const std::vector<std::string>* res);
  void onQuench() { startArm("quench"); }
  void onQuench2() { startArm("quench2"); }
  void onQuench3() { startArm("quench3"); }
  void onQuenchLose() { startArm("quenchLose"); }
  // "quench" on the current tab's node.
  void quench() { startTabTimeline(timeline::kQuench); }
  void changeArm(int hand);
  void onChildAnimationDone();
  // Keeps a successful answer (and the pieces it used up) for the end of
  // "quench3". A result still kept from before is applied first, without its
  // reward list, so that no success is lost; with the hub not shown (the
  // answer came after it was left) it is applied at once.
  void keepResult(int tab, const google::protobuf::Message& answer, std::vector<std::int64_t> removeIds);
  // The holder of the tab nodes, for a tab that replaces its node.
  host::Node* nodeHolder() const { return nodeBG_; }
  bool isShown() const { return container_ != nullptr; }
  // The hub's touch block, shared by its tabs: the arm and the tabs' requests
  // put it up, their ends and answers lift it.
  pages::TouchBlock& touchBlock() { return touch_; }

  // Sends a tab's request with the wait flag and keeps it on its way for the
  // answer the hub hands to the tab: a tap while one is on its way sends
  // nothing. False when the tap sent nothing.
  bool ask(int answer, int opcode, std::shared_ptr<const google::protobuf::Message> request);

  // The tab modules by number (EquipPromotionPages); nullptr when not built.
  EquipPromotionTab* tab(int n);

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  // An answer of a tab, handed to the tab; the hub then redraws. Its records
  // (what it gives and takes of the player's data) go to the tab's `record`
  // once, whichever page stands; what it shows is the visit's that asked.
  template <class Tab, class M>
  void declareAnswer(int opcode, void (Tab::*take)(const M&), void (Tab::*record)(const M&) = nullptr);
  void onPacketError(host::PageContainer& c);
  void onAnimationDone();
  void onTopBtn(int n);
  void onAddEquip();
  void showHelpPage();

  void changeTab(int n);
  void setTabButtons(int n);
  void setArmPicture(int hand);
  void startArm(const std::string& name);
  void startTabTimeline(const std::string& name);
  void subPageEntry();
  void redraw();
  void drawAnvil(std::int64_t equipId, bool attributeLine, double attributeValue);
  void hideAnvil();
  void clearSelections();
  // Applies a kept result; with the list, as the end of "quench3" does.
  void settleResult(bool withList);
  bool takeChoice();
  void readHelp();
  host::PageContainer* container() const { return container_; }

  FeatureLayer& layer_;
  std::shared_ptr<CommonPage> page_;
  // The page container, remembered on entry; every hub control is drawn on it.
  host::PageContainer* container_ = nullptr;
  host::Node* nodeBG_ = nullptr;
  host::Node* nodeTitle_ = nullptr;
  pages::TouchBlock touch_;
};

}  // namespace fl::equip
