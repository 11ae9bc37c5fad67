#pragma once
// The host's services that pages reach as singletons.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameMessage.h"
#include "Geometry.h"
#include "RecordTypes.h"
#include "Value.h"

namespace host {

class PageContainer;
class Node;

// The page stack: one main page, pushed pages above it, a cover layer above all.
class MainFrame {
 public:
  virtual ~MainFrame() = default;
  virtual void showPage(const std::string& name) = 0;
  virtual void pushPage(const std::string& name) = 0;
  virtual void popPage(const std::string& name) = 0;
  virtual void popAllPage() = 0;
  virtual void showCover(const std::string& name) = 0;
  virtual void hideCover(const std::string& name) = 0;
  virtual void setCoverVisible(bool) = 0;
  virtual std::string getCurShowPageName() const = 0;
  // Topmost pushed page; empty when nothing is pushed.
  virtual std::string getTopPageName() const = 0;
  virtual bool isPageShowing(const std::string& name) const = 0;
  virtual void showNoTouch() = 0;
  virtual void hideNoTouch() = 0;
  virtual bool isNoTouchShown() const = 0;
  // The node above every page that tutorials draw on.
  virtual Node& getInstructionNode() = 0;
  // The main frame as a layout container (its holders and buttons by name);
  // nullptr when the host offers none.
  virtual PageContainer* getMainFrameContainer() { return nullptr; }
  // A shown page's container by page name (getPageContainer of CCBManager);
  // nullptr when the page is not showing.
  virtual PageContainer* getPageContainer(const std::string& page) { (void)page; return nullptr; }
  // Runs the container's button callback of that name, as a press with the
  // tag would (onMenuItemAction, onMenuItemActionWithTag).
  virtual void onMenuItemAction(const std::string& callback, PageContainer& container, std::optional<int> tag = {}) {
    (void)callback, (void)container, (void)tag;
  }
};

// A host listener made with a function of (event name, game message).
class MessageScriptHandler {
 public:
  using Function = std::function<void(const std::string& event, const GameMessage& message)>;
  explicit MessageScriptHandler(Function f) : f_(std::move(f)) {}
  void handle(const GameMessage& m) const {
    if (f_) f_("luaGameMessage", m);
  }

 private:
  Function f_;
};

class MessageManager {
 public:
  using Handler = std::function<void(const GameMessage&)>;
  virtual ~MessageManager() = default;
  // Posted messages are handled after the current handler returns.
  virtual void sendMessageForScript(const GameMessage&) = 0;
  // Subscribes a listener to one message type until it is removed; a
  // listener removed while a message is being handed out does not get it.
  virtual void regisiterMessageHandler(int messageType, std::shared_ptr<MessageScriptHandler> listener) = 0;
  virtual void removeMessageHandler(int messageType, const MessageScriptHandler* listener) = 0;
  // A listener made from a plain function; kept for the run unless removed.
  std::shared_ptr<MessageScriptHandler> regisiterMessageHandler(int messageType, Handler h) {
    auto listener = std::make_shared<MessageScriptHandler>(
        [h = std::move(h)](const std::string&, const GameMessage& m) { h(m); });
    regisiterMessageHandler(messageType, listener);
    return listener;
  }
};

class Language {
 public:
  virtual ~Language() = default;
  // A text that is no key comes back unchanged.
  virtual std::string getString(const std::string& key) const = 0;
  virtual bool hasString(const std::string& key) const = 0;
};

class VaribleManager {
 public:
  virtual ~VaribleManager() = default;
  virtual std::optional<std::string> find(const std::string& key) const = 0;
  std::string getSetting(const std::string& key, const std::string& = "", const std::string& fallback = "") const {
    return find(key).value_or(fallback);
  }
};

class TableReader {
 public:
  virtual ~TableReader() = default;
  // Rows including the header row.
  virtual int getLineCount() const = 0;
  // Row from 1 (0 is the header), column from 0; empty text outside the table.
  virtual std::string getData(int row, int column) const = 0;
  virtual int getColumnCount(int row) const = 0;
};

class TableReaderManager {
 public:
  virtual ~TableReaderManager() = default;
  // nullptr when the host has no such table.
  virtual const TableReader* getTableReader(const std::string& file) const = 0;
  // Releases the host's reader of the file; a later getTableReader reads it again.
  virtual void removeTableReader(const std::string& file) = 0;
};

class BlackBoard {
 public:
  virtual ~BlackBoard() = default;
  virtual bool hasVarible(const std::string& key) const = 0;
  virtual std::string getVarible(const std::string& key) const = 0;
  virtual void setVarible(const std::string& key, const std::string& value) = 0;
  virtual void addVarible(const std::string& key, const std::string& value) = 0;
  virtual void delVarible(const std::string& key) = 0;
  // Plain fields (ToAdventruePageType and the like).
  virtual Value getField(const std::string& name) const = 0;
  virtual void setField(const std::string& name, Value v) = 0;
  // Clears the pet skills chosen as upgrade material.
  virtual void resetPetSkillConsume() = 0;
  // The material set itself, in the order the ids were added.
  virtual void addPetSkillConsume(std::int64_t id) = 0;
  virtual int getPetSkillConsumeNum() const = 0;
  // 0 for a position beyond the set.
  virtual std::int64_t getPetSkillConsume(int i) const = 0;
  virtual bool isPetConsumedSkill(std::int64_t id) const = 0;
  bool hasPetSkillConsume() const { return getPetSkillConsumeNum() > 0; }
  // The tab the activity hub opens on next (the plain field AdventureMainType).
  virtual void setAdventureMainType(int mainType) = 0;
};

class TimeCalculator {
 public:
  virtual ~TimeCalculator() = default;
  virtual void createTimeCalcultor(const std::string& key, double seconds) = 0;
  virtual bool hasKey(const std::string& key) const = 0;
  // 0 or less when over.
  virtual double getTimeLeft(const std::string& key) const = 0;
  virtual void removeTimeCalcultor(const std::string& key) = 0;
};

class GamePrecedure {
 public:
  virtual ~GamePrecedure() = default;
  virtual std::int64_t getServerTime() const = 0;
  virtual double getFrameTime() const = 0;
  // Seconds the host has run since it started (its running clock).
  virtual double getTotalTime() const = 0;
  // The device clock, in seconds.
  virtual std::int64_t getLocalTime() const = 0;
};

class MessageBoxPage {
 public:
  virtual ~MessageBoxPage() = default;
  virtual void Msg_Box(const std::string& text) = 0;
  virtual void Msg_Box_Lan(const std::string& key) = 0;
  // A transient message in a colour.
  virtual void Msg_Box_Color(const std::string& text, Color3B color) = 0;
};

class ResManager {
 public:
  virtual ~ResManager() = default;
  virtual std::optional<ResInfo> getResInfoByTypeAndId(int type, int id, std::int64_t count) const = 0;
  virtual int getResMainType(int type) const = 0;
};

// Typed table managers (ToolTableManager, DiscipleTableManager, ...).
class TableManagers {
 public:
  virtual ~TableManagers() = default;
  virtual const TableItem* find(const std::string& manager, int id) const = 0;
};

class libOS {
 public:
  virtual ~libOS() = default;
  virtual void addNotification(const std::string& text, std::int64_t seconds, bool repeat) = 0;
  virtual void clearNotification() = 0;
  virtual void analyticsLogEvent(const std::string& event) = 0;
  // Text input ends in luaInputboxEnter / luaInputboxCancel on the container.
  virtual void showInputbox(PageContainer& container, int maxLength, const std::string& initial) = 0;
  // The result arrives as luaShareEngineMessage on the container.
  virtual void share(PageContainer& container, const std::string& channel, const std::string& text) = 0;
  virtual void openURL(const std::string& url) = 0;
};

class FightPage {
 public:
  enum FightType { FT_Normal = 0, FT_Playback = 1 };
  virtual ~FightPage() = default;
  virtual void setMessage(const std::string& bytes) = 0;
  virtual void setFightType(FightType type) = 0;
  virtual FightType getFightType() const = 0;
};

// The host's item detail popup (mode 2: show only).
class PropInfoPage {
 public:
  virtual ~PropInfoPage() = default;
  virtual void showPropInfoPage(int itemId, int mode, bool flag) = 0;
};

// The host's generic detail popup of any resource.
class PopupPageManager {
 public:
  virtual ~PopupPageManager() = default;
  virtual void showResInfo(int type, int itemId) = 0;
  // The host's skill-piece popup.
  virtual void showSkillPieceInfo(int kind, bool flag) = 0;
};

// The host's gift preview: items added one by one, then shown under a title.
class GiftPreviewPage {
 public:
  virtual ~GiftPreviewPage() = default;
  virtual void addContent(const std::string& name, const std::string& icon, std::int64_t count, int quality) = 0;
  virtual void showPage(const std::string& title) = 0;
};

// The diamond-cost confirmation: sends the request only after the player agrees.
class CostWarningPage {
 public:
  virtual ~CostWarningPage() = default;
  virtual bool getToggleStatus() const = 0;
  virtual void showPage(const std::string& text, std::function<void(bool)> onAnswer) = 0;
  // Shows the title and the prompt, and sends the prepared request (opcode,
  // serialised bytes, wait flag) only when the player confirms.
  virtual void showPage(const std::string& title, const std::string& prompt, int opcode, const std::string& bytes,
                        bool wait) = 0;
};

class StringConverter {
 public:
  virtual ~StringConverter() = default;
  virtual std::string toString(double n) const = 0;
  virtual double parseInt(const std::string& s) const = 0;
  virtual Color3B parseColor3B(const std::string& s) const = 0;
};

class GameMaths {
 public:
  virtual ~GameMaths() = default;
  virtual std::string stringAutoReturnForLua(const std::string& text, int width, int mode) const = 0;
  virtual int calculateStringCharacters(const std::string& text) const = 0;
  virtual std::string getStringSubCharacters(const std::string& text, int from, int count) const = 0;
  virtual std::string formatTimeToDate(std::int64_t seconds) const = 0;
  virtual std::string formatSecondsToTime(std::int64_t seconds) const = 0;
};

class ScriptMathToLua {
 public:
  virtual ~ScriptMathToLua() = default;
  virtual void modifySilverCoins(const std::string& total) = 0;
  virtual bool compaerSilverCoinsOrEquals(const std::string& amount) const = 0;
  // True when the player's silver covers the amount; the same test under the
  // name the bet popup calls.
  bool compareSilverCoins(const std::string& amount) const { return compaerSilverCoinsOrEquals(amount); }
  virtual std::string getSilverCoins() const = 0;
  // A silver total minus the player's silver, as decimal text.
  virtual std::string getDifferenceToSilverCoins(const std::string& total) const = 0;
  virtual void setSwallowsTouches(class Node* node) = 0;
  // The host's view of another player's line-up.
  virtual void showTeamBattleView(std::int64_t playerId, int mode, bool flag) = 0;
};

class UserDefaults {
 public:
  virtual ~UserDefaults() = default;
  virtual std::optional<std::string> get(const std::string& key) const = 0;
  virtual void set(const std::string& key, const std::string& value) = 0;
  // Writes the store to the device.
  virtual void flush() = 0;
};

class Scheduler {
 public:
  using Func = std::function<void(double dt)>;
  virtual ~Scheduler() = default;
  virtual int scheduleScriptFunc(Func f, double interval, bool paused) = 0;
  virtual void unscheduleScriptEntry(int id) = 0;
};

class GuideManager {
 public:
  virtual ~GuideManager() = default;
  virtual void beginGuide(int id) = 0;
  virtual void endGuide(int id) = 0;
  virtual bool isInGuide() const = 0;
};

class Log {
 public:
  virtual ~Log() = default;
  virtual void log(const std::string& line) = 0;
};

// Quality frames and images the host draws.
class Frames {
 public:
  virtual ~Frames() = default;
  virtual std::string getFrameNormalSpirte(int quality) const = 0;
  virtual std::string getFrameSelectedSpirte(int quality) const = 0;
  virtual std::string getQualityImageFile(int quality) const = 0;
  // The marked and unmarked row images of a list row style ("Normal").
  virtual std::string getContentSelectedSpirte(const std::string& style) const = 0;
  virtual std::string getContentUnselectedSpirte(const std::string& style) const = 0;
};

}  // namespace host
