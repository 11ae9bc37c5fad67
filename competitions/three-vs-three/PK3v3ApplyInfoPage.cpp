/*
 * Asks for the player's sent applications when the popup is entered and draws them as a list. The
 * request carries the data version held by the main 3v3 page. Its answer goes to onApplyInfo,
 * which fills messages_ and rebuilds the rows; each row then draws itself in onRow, finding its
 * message by the row's id. The list widget lives from enter to exit, while messages_ outlives it.
 */
#include "competitions/three-vs-three/PK3v3ApplyInfoPage.h"

#include "OP_pb.pb.h"
#include "competitions/three-vs-three/PK3v3Common.h"
#include "competitions/three-vs-three/PK3v3Page.h"
#include "framework/pages/PageKit.h"

namespace competitions {

namespace {

namespace pb = PK3v3_pb;

}  // namespace

PK3v3ApplyInfoPage::PK3v3ApplyInfoPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  answers_.on<pb::OPApplyInfoRet>(OP_pb::OPCODE_3V3_APPLY_INFO_RET_S,
                                  [this](host::PageContainer& c, const pb::OPApplyInfoRet& m) { onApplyInfo(c, m); });
  presses_.close("onClose", [this] { fl::pages::postPopPage(layer_, kName); });
  fl::pages::defineCreationHook(
      layer_, answers_, std::string("OnCreate__") + kName,
      guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle PK3v3ApplyInfoPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        fl::pages::setLabel(layer_, c, "mText1", fl::pages::str(layer_, "@ApplyInfoTex"));
      })
      .enter([this](host::PageContainer& c) {
        list_.make(layer_.host(), c, "mSV", 15, 6);
        // A missing or unusable setting keeps the size already held, which is 20 at first.
        if (auto size = fontSizeSetting(layer_, "Pk3v3_Name_FontSize")) nameFontSize_ = *size;
        PK3v3Page* page = layer_.module<PK3v3Page>();
        // Without the main page's module the request goes out with version 0.
        const int version = page ? page->PK33Data.version : 0;
        fl::pages::ask<pb::OPApplyInfo>(layer_, answers_, OP_pb::OPCODE_3V3_APPLY_INFO_RET_S, OP_pb::OPCODE_3V3_APPLY_INFO_C, true,
                                        [&](pb::OPApplyInfo& m) { m.set_version(version); });
      })
      .exit([this] { list_.destroy(); });
}

void PK3v3ApplyInfoPage::onApplyInfo(host::PageContainer& c, const pb::OPApplyInfoRet& m) {
  if (!fl::competitions::showPK3v3Failure(layer_, m)) messages_.assign(m.applymessages().begin(), m.applymessages().end());
  rebuildAllItems(c);
}

void PK3v3ApplyInfoPage::rebuildAllItems(host::PageContainer&) {
  list_.clear();
  std::vector<int> ids;
  // Row ids count from 1, so id 1 stands for messages_[0]; onRow takes the 1 off again.
  for (int i = 1; i <= static_cast<int>(messages_.size()); ++i) ids.push_back(i);
  list_.buildTopFirst(layer_.host(), ids, kRow, guard_.wrap([this](const std::string& e, host::PageContainer& cell) { onRow(e, cell); }));
}

void PK3v3ApplyInfoPage::onRow(const std::string& event, host::PageContainer& cell) {
  if (event != "luaRefreshItemView") return;
  const host::CCReViSvItemData* data = cell.getItemDate();
  // With three messages only ids 1 to 3 pass, giving indexes 0 to 2. A cell without data or with
  // an id outside the present list is left undrawn instead of reading past the vector.
  if (!data || data->mID < 1 || data->mID > static_cast<int>(messages_.size())) return;
  const pb::OPTeamMessage& m = messages_[static_cast<std::size_t>(data->mID - 1)];
  fl::pages::setTTFLabel(layer_, cell, "mText1",
                   m.date() + " " + fl::pages::langString(layer_, "@SendMsgToTeam", {host::Value(m.receivername())}),
                   nameFontSize_);
  // The reply number picks the text by its key: status 1 looks up "@ReplyStatus1".
  fl::pages::setLabel(layer_, cell, "mText2", fl::pages::str(layer_, "@ReplyStatus" + std::to_string(m.replystatus())));
}

}  // namespace competitions
