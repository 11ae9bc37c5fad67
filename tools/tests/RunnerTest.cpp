/*
 * Drives the runner from scenario text to status, transcript and error output, against a real host
 * with a small probe layer. `run` hands the text to a Runner built on `probeRegistry`; the
 * scenario's hook lines then call the globals of ProbeModule, which make the host send, post, log
 * or draw, and later lines of the same scenario expect the result. Long scenarios check what must
 * hold, a table checks how each expectation fails, and the rest cover the transcript, frames,
 * broken files and the command line.
 */
#include "scenario/Runner.h"

#include <filesystem>
#include <sstream>

#include <gmock/gmock.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <ostream>

#include "host/Records.h"
#include "ScenarioTest.pb.h"
#include "framework/FeatureLayer.h"
#include "scenario/Messages.h"
#include "host/ServerDateManager.h"

namespace scenario {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// A stand-in feature layer whose globals emit whatever a scenario asks for,
// so that every command and expectation can be driven through a real host.
class ProbeModule final : public fl::Module {
 public:
  // Registers a global for each thing a scenario may want the host to do. The hooks keep a
  // reference to the layer's host, so they must not be called once that host is gone.
  explicit ProbeModule(fl::FeatureLayer& layer) {
    host::Host& h = layer.host();
    // An absent argument reads as an empty string or 0, so a scenario may leave off trailing ones:
    // `hook Feed \"a\"` gives a black line.
    auto text = [](const host::Args& a, std::size_t i) { return i < a.size() ? a[i].asString() : std::string(); };
    auto num = [](const host::Args& a, std::size_t i) { return i < a.size() ? a[i].asNumber() : 0.0; };

    // Send(opcode, "Sample fields", wait)
    layer.setHook("Send", [&h, text, num](const host::Args& a) {
      ScenarioTest_pb::Sample s;
      google::protobuf::TextFormat::Parser p;
      // Required fields may be left out here and when serializing below, so a scenario names just
      // the fields it cares about.
      p.AllowPartialMessage(true);
      p.ParseFromString(text(a, 1), &s);
      std::string bytes;
      s.SerializePartialToString(&bytes);
      // Without a third argument the packet does not wait, which is what `expect sent 1000
      // wait=false` reads after `hook Send 1000 \"id: 2\"`.
      h.packetManager().sendPakcet(static_cast<int>(num(a, 0)), bytes, a.size() > 2 && a[2].asBool());
      return host::Value();
    });
    // Sends the text as raw bytes, which lets a scenario produce a packet that is no valid
    // message, such as the lone \xff in the sent_unparsable case.
    layer.setHook("SendBytes", [&h, text, num](const host::Args& a) {
      h.packetManager().sendPakcet(static_cast<int>(num(a, 0)), text(a, 1), false);
      return host::Value();
    });
    // Post("MsgType", "fields")
    layer.setHook("Post", [&h, text](const host::Args& a) {
      Body b = parseBody(findMessageType(text(a, 0)), text(a, 1), 1);
      h.messageManager().sendMessageForScript(host::GameMessage(std::shared_ptr<const google::protobuf::Message>(b.message)));
      return host::Value();
    });
    layer.setHook("Msgbox", [&h, text](const host::Args& a) {
      h.messageBox().Msg_Box(text(a, 0));
      return host::Value();
    });
    layer.setHook("Notify", [&h, text, num](const host::Args& a) {
      h.os().addNotification(text(a, 0), static_cast<std::int64_t>(num(a, 1)), false);
      return host::Value();
    });
    layer.setHook("Analytics", [&h, text](const host::Args& a) {
      h.os().analyticsLogEvent(text(a, 0));
      return host::Value();
    });
    // The first argument picks begin or end and the second is the number passed on: `Guide true 3`
    // followed by `Guide false 3` gives begin 3, then end 3.
    layer.setHook("Guide", [&h, num](const host::Args& a) {
      if (!a.empty() && a[0].asBool()) h.guides().beginGuide(static_cast<int>(num(a, 1)));
      else h.guides().endGuide(static_cast<int>(num(a, 1)));
      return host::Value();
    });
    layer.setHook("Sound", [&h, text](const host::Args& a) {
      h.sound().playEffect(text(a, 0));
      return host::Value();
    });
    layer.setHook("NoTouch", [&h](const host::Args& a) {
      if (!a.empty() && a[0].asBool()) h.mainFrame().showNoTouch();
      else h.mainFrame().hideNoTouch();
      return host::Value();
    });
    layer.setHook("Log", [&h, text](const host::Args& a) {
      h.log().log(text(a, 0));
      return host::Value();
    });
    // Call(fn, args...): calls fn with the rest.
    layer.setHook("Call", [](const host::Args& a) {
      if (a.empty()) return host::Value();
      // The slice starts at the second argument. With fn alone it is empty, and fn is called with
      // no arguments.
      return a[0](host::Args(a.begin() + 1, a.end()));
    });
    // Hands its argument back with its kind unchanged, so `expect returned` can tell the number 3
    // or the boolean true from a string.
    layer.setHook("Echo", [](const host::Args& a) { return a.empty() ? host::Value() : a[0]; });
    layer.setHook("ToolCount", [&h, num](const host::Args& a) {
      auto* t = h.serverData().tools().byId(static_cast<std::int64_t>(num(a, 0)));
      // An unknown tool gives nil, not 0, so the two can be told apart.
      return t ? host::Value(static_cast<double>(t->count())) : host::Value();
    });
    layer.setHook("SetToolCount", [&h, num](const host::Args& a) {
      h.serverData().getAndCreatToolInfo(static_cast<std::int64_t>(num(a, 0)))->set_count(static_cast<std::int64_t>(num(a, 1)));
      return host::Value();
    });
    layer.setHook("AskCost", [&h](const host::Args&) {
      // The answer comes later, when the scenario says `cost-confirm`. The callback therefore
      // holds the host and nothing from this call's arguments.
      h.costWarning().showPage("Spend 10?", [&h](bool yes) { h.log().log(yes ? "cost yes" : "cost no"); });
      return host::Value();
    });
    // No scenario here calls this by name: it runs as part of `start`. Its single log line is what
    // the tests use to see that the layer has started, and the log_count case relies on there
    // being exactly one.
    layer.setHook("checkConfigFiles", [&h](const host::Args&) {
      h.log().log("config checked");
      return host::Value();
    });
    // Reached through the `background` command, and visible to a scenario by its log line.
    layer.setHook("GamePrecedure_enterBackGround", [&h](const host::Args&) {
      h.log().log("went to background");
      return host::Value();
    });
    // Listens on opcode 2001. A received packet that parses is logged by its id, so the bytes 08
    // 05, field 1 holding 5, give "got id 5". Any other event, or a packet that does not parse, is
    // logged by event name, which is how `fail 2001 luaTimeout` shows up. The member keeps the
    // handler alive as long as the module.
    receiver_ = h.newPacketScriptHandler(2001, [&h](const std::string& event, host::PacketScriptHandler& r) {
      ScenarioTest_pb::Sample s;
      if (event == "luaReceivePacket" && s.ParsePartialFromString(r.getRecPacketBuffer()))
        h.log().log("got id " + std::to_string(s.id()));
      else
        h.log().log("2001 " + event);
    });
    addSightHooks(layer, h);
    // The way a probe page gets its behaviour: the hook is given the new container and attaches
    // `onEvent` to it, so the page's later events arrive there. An argument that is no container
    // is ignored.
    layer.setHook("luaCreat_ProbePage", [&h](const host::Args& a) {
      host::PageContainer* c = a.empty() ? nullptr : a[0].asContainer();
      if (c) c->registerFunctionHandler([&h](const std::string& event, host::PageContainer& page) { onEvent(h, event, page); });
      return host::Value();
    });
  }

 private:
  // Globals that make the probe page show what the expectations of what a
  // player sees read: unnamed lines, stacked rows, copies of a layout under
  // one node, writes, removals, chains of delays.
  static void addSightHooks(fl::FeatureLayer& layer, host::Host& h) {
    auto text = [](const host::Args& a, std::size_t i) { return i < a.size() ? a[i].asString() : std::string(); };
    auto num = [](const host::Args& a, std::size_t i) { return i < a.size() ? a[i].asNumber() : 0.0; };
    // Looks the page up on each call instead of keeping a pointer, since a scenario can show and
    // pop it between hooks. It may give null, which the hooks below check.
    auto page = [&h]() { return h.mainFrame().getPageContainer("ProbePage"); };
    // Feed(text, r, g, b, visible, bitmap font or "") adds a line under mFeed.
    layer.setHook("Feed", [&h, page, text, num](const host::Args& a) {
      host::PageContainer* c = page();
      host::ScrollView* view = c ? c->getVarScrollView("mFeed") : nullptr;
      if (!view) return host::Value();
      host::Node* inner = view->getContainer();
      const std::string font = text(a, 5);
      // An empty or absent font name makes a plain label; any other name makes a bitmap font
      // label. The `line-font` expectation tells them apart as "default" and the file's name.
      std::shared_ptr<host::Label> line =
          font.empty() ? h.createLabel(text(a, 0)) : h.handBuiltNodes().createBitmapFontLabel(text(a, 0), font);
      line->setColor({static_cast<std::uint8_t>(num(a, 1)), static_cast<std::uint8_t>(num(a, 2)),
                      static_cast<std::uint8_t>(num(a, 3))});
      // Visible unless a fifth argument says otherwise, so a short call such as `Feed \"a\"` shows
      // its line.
      line->setVisible(a.size() < 5 || a[4].asBool());
      // Uses the count of lines already there, so it must run before addChild: the first line
      // lands at 0, the second at -30, the third at -60.
      line->setPosition({0, -30.0f * static_cast<float>(inner->getChildren().size())});
      inner->addChild(line);
      return host::Value();
    });
    // HideFeed hides the whole feed view.
    layer.setHook("HideFeed", [page](const host::Args&) {
      // Hides the view and leaves each label's own flag alone. The line "Ahoy" must then be
      // reported as not visible although its label still says it is.
      if (host::PageContainer* c = page())
        if (host::ScrollView* view = c->getVarScrollView("mFeed")) view->setVisible(false);
      return host::Value();
    });
    // Rows(n): n cells stacked from the bottom up under mRows, entry 1 last, as the help page does.
    layer.setHook("Rows", [&h, page, num](const host::Args& a) {
      host::PageContainer* c = page();
      host::ScrollView* view = c ? c->getVarScrollView("mRows") : nullptr;
      if (!view) return host::Value();
      float y = 0;
      // Counts down while y grows, so with n = 3 and cells of height H, entry 3 sits at 0, entry 2
      // at H and entry 1 at 2H. Read from the top they are 1, 2, 3, the reverse of the order they
      // were added in, so `#1@mRows` shows that rows are counted by position.
      for (int entry = static_cast<int>(num(a, 0)); entry >= 1; --entry) {
        auto cell = h.createContainer("ProbeRow.ccbi");
        cell->getVarLabelTTF("mName")->setString("entry " + std::to_string(entry));
        cell->asNode()->setPosition({0, y});
        y += cell->asNode()->getContentSize().height;
        view->getContainer()->addChild(cell->asNode());
      }
      return host::Value();
    });
    // Isles(): three copies of one layout under mIsles, placed out of order.
    layer.setHook("Isles", [&h, page](const host::Args&) {
      host::PageContainer* c = page();
      host::Node* holder = c ? c->getVarNode("mIsles") : nullptr;
      if (!holder) return host::Value();
      // Added as low right, top, low left, but expected as top, low left, low right: the higher y
      // comes first, and at equal height the smaller x. An index taken from the order of adding
      // would fail.
      const std::pair<const char*, host::Point> isles[] = {{"low right", {300, 0}}, {"top", {0, 200}}, {"low left", {0, 0}}};
      for (const auto& [name, at] : isles) {
        auto isle = h.createContainer("ProbeIsle.ccbi");
        isle->getVarLabelTTF("mText")->setString(name);
        isle->asNode()->setPosition(at);
        holder->addChild(isle->asNode());
      }
      return host::Value();
    });
    // Write(control, what): the page writes one property of a control.
    layer.setHook("Write", [page, text](const host::Args& a) {
      host::PageContainer* c = page();
      if (!c) return host::Value();
      // Each word writes a single property, so a scenario can check that `untouched` tells a text
      // write from a visibility or font write on the same control.
      const std::string what = text(a, 1);
      if (what == "text") c->getVarLabelTTF(text(a, 0))->setString("written");
      if (what == "visible") c->getVarNode(text(a, 0))->setVisible(true);
      if (what == "font") c->getVarLabelTTF(text(a, 0))->setFontSize(22);
      return host::Value();
    });
    // Detach(control): the page takes the control out of its scene.
    layer.setHook("Detach", [page, text](const host::Args& a) {
      if (host::PageContainer* c = page())
        if (host::Node* n = c->getVarNode(text(a, 0))) n->removeFromParent();
      return host::Value();
    });
    // ClearList(): the page empties its list.
    layer.setHook("ClearList", [page](const host::Args&) {
      if (host::PageContainer* c = page())
        if (auto* list = c->getFacadeField("list")) list->clearAllItems();
      return host::Value();
    });
    // MoveList(): the page takes mList out and lists two rows under mList2.
    layer.setHook("MoveList", [&h, page](const host::Args&) {
      host::PageContainer* c = page();
      host::ScrollView* old = c ? c->getVarScrollView("mList") : nullptr;
      host::ScrollView* view = c ? c->getVarScrollView("mList2") : nullptr;
      // Both views must be there before anything changes, so the move happens whole or not at all.
      if (!old || !view) return host::Value();
      // Takes out the view alone; the old list stays stored on the page under "list". A lookup
      // that names no control has to pass over it and find the new one, with 2 rows where the old
      // had 3.
      old->removeFromParent();
      auto list = h.createScrollViewFacade(*view);
      list->init(2, 1);
      c->setFacadeField("list2", list);
      for (int row = 1; row <= 2; ++row) {
        auto cell = h.createContainer("ProbeCell.ccbi");
        cell->getVarLabelTTF("mName")->setString("moved " + std::to_string(row));
        host::CCReViSvItemData item;
        // Rows are numbered from 1 here and from 0 in mList, so `ProbePage#2` finds "moved 2" in
        // this list.
        item.mID = row;
        list->addItem(item, cell);
      }
      return host::Value();
    });
    // Connect(): the page connects to the platform services.
    layer.setHook("Connect", [&h, page](const host::Args&) {
      // Until this has run, input sent to the page adds a log line saying it has not connected.
      if (host::PageContainer* c = page()) h.social().registerLibOS(*c);
      return host::Value();
    });
    // Chain(): reveals a tenth of a second apart, then a half-second slide,
    // then sounds 1.2 s and 8.2 s into an animation, each step begun by the
    // one before; each logs the running clock.
    layer.setHook("Chain", [&h, page](const host::Args&) {
      host::PageContainer* c = page();
      if (!c) return host::Value();
      auto node = c->asNode();
      // The running sums are 0.1, 0.2, 0.3, 0.8, 2.0 and 9.0 seconds, the times the chain test
      // expects in the log.
      auto steps = std::make_shared<std::vector<double>>(std::vector<double>{0.1, 0.1, 0.1, 0.5, 1.2, 7.0});
      // Held by a shared pointer because the steps run after this hook has returned. The function
      // reaches itself through a weak pointer; a shared one inside its own captures would keep it
      // alive for good.
      auto next = std::make_shared<std::function<void(std::size_t)>>();
      *next = [&h, node, steps, weak = std::weak_ptr<std::function<void(std::size_t)>>(next)](std::size_t i) {
        if (i >= steps->size()) return;
        // Each step is set going from the callback of the one before, so its delay is counted from
        // the moment that callback ran, not from the start of the chain.
        node->runAction(host::Action::sequence({host::Action::delay((*steps)[i]), host::Action::callFunc([&h, weak, i] {
                                                  std::ostringstream o;
                                                  o << "chain " << i + 1 << " at " << h.gamePrecedure().getTotalTime();
                                                  h.log().log(o.str());
                                                  // Goes on while the page still holds the function.
                                                  // Once that is released, the lock fails and the
                                                  // chain ends after this log line.
                                                  if (auto n = weak.lock()) (*n)(i + 1);
                                                })}));
      };
      (*next)(0);
      // This function does nothing when called; it is there to own `next` for as long as the page
      // keeps the field. Without it the last shared pointer would go when the hook returns, and
      // the chain would stop after "chain 1".
      c->setField("chain", host::Value(host::Function([next](const host::Args&) { return host::Value(); })));
      return host::Value();
    });
  }

  static void onEvent(host::Host& h, const std::string& event, host::PageContainer& page) {
    // Logged before the event is handled, so a scenario can read which events came, in what order,
    // and the tag the page had at each.
    h.log().log("ProbePage: " + event + " tag " + std::to_string(page.getTag()));
    if (event == "luaLoad") {
      // The controls come with the layout, so this has to be done before luaEnter looks them up.
      page.loadCcbiFile("ProbePage.ccbi");
    } else if (event == "luaEnter") {
      // Each control is checked before use, since a scenario can declare a layout that names just
      // some of them, such as `layout ProbePage { mTitle label }`.
      if (auto* l = page.getVarLabelTTF("mTitle")) l->setString("Ahoy");
      if (auto* s = page.getVarSprite("mIcon")) s->setTexture("icon.png");
      if (auto* b = page.getVarMenuItemImage("mBtn")) {
        b->setEnabled(false);
        b->setDisabledImage("btn_off.png");
      }
      if (auto* n = page.getVarNode("mFlag")) {
        // The values differ from one another, so a mix-up between properties or between x and y
        // shows: scale 0.5 by 2, position 10,20.5, size 100,50.
        n->setVisible(false);
        n->setScaleX(0.5f);
        n->setScaleY(2);
        n->setPosition({10, 20.5f});
        n->setContentSize({100, 50});
        n->setColor({1, 2, 3});
      }
      page.runAnimation("Open");
      if (auto* view = page.getVarScrollView("mList")) {
        // The page keeps its list, and the list its cells.
        auto list = h.createScrollViewFacade(*view);
        // Set up with 4 and 2 while 3 rows are added, so `expect listsize` and `expect rows`
        // cannot pass by reading each other's number.
        list->init(4, 2);
        page.setFacadeField("list", list);
        for (int row = 0; row < 3; ++row) {
          auto cell = h.createContainer("ProbeCell.ccbi");
          cell->registerFunctionHandler([](const std::string& ev, host::PageContainer& c) {
            // A cell fills itself when the host asks it to refresh; other events leave it as it
            // is.
            if (ev != "luaRefreshItemView") return;
            if (const auto* d = c.getItemDate())
              if (auto* l = c.getVarLabelTTF("mName")) l->setString("row " + std::to_string(d->mID));
            // Read from the cell when it refreshes, so a `layoutsize ProbeCell.ccbi 640x120` given
            // before start appears as the text "640x120".
            host::Size size = c.asNode()->getContentSize();
            if (auto* l = c.getVarLabelTTF("mSize"))
              l->setString(std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height)));
            // Played on every refresh, which gives `refresh ProbePage#1` an animation to be
            // checked by.
            c.runAnimation("Shine");
          });
          host::CCReViSvItemData item;
          // The row number is both the cell's id and the source of its text: rows 0, 1 and 2 show
          // "row 0" to "row 2" and sit at y 0, -100 and -200.
          item.mID = row;
          item.m_ptPosition = {0, static_cast<float>(-100 * row)};
          list->addItem(item, cell);
        }
        list->setDynamicItemsStartPosition(0);
      }
    } else if (event == "onTap") {
      ScenarioTest_pb::Sample s;
      // The tag travels back in the packet, so `press ProbePage onTap tag=12` can be checked by
      // the id 12 in what was sent.
      s.set_id(page.getTag());
      std::string bytes;
      s.SerializePartialToString(&bytes);
      page.sendPakcet(3001, bytes, true);
    }
  }
  std::shared_ptr<host::PacketScriptHandler> receiver_;
};

const fl::ModuleRegistry& probeRegistry() {
  // Built once, on first use, and alive until the program ends. The Runner is handed a pointer to
  // it, so a local registry would have to outlive every run. Each layer still gets a ProbeModule
  // of its own from the factory.
  static const fl::ModuleRegistry r = [] {
    fl::ModuleRegistry reg;
    reg.add("main", [](fl::FeatureLayer& layer) { return std::make_unique<ProbeModule>(layer); });
    return reg;
  }();
  return r;
}

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Runs one scenario with a Runner of its own. The name "t.scn" is what the tests look for in front
// of each reported line.
Outcome run(std::string_view text, bool quiet = true) {
  std::ostringstream out, err;
  Runner runner(out, err, quiet, &probeRegistry());
  int status = runner.runText("t.scn", text);
  return {status, out.str(), err.str()};
}

TEST(Runner, ManyCommandsHold) {
  // Lines above `start` set up the state the layer starts with; the rest emit something and then
  // expect it. Emitted items are used up in order, so after three sends and three matching
  // expectations `expect no-sent` holds. A body compares just the fields it names: rewards leaves
  // out its count and still matches. The big value is 2^53 + 1, which a double cannot hold, and it
  // travels inside a text. A trailing nil argument to a callback need not be named.
  Outcome o = run(R"(# set-up before start
time 1700000000
setting maxLevel "80"
lang @title "Crew"
board lastPage "Task"
boardfield ToAdventruePageType 2
userdefault sound "on"
table Tool.txt
id | name
1  | Sword
end
data basic { level: 20 silvercoins: "5000" goldcoins: 100 }
data Tool { id: 3 itemid: 7 count: 2 }
data Pet { id: 9 level: 4 fightAttrs { attrId: 1 value: 2.5 } }
item ToolTableManager 7 { iconPic: "sword.png" quality: 3 }
res 4 1001 { name: "Rum" quality: 2 }
layoutsize ProbeCell.ccbi 640x120
costwarning on
listcells 6
start
expect log "config checked"
expect log-count "config checked" 1
expect no-log "error"

# data
hook ToolCount 3
expect returned 2
hook SetToolCount 3 5
expect data Tool 3 { count: 5 itemid: 7 }
expect data basic { level: 20 silvercoins: "5000" }
expect data Pet 9 { fightAttrs { attrId: 1 value: 2.5000001 } }
delete Tool 3
expect no-data Tool 3
expect board lastPage "Task"
expect no-board nothing
expect boardfield ToAdventruePageType 2
expect userdefault sound "on"

# emitted items, consumed in order
hook Send 1000 "id: 1 big: 9007199254740993 rewards { itemId: 4 count: 2 }" true
hook Send 1000 "id: 2"
hook SendBytes 1002 "\x08\x01"
expect sent 1000 wait=true ScenarioTest_pb.Sample { id: 1 big: 9007199254740993 rewards { itemId: 4 } }
expect sent 1000 wait=false
expect sent 1002 hex "08 01"
expect no-sent
hook Msgbox "first"
hook Msgbox "second"
expect msgbox "first"
expect msgbox "second"
expect no-msgbox
hook Post "MsgMainFramePushPage" "pageName: \"ProbePage\""
expect posted MsgMainFramePushPage { pageName: "ProbePage" }
expect top ProbePage
pop ProbePage
expect top none
hook Notify "Ship ready" 3600
expect notification "Ship ready" 3600
expect no-notification
hook Analytics "open_task"
expect analytics "open_task"
expect no-analytics
hook Guide true 3
hook Guide false 3
expect guide begin 3
expect guide end 3
hook Call callback:picked 5 "x" nil
hook Call callback:picked true
expect called picked 5 "x"
expect called picked true
expect not-called picked
hook Echo "船长"
expect returned "船长"
hook Echo
expect returned nil
background
expect log "went to background"
foreground
main-menu

# packets in
recv 2001 ScenarioTest_pb.Sample { id: 77 }
expect log "got id 77"
recv 2001 hex "08 05"
expect log "got id 5"
fail 2001 luaTimeout
expect log "2001 luaTimeout"
message MsgMainFramePushPage { pageName: "ProbePage" }
expect top ProbePage
pop ProbePage

# a page
show ProbePage
expect page ProbePage
expect label ProbePage mTitle "Ahoy"
expect sprite ProbePage mIcon "icon.png"
expect enabled ProbePage mBtn false
expect selected ProbePage mBtn false
expect image ProbePage mBtn disabled "btn_off.png"
expect visible ProbePage mFlag false
expect scale ProbePage mFlag 0.5 2
expect position ProbePage mFlag 10,20.5
expect size ProbePage mFlag 100,50
expect color ProbePage mFlag 1,2,3
expect rows ProbePage 3
expect rows ProbePage 3 @mList
expect label ProbePage#2 mName "row 2"
expect label ProbePage#0 mSize "640x120"
drain animation
press ProbePage onTap tag=12
expect sent 3001 wait=true ScenarioTest_pb.Sample { id: 12 }
drain posted
refresh ProbePage#1
expect animation ProbePage#1 Shine
expect no-animation ProbePage#1
input ProbePage "hello"
expect log "ProbePage: luaInputboxEnter"
input-cancel ProbePage
share ProbePage ok
animation-done ProbePage Open
expect log "ProbePage: luaOnAnimationDone"
tick 3
advance 1m
cover ProbeCover
expect cover ProbeCover
uncover ProbeCover
hook AskCost
cost-confirm yes
expect log "cost yes"
dump ProbePage
drain
expect no-sent
expect no-posted
)");
  EXPECT_EQ(o.status, kPassed) << o.err;
  EXPECT_EQ(o.err, "");
  // Holds although the scenario contains a `dump`, which prints to the transcript when the run is
  // not quiet.
  EXPECT_EQ(o.out, "") << "quiet prints nothing when all holds";
}

// The expectations of what a player sees, each where it holds.
TEST(Runner, WhatAPlayerSeesHolds) {
  // The text write comes after `mark before`, so mTitle still counts as untouched for `visible`,
  // while the font write came before the mark. A control that no code asked for is both untouched
  // and gone. At the end each not-connected message is counted over the whole log, so the count
  // staying at 1 after Connect shows that the second input added none.
  Outcome o = run(R"(start
show ProbePage
# Unnamed lines: text, colour, visibility (the label's and its view's), font.
hook Feed "Ahoy" 255 0 0 true
hook Feed "Hidden" 0 0 255 false
hook Feed "Fancy" 1 2 3 true "Lang/hei24.fnt"
expect lines ProbePage mFeed "Ahoy" "Hidden" "Fancy"
expect line-color ProbePage mFeed "Ahoy" 255,0,0
expect line-visible ProbePage mFeed "Ahoy" true
expect line-visible ProbePage mFeed "Hidden" false
expect line-font ProbePage mFeed "Ahoy" "default"
expect line-font ProbePage mFeed "Fancy" "Lang/hei24.fnt"
hook HideFeed
expect line-visible ProbePage mFeed "Ahoy" false
# Rows a page stacks itself, counted from the top; rows by the text they show.
hook Rows 3
expect rows ProbePage 3 @mRows
expect label ProbePage#1@mRows mName "entry 1"
expect label ProbePage#3@mRows mName "entry 3"
expect label ProbePage#"entry 2"@mRows mName "entry 2"
expect label ProbePage#"row 2" mName "row 2"
expect animation ProbePage#"row 1" Shine
drain
# Copies of one layout under one node, from the top down, then from the left.
hook Isles
expect label ProbePage/mIsles[1] mText "top"
expect label ProbePage/mIsles[2] mText "low left"
expect label ProbePage/mIsles[3] mText "low right"
expect gone ProbePage/mIsles[4]
# Sizes a list was made with; font sizes.
expect listsize ProbePage 4 2
expect listsize ProbePage 4 2 @mList
hook Write "mTitle" "font"
expect font ProbePage mTitle 22
# Untouched since a mark: by property, by any property, never asked for.
mark before
hook Write "mTitle" "text"
expect untouched ProbePage mTitle visible since before
expect untouched ProbePage mIcon since before
expect untouched ProbePage mNeverAsked since before
expect untouched ProbePage mNeverAsked text since before
expect gone ProbePage mNeverAsked
mark after
hook Write "mFlag" "visible"
expect untouched ProbePage mTitle since after
scroll ProbePage mList 0,40
expect untouched ProbePage mList offset since after
# Gone: emptied rows, a control taken out, a page not shown.
expect gone ProbeCover
expect gone ProbePage>Nowhere
hook ClearList
expect gone ProbePage#1
hook Detach "mFlag"
expect gone ProbePage mFlag
# The first list skips one whose view the page took out.
hook MoveList
expect rows ProbePage 2
expect label ProbePage#2 mName "moved 2"
expect listsize ProbePage 2 1
# Text input to a page that has not connected is logged, then not.
input ProbePage "hi"
expect log-count "libOS input to ProbePage, which has not connected" 1
input-cancel ProbePage
expect log-count "libOS input-cancel to ProbePage, which has not connected" 1
hook Connect
input ProbePage "hi"
expect log-count "libOS input to ProbePage, which has not connected" 1
)");
  EXPECT_EQ(o.status, kPassed) << o.err;
}

// Delays each begun by the one before run at the sums of their delays in
// one long advance.
TEST(Runner, ChainedDelaysRunAtTheirOwnTimesInOneAdvance) {
  // The first advance ends right at the first step, so "chain 2" must not be there yet. The second
  // takes the clock to 9.1, past the last step at 9.0, and has to run the five steps that are
  // started along the way. Starting each one from the end of the advance would log wrong times or
  // leave steps out.
  Outcome o = run(R"(start
show ProbePage
hook Chain
advance 100ms
expect log "chain 1 at 0.1"
expect no-log "chain 2"
advance 9s
expect log "chain 2 at 0.2"
expect log "chain 3 at 0.3"
expect log "chain 4 at 0.8"
expect log "chain 5 at 2"
expect log "chain 6 at 9"
)");
  EXPECT_EQ(o.status, kPassed) << o.err;
}

TEST(Runner, DumpShowsAFontSizeAndAListsSizes) {
  // Not quiet, because the dump is written to the transcript.
  Outcome o = run("start\nshow ProbePage\nhook Write \"mTitle\" \"font\"\ndump ProbePage\n", false);
  EXPECT_EQ(o.status, kPassed) << o.err;
  // The name is still the layout's and the 22 comes from the Write hook, so a size written alone
  // must not hide where the font came from.
  EXPECT_THAT(o.out, HasSubstr("font=\"layout 22\""));
  EXPECT_THAT(o.out, HasSubstr("set up 4 2"));
}

struct FailCase {
  const char* name;
  const char* text;
  // Counts from 1 within the case's own text, before the start line is put in front.
  int line;
  // A piece of the message, usually the "found" half, so the wording around it may change.
  const char* message;
};
// Test names show the case, not its bytes.
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }


class FailsAnExpectation : public ::testing::TestWithParam<FailCase> {};

// The tag given with show or push is the container's at its first event.
TEST(Runner, APageSeesItsTagFromItsFirstEvent) {
  // A push begins with luaInit and a show with luaLoad, so both ways in are checked. The last line
  // makes sure that no luaEnter ran with the tag still at 0.
  Outcome o = run(R"(start
push ProbePage tag=7
expect log "ProbePage: luaInit tag 7"
expect log "ProbePage: luaEnter tag 7"
pop ProbePage
show ProbePage tag=3
expect log "ProbePage: luaLoad tag 3"
expect no-log "ProbePage: luaEnter tag 0"
)");
  EXPECT_EQ(o.status, kPassed) << o.err;
}

TEST_P(FailsAnExpectation, AtItsLine) {
  // Line 1 starts the layer, so the case's own lines count from 2.
  Outcome o = run("start\n" + std::string(GetParam().text));
  // Has to be a failure, not a malformed file: the text of each case must parse, so a misspelled
  // command here would be caught.
  EXPECT_EQ(o.status, kFailed) << o.err;
  EXPECT_THAT(o.err, StartsWith("t.scn:" + std::to_string(GetParam().line + 1) + ": expected "));
  EXPECT_THAT(o.err, HasSubstr(GetParam().message));
}

// Commands that cannot be carried out report in the same "expected" form as expectations, so
// pressing a page that is not live or calling an unknown hook belongs here too. Several cases come
// in pairs: one where the wrong item is found, and one where nothing is left because it never came
// or was drained. The "kind" cases check that 5 and "5" or true and "true" differ.
INSTANTIATE_TEST_SUITE_P(
    Runner, FailsAnExpectation,
    ::testing::Values(
        FailCase{"sent_opcode", "hook Send 5 \"id: 1\"\nexpect sent 6", 2, "found sent 5"},
        FailCase{"sent_wait", "hook Send 5 \"id: 1\" true\nexpect sent 5 wait=false", 2, "wait=true"},
        FailCase{"sent_field", "hook Send 5 \"id: 1 big: 3\"\nexpect sent 5 ScenarioTest_pb.Sample { big: 4 }", 2,
                 "with big: 4, found big: 3"},
        FailCase{"sent_list_whole", "hook Send 5 \"numbers: [1, 2]\"\nexpect sent 5 ScenarioTest_pb.Sample { numbers: 1 }", 2, "numbers: [1], found numbers: [1, 2]"},
        FailCase{"sent_hex", "hook Send 5 \"id: 1\"\nexpect sent 5 hex \"08 02\"", 2, "found hex \"08 01\""},
        FailCase{"sent_unparsable", "hook SendBytes 5 \"\\xff\"\nexpect sent 5 ScenarioTest_pb.Sample", 2,
                 "do not parse"},
        FailCase{"sent_none", "tick\nexpect sent 5", 2, "no unchecked sent packet"},
        FailCase{"no_sent", "hook Send 5 \"id: 1\"\n\nexpect no-sent", 3, "sent 5"},
        FailCase{"sent_consumed_in_order", "hook Send 5 \"\"\nhook Send 6 \"\"\nexpect sent 6", 3, "found sent 5"},
        FailCase{"drained_sent", "hook Send 5 \"\"\ndrain sent\nexpect sent 5", 3, "no unchecked"},
        FailCase{"called_args", "hook Call callback:cb 5\nexpect called cb 6", 2, "found a call cb 5"},
        FailCase{"called_arg_kind", "hook Call callback:cb 5\nexpect called cb \"5\"", 2, "found a call cb 5"},
        FailCase{"called_none", "hook Echo callback:cb\nexpect called cb", 2, "no unchecked call of cb"},
        FailCase{"not_called", "hook Call callback:cb\nexpect not-called cb", 2, "a call cb"},
        FailCase{"drained_called", "hook Call callback:cb\ndrain called\nexpect called cb", 3, "no unchecked call"},
        FailCase{"returned", "hook Echo 3\nexpect returned 4", 2, "found 3"},
        FailCase{"returned_kind", "hook Echo true\nexpect returned \"true\"", 2, "found true"},
        FailCase{"returned_no_hook", "expect returned nil", 1, "no hook call"},
        FailCase{"hook_missing", "hook Nope 1", 1, "global Nope, found none"},
        FailCase{"animation_name", "show ProbePage\nexpect animation ProbePage Close", 2, "found animation Open"},
        FailCase{"animation_none", "show ProbePage\ndrain animation\nexpect animation ProbePage Open", 3,
                 "no unchecked animation"},
        FailCase{"no_animation", "show ProbePage\nexpect no-animation ProbePage", 2, "found animation Open"},
        FailCase{"guide", "hook Guide true 3\nexpect guide end 3", 2, "found guide begin 3"},
        FailCase{"guide_none", "expect guide begin 1", 1, "no unchecked guide call"},
        FailCase{"label", "show ProbePage\nexpect label ProbePage mTitle \"Hoy\"", 2, "found \"Ahoy\""},
        FailCase{"visible", "show ProbePage\nexpect visible ProbePage mFlag true", 2, "found false"},
        FailCase{"sprite", "show ProbePage\nexpect sprite ProbePage mIcon \"x.png\"", 2, "found \"icon.png\""},
        FailCase{"enabled", "show ProbePage\nexpect enabled ProbePage mBtn true", 2, "found false"},
        FailCase{"selected", "show ProbePage\nexpect selected ProbePage mBtn true", 2, "found false"},
        FailCase{"scale", "show ProbePage\nexpect scale ProbePage mFlag 0.5", 2, "found 0.5 2"},
        FailCase{"color", "show ProbePage\nexpect color ProbePage mFlag 1,2,4", 2, "found 1,2,3"},
        FailCase{"image", "show ProbePage\nexpect image ProbePage mBtn normal \"on.png\"", 2, "found \"\""},
        FailCase{"position", "show ProbePage\nexpect position ProbePage mFlag 10,20", 2, "found 10,20.5"},
        FailCase{"size", "show ProbePage\nexpect size ProbePage mFlag 100,51", 2, "found 100,50"},
        FailCase{"control_missing_from_strict_layout",
                 "layout ProbePage { mTitle label }\nshow ProbePage\nexpect label ProbePage mOther \"x\"", 3,
                 "no such control"},
        FailCase{"rows", "show ProbePage\nexpect rows ProbePage 4", 2, "found 3"},
        FailCase{"rows_no_list", "show ProbePage\nexpect rows ProbePage 4 @mOther", 2, "no list"},
        FailCase{"page", "show ProbePage\nexpect page MainPage", 2, "found ProbePage"},
        FailCase{"top", "push ProbePage\nexpect top none", 2, "found ProbePage"},
        FailCase{"cover", "expect cover ProbeCover", 1, "no cover"},
        FailCase{"msgbox", "hook Msgbox \"a\"\nhook Msgbox \"b\"\nexpect msgbox \"b\"", 3, "found msgbox \"a\""},
        FailCase{"no_msgbox", "hook Msgbox \"a\"\nexpect no-msgbox", 2, "msgbox \"a\""},
        FailCase{"sound", "hook Sound \"a.mp3\"\nhook Sound \"b.mp3\"\nexpect sound \"b.mp3\"", 3, "found sound \"a.mp3\""},
        FailCase{"sound_none", "expect sound \"a.mp3\"", 1, "no unchecked sound"},
        FailCase{"no_sound", "hook Sound \"a.mp3\"\nexpect no-sound", 2, "sound \"a.mp3\""},
        FailCase{"drained_sound", "hook Sound \"a.mp3\"\ndrain sound\nexpect sound \"a.mp3\"", 3, "no unchecked sound"},
        FailCase{"touch_blocked", "hook NoTouch true\nexpect touch free", 2, "found blocked"},
        FailCase{"touch_free", "hook NoTouch true\nhook NoTouch false\nexpect touch blocked", 3, "found free"},
        FailCase{"posted_type", "hook Post \"MsgTitleStatusChange\" \"\"\nexpect posted MsgFightPageExit", 2,
                 "found posted MsgTitleStatusChange"},
        FailCase{"posted_field",
                 "hook Post \"MsgMainFrameChangePage\" \"pageName: \\\"A\\\"\"\nexpect posted MsgMainFrameChangePage { pageName: \"B\" }",
                 2, "found pageName: \"A\""},
        FailCase{"no_posted", "hook Post \"MsgTitleStatusChange\" \"\"\nexpect no-posted", 2, "MsgTitleStatusChange"},
        FailCase{"notification", "hook Notify \"a\" 5\nexpect notification \"a\" 6", 2, "found notification \"a\" 5"},
        FailCase{"no_notification", "hook Notify \"a\" 5\nexpect no-notification", 2, "notification \"a\""},
        FailCase{"analytics", "hook Analytics \"a\"\nexpect analytics \"b\"", 2, "found analytics \"a\""},
        FailCase{"no_analytics", "hook Analytics \"a\"\nexpect no-analytics", 2, "analytics \"a\""},
        FailCase{"board", "board k \"v\"\nexpect board k \"w\"", 2, "found \"v\""},
        FailCase{"board_missing", "expect board k \"w\"", 1, "no such variable"},
        FailCase{"no_board", "board k \"v\"\nexpect no-board k", 2, "found \"v\""},
        FailCase{"boardfield", "boardfield F 2\nexpect boardfield F \"2\"", 2, "found 2"},
        FailCase{"userdefault", "userdefault k \"v\"\nexpect userdefault k \"w\"", 2, "found \"v\""},
        FailCase{"data_field", "data Tool { id: 3 count: 2 }\nexpect data Tool 3 { count: 3 }", 2,
                 "with count: 3, found count: 2"},
        FailCase{"data_basic_big_number", "data basic { silvercoins: \"5000\" }\nexpect data basic { silvercoins: \"500\" }", 2, "found silvercoins: \"5000\""},
        FailCase{"data_missing", "expect data Tool 3 { count: 3 }", 1, "found none"},
        FailCase{"no_data", "data Tool { id: 3 }\nexpect no-data Tool 3", 2, "found { id: 3 }"},
        FailCase{"log", "expect log \"nothing like this\"", 1, "found none"},
        FailCase{"log_count", "expect log-count \"config checked\" 2", 1, "found 1"},
        FailCase{"no_log", "expect no-log \"config\"", 1, "found 1"},
        FailCase{"page_not_live", "press ProbePage onTap", 1, "no live page ProbePage"},
        FailCase{"cell_not_live", "show ProbePage\npress ProbePage#9 onTap", 2, "no live cell showing row 9"},
        FailCase{"sub_page_missing", "show ProbePage\npress ProbePage>Daily onTap", 2, "no sub-page"},
        FailCase{"refresh_missing_row", "show ProbePage\nrefresh ProbePage#9", 2, "row 9"},
        FailCase{"cost_confirm_none", "cost-confirm yes", 1, "a cost confirmation showing, found none"},
        FailCase{"gone_page", "show ProbePage\nexpect gone ProbePage", 2, "found it live in the scene of ProbePage"},
        FailCase{"gone_cell", "show ProbePage\nexpect gone ProbePage#1", 2, "found it live"},
        FailCase{"gone_control", "show ProbePage\nexpect gone ProbePage mTitle", 2, "found it in the scene: ttf mTitle"},
        FailCase{"untouched_text", "show ProbePage\nmark m\nhook Write \"mTitle\" \"text\"\nexpect untouched ProbePage mTitle text since m",
                 4, "found its text written"},
        FailCase{"untouched_any", "show ProbePage\nmark m\nhook Write \"mTitle\" \"text\"\nexpect untouched ProbePage mTitle since m",
                 4, "untouched since mark m, found its text written"},
        FailCase{"untouched_in_a_strict_layout", "layout ProbePage { mTitle ttf }\nshow ProbePage\nmark m\nexpect untouched ProbePage mOther since m",
                 4, "no such control"},
        FailCase{"line_missing", "show ProbePage\nhook Feed \"a\"\nexpect line-color ProbePage mFeed \"b\" 1,2,3", 3,
                 "a line \"b\" in mFeed on ProbePage, found none"},
        FailCase{"line_color", "show ProbePage\nhook Feed \"a\" 1 2 3\nexpect line-color ProbePage mFeed \"a\" 1,2,4", 3, "found 1,2,3"},
        FailCase{"line_visible", "show ProbePage\nhook Feed \"a\" 1 2 3 false\nexpect line-visible ProbePage mFeed \"a\" true", 3,
                 "found false"},
        FailCase{"line_font", "show ProbePage\nhook Feed \"a\"\nexpect line-font ProbePage mFeed \"a\" \"x.fnt\"", 3,
                 "found \"default\""},
        FailCase{"font_none", "show ProbePage\nexpect font ProbePage mTitle 20", 2, "found none set"},
        FailCase{"font_size", "show ProbePage\nhook Write \"mTitle\" \"font\"\nexpect font ProbePage mTitle 20", 3, "found 22"},
        FailCase{"listsize", "show ProbePage\nexpect listsize ProbePage 6 6", 2, "found 4 2"},
        FailCase{"listsize_none", "show ProbePage\nexpect listsize ProbePage 6 6 @mOther", 2, "no list set up"},
        FailCase{"row_text_missing", "show ProbePage\npress ProbePage#\"row 9\" onTap", 2, "no live cell showing \"row 9\""},
        FailCase{"copy_missing", "show ProbePage\npress ProbePage/mIsles[1] onTap", 2, "no copy 1 among the containers under controls mIsles"},
        // Inside a frame a page that an earlier event pushed is not there yet; the event's own line fails.
        FailCase{
            "event_in_a_frame",
            "one-frame\nhook Post \"MsgMainFramePushPage\" \"pageName: \\\"ProbePage\\\"\"\npress ProbePage onTap\nend",
            3, "no live page ProbePage"},
        // Once a frame has run, a later failure is at its own line.
        FailCase{"after_a_frame", "one-frame\nhook Log \"a\"\nend\nexpect log \"nothing like this\"", 4, "found none"}),
    [](const auto& tc) { return std::string(tc.param.name); });

// What a frame's events post is handled once the last is done, in the order
// posted; the transcript shows it under the block's end.
TEST(Runner, AFramesPostsAreHandledAtItsEnd) {
  Outcome o = run(
      "start\n"
      "one-frame\n"
      "  hook Post \"MsgMainFramePushPage\" \"pageName: \\\"ProbePage\\\"\"\n"
      "  hook Log \"pushed, not shown\"\n"
      "  hook Post \"MsgMainFramePopPage\" \"pageName: \\\"ProbePage\\\"\"\n"
      "  hook Post \"MsgMainFramePushPage\" \"pageName: \\\"ProbePage\\\"\"\n"
      "end\n"
      "expect top ProbePage\n"
      "expect log-count \"ProbePage: luaEnter\" 2\n"
      "press ProbePage onTap\n"
      "expect sent 3001\n",
      false);
  EXPECT_EQ(o.status, kPassed) << o.err;
  // The log hook acts at once, inside the frame, while the posts wait. Its line must therefore
  // come before the end line, and the first push after it.
  const std::size_t logged = o.out.find("    log: pushed, not shown\n");
  const std::size_t ended = o.out.find("7: end\n");
  const std::size_t shown = o.out.find("    page: push ProbePage\n");
  // Checked first because a failed search gives the largest possible position, which would spoil
  // the comparisons. For `shown` that would slip through the second one, but the substring check
  // on the push below catches it.
  ASSERT_NE(logged, std::string::npos) << o.out;
  ASSERT_NE(ended, std::string::npos) << o.out;
  EXPECT_LT(logged, ended) << o.out;
  EXPECT_LT(ended, shown) << o.out;
  // The page's own events are listed under the push that caused them; its tag is 0 as none was
  // given.
  EXPECT_THAT(o.out.substr(ended), HasSubstr("page: push ProbePage\n    log: ProbePage: luaInit tag 0"));
  EXPECT_THAT(o.out.substr(ended), HasSubstr("page: pop ProbePage"));
  EXPECT_THAT(o.out, HasSubstr("3: hook Post \"MsgMainFramePushPage\""));
}

TEST(Runner, StopsAtTheFirstFailure) {
  // The first line holds, and the second and third would both fail. Just the second may be
  // reported, which shows that the run ends there.
  Outcome o = run("expect no-sent\nexpect page Nowhere\nexpect page Elsewhere\n");
  EXPECT_EQ(o.status, kFailed);
  EXPECT_THAT(o.err, StartsWith("t.scn:2: "));
  EXPECT_THAT(o.err, Not(HasSubstr("t.scn:3:")));
}

TEST(Runner, MalformedFileRunsNothing) {
  // The first line is valid and would log "ran". As the run is not quiet, it would appear in the
  // output if lines were carried out while the file was still being read.
  Outcome o = run("hook Log \"ran\"\nexpect nonsense\n", false);
  EXPECT_EQ(o.status, kMalformed);
  EXPECT_EQ(o.err, "t.scn:2: unknown expectation 'expect nonsense'\n");
  EXPECT_EQ(o.out, "") << "nothing runs before the whole file is read";
}

TEST(Runner, TranscriptShowsWhatHappens) {
  // Runs without quiet so that each command's line is followed by what it caused, indented by four
  // spaces. A line counts from 1, as in error messages.
  Outcome o = run(
      "start\n"
      "hook Send 1000 \"id: 4\" true\n"
      "hook SendBytes 1001 \"\\x01\"\n"
      "hook Msgbox \"Saved\"\n"
      "recv 2001 ScenarioTest_pb.Sample { id: 9 }\n"
      "push ProbePage\n"
      "hook Post \"MsgTitleStatusChange\" \"\"\n"
      "hook Call callback:cb 1 \"a\"\n"
      "expect sent 1000 ScenarioTest_pb.Sample { id: 4 }\n",
      false);
  EXPECT_EQ(o.status, kPassed) << o.err;
  EXPECT_THAT(o.out, HasSubstr("1: start\n"));
  EXPECT_THAT(o.out, HasSubstr("    log: config checked\n"));
  // The packet appears directly under the hook that sent it, well before the expectation that
  // checks it.
  EXPECT_THAT(o.out, HasSubstr("2: hook Send 1000 \"id: 4\" true\n    sent 1000 wait=true ScenarioTest_pb.Sample { id: 4 }\n"));
  // A packet not shown as a message appears as hex bytes, in the form that `expect sent` takes.
  EXPECT_THAT(o.out, HasSubstr("    sent 1001 wait=false hex \"01\"\n"));
  EXPECT_THAT(o.out, HasSubstr("    msgbox \"Saved\"\n"));
  EXPECT_THAT(o.out, HasSubstr("    recv 2001 ScenarioTest_pb.Sample { id: 9 }\n"));
  EXPECT_THAT(o.out, HasSubstr("    page: push ProbePage\n"));
  // A message without set fields still prints its braces.
  EXPECT_THAT(o.out, HasSubstr("    posted MsgTitleStatusChange { }\n"));
  EXPECT_THAT(o.out, HasSubstr("    called cb 1 \"a\"\n"));
  EXPECT_THAT(o.out, HasSubstr("t.scn: passed"));
}

TEST(Runner, DumpPrintsThePage) {
  Outcome o = run("start\nshow ProbePage\ndump ProbePage\n", false);
  EXPECT_EQ(o.status, kPassed) << o.err;
  EXPECT_THAT(o.out, HasSubstr("mTitle"));
  // Text the page wrote at luaEnter, so the dump shows the live state of the control.
  EXPECT_THAT(o.out, HasSubstr("Ahoy"));
}

TEST(Runner, EachFileGetsAFreshHost) {
  std::ostringstream out, err;
  // One Runner for both files, so state carried over between them would show.
  Runner runner(out, err, true, &probeRegistry());
  // The packet is never checked, yet the file passes: unchecked items do not fail a run by
  // themselves.
  EXPECT_EQ(runner.runText("a.scn", "start\nhook Send 5 \"\"\n"), kPassed);
  // This file has no start line, so a log or packet found here could only come from the first one.
  EXPECT_EQ(runner.runText("b.scn", "expect no-sent\nexpect no-log \"config\"\n"), kPassed) << err.str();
}

// Lines made of command words and junk either run or are reported with a
// line; nothing crashes and nothing else comes out.
TEST(Runner, RandomGarbageGivesAStatus) {
  // Real commands and names are mixed with lone braces, a lone quote and frame markers, so that
  // lines get past the first word and fail at many different places. The line breaks are words as
  // well, which makes the number of lines vary.
  const char* words[] = {"expect", "sent",     "recv",  "hook",  "Send",  "press", "ProbePage", "ProbePage#1",
                         "show",   "{",        "}",     "\"",    "\"s\"", "1",     "2001",      "wait=true",
                         "hex",    "\"0801\"", "data",  "Tool",  "id:",   "label", "mTitle",    "ScenarioTest_pb.Sample",
                         "tick",   "advance",  "5s",    "drain", "start", "dump",  "\n",        "\n",
                         "\none-frame\n", "\nend\n"};
  std::uint32_t seed = 99;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    // Drops the low 16 bits, which repeat after a short cycle, and keeps 15, giving 0 to 32767.
    return (seed >> 16) & 0x7fff;
  };
  for (int round = 0; round < 400; ++round) {
    std::string text;
    int n = static_cast<int>(next() % 16);
    // Each word is followed by a space, so neighbours stay apart; n can be 0, which makes an empty
    // file.
    for (int i = 0; i < n; ++i) text += std::string(words[next() % std::size(words)]) + " ";
    Outcome o = run(text);
    // An exception that escaped from the runner would fail the test here as well, as `run` does
    // not catch any.
    EXPECT_TRUE(o.status == kPassed || o.status == kFailed || o.status == kMalformed) << text;
    if (o.status == kMalformed || o.status == kFailed) {
      EXPECT_THAT(o.err, StartsWith("t.scn:")) << text;
    }
  }
}

// The macro must be a string literal or C string with the folder of the test files.
std::string data(const char* file) { return std::string(SCENARIO_TEST_DATA) + "/" + file; }

TEST(CommandLine, FilesAndStatuses) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* err;
  };
  // No arguments, an unknown verb and `run` without a file all end in the usage text. The "." case
  // names a folder, which can be opened on some platforms but must still be reported as
  // unreadable. The last case gives two files: the first one's failure is reported, and the status
  // is that of the malformed second, so a failure does not stop the files after it and malformed
  // outranks failed.
  const Case cases[] = {
      {{}, kMalformed, "usage:"},
      {{"walk", "x.scn"}, kMalformed, "usage:"},
      {{"run"}, kMalformed, "usage:"},
      {{"run", "--loud", "x.scn"}, kMalformed, "unknown option --loud"},
      {{"run", "--quiet", data("missing.scn")}, kMalformed, "missing.scn: cannot read the file"},
      {{"run", "--quiet", data(".")}, kMalformed, "cannot read the file"},
      {{"run", "--quiet", data("unbalanced.scn")}, kMalformed, "unbalanced.scn:4: '{' has no matching '}'"},
      {{"run", "--quiet", data("bad_body.scn")}, kMalformed, "bad_body.scn:6: bad host.MsgMainFrameChangePage body"},
      {{"run", "--quiet", data("unknown_command.scn")}, kMalformed, "unknown_command.scn:3: unknown command 'teleport'"},
      {{"run", "--quiet", data("failing.scn")}, kFailed, "failing.scn:5: expected top page none, found Nowhere"},
      {{"run", "--quiet", data("failing.scn"), data("unbalanced.scn")}, kMalformed, "failing.scn:5:"},
  };
  for (const auto& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(runCommandLine(c.args, out, err), c.status) << err.str();
    EXPECT_THAT(err.str(), HasSubstr(c.err));
    // Usage and errors go to the error stream, so standard output stays empty in every case.
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
}  // namespace scenario
