#pragma once
// The quench tab of the promotion hub: the player chooses one of three smelt
// types for the piece on the anvil, then smelts once or runs ten smelts in
// one request and reads a summary. The server decides every outcome and cost.
// The tab node is either the choice node (the three types) or the quick node
// (the two smelt buttons); they swap by flying out and in.
#include <cstdint>
#include <memory>
#include <string>

#include "EquipSmelt_pb.pb.h"
#include "equipment/EquipPicker.h"
#include "equipment/EquipPromotionTab.h"
#include "equipment/SmeltState.h"

namespace fl::equip {

// EquipQuenchReceiveInfo: the last smelt state received.
struct EquipQuenchReceiveInfo : SmeltValues {
  int baseSmeltStatus = 1;
  // The last smelt answer's status; the hub's redraw acts on it and sets it back to 0.
  int smeltStatus = 0;
};

class EquipQuenchPage final : public EquipPromotionTab {
 public:
  static constexpr const char* kName = "EquipQuenchPage";
  static constexpr const char* kChoiceLayout = "EquipQuenchPage.ccbi";
  static constexpr const char* kQuickLayout = "EquipQuenchPageQuick.ccbi";
  // The tab's own node timelines.
  static constexpr const char* kChangePage = "changePage";
  static constexpr const char* kSubTimeline1 = "SubTimeline1";
  static constexpr const char* kSubTimeline2 = "SubTimeline2";

  explicit EquipQuenchPage(FeatureLayer& layer);

  // EquipQuenchPageFlags.selectEquipId: written by the hub.
  std::int64_t selectEquipId = 0;
  // EquipSmeltTypeId: the chosen smelt type, kept for the whole run.
  int EquipSmeltTypeId = 1;
  EquipQuenchReceiveInfo receiveInfo;
  // Whether the quick node is the one in use.
  bool onQuickNode() const { return quick_; }

  host::PageContainer& getNode(host::PageContainer& c) override;
  void getOut(host::PageContainer& c) override;
  void onExit(host::PageContainer& c) override;
  void initNeedTools(host::PageContainer& c) override;
  void onInitParam(host::PageContainer& c) override;
  void refreshPage(host::PageContainer* c) override;
  void showEquipList(host::PageContainer& c) override;
  std::int64_t* selection() override { return &selectEquipId; }

  void receiveOpGetBaseInfoRet(const EquipSmelt_pb::OpGetBaseInfoRet& msg);
  void receiveOPDoSmeltRet(const EquipSmelt_pb::OPDoSmeltRet& msg);
  // What a smelt answer gives the player: the tools spent and the piece changed.
  void recordSmelt(const EquipSmelt_pb::OPDoSmeltRet& msg);
  // A transport failure of the smelt request: lifts a single smelt's touch block.
  void onSmeltFailed();

  // The picker's filter: kinds of "EquipSmeltType" and qualities of
  // "EquipSmeltQuality", the first five plain numbers of each.
  EquipFilter equipFilter() const;

 private:
  // A node's event function: its presses, then its own timeline ends.
  host::PageContainer::EventHandler nodeEvents(bool quick);
  void onChoiceEvent(const std::string& event);
  void onQuickEvent(const std::string& event);
  void onChooseFlag(int type);
  void getSubNode();
  void backToChoice();
  void changeWord();
  void smelt(int times);
  // The node in use swapped for a new one of the layout.
  void replaceNode(const char* layout, bool quick);
  void hideBanners(int upTo, bool consumption);

  bool quick_ = false;
  // The node last swapped out, kept until the next swap: its own event may
  // still be running when it is replaced.
  std::shared_ptr<host::PageContainer> retired_;
  bool singleSmeltPending_ = false;
};

}  // namespace fl::equip
