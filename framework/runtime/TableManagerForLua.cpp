/*
 * Reads the tools table into memory once, at construction, and registers the hook through which
 * the host triggers the configuration check.
 */
#include "framework/runtime/TableManagerForLua.h"

#include "framework/common/LuaCompat.h"
#include "framework/runtime/Loader.h"

namespace fl {

TableManagerForLua::TableManagerForLua(FeatureLayer& layer) : layer_(layer), configManager_(layer) {
  loadByName(layer_, "IncPbCommon");
  readTools();
  layer_.setHook("checkConfigFiles", [this](const host::Args&) -> host::Value {
    configManager_.checkConfigFiles();
    return {};
  });
}

void TableManagerForLua::readTools() {
  const host::TableReader* reader = layer_.host().tables().getTableReader("Tools.txt");
  if (!reader) {
    layer_.log("TableManagerForLua: no table Tools.txt");
    return;
  }
  // Row 0 is skipped, so a line count of 3 yields two tools, from rows 1 and 2. Row n becomes
  // position n for tool().
  for (int row = 1; row < reader->getLineCount(); ++row) {
    auto text = [&](int column) { return reader->getData(row, column); };
    auto number = [&](int column) { return toNumber(reader->getData(row, column)); };
    // The initializers follow ToolItem's field order, which is also the column order; moving a
    // field in the struct would shift cells into the wrong members.
    toolsList_.push_back(ToolItem{number(0), text(1), text(2), number(3), number(4), number(5), text(6), text(7),
                                  text(8), text(9), number(10), number(11), number(12), text(13), number(14),
                                  number(15)});
  }
}

const ToolItem* TableManagerForLua::tool(int position) const {
  // The range is checked before the cast, because position 0 or less would wrap to a huge index as
  // size_t.
  if (position < 1 || position > static_cast<int>(toolsList_.size())) return nullptr;
  return &toolsList_[static_cast<std::size_t>(position - 1)];
}

}  // namespace fl
