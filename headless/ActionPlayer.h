#pragma once
// The action player: the nodes running actions (moves, fades, sequences,
// delayed calls) and the steps of the clock that play them. What one node
// runs is kept on the node; this keeps which nodes to step.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "headless/Visits.h"

namespace headless {

class HContainer;
class HNode;

class HActionPlayer {
 public:
  // A node that begins several actions between two steps is listed once, so
  // that it steps once.
  void watch(const std::shared_ptr<HNode>& n);
  // Steps every watched node by dt seconds (0 runs what is due now).
  void step(double dt);
  // Seconds until something comes due in a watched node's actions;
  // skipDueNow leaves out what is due already (within `dueNow` of now).
  double timeToNextDue(bool skipDueNow, double dueNow) const;
  // Stops, unplayed, what every watched node runs: at the end of a run, so
  // that no node is kept alive by its own action's callback.
  void stopAll();
  // Seconds until the last action with an end on a watched node has ended.
  double timeToLastEnd() const;
  // The delayed calls waiting on watched nodes that live visits of the page
  // made, by node name.
  void delayedCallsOf(const std::string& page, std::map<std::string, int>& into) const;
  // The delayed calls of the visit still running on some node outside the
  // page's own scene (those in it leave the scene with the page, and an
  // engine runs nothing of a node out of its scene).
  void collectMadeBy(const Visit& visit, HContainer& page, std::vector<std::string>& into) const;

 private:
  std::vector<std::weak_ptr<HNode>> animated_;
};

}  // namespace headless
