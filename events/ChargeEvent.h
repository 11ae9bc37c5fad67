#pragma once
// What the recharge feedback and the rank feedback events share: the info
// request under the text cache, the texts of an info answer, the tier row and
// applying a claim answer.
#include <vector>

#include "AdventureCharge_pb.pb.h"
#include "events/ActivityPage.h"

namespace events {

using ChargeInfoRet = AdventureCharge_pb::OPAdventureChargeInfoRet;
using ChargeItem = AdventureCharge_pb::OPAdventureChargeInfoRet::ChargeItem;
using ChargeClaimRet = AdventureCharge_pb::OPAdventureChargeGetRewardsRet;

using ChargeInfo = AdventureCharge_pb::OPAdventureChargeInfo;
using ChargeClaim = AdventureCharge_pb::OPAdventureChargeGetRewards;

// Asks for the info of the activity on `opcode` (answered on `answer`),
// after loading the cached texts.
void sendChargeInfo(fl::FeatureLayer& layer, const fl::Answers& answers, int answer, int opcode, int adventureId,
                    ActivityTexts& texts);

// Takes the texts and version of an info answer into the held texts and the cache.
void takeChargeTexts(fl::FeatureLayer& layer, int adventureId, ActivityTexts& texts, const ChargeInfoRet& info);

// Draws a tier row: condition and claims, the first three rewards, the claim button.
void drawChargeTier(fl::FeatureLayer& layer, host::PageContainer& cell, const ChargeItem& item, const SlotStyle& style);

// A granted claim's records and totals into the player's data.
void recordChargeClaim(fl::FeatureLayer& layer, const ChargeClaimRet& answer);

// The offset of a page's list, and setting it back.
std::optional<host::Point> listOffset(host::PageContainer& c);
void setListOffset(host::PageContainer& c, const host::Point& offset);

}  // namespace events
