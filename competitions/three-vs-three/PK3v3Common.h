#pragma once
// What every page of the three-versus-three mode shares about its answers:
// the failure key a status turns into, a duel's replay, and the position
// order text the captain sends when the team's positions change.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"

namespace PK3v3_pb {
class OPTeamInfo;
}

namespace fl::competitions {

// Client texts of the failure family that no status produces.
inline constexpr const char* kPK3v3NoTeamRecordKey = "@PK3v3Error-1";   // success without a team record
inline constexpr const char* kPK3v3NoFightDataKey = "@PK3v3Error-2";    // no fight to show or replay
inline constexpr const char* kPK3v3FightRunningKey = "@PK3v3Error16";   // line-up or positions during a fight
inline constexpr const char* kPK3v3TeamNotExistKey = "@PK3v3ErrorTeamNotExist";  // quick join on an empty slot

// The value an enum field carries as the server sent it, whether the enum
// declares it or not (an undeclared value is kept by the parser apart from
// the field, which then reads as its default); nullopt when it carries none.
std::optional<std::int64_t> enumOnWire(const google::protobuf::Message& answer, const std::string& field);
// The same for a field read through its accessors, which asks for no
// descriptor: whether it is set, its value, the answer's unknown fields and
// the field's number (`m.has_stage(), m.stage(), m.unknown_fields(),
// M::kStageFieldNumber`).
std::optional<std::int64_t> enumOnWire(bool carried, std::int64_t value, const google::protobuf::UnknownFieldSet& rest,
                                       int number);

// The answer's `status` as the server sent it; 0 when the answer carries none.
// A value the client's status list does not name is kept by the parser apart
// from the field, which then reads as success: it is taken from there, so an
// unknown status is never mistaken for success.
std::int64_t answerStatus(const google::protobuf::Message& answer);
// The same for an answer of a generated type, through its accessors.
template <class M>
  requires(!std::is_same_v<M, google::protobuf::Message>)
std::int64_t answerStatus(const M& answer) {
  if constexpr (requires { answer.has_status(); }) {
    return enumOnWire(answer.has_status(), answer.status(), answer.unknown_fields(), M::kStatusFieldNumber).value_or(0);
  } else {
    return 0;
  }
}

// The language key of a failure status: "@PK3v3Error" followed by the digits
// of minus the status (-7 gives "@PK3v3Error7"); nullopt for success. A status
// that is no failure of the protocol's kind (above 0, or past 32 bits) is an
// unknown failure, "@PK3v3Error1", rather than a key of the client's own texts.
std::optional<std::string> pk3v3ErrorKey(std::int64_t status);

// Shows a failure status as a transient message; true when it is one.
bool showPK3v3Status(FeatureLayer& layer, std::int64_t status);

// Shows the answer's failure as a transient message; true when it failed, so
// the caller ignores the answer's other fields.
bool showPK3v3Failure(FeatureLayer& layer, const google::protobuf::Message& answer);
template <class M>
  requires(!std::is_same_v<M, google::protobuf::Message>)
bool showPK3v3Failure(FeatureLayer& layer, const M& answer) {
  return showPK3v3Status(layer, answerStatus(answer));
}

// A duel's replay as a page of the mode asks for it: the battle result is
// the page's only between the request and its battle, and a refused replay
// drops that hold, so a later battle does not play over the page. The
// replay's answer is the page's own when its table has the request on its
// way; several open pages of the mode hold it.
class ReplayHold {
 public:
  explicit ReplayHold(FeatureLayer& layer) : layer_(layer) {}
  // The replay's answer and its battle, on the page's table.
  void declare(Answers& answers);
  // Asks for the replay of the duel; the battle is held on the page's
  // container, when it has one. Nothing is sent, or held, while another
  // tap's replay request of the page is on its way.
  void request(const Answers& answers, host::PageContainer* c, std::int32_t vsIdentify);
  void drop() { held_ = false; }

 private:
  FeatureLayer& layer_;
  bool held_ = false;
};

// The player ids of positions 1, 2 and 3, comma-separated, -1 for an empty
// position: {7, 12, -1} gives "7,12,-1".
std::string positionOrderText(const std::array<std::int32_t, 3>& playerIds);

// The player ids of a team's three positions in order, -1 where no member
// stands; members past the third are not positions.
std::array<std::int32_t, 3> positionIds(const PK3v3_pb::OPTeamInfo& team);

// How the mode's pages draw a member's name: its point size and the
// characters shown before it is cut ("..." follows).
struct NameLook {
  float fontSize = 20;
  int length = 5;
};
// Reads a look's size and length settings; a setting that is absent or no
// number keeps what the look held.
void readNameLook(FeatureLayer& layer, NameLook& look, const std::string& sizeKey, const std::string& lengthKey);
// A member's name into a text label, in the look.
void drawName(FeatureLayer& layer, host::PageContainer& c, const std::string& label, const std::string& name,
              const NameLook& look);

// Whether a team name the player typed may be used; a name with a restricted
// word or a four-byte character, or longer than maxLength characters, is
// refused with its message box.
bool acceptTeamName(FeatureLayer& layer, const std::string& text, int maxLength);

}  // namespace fl::competitions
