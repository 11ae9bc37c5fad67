/*
 * Takes a name for a new alliance, sends the request to found it and handles the answer. The name
 * passes from the input box through onInputEnter, which checks its characters, into inputName_,
 * and onOK checks its length before asking. The answer has two readers: the recording part updates
 * the model and the gold, while onAnswer shows a refusal or moves on to the main page. inputName_
 * outlives an unload, but inputConnected_ does not.
 */
#include "alliance/LianMengCreatePage.h"

#include "host/Records.h"
#include "OP_League_pb.pb.h"
#include "alliance/LianMeng.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace alliance {

LianMengCreatePage::LianMengCreatePage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  layer_.require(LianMeng::kName);
  answers_
      .onceAsked<LeagueStruct_pb::OPCreateLeaguaRet>(OP_League_pb::OPCODE_CREATE_LEAGUARET_S,
                                                     [this](const auto& m) { onAnswer(m); })
      // The new alliance and the gold it cost, whether or not the page still stands.
      .records([this](const LeagueStruct_pb::OPCreateLeaguaRet& answer) {
        // Any status but 1 leaves both the model and the gold untouched.
        if (answer.status() != 1) return;
        LianMeng* model = layer_.module<LianMeng>();
        if (!model) return;
        // The thirteen fields, and the two optional ones only when present;
        // the alliance flag comes with the next alliance-info answer.
        if (answer.has__leaguabaseinfo()) takeLeaguaBase(model->LeaguaBaseInfo, answer._leaguabaseinfo());
        // The answer carries the new total, so it is set and not subtracted.
        if (answer.has_goldcoins()) layer_.host().serverData().getUserBasicInfo().set_goldcoins(answer.goldcoins());
      });
  presses_.on("onLMInput", [this](host::PageContainer& c) { onInput(c); })
      .confirm("onOK", [this](host::PageContainer& c) { onOK(c); })
      .close("onClose", [this] { fl::pages::postPopPage(layer_, kName); });
  fl::pages::defineQuietCreationHook(
      layer_, answers_,
      guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle LianMengCreatePage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        // A name accepted on an earlier visit is shown again, and onOK can send it without new
        // input.
        fl::pages::setTTFLabel(layer_, c, "mLianMengInput", inputName_.value_or(""));
      })
      .unload([this](host::PageContainer& c) {
        inputConnected_ = false;
        layer_.host().social().removeLibOS(c);
      })
      .on("luaInputboxEnter", [this](host::PageContainer& c) { onInputEnter(c); });
}

void LianMengCreatePage::onInput(host::PageContainer& c) {
  // Set before the box opens, because onInputEnter ignores text that arrives while the flag is
  // down. The registration below is taken back on unload.
  inputConnected_ = true;
  layer_.host().social().registerLibOS(c);
  layer_.host().os().showInputbox(c, 0, "");
}

void LianMengCreatePage::onInputEnter(host::PageContainer& c) {
  // Only the input this page opened counts.
  if (!inputConnected_) return;
  // No text at all counts as the empty text, which is refused.
  const host::Value input = c.getField("inputText");
  const std::string text = input.isString() ? input.asString() : std::string();
  host::Host& h = layer_.host();
  // A refused text leaves the name accepted before it in place, both in inputName_ and on the
  // label.
  if (text.empty() || h.textCheck().isStringHasUTF8mb4(text) || !h.textCheck().isStringOK(text)) {
    h.messageBox().Msg_Box_Lan("@NameHaveForbbidenChar");
    return;
  }
  inputName_ = text;
  fl::pages::setTTFLabel(layer_, c, "mLianMengInput", text);
}

void LianMengCreatePage::onOK(host::PageContainer& c) {
  host::Host& h = layer_.host();
  if (!inputName_) {
    h.messageBox().Msg_Box_Lan("@LianMengCreat_InputName");
    return;
  }
  // A name of exactly kNameMax characters passes. The length is tested only here, so a longer name
  // can already stand on the label.
  if (h.maths().calculateStringCharacters(*inputName_) > kNameMax) {
    h.messageBox().Msg_Box_Lan("@LianMengCreat_InputName_Limit");
    return;
  }
  LeagueStruct_pb::OPCreateLeagua m;
  m.set_leaguaname(*inputName_);
  fl::pages::ask(layer_, answers_, c, OP_League_pb::OPCODE_CREATE_LEAGUARET_S, OP_League_pb::OPCODE_CREATE_LEAGUA_C, m,
                 true);
}

void LianMengCreatePage::onAnswer(const LeagueStruct_pb::OPCreateLeaguaRet& answer) {
  host::MessageBoxPage& box = layer_.host().messageBox();
  // Only status 1 gets past the switch. After a refusal the page stays open for another name, and
  // an unknown status ends without a message.
  switch (answer.status()) {
    case 1: break;
    case 2: box.Msg_Box_Lan("@LianMengCreat_NameRepeat"); return;
    case 3: box.Msg_Box_Lan("@LianMengCreat_HasLeagua"); return;
    case 4: box.Msg_Box_Lan("@LianMengCreat_LowLevelorGoldcoins"); return;
    default: return;
  }
  LianMeng* model = fl::pages::need<LianMeng>(layer_, kName);
  // Without the model the page is not closed, since there would be no main page to go to from
  // here.
  if (!model) return;
  fl::pages::postPopPage(layer_, kName);
  model->LianMeng_gotoMainPage();
}

}  // namespace alliance
