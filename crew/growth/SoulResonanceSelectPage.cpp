/*
 * Lists the crew members who can serve as a host's doll and sends the player's choice to the
 * server. Before the page opens, the resonance page supplies the currently bound doll, which
 * becomes both the starting point and the live choice. Entering collects and sorts the candidates
 * into ids, and the cells look their row up by position in that list. Taps change just the live
 * choice; confirming compares it with the starting point and either goes straight back or sends a
 * binding request.
 */
#include "crew/growth/SoulResonanceSelectPage.h"

#include <algorithm>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "ParasiticDoll_pb.pb.h"
#include "framework/common/OutsideNumbers.h"
#include "crew/growth/SoulResonancePage.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace crew {

namespace pb = ParasiticDoll_pb;

SoulResonanceSelectPage::SoulResonanceSelectPage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer, kName, std::move(o));
  page_->lifeCycle()
      .load([this](host::PageContainer& c) { onLoad(c); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  page_->presses()
      .confirm("onConfirm", [this] { onConfirm(); })
      .row(PickerList::kList, "onSelected", [this](host::PageContainer& cell) { onSelected(cell); });
}

// Call this before the page is entered. selectedId keeps the doll bound at the start and
// selectedDisId follows the taps, so onConfirm can tell whether anything changed. An id of 0 means
// no doll.
void SoulResonanceSelectPage::initSoulResonanceSelectData(std::int64_t id) {
  selectedId = id;
  selectedDisId = id;
}

std::vector<std::int64_t> SoulResonanceSelectPage::candidates() {
  host::Host& h = layer_.host();
  host::ServerDateManager& data = h.serverData();
  host::CrewViews& views = h.crewViews();
  const std::int64_t named = SoulResonancePage::namedCrew(h.board());
  struct Candidate {
    std::int64_t id;
    bool preselected, isDoll;
    int rank, level;
    std::int64_t value;
  };
  std::vector<Candidate> list;
  for (int i = 0; i < data.getDiscipleInfoTotalNum(); ++i) {
    const host::DiscipleInfo* d = data.getUserDiscipleInfoByIndex(i);
    const auto v = views.disciple(d->id());
    // Members in battle or in the lineup cannot be chosen, nor can one that has no view to draw.
    if (!v || v->isInBattle || views.isInLineup(d->id())) continue;
    // A member that already hosts a doll cannot become one.
    if (d->dollid() != 0) continue;
    // The named member is not offered as its own doll. If it is itself a doll it stays listed,
    // because the host is then someone else.
    if (d->id() == named && d->hostid() == 0) continue;
    // A quality outside 1 to 5 is ranked as 4.
    list.push_back({d->id(), selectedId != 0 && d->id() == selectedId, d->hostid() != 0,
                    qualityRank(v->quality >= 1 && v->quality <= 5 ? v->quality : 4), v->level, v->value});
  }
  // The doll bound at the start comes first, then members already bound to a host, then higher
  // rank, level and value. The id settles what is left, so the order does not change between
  // visits.
  std::ranges::sort(list, [](const Candidate& a, const Candidate& b) {
    if (a.preselected != b.preselected) return a.preselected;
    if (a.isDoll != b.isDoll) return a.isDoll;
    if (a.rank != b.rank) return a.rank > b.rank;
    if (a.level != b.level) return a.level > b.level;
    if (a.value != b.value) return a.value > b.value;
    return a.id > b.id;
  });
  std::vector<std::int64_t> ids;
  for (const Candidate& c : list) ids.push_back(c.id);
  return ids;
}

void SoulResonanceSelectPage::onLoad(host::PageContainer& c) {
  c.loadCcbiFile(kLayout);
  view_.open(c);
}

void SoulResonanceSelectPage::onEnter(host::PageContainer& c) {
  fl::pages::setVisible(layer_, c, "mDescButton", false);
  fl::pages::setVisible(layer_, c, "mFuncLable", false);
  fl::pages::setLabel(layer_, c, "mTabSkill", fl::pages::str(layer_, "@ChooseMem"));
  // Fill the list before building: the row count comes from it, and the cells read it while
  // drawing.
  list_ = candidates();
  view_.build(c, static_cast<int>(list_.size()), kRowLayout,
              page_->presses().rows(PickerList::kList, [this](const std::string& event, host::PageContainer& cell) {
                if (event == "luaRefreshItemView") drawRow(cell);
              }));
}

void SoulResonanceSelectPage::onExit(host::PageContainer& c) {
  selectedId = 0;
  list_.clear();
  view_.clear(c);
}

// Gives 0 for a cell without a valid position, and callers then leave that cell alone.
std::int64_t SoulResonanceSelectPage::shownId(const host::PageContainer& cell) const {
  const auto at = shownPosition(cell, list_.size());
  return at ? list_[*at] : 0;
}

void SoulResonanceSelectPage::onSelected(host::PageContainer& cell) {
  const std::int64_t id = shownId(cell);
  if (id == 0) return;
  // A second tap on the chosen row clears the choice: with 40 chosen, tapping 40 gives 0 and
  // tapping 52 gives 52.
  selectedDisId = selectedDisId == id ? 0 : id;
  // Every drawn cell is marked again from the choice, so a recycled cell
  // never keeps the mark of a row it no longer shows.
  for (host::PageContainer* shown : view_.cells())
    if (const std::int64_t other = shownId(*shown); other != 0) view_.drawMark(*shown, other == selectedDisId);
}

void SoulResonanceSelectPage::drawRow(host::PageContainer& cell) {
  const std::int64_t id = shownId(cell);
  if (id == 0) return;
  view_.seen(cell);
  host::Host& h = layer_.host();
  const auto v = h.crewViews().disciple(id);
  if (v) {
    fl::pages::setSprite(layer_, cell, "mHeadPic", v->iconPic);
    if (host::Node* head = cell.getVarNode("mHeadPic")) head->setScale(1.0f);
    fl::pages::setMenuImages(cell, "mQualityFrame", v->frameNormal, v->frameSelected);
    fl::pages::setLabel(layer_, cell, "mName", v->name);
    fl::pages::setSprite(layer_, cell, "mMemQuality", v->qualityImage);
    fl::pages::setLabel(layer_, cell, "mMemLevel", std::to_string(v->level));
    fl::pages::setLabel(layer_, cell, "mMemValue", std::to_string(v->value));
  }
  const host::DiscipleInfo* d = h.serverData().getUserDiscipleInfoByID(id);
  const bool isDoll = d && d->hostid() != 0;
  // Set for both outcomes, because a reused cell may still show the previous row's host.
  fl::pages::setVisible(layer_, cell, "mResonanceNode", isDoll);
  if (isDoll) {
    fl::pages::setLabel(layer_, cell, "mResonance", fl::pages::str(layer_, "@ResonanceName"));
    const auto owner = h.crewViews().disciple(d->hostid());
    fl::pages::setLabel(layer_, cell, "mResonanceName", owner ? owner->name : std::string{});
  }
  view_.drawMark(cell, id == selectedDisId);
}

void SoulResonanceSelectPage::onConfirm() {
  host::Host& h = layer_.host();
  const std::int64_t named = SoulResonancePage::namedCrew(h.board());
  const host::DiscipleInfo* x = h.serverData().getUserDiscipleInfoByID(named);
  // The board may name a doll. If 40 is bound to host 12, the request and the returning page both
  // use 12.
  const std::int64_t hostId = x && x->hostid() != 0 ? x->hostid() : named;
  h.board().setVarible(SoulResonancePage::kDiscipleKey, std::to_string(hostId));
  const std::int64_t before = selectedId, now = selectedDisId;
  // An unchanged choice needs no request. The page goes straight back, and the binding animation
  // plays if a doll is bound.
  if (now == before) {
    h.board().delVarible(SoulResonancePage::kAnimationKey);
    if (now != 0) h.board().setVarible(SoulResonancePage::kAnimationKey, "Timeline1");
    return fl::pages::postChangePage(layer_, SoulResonancePage::kName);
  }
  const auto wireHost = fl::fittingId<std::int32_t>(layer_, kName, "host", hostId);
  const auto wireDoll = fl::fittingId<std::int32_t>(layer_, kName, "doll", now);
  // Both ids must fit the message's 32-bit fields. If one does not, the page stays open and
  // nothing is sent.
  if (!wireHost || !wireDoll) return;
  if (now == 0)
    h.board().delVarible(SoulResonancePage::kAnimationKey);
  else
    h.board().setVarible(SoulResonancePage::kAnimationKey, "Timeline1");
  pb::OPParasitic m;
  m.set_hostid(*wireHost);
  // A doll id of 0 goes out when the player has cleared the choice. No page change is posted on
  // this path.
  m.set_dollid(*wireDoll);
  fl::pages::send(layer_, OP_pb::OPCODE_PARASITIC_C, m, true);
}

}  // namespace crew
