/*
 * Registers a creation hook that ties a page container to onFunction, which picks the action by
 * event name. One event changes the title's font size from a board value, another adds three
 * hand-made labels to a scroll view. An event that matches nothing is ignored.
 */
#include "testpages/TestFontPage.h"

#include "base/Numbers.h"
#include "framework/pages/PageKit.h"

namespace testpages {

// The hook and the handler both capture this, and the handler goes through guard_. Without a
// container in the arguments the hook returns an empty value and registers nothing.
TestFontPage::TestFontPage(fl::FeatureLayer& layer) : layer_(layer) {
  layer_.setHook("luaCreat_TestFontPage", [this](const host::Args& args) -> host::Value {
    host::PageContainer* c = fl::pages::creationContainer(args);
    if (!c) return {};
    c->registerFunctionHandler(
        guard_.wrap([this](const std::string& event, host::PageContainer& page) { onFunction(event, page); }));
    return {};
  });
}

void TestFontPage::onFunction(const std::string& event, host::PageContainer& c) {
  if (event == "luaLoad") return c.loadCcbiFile("TestFontPage.ccbi");
  if (event == "luaEnter") return fl::pages::setLabel(layer_, c, "mTitle", "Title");
  if (event == "onBigTitle") {
    host::BlackBoard& board = layer_.host().board();
    // A value that is set but does not read as a number gives 30 too, just like a missing one.
    const double size = board.hasVarible("TestFontPage.size")
                            ? fl::toNumber(board.getVarible("TestFontPage.size")).value_or(30)
                            : 30;
    if (host::Label* title = c.getVarLabelBMFont("mTitle")) title->setFontSize(static_cast<float>(size));
    return;
  }
  if (event == "onFeed") return feed(c);
}

void TestFontPage::feed(host::PageContainer& c) {
  host::ScrollView* view = c.getVarScrollView("mFeed");
  // A missing scroll view and a view without a container end the same way: no label is made.
  host::Node* content = view ? view->getContainer() : nullptr;
  if (!content) return;
  host::Host& h = layer_.host();
  auto gold = h.handBuiltNodes().createBitmapFontLabel("Gold", "Lang/heiOutline24.fnt");
  gold->setColor({255, 215, 0});
  gold->setPosition({0, 60});
  auto note = h.handBuiltNodes().createSystemFontLabel("Note", "Helvetica", 18);
  note->setPosition({0, 30});
  note->setVisible(false);
  auto plain = h.createLabel("Plain");
  plain->setFontSize(16);
  for (auto& line : {gold, note, plain}) content->addChild(line);
}

}  // namespace testpages
