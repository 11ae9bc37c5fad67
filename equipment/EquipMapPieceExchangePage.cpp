/*
 * Shows the exchanges the server lists and turns a press on a row into an exchange request.
 * onEnter asks for the list, whose answer fills itemInfos and redraws through refreshPage. A good
 * exchange answer changes itemInfos alone; the redraw follows when GoodsShowListPage is popped.
 * Rows on screen can therefore lag behind the list, so each row stores the two ids it drew and
 * presses find their entry by those. pieceScrollViewOffset_ and hasItemDeleted_ decide where the
 * redrawn list is scrolled to.
 */
#include "equipment/EquipMapPieceExchangePage.h"

#include "GameMessages.pb.h"
#include "OP_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"

namespace fl::equip {

namespace {

namespace pb = ForgeEquipPiece_pb;
constexpr int kToolsType = 60;
constexpr const char* kDrawnPiece = "drawnPiece";
constexpr const char* kDrawnMap = "drawnMap";

}  // namespace

EquipMapPieceExchangePage::EquipMapPieceExchangePage(FeatureLayer& layer) : layer_(layer) {
  CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  page_->answers()
      .on<pb::OPEquipMapInfoRet>(OP_pb::OPCODE_FORGEMAP_INFO_S,
                                 [this](const pb::OPEquipMapInfoRet& m) {
                                   // A failed list answer leaves itemInfos as it was, so the
                                   // redraw below shows the earlier entries again.
                                   if (m.status() != 0) {
                                     errorMessage(m.status());
                                   } else {
                                     itemInfos.assign(m.iteminfos().begin(), m.iteminfos().end());
                                   }
                                   refreshPage();
                                 })
      .on<pb::OPExchangeEquipMapRet>(OP_pb::OPCODE_FORGEMAP_EXCHANGE_S,
                                     [this](const pb::OPExchangeEquipMapRet& m) {
                                       if (m.status() != 0) {
                                         errorMessage(m.status());
                                         return;
                                       }
                                       // Cleared before the early returns, so an erasure from an
                                       // earlier exchange doesn't count for this one.
                                       hasItemDeleted_ = false;
                                       if (!m.has_mapiteminfo()) return;
                                       auto at = entryOf(itemInfos, m.mapiteminfo());
                                       if (!at) return;
                                       // An answer with ownedcount 0 takes the entry off the list;
                                       // with 3 it replaces the entry in place and keeps its
                                       // position.
                                       if (m.mapiteminfo().ownedcount() == 0) {
                                         // Erasing shifts the later entries, so pointers from
                                         // entryAt or drawnEntry must not be kept across an
                                         // answer.
                                         itemInfos.erase(itemInfos.begin() + static_cast<std::ptrdiff_t>(*at));
                                         hasItemDeleted_ = true;
                                       } else {
                                         itemInfos[*at] = m.mapiteminfo();
                                       }
                                     })
      .on<UserRewards_pb::OPUserRewardRet>(OP_pb::OPCODE_GOT_REWARDS, [this](const UserRewards_pb::OPUserRewardRet& m) {
        // The presence of the error code decides, whatever its value; the reward page is then not
        // opened.
        if (m.has_errorcode()) {
          layer_.host().messageBox().Msg_Box(pages::str(layer_, "@GetRewardError"));
          return;
        }
        if (Common* common = layer_.module<Common>()) {
          common->prepareRewardPage2(Common::rewardItems(m.reward()), "@RewardTitle", "@RewardMsgContent");
          pages::openRewardList(layer_);
        }
      })
      .records([this](const UserRewards_pb::OPUserRewardRet& m) {
        // An answer with an error code brings no rewards to record.
        if (m.has_errorcode()) return;
        if (DropManager* drops = layer_.module<DropManager>()) drops->gotRewards(m);
      });
  page_->lifeCycle().message([this](host::PageContainer& c) { onReceiveMessage(c); });
  page_->presses()
      .close("onClose", [this] { pages::postPopPage(layer_, kName); })
      .row(kScrollView, "onRecieve",
           [this](host::PageContainer& cell) {
             const pb::MapItemInfo* e = drawnEntry(cell);
             if (!e) return;
             // The map id alone names the exchange to the server. When ask returns false the
             // stored scroll offset stays as it was.
             if (!pages::ask<pb::OPExchangeEquipMap>(layer_, page_->answers(), OP_pb::OPCODE_FORGEMAP_EXCHANGE_S,
                                                     OP_pb::OPCODE_FORGEMAP_EXCHANGE_C, true,
                                                     [e](pb::OPExchangeEquipMap& m) { m.set_mapitemid(e->mapid()); }))
               return;
             // Remembered at the press, so that the redraw after the reward list closes can return
             // to this place.
             if (view_) pieceScrollViewOffset_ = view_->getContentOffset();
           })
      // mFrame1 shows the piece, mFrame2 the map.
      .numberedRow(kScrollView, "onFrame", 1, 2, [this](host::PageContainer& cell, int n) {
        const pb::MapItemInfo* e = drawnEntry(cell);
        if (!e) return;
        // Frame 1 asks for the piece's id, frame 2 for the map's, both under the same resource
        // type.
        if (Common* common = layer_.module<Common>()) common->showResInfo(kToolsType, n == 1 ? e->itemid() : e->mapid());
      });
}

// With (piece 5, map 81) and (piece 5, map 82) in the list, an answer for (5, 82) gives index 1.
std::optional<std::size_t> EquipMapPieceExchangePage::entryOf(const std::vector<pb::MapItemInfo>& list,
                                                              const pb::MapItemInfo& answer) {
  // The piece alone is not enough: two maps may take the same piece.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].itemid() == answer.itemid() && list[i].mapid() == answer.mapid()) return i;
  return std::nullopt;
}

// A leftcount of -1 means no limit. Owning 10 of 10 needed passes with leftcount -1 or 2 and fails
// with 0; owning 9 fails in each case.
bool EquipMapPieceExchangePage::canExchange(const pb::MapItemInfo& e) {
  return e.ownedcount() >= e.needcount() && (e.leftcount() > 0 || e.leftcount() == -1);
}

void EquipMapPieceExchangePage::onEnter(host::PageContainer& c) {
  // Both pointers are set before the request goes out, because refreshPage, which its answer runs,
  // returns at once without them.
  container_ = &c;
  view_ = c.getVarScrollView(kScrollView);
  if (Common* common = layer_.module<Common>(); common && view_) common->initScrollView(&c, kScrollView);
  // The pop message is what triggers the redraw after an exchange; onExit takes this registration
  // back.
  c.registerMessage(host::MSG_MAINFRAME_POPPAGE);
  pages::ask<pb::OPEquipMapInfo>(layer_, page_->answers(), OP_pb::OPCODE_FORGEMAP_INFO_S, OP_pb::OPCODE_FORGEMAP_INFO_C,
                                 true, [](pb::OPEquipMapInfo& m) { m.set_version(1); });
}

void EquipMapPieceExchangePage::onExit(host::PageContainer& c) {
  c.removeMessage(host::MSG_MAINFRAME_POPPAGE);
  if (Common* common = layer_.module<Common>()) common->deleteScrollView(&c);
  // With the pointers null, a refreshPage that runs after the exit draws nothing instead of using
  // a view that has gone.
  view_ = nullptr;
  container_ = nullptr;
  // The next showing then records its own starting offset on its first redraw.
  pieceScrollViewOffset_.reset();
}

void EquipMapPieceExchangePage::errorMessage(int status) {
  // A positive status gives a key ending in a minus sign and the number, as the negation makes it.
  const long long negated = -static_cast<long long>(status);
  layer_.host().messageBox().Msg_Box(pages::str(layer_, "@ForgeEquipMapPieceError" + std::to_string(negated)));
}

void EquipMapPieceExchangePage::onReceiveMessage(host::PageContainer& c) {
  // Pops of other pages are ignored, as they follow no reward.
  if (pages::poppedPage(c) == "GoodsShowListPage") refreshPage();
}

void EquipMapPieceExchangePage::refreshPage() {
  Common* common = layer_.module<Common>();
  if (!container_ || !common || !view_) return;
  common->clearScrollView(container_);
  common->buildItems(container_, static_cast<int>(itemInfos.size()), kRowLayout,
                     page_->presses().rows(kScrollView, [this](const std::string& event, host::PageContainer& cell) {
                       onRow(event, cell);
                     }));
  // The first draw of a showing only records where the view starts. Later draws go back to the
  // stored offset, unless an entry was erased: that offset was taken on a longer list, so the view
  // stays where the rebuild left it.
  if (!pieceScrollViewOffset_) {
    pieceScrollViewOffset_ = view_->getContentOffset();
  } else if (!hasItemDeleted_) {
    view_->setContentOffset(*pieceScrollViewOffset_);
  }
}

const pb::MapItemInfo* EquipMapPieceExchangePage::entryAt(const host::PageContainer& cell) const {
  const host::CCReViSvItemData* row = cell.getItemDate();
  // mID counts from 1: with three entries, 1 gives itemInfos[0], while 0 and 4 give null.
  if (!row || row->mID < 1 || row->mID > static_cast<int>(itemInfos.size())) return nullptr;
  return &itemInfos[static_cast<std::size_t>(row->mID - 1)];
}

const pb::MapItemInfo* EquipMapPieceExchangePage::drawnEntry(const host::PageContainer& cell) const {
  // An answer may have removed an entry since the row was drawn: act on the entry drawn, or on none.
  auto piece = toInteger<int>(cell.getField(kDrawnPiece));
  auto map = toInteger<int>(cell.getField(kDrawnMap));
  // Either field is empty when onRow found no entry for the row; a press on it then does nothing.
  if (!piece || !map) return nullptr;
  // A throwaway entry with just the two ids lets entryOf do the matching by the same rule as for
  // answers.
  pb::MapItemInfo drawn;
  drawn.set_itemid(*piece);
  drawn.set_mapid(*map);
  auto at = entryOf(itemInfos, drawn);
  return at ? &itemInfos[*at] : nullptr;
}

void EquipMapPieceExchangePage::onRow(const std::string& event, host::PageContainer& cell) {
  if (event != "luaRefreshItemView") return;
  const pb::MapItemInfo* e = entryAt(cell);
  if (!e) {
    // Cells can be refreshed again, so ids from an earlier drawing must go, or a press would act
    // on them.
    cell.setField(kDrawnPiece, {});
    cell.setField(kDrawnMap, {});
    return;
  }
  cell.setField(kDrawnPiece, host::Value(static_cast<double>(e->itemid())));
  cell.setField(kDrawnMap, host::Value(static_cast<double>(e->mapid())));
  drawRow(cell, *e);
}

void EquipMapPieceExchangePage::drawTool(host::PageContainer& cell, int itemId, const char* pic, const char* name,
                                         const char* frame) {
  const host::TableItem* tool = layer_.host().tableManagers().find("ToolTableManager", itemId);
  // An id without a table row leaves the picture, name and frame in the cell untouched.
  if (!tool) return;
  pages::setSprite(layer_, cell, pic, tool->iconpic());
  pages::setLabel(layer_, cell, name, tool->name());
  if (Common* common = layer_.module<Common>())
    common->setFrameQuality(cell.getVarMenuItemImage(frame), host::Value(static_cast<double>(tool->quality())));
}

void EquipMapPieceExchangePage::drawRow(host::PageContainer& cell, const pb::MapItemInfo& e) {
  drawTool(cell, e.itemid(), "mPic1", "mPicName1", "mFrame1");
  drawTool(cell, e.mapid(), "mPic2", "mPicName2", "mFrame2");
  // Owned before needed: 12 owned with 10 needed ends in 12/10.
  pages::setLabel(layer_, cell, "mHaveNum",
                  pages::str(layer_, "@MPQuantity") + std::to_string(e.ownedcount()) + "/" +
                      std::to_string(e.needcount()));
  // The -1 that canExchange takes as unlimited is shown as a text, not as a number.
  const std::string left = e.leftcount() == -1 ? pages::str(layer_, "@NoLimit") : std::to_string(e.leftcount());
  pages::setLabel(layer_, cell, "mMidRewardNum", pages::langString(layer_, "@PersonalLimitCount", {host::Value(left)}));
  pages::setEnabled(layer_, cell, "mRecieve", canExchange(e));
}

}  // namespace fl::equip
