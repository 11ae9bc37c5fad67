#pragma once
// The potential training state that outlives the training page: the chosen
// crew member, the teacher level, today's counts and every crew member's
// training potential. The crew picker reads the potentials while it serves
// the training page.
#include <cstdint>
#include <vector>

#include "framework/FeatureLayer.h"

namespace crew {

struct DisciplePotential {
  std::int64_t discipleId = 0;
  std::int64_t trainedValue = 0;
  std::int64_t maxTrainValue = 0;
};

class PotentialTrainFlag final : public fl::Module {
 public:
  static constexpr const char* kName = "PotentialTrainFlag";
  explicit PotentialTrainFlag(fl::FeatureLayer&) {}

  std::int64_t selectedDiscipleId = 0;
  // From 1; 0 when nobody is chosen or the chosen one has no entry.
  int selectedDiscipleIndex = 0;
  int currentLevel = 1;
  int refreshedCount = 0;
  int trainedCount = 0;
  std::vector<DisciplePotential> disciplePotentials;

  // The first entry of that crew member, nullptr when none.
  const DisciplePotential* potentialOf(std::int64_t discipleId) const {
    for (const DisciplePotential& p : disciplePotentials)
      if (p.discipleId == discipleId) return &p;
    return nullptr;
  }
};

}  // namespace crew
