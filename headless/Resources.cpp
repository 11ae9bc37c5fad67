/*
 * Serves resource entries from a map keyed by type and id: the non-const accessor creates a
 * missing entry, the const lookup reports none.
 */
#include "headless/Resources.h"

#include "headless/Impl.h"
#include "host/ServerDateManager.h"

namespace headless {

std::optional<host::ResInfo> HResources::getResInfoByTypeAndId(int type, int id, std::int64_t count) const {
  auto it = res_.find({type, id});
  if (it == res_.end()) return std::nullopt;
  // The count goes on a copy, so the stored entry never takes on a caller's amount.
  host::ResInfo r = it->second;
  r.set_type(type);
  r.set_itemid(id);
  r.set_count(count);
  return r;
}

host::ResInfo& HResources::resInfo(int type, int id) {
  auto& r = res_[{type, id}];
  r.set_type(type);
  r.set_itemid(id);
  return r;
}

host::ResManager& HeadlessHost::resources() { return impl_->resources; }
host::Frames& HeadlessHost::frames() { return impl_->resources; }
host::ResInfo& HeadlessHost::resInfo(int type, int id) { return impl_->resources.resInfo(type, id); }

}  // namespace headless
