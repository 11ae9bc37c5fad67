#include "framework/common/Common.h"

namespace fl {

namespace {
const host::Value& arg(const host::Args& args, std::size_t i) {
  static const host::Value nil;
  return i < args.size() ? args[i] : nil;
}

host::Value listOf(const std::vector<std::string>& items) {
  auto t = std::make_shared<host::Table>();
  for (const auto& s : items) t->list.emplace_back(s);
  return host::Value(t);
}

int intArg(const host::Args& args, std::size_t i) {
  double n = toNumber(arg(args, i)).value_or(0);
  return static_cast<int>(std::clamp(n, -2147483648.0, 2147483647.0));
}
}  // namespace

Common::Common(FeatureLayer& layer) : layer_(layer), host_(layer.host()) { defineHooks(); }

// The globals of the helper library that pages and scenarios call by name.
void Common::defineHooks() {
  layer_.setHook("Split", [](const host::Args& a) -> host::Value {
    return listOf(fl::Split(valueText(arg(a, 0)), valueText(arg(a, 1)), static_cast<int>(toNumber(arg(a, 2)).value_or(0))));
  });
  layer_.setHook("getResTable", [](const host::Args& a) -> host::Value {
    auto t = std::make_shared<host::Table>();
    for (const auto& e : fl::getResTable(arg(a, 0).isNil() ? std::string{} : valueText(arg(a, 0)))) {
      if (!e) {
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
    return host::Value(static_cast<double>(getToolsCount(intArg(a, 0))));
  });
  layer_.setHook("Global_SetFightArrti", [this](const host::Args& a) -> host::Value {
    Global_SetFightArrti(arg(a, 0).asContainer(), toNumber(arg(a, 1)).value_or(0), arg(a, 2), valueText(arg(a, 3)),
                         valueText(arg(a, 4)));
    return {};
  });
  layer_.setHook("Global_RefreshSuitEffect", [this](const host::Args& a) -> host::Value {
    SuitRecord suit;
    if (auto t = arg(a, 1).asTable()) {
      auto field = [&t](const char* name) {
        auto it = t->fields.find(name);
        return it == t->fields.end() ? host::Value() : it->second;
      };
      suit.type = toNumber(field("type")).value_or(0);
      suit.value = field("value");
      suit.itemID = static_cast<int>(std::clamp(toNumber(field("itemID")).value_or(0), -2147483648.0, 2147483647.0));
    }
    Global_RefreshSuitEffect(arg(a, 0).asContainer(), suit, valueText(arg(a, 2)), valueText(arg(a, 3)));
    return {};
  });
}

}  // namespace fl
