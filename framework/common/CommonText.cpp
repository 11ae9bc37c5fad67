// Text, settings, board, control setters, numbers, tables and the player-data
// answers of the helper table.
#include <cctype>
#include <cmath>
#include <cstdio>

#include "host/Records.h"
#include "framework/common/Common.h"
#include "host/ServerDateManager.h"

namespace fl {

// The title is looked up here, in the language current at the time of the call, and not when the
// page is drawn. Without a key it falls back to "@Explanation".
void HelpPageInput::set(host::Language& language, std::vector<HelpRecord> helpInfo, std::optional<std::string> titleKey) {
  rows = std::move(helpInfo);
  title = language.getString(titleKey.value_or("@Explanation"));
}

std::string Common::getLanguageString(const std::string& key, const std::vector<host::Value>& values) const {
  return fl::fill(host_.language().getString(key), values);
}

std::string Common::getSettingVar(const std::string& key) const { return host_.settings().getSetting(key); }

host::Color3B Common::getColorFromSetting(const std::string& key) const {
  return host_.strings().parseColor3B(getSettingVar(key));
}

// Builds the number digit by digit: "407" goes 4, 40, 407, and an empty text gives 0. The input
// must hold digits only, as nothing is checked and a sign or letter would be added in by its
// character code. The sum is a double, so a long text loses exactness beyond 2^53 instead of
// overflowing.
double Common::stringToInt(std::string_view digits) {
  double sum = 0;
  for (unsigned char c : digits) sum = sum * 10 + (static_cast<double>(c) - '0');
  return sum;
}

// The limit counts characters, not bytes, and the dots come on top of it: "abcdef" with limit 3
// gives "abc...". A text that fits is returned unchanged.
std::string Common::getShortStringByLength(const std::string& text, int limit) const {
  const auto& maths = host_.maths();
  if (maths.calculateStringCharacters(text) <= limit) return text;
  // The max keeps a negative limit from reaching the host as a length.
  return maths.getStringSubCharacters(text, 0, std::max(limit, 0)) + "...";
}

// Each line is wrapped by itself and then joined again, so line breaks already in the text survive
// the wrapping.
std::string Common::stringAutoReturn(const std::string& text, int width) const {
  std::string out;
  bool first = true;
  for (const auto& line : Split(text, "\n")) {
    if (!first) out += "\n";
    first = false;
    out += host_.maths().stringAutoReturnForLua(line, width, 0);
  }
  return out;
}

// A printf for host values. Each conversion takes the next value, and one without a value left is
// copied as written: "%d of %s" with the single value 3 gives "3 of %s". Values left over are
// ignored.
std::string Common::format(std::string_view fmt, const std::vector<host::Value>& values) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] != '%') {
      out += fmt[i];
      continue;
    }
    // An escaped percent sign uses up no value.
    if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    // %[flags][width][.precision][length]conversion
    std::size_t j = i + 1;
    while (j < fmt.size() && std::string_view("-+ #0").find(fmt[j]) != std::string_view::npos) ++j;
    while (j < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt[j]))) ++j;
    if (j < fmt.size() && fmt[j] == '.') {
      ++j;
      while (j < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt[j]))) ++j;
    }
    // Cut before the length letters, which are skipped and replaced by ones that fit the argument
    // really passed. "%5ld" is kept as "%5" and printed as "%5lld"; passing the caller's own
    // length on could make snprintf read an argument of the wrong size.
    std::string conversion(fmt.substr(i, j - i));
    while (j < fmt.size() && std::string_view("hlLqjzt").find(fmt[j]) != std::string_view::npos) ++j;
    // The text ended inside a conversion, so the rest, starting at the percent sign, is copied and
    // the loop is done.
    if (j >= fmt.size()) {
      out.append(fmt.substr(i));
      break;
    }
    const char conv = fmt[j];
    const std::string_view written = fmt.substr(i, j - i + 1);
    // Moves past the whole conversion before any of the branches below can continue, so its
    // letters are not copied a second time.
    i = j;
    // An unknown letter takes no value. A "*" width lands here too, since the scan above accepts
    // digits only, so snprintf is not asked for an extra argument that is not there.
    if (next >= values.size() || std::string_view("diouxXcfFeEgGaAs").find(conv) == std::string_view::npos) {
      out.append(written);
      continue;
    }
    const host::Value& v = values[next++];
    // Sized to what the conversion writes: a long value is logged whole.
    std::string buf;
    // The first call only measures. The buffer needs one more byte for the terminator that
    // snprintf writes, and that byte is cut off afterwards. A result of zero or an error leaves
    // the buffer empty.
    auto print = [&buf](const std::string& pattern, auto arg) {
      const int n = std::snprintf(nullptr, 0, pattern.c_str(), arg);
      if (n <= 0) return;
      buf.resize(static_cast<std::size_t>(n) + 1);
      std::snprintf(buf.data(), buf.size(), pattern.c_str(), arg);
      buf.resize(static_cast<std::size_t>(n));
    };
    if (conv == 's') {
      // Held in a local so that the characters stay alive through both snprintf calls.
      const std::string text = valueText(v);
      print(conversion + "s", text.c_str());
    } else if (std::string_view("diouxXc").find(conv) != std::string_view::npos) {
      auto n = toNumber(v);
      // A value that is no number is written as its text, without width or precision. It has still
      // been used up, so the next conversion gets the next value.
      if (!n) {
        out += valueText(v);
        continue;
      }
      // Casting a double outside the range of long long is undefined, so the value is first held
      // within 9.2e18, just under 2^63. NaN and infinity print as 0.
      double clamped = std::isfinite(*n) ? std::clamp(*n, -9.2e18, 9.2e18) : 0;
      // Character codes are held to 0 to 255, so 300 prints as 255.
      if (conv == 'c')
        print(conversion + "c", static_cast<int>(std::clamp(clamped, 0.0, 255.0)));
      else
        print(conversion + "ll" + conv, static_cast<long long>(clamped));
    } else {
      auto n = toNumber(v);
      if (!n) {
        out += valueText(v);
        continue;
      }
      print(conversion + conv, *n);
    }
    out += buf;
  }
  return out;
}

void Common::log(std::string_view fmt, const std::vector<host::Value>& values) const {
  layer_.log(format(fmt, values));
}

// Nil is stored as an empty text, so the key exists afterwards. The board has separate calls for a
// new and an existing key, hence the check.
void Common::setBlackBoardVariable(const host::Value& key, const host::Value& value) {
  const std::string k = valueText(key);
  const std::string v = value.isNil() ? std::string{} : valueText(value);
  auto& board = host_.board();
  if (board.hasVarible(k))
    board.setVarible(k, v);
  else
    board.addVarible(k, v);
}

// nullopt means the key is absent, which differs from a key holding an empty text. With remove
// set, the value is read once and then deleted.
std::optional<std::string> Common::getBlackBoardVariable(const host::Value& key, bool remove) {
  const std::string k = valueText(key);
  auto& board = host_.board();
  if (!board.hasVarible(k)) return std::nullopt;
  // Copied out before the delete below, so the result does not depend on the board's entry.
  std::string v = board.getVarible(k);
  if (remove) board.delVarible(k);
  return v;
}

// Shared loop of the control setters: lookup is the container method that finds a control of the
// wanted kind, and apply sets the value on it. A name that is not found is logged and skipped, and
// the remaining controls are still set. A null container does nothing.
template <class Control>
void Common::applyControls(host::PageContainer* container, const ControlMap& controls,
                           Control* (host::PageContainer::*lookup)(const std::string&), const char* missingLog,
                           const std::function<void(Control&, const host::Value&)>& apply) {
  if (!container) return;
  for (const auto& [name, value] : controls) {
    Control* control = (container->*lookup)(name);
    if (!control) {
      layer_.log(missingLog + name);
      continue;
    }
    apply(*control, value);
  }
}

void Common::setStringForLabel(host::PageContainer* c, const ControlMap& m) {
  applyControls<host::Label>(c, m, &host::PageContainer::getVarLabelBMFont, "noSuchLabelBMFont====>",
                             [](host::Label& l, const host::Value& v) { l.setString(valueText(v)); });
}

void Common::setStringForTTFLabel(host::PageContainer* c, const ControlMap& m) {
  applyControls<host::Label>(c, m, &host::PageContainer::getVarLabelTTF, "noSuchLabelBMFont====>",
                             [](host::Label& l, const host::Value& v) { l.setString(valueText(v)); });
}

void Common::setTextureForSprite(host::PageContainer* c, const ControlMap& m) {
  applyControls<host::Sprite>(c, m, &host::PageContainer::getVarSprite, "no such var sprite ====>",
                              [](host::Sprite& s, const host::Value& v) { s.setTexture(valueText(v)); });
}

void Common::setScaleForNodes(host::PageContainer* c, const ControlMap& m) {
  applyControls<host::Node>(c, m, &host::PageContainer::getVarNode, "no such var node ====>",
                            [](host::Node& n, const host::Value& v) {
                              // A scale that is no number is left alone.
                              if (auto s = toNumber(v)) n.setScale(static_cast<float>(*s));
                            });
}

void Common::setButtonsEnabled(host::PageContainer* c, const ControlMap& m) {
  applyControls<host::MenuItemImage>(c, m, &host::PageContainer::getVarMenuItemImage, "no menuitem named ",
                                     [](host::MenuItemImage& b, const host::Value& v) { b.setEnabled(v.truthy()); });
}

void Common::setButtonsSelected(host::PageContainer* c, const ControlMap& m) {
  applyControls<host::MenuItemImage>(c, m, &host::PageContainer::getVarMenuItemImage, "no menuitem named ",
                                     [](host::MenuItemImage& b, const host::Value& v) {
                                       // Any truthy value selects and the rest unselect, so a
                                       // button named in the map ends in a definite state.
                                       if (v.truthy())
                                         b.selected();
                                       else
                                         b.unselected();
                                     });
}

void Common::setNormalImageForMenuImage(host::PageContainer* c, const ControlMap& m) {
  applyControls<host::MenuItemImage>(c, m, &host::PageContainer::getVarMenuItemImage, "no such var sprite ====>",
                                     [](host::MenuItemImage& b, const host::Value& v) { b.setNormalImage(valueText(v)); });
}

void Common::setDisabledImageForMenuImage(host::PageContainer* c, const ControlMap& m) {
  applyControls<host::MenuItemImage>(c, m, &host::PageContainer::getVarMenuItemImage, "no such var sprite ====>",
                                     [](host::MenuItemImage& b, const host::Value& v) {
                                       b.setDisabledImage(valueText(v));
                                     });
}

void Common::setNodeVisible(host::Node* node, bool flag) {
  if (node) node->setVisible(flag);
}

// Halves go up for numbers from zero: 2.5 gives 3 and 2.4 gives 2. Negative numbers are cut
// towards zero, so -2.7 gives -2. A value that is no number counts as 0.
double Common::round45(const host::Value& v) {
  double n = toNumber(v).value_or(0);
  return n >= 0 ? std::floor(n + 0.5) : std::ceil(n);
}

// Cuts to the given number of decimals instead of rounding: 3.14159 with 2 splits into 3 and
// 0.14159, scales the fraction to 14.159, keeps 14 and returns 3.14. If either argument is no
// number, the value comes back unchanged.
host::Value Common::setPrecision(const host::Value& value, const host::Value& precision) {
  auto n = toNumber(value);
  auto p = toNumber(precision);
  if (!n || !p) return value;
  double w = 0;
  double f = std::modf(*n, &w);
  const double scale = std::pow(10.0, *p);
  double x = 0;
  double y = std::modf(f * scale, &x);
  // Scaling can land just below a whole number: 0.29 x 100 gives 28.999999999999996 in binary
  // floating point. Without this step 0.29 would be cut to 0.28.
  if (y >= 0.999999) x += 1;
  // No decimals are left to keep, as for 5.001 with precision 2, so the whole part alone is
  // returned.
  if (x == 0) return host::Value(w);
  double result = w + x / scale;
  // A precision too large to scale by gives nothing sensible: keep the number.
  if (!std::isfinite(result)) return value;
  return host::Value(result);
}

// Gives the smallest power of two that is not below num; 1 and anything less give 1.
std::int64_t Common::getPowSize(std::int64_t num) {
  std::int64_t result = 1;
  while (num > 1) {
    // Halves rounding up, without which sizes between two powers would come out too small: 5 goes
    // 3, 2, 1 in three steps, giving 8.
    num = num / 2 + num % 2;
    result *= 2;
  }
  return result;
}

// Pairs keys and values by position. Keys a, b, c with values 1, nil, 3 give a = 1 and c = 3. A
// repeated key keeps its last value.
std::shared_ptr<host::Table> Common::table_combine(const std::vector<host::Value>& keys,
                                                   const std::vector<host::Value>& values) {
  auto t = std::make_shared<host::Table>();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // A nil key ends the pairing, while a nil value below merely skips its own key.
    if (keys[i].isNil()) break;
    if (i >= values.size() || values[i].isNil()) continue;
    t->fields.insert_or_assign(valueText(keys[i]), values[i]);
  }
  return t;
}

// Later tables win, by name for fields and by position for lists: [1, 2] merged with [9] gives [9,
// 2]. The result is a new table and the inputs are not changed. Null tables are skipped.
std::shared_ptr<host::Table> Common::table_merge(const std::vector<std::shared_ptr<host::Table>>& tables) {
  auto out = std::make_shared<host::Table>();
  for (const auto& t : tables) {
    if (!t) continue;
    for (const auto& [k, v] : t->fields) out->fields.insert_or_assign(k, v);
    // Grown before the copy so that every index of this list exists in the result. It is not
    // shrunk, so the tail of a longer earlier list stays.
    if (out->list.size() < t->list.size()) out->list.resize(t->list.size());
    for (std::size_t i = 0; i < t->list.size(); ++i)
      if (!t->list[i].isNil()) out->list[i] = t->list[i];
  }
  return out;
}

// Replaces the values in place. fn must not add to or remove from the same table, since both loops
// are walking it at the time.
void Common::table_map(host::Table& table, const std::function<host::Value(const host::Value&)>& fn) {
  if (!fn) return;
  for (auto& [k, v] : table.fields) v = fn(v);
  for (auto& v : table.list) v = fn(v);
}

// List positions come first, counted from 1, and then the field names: two list elements and a
// field a give 1, 2, "a". table_values uses the same order, so entry i of one belongs to entry i
// of the other.
std::vector<host::Value> Common::table_keys(const host::Table& table) {
  std::vector<host::Value> out;
  for (std::size_t i = 0; i < table.list.size(); ++i) out.emplace_back(static_cast<double>(i + 1));
  for (const auto& [k, v] : table.fields) out.emplace_back(k);
  return out;
}

std::vector<host::Value> Common::table_values(const host::Table& table) {
  std::vector<host::Value> out(table.list.begin(), table.list.end());
  for (const auto& [k, v] : table.fields) out.push_back(v);
  return out;
}

bool Common::table_isEmpty(const host::Table& table) { return table.fields.empty() && table.list.empty(); }

bool Common::hasSelectedDisciple(std::optional<std::int64_t> id) {
  // A missing id and an id of 0 both mean that nothing is selected, and the player data is not
  // asked.
  if (!id || *id == 0) return false;
  return host_.serverData().getUserDiscipleInfoByID(*id) != nullptr;
}

bool Common::hasSelectedNoxpod(std::optional<std::int64_t> id) {
  if (!id || *id == 0) return false;
  return host_.serverData().getUserNoxpodById(*id) != nullptr;
}

bool Common::isInPetBattleList(const host::Value& petId) {
  auto id = toNumber(petId);
  if (!id) return false;
  auto& data = host_.serverData();
  // Looks through slots 0 to 4 and passes over empty ones.
  for (int slot = 0; slot <= 4; ++slot) {
    const host::PetBattleInfo* b = data.getPetBattleInfoByIndex(slot);
    // Compared as doubles, so a fractional id such as 7.5 matches no pet instead of being cut to
    // 7.
    if (b && static_cast<double>(b->petid()) == *id) return true;
  }
  return false;
}

// nullopt tells an unknown tag apart from an entry whose adventure id is 0.
std::optional<int> Common::getAdventureIdByTag(std::int64_t tag) {
  const host::AdventureItemInfo* a = host_.serverData().getAdventureItemInfoByID(tag);
  if (!a) return std::nullopt;
  return a->adventureid();
}

// A tool the player has no record of counts as 0.
std::int64_t Common::getToolsCount(int itemId) {
  const host::ToolInfo* t = host_.serverData().getUserToolInfoByItemId(itemId);
  return t ? t->count() : 0;
}

}  // namespace fl
