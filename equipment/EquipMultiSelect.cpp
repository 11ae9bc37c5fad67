/*
 * Holds the choice as a vector plus a count: tap toggles an id in a copy from chosen(), stores
 * both back and redraws the marks.
 */
#include "equipment/EquipMultiSelect.h"

#include <algorithm>

#include "equipment/EquipText.h"

namespace fl::equip {

std::vector<std::int64_t> EquipMultiSelect::chosen() const {
  // Clamped so the iterators stay in range: a count of 7 over 3 stored ids gives 3.
  const auto n = static_cast<std::size_t>(std::clamp(curContentsNum, 0, static_cast<int>(mSelectedContents.size())));
  return {mSelectedContents.begin(), mSelectedContents.begin() + static_cast<std::ptrdiff_t>(n)};
}

bool EquipMultiSelect::isChosen(std::int64_t id) const {
  const auto c = chosen();
  return std::find(c.begin(), c.end(), id) != c.end();
}

void EquipMultiSelect::tap(std::int64_t id) {
  std::vector<std::int64_t> c = chosen();
  if (auto it = std::find(c.begin(), c.end(), id); it != c.end()) {
    c.erase(it);
  } else if (static_cast<int>(c.size()) < mSelectedContentsSize) {
    c.push_back(id);
  } else {
    // With five chosen, a further id changes nothing.
    message(layer_, "@PetSkillOverSelect");
    return;
  }
  mSelectedContents = c;
  curContentsNum = static_cast<int>(c.size());
  redrawMarks();
}

}  // namespace fl::equip
