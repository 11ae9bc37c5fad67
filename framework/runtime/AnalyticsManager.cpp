/*
 * Logs analytics events for the button presses a config table lists. The constructor loads the
 * table into entries_, then subscribes to the button message and sets the hook for direct events;
 * a press is matched against the entries by layout and function name.
 */
#include "framework/runtime/AnalyticsManager.h"

#include "framework/common/LuaCompat.h"

namespace fl {

AnalyticsManager::AnalyticsManager(FeatureLayer& layer) : layer_(layer) {
  loadTable();
  layer_.host().messageManager().regisiterMessageHandler(
      host::MSG_BUTTON_PRESSED, guard_.wrap([this](const host::GameMessage& m) {
        if (const auto* press = m.getTrueType<host::MsgButtonPressed>()) onButtonPressed(*press);
      }));
  layer_.setHook("AnalyticsByDescriptionAndTag", [this](const host::Args& args) -> host::Value {
    auto text = [&](std::size_t i) {
      // A missing argument becomes empty text, so the event is still logged.
      if (i >= args.size()) return std::string{};
      return args[i].isNumber() ? numberToText(args[i].asNumber()) : args[i].asString();
    };
    AnalyticsByDescriptionAndTag(text(0), text(1));
    return {};
  });
}

void AnalyticsManager::loadTable() {
  host::TableReaderManager& tables = layer_.host().tables();
  const host::TableReader* reader = tables.getTableReader(kTable);
  if (!reader) {
    layer_.log(std::string("AnalyticsManager: no table ") + kTable);
    return;
  }
  // Starts at 1, so row 0 is not read as an entry.
  for (int row = 1; row < reader->getLineCount(); ++row) {
    std::optional<double> index = toNumber(reader->getData(row, 0));
    if (!index) {
      layer_.log(std::string(kTable) + " row " + std::to_string(row) + ": index is not a number; skipped");
      continue;
    }
    // Columns 1 to 4 fill Entry's fields in their declared order, so reordering the struct would
    // shift them.
    entries_.try_emplace(*index, Entry{reader->getData(row, 1), reader->getData(row, 2), reader->getData(row, 3),
                                       reader->getData(row, 4)});
  }
  tables.removeTableReader(kTable);
}

void AnalyticsManager::AnalyticsByDescriptionAndTag(const std::string& description, const std::string& tag) {
  layer_.host().os().analyticsLogEvent(description + "_tag:" + tag);
}

void AnalyticsManager::onButtonPressed(const host::MsgButtonPressed& press) {
  // Entries are walked from index 1 up to the first missing index.
  for (int index = 1;; ++index) {
    // With indexes 1, 2 and 4, entry 4 is not reached. A match does not end the walk, so one press
    // can log several events.
    auto it = entries_.find(index);
    if (it == entries_.end()) break;
    const Entry& e = it->second;
    if (e.ccb != press.ccb() || e.func != press.func()) continue;
    // An entry's "0" logs the bare description; otherwise the tag sent is the press's own, not the
    // entry's.
    if (e.tag != "0")
      layer_.host().os().analyticsLogEvent(e.description + "_tag:" + std::to_string(press.tag()));
    else
      layer_.host().os().analyticsLogEvent(e.description);
  }
}

}  // namespace fl
