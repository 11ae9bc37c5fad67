#include "modes/raids/NewSnatchWarUtility.h"

#include <string_view>

namespace modes {

void NewSnatchWarUtility::scheduleTask(SnatchTask& task, std::function<void(double)> func, double interval) {
  if (task.working) return;
  // The scheduler keeps the function for as long as the host runs.
  task.id = layer_.host().scheduler().scheduleScriptFunc(guard_.wrap([func = std::move(func)](double dt) {
    if (func) func(dt);
  }),
                                                          interval, false);
  task.working = true;
}

void NewSnatchWarUtility::unscheduleTask(SnatchTask& task) {
  // A record that is not working holds a stale id that may name another entry.
  if (task.working) layer_.host().scheduler().unscheduleScriptEntry(task.id);
  task.working = false;
}

}  // namespace modes
