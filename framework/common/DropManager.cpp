#include "framework/common/DropManager.h"

#include <functional>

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
void copyWhole(const Message& m, std::string_view name, Set set) {
  if (auto v = f::whole(m, name)) set(*v);
}

// A field that the record may leave out: its value when carried, else the default.
std::int64_t carriedOr(const Message& m, std::string_view name, std::int64_t fallback) {
  if (!f::carries(m, name)) return fallback;
  return f::whole(m, name).value_or(0);
}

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
void insertFightAttrs(Record& rec, const Message& m) {
  const int n = f::size(m, "attrIds");
  for (int i = 0; i < n; ++i) {
    auto id = f::numberAt(m, "attrIds", i);
    auto value = f::numberAt(m, "attrValues", i);
    if (!id || !value) continue;
    insertFightAttr(rec, f::clamp32(static_cast<std::int64_t>(*id)), *value);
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
};

DropManager::DropManager(FeatureLayer& layer) : layer_(layer) {}

host::ServerDateManager& DropManager::data() { return layer_.host().serverData(); }

bool DropManager::firstApplication(const std::string& key) {
  const std::uint64_t arrival = layer_.host().packetManager().currentArrival();
  if (arrival == 0) return true;
  bool fresh = applied_[arrival].insert(key).second;
  // Arrivals only grow; a few recent ones are kept for nested deliveries.
  while (applied_.size() > 8) applied_.erase(applied_.begin());
  return fresh;
}

void DropManager::gotRewards(const Message& msg) {
  std::string key = "M";
  // Type and content: the same bytes as another message type are another grant.
  appendKeyPart(key, msg.GetDescriptor()->full_name());
  appendKeyPart(key, msg.SerializePartialAsString());
  if (!firstApplication(key)) return;
  Source s;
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
  if (!firstApplication(key)) return;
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
  auto id = f::whole(m, "id");
  if (!id) return;
  host::DiscipleInfo* d = data().getAndCreatDiscipleInfo(*id);
  copyWhole(m, "itemid", [d](auto v) { d->set_itemid(f::clamp32(v)); });
  copyWhole(m, "level", [d](auto v) {
    d->set_level(f::clamp32(v));
    d->set_prelevel(f::clamp32(v));
  });
  copyWhole(m, "exp", [d](auto v) { d->set_exp(v); });
  copyWhole(m, "health", [d](auto v) { d->set_health(v); });
  copyWhole(m, "attack", [d](auto v) { d->set_attack(v); });
  copyWhole(m, "defence", [d](auto v) { d->set_defence(v); });
  copyWhole(m, "rp", [d](auto v) { d->set_rp(v); });
  copyWhole(m, "upgradelevel", [d](auto v) { d->set_upgradelevel(f::clamp32(v)); });
  copyWhole(m, "potentiality", [d](auto v) { d->set_potentiality(f::clamp32(v)); });
  copyWhole(m, "skill1", [d](auto v) { d->set_skill1(f::clamp32(v)); });
  copyWhole(m, "battleid", [d](auto v) { d->set_battleid(v); });
  d->set_dollid(carriedOr(m, "dollId", 0));
  d->set_dollitemid(f::clamp32(carriedOr(m, "dollItemId", 0)));
  d->set_hostid(carriedOr(m, "hostId", 0));
  d->set_parasiticexp(carriedOr(m, "parasiticExp", 0));
}

void DropManager::gotRebirthDisciple(const Message& m) {
  gotDisciple(m);
  auto id = f::whole(m, "id");
  if (!id) return;
  host::DiscipleInfo* d = data().getAndCreatDiscipleInfo(*id);
  copyWhole(m, "rebirthCount", [d](auto v) { d->set_rebirthcount(f::clamp32(v)); });
}

void DropManager::gotSoul(const Message& m) {
  auto id = f::whole(m, "id");
  if (!id) return;
  host::SoulInfo* s = data().getAndCreatSoulInfo(*id);
  copyWhole(m, "itemid", [s](auto v) { s->set_itemid(f::clamp32(v)); });
  copyWhole(m, "count", [s](auto v) { s->set_count(v); });
}

void DropManager::addSoul(const Message& m) {
  auto id = f::whole(m, "id");
  if (!id) return;
  host::SoulInfo* s = data().getAndCreatSoulInfo(*id);
  copyWhole(m, "itemid", [s](auto v) { s->set_itemid(f::clamp32(v)); });
  copyWhole(m, "count", [s](auto v) { s->set_count(s->has_count() ? s->count() + v : v); });
}

void DropManager::gotTool(const Message& m) {
  auto id = f::whole(m, "id");
  if (!id) return;
  host::ToolInfo* t = data().getAndCreatToolInfo(*id);
  copyWhole(m, "itemid", [t](auto v) { t->set_itemid(f::clamp32(v)); });
  copyWhole(m, "count", [t](auto v) { t->set_count(v); });
  data().creatUserToolKeyMapByToolItem(*t);
}

void DropManager::updateToolCount(int itemId, std::int64_t count) {
  if (host::ToolInfo* t = data().getUserToolInfoByItemId(itemId)) t->set_count(count);
}

void DropManager::gotEquipment(const Message& m) {
  auto id = f::whole(m, "id");
  if (!id) return;
  host::UserEquipInfo* e = data().getAndCreatUserEquipInfo(*id);
  copyWhole(m, "itemid", [e](auto v) { e->set_itemid(f::clamp32(v)); });
  copyWhole(m, "level", [e](auto v) { e->set_level(f::clamp32(v)); });
  copyWhole(m, "refinexp", [e](auto v) { e->set_refinexp(v); });
  copyWhole(m, "refinelevel", [e](auto v) { e->set_refinelevel(f::clamp32(v)); });
  if (auto v = f::number(m, "buffvalue")) e->set_buffvalue(*v);
  if (auto v = f::number(m, "diamondpercent")) e->set_diamondpercent(*v);
  e->set_inbattle(f::carries(m, "inBattle") && f::boolean(m, "inBattle").value_or(false));
  e->set_battleid(carriedOr(m, "battleId", 0));
  e->set_islock(f::clamp32(carriedOr(m, "isLock", 2)));
  for (const Message* p : f::messages(m, "pInfo")) {
    if (!f::carries(*p, "type")) continue;
    auto type = f::whole(*p, "type");
    if (!type) continue;
    (*e->mutable_propertyinfo())[f::clamp32(*type)] = f::number(*p, "num").value_or(0);
  }
  int position = 0;
  for (const Message* s : f::messages(m, "stoneInfo")) {
    ++position;
    host::StoneInfo stone;
    copySameNamed(*s, stone);
    stone.set_position(position);
    (*e->mutable_stoneinfo())[position] = stone;
  }
}

void DropManager::gotSkill(const Message& m) {
  auto id = f::whole(m, "id");
  if (!id) return;
  host::SkillInfo* s = data().getAndCreatSkillInfo(*id);
  copyWhole(m, "itemid", [s](auto v) { s->set_itemid(f::clamp32(v)); });
  copyWhole(m, "level", [s](auto v) { s->set_level(f::clamp32(v)); });
  if (auto q = f::number(m, "quantity")) s->set_quantity(static_cast<float>(*q));
  copyWhole(m, "consume", [s](auto v) { s->set_consume(f::clamp32(v)); });
  if (auto born = f::whole(m, "isborn")) s->set_isbornskill(*born != 0);
}

void DropManager::gotSkillBook(const Message& m) {
  // Before the activity list is loaded nothing is recorded.
  if (data().getAdventureItemInfoMapTotalNum() == 0) return;
  const std::int64_t skillId = f::whole(m, "skillId").value_or(0);
  const std::int64_t partId = f::whole(m, "partId").value_or(0);
  const std::int64_t count = f::whole(m, "count").value_or(0);
  if (partId == 0)
    data().addSkillBookPieceChanceBySkillId(skillId, count);
  else
    data().addSkillBookPartBySkillIdAndPartId(skillId, f::clamp32(partId), count);
}

void DropManager::gotPet(const Message& m) {
  auto id = f::whole(m, "id");
  if (!id) return;
  host::PetInfo* p = data().getAndCreatPetInfo(*id);
  copyWhole(m, "itemid", [p](auto v) { p->set_itemid(f::clamp32(v)); });
  copyWhole(m, "level", [p](auto v) { p->set_level(f::clamp32(v)); });
  copyWhole(m, "exp", [p](auto v) { p->set_exp(v); });
  copyWhole(m, "evolutionExp", [p](auto v) { p->set_evolutionexp(v); });
  copyWhole(m, "battleid", [p](auto v) { p->set_battleid(v); });
  p->clear_fightattrs();
  insertFightAttrs(*p, m);
  if (f::carries(m, "skill0")) copyWhole(m, "skill0", [p](auto v) { p->set_soulskill(f::clamp32(v)); });
}

void DropManager::gotPetSkill(const Message& m) {
  auto id = f::whole(m, "id");
  if (!id) return;
  host::PetSkillInfo* s = data().getAndCreatPetSkillInfo(*id);
  copyWhole(m, "itemid", [s](auto v) { s->set_itemid(f::clamp32(v)); });
  copyWhole(m, "level", [s](auto v) { s->set_level(f::clamp32(v)); });
  copyWhole(m, "consume", [s](auto v) { s->set_consume(f::clamp32(v)); });
  if (auto b = f::boolean(m, "inBattle")) s->set_inbattle(*b ? 1 : 0);
}

void DropManager::gotPetSkillScrap(const Message& m) {
  auto id = f::whole(m, "scrapId");
  if (!id) return;
  host::PetSkillScrapInfo* s = data().petSkillScraps().getAndCreate(*id);
  s->set_id(*id);
  copyWhole(m, "scrapItemId", [s](auto v) { s->set_itemid(f::clamp32(v)); });
  copyWhole(m, "scrapCount", [s](auto v) { s->set_count(v); });
}

void DropManager::gotPetSoul(const Message& m) {
  auto id = f::whole(m, "id");
  if (!id) return;
  host::PetSoulInfo* s = data().getAndCreatPetSoulInfo(*id);
  copyWhole(m, "itemid", [s](auto v) { s->set_itemid(f::clamp32(v)); });
  copyWhole(m, "count", [s](auto v) { s->set_count(v); });
}

void DropManager::gotPetBattleInfo(const Message& m) {
  auto id = f::whole(m, "id");
  if (!id) return;
  host::PetBattleInfo* b = data().getAndCreatPetBattleInfo(*id);
  b->set_id(*id);
  copyWhole(m, "petId", [b](auto v) { b->set_petid(v); });
  copyWhole(m, "position", [b](auto v) { b->set_position(f::clamp32(v)); });
  copyWhole(m, "skill1", [b](auto v) { b->set_skill1(v); });
  copyWhole(m, "skill2", [b](auto v) { b->set_skill2(v); });
  copyWhole(m, "skill3", [b](auto v) { b->set_skill3(v); });
  copyWhole(m, "skill4", [b](auto v) { b->set_skill4(v); });
  copyWhole(m, "onbattle", [b](auto v) { b->set_onbattle(f::clamp32(v)); });
  b->clear_fates();
  for (const Message* fate : f::messages(m, "fates")) {
    auto* r = b->add_fates();
    r->set_fateid(f::clamp32(f::whole(*fate, "fateId").value_or(0)));
    r->set_status(f::clamp32(f::whole(*fate, "status").value_or(0)));
  }
  b->clear_fightattrs();
  insertFightAttrs(*b, m);
}

void DropManager::gotVantaform(const Message& m) {
  auto id = f::whole(m, "id");
  if (!id) return;
  host::VantaformInfo* v = data().getAndCreateVantaformInfo(*id);
  v->set_id(*id);
  copyWhole(m, "itemid", [v](auto x) { v->set_itemid(f::clamp32(x)); });
  copyWhole(m, "quality", [v](auto x) { v->set_quality(f::clamp32(x)); });
  // Added to what the record holds; nothing is cleared first.
  insertFightAttrs(*v, m);
}

void DropManager::gotFruitSeed(const Message& m) {
  if (!f::carries(m, "id")) return;
  auto itemId = f::whole(m, "itemId");
  if (!itemId) return;
  UserNoxpodSeedList[*itemId] = f::whole(m, "count").value_or(0);
}

void DropManager::gotFruitSeed(const Message* m) {
  if (m) gotFruitSeed(*m);
}

}  // namespace fl
