#pragma once
// The headless host: an in-memory implementation of the host interface for
// tests, scenarios and the command-line tool. Deterministic: virtual clocks,
// no threads. Besides the host interface it offers a driver surface (what the
// player, the device and the game server do) and a recording of everything the
// feature layer emitted.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <google/protobuf/message.h>

#include "headless/Visits.h"
#include "host/Host.h"
#include "host/SceneMgr.h"
#include "host/ServerDateManager.h"

namespace headless {

struct SentPacket {
  int opcode = 0;
  std::string bytes;
  bool wait = false;
};

struct Notification {
  std::string text;
  std::int64_t seconds = 0;
  bool repeat = false;
};

// A timeline run on a container; the container is named by its page and, for
// a list cell, the row it showed at that moment.
struct AnimationRun {
  std::uint64_t container = 0;  // the serial of the container it ran on
  std::string name;
  // The container as it was named when the timeline ran ("Page", "Page#3").
  std::string where;
};

struct GuideCall {
  bool begin = true;
  int id = 0;
};

// One control of a strictly declared layout.
struct ControlDecl {
  std::string name;
  host::NodeKind kind = host::NodeKind::Node;
  std::optional<host::Size> size;
  std::optional<float> scaleX, scaleY;
  std::optional<host::Point> position, anchor;
  std::optional<bool> visible;
  std::optional<std::string> text, image;
};

struct Recording {
  enum class Kind { Page, Sent, Posted, Msgbox, Notification, Analytics, Log, Animation, Guide };
  // Appends to one of the lists and notes the item's place in the order of
  // everything emitted.
  template <class T, class V>
  void add(std::vector<T>& list, Kind kind, V&& value) {
    order.emplace_back(kind, list.size());
    list.push_back(std::forward<V>(value));
  }
  // Every item as it came: its kind and its index in that kind's list.
  std::vector<std::pair<Kind, std::size_t>> order;

  std::vector<SentPacket> sent;
  std::vector<std::string> msgboxes;
  std::vector<host::GameMessage> posted;
  std::vector<Notification> notifications;
  std::vector<std::string> analytics;
  std::vector<std::string> logs;
  std::vector<AnimationRun> animations;
  std::vector<GuideCall> guides;
  // Sound effects played, in order (each is also logged).
  std::vector<std::string> sounds;
  // Page changes, as lines a person can follow ("show MainPage", "push X").
  std::vector<std::string> pageChanges;
  // Parts of the player's data in the order they were reached, by store kind
  // ("Disciple", "Tool", ...; "basic", "silver"), one entry per run of
  // accesses to the same part; kept only while journalDataAccess is on.
  std::vector<std::string> dataAccess;
};

class HeadlessHostImpl;
class HEquipServices;
class HSocial;
class HDeviceClock;
class HRandom;
class HSpineFactory;
class HNoxpodServices;
class HVantaformServices;
class HShipViews;
class HAdventureTable;
class HTeamBattleView;
class HEnergyCoreServices;

class HeadlessHost final : public host::Host, public host::SceneMgr {
 public:
  HeadlessHost();
  ~HeadlessHost() override;
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  // --- host interface
  void attachRuntime(host::ScriptRuntime* runtime) override;
  void registerScriptPage(std::string_view name) override;
  host::PacketManager& packetManager() override;
  std::shared_ptr<host::PacketScriptHandler> newPacketScriptHandler(int opcode, host::PacketScriptHandler::Handler) override;
  host::LuaPacketHandler& luaPacketHandler() override;
  std::shared_ptr<host::LuaPacketHandler> newLuaPacketHandler() override;
  host::MessageManager& messageManager() override;
  host::MainFrame& mainFrame() override;
  host::ServerDateManager& serverData() override;
  host::Language& language() override;
  host::VaribleManager& settings() override;
  host::TableReaderManager& tables() override;
  host::TableManagers& tableManagers() override;
  host::BlackBoard& board() override;
  host::TimeCalculator& timers() override;
  host::GamePrecedure& gamePrecedure() override;
  host::MessageBoxPage& messageBox() override;
  host::ResManager& resources() override;
  host::libOS& os() override;
  host::FightPage& fightPage() override;
  host::PropInfoPage& propInfoPage() override;
  host::PopupPageManager& popupPageManager() override;
  host::CostWarningPage& costWarning() override;
  host::CrewViews& crewViews() override;
  host::PopupPage& popupPage() override;
  host::GiftPreviewPage& giftPreview() override;
  host::StringConverter& strings() override;
  host::GameMaths& maths() override;
  host::TextCheck& textCheck() override;
  host::LocalClock& localClock() override;
  host::ScriptMathToLua& scriptMath() override;
  host::UserDefaults& userDefaults() override;
  host::Scheduler& scheduler() override;
  host::GuideManager& guides() override;
  host::Frames& frames() override;
  host::PetViews& petViews() override;
  host::Log& log() override;
  host::HandBuiltNodes& handBuiltNodes() override;
  host::EquipViews& equipViews() override;
  host::StoneTableManager& stoneTable() override;
  host::SoundManager& sound() override;
  host::SpineFactory& spines() override;
  host::Social& social() override;
  host::DeviceClock& deviceClock() override;
  host::EquipFragmentManager& equipFragments() override;
  host::EquipHandInfoPage& equipHandInfo() override;
  host::ParasiticManager& parasiticManager() override;
  host::SkillHandInfoPage& skillHandInfoPage() override;
  host::RandomSource& random() override;
  host::SceneEffects& sceneEffects() override;
  host::NoxpodServices& noxpodServices() override;
  host::VantaformServices& vantaformServices() override;
  host::ShipViews& shipViews() override;
  // It keeps every page through a fight, so there is nothing to build again;
  // the call is logged for tests.
  void clearRebuildPages() override;
  host::AdventureTableManager& adventureTable() override;
  host::TeamBattleView& teamBattleView() override;
  host::EnergyCoreServices& energyCoreServices() override;
  // The next energy core chooser opened writes VALUE under the board KEY.
  void queueChooserPick(const std::string& key, const std::string& value);
  std::shared_ptr<host::PageContainer> createContainer(const std::string& layout) override;
  std::shared_ptr<host::CCReViScrollViewFacade> createScrollViewFacade(host::ScrollView& view) override;
  std::shared_ptr<host::Node> createNode() override;
  std::shared_ptr<host::Sprite> createSprite(const std::string& file) override;
  std::shared_ptr<host::Label> createLabel(const std::string& text) override;
  std::shared_ptr<host::FightCardSprite> createFightCardSprite(const std::string& icon) override;

  // --- set-up
  void setTime(std::int64_t epochSeconds);
  void setSetting(const std::string& key, const std::string& value);
  void setLanguage(const std::string& key, const std::string& text);
  void setUserDefault(const std::string& key, const std::string& value);
  // While on, the feature layer's user-default writes do not take (a full device).
  void failUserDefaultWrites(bool fail);
  std::optional<std::string> userDefault(const std::string& key) const;
  // rows[0] is the header.
  void setTable(const std::string& name, std::vector<std::vector<std::string>> rows);
  host::TableItem& tableItem(const std::string& manager, int id);
  // While a filler is set, every typed table manager holds rows 1 to
  // `rows`, each made by the filler when the layer first reads it; a row set
  // with tableItem stands as set.
  void holdTableRows(int rows, std::function<void(host::TableItem&, int id)> fill);
  host::ResInfo& resInfo(int type, int id);
  void declareLayout(const std::string& name, std::vector<ControlDecl> controls);
  // The content size a container gets when it loads the layout (a list
  // cell's size); 0 x 0 unless set.
  void setLayoutSize(const std::string& name, host::Size size);
  void setCostWarning(bool on);
  void setListCells(int n);
  // A word that the restricted-word check refuses (isStringOK of RestrictedWord).
  void addRestrictedWord(const std::string& word);
  // The device's offset from UTC in seconds, for local dates (UTC unless set).
  void setUtcOffset(std::int64_t seconds);
  // Whether the suit bonus of an item is active (isHaveSuitEffect).
  void setSuitEffect(int itemId, bool active);
  // While a source is set, every setting, language text and board value the
  // layer reads, and every cell of every table it opens, is the source's
  // answer for the read it names ("setting KEY", "language KEY", "board KEY",
  // "table FILE row R column C"); every key and board entry exists. Tables
  // keep their header and get four rows, the last two cut short. An empty
  // source ends it and the host's own data is read again.
  void setHostileData(std::function<std::string(const std::string& where)> source);
  // The last reads the source answered, oldest first ("board K = \"1e30\"").
  std::vector<std::string> hostileReads() const;
  // Starts or stops the journal of player-data accesses (Recording::dataAccess).
  void journalDataAccess(bool on);
  // Whether the chat app is on the device (it is unless set otherwise).
  void setChatAppInstalled(bool installed);
  // The next results of the host's random source, handed out before its own.
  void queueRandom(int value);
  // Page names the host treats as its own screens (placeholders).
  bool isNativePage(const std::string& name) const;

  // --- host events
  void tick(int frames = 1);
  // Runs what the driver does in `f` as one frame's events: what they post
  // is handled once all of them are done (two taps before the first one's
  // page shows).
  void inOneFrame(const std::function<void()>& f);
  void advance(double seconds);
  // Fires a global of the feature layer; nullopt when it has none.
  std::optional<host::Value> callHook(const std::string& name, const host::Args& args);
  void showPage(const std::string& name, std::optional<int> tag = {});
  void pushPage(const std::string& name, std::optional<int> tag = {});
  void popPage(const std::string& name);
  void coverPage(const std::string& name);
  void uncoverPage(const std::string& name);
  // A layout callback arrives as an event; the host also posts its button-pressed message.
  void press(host::PageContainer& container, const std::string& callback, std::optional<int> tag = {});
  // Moves a live cell of the list onto row (mID) and refreshes it; false when
  // the page has no such list or row.
  bool refreshRow(host::PageContainer& page, int row, const std::string& listName = "");
  void sendEvent(host::PageContainer& container, const std::string& event);
  // Text input ends on the container; the host logs it when the container
  // has not connected to the platform services (registerLibOS), through
  // which a device delivers it.
  void input(host::PageContainer& container, const std::string& text);
  void inputCancel(host::PageContainer& container);
  void share(host::PageContainer& container, const std::string& result);
  void animationDone(host::PageContainer& container, const std::string& timeline);
  // Taps the hand-built tap item of that tag on the page; false when the page
  // has none.
  bool tap(host::PageContainer& page, int tag);
  // A touch across the page's touch layer, dx units sideways (positive to
  // the right); false when the page has no touch layer.
  bool swipe(host::PageContainer& page, float dx);
  // The container a page put under its control `node` (in the page's layout
  // or in a layout it made): the slot of the island in view, when several
  // hold such a control the one whose own container sits nearest the
  // origin. nullptr when none.
  host::PageContainer* findUnder(host::PageContainer& page, const std::string& node);
  // The copy-th (from 1) of the containers a page put under its controls
  // named `node` (every container under every such control, a scroll
  // view's pages included), in the order a player sees them: from the top
  // down, then from the left, by their position in the page's scene (the
  // sum of their own position and those of every node above them); copies
  // at one position keep the order of the scene. nullptr when there are
  // fewer.
  host::PageContainer* findUnder(host::PageContainer& page, const std::string& node, int copy);
  // The server sends a packet to every receiver holding the opcode.
  void deliverPacket(int opcode, const std::string& bytes);
  void failPacket(int opcode, const std::string& event);
  // The host posts a game message.
  void postMessage(const host::GameMessage& message);
  // Answers the cost confirmation that is showing; false when none is.
  bool answerCostConfirm(bool yes);
  // The newest live skeleton of that name reports its track's end, or one
  // completed loop; false when none of that name runs the track.
  bool reportSpineTrack(const std::string& name, int track, bool loopComplete);

  // --- inspection
  // The topmost live container of a page (pushed pages first, then the main
  // page, then covers); nullptr when none.
  host::PageContainer* findPage(const std::string& name);
  // The live cell of a page's list that shows row (mID); listName picks the
  // list by its scroll view when the page has several. Without it, the first
  // list (in layout order) whose view is still in the page's scene.
  host::PageContainer* findCell(host::PageContainer& page, int row, const std::string& listName = "");
  // The live cell in which a visible label (the label and every node from
  // it up to the cell) shows exactly `text`: in the list of listName, or in
  // the page's lists in layout order whose views are in its scene. Within a
  // list the topmost such cell, then the leftmost. nullptr when none.
  host::PageContainer* findCellShowing(host::PageContainer& page, const std::string& text,
                                       const std::string& listName = "");
  // Whether a node is the container's own node or lies under it (the
  // content of scroll views included): in the container's scene.
  static bool inSceneOf(host::PageContainer& container, const host::Node& node);
  // The sizes the page's recycling list was made with (init(setup, extra));
  // nullopt when the page has no such list or the list was never set up.
  std::optional<std::pair<int, int>> listSizes(host::PageContainer& page, const std::string& listName = "");
  // The stamp of the feature layer's last write on any node: a mark that
  // `expect untouched` compares a node's writes with.
  std::uint64_t writeMark() const;
  // The player drags the scroll view to the offset (not a page's write).
  void playerScroll(host::ScrollView& view, host::Point offset);
  // The sub-container inside a page whose events go to module.
  host::PageContainer* findSub(host::PageContainer& page, const std::string& module);
  // A control the container's layout already has; never creates one.
  host::Node* findControl(host::PageContainer& container, const std::string& name);
  // Whether the container's layout is declared strictly and lacks the control.
  bool lacksControl(host::PageContainer& container, const std::string& name);
  // The text the page's hand-built tap item of that tag shows; nullopt when
  // the page has no such item.
  std::optional<std::string> tapItemText(host::PageContainer& page, int tag);
  // The font of a label as the headless host names it: the font a
  // hand-built label was made with ("Helvetica 20", a font file),
  // "default" for a plain label, "layout" for a label of a layout, each
  // followed by the point size a page set (setFontSize); empty for a node
  // that is no label.
  std::string handBuiltFont(const host::Node& node);
  // Handles the game messages posted so far.
  void pump();
  // Every opcode some receiver holds now, ascending.
  std::vector<int> heldOpcodes() const;
  // The same, but for what one receiver holds (the layer's account of what
  // the server owes keeps the opcodes of its requests held past their page).
  std::vector<int> heldOpcodesBesides(const host::PacketReceiver& receiver) const;
  // The opcodes the containers of that page (shown, pushed or covers; not
  // list cells nor other containers a page made) hold registered now,
  // ascending. A page on its way out counts, and so does the container of a
  // page that left while something still keeps it.
  std::vector<int> heldOpcodesOf(const std::string& pageName) const;
  // What the last container of that page to close still held once its exit
  // had run, before the host let go of it; empty when it held nothing.
  std::vector<int> heldAtExit(const std::string& pageName) const;
  // What visits of pages did after they had left (a schedule or delayed call
  // of theirs ran, an answer reached their handler, they sent, moved a page,
  // showed a message or wrote on a node), oldest first.
  const std::vector<Stray>& strays() const;
  void clearStrays();
  // What the last visit of that page still held once its exit had run: its
  // container's registrations and its cells', and the schedules, packet
  // handlers, message listeners and delayed calls it made ("opcode 1234",
  // "schedule 7", "listener of message 12", "delayed call on mNode").
  std::vector<std::string> leftovers(const std::string& pageName) const;
  // Row records of the page's list; nullopt when it has none.
  std::optional<int> rowCount(host::PageContainer& page, const std::string& listName = "");
  std::string mainPageName() const;
  std::string topPageName() const;
  std::vector<std::string> coverPages() const;
  // The text variables on the board, by name.
  std::vector<std::string> boardKeys() const;
  // The board keys the layer looked for and did not find since the last
  // clear, by name: what a page reads on entry that no caller left for it.
  std::vector<std::string> boardKeysReadAbsent() const;
  void clearBoardReads();
  // Ends the timelines recorded from run `from` on (Recording::animations)
  // on the containers still live whose page has not left, as the host does
  // when each has played;
  // the number ended. Ending one may run another, recorded after them.
  std::size_t endTimelines(std::size_t from);
  // Seconds until the last action with an end that a node runs has ended
  // (delayed calls, moves, fades; not those that repeat for ever); 0 when
  // none runs.
  double timeToLastActionEnd() const;
  // The delayed calls waiting on nodes that visits of the page made and
  // that have not left, by node name (several on a node: several taps left
  // one each). With no page named, the calls waiting on every node, whoever
  // made them: a call acts on its node, whichever visit started it.
  std::map<std::string, int> delayedCallsOf(const std::string& page) const;
  // The pages pushed over the main page, bottom first.
  std::vector<std::string> pushedPages() const;
  bool noTouchShown() const;
  // A container's controls and lists as text.
  std::string dump(host::PageContainer& container) const;
  // The serial a recording names a container by (AnimationRun); 0 for none
  // of this host's.
  std::uint64_t serialOf(const host::PageContainer& container) const;
  // Names a container for people ("TaskSystemPage", "TaskSystemPage#3").
  std::string describe(const host::PageContainer* container) const;
  Recording& recording();
  // A player-data record by store kind: "basic" (id ignored) or a store named
  // as in getAndCreat<Kind>Info ("Disciple", "Tool", "UserEquip", ...).
  // nullptr for an unknown kind, or an absent record when create is false.
  google::protobuf::Message* dataRecord(const std::string& kind, std::int64_t id, bool create);
  bool deleteData(const std::string& kind, std::int64_t id);
  static std::vector<std::string> dataKinds();
  // Every record of the player's data, one line each ("Disciple 2 { ... }"):
  // what two runs compare to tell whether their player holds the same.
  std::vector<std::string> dataLines();
  // The arrival id of the packet last delivered.
  std::uint64_t lastArrival() const;
  // What the host has made and drawn since it was made, for benchmarks to
  // say where a page's time goes.
  struct Counts {
    long nodes = 0, containers = 0, rows = 0, draws = 0;
  };
  Counts counts() const;

 private:
  HEquipServices& equipServices();
  std::unique_ptr<HeadlessHostImpl> impl_;
  std::shared_ptr<HEquipServices> equip_;
  std::unique_ptr<HSocial> social_;
  std::unique_ptr<HDeviceClock> clock_;
  std::unique_ptr<HRandom> random_;
  std::shared_ptr<HSpineFactory> spines_;
  std::unique_ptr<HNoxpodServices> noxpod_;
  std::unique_ptr<HVantaformServices> vantaform_;
  std::unique_ptr<HShipViews> ship_;
  std::unique_ptr<HAdventureTable> adventure_;
  std::unique_ptr<HTeamBattleView> teamBattle_;
  std::unique_ptr<HEnergyCoreServices> energyCores_;
};

}  // namespace headless
