/*
 * Opens the skill picker on an event and reads its result when this page is entered again. The
 * ticket and the opened_ flag carry the visit from open to the next luaEnter, while the list and
 * the selection live in the picker's module.
 */
#include "testpages/TestSkillCaller.h"

#include "host/Records.h"
#include "crew/growth/SkillSelect.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace testpages {

TestSkillCaller::TestSkillCaller(fl::FeatureLayer& layer) : layer_(layer) {
  layer_.setHook("luaCreat_TestSkillCaller", [this](const host::Args& args) -> host::Value {
    host::PageContainer* c = fl::pages::creationContainer(args);
    if (!c) return {};
    c->registerFunctionHandler(
        guard_.wrap([this](const std::string& event, host::PageContainer& page) { onFunction(event, page); }));
    return {};
  });
}

void TestSkillCaller::onFunction(const std::string& event, host::PageContainer&) {
  crew::SkillSelect* picker = layer_.module<crew::SkillSelect>();
  if (!picker) return;
  // Without the flag, a first entry would log a result though no visit was made. It is cleared at
  // once so that one visit is reported once.
  if (event == "luaEnter" && opened_) {
    opened_ = false;
    if (picker->list.confirmedFor(ticket_))
      layer_.log("TestSkillCaller took " + std::to_string(picker->list.selectedConfirmId));
    else
      layer_.log("TestSkillCaller took nothing");
    // Reset only after the log line has read the confirmed id, so the next visit starts without an
    // old choice.
    picker->list.selectedId = 0;
    picker->list.selectedConfirmId = 0;
    return;
  }
  if (event == "onOpen") return open(false);
  if (event == "onOpenMarked") return open(true);
}

void TestSkillCaller::open(bool marked) {
  crew::SkillSelect& picker = *layer_.module<crew::SkillSelect>();
  host::Host& h = layer_.host();
  picker.list.setList(crew::allSkills(h.serverData()), {}, &crew::SkillList::sortByQualityAndLevel,
                      picker.list.sortDesc);
  // The mark is set after the list is filled. A board value that is no whole number marks 0.
  if (marked && h.board().hasVarible("TestSkillCaller.mark"))
    picker.list.selectedId = fl::toInteger<std::int64_t>(h.board().getVarible("TestSkillCaller.mark")).value_or(0);
  picker.status.markPrevPage(kName, "@TestSkillTitle");
  // The ticket is kept so that the next entry asks about this visit and not another one.
  ticket_ = picker.list.open();
  opened_ = true;
  fl::pages::postChangePage(layer_, crew::SkillSelect::kName);
}

}  // namespace testpages
