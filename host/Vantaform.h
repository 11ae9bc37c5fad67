#pragma once
// The host's Vantaform technique services: the view of an owned item or of a
// table kind, and the host's item page.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

// One property row of a view; type 0 marks an empty row.
struct VantaformProp {
  int type = 0;
  double value = 0;
  std::string icon;  // getFightAttrIconByIndex
};

// The Vantaform view, made from an instance id, or from a table item id when
// the flag is true.
struct VantaformView {
  std::int64_t id = 0;  // the instance id; 0 for a view of a table kind
  int itemId = 0;
  std::string name;
  int quality = 0;
  int starLevel = 0;
  int type = 0;  // the kind of line-up slot the item fits
  bool isInBattle = false;
  std::string carriedBy;  // getCarriedBy: empty when none carries it
  double value = 0;       // getVantaformValue
  bool canUpgradeLevel = false;
  std::string iconPic, bodyPic;
  std::string qualityImage;                // getQualityImageFile
  std::string frameNormal, frameSelected;  // getFrameNormalSpirte, getFrameSelectedSpirte
  std::vector<VantaformProp> props;        // getPropTypeSize and the ByIndex operations
};

class VantaformServices {
 public:
  virtual ~VantaformServices() = default;
  // nullopt when no owned item (or, by table id, no kind) has the id.
  virtual std::optional<VantaformView> vantaform(std::int64_t id, bool byItemId = false) = 0;
  // showVantaformPage of VantaformInfoPage.
  virtual void showVantaformPage(std::int64_t id, bool byItemId, bool flag) = 0;
};

}  // namespace host
