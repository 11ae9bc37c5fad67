/*
 * Runs the named tutorial guides as small state machines over the host's overlays. The constructor
 * fills a map with one entry per guide, each holding a start function and a message function built
 * by one of three helpers. Starting a guide turns its overlays on and records the message types it
 * listens for; a shared bus handler then passes matching messages on until the guide turns its
 * overlays off and clears that record. An empty listening set thus means an idle guide, and it is
 * the sole filter between the bus and the guides.
 */
#include "tasks/GuideLogic.h"

#include "host/Records.h"
#include "host/Host.h"
#include "host/ServerDateManager.h"

namespace tasks {

namespace {
constexpr const char* kSkillPiece = "Guide_SkillPiece";
}  // namespace

// The helpers' functions keep references to their own map entries. That holds because std::map
// never moves its nodes and no entry is erased, so a change of container or an erase would leave
// them dangling.
GuideLogic::GuideLogic(fl::FeatureLayer& layer) : layer_(layer) {
  addOnePage("Guide_EquipWeapon", 1, "TeamPage", "equip1");
  addOnePage("Guide_EquipArmor", 2, "TeamPage", "equip2");
  addTwoStep("Guide_DiscipleTrain_Common", 3, 4, "DisciplePage", "TrainPage");
  // Shares overlay 3 with the guide above; the two differ in their second overlay, so ending the
  // first step of either one ends the same overlay.
  addTwoStep("Guide_DiscipleTrain_Carefully", 3, 5, "DisciplePage", "TrainPage");
  addOnePage("Guide_SoulRecruit", 6, "DisciplePage", nullptr);
  addOnePage("Guide_SoulUpgrade", 7, "DisciplePage", nullptr);
  addOnePage("Guide_EquipEnhance", 8, "EquipPage", nullptr);
  addTwoStep("Guide_SkillUpgrade", 9, 10, "SkillPage", "SkillUpgradePage");
  addOnePage("Guide_TeamBuffUpgrade", 11, "TeamBuffPage", nullptr);
  addSkillPiece();

  // The bus keeps subscriptions for the whole run: one per message type,
  // handed to whichever guides are listening for that type at the time.
  for (int type : {host::MSG_MAINFRAME_CHANGEPAGE, host::MSG_MAINFRAME_PUSHPAGE, host::MSG_ADVENTUREPAGE_HASCHANGE})
    layer_.host().messageManager().regisiterMessageHandler(
        type, guard_.wrap([this](const host::GameMessage& m) { onMessage(m); }));

  // Gives scripts a fresh table of start functions, one per guide name. Each function owns a copy
  // of its name and looks the guide up when called.
  layer_.setHook("GuideFuncs", [this](const host::Args&) -> host::Value {
    auto table = std::make_shared<host::Table>();
    for (const auto& [name, guide] : guides_)
      table->fields[name] = host::Value(host::Function([this, n = name](const host::Args&) -> host::Value {
        start(n);
        return {};
      }));
    return host::Value(table);
  });
}

bool GuideLogic::start(const std::string& name) {
  auto it = guides_.find(name);
  if (it == guides_.end()) return false;
  it->second.start();
  return true;
}

bool GuideLogic::listening(const std::string& name) const {
  auto it = guides_.find(name);
  return it != guides_.end() && !it->second.listening.empty();
}

// An unknown name gives 0, which no guide uses as a step.
int GuideLogic::step(const std::string& name) const {
  auto it = guides_.find(name);
  return it == guides_.end() ? 0 : it->second.step;
}

void GuideLogic::onMessage(const host::GameMessage& m) {
  // A listener may end its guide while others still wait for the message.
  std::vector<std::string> names;
  for (const auto& [name, guide] : guides_)
    if (guide.listening.count(m.getTypeId())) names.push_back(name);
  for (const auto& name : names) {
    Guide& g = guides_.at(name);
    // Asked again because a guide handled earlier in this loop may have changed what this one
    // listens for since the names were gathered.
    if (g.listening.count(m.getTypeId())) g.onMessage(m);
  }
}

// Points the team page at the first slot that has a disciple but lacks the weapon (equip1) or, for
// another field name, the armor (equip2). Slots on the board count from 1: if index 0 is equipped,
// index 1 has no disciple and index 2 lacks the item, 3 is written. With no such slot it falls
// back to 1.
void GuideLogic::pickSlot(const char* equipField) {
  host::ServerDateManager& data = layer_.host().serverData();
  const bool weapon = std::string(equipField) == "equip1";
  int slot = 1;
  for (int i = 0; i < data.getUserBattleSize(); ++i) {
    const host::UserBattleInfo* b = data.getUserBattleInfo(i);
    if (b && b->discipleid() != 0 && (weapon ? b->equip1() : b->equip2()) == 0) {
      slot = i + 1;
      break;
    }
  }
  layer_.host().board().setField("TeamShowIndex", host::Value(slot));
}

namespace {
// A message of another type gives an empty name, which matches no guided page and so counts as
// leaving.
std::string changedPage(const host::GameMessage& m) {
  const auto* c = m.getTrueType<host::MsgMainFrameChangePage>();
  return c ? c->pagename() : std::string{};
}
}  // namespace

// The equip field is kept as a bare pointer inside the start function, so it must outlive the
// guide, as the constructor's string literals do.
void GuideLogic::addOnePage(const std::string& name, int guide, const std::string& page, const char* equipField) {
  Guide& g = guides_[name];
  host::GuideManager& gm = layer_.host().guides();
  g.start = [this, &g, &gm, guide, equipField] {
    gm.beginGuide(guide);
    if (equipField) pickSlot(equipField);
    g.listening.insert(host::MSG_MAINFRAME_CHANGEPAGE);
  };
  g.onMessage = [&g, &gm, guide, page](const host::GameMessage& m) {
    if (m.getTypeId() != host::MSG_MAINFRAME_CHANGEPAGE || changedPage(m) == page) return;
    gm.endGuide(guide);
    g.listening.clear();
  };
}

void GuideLogic::addTwoStep(const std::string& name, int first, int second, const std::string& listPage,
                            const std::string& stepPage) {
  Guide& g = guides_[name];
  host::GuideManager& gm = layer_.host().guides();
  // Both overlays go on at once. Guide_SkillUpgrade turns on 10 and 9; entering SkillUpgradePage
  // ends 9 and moves to step 2; coming back to SkillPage ends 10 and stops listening.
  g.start = [&g, &gm, first, second] {
    gm.beginGuide(second);
    gm.beginGuide(first);
    g.listening.insert(host::MSG_MAINFRAME_CHANGEPAGE);
    // The first overlay is on again, so the guide is in its first step again,
    // even when it was started from its second: a return to the list page
    // must not end the second overlay and leave the first without an end.
    g.step = 1;
  };
  g.onMessage = [&g, &gm, first, second, listPage, stepPage](const host::GameMessage& m) {
    if (m.getTypeId() != host::MSG_MAINFRAME_CHANGEPAGE) return;
    const std::string page = changedPage(m);
    if (page == stepPage) {
      gm.endGuide(first);
      gm.beginGuide(second);
      g.step = 2;
    } else if (page == listPage) {
      // In step 1 the list page is where the guide begins, so arriving there must not end
      // anything.
      if (g.step != 2) return;
      gm.endGuide(second);
      g.listening.clear();
      g.step = 1;
    } else {
      // Any other page abandons the guide from either step, so both overlays are ended without
      // asking which one is still on.
      gm.endGuide(first);
      gm.endGuide(second);
      g.listening.clear();
      g.step = 1;
    }
  };
}

void GuideLogic::addSkillPiece() {
  Guide& g = guides_[kSkillPiece];
  host::GuideManager& gm = layer_.host().guides();
  constexpr int kGuide = 12;
  constexpr int kSkillActivity = 8;
  // Copied into the message function below, since this local is gone once the helper returns.
  auto end = [&g, &gm] {
    gm.endGuide(kGuide);
    g.listening.clear();
    g.step = 1;
  };
  g.start = [&g, &gm] {
    gm.beginGuide(kGuide);
    g.listening = {host::MSG_MAINFRAME_CHANGEPAGE, host::MSG_MAINFRAME_PUSHPAGE, host::MSG_ADVENTUREPAGE_HASCHANGE};
    g.step = 1;
  };
  g.onMessage = [this, &g, end](const host::GameMessage& m) {
    switch (m.getTypeId()) {
      case host::MSG_MAINFRAME_CHANGEPAGE:
        if (changedPage(m) != "AdventurePage") end();
        break;
      case host::MSG_MAINFRAME_PUSHPAGE: {
        const auto* p = m.getTrueType<host::MsgMainFramePushPage>();
        // Pushing the skill book page is part of the guided path; another pushed page, or an
        // unreadable message, ends the guide.
        if (!p || p->pagename() != "SkillBookPage") end();
        break;
      }
      case host::MSG_ADVENTUREPAGE_HASCHANGE: {
        if (g.step == 1) {
          // The first switch is the hub opening the activity the jump chose.
          g.step = 2;
          break;
        }
        const auto* a = m.getTrueType<host::MsgAdventurePageHasChange>();
        const host::AdventureItemInfo* entry =
            a ? layer_.host().serverData().getAdventureItemInfoByID(a->index()) : nullptr;
        // From the second switch on, the guide lasts only while the activity shown is number 8.
        // The message carries an index, so the server data has to translate it to an activity id
        // first.
        if (!entry || entry->adventureid() != kSkillActivity) end();
        break;
      }
      default:
        break;
    }
  };
}

}  // namespace tasks
