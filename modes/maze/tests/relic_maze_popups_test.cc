// The relic maze's popups that send without the wait state and close: two
// taps in one frame, before the popup has closed, send once; the next
// opening of the popup sends again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "LiteratureSearching_pb.pb.h"
#include "OP_pb.pb.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "modes/maze/LiterMazeAutoSearching.h"
#include "modes/maze/LiterMazePopups.h"
#include "modes/maze/LiteratureSearching.h"

namespace {

namespace ls = LiteratureSearching_pb;

std::string bytesOf(const google::protobuf::Message& m) {
  std::string out;
  m.SerializePartialToString(&out);
  return out;
}

class RelicMazePopups : public ::testing::Test {
 protected:
  void SetUp() override {
    layer.start();
    host.callHook("GamePrecedure_preEnterMainMenu", {});
    host.tick();
    host.showPage(modes::LiteratureSearching::kName);
    ls::OPLiterSearchMapInfoRet map;
    auto* open = map.add_mazeentrys();
    open->set_id(1);
    open->set_name("Old Port");
    open->set_lock(false);
    open->set_hasmaze(true);
    host.deliverPacket(OP_pb::OPCODE_LITERSEARCH_INFO_S_RET, bytesOf(map));
    host.tick();
  }

  int sent(int opcode) {
    const auto& s = host.recording().sent;
    return static_cast<int>(std::count_if(s.begin(), s.end(), [&](const headless::SentPacket& p) { return p.opcode == opcode; }));
  }

  // The popup shown, then its callback tapped twice before the frame ends.
  void tapTwiceInOneFrame(const std::string& popup, const std::string& callback) {
    host::PageContainer* c = host.findPage(popup);
    ASSERT_NE(c, nullptr) << popup;
    host.inOneFrame([&] {
      host.press(*c, callback);
      host.press(*c, callback);
    });
    host.tick();
    EXPECT_EQ(host.findPage(popup), nullptr) << popup << " closes";
  }

  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
};

TEST_F(RelicMazePopups, TwoTapsInOneFrameSendOnceAndTheNextOpeningSendsAgain) {
  const struct {
    const char* popup;
    const char* callback;
    int request;
    // What opens the popup as a player reaches it.
    std::function<void(headless::HeadlessHost&)> open;
  } cases[] = {
      // The entry popup, opened by a relic's detail.
      {modes::LiterSearchMapMazeEntryInfoPage::kName, "onEnter", OP_pb::OPCODE_LITERSEARCH_MAZE_ENTER_INFO_C,
       [](headless::HeadlessHost& h) {
         host::PageContainer* maze = h.findPage(modes::LiteratureSearching::kName);
         ASSERT_NE(maze, nullptr);
         h.press(*maze, "onLocation1");
         ls::OPLiterSearchMapEntryInfoRet detail;
         detail.set_name("Old Port");
         h.deliverPacket(OP_pb::OPCODE_LITERSEARCH_MAZEENTRY_INFO_S_RET, bytesOf(detail));
         h.tick();
       }},
      // Giving up the run.
      {modes::LiterMazeQuitPopPage::kName, "onBtnYes", OP_pb::OPCODE_LITERSEARCH_MAZE_EXIT_CURRENT_MAZE_C,
       [](headless::HeadlessHost& h) { h.pushPage(modes::LiterMazeQuitPopPage::kName); }},
      // The automatic search's result, closed.
      {modes::LiterMazeAutoSearchingResultPage::kName, "onClose", OP_pb::OPCODE_LITERSEARCH_AUTO_RESULT_CLOSE_C,
       [](headless::HeadlessHost& h) {
         ls::OPLiterSearchAutoGameOverRet over;
         over.set_relicid(1);
         h.deliverPacket(OP_pb::OPCODE_LITERSEARCH_AUTO_RESULT_GAMEOVER_S_RET, bytesOf(over));
         h.tick();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.popup);
    for (int opening = 1; opening <= 2; ++opening) {
      c.open(host);
      tapTwiceInOneFrame(c.popup, c.callback);
      EXPECT_EQ(sent(c.request), opening) << "opening " << opening;
    }
  }
}

}  // namespace
