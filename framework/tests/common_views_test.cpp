/*
 * Checks the managers that expose the host's player records: crew, souls, energy cores and tools.
 * Tests add records straight to the host and then read them through the managers, which shows that
 * the managers reflect the host's current data and which order they return it in. The last test
 * covers what loading the helper library as a whole makes available.
 */
#include <gtest/gtest.h>

#include "host/Records.h"
#include "common_fixture.h"
#include "framework/common/PlayerDataViews.h"
#include "host/ServerDateManager.h"

namespace {

class commonViews : public commontest::LayerTest {
 protected:
  template <class R>
  R* add(const std::string& kind, std::int64_t id) {
    // The cast is unchecked, so R must be the record type that belongs to the kind named, or using
    // the pointer is undefined.
    return static_cast<R*>(host.dataRecord(kind, id, true));
  }
};

TEST_F(commonViews, CrewAndSoulsInHostOrder) {
  auto* crew = layer.module<fl::UserDiscipleManager>();
  EXPECT_TRUE(crew->getAllUserDisciple().empty());
  // The ids are added out of numeric order on purpose: a list sorted by id would give 10, 20, 30
  // and fail the comparison below.
  for (std::int64_t id : {30, 10, 20}) add<host::DiscipleInfo>("Disciple", id);
  std::vector<std::int64_t> ids;
  for (auto* d : crew->getAllUserDisciple()) ids.push_back(d->id());
  EXPECT_EQ(ids, (std::vector<std::int64_t>{30, 10, 20}));
  // The host's own records, not copies.
  EXPECT_EQ(crew->getAllUserDisciple()[0], host.serverData().getUserDiscipleInfoByID(30));

  auto* souls = layer.module<fl::UserSoulManager>();
  // Two souls share item 500, and the one added first has the larger id, so a lookup that picked
  // the smallest id would return 3 and be noticed.
  add<host::SoulInfo>("Soul", 8)->set_itemid(500);
  add<host::SoulInfo>("Soul", 3)->set_itemid(500);
  add<host::SoulInfo>("Soul", 4)->set_itemid(600);
  EXPECT_EQ(souls->getAllUserSoul().size(), 3u);
  ASSERT_NE(souls->getUserSoulInfoByItemID(500), nullptr);
  EXPECT_EQ(souls->getUserSoulInfoByItemID(500)->id(), 8);  // the lower host position wins
  EXPECT_EQ(souls->getUserSoulInfoByItemID(700), nullptr);
}

TEST_F(commonViews, EnergyCoresSortedOrInHostOrderWithoutFusionCores) {
  auto* cores = layer.module<fl::UserEnergyCoreManager>();
  for (std::int64_t id : {30, 12, 21}) add<host::EnergyCoreInfo>("EnergyCore", id);
  // getAllCores sorts by id, while getAllExceptFusionCore keeps the order of adding. Marking core
  // 12 later removes it from the second list only.
  EXPECT_EQ(cores->getAllCores(), (std::vector<std::int64_t>{12, 21, 30}));
  EXPECT_EQ(cores->getAllExceptFusionCore(), (std::vector<std::int64_t>{30, 12, 21}));
  host.serverData().energyCores().byId(12)->set_isfusioncore(true);
  EXPECT_EQ(cores->getAllExceptFusionCore(), (std::vector<std::int64_t>{30, 21}));
  EXPECT_EQ(cores->getAllCores().size(), 3u);
}

TEST_F(commonViews, DataByTypeAndItemIdAndToolCounts) {
  auto* views = layer.module<fl::UserDataManager>();
  add<host::SoulInfo>("Soul", 1)->set_itemid(500);
  auto* tool = add<host::ToolInfo>("Tool", 2);
  tool->set_itemid(1001);
  // A stored count of 0 differs from having no record, yet both have to read as 0 below.
  tool->set_count(0);
  EXPECT_EQ(views->getUserDataByTypeAndItemId(32, 500), host.serverData().souls().byId(1));
  EXPECT_EQ(views->getUserDataByTypeAndItemId(32123, 500), host.serverData().souls().byId(1));  // a sub-type of soul
  EXPECT_EQ(views->getUserDataByTypeAndItemId(60, 1001), tool);
  // The type selects which kind of record is searched, so item 500 is not found under 31 although
  // a soul has that id.
  EXPECT_EQ(views->getUserDataByTypeAndItemId(31, 500), nullptr);
  EXPECT_EQ(views->getUserDataByTypeAndItemId(60, 9), nullptr);

  EXPECT_EQ(common.getToolsCount(4040), 0);  // never owned
  EXPECT_EQ(common.getToolsCount(1001), 0);  // used up: the stored count
  tool->set_count(6);
  // The count is read when asked for, so the change to 6 shows at once, here through the global
  // hook.
  EXPECT_EQ(layer.callHook("getToolsCount", {host::Value(1001)}), host::Value(6));
}

TEST_F(commonViews, TheHelperLibraryLoadsAsOne) {
  // This single require has to leave all the modules and global hooks listed below in place, since
  // scripts reach them by these exact names.
  ASSERT_NE(layer.require("IncPbCommon"), nullptr);
  for (const char* name : {"ResType", "common", "DropManager", "PageManager", "UserDiscipleManager", "UserSoulManager",
                           "UserEnergyCoreManager", "UserDataManager"})
    EXPECT_TRUE(layer.isLoaded(name)) << name;
  for (const char* hook : {"Split", "getResTable", "getRewardInfo", "getToolsCount", "Global_SetFightArrti",
                           "Global_RefreshSuitEffect"})
    EXPECT_TRUE(layer.hasHook(hook)) << hook;
}

}  // namespace
