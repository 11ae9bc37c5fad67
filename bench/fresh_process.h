#pragma once
// Fresh processes for the cold benchmarks: a benchmark runs itself (or an
// executable beside it) again with a few words, hands it its input on stdin
// and reads its report from a pipe on descriptor 3, so that what it times is
// the first thing that process does.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace bench {

// CLOCK_MONOTONIC in nanoseconds: one clock for every process of the machine.
std::int64_t monotonicNs();

struct FreshRun {
  std::int64_t spawnedAt = 0;  // read just before the spawn
  std::int64_t endedAt = 0;    // read once it had exited
  std::string report;
  bool ok = false;  // it exited with 0
};

// Runs `program` (empty: this executable) with `args`, `input` on its stdin.
FreshRun runFresh(const std::string& program, const std::vector<std::string>& args, const std::string& input = "");
// The path of an executable beside this one.
std::string besideThisProgram(const std::string& name);

template <class T>
std::optional<T> reportOf(const FreshRun& run) {
  static_assert(std::is_trivially_copyable_v<T>);
  if (!run.ok || run.report.size() != sizeof(T)) return std::nullopt;
  T value;
  std::memcpy(&value, run.report.data(), sizeof value);
  return value;
}

// --- in the fresh process

// Everything on stdin.
std::string readInput();
void reportBytes(const void* data, std::size_t size);
template <class T>
void report(const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  reportBytes(&value, sizeof value);
}

// When the process ran its first code of its own: the pre-init entry (once
// the dynamic loader is done, before any shared library's initialisers), a
// constructor that runs before every static initialiser of the executable
// (after the shared libraries' ones) and main (once those are done), with the
// page faults taken by then. Read at the top of main.
struct ProcessMarks {
  std::int64_t preinit = 0, firstConstructor = 0, main = 0;
  long faultsAtMain = 0;
};
ProcessMarks processMarks();
// The page faults this process has taken so far (minor and major).
long pageFaults();

}  // namespace bench
