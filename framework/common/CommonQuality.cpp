// Qualities, reward previews, resource details, help pages and item badges.
#include <cmath>

#include "framework/common/Common.h"
#include "framework/common/PageManager.h"
#include "framework/common/ResType.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"

namespace fl {

namespace {
// Ladder rank of a normalised quality: S (5) highest, then A, B, C, D.
int ladderRank(int q) {
  // Quality numbers do not rise with worth: from best to worst they run 5, 1, 2, 3, 4, so
  // comparing them directly would put 4 above 1. The default branch gives 4, and any number
  // outside the ladder, the lowest rank.
  switch (q) {
    case 5: return 5;
    case 1: return 4;
    case 2: return 3;
    case 3: return 2;
    default: return 1;
  }
}

// Scale for a badge drawn at its natural size on a scaled icon.
float inverseScale(const host::Node& icon, float factor) {
  // A child's scale is multiplied by its parent's, so dividing by the icon's scale cancels it: an
  // icon at 0.5 with factor 1 gives 2, which is drawn at 1. A scale of zero or less cannot be
  // divided out, and the factor is used as it stands.
  const float s = icon.getScale();
  return s > 0 ? factor / s : factor;
}

// The anchor (0, 1) placed at (0, icon height) pins the badge's upper left corner to the icon's.
// The tag is what removeBadge finds the badge by later, so a badge added without it could not be
// taken off again.
void placeBadge(host::Node& icon, const std::shared_ptr<host::Sprite>& badge, float scale) {
  badge->setTag(Common::kBadgeTag);
  badge->setScale(scale);
  badge->setAnchorPoint({0, 1});
  badge->setPosition({0, icon.getContentSize().height});
  icon.addChild(badge);
}

// Runs before placeBadge so that an icon used again for another item does not pile up badges. An
// icon without a badge is left as it is.
void removeBadge(host::Node& icon) {
  if (host::Node* old = icon.getChildByTag(Common::kBadgeTag)) icon.removeChild(old);
}

std::optional<int> asInt(std::string_view text) {
  return toInteger<int>(text);
}

// A count that fits the host's 64-bit parameter: beyond it, the nearest end.
std::int64_t asCount(double n) { return toIntegerClamped<std::int64_t>(std::clamp(n, -9.2e18, 9.2e18)); }
}  // namespace

// Turns any input into a quality from 1 to 5. A missing, non-numeric, fractional or out-of-range
// value becomes 4, the lowest rank, so 2.5 and 6 both give 4.
int Common::normalizeQuality(const host::Value& quality) {
  auto q = toNumber(quality);
  // The floor test also stops NaN, which passes both range checks but is unequal to itself.
  // Without it NaN would reach the cast to int.
  if (!q || *q < 1 || *q > 5 || *q != std::floor(*q)) return 4;
  return static_cast<int>(*q);
}

// Positive when a ranks above b, negative when below and 0 when equal. Quality 5 against 1 gives 5
// - 4 = 1, and 4 against 2 gives 1 - 3 = -2.
int Common::compareQuality(const host::Value& a, const host::Value& b) {
  return ladderRank(normalizeQuality(a)) - ladderRank(normalizeQuality(b));
}

// Made for ascending order: 5 becomes 0 and goes ahead of 1 to 4, which already run from better to
// worse. An item the host cannot resolve counts as quality 4 and so sorts last.
int Common::qualitySortKey(int itemType, int itemId, std::int64_t count) const {
  auto info = host_.resources().getResInfoByTypeAndId(itemType, itemId, count);
  int q = normalizeQuality(info ? host::Value(info->quality()) : host::Value());
  return q == 5 ? 0 : q;
}

void Common::setQualityColor(host::Node* node, const host::Value& quality) {
  if (!node) {
    layer_.log("Error in common:setQualityColor==> node is nil");
    return;
  }
  const int q = normalizeQuality(quality);
  // The key is built from the normalised number, so the settings are asked only for
  // FrameColor_Quality1 to FrameColor_Quality5, whatever the caller passed.
  node->setColor(getColorFromSetting("FrameColor_Quality" + std::to_string(q)));
}

void Common::setFrameQuality(host::MenuItemImage* frame, const host::Value& quality) {
  if (!frame) {
    layer_.log("Error in common:setFrameQuality==> node is nil");
    return;
  }
  // Both button states take the same normalised quality, so the frame does not change its quality
  // when pressed.
  const int q = normalizeQuality(quality);
  frame->setNormalImage(host_.frames().getFrameNormalSpirte(q));
  frame->setSelectedImage(host_.frames().getFrameSelectedSpirte(q));
}

void Common::setScaleByResInfoType(host::Node* node, const host::Value& type, std::optional<double> scale) {
  if (!node) {
    layer_.log("node is Null for set scale");
    return;
  }
  // A type that is not a number is looked up as 0, and the node still gets a scale.
  const double t = toNumber(type).value_or(0);
  const int main = host_.resources().getResMainType(toIntegerClamped<int>(t));
  double s = scale.value_or(0.32);
  // The factor applies to a scale given by the caller as well as to the default: 0.32 becomes 0.8,
  // and a given 0.4 becomes 1.0.
  if (main == ResType::DISCIPLE_TYPE || main == ResType::SOUL_TYPE) s *= 2.5;
  node->setScale(static_cast<float>(s));
}

// Expects a main type, as getResMainType returns it. A full type such as 31001 does not match.
bool Common::checkRewardScale(int mainType) {
  return mainType == 31 || mainType == 32 || mainType == 62 || mainType == 63 || mainType == 64;
}

// Builds text such as "Gem x 5, Ore x 20", with the name and count the host resolved rather than
// the count in the record. A null list gives an empty text.
std::string Common::getRewardsDesc(const std::vector<RewardItem>* rewards) const {
  if (!rewards) return {};
  std::string out;
  // Tracks whether something has been written, not whether an entry has been visited, so an
  // unresolved first reward leaves no leading comma.
  bool first = true;
  for (const auto& r : *rewards) {
    auto info = host_.resources().getResInfoByTypeAndId(r.itemType, r.itemId, r.count);
    if (!info) continue;
    if (!first) out += ", ";
    first = false;
    out += info->name() + " x " + std::to_string(info->count());
  }
  return out;
}

namespace {
// A display entry from the host's lookup; a record the host cannot resolve
// keeps its own type, id and count.
GoodsEntry lookupEntry(host::Host& host, int type, int itemId, std::int64_t count) {
  // The request's own values go in first and are replaced when the lookup succeeds. When it fails,
  // name, icon and quality keep the defaults of GoodsEntry.
  GoodsEntry e;
  e.type = type;
  e.itemId = itemId;
  e.count = count;
  if (auto info = host.resources().getResInfoByTypeAndId(type, itemId, count)) {
    e.type = info->type();
    e.itemId = info->itemid();
    e.name = info->name();
    e.icon = info->icon();
    e.count = info->count();
    e.quality = info->quality();
  }
  return e;
}
}  // namespace

// Fills the shared GoodsViewPage but opens nothing; showPrepareRewardPage or postPrepareRewardPage
// does that. Without a title the earlier title and message both stay, and a message passed alone
// is ignored.
void Common::prepareRewardPage(const std::vector<RewardItem>& rewards, const std::optional<std::string>& title,
                               const std::optional<std::string>& message) {
  GoodsViewPage.mViewGoodsListInfo.clear();
  if (title) {
    GoodsViewPage.mTitle = title;
    GoodsViewPage.mMsgContent = message;
  }
  for (const auto& r : rewards) GoodsViewPage.mViewGoodsListInfo.push_back(lookupEntry(host_, r.itemType, r.itemId, r.count));
}

// Like prepareRewardPage, but rewards that resolve to the same type and id become one entry.
// Counts of 10 and 20 for one item show as 30, at the place where the item first came up.
void Common::prepareRewardPage2(const std::vector<RewardItem>& rewards, const std::optional<std::string>& title,
                                const std::optional<std::string>& message) {
  if (title) {
    GoodsViewPage.mTitle = title;
    GoodsViewPage.mMsgContent = message;
  }
  std::vector<GoodsEntry> merged;
  std::map<std::string, std::size_t> byKey;
  for (const auto& r : rewards) {
    GoodsEntry e = lookupEntry(host_, r.itemType, r.itemId, r.count);
    // The key must be taken before the type is reduced to its main type and the id is dropped
    // below, or different items of one main type would be merged. The separator keeps type 1 with
    // id 23 apart from type 12 with id 3.
    const std::string key = std::to_string(e.type) + "__" + std::to_string(e.itemId.value_or(0));
    if (auto it = byKey.find(key); it != byKey.end()) {
      // The map holds positions rather than pointers because the vector may move its entries as it
      // grows.
      merged[it->second].count += e.count;
      continue;
    }
    e.type = host_.resources().getResMainType(r.itemType);
    e.itemId.reset();
    byKey.emplace(key, merged.size());
    merged.push_back(std::move(e));
  }
  GoodsViewPage.mViewGoodsListInfo = std::move(merged);
}

namespace {
// The feed is copied when the opening is built and handed to openedGoodsView when it runs. A later
// prepare call therefore cannot change what a page still waiting to open will show. Common is held
// by reference and must outlive the opening.
FeatureLayer::Opening goodsViewOpening(Common& common) {
  return [&common, feed = common.GoodsViewPage](host::PageContainer*) { common.openedGoodsView = feed; };
}
}  // namespace

void Common::showPrepareRewardPage() {
  PageManager::openNow(layer_, "GoodsShowListPage", goodsViewOpening(*this), PageManager::Copies::Stack);
}

// Goes through the layer's PageManager instead of opening on the spot. Without that module nothing
// is opened.
void Common::postPrepareRewardPage() {
  if (PageManager* pm = layer_.module<PageManager>())
    pm->open("GoodsShowListPage", goodsViewOpening(*this), PageManager::Copies::Stack);
}

void Common::showRewardPage(const std::vector<RewardItem>& rewards, const std::optional<std::string>& title,
                            const std::optional<std::string>& message) {
  prepareRewardPage(rewards, title, message);
  showPrepareRewardPage();
}

// Reads "type:id:count" entries separated by commas. From "3:12:5,bad,4:7" only the first is used,
// because the others have fewer than three parts. "none" or a blank text returns before the shared
// page data is touched; otherwise title and message are replaced even when they are missing.
void Common::showRewardPage2(const std::string& rewardStr, const std::optional<std::string>& title,
                             const std::optional<std::string>& message) {
  if (rewardStr == "none" || fl::trim(rewardStr).empty()) return;
  GoodsViewPage.mViewGoodsListInfo.clear();
  GoodsViewPage.mTitle = title;
  GoodsViewPage.mMsgContent = message;
  for (const auto& entry : Split(rewardStr, ",")) {
    auto parts = Split(entry, ":");
    if (parts.size() < 3) continue;
    auto type = asInt(parts[0]), id = asInt(parts[1]);
    auto count = toNumber(parts[2]);
    // An entry that names no item is left out rather than shown empty.
    if (!type || !id || !count) continue;
    GoodsEntry e = lookupEntry(host_, *type, *id, asCount(*count));
    // Reduced to the main type only after the lookup, which needs the full type and may itself
    // have changed it.
    e.type = host_.resources().getResMainType(e.type);
    GoodsViewPage.mViewGoodsListInfo.push_back(std::move(e));
  }
  showPrepareRewardPage();
}

// One nullopt covers an unknown item, a blank text and the word "none", so callers need a single
// test for having nothing to show.
std::optional<std::string> Common::giftPackContents(int itemId) const {
  const host::TableItem* row = host_.tableManagers().find("ToolTableManager", itemId);
  if (!row) return std::nullopt;
  const std::string& contents = row->includestr();
  if (contents == "none" || fl::trim(contents).empty()) return std::nullopt;
  return contents;
}

void Common::showGiftPackage(int itemId) {
  auto contents = giftPackContents(itemId);
  if (!contents) return;
  showRewardPage2(*contents, "@PackPreviewTitleView", "@PackPreviewMsgView");
}

// Differs from showRewardPage2 in that the entries carry no item id and a missing message gets a
// default text. The title has no such default.
void Common::showGiftPackageWithTitle(int itemId, const std::optional<std::string>& title,
                                      const std::optional<std::string>& message) {
  auto contents = giftPackContents(itemId);
  if (!contents) return;
  GoodsViewPage.mViewGoodsListInfo.clear();
  for (const auto& entry : Split(*contents, ",")) {
    auto parts = Split(entry, ":");
    if (parts.size() < 3) continue;
    auto type = asInt(parts[0]), id = asInt(parts[1]);
    auto count = toNumber(parts[2]);
    if (!type || !id || !count) continue;
    GoodsEntry e = lookupEntry(host_, *type, *id, asCount(*count));
    e.type = host_.resources().getResMainType(e.type);
    // Dropped only after lookupEntry has used the id to find the name, icon and quality.
    e.itemId.reset();
    GoodsViewPage.mViewGoodsListInfo.push_back(std::move(e));
  }
  GoodsViewPage.mTitle = title;
  GoodsViewPage.mMsgContent = message.value_or("@PackPreviewMsgView");
  showPrepareRewardPage();
}

// The main type picks the popup, while the default branch passes on the full type. A tool with
// pack contents shows those contents, and any other tool its property page.
void Common::showResInfo(int type, int itemId) {
  switch (host_.resources().getResMainType(type)) {
    case ResType::TOOLS_TYPE:
      if (giftPackContents(itemId))
        showGiftPackage(itemId);
      else
        host_.propInfoPage().showPropInfoPage(itemId, 2, false);
      return;
    case ResType::PET_SOUL_TYPE: {
      // The pet popups' inputs belong to the pet pages, which open them with it.
      layer_.callHook("PetSoulInfoPage.open", {host::Value(itemId)});
      return;
    }
    case ResType::PET_SKILL_TYPE:
      layer_.callHook("PetSkillInfoPage.open", {host::Value(itemId), host::Value(true), host::Value("PetSkillPage")});
      return;
    case ResType::PET_TYPE:
      layer_.callHook("PetInfoPage.open", {host::Value(itemId), host::Value(true)});
      return;
    default: host_.popupPageManager().showResInfo(type, itemId); return;
  }
}

// Rows are split by "#" and title from content by "_": "Rules_Win once#Prize_Gold" gives two rows.
// A row without "_" has a title and no content.
void Common::goHelpPage(const std::string& helpString) {
  std::vector<HelpRecord> rows;
  for (const auto& entry : Split(helpString, "#")) {
    auto parts = Split(entry, "_");
    HelpRecord r;
    r.title = parts[0];
    if (parts.size() > 1) r.content = parts[1];
    rows.push_back(std::move(r));
  }
  // Stored before the page is pushed, so the rows are in place by the time it opens.
  CommonHelpPageVar.set(host_.language(), std::move(rows));
  PageManager::pushPageNow(layer_, "CommonHelpPage");
}

void Common::showHelpPage(const std::string& helpFile, const std::string& pageName) {
  if (ForgeEquipHelpInfo.empty()) {
    // A help table the host cannot read leaves the list empty; the page still opens.
    if (const host::TableReader* table = host_.tables().getTableReader(helpFile)) {
      // Row 0 is not read: a table of 4 lines gives rows 1 to 3. Column 0 is the key, and a row
      // whose key is no whole number is skipped. Of two rows with one key the later wins.
      for (int row = 1; row < table->getLineCount(); ++row) {
        auto n = toNumber(table->getData(row, 0));
        auto key = n && *n == std::floor(*n) ? toInteger<int>(*n) : std::nullopt;
        if (!key) continue;
        ForgeEquipHelpInfo[*key] = {table->getData(row, 1), table->getData(row, 2)};
      }
    }
  }
  HelpPageName = pageName;
  host::MsgMainFrameChangePage change;
  change.set_pagename("ForgeEquipHelpPage");
  host_.messageManager().sendMessageForScript(host::GameMessage::make(change));
}

void Common::addSeedIcon(const host::Value& type, const host::Value& itemId, host::Node* icon) {
  if (!icon) return;
  // Comes before the type checks, so an icon that now shows something other than a seed loses the
  // badge of its last item.
  removeBadge(*icon);
  auto t = toNumber(type);
  // Accepts the main type itself or a full type whose thousands give it. If FRUITSEED_TYPE were
  // 90, both 90 and 90000 to 90999 would pass.
  if (!t || (*t != ResType::FRUITSEED_TYPE && std::floor(*t / 1000) != ResType::FRUITSEED_TYPE)) return;
  auto id = toInteger<int>(itemId);
  if (!id) return;
  const host::TableItem* seed = host_.tableManagers().find("NoxpodSeedManager", *id);
  if (!seed) return;
  placeBadge(*icon, host_.createSprite(seed->flagicon()), inverseScale(*icon, 1.0f));
}

void Common::addSoulIcon(int mainType, host::Node* icon) {
  if (mainType != ResType::SOUL_TYPE && mainType != ResType::PET_SOUL_TYPE) return;
  if (!icon) return;
  removeBadge(*icon);
  // The factor 0.5 draws the badge at half its natural size whatever the icon's scale: on an icon
  // at 0.8 it is set to 0.625, and 0.625 x 0.8 = 0.5.
  placeBadge(*icon, host_.createSprite("mainScene/u_scying.png"), inverseScale(*icon, 0.5f));
}

// noneAdd picks the family of setting keys: attribute 3 reads FightAttrIconNoneAdd_3 or
// FightAttrIcon_3. A missing or empty setting gives the default picture, so the result is not an
// empty path.
std::string Common::getFightAttrIconById(int attrId, bool noneAdd) const {
  const std::string key = (noneAdd ? "FightAttrIconNoneAdd_" : "FightAttrIcon_") + std::to_string(attrId);
  auto file = host_.settings().find(key);
  if (!file || file->empty()) return "mainScene/u_pgongp.png";
  return *file;
}

}  // namespace fl
