// The confirmation and message dialogs, opened as feature pages open them:
// what each shows, what its buttons hand the caller, what it resets and how
// it closes.
#include "framework/pages/CommPopupPage.h"
#include "framework/pages/DecisionPage.h"
#include "framework/pages/DecisionPageSmall.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/MessageBoxPopupPage.h"
#include "framework/pages/QuickCommonPage.h"
#include "framework/pages/SimpleMessagePage.h"
#include "framework/tests/pages_fixture.h"

namespace pages_test {
namespace {

using pagesDecision = PagesTest;

// A numeric setting (a line width) is a number only when an int holds it:
// a width of 1e30 is no width, never an undefined conversion.
TEST_F(pagesDecision, NumericSettingsOutsideIntRangeAreNoNumber) {
  // The rows fix the conversion rule: surrounding blanks are ignored, a fraction is cut off (2.9
  // gives 2), and hexadecimal text is read (0x10 gives 16). The limit is exact: 2147483647 still
  // fits an int, 2147483648 is one too many and gives no value, as does text that is no number.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"24", 24},       {" 7 ", 7},          {"2.9", 2},          {"-3", -3},
      {"1e30", std::nullopt}, {"-1e30", std::nullopt}, {"2147483648", std::nullopt},
      {"2147483647", 2147483647}, {"wide", std::nullopt}, {"0x10", 16},
  };
  for (const auto& [text, want] : cases) {
    h.setSetting("DecisionPageLineWidth", text);
    EXPECT_EQ(fl::pages::settingNumber(layer, "DecisionPageLineWidth"), want) << text;
  }
}

// Covers two rules for the text argument: a language key is replaced by its entry, and text with
// no entry is shown as given. The width setting applies to the question alone; the title is 13
// characters long and stays on one line although the width is 5.
TEST_F(pagesDecision, ShowsKeysAndFinishedTextsWrappedLineByLine) {
  h.setLanguage("@Q", "Sail now?");
  h.setLanguage("@T", "Question #v1#");
  h.setSetting("DecisionPageLineWidth", "5");
  struct Case {
    std::string tex, title, text, titleShown;
  };
  // With width 5, "Sail now?" breaks after "Sail " because the blank counts as the fifth
  // character. In the second row the count starts again after the line break in the text: "30
  // gold" gives "30 go" and "ld", then "Sail " starts a full line of its own.
  const std::vector<Case> cases = {
      {"@Q", "@T", "Sail \nnow?", "Question #v1#"},
      // A finished text is shown as it is; each line is wrapped on its own.
      {"30 gold\nSail now?", "", "30 go\nld\nSail \nnow?", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tex);
    // The callback comes before the title in the arguments, so a null holds its place here. A case
    // without a title passes an empty value, not an empty string.
    layer.callHook("ShowDecisionPage", {c.tex, nullptr, c.title.empty() ? host::Value() : host::Value(c.title)});
    EXPECT_EQ(h.topPageName(), "DecisionPage");
    EXPECT_EQ(label("DecisionPage", "mDecisionTex"), c.text);
    EXPECT_EQ(label("DecisionPage", "mDecisionTittle"), c.titleShown);
    // There is no callback in this showing, so closing only takes the dialog away. The next case
    // needs that: it must open a new dialog, not refresh this one.
    press("DecisionPage", "onClose");
    EXPECT_EQ(h.topPageName(), "");
  }
}

// Each round opens the same module's dialog again, so it also shows that the answer before it left
// nothing behind that disturbs a new showing. Only onYes answers true; closing counts as a no.
TEST_F(pagesDecision, EveryButtonAnswersThenResetsAndPops) {
  const std::vector<std::pair<std::string, bool>> buttons = {{"onYes", true}, {"onNo", false}, {"onClose", false}};
  for (const auto& [button, answer] : buttons) {
    SCOPED_TRACE(button);
    std::vector<host::Args> calls;
    std::string topDuringCallback;
    auto& d = mod<fl::DecisionPage>();
    d.show("@Q", [&](bool yes) {
      calls.push_back({yes});
      // The top page is noted inside the callback because after the press it is too late to tell
      // whether the pop came before or after the answer.
      topDuringCallback = h.topPageName();
    });
    press("DecisionPage", button);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][0], host::Value(answer));
    // The callback runs while the dialog is still showing.
    EXPECT_EQ(topDuringCallback, "DecisionPage");
    EXPECT_EQ(h.topPageName(), "");
    // The question and the callback live in the module, which outlasts the page, so they must be
    // cleared here or an old callback would stay held after its dialog is gone.
    EXPECT_EQ(d.mDecisionTex, "");
    EXPECT_FALSE(d.mDecisionCallBack);
  }
}

TEST_F(pagesDecision, ButtonCaptionsServeOneShowing) {
  // Declaring the layout gives the two buttons known captions of their own, "Yes" and "No".
  // Without them the test could not tell a restored caption from an empty one.
  h.declareLayout("Decision", {ctl("mDecisionTex", host::NodeKind::Label), ctl("mDecisionTittle", host::NodeKind::Label),
                               ctl("mYesTex", host::NodeKind::Label, "Yes"), ctl("mNoTex", host::NodeKind::Label, "No")});
  std::vector<host::Args> calls;
  // This hook takes the captions before the callback and is given no title, which is why the title
  // label is expected to be empty.
  layer.callHook("ShowDecisionPageWithBtnTex", {"@Q", "Buy", "Skip", recorder(calls)});
  EXPECT_EQ(label("DecisionPage", "mYesTex"), "Buy");
  EXPECT_EQ(label("DecisionPage", "mNoTex"), "Skip");
  EXPECT_EQ(label("DecisionPage", "mDecisionTittle"), "");
  press("DecisionPage", "onYes");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0][0], host::Value(true));

  // The plain hook passes no captions. If "Buy" and "Skip" had survived the answer above, they
  // would appear on this unrelated question.
  layer.callHook("ShowDecisionPage", {"@Q"});
  EXPECT_EQ(label("DecisionPage", "mYesTex"), "Yes");
  EXPECT_EQ(label("DecisionPage", "mNoTex"), "No");
}

// Only the dialog's own buttons answer and reset. A pop by name skips both, so the caller gets no
// false answer and the module still holds the question and callback until the next showing
// overwrites them.
TEST_F(pagesDecision, PoppedFromOutsideCallsNothingAndKeepsItsParameters) {
  std::vector<host::Args> calls;
  layer.callHook("ShowDecisionPage", {"@Q", recorder(calls)});
  h.mainFrame().popPage("DecisionPage");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(mod<fl::DecisionPage>().mDecisionTex, "@Q");
  EXPECT_TRUE(mod<fl::DecisionPage>().mDecisionCallBack);
}

// The pop by name leaves the first callback in the module, so this opening has to overwrite it.
// Otherwise the answer to "@B" would go to the caller that asked "@A".
TEST_F(pagesDecision, ReopeningReplacesTheCallback) {
  std::vector<host::Args> first, second;
  layer.callHook("ShowDecisionPage", {"@A", recorder(first)});
  h.mainFrame().popPage("DecisionPage");
  layer.callHook("ShowDecisionPage", {"@B", recorder(second)});
  press("DecisionPage", "onYes");
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second.size(), 1u);
}

// The callback is optional: the button must test for one before calling it and still go on to
// close the dialog.
TEST_F(pagesDecision, NoCallbackStillCloses) {
  layer.callHook("ShowDecisionPage", {"@Q"});
  press("DecisionPage", "onYes");
  EXPECT_EQ(h.topPageName(), "");
}

// An event name the dialog does not know must not fall through to the closing path, or a stray
// control in the layout would dismiss an unanswered question.
TEST_F(pagesDecision, OtherEventsAreIgnored) {
  layer.callHook("ShowDecisionPage", {"@Q"});
  press("DecisionPage", "onSomethingElse");
  EXPECT_EQ(h.topPageName(), "DecisionPage");
}

using pagesDecisionSmall = PagesTest;

// With only a message given, the title and both captions come from fixed language keys. The width
// is read from PopupPageLineCount, a different setting from the large dialog's. At width 4
// "abcdef" becomes "abcd" and "ef", and the break already in the text starts a new count, so "xy"
// stays whole.
TEST_F(pagesDecisionSmall, DefaultsKeysAndWrapsTheMessageWhole) {
  h.setLanguage("@ShowMsgBoxTitle", "Notice");
  h.setLanguage("@Sure", "OK");
  h.setLanguage("@Cancle", "Cancel");
  h.setSetting("PopupPageLineCount", "4");
  layer.callHook("ShowDecisionPageSmall", {"abcdef\nxy"});
  EXPECT_EQ(h.topPageName(), "DecisionPageSmall");
  EXPECT_EQ(label("DecisionPageSmall", "mPopMsg"), "abcd\nef\nxy");
  EXPECT_EQ(label("DecisionPageSmall", "mTitle"), "Notice");
  EXPECT_EQ(label("DecisionPageSmall", "mFunction1"), "OK");
  EXPECT_EQ(label("DecisionPageSmall", "mFunction"), "Cancel");
  EXPECT_EQ(posted(), (std::vector<std::string>{"MsgMainFramePushPage:DecisionPageSmall"}));
}

TEST_F(pagesDecisionSmall, ConfirmCancelAndCloseAnswerThenPopThroughTheBus) {
  const std::vector<std::pair<std::string, bool>> buttons = {
      {"onViewPackage", true}, {"onFunction2", false}, {"onClose", false}};
  for (const auto& [button, answer] : buttons) {
    SCOPED_TRACE(button);
    std::vector<host::Args> calls;
    layer.callHook("ShowDecisionPageSmall", {"msg", recorder(calls)});
    // Reading the posted messages here discards the push, so the check after the press sees only
    // what the button posted.
    posted();
    press("DecisionPageSmall", button);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][0], host::Value(answer));
    EXPECT_EQ(posted(), (std::vector<std::string>{"MsgMainFramePopPage:DecisionPageSmall"}));
    EXPECT_EQ(h.topPageName(), "");
    EXPECT_EQ(mod<fl::DecisionPageSmall>().pop_msg, "");
    EXPECT_FALSE(mod<fl::DecisionPageSmall>().callback);
  }
}

// The declared layout has the message label and nothing else. Each absent label must be skipped on
// its own: the message is still filled in, and the log names the control that was not found.
TEST_F(pagesDecisionSmall, MissingLabelsAreLoggedAndSkipped) {
  h.declareLayout("PopUpN", {ctl("mPopMsg", host::NodeKind::Label)});
  layer.callHook("ShowDecisionPageSmall", {"msg"});
  EXPECT_EQ(label("DecisionPageSmall", "mPopMsg"), "msg");
  EXPECT_TRUE(logged("noSuchLabelBMFont====>mTitle"));
  EXPECT_TRUE(logged("noSuchLabelBMFont====>mFunction1"));
}

// Each dialog is opened from inside the other's callback, before the first has closed. The closing
// dialog must therefore remove itself by name and not whatever is on top, or it would take away
// the one just opened.
TEST_F(pagesDecisionSmall, OpensFromTheNoBranchOfTheDecisionAndBack) {
  std::vector<host::Args> last;
  auto& small = mod<fl::DecisionPageSmall>();
  auto& big = mod<fl::DecisionPage>();
  // The path is: no on "@First" opens the small dialog, closing that answers false and opens the
  // large one again with "@Third", and yes there is recorded. The large dialog's reset after
  // "@First" must be finished by then, so that it does not wipe the third question.
  big.show("@First", [&](bool yes) {
    if (!yes) small.show("second", [&](bool ok) {
      if (!ok) big.show("@Third", [&](bool y) { last.push_back({y}); });
    });
  });
  press("DecisionPage", "onNo");
  EXPECT_EQ(h.topPageName(), "DecisionPageSmall");
  press("DecisionPageSmall", "onClose");
  EXPECT_EQ(h.topPageName(), "DecisionPage");
  EXPECT_EQ(label("DecisionPage", "mDecisionTex"), "@Third");
  press("DecisionPage", "onYes");
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(h.topPageName(), "");
}

using pagesSimpleMessage = PagesTest;

// The width of 3 is set on purpose: the large dialog would break these texts into many lines, and
// this page must ignore it. The title and the button caption come from fixed language keys,
// whatever the caller passes.
TEST_F(pagesSimpleMessage, ShowsTheTextUnwrappedWithFixedCaptions) {
  h.setLanguage("@Coupon", "Ten percent off everything");
  h.setLanguage("@PackPreviewPageMsg", "Message");
  h.setLanguage("@YesTex", "Yes");
  h.setSetting("DecisionPageLineWidth", "3");
  for (const std::string tex : {"@Coupon", "Voucher from the server"}) {
    layer.callHook("ShowSimpleMessagePage", {tex});
    // The expected text goes through the same language lookup for both inputs, so one check covers
    // a key and a text that arrives already finished.
    EXPECT_EQ(label("SimpleMessagePage", "mPopMsg"), h.language().getString(tex));
    EXPECT_EQ(label("SimpleMessagePage", "mTitle"), "Message");
    EXPECT_EQ(label("SimpleMessagePage", "mConfirm"), "Yes");
    press("SimpleMessagePage", "onClose");
  }
}

// The page has one button besides close, and both report to the same callback: true for the
// button, false for closing.
TEST_F(pagesSimpleMessage, ButtonAnswersAndResets) {
  const std::vector<std::pair<std::string, bool>> buttons = {{"onButton", true}, {"onClose", false}};
  for (const auto& [button, answer] : buttons) {
    SCOPED_TRACE(button);
    std::vector<host::Args> calls;
    layer.callHook("ShowSimpleMessagePage", {"hello", recorder(calls)});
    press("SimpleMessagePage", button);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][0], host::Value(answer));
    EXPECT_EQ(h.topPageName(), "");
    EXPECT_EQ(mod<fl::SimpleMessagePage>().mMessageTex, "");
    EXPECT_FALSE(mod<fl::SimpleMessagePage>().mMessageCallBack);
  }
}

// A dialog opened while it shows (a double tap on its opener) stays one
// dialog, showing the newest text; its buttons answer the newest callback
// once, and the dialog is gone after one answer.
using pagesOneShowing = PagesTest;

TEST_F(pagesOneShowing, OpenedAgainWhileShowingRefreshesInsteadOfStacking) {
  struct Case {
    std::string hook, page, button, label;
  };
  // The three hooks take the text first and the callback second, so one loop can drive them all.
  // The button listed for each is the one that answers true.
  const Case cases[] = {
      {"ShowDecisionPage", "DecisionPage", "onYes", "mDecisionTex"},
      {"ShowDecisionPageSmall", "DecisionPageSmall", "onViewPackage", "mPopMsg"},
      {"ShowSimpleMessagePage", "SimpleMessagePage", "onButton", "mPopMsg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    std::vector<host::Args> first, second;
    layer.callHook(c.hook, {"one", recorder(first)});
    // Pumping lets a push sent over the bus land, so the second opening really meets a dialog that
    // is showing and not one still on its way.
    h.pump();
    layer.callHook(c.hook, {"two", recorder(second)});
    h.pump();
    EXPECT_EQ(h.topPageName(), c.page);
    EXPECT_EQ(label(c.page, c.label), "two");
    press(c.page, c.button);
    EXPECT_TRUE(first.empty());
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0][0], host::Value(true));
    // One answer closes the one dialog: no dead copy stays underneath.
    EXPECT_EQ(h.topPageName(), "");
  }
}

// The push of the small dialog goes through the bus; two openings before it
// lands still make one dialog.
TEST_F(pagesOneShowing, TwoOpeningsBeforeThePushLandsMakeOneDialog) {
  std::vector<host::Args> calls;
  layer.callHook("ShowDecisionPageSmall", {"one"});
  layer.callHook("ShowDecisionPageSmall", {"two", recorder(calls)});
  // The second opening may only replace the stored text and callback. A second push message here
  // would put two copies on the stack, and one answer would close just one of them.
  EXPECT_EQ(posted(), (std::vector<std::string>{"MsgMainFramePushPage:DecisionPageSmall"}));
  h.pump();
  EXPECT_EQ(label("DecisionPageSmall", "mPopMsg"), "two");
  press("DecisionPageSmall", "onClose");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(h.topPageName(), "");
}

// A callback that asks again keeps the dialog, with the new question and
// callback; the next answer goes to the new callback and closes it.
TEST_F(pagesOneShowing, ACallbackThatAsksAgainKeepsTheDialog) {
  auto& d = mod<fl::DecisionPage>();
  std::vector<bool> answers;
  // The inner show replaces the stored callback while that callback is still running. The button's
  // usual reset and pop must then be skipped, or they would clear "@Second" and close it before
  // anyone could answer.
  d.show("@First", [&](bool yes) {
    answers.push_back(yes);
    d.show("@Second", [&](bool again) { answers.push_back(again); });
  });
  press("DecisionPage", "onNo");
  EXPECT_EQ(h.topPageName(), "DecisionPage");
  EXPECT_EQ(label("DecisionPage", "mDecisionTex"), "@Second");
  press("DecisionPage", "onYes");
  // The first press recorded false and the second true. A second false would mean that the old
  // callback had answered again.
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  EXPECT_EQ(h.topPageName(), "");
}

// Captions given for one showing go when the open dialog is asked again
// without them: the layout's own come back.
TEST_F(pagesOneShowing, RefreshedWithoutCaptionsShowsTheLayoutsOwn) {
  h.declareLayout("Decision", {ctl("mDecisionTex", host::NodeKind::Label), ctl("mDecisionTittle", host::NodeKind::Label),
                               ctl("mYesTex", host::NodeKind::Label, "Yes"), ctl("mNoTex", host::NodeKind::Label, "No")});
  // No button is pressed between the two openings, so the reset that follows an answer cannot
  // bring the captions back. The refresh itself has to do it.
  layer.callHook("ShowDecisionPageWithBtnTex", {"@Q", "Buy", "Skip"});
  EXPECT_EQ(label("DecisionPage", "mYesTex"), "Buy");
  layer.callHook("ShowDecisionPage", {"@R"});
  EXPECT_EQ(label("DecisionPage", "mDecisionTex"), "@R");
  EXPECT_EQ(label("DecisionPage", "mYesTex"), "Yes");
  EXPECT_EQ(label("DecisionPage", "mNoTex"), "No");
}

using pagesMessageBoxPopup = PagesTest;

// This box has no opening hook in use here: a caller writes the module's fields and pushes the
// page itself. Closing does not clear the fields, so a caller that sets only some of them gets the
// rest from the showing before.
TEST_F(pagesMessageBoxPopup, FieldsKeepTheirValuesAcrossShowings) {
  h.setLanguage("@T1", "Title one");
  h.setLanguage("@Go", "Go there");
  h.setSetting("MsgBoxPopupLineCount", "4");
  auto& m = mod<fl::MessageBoxPopupPage>();
  m.mTitle = "@T1";
  m.mPopMsg = "first";
  m.mConfrim = "@Go";
  m.mGoToPage = "ShopPage";
  h.mainFrame().pushPage("MessageBoxPopupPage");
  EXPECT_EQ(label("MessageBoxPopupPage", "mPopMsg"), "firs\nt");
  press("MessageBoxPopupPage", "onClose");
  // The close button never changes page.
  EXPECT_EQ(posted(), (std::vector<std::string>{"MsgMainFramePopPage:MessageBoxPopupPage"}));

  // Only the message changes. The title, the button caption and the target page are still those of
  // the first showing. At width 4 "second" is broken into "seco" and "nd".
  m.mPopMsg = "second";
  h.mainFrame().pushPage("MessageBoxPopupPage");
  EXPECT_EQ(label("MessageBoxPopupPage", "mTitle"), "Title one");
  EXPECT_EQ(label("MessageBoxPopupPage", "mPopMsg"), "seco\nnd");
  EXPECT_EQ(label("MessageBoxPopupPage", "mConfirm"), "Go there");
  press("MessageBoxPopupPage", "onButton");
  // The order matters: the box posts its own pop first and the change of page after it.
  EXPECT_EQ(posted(), (std::vector<std::string>{"MsgMainFramePopPage:MessageBoxPopupPage",
                                                "MsgMainFrameChangePage:ShopPage"}));
  EXPECT_EQ(h.topPageName(), "");
  EXPECT_EQ(h.mainPageName(), "ShopPage");
}

TEST_F(pagesMessageBoxPopup, ConfirmWithoutAPageOnlyCloses) {
  // The result is not used, but the call throws if the module was not built. The fixture is new
  // for each test, so the fields have their initial values and no target page is set.
  mod<fl::MessageBoxPopupPage>();
  h.mainFrame().pushPage("MessageBoxPopupPage");
  press("MessageBoxPopupPage", "onButton");
  EXPECT_EQ(posted(), (std::vector<std::string>{"MsgMainFramePopPage:MessageBoxPopupPage"}));
  EXPECT_EQ(h.mainPageName(), "MainPage");
}

using pagesCommPopup = PagesTest;

// setText only stores the texts and the function; the page appears with the separate push, so the
// text must be set first. No width is configured, and both title and message break after 15
// characters: the 26 of the message become 15 and 11.
TEST_F(pagesCommPopup, ConfirmRunsTheFunctionThenCloses) {
  h.setLanguage("@Title", "A long title here");
  h.setLanguage("@Ok", "Confirm");
  std::vector<host::Args> calls;
  layer.callHook("CommPopupPage.setText", {"@Title", "A message of twenty-six ch", "@Ok", recorder(calls)});
  h.mainFrame().pushPage("CommPopupPage");
  EXPECT_EQ(label("CommPopupPage", "mTitle"), "A long title he\nre");
  EXPECT_EQ(label("CommPopupPage", "mPopMsg"), "A message of tw\nenty-six ch");
  EXPECT_EQ(label("CommPopupPage", "mFunction"), "Confirm");
  press("CommPopupPage", "onFunction2");
  EXPECT_EQ(calls.size(), 1u);
  // The function is called without arguments. Unlike the decision dialogs it gets no yes or no,
  // since it runs on confirm alone.
  EXPECT_TRUE(calls[0].empty());
  EXPECT_EQ(h.topPageName(), "");
}

// Closing is silent here: the caller is not told with a false answer, as it would be by the
// decision dialogs. The function is optional too, and confirming without one still closes the
// page.
TEST_F(pagesCommPopup, CloseRunsNothingAndNoFunctionStillCloses) {
  std::vector<host::Args> calls;
  layer.callHook("CommPopupPage.setText", {"@T", "m", "@Ok", recorder(calls)});
  h.mainFrame().pushPage("CommPopupPage");
  press("CommPopupPage", "onClose");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(h.topPageName(), "");

  layer.callHook("CommPopupPage.setText", {"@T", "m", "@Ok"});
  h.mainFrame().pushPage("CommPopupPage");
  press("CommPopupPage", "onFunction2");
  EXPECT_EQ(h.topPageName(), "");
}

using pagesQuickCommon = PagesTest;

// The hook stores the data and the page is pushed separately. At width 6 "Attack +120" breaks
// right after "Attack", so the blank begins the next line, while in "Level 5" the blank is the
// sixth character and ends its line.
TEST_F(pagesQuickCommon, ShowsOnlyTheResultAndBothButtonsClose) {
  h.setSetting("QuickEnhanceDescribe", "6");
  for (const std::string button : {"onClose", "onConform"}) {
    SCOPED_TRACE(button);
    layer.callHook("initQuickCommonPageData", {"Result", "Attack +120\nLevel 5"});
    h.mainFrame().pushPage("QuickCommonPage");
    EXPECT_EQ(label("QuickCommonPage", "mQuickResult"), "Attack\n +120\nLevel \n5");
    // The title is checked in the module's field and not on a label: it is kept from the hook's
    // first argument, while the page shows the second.
    EXPECT_EQ(mod<fl::QuickCommonPage>().title, "Result");
    posted();
    press("QuickCommonPage", button);
    EXPECT_EQ(posted(), (std::vector<std::string>{"MsgMainFramePopPage:QuickCommonPage"}));
    EXPECT_EQ(h.topPageName(), "");
  }
}

// The declared layout has no result label, so the lookup gives null. The page must skip the text
// in that case and still handle its close button.
TEST_F(pagesQuickCommon, LayoutWithoutTheLabelOpensAndCloses) {
  h.declareLayout("EquipEnhanceQuickResult", {ctl("mOther", host::NodeKind::Label)});
  layer.callHook("initQuickCommonPageData", {"t", "text"});
  h.mainFrame().pushPage("QuickCommonPage");
  EXPECT_EQ(page("QuickCommonPage").getVarLabelBMFont("mQuickResult"), nullptr);
  press("QuickCommonPage", "onClose");
  EXPECT_EQ(h.topPageName(), "");
}

}  // namespace
}  // namespace pages_test
