// A page that does its chores by hand, as the route check must refuse.
namespace alliance {
constexpr int kRank = 755, kRankRet = 756;
void BypassPage::onEnter(host::PageContainer& c) {
  c.sendPakcet(kRank, bytes, true);
  layer_.host().mainFrame().showNoTouch();
  answers_.on<pb::OPRankRet>(756, [](const pb::OPRankRet&) {});
}
}  // namespace alliance
