#pragma once
// The headless host's crew, soul and skill views, made from the player's
// records, the typed table managers, the line-up and the cabin.
#include <cstdint>
#include <optional>
#include <string>

#include "host/CrewViews.h"
#include "host/Geometry.h"
#include "host/RecordStore.h"
#include "host/ServerDateManager.h"
#include "host/Services.h"

namespace headless {

class HCrewViews final : public host::CrewViews {
 public:
  HCrewViews(host::ServerDateManager& data, host::TableManagers& tables, host::Frames& frames,
             host::Language& language)
      : data_(data), tables_(tables), frames_(frames), language_(language) {}

  std::optional<host::DiscipleView> disciple(std::int64_t id, bool byItemId = false) override;
  std::optional<host::SoulView> soul(std::int64_t id, bool byItemId = false) override;
  std::optional<host::SkillView> skill(std::int64_t id, bool byItemId = false) override;
  bool isInLineup(std::int64_t discipleId) override;

  // The cabin places (data kind "Cabin").
  host::RecordStore<host::CabinInfo> cabins;

 private:
  std::string crewName(std::int64_t discipleId);

  host::ServerDateManager& data_;
  host::TableManagers& tables_;
  host::Frames& frames_;
  host::Language& language_;
};

}  // namespace headless
