#pragma once
// The headless host's crew, soul and skill views, made from the player's
// records, the typed table managers, the line-up and the cabin.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/Records.h"
#include "host/CrewViews.h"
#include "host/Geometry.h"
#include "host/RecordStore.h"
#include "host/ServerDateManager.h"
#include "host/Services.h"

namespace headless {

// The tint of a quality frame: by quality, S to D; white for a quality the
// headless host does not know. Crew and pet views are tinted alike.
host::Color3B frameColorOf(int quality);

// A view's frame and quality pictures, as the host's frames give them for its
// quality; crew, soul, skill, Noxpod and Vantaform views draw them alike.
template <class View>
void drawQuality(View& v, host::Frames& frames) {
  v.frameNormal = frames.getFrameNormalSpirte(v.quality);
  v.frameSelected = frames.getFrameSelectedSpirte(v.quality);
  v.qualityImage = frames.getQualityImageFile(v.quality);
}

class HCrewViews final : public host::CrewViews {
 public:
  HCrewViews(host::ServerDateManager& data, host::TableManagers& tables, host::Frames& frames,
             host::Language& language)
      : data_(data), tables_(tables), frames_(frames), language_(language) {}

  std::optional<host::DiscipleView> disciple(std::int64_t id, bool byItemId = false) override;
  std::optional<host::SoulView> soul(std::int64_t id, bool byItemId = false) override;
  std::optional<host::SkillView> skill(std::int64_t id, bool byItemId = false) override;
  bool isInLineup(std::int64_t discipleId) override;
  std::optional<std::vector<std::pair<int, int>>> lineupFates(std::int64_t discipleId) override;

  // The cabin places (data kind "Cabin").
  host::RecordStore<host::CabinInfo> cabins;

  // The name of the player's crew member of that record id, from its kind's
  // row; empty when either is missing (what a carrier's name shows).
  std::string crewName(std::int64_t discipleId);

 private:

  host::ServerDateManager& data_;
  host::TableManagers& tables_;
  host::Frames& frames_;
  host::Language& language_;
};

}  // namespace headless
