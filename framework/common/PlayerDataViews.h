#pragma once
// Read-only views of the player's data: owned items as lists, one item by its
// table item id. They return the host's own records, in the host's order.
#include <cstdint>
#include <vector>

#include <google/protobuf/message.h>

#include "framework/FeatureLayer.h"
#include "host/RecordTypes.h"

namespace fl {

class UserDiscipleManager final : public Module {
 public:
  static constexpr const char* kName = "UserDiscipleManager";
  explicit UserDiscipleManager(FeatureLayer& layer) : layer_(layer) {}
  std::vector<host::DiscipleInfo*> getAllUserDisciple();

 private:
  FeatureLayer& layer_;
};

class UserSoulManager final : public Module {
 public:
  static constexpr const char* kName = "UserSoulManager";
  explicit UserSoulManager(FeatureLayer& layer) : layer_(layer) {}
  std::vector<host::SoulInfo*> getAllUserSoul();
  // The first soul, in host order, of that item id; nullptr when none.
  host::SoulInfo* getUserSoulInfoByItemID(int itemId);

 private:
  FeatureLayer& layer_;
};

class UserEnergyCoreManager final : public Module {
 public:
  static constexpr const char* kName = "UserEnergyCoreManager";
  explicit UserEnergyCoreManager(FeatureLayer& layer) : layer_(layer) {}
  // Record ids of every owned core, ascending.
  std::vector<std::int64_t> getAllCores();
  // Record ids of the cores that are not fusion cores, in host order.
  std::vector<std::int64_t> getAllExceptFusionCore();

 private:
  FeatureLayer& layer_;
};

class UserDataManager final : public Module {
 public:
  static constexpr const char* kName = "UserDataManager";
  explicit UserDataManager(FeatureLayer& layer) : layer_(layer) {}
  // A soul record (main type 32) or a tool record (main type 60) of that item
  // id; nullptr for any other type or an item not owned.
  google::protobuf::Message* getUserDataByTypeAndItemId(int type, int itemId);

 private:
  FeatureLayer& layer_;
};

}  // namespace fl
