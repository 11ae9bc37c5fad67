#include "framework/common/DropManager.h"

#include <array>
#include <functional>

#include "UserBattleArray_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "framework/common/Fields.h"
#include "framework/common/LuaCompat.h"

namespace fl {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
namespace f = fields;

namespace {

// Whole-number fields copied when the record declares them; a field the
// record does not declare keeps the stored value.
template <class Set>
void copyWhole(const Message& m, f::Field field, Set set) {
  if (auto v = f::whole(m, field)) set(*v);
}

// A field that the record may leave out: its value when carried, else the default.
std::int64_t carriedOr(const Message& m, f::Field field, std::int64_t fallback) {
  if (!f::carries(m, field)) return fallback;
  return f::whole(m, field).value_or(0);
}

// The names each kind of record is read by; a record's fields are found once per type.
using Names = std::string_view;
constexpr std::array<Names, 15> kDisciple = {"id", "itemid", "level", "exp", "health", "attack", "defence", "rp",
                                             "upgradelevel", "potentiality", "skill1", "battleid", "dollId",
                                             "dollItemId", "hostId"};
constexpr std::array<Names, 2> kDiscipleMore = {"parasiticExp", "rebirthCount"};
constexpr std::array<Names, 3> kCounted = {"id", "itemid", "count"};
constexpr std::array<Names, 12> kEquip = {"id", "itemid", "level", "refinexp", "refinelevel", "buffvalue",
                                          "diamondpercent", "inBattle", "battleId", "isLock", "pInfo", "stoneInfo"};
constexpr std::array<Names, 6> kSkill = {"id", "itemid", "level", "quantity", "consume", "isborn"};
constexpr std::array<Names, 3> kSkillBook = {"skillId", "partId", "count"};
constexpr std::array<Names, 9> kPet = {"id", "itemid", "level", "exp", "evolutionExp", "battleid", "skill0",
                                       "attrIds", "attrValues"};
constexpr std::array<Names, 5> kPetSkill = {"id", "itemid", "level", "consume", "inBattle"};
constexpr std::array<Names, 3> kScrap = {"scrapId", "scrapItemId", "scrapCount"};
constexpr std::array<Names, 11> kPetBattle = {"id", "petId", "position", "skill1", "skill2", "skill3",
                                              "skill4", "onbattle", "fates", "attrIds", "attrValues"};
constexpr std::array<Names, 2> kFate = {"fateId", "status"};
constexpr std::array<Names, 5> kVantaform = {"id", "itemid", "quality", "attrIds", "attrValues"};
constexpr std::array<Names, 3> kSeed = {"id", "itemId", "count"};
constexpr std::array<Names, 2> kProperty = {"type", "num"};

template <class Record>
void insertFightAttr(Record& rec, std::int32_t attrId, double value) {
  // The host keeps one value per attribute: a second insert replaces it.
  for (auto& a : *rec.mutable_fightattrs()) {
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
template <class Record>
void insertFightAttrs(Record& rec, const Message& m, f::Field ids, f::Field values) {
  const int n = f::size(m, ids);
  for (int i = 0; i < n; ++i) {
    auto id = f::numberAt(m, ids, i);
    auto value = f::numberAt(m, values, i);
    if (!id || !value) continue;
    insertFightAttr(rec, toIntegerClamped<std::int32_t>(*id), *value);
  }
}

// Copies every scalar field of `src` whose name `dst` also has.
void copySameNamed(const Message& src, Message& dst) {
  const auto* d = dst.GetDescriptor();
  const auto* r = dst.GetReflection();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* to = d->field(i);
    if (to->is_repeated() || !f::carries(src, to->name())) continue;
    switch (to->cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32:
        if (auto v = f::whole(src, to->name())) r->SetInt32(&dst, to, f::clamp32(*v));
        break;
      case FieldDescriptor::CPPTYPE_INT64:
        if (auto v = f::whole(src, to->name())) r->SetInt64(&dst, to, *v);
        break;
      case FieldDescriptor::CPPTYPE_DOUBLE:
        if (auto v = f::number(src, to->name())) r->SetDouble(&dst, to, *v);
        break;
      case FieldDescriptor::CPPTYPE_FLOAT:
        if (auto v = f::number(src, to->name())) r->SetFloat(&dst, to, static_cast<float>(*v));
        break;
      case FieldDescriptor::CPPTYPE_BOOL:
        if (auto v = f::boolean(src, to->name())) r->SetBool(&dst, to, *v);
        break;
      case FieldDescriptor::CPPTYPE_STRING:
        if (auto v = f::text(src, to->name())) r->SetString(&dst, to, *v);
        break;
      default: break;
    }
  }
}

// The silver total a reward's text stands for, as the host's decimal text;
// nullopt for a blank text or one that is no number.
std::optional<std::string> silverTotal(const std::string& raw) {
  std::string t = trim(raw);
  if (t.empty()) return std::nullopt;
  std::string_view digits = t;
  bool negative = false;
  if (digits.front() == '+' || digits.front() == '-') {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos) {
    // Digits stay digits: a big total must not lose precision on its way.
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    if (digits == "0") negative = false;
    return (negative ? "-" : "") + std::string(digits);
  }
  if (auto n = toNumber(t)) return numberToText(*n);
  return std::nullopt;
}

void appendKeyPart(std::string& key, std::string_view part) {
  key += std::to_string(part.size());
  key += ':';
  key.append(part);
}

}  // namespace

struct DropManager::Source {
  std::function<std::vector<const Message*>(std::string_view)> list;
  std::optional<std::string> silver;
  std::optional<std::int64_t> gold;
  // The universal push itself: its commonest lists are read without reflection.
  const UserRewards_pb::OPUserRewardRet* push = nullptr;
};

DropManager::DropManager(FeatureLayer& layer) : layer_(layer) {}

host::ServerDateManager& DropManager::data() { return layer_.host().serverData(); }

const std::string& DropManager::contentOf(Applied& a, const Message& like) {
  if (!a.content) {
    // Only when two grants of one type meet in one arrival with different bytes.
    std::unique_ptr<Message> parsed(like.New());
    parsed->ParsePartialFromString(*a.parsedFrom);
    a.content = parsed->SerializePartialAsString();
  }
  return *a.content;
}

bool DropManager::firstApplication(const Message* msg, std::optional<std::string_view> parsedFrom,
                                   std::string plainKey) {
  const std::uint64_t arrival = layer_.host().packetManager().currentArrival();
  if (arrival == 0) return true;
  // Arrivals only grow; a few recent ones are kept for nested deliveries.
  applied_.try_emplace(arrival);
  while (applied_.size() > 8) applied_.erase(applied_.begin());
  std::vector<Applied>& list = applied_[arrival];
  Applied fresh;
  if (!msg) {
    for (const Applied& a : list)
      if (!a.type && *a.content == plainKey) return false;
    fresh.content = std::move(plainKey);
    list.push_back(std::move(fresh));
    return true;
  }
  fresh.type = msg->GetDescriptor();
  if (parsedFrom) fresh.parsedFrom = std::string(*parsedFrom);
  // The same type parsed from the same bytes is the same content.
  bool sameTypeSeen = false;
  for (const Applied& a : list) {
    if (a.type != fresh.type) continue;
    sameTypeSeen = true;
    if (parsedFrom && a.parsedFrom && *a.parsedFrom == *parsedFrom) return false;
  }
  if (sameTypeSeen || !parsedFrom) {
    // Otherwise content is compared as written out, as for any message.
    fresh.content = msg->SerializePartialAsString();
    for (Applied& a : list)
      if (a.type == fresh.type && contentOf(a, *msg) == *fresh.content) return false;
  }
  list.push_back(std::move(fresh));
  return true;
}

void DropManager::gotRewards(const Message& msg) {
  if (firstApplication(&msg, std::nullopt, {})) applyMessage(msg);
}

void DropManager::gotRewards(const Message& msg, std::string_view parsedFrom) {
  if (firstApplication(&msg, parsedFrom, {})) applyMessage(msg);
}

void DropManager::applyMessage(const Message& msg) {
  Source s;
  s.push = dynamic_cast<const UserRewards_pb::OPUserRewardRet*>(&msg);
  s.list = [&msg](std::string_view name) { return f::messages(msg, name); };
  if (f::carries(msg, "silver")) s.silver = f::text(msg, "silver");
  if (f::carries(msg, "gold")) s.gold = f::whole(msg, "gold");
  apply(s);
}

void DropManager::gotRewards(const RewardRecord& plain) {
  std::string key = "R";
  for (const auto& [name, elements] : plain.lists) {
    appendKeyPart(key, name);
    key += std::to_string(elements.size()) + ';';
    for (const Message* e : elements) appendKeyPart(key, e ? e->SerializePartialAsString() : std::string("-"));
  }
  key += plain.silver ? "s" : "-";
  if (plain.silver) appendKeyPart(key, *plain.silver);
  key += plain.gold ? "g" + std::to_string(*plain.gold) : std::string("-");
  if (!firstApplication(nullptr, std::nullopt, std::move(key))) return;
  Source s;
  s.list = [&plain](std::string_view name) {
    auto it = plain.lists.find(std::string(name));
    return it == plain.lists.end() ? std::vector<const Message*>{} : it->second;
  };
  s.silver = plain.silver;
  s.gold = plain.gold;
  apply(s);
}

void DropManager::apply(const Source& s) {
  using Op = void (DropManager::*)(const Message&);
  auto each = [this, &s](std::string_view list, Op op) {
    for (const Message* m : s.list(list))
      if (m) (this->*op)(*m);
  };
  each("discipleInfo", &DropManager::gotDisciple);
  each("soulInfo", &DropManager::gotSoul);
  each("petInfo", &DropManager::gotPet);
  each("petSkillInfo", &DropManager::gotPetSkill);
  each("skillScrapInfo", &DropManager::gotPetSkillScrap);
  each("petSoulInfo", &DropManager::gotPetSoul);
  each("petBattle", &DropManager::gotPetBattleInfo);
  if (s.push && !s.push->toolinfo().empty()) {
    // The store is looked up once for the whole list, not once per record.
    host::ServerDateManager& d = data();
    host::RecordStore<host::ToolInfo>& tools = d.tools();
    if (tools.count() == 0) {
      // Into an empty store every record is new: room for them all is made at once.
      const auto arriving = static_cast<std::size_t>(s.push->toolinfo().size());
      tools.reserve(arriving);
      d.reserveUserToolKeys(arriving);
    }
    for (const auto& tool : s.push->toolinfo()) applyTool(d, tools, tool);
  } else if (!s.push)
    each("toolInfo", &DropManager::gotTool);
  each("equipInfo", &DropManager::gotEquipment);
  each("skillInfo", &DropManager::gotSkill);
  each("skillBookPartItem", &DropManager::gotSkillBook);
  if (s.silver)
    if (auto total = silverTotal(*s.silver)) layer_.host().scriptMath().modifySilverCoins(*total);
  if (s.gold) data().getUserBasicInfo().set_goldcoins(*s.gold);
  each("vantaformInfo", &DropManager::gotVantaform);
}

void DropManager::gotDisciple(const Message& m) {
  const f::Field* F = fields_.find(m, kDisciple);
  const f::Field* more = fields_.find(m, kDiscipleMore);
  auto id = f::whole(m, F[0]);
  if (!id) return;
  host::DiscipleInfo* d = data().getAndCreatDiscipleInfo(*id);
  copyWhole(m, F[1], [d](auto v) { d->set_itemid(f::clamp32(v)); });
  copyWhole(m, F[2], [d](auto v) {
    d->set_level(f::clamp32(v));
    d->set_prelevel(f::clamp32(v));
  });
  copyWhole(m, F[3], [d](auto v) { d->set_exp(v); });
  copyWhole(m, F[4], [d](auto v) { d->set_health(v); });
  copyWhole(m, F[5], [d](auto v) { d->set_attack(v); });
  copyWhole(m, F[6], [d](auto v) { d->set_defence(v); });
  copyWhole(m, F[7], [d](auto v) { d->set_rp(v); });
  copyWhole(m, F[8], [d](auto v) { d->set_upgradelevel(f::clamp32(v)); });
  copyWhole(m, F[9], [d](auto v) { d->set_potentiality(f::clamp32(v)); });
  copyWhole(m, F[10], [d](auto v) { d->set_skill1(f::clamp32(v)); });
  copyWhole(m, F[11], [d](auto v) { d->set_battleid(v); });
  d->set_dollid(carriedOr(m, F[12], 0));
  d->set_dollitemid(f::clamp32(carriedOr(m, F[13], 0)));
  d->set_hostid(carriedOr(m, F[14], 0));
  d->set_parasiticexp(carriedOr(m, more[0], 0));
}

void DropManager::gotRebirthDisciple(const Message& m) {
  gotDisciple(m);
  const f::Field* F = fields_.find(m, kDisciple);
  auto id = f::whole(m, F[0]);
  if (!id) return;
  host::DiscipleInfo* d = data().getAndCreatDiscipleInfo(*id);
  copyWhole(m, fields_.find(m, kDiscipleMore)[1], [d](auto v) { d->set_rebirthcount(f::clamp32(v)); });
}

void DropManager::gotSoul(const Message& m) {
  const f::Field* F = fields_.find(m, kCounted);
  auto id = f::whole(m, F[0]);
  if (!id) return;
  host::SoulInfo* s = data().getAndCreatSoulInfo(*id);
  copyWhole(m, F[1], [s](auto v) { s->set_itemid(f::clamp32(v)); });
  copyWhole(m, F[2], [s](auto v) { s->set_count(v); });
}

void DropManager::addSoul(const Message& m) {
  const f::Field* F = fields_.find(m, kCounted);
  auto id = f::whole(m, F[0]);
  if (!id) return;
  host::SoulInfo* s = data().getAndCreatSoulInfo(*id);
  copyWhole(m, F[1], [s](auto v) { s->set_itemid(f::clamp32(v)); });
  copyWhole(m, F[2], [s](auto v) { s->set_count(s->has_count() ? s->count() + v : v); });
}

void DropManager::gotTool(const Message& m) {
  const f::Field* F = fields_.find(m, kCounted);
  auto id = f::whole(m, F[0]);
  if (!id) return;
  host::ToolInfo* t = data().getAndCreatToolInfo(*id);
  copyWhole(m, F[1], [t](auto v) { t->set_itemid(f::clamp32(v)); });
  copyWhole(m, F[2], [t](auto v) { t->set_count(v); });
  data().creatUserToolKeyMapByToolItem(*t);
}

void DropManager::applyTool(host::ServerDateManager& d, host::RecordStore<host::ToolInfo>& tools,
                            const UserToolInfo_pb::OPUserToolInfoRet_ToolInfo& tool) {
  // As gotTool reads it: every declared field is copied, set or not.
  host::ToolInfo* t = tools.getAndCreate(tool.id());
  t->set_itemid(tool.itemid());
  t->set_count(tool.count());
  d.creatUserToolKeyMapByToolItem(*t);
}

void DropManager::updateToolCount(int itemId, std::int64_t count) {
  if (host::ToolInfo* t = data().getUserToolInfoByItemId(itemId)) t->set_count(count);
}

void DropManager::gotEquipment(const Message& m) {
  const f::Field* F = fields_.find(m, kEquip);
  auto id = f::whole(m, F[0]);
  if (!id) return;
  host::UserEquipInfo* e = data().getAndCreatUserEquipInfo(*id);
  copyWhole(m, F[1], [e](auto v) { e->set_itemid(f::clamp32(v)); });
  copyWhole(m, F[2], [e](auto v) { e->set_level(f::clamp32(v)); });
  copyWhole(m, F[3], [e](auto v) { e->set_refinexp(v); });
  copyWhole(m, F[4], [e](auto v) { e->set_refinelevel(f::clamp32(v)); });
  if (auto v = f::number(m, F[5])) e->set_buffvalue(*v);
  if (auto v = f::number(m, F[6])) e->set_diamondpercent(*v);
  e->set_inbattle(f::carries(m, F[7]) && f::boolean(m, F[7]).value_or(false));
  e->set_battleid(carriedOr(m, F[8], 0));
  e->set_islock(f::clamp32(carriedOr(m, F[9], 2)));
  for (const Message* p : f::messages(m, F[10])) {
    const f::Field* P = fields_.find(*p, kProperty);
    if (!f::carries(*p, P[0])) continue;
    auto type = f::whole(*p, P[0]);
    if (!type) continue;
    (*e->mutable_propertyinfo())[f::clamp32(*type)] = f::number(*p, P[1]).value_or(0);
  }
  int position = 0;
  for (const Message* stoneMsg : f::messages(m, F[11])) {
    ++position;
    host::StoneInfo stone;
    copySameNamed(*stoneMsg, stone);
    stone.set_position(position);
    (*e->mutable_stoneinfo())[position] = stone;
  }
}

void DropManager::gotSkill(const Message& m) {
  const f::Field* F = fields_.find(m, kSkill);
  auto id = f::whole(m, F[0]);
  if (!id) return;
  host::SkillInfo* s = data().getAndCreatSkillInfo(*id);
  copyWhole(m, F[1], [s](auto v) { s->set_itemid(f::clamp32(v)); });
  copyWhole(m, F[2], [s](auto v) { s->set_level(f::clamp32(v)); });
  if (auto q = f::number(m, F[3])) s->set_quantity(static_cast<float>(*q));
  copyWhole(m, F[4], [s](auto v) { s->set_consume(f::clamp32(v)); });
  if (auto born = f::whole(m, F[5])) s->set_isbornskill(*born != 0);
}

void DropManager::gotSkillBook(const Message& m) {
  // Before the activity list is loaded nothing is recorded.
  if (data().getAdventureItemInfoMapTotalNum() == 0) return;
  const f::Field* F = fields_.find(m, kSkillBook);
  const std::int64_t skillId = f::whole(m, F[0]).value_or(0);
  const std::int64_t partId = f::whole(m, F[1]).value_or(0);
  const std::int64_t count = f::whole(m, F[2]).value_or(0);
  if (partId == 0)
    data().addSkillBookPieceChanceBySkillId(skillId, count);
  else
    data().addSkillBookPartBySkillIdAndPartId(skillId, f::clamp32(partId), count);
}

void DropManager::gotPet(const Message& m) {
  const f::Field* F = fields_.find(m, kPet);
  auto id = f::whole(m, F[0]);
  if (!id) return;
  host::PetInfo* p = data().getAndCreatPetInfo(*id);
  copyWhole(m, F[1], [p](auto v) { p->set_itemid(f::clamp32(v)); });
  copyWhole(m, F[2], [p](auto v) { p->set_level(f::clamp32(v)); });
  copyWhole(m, F[3], [p](auto v) { p->set_exp(v); });
  copyWhole(m, F[4], [p](auto v) { p->set_evolutionexp(v); });
  copyWhole(m, F[5], [p](auto v) { p->set_battleid(v); });
  p->clear_fightattrs();
  insertFightAttrs(*p, m, F[7], F[8]);
  if (f::carries(m, F[6])) copyWhole(m, F[6], [p](auto v) { p->set_soulskill(f::clamp32(v)); });
}

void DropManager::gotPetSkill(const Message& m) {
  const f::Field* F = fields_.find(m, kPetSkill);
  auto id = f::whole(m, F[0]);
  if (!id) return;
  host::PetSkillInfo* s = data().getAndCreatPetSkillInfo(*id);
  copyWhole(m, F[1], [s](auto v) { s->set_itemid(f::clamp32(v)); });
  copyWhole(m, F[2], [s](auto v) { s->set_level(f::clamp32(v)); });
  copyWhole(m, F[3], [s](auto v) { s->set_consume(f::clamp32(v)); });
  if (auto b = f::boolean(m, F[4])) s->set_inbattle(*b ? 1 : 0);
}

void DropManager::gotPetSkillScrap(const Message& m) {
  const f::Field* F = fields_.find(m, kScrap);
  auto id = f::whole(m, F[0]);
  if (!id) return;
  host::PetSkillScrapInfo* s = data().petSkillScraps().getAndCreate(*id);
  s->set_id(*id);
  copyWhole(m, F[1], [s](auto v) { s->set_itemid(f::clamp32(v)); });
  copyWhole(m, F[2], [s](auto v) { s->set_count(v); });
}

void DropManager::gotPetSoul(const Message& m) {
  const f::Field* F = fields_.find(m, kCounted);
  auto id = f::whole(m, F[0]);
  if (!id) return;
  host::PetSoulInfo* s = data().getAndCreatPetSoulInfo(*id);
  copyWhole(m, F[1], [s](auto v) { s->set_itemid(f::clamp32(v)); });
  copyWhole(m, F[2], [s](auto v) { s->set_count(v); });
}

void DropManager::gotPetBattleInfo(const Message& m) {
  const f::Field* F = fields_.find(m, kPetBattle);
  auto id = f::whole(m, F[0]);
  if (!id) return;
  host::PetBattleInfo* b = data().getAndCreatPetBattleInfo(*id);
  b->set_id(*id);
  copyWhole(m, F[1], [b](auto v) { b->set_petid(v); });
  copyWhole(m, F[2], [b](auto v) { b->set_position(f::clamp32(v)); });
  copyWhole(m, F[3], [b](auto v) { b->set_skill1(v); });
  copyWhole(m, F[4], [b](auto v) { b->set_skill2(v); });
  copyWhole(m, F[5], [b](auto v) { b->set_skill3(v); });
  copyWhole(m, F[6], [b](auto v) { b->set_skill4(v); });
  copyWhole(m, F[7], [b](auto v) { b->set_onbattle(f::clamp32(v)); });
  b->clear_fates();
  for (const Message* fate : f::messages(m, F[8])) {
    const f::Field* G = fields_.find(*fate, kFate);
    auto* r = b->add_fates();
    r->set_fateid(f::clamp32(f::whole(*fate, G[0]).value_or(0)));
    r->set_status(f::clamp32(f::whole(*fate, G[1]).value_or(0)));
  }
  b->clear_fightattrs();
  insertFightAttrs(*b, m, F[9], F[10]);
}

void DropManager::gotVantaform(const Message& m) {
  const f::Field* F = fields_.find(m, kVantaform);
  auto id = f::whole(m, F[0]);
  if (!id) return;
  host::VantaformInfo* v = data().getAndCreateVantaformInfo(*id);
  v->set_id(*id);
  copyWhole(m, F[1], [v](auto x) { v->set_itemid(f::clamp32(x)); });
  copyWhole(m, F[2], [v](auto x) { v->set_quality(f::clamp32(x)); });
  // Added to what the record holds; nothing is cleared first.
  insertFightAttrs(*v, m, F[3], F[4]);
}

void DropManager::gotFruitSeed(const Message& m) {
  const f::Field* F = fields_.find(m, kSeed);
  if (!f::carries(m, F[0])) return;
  auto itemId = f::whole(m, F[1]);
  if (!itemId) return;
  UserNoxpodSeedList[*itemId] = f::whole(m, F[2]).value_or(0);
}

void DropManager::gotFruitSeed(const Message* m) {
  if (m) gotFruitSeed(*m);
}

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
