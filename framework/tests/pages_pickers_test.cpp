// The quantity pickers: the parameter block each popup call builds, the four
// count buttons against their bounds, the total and the board key, and what
// confirm and close hand the caller.
#include "framework/common/LuaCompat.h"
#include "framework/pages/AddCountPage.h"
#include "framework/pages/BuyCountPage.h"
#include "framework/tests/pages_fixture.h"

namespace pages_test {
namespace {

using pagesAddCount = PagesTest;

// Opens the two quantity pickers through their popup hooks, presses their buttons and compares the
// block, the labels and what the caller's callback receives. The arguments become a block with
// count, bounds and step; the buttons move the count, and confirming hands it to the callback and
// pops the page. The pickers treat a bound differently: AddCountPage refuses a step that would
// cross it and disables the button, while BuyCountPage cuts the step at the bound and leaves its
// buttons enabled. BuyCountPage also keeps the count under a board key while it is open. Loops
// close the page before the next popup, because the module and its block are shared between
// openings.
TEST_F(pagesAddCount, BlockFromTheArguments) {
  struct Case {
    host::Args args;
    double cur, min, max, step;
  };
  // The arguments are maximum, callback, title, note, minimum and step. The count starts at 1, or
  // at 0 when the maximum is 0. Numeric text is read as a number; unreadable text falls back to 0
  // for the bounds and 10 for the step.
  const std::vector<Case> cases = {
      {{25}, 1, 0, 25, 10},
      {{0}, 0, 0, 0, 10},
      {{"12", nullptr, "t", "n", "1", "5"}, 1, 1, 12, 5},
      {{"lots", nullptr, nullptr, nullptr, "x", "y"}, 0, 0, 0, 10},
  };
  for (const Case& c : cases) {
    layer.callHook("PopupAddCountPage", c.args);
    const auto& b = mod<fl::AddCountPage>().block;
    EXPECT_EQ(b.curNum, c.cur);
    EXPECT_EQ(b.minNum, c.min);
    EXPECT_EQ(b.maxNum, c.max);
    EXPECT_EQ(b.step, c.step);
    press("AddCountPage", "onClose");
  }
}

TEST_F(pagesAddCount, WholeStepsWithinTheBoundsAndButtonStates) {
  std::vector<host::Args> calls;
  layer.callHook("PopupAddCountPage", {25, recorder(calls), "Donate", "Pick a count", 0, 10});
  EXPECT_EQ(label("AddCountPage", "mlmjsjuanxiantitle"), "Donate");
  EXPECT_EQ(label("AddCountPage", "mjuanxianNote"), "Pick a count");
  struct Step {
    std::string press;
    std::string count;
    bool add1, add10, reduce1, reduce10;
  };
  // The flags give the button states after the press, starting from a count of 1. A button is
  // enabled while its whole step still fits: at 11 another ten gives 21, within 25, but at 21 it
  // would not. Going down, 15 still allows ten less, and 5 does not.
  const std::vector<Step> steps = {
      {"onAddNum10", "11", true, true, true, true},
      {"onAddNum10", "21", true, false, true, true},
      {"onAddNum10", "21", true, false, true, true},  // 31 > 25: nothing
      {"onAddNum", "22", true, false, true, true},
      {"onAddNum", "23", true, false, true, true},
      {"onAddNum", "24", true, false, true, true},
      {"onAddNum", "25", false, false, true, true},
      {"onAddNum", "25", false, false, true, true},
      {"onReduceNum10", "15", true, true, true, true},
      {"onReduceNum10", "5", true, true, true, false},
      {"onReduceNum10", "5", true, true, true, false},
      {"onReduceNum", "4", true, true, true, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.press + " -> " + s.count);
    press("AddCountPage", s.press);
    EXPECT_EQ(label("AddCountPage", "mNum"), s.count);
    EXPECT_EQ(enabled("AddCountPage", "mAddButton1w"), s.add1);
    EXPECT_EQ(enabled("AddCountPage", "mAddButton10w"), s.add10);
    EXPECT_EQ(enabled("AddCountPage", "mReduceButton1w"), s.reduce1);
    EXPECT_EQ(enabled("AddCountPage", "mReduceButton10w"), s.reduce10);
  }
  press("AddCountPage", "onConfirm");
  ASSERT_EQ(calls.size(), 1u);
  // The callback gets the count as a number, although the label shows it as text.
  EXPECT_EQ(calls[0][0], host::Value(4));
  EXPECT_EQ(h.topPageName(), "");
}

TEST_F(pagesAddCount, MaximumZeroDisablesEverythingAndConfirmsZero) {
  std::vector<host::Args> calls;
  layer.callHook("PopupAddCountPage", {0, recorder(calls)});
  EXPECT_EQ(label("AddCountPage", "mNum"), "0");
  for (const char* b : {"mAddButton1w", "mAddButton10w", "mReduceButton1w", "mReduceButton10w"})
    EXPECT_FALSE(enabled("AddCountPage", b)) << b;
  // Confirm still works with the four count buttons disabled, so a caller must be ready to receive
  // 0.
  press("AddCountPage", "onConfirm");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0][0], host::Value(0));
}

TEST_F(pagesAddCount, CloseCallsNothingAndPopsThroughTheBus) {
  std::vector<host::Args> calls;
  layer.callHook("PopupAddCountPage", {5, recorder(calls)});
  // Drops what opening the popup posted, so the comparison below sees the messages of the close
  // alone.
  posted();
  press("AddCountPage", "onClose");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(posted(), (std::vector<std::string>{"MsgMainFramePopPage:AddCountPage"}));
  EXPECT_EQ(h.topPageName(), "");
}

using pagesBuyCount = PagesTest;

TEST_F(pagesBuyCount, BlockFromTheArguments) {
  struct Case {
    host::Args args;
    double cur, min, max, step;
    std::optional<std::string> priceText;
    bool gold;
  };
  // The arguments are price, maximum, callback, title, note, minimum, step, price text, gold flag
  // and start count. The minimum defaults to 1 here, not 0, so a maximum of 0 gives a count of 0
  // that lies below the minimum. An empty price text is kept apart from an absent one.
  const std::vector<Case> cases = {
      {{5, 3, nullptr, "t", "n"}, 1, 1, 3, 10, std::nullopt, false},
      {{5, 0}, 0, 1, 0, 10, std::nullopt, false},
      {{5, 30, nullptr, "t", "n", 1, 9, "", true}, 1, 1, 30, 9, "", true},
      // A start count replaces the count as it is, even outside the bounds.
      {{5, 4, nullptr, "t", "n", 0, 10, "Cost", false, "10"}, 10, 0, 4, 10, "Cost", false},
  };
  for (const Case& c : cases) {
    layer.callHook("PopupBuyCountPage", c.args);
    const auto& b = mod<fl::BuyCountPage>().block;
    EXPECT_EQ(b.curNum, c.cur);
    EXPECT_EQ(b.minNum, c.min);
    EXPECT_EQ(b.maxNum, c.max);
    EXPECT_EQ(b.step, c.step);
    EXPECT_EQ(b.priceText, c.priceText);
    EXPECT_EQ(b.isShowGold, c.gold);
    EXPECT_FALSE(b.isShow);
    press("BuyCountPage", "onClose");
  }
}

TEST_F(pagesBuyCount, TotalRaisesAFractionToTheNextWhole) {
  struct Case {
    double count, price, total;
  };
  // 3 x 0.5 = 1.5 becomes 2 and 3 x 0.1 becomes 1, while exact products such as 4 x 0.25 = 1 stay
  // as they are. 10 x 0.7 must stay 7: rounding noise in the product would otherwise charge 8.
  for (const Case& c : std::vector<Case>{{3, 7, 21}, {3, 0.1, 1}, {3, 0.5, 2}, {10, 0.7, 7}, {0, 5, 0}, {4, 0.25, 1}})
    EXPECT_EQ(fl::BuyCountPage::total(c.count, c.price), c.total) << c.count << " x " << c.price;
}

TEST_F(pagesBuyCount, EnterShowsTextsCaptionAndGoldIcon) {
  // The caption has a text of its own in the layout, "Price". That tells the two cases apart:
  // without a price text it stays, and with an empty one it is blanked.
  h.declareLayout("PropsBuyPopUp", {ctl("mTitle", host::NodeKind::Label), ctl("mPropNote", host::NodeKind::Label),
                                    ctl("mNeedTex", host::NodeKind::Label, "Price"), ctl("mNum", host::NodeKind::Label),
                                    ctl("mTotalNum", host::NodeKind::Label), ctl("mBanner", host::NodeKind::Sprite)});
  layer.callHook("PopupBuyCountPage", {7, 9, nullptr, "Buy fights", "Each costs 7"});
  EXPECT_EQ(label("BuyCountPage", "mTitle"), "Buy fights");
  EXPECT_EQ(label("BuyCountPage", "mPropNote"), "Each costs 7");
  EXPECT_EQ(label("BuyCountPage", "mNeedTex"), "Price");
  EXPECT_FALSE(page("BuyCountPage").getVarSprite("mBanner")->isVisible());
  // The total is already drawn on opening: the starting count of 1 at a price of 7.
  EXPECT_EQ(label("BuyCountPage", "mTotalNum"), "7");
  press("BuyCountPage", "onClose");

  layer.callHook("PopupBuyCountPage", {7, 9, nullptr, "t", "n", 1, 9, "", true});
  EXPECT_EQ(label("BuyCountPage", "mNeedTex"), "");
  EXPECT_TRUE(page("BuyCountPage").getVarSprite("mBanner")->isVisible());
}

TEST_F(pagesBuyCount, StepsAreCutAtTheBoundsAndTheTipGuardsTheMaximum) {
  struct Step {
    std::string press;
    std::string count;
    int tips;  // transient messages so far
  };
  struct Run {
    std::string name;
    host::Args popup;
    bool tip;
    std::vector<Step> steps;
  };
  // From 21, ten more would be 31 and is cut to 25; from 5, ten less is cut to the minimum of 1.
  // The tip appears when a press finds the count already at the maximum, not on the press that
  // reaches it. A start of 10 over a maximum of 4 shows the buttons differ: one more tips and
  // leaves 10, ten more pulls the count down to 4 without a tip.
  const std::vector<Run> runs = {
      {"no tip", {1, 25, nullptr, "t", "n", 1, 10, nullptr, false, 21}, false,
       {{"onAddNum10", "25", 0}, {"onAddNum10", "25", 0}, {"onAddNum", "25", 0}, {"onReduceNum10", "15", 0},
        {"onReduceNum10", "5", 0}, {"onReduceNum10", "1", 0}, {"onReduceNum", "1", 0}}},
      {"tip", {1, 25, nullptr, "t", "n", 1, 10, nullptr, false, 21}, true,
       {{"onAddNum10", "25", 0}, {"onAddNum10", "25", 1}, {"onAddNum", "25", 2}, {"onReduceNum", "24", 2}}},
      {"start above the maximum", {1, 4, nullptr, "t", "n", 0, 10, nullptr, false, 10}, true,
       {{"onAddNum", "10", 1}, {"onAddNum10", "4", 1}, {"onAddNum", "4", 2}}},
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.name);
    // The tip counts in the steps start from zero for each run.
    h.recording().msgboxes.clear();
    layer.callHook("PopupBuyCountPage", r.popup);
    // The tip is off unless this hook turns it on, and the hook is called once the popup is open.
    if (r.tip) layer.callHook("isShowMaxNumTip", {true, "@BattlePeakError103"});
    for (const Step& s : r.steps) {
      SCOPED_TRACE(s.press + " -> " + s.count);
      press("BuyCountPage", s.press);
      EXPECT_EQ(label("BuyCountPage", "mNum"), s.count);
      // The board key must follow the label after each press, including presses that change
      // nothing.
      EXPECT_EQ(h.board().getVarible("ExchangeNum"), s.count);
      EXPECT_EQ(static_cast<int>(h.recording().msgboxes.size()), s.tips);
      // No button is ever disabled.
      for (const char* b : {"mAddButton1w", "mAddButton10w", "mReduceButton1w", "mReduceButton10w"})
        EXPECT_TRUE(enabled("BuyCountPage", b)) << b;
    }
    press("BuyCountPage", "onClose");
  }
}

TEST_F(pagesBuyCount, ExchangeNumLivesUntilTheCallbackHasRun) {
  for (const std::string button : {"onConfirm", "onClose"}) {
    SCOPED_TRACE(button);
    std::vector<std::string> seenInCallback;
    mod<fl::BuyCountPage>().popup(2, 9, [&](double n) {
      // Records the count passed in and the board value at that moment, so "2/2" shows the key is
      // still set while the callback runs. Clearing the key before the callback would break
      // callers that read it there.
      seenInCallback.push_back(fl::numberToText(n) + "/" + h.board().getVarible("ExchangeNum"));
    });
    press("BuyCountPage", "onAddNum");
    EXPECT_EQ(h.board().getVarible("ExchangeNum"), "2");
    press("BuyCountPage", button);
    // Both ways out remove the key, so the next popup or a text that uses it does not meet an old
    // count.
    EXPECT_FALSE(h.board().hasVarible("ExchangeNum"));
    EXPECT_EQ(h.topPageName(), "");
    if (button == "onConfirm")
      EXPECT_EQ(seenInCallback, (std::vector<std::string>{"2/2"}));
    else
      EXPECT_TRUE(seenInCallback.empty());
  }
}

}  // namespace
}  // namespace pages_test
