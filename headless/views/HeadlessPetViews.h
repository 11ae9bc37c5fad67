#pragma once
// The host's pet views: the record's numbers with what the rows of its pet
// table managers add.
#include <cstdint>
#include <optional>

#include "host/PetViews.h"

namespace headless {

class HeadlessHostImpl;

class HPetViews final : public host::PetViews {
 public:
  explicit HPetViews(HeadlessHostImpl& host) : host_(host) {}

  std::optional<host::Pet> pet(std::int64_t id, bool isItemID) override;
  std::optional<host::PetSoul> petSoul(std::int64_t id) override;
  std::optional<host::PetSkill> petSkill(std::int64_t id, bool isItemID) override;
  std::optional<host::PetSkillScrap> petSkillScrap(int itemId) override;

 private:
  HeadlessHostImpl& host_;
};

}  // namespace headless
