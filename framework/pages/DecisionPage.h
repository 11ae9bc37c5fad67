#pragma once
// The yes-or-no question popup. The caller stores the question, the callback
// and a title, then the page is pushed; the texts are set on load, which the
// host runs afresh on every showing.
#include <functional>
#include <optional>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace fl {

class DecisionPage final : public Module {
 public:
  static constexpr const char* kName = "DecisionPage";
  static constexpr const char* kLayout = "Decision.ccbi";
  using Callback = std::function<void(bool yes)>;

  explicit DecisionPage(FeatureLayer& layer);

  // ShowDecisionPage: the question (a key or a finished text), the callback
  // and the title's key; pushes the page. Returns the question's number.
  int show(const std::string& tex, Callback func = nullptr, const std::string& title = "");
  // ShowDecisionPageWithBtnTex: two button captions for this one showing.
  int showWithBtnTex(const std::string& tex, const std::string& yesTex, const std::string& noTex,
                     Callback func = nullptr);
  // A question that lapses: the dialog closes, unanswered, only while it still
  // shows that question; one asked since keeps the dialog.
  void withdraw(int question);

  std::string mDecisionTex;
  Callback mDecisionCallBack;
  std::string mDecisionTitle;
  std::optional<std::string> yesTex;
  std::optional<std::string> noTex;

 private:
  fl::LifeCycle lifeCycle();
  void onLoad(host::PageContainer& c);
  void draw(host::PageContainer& c);
  void answer(bool yes);

  FeatureLayer& layer_;
  Presses presses_;
  Guard guard_;
  pages::OneShowing showing_;
  // The layout's own captions, kept while a showing's captions replace them.
  std::optional<std::string> layoutYes_, layoutNo_;
};

}  // namespace fl
