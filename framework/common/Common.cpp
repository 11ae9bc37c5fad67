/*
 * Publishes the helper library to pages and scenarios as named hooks on the feature layer. Each
 * hook reads loosely typed arguments through the small readers in the unnamed namespace, calls the
 * typed C++ helper and wraps any answer in a host value again. Hooks that merely trigger something
 * return nil. Bad input is softened on this side, so the helpers receive plain ints, texts,
 * optionals and record lists. For the reward list, a prepare hook fills the shared feed and
 * common.showPrepareRewardPage then opens it, so the order of those calls matters.
 */
#include "framework/common/Common.h"

namespace fl {

namespace {
// The static nil gives a missing argument something that outlives the call to refer to, so a hook
// called with too few arguments reads nil instead of running past the end.
const host::Value& arg(const host::Args& args, std::size_t i) {
  static const host::Value nil;
  return i < args.size() ? args[i] : nil;
}

host::Value listOf(const std::vector<std::string>& items) {
  auto t = std::make_shared<host::Table>();
  for (const auto& s : items) t->list.emplace_back(s);
  return host::Value(t);
}

int toInt(const host::Value& v) {
  // Held to int's range; a value that is no number (or not finite) is 0.
  return toIntegerClamped<int>(toNumber(v).value_or(0));
}

int intArg(const host::Args& args, std::size_t i) { return toInt(arg(args, i)); }

// A text argument; nil reads as the empty text.
std::string textArg(const host::Args& args, std::size_t i) {
  return arg(args, i).isNil() ? std::string() : valueText(arg(args, i));
}

// An absent argument stays absent; anything else is read as text.
std::optional<std::string> optionalText(const host::Args& args, std::size_t i) {
  // Unlike textArg, this keeps nil apart from the empty text, so a helper can tell "no title
  // given" from "an empty title".
  if (arg(args, i).isNil()) return std::nullopt;
  return valueText(arg(args, i));
}

// Looks in the named fields, not in the list part, and returns a copy; a missing name gives nil,
// which toInt turns into 0.
host::Value member(const host::Table& t, const char* name) {
  auto it = t.fields.find(name);
  return it == t.fields.end() ? host::Value() : it->second;
}

// A list of protocol reward records {itemType, itemId, count}; a missing
// member reads as 0.
std::vector<RewardItem> rewardList(const host::Value& v) {
  std::vector<RewardItem> out;
  auto t = v.asTable();
  if (!t) return out;
  // An element that is no table still adds a record of zeros, so the result has as many records as
  // the list and positions match.
  for (const auto& e : t->list) {
    RewardItem r;
    if (auto rec = e.asTable()) {
      r.itemType = toInt(member(*rec, "itemType"));
      r.itemId = toInt(member(*rec, "itemId"));
      // The bounds lie just inside the 64-bit range (about 9.22e18), so the clamped double can be
      // converted; a count of 1e30 becomes 9.2e18.
      r.count = toIntegerClamped<std::int64_t>(std::clamp(toNumber(member(*rec, "count")).value_or(0), -9.2e18, 9.2e18));
    }
    out.push_back(r);
  }
  return out;
}
}  // namespace

// Most hooks capture this, so the object must live as long as the layer can call them.
Common::Common(FeatureLayer& layer) : layer_(layer), host_(layer.host()) { defineHooks(); }

// The globals of the helper library that pages and scenarios call by name.
void Common::defineHooks() {
  layer_.setHook("Split", [](const host::Args& a) -> host::Value {
    return listOf(fl::Split(valueText(arg(a, 0)), valueText(arg(a, 1)), toIntegerClamped<int>(toNumber(arg(a, 2)).value_or(0))));
  });
  layer_.setHook("getResTable", [](const host::Args& a) -> host::Value {
    auto t = std::make_shared<host::Table>();
    for (const auto& e : fl::getResTable(arg(a, 0).isNil() ? std::string{} : valueText(arg(a, 0)))) {
      if (!e) {
        // An empty entry is kept as a nil element, so the entries after it do not move up.
        t->list.emplace_back();
        continue;
      }
      auto entry = std::make_shared<host::Table>();
      entry->fields["type"] = e->type;
      entry->fields["itemId"] = e->itemId;
      entry->fields["count"] = e->count;
      t->list.emplace_back(entry);
    }
    return host::Value(t);
  });
  layer_.setHook("getRewardInfo", [this](const host::Args& a) -> host::Value {
    std::optional<std::string> in;
    if (!arg(a, 0).isNil()) in = valueText(arg(a, 0));
    auto out = fl::getRewardInfo(host_, in);
    return out ? host::Value(*out) : host::Value();
  });
  layer_.setHook("getToolsCount", [this](const host::Args& a) -> host::Value {
    // The count travels as a double, which is exact up to 2^53.
    return host::Value(static_cast<double>(getToolsCount(intArg(a, 0))));
  });
  layer_.setHook("Global_SetFightArrti", [this](const host::Args& a) -> host::Value {
    Global_SetFightArrti(arg(a, 0).asContainer(), toNumber(arg(a, 1)).value_or(0), arg(a, 2), valueText(arg(a, 3)),
                         valueText(arg(a, 4)));
    return {};
  });
  layer_.setHook("Global_RefreshSuitEffect", [this](const host::Args& a) -> host::Value {
    // If the second argument is no table, the record keeps its defaults; type 0 then makes
    // Global_SetFightArrti hide both controls.
    SuitRecord suit;
    if (auto t = arg(a, 1).asTable()) {
      auto field = [&t](const char* name) {
        auto it = t->fields.find(name);
        return it == t->fields.end() ? host::Value() : it->second;
      };
      suit.type = toNumber(field("type")).value_or(0);
      suit.value = field("value");
      suit.itemID = toIntegerClamped<int>(toNumber(field("itemID")).value_or(0));
    }
    Global_RefreshSuitEffect(arg(a, 0).asContainer(), suit, valueText(arg(a, 2)), valueText(arg(a, 3)));
    return {};
  });

  // The entry points that fill and open the shared help pages and goods previews.
  layer_.setHook("common.goHelpPage", [this](const host::Args& a) -> host::Value {
    goHelpPage(textArg(a, 0));
    return {};
  });
  layer_.setHook("common.showHelpPage", [this](const host::Args& a) -> host::Value {
    showHelpPage(textArg(a, 0), textArg(a, 1));
    return {};
  });
  layer_.setHook("CommonHelpPageVar.set", [this](const host::Args& a) -> host::Value {
    std::vector<HelpRecord> rows;
    if (auto t = arg(a, 0).asTable()) {
      for (const auto& e : t->list) {
        HelpRecord r;
        if (auto rec = e.asTable()) {
          r.title = member(*rec, "title").isNil() ? std::string() : valueText(member(*rec, "title"));
          // Missing content stays absent while a missing title becomes empty text; a row that is
          // no table is still added as an empty row.
          if (host::Value c = member(*rec, "content"); !c.isNil()) r.content = valueText(c);
        }
        rows.push_back(std::move(r));
      }
    }
    // The title is looked up during this call, so it is in the language set at that moment.
    CommonHelpPageVar.set(host_.language(), std::move(rows), optionalText(a, 1));
    return {};
  });
  layer_.setHook("common.prepareRewardPage", [this](const host::Args& a) -> host::Value {
    prepareRewardPage(rewardList(arg(a, 0)), optionalText(a, 1), optionalText(a, 2));
    return {};
  });
  layer_.setHook("common.prepareRewardPage2", [this](const host::Args& a) -> host::Value {
    prepareRewardPage2(rewardList(arg(a, 0)), optionalText(a, 1), optionalText(a, 2));
    return {};
  });
  layer_.setHook("common.showRewardPage", [this](const host::Args& a) -> host::Value {
    showRewardPage(rewardList(arg(a, 0)), optionalText(a, 1), optionalText(a, 2));
    return {};
  });
  layer_.setHook("common.showPrepareRewardPage", [this](const host::Args&) -> host::Value {
    showPrepareRewardPage();
    return {};
  });
  layer_.setHook("common.showRewardPage2", [this](const host::Args& a) -> host::Value {
    showRewardPage2(textArg(a, 0), optionalText(a, 1), optionalText(a, 2));
    return {};
  });
  layer_.setHook("common.showGiftPackage", [this](const host::Args& a) -> host::Value {
    showGiftPackage(intArg(a, 0));
    return {};
  });
  layer_.setHook("common.showGiftPackageWithTitle", [this](const host::Args& a) -> host::Value {
    showGiftPackageWithTitle(intArg(a, 0), optionalText(a, 1), optionalText(a, 2));
    return {};
  });
  layer_.setHook("common.showResInfo", [this](const host::Args& a) -> host::Value {
    showResInfo(intArg(a, 0), intArg(a, 1));
    return {};
  });
}

}  // namespace fl
