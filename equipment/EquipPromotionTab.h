#pragma once
// A tab of the equipment promotion hub: a module with its own layout node that
// the hub attaches under its page and drives through a fixed set of entry
// points. A new tab derives from this and is listed in the hub's tab table.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <google/protobuf/message.h>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Presses.h"

namespace fl::equip {

class EquipPromotion;

// The five timelines every tab node has (EquipPromotionTimeline).
namespace timeline {
inline constexpr const char* kDefault = "Default Timeline";
inline constexpr const char* kTimeline1 = "Timeline1";  // fly in
inline constexpr const char* kTimeline2 = "Timeline2";  // fly out
inline constexpr const char* kRespire = "respire";      // idle
inline constexpr const char* kQuench = "quench";        // action
}  // namespace timeline

// The hub's node that holds the tab nodes; a tab's presses are those of its
// node under it.
inline constexpr const char* kTabHolder = "mNodeBG";

// What the hub reads of a tab: its button pictures and the node timeline the
// hub started last.
struct TabStatus {
  std::string curTimeline = timeline::kTimeline1;
  std::string Select;
  std::string UnSelect;
};

class EquipPromotionTab : public Module {
 public:
  EquipPromotionTab(FeatureLayer& layer, std::string name, TabStatus s)
      : status(std::move(s)), layer_(layer), presses_(layer, std::move(name)) {}

  TabStatus status;
  // The node shown for the tab now; a tab that replaces it points this at the new one.
  std::shared_ptr<host::PageContainer> node;

  virtual void readTables(host::PageContainer&) {}
  // Builds the node on first use; the same node afterwards.
  virtual host::PageContainer& getNode(host::PageContainer& c) = 0;
  virtual void runDefault(host::PageContainer&) {}
  virtual void comeIn(host::PageContainer&) {}
  virtual void getOut(host::PageContainer&) {}
  virtual void beforeQuench(host::PageContainer&) {}
  virtual void onEnter(host::PageContainer&) {}
  virtual void initNeedTools(host::PageContainer&) {}
  virtual void onInitParam(host::PageContainer&) {}
  virtual void refreshPage(host::PageContainer*) {}
  virtual void onExit(host::PageContainer&) {}
  // Fills the picker and changes to it (tabs that choose one piece).
  virtual void showEquipList(host::PageContainer&) {}
  // selectEquipId of tabs that choose one piece; nullptr otherwise.
  virtual std::int64_t* selection() { return nullptr; }

 protected:
  EquipPromotion* hub();
  // The hub's touch block, put up for a request and lifted by its answer or
  // failure; nothing without the hub.
  void blockTouches();
  void liftTouches();
  // The tab's request, on its way in the hub's answer table for `answer`
  // (EquipPromotion::ask); false when the tap sent nothing.
  template <class M>
    requires std::is_base_of_v<google::protobuf::Message, M>
  bool ask(int answer, int opcode, const M& request) {
    return ask(answer, opcode, std::make_shared<const M>(request));
  }
  bool ask(int answer, int opcode, std::shared_ptr<const google::protobuf::Message> request);
  // A node from the layout whose timeline ends are reported to the hub while
  // the tab's current timeline is one of "Timeline1", "Timeline2", "respire"
  // and "quench"; its buttons are the tab's presses under kTabHolder.
  host::PageContainer& makeReportingNode(const std::string& layout);

  FeatureLayer& layer_;
  // The presses of the tab's node, declared by each tab.
  Presses presses_;
};

}  // namespace fl::equip
