#pragma once
// Internals of the headless host: the owner of its services and of what they
// share (the recording, the list of live containers, the layouts).
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "headless/ActionPlayer.h"
#include "headless/Board.h"
#include "headless/Clocks.h"
#include "headless/DeviceServices.h"
#include "headless/Dialogs.h"
#include "headless/views/HeadlessCrewGrowth.h"
#include "headless/views/HeadlessCrewViews.h"
#include "headless/HeadlessHost.h"
#include "headless/HeadlessLocalClock.h"
#include "headless/HeadlessNodes.h"
#include "headless/views/HeadlessPetViews.h"
#include "headless/HeadlessTextCheck.h"
#include "headless/HostileData.h"
#include "headless/Language.h"
#include "headless/MessageBus.h"
#include "headless/PacketChannel.h"
#include "headless/PageContainer.h"
#include "headless/PageStack.h"
#include "headless/PlayerData.h"
#include "headless/Resources.h"
#include "headless/ScriptMath.h"
#include "headless/Settings.h"
#include "headless/Tables.h"
#include "headless/Visits.h"

namespace headless {

class HHandBuiltNodes;
class HSceneEffects;

// Everything behind HeadlessHost. Each host service is an object of its own
// (in the file named after it); the host object hands out references to them.
class HeadlessHostImpl final : public host::Log {
 public:
  HeadlessHostImpl();
  ~HeadlessHostImpl() override;

  host::ScriptRuntime* runtime = nullptr;
  Recording rec;
  HeadlessHost::Counts madeCounts;
  std::uint64_t containerSerials = 0;  // the last serial a container took

  // Log: the platform log is part of the recording.
  void log(const std::string& line) override { rec.add(rec.logs, Recording::Kind::Log, line); }

  // Holds a count up for as long as it lives.
  class Held {
   public:
    explicit Held(int& count) : count_(count) { ++count_; }
    ~Held() { --count_; }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

   private:
    int& count_;
  };

  // --- node writes
  // Stamps the feature layer's writes on nodes in order (0 while the host
  // writes on its own behalf), for `expect untouched`.
  std::uint64_t stampWrite() { return hostWrites_ > 0 ? 0 : ++writeStamps_; }
  std::uint64_t writeMark() const { return writeStamps_; }
  // While one is held, node writes are the host's own: a layout's declared
  // values, a list placing its cells, the player's scroll. Held only around
  // the host's writes, never around a page's handler.
  struct HostWrites : Held {
    explicit HostWrites(HeadlessHostImpl& h) : Held(h.hostWrites_) {}
  };
  // What the host does inside one is one handler's work: the messages it
  // posts are handled when the outermost scope ends.
  struct Scope : HMessageBus::Scope {
    explicit Scope(HeadlessHostImpl& h) : HMessageBus::Scope(h.bus) {}
  };

  // --- what pages make, held weakly
  // The list keeps only weak references, but an expired one still holds its
  // container's memory and costs every delivery a step: the expired ones are
  // let go once the list has doubled, unless a delivery is walking it.
  void registerContainer(const std::shared_ptr<HContainer>& c) {
    pruneExpired(containers_, containersPruneAt_);
    containers_.push_back(c);
  }
  const std::vector<std::weak_ptr<HContainer>>& containers() const { return containers_; }
  // Held while a message delivery walks the containers by index.
  struct Walking : Held {
    explicit Walking(HeadlessHostImpl& h) : Held(h.walkingContainers_) {}
  };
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
  void pageLeft() { pageLeft_ = true; }
  void dropWhatLeftPagesHeldWhenIdle() {
    if (pageLeft_ && walkingContainers_ == 0) dropWhatLeftPagesHeld();
  }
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
  // Names a container for people ("TaskSystemPage", "TaskSystemPage#3").
  std::string describe(const host::PageContainer* c) const;
  // What the visit of a page's container still holds: its registrations and
  // those of the containers it made, and the schedules, handlers, listeners
  // and delayed calls the visit made ("opcode 1234", "schedule", ...).
  Leftovers heldBy(HContainer& page) const;

  // --- layouts
  const std::vector<ControlDecl>* layoutDecl(const std::string& layout) const {
    auto it = layouts_.find(layout);
    return it == layouts_.end() ? nullptr : &it->second;
  }
  std::map<std::string, std::vector<ControlDecl>> layouts_;
  // A layout's own content size (cells are sized by it).
  std::map<std::string, host::Size> layoutSizes_;
  int listCells_ = 6;

  // --- the services, made before what uses them and let go after it
  // First: every service marks what it makes with the visit acting.
  HVisits visits;
  HHostileData hostile;
  HSettings settings{hostile, *this};
  HLanguage language{hostile};
  HTables tables{hostile};
  HBoard board{hostile, *this};
  HResources resources;
  HPlayerData data{*this};
  HScriptMath scriptMath{data, *this};
  HPetViews petViews{*this};
  HDialogs dialogs{*this};
  HGiftPreview giftPreview{[this](const std::string& line) { log(line); }};
  HDeviceServices device{*this};
  HTextCheck textCheck;
  HLocalClock localClock;
  HCrewViews crewViews{data, tables, resources, language};
  HCrewGrowth crewGrowth{tables, [this](const std::string& line) { log(line); }};
  HActionPlayer actions;
  HClocks clocks{*this};
  HMessageBus bus{*this};
  HPacketChannel packets{*this};
  // Made on first use (headless/HeadlessHandBuiltNodes.cpp).
  std::shared_ptr<HHandBuiltNodes> handBuilt_;
  // Made on first use (headless/HeadlessSceneEffects.cpp).
  std::shared_ptr<HSceneEffects> sceneEffects_;
  // Last, so that its containers go first: their handlers may refer to the
  // feature layer's pages.
  HPageStack pages{*this};

 private:
  void dropWhatLeftPagesHeld();
  bool pageLeft_ = false;  // a page closed since the lists were last pruned
  int hostWrites_ = 0;
  std::uint64_t writeStamps_ = 0;
  std::vector<std::weak_ptr<HContainer>> containers_;
  std::size_t containersPruneAt_ = kPruneFloor;
  // Above 0 while a message delivery walks containers_ by index.
  int walkingContainers_ = 0;
};

}  // namespace headless
