#pragma once
// Pet inheritance: one pet takes over the exp of another for one
// inheritance tool; the receiving pet's card previews the result.
#include <cstdint>
#include <memory>
#include <optional>

#include "PetUpLevel_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/LeftWaiting.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"
#include "pets/PetGrowthData.h"

namespace pets {

class PetInheritPage final : public fl::Module, public PetInheritDataOwner {
 public:
  static constexpr const char* kName = "PetInheritPage";
  static constexpr const char* kLayout = "PetRaiseInherit.ccbi";
  static constexpr const char* kAnimLayout = "PetRaiseEvolutionAnim.ccbi";
  explicit PetInheritPage(fl::FeatureLayer& layer);

  PetInheritData& petInheritData() override { return data; }
  PetInheritData data;

  // True when the swallowed pet's exp carries the receiver to its level cap
  // (or it stands there already).
  bool reachesCap(std::int64_t inheritId, std::int64_t swallowedId);

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void draw(host::PageContainer& c);
  void onChooseInherit();
  void onChooseSwallowed();
  void onInherit();
  void send();
  void onInherited(host::PageContainer& c, const PetUpLevel_pb::OPPetUpLevelRet& m,
                   const PetUpLevel_pb::OPPetUpLevel* asked);
  bool owned(const std::optional<std::int64_t>& id);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  std::shared_ptr<host::PageContainer> before_, after_, ani_;
  fl::Guard guard_;
  // The inheritance asked and not answered yet. It outlives the page's exit
  // (a trip to a chooser is one), so that an answer that comes once the page
  // was opened again acts on the pets its request named.
  fl::pages::LastAsked<PetUpLevel_pb::OPPetUpLevel> lastInheritance_;
};

}  // namespace pets
