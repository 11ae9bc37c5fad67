#pragma once
// Advancement of a fruit of grade S: its advance level, the four bonuses now
// and at the next level, and what the next level costs (a count of a tool,
// and sometimes one more fruit of its kind, which is consumed).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NoxpodAdvance_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "framework/pages/TouchBlock.h"

namespace items {

// The parsed cost of the next level; the defaults name the advancement tool
// shown before any cost is known.
struct ConsumeTools {
  int toolType = 61001;
  int toolItemId = 1101023;
  std::int64_t toolCount = 0;
  int fruitType = 0;
  int fruitItemId = 0;  // 0: no fruit is consumed
  std::int64_t fruitCount = 0;
};

// needTools: "type:itemId:count" of the tool, then optionally of the fruit,
// joined by ","; an empty or malformed tool entry takes the default tool.
ConsumeTools parseConsumeTools(const std::string& needTools);

class NoxpodAdvancePage final : public fl::Module {
 public:
  static constexpr const char* kName = "NoxpodAdvancePage";
  static constexpr const char* kLayout = "NoxpodProgress.ccbi";
  static constexpr const char* kBoardKey = "SelectNoxAdvanceId";
  static constexpr const char* kHelpTable = "NoxpodProgressHelpConfig.txt";
  static constexpr double kEffectSeconds = 3.0;

  explicit NoxpodAdvancePage(fl::FeatureLayer& layer);

  struct {
    std::int64_t noxPodId = 0;
    std::int64_t consumeFruitId = 0;
    bool isClearFruitId = true;
    bool toolNotEnough = false;
  } NoxAdvanceInfo;
  std::optional<NoxpodAdvance_pb::AdvanceNoxpodInfo> current;
  ConsumeTools ConsumeToolInfo;
  // NoxAdvanceTable: help strings by id, read at the first help request.
  std::optional<std::map<std::int64_t, std::string>> helpTable;

  // The fruits to advance (grade S, carried ones too), higher advance level
  // first, then higher level.
  std::vector<std::int64_t> excludeAdvanceNox();
  // The fruits that may be consumed: of the cost's kind or the advanced
  // fruit's kind, free, not the advanced fruit itself.
  std::vector<std::int64_t> excludeConsumeNox();

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onPacketError(host::PageContainer& c);

  void onSelectNoxpod();
  void onSelectCostNoxpod();
  void onShowHelpInfo();
  void onProgressNox();

  void dealAdvanceInfo(host::PageContainer& c, const NoxpodAdvance_pb::OPNoxpodAdvanceInfoRet& m);
  void dealDoNoxpodAdvanceInfo(host::PageContainer& c, const NoxpodAdvance_pb::OPDoNoxpodAdvanceRet& m,
                               const NoxpodAdvance_pb::OPDoNoxpodAdvance* asked);
  // What an advance did to the bag: the fruit its request named to consume
  // is gone, whichever page stands when the answer comes.
  void consumed(const NoxpodAdvance_pb::OPDoNoxpodAdvanceRet& m, const NoxpodAdvance_pb::OPDoNoxpodAdvance& asked);

  void requestInfo();
  void draw(host::PageContainer& c);
  void drawFixedTexts(host::PageContainer& c);
  void drawLevels(host::PageContainer& c);
  void drawToolCell(host::PageContainer& c);
  void drawFruitCell(host::PageContainer& c);
  void clearEffects(host::PageContainer& c);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  fl::pages::TouchBlock touch_;
  bool effectRunning_ = false;
};

}  // namespace items
