/*
 * Asks the player yes-or-no questions in one dialog. A question arrives through show, called
 * directly or by one of the two hooks, and waits in the members until draw copies it into the
 * labels: at once if the dialog is open, otherwise on load after the push. A press ends in answer,
 * which runs the callback first and pops the page afterwards. The opening number kept by showing_
 * tells both answer and withdraw whether a newer question has taken over the dialog.
 */
#include "framework/pages/DecisionPage.h"

#include "framework/pages/PageKit.h"

namespace fl {

DecisionPage::DecisionPage(FeatureLayer& layer) : layer_(layer), presses_(layer, kName) {
  presses_.confirm("onYes", [this] { answer(true); });
  presses_.close("onNo", [this] { answer(false); });
  presses_.close("onClose", [this] { answer(false); });
  layer_.setHook("luaCreat_DecisionPage", [this](const host::Args& args) -> host::Value {
    if (host::PageContainer* c = pages::creationContainer(args))
      c->registerFunctionHandler(guard_.wrap(presses_.routed(lifeCycle())));
    return {};
  });
  layer_.setHook("ShowDecisionPage", [this](const host::Args& a) -> host::Value {
    host::Value func = pages::arg(a, 1);
    show(pages::textArg(pages::arg(a, 0)).value_or(""),
         func.isFunction() ? Callback([func](bool yes) { func({host::Value(yes)}); }) : nullptr,
         pages::textArg(pages::arg(a, 2)).value_or(""));
    return {};
  });
  layer_.setHook("ShowDecisionPageWithBtnTex", [this](const host::Args& a) -> host::Value {
    host::Value func = pages::arg(a, 3);
    // Captions are stored before show, because show may draw straight away on an open dialog and
    // draw uses them up.
    yesTex = pages::textArg(pages::arg(a, 1));
    noTex = pages::textArg(pages::arg(a, 2));
    show(pages::textArg(pages::arg(a, 0)).value_or(""),
         func.isFunction() ? Callback([func](bool yes) { func({host::Value(yes)}); }) : nullptr);
    return {};
  });
}

int DecisionPage::show(const std::string& tex, Callback func, const std::string& title) {
  mDecisionTex = tex;
  mDecisionCallBack = std::move(func);
  mDecisionTitle = title;
  // Counted even when the dialog is already open: answer compares the number around its callback,
  // and would otherwise pop a question asked from inside it.
  showing_.opened();
  if (host::PageContainer* open = showing_.container())
    draw(*open);
  else
    pages::pushPageNow(layer_, kName);
  return showing_.openings();
}

int DecisionPage::showWithBtnTex(const std::string& tex, const std::string& yes, const std::string& no,
                                 Callback func) {
  yesTex = yes;
  noTex = no;
  return show(tex, std::move(func));
}

void DecisionPage::withdraw(int question) {
  // If question 3 was followed by question 4, withdraw(3) sees 4 and leaves the dialog alone. The
  // callback of a withdrawn question is dropped without being called.
  if (question != showing_.openings() || !showing_.container()) return;
  mDecisionTex.clear();
  mDecisionCallBack = nullptr;
  pages::popPageNow(layer_, kName);
}

fl::LifeCycle DecisionPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) { onLoad(c); })
      .enter([this](host::PageContainer& c) { showing_.shown(c); })
      .exit([this] { showing_.gone(); })
      .unload([this] { showing_.gone(); });
}

void DecisionPage::onLoad(host::PageContainer& c) {
  c.loadCcbiFile(kLayout);
  // The file just loaded brings its own captions, so those saved from an earlier load no longer
  // apply.
  layoutYes_.reset();
  layoutNo_.reset();
  draw(c);
}

void DecisionPage::draw(host::PageContainer& c) {
  const int width = pages::settingNumber(layer_, "DecisionPageLineWidth").value_or(0);
  pages::setLabel(layer_, c, "mDecisionTex", pages::autoReturn(layer_, pages::str(layer_, mDecisionTex), width));
  pages::setLabel(layer_, c, "mDecisionTittle", pages::langString(layer_, mDecisionTitle));
  // The captions serve one showing only: a showing without its own gets the
  // layout's back.
  auto caption = [&](const char* name, std::optional<std::string>& given, std::optional<std::string>& layout) {
    host::Label* label = c.getVarLabelBMFont(name);
    if (given) {
      // Saved only once: with "Yes" in the layout and showings captioned "Buy" then "Sell", "Yes"
      // stays saved and comes back at the next showing without a caption.
      if (label && !layout) layout = label->getString();
      pages::setLabel(layer_, c, name, *given);
    } else if (layout) {
      pages::setLabel(layer_, c, name, *layout);
      layout.reset();
    }
  };
  caption("mYesTex", yesTex, layoutYes_);
  caption("mNoTex", noTex, layoutNo_);
  yesTex.reset();
  noTex.reset();
}

void DecisionPage::answer(bool yes) {
  // The callback runs while the dialog is still on the stack.
  const int opening = showing_.openings();
  // Runs a copy, since the callback may call show, which replaces mDecisionCallBack while it is
  // still running.
  if (Callback cb = mDecisionCallBack) cb(yes);
  // The callback asked again: the dialog stays, with the new question.
  if (showing_.openings() != opening) return;
  mDecisionTex.clear();
  mDecisionCallBack = nullptr;
  pages::popPageNow(layer_, kName);
}

}  // namespace fl
