#pragma once
// Internals of the headless host.
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "headless/CrewGrowth.h"
#include "base/Numbers.h"
#include "headless/CrewViews.h"
#include "headless/HeadlessHost.h"
#include "headless/Nodes.h"
#include "headless/LocalClock.h"
#include "headless/TextCheck.h"

namespace headless {

class HeadlessHostImpl;
class HHandBuiltNodes;
class HSceneEffects;

class HContainer final : public host::PageContainer, public std::enable_shared_from_this<HContainer> {
 public:
  HContainer(HeadlessHostImpl& host, std::string pageName);
  ~HContainer() override;

  const std::string& pageName() const override { return pageName_; }
  host::Label* getVarLabelBMFont(const std::string& name) override;
  host::Label* getVarLabelTTF(const std::string& name) override;
  host::Sprite* getVarSprite(const std::string& name) override;
  host::Node* getVarNode(const std::string& name) override;
  host::MenuItemImage* getVarMenuItemImage(const std::string& name) override;
  host::ScrollView* getVarScrollView(const std::string& name) override;
  host::Layer* getVarLayer(const std::string& name) override;
  std::shared_ptr<host::Node> asNode() override { return root_; }
  void loadCcbiFile(const std::string& layout) override;
  const std::string& loadedLayout() const override { return layout_; }
  void registerFunctionHandler(EventHandler h) override { handler_ = std::move(h); }
  void registerPacket(int opcode) override { opcodes_.insert(opcode); }
  void removePacket(int opcode) override { opcodes_.erase(opcode); }
  void sendPakcet(int opcode, const std::string& bytes, bool wait) override;
  void registerMessage(int type) override { messages_.insert(type); }
  void removeMessage(int type) override { messages_.erase(type); }
  const host::GameMessage* getMessage() const override { return message_ ? &*message_ : nullptr; }
  void runAnimation(const std::string& timeline) override;
  const host::CCReViSvItemData* getItemDate() const override { return row_ ? &*row_ : nullptr; }
  void setTag(int t) override { tag_ = t; }
  int getTag() const override { return tag_; }
  void setId(int i) override { id_ = i; }
  int getId() const override { return id_; }
  void setField(const std::string& name, host::Value v) override { fields_[name] = std::move(v); }
  host::Value getField(const std::string& name) const override;
  std::string getInputboxContent() const override { return getField("inputText").asString(); }
  void setNodeField(const std::string& name, host::Node* node) override;
  host::Node* getNodeField(const std::string& name) const override;
  void setFacadeField(const std::string& name, std::shared_ptr<host::CCReViScrollViewFacade> facade) override;
  host::CCReViScrollViewFacade* getFacadeField(const std::string& name) const override;
  int getRecPacketOpcode() const override { return packetOpcode_; }
  const std::string& getRecPacketBuffer() const override { return packetBytes_; }
  std::uint64_t getRecPacketArrival() const override { return packetArrival_; }

  // Host side.
  void fire(const std::string& event);
  void deliver(int opcode, const std::string& bytes, std::uint64_t arrival, const std::string& event);
  void deliverMessage(const host::GameMessage& m);
  bool holdsPacket(int opcode) const { return live && opcodes_.count(opcode) != 0; }
  void collectPackets(std::set<int>& into) const { into.insert(opcodes_.begin(), opcodes_.end()); }
  bool holdsMessage(int type) const { return live && messages_.count(type) != 0; }
  void setRow(std::optional<host::CCReViSvItemData> row) { row_ = std::move(row); }
  void forgetRegistrations() {
    opcodes_.clear();
    messages_.clear();
  }
  bool hasHandler() const { return static_cast<bool>(handler_); }
  // The layout's controls leave the scene for good (unloaded or replaced).
  void retireControls();
  HNode* existingControl(const std::string& name) const;
  // Declared by a scenario: only the listed controls exist.
  bool strict() const { return strict_; }
  // Every facade over a scroll view of this container's layout.
  std::vector<HFacade*> facades() const;
  // The scroll views of this container's layout, in layout order.
  std::vector<HNode*> scrollViews() const;
  std::string dump(int indent) const;
  // The module whose events this container serves (for sub-pages).
  std::string module;
  // Made by a page from a layout (createContainer), as cells are: without a
  // declared size it is one row of the default scroll view, so that cells a
  // page stacks by their height stand apart in the page's own order.
  bool madeByPage = false;
  static constexpr host::Size kUndeclaredCellSize{640, 100};
  bool live = true;
  bool native = false;
  // Told apart from every other container of the run, those freed before it
  // too: a freed container's address is soon a new one's.
  std::uint64_t serial() const { return serial_; }

 private:
  HNode* control(const std::string& name, host::NodeKind kind);
  HeadlessHostImpl& host_;
  const std::uint64_t serial_;
  std::string pageName_, layout_;
  std::shared_ptr<HNode> root_;
  // Looked up on every control a page draws; controlOrder_ keeps the order.
  std::unordered_map<std::string, std::shared_ptr<HNode>> controls_;
  std::vector<std::string> controlOrder_;
  bool strict_ = false;
  EventHandler handler_;
  std::set<int> opcodes_, messages_;
  std::optional<host::GameMessage> message_;
  std::optional<host::CCReViSvItemData> row_;
  int tag_ = 0, id_ = 0;
  std::map<std::string, host::Value> fields_;
  std::map<std::string, host::Node*> nodeFields_;
  std::map<std::string, std::shared_ptr<host::CCReViScrollViewFacade>> facadeFields_;
  int packetOpcode_ = 0;
  std::string packetBytes_;
  std::uint64_t packetArrival_ = 0;
};

class HFacade final : public host::CCReViScrollViewFacade {
 public:
  HFacade(HeadlessHostImpl& host, HNode& view) : host_(host), view_(&view) {}
  // Kept for scenarios to read (expect listsize).
  void init(int setupSize, int extra) override { sizes_ = std::pair{setupSize, extra}; }
  std::optional<std::pair<int, int>> sizes() const { return sizes_; }
  int getMaxDynamicControledItemViewsNum() const override;
  void addItem(const host::CCReViSvItemData& row) override;
  void reserveItems(int count) override {
    if (count > 0) rows_.reserve(rows_.size() + static_cast<std::size_t>(count));
  }
  void addItem(const host::CCReViSvItemData& row, std::shared_ptr<host::PageContainer> cell) override;
  void clearAllItems() override;
  void setDynamicItemsStartPosition(int position) override;
  int rowCount() const override { return static_cast<int>(rows_.size()); }
  const host::CCReViSvItemData* row(int index) const override {
    return index >= 0 && index < rowCount() ? &rows_[static_cast<std::size_t>(index)] : nullptr;
  }
  host::ScrollView* scrollView() override { return view_; }
  HNode* view() const { return view_; }
  // The view went with its layout: the list holds no rows and no view.
  void viewGone();

  // The live cell showing row (mID), moving one onto it when none does.
  std::shared_ptr<HContainer> cellFor(int mID, bool move);
  std::shared_ptr<HContainer> liveCellShowing(int mID) const;
  int liveCells() const { return static_cast<int>(cells_.size()); }
  // The live cells that show a row, in the order they were made.
  std::vector<HContainer*> showingCells() const;

 private:
  void show(const std::shared_ptr<HContainer>& cell, const host::CCReViSvItemData& row);
  HeadlessHostImpl& host_;
  HNode* view_;
  std::vector<host::CCReViSvItemData> rows_;
  std::vector<std::shared_ptr<HContainer>> cells_;
  std::uint64_t moves_ = 0;
  std::map<HContainer*, std::uint64_t> lastMoved_;
  std::optional<std::pair<int, int>> sizes_;
};

struct HTable final : host::TableReader {
  std::vector<std::vector<std::string>> rows;
  int getLineCount() const override { return static_cast<int>(rows.size()); }
  std::string getData(int row, int column) const override {
    if (row < 0 || row >= getLineCount() || column < 0) return {};
    const auto& r = rows[static_cast<std::size_t>(row)];
    return column < static_cast<int>(r.size()) ? r[static_cast<std::size_t>(column)] : std::string{};
  }
  int getColumnCount(int row) const override {
    return row >= 0 && row < getLineCount() ? static_cast<int>(rows[static_cast<std::size_t>(row)].size()) : 0;
  }
};

class HScriptHandler;
class HLuaHandler;

// The gift preview logs what it is given and shows.
class HGiftPreview final : public host::GiftPreviewPage {
 public:
  explicit HGiftPreview(std::function<void(const std::string&)> log) : log_(std::move(log)) {}
  void addContent(const std::string& name, const std::string& icon, std::int64_t count, int quality) override {
    log_("GiftPreviewPage addContent " + name + " " + icon + " " + std::to_string(count) + " " + std::to_string(quality));
  }
  void showPage(const std::string& title) override { log_("GiftPreviewPage showPage " + title); }

 private:
  std::function<void(const std::string&)> log_;
};

// Everything behind HeadlessHost. The service interfaces are implemented
// here directly; the host object hands out references to them.
class HeadlessHostImpl final : public host::PacketManager,
                               public host::MessageManager,
                               public host::MainFrame,
                               public host::ServerDateManager,
                               public host::Language,
                               public host::VaribleManager,
                               public host::TableReaderManager,
                               public host::TableManagers,
                               public host::BlackBoard,
                               public host::TimeCalculator,
                               public host::GamePrecedure,
                               public host::MessageBoxPage,
                               public host::ResManager,
                               public host::libOS,
                               public host::FightPage,
                               public host::PropInfoPage,
                               public host::PopupPageManager,
                               public host::CostWarningPage,
                               public host::PopupPage,
                               public host::StringConverter,
                               public host::GameMaths,
                               public host::ScriptMathToLua,
                               public host::UserDefaults,
                               public host::Scheduler,
                               public host::GuideManager,
                               public host::Frames,
                               public host::PetViews,
                               public host::Log {
 public:
  HeadlessHostImpl();
  ~HeadlessHostImpl() override;

  host::ScriptRuntime* runtime = nullptr;
  Recording rec;
  HeadlessHost::Counts madeCounts;
  std::uint64_t containerSerials = 0;  // the last serial a container took

  // PacketManager
  void sendPakcet(int opcode, const std::string& bytes, bool wait) override;
  std::uint64_t currentArrival() const override { return delivering_; }
  // MessageManager
  void sendMessageForScript(const host::GameMessage& m) override;
  using host::MessageManager::regisiterMessageHandler;
  void regisiterMessageHandler(int type, std::shared_ptr<host::MessageScriptHandler> listener) override {
    if (listener) subscribers_.emplace_back(type, std::move(listener));
  }
  void removeMessageHandler(int type, const host::MessageScriptHandler* listener) override {
    std::erase_if(subscribers_, [&](const auto& s) { return s.first == type && s.second.get() == listener; });
  }
  // MainFrame
  void showPage(const std::string& name) override { showPage(name, std::nullopt); }
  void pushPage(const std::string& name) override { pushPage(name, std::nullopt); }
  void showPage(const std::string& name, std::optional<int> tag);
  void pushPage(const std::string& name, std::optional<int> tag);
  void popPage(const std::string& name) override;
  void popAllPage() override;
  void showCover(const std::string& name) override;
  void hideCover(const std::string& name) override;
  void setCoverVisible(bool v) override { coverVisible_ = v; }
  std::string getCurShowPageName() const override;
  std::string getTopPageName() const override;
  bool isPageShowing(const std::string& name) const override;
  void showNoTouch() override { noTouch_ = true; }
  void hideNoTouch() override { noTouch_ = false; }
  bool isNoTouchShown() const override { return noTouch_; }
  host::Node& getInstructionNode() override;
  host::PageContainer* getMainFrameContainer() override;
  // The native team page showing its ship slot drives the ship-view hooks.
  void enterShipSlot(const std::shared_ptr<HContainer>& teamPage);
  void leaveShipSlot();
  host::PageContainer* getPageContainer(const std::string& page) override { return findPage(page).get(); }
  void onMenuItemAction(const std::string& callback, host::PageContainer& container, std::optional<int> tag) override;
  // MsgCallPageMenuItem: the page's callback, or the main frame's hook.
  void callPageMenuItem(const std::string& page, const std::string& item);
  // A container the feature layer put on the tutorial node, by its layout.
  std::shared_ptr<HContainer> findInstruction(const std::string& layout) const;
  // ServerDateManager
  host::UserBasicInfo& getUserBasicInfo() override { touchData("basic"); return basic_; }
  host::AdventureDataInfo& getUserAdventureDataInfo() override { touchData("AdventureData"); return adventureData_; }
  host::RecordStore<host::DiscipleInfo>& disciples() override { touchData("Disciple"); return disciples_; }
  host::RecordStore<host::SoulInfo>& souls() override { touchData("Soul"); return souls_; }
  host::RecordStore<host::ToolInfo>& tools() override { touchData("Tool"); return tools_; }
  host::RecordStore<host::UserEquipInfo>& equips() override { touchData("UserEquip"); return equips_; }
  host::RecordStore<host::SkillInfo>& skills() override { touchData("Skill"); return skills_; }
  host::RecordStore<host::PetInfo>& pets() override { touchData("Pet"); return pets_; }
  host::RecordStore<host::PetSkillInfo>& petSkills() override { touchData("PetSkill"); return petSkills_; }
  host::RecordStore<host::PetSoulInfo>& petSouls() override { touchData("PetSoul"); return petSouls_; }
  host::RecordStore<host::PetSkillScrapInfo>& petSkillScraps() override { touchData("PetSkillScrap"); return petSkillScraps_; }
  host::RecordStore<host::PetBattleInfo>& petBattles() override { touchData("PetBattle"); return petBattles_; }
  host::RecordStore<host::VantaformInfo>& vantaforms() override { touchData("Vantaform"); return vantaforms_; }
  host::RecordStore<host::NoxpodInfo>& noxpods() override { touchData("Noxpod"); return noxpods_; }
  host::RecordStore<host::EnergyCoreInfo>& energyCores() override { touchData("EnergyCore"); return energyCores_; }
  host::RecordStore<host::AdventureItemInfo>& adventureItems() override { touchData("AdventureItem"); return adventureItems_; }
  host::RecordStore<host::SkillBookInfo>& skillBooks() override { touchData("SkillBook"); return skillBooks_; }
  host::RecordStore<host::UserBattleInfo>& userBattles() override { touchData("UserBattle"); return userBattles_; }
  host::RecordStore<host::FriendInfo>& friends() override { touchData("Friend"); return friends_; }
  void creatUserToolKeyMapByToolItem(const host::ToolInfo& tool) override {
    touchData("Tool");
    keyedTools_.insert(tool.id(), true);
  }
  host::ToolInfo* getUserToolInfoByItemId(int itemId) override;
  void reserveUserToolKeys(std::size_t count) override { keyedTools_.reserve(keyedTools_.size() + count); }
  std::int64_t getNextLevelExp() override { return getUserBasicInfo().nextlevelexp(); }
  double getUserExpPercent() override;
  std::string getUserExpPercentStr() override;
  std::optional<host::PetView> getPetView(std::int64_t petId) override;
  std::optional<host::PetSkillView> getPetSkillView(std::int64_t petSkillId) override;
  void addSkillBookPieceChanceBySkillId(std::int64_t skillId, std::int64_t count) override;
  void addSkillBookPartBySkillIdAndPartId(std::int64_t skillId, int partId, std::int64_t count) override;
  bool isHaveSuitEffect(int itemId) const override {
    const auto& held = basic_.shipsuits();
    return suitEffects.count(itemId) != 0 || std::find(held.begin(), held.end(), itemId) != held.end();
  }
  void clearTrialFinishedStatus() override { log("ServerDateManager clearTrialFinishedStatus"); }
  host::ResInfo* getAndCreateResInfo(int slot) override { return &resSlots[slot]; }
  // Language
  std::string getString(const std::string& key) const override;
  bool hasString(const std::string& key) const override { return hostile_ || strings_.count(key) != 0; }
  // VaribleManager
  std::optional<std::string> find(const std::string& key) const override;
  // TableReaderManager
  const host::TableReader* getTableReader(const std::string& file) const override;
  // The tables are the host's files: releasing a reader keeps the file.
  void removeTableReader(const std::string&) override {}
  // TableManagers
  const host::TableItem* find(const std::string& manager, int id) const override;
  // The rows of one typed table manager by id; nullptr when it has none.
  const std::map<int, host::TableItem>* tableRows(const std::string& manager) const {
    auto m = tableItems_.find(manager);
    return m == tableItems_.end() ? nullptr : &m->second;
  }
  // BlackBoard
  bool hasVarible(const std::string& key) const override { return hostile_ || board_.count(key) != 0; }
  std::string getVarible(const std::string& key) const override;
  void setVarible(const std::string& key, const std::string& value) override { board_[key] = value; }
  void addVarible(const std::string& key, const std::string& value) override { board_.try_emplace(key, value); }
  void delVarible(const std::string& key) override { board_.erase(key); }
  host::Value getField(const std::string& name) const override;
  void setField(const std::string& name, host::Value v) override { boardFields_[name] = std::move(v); }
  void setAdventureMainType(int mainType) override;
  void resetPetSkillConsume() override;
  void addPetSkillConsume(std::int64_t id) override;
  int getPetSkillConsumeNum() const override { return static_cast<int>(petSkillConsume_.size()); }
  std::int64_t getPetSkillConsume(int i) const override {
    return i >= 0 && i < getPetSkillConsumeNum() ? petSkillConsume_[static_cast<std::size_t>(i)] : 0;
  }
  bool isPetConsumedSkill(std::int64_t id) const override {
    return std::find(petSkillConsume_.begin(), petSkillConsume_.end(), id) != petSkillConsume_.end();
  }
  // TimeCalculator
  void createTimeCalcultor(const std::string& key, double seconds) override { timers_[key] = deviceTime_ + seconds; }
  bool hasKey(const std::string& key) const override { return timers_.count(key) != 0; }
  double getTimeLeft(const std::string& key) const override;
  void removeTimeCalcultor(const std::string& key) override { timers_.erase(key); }
  // GamePrecedure
  // A clock set at the end of the 64-bit range reads as that end.
  std::int64_t getServerTime() const override { return fl::toIntegerClamped<std::int64_t>(serverTime_); }
  double getFrameTime() const override { return frameTime_; }
  double getTotalTime() const override { return totalTime_; }
  std::int64_t getLocalTime() const override { return fl::toIntegerClamped<std::int64_t>(deviceTime_); }
  // MessageBoxPage
  void Msg_Box(const std::string& text) override;
  void Msg_Box_Lan(const std::string& key) override { Msg_Box(getString(key)); }
  // Recorded as a transient message, its colour logged.
  void Msg_Box_Color(const std::string& text, host::Color3B color) override {
    log("MessageBoxPage Msg_Box_Color " + std::to_string(color.r) + "," + std::to_string(color.g) + "," +
        std::to_string(color.b) + " " + text);
    Msg_Box(text);
  }
  // ResManager
  std::optional<host::ResInfo> getResInfoByTypeAndId(int type, int id, std::int64_t count) const override;
  int getResMainType(int type) const override { return type > 10000 ? type / 1000 : type; }
  // libOS
  void addNotification(const std::string& text, std::int64_t seconds, bool repeat) override;
  void clearNotification() override { log("libOS clearNotification"); }
  void analyticsLogEvent(const std::string& event) override;
  void showInputbox(host::PageContainer& c, int maxLength, const std::string& initial) override;
  void share(host::PageContainer& c, const std::string& channel, const std::string& text) override;
  void openURL(const std::string& url) override { log("libOS openURL " + url); }
  // FightPage
  void setMessage(const std::string& bytes) override;
  void setFightType(FightType type) override;
  FightType getFightType() const override { return fightType_; }
  // PropInfoPage, PopupPageManager
  void showPropInfoPage(int itemId, int mode, bool flag) override;
  void showResInfo(int type, int itemId) override;
  void showSkillPieceInfo(int kind, bool flag) override;
  // CostWarningPage
  bool getToggleStatus() const override { return costWarning_; }
  void showPage(const std::string& text, std::function<void(bool)> onAnswer) override;
  void showPage(const std::string& title, const std::string& prompt, int opcode, const std::string& bytes,
                bool wait) override;
  // PopupPage
  void Pop_Box(const std::string& kind) override;
  void Pop_NotEnough_Box(const std::string& kind) override;
  // StringConverter
  std::string toString(double n) const override;
  double parseInt(const std::string& s) const override;
  host::Color3B parseColor3B(const std::string& s) const override;
  // GameMaths
  std::string stringAutoReturnForLua(const std::string& text, int width, int mode) const override;
  int calculateStringCharacters(const std::string& text) const override;
  std::string getStringSubCharacters(const std::string& text, int from, int count) const override;
  std::string formatTimeToDate(std::int64_t seconds) const override;
  std::string formatSecondsToTime(std::int64_t seconds) const override;
  // ScriptMathToLua
  void modifySilverCoins(const std::string& total) override {
    touchData("silver");
    basic_.set_silvercoins(total);
  }
  bool compaerSilverCoinsOrEquals(const std::string& amount) const override;
  std::string getSilverCoins() const override { return basic_.silvercoins(); }
  std::string getDifferenceToSilverCoins(const std::string& total) const override;
  void setSwallowsTouches(host::Node* node) override;
  void showTeamBattleView(std::int64_t playerId, int mode, bool flag) override {
    log("ScriptMathToLua showTeamBattleView " + std::to_string(playerId) + " " + std::to_string(mode) + " " +
        (flag ? "true" : "false"));
  }
  // UserDefaults
  std::optional<std::string> get(const std::string& key) const override;
  void set(const std::string& key, const std::string& value) override {
    if (userDefaultWritesFail) return log("UserDefaults write of " + key + " failed");
    userDefaults_[key] = value;
  }
  bool userDefaultWritesFail = false;
  void flush() override { log("UserDefaults flush"); }
  // Scheduler
  int scheduleScriptFunc(Func f, double interval, bool paused) override;
  void unscheduleScriptEntry(int id) override { scheduled_.erase(id); }
  // GuideManager
  void beginGuide(int id) override;
  void endGuide(int id) override;
  bool isInGuide() const override { return guideActive_; }
  // Frames
  std::string getFrameNormalSpirte(int q) const override { return "frame_normal_" + std::to_string(q) + ".png"; }
  std::string getFrameSelectedSpirte(int q) const override { return "frame_selected_" + std::to_string(q) + ".png"; }
  std::string getQualityImageFile(int q) const override { return "quality_" + std::to_string(q) + ".png"; }
  std::string getContentSelectedSpirte(const std::string& style) const override { return "row_selected_" + style + ".png"; }
  std::string getContentUnselectedSpirte(const std::string& style) const override { return "row_unselected_" + style + ".png"; }
  // PetViews (headless/PetViews.cpp)
  std::optional<host::Pet> pet(std::int64_t id, bool isItemID) override;
  std::optional<host::PetSoul> petSoul(std::int64_t id) override;
  std::optional<host::PetSkill> petSkill(std::int64_t id, bool isItemID) override;
  std::optional<host::PetSkillScrap> petSkillScrap(int itemId) override;
  // Log
  void log(const std::string& line) override { rec.add(rec.logs, Recording::Kind::Log, line); }

  // --- host internals
  // Stamps the feature layer's writes on nodes in order (0 while the host
  // writes on its own behalf), for `expect untouched`.
  std::uint64_t stampWrite() { return hostWrites_ > 0 ? 0 : ++writeStamps_; }
  std::uint64_t writeMark() const { return writeStamps_; }
  // While one is held, node writes are the host's own: a layout's declared
  // values, a list placing its cells, the player's scroll. Held only around
  // the host's writes, never around a page's handler.
  struct HostWrites {
    explicit HostWrites(HeadlessHostImpl& h) : h_(h) { ++h_.hostWrites_; }
    ~HostWrites() { --h_.hostWrites_; }
    HostWrites(const HostWrites&) = delete;
    HostWrites& operator=(const HostWrites&) = delete;
    HeadlessHostImpl& h_;
  };
  // Journals an access to a part of the player's data when asked to.
  void touchData(const char* kind) {
    if (journalData && (rec.dataAccess.empty() || rec.dataAccess.back() != kind)) rec.dataAccess.emplace_back(kind);
  }
  bool journalData = false;
  struct Scope {
    explicit Scope(HeadlessHostImpl& h) : h_(h) { ++h_.depth_; }
    ~Scope() {
      if (--h_.depth_ == 0) h_.pump();
    }
    HeadlessHostImpl& h_;
  };
  void pump();
  void postHostMessage(const host::GameMessage& m) { queue_.push_back(m); }
  // A node that begins several actions between two steps is listed once, so
  // that it steps once.
  void watchActions(std::shared_ptr<HNode> n) {
    for (const auto& w : animated_)
      if (w.lock() == n) return;
    animated_.push_back(n);
  }
  void stepActions(double dt);
  // Scheduled functions due after dt more seconds; those that run every
  // frame run when the step moves the clock or is a frame.
  void runScheduled(double dt, bool frame);
  // Seconds until the next scheduled function or action comes due;
  // skipDueNow leaves out what is due already.
  double timeToNextDue(bool skipDueNow) const;
  void frame(double dt);
  // Named once: the per-frame call should not build its name every frame.
  const std::string kUpdateHook = "GamePrecedure_update";
  void advance(double seconds);
  void setTime(std::int64_t t) { serverTime_ = deviceTime_ = static_cast<double>(t); }
  std::shared_ptr<HContainer> openPage(const std::string& name, std::optional<int> tag);
  void closePage(const std::shared_ptr<HContainer>& c);
  void closeTopmost(std::vector<std::shared_ptr<HContainer>>& layer, const std::string& name, const std::string& verb);
  void deliverPacket(int opcode, const std::string& bytes, const std::string& event);
  // The list keeps only weak references, but an expired one still holds its
  // container's memory and costs every delivery a step: the expired ones are
  // let go once the list has doubled, unless a delivery is walking it.
  void registerContainer(const std::shared_ptr<HContainer>& c) {
    pruneExpired(containers_, containersPruneAt_);
    containers_.push_back(c);
  }
  template <class T>
  void pruneExpired(std::vector<std::weak_ptr<T>>& list, std::size_t& at) {
    if (list.size() >= at) prune(list, at);
  }
  template <class T>
  void prune(std::vector<std::weak_ptr<T>>& list, std::size_t& at) {
    if (walkingContainers_ > 0) return;
    std::erase_if(list, [](const std::weak_ptr<T>& w) { return w.expired(); });
    at = std::max<std::size_t>(kPruneFloor, 2 * list.size());
  }
  // A page that left keeps nothing: once the host is done with what closed
  // it, the lists let go of its containers, handlers and hand-built nodes.
  void dropWhatLeftPagesHeld();
  static constexpr std::size_t kPruneFloor = 64;
  // Drops the entries of a map of weakly held nodes whose node is gone.
  template <class Map>
  static void dropExpiredEntries(Map& map) {
    std::erase_if(map, [](const auto& entry) { return entry.second.first.expired(); });
  }
  // What such a list refers to is made apart from its reference count: made
  // in one block with it (make_shared), an expired entry would keep the whole
  // object's memory, a page container's some 5 KiB, until the list is pruned.
  template <class T, class... Args>
  static std::shared_ptr<T> makeWeaklyListed(Args&&... args) {
    return std::shared_ptr<T>(new T(std::forward<Args>(args)...));
  }
  std::vector<std::shared_ptr<HContainer>> shownPages() const;
  std::shared_ptr<HContainer> findPage(const std::string& name) const;
  std::vector<std::string> coverNames() const;
  std::vector<int> heldOpcodes() const;
  std::shared_ptr<host::PacketScriptHandler> makeScriptHandler(int opcode, host::PacketScriptHandler::Handler h);
  std::shared_ptr<host::LuaPacketHandler> makeLuaHandler();
  host::LuaPacketHandler& sharedLuaHandler();
  const std::vector<ControlDecl>* layoutDecl(const std::string& layout) const;
  google::protobuf::Message* dataRecord(const std::string& kind, std::int64_t id, bool create);
  bool deleteData(const std::string& kind, std::int64_t id);
  std::string describe(const host::PageContainer* c) const;

  // The fuzz's source of hostile data, the tables made from it and the last
  // reads it answered (what a finding names).
  std::function<std::string(const std::string&)> hostile_;
  mutable std::map<std::string, std::shared_ptr<HTable>> hostileTables_;
  mutable std::deque<std::string> hostileReads_;
  std::string hostileValue(const std::string& where) const;
  const host::TableReader* hostileTable(const std::string& file) const;
  std::map<std::string, std::string> strings_, settings_, board_, userDefaults_;
  std::map<std::string, host::Value> boardFields_;
  std::vector<std::int64_t> petSkillConsume_;  // the pet-skill material set
  std::map<std::string, std::shared_ptr<HTable>> tables_;
  std::map<std::string, std::map<int, host::TableItem>> tableItems_;
  std::map<std::pair<int, int>, host::ResInfo> res_;
  std::map<std::string, std::vector<ControlDecl>> layouts_;
  std::set<int> suitEffects;
  std::map<int, host::ResInfo> resSlots;
  HTextCheck textCheck;
  HLocalClock localClock;
  HGiftPreview giftPreview{[this](const std::string& line) { log(line); }};
  bool costWarning_ = false;
  int listCells_ = 6;
  std::optional<std::function<void(bool)>> pendingCost_;
  std::string pendingCostText_;
  std::uint64_t arrival_ = 0;
  std::uint64_t delivering_ = 0;
  std::weak_ptr<HContainer> inputTarget_;
  std::string lastFight_;
  FightType fightType_ = FT_Normal;
  // A layout's own content size (cells are sized by it).
  std::map<std::string, host::Size> layoutSizes_;
  // Made on first use (headless/HandBuiltNodes.cpp).
  std::shared_ptr<HHandBuiltNodes> handBuilt_;
  // Made on first use (headless/SceneEffects.cpp).
  std::shared_ptr<HSceneEffects> sceneEffects_;
  HCrewViews crewViews{*this, *this, *this, *this};
  HCrewGrowth crewGrowth{*this, [this](const std::string& line) { log(line); }};

 private:
  int depth_ = 0;
  bool pumping_ = false;
  bool pageLeft_ = false;  // a page closed since the lists were last pruned
  int hostWrites_ = 0;
  std::uint64_t writeStamps_ = 0;
  std::deque<host::GameMessage> queue_;
  std::vector<std::pair<int, std::shared_ptr<host::MessageScriptHandler>>> subscribers_;
  std::shared_ptr<HContainer> main_;
  std::vector<std::shared_ptr<HContainer>> pushed_, covers_;
  bool coverVisible_ = true, noTouch_ = false;
  std::shared_ptr<HNode> instructionNode_;
  std::shared_ptr<HContainer> mainFrameContainer_;
  std::shared_ptr<HContainer> shipSlotPage_;
  std::vector<std::weak_ptr<HContainer>> containers_;
  std::size_t containersPruneAt_ = kPruneFloor, luaHandlersPruneAt_ = kPruneFloor;
  // Above 0 while a message delivery walks containers_ by index.
  int walkingContainers_ = 0;
  std::vector<std::weak_ptr<HNode>> animated_;
  std::vector<std::shared_ptr<HScriptHandler>> scriptHandlers_;
  std::vector<std::weak_ptr<HLuaHandler>> luaHandlers_;
  std::shared_ptr<HLuaHandler> sharedLua_;
  host::UserBasicInfo basic_;
  host::AdventureDataInfo adventureData_;
  host::RecordStore<host::DiscipleInfo> disciples_;
  host::RecordStore<host::SoulInfo> souls_;
  host::RecordStore<host::ToolInfo> tools_;
  host::RecordStore<host::UserEquipInfo> equips_;
  host::RecordStore<host::SkillInfo> skills_;
  host::RecordStore<host::PetInfo> pets_;
  host::RecordStore<host::PetSkillInfo> petSkills_;
  host::RecordStore<host::PetSoulInfo> petSouls_;
  host::RecordStore<host::PetSkillScrapInfo> petSkillScraps_;
  host::RecordStore<host::PetBattleInfo> petBattles_;
  host::RecordStore<host::VantaformInfo> vantaforms_;
  host::RecordStore<host::NoxpodInfo> noxpods_;
  host::RecordStore<host::EnergyCoreInfo> energyCores_;
  host::RecordStore<host::AdventureItemInfo> adventureItems_;
  host::RecordStore<host::SkillBookInfo> skillBooks_;
  host::RecordStore<host::UserBattleInfo> userBattles_;
  host::RecordStore<host::FriendInfo> friends_;
  // The tools kept under their item key (the value is unused).
  host::IdIndex<bool> keyedTools_;
  std::map<std::string, double> timers_;
  double serverTime_ = 0, deviceTime_ = 0, frameTime_ = 0;
  // Moves only with advance, as the running clock of the host.
  double totalTime_ = 0;
  struct Entry {
    Func f;
    double interval;
    bool paused;
    double acc;
  };
  std::map<int, Entry> scheduled_;
  int nextEntry_ = 1;
  bool guideActive_ = false;
};

}  // namespace headless
