#include "alliance/totems/LianMengBitResault.h"

#include "alliance/LianMeng.h"
#include "alliance/totems/LianMengTotemRob.h"
#include "framework/pages/PageKit.h"

namespace alliance {

LianMengBitResault::LianMengBitResault(fl::FeatureLayer& layer) : layer_(layer) {
  layer_.require(LianMengTotemRob::kName);
  layer_.setHook("luaCreat_LianMengBitResault", [this](const host::Args& args) -> host::Value {
    layer_.log("OnCreat_LianMengBitResault");
    if (host::PageContainer* c = fl::pages::creationContainer(args))
      c->registerFunctionHandler(guard_.wrap(
          [this](const std::string& event, host::PageContainer& container) { onFunction(event, container); }));
    return {};
  });
}

void LianMengBitResault::onFunction(const std::string& event, host::PageContainer& c) {
  const LianMengTotemRob* rob = layer_.module<LianMengTotemRob>();
  if (event == "luaLoad") {
    c.loadCcbiFile(kLayout);
  } else if (event == "luaEnter") {
    if (!rob) return;
    fl::pages::setLabel(layer_, c, "mLMGX", std::to_string(rob->contribution));
    const LianMeng* m = layer_.module<LianMeng>();
    if (m && rob->gotBadgeID) {
      auto badge = m->LianMengBadges.find(*rob->gotBadgeID);
      if (badge == m->LianMengBadges.end())
        layer_.log("LianMengBitResault: no badge " + std::to_string(*rob->gotBadgeID));
      else if (host::MenuItemImage* item = c.getVarMenuItemImage("mLMAttackHZ"))
        item->setNormalImage(badge->second.filename);
    }
  } else if (event == "onLMAttack") {
    fl::pages::hideCover(layer_, kName);
    fl::pages::changePage(layer_, "LianMengTotem");
  }
}

}  // namespace alliance
