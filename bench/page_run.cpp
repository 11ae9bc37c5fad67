/*
 * Opens registered pages on a headless host, times the four steps of a visit and prints the
 * figures against budgets. The data travels in PageRecord: discover fills in the name and the
 * answer to deliver, pass appends one Steps per call and can keep the host's work, and
 * printPageFigures reduces the runs to medians. selectPages does its discovery in a temporary run,
 * so the caller times the pages in a run of its own. Both discover and pass end each page with
 * leave and forgetRecording, so that the next one starts from the main page with a fresh
 * recording.
 */
#include "bench/page_run.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "base/Numbers.h"
#include "framework/runtime/Messages.h"
#include "protocol/MessageIndex.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

double microsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// Minor and major faults of the whole process since it started, so only the difference of two
// readings means anything. The struct is zeroed first, so a failed call reads as 0.
long faultsNow() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

// A message as a server answers on success: every field set, numbers small
// and positive (the k-th entry of a list counting from k), a few entries in
// each list, fewer deeper down.
void fillTypical(Message& m, int depth, int ordinal) {
  const auto* d = m.GetDescriptor();
  const auto* r = m.GetReflection();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    // Ends the recursion, which a message type that contains itself would otherwise never leave. A
    // message at depth 3 still gets its plain fields, but no messages of its own.
    if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && depth >= 3) continue;
    // Lists hold 10 entries at the top and 3 below, so lists nested three deep make 10 x 3 x 3 =
    // 90 innermost messages.
    const int times = f->is_repeated() ? (depth == 0 ? 10 : 3) : 1;
    for (int k = 0; k < times; ++k) {
      // The ordinal is handed down: the third entry of a top-level list (ordinal 1, k = 2) gets v
      // = 3, so its plain number fields hold 3 and its own number lists hold 3, 4, 5.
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
          // The first declared value, taken by position: its number need not be 0, but it is one
          // the enum knows.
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

}  // namespace

// The order is shared with PageRecord::work, the array w in pass and the index dominantStep
// returns; change them together.
const char* const kStepNames[4] = {"entry", "tick", "answer", "exit"};

// --- one run of the layer with every page

PageRun::PageRun() {
  host.dataRecord("basic", 0, true);
  layer.start();
  host.callHook("checkConfigFiles", {});
  host.pump();
  host.tick();
  layer.callHook("GamePrecedure_preEnterMainMenu");
  host.showPage("MainPage");
  host.tick();
  // Start-up's own logs and requests are dropped here, so they are not held on to while pages are
  // visited.
  forgetRecording();
}

std::vector<PageRecord> PageRun::discover() {
  std::vector<PageRecord> pages;
  for (const std::string& name : fl::productRegistry().names()) {
    PageRecord p;
    p.name = name;
    // Marks where this page's requests begin in the recording; findAnswer looks from here on.
    const std::size_t sentBefore = rec().sent.size();
    host.pushPage(name);
    host.pump();
    // Asked while the page has just been opened, before leave closes it. Native pages get no
    // record, yet they are still ticked and left like the others.
    const bool native = host.isNativePage(name);
    host.tick();
    // Runs after the tick, so a request the page sends only on its first tick can find its answer
    // too. pass delivers the answer at the same point.
    if (!native) findAnswer(p, sentBefore);
    leave(name);
    if (!native) pages.push_back(std::move(p));
    forgetRecording();
  }
  return pages;
}

void PageRun::pass(std::vector<PageRecord>& pages, bool keepWork) {
  for (PageRecord& p : pages) {
    Steps s;
    Work w[4];
    mark(w[0]);
    auto t0 = Clock::now();
    host.pushPage(p.name);
    host.pump();
    s.entry = microsSince(t0);
    since(w[0]);
    mark(w[1]);
    t0 = Clock::now();
    host.tick();
    s.tick = microsSince(t0);
    since(w[1]);
    // A page without an answer keeps s.answer at 0, and that 0 goes into its runs like a measured
    // time.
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
    // The page may already have closed itself during the tick or on the answer, so it is popped
    // only if still there.
    if (host.findPage(p.name)) host.popPage(p.name);
    host.pump();
    s.exit = microsSince(t0);
    since(w[3]);
    // Closing whatever else the page opened comes after the last reading, so it is not charged to
    // the exit step.
    leave(p.name);
    p.runs.push_back(s);
    // Each pass with keepWork overwrites the work kept before, while runs keeps growing by one
    // entry a pass.
    if (keepWork)
      for (int i = 0; i < 4; ++i) p.work[i] = w[i];
    // Must stay after the last since: that subtracts recording sizes taken at mark, and a
    // recording emptied in between would make the unsigned differences wrap.
    forgetRecording();
  }
}

// The probes are read outside the timed stretch of a step.
void PageRun::mark(Work& w) {
  // Work serves twice: after mark it holds absolute readings, after since the differences. Each
  // mark therefore needs exactly one since, and before the next mark, because builtAtMark_ is
  // shared by all steps.
  w.counts = host.counts();
  w.logs = rec().logs.size();
  w.sent = rec().sent.size();
  builtAtMark_ = fl::msg::IndexedLibrary::filesBuilt();
  // Read last here and first in since, so that faults taken by the probes themselves, such as
  // copying the list of built files, stay out of the step's count.
  w.faults = faultsNow();
}

void PageRun::since(Work& w) {
  const long faults = faultsNow();
  const headless::HeadlessHost::Counts now = host.counts();
  w.counts.nodes = now.nodes - w.counts.nodes;
  w.counts.containers = now.containers - w.counts.containers;
  w.counts.rows = now.rows - w.counts.rows;
  w.counts.draws = now.draws - w.counts.draws;
  w.logs = rec().logs.size() - w.logs;
  w.sent = rec().sent.size() - w.sent;
  w.faults = faults - w.faults;
  // The files built since the mark, by name: the libraries' order is not
  // the order files get built in.
  std::string names;
  w.filesBuilt = 0;
  for (std::string_view f : fl::msg::IndexedLibrary::filesBuilt()) {
    if (std::find(builtAtMark_.begin(), builtAtMark_.end(), f) != builtAtMark_.end()) continue;
    ++w.filesBuilt;
    if (!names.empty()) names += ' ';
    names += f;
  }
  // Cuts the names to what the 160-byte buffer holds, 159 characters and the terminator;
  // filesBuilt still counts every file.
  std::snprintf(w.firstFiles, sizeof w.firstFiles, "%s", names.c_str());
}

// The answer to the first request the entry sent that someone holds, and
// the type its receivers parse (they name it for bytes that parse as none).
void PageRun::findAnswer(PageRecord& p, std::size_t sentBefore) {
  const std::vector<int> held = host.heldOpcodes();
  for (std::size_t i = sentBefore; i < rec().sent.size(); ++i) {
    // An answer's opcode is taken to be its request's plus one: a request 2001 is matched with a
    // receiver holding 2002. The binary search needs the held opcodes in ascending order.
    const int answer = rec().sent[i].opcode + 1;
    if (!std::binary_search(held.begin(), held.end(), answer)) continue;
    // Only log lines from here on are searched, so an earlier complaint about the same opcode is
    // not mistaken for this one.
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
    // Set only once a message has been made, so a page with an answerOpcode also has its type and
    // its body.
    p.answerOpcode = answer;
    // The partial form does not insist on required fields, which a message cut off at depth 3 may
    // lack.
    m->SerializePartialToString(&p.answerBytes);
    return;
  }
}

// Back to the main page alone, whatever the page opened on its way.
void PageRun::leave(const std::string& name) {
  // The named page goes first, wherever it stands, then whatever is on top until nothing is. The
  // loop relies on popPage removing the top page each time.
  if (host.findPage(name)) host.popPage(name);
  while (!host.topPageName().empty()) host.popPage(host.topPageName());
  for (const std::string& cover : host.coverPages()) host.uncoverPage(cover);
  // A page may have replaced the main page itself; the tick after it runs outside any timed step.
  if (host.mainPageName() != "MainPage") host.showPage("MainPage");
  host.tick();
}

// The host records everything the layer emits for tests to read; the
// benchmark reads each page's share and lets it go.
void PageRun::forgetRecording() { host.recording() = headless::Recording{}; }

namespace {

// Words may come in any order, and a later count replaces an earlier one. A closing `--page`
// without a name falls through to the number branch, which turns it down.
std::optional<PageOptions> readPageOptions(int argc, char** argv, int defaultCount, bool pagesTakesCount) {
  PageOptions o;
  o.count = defaultCount;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--page" && i + 1 < argc) {
      o.only = argv[++i];
    } else if (word == "--pages" && pagesTakesCount) {
      const std::optional<int> n = i + 1 < argc ? fl::toInteger<int>(argv[++i]) : std::nullopt;
      if (!n || *n < 1) return std::nullopt;
      o.firstPages = static_cast<std::size_t>(*n);
    } else if (word == "--pages") {
      o.perPage = true;
    } else {
      const std::optional<int> n = fl::toInteger<int>(word);
      if (!n) return std::nullopt;
      o.count = *n;
    }
  }
  // Tested after the loop, so it covers the default count as well as one given.
  if (o.count < 1) return std::nullopt;
  return o;
}

}  // namespace

std::optional<PageSelection> selectPages(int argc, char** argv, int defaultCount, bool pagesTakesCount,
                                         const char* usage) {
  std::optional<PageOptions> options = readPageOptions(argc, argv, defaultCount, pagesTakesCount);
  if (!options) {
    std::fprintf(stderr, "usage: %s\n", usage);
    return std::nullopt;
  }
  // The temporary run ends with this statement; the records hold their own strings and outlive it.
  // Discovery opens every registered page, even when `--page` then keeps a single one.
  PageSelection s{std::move(*options), PageRun().discover()};
  // Filtering comes before the cut to N, so a named page survives `--pages N` wherever it stands
  // in the list. An unknown name leaves an empty list, not nullopt.
  if (!s.options.only.empty())
    std::erase_if(s.pages, [&s](const PageRecord& p) { return p.name != s.options.only; });
  // The size test matters: resize on a shorter list would pad it with empty records.
  if (s.options.firstPages > 0 && s.pages.size() > s.options.firstPages) s.pages.resize(s.options.firstPages);
  return s;
}

// --- figures

std::string describePages(const std::vector<PageRecord>& pages) {
  int answered = 0;
  for (const PageRecord& p : pages) answered += p.answerOpcode ? 1 : 0;
  return std::to_string(pages.size()) + " pages, " + std::to_string(answered) + " answered on entry";
}

// Each step gets its own median, so the four may come from different runs and their sum is not the
// median visit. Runs with entry and answer of (10, 50), (20, 5) and (90, 6) give 20 + 6 = 26,
// while the median of their sums is 60.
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

namespace {

// A budget of 0 leaves its ratio out. Otherwise a ratio above 1 is over: a p99 of 1200 us against
// 1000 prints 1.20.
void printDistribution(const char* what, const std::vector<double>& v, double budget99, double budgetMax) {
  const double top = v.empty() ? 0 : *std::max_element(v.begin(), v.end());
  std::printf("%-16s median %8.1f us   p99 %8.1f us   max %8.1f us", what, median(v), percentile(v, 0.99), top);
  if (budget99 > 0) std::printf("   p99/budget %.2f", percentile(v, 0.99) / budget99);
  if (budgetMax > 0) std::printf("   max/budget %.2f", top / budgetMax);
  std::printf("\n");
}

// Index of the longest step, the earliest one on a tie: 40, 5, 90, 10 gives 2, the answer.
int dominantStep(const Steps& s) {
  const double parts[] = {s.entry, s.tick, s.answer, s.exit};
  return static_cast<int>(std::max_element(parts, parts + 4) - parts);
}

// One page's steps, the step that dominates them and what the host did in it.
void printSlowPage(const PageRecord& p, const Steps& s) {
  // The step is chosen from the medians, but the work shown comes from the one pass that kept it,
  // so the counts need not belong to the median run.
  const int top = dominantStep(s);
  const Work& w = p.work[top];
  std::printf("%-34s %8.1f  entry %7.1f tick %7.1f answer %7.1f exit %6.1f | %s: %ld nodes, %ld containers,"
              " %ld rows, %ld cell draws, %zu log lines, %zu sent, %ld faults",
              p.name.c_str(), s.entryAndAnswer(), s.entry, s.tick, s.answer, s.exit, kStepNames[top], w.counts.nodes,
              w.counts.containers, w.counts.rows, w.counts.draws, w.logs, w.sent, w.faults);
  if (w.filesBuilt > 0) std::printf(", %zu message files built (%s)", w.filesBuilt, w.firstFiles);
  std::printf("\n");
}

}  // namespace

void printPageFigures(const std::vector<PageRecord>& pages, const PageBudgets& budgets, bool perPage) {
  std::vector<Steps> medians;
  // Stays parallel to pages: the indices in order below are used on both.
  for (const PageRecord& p : pages) medians.push_back(medianSteps(p));
  if (perPage) {
    std::printf("%-36s %9s %9s %9s %9s  answer\n", "page", "entry", "tick", "answer", "exit");
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const Steps& s = medians[i];
      const std::string answer =
          pages[i].answerOpcode ? std::to_string(*pages[i].answerOpcode) + " " + pages[i].answerType : "-";
      std::printf("%-36s %9.1f %9.1f %9.1f %9.1f  %s\n", pages[i].name.c_str(), s.entry, s.tick, s.answer, s.exit,
                  answer.c_str());
    }
  }

  std::vector<double> entry, tick, answer, exitV, both;
  for (const Steps& s : medians) {
    entry.push_back(s.entry);
    tick.push_back(s.tick);
    // Pages without an answer count as 0 here. With 96 of 281 answered, 185 zeros put the median
    // of the first answer at 0.
    answer.push_back(s.answer);
    exitV.push_back(s.exit);
    // Summed page by page, since the p99 of the entries plus the p99 of the answers is not the p99
    // of the sums.
    both.push_back(s.entryAndAnswer());
  }
  std::printf("\ndistribution over pages (budgets: entry + answer %.0f us each, p99 %.0f us; exit %.0f us)\n",
              budgets.entryAndAnswerMax, budgets.entryAndAnswerP99, budgets.exitMax);
  printDistribution("entry", entry, 0, 0);
  printDistribution("first tick", tick, 0, 0);
  printDistribution("first answer", answer, 0, 0);
  printDistribution("entry + answer", both, budgets.entryAndAnswerP99, budgets.entryAndAnswerMax);
  printDistribution("exit", exitV, 0, budgets.exitMax);

  std::vector<std::size_t> order(pages.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts indices, not records, so pages and medians stay in place. The comparison must remain
  // strict, as std::sort requires; equal pages may come in either order.
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return medians[a].entryAndAnswer() > medians[b].entryAndAnswer(); });
  std::printf("\nten slowest pages by entry + answer (us; what the host did in the dominant step)\n");
  for (std::size_t k = 0; k < std::min<std::size_t>(10, order.size()); ++k) {
    std::printf("%2zu ", k + 1);
    printSlowPage(pages[order[k]], medians[order[k]]);
  }

  // Reflection's first use of a message file builds that file's descriptors
  // and its imports': a page that reads its messages typed builds none.
  std::size_t building = 0;
  for (std::size_t i : order) {
    const Work* w = pages[i].work;
    const std::size_t files = w[0].filesBuilt + w[1].filesBuilt + w[2].filesBuilt + w[3].filesBuilt;
    if (files == 0) continue;
    // The counter prints the heading before the first page that qualifies and, still 0 after the
    // loop, selects the "none" line.
    if (building++ == 0) std::printf("\npages whose steps built message descriptors (slowest first)\n");
    std::printf("   %-34s", pages[i].name.c_str());
    for (int k = 0; k < 4; ++k)
      if (w[k].filesBuilt > 0) std::printf("  %s: %s", kStepNames[k], w[k].firstFiles);
    std::printf("\n");
  }
  if (building == 0) std::printf("\npages whose steps built message descriptors: none\n");

  std::size_t over = 0;
  for (std::size_t i : order) {
    const Steps& s = medians[i];
    // A page exactly on its budget is not over it, and a budget of 0 switches its test off. Pages
    // over on exit alone are still listed in order of entry + answer.
    const bool slow = budgets.entryAndAnswerMax > 0 && s.entryAndAnswer() > budgets.entryAndAnswerMax;
    const bool slowExit = budgets.exitMax > 0 && s.exit > budgets.exitMax;
    if (!slow && !slowExit) continue;
    if (over++ == 0) std::printf("\npages over a budget (slowest first; the budgets each misses)\n");
    std::printf("   %-20s ", slow && slowExit ? "entry + answer, exit" : slow ? "entry + answer" : "exit");
    printSlowPage(pages[i], s);
  }
  if (over == 0) std::printf("\nno page over a budget\n");
}

}  // namespace bench
