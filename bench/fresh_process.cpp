/*
 * Runs a program as a new process and times it, and gives that process the helpers to answer.
 * runFresh makes two pipes, spawns the child, writes the input, closes that pipe, reads the report
 * to end of file and then reaps the child. In the child, readInput drains stdin and reportBytes
 * writes to descriptor 3. Two marks are taken before main, and processMarks joins them with main's
 * own.
 */
#include "bench/fresh_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

extern char** environ;

namespace bench {

namespace {

constexpr int kReportFd = 3;

// A descriptor above the ones the child is given, closed on exec.
int aside(int fd) {
  // Numbers from 10 up can't equal 0 or 3, so both dup2 actions in runFresh make real copies,
  // which stay open across exec, and neither overwrites a pipe end still needed.
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 10);
  close(fd);
  return moved;
}

bool makePipe(int (&fds)[2]) {
  if (pipe(fds) != 0) return false;
  fds[0] = aside(fds[0]);
  fds[1] = aside(fds[1]);
  return fds[0] >= 0 && fds[1] >= 0;
}

void writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

std::string readAll(int fd) {
  std::string out;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return out;
    out.append(buffer, static_cast<std::size_t>(n));
  }
}

std::string thisProgram() {
  char path[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

// Written once each, before main, by the two entries below: the only way to
// read the clock that early.
std::int64_t preinitAt = 0;
// Both marks are constant-initialised, so no later static initialiser resets them to zero.
std::int64_t firstConstructorAt = 0;

void markPreinit(int, char**, char**) { preinitAt = monotonicNs(); }
// Nothing refers to this entry by name; the used attribute keeps the compiler from dropping it.
__attribute__((section(".preinit_array"), used)) void (*const preinitEntry)(int, char**, char**) = markPreinit;

// Priority 100, below any the program's own code may take (101 and up), so that
// the mark runs before protobuf's and the message modules' initialisers of
// priority 101 whatever the link order.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wprio-ctor-dtor"
__attribute__((constructor(100))) void markFirstConstructor() { firstConstructorAt = monotonicNs(); }
#pragma GCC diagnostic pop

}  // namespace

std::int64_t monotonicNs() {
  timespec t{};
  // 2 s and 5 ns come out as 2000000005; the cast makes the product 64-bit.
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

FreshRun runFresh(const std::string& program, const std::vector<std::string>& args, const std::string& input) {
  FreshRun run;
  // A child that exits before it reads its input must not end the parent.
  signal(SIGPIPE, SIG_IGN);
  const std::string path = program.empty() ? thisProgram() : program;
  int in[2], out[2];
  if (!makePipe(in)) return run;
  if (!makePipe(out)) {
    close(in[0]);
    close(in[1]);
    return run;
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], kReportFd);
  pid_t pid = 0;
  run.spawnedAt = monotonicNs();
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop the child's ends: while it held out[1], readAll would never see end of
  // file.
  close(in[0]);
  close(out[1]);
  if (spawned == 0) writeAll(in[1], input);
  // Closing the write end is what lets the child's readInput return.
  close(in[1]);
  if (spawned == 0) run.report = readAll(out[0]);
  close(out[0]);
  if (spawned != 0) {
    std::fprintf(stderr, "could not start %s\n", path.c_str());
    return run;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.endedAt = monotonicNs();
  // A child killed by a signal counts as failed even if its report arrived, and reportOf then
  // gives nothing.
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

std::string besideThisProgram(const std::string& name) {
  const std::string self = thisProgram();
  const std::size_t slash = self.rfind('/');
  // With this program at /a/b/run, the name x gives /a/b/x.
  return slash == std::string::npos ? name : self.substr(0, slash + 1) + name;
}

std::string readInput() { return readAll(STDIN_FILENO); }

void reportBytes(const void* data, std::size_t size) {
  writeAll(kReportFd, std::string(static_cast<const char*>(data), size));
}

long pageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

ProcessMarks processMarks() {
  // The clock is read first, so that counting the faults doesn't delay main's mark.
  const std::int64_t main = monotonicNs();
  return {preinitAt, firstConstructorAt, main, pageFaults()};
}

}  // namespace bench
