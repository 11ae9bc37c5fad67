/*
 * Turns configuration rows into timed animation starts: one function builds the table, another
 * picks the row sequence for a progress bar, and the queue plays pushed rows in order. The
 * pointers progressRows returns lead into the table, so it must stay alive and unchanged while
 * they are used.
 */
#include "alliance/battle/BattleTimeline.h"

#include "framework/common/LuaCompat.h"

namespace alliance {

namespace {
constexpr int kMaxMiddles = 10000;
}  // namespace

TimelineTable readTimelineTable(const host::TableReader& reader) {
  TimelineTable table;
  for (int r = 1; r < reader.getLineCount(); ++r) {
    auto type = fl::toInteger<int>(reader.getData(r, 0));
    auto index = fl::toInteger<int>(reader.getData(r, 1));
    if (!type || !index) continue;
    TimelineRow row;
    row.type = *type;
    row.index = *index;
    row.beginTime = fl::toNumber(reader.getData(r, 2)).value_or(0);
    row.actionName = reader.getData(r, 3);
    row.itemId = fl::toInteger<int>(reader.getData(r, 4)).value_or(0);
    row.lastTime = fl::toNumber(reader.getData(r, 5)).value_or(0);
    table[row.type][row.index] = row;
  }
  return table;
}

std::vector<const TimelineRow*> progressRows(const TimelineTable& table, int set, double turnLeft, double elapsed) {
  auto rows = table.find(set);
  if (rows == table.end()) return {};
  auto row = [&](int i) -> const TimelineRow* {
    auto it = rows->second.find(i);
    return it == rows->second.end() ? nullptr : &it->second;
  };
  const TimelineRow* start = row(1);
  const TimelineRow* middle = row(2);
  const TimelineRow* end = row(3);
  if (!start || !middle || !end) return {};
  std::vector<const TimelineRow*> out{start};
  // c sums the time queued so far. With start 1, middle 2, end 1, turnLeft 10 and elapsed 3, the
  // limit falls from 8 to 6, 4 and 2, which adds three middles.
  double c = start->lastTime;
  if (middle->lastTime > 0) {
    // A turn far longer than any the server plays must not stall the frame.
    for (int n = 0; n < kMaxMiddles && elapsed < turnLeft - end->lastTime - c; ++n) {
      out.push_back(middle);
      c += middle->lastTime;
    }
  }
  out.push_back(end);
  return out;
}

void BattleTaskQueue::pushTask(const TimelineRow& row, const std::shared_ptr<host::PageContainer>& container) {
  // The task's lastTime takes the row's beginTime: in the queue it is the delay still to wait, not
  // a duration.
  tasks_.push_back({row.beginTime, row.actionName, container});
}

// Only the task at the position loses frame time, and an overshoot is not passed on. With delays
// 0.5, 0 and 1, two frames of 0.3 start the first two tasks and leave the third at 1.
void BattleTaskQueue::runTask(double frameTime) {
  if (position_ > tasks_.size()) return;
  tasks_[position_ - 1].lastTime -= frameTime;
  while (position_ <= tasks_.size() && tasks_[position_ - 1].lastTime <= 0) {
    const Task& task = tasks_[position_ - 1];
    // The position moves on even when the container is gone, so a dead cell does not hold up the
    // tasks behind it.
    ++position_;
    if (auto c = task.container.lock()) {
      c->asNode()->setVisible(true);
      c->runAnimation(task.taskType);
    }
  }
}

void BattleTaskQueue::clear() {
  tasks_.clear();
  position_ = 1;
}

}  // namespace alliance
