#pragma once
// A page container of the headless host (a page, a list cell, a container a
// page made from a layout) and the recycling list over a scroll view.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "headless/HeadlessNodes.h"
#include "headless/Visits.h"
#include "host/Container.h"
#include "host/GameMessage.h"

namespace headless {

class HeadlessHostImpl;

// The controls of a layout in the order they came, found by name. The index
// is one block whatever the count: a control costs its node's allocation and
// no entry of its own, so a container's teardown frees little beyond its
// nodes.
class ControlIndex {
 public:
  HNode* find(std::string_view name) const;
  // Adds the control last; one of that name already there is replaced by it
  // where it stood (a layout that declares a name twice serves the later).
  void add(std::shared_ptr<HNode> node);
  void clear();
  const std::vector<std::shared_ptr<HNode>>& inOrder() const { return nodes_; }

 private:
  std::size_t slotOf(std::string_view name) const;
  void grow();
  std::vector<std::shared_ptr<HNode>> nodes_;
  // Open addressing over nodes_: 0 an empty slot, else a place in nodes_ + 1.
  std::vector<std::uint32_t> slots_;
};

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
  void collectMessages(std::set<int>& into) const { into.insert(messages_.begin(), messages_.end()); }
  bool holdsMessage(int type) const { return live && messages_.count(type) != 0; }
  void setRow(std::optional<host::CCReViSvItemData> row) { row_ = std::move(row); }
  void forgetRegistrations() {
    opcodes_.clear();
    messages_.clear();
  }
  bool hasHandler() const { return static_cast<bool>(handler_); }
  // The layout's controls leave the scene for good (unloaded or replaced).
  void retireControls();
  // A list was made over one of its nodes: the lists go with the container.
  void listMade() { listsMade_ = true; }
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
  // The page visit this container is part of: its own for a page's
  // container, else the visit acting when it was made.
  const VisitRef& visit() const { return visit_; }
  void setVisit(VisitRef v) { visit_ = std::move(v); }
  // Told apart from every other container of the run, those freed before it
  // too: a freed container's address is soon a new one's.
  std::uint64_t serial() const { return serial_; }

 private:
  HNode* control(const std::string& name, host::NodeKind kind);
  HeadlessHostImpl& host_;
  const std::uint64_t serial_;
  VisitRef visit_;
  std::string pageName_, layout_;
  // Its root and controls come from here (declared before them, let go after).
  NodeStore::Hold nodes_;
  std::shared_ptr<HNode> root_;
  // The layout's controls in the order they came, looked up on every control
  // a page draws.
  ControlIndex controls_;
  bool strict_ = false;
  bool listsMade_ = false;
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
  void keep(const host::CCReViSvItemData& row);
  static bool seenBefore(const host::CCReViSvItemData& ra, std::size_t a, const host::CCReViSvItemData& rb,
                         std::size_t b);
  // Where the first row of that id stands.
  std::optional<std::size_t> rowOf(int mID);
  HeadlessHostImpl& host_;
  HNode* view_;
  std::vector<host::CCReViSvItemData> rows_;
  // A scroll names its row by id, so finding it must not cost the list's
  // length. Ids that run by one (up or down, as most lists number their
  // rows) are found by arithmetic; any others are indexed once a row is
  // first looked up, and after that only the rows added since.
  bool idsRun_ = true;
  int idStep_ = 0;  // 1 or -1 once a second row came
  std::unordered_map<int, std::size_t> firstRowOfId_;
  std::size_t idsIndexed_ = 0;
  // Whether the rows came in the order a player sees them (top first), or in
  // its reverse (as a column is built upward), so that opening the list
  // need not read it.
  bool cameTopFirst_ = true, cameBottomFirst_ = true;
  std::vector<std::shared_ptr<HContainer>> cells_;
  std::uint64_t moves_ = 0;
  std::map<HContainer*, std::uint64_t> lastMoved_;
  std::optional<std::pair<int, int>> sizes_;
};

}  // namespace headless
