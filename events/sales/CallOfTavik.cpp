/*
 * Runs an exchange page that trades a main and an additional cost for a reward, and the help page
 * that goes with it. buildItems compares what the player owns with recipe 1 and opens the summon
 * button only when both costs are met. A press sends the exchange; its answer records the reward,
 * prepares the reward list and starts an animation. When that animation ends, the list opens and
 * the costs are counted afresh. The help page fills its own list from a configuration table.
 */
#include "events/sales/CallOfTavik.h"

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/common/LuaCompat.h"
#include "framework/common/PlayerDataViews.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "framework/runtime/TableManagerForLua.h"
#include "host/ServerDateManager.h"

namespace events {

namespace {
namespace pb = Exchange_pb;

struct Cost {
  int type = 0, id = 0;
  std::int64_t needed = 0;
};

// A cost is usable only if all three values can be read as integers. The tests ask whether a value
// is present, so a count of 0 is still a cost, one the player always meets.
std::optional<Cost> costOf(const fl::ItemCfg& item) {
  auto type = fl::toInteger<int>(item.type);
  auto id = fl::toInteger<int>(item.id);
  auto count = fl::toInteger<std::int64_t>(item.count);
  if (!type || !id || !count) return std::nullopt;
  return Cost{*type, *id, *count};
}
}  // namespace

CallOfTavik::CallOfTavik(fl::FeatureLayer& layer) : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  presses_.on("onSummon", [this](host::PageContainer& c) { onCall(c); })
      .on("onTDHelp", [this] { fl::pages::pushPageNow(layer_, CallOfTavikHelpPage::kName); });
  fl::pages::defineCreationHook(layer_, answers_, std::string("OnCreat_") + kName,
                                guard_.wrap(presses_.routed(lifeCycle())));
  layer_.host().registerScriptPage(CallOfTavikHelpPage::kName);
}

fl::LifeCycle CallOfTavik::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile("TeachersDay.ccbi"); })
      .enter([this](host::PageContainer& c) { buildItems(c); })
      .animationDone([this](host::PageContainer& c) { onAnimationDone(c); });
}

// Counts come from two record types. A missing record fails both casts, as a null pointer casts to
// null, so it counts as 0 owned, and so does a record of another type.
std::int64_t CallOfTavik::owned(int type, int itemId) {
  fl::UserDataManager* data = layer_.module<fl::UserDataManager>();
  if (!data) return 0;
  google::protobuf::Message* record = data->getUserDataByTypeAndItemId(type, itemId);
  if (auto* soul = dynamic_cast<host::SoulInfo*>(record)) return soul->count();
  if (auto* tool = dynamic_cast<host::ToolInfo*>(record)) return tool->count();
  return 0;
}

void CallOfTavik::buildItems(host::PageContainer& c) {
  // Both flags are lowered first, so the early return below leaves the exchange closed and onCall
  // refuses even if it is reached.
  status_.isMainEnough = false;
  status_.isAdditionEnough = false;
  fl::TableManagerForLua* tables = layer_.module<fl::TableManagerForLua>();
  const std::map<double, fl::ExchangeRecord>* recipes = tables ? tables->configManager().getExchanges() : nullptr;
  std::optional<Cost> main, addition;
  if (recipes) {
    if (auto it = recipes->find(1); it != recipes->end()) {
      main = costOf(it->second.from);
      // Only the first additional cost of the recipe is used; without one, addition stays empty
      // and the exchange stays closed.
      if (!it->second.add.empty()) addition = costOf(it->second.add.front());
    }
  }
  // Without both costs of recipe 1 nothing can be exchanged.
  if (!main || !addition) {
    layer_.log(std::string(kName) + ": recipe 1 lacks its soul or its item; the exchange stays closed");
    for (const char* label : {"mLeftNum1", "mLeftNum2", "mRightNum1", "mRightNum2"}) fl::pages::setLabel(layer_, c, label, "0");
    fl::pages::setEnabled(layer_, c, "mSummon", false);
    return;
  }
  const std::int64_t ownedMain = owned(main->type, main->id);
  const std::int64_t ownedAddition = owned(addition->type, addition->id);
  fl::pages::setLabel(layer_, c, "mLeftNum1", std::to_string(ownedMain));
  fl::pages::setLabel(layer_, c, "mLeftNum2", std::to_string(main->needed));
  fl::pages::setLabel(layer_, c, "mRightNum1", std::to_string(ownedAddition));
  fl::pages::setLabel(layer_, c, "mRightNum2", std::to_string(addition->needed));
  host::ResManager& res = layer_.host().resources();
  if (auto info = res.getResInfoByTypeAndId(main->type, main->id, main->needed)) fl::pages::setSprite(layer_, c, "mLeftPic", info->icon());
  if (auto info = res.getResInfoByTypeAndId(addition->type, addition->id, addition->needed)) {
    fl::pages::setSprite(layer_, c, "mRightPic", info->icon());
    // The scale is set to a fixed value, not multiplied, so rebuilding the page does not shrink
    // the picture further.
    if (host::Sprite* pic = c.getVarSprite("mRightPic")) pic->setScale(0.5f);
  }
  // Owning exactly the needed amount is enough: 30 of 30 passes, 29 of 30 does not.
  status_.isMainEnough = ownedMain >= main->needed;
  status_.isAdditionEnough = ownedAddition >= addition->needed;
  fl::pages::setEnabled(layer_, c, "mSummon", status_.isMainEnough && status_.isAdditionEnough);
}

// This relies on the flags from the last buildItems and does not count again. When both costs are
// short, the message names the main one.
void CallOfTavik::onCall(host::PageContainer& c) {
  host::MessageBoxPage& box = layer_.host().messageBox();
  if (!status_.isMainEnough) return box.Msg_Box_Lan("@lackOfSoulOfTavik");
  if (!status_.isAdditionEnough) return box.Msg_Box_Lan("@lackOfItem");
  pb::OPExchange m;
  // The id must match the recipe buildItems reads, or the page would show the costs of one
  // exchange and ask for another.
  m.set_id(1);
  // One exchange at a time: a second tap before its answer sends nothing.
  if (!fl::pages::ask(layer_, answers_, OP_pb::OPCODE_EXCHANGERET_S, OP_pb::OPCODE_EXCHANGE_C, m, true)) return;
  // The button closes only after the request was accepted for sending. It stays closed until
  // buildItems runs again at the end of the animation.
  fl::pages::setEnabled(layer_, c, "mSummon", false);
}

void CallOfTavik::declareAnswers() {
  // What the exchange gives is the player's once its answer comes, whichever
  // visit asked; the timeline and the list show on the visit that asked.
  answers_
      .on<pb::OPExchangeRet>(OP_pb::OPCODE_EXCHANGERET_S, [this](host::PageContainer& c, const pb::OPExchangeRet& m) {
        // The reward list is prepared now but opened in onAnimationDone, so that it appears after
        // the animation has played.
        if (fl::Common* common = layer_.module<fl::Common>())
          common->prepareRewardPage(fl::Common::rewardItems(m.reward()), "@CallOfTavikRewardTitle",
                                    "@CallOfTavikRewardMsgContent");
        c.runAnimation("Ani");
        status_.isRunningAni = true;
      })
      .records([this](const pb::OPExchangeRet& m) { takeRecords(layer_, m); });
}

void CallOfTavik::onAnimationDone(host::PageContainer& c) {
  // The flag tells the exchange's animation from other timelines. It is lowered before "Default
  // Timeline" starts, so the end of that timeline does not open the list a second time.
  if (!status_.isRunningAni) return;
  status_.isRunningAni = false;
  c.runAnimation("Default Timeline");
  fl::pages::openRewardListNow(layer_);
  // The costs are counted again because the exchange has changed what the player owns, and this
  // decides whether the button opens for another one.
  buildItems(c);
}

CallOfTavikHelpPage::CallOfTavikHelpPage(fl::FeatureLayer& layer) : layer_(layer), presses_(layer, kName) {
  presses_.close("onClose", [this] { fl::pages::popPageNow(layer_, kName); });
  defineCreationHook(layer_, kName, std::string("OnCreat_") + kName, guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle CallOfTavikHelpPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile("WishingTreeHelp.ccbi"); })
      .enter([this](host::PageContainer& c) {
        fl::Common* common = layer_.module<fl::Common>();
        // The rows are read anew on each entry, and clearing them first keeps a repeated entry
        // from doubling the list.
        rows_.clear();
        fl::TableManagerForLua* tables = layer_.module<fl::TableManagerForLua>();
        if (const fl::ConfigTable* t = tables ? tables->configManager().getCallOfTavikHelpInfo() : nullptr) {
          for (const auto& [key, row] : *t) {
            auto title = row.find("title");
            auto content = row.find("content");
            // A row without a title or content is still listed, so one incomplete entry does not
            // drop out of the help.
            rows_.push_back({title == row.end() ? "" : title->second,
                             content == row.end() ? std::optional<std::string>() : content->second});
          }
        } else {
          layer_.log(std::string(kName) + ": the help table cannot be read");
        }
        if (common) {
          // The cells read rows_, so the list is built only after the table has been copied into
          // it.
          common->initScrollView(&c, "mWTSV", 6, 6);
          common->buildItems(&c, static_cast<int>(rows_.size()), "WishingTreeHelpContent.ccbi",
                             guard_.wrap([this](const std::string& ev, host::PageContainer& cell) { onCell(ev, cell); }));
        }
        fl::pages::setLabel(layer_, c, "mWTHelpTitle", fl::pages::str(layer_, "@CallOfTavikHelpTitle"));
      })
      .exit([this](host::PageContainer& c) {
        rows_.clear();
        if (fl::Common* common = layer_.module<fl::Common>()) common->deleteScrollView(&c);
      });
}

void CallOfTavikHelpPage::onCell(const std::string& event, host::PageContainer& cell) {
  if (event != "luaRefreshItemView") return;
  auto at = cellRow(cell);
  // Cell numbers start at 1, so cell 1 shows rows_[0]. The upper bound also covers a refresh that
  // comes after exit has emptied rows_: no number passes then.
  if (!at || *at < 1 || *at > static_cast<int>(rows_.size())) return;
  const fl::HelpRecord& row = rows_[static_cast<std::size_t>(*at - 1)];
  fl::pages::setLabel(layer_, cell, "mTarotHelpTitle", row.title);
  std::string content = row.content.value_or("");
  // The line width is optional; without the setting the text is shown as the table has it.
  if (auto width = fl::pages::settingNumber(layer_, "CallOfTavikHelpLineCount")) content = fl::pages::autoReturn(layer_, content, *width);
  fl::pages::setLabel(layer_, cell, "mTDHelpText", content);
  fl::pages::setVisible(layer_, cell, "mTarotHelpNode", false);
}

}  // namespace events
