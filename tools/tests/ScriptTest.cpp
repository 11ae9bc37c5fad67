/*
 * Checks how scenario text is read, without running a command: a test hands the parser a line or
 * short script, then looks at the fields of the resulting commands, or at the line and message of
 * the Malformed it throws. Scripts go through parse, which supplies the data kinds of testKinds,
 * and one unwraps a script of a single command. Durations and plain page references are also tried
 * directly through parseDuration and parsePageRef. The table of documented forms serves two tests,
 * one that every form parses and one that sorts the forms by whether a one-frame block takes them.
 * Refusals are rows of a parameterised table, and a run of random lines closes the set.
 */
#include "scenario/Script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "ScenarioTest.pb.h"
#include "host/Records.h"
#include "host/ServerDateManager.h"
#include "scenario/Commands.h"

namespace scenario {
namespace {

using ::testing::HasSubstr;

// Tells the parser which record type a data kind names. The match is exact, so "basic" is found
// and "Basic" is not. Null means the kind is unknown, which the parser turns into an error: "data
// Ship { id: 1 }" is reported as unknown data kind 'Ship'. A kind used by a new test has to be
// added here first.
const google::protobuf::Descriptor* testKinds(const std::string& kind) {
  if (kind == "basic") return host::UserBasicInfo::descriptor();
  if (kind == "Tool") return host::ToolInfo::descriptor();
  if (kind == "Pet") return host::PetInfo::descriptor();
  return nullptr;
}

Script parse(std::string_view text) { return parseScript(text, testKinds); }

// Reads text that should hold exactly one command. A wrong count is a failure that does not stop
// the test, since the ASSERT macros of GoogleTest cannot be used in a function that returns a
// value.
Command one(std::string_view text) {
  Script s = parse(text);
  EXPECT_EQ(s.commands.size(), 1u);
  // An empty script gives a default Command, because front() on an empty vector is undefined
  // behaviour. The caller's own checks then run on and report their failures too.
  return s.commands.empty() ? Command{} : s.commands.front();
}

struct DurationCase {
  const char* text;
  double seconds;
};

TEST(Durations, AllUnits) {
  // A number without a unit counts as seconds, so "7" is 7. The others are scaled to seconds: "3d"
  // is 3 * 86400 = 259200 and "90m" is 90 * 60 = 5400. Zero is a valid duration, with or without a
  // unit.
  const DurationCase cases[] = {{"250ms", 0.25}, {"5s", 5},       {"2m", 120},  {"1h", 3600},
                                {"3d", 259200},  {"7", 7},         {"1.5s", 1.5}, {"0", 0},
                                {"0ms", 0},      {"90m", 5400}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(parseDuration(c.text, 1), c.seconds) << c.text;
}

TEST(Durations, RejectsWhatIsNoDuration) {
  // Several of these would pass a plain C number reader: "1e3", "inf", "nan", "+5s" and "-1s" all
  // begin with something strtod accepts. The parser takes only digits with at most one point, then
  // one known unit or none. A unit without a number, or a number after its unit, is refused as
  // well.
  for (const char* bad : {"", "5x", "-1s", "ms", "s", "1e3", "1.2.3s", "s5", "5sec", "inf", "nan", "+5s", "1e999"}) {
    try {
      // The 4 is the line number the caller claims to be on; parseDuration does not look it up but
      // hands it on in the error, which the catch block checks.
      parseDuration(bad, 4);
      ADD_FAILURE() << "accepted '" << bad << "'";
    } catch (const Malformed& m) {
      EXPECT_EQ(m.line(), 4);
      EXPECT_THAT(m.what(), HasSubstr("bad duration"));
    }
  }
}

struct RefCase {
  const char* text;
  const char* page;
  const char* module;
  // Optional, because row 0 is a real row: "TaskPage#0@mScroll" must give 0, while "TaskPage" must
  // give no row at all.
  std::optional<int> row;
  const char* list;
};

TEST(PageRefs, EveryForm) {
  const RefCase cases[] = {
      {"TaskPage", "TaskPage", "", {}, ""},
      {"TaskPage#3", "TaskPage", "", 3, ""},
      {"TaskPage#0@mScroll", "TaskPage", "", 0, "mScroll"},
      {"Hub>DailyTask", "Hub", "DailyTask", {}, ""},
      {"Hub>DailyTask#12", "Hub", "DailyTask", 12, ""},
      {"Hub>DailyTask#1@list2", "Hub", "DailyTask", 1, "list2"},
  };
  // The parts are split at '>', '#' and '@' in that order. "Hub>DailyTask#1@list2" gives page Hub,
  // module DailyTask, row 1 and list list2. Parts left out come back as empty strings, or as no
  // value for the row.
  for (const auto& c : cases) {
    PageRef r = parsePageRef(c.text, 1);
    EXPECT_EQ(r.page, c.page) << c.text;
    EXPECT_EQ(r.module, c.module) << c.text;
    EXPECT_EQ(r.row, c.row) << c.text;
    EXPECT_EQ(r.list, c.list) << c.text;
    // The reference is also kept whole as it was written, next to its split parts.
    EXPECT_EQ(r.text, c.text);
  }
}

// Forms read from a whole command, so that quoted parts count as quoted.
struct WrittenRefCase {
  const char* word;  // as written in a scenario
  const char* page;
  const char* module;
  // No value means the row was not given by text, which differs from a row whose text is empty;
  // the parser refuses the latter.
  std::optional<std::string> rowText;
  const char* list;
  const char* under;
  // Stays empty when no [N] is written, so "Isles/mNode3" can be told from a reference that names
  // a certain copy. Copies count from 1, and [0] is refused.
  std::optional<int> copy;
  const char* text;  // as the runner names it
};

TEST(PageRefs, RowsByTextAndCopiesUnderANode) {
  // Quotes protect the marks inside them: in Hub>Daily#"a#b@c" the row text is a#b@c, and neither
  // the inner '#' nor the inner '@' starts a new part. A space inside quotes does not end the word
  // either, as "Ann Lee" shows.
  const WrittenRefCase cases[] = {
      {"FriendPage#\"Ann\"", "FriendPage", "", "Ann", "", "", {}, "FriendPage#\"Ann\""},
      {"FriendPage#\"Ann Lee\"@mList", "FriendPage", "", "Ann Lee", "mList", "", {}, "FriendPage#\"Ann Lee\"@mList"},
      {"Hub>Daily#\"a#b@c\"", "Hub", "Daily", "a#b@c", "", "", {}, "Hub>Daily#\"a#b@c\""},
      {"Isles/mNode3[2]", "Isles", "", std::nullopt, "", "mNode3", 2, "Isles/mNode3[2]"},
      {"Isles/mNode3", "Isles", "", std::nullopt, "", "mNode3", {}, "Isles/mNode3"},
      {"Hub>Map/mSlot[10]", "Hub", "Map", std::nullopt, "", "mSlot", 10, "Hub>Map/mSlot[10]"},
  };
  for (const auto& c : cases) {
    Command cmd = one(std::string("press ") + c.word + " onTap");
    const PageRef& r = cmd.page;
    EXPECT_EQ(r.page, c.page) << c.word;
    EXPECT_EQ(r.module, c.module) << c.word;
    EXPECT_EQ(r.rowText, c.rowText) << c.word;
    // A row is given by number or by text, not both, so the number must stay empty for every case
    // here.
    EXPECT_FALSE(r.row) << c.word;
    EXPECT_EQ(r.list, c.list) << c.word;
    EXPECT_EQ(r.under, c.under) << c.word;
    EXPECT_EQ(r.underCopy, c.copy) << c.word;
    // The quotes, gone from rowText, are still present in text, so a row named "3" by its text
    // cannot be mistaken for row number 3.
    EXPECT_EQ(r.text, c.text) << c.word;
  }
}

TEST(Commands, WhatAPlayerSeesParses) {
  Command mark = one("mark before");
  EXPECT_EQ(mark.op, Op::Mark);
  EXPECT_EQ(mark.name, "before");

  // The property before "since" is optional. With "text" the command is limited to that one
  // property; without it, written has no value. The control goes into name and the mark into text,
  // and the mark must have been set on an earlier line or the parser refuses the script.
  Script s = parse("mark m\nexpect untouched P mTitle text since m\nexpect untouched P#2 . since m");
  // Stops the test here on a wrong count, as the lines below index into the vector.
  ASSERT_EQ(s.commands.size(), 3u);
  EXPECT_EQ(s.commands[1].op, Op::ExpectUntouched);
  EXPECT_EQ(s.commands[1].name, "mTitle");
  EXPECT_EQ(s.commands[1].written, headless::Written::Text);
  EXPECT_EQ(s.commands[1].text, "m");
  EXPECT_EQ(s.commands[2].written, std::nullopt);

  // The control is optional: without one the name is empty and the command is about the page or
  // cell itself.
  Command gone = one("expect gone P#3");
  EXPECT_EQ(gone.op, Op::ExpectGone);
  EXPECT_EQ(gone.page.row, 3);
  EXPECT_EQ(gone.name, "");
  EXPECT_EQ(one("expect gone instruction.ccbi mArrow").name, "mArrow");

  Command color = one("expect line-color P mFeed \"Hello there\" 1,2,3");
  EXPECT_EQ(color.op, Op::ExpectLineColor);
  EXPECT_EQ(color.name, "mFeed");
  EXPECT_EQ(color.text, "Hello there");
  EXPECT_EQ(color.color, (host::Color3B{1, 2, 3}));
  Command visible = one("expect line-visible P mFeed \"Hi\" false");
  EXPECT_EQ(visible.flag, false);
  // The wording of the line already fills text, so the font goes into text2.
  Command font = one("expect line-font P mFeed \"Hi\" \"Lang/hei24.fnt\"");
  EXPECT_EQ(font.text2, "Lang/hei24.fnt");
  Command size = one("expect font P mTitle 22.5");
  EXPECT_EQ(size.op, Op::ExpectFont);
  EXPECT_EQ(size.x, 22.5);
  // Both sizes are plain numbers, the second being the extra size. The list is optional and its
  // name is stored without the '@'; left out, it is an empty string.
  Command list = one("expect listsize P 6 3 @mList");
  EXPECT_EQ(list.number, 6);
  EXPECT_EQ(list.number2, 3);
  EXPECT_EQ(list.name, "mList");
  EXPECT_EQ(one("expect listsize P 6 3").name, "");
}

TEST(PageRefs, RejectsBadReferences) {
  // Each entry breaks one rule: a page name must come first, '#' needs a whole number that is not
  // negative, a list needs a row before it, and there is one module, one row and one list at most.
  // P#99999999999 is made of digits alone but does not fit a 32-bit int, so it must be reported
  // and not wrapped round.
  for (const char* bad : {"#3", "P#", "P#x", "P#-1", "P#3x", "P@L", "P>", ">M", "P#3@", "P>M>N", "P#99999999999",
                          "P#1@L@M", "P#1#2"}) {
    try {
      parsePageRef(bad, 9);
      ADD_FAILURE() << "accepted '" << bad << "'";
    } catch (const Malformed& m) {
      EXPECT_EQ(m.line(), 9);
      EXPECT_THAT(m.what(), HasSubstr("bad page reference"));
    }
  }
}

// One line of every documented form (a few take two lines).
const char* const kDocumentedForms[] = {
    "time 1700000000",
    "setting key \"value\"",
    "lang @title \"Crew\"",
    "board k \"v\"",
    "boardfield ToAdventruePageType 2",
    "userdefault k \"v\"",
    "table Tool.txt\nid|name\n1|a\nend",
    "data basic { level: 20 silvercoins: \"5000\" goldcoins: 100 }",
    "data Tool { id: 3 itemid: 7 count: 2 }",
    "item ToolTableManager 7 { iconPic: \"a.png\" quality: 3 }",
    "delete Tool 3",
    "res 4 1001 { name: \"Rum\" quality: 2 }",
    "layout TaskPage.ccbi { mTitle label text=\"x\" mIcon sprite image=\"i.png\" size=10x20 }",
    "layoutsize TaskCell.ccbi 640x120",
    "costwarning on",
    "costwarning off",
    "listcells 4",
    "start",
    "tick",
    "tick 30",
    "advance 250ms",
    "main-menu",
    "background",
    "foreground",
    "show TaskPage",
    "show TaskPage tag=4",
    "push TaskPage tag=2",
    "pop TaskPage",
    "cover Cover",
    "uncover Cover",
    "press TaskPage onClose",
    "press TaskPage#2 onReceive tag=5",
    "press Hub>Daily#1@list onTap",
    "refresh TaskPage#7",
    "input ChatPage \"hello\"",
    "input-cancel ChatPage",
    "share SharePage ok",
    "animation-done TaskPage \"Default Timeline\"",
    "hook ShowDecisionPage \"t\" 5 -2.5 true false nil callback:cb",
    "message MsgMainFrameChangePage { pageName: \"TurnTable\" }",
    "message MsgTitleStatusChange",
    "recv 1001 ScenarioTest_pb.Sample { id: 1 }",
    "recv 1001 hex \"08 01\"",
    "fail 1001 luaTimeout",
    "cost-confirm yes",
    "cost-confirm no",
    "expect sent 1000",
    "expect sent 1000 wait=true ScenarioTest_pb.Sample { id: 1 }",
    "expect sent 1000 wait=false hex \"0801\"",
    "hook H callback:cb\nexpect called cb true",
    "hook H callback:cb\nexpect not-called cb",
    "expect returned nil",
    "expect animation TaskPage#2 Open",
    "expect no-animation TaskPage",
    "expect guide begin 3",
    "expect guide end 3",
    "expect no-sent",
    "expect label TaskPage mTitle \"Crew\"",
    "expect visible TaskPage mIcon false",
    "expect sprite TaskPage mIcon \"i.png\"",
    "expect enabled TaskPage mBtn true",
    "expect selected TaskPage mBtn false",
    "expect scale TaskPage mIcon 0.5",
    "expect scale TaskPage mIcon 0.5 2",
    "expect color TaskPage mTitle 255,0,12",
    "expect image TaskPage mBtn disabled \"d.png\"",
    "expect position TaskPage mIcon 10,-2.5",
    "expect size TaskPage mIcon 100,50",
    "expect rows TaskPage 3",
    "expect rows TaskPage 3 @mList",
    "expect page MainPage",
    "expect top none",
    "expect cover Cover",
    "expect msgbox \"Done\"",
    "expect no-msgbox",
    "expect sound \"EquipSmeltChange.mp3\"",
    "expect no-sound",
    "expect touch blocked",
    "expect touch free",
    "drain sound",
    "expect posted MsgTitleStatusChange",
    "expect posted MsgMainFrameChangePage { pageName: \"X\" }",
    "expect no-posted",
    "expect no-notification",
    "expect no-analytics",
    "drain",
    "drain sent",
    "drain called",
    "expect board k \"v\"",
    "expect no-board k",
    "expect boardfield ToAdventruePageType 2",
    "expect userdefault k \"v\"",
    "expect data basic { goldcoins: 90 }",
    "expect data Tool 3 { count: 1 }",
    "expect no-data Tool 3",
    "expect notification \"Ship ready\" 3600",
    "expect analytics \"open_task\"",
    "expect log \"skipped\"",
    "expect log-count \"skipped\" 2",
    "expect no-log \"error\"",
    "dump TaskPage#1",
    "tap TaskPage 3",
    "swipe TaskPage -120",
    "spine Hero end 0",
    "scroll TaskPage mScroll 0,-100",
    "drag TaskPage mScroll on",
    "one-frame\npress TaskPage onClose\nend",
};

// The error is caught inside the loop, so that one bad form is reported with its text and the rest
// are still tried.
TEST(Commands, EveryDocumentedFormParses) {
  for (const char* line : kDocumentedForms) {
    try {
      Script s = parse(line);
      // Without this, a form silently skipped by the parser would pass as read.
      EXPECT_FALSE(s.commands.empty()) << line;
    } catch (const Malformed& m) {
      ADD_FAILURE() << line << " -> " << m.what();
    }
  }
}

// A block holds its events in order, each read as on a line of its own.
TEST(OneFrame, HoldsItsEventsWithTheirLines) {
  Script s = parse(
      "start\n"
      "one-frame\n"
      "  press TaskPage#2 onTap tag=4\n"
      "\n"
      "  hook H callback:cb  # a callback given inside counts\n"
      "  recv 1001 hex \"08 01\"\n"
      "end\n"
      "expect called cb\n");
  // Events belong to their block and not to the script, so the three commands are start, the block
  // and the expectation.
  ASSERT_EQ(s.commands.size(), 3u);
  const Command& block = s.commands[1];
  EXPECT_EQ(block.op, Op::OneFrame);
  EXPECT_EQ(block.line, 2);
  EXPECT_EQ(block.endLine, 7);
  ASSERT_EQ(block.events.size(), 3u);
  EXPECT_EQ(block.events[0].op, Op::Press);
  EXPECT_EQ(block.events[0].line, 3);
  EXPECT_EQ(block.events[0].page.row, 2);
  EXPECT_EQ(block.events[0].tag, 4);
  EXPECT_EQ(block.events[1].op, Op::Hook);
  EXPECT_EQ(block.events[1].line, 5);
  EXPECT_EQ(block.events[2].op, Op::Recv);
  // Spaces between hex pairs are dropped: "08 01" becomes two bytes.
  EXPECT_EQ(block.events[2].bytes, std::string("\x08\x01"));
  EXPECT_EQ(s.commands[2].op, Op::ExpectCalled);
}

// Exactly the rows marked Event stand inside a block: every documented form
// that is one command is taken there when its row is an Event, and refused at
// its own line otherwise; every Event row has such a form, and none is an
// expectation.
TEST(OneFrame, TakesExactlyTheEvents) {
  // Collects the commands that a block really accepted, for the check in the other direction at
  // the end.
  std::set<Op> taken;
  for (const char* form : kDocumentedForms) {
    const Script alone = parse(form);
    // Forms that need a second command, such as a hook followed by "expect called", are passed
    // over, as a refusal could not be pinned to one of the two.
    if (alone.commands.size() != 1) continue;
    const Op op = alone.commands.front().op;
    // The expected answer comes from the command table, so moving a row to or from Place::Event
    // changes what this test demands without an edit here.
    const bool event = commandEntry(op).place == Place::Event;
    try {
      const Script s = parse(std::string("start\none-frame\n") + form + "\nend\n");
      EXPECT_TRUE(event) << form << " is taken inside one-frame";
      ASSERT_EQ(s.commands.size(), 2u) << form;
      ASSERT_EQ(s.commands[1].events.size(), 1u) << form;
      EXPECT_EQ(s.commands[1].events[0].op, op) << form;
      taken.insert(op);
    } catch (const Malformed& m) {
      EXPECT_FALSE(event) << form << " -> " << m.what();
      EXPECT_EQ(m.line(), 3) << form << " -> " << m.what();
    }
  }
  // The loop above can only judge commands that have a documented form. This one starts from the
  // table instead, so a new Event row without a form in the list fails here.
  for (const CommandEntry& c : commandTable()) {
    if (c.place != Place::Event) continue;
    EXPECT_TRUE(taken.count(c.op)) << "no documented form of " << c.verb << " was tried inside one-frame";
    EXPECT_FALSE(c.verb.starts_with("expect")) << c.verb;
  }
}

TEST(Commands, ArgumentsAreTyped) {
  // The word after hook is the name of the hook and not an argument, so six arguments remain. The
  // kind follows from how a value is written: quotes make a string, and true, nil and callback:
  // are recognised as bare words.
  Command h = one("hook H \"a b\" 5 -2.5 true nil callback:picked");
  ASSERT_EQ(h.args.size(), 6u);
  EXPECT_EQ(h.args[0].kind, Arg::Kind::String);
  EXPECT_EQ(h.args[0].text, "a b");
  EXPECT_EQ(h.args[1].kind, Arg::Kind::Number);
  EXPECT_EQ(h.args[1].number, 5);
  EXPECT_EQ(h.args[2].number, -2.5);
  EXPECT_EQ(h.args[3].kind, Arg::Kind::Bool);
  EXPECT_TRUE(h.args[3].flag);
  EXPECT_EQ(h.args[4].kind, Arg::Kind::Nil);
  EXPECT_EQ(h.args[5].kind, Arg::Kind::Callback);
  EXPECT_EQ(h.args[5].text, "picked");

  Command show = one("show TaskPage tag=7");
  EXPECT_EQ(show.name, "TaskPage");
  EXPECT_EQ(show.tag, 7);

  // Hex digits may be upper or lower case.
  Command sent = one("expect sent 12 wait=false hex \"0a 0B\"");
  EXPECT_EQ(sent.number, 12);
  EXPECT_EQ(sent.flag, false);
  EXPECT_EQ(sent.bytes, std::string("\x0a\x0b"));

  // A single scale value stands for both axes.
  Command scale = one("expect scale P c 0.5");
  EXPECT_EQ(scale.x, 0.5);
  EXPECT_EQ(scale.y, 0.5);

  Command color = one("expect color P c 1,2,3");
  EXPECT_EQ(color.color, (host::Color3B{1, 2, 3}));

  // "none" is stored as an ordinary name; the parser gives it no field of its own.
  EXPECT_EQ(one("expect top none").name, "none");
  EXPECT_EQ(one("advance 2m").x, 120);
  // The count may be left out and is then 1.
  EXPECT_EQ(one("tick").number, 1);
  // The .ccbi ending is cut off, so a layout can be declared with or without it and gets the same
  // name.
  EXPECT_EQ(one("layout A.ccbi { x node }").name, "A");
  EXPECT_EQ(one("expect rows P 2 @L").name, "L");
  Command size = one("layoutsize Cell.ccbi 640x120.5");
  EXPECT_EQ(size.name, "Cell");
  EXPECT_EQ(size.x, 640);
  EXPECT_EQ(size.y, 120.5);
}

TEST(Commands, MessageTypesAreFoundByName) {
  // A bare name is enough for a message of the host package; other types are written with their
  // package, and nested ones with a further dot. Comparing pointers is sound because a generated
  // type has a single descriptor.
  EXPECT_EQ(one("message MsgMainFrameChangePage { pageName: \"X\" }").type, host::MsgMainFrameChangePage::descriptor());
  EXPECT_EQ(one("recv 1 ScenarioTest_pb.Sample.Inner { depth: 2 }").type, ScenarioTest_pb::Sample::Inner::descriptor());
  EXPECT_EQ(one("recv 1 host.ToolInfo { id: 2 }").type, host::ToolInfo::descriptor());
}

TEST(Commands, BodiesMayLeaveRequiredFieldsOut) {
  Command c = one("recv 3 ScenarioTest_pb.Sample { big: 5 }");
  ASSERT_TRUE(c.body.message);
  // The message lacks a required field and must be kept all the same, so that a scenario need only
  // write the fields it cares about.
  EXPECT_FALSE(c.body.message->IsInitialized());
  // Casting to a reference throws std::bad_cast on a mismatch, so this line also checks that the
  // body is an object of the generated class and not a dynamic message.
  const auto& s = dynamic_cast<const ScenarioTest_pb::Sample&>(*c.body.message);
  EXPECT_EQ(s.big(), 5);
  // Next to the message, the body keeps a list of the fields that were written out. Here that is
  // big alone.
  ASSERT_EQ(c.body.listed->fields.size(), 1u);
  EXPECT_EQ(c.body.listed->fields[0].field->name(), "big");
}

// A record to be stored names its id in the body, and it is copied to number: 42 here. "basic"
// needs no id. An expectation gives the id on the command line instead, so Pet 9 gets its 9 from
// there and the body holds only fields to compare.
TEST(Commands, DataTakesItsIdFromTheBody) {
  EXPECT_EQ(one("data Tool { id: 42 count: 1 }").number, 42);
  EXPECT_EQ(one("data basic { level: 3 }").type, host::UserBasicInfo::descriptor());
  EXPECT_EQ(one("expect data Pet 9 { level: 2 }").number, 9);
}

TEST(Commands, LayoutDeclaresControls) {
  Command c = one(
      "layout TaskPage {\n"
      "  mTitle label text=\"A b\" visible=false\n"
      "  mList scrollview size=640x480 pos=1,2 anchor=0,1\n"
      "  mIcon sprite image=\"i.png\" scale=2 scaleY=3\n"
      "  mBtn menuitem\n"
      "}");
  ASSERT_EQ(c.controls.size(), 4u);
  EXPECT_EQ(c.controls[0].name, "mTitle");
  EXPECT_EQ(c.controls[0].kind, host::NodeKind::Label);
  EXPECT_EQ(c.controls[0].text, "A b");
  EXPECT_EQ(c.controls[0].visible, false);
  EXPECT_EQ(c.controls[1].kind, host::NodeKind::ScrollView);
  EXPECT_EQ(c.controls[1].size, (host::Size{640, 480}));
  EXPECT_EQ(c.controls[1].position, (host::Point{1, 2}));
  EXPECT_EQ(c.controls[1].anchor, (host::Point{0, 1}));
  EXPECT_EQ(c.controls[2].image, "i.png");
  // scale= sets both axes and scaleY= then replaces one of them, so "scale=2 scaleY=3" ends as 2
  // and 3.
  EXPECT_EQ(c.controls[2].scaleX, 2.0f);
  EXPECT_EQ(c.controls[2].scaleY, 3.0f);
  EXPECT_EQ(c.controls[3].kind, host::NodeKind::MenuItem);
}

// An expectation with a named type records which type belongs to that opcode. One written in hex
// names no type and adds nothing, so opcode 8 is absent and the map has one entry.
TEST(Commands, SentTypesAreLearntFromExpectations) {
  Script s = parse("expect sent 7 ScenarioTest_pb.Reward { itemId: 1 }\nexpect sent 8 hex \"00\"\n");
  ASSERT_EQ(s.sentTypes.size(), 1u);
  EXPECT_EQ(s.sentTypes.at(7), ScenarioTest_pb::Reward::descriptor());
}

struct BadCase {
  // Becomes part of the test's name, so it must be unique in the table and made of letters, digits
  // and underscores, as GoogleTest demands.
  const char* name;
  const char* text;
  // The line the error must name, counted from 1 within text.
  int line;
  // Only a part of the expected message, so the words around it may change freely.
  const char* message;
};
// Test names show the case, not its bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }


class RejectsMalformedCommand : public ::testing::TestWithParam<BadCase> {};

// Malformed is the only exception caught; anything else the parser throws leaves the body and
// fails the test.
TEST_P(RejectsMalformedCommand, WithTheLine) {
  try {
    parse(GetParam().text);
    FAIL() << "accepted";
  } catch (const Malformed& m) {
    EXPECT_EQ(m.line(), GetParam().line) << m.what();
    EXPECT_THAT(m.what(), HasSubstr(GetParam().message));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Parser, RejectsMalformedCommand,
    ::testing::Values(
        BadCase{"unknown_command", "start\nfly TaskPage\n", 2, "unknown command 'fly'"},
        BadCase{"unknown_expectation", "expect weather sunny", 1, "unknown expectation"},
        BadCase{"command_is_a_string", "\"start\"", 1, "begins with a word"},
        BadCase{"extra_argument", "start now", 1, "unexpected 'now'"},
        BadCase{"unknown_option", "show TaskPage colour=red", 1, "unknown option 'colour'"},
        BadCase{"option_on_a_command_without_options", "pop TaskPage tag=3", 1, "unknown option 'tag'"},
        BadCase{"missing_argument", "press TaskPage", 1, "missing a callback name"},
        BadCase{"unknown_message_type", "tick\nrecv 5 Nope_pb.Missing { a: 1 }", 2, "unknown message type"},
        BadCase{"unknown_bare_message_type", "expect posted MsgNope", 1, "unknown message type"},
        BadCase{"not_a_game_message", "message ToolInfo { id: 1 }", 1, "not a game message"},
        BadCase{"bad_body_reports_its_own_line", "tick\nrecv 5 ScenarioTest_pb.Sample {\n  id: 1\n  nope: 2\n}\n", 4,
                "nope"},
        BadCase{"bad_body_value", "recv 5 ScenarioTest_pb.Sample { big: \"x\" }", 1, "bad ScenarioTest_pb.Sample body"},
        BadCase{"unbalanced_braces", "tick\n\nrecv 5 ScenarioTest_pb.Sample {\n id: 1\n", 3, "no matching '}'"},
        BadCase{"body_where_none_belongs", "start { }", 1, "unexpected '{' body"},
        BadCase{"bad_duration", "start\nadvance 5parsecs", 2, "bad duration"},
        BadCase{"bad_page_reference", "press Task#x onTap", 1, "bad page reference"},
        BadCase{"cell_where_a_page_name_belongs", "show TaskPage#3", 1, "not a plain page name"},
        BadCase{"refresh_needs_a_row", "refresh TaskPage", 1, "PAGE#N"},
        BadCase{"bad_opcode", "recv 1x hex \"00\"", 1, "whole number"},
        BadCase{"opcode_out_of_range", "fail 99999999999 luaTimeout", 1, "whole number"},
        BadCase{"odd_hex", "recv 1 hex \"0a0\"", 1, "odd number of hex digits"},
        BadCase{"not_hex", "expect sent 1 hex \"zz\"", 1, "not a hex digit"},
        BadCase{"unknown_failure_event", "fail 5 luaOops", 1, "failure event"},
        BadCase{"bad_bool", "expect visible P c maybe", 1, "true or false"},
        BadCase{"bad_wait", "expect sent 5 wait=1", 1, "wait= must be"},
        BadCase{"bad_tag", "show P tag=x", 1, "tag= must be"},
        BadCase{"bad_value", "hook H unquoted", 1, "is not a value"},
        BadCase{"callback_outside_hook", "expect returned callback:x", 1, "only an argument of hook"},
        BadCase{"empty_callback_name", "hook H callback:", 1, "needs a name"},
        BadCase{"expect_called_of_no_callback", "hook H callback:picked\nexpect called pick 5", 2, "callback:pick"},
        BadCase{"lang_key_without_at", "lang title \"x\"", 1, "begins with '@'"},
        BadCase{"unknown_data_kind", "data Ship { id: 1 }", 1, "unknown data kind 'Ship'"},
        BadCase{"data_without_id", "data Tool { count: 2 }", 1, "needs an id"},
        BadCase{"data_without_body", "data Tool", 1, "needs a { FIELDS } body"},
        BadCase{"data_body_of_wrong_fields", "data Tool {\n id: 1 level: 2 }", 2, "level"},
        BadCase{"expect_data_without_id", "expect data Tool { count: 2 }", 1, "record id"},
        BadCase{"delete_basic", "delete basic 1", 1, "cannot be deleted"},
        BadCase{"unknown_control_kind", "layout L {\n a label\n b gizmo\n}", 3, "unknown control kind 'gizmo'"},
        BadCase{"unknown_control_option", "layout L { a label colour=red }", 1, "unknown control option"},
        BadCase{"bad_control_size", "layout L { a node size=10 }", 1, "size="},
        BadCase{"bad_colour", "expect color P c 1,2,300", 1, "0 to 255"},
        BadCase{"bad_image_state", "expect image P c pressed \"x\"", 1, "image state"},
        BadCase{"bad_position", "expect position P c 1", 1, "two numbers"},
        BadCase{"rows_of_a_cell", "expect rows P#1 2", 1, "not a cell"},
        BadCase{"unknown_drain_kind", "drain logs", 1, "unknown kind 'logs'"},
        BadCase{"negative_tick", "tick -1", 1, "cannot be negative"},
        BadCase{"bad_layout_size", "layoutsize Cell 640", 1, "two numbers"},
        BadCase{"costwarning_word", "costwarning maybe", 1, "on or off"},
        BadCase{"table_without_header", "table T.txt\nend", 1, "header"},
        BadCase{"empty_row_text", "press P#\"\" onTap", 1, "needs a text"},
        BadCase{"row_text_then_junk", "press P#\"Ann\"x onTap", 1, "@LIST or nothing"},
        BadCase{"quoted_list", "press P#\"Ann\"@\"L\" onTap", 1, "only #\"TEXT\" is quoted"},
        BadCase{"quoted_row_number", "press P#1\"2\" onTap", 1, "only #\"TEXT\" is quoted"},
        BadCase{"refresh_by_text", "refresh P#\"Ann\"", 1, "PAGE#N"},
        BadCase{"rows_of_a_cell_by_text", "expect rows P#\"Ann\" 2", 1, "not a cell"},
        BadCase{"page_name_by_text", "show P#\"Ann\"", 1, "not a plain page name"},
        BadCase{"copy_zero", "press P/mNode[0] onTap", 1, "counts from 1"},
        BadCase{"copy_not_a_number", "press P/mNode[x] onTap", 1, "whole number"},
        BadCase{"copy_unclosed", "press P/mNode[2 onTap", 1, "closing ']'"},
        BadCase{"copy_and_row", "press P/mNode[2]#1 onTap", 1, "does not take #N"},
        BadCase{"untouched_without_mark", "expect untouched P mTitle", 1, "since MARK"},
        BadCase{"untouched_of_an_unset_mark", "mark a\nexpect untouched P mTitle since b", 2, "no mark b"},
        BadCase{"untouched_before_its_mark", "expect untouched P mTitle since a\nmark a", 1, "no mark a"},
        BadCase{"untouched_unknown_property", "mark a\nexpect untouched P mTitle colour since a", 2,
                "unknown property 'colour'"},
        BadCase{"untouched_since_what", "mark a\nexpect untouched P mTitle text until a", 2, "since MARK"},
        BadCase{"mark_without_name", "mark", 1, "missing a mark name"},
        BadCase{"gone_with_two_controls", "expect gone P a b", 1, "unexpected 'b'"},
        BadCase{"line_color_bad", "expect line-color P mFeed \"x\" 1,2", 1, "0 to 255"},
        BadCase{"line_visible_bad", "expect line-visible P mFeed \"x\" yes", 1, "true or false"},
        BadCase{"line_font_missing", "expect line-font P mFeed \"x\"", 1, "missing the line's font"},
        BadCase{"font_not_a_number", "expect font P mTitle big", 1, "must be a number"},
        BadCase{"listsize_of_a_cell", "expect listsize P#1 6 6", 1, "not a cell"},
        BadCase{"listsize_missing_extra", "expect listsize P 6", 1, "missing the list's extra size"},
        BadCase{"listsize_bad_list", "expect listsize P 6 6 @", 1, "@ needs a list name"},
        BadCase{"expectation_in_a_frame", "one-frame\npress P a\nexpect top P\nend", 3,
                "'expect top' cannot stand inside one-frame"},
        BadCase{"tick_in_a_frame", "one-frame\npress P a\ntick\nend", 3, "'tick' moves on to other frames"},
        BadCase{"advance_in_a_frame", "one-frame\nadvance 1s\nend", 2, "'advance' moves on to other frames"},
        BadCase{"frame_in_a_frame", "start\none-frame\none-frame\npress P a\nend\nend", 3,
                "do not nest (one-frame on line 2)"},
        BadCase{"set_up_in_a_frame", "one-frame\npress P a\nboard k \"v\"\nend", 3, "'board' is no event"},
        BadCase{"table_in_a_frame", "one-frame\ntable T.txt\nid\nend\nend", 2, "'table' is no event"},
        BadCase{"mark_in_a_frame", "one-frame\nmark m\nend", 2, "'mark' is no event"},
        BadCase{"malformed_event_in_a_frame", "one-frame\npress P a\npress P\nend", 3, "missing a callback name"},
        BadCase{"frame_without_end", "start\none-frame\npress P a\n", 2, "one-frame has no closing 'end'"},
        BadCase{"frame_without_events", "one-frame\n# nothing\nend", 3, "holds no event"},
        BadCase{"end_outside_a_frame", "start\nend", 2, "'end' closes no one-frame block"},
        BadCase{"end_after_its_frame", "one-frame\npress P a\nend\nend", 4, "'end' closes no one-frame block"},
        BadCase{"frame_with_a_word", "one-frame twice\npress P a\nend", 1, "unexpected 'twice'"},
        BadCase{"end_with_a_word", "one-frame\npress P a\nend now", 3, "unexpected 'now'"}),
    [](const auto& tc) { return std::string(tc.param.name); });

// Random lines built from command words and junk: each is accepted or
// reported with a line, never anything else.
TEST(Parser, RandomGarbageIsReportedNotCrashed) {
  // The list mixes whole commands with halves: a lone quote, single braces, options without a
  // value. The entries with line breaks spread a text over several lines and open and close blocks
  // at random.
  const char* words[] = {"expect", "sent", "recv", "hook",  "press", "Page#3", "Page>M#1@L", "{", "}", "\"",
                         "\"s\"",  "1",    "-1",   "wait=", "tag=x", "hex",    "ScenarioTest_pb.Sample",
                         "data",   "Tool", "id:",  "5",     "#",     "layout", "label", "table", "end", "|",
                         "advance", "5q", "callback:", "drain", "\\x", "message", "MsgTitleStatusChange", "\n",
                         "one-frame", "\none-frame\n", "\nend\n"};
  // A fixed seed gives the same 3000 texts on every run, so a failure can be repeated. Changing
  // the seed, the word list or the order of the draws changes them all.
  std::uint32_t seed = 7;
  auto next = [&seed] {
    // Unsigned arithmetic wraps by definition, which this generator relies on. From seed 7 the
    // first step gives 3429651764.
    seed = seed * 1103515245u + 12345u;
    // The upper bits are used because the low bits of such a generator repeat after short cycles.
    // The result lies between 0 and 32767; the first is 19564, and 19564 % 12 makes the first text
    // four words long.
    return (seed >> 16) & 0x7fff;
  };
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    // From 0 to 11 words, so the empty text is tried as well.
    int n = static_cast<int>(next() % 12);
    for (int i = 0; i < n; ++i) text += std::string(words[next() % std::size(words)]) + " ";
    try {
      parse(text);
    } catch (const Malformed& m) {
      EXPECT_GE(m.line(), 1) << text;
    }
  }
}

}  // namespace
}  // namespace scenario
