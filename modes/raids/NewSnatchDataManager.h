#pragma once
// The island war's one shared state and its packet router: the basic info
// merged from every answer, the mine the player entered with its points paged
// into islands, the begin and end countdowns, and the values that one
// island-war page hands to the next. Pages learn of changes through the
// server-info message (MsgSeverInfoUpdate) that the manager posts.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OP_pb.pb.h"
#include "NewSnatchWar_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Packets.h"
#include "modes/raids/NewSnatchWarUtility.h"

namespace modes {

using ResourceList = std::vector<NewSnatchWar_pb::ResourceInfo>;

// One mine's last point list. The current list and the mine's entry are the
// same list, so a take that changes one point changes both.
struct MinePoints {
  int id = 0;
  std::shared_ptr<ResourceList> resourceInfos;
};

class NewSnatchDataManager final : public fl::Module, public fl::PacketConsumer {
 public:
  static constexpr const char* kName = "NewSnatchDataManager";

  static constexpr int OPCODE_NEW_SNATCH_BASICINFO_C = OP_pb::OPCODE_NEW_SNATCH_BASICINFO_C;
  static constexpr int OPCODE_NEW_SNATCH_BASICINFO_S = OP_pb::OPCODE_NEW_SNATCH_BASICINFO_S;
  static constexpr int OPCODE_NEW_SNATCH_RESOURCE_INFO_C = OP_pb::OPCODE_NEW_SNATCH_RESOURCE_INFO_C;
  static constexpr int OPCODE_NEW_SNATCH_RESOURCE_INFO_S = OP_pb::OPCODE_NEW_SNATCH_RESOURCE_INFO_S;
  static constexpr int OPCODE_NEW_SNATCH_GIVE_C = OP_pb::OPCODE_NEW_SNATCH_GIVE_C;
  static constexpr int OPCODE_NEW_SNATCH_GIVE_S = OP_pb::OPCODE_NEW_SNATCH_GIVE_S;
  static constexpr int OPCODE_NEW_SNATCH_EXCHANGE_C = OP_pb::OPCODE_NEW_SNATCH_EXCHANGE_C;
  static constexpr int OPCODE_NEW_SNATCH_EXCHANGE_S = OP_pb::OPCODE_NEW_SNATCH_EXCHANGE_S;
  static constexpr int OPCODE_NEW_SNATCH_TAKE_C = OP_pb::OPCODE_NEW_SNATCH_TAKE_C;
  static constexpr int OPCODE_NEW_SNATCH_TAKE_S = OP_pb::OPCODE_NEW_SNATCH_TAKE_S;
  static constexpr int OPCODE_NEW_SNATCH_BUY_FIGHT_C = OP_pb::OPCODE_NEW_SNATCH_BUY_FIGHT_C;
  static constexpr int OPCODE_NEW_SNATCH_BUY_FIGHT_S = OP_pb::OPCODE_NEW_SNATCH_BUY_FIGHT_S;
  static constexpr int OPCODE_USER_BATTLERET_S = OP_pb::OPCODE_USER_BATTLERET_S;
  static constexpr int OPCODE_GOT_REWARDS = OP_pb::OPCODE_GOT_REWARDS;

  static const OpcodeTable& opcodesBasic();
  static const OpcodeTable& opcodesSnatch();
  static const OpcodeTable& opcodesShop();

  static constexpr const char* kEnterGameKey = "NewSnatchEnterGame";
  static constexpr const char* kIgnorePageKey = "NSIgnorePageNumber";
  static constexpr const char* kGlobalBeginKey = "NewSnatchGlobalBegin";
  static constexpr const char* kOpenFlagSetting = "NewSnatchOpenFlag";

  explicit NewSnatchDataManager(fl::FeatureLayer& layer);

  // --- the kept basic info: one record, merged in place, that pages may hold
  const NewSnatchWar_pb::OPSnatchBasicInfoRet& getBasicInfo() const { return basicInfo; }
  const google::protobuf::RepeatedPtrField<NewSnatchWar_pb::MineInfo>& getMineInfos() const {
    return basicInfo.mineinfos();
  }
  const google::protobuf::RepeatedPtrField<NewSnatchWar_pb::TakenInfo>& getSelfMineInfos() const {
    return basicInfo.takeninfos();
  }
  // Position from 1; nullptr outside the list.
  const NewSnatchWar_pb::MineInfo* getMineInfoByIndex(const host::Value& index) const;
  const NewSnatchWar_pb::MineInfo* getMineInfoById(int id) const;

  // --- the mine the player entered
  const std::optional<NewSnatchWar_pb::MineInfo>& getCurrentMineInfo() const { return currentMineInfo; }
  void setCurrentMineInfo(const NewSnatchWar_pb::MineInfo& mine) { currentMineInfo = mine; }
  void setCurrentMineInfoByIndex(const host::Value& index);
  int getCurrentResourceIndex() const { return currentResourceIndex; }
  void setCurrentResourceIndex(int index) { currentResourceIndex = index; }
  const NewSnatchWar_pb::ResourceInfo* getCurrentResourceInfo() const;
  const ResourceList* getCurrentResourceInfos() const { return currentResourceInfos.get(); }
  const ResourceList* getResourcesInfoByMineId(int id) const;

  // --- hand-over values between pages
  const std::optional<NewSnatchWar_pb::SnatchMessage>& getSnatchMessage() const { return snatchMsg; }
  void setSnatchMessage(std::optional<NewSnatchWar_pb::SnatchMessage> msg) { snatchMsg = std::move(msg); }
  bool getHighlight() const { return shouldHighlight.value_or(false); }
  void setHighlight(bool flag) { shouldHighlight = flag; }
  void setHighLightResourceIndex(int index);
  int getHighLightResourceIndex() const { return highlightIndex.value_or(-1); }
  void setGotoSelfResourceId(int id) { jumpToSelfResourceId = id; }
  int gotoSelfResourceId() const { return jumpToSelfResourceId.value_or(-1); }
  void setShopInfo(host::Value info) { shopInfo = std::move(info); }

  // --- tests several pages share
  bool isMyselfResource(int resourceId) const;
  bool isEnemy(std::int64_t playerId) const;
  std::string getBasicRewardIconByIndex(int index) const;
  // One settlement's earnings of the base reward at that position (from 1)
  // at a force rate in percent, with at most one decimal.
  double getEarningDesc(int index, double rate) const;
  std::string calculateEarning(double battleRate) const;

  int calculateCurrentPageNumber();

  // --- countdowns
  void setWarBeginTimer();
  bool checkWarBegin();
  void setWarEndTimer();
  bool checkWarEnd();

  // --- the router and what it applies
  void onReceivePacket(const host::PacketReceiver& container) override;
  void onReceiveBasicInfo(const NewSnatchWar_pb::OPSnatchBasicInfoRet& msg);
  void onReceiveResourceInfoRet(const ResourceList& resourceInfos, int opcode);
  MinePoints& onReceiveResourceInfo(const ResourceList& resourceInfos);
  void onReceiveTakenInfo(const host::PacketReceiver& container, int opcode);
  // The same for an answer the pages' tables have parsed (their records):
  // the basic info a donation, an exchange or a fight purchase answers with,
  // the points of a mine, and a take's outcome: the point the take's request
  // named changes (the current point for a take no request is known of).
  void takeBasicInfoAnswer(int opcode, const NewSnatchWar_pb::OPSnatchBasicInfoRet& m);
  void takeResourceInfo(const NewSnatchWar_pb::OPResourceInfoRet& m);
  void takeTaken(const NewSnatchWar_pb::OPTakeRet& m, const NewSnatchWar_pb::OPTake* asked = nullptr);

  // The setting switches the war off with "false" or "0".
  bool warSwitchedOff() const;

  // --- the manager's fields, as the pages read them
  NewSnatchWar_pb::OPSnatchBasicInfoRet basicInfo;
  int version = 1;
  // True from the first basic info on.
  bool initialised = false;
  SnatchTask schedulerForWarBegin{-1, false};
  SnatchTask schedulerForWarEnd{-2, false};
  bool isWarBegin = false;
  std::string warBeginKey = "NewSnatchBeginLeftTime";
  std::string warEndKey = "NewSnatchEndLeftTime";
  std::vector<MinePoints> resourceInfosMap;
  std::optional<NewSnatchWar_pb::MineInfo> currentMineInfo;
  std::shared_ptr<ResourceList> currentResourceInfos;
  int currentResourceIndex = 0;
  int resourcesPerPage = 10;
  int maxPage = 0;
  std::optional<int> currentPageNumber;
  std::optional<NewSnatchWar_pb::SnatchMessage> snatchMsg;
  std::optional<bool> shouldHighlight;
  std::optional<int> highlightIndex;
  std::optional<int> jumpToSelfResourceId;
  std::optional<int> addFightPoint;
  std::optional<int> takenStatus;
  host::Value shopInfo;

 private:
  void post(int opcode);
  int pageOf(int position) const;

  fl::FeatureLayer& layer_;
};

}  // namespace modes
