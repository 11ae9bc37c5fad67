#pragma once
// The host's resources: what a reward or cost of a type and id is (name,
// icon, quality), and the quality frames and row images it draws.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "host/ResourceSummaries.h"
#include "host/Services.h"

namespace headless {

class HResources final : public host::ResManager, public host::Frames {
 public:
  // ResManager
  std::optional<host::ResInfo> getResInfoByTypeAndId(int type, int id, std::int64_t count) const override;
  int getResMainType(int type) const override { return type > 10000 ? type / 1000 : type; }
  // Frames
  std::string getFrameNormalSpirte(int q) const override { return "frame_normal_" + std::to_string(q) + ".png"; }
  std::string getFrameSelectedSpirte(int q) const override { return "frame_selected_" + std::to_string(q) + ".png"; }
  std::string getQualityImageFile(int q) const override { return "quality_" + std::to_string(q) + ".png"; }
  std::string getContentSelectedSpirte(const std::string& style) const override { return "row_selected_" + style + ".png"; }
  std::string getContentUnselectedSpirte(const std::string& style) const override { return "row_unselected_" + style + ".png"; }

  host::ResInfo& resInfo(int type, int id);

 private:
  std::map<std::pair<int, int>, host::ResInfo> res_;
};

}  // namespace headless
