/*
 * Shows the ship skins as a row of gallery pages and sends the request that wears one or takes it
 * off. Entering builds the pages with every cell hidden; refreshPage then fills the cells and
 * notes each shown row in skins, where an activation press later looks up what its cell stands
 * for. That press only sends the request: the cells are redrawn when the line-up data arrives, and
 * the enhance panel is redrawn along with them. Leaving drops the containers, and the next entry
 * builds them again.
 */
#include "ship/ShipEnhanceSuitSkin.h"

#include "CorsairInfo_pb.pb.h"
#include "OP_pb.pb.h"
#include "framework/pages/PageKit.h"
#include "ship/ShipEnhancePage.h"
#include "host/ServerDateManager.h"

namespace ship {

namespace {
fl::CommonPage::Options pageOptions() {
  fl::CommonPage::Options o;
  o.ccbiFile = ShipEnhanceSuitSkin::kLayout;
  return o;
}
}  // namespace

ShipEnhanceSuitSkin::ShipEnhanceSuitSkin(fl::FeatureLayer& layer)
    : layer_(layer), page_(fl::CommonPage::create(layer, kName, pageOptions())) {
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) {
        // Undoes the registration made in onEnter. With contents_ emptied, a refreshPage that
        // still comes finds every skin's page beyond the end of the list and skips it.
        c.removeMessage(host::MSG_SEVERINFO_UPDATE);
        contents_.clear();
        container_ = nullptr;
      });
  page_->answers().on<CorsairInfo_pb::OPChangePaintsuitRet>(
      OP_pb::OPCODE_COSAIRE_CHANGE_PAINTSUIT_S_RET, [this](const CorsairInfo_pb::OPChangePaintsuitRet& m) {
        // The answer only picks one of two messages, by whether its skin id is above 0. The cells
        // are left alone here, because what is worn is read from the ship views once the line-up
        // data is in.
        layer_.host().messageBox().Msg_Box(
            fl::pages::str(layer_, m.paintsuit() > 0 ? "@ActiveSucess" : "@UnsuccessActiveSucess"));
      });
  page_->lifeCycle().message([this](host::PageContainer& c) {
    const host::GameMessage* m = c.getMessage();
    const auto* update = m ? m->getTrueType<host::MsgSeverInfoUpdate>() : nullptr;
    // A null or foreign message ends here too. Of the server updates only the line-up one leads to
    // a redraw.
    if (!update || update->opcode() != OP_pb::OPCODE_GET_USER_BATTLE_ARRAY_INFORET_S) return;
    refreshPage();
    if (ShipEnhancePage* panel = layer_.module<ShipEnhancePage>()) panel->refreshPage();
  });
  page_->presses()
      .close("onClose", [this] { onClose(); })
      .on("onLeft", [this](host::PageContainer& c) { turn(c, -1); })
      .on("onRight", [this](host::PageContainer& c) { turn(c, 1); })
      // The gallery pages stand in the list; each names its four cells' buttons.
      .numberedRow(kList, "onActivationBtn", 1, 4, [this](host::PageContainer& content, int n) {
        // The press brings the container but not its page number, so the page is found by
        // comparing pointers. Index 0 is page 1, and a container no longer in the list matches
        // nothing, which drops the press.
        for (std::size_t p = 0; p < contents_.size(); ++p)
          if (contents_[p].get() == &content) return onActivationBtn(n, static_cast<int>(p + 1));
      });
}

void ShipEnhanceSuitSkin::onClose() { fl::pages::postPopPage(layer_, kName); }

void ShipEnhanceSuitSkin::onEnter(host::PageContainer& c) {
  container_ = &c;
  c.registerMessage(host::MSG_SEVERINFO_UPDATE);
  // Must come before refreshPage, which skips skins whose page is not in contents_ yet, and before
  // the test of maxPage, which is set in there.
  loadAllSkinCCB(c);
  refreshPage();
  const bool turner = maxPage > 1;
  fl::pages::setVisible(layer_, c, "mPageTurnNode", turner);
  if (turner) showPageNum(c);
}

void ShipEnhanceSuitSkin::loadAllSkinCCB(host::PageContainer& c) {
  const int total = layer_.host().shipViews().getTotalNum();
  // Division rounded up: 8 skins give 11 / 4 = 2 pages, 9 give 12 / 4 = 3, and none give 0, which
  // leaves the loop below without a turn.
  maxPage = (total + 3) / 4;
  curPage = 1;
  skins.clear();
  contents_.clear();
  host::ScrollView* view = c.getVarScrollView(kList);
  host::Node* root = view ? view->getContainer() : nullptr;
  if (root) root->removeAllChildren();
  for (int p = 1; p <= maxPage; ++p) {
    auto content = layer_.host().createContainer(kPageLayout);
    // Cells start hidden and refreshPage shows those that have a skin, so the spare cells of the
    // last page stay blank.
    for (int n = 1; n <= 4; ++n) fl::pages::setVisible(layer_, *content, "mNode" + std::to_string(n), false);
    content->registerFunctionHandler(page_->presses().rows(kList, {}));
    // Pages stand side by side, one page width apart: page 1 at x 0, page 3 at 1180.
    content->asNode()->setPosition({kPageWidth * static_cast<float>(p - 1), 0});
    if (root) root->addChild(content->asNode());
    contents_.push_back(content);
  }
  if (view) {
    // Turning goes through the arrow buttons alone. A drag would move the row without changing
    // curPage, and the page number would no longer fit what is seen.
    view->setTouchEnabled(false);
    view->setContentOffset({0, 0});
  }
}

void ShipEnhanceSuitSkin::refreshPage() {
  host::ShipViews& views = layer_.host().shipViews();
  const int worn = views.getActivedSuitEffect();
  for (int i = 0; i < views.getTotalNum(); ++i) {
    const auto row = views.getItemByIndex(i);
    const auto [p, n] = placeOf(i);
    // Skips an index without a row and a page that is not built. Skin 5, counted from 0, belongs
    // on page 2, cell 2.
    if (!row || p > static_cast<int>(contents_.size())) continue;
    host::PageContainer& content = *contents_[static_cast<std::size_t>(p - 1)];
    const std::string k = std::to_string(n);
    skins[{p, n}] = *row;
    fl::pages::setVisible(layer_, content, "mNode" + k, true);
    fl::pages::setLabel(layer_, content, "mName" + k, row->name);
    fl::pages::setLabel(layer_, content, "mBtnTex" + k, fl::pages::str(layer_, row->itemID == worn ? "@Activation2" : "@Activation"));
    // The button works only for a skin whose set bonus is held; the condition label below names
    // the level it takes.
    fl::pages::setEnabled(layer_, content, "mActivationBtn" + k, layer_.host().serverData().isHaveSuitEffect(row->itemID));
    fl::pages::setLabel(layer_, content, "mCondition" + k,
                        fl::pages::langString(layer_, "@ShipSkinActive", {host::Value(row->activeLevel)}));
    host::Node* pic = content.getVarNode("mPic" + k);
    // The animated ship is added only while its node is empty. This method runs again with each
    // line-up update, and without the test every run would put another ship on top.
    if (pic && pic->getChildren().empty()) {
      if (auto spine = layer_.host().spines().create("spine/Ship/" + row->spineName, row->spineName)) {
        pic->addChild(spine->node());
        spine->runAnimation(1, "Idle", -1);
        spine->node()->setScale(static_cast<float>(row->spineScale));
      }
      pic->setScale(0.6f);
    }
  }
}

void ShipEnhanceSuitSkin::onActivationBtn(int cellNo, int page) {
  auto it = skins.find({page, cellNo});
  // A cell that never got a row has no entry, so pressing it sends nothing.
  if (it == skins.end()) return;
  const int worn = layer_.host().shipViews().getActivedSuitEffect();
  CorsairInfo_pb::OPChangePaintsuit m;
  // 0 asks to take the skin off. With skin 3 worn, pressing skin 3 sends 0 and pressing skin 5
  // sends 5.
  m.set_paintsuit(it->second.itemID == worn ? 0 : it->second.itemID);
  // The worn skin changes only with the next line-up data, so a second tap
  // before the answer would ask for the same change again.
  fl::pages::ask(layer_, page_->answers(), OP_pb::OPCODE_COSAIRE_CHANGE_PAINTSUIT_S_RET,
                 OP_pb::OPCODE_CORSAIR_CHANGE_PAINTSUIT_C, m, false);
}

void ShipEnhanceSuitSkin::turn(host::PageContainer& c, int step) {
  host::ScrollView* view = c.getVarScrollView(kList);
  host::Node* root = view ? view->getContainer() : nullptr;
  // Going back moves the row right by one page width, going forward moves it left. On the first or
  // last page neither branch runs, and only the unchanged number is written again.
  if (step < 0 && curPage > 1) {
    if (root) root->runAction(host::Action::moveBy(0.5, {kPageWidth, 0}));
    curPage = std::max(1, curPage - 1);
  } else if (step > 0 && curPage < maxPage) {
    if (root) root->runAction(host::Action::moveBy(0.5, {-kPageWidth, 0}));
    curPage = std::min(maxPage, curPage + 1);
  }
  showPageNum(c);
}

void ShipEnhanceSuitSkin::showPageNum(host::PageContainer& c) {
  fl::pages::setLabel(layer_, c, "mPageNum", std::to_string(curPage) + "/" + std::to_string(maxPage));
}

}  // namespace ship
