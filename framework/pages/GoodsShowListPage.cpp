/*
 * Lists several goods, one row per entry of a feed. On enter each container gets its own copy of
 * the feed in feeds_, keyed by its address, so popups stacked over one another keep their contents
 * when the shared feed changes. The row handler finds that copy again on every refresh, and exit
 * removes it. Both presses just post the pop.
 */
#include "framework/pages/GoodsShowListPage.h"

#include "framework/common/Common.h"
#include "framework/pages/PageKit.h"

namespace fl {

namespace {

// Crew members, souls and the pet kinds have icons drawn at full size.
bool fullSizeIcon(int mainType) {
  return mainType == 31 || mainType == 32 || mainType == 62 || mainType == 63 || mainType == 64 || mainType == 32001;
}

}  // namespace

GoodsShowListPage::GoodsShowListPage(FeatureLayer& layer)
    : layer_(layer), common_(layer.required<Common>()), presses_(layer, kName) {
  presses_.confirm("onConfirm", [this] { pages::postPopPage(layer_, kName); });
  presses_.close("onClose", [this] { pages::postPopPage(layer_, kName); });
  layer_.setHook("luaCreat_GoodsShowListPage", [this](const host::Args& args) -> host::Value {
    host::PageContainer* c = pages::creationContainer(args);
    if (!c) return {};
    layer_.log("OnCreat_GoodsShowListPage");
    c->registerFunctionHandler(guard_.wrap(presses_.routed(lifeCycle())));
    return {};
  });
}

fl::LifeCycle GoodsShowListPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) {
        // A refresh that still arrives after this finds no feed for its page, and the handler
        // skips it.
        feeds_.erase(&c);
        common_.deleteScrollView(&c);
      });
}

void GoodsShowListPage::onEnter(host::PageContainer& c) {
  // The feed handed over as the copy opened; a copy pushed by name lists the
  // feed as it stands.
  const GoodsViewFeed& feed = feeds_[&c] = common_.openedGoodsView.value_or(common_.GoodsViewPage);
  // Used up by this copy; if it stayed set, a later copy pushed by name would show it instead of
  // GoodsViewPage.
  common_.openedGoodsView.reset();
  pages::setLabel(layer_, c, "mPackPageMsg", feed.mMsgContent ? pages::str(layer_, *feed.mMsgContent) : "");
  pages::setLabel(layer_, c, "mTitle", feed.mTitle ? pages::str(layer_, *feed.mTitle) : "");
  common_.initScrollView(&c, "mContent", 6);
  // The handler captures the page's address only as a key and looks the feed up each time, because
  // a reference to the feed would dangle once exit erases it.
  common_.buildItems(&c, static_cast<int>(feed.mViewGoodsListInfo.size()), kCellLayout,
                     guard_.wrap([this, page = &c](const std::string& event, host::PageContainer& cell) {
                       auto it = feeds_.find(page);
                       if (event == "luaRefreshItemView" && it != feeds_.end()) refreshCell(it->second, cell);
                     }));
}

void GoodsShowListPage::refreshCell(const GoodsViewFeed& feed, host::PageContainer& cell) {
  const host::CCReViSvItemData* row = cell.getItemDate();
  const auto& entries = feed.mViewGoodsListInfo;
  // A row past the end of a shorter feed draws nothing.
  if (!row || row->mID < 1 || row->mID > static_cast<int>(entries.size())) return;
  // Row ids count from 1 and the vector from 0, so row 1 shows entries[0].
  const GoodsEntry& e = entries[static_cast<std::size_t>(row->mID - 1)];
  host::Host& h = layer_.host();
  const int mainType = h.resources().getResMainType(e.type);
  // Main types 10 and 60 are framed as quality 4 whatever the entry says. Other values outside 1
  // to 5, such as 0 or 7, become 4 as well, so the frame lookups below get a number in that range.
  int quality = mainType == 10 || mainType == 60 ? 4 : e.quality;
  if (quality < 1 || quality > 5) quality = 4;
  host::Sprite* icon = cell.getVarSprite("mPropPic");
  if (icon) {
    // Set on every refresh, in both cases, since a recycled cell may last have shown an icon of
    // the other size.
    icon->setScale(fullSizeIcon(mainType) ? 1.0f : 0.32f);
    icon->setTexture(e.icon);
  }
  if (host::MenuItemImage* frame = cell.getVarMenuItemImage("mFrameBack")) {
    frame->setNormalImage(h.frames().getFrameNormalSpirte(quality));
    frame->setSelectedImage(h.frames().getFrameSelectedSpirte(quality));
  }
  pages::setLabel(layer_, cell, "mNumber", numberToText(static_cast<double>(e.count)));
  pages::setLabel(layer_, cell, "mPropName", e.name);
  // An entry without an item id passes nil here.
  common_.addSeedIcon(e.type, e.itemId ? host::Value(*e.itemId) : host::Value(), icon);
}

}  // namespace fl
