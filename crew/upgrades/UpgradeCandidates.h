#pragma once
// What the awakening picker and the evolution, super-evolution and rebirth
// pickers share about their candidates: the records the panel's filter lets
// through, a candidate row, the one mark, and the checks of confirm.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "crew/growth/PickerList.h"
#include "framework/FeatureLayer.h"
#include "host/RecordTypes.h"

namespace crew {

// Every crew record the player owns, in the store's order.
std::vector<host::DiscipleInfo> allCrewRecords(host::ServerDateManager& data);
// The player's record of the card of each listed record the filter passes
// (every record without a filter); a card he does not own gives none.
std::vector<host::DiscipleInfo> ownedCandidates(host::ServerDateManager& data, const std::vector<host::DiscipleInfo>& list,
                                                const std::function<bool(const host::DiscipleInfo&)>& filter);
// The player's record of the server id of each listed record the filter
// passes, read afresh, each once; a member he no longer holds gives none. So
// two members of one card are two candidates.
std::vector<host::DiscipleInfo> ownedMembers(host::ServerDateManager& data, const std::vector<host::DiscipleInfo>& list,
                                             const std::function<bool(const host::DiscipleInfo&)>& filter);

// The candidates that meet both requirements first, then the others, each
// group in the order `less` gives; candidates it ties keep their order.
template <class Row, class Less>
std::vector<Row> eligibleFirst(std::vector<Row> eligible, std::vector<Row> others, Less less) {
  std::stable_sort(eligible.begin(), eligible.end(), less);
  std::stable_sort(others.begin(), others.end(), less);
  eligible.insert(eligible.end(), others.begin(), others.end());
  return eligible;
}

// What a candidate row shows besides the crew member's card.
struct CandidateLook {
  bool eligible = false;
  // The two requirement lines, each shown only while it is not met.
  std::string levelText, breakLevelText;
  bool levelShort = false, breakLevelShort = false;
};
// The card's picture, frame and quality, the name, level and value, the
// availability mark and the requirement lines; controls the row lacks are skipped.
void drawCandidate(fl::FeatureLayer& layer, host::PageContainer& cell, const host::DiscipleInfo& crew,
                   const CandidateLook& look);

// The one mark of a candidate list: the marked server id (0 for none) and the
// cell that shows it, drawn again from the id on every refresh so that a
// recycled cell never keeps the mark of a row it no longer shows.
void drawCandidateMark(PickerList& view, host::PageContainer& cell, std::int64_t rowId, std::int64_t markedId,
                       host::PageContainer*& markedCell);
// A tap on the marked row takes the mark off; on another row moves it there.
void tapCandidate(PickerList& view, host::PageContainer& cell, std::int64_t rowId, std::int64_t& markedId,
                  host::PageContainer*& markedCell);

// A marked crew member bound as a host or as a doll cannot be taken: its
// message shows, and true is returned.
bool refusedAsBound(fl::FeatureLayer& layer, std::int64_t markedId, const std::string& hostKey,
                    const std::string& dollKey);
// Back to the activity hub, on the page of that type.
void returnToHub(fl::FeatureLayer& layer, int adventurePageType);

}  // namespace crew
