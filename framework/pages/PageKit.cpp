/*
 * Gives pages thin helpers over the host and over modules looked up at each call, chiefly Common
 * and PageManager; where a needed module is absent, the lookup logs it and the helper falls back
 * or does nothing. Text and control helpers act at once on the container they are handed. Page
 * moves either act on the main frame directly or go to PageManager to be posted. The creation
 * hooks put a page's handler on its container and mark that page as the acting one around each
 * event, which leavesOnItsAnswer later relies on.
 */
#include "framework/pages/PageKit.h"

#include <string_view>

#include "framework/common/Common.h"
#include "framework/common/ListRows.h"
#include "framework/common/LuaCompat.h"
#include "framework/common/PageManager.h"
#include "framework/runtime/ConfigManager.h"
#include "framework/runtime/TableManagerForLua.h"

namespace fl::pages {

void logNotBuilt(FeatureLayer& layer, std::string_view who, std::string_view module) {
  std::string line(who);
  line += ": module ";
  line += module;
  line += " is not built";
  layer.log(line);
}

std::string str(FeatureLayer& layer, const std::string& key) { return layer.host().language().getString(key); }

std::string langString(FeatureLayer& layer, const std::string& key, const std::vector<host::Value>& values) {
  // Without Common the text is still built from the host's string and fill, so the caller gets a
  // usable string either way.
  Common* c = need<Common>(layer, kKit);
  return c ? c->getLanguageString(key, values) : fill(str(layer, key), values);
}

std::string autoReturn(FeatureLayer& layer, const std::string& text, int width) {
  Common* c = need<Common>(layer, kKit);
  // Without Common the text comes back unwrapped rather than empty.
  return c ? c->stringAutoReturn(text, width) : text;
}

std::optional<int> settingNumber(FeatureLayer& layer, const std::string& key) {
  auto text = layer.host().settings().find(key);
  if (!text) return std::nullopt;
  // A value past int's range is no number, as text that is none.
  return toInteger<int>(*text);
}

std::string wrapWhole(FeatureLayer& layer, const std::string& text, const std::string& widthSetting) {
  return layer.host().maths().stringAutoReturnForLua(text, settingNumber(layer, widthSetting).value_or(0), 0);
}

void setLabel(FeatureLayer& layer, host::PageContainer& c, const std::string& name, const std::string& text) {
  // Common takes a batch of names and values; this batch has one entry. Without Common the label
  // keeps what it showed.
  if (Common* common = need<Common>(layer, kKit)) common->setStringForLabel(&c, {{name, host::Value(text)}});
}

void setTTFLabel(FeatureLayer& layer, host::PageContainer& c, const std::string& name, const std::string& text) {
  if (Common* common = need<Common>(layer, kKit)) common->setStringForTTFLabel(&c, {{name, host::Value(text)}});
}

void setLabelIfAny(FeatureLayer& layer, host::PageContainer& c, const std::string& name, const std::string& text) {
  // The layout is asked first because setLabel would log a label that is missing.
  if (c.getVarLabelBMFont(name)) setLabel(layer, c, name, text);
}

void setTTFLabelIfAny(FeatureLayer& layer, host::PageContainer& c, const std::string& name, const std::string& text) {
  if (c.getVarLabelTTF(name)) setTTFLabel(layer, c, name, text);
}

void setTTFLabel(FeatureLayer& layer, host::PageContainer& c, const std::string& name, const std::string& text,
                 float fontSize) {
  // A missing label only skips the size here; the setter below is the one that reports it, so the
  // lack is logged once.
  if (host::Label* label = c.getVarLabelTTF(name)) label->setFontSize(fontSize);
  setTTFLabel(layer, c, name, text);
}

void setEnabled(FeatureLayer& layer, host::PageContainer& c, const std::string& name, bool enabled) {
  if (Common* common = need<Common>(layer, kKit)) common->setButtonsEnabled(&c, {{name, host::Value(enabled)}});
}

void setSelected(FeatureLayer& layer, host::PageContainer& c, const std::string& name, bool selected) {
  if (Common* common = need<Common>(layer, kKit)) common->setButtonsSelected(&c, {{name, host::Value(selected)}});
}

void setVisible(FeatureLayer& layer, host::PageContainer& c, const std::string& name, bool on) {
  host::Node* n = c.getVarNode(name);
  if (!n) return layer.log("no such var node ====>" + name);
  n->setVisible(on);
}

std::string numbered(std::string_view base, long long number) {
  std::string name(base);
  name += std::to_string(number);
  return name;
}


// Each call counts as an opening, even when nothing is pushed, so a button can compare openings()
// before and after its callback. Traced: the first ask counts 1, sets pushing_ and posts; a second
// before the page shows counts 2 and posts nothing; once shown() has run, a third counts 3 and
// returns the container. Only shown() and gone() clear pushing_, so the page must report its load
// or entry and its exit.
host::PageContainer* OneShowing::ask(FeatureLayer& layer, const std::string& name) {
  opened();
  if (container_) return container_;
  if (!pushing_) {
    pushing_ = true;
    postPushPage(layer, name);
  }
  return nullptr;
}

void setRowSprite(FeatureLayer& layer, host::PageContainer& cell, const std::string& name, const std::string& file) {
  // The field lives on the cell and carries the sprite's name, so two sprites of one cell keep
  // separate layout pictures.
  const std::string kept = "layoutPicture " + name;
  // This must come before any change of the sprite: read later, the texture would be that of a
  // row. The nil test keeps the first reading for all later rows.
  if (cell.getField(kept).isNil())
    if (const host::Sprite* s = cell.getVarSprite(name)) cell.setField(kept, host::Value(s->getTexture()));
  if (!file.empty()) return setSprite(layer, cell, name, file);
  const host::Value layout = cell.getField(kept);
  // A cell without this sprite has kept nothing, so there is nothing to put back.
  if (layout.isString()) setSprite(layer, cell, name, layout.asString());
}

void setSprite(FeatureLayer& layer, host::PageContainer& c, const std::string& name, const std::string& file) {
  if (Common* common = need<Common>(layer, kKit)) common->setTextureForSprite(&c, {{name, host::Value(file)}});
}

void setMenuImages(host::PageContainer& c, const std::string& name, const std::string& normal,
                   const std::string& selected) {
  if (host::MenuItemImage* m = c.getVarMenuItemImage(name)) {
    m->setNormalImage(normal);
    m->setSelectedImage(selected);
  }
}

void scrollToTop(host::ScrollView& view) {
  lists::scrollToTop(view, view.getContentSize().height);
}

void setCurrentTab(host::PageContainer& c, const std::string& name, bool current) {
  host::MenuItemImage* b = c.getVarMenuItemImage(name);
  if (!b) return;
  if (current)
    b->selected();
  else
    b->unselected();
  // Set for both cases, so a tab that stops being current can be pressed again. A switch therefore
  // needs a call for the old tab as well as the new one.
  b->setEnabled(!current);
}

bool isTransportFailure(std::string_view event) { return fl::isTransportFailure(event); }

void addShadowedTip(FeatureLayer& layer, host::Node& parent, const std::string& text, host::Point at) {
  static constexpr const char* kTipFont = "Lang/heiOutline24.fnt";
  host::HandBuiltNodes& nodes = layer.host().handBuiltNodes();
  auto shadow = nodes.createBitmapFontLabel(text, kTipFont);
  auto label = nodes.createBitmapFontLabel(text, kTipFont);
  // Either both labels are added or neither, so no shadow stands without its text.
  if (!shadow || !label) return;
  // The shadow is shifted by 2 on both axes: for a tip at (100, 50) it stands at (102, 48).
  shadow->setPosition({at.x + 2, at.y - 2});
  label->setPosition(at);
  // The module is asked for without need, so a run without Common logs nothing and shows the tip
  // uncoloured.
  if (Common* common = layer.module<Common>()) {
    shadow->setColor(common->getColorFromSetting("Color_Black"));
    label->setColor(common->getColorFromSetting("Color_Gray"));
  }
  // The shadow goes in first so that the text stands over it.
  parent.addChild(shadow);
  parent.addChild(label);
}

void postMessage(FeatureLayer& layer, const host::GameMessage& m) { layer.host().messageManager().sendMessageForScript(m); }

std::optional<std::string> poppedPage(const host::PageContainer& c) {
  const host::GameMessage* m = c.getMessage();
  // A container with no message and one with another kind of message both end in nullopt.
  const auto* pop = m ? m->getTrueType<host::MsgMainFramePopPage>() : nullptr;
  if (!pop) return std::nullopt;
  return pop->pagename();
}

// Of these immediate moves only the push passes through PageManager, which handles a page that is
// pushed already; the others go straight to the main frame.
void pushPageNow(FeatureLayer& layer, const std::string& name) { PageManager::pushPageNow(layer, name); }
void popPageNow(FeatureLayer& layer, const std::string& name) { layer.host().mainFrame().popPage(name); }
void changePageNow(FeatureLayer& layer, const std::string& name) { layer.host().mainFrame().showPage(name); }
void popAllPagesNow(FeatureLayer& layer) { layer.host().mainFrame().popAllPage(); }
void showCoverNow(FeatureLayer& layer, const std::string& name) { layer.host().mainFrame().showCover(name); }
void hideCoverNow(FeatureLayer& layer, const std::string& name) { layer.host().mainFrame().hideCover(name); }

void postPushPage(FeatureLayer& layer, const std::string& name) {
  if (PageManager* pm = need<PageManager>(layer, kKit)) pm->pushPage(name);
}
void openPage(FeatureLayer& layer, const std::string& name, FeatureLayer::Opening opening, bool over, bool now) {
  const auto copies = over ? PageManager::Copies::Stack : PageManager::Copies::One;
  // The return keeps the routes apart: opening is moved into one of them and must not be used
  // again.
  if (now) return PageManager::openNow(layer, name, std::move(opening), copies);
  if (PageManager* pm = need<PageManager>(layer, kKit)) pm->open(name, std::move(opening), copies);
}
void openRewardList(FeatureLayer& layer) {
  if (Common* common = need<Common>(layer, kKit)) common->postPrepareRewardPage();
}
void openRewardListNow(FeatureLayer& layer) {
  if (Common* common = need<Common>(layer, kKit)) common->showPrepareRewardPage();
}
void postPopPage(FeatureLayer& layer, const std::string& name) {
  if (PageManager* pm = need<PageManager>(layer, kKit)) pm->popPage(name);
}
void leavesOnItsAnswer(FeatureLayer& layer) {
  // Works only from within a tap, while the tapped page is still the acting one. Called later, for
  // instance from the answer's handler, it marks nothing unless a tap is being handled then.
  if (layer.tapping()) layer.markMoved(layer.actingPageName());
}
void postChangePage(FeatureLayer& layer, const std::string& name, bool popAll) {
  if (PageManager* pm = need<PageManager>(layer, kKit)) pm->showPage(name, popAll);
}
void postRefreshPage(FeatureLayer& layer, const std::string& name) {
  if (PageManager* pm = need<PageManager>(layer, kKit)) pm->refreshPage(name);
}
void postShowCover(FeatureLayer& layer, const std::string& name) {
  if (PageManager* pm = need<PageManager>(layer, kKit)) pm->showCover(name);
}
void postHideCover(FeatureLayer& layer, const std::string& name) {
  if (PageManager* pm = need<PageManager>(layer, kKit)) pm->hideCover(name);
}
void postShowFight(FeatureLayer& layer, const std::string& bytes, bool playback) {
  if (PageManager* pm = need<PageManager>(layer, kKit)) pm->showFight(bytes, bytes.size(), playback);
}

void showTableHelp(FeatureLayer& layer, const std::string& helpName, const std::string& titleKey) {
  Common* common = need<Common>(layer, kKit);
  TableManagerForLua* tables = need<TableManagerForLua>(layer, kKit);
  // Both lookups run before this test, so each missing module gets its own log line, and the page
  // is not opened.
  if (!common || !tables) return;
  std::vector<HelpRecord> rows;
  if (const ConfigTable* table = tables->configManager().getHelpInfo(helpName)) {
    for (const auto& [key, row] : *table) {
      auto title = row.find("title");
      auto content = row.find("content");
      // A missing title becomes empty text, while missing content stays nullopt, so the two kinds
      // of gap remain distinguishable in the record.
      rows.push_back({title == row.end() ? std::string{} : title->second,
                      content == row.end() ? std::optional<std::string>() : content->second});
    }
  } else {
    layer.log("common pages: help table " + helpName + " cannot be read; the help page opens empty");
  }
  // The feed is replaced even when no rows were read. It has to stand before the push, which acts
  // at once.
  common->CommonHelpPageVar.set(layer.host().language(), std::move(rows), titleKey);
  pushPageNow(layer, "CommonHelpPage");
}

void showForgeEquipHelp(FeatureLayer& layer, const std::string& tableFile) {
  Common* common = need<Common>(layer, kKit);
  if (!common) return;
  // Rows that are present count as filled, whoever put them there, so the table is read at most
  // until one row has been stored.
  if (common->ForgeEquipHelpInfo.empty()) {
    if (const host::TableReader* reader = layer.host().tables().getTableReader(tableFile)) {
      // Row 0 is passed over: with a line count of 4, rows 1, 2 and 3 are read. When a number
      // occurs twice, the later row wins.
      for (int row = 1; row < reader->getLineCount(); ++row)
        if (const std::optional<int> k = toInteger<int>(reader->getData(row, 0)))
          common->ForgeEquipHelpInfo[*k] = {reader->getData(row, 1), reader->getData(row, 2)};
    } else {
      layer.log("common pages: cannot read " + tableFile + "; the help page opens as it was");
    }
  }
  // popAll keeps its default of true here, so pushed pages are closed, unlike showTableHelp, which
  // leaves the current page underneath.
  postChangePage(layer, "ForgeEquipHelpPage");
}

void defineCreationHook(FeatureLayer& layer, std::string_view page, std::string logLine,
                        host::PageContainer::EventHandler handler) {
  // The layer is captured by reference and must outlive the hook and the containers. The handler
  // is copied into each container, since the hook can run again for another copy of the page.
  layer.setHook(creationHookName(page), [&layer, logLine = std::move(logLine),
                                         handler = std::move(handler)](const host::Args& args) -> host::Value {
    host::PageContainer* c = creationContainer(args);
    // A call without a container ends before the log line and installs nothing.
    if (!c) return {};
    layer.log(logLine);
    // Whatever the page asks for while it handles an event, it asks as its container.
    c->registerFunctionHandler([&layer, handler](const std::string& event, host::PageContainer& container) {
      // Holds for this event only and ends when the handler returns.
      FeatureLayer::ActingPage acting(layer, container);
      handler(event, container);
    });
    return {};
  });
}

void defineCreationHook(FeatureLayer& layer, const Answers& answers, std::string logLine,
                        host::PageContainer::EventHandler handler) {
  // The routing is wrapped inside the handler, so the table's own answer handlers also run with
  // this page as the acting one.
  defineCreationHook(layer, answers.page(), std::move(logLine), answers.routed(std::move(handler)));
}

void defineOwnCreationHook(FeatureLayer& layer, CommonPage& page, std::string logLine) {
  // The page is captured by reference, so it must live as long as the hook or a container can call
  // it.
  defineCreationHook(layer, page.name(), std::move(logLine),
                     [&page](const std::string& event, host::PageContainer& container) {
                       page.onFunction(event, container);
                     });
}

// Apart from the log line this matches defineCreationHook; a change to how events are wrapped
// belongs in both.
void defineQuietCreationHook(FeatureLayer& layer, std::string_view page, host::PageContainer::EventHandler handler) {
  layer.setHook(creationHookName(page), [&layer, handler = std::move(handler)](const host::Args& args) -> host::Value {
    if (host::PageContainer* c = creationContainer(args))
      c->registerFunctionHandler([&layer, handler](const std::string& event, host::PageContainer& container) {
        FeatureLayer::ActingPage acting(layer, container);
        handler(event, container);
      });
    return {};
  });
}

void defineQuietCreationHook(FeatureLayer& layer, const Answers& answers, host::PageContainer::EventHandler handler) {
  defineQuietCreationHook(layer, answers.page(), answers.routed(std::move(handler)));
}

const host::Value& arg(const host::Args& args, std::size_t i) {
  // Static, so the reference handed out for an absent argument stays valid after the return. A
  // reference to a given argument lasts only as long as args.
  static const host::Value nil;
  return i < args.size() ? args[i] : nil;
}

std::optional<std::string> textArg(const host::Value& v) {
  // Nil is sorted out first so that it stays apart from empty text: nil gives nullopt, an empty
  // string gives an empty string, and the number 7 gives "7" through valueText.
  if (v.isNil()) return std::nullopt;
  if (v.isString()) return v.asString();
  return valueText(v);
}

host::PageContainer* creationContainer(const host::Args& args) {
  return args.empty() ? nullptr : args[0].asContainer();
}

CommonPage::Options countPickerOptions(const std::string& layout) {
  // Only the layout is set; the other options keep the defaults of CommonPage::Options.
  CommonPage::Options o;
  o.ccbiFile = layout;
  return o;
}


}  // namespace fl::pages
