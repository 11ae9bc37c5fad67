/*
 * Adds the equipment modules to the registry, from which the feature layer gets them.
 */
#include "equipment/Register.h"

#include "equipment/EquipMapPieceExchangePage.h"
#include "equipment/EquipMultiSelect.h"
#include "equipment/EquipPromotion.h"
#include "equipment/EquipQuenDecompose.h"
#include "equipment/EquipQuenEvolution.h"
#include "equipment/EquipQuenSynthesis.h"
#include "equipment/EquipQuenchPage.h"
#include "equipment/EquipQuenchTitle.h"
#include "equipment/EquipSelect.h"
#include "equipment/EquipSmelt.h"
#include "equipment/ForgeEquipPiecePage.h"
#include "equipment/ForgeEquipToolsPicPage.h"

namespace fl {

// Modules find each other by type through the layer, not through this list. The map picker, for
// example, asks for ForgeEquipPiecePage and leaves the slot unwritten when it gets null, so an
// entry missing here shows up at run time and not in the build.
void registerEquipmentModules(ModuleRegistry& registry) {
  registry.add<equip::EquipSelect>();
  registry.add<equip::EquipMultiSelect>();
  registry.add<equip::EquipPromotion>();
  registry.add<equip::EquipQuenchPage>();
  registry.add<equip::EquipQuenDecompose>();
  registry.add<equip::EquipQuenEvolution>();
  registry.add<equip::EquipQuenSynthesis>();
  registry.add<equip::EquipQuenchTitle>();
  registry.add<equip::EquipQuenDecomposePop>();
  registry.add<equip::EquipSmelt>();
  registry.add<equip::ForgeEquipPiecePage>();
  registry.add<equip::ForgeEquipToolsPicPage>();
  registry.add<equip::EquipMapPieceExchangePage>();
}

}  // namespace fl
