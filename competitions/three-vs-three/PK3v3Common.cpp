/*
 * Turns the status of an answer into a failure message, holds a duel's replay between its request
 * and its battle, and reads and draws small values the mode's pages share. A status goes from
 * answerStatus through pk3v3ErrorKey to a message box, and the boolean that comes back tells the
 * caller whether to stop. ReplayHold works in two steps: declare puts the handlers on a page's
 * table, then request raises the flag that lets one battle result through. The other functions
 * keep no state between calls.
 */
#include "competitions/three-vs-three/PK3v3Common.h"

#include <google/protobuf/unknown_field_set.h>

#include <limits>

#include "OP_pb.pb.h"
#include "PK3v3_pb.pb.h"
#include "UserBattle_pb.pb.h"
#include "competitions/WarKit.h"
#include "framework/common/Common.h"
#include "framework/common/Fields.h"
#include "framework/common/PageManager.h"
#include "framework/pages/PageKit.h"

namespace fl::competitions {

namespace {

constexpr const char* kErrorKeyPrefix = "@PK3v3Error";

}  // namespace

// A repeated field has no single value, so it counts as carrying none, just like a name the
// message does not have. Only an unset field sends the search on to the unknown fields, where it
// is found by number and not by name.
std::optional<std::int64_t> enumOnWire(const google::protobuf::Message& answer, const std::string& name) {
  const google::protobuf::FieldDescriptor* field = fields::find(answer, name);
  if (!field || field->is_repeated()) return std::nullopt;
  const google::protobuf::Reflection* reflection = answer.GetReflection();
  if (reflection->HasField(answer, field)) return fields::whole(answer, name);
  return enumOnWire(false, 0, reflection->GetUnknownFields(answer), field->number());
}

std::optional<std::int64_t> enumOnWire(bool carried, std::int64_t value, const google::protobuf::UnknownFieldSet& rest,
                                       int number) {
  if (carried) return value;
  // An enum value the client does not know lands among the unknown fields;
  // the last occurrence wins, as it would for a known value.
  std::optional<std::int64_t> unknown;
  for (int i = 0; i < rest.field_count(); ++i) {
    const google::protobuf::UnknownField& u = rest.field(i);
    // An enum travels as a varint, so an entry with the same number but another wire type is not a
    // value of this field.
    if (u.number() == number && u.type() == google::protobuf::UnknownField::TYPE_VARINT) {
      // varint() is unsigned and a negative enum is sent sign-extended to 64 bits; the cast turns
      // it back, so -7 arrives as -7 and not as a huge positive number.
      unknown = static_cast<std::int64_t>(u.varint());
    }
  }
  return unknown;
}

std::int64_t answerStatus(const google::protobuf::Message& answer) { return enumOnWire(answer, "status").value_or(0); }

std::optional<std::string> pk3v3ErrorKey(std::int64_t status) {
  if (status == 0) return std::nullopt;
  // The lower bound also keeps the negation below in range, since minus the smallest 64-bit value
  // would overflow. A status of 5 gives the same key as -1.
  if (status > 0 || status < std::numeric_limits<std::int32_t>::min()) return std::string(kErrorKeyPrefix) + "1";
  return kErrorKeyPrefix + std::to_string(-status);
}

bool showPK3v3Failure(FeatureLayer& layer, const google::protobuf::Message& answer) {
  return showPK3v3Status(layer, answerStatus(answer));
}

bool showPK3v3Status(FeatureLayer& layer, std::int64_t status) {
  const std::optional<std::string> key = pk3v3ErrorKey(status);
  if (!key) return false;
  layer.host().messageBox().Msg_Box_Lan(*key);
  return true;
}

void ReplayHold::declare(Answers& answers) {
  answers.on<PK3v3_pb::OPBattlePlaybackRet>(
      OP_pb::OPCODE_3V3_BATTLE_PLAYBACK_RET_S,
      [this](host::PageContainer&, const PK3v3_pb::OPBattlePlaybackRet& m, const PK3v3_pb::OPBattlePlayback* asked) {
        // Another page's replay is that page's to answer.
        if (!asked) return;
        // No battle follows a refused replay.
        if (showPK3v3Failure(layer_, m)) drop();
      });
  // The fight page plays the battle from its bytes.
  answers.onReceiver<UserBattle_pb::OPUserBattleRet>(
      OP_pb::OPCODE_USER_BATTLERET_S,
      [this](host::PageContainer& c) {
        if (!held_) return;
        // Dropped before the fight is shown, so one request lets one battle through; a second
        // result finds held_ false and is left alone.
        drop();
        if (Common* common = layer_.module<Common>())
          common->setBlackBoardVariable(host::Value("BattleHideUpgradeEquip"), host::Value(true));
        const std::string& bytes = c.getRecPacketBuffer();
        fl::pages::postShowFight(layer_, bytes, true);
      },
      true);
}

void ReplayHold::request(const Answers& answers, host::PageContainer* c, std::int32_t vsIdentify) {
  PK3v3_pb::OPBattlePlayback m;
  m.set_vsidentify(vsIdentify);
  const bool sent = c ? pages::ask(layer_, answers, *c, OP_pb::OPCODE_3V3_BATTLE_PLAYBACK_RET_S,
                                   OP_pb::OPCODE_3V3_BATTLE_PLAYBACK_C, m, true)
                      : pages::ask(layer_, answers, OP_pb::OPCODE_3V3_BATTLE_PLAYBACK_RET_S,
                                   OP_pb::OPCODE_3V3_BATTLE_PLAYBACK_C, m, true);
  // Returns before held_ is touched: a hold set by the request already on its way stays in force.
  if (!sent) return;
  // The battle comes under an opcode of its own, so it is marked as asked for separately from the
  // replay's answer.
  if (c) answers.asked(*c, OP_pb::OPCODE_USER_BATTLERET_S);
  held_ = c != nullptr;
}

std::string positionOrderText(const std::array<std::int32_t, 3>& playerIds) {
  return std::to_string(playerIds[0]) + "," + std::to_string(playerIds[1]) + "," + std::to_string(playerIds[2]);
}

std::array<std::int32_t, 3> positionIds(const PK3v3_pb::OPTeamInfo& team) {
  std::array<std::int32_t, 3> ids{-1, -1, -1};
  // A team of two with ids 7 and 12 leaves the third place at its initial value: {7, 12, -1}.
  for (int i = 0; i < team.teammembers_size() && i < 3; ++i) ids[static_cast<std::size_t>(i)] = team.teammembers(i).playerid();
  return ids;
}

void readNameLook(FeatureLayer& layer, NameLook& look, const std::string& sizeKey, const std::string& lengthKey) {
  if (auto size = ::competitions::fontSizeSetting(layer, sizeKey)) look.fontSize = *size;
  if (auto length = pages::settingNumber(layer, lengthKey)) look.length = *length;
}

void drawName(FeatureLayer& layer, host::PageContainer& c, const std::string& label, const std::string& name,
              const NameLook& look) {
  // Without the Common module the name is drawn uncut, as look.length is applied only by its
  // shortening call.
  Common* common = layer.module<Common>();
  ::fl::pages::setTTFLabel(layer, c, label, common ? common->getShortStringByLength(name, look.length) : name,
                                   look.fontSize);
}

bool acceptTeamName(FeatureLayer& layer, const std::string& text, int maxLength) {
  host::Host& h = layer.host();
  // The text check comes first, so a name that is both forbidden and too long gets this message
  // alone.
  if (!h.textCheck().isStringOK(text) || h.textCheck().isStringHasUTF8mb4(text)) {
    h.messageBox().Msg_Box_Lan("@NameHaveForbbidenChar");
    return false;
  }
  // The limit is in characters as the host counts them, not in bytes, and is inclusive: with a
  // maximum of 7, a name of 7 passes and one of 8 is refused.
  if (h.maths().calculateStringCharacters(text) > maxLength) {
    h.messageBox().Msg_Box(pages::langString(layer, "@TeamNameLength", {host::Value(maxLength)}));
    return false;
  }
  return true;
}

}  // namespace fl::competitions
