/*
 * Previews a single item. The input in GoodsShowSingleInfo comes from the hook, which only stores
 * it and so has to run before the page is pushed, or from onOpen, which also redraws a container
 * already shown. Drawing happens in onEnter: it resolves the type, id and count through the host's
 * resources, then sets icon, name, frame and count.
 */
#include "framework/pages/GoodsShowSinglePage.h"

#include <algorithm>

#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ResourceSummaries.h"
#include "host/ServerDateManager.h"

namespace fl {

GoodsShowSinglePage::GoodsShowSinglePage(FeatureLayer& layer) : layer_(layer), presses_(layer, kName) {
  presses_.confirm("onButton", [this] { pages::postPopPage(layer_, kName); });
  presses_.close("onClose", [this] { pages::postPopPage(layer_, kName); });
  layer_.setHook("luaCreat_GoodsShowSinglePage", [this](const host::Args& args) -> host::Value {
    host::PageContainer* c = pages::creationContainer(args);
    if (!c) return {};
    layer_.log("OnCreat_GoodsShowSinglePage");
    c->registerFunctionHandler(guard_.wrap(presses_.routed(lifeCycle())));
    return {};
  });
  // Callers fill the input and then push the page: type, item id, count,
  // part id and, when given, the help key.
  layer_.setHook("GoodsShowSingleInfo.set", [this](const host::Args& a) -> host::Value {
    // Missing or non-numeric arguments count as 0; a count of 0 later hides both count nodes.
    auto num = [&a](std::size_t i) { return i < a.size() ? toNumber(a[i]).value_or(0) : 0.0; };
    auto toInt = [](double n) { return toIntegerClamped<int>(n); };
    GoodsShowSingleInfo.mType = toInt(num(0));
    GoodsShowSingleInfo.mItemId = toInt(num(1));
    // The bounds lie just inside the 64-bit limit of about 9.22e18, so a count of 1e19 is stored
    // as 9.2e18.
    GoodsShowSingleInfo.mCount = toIntegerClamped<std::int64_t>(std::clamp(num(2), -9.2e18, 9.2e18));
    GoodsShowSingleInfo.mPartId = toInt(num(3));
    if (a.size() > 4 && !a[4].isNil()) GoodsShowSingleInfo.mHelp = valueText(a[4]);
    return {};
  });
}

fl::LifeCycle GoodsShowSinglePage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        // The layout's scale is read before onEnter changes it. As onOpen can draw the same
        // container repeatedly, starting from the current scale would enlarge a type 32001 icon
        // each time: 0.4, 1.0, 2.5.
        if (host::Sprite* icon = c.getVarSprite("mHeadPic")) iconBaseScale_ = icon->getScaleX();
      })
      .enter([this](host::PageContainer& c) { onEnter(c); });
}

void GoodsShowSinglePage::onOpen(const Opening& o, host::PageContainer* shown) {
  GoodsShowSingleInfo = o;
  if (shown) onEnter(*shown);
}

void GoodsShowSinglePage::onEnter(host::PageContainer& c) {
  host::Host& h = layer_.host();
  const GoodsShowSingleFeed& in = GoodsShowSingleInfo;
  // The host's lookup takes no part id; it is not needed to resolve the item.
  std::optional<host::ResInfo> info = h.resources().getResInfoByTypeAndId(in.mType, in.mItemId, in.mCount);
  // An unknown item is logged and nothing is drawn, so the labels and icon stay as they were.
  if (!info) {
    layer_.log("GoodsShowSinglePage: no item of type " + std::to_string(in.mType) + " and id " +
               std::to_string(in.mItemId));
    return;
  }
  const int mainType = h.resources().getResMainType(info->type());
  const bool property = mainType == 10 || mainType == 60;
  int quality = property ? 4 : info->quality();
  // Keeps quality within 1 to 5 for the frame lookups and for the colour setting's name, for
  // example "FrameColor_Quality4".
  if (quality < 1 || quality > 5) quality = 4;

  if (host::Sprite* icon = c.getVarSprite("mHeadPic")) {
    const float base = iconBaseScale_.value_or(icon->getScaleX());
    icon->setTexture(info->icon());
    icon->setScale(info->type() == 32001 ? base * 2.5f : base);
  }
  pages::setLabel(layer_, c, "mItemName", info->name());
  if (host::MenuItemImage* frame = c.getVarMenuItemImage("mFrame")) {
    frame->setNormalImage(h.frames().getFrameNormalSpirte(quality));
    frame->setSelectedImage(h.frames().getFrameSelectedSpirte(quality));
  }

  host::Node* lv = c.getVarNode("mDeepSeaLV");
  host::Node* num = c.getVarNode("mDeepSeaNum");
  auto show = [](host::Node* n, bool v) {
    if (n) n->setVisible(v);
  };
  const std::string count = numberToText(static_cast<double>(info->count()));
  // The requested count picks the case, while the printed number is that of the resolved item.
  // Below 1 both nodes are hidden. For main types 10 and 60 the number is an amount, so a resolved
  // count of 500 reads "x500".
  if (in.mCount < 1) {
    show(lv, false);
    show(num, false);
  } else if (property) {
    show(lv, false);
    show(num, true);
    pages::setLabel(layer_, c, "mItemNum", "x" + count);
  } else {
    // For other types the amount always reads "x1" and the count goes to mItemLV instead: a
    // request for 1 hides that node, while one for 12 shows it with the resolved count.
    show(num, true);
    pages::setLabel(layer_, c, "mItemNum", "x1");
    if (in.mCount == 1) {
      show(lv, false);
    } else {
      show(lv, true);
      pages::setLabel(layer_, c, "mItemLV", count);
      if (host::Sprite* badge = c.getVarSprite("lvlnum1"))
        badge->setColor(h.strings().parseColor3B(
            h.settings().getSetting("FrameColor_Quality" + std::to_string(quality))));
    }
  }
}

}  // namespace fl
