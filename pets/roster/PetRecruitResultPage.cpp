/*
 * Draws the pet item named in data each time the page is entered, then plays two timelines one
 * after the other. running_ carries the chain: entering sets it, the end of the first timeline
 * moves it on, and leaving clears it. The confirm button posts a change to the roster page.
 */
#include "pets/roster/PetRecruitResultPage.h"

#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"

namespace pets {

namespace fp = fl::pages;

PetRecruitResultPage::PetRecruitResultPage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer&) { running_.clear(); })
      .animationDone([this](host::PageContainer& c) {
        // Both names must match: after an exit running_ is empty, and once the second timeline has
        // started a repeated end of Timeline2 no longer restarts it.
        const std::string done = c.getField("animationName").asString();
        if (done == "Timeline2" && running_ == "Timeline2") {
          running_ = "Timeline3";
          c.runAnimation("Timeline3");
        }
      });
  page_->presses().confirm("onConfirm", [this] { fp::postChangePage(layer_, "PetListPage"); });
}

void PetRecruitResultPage::onEnter(host::PageContainer& c) {
  if (const host::TableItem* row = host::getPetItemByID(layer_.host().tableManagers(), data.petItemID)) {
    fp::setLabel(layer_, c, "mPicName", row->name());
    // The quality picture's file is looked up by number, so quality 3 reads the setting
    // ImageFileQuality3.
    fp::setSprite(layer_, c, "mPicQuality",
                  layer_.host().settings().getSetting("ImageFileQuality" + std::to_string(row->quality())));
    fp::setSprite(layer_, c, "mPetPic", row->bodypic());
  } else {
    layer_.log("PetRecruitResultPage: no pet item " + std::to_string(data.petItemID) + "; nothing drawn");
  }
  // Set before the animation starts, so that its end finds the name it is compared with.
  running_ = "Timeline2";
  c.runAnimation("Timeline2");
}

}  // namespace pets
