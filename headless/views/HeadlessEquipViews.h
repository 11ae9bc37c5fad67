#pragma once
// The headless host's equipment views, stone table and sound effects.
//
// The Equip view of a record takes its numbers from the record (level, refine
// progress and cap, in battle, lock flag, sockets) and its name, icon, kind and
// quality from the row of "EquipTableManager" with the record's item id. The
// main value is the record's property of the kind's main attribute (kind 1
// attack 2, kind 2 defence 3, kind 3 health 1; any other kind its lowest
// property); getEquipValue is the sum of all its properties. The carrier is the
// crew member whose id is the record's battleId, named by its
// "DiscipleTableManager" row. Pictures are files named after their values.
#include <string>

#include "host/EquipViews.h"

namespace headless {

class HeadlessHostImpl;

class HEquipServices final : public host::EquipViews,
                             public host::StoneTableManager,
                             public host::SoundManager,
                             public host::EquipFragmentManager,
                             public host::EquipHandInfoPage {
 public:
  // Socket statuses of the headless stone table.
  static constexpr int kLocked = 1, kOpened = 2, kInlaid = 3;

  explicit HEquipServices(HeadlessHostImpl& host) : host_(host) {}

  host::EquipView equip(std::int64_t id) const override;
  std::string getContentSelectedSpirte(const std::string& state) const override {
    return "row_selected_" + state + ".png";
  }
  std::string getContentUnselectedSpirte(const std::string& state) const override {
    return "row_unselected_" + state + ".png";
  }

  std::optional<host::StoneItem> getStoneStatusItemBySign(const std::string& sign) const override;
  std::optional<host::StoneItem> getStoneItemBySign(const std::string& sign) const override;
  std::optional<host::StoneItem> getStoneItemByID(int stoneId) const override;
  std::optional<host::StoneItem> getStoneColorItemBySign(const std::string& sign) const override;
  std::optional<host::StoneItem> getStoneColorItemByStatus(int color) const override;

  // Recorded in order, and logged so that a transcript shows it.
  void playEffect(const std::string& file) override;
  void playMusic(const std::string& file) override;
  void playGeneralMusic() override;

  // Forge entries are the rows of "EquipFragmentManager" (pieceConsume, pieceTarget).
  std::optional<host::ForgeEntry> getItemByID(int itemId) const override;
  // Logged as "EquipHandInfoPage showEquipPage ID FLAG".
  void showEquipPage(int itemId, bool flag) override;

 private:
  HeadlessHostImpl& host_;
};

}  // namespace headless
