#pragma once
// The host's scene manager: the pages it builds again when a fight shown on
// the cover closes. It is a facet of the host object, reached through
// sceneMgrOf, so that a host without it needs no change.
#include "Host.h"

namespace host {

class SceneMgr {
 public:
  virtual ~SceneMgr() = default;
  // Forgets the pages to build again after the fight, so that the pages
  // showing now stay as they are when it closes.
  virtual void clearRebuildPages() = 0;
};

// The host's scene manager; nullptr when the host has none.
inline SceneMgr* sceneMgrOf(Host& host) { return dynamic_cast<SceneMgr*>(&host); }

}  // namespace host
