#pragma once
// The pet-skill popup: one skill with its attributes, the opener's change
// action (or close) and the skill upgrade.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "framework/pages/PageKit.h"

namespace pets {

struct ShowPetSkillInfo {
  std::int64_t SkillId = 0;
  bool isItemID = false;
  std::string callBackPageName;  // the page the skill upgrade returns to
  bool needChange = false;
  std::function<void(std::int64_t)> changeAction;
  std::string ChangeText;
};

class PetSkillInfoPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetSkillInfoPage";
  static constexpr const char* kLayout = "SkillInfo.ccbi";
  explicit PetSkillInfoPage(fl::FeatureLayer& layer);

  // Callers open the popup with the skill it shows and, for an opener that
  // wants its own first button, the change action (fl::pages::open).
  using Opening = ShowPetSkillInfo;
  void onOpen(const Opening& opening, host::PageContainer* shown);
  static Opening showing(std::int64_t id, bool isItemID, std::string callBackName) {
    return {id, isItemID, std::move(callBackName), false, nullptr, {}};
  }
  static Opening changing(std::int64_t id, bool isItemID, std::string callBackName,
                          std::function<void(std::int64_t)> action, std::string text) {
    return {id, isItemID, std::move(callBackName), true, std::move(action), std::move(text)};
  }

 private:
  // The host's hooks fill the popup in two calls, the skill then the change.
  void initPetSkillID(std::int64_t id, bool isItemID, std::string callBackName);
  void initPetSkillChange(bool flag, std::function<void(std::int64_t)> action, std::string text);
  void onEnter(host::PageContainer& c);
  void close() { fl::pages::popPageNow(layer_, kName); }
  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  ShowPetSkillInfo data_;
  std::shared_ptr<host::PageContainer> card_;
};

}  // namespace pets
