/*
 * Writes granted rewards from protocol messages into the host's player data. A gotRewards call
 * first asks firstApplication whether the same content was already applied during the current
 * packet arrival; if not, apply hands the records of each list to the method for their kind. That
 * method opens the record through read, by generated accessors or by field name, and a take
 * function copies it into the store. Methods for single records can be called directly and make no
 * check for repeats. arrivals_ holds what was applied, and fields_ is the shared cache for reading
 * by name.
 */
#include "framework/common/DropManager.h"

#include <google/protobuf/message.h>

#include <algorithm>
#include <type_traits>

#include "PetBattleArray_pb.pb.h"
#include "PickNoxpod_pb.pb.h"
#include "UserBattleArray_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "framework/common/Fields.h"
#include "framework/common/LuaCompat.h"
#include "host/Records.h"
#include "host/ServerDateManager.h"

namespace fl {

using google::protobuf::Message;
namespace f = fields;
using Push = UserRewards_pb::OPUserRewardRet;

namespace {

// Every field the reward reading names: by its name, and by the accessors of
// the protocol's record types.
namespace rf {
// The first argument is the name a message declares, the second the accessor, which protobuf
// generates in lower case. itemid and itemId share one accessor because record types spell the
// field differently, as do battleid and battleId; reading by name needs the exact spelling.
FL_FIELD(id, id);
FL_FIELD(itemid, itemid);
FL_FIELD(itemId, itemid);
FL_FIELD(level, level);
FL_FIELD(exp, exp);
FL_FIELD(health, health);
FL_FIELD(attack, attack);
FL_FIELD(defence, defence);
FL_FIELD(rp, rp);
FL_FIELD(upgradelevel, upgradelevel);
FL_FIELD(potentiality, potentiality);
FL_FIELD(skill0, skill0);
FL_FIELD(skill1, skill1);
FL_FIELD(skill2, skill2);
FL_FIELD(skill3, skill3);
FL_FIELD(skill4, skill4);
FL_FIELD(battleid, battleid);
FL_FIELD(battleId, battleid);
FL_FIELD(dollId, dollid);
FL_FIELD(dollItemId, dollitemid);
FL_FIELD(hostId, hostid);
FL_FIELD(parasiticExp, parasiticexp);
FL_FIELD(rebirthCount, rebirthcount);
FL_FIELD(count, count);
FL_FIELD(refinexp, refinexp);
FL_FIELD(refinelevel, refinelevel);
FL_FIELD(buffvalue, buffvalue);
FL_FIELD(diamondpercent, diamondpercent);
FL_FIELD(inBattle, inbattle);
FL_FIELD(isLock, islock);
FL_FIELD(pInfo, pinfo);
FL_FIELD(stoneInfo, stoneinfo);
FL_FIELD(type, type);
FL_FIELD(num, num);
FL_FIELD(position, position);
FL_FIELD(status, status);
FL_FIELD(color, color);
FL_FIELD(stoneId, stoneid);
FL_FIELD(quantity, quantity);
FL_FIELD(consume, consume);
FL_FIELD(isborn, isborn);
FL_FIELD(skillId, skillid);
FL_FIELD(partId, partid);
FL_FIELD(evolutionExp, evolutionexp);
FL_FIELD(attrIds, attrids);
FL_FIELD(attrValues, attrvalues);
FL_FIELD(scrapId, scrapid);
FL_FIELD(scrapItemId, scrapitemid);
FL_FIELD(scrapCount, scrapcount);
FL_FIELD(petId, petid);
FL_FIELD(onbattle, onbattle);
FL_FIELD(fates, fates);
FL_FIELD(fateId, fateid);
FL_FIELD(quality, quality);
// The lists and totals of a reward.
FL_FIELD(discipleInfo, discipleinfo);
FL_FIELD(soulInfo, soulinfo);
FL_FIELD(petInfo, petinfo);
FL_FIELD(petSkillInfo, petskillinfo);
FL_FIELD(skillScrapInfo, skillscrapinfo);
FL_FIELD(petSoulInfo, petsoulinfo);
FL_FIELD(petBattle, petbattle);
FL_FIELD(toolInfo, toolinfo);
FL_FIELD(equipInfo, equipinfo);
FL_FIELD(skillInfo, skillinfo);
FL_FIELD(skillBookPartItem, skillbookpartitem);
FL_FIELD(vantaformInfo, vantaforminfo);
FL_FIELD(silver, silver);
FL_FIELD(gold, gold);
}  // namespace rf

// Each kind of record: the protocol's type, read through its accessors, and
// the names a record of any other type is read by.
using DiscipleRecord = UserDiscipleInfo_pb::OPUserDiscipleInfoRet_DiscipleInfo;
using DiscipleNames = f::ByName<rf::id, rf::itemid, rf::level, rf::exp, rf::health, rf::attack, rf::defence, rf::rp,
                                rf::upgradelevel, rf::potentiality, rf::skill1, rf::battleid, rf::dollId,
                                rf::dollItemId, rf::hostId, rf::parasiticExp, rf::rebirthCount>;
using CountedNames = f::ByName<rf::id, rf::itemid, rf::count>;
using SoulRecord = UserSoulInfo_pb::OPUserSoulInfoRet_SoulInfo;
using ToolRecord = UserToolInfo_pb::OPUserToolInfoRet_ToolInfo;
using PetSoulRecord = PetSoulInfo_pb::OPPetSoulInfoRet_PetSoul;
using EquipRecord = UserEquipInfo_pb::OPUserEquipInfoRet_EquipInfo;
using EquipNames = f::ByName<rf::id, rf::itemid, rf::level, rf::refinexp, rf::refinelevel, rf::buffvalue,
                             rf::diamondpercent, rf::inBattle, rf::battleId, rf::isLock, rf::pInfo, rf::stoneInfo>;
using PropertyRecord = UserEquipInfo_pb::OPUserEquipInfoRet_EquipInfo_PropertyInfo;
using PropertyNames = f::ByName<rf::type, rf::num>;
// Every field of the host's stone slot: a slot copies each that the record carries.
using StoneRecord = UserEquipInfo_pb::OPUserEquipInfoRet_EquipInfo_StoneInfo;
using StoneNames = f::ByName<rf::position, rf::type, rf::itemId, rf::num, rf::status, rf::color, rf::stoneId>;
using SkillRecord = UserSkillInfo_pb::OPUserSkillInfoRet_SkillInfo;
using SkillNames = f::ByName<rf::id, rf::itemid, rf::level, rf::quantity, rf::consume, rf::isborn>;
using SkillBookRecord = SkillBookInfo_pb::OPGetSkillBookInfoRet_SkillBookPartItem;
using SkillBookNames = f::ByName<rf::skillId, rf::partId, rf::count>;
using PetRecord = PetInfo_pb::OPPetInfoRet_Pet;
using PetNames = f::ByName<rf::id, rf::itemid, rf::level, rf::exp, rf::evolutionExp, rf::battleid, rf::skill0,
                           rf::attrIds, rf::attrValues>;
using PetSkillRecord = PetSkillInfo_pb::OPPetSkillInfoRet_PetSkill;
using PetSkillNames = f::ByName<rf::id, rf::itemid, rf::level, rf::consume, rf::inBattle>;
using ScrapRecord = PetSkillScrapBuild_pb::SkillScrapInfo;
using ScrapNames = f::ByName<rf::scrapId, rf::scrapItemId, rf::scrapCount>;
using PetBattleRecord = PetBattleArray_pb::OPPetBattleArrayRet_PetBattleArrayInfo;
using PetBattleNames = f::ByName<rf::id, rf::petId, rf::position, rf::skill1, rf::skill2, rf::skill3, rf::skill4,
                                 rf::onbattle, rf::fates, rf::attrIds, rf::attrValues>;
using FateRecord = PetBattleArray_pb::OPPetBattleArrayRet_FateInfo;
using FateNames = f::ByName<rf::fateId, rf::status>;
using VantaformRecord = UserVantaformMoves_pb::VantaformInfo;
using VantaformNames = f::ByName<rf::id, rf::itemid, rf::quality, rf::attrIds, rf::attrValues>;
using SeedRecord = PickNoxpod_pb::NoxpodSeed;
using SeedNames = f::ByName<rf::id, rf::itemId, rf::count>;
using RewardNames = f::ByName<rf::discipleInfo, rf::soulInfo, rf::petInfo, rf::petSkillInfo, rf::skillScrapInfo,
                              rf::petSoulInfo, rf::petBattle, rf::toolInfo, rf::equipInfo, rf::skillInfo,
                              rf::skillBookPartItem, rf::vantaformInfo, rf::silver, rf::gold>;

// A record of the protocol's type T is read through its accessors, any other
// by name; a record known to be a T needs no look at its type.
template <class T, class Names, class Read>
void read(const Message& m, f::FieldCache& cache, Read&& take) {
  // The callback is handed one of two reader types, so it has to be a generic lambda, and its body
  // must compile for both. An unknown message type is not refused: it is read through whichever of
  // the listed names it declares.
  if (const auto* typed = dynamic_cast<const T*>(&m))
    take(f::Typed<T>(*typed));
  else
    take(Names(m, cache));
}
// Chosen by overload resolution when the argument's static type is already T, as for the nested
// records of a typed equipment record.
template <class T, class Names, class Read>
void read(const T& m, f::FieldCache&, Read&& take) {
  take(f::Typed<T>(m));
}

// Whole-number fields copied when the record declares them; a field the
// record does not declare keeps the stored value.
template <class R, class F, class Set>
void copyWhole(const R& r, F field, Set set) {
  // A field that gives no whole number leaves the stored value alone, so a partial record updates
  // just what it brings.
  if (auto v = r.whole(field)) set(*v);
}

// A field that the record may leave out: its value when carried, else the default.
template <class R, class F>
std::int64_t carriedOr(const R& r, F field, std::int64_t fallback) {
  // Unlike copyWhole this yields a value in every case: the fallback when the field is left out,
  // and 0 when it is carried but is no whole number. A stored value is therefore reset by a record
  // that omits the field.
  if (!r.carries(field)) return fallback;
  return r.whole(field).value_or(0);
}

template <class Record>
void insertFightAttr(Record& rec, std::int32_t attrId, double value) {
  // The host keeps one value per attribute: a second insert replaces it.
  for (auto& a : *rec.mutable_fightattrs()) {
    // Replaced where it stands, so the order of the attributes does not change.
    if (a.attrid() == attrId) {
      a.set_value(value);
      return;
    }
  }
  auto* a = rec.add_fightattrs();
  a->set_attrid(attrId);
  a->set_value(value);
}

// Pairs element i of attrIds with element i of attrValues; an id without a
// value beside it is left out.
template <class Record, class R>
void insertFightAttrs(Record& rec, const R& r) {
  // The count comes from the ids, so surplus values are not read. With ids 4, 4 and values 10, 15
  // the attribute 4 ends at 15, because the second insert replaces the first.
  const int n = r.size(rf::attrIds);
  for (int i = 0; i < n; ++i) {
    auto id = r.numberAt(rf::attrIds, i);
    auto value = r.numberAt(rf::attrValues, i);
    if (!id || !value) continue;
    insertFightAttr(rec, toIntegerClamped<std::int32_t>(*id), *value);
  }
}

// The silver total a reward's text stands for, as the host's decimal text;
// nullopt for a blank text or one that is no number.
std::optional<std::string> silverTotal(const std::string& raw) {
  // Works on the text where it can: " +007" gives "7" and "-007" gives "-7". Another numeric form
  // goes through toNumber and is limited to what a double can hold.
  std::string t = trim(raw);
  if (t.empty()) return std::nullopt;
  std::string_view digits = t;
  bool negative = false;
  // The sign is set aside so that the digits can be checked and stripped alone. A lone "-" leaves
  // no digits and falls through to the number parser.
  if (digits.front() == '+' || digits.front() == '-') {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos) {
    // Digits stay digits: a big total must not lose precision on its way.
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    // Zero has one spelling, so "-0" gives "0".
    if (digits == "0") negative = false;
    return (negative ? "-" : "") + std::string(digits);
  }
  if (auto n = toNumber(t)) return numberToText(*n);
  return std::nullopt;
}

// Hands `set` the silver total of a reward's text (silverTotal). The usual
// text, plain digits without a leading zero, is that total already and is
// handed on as it is.
template <class Set>
void withSilverTotal(const std::string& raw, Set&& set) {
  // A single "0" counts as plain, while "007" has to go through silverTotal to lose its zeros. An
  // empty text is not plain either, and silverTotal turns it down.
  const bool plain = !raw.empty() && (raw.size() == 1 || raw.front() != '0') &&
                     std::all_of(raw.begin(), raw.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (plain) {
    set(raw);
  } else if (auto total = silverTotal(raw)) {
    set(*total);
  }
}

// The length in front keeps neighbouring parts from running together: "ab" and "c" give "2:ab1:c",
// while "a" and "bc" give "1:a2:bc". Plain joining would make the two keys equal.
void appendKeyPart(std::string& key, std::string_view part) {
  key += std::to_string(part.size());
  key += ':';
  key.append(part);
}

// What tells two grants' types apart: the generated type's default instance
// (the push's found without its descriptor), or the descriptor of a type
// that has none.
const void* pushTypeKey() { return &Push::default_instance(); }

const void* typeKey(const Message& m) {
  // Returns the same pointer as the overloads that take a Push directly, so a push is recognised
  // as the same type whichever way it came in. The key serves as an identity to compare.
  if (dynamic_cast<const Push*>(&m)) return pushTypeKey();
  const google::protobuf::Descriptor* d = m.GetDescriptor();
  // GetPrototype gives null for a type that was not generated into the program; its descriptor
  // then serves as the key.
  if (const Message* proto = google::protobuf::MessageFactory::generated_factory()->GetPrototype(d)) return proto;
  return d;
}

// A caller-built reward read as a reward message is read.
class PlainReward {
 public:
  // Keeps a reference, so the RewardRecord must outlive this reader.
  explicit PlainReward(const RewardRecord& r) : r_(r) {}
  template <class F, class Each>
  void eachRecord(F, Each&& each) const {
    // Lists are found by the field's name. A missing list has no records, and null elements are
    // passed over.
    if (const auto* list = find(F::name))
      for (const Message* m : *list)
        if (m) each(*m);
  }
  template <class F>
  int size(F) const {
    const auto* list = find(F::name);
    return list ? static_cast<int>(list->size()) : 0;
  }
  // Totals can be asked for silver and gold only. Any other field has no overload here and fails
  // to compile.
  bool carries(rf::silver_t) const { return r_.silver.has_value(); }
  std::optional<std::string> text(rf::silver_t) const { return r_.silver; }
  bool carries(rf::gold_t) const { return r_.gold.has_value(); }
  std::optional<std::int64_t> whole(rf::gold_t) const { return r_.gold; }

 private:
  const std::vector<const Message*>* find(std::string_view name) const {
    auto it = r_.lists.find(std::string(name));
    return it == r_.lists.end() ? nullptr : &it->second;
  }
  const RewardRecord& r_;
};

// --- one operation per item kind, on a record read either way

template <class R>
void takeDisciple(host::ServerDateManager& data, const R& r) {
  // Without an id there is no record to write to, so nothing is created. Most fields below keep
  // their stored value when the reward does not bring them.
  auto id = r.whole(rf::id);
  if (!id) return;
  host::DiscipleInfo* d = data.getAndCreatDiscipleInfo(*id);
  copyWhole(r, rf::itemid, [d](auto v) { d->set_itemid(f::clamp32(v)); });
  // Both levels are set from the same value, so they are equal after a reward that brings a level.
  copyWhole(r, rf::level, [d](auto v) {
    d->set_level(f::clamp32(v));
    d->set_prelevel(f::clamp32(v));
  });
  copyWhole(r, rf::exp, [d](auto v) { d->set_exp(v); });
  copyWhole(r, rf::health, [d](auto v) { d->set_health(v); });
  copyWhole(r, rf::attack, [d](auto v) { d->set_attack(v); });
  copyWhole(r, rf::defence, [d](auto v) { d->set_defence(v); });
  copyWhole(r, rf::rp, [d](auto v) { d->set_rp(v); });
  copyWhole(r, rf::upgradelevel, [d](auto v) { d->set_upgradelevel(f::clamp32(v)); });
  copyWhole(r, rf::potentiality, [d](auto v) { d->set_potentiality(f::clamp32(v)); });
  copyWhole(r, rf::skill1, [d](auto v) { d->set_skill1(f::clamp32(v)); });
  copyWhole(r, rf::battleid, [d](auto v) { d->set_battleid(v); });
  // From here on a field that is left out is reset to 0, so a link to a doll or host that the
  // reward no longer mentions does not linger.
  d->set_dollid(carriedOr(r, rf::dollId, 0));
  d->set_dollitemid(f::clamp32(carriedOr(r, rf::dollItemId, 0)));
  d->set_hostid(carriedOr(r, rf::hostId, 0));
  d->set_parasiticexp(carriedOr(r, rf::parasiticExp, 0));
}

template <class R>
void takeRebirthCount(host::ServerDateManager& data, const R& r) {
  // Kept apart from takeDisciple so that an ordinary disciple grant leaves the rebirth count
  // alone. Called after it, this finds the record that was just written.
  auto id = r.whole(rf::id);
  if (!id) return;
  host::DiscipleInfo* d = data.getAndCreatDiscipleInfo(*id);
  copyWhole(r, rf::rebirthCount, [d](auto v) { d->set_rebirthcount(f::clamp32(v)); });
}

// A counted record (souls, pet souls): its item and its count, set or added.
template <class Stored, class R>
void takeCounted(Stored* s, const R& r, bool add) {
  copyWhole(r, rf::itemid, [s](auto v) { s->set_itemid(f::clamp32(v)); });
  // With 5 stored and 3 arriving, adding gives 8 and setting gives 3. A record that has no count
  // yet takes the arriving one in both cases.
  copyWhole(r, rf::count, [s, add](auto v) { s->set_count(add && s->has_count() ? s->count() + v : v); });
}

// The tool record written from the reward's; nullptr when it names no id.
// `tools` is the store when the caller has looked it up already.
template <class R>
host::ToolInfo* writeTool(host::ServerDateManager& data, host::RecordStore<host::ToolInfo>* tools, const R& r) {
  // The arriving count replaces the stored one, so it has to be the total and not the gain. The
  // record is not keyed here: takeTool does that for a single tool, apply for a whole list at
  // once.
  auto id = r.whole(rf::id);
  if (!id) return nullptr;
  host::ToolInfo* t = tools ? tools->getAndCreate(*id) : data.getAndCreatToolInfo(*id);
  copyWhole(r, rf::itemid, [t](auto v) { t->set_itemid(f::clamp32(v)); });
  copyWhole(r, rf::count, [t](auto v) { t->set_count(v); });
  return t;
}

template <class R>
void takeTool(host::ServerDateManager& data, const R& r) {
  // Keyed after the write, when the item id is already in the record.
  if (host::ToolInfo* t = writeTool(data, nullptr, r)) data.creatUserToolKeyMapByToolItem(*t);
}

template <class R>
host::StoneInfo stoneFrom(const R& r) {
  // Starts from an empty slot, so a field the record does not carry stays unset instead of keeping
  // something from an earlier stone.
  host::StoneInfo stone;
  auto copy = [&](auto field, void (host::StoneInfo::*set)(std::int32_t)) {
    if (!r.carries(field)) return;
    if (auto v = r.whole(field)) (stone.*set)(f::clamp32(*v));
  };
  copy(rf::position, &host::StoneInfo::set_position);
  copy(rf::type, &host::StoneInfo::set_type);
  copy(rf::itemId, &host::StoneInfo::set_itemid);
  copy(rf::num, &host::StoneInfo::set_num);
  copy(rf::status, &host::StoneInfo::set_status);
  copy(rf::color, &host::StoneInfo::set_color);
  copy(rf::stoneId, &host::StoneInfo::set_stoneid);
  return stone;
}

template <class R>
void takeEquipment(host::ServerDateManager& data, f::FieldCache& cache, const R& r) {
  // Mixes three rules: plain fields keep their stored value when missing, battle and lock state
  // are reset, and properties and stones are written over by key.
  auto id = r.whole(rf::id);
  if (!id) return;
  host::UserEquipInfo* e = data.getAndCreatUserEquipInfo(*id);
  copyWhole(r, rf::itemid, [e](auto v) { e->set_itemid(f::clamp32(v)); });
  copyWhole(r, rf::level, [e](auto v) { e->set_level(f::clamp32(v)); });
  copyWhole(r, rf::refinexp, [e](auto v) { e->set_refinexp(v); });
  copyWhole(r, rf::refinelevel, [e](auto v) { e->set_refinelevel(f::clamp32(v)); });
  if (auto v = r.number(rf::buffvalue)) e->set_buffvalue(*v);
  if (auto v = r.number(rf::diamondpercent)) e->set_diamondpercent(*v);
  // These three are rewritten by every record: left out, they become false, 0 and 2.
  e->set_inbattle(r.carries(rf::inBattle) && r.boolean(rf::inBattle).value_or(false));
  e->set_battleid(carriedOr(r, rf::battleId, 0));
  e->set_islock(f::clamp32(carriedOr(r, rf::isLock, 2)));
  // Merged by property type: a type in the record is overwritten, and stored types it does not
  // name remain. A property without a usable type is skipped, and one without a number is stored
  // as 0.
  r.eachRecord(rf::pInfo, [&](const auto& property) {
    read<PropertyRecord, PropertyNames>(property, cache, [e](const auto& p) {
      if (!p.carries(rf::type)) return;
      auto type = p.whole(rf::type);
      if (!type) return;
      (*e->mutable_propertyinfo())[f::clamp32(*type)] = p.number(rf::num).value_or(0);
    });
  });
  // A stone's slot follows from its place in the list, counted from 1. The third stone goes under
  // key 3 and gets position 3, whatever position it carries itself.
  int position = 0;
  r.eachRecord(rf::stoneInfo, [&](const auto& slot) {
    // Counted before the record is read, so the number keeps step with the list.
    ++position;
    read<StoneRecord, StoneNames>(slot, cache, [e, position](const auto& s) {
      host::StoneInfo stone = stoneFrom(s);
      stone.set_position(position);
      (*e->mutable_stoneinfo())[position] = stone;
    });
  });
}

template <class R>
void takeSkill(host::ServerDateManager& data, const R& r) {
  // Fields that the record does not bring keep what the store holds.
  auto id = r.whole(rf::id);
  if (!id) return;
  host::SkillInfo* s = data.getAndCreatSkillInfo(*id);
  copyWhole(r, rf::itemid, [s](auto v) { s->set_itemid(f::clamp32(v)); });
  copyWhole(r, rf::level, [s](auto v) { s->set_level(f::clamp32(v)); });
  if (auto q = r.number(rf::quantity)) s->set_quantity(static_cast<float>(*q));
  copyWhole(r, rf::consume, [s](auto v) { s->set_consume(f::clamp32(v)); });
  // The record carries a number and the store a flag: 0 is false and anything else true.
  if (auto born = r.whole(rf::isborn)) s->set_isbornskill(*born != 0);
}

template <class R>
void takeSkillBook(host::ServerDateManager& data, const R& r) {
  // Before the activity list is loaded nothing is recorded.
  if (data.getAdventureItemInfoMapTotalNum() == 0) return;
  // A missing number counts as 0, so a record without a part id takes the branch for part 0 below.
  const std::int64_t skillId = r.whole(rf::skillId).value_or(0);
  const std::int64_t partId = r.whole(rf::partId).value_or(0);
  const std::int64_t count = r.whole(rf::count).value_or(0);
  // Part 0 stands for no particular part, and the count goes to the skill itself. Both branches
  // use the host's add calls rather than a setter, so the number is a gain and not a total.
  if (partId == 0)
    data.addSkillBookPieceChanceBySkillId(skillId, count);
  else
    data.addSkillBookPartBySkillIdAndPartId(skillId, f::clamp32(partId), count);
}

template <class R>
void takePet(host::ServerDateManager& data, const R& r) {
  // A pet's plain fields are merged into its record, while its fight attributes are replaced as a
  // whole.
  auto id = r.whole(rf::id);
  if (!id) return;
  host::PetInfo* p = data.getAndCreatPetInfo(*id);
  copyWhole(r, rf::itemid, [p](auto v) { p->set_itemid(f::clamp32(v)); });
  copyWhole(r, rf::level, [p](auto v) { p->set_level(f::clamp32(v)); });
  copyWhole(r, rf::exp, [p](auto v) { p->set_exp(v); });
  copyWhole(r, rf::evolutionExp, [p](auto v) { p->set_evolutionexp(v); });
  copyWhole(r, rf::battleid, [p](auto v) { p->set_battleid(v); });
  // Cleared first so that attributes missing from this record disappear. insertFightAttrs alone
  // would only replace or add.
  p->clear_fightattrs();
  insertFightAttrs(*p, r);
  // The record's skill0 is stored as the soul skill. One that is not carried leaves the stored
  // skill in place.
  if (r.carries(rf::skill0)) copyWhole(r, rf::skill0, [p](auto v) { p->set_soulskill(f::clamp32(v)); });
}

template <class R>
void takePetSkill(host::ServerDateManager& data, const R& r) {
  auto id = r.whole(rf::id);
  if (!id) return;
  host::PetSkillInfo* s = data.getAndCreatPetSkillInfo(*id);
  copyWhole(r, rf::itemid, [s](auto v) { s->set_itemid(f::clamp32(v)); });
  copyWhole(r, rf::level, [s](auto v) { s->set_level(f::clamp32(v)); });
  copyWhole(r, rf::consume, [s](auto v) { s->set_consume(f::clamp32(v)); });
  // The store keeps this flag as a number, 1 or 0.
  if (auto b = r.boolean(rf::inBattle)) s->set_inbattle(*b ? 1 : 0);
}

template <class R>
void takePetSkillScrap(host::ServerDateManager& data, const R& r) {
  // Scrap records name their fields differently from other counted items, so takeCounted does not
  // fit. The count is set as a total.
  auto id = r.whole(rf::scrapId);
  if (!id) return;
  host::PetSkillScrapInfo* s = data.petSkillScraps().getAndCreate(*id);
  // Written explicitly, so the record holds its own id even when it has just been created.
  s->set_id(*id);
  copyWhole(r, rf::scrapItemId, [s](auto v) { s->set_itemid(f::clamp32(v)); });
  copyWhole(r, rf::scrapCount, [s](auto v) { s->set_count(v); });
}

template <class R>
void takePetBattleInfo(host::ServerDateManager& data, f::FieldCache& cache, const R& r) {
  // Single fields are merged, but fates and fight attributes are rebuilt from the record.
  auto id = r.whole(rf::id);
  if (!id) return;
  host::PetBattleInfo* b = data.getAndCreatPetBattleInfo(*id);
  b->set_id(*id);
  copyWhole(r, rf::petId, [b](auto v) { b->set_petid(v); });
  copyWhole(r, rf::position, [b](auto v) { b->set_position(f::clamp32(v)); });
  copyWhole(r, rf::skill1, [b](auto v) { b->set_skill1(v); });
  copyWhole(r, rf::skill2, [b](auto v) { b->set_skill2(v); });
  copyWhole(r, rf::skill3, [b](auto v) { b->set_skill3(v); });
  copyWhole(r, rf::skill4, [b](auto v) { b->set_skill4(v); });
  copyWhole(r, rf::onbattle, [b](auto v) { b->set_onbattle(f::clamp32(v)); });
  // Without this each update would append its fates to the earlier ones. It also means that a
  // record without fates leaves the list empty.
  b->clear_fates();
  r.eachRecord(rf::fates, [&](const Message& fate) {
    read<FateRecord, FateNames>(fate, cache, [b](const auto& g) {
      // A fate is added even when its id or status is missing, with 0 in that place, so the list
      // has as many entries as the record.
      auto* added = b->add_fates();
      added->set_fateid(f::clamp32(g.whole(rf::fateId).value_or(0)));
      added->set_status(f::clamp32(g.whole(rf::status).value_or(0)));
    });
  });
  b->clear_fightattrs();
  insertFightAttrs(*b, r);
}

template <class R>
void takeVantaform(host::ServerDateManager& data, const R& r) {
  // Plain fields missing from the record keep their stored values.
  auto id = r.whole(rf::id);
  if (!id) return;
  host::VantaformInfo* v = data.getAndCreateVantaformInfo(*id);
  v->set_id(*id);
  copyWhole(r, rf::itemid, [v](auto x) { v->set_itemid(f::clamp32(x)); });
  copyWhole(r, rf::quality, [v](auto x) { v->set_quality(f::clamp32(x)); });
  // Added to what the record holds; nothing is cleared first.
  insertFightAttrs(*v, r);
}

}  // namespace

DropManager::DropManager(FeatureLayer& layer) : layer_(layer) {}

host::ServerDateManager& DropManager::data() { return layer_.host().serverData(); }

// Gives the content written out in one form, since equal messages may come from differently
// ordered bytes. The result is kept in the entry, so the work is done once. `like` must be of the
// type the entry was parsed as, because it supplies the empty message to parse into.
const std::string& DropManager::contentOf(Applied& a, const Message& like) {
  if (!a.written) {
    // Only when two grants of one type meet in one arrival with different bytes.
    std::unique_ptr<Message> parsed(like.New());
    // The partial calls accept a message with missing required fields, which could not be compared
    // otherwise.
    parsed->ParsePartialFromString(a.parsedFrom);
    parsed->SerializePartialToString(&a.content);
    a.written = true;
  }
  return a.content;
}

DropManager::Applied& DropManager::Arrival::next() {
  // The entry returned is not yet counted in `used`; the caller raises that when the grant is
  // accepted. It may still hold values from an earlier arrival or a refused grant, so every field
  // that matters has to be set again.
  if (used == grants.size()) grants.emplace_back();
  return grants[used];
}

DropManager::Arrival& DropManager::arrival(std::uint64_t id) {
  for (Arrival& a : arrivals_)
    if (a.id == id) return a;
  // Arrivals only grow: a new one takes the place of the oldest kept.
  constexpr std::size_t kKept = 8;
  Arrival* slot = nullptr;
  // With 8 arrivals kept, a new one replaces the lowest id: holding 3 to 10, arrival 11 takes the
  // place of 3. A reference returned earlier must therefore not be used after the next call.
  if (arrivals_.size() < kKept) {
    slot = &arrivals_.emplace_back();
  } else {
    slot = &arrivals_.front();
    for (Arrival& a : arrivals_)
      if (a.id < slot->id) slot = &a;
  }
  slot->id = id;
  // Resetting the count is enough to forget the old grants. Their entries stay in place for next()
  // to hand out again.
  slot->used = 0;
  return *slot;
}

// For plain rewards, whose key text already holds the whole content. Their entries have a null
// type, which keeps them from being compared with messages.
bool DropManager::firstApplication(std::string plainKey) {
  const std::uint64_t id = layer_.host().packetManager().currentArrival();
  // Id 0 means that no arrival is current, so there is nothing to compare with and the reward is
  // applied.
  if (id == 0) return true;
  Arrival& seen = arrival(id);
  for (std::size_t i = 0; i < seen.used; ++i)
    if (!seen.grants[i].type && seen.grants[i].content == plainKey) return false;
  Applied& fresh = seen.next();
  fresh.type = nullptr;
  fresh.parsed = false;
  // Marks the content as final, so contentOf would return the key and not try to parse anything.
  fresh.written = true;
  fresh.content = std::move(plainKey);
  ++seen.used;
  return true;
}

// Compares in two steps to save work. The first grant of a type is stored with its bytes only; the
// same bytes again are refused at once. Different bytes of that type cause both to be written out
// and compared by content.
bool DropManager::firstApplication(const Message& msg, const void* type, std::optional<std::string_view> parsedFrom) {
  const std::uint64_t id = layer_.host().packetManager().currentArrival();
  if (id == 0) return true;
  Arrival& seen = arrival(id);
  // The same type parsed from the same bytes is the same content.
  bool sameTypeSeen = false;
  for (std::size_t i = 0; i < seen.used; ++i) {
    const Applied& a = seen.grants[i];
    if (a.type != type) continue;
    sameTypeSeen = true;
    if (parsedFrom && a.parsed && a.parsedFrom == *parsedFrom) return false;
  }
  // Taken but not counted yet. The comparison below stops at `used`, so the entry is not compared
  // with itself, and returning false leaves it free for the next grant.
  Applied& fresh = seen.next();
  fresh.type = type;
  fresh.parsed = parsedFrom.has_value();
  if (parsedFrom) fresh.parsedFrom.assign(parsedFrom->data(), parsedFrom->size());
  fresh.written = false;
  // Without source bytes the content has to be written out now, as a later comparison would have
  // nothing to rebuild it from.
  if (sameTypeSeen || !parsedFrom) {
    // Otherwise content is compared as written out, as for any message.
    msg.SerializePartialToString(&fresh.content);
    fresh.written = true;
    for (std::size_t i = 0; i < seen.used; ++i) {
      Applied& a = seen.grants[i];
      // contentOf may parse and write out an earlier grant here, hence the type check in front:
      // msg can stand in for that entry's type only if both are equal.
      if (a.type == type && contentOf(a, msg) == fresh.content) return false;
    }
  }
  // From here on the grant counts as applied. The callers go straight on to apply it.
  ++seen.used;
  return true;
}

// For a message whose source bytes are not at hand. Its content is written out for the comparison
// on every call made during an arrival.
void DropManager::gotRewards(const Message& msg) {
  if (firstApplication(msg, typeKey(msg), std::nullopt)) applyMessage(msg);
}

// parsedFrom must be the bytes msg was parsed from: they stand for its content when grants are
// compared, and a mismatch could refuse a new reward or let a repeat through.
void DropManager::gotRewards(const Message& msg, std::string_view parsedFrom) {
  if (firstApplication(msg, typeKey(msg), parsedFrom)) applyMessage(msg);
}

// The static type is known here, so no cast is needed either to find the type key or to read the
// push.
void DropManager::gotRewards(const Push& push) {
  if (firstApplication(push, pushTypeKey(), std::nullopt)) apply(f::Typed<Push>(push));
}

void DropManager::gotRewards(const Push& push, std::string_view parsedFrom) {
  if (firstApplication(push, pushTypeKey(), parsedFrom)) apply(f::Typed<Push>(push));
}

void DropManager::applyMessage(const Message& msg) {
  // The universal push itself is read through its accessors.
  if (const auto* push = dynamic_cast<const Push*>(&msg)) return apply(f::Typed<Push>(*push));
  // Any other message type is read by field name, with the lookups going through fields_.
  apply(RewardNames(msg, fields_));
}

void DropManager::gotRewards(const RewardRecord& plain) {
  // The key spells out the content: silver "50" and gold 7 without lists give "Rs2:50g7". The
  // number of elements after each list name keeps the end of one list apart from the start of the
  // next.
  std::string key = "R";
  for (const auto& [name, elements] : plain.lists) {
    appendKeyPart(key, name);
    key += std::to_string(elements.size()) + ';';
    // A null element gives "1:-" and an empty message "0:", so the two are told apart.
    for (const Message* e : elements) appendKeyPart(key, e ? e->SerializePartialAsString() : std::string("-"));
  }
  // An absent total is marked by "-", which makes it differ from a total that is present but empty
  // or 0.
  key += plain.silver ? "s" : "-";
  if (plain.silver) appendKeyPart(key, *plain.silver);
  key += plain.gold ? "g" + std::to_string(*plain.gold) : std::string("-");
  if (!firstApplication(std::move(key))) return;
  apply(PlainReward(plain));
}

template <class Reward>
void DropManager::apply(const Reward& reward) {
  // Ties a list to the method for its records, so the calls below read as a table. A list without
  // records makes no calls.
  auto each = [this, &reward](auto list, void (DropManager::*take)(const Message&)) {
    reward.eachRecord(list, [this, take](const Message& m) { (this->*take)(m); });
  };
  each(rf::discipleInfo, &DropManager::gotDisciple);
  each(rf::soulInfo, &DropManager::gotSoul);
  each(rf::petInfo, &DropManager::gotPet);
  each(rf::petSkillInfo, &DropManager::gotPetSkill);
  each(rf::skillScrapInfo, &DropManager::gotPetSkillScrap);
  each(rf::petSoulInfo, &DropManager::gotPetSoul);
  each(rf::petBattle, &DropManager::gotPetBattleInfo);
  // Only the push takes the batch path, since that needs the generated tool list. Other rewards go
  // through gotTool, which looks up the store and keys each tool by itself.
  if constexpr (std::is_same_v<Reward, f::Typed<Push>>) {
    if (const int arriving = reward.size(rf::toolInfo); arriving > 0) {
      // The store is looked up once for the whole list, not once per record.
      host::ServerDateManager& d = data();
      host::RecordStore<host::ToolInfo>& tools = d.tools();
      // Done only for an empty store, where the number of arriving records tells how many places
      // will be needed. In a filled one many may update tools already there.
      if (tools.count() == 0) {
        // Into an empty store every record is new: room for them all is made at once.
        tools.reserve(static_cast<std::size_t>(arriving));
        d.reserveUserToolKeys(static_cast<std::size_t>(arriving));
      }
      // Once the store outgrows the cache, the store's slot of a record a
      // few places on is fetched while this one is written. The tools are
      // keyed together once written.
      constexpr int kAhead = 8;
      // Stops the look-ahead 8 records before the end, so the index i + 8 stays inside the list:
      // of 20 records, the first 12 fetch ahead. With 8 or fewer the limit is zero or negative and
      // nothing is fetched.
      const int fetchUntil = tools.prefetchPays() ? arriving - kAhead : 0;
      const auto& list = reward.message().toolinfo();
      // A member, cleared here because it still holds the last reward's tools. The pointers are
      // used after further records have been created, so the store must keep its records where
      // they are.
      keyedTools_.clear();
      for (int i = 0; i < arriving; ++i) {
        if (i < fetchUntil) tools.prefetch(list.Get(i + kAhead).id());
        // A tool record without an id gives nullptr and is left out of the keying.
        if (host::ToolInfo* t = writeTool(d, &tools, f::Typed<ToolRecord>(list.Get(i)))) keyedTools_.push_back(t);
      }
      if (!keyedTools_.empty()) d.creatUserToolKeyMapByToolItems(keyedTools_);
    }
  } else {
    each(rf::toolInfo, &DropManager::gotTool);
  }
  each(rf::equipInfo, &DropManager::gotEquipment);
  each(rf::skillInfo, &DropManager::gotSkill);
  each(rf::skillBookPartItem, &DropManager::gotSkillBook);
  // Silver travels as decimal text, so a total too big for a double stays exact. A blank or
  // non-numeric text leaves the player's silver as it is.
  if (reward.carries(rf::silver)) {
    auto setSilver = [this](const std::string& total) { layer_.host().scriptMath().modifySilverCoins(total); };
    if constexpr (std::is_same_v<Reward, f::Typed<Push>>)
      withSilverTotal(reward.message().silver(), setSilver);
    else if (auto text = reward.text(rf::silver))
      withSilverTotal(*text, setSilver);
  }
  // The value becomes the player's gold; it is not added to it. If it is missing or no whole
  // number, nothing changes.
  if (reward.carries(rf::gold))
    if (auto gold = reward.whole(rf::gold)) data().getUserBasicInfo().set_goldcoins(*gold);
  each(rf::vantaformInfo, &DropManager::gotVantaform);
}

void DropManager::gotDisciple(const Message& m) {
  read<DiscipleRecord, DiscipleNames>(m, fields_, [this](const auto& r) { takeDisciple(data(), r); });
}

void DropManager::gotRebirthDisciple(const Message& m) {
  // Both steps run on one opened record. The order lets takeDisciple write the record before the
  // rebirth count goes into it.
  read<DiscipleRecord, DiscipleNames>(m, fields_, [this](const auto& r) {
    takeDisciple(data(), r);
    takeRebirthCount(data(), r);
  });
}

// Sets the soul count to the arriving number, where addSoul adds it to the stored one. Which to
// call depends on whether the record holds a total or a gain.
void DropManager::gotSoul(const Message& m) {
  read<SoulRecord, CountedNames>(m, fields_, [this](const auto& r) {
    if (auto id = r.whole(rf::id)) takeCounted(data().getAndCreatSoulInfo(*id), r, false);
  });
}

// A second call with the same record adds its count again, as no check for repeats is made here.
void DropManager::addSoul(const Message& m) {
  read<SoulRecord, CountedNames>(m, fields_, [this](const auto& r) {
    if (auto id = r.whole(rf::id)) takeCounted(data().getAndCreatSoulInfo(*id), r, true);
  });
}

// Keys the tool right after writing it, unlike the batch in apply.
void DropManager::gotTool(const Message& m) {
  read<ToolRecord, CountedNames>(m, fields_, [this](const auto& r) { takeTool(data(), r); });
}

// Looks the tool up by item id, not record id, and sets the count outright. A tool the player does
// not have is not created.
void DropManager::updateToolCount(int itemId, std::int64_t count) {
  if (host::ToolInfo* t = data().getUserToolInfoByItemId(itemId)) t->set_count(count);
}

// fields_ is passed on as well, because the property and stone records inside are opened through
// read too.
void DropManager::gotEquipment(const Message& m) {
  read<EquipRecord, EquipNames>(m, fields_, [this](const auto& r) { takeEquipment(data(), fields_, r); });
}

void DropManager::gotSkill(const Message& m) {
  read<SkillRecord, SkillNames>(m, fields_, [this](const auto& r) { takeSkill(data(), r); });
}

void DropManager::gotSkillBook(const Message& m) {
  read<SkillBookRecord, SkillBookNames>(m, fields_, [this](const auto& r) { takeSkillBook(data(), r); });
}

void DropManager::gotPet(const Message& m) {
  read<PetRecord, PetNames>(m, fields_, [this](const auto& r) { takePet(data(), r); });
}

void DropManager::gotPetSkill(const Message& m) {
  read<PetSkillRecord, PetSkillNames>(m, fields_, [this](const auto& r) { takePetSkill(data(), r); });
}

void DropManager::gotPetSkillScrap(const Message& m) {
  read<ScrapRecord, ScrapNames>(m, fields_, [this](const auto& r) { takePetSkillScrap(data(), r); });
}

// Pet souls have their own store but the same id, item and count as souls, so the counted reader
// serves both. The count is set, not added.
void DropManager::gotPetSoul(const Message& m) {
  read<PetSoulRecord, CountedNames>(m, fields_, [this](const auto& r) {
    if (auto id = r.whole(rf::id)) takeCounted(data().getAndCreatPetSoulInfo(*id), r, false);
  });
}

void DropManager::gotPetBattleInfo(const Message& m) {
  read<PetBattleRecord, PetBattleNames>(m, fields_, [this](const auto& r) { takePetBattleInfo(data(), fields_, r); });
}

void DropManager::gotVantaform(const Message& m) {
  read<VantaformRecord, VantaformNames>(m, fields_, [this](const auto& r) { takeVantaform(data(), r); });
}

void DropManager::gotFruitSeed(const Message& m) {
  // Seeds go into UserNoxpodSeedList, keyed by item id, rather than into the host's store. The
  // record must carry an id, though its value is not used. The count replaces the earlier one and
  // is 0 when missing.
  read<SeedRecord, SeedNames>(m, fields_, [this](const auto& r) {
    if (!r.carries(rf::id)) return;
    auto itemId = r.whole(rf::itemId);
    if (!itemId) return;
    UserNoxpodSeedList[*itemId] = r.whole(rf::count).value_or(0);
  });
}

// Lets a caller pass a record that may be absent; null does nothing.
void DropManager::gotFruitSeed(const Message* m) {
  if (m) gotFruitSeed(*m);
}

// Overwrites every field listed, unlike the reward functions above: a protobuf accessor returns
// the default for an unset field, so whatever the message leaves out is reset in the slot.
void copyBattleArrayInfo(host::UserBattleInfo& slot, const UserBattleArray_pb::OPUserBattleArrayRet_BattleArrayInfo& a) {
  slot.set_id(a.id());
  slot.set_discipleid(a.discipleid());
  slot.set_attack(a.attack());
  slot.set_defence(a.defence());
  slot.set_health(a.health());
  slot.set_rp(a.rp());
  slot.set_skill1(a.skill1());
  slot.set_skill2(a.skill2());
  slot.set_finalskill(a.finalskill());
  slot.set_finalskillslotlevel(a.finalskillslotlevel());
  slot.set_equip1(a.equip1());
  slot.set_equip2(a.equip2());
  slot.set_equip3(a.equip3());
  slot.set_position(a.position());
}

}  // namespace fl
