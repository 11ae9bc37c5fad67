#pragma once
// Decomposition: the owned Vantaform items outside the line-up with what one
// of each yields; the player marks items by hand or by quality and turns the
// marked ones into tools, asked first when an A or S item is among them.
#include <cstdint>
#include <memory>
#include <vector>

#include "UserVantaformMoves_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace items {

class VantaformDecmposePage final : public fl::Module {
 public:
  static constexpr const char* kName = "VantaformDecmposePage";
  static constexpr const char* kLayout = "EnergyCoreChoose.ccbi";
  static constexpr const char* kRowLayout = "FormvantaReplaceContent.ccbi";
  static constexpr const char* kScrollView = "mChooseContent";
  // AKeySelectType: the quality numbers of A, B and C.
  static constexpr int AKeySelect_A = 1, AKeySelect_B = 2, AKeySelect_C = 3;

  explicit VantaformDecmposePage(fl::FeatureLayer& layer);

  std::vector<std::int64_t> selectedVantaformIdList;
  // Instance ids of the listed items, in display order.
  std::vector<std::int64_t> vantaFormInfoList;
  struct Counts {
    int S_Count = 0, A_Count = 0, B_Count = 0, C_Count = 0;
  } PreQualityCount;
  struct QuickSelect {
    bool ASelectStatu = false, BSelectStatu = false, CSelectStatu = false;
  } AKeySelectTypeStatus;

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onQuickSelect(int quality);
  void onConfirm();
  void send();
  void onResolved(const UserVantaformMoves_pb::OPVantastepResolveRet& m,
                  const UserVantaformMoves_pb::OPVantastepResolve* asked);
  // What a success takes from the player: the items its request named,
  // whichever page stands when it comes.
  void recordResolved(const UserVantaformMoves_pb::OPVantastepResolveRet& m,
                      const UserVantaformMoves_pb::OPVantastepResolve& asked);

  void onSelected(host::PageContainer& cell);
  void drawRow(host::PageContainer& cell, std::int64_t id);
  void drawMark(host::PageContainer& cell, bool marked);
  void buildList();
  void drawCounts();
  void drawQuickButtons();
  void count(int quality, int delta);
  bool isMarked(std::int64_t id) const;
  void resetMarks();
  // Marks again the items marked while a decomposition was on its way.
  void keepMarks(const std::vector<std::int64_t>& ids);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  host::PageContainer* container_ = nullptr;
};

}  // namespace items
