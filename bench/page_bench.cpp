// Every registered page opened on the headless host as a player opens it: the
// entry, the first tick, the first answer the entry asks for (with a typical
// body) and the exit, each timed. Prints every page's steps, the distribution
// over pages, the ten slowest pages with the step and the host work that
// dominate them, and the layer's memory after start-up, after every page
// once and after every page a second time.
//
// Usage: page_bench [REPETITIONS] [--pages] [--page NAME]   (5 timed passes
// by default; --pages prints one line per page as well; --page times that
// page alone, for a profiler)
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "base/Numbers.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Messages.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"

namespace {

using Clock = std::chrono::steady_clock;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

double microsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// --- memory

struct Memory {
  long rssKb = 0;
  long heapKb = 0;  // bytes the allocator has handed out and not had back
};

Memory memoryNow() {
  Memory m;
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  if (statm >> size >> resident) m.rssKb = resident * (sysconf(_SC_PAGESIZE) / 1024);
  m.heapKb = static_cast<long>(mallinfo2().uordblks / 1024);
  return m;
}

// --- a typical answer

// A message as a server answers on success: every field set, numbers small
// and positive (the k-th entry of a list counting from k), a few entries in
// each list, fewer deeper down.
void fillTypical(Message& m, int depth, int ordinal) {
  const auto* d = m.GetDescriptor();
  const auto* r = m.GetReflection();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && depth >= 3) continue;
    const int times = f->is_repeated() ? (depth == 0 ? 10 : 3) : 1;
    for (int k = 0; k < times; ++k) {
      const int v = ordinal + k;
      const bool rep = f->is_repeated();
      switch (f->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32: rep ? r->AddInt32(&m, f, v) : r->SetInt32(&m, f, v); break;
        case FieldDescriptor::CPPTYPE_INT64: rep ? r->AddInt64(&m, f, v) : r->SetInt64(&m, f, v); break;
        case FieldDescriptor::CPPTYPE_UINT32:
          rep ? r->AddUInt32(&m, f, static_cast<unsigned>(v)) : r->SetUInt32(&m, f, static_cast<unsigned>(v));
          break;
        case FieldDescriptor::CPPTYPE_UINT64:
          rep ? r->AddUInt64(&m, f, static_cast<unsigned>(v)) : r->SetUInt64(&m, f, static_cast<unsigned>(v));
          break;
        case FieldDescriptor::CPPTYPE_BOOL: rep ? r->AddBool(&m, f, true) : r->SetBool(&m, f, true); break;
        case FieldDescriptor::CPPTYPE_FLOAT: rep ? r->AddFloat(&m, f, 1.0f) : r->SetFloat(&m, f, 1.0f); break;
        case FieldDescriptor::CPPTYPE_DOUBLE: rep ? r->AddDouble(&m, f, 1.0) : r->SetDouble(&m, f, 1.0); break;
        case FieldDescriptor::CPPTYPE_STRING: {
          const std::string s = std::to_string(v);
          rep ? r->AddString(&m, f, s) : r->SetString(&m, f, s);
          break;
        }
        case FieldDescriptor::CPPTYPE_ENUM: {
          const auto* e = f->enum_type()->value(0);
          rep ? r->AddEnum(&m, f, e) : r->SetEnum(&m, f, e);
          break;
        }
        case FieldDescriptor::CPPTYPE_MESSAGE: {
          Message* sub = rep ? r->AddMessage(&m, f) : r->MutableMessage(&m, f);
          fillTypical(*sub, depth + 1, v);
          break;
        }
      }
    }
  }
}

// --- one run of the layer with every page

struct Steps {
  double entry = 0, tick = 0, answer = 0, exit = 0;
  double entryAndAnswer() const { return entry + answer; }
};

// What the host did during one step.
struct Work {
  headless::HeadlessHost::Counts counts;
  std::size_t logs = 0, sent = 0;
};

struct PageRecord {
  std::string name;
  std::optional<int> answerOpcode;
  std::string answerType;
  std::string answerBytes;
  std::vector<Steps> runs;
  Work work[4];  // entry, tick, answer, exit, from the first timed pass
};

class PageRun {
 public:
  PageRun() {
    host.dataRecord("basic", 0, true);
    layer.start();
    host.pump();
    host.tick();
    layer.callHook("GamePrecedure_preEnterMainMenu");
    host.showPage("MainPage");
    host.tick();
    forgetRecording();
  }

  // The pages: every registered module that opens as a page of the layer's
  // (the others open as the host's placeholder), with the answer each asks
  // for on entry found on this first opening.
  std::vector<PageRecord> discover() {
    std::vector<PageRecord> pages;
    for (const std::string& name : fl::productRegistry().names()) {
      PageRecord p;
      p.name = name;
      const std::size_t sentBefore = rec().sent.size();
      host.pushPage(name);
      host.pump();
      const bool native = host.isNativePage(name);
      host.tick();
      if (!native) findAnswer(p, sentBefore);
      leave(name);
      if (!native) pages.push_back(std::move(p));
      forgetRecording();
    }
    return pages;
  }

  // One pass over every page, timed step by step; `work` keeps what the
  // host did in each step.
  void pass(std::vector<PageRecord>& pages, bool keepWork) {
    for (PageRecord& p : pages) {
      Steps s;
      Work w[4];
      auto t0 = Clock::now();
      mark(w[0]);
      host.pushPage(p.name);
      host.pump();
      s.entry = microsSince(t0);
      since(w[0]);
      mark(w[1]);
      t0 = Clock::now();
      host.tick();
      s.tick = microsSince(t0);
      since(w[1]);
      if (p.answerOpcode) {
        mark(w[2]);
        t0 = Clock::now();
        host.deliverPacket(*p.answerOpcode, p.answerBytes);
        host.pump();
        s.answer = microsSince(t0);
        since(w[2]);
      }
      mark(w[3]);
      t0 = Clock::now();
      if (host.findPage(p.name)) host.popPage(p.name);
      host.pump();
      s.exit = microsSince(t0);
      since(w[3]);
      leave(p.name);
      p.runs.push_back(s);
      if (keepWork)
        for (int i = 0; i < 4; ++i) p.work[i] = w[i];
      forgetRecording();
    }
  }

  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};

 private:
  headless::Recording& rec() { return host.recording(); }

  void mark(Work& w) {
    w.counts = host.counts();
    w.logs = rec().logs.size();
    w.sent = rec().sent.size();
  }
  void since(Work& w) {
    const headless::HeadlessHost::Counts now = host.counts();
    w.counts.nodes = now.nodes - w.counts.nodes;
    w.counts.containers = now.containers - w.counts.containers;
    w.counts.rows = now.rows - w.counts.rows;
    w.counts.draws = now.draws - w.counts.draws;
    w.logs = rec().logs.size() - w.logs;
    w.sent = rec().sent.size() - w.sent;
  }

  // The answer to the first request the entry sent that someone holds, and
  // the type its receivers parse (they name it for bytes that parse as none).
  void findAnswer(PageRecord& p, std::size_t sentBefore) {
    const std::vector<int> held = host.heldOpcodes();
    for (std::size_t i = sentBefore; i < rec().sent.size(); ++i) {
      const int answer = rec().sent[i].opcode + 1;
      if (!std::binary_search(held.begin(), held.end(), answer)) continue;
      const std::size_t from = rec().logs.size();
      host.deliverPacket(answer, std::string("\x0a\xff", 2));
      host.pump();
      const std::string marker = "packet " + std::to_string(answer) + " does not parse as ";
      for (std::size_t l = from; l < rec().logs.size() && p.answerType.empty(); ++l)
        if (auto at = rec().logs[l].find(marker); at != std::string::npos)
          p.answerType = rec().logs[l].substr(at + marker.size());
      auto m = p.answerType.empty() ? nullptr : fl::msg::make(p.answerType);
      if (!m) continue;
      fillTypical(*m, 0, 1);
      p.answerOpcode = answer;
      m->SerializePartialToString(&p.answerBytes);
      return;
    }
  }

  // Back to the main page alone, whatever the page opened on its way.
  void leave(const std::string& name) {
    if (host.findPage(name)) host.popPage(name);
    while (!host.topPageName().empty()) host.popPage(host.topPageName());
    for (const std::string& cover : host.coverPages()) host.uncoverPage(cover);
    if (host.mainPageName() != "MainPage") host.showPage("MainPage");
    host.tick();
  }

  // The host records everything the layer emits for tests to read; the
  // benchmark reads each page's share and lets it go.
  void forgetRecording() { host.recording() = headless::Recording{}; }
};

// --- figures

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t at = std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5));
  return v[at];
}

Steps medianSteps(const PageRecord& p) {
  std::vector<double> e, t, a, x;
  for (const Steps& s : p.runs) {
    e.push_back(s.entry);
    t.push_back(s.tick);
    a.push_back(s.answer);
    x.push_back(s.exit);
  }
  return {median(e), median(t), median(a), median(x)};
}

const char* kStepNames[] = {"entry", "tick", "answer", "exit"};

void printDistribution(const char* what, const std::vector<double>& v, double budget99, double budgetMax) {
  std::printf("%-16s median %8.1f us   p99 %8.1f us   max %8.1f us", what, median(v), percentile(v, 0.99),
              v.empty() ? 0 : *std::max_element(v.begin(), v.end()));
  if (budget99 > 0) std::printf("   p99/budget %.2f", percentile(v, 0.99) / budget99);
  if (budgetMax > 0) std::printf("   max/budget %.2f", (v.empty() ? 0 : *std::max_element(v.begin(), v.end())) / budgetMax);
  std::printf("\n");
}

void printMemory(const char* when, const Memory& m) {
  std::printf("memory %-34s RSS %7ld KiB   heap in use %7ld KiB\n", when, m.rssKb, m.heapKb);
}

}  // namespace

int main(int argc, char** argv) {
  int repetitions = 5;
  bool perPage = false;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--pages") == 0)
      perPage = true;
    else if (std::strcmp(argv[i], "--page") == 0 && i + 1 < argc)
      only = argv[++i];
    else
      repetitions = fl::toInteger<int>(argv[i]).value_or(0);
  }
  if (repetitions < 1) {
    std::fprintf(stderr, "usage: page_bench [REPETITIONS >= 1] [--pages]\n");
    return 2;
  }

  // The answers are found in a run of their own, so that the run measured
  // opens every page once before its second opening.
  std::vector<PageRecord> pages = PageRun().discover();
  if (!only.empty()) std::erase_if(pages, [&only](const PageRecord& p) { return p.name != only; });
  // Room for every figure first, so that the benchmark's own growth is not
  // counted as the layer's.
  for (PageRecord& p : pages) p.runs.reserve(static_cast<std::size_t>(repetitions) + 1);
  PageRun run;
  const Memory started = memoryNow();
  run.pass(pages, false);
  const Memory once = memoryNow();
  // The second opening of every page: what a page that left keeps shows here.
  run.pass(pages, true);
  const Memory twice = memoryNow();
  for (PageRecord& p : pages) p.runs.resize(0);
  for (int r = 0; r < repetitions; ++r) run.pass(pages, r == 0);
  const Memory after = memoryNow();

  std::vector<Steps> medians;
  for (const PageRecord& p : pages) medians.push_back(medianSteps(p));

  int answered = 0;
  for (const PageRecord& p : pages) answered += p.answerOpcode ? 1 : 0;
  std::printf("%zu pages, %d answered on entry, %d timed passes (medians per page)\n", pages.size(), answered,
              repetitions);
  if (perPage) {
    std::printf("%-36s %9s %9s %9s %9s  answer\n", "page", "entry", "tick", "answer", "exit");
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const Steps& s = medians[i];
      std::printf("%-36s %9.1f %9.1f %9.1f %9.1f  %s\n", pages[i].name.c_str(), s.entry, s.tick, s.answer, s.exit,
                  pages[i].answerOpcode ? (std::to_string(*pages[i].answerOpcode) + " " + pages[i].answerType).c_str()
                                        : "-");
    }
  }

  std::vector<double> entry, tick, answer, exitV, both;
  for (const Steps& s : medians) {
    entry.push_back(s.entry);
    tick.push_back(s.tick);
    answer.push_back(s.answer);
    exitV.push_back(s.exit);
    both.push_back(s.entryAndAnswer());
  }
  std::printf("\ndistribution over pages (budgets: entry + answer 1000 us each, p99 200 us; exit 50 us)\n");
  printDistribution("entry", entry, 0, 0);
  printDistribution("first tick", tick, 0, 0);
  printDistribution("first answer", answer, 0, 0);
  printDistribution("entry + answer", both, 200, 1000);
  printDistribution("exit", exitV, 0, 50);

  std::vector<std::size_t> order(pages.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return medians[a].entryAndAnswer() > medians[b].entryAndAnswer(); });
  std::printf("\nten slowest pages by entry + answer (us; what the host made in the dominant step)\n");
  for (std::size_t k = 0; k < std::min<std::size_t>(10, order.size()); ++k) {
    const PageRecord& p = pages[order[k]];
    const Steps& s = medians[order[k]];
    const double parts[] = {s.entry, s.tick, s.answer, s.exit};
    const int top = static_cast<int>(std::max_element(parts, parts + 4) - parts);
    const Work& w = p.work[top];
    std::printf("%2zu %-34s %8.1f  entry %7.1f tick %7.1f answer %7.1f exit %6.1f | %s: %ld nodes, %ld containers,"
                " %ld rows, %ld cell draws, %zu log lines, %zu sent\n",
                k + 1, p.name.c_str(), s.entryAndAnswer(), s.entry, s.tick, s.answer, s.exit, kStepNames[top],
                w.counts.nodes, w.counts.containers, w.counts.rows, w.counts.draws, w.logs, w.sent);
  }

  std::printf("\n");
  printMemory("after start-up", started);
  printMemory("after every page once", once);
  printMemory("after every page twice", twice);
  printMemory("after the timed passes", after);
  std::printf("memory kept by the second opening of every page: RSS %+ld KiB, heap %+ld KiB\n",
              twice.rssKb - once.rssKb, twice.heapKb - once.heapKb);
  std::printf("memory kept by the %d timed passes: RSS %+ld KiB, heap %+ld KiB\n", repetitions,
              after.rssKb - twice.rssKb, after.heapKb - twice.heapKb);
  return 0;
}
