#pragma once
// Pet inheritance: one pet takes over the exp of another for one
// inheritance tool; the receiving pet's card previews the result.
#include <cstdint>
#include <memory>
#include <optional>

#include "PetUpLevel_pb.pb.h"
#include "framework/FeatureLayer.h"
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
  // What an inheritance did to the player's pets, once, from the request it
  // answers: the heir's exp and level, the swallowed pet gone.
  void recordInherited(const PetUpLevel_pb::OPPetUpLevelRet& m, const PetUpLevel_pb::OPPetUpLevel& asked);
  void onInherited(host::PageContainer& c, const PetUpLevel_pb::OPPetUpLevel* asked);
  bool owned(const std::optional<std::int64_t>& id);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  std::shared_ptr<host::PageContainer> before_, after_, ani_;
  // The container while the page is entered, for a redraw by an answer to
  // an earlier visit's request.
  host::PageContainer* container_ = nullptr;
  fl::Guard guard_;
};

}  // namespace pets
