/*
 * Shows the ranked alliances to a player and sends the applications tapped there. Loading copies
 * the model's rank list into shown_ and builds one row per entry; drawing a cell and tapping its
 * apply button both go back to that copy through rowEntry. The answer comes in through a packet
 * handler made in the constructor, not through the page's own life cycle. Founding an alliance
 * only checks the VIP level here and then pushes LianMengCreatePage.
 */
#include "alliance/LianMengAddPage.h"

#include <algorithm>

#include "host/Records.h"
#include "OP_League_pb.pb.h"
#include "alliance/AllianceList.h"
#include "alliance/LianMeng.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "host/ServerDateManager.h"

namespace alliance {

namespace {

constexpr const char* kList = "mLMAddContent";

// The search goes on behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty: it would match at every position and the loop
// would not end.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

}  // namespace

std::string coolDownText(const std::string& textTemplate, std::int64_t seconds) {
  // A cool-down that has just run out shows 0, never negative numbers.
  seconds = std::max<std::int64_t>(seconds, 0);
  std::string text = textTemplate;
  // For 7384 seconds the marks become 2, 3 and 4: 7384 / 3600 is 2, the remaining 184 seconds hold
  // 3 minutes, and 4 are left. Hours are not cut at a day, so 90000 seconds give 25, and no number
  // is padded with a zero.
  replaceAll(text, "#v1#", std::to_string(seconds / 3600));
  replaceAll(text, "#v2#", std::to_string(seconds % 3600 / 60));
  replaceAll(text, "#v3#", std::to_string(seconds % 60));
  return text;
}

LianMengAddPage::LianMengAddPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  layer_.require(LianMeng::kName);
  readElsewhere<LeagueStruct_ext_pb::OPApplyLeaguaRet>(answers_, OP_League_pb::OPCODE_APPLY_LEAGUARET_S);
  // The application's answer may come after the player has left the page.
  receiver_ = layer_.host().newPacketScriptHandler(
      OP_League_pb::OPCODE_APPLY_LEAGUARET_S,
      guard_.wrap([this](const std::string& event, host::PacketScriptHandler& handler) {
        if (event != "luaReceivePacket") return;
        fl::Global_OnReceivePacketRet<LeagueStruct_ext_pb::OPApplyLeaguaRet>(
            layer_, handler, [this](const host::PacketReceiver&, auto& m) { onApplyAnswer(m); });
      }));
  presses_.on("onFound", [this] { onFound(); }).row(kList, "onadd", [this](host::PageContainer& cell) {
    if (const RankEntry* entry = rowEntry(cell)) onApply(*entry);
  });
  fl::pages::defineCreationHook(
      layer_, answers_, "OnCreat_LianMengAddPage",
      guard_.wrap(presses_.routed(lifeCycle())));
}

LianMeng* LianMengAddPage::model() {
  return fl::pages::need<LianMeng>(layer_, kName);
}

fl::LifeCycle LianMengAddPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        // Emptied before the checks below, so a load that stops early leaves no rows of an earlier
        // visit for rowEntry to find.
        shown_ = {};
        LianMeng* m = model();
        if (!m || !list_.make(layer_, c, kList, 6, 6)) return;
        shown_ = rankRows(m->LeaguaRankInfoList);
        list_.buildNumbered(layer_.host(), static_cast<int>(shown_.size()), kCell,
                            guard_.wrap(presses_.rows(kList, [this](const std::string& ev, host::PageContainer& cell) {
                              onCell(ev, cell);
                            })));
      })
      .enter([this] { layer_.host().serverData().getUserBasicInfo().set_isleaguamember(0); })
      .exit([this] {
        list_.destroy();
        shown_ = {};
      });
}

// Rows count from 1 and shown_ from 0, so row 1 is shown_[0]. The pointer leads into shown_ and
// holds only until the next load or exit replaces the vector.
const RankEntry* LianMengAddPage::rowEntry(const host::PageContainer& cell) {
  LianMeng* m = model();
  auto row = fl::pages::shownRow(cell, static_cast<int>(shown_.size()));
  if (!m || !row) return nullptr;
  return &shown_[static_cast<std::size_t>(*row - 1)];
}

void LianMengAddPage::onCell(const std::string& event, host::PageContainer& cell) {
  if (event != "luaRefreshItemView") return;
  const RankEntry* entry = rowEntry(cell);
  if (!entry) return;
  if (LianMeng* m = model()) drawRankRow(layer_, cell, *entry, m->LianMengBadges);
}

void LianMengAddPage::onApply(const RankEntry& entry) {
  // Level 17 itself may apply; a player below it gets the message and no request is sent.
  if (layer_.host().serverData().getUserBasicInfo().level() < kApplyLevel) {
    layer_.host().messageBox().Msg_Box_Lan("@LianMengAdd_LowLevel");
    return;
  }
  // One application per alliance on its way; other rows apply on their own.
  LeagueStruct_ext_pb::OPApplyLeagua request;
  request.set_leaguaid(entry.leaguaID);
  fl::pages::askFor(layer_, answers_, fl::pages::rowKey(entry.leaguaID), OP_League_pb::OPCODE_APPLY_LEAGUARET_S,
                    OP_League_pb::OPCODE_APPLY_LEAGUA_C, request, true);
}

void LianMengAddPage::onFound() {
  // The key speaks of the level; the test is on the VIP level.
  if (layer_.host().serverData().getUserBasicInfo().viplevel() < kCreateVipLevel) {
    layer_.host().messageBox().Msg_Box_Lan("@LianMengCreat_LowLevel");
    return;
  }
  fl::pages::postPushPage(layer_, "LianMengCreatePage");
}

void LianMengAddPage::onApplyAnswer(const LeagueStruct_ext_pb::OPApplyLeaguaRet& answer) {
  host::MessageBoxPage& box = layer_.host().messageBox();
  // The presence of the field decides, not its value: a cool-down sent as 0 still shows the text,
  // with three zeros.
  if (answer.has_quitcooldowntime()) {
    // Left an alliance too recently; the status is not looked at.
    box.Msg_Box(coolDownText(fl::pages::str(layer_, "@LianMengAdd_CD2"), answer.quitcooldowntime()));
    return;
  }
  // A status outside 1 to 5 shows nothing.
  switch (answer.status()) {
    case 1: box.Msg_Box_Lan("@LianMengAdd_Success"); break;
    case 2: box.Msg_Box_Lan("@LianMengAdd_HasLeagua"); break;
    case 3: box.Msg_Box_Lan("@LianMengAdd_NotLeagua"); break;
    case 4: box.Msg_Box_Lan("@LianMengAdd_TooMuch"); break;
    case 5: box.Msg_Box_Lan("@LianMengAdd_CD"); break;
    default: break;
  }
}

}  // namespace alliance
