#pragma once
// The crew picker: the player chooses one crew member, or in soul mode one
// soul stack, from the list a calling page prepared. Callers fill `list` and
// `status`, take a ticket with `list.open(held)` (or preset `selected` and
// take it with `list.open()`), change the main page to "DiscipleSelect", and
// on their next entry read the choice if `list.confirmedFor(ticket)`. Each
// visit starts from what its caller holds: nothing chosen in an earlier
// visit, or by another caller, is marked.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"
#include "crew/growth/PickerList.h"
#include "host/RecordTypes.h"

namespace crew {

// One row of the crew picker: a crew record, or a soul record in soul mode.
struct PickRow {
  std::int64_t id = 0;  // server id
  int itemid = 0;       // table item id of the kind
  int level = 0;
};
PickRow rowOf(const host::DiscipleInfo& d);
PickRow rowOf(const host::SoulInfo& s);
// Every crew record the player owns, by position from 0.
std::vector<PickRow> allCrew(host::ServerDateManager& data);

class DiscipleList {
 public:
  // A record passes only when the filter gives exactly true.
  using Filter = std::function<host::Value(const PickRow&)>;
  // Whether row a comes before row b; reads `sortDesc` while comparing.
  using Comparator = std::function<bool(const DiscipleList&, const PickRow&, const PickRow&)>;

  // What a caller holds as it opens the picker: the item id of its crew
  // member or soul, and its server id when it knows it; nothing held marks no row.
  struct Held {
    int itemId = 0;
    std::int64_t id = 0;
  };

  // A block whose choice is the caller's to hand over forgets, when it is
  // filled, the choice of the last visit; one kept by its only caller (the
  // Quobble feeding's) keeps it.
  explicit DiscipleList(fl::FeatureLayer& layer, bool choiceFromCaller = false)
      : layer_(layer), choiceFromCaller_(choiceFromCaller) {}

  // The crew or the soul half, as `isSelectingSoul` says.
  void setList(const std::vector<PickRow>& records, const Filter& filter = {}, Comparator sortFunc = {},
               std::optional<bool> descending = {});
  void setDiscipleList(const std::vector<PickRow>& records, const Filter& filter = {}, Comparator sortFunc = {},
                       std::optional<bool> descending = {});
  void setSoulList(const std::vector<PickRow>& records, const Filter& filter = {}, Comparator sortFunc = {},
                   std::optional<bool> descending = {});
  void setSelected(int itemId) { selected = itemId; }

  // The list position (from 0) a cell shows now; nullopt past the end or without a list.
  std::optional<std::size_t> shownRow(const host::PageContainer& cell) const;
  // Whether the row carries the choice: a row of the chosen card and, once a
  // member is named by its server id (handed over, tapped or confirmed), that
  // member's row only, so that two members of one card are never both marked.
  bool isChosen(const PickRow& row) const;
  // The rows in the comparator's order (none without one); rows it ties keep their order.
  void sortRows();
  // The row at a list position (from 1) becomes the choice; none clears it.
  void choose(std::optional<int> position);
  // What confirm leaves: the ids of the row at the position, or 0 and 0.
  void confirmChoice(std::optional<int> position);

  bool sortByLevel(const PickRow& a, const PickRow& b) const;
  bool sortByQualityAndLevel(const PickRow& a, const PickRow& b) const;
  bool sortSoulByQuality(const PickRow& a, const PickRow& b) const;

  // A caller's ticket for the visit it is about to open, which marks what the
  // caller holds: the member of that server id, or without one the card.
  int open(Held held);
  // The same for a caller that preset `selected` itself: the visit marks by
  // that item id alone.
  int open();
  // Whether the visit of that ticket ended in confirm.
  bool confirmedFor(int ticket) const { return ticket != 0 && ticket == confirmedVisit_; }

  std::optional<std::vector<PickRow>> list;
  // Item id of the choice; 0 or none means none.
  std::optional<int> selected;
  // Server id of the confirmed choice; 0 means none.
  std::int64_t selectedId = 0;
  // Server id of the member handed over, or of the row last tapped or
  // confirmed, which tells the members of the chosen card apart; 0 means none.
  std::int64_t markedId = 0;
  Comparator sortFunc;
  bool sortDesc = true;
  bool isSelectingSoul = false;

 private:
  friend class DiscipleSelect;
  void fill(const std::vector<PickRow>& records, const Filter& filter, bool souls, Comparator sortFunc,
            std::optional<bool> descending);

  fl::FeatureLayer& layer_;
  bool choiceFromCaller_;
  int visits_ = 0;
  int confirmedVisit_ = 0;
};

// For each record the filter passes, the player's crew record of that server
// id, read afresh; a record he no longer holds gives the first of its kind,
// and a kind he owns none of gives no row. Each record is listed once.
std::vector<PickRow> ownedCrewRows(host::ServerDateManager& data, const std::vector<PickRow>& records,
                                   const DiscipleList::Filter& filter);
// The level first, then the server id, each in the direction.
bool byLevelThenId(const PickRow& a, const PickRow& b, bool descending);

struct PickerStatus {
  std::optional<std::string> prevPage;
  std::optional<std::string> title;
  void markPrevPage(std::string pageName, std::optional<std::string> titleKey) {
    prevPage = std::move(pageName);
    title = std::move(titleKey);
  }
  // After confirm: the main page changes back to the caller's page, the hub
  // when none was marked.
  void returnToCaller(fl::FeatureLayer& layer) const;
};

// The one-choice crew list of the crew picker, and of a picker that keeps a
// block of its own on the same layout (the Quobble feeding's): the list, the
// row that carries the choice, the build, the marks and the tap.
class CrewChoiceList {
 public:
  CrewChoiceList(fl::FeatureLayer& layer, DiscipleList& block, int cells) : block_(block), view_(layer, cells) {}

  // Where the empty list's button and the rows send their events; set once by the page.
  void setHandlers(host::PageContainer::EventHandler page, host::PageContainer::EventHandler row);
  // A visit begins: the list opens, no row is remembered, the rows are built.
  void enter(host::PageContainer& c, const std::optional<std::string>& title);
  // A visit left without confirm leaves the block's choice as the visit found it.
  void leave(host::PageContainer& c);
  // The order button: the other direction, the rows built again.
  void reorder(host::PageContainer& c, const std::optional<std::string>& title);
  // A drawn row's mark; the row is remembered when it carries the choice.
  void drawMark(host::PageContainer& cell, std::size_t at);
  void tap(host::PageContainer& cell);
  // The remembered row becomes the block's confirmed choice, or none.
  void confirm() {
    block_.confirmChoice(current_);
    confirmed_ = true;
  }

 private:
  void rebuild(host::PageContainer& c, const std::optional<std::string>& title);

  DiscipleList& block_;
  PickerList view_;
  // The row that carries the choice, as a list position from 1.
  std::optional<int> current_;
  // The block's choice as the visit found it, and whether the visit confirmed.
  std::optional<int> foundSelected_;
  std::int64_t foundMarkedId_ = 0;
  bool confirmed_ = false;
  host::PageContainer::EventHandler pageHandler_, rowHandler_;
};

class DiscipleSelect final : public fl::Module {
 public:
  static constexpr const char* kName = "DiscipleSelect";
  static constexpr const char* kLayout = "MemberReplace.ccbi";
  static constexpr const char* kRowLayout = "MemberReplaceContent.ccbi";
  static constexpr const char* kPotentialKey = "PotentialTrainSelectDisciple";

  explicit DiscipleSelect(fl::FeatureLayer& layer);

  DiscipleList list;
  PickerStatus status;  // DiscipleSelectStatus

 private:
  fl::LifeCycle lifeCycle();
  void drawRow(host::PageContainer& cell);
  void confirm();

  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  CrewChoiceList choice_;
  fl::Guard guard_;
};

}  // namespace crew
