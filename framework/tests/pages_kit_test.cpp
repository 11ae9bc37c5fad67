// The page kit's tab buttons and the creation hook of pages that write no
// line when they are created.
#include <algorithm>

#include "framework/pages/PageKit.h"
#include "framework/tests/pages_fixture.h"

namespace pages_test {
namespace {

class pagesKit : public PagesTest {};

TEST_F(pagesKit, CurrentTabIsSelectedAndLocked) {
  struct Case {
    bool wasSelected, wasEnabled, current;
  };
  const Case cases[] = {{false, true, true}, {true, false, true}, {true, false, false}, {false, true, false}};
  auto probe = h.createContainer("TabProbe");
  host::PageContainer& c = *probe;
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.wasSelected) + std::to_string(k.wasEnabled) + std::to_string(k.current));
    host::MenuItemImage* b = c.getVarMenuItemImage("mTab");
    ASSERT_NE(b, nullptr);
    if (k.wasSelected)
      b->selected();
    else
      b->unselected();
    b->setEnabled(k.wasEnabled);
    fl::pages::setCurrentTab(c, "mTab", k.current);
    EXPECT_EQ(b->isSelected(), k.current);
    EXPECT_EQ(b->isEnabled(), !k.current);
  }
}

TEST_F(pagesKit, TabTheLayoutLacksIsSkipped) {
  h.declareLayout("TablessProbe", {ctl("mOther", host::NodeKind::MenuItem)});
  auto probe = h.createContainer("TablessProbe");
  host::PageContainer& c = *probe;
  fl::pages::setCurrentTab(c, "mTab", true);
  EXPECT_EQ(c.getVarMenuItemImage("mTab"), nullptr);
  ASSERT_NE(c.getVarMenuItemImage("mOther"), nullptr);
  EXPECT_TRUE(c.getVarMenuItemImage("mOther")->isEnabled());
}

TEST_F(pagesKit, QuietCreationHookRoutesEventsAndLogsNothing) {
  std::vector<std::string> events;
  fl::pages::defineQuietCreationHook(layer, "QuietProbe", [&events](const std::string& event, host::PageContainer& c) {
    events.push_back(c.pageName() + " " + event);
  });
  const std::size_t logsBefore = h.recording().logs.size();
  h.pushPage("QuietProbe");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "QuietProbe luaInit");
  EXPECT_NE(std::find(events.begin(), events.end(), "QuietProbe luaEnter"), events.end());
  for (std::size_t i = logsBefore; i < h.recording().logs.size(); ++i)
    EXPECT_EQ(h.recording().logs[i].find("QuietProbe"), std::string::npos) << h.recording().logs[i];
  // A call without a container does nothing.
  EXPECT_TRUE(layer.callHook("luaCreat_QuietProbe", {}).has_value());
}

}  // namespace
}  // namespace pages_test
