#pragma once
// The host's record types by name only, for headers that pass records by
// pointer or reference; code that reads a record's fields includes
// host/Records.h (host/TableRows.h for table rows alone, host/ResourceSummaries.h for
// resource summaries alone),
// and a header that holds one by value includes the generated header.
namespace host {
class UserBasicInfo;
class ShipTool;
class ShipPartInfo;
class SeaRouteShip;
class FightAttr;
class DiscipleInfo;
class SoulInfo;
class ToolInfo;
class StoneInfo;
class UserEquipInfo;
class SkillInfo;
class PetInfo;
class PetSkillInfo;
class PetSoulInfo;
class PetSkillScrapInfo;
class FateRecord;
class PetBattleInfo;
class VantaformInfo;
class NoxpodInfo;
class EnergyCoreInfo;
class AddPowerInfo;
class AdventureDataInfo;
class AdventureItemInfo;
class SkillBookPart;
class SkillBookInfo;
class UserBattleInfo;
class CabinInfo;
class FriendInfo;
class ResInfo;
class TableItem;

// The store of the player's records (host/ServerDateManager.h).
class ServerDateManager;
template <class Record>
class RecordStore;
}  // namespace host
