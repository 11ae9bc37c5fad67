/*
 * Adds the task modules' types to the given registry; a new module of this folder needs its own
 * line here to be registered.
 */
#include "tasks/Register.h"

#include "tasks/GuideLogic.h"
#include "tasks/JumpPage.h"
#include "tasks/TaskSystem.h"
#include "tasks/TaskSystemHelpPopPage.h"
#include "tasks/TaskSystemPage.h"

namespace fl {

void registerTaskModules(ModuleRegistry& registry) {
  registry.add<tasks::TaskSystem>();
  registry.add<tasks::TaskSystemPage>();
  registry.add<tasks::TaskSystemHelpPopPage>();
  registry.add<tasks::JumpPage>();
  registry.add<tasks::GuideLogic>();
}

}  // namespace fl
