// A page that does its chores by hand, as the route check must refuse.
namespace alliance {
constexpr int kRank = 755, kRankRet = 756;
void BypassPage::onEnter(host::PageContainer& c) {
  c.sendPakcet(kRank, bytes, true);
  layer_.host().mainFrame().showNoTouch();
  answers_.on<pb::OPRankRet>(756, [](const pb::OPRankRet&) {});
}

// Its taps and labels by hand too; the empty line above keeps the count.
void BypassPage::onFunction(const std::string& event, host::PageContainer& c) {
  if (event == "luaEnter") return onEnter(c);
  if (event == "onClose") return close();
  if (event.compare(0, 5, "onLMT") == 0) return repair(event[5] - '0');
  if (event == fl::pages::numbered("onFace", 2)) return face(2);
  c.getVarLabelBMFont("mTitle")->setString("a; b");
  host::Label* count = c.getVarLabelTTF("mCount");
  count->setString("3");
  if (event.rfind("lua", 0) == 0) return;  // the life-cycle events are the page's own
}
fl::CommonPage::Options options() {
  fl::CommonPage::Options o;
  o.handlerMap = {{"onHelp", "onHelp"}};
  return o;
}
void BypassPage::drawTitle(host::PageContainer& c) {
  if (c.getVarLabelBMFont("mTitle")) fl::pages::setLabel(layer_, c, "mTitle", "a");
}
void BypassPage::onResult(const std::string& text) {
  if (auto* box = layer_.module<fl::MessageBoxPopupPage>()) box->mPopMsg = text;
  fl::pages::postPushPage(layer_, fl::MessageBoxPopupPage::kName);
  fl::pages::pushPageNow(layer_, "GoodsShowListPage");
}
void BypassPage::declare(const std::string& event) {
  page_->setHandler("onEnter", [this](host::PageContainer& c) { onEnter(c); });
  fl::pages::passOrLogEvent(layer_, kName, event);
  if (!picker_) return layer_.log("BypassPage: the picker is not built");
}
void BypassPage::onPick() {
  auto* picker = layer_.module<fl::GoodsShowSinglePage>();
  if (!picker) return;
  picker->title = "@Pick";
  picker->rows = rows_;
  picker->first = 1;
  picker->last = 3;
  picker->tip = "";
  picker->mode = 2;
  picker->scroll = 0;
  fl::pages::postPushPage(layer_, fl::GoodsShowSinglePage::kName);
}
}  // namespace alliance
