#include "tasks/Register.h"

#include "tasks/GuideLogic.h"
#include "tasks/JumpPage.h"
#include "tasks/TaskSystem.h"
#include "tasks/TaskSystemHelpPopPage.h"
#include "tasks/TaskSystemPage.h"

namespace fl {

namespace {
template <class M>
void add(ModuleRegistry& registry) {
  registry.add(M::kName, [](FeatureLayer& l) { return std::make_unique<M>(l); });
}
}  // namespace

void registerTaskModules(ModuleRegistry& registry) {
  add<tasks::TaskSystem>(registry);
  add<tasks::TaskSystemPage>(registry);
  add<tasks::TaskSystemHelpPopPage>(registry);
  add<tasks::JumpPage>(registry);
  add<tasks::GuideLogic>(registry);
}

}  // namespace fl
