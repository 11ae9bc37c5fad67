#pragma once
// The names the page checks list that are no page of their own: a hub's tab,
// the rows a builder puts in another page's list, a slot a host page shows,
// an overlay a hook lays. Pushed by name they come out as placeholders; each
// row here says how the player reaches the container whose events go to that
// module, and opens, finds and leaves it that way.
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "OP_pb.pb.h"
#include "framework/runtime/Messages.h"
#include "framework/tests/page_drive.h"
#include "headless/HeadlessHost.h"

namespace rt::drive {

// How the player reaches the container.
enum class Road {
  // A tab of a hub page: the hub shows (by its entry hook, else pushed) and
  // the tab's button is pressed on it; the tab is the hub's sub-container
  // made from the module's own layout.
  Tab,
  // The rows a builder fills another page's list with: that page pushed (and
  // its press that shows the list); the list's first row.
  Rows,
  // A slot a host page shows and hands to the module: the host page shown;
  // the container under its control.
  Slot,
  // An overlay a hook lays: the hook called; the container on the tutorial
  // node (by its layout), or under a control of the main frame.
  Overlay,
};

struct Opener {
  // The name the page checks list.
  const char* page;
  Road road;
  // The hook the host calls to open it (a hub's entry, an overlay's); none
  // when its holder is pushed or shown by name.
  const char* hook = nullptr;
  host::Args args = {};
  // The page that holds it: the hub, the list's page, the host page, or
  // "MainFrame"; none for the tutorial node.
  const char* via = nullptr;
  // Pressed on the holder once it shows: the hub's tab button, the list
  // page's tab.
  const char* press = nullptr;
  // Where it stands: a tab's module (the page itself when none), the list's
  // scroll view (the page's first list when empty), the holder's control,
  // the overlay's layout on the tutorial node.
  const char* at = nullptr;
  // A tab's timelines that fly its node in and out: the hub lays every
  // tab's node under its holder, and the one in view is the one whose last
  // of the two was the first. None: in view while it is there.
  const char* flyIn = nullptr;
  const char* flyOut = nullptr;
  // The row of the list the player taps, by what it shows (a row's id:
  // the pet, the skill, the goods position).
  int row = 1;
  // What must hold before the player sets out (player data, what the host
  // keeps on the board).
  void (*needs)(headless::HeadlessHost&) = nullptr;
  // What comes once the holder shows: the server's answer that fills the
  // list, the dialog the player answers.
  void (*then)(headless::HeadlessHost&) = nullptr;
  // An overlay's own way out: the press that leaves it, pressed while it
  // shows, time passing between presses, and the button of the decision
  // dialog that answers what the press asks.
  const char* out = nullptr;
  const char* outYes = nullptr;
  // The hooks the host calls when the player leaves what the overlay lies on.
  std::vector<const char*> exitHooks = {};
  // Why the container outlives its leaving (the next opening replaces it);
  // none when leaving takes it away.
  const char* stays = nullptr;
  // The words, quoted, that say how it is opened.
  const char* words = "";
};

namespace openers_detail {

// A server answer of the type, from text format.
inline void deliver(headless::HeadlessHost& host, int opcode, const std::string& type, const std::string& text) {
  std::unique_ptr<google::protobuf::Message> m = fl::msg::make(type);
  if (!m) return;
  google::protobuf::TextFormat::Parser parser;
  parser.AllowPartialMessage(true);
  if (!parser.ParseFromString(text, m.get())) return;
  host.deliverPacket(opcode, m->SerializePartialAsString());
}

// Sets a field of a player-data record by its name.
inline void setField(google::protobuf::Message* m, const std::string& field, std::int64_t v) {
  if (!m) return;
  const google::protobuf::FieldDescriptor* f = m->GetDescriptor()->FindFieldByName(field);
  if (!f) return;
  const auto* r = m->GetReflection();
  switch (f->cpp_type()) {
    case google::protobuf::FieldDescriptor::CPPTYPE_INT32:
      r->SetInt32(m, f, static_cast<std::int32_t>(v));
      break;
    case google::protobuf::FieldDescriptor::CPPTYPE_INT64:
      r->SetInt64(m, f, v);
      break;
    default:
      break;
  }
}

// Two pets outside the pet team, and two pet skills.
constexpr int kFirstPet = 11, kFirstPetSkill = 21;
inline void twoPets(headless::HeadlessHost& host) {
  for (std::int64_t id : {kFirstPet, kFirstPet + 1}) {
    google::protobuf::Message* pet = host.dataRecord("Pet", id, true);
    setField(pet, "itemid", 1000 + id);
    setField(pet, "level", 3);
  }
}
inline void twoPetSkills(headless::HeadlessHost& host) {
  for (std::int64_t id : {kFirstPetSkill, kFirstPetSkill + 1}) {
    google::protobuf::Message* skill = host.dataRecord("PetSkill", id, true);
    setField(skill, "itemid", 2000 + id);
    setField(skill, "level", 1);
  }
}

// The shop's goods list, one pet for sale.
inline void goodsList(headless::HeadlessHost& host) {
  deliver(host, OP_pb::OPCODE_PET_SHOP_LIST_S_RET, "PetShop_pb.OPPetShopListRet",
          "item { goods { itemId: 1011 itemType: 62 count: 3 } cost { itemId: 1513001 itemType: 60 count: 5 } id: 1 }"
          " refreshCountdown: 600");
}

// The tag of the ship's button on the main page, which is also the team
// page's slot of the ship view: the host keeps it on the board.
constexpr int kShipSlot = 5;
inline void shipSlot(headless::HeadlessHost& host) {
  host.board().setField("mainPageShipEnhanceTag", host::Value(kShipSlot));
  // What the own ship's tap and the main page's ship button write.
  host.board().setField("TeamShowIndex", host::Value(kShipSlot));
}

// A player who reaches the ship level for the first time: the tutorial has
// not begun on the server.
inline void shipTutorialDue(headless::HeadlessHost& host) {
  setField(host.dataRecord("basic", 0, true), "shipInstructionStep", 1);
  shipSlot(host);
}

// The topmost pushed page's button, when that page is the dialog.
inline void answer(headless::HeadlessHost& host, const char* dialog, const char* button) {
  const std::vector<std::string> pushed = host.pushedPages();
  if (pushed.empty() || pushed.back() != dialog) return;
  if (host::PageContainer* c = host.findPage(dialog)) host.press(*c, button);
  host.tick();
}
// The ship tutorial asks first whether to explain or skip: the player has it explained.
inline void explain(headless::HeadlessHost& host) { answer(host, "DecisionPage", "onYes"); }

}  // namespace openers_detail

inline const std::vector<Opener>& openers() {
  namespace d = openers_detail;
  static const std::vector<Opener> table = [] {
    std::vector<Opener> t;
    // The promotion hub's four tabs, each entered through its own main-scene hook.
    const char* tabs[] = {"EquipQuenchPage", "EquipQuenDecompose", "EquipQuenEvolution", "EquipQuenSynthesis"};
    const char* tabWords[] = {
        "\"Hook n sets the current tab to n, shows the page\"; \"the four tab buttons (callbacks `onTopBtn1` .. "
        "`onTopBtn4`)\", \"1 `EquipQuenchPage`\"",
        "\"Hook n sets the current tab to n, shows the page\"; \"the four tab buttons (callbacks `onTopBtn1` .. "
        "`onTopBtn4`)\", \"2 `EquipQuenDecompose`\"",
        "\"Hook n sets the current tab to n, shows the page\"; \"the four tab buttons (callbacks `onTopBtn1` .. "
        "`onTopBtn4`)\", \"3 `EquipQuenEvolution`\"",
        "\"Hook n sets the current tab to n, shows the page\"; \"the four tab buttons (callbacks `onTopBtn1` .. "
        "`onTopBtn4`)\", \"4 `EquipQuenSynthesis`\"",
    };
    const char* hooks[] = {"MainSceneButten_onEquipPromotion1", "MainSceneButten_onEquipPromotion2",
                           "MainSceneButten_onEquipPromotion3", "MainSceneButten_onEquipPromotion4"};
    const char* buttons[] = {"onTopBtn1", "onTopBtn2", "onTopBtn3", "onTopBtn4"};
    for (int n = 0; n < 4; ++n)
      t.push_back({.page = tabs[n],
                   .road = Road::Tab,
                   .hook = hooks[n],
                   .via = "EquipPromotion",
                   .press = buttons[n],
                   .flyIn = "Timeline1",
                   .flyOut = "Timeline2",
                   .words = tabWords[n]});
    t.push_back({.page = "EquipQuenchTitle",
                 .road = Road::Tab,
                 .hook = "MainSceneButten_onEquipPromotion1",
                 .via = "EquipPromotion",
                 .flyIn = "Timeline1",
                 .flyOut = "Timeline2",
                 .words = "\"The title is a sixth module, `EquipQuenchTitle`\"; \"its node comes from the layout file "
                          "\"EquipQuenchTitle.ccbi\"\"; \"The hub attaches the nodes to its holders on entry\""});
    t.push_back({.page = "PetChoosePetUtility",
                 .road = Road::Rows,
                 .via = "PetChoosePage",
                 .row = d::kFirstPet,
                 .needs = d::twoPets,
                 .words = "\"list builders, `PetChoosePetUtility` and `PetChooseSkillUtility`, ... fill a page's "
                          "recycling list with the player's pets or pet skills ... and pass cell presses to a "
                          "selection function that the page registers\""});
    t.push_back({.page = "PetChooseSkillUtility",
                 .road = Road::Rows,
                 .via = "PetChooseSkillPage",
                 .row = d::kFirstPetSkill,
                 .needs = d::twoPetSkills,
                 .words = "\"Two list builders, `PetChoosePetUtility` and `PetChooseSkillUtility`, ... fill a page's "
                          "recycling list\"; \"one pet skill (`PetChooseSkillPage`)\""});
    t.push_back({.page = "PetEvolutionChooseUtility",
                 .road = Road::Rows,
                 .via = "PetEvolutionChoosePage",
                 .row = d::kFirstPet,
                 .needs = d::twoPets,
                 .words = "\"Its companion module `PetEvolutionChooseUtility` builds the pet list\" of the page "
                          "`PetEvolutionChoosePage`"});
    t.push_back({.page = "PetShopGoodsUtility",
                 .road = Road::Rows,
                 .via = "PetShopPage",
                 .press = "onMidReward",
                 .at = "mSV",
                 .then = d::goodsList,
                 .words = "\"the goods list builder `PetShopGoodsUtility`\"; \"The list view \"mSV\"\"; "
                          "\"`onMidReward` | `onBuyEntry` | select the exchange tab\""});
    t.push_back({.page = "ShipEnhancePage",
                 .road = Road::Slot,
                 .via = "TeamPage",
                 .at = "mTranslationPage",
                 .needs = d::shipSlot,
                 .words = "\"The host shows the ship as one slot of its team page (the slot whose index the board "
                          "field `mainPageShipEnhanceTag` holds), and hands the slot's container to this part through "
                          "three hooks\""});
    t.push_back({.page = "PetInstructionSys",
                 .road = Road::Overlay,
                 .hook = "PetInstructionSys.start",
                 .at = "instruction.ccbi",
                 .out = "onNext",
                 .words = "\"The driver's only entry is its start operation, which nothing in the feature layer "
                          "calls\"; \"Create the overlay from \"instruction.ccbi\", add it to the tutorial node\"; "
                          "\"A time-out or a way out is the implementer's choice\""});
    t.push_back({.page = "ShipInstructionSys",
                 .road = Road::Overlay,
                 .hook = "Global_NotifyEnterMainPage",
                 .at = "instruction.ccbi",
                 .needs = d::shipTutorialDue,
                 .then = d::explain,
                 .out = "stopTeach",
                 .outYes = "onYes",
                 .words = "\"The sea view calls `ShipInstructionSys.start` at every entry of the main page\"; "
                          "\"server step 1: the explain-or-skip dialog\"; \"Yes: ... set the step to 1 and show it\"; "
                          "\"its `stopTeach` asks with a decision dialog ... and stops the tutorial on yes\""});
    t.push_back({.page = "Tidereach",
                 .road = Road::Overlay,
                 .hook = "Global_NotifyEnterMainPage",
                 .via = "MainFrame",
                 .at = "mShipNodeMe",
                 .exitHooks = {"Global_NotifyExitMainPage", "Global_NotifyExitMainFrame"},
                 .stays = "\"`Global_NotifyExitMainFrame` ... clears `hasEnterMainPage`, so that the next entry of "
                          "the main page builds the sea view anew\"",
                 .words = "\"`Global_NotifyEnterMainPage` | when its main page is entered | if `hasEnterMainPage` "
                          "is not true: build the sea view\"; \"Build the cell with `createOneShip` into "
                          "`mShipNodeMe`\""});
    return t;
  }();
  return table;
}

inline const Opener* openerOf(const std::string& page) {
  for (const Opener& o : openers())
    if (page == o.page) return &o;
  return nullptr;
}

// The container now open for it (the hub's sub-container, the list's first
// row, the slot, the overlay's), nullptr when none.
inline host::PageContainer* findOpened(headless::HeadlessHost& host, const Opener& o) {
  host::PageContainer* holder = o.via ? host.findPage(o.via) : nullptr;
  switch (o.road) {
    case Road::Tab: {
      host::PageContainer* tab = holder ? host.findSub(*holder, o.at ? o.at : o.page) : nullptr;
      if (!tab || !o.flyIn) return tab;
      // In view when the last of its two timelines flew it in.
      const std::uint64_t serial = host.serialOf(*tab);
      const std::vector<headless::AnimationRun>& runs = host.recording().animations;
      for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
        if (it->container != serial) continue;
        if (it->name == o.flyIn) return tab;
        if (o.flyOut && it->name == o.flyOut) return nullptr;
      }
      return nullptr;
    }
    case Road::Rows:
      return holder ? host.findCell(*holder, o.row, o.at ? o.at : "") : nullptr;
    case Road::Slot:
      return holder && o.at ? host.findUnder(*holder, o.at) : nullptr;
    case Road::Overlay: {
      if (o.via) return holder && o.at ? host.findUnder(*holder, o.at) : nullptr;
      // The tutorial node holds the overlay (one tutorial's at a time: each
      // empties the node when it starts); a hidden node or overlay shows nothing.
      host::PageContainer* overlay = o.at ? host.findPage(o.at) : nullptr;
      if (!overlay || !host.mainFrame().getInstructionNode().isVisible() || !overlay->asNode()->isVisible())
        return nullptr;
      return overlay;
    }
  }
  return nullptr;
}

// Opens it as the player does (hub shown and tab pressed, list page pushed,
// host page shown, hook called), ticking as needed; returns the container
// whose events go to the page's module, nullptr when it did not open.
// How the opener reaches the container, as a scenario's commands would say
// it ("hook ...; press VIA PRESS"), for a finding's scenario.
inline std::string describe(const Opener& o) {
  std::string out;
  if (o.needs) out += "(its set-up); ";
  if (o.hook)
    out += std::string("hook ") + o.hook;
  else if (o.via)
    out += std::string(o.road == Road::Slot ? "show " : "push ") + o.via;
  if (o.press && o.via) out += std::string("; press ") + o.via + " " + o.press;
  if (o.then) out += "; (its next step)";
  return out;
}

inline host::PageContainer* openAsPlayer(headless::HeadlessHost& host, const Opener& o) {
  if (o.needs) o.needs(host);
  switch (o.road) {
    case Road::Tab:
      if (o.hook)
        host.callHook(o.hook, o.args);
      else
        host.pushPage(o.via);
      break;
    case Road::Rows:
      host.pushPage(o.via);
      break;
    case Road::Slot:
      host.showPage(o.via);
      break;
    case Road::Overlay:
      host.callHook(o.hook, o.args);
      break;
  }
  host.tick();
  if (o.press && o.via)
    if (host::PageContainer* holder = host.findPage(o.via)) {
      host.press(*holder, o.press);
      host.tick();
    }
  if (o.then) {
    o.then(host);
    host.tick();
  }
  return findOpened(host, o);
}

// Leaves it as the player does: the holder goes (the hub or host page for
// the main menu, the list page popped), or the overlay's own way out, or
// the host leaves what the overlay lies on.
inline void leave(headless::HeadlessHost& host, const Opener& o) {
  auto away = [&](const char* page) {
    const std::vector<std::string> pushed = host.pushedPages();
    if (std::find(pushed.begin(), pushed.end(), page) != pushed.end()) {
      // What the page opened over itself goes first.
      popDownTo(host, page);
      host.popPage(page);
    } else if (host.mainPageName() == page) {
      host.showPage("MainPage");
    }
  };
  switch (o.road) {
    case Road::Tab:
    case Road::Rows:
    case Road::Slot:
      away(o.via);
      break;
    case Road::Overlay:
      if (o.out) {
        // Pressed while it shows, a second passing between presses (steps
        // that show later, a wait that runs out), until the overlay is off
        // the tutorial node or the node is hidden.
        for (int round = 0; round < 120; ++round) {
          host::PageContainer* overlay = o.via ? findOpened(host, o) : host.findPage(o.at);
          if (!overlay || !host.mainFrame().getInstructionNode().isVisible()) break;
          if (overlay->asNode()->isVisible()) {
            host.press(*overlay, o.out);
            host.tick();
            if (o.outYes) openers_detail::answer(host, "DecisionPage", o.outYes);
          }
          host.advance(1);
          host.tick();
        }
      }
      for (const char* hook : o.exitHooks) host.callHook(hook, {});
      break;
  }
  host.tick();
}

}  // namespace rt::drive
