/*
 * Sets up and refills popups on the shared shop layout. A page is created once with its handlers,
 * then filled by rebuildSlotsShop whenever its score or rows change.
 */
#include "events/ScoreShop.h"

#include "framework/common/Common.h"
#include "framework/pages/PageKit.h"

namespace events {

std::shared_ptr<fl::CommonPage> createSlotsShopPage(fl::FeatureLayer& layer, const std::string& name,
                                                    SlotsShopHandlers handlers) {
  fl::CommonPage::Options o;
  o.ccbiFile = "SlotsShop.ccbi";
  std::shared_ptr<fl::CommonPage> page = fl::CommonPage::create(layer, name, std::move(o));
  page->lifeCycle()
      .enter(std::move(handlers.onEnter))
      .exit(std::move(handlers.onExit));
  // The name is copied into the handler, but the layer is held by reference and must outlive the
  // page.
  page->presses().close("onClose", [&layer, name] { fl::pages::postPopPage(layer, name); });
  return page;
}

bool rebuildSlotsShop(fl::FeatureLayer& layer, host::PageContainer& c, std::int64_t score, int rows,
                      host::PageContainer::EventHandler rowHandler) {
  fl::Common* common = layer.module<fl::Common>();
  if (!common) return false;
  fl::pages::setLabel(layer, c, "mScore", std::to_string(score));
  // Old rows go before new ones are built, so a redraw does not add to them.
  common->clearScrollView(&c);
  common->buildItems(&c, rows, "SlotsShopContent.ccbi", std::move(rowHandler));
  return true;
}

}  // namespace events
