#pragma once
// Reward application: writes received items into the host's copy of the
// player's data, one operation per item kind, and whole reward messages in
// their fixed order. Records are read by field name, so protocol messages of
// any type and plain records with the same names all serve; the protocol's
// own record types, and the universal push, are read through their accessors
// to the same effect, so that applying them builds no descriptor.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <google/protobuf/message.h>

#include "framework/FeatureLayer.h"
#include "framework/common/Fields.h"
#include "host/RecordTypes.h"

namespace UserBattleArray_pb {
class OPUserBattleArrayRet_BattleArrayInfo;
}
namespace UserRewards_pb {
class OPUserRewardRet;
}

namespace fl {

// A reward built by a caller: named lists ("petBattle", "petSkillInfo",
// "toolInfo", ...) and the new silver and gold totals when it carries them.
struct RewardRecord {
  std::map<std::string, std::vector<const google::protobuf::Message*>> lists;
  std::optional<std::string> silver;
  std::optional<std::int64_t> gold;
};

// The records of a repeated message field as a RewardRecord's list holds them.
template <class List>
std::vector<const google::protobuf::Message*> rewardList(const List& list) {
  std::vector<const google::protobuf::Message*> out;
  out.reserve(static_cast<std::size_t>(list.size()));
  for (const auto& r : list) out.push_back(&r);
  return out;
}

class DropManager final : public Module {
 public:
  static constexpr const char* kName = "DropManager";
  explicit DropManager(FeatureLayer& layer);

  // Any message that declares some of the universal reward lists. Within one
  // packet arrival the same content is applied once, however many receivers
  // of that arrival hand it over; outside a delivery it is always applied.
  void gotRewards(const google::protobuf::Message& msg);
  void gotRewards(const RewardRecord& plain);
  // The same for a message that is exactly what parsing `parsedFrom` gave (a
  // receiver's own parse of the packet): the bytes then stand for its content
  // without writing it out again. The once-per-arrival rule is the same.
  void gotRewards(const google::protobuf::Message& msg, std::string_view parsedFrom);
  // The universal push, known by its type: the same as above, without
  // finding out what it is.
  void gotRewards(const UserRewards_pb::OPUserRewardRet& push);
  void gotRewards(const UserRewards_pb::OPUserRewardRet& push, std::string_view parsedFrom);

  void gotDisciple(const google::protobuf::Message& disciple);
  void gotRebirthDisciple(const google::protobuf::Message& disciple);
  void gotSoul(const google::protobuf::Message& soul);
  void addSoul(const google::protobuf::Message& soul);
  void gotTool(const google::protobuf::Message& tool);
  void updateToolCount(int itemId, std::int64_t count);
  void gotEquipment(const google::protobuf::Message& equip);
  void gotSkill(const google::protobuf::Message& skill);
  void gotSkillBook(const google::protobuf::Message& part);
  void gotPet(const google::protobuf::Message& pet);
  void gotPetSkill(const google::protobuf::Message& petSkill);
  void gotPetSkillScrap(const google::protobuf::Message& scrap);
  void gotPetSoul(const google::protobuf::Message& petSoul);
  void gotPetBattleInfo(const google::protobuf::Message& slot);
  void gotVantaform(const google::protobuf::Message& vantaform);
  void gotFruitSeed(const google::protobuf::Message& seed);
  void gotFruitSeed(const google::protobuf::Message* seed);

  // Owned Noxpod seeds: seed item id to count (0 or less: not owned).
  std::map<std::int64_t, std::int64_t> UserNoxpodSeedList;

 private:
  template <class Reward>
  void apply(const Reward& reward);
  void applyMessage(const google::protobuf::Message& msg);
  // One grant applied during an arrival: its type and its content, known as
  // the bytes it was parsed from, as its own serialization, or both.
  struct Applied {
    const void* type = nullptr;  // nullptr: a caller-built record
    bool parsed = false;         // parsedFrom holds the bytes it was parsed from
    bool written = false;        // content holds its serialization (a caller-built record's key)
    std::string parsedFrom;
    std::string content;
  };
  // The grants of one arrival. Its grants past `used`, and the arrival once a
  // later one takes its place, keep their storage for the next: a steady
  // stream of pushes allocates nothing here.
  struct Arrival {
    std::uint64_t id = 0;
    std::size_t used = 0;
    std::vector<Applied> grants;
    Applied& next();
  };
  // False when this content was already applied during the current arrival:
  // a message of that type (typeKey), or a caller-built record by its key.
  bool firstApplication(const google::protobuf::Message& msg, const void* type,
                        std::optional<std::string_view> parsedFrom);
  bool firstApplication(std::string plainKey);
  Arrival& arrival(std::uint64_t id);
  static const std::string& contentOf(Applied& a, const google::protobuf::Message& like);
  host::ServerDateManager& data();

  FeatureLayer& layer_;
  // The most recent arrivals that applied a grant, a few for nested deliveries.
  std::vector<Arrival> arrivals_;
  fields::FieldCache fields_;
  // The tools a reward list wrote, kept for the next list's.
  std::vector<host::ToolInfo*> keyedTools_;
};

// A line-up slot written from an answer's battle-array record: its fighter,
// figures, skills, equipment and position (the fates are the full line-up
// answer's to write).
void copyBattleArrayInfo(host::UserBattleInfo& slot, const UserBattleArray_pb::OPUserBattleArrayRet_BattleArrayInfo& a);

}  // namespace fl
