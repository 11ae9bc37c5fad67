/*
 * Shows the two daily meals and lets the player claim the one whose window is open. Entering asks
 * the server for the meal statuses until an answer has set mIsInitData; from then on the execute
 * step calls evaluate, which sets labels and nodes from the device hour and leaves the claim type
 * in a field of the container. A press reads that field, sends the claim and marks the meal as
 * eaten in the host's data, so the next evaluate shows it as taken. The claim's answer brings the
 * success message and the new power total.
 */
#include "events/rewards/AddPowerPage.h"

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "AddPower_pb.pb.h"
#include "GetAdventurePowerInfo_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "host/ServerDateManager.h"

namespace events {

namespace {
// The claim type lives on the container.
constexpr const char* kAddType = "addType";

void show(host::PageContainer& c, const char* name, bool on) { fl::Common::setNodeVisible(c.getVarNode(name), on); }
}  // namespace

AddPowerPage::AddPowerPage(fl::FeatureLayer& layer) : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  presses_.on("onAddPowerButton", [this](host::PageContainer& c) { onAddPowerButton(c); });
  fl::pages::defineCreationHook(layer_, answers_, std::string("OnCreat_") + kName,
                                guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle AddPowerPage::lifeCycle() {
  return fl::LifeCycle()
      .init([this] { layer_.log("AddPowerPage.onInit"); })
      .unload([this] { layer_.log("AddPowerPage.onUnLoad"); })
      .message([this] { layer_.log("AddPowerPage.onGameMessage"); })
      .load([this](host::PageContainer& c) {
        layer_.log("AddPowerPage.onLoad");
        c.loadCcbiFile("AddPowerPage.ccbi");
        // Hidden until the statuses are known; the execute step shows the two texts again and
        // evaluate picks between mam1 and mam2.
        for (const char* n : {"mAMStatusTxt", "mPMStatusTxt", "mam1", "mam2"}) show(c, n, false);
      })
      .enter([this](host::PageContainer& c) {
        layer_.log("AddPowerPage.onEnter");
        if (!mIsInitData) {
          GetAdventurePowerInfo_pb::OPGetAdventurePower m;
          m.set_version(1);
          fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_GET_ADVENTURE_POWERINFORET_S, OP_pb::OPCODE_GET_ADVENTURE_POWERINFO_C,
                         m, true);
        }
      })
      .execute([this](host::PageContainer& c) {
        // Before the first answer the host's record may hold no real statuses, so nothing is
        // evaluated and no claim type is set.
        if (!mIsInitData) return;
        show(c, "mAMStatusTxt", true);
        show(c, "mPMStatusTxt", true);
        evaluate(c);
      })
      .exit([this] { layer_.log("AddPowerPage.onExit"); });
}

void AddPowerPage::evaluate(host::PageContainer& c) {
  const host::AddPowerInfo& meals = layer_.host().serverData().getUserAdventureDataInfo().addpowerinfo();
  const bool noonEaten = meals.amstatus() >= ALREADY_REWARD;
  const bool eveningEaten = meals.pmstatus() >= ALREADY_REWARD;
  const int h = layer_.host().deviceClock().now().hour;
  host::Language& lang = layer_.host().language();
  auto label = [&](const char* name, const char* key) { fl::pages::setLabel(layer_, c, name, lang.getString(key)); };
  // mam1 and mam2 are opposites, one of them showing; mAM2 and mPM2 follow mam2 together, for
  // either meal.
  auto canEat = [&](bool yes) {
    show(c, "mam2", yes);
    show(c, "mam1", !yes);
    show(c, "mAM2", yes);
    show(c, "mPM2", yes);
  };
  int type = CAN_NOT_ADD;
  show(c, "mAM2", false);
  show(c, "mPM2", false);
  if (h < AMSTART_TIME) {
    label("mAMStatusTxt", "@TimeIsNot");
    label("mPMStatusTxt", "@TimeIsNot");
    canEat(false);
  } else if (h < AMEND_TIME) {
    // The start hour counts and the end hour does not: from 12:00 to 12:59 h is 12. An uneaten
    // noon meal then gives @TimeUp and AM_ADD, while at 13:00 the label becomes @TimeOut.
    label("mAMStatusTxt", noonEaten ? "@AlreadyAddPower" : "@TimeUp");
    label("mPMStatusTxt", "@TimeIsNot");
    canEat(!noonEaten);
    if (!noonEaten) type = AM_ADD;
  } else {
    label("mAMStatusTxt", noonEaten ? "@AlreadyAddPower" : "@TimeOut");
    // From hour 13 to 17 the type stays CAN_NOT_ADD, and mAM2 and mPM2 stay hidden from the top of
    // the function.
    if (h < PMSTART_TIME) {
      // Between the windows the nodes keep what they showed.
      label("mPMStatusTxt", "@TimeIsNot");
    } else if (h < PMEND_TIME) {
      label("mPMStatusTxt", eveningEaten ? "@AlreadyAddPower" : "@TimeUp");
      canEat(!eveningEaten);
      if (!eveningEaten) type = PM_ADD;
    } else {
      label("mPMStatusTxt", eveningEaten ? "@AlreadyAddPower" : "@TimeOut");
      canEat(false);
    }
  }
  c.setField(kAddType, host::Value(type));
}

void AddPowerPage::onAddPowerButton(host::PageContainer& c) {
  layer_.log("AddPowerPage.onAddPowerButton");
  const auto type = fl::toInteger<int>(c.getField(kAddType));
  // A field that yields no whole number gives an empty optional, which differs from both meals, so
  // the press ends here.
  if (type != AM_ADD && type != PM_ADD) return;
  show(c, "mam2", false);
  show(c, "mam1", true);
  show(c, "mAM2", false);
  show(c, "mPM2", false);
  AddPower_pb::OPAddPower m;
  m.set_typeid_(1);
  fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_ADD_POWERRET_S, OP_pb::OPCODE_ADD_POWER_C, m, true);
  // The meal shows as eaten at once, without waiting for the answer.
  host::AddPowerInfo* meals = layer_.host().serverData().getUserAdventureDataInfo().mutable_addpowerinfo();
  // evaluate reads these same statuses, so its next run puts the type back to CAN_NOT_ADD and a
  // further press sends nothing.
  if (type == AM_ADD) meals->set_amstatus(ALREADY_REWARD);
  else meals->set_pmstatus(ALREADY_REWARD);
}

void AddPowerPage::declareAnswers() {
  answers_.on<GetAdventurePowerInfo_pb::OPGetAdventurePowerRet>(
      OP_pb::OPCODE_GET_ADVENTURE_POWERINFORET_S,
      [this](host::PageContainer& c, const GetAdventurePowerInfo_pb::OPGetAdventurePowerRet& m) {
        if (m.amstatus() < ALREADY_REWARD) show(c, "mam2", true);
      })
      // Once answered, later visits of the run rely on the host's record.
      .records([this](const GetAdventurePowerInfo_pb::OPGetAdventurePowerRet&) { mIsInitData = true; });
  // Heard only for the meal just claimed; the answer ends it.
  answers_.onceAsked<AddPower_pb::OPAddPowerRet>(OP_pb::OPCODE_ADD_POWERRET_S,
                                                 [this](host::PageContainer& c, const AddPower_pb::OPAddPowerRet&) {
                                                   layer_.host().messageBox().Msg_Box_Lan("@AdventureAddPowerSuccess");
                                                   answers_.answered(c, OP_pb::OPCODE_ADD_POWERRET_S);
                                                 })
      // The answer's power is the player's power total after the meal, also
      // when the page has been left.
      .records([this](const AddPower_pb::OPAddPowerRet& m) {
        // An answer without the field leaves the stored total alone, where reading it regardless
        // would write the field's default.
        if (m.has_power()) layer_.host().serverData().getUserBasicInfo().set_power(m.power());
      });
}

}  // namespace events
