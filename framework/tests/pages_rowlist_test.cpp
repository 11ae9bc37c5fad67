// A recycling list kept by a page object across two openings of the page: the
// list made on the new container must not reach through the view of the old
// one, which went with it.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "framework/pages/RowList.h"
#include "headless/HeadlessHost.h"
#include "pages_fixture.h"

namespace {

using pages_test::ctl;
using Rows = std::vector<std::pair<int, int>>;

TEST(RowList, MadeOnANewOpeningItLeavesTheOldViewAlone) {
  headless::HeadlessHost h;
  h.declareLayout("ListPage.ccbi", {ctl("mSV", host::NodeKind::ScrollView)});
  auto noEvents = [](const std::string&, host::PageContainer&) {};
  fl::pages::RowList list;
  {
    auto first = h.createContainer("ListPage.ccbi");
    ASSERT_TRUE(first);
    first->loadCcbiFile("ListPage.ccbi");
    ASSERT_TRUE(list.make(h, *first, "mSV"));
    list.build(h, Rows{{1, 0}, {2, 1}}, "ListCell.ccbi", noEvents);
  }  // the first opening's container and its views are gone (the sanitizer build shows any reach)
  auto second = h.createContainer("ListPage.ccbi");
  ASSERT_TRUE(second);
  second->loadCcbiFile("ListPage.ccbi");
  ASSERT_TRUE(list.make(h, *second, "mSV"));
  EXPECT_EQ(list.view(), second->getVarScrollView("mSV"));
  // Made again on the same view, the list is emptied and stays usable.
  list.build(h, Rows{{3, 0}}, "ListCell.ccbi", noEvents);
  ASSERT_TRUE(list.make(h, *second, "mSV"));
  list.destroy();
  EXPECT_EQ(list.view(), nullptr);
}

}  // namespace
