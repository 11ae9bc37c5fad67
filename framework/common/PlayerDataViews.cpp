/*
 * Copies record pointers or record ids out of the host's server data by reading a total and then
 * fetching index by index. Indexes for which the host gives null are skipped, so a list can be
 * shorter than the total and a position in it need not be the host's index. The lists are built
 * anew on each call. The lookup by type first picks the kind of record, then searches souls
 * through the soul module and tools through the host.
 */
#include "framework/common/PlayerDataViews.h"

#include <algorithm>

#include "host/Records.h"
#include "framework/common/ResType.h"
#include "host/ServerDateManager.h"

namespace fl {

std::vector<host::DiscipleInfo*> UserDiscipleManager::getAllUserDisciple() {
  auto& data = layer_.host().serverData();
  std::vector<host::DiscipleInfo*> out;
  const int n = data.getDiscipleInfoTotalNum();
  for (int i = 0; i < n; ++i)
    if (auto* d = data.getUserDiscipleInfoByIndex(i)) out.push_back(d);
  return out;
}

std::vector<host::SoulInfo*> UserSoulManager::getAllUserSoul() {
  auto& data = layer_.host().serverData();
  std::vector<host::SoulInfo*> out;
  const int n = data.getSoulInfoTotalNum();
  for (int i = 0; i < n; ++i)
    if (auto* s = data.getUserSoulInfoByIndex(i)) out.push_back(s);
  return out;
}

// Builds the full list before searching, so even a match at the front costs a pass over all souls.
host::SoulInfo* UserSoulManager::getUserSoulInfoByItemID(int itemId) {
  for (host::SoulInfo* s : getAllUserSoul())
    if (s->itemid() == itemId) return s;
  return nullptr;
}

std::vector<std::int64_t> UserEnergyCoreManager::getAllCores() {
  auto& data = layer_.host().serverData();
  std::vector<std::int64_t> ids;
  const int n = data.getUserEnergyCoreTotalNum();
  for (int i = 0; i < n; ++i)
    if (auto* c = data.getUserEnergyCoreByIndex(i)) ids.push_back(c->id());
  // Sorting makes positions here differ from those of getAllExceptFusionCore, which keeps the
  // host's order.
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::vector<std::int64_t> UserEnergyCoreManager::getAllExceptFusionCore() {
  auto& data = layer_.host().serverData();
  std::vector<std::int64_t> ids;
  const int n = data.getUserEnergyCoreTotalNum();
  for (int i = 0; i < n; ++i) {
    const host::EnergyCoreInfo* c = data.getUserEnergyCoreByIndex(i);
    // The core's entity view answers isFusionCore from its record.
    if (c && !c->isfusioncore()) ids.push_back(c->id());
  }
  return ids;
}

google::protobuf::Message* UserDataManager::getUserDataByTypeAndItemId(int type, int itemId) {
  switch (layer_.host().resources().getResMainType(type)) {
    case ResType::SOUL_TYPE: {
      auto* souls = layer_.module<UserSoulManager>();
      // A missing soul module gives the same nullptr as a soul not owned.
      return souls ? souls->getUserSoulInfoByItemID(itemId) : nullptr;
    }
    case ResType::TOOLS_TYPE: return layer_.host().serverData().getUserToolInfoByItemId(itemId);
    default: return nullptr;
  }
}

}  // namespace fl
