#pragma once
// The host's energy core services: the view of an owned core or of a core
// type (EnergyCore), the mergeable-type table (EnergyCoreTableManager), the
// fusion coefficients (EnergyCoreFusionTableManager), the level parameters
// (EnergyCoreLevelParamManager), and the host's core info, upgrade and
// chooser pages.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace host {

// The EnergyCore view, made from an owned core's id, or from a core type when
// the flag is true.
struct EnergyCoreView {
  std::int64_t id = 0;  // the record id; 0 for a view of a type
  int type = 0;         // the core type (its item id)
  std::string name;
  int quality = 0;
  std::string iconPic;
  std::string dynamicPic = "none";  // an animated picture's layout, or "none"
  std::string frameNormal, frameSelected;  // getFrameNormalSpirte, getFrameSelectedSpirte
  std::string qualityImage;                // getQualityImageFile(false)
  bool isFusionCore = false;
  int level = 0;
  std::int64_t exp = 0;
  std::int64_t value = 0;  // getEnergyCoreValue
  // getInitFightAttrIdByIndex(0 and 1): the attributes the core has; 0 absent.
  int attrIds[2] = {0, 0};
  std::int64_t initAttrValues[2] = {0, 0};  // getInitFightAttrValueByIndex
  std::string attrIcons[2];                 // getFightAttrIconByIndex
  std::map<int, std::int64_t> attrValues;   // getFightAttrValueById; 0 when absent
  std::string carriedBy;                    // getCarriedBy: empty when nobody carries it
  bool canUpgradeLevel = false;
  int maxLevel = 0;
  int mergeCost = 0;
  int mergeLimit = 0;  // -1: no limit

  std::int64_t getFightAttrValueById(int attrId) const {
    auto v = attrValues.find(attrId);
    return v == attrValues.end() ? 0 : v->second;
  }
};

class EnergyCoreServices {
 public:
  virtual ~EnergyCoreServices() = default;
  // nullopt when no record (or, by type, no type row) has the id.
  virtual std::optional<EnergyCoreView> energyCore(std::int64_t id, bool byType) = 0;
  // getCanMergeCount / getCanMergeEnergyCoreIdByIndex (from 0; 0 past the end).
  virtual int getCanMergeCount() = 0;
  virtual int getCanMergeEnergyCoreIdByIndex(int index) = 0;
  // The experience coefficient of fusing into the target type.
  virtual double getEnergyCoreFusionWreckById(int targetType) = 0;
  virtual int getlevelByCoreIDAndExp(int type, double exp) = 0;
  virtual std::int64_t getFightAttrValueByIndex(int type, int level, int index) = 0;
  // showEnergyCorePage of EnergyCoreInfoPage.
  virtual void showEnergyCorePage(std::int64_t id, bool byType, bool flag) = 0;
  // showEnergyCoreUpgradePage of EnergyCoreUpgradePage.
  virtual void showEnergyCoreUpgradePage(std::int64_t coreId) = 0;
  // The fusion choosers: the target chooser writes "FusionCoreItemId"; the
  // material chooser reads "CurrentChooseFusionType" and writes
  // "FusionMainCoreId" or "FusionSubCoreId".
  virtual void showFusionChoosePage() = 0;
  virtual void showEnergyCoreFusionChoosePage() = 0;
};

}  // namespace host
