#pragma once
// The headless host's Vantaform services.
//
// A view joins the record (data Vantaform: itemId, quality, starLevel,
// fightAttrs as the property rows, carrierId, value) with the row of
// "VantaformTableManager" of its kind (name, iconPic, bodyPic, type,
// maxStarLevel; its quality for a view by table id). The carrier is the crew
// record of carrierId, named by its "DiscipleTableManager" row; another star
// can be added while the star level is below the row's maxStarLevel. A
// property's icon is "attr_T.png". The item page logs what it is asked.
#include "host/Vantaform.h"

namespace headless {

class HeadlessHostImpl;

class HVantaformServices final : public host::VantaformServices {
 public:
  explicit HVantaformServices(HeadlessHostImpl& host) : host_(host) {}

  std::optional<host::VantaformView> vantaform(std::int64_t id, bool byItemId = false) override;
  void showVantaformPage(std::int64_t id, bool byItemId, bool flag) override;

 private:
  HeadlessHostImpl& host_;
};

}  // namespace headless
