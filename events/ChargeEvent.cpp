/*
 * Carries a recharge-type event from request to claim for the pages that share it. The request
 * loads the cached texts and sends their version, the answer's texts go back through the same
 * cache keys, and each tier is drawn from the answer's items. The held texts belong to the caller,
 * which has to pass the same ActivityTexts to the request and to the answer.
 */
#include "events/ChargeEvent.h"

#include "framework/common/DropManager.h"
#include "framework/runtime/Packets.h"

namespace events {

// The cache is read before the message is filled, because both bNeedUpdate and the version sent
// come from that load.
void sendChargeInfo(fl::FeatureLayer& layer, const fl::Answers& answers, int answer, int opcode, int adventureId,
                    ActivityTexts& texts) {
  const int need = loadCachedTexts(layer.host().userDefaults(), TextCacheKeys::of(adventureId), texts);
  AdventureCharge_pb::OPAdventureChargeInfo m;
  m.set_adventureid(adventureId);
  m.set_bneedupdate(need);
  m.set_version(texts.version);
  fl::pages::ask(layer, answers, answer, opcode, m, true);
}

void takeChargeTexts(fl::FeatureLayer& layer, int adventureId, ActivityTexts& texts, const ChargeInfoRet& info) {
  AnsweredTexts a;
  if (info.has_contentheadtitle()) a.head = info.contentheadtitle();
  if (info.has_contenttailtitle()) a.tail = info.contenttailtitle();
  if (info.has_help()) a.help = info.help();
  a.version = info.version();
  storeAnsweredTexts(layer.host().userDefaults(), TextCacheKeys::of(adventureId), texts, a);
}

void drawChargeTier(fl::FeatureLayer& layer, host::PageContainer& cell, const ChargeItem& item, const SlotStyle& style) {
  fl::Common* common = layer.module<fl::Common>();
  if (!common) return;
  // A total of -1 means no limit and shows the "@NoLimit" text; otherwise 1 claim out of 3 reads
  // "1/3".
  std::string claims = item.rewardstotaltimes() == -1
                           ? layer.host().language().getString("@NoLimit")
                           : std::to_string(item.rewardstime()) + "/" + std::to_string(item.rewardstotaltimes());
  common->setStringForLabel(&cell, {{"mMAECARechargeNum", host::Value(item.rewardcondition() + " " + claims)}});
  const SlotControls controls{"mMAARCIcoPic", "mMAARCFace", "mNode", "mMAARCEqNameNum"};
  // Slots count from 1 and the answer's rewards from 0. Slots past the last reward are still
  // drawn, with no reward, so that a reused cell hides them.
  for (int k = 1; k <= 3; ++k) {
    std::optional<RewardTriple> r;
    if (k <= item.rewards_size()) {
      const auto& w = item.rewards(k - 1);
      r = RewardTriple{w.rewardstype(), w.rewardsid(), w.rewardsquantity()};
    }
    drawRewardSlot(layer, cell, controls, k, r, style);
  }
  common->setButtonsEnabled(&cell, {{"mMAARButton", host::Value(item.cangetrewards() == 1)}});
}

void recordChargeClaim(fl::FeatureLayer& layer, const ChargeClaimRet& answer) {
  if (fl::DropManager* drops = layer.module<fl::DropManager>()) {
    fl::RewardRecord rec;
    // The record keeps pointers into the answer, not copies, so the answer must stay alive until
    // gotRewards returns.
    auto list = [&rec](const char* name, const auto& field) {
      auto& out = rec.lists[name];
      for (const auto& m : field) out.push_back(&m);
    };
    list("discipleInfo", answer.discipleinfo());
    list("soulInfo", answer.soulinfo());
    list("toolInfo", answer.toolinfo());
    list("equipInfo", answer.equipinfo());
    list("skillInfo", answer.skillinfo());
    if (answer.has_silvercoins()) rec.silver = std::to_string(answer.silvercoins());
    if (answer.has_goldcoins()) rec.gold = answer.goldcoins();
    drops->gotRewards(rec);
  }
}

// Gives nothing when the page has no scroll facade or the facade has no view yet; setListOffset
// does nothing in the same cases.
std::optional<host::Point> listOffset(host::PageContainer& c) {
  host::CCReViScrollViewFacade* f = c.getFacadeField("m_pScrollViewFacade");
  if (!f || !f->scrollView()) return std::nullopt;
  return f->scrollView()->getContentOffset();
}

void setListOffset(host::PageContainer& c, const host::Point& offset) {
  host::CCReViScrollViewFacade* f = c.getFacadeField("m_pScrollViewFacade");
  if (f && f->scrollView()) f->scrollView()->setContentOffset(offset);
}

}  // namespace events
