#pragma once
// Founding an alliance: the player types the name into the host's input box,
// the page checks it and asks the server, and a founded alliance is entered
// at once.
#include <optional>
#include <string>

#include "LeagueStruct_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace alliance {

class LianMengCreatePage final : public fl::Module {
 public:
  static constexpr const char* kName = "LianMengCreatePage";
  static constexpr const char* kLayout = "LianMengCreate.ccbi";
  // The longest name, in characters as the host counts them.
  static constexpr int kNameMax = 7;

  explicit LianMengCreatePage(fl::FeatureLayer& layer);

  // The last name that passed the input checks; kept for the whole run.
  const std::optional<std::string>& inputName() const { return inputName_; }

 private:
  fl::LifeCycle lifeCycle();
  void onInput(host::PageContainer& c);
  void onInputEnter(host::PageContainer& c);
  void onOK(host::PageContainer& c);
  void onAnswer(const LeagueStruct_pb::OPCreateLeaguaRet& answer);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  std::optional<std::string> inputName_;
  // Connected to the host's text input between the name field's tap and the
  // page's unload.
  bool inputConnected_ = false;
  fl::Guard guard_;
};

}  // namespace alliance
