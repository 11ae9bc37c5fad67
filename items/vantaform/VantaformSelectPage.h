#pragma once
// The slot picker the team page opens: the owned items that fit one line-up
// slot, without the one already in it; the marked item is placed there.
#include <cstdint>
#include <memory>
#include <vector>

#include "UserVantaformMoves_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace items {

class VantaformSelectPage final : public fl::Module {
 public:
  static constexpr const char* kName = "VantaformSelectPage";
  static constexpr const char* kLayout = "SkillsChanged.ccbi";
  static constexpr const char* kRowLayout = "FormvantaReplaceContent.ccbi";
  static constexpr const char* kScrollView = "mChangeContent";
  static constexpr const char* kSlotKey = "VantaformSelectedInfo";

  explicit VantaformSelectPage(fl::FeatureLayer& layer);

  std::int64_t selectedId = 0;
  int selectType = 1;
  int position = 0;
  std::vector<std::int64_t> vantaFormSelectList;
  std::int64_t battleSixId = 0;
  bool isDesc = true;

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onPlaced(const UserVantaformMoves_pb::OPVantastepUpBattleRet& m);
  void onOrder(host::PageContainer& c);
  void onConfirm(host::PageContainer& c);
  void onSelected(host::PageContainer& cell);
  void drawRow(host::PageContainer& cell, std::int64_t id);
  void drawMark(host::PageContainer& cell, bool marked);
  // Reads the slot from the board; false when the text is absent or unreadable.
  bool readSlot();
  void buildList(host::PageContainer& c);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  host::PageContainer* markedCell_ = nullptr;
};

}  // namespace items
