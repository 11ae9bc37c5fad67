#pragma once
// The show each turn of the live battle is played as: timed timeline runs on
// the fighter cells, the speech bubbles and the progress bar, read from the
// battle configuration table and played by queues advanced by frame time.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/Host.h"

namespace alliance {

struct TimelineRow {
  int type = 0;
  int index = 0;
  double beginTime = 0;  // delay after the start of the task queued before it
  std::string actionName;
  int itemId = 0;        // fighter cells: the position (1-5) the row drives
  double lastTime = 0;   // progress sets: how long the row's timeline lasts
};

// Rows by type, then by index; a later row of the same type and index wins.
using TimelineTable = std::map<int, std::map<int, TimelineRow>>;

// The table's rows; a row whose type or index is no whole number is left
// out, as are numbers in the other columns that are none (read as 0).
TimelineTable readTimelineTable(const host::TableReader& reader);

// The fighter-cell set and the bubbles.
constexpr int kCellSet = 1;
constexpr int kWatchSet = 5;
constexpr int kBubbleSet = 6;

// The progress bar's rows for one answer: start, as many middles as fit
// before the end while elapsed < turnLeft - end - sum, then end. A set that
// lacks a row queues no bar; a middle lasting 0 or less adds no middles.
std::vector<const TimelineRow*> progressRows(const TimelineTable& table, int set, double turnLeft, double elapsed);

// One queue of delayed timeline runs.
class BattleTaskQueue {
 public:
  struct Task {
    double lastTime = 0;
    std::string taskType;
    std::weak_ptr<host::PageContainer> container;
  };

  void pushTask(const TimelineRow& row, const std::shared_ptr<host::PageContainer>& container);
  // Counts the frame's time off the task at the position; starts it, and any
  // behind it already due, by showing its node and running its timeline.
  void runTask(double frameTime);
  void clear();
  std::size_t size() const { return tasks_.size(); }
  // The next task to start, from 1.
  std::size_t position() const { return position_; }

 private:
  std::vector<Task> tasks_;
  std::size_t position_ = 1;
};

}  // namespace alliance
