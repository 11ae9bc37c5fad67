// Hostile packets to every receiver the layer holds: after start-up, after the
// main-menu entry and with each registered page open, so a receiver a feature
// adds is fuzzed without touching this file. Whatever arrives, nothing crashes
// (the sanitizer build checks memory, undefined behaviour and float-to-integer
// casts) and the layer keeps answering afterwards.
//
// The message type of a page's answer comes from the page's answer table. A
// receiver that is no page is sent bytes that parse as no message: it names
// the type it tried in its log line. An opcode whose type neither gives and
// that knownTypes() does not list is printed.
//
// Two more passes open every page the same way: one with every table,
// setting, language text and board value hostile (extreme numerals, empty
// cells, words where numbers stand, rows cut short), one feeding each held
// answer with only its required fields, all non-zero, to a player whose
// totals are all non-zero: a total that reads 0 afterwards came from a field
// the answer did not carry.
//
// Each page opens on a run of the layer of its own, started and in the main
// menu, so what one page's inputs leave in a receiver that keeps them does not
// make every later input cost more; each run keeps answering before it goes.
//
// FL_FUZZ_RUNS (inputs of each kind per receiver, default 4) and FL_FUZZ_SEED
// (default 20261227) scale and replay a run; the seed used is printed. In the
// sanitizer build a finding stops the run; the page and the last hostile
// reads are printed first, so the finding names the table and the cell.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <link.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include "OP_TaskSystem_pb.pb.h"
#include "framework/common/LuaCompat.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Messages.h"
#include "base/FuzzSettings.h"
#include "framework/FeatureLayer.h"
#include "framework/tests/page_drive.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"

namespace rt {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// Message types of opcodes whose receivers name none when probed (they read
// the packet some other way, or only in a state the probe does not reach),
// beside those found at run time.
const std::map<int, std::string>& knownTypes() {
  // The receivers that are no page, whose probe finds no type in the state
  // the test reaches (a page's answers come from its answer table).
  static const std::map<int, std::string> kTypes = {
      {223, "GoddessRebate_pb.OPGoddessRebateAddRet"},
      {256, "TransportMineInviteEscort_pb.OPTransportInviteEscortRet"},
      {1072, "PetInfo_pb.OPPetInfoRet"},
      {1514, "Notification_pb.OPNotificationRet"},
      {1516, "ParasiticDoll_pb.OPParasiticRet"},
      {2158, "Ping_pb.OPPing"},
      {OP_TaskSystem_pb::OPCODE_GETTASKINFORET_S, "TaskSystem_pb.OPGetTaskInfoRet"},
      {OP_TaskSystem_pb::OPCODE_TASKCHANGERET_S, "TaskSystem_pb.OPTaskChangeRet"},
  };
  return kTypes;
}

std::string randomBytes(std::mt19937& rng, std::size_t maxLen) {
  std::uniform_int_distribution<std::size_t> len(0, maxLen);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string s(len(rng), '\0');
  for (char& c : s) c = static_cast<char>(byte(rng));
  return s;
}

// Values that break careless code: negative counts, the ends of the ranges,
// empty and huge texts, enum numbers the type does not declare.
std::int64_t hostileInt(std::mt19937& rng) {
  constexpr std::int64_t kValues[] = {-1, -7, 0, 1, std::numeric_limits<std::int32_t>::max(),
                                      std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int64_t>::max(),
                                      std::numeric_limits<std::int64_t>::min(), 4294967295LL};
  return kValues[rng() % std::size(kValues)];
}

void fillHostile(Message& m, std::mt19937& rng, int depth, bool hugeText);

void setHostile(Message& m, const FieldDescriptor* f, std::mt19937& rng, int depth, bool hugeText) {
  const auto* r = m.GetReflection();
  const bool rep = f->is_repeated();
  const std::int64_t v = hostileInt(rng);
  if (drive::setInteger(m, f, v)) return;
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_BOOL: rep ? r->AddBool(&m, f, v & 1) : r->SetBool(&m, f, v & 1); break;
    case FieldDescriptor::CPPTYPE_FLOAT: {
      const float x = rng() % 2 ? std::numeric_limits<float>::max() : -1e30f;
      rep ? r->AddFloat(&m, f, x) : r->SetFloat(&m, f, x);
      break;
    }
    case FieldDescriptor::CPPTYPE_DOUBLE: {
      const double x = rng() % 3 == 0 ? 1e300 : rng() % 2 ? -1e30 : std::numeric_limits<double>::quiet_NaN();
      rep ? r->AddDouble(&m, f, x) : r->SetDouble(&m, f, x);
      break;
    }
    case FieldDescriptor::CPPTYPE_STRING: {
      const std::string s = hugeText ? std::string(1 << 20, '9') : rng() % 2 ? std::string() : "1e300";
      rep ? r->AddString(&m, f, s) : r->SetString(&m, f, s);
      break;
    }
    case FieldDescriptor::CPPTYPE_ENUM: {
      const int unknown = 1000 + static_cast<int>(rng() % 1000);
      rep ? r->AddEnumValue(&m, f, unknown) : r->SetEnumValue(&m, f, unknown);
      break;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE: {
      Message* sub = rep ? r->AddMessage(&m, f) : r->MutableMessage(&m, f);
      fillHostile(*sub, rng, depth + 1, false);
      break;
    }
    default: break;  // the integers, set above
  }
}

void fillHostile(Message& m, std::mt19937& rng, int depth, bool hugeText) {
  const Descriptor* d = m.GetDescriptor();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && depth >= 3) continue;
    const int times = f->is_repeated() ? 3 : 1;
    for (int k = 0; k < times; ++k) setHostile(m, f, rng, depth, hugeText && k == 0);
  }
}

using drive::requiredOnlyEncoding;

// The texts a careless reader of a table cell, setting or language text
// turns into a wrong number, a wrapped one or undefined behaviour.
std::string hostileText(std::mt19937& rng) {
  static const char* const kTexts[] = {"1e30", "-1e30", "9223372036854775808", "-2147483649", "0x7fffffffffffffff",
                                       "", "abc", "-1", "1.5", "nan", "inf", "1e19", "%s%d{1}", "2147483648"};
  return kTexts[rng() % std::size(kTexts)];
}

// The player's totals the host keeps, all non-zero before each answer.
struct Total {
  const char* field;
  const char* value;
};
constexpr Total kTotals[] = {{"level", "30"},         {"exp", "5000"},          {"power", "60"},
                             {"maxpower", "60"},      {"vitality", "40"},       {"maxvitality", "40"},
                             {"viplevel", "5"},       {"silvercoins", "7000000"}, {"goldcoins", "7000"},
                             {"titleTotalNum", "3"}};

void setTotals(Message& basic) {
  const auto* d = basic.GetDescriptor();
  const auto* r = basic.GetReflection();
  for (const Total& t : kTotals) {
    const FieldDescriptor* f = d->FindFieldByName(t.field);
    if (!f) continue;
    if (f->cpp_type() == FieldDescriptor::CPPTYPE_STRING) r->SetString(&basic, f, t.value);
    else if (f->cpp_type() == FieldDescriptor::CPPTYPE_INT64) r->SetInt64(&basic, f, std::stoll(t.value));
    else if (f->cpp_type() == FieldDescriptor::CPPTYPE_INT32) r->SetInt32(&basic, f, std::stoi(t.value));
  }
}

// The totals that read 0.
std::vector<std::string> zeroTotals(const Message& basic) {
  const auto* d = basic.GetDescriptor();
  const auto* r = basic.GetReflection();
  std::vector<std::string> out;
  for (const Total& t : kTotals) {
    const FieldDescriptor* f = d->FindFieldByName(t.field);
    if (!f) continue;
    bool zero = false;
    if (f->cpp_type() == FieldDescriptor::CPPTYPE_STRING) {
      const std::string v = r->GetString(basic, f);
      zero = v.empty() || v == "0";
    } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_INT64) {
      zero = r->GetInt64(basic, f) == 0;
    } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_INT32) {
      zero = r->GetInt32(basic, f) == 0;
    }
    if (zero) out.push_back(t.field);
  }
  return out;
}

// What a sanitizer finding is printed with: the page open and the hostile
// reads just before it. The runtime's hook takes no argument, so this test
// alone keeps them in two globals.
const headless::HeadlessHost* gFindingHost = nullptr;
std::string gFindingPage;

void printFinding() {
  std::cerr << "fuzz: finding on page " << gFindingPage << "; the last hostile reads:\n";
  if (gFindingHost)
    for (const std::string& read : gFindingHost->hostileReads()) std::cerr << "  " << read << "\n";
}

// Each sanitizer runtime loaded (the address and the undefined-behaviour
// runtimes are separate libraries, each with its own hook) gets the last
// word before it stops the process. Nothing happens in the other builds.
int hookRuntime(dl_phdr_info* info, std::size_t, void*) {
  const std::string path = info->dlpi_name ? info->dlpi_name : "";
  if (path.find("san.so") == std::string::npos) return 0;
  if (void* lib = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
    using SetCallback = void (*)(void (*)());
    if (auto set = reinterpret_cast<SetCallback>(dlsym(lib, "__sanitizer_set_death_callback"))) set(printFinding);
    dlclose(lib);
  }
  return 0;
}

std::string hostileEncoding(const std::string& type, std::mt19937& rng, bool hugeText) {
  auto m = fl::msg::make(type);
  if (!m) return {};
  fillHostile(*m, rng, 0, hugeText);
  return m->SerializePartialAsString();
}

// The pages are fuzzed in shards, so the test's runs spread over the cores
// the suite runs on; every shard also starts the layer and enters the menu.
constexpr int kShards = 8;

class RuntimeFuzz : public ::testing::TestWithParam<int> {
 protected:
  // One run of the layer on a host of its own.
  struct Run {
    headless::HeadlessHost host;
    fl::FeatureLayer layer{host, fl::productRegistry()};
  };

  RuntimeFuzz() {
    for (const auto& [opcode, type] : knownTypes()) allTypes_.push_back(type);
    gFindingHost = &host();
    dl_iterate_phdr(hookRuntime, nullptr);
  }
  ~RuntimeFuzz() override { gFindingHost = nullptr; }

  headless::HeadlessHost& host() { return run_->host; }
  fl::FeatureLayer& layer() { return run_->layer; }
  headless::Recording& rec() { return host().recording(); }
  // The layer started, through its first tick, as a player finds it.
  void startLayer() {
    host().dataRecord("basic", 0, true);
    layer().start();
    host().pump();
    host().tick();
  }
  void enterMainMenu() {
    layer().callHook("GamePrecedure_preEnterMainMenu");
    host().showPage("MainPage");
  }
  // The run so far, still answering, gives way to a new one, started and in
  // the main menu.
  void freshRun() {
    expectStillAlive();
    gFindingHost = nullptr;
    run_.reset();
    run_ = std::make_unique<Run>();
    gFindingHost = &host();
    startLayer();
    enterMainMenu();
  }

  // Runs `visit` with each registered module of this shard open as a page;
  // those that are no page open as the host's placeholder. Each page opens
  // on a run of its own: a receiver that keeps what it is sent (the silver
  // snatch keeps every fight report and sorts them all on each one) would
  // otherwise carry every earlier page's inputs into each later input, and
  // the pass would cost the square of its runs.
  template <class Visit>
  void forEachPage(int shard, Visit visit) {
    int index = 0;
    for (const std::string& name : fl::productRegistry().names()) {
      if (index++ % kShards != shard) continue;
      freshRun();
      if (HasFatalFailure()) return;
      gFindingPage = name;
      try {
        host().pushPage(name);
        visit(name);
      } catch (const std::exception& e) {
        std::string reads;
        for (const std::string& read : host().hostileReads()) reads += "\n  " + read;
        ADD_FAILURE() << name << " threw " << e.what() << "; the last hostile reads:" << reads;
        host().setHostileData({});
      }
      if (HasFatalFailure()) return;
      if (host().findPage(name)) host().popPage(name);
      host().tick();
      ++pages_;
    }
    gFindingPage.clear();
  }

  void send(int opcode, const std::string& bytes) {
    host().deliverPacket(opcode, bytes);
    ++inputs_;
  }

  // Still alive after a pass: a ping is echoed as before.
  void expectStillAlive() {
    rec().sent.clear();
    host().deliverPacket(2158, std::string("\x08\x05", 2));
    ASSERT_FALSE(rec().sent.empty());
    EXPECT_EQ(rec().sent.back().opcode, 2159);
  }

  void reportInputs(const char* pass) {
    std::cout << "fuzz: " << pass << ": " << inputs_ << " inputs over " << pages_ << " pages ("
              << (pages_ ? inputs_ / pages_ : 0) << " a page)\n";
  }

  // The types the receivers of an opcode parse in the present state, as they
  // name them when the bytes parse as nothing (a length cut short).
  std::set<std::string> namedTypes(int opcode) {
    const std::size_t from = rec().logs.size();
    send(opcode, std::string("\x0a\xff", 2));
    const std::string marker = "packet " + std::to_string(opcode) + " does not parse as ";
    std::set<std::string> out;
    const auto& logs = rec().logs;
    for (std::size_t i = from; i < logs.size(); ++i)
      if (auto at = logs[i].find(marker); at != std::string::npos) out.insert(logs[i].substr(at + marker.size()));
    return out;
  }

  // The types the pages' answer tables declare for the opcode.
  std::set<std::string> declaredTypes(int opcode) {
    std::set<std::string> out;
    if (const fl::AnswerCatalogue* catalogue = layer().module<fl::AnswerCatalogue>())
      for (const fl::Answers* table : catalogue->all())
        if (const fl::Answers::Answer* a = table->find(opcode))
          if (auto m = a->make ? a->make() : nullptr) out.insert(m->GetTypeName());
    return out;
  }

  std::set<std::string> typesOf(int opcode) {
    std::set<std::string>& types = types_[opcode];
    const std::set<std::string> declared = declaredTypes(opcode);
    types.insert(declared.begin(), declared.end());
    // A receiver that is no page (the layer's own, permanent ones) names the
    // type it tries when the bytes parse as nothing.
    if (declared.empty())
      for (const std::string& t : namedTypes(opcode))
        if (fl::msg::make(t)) types.insert(t);
    if (auto known = knownTypes().find(opcode); known != knownTypes().end()) types.insert(known->second);
    for (const std::string& t : types)
      if (std::find(allTypes_.begin(), allTypes_.end(), t) == allTypes_.end()) allTypes_.push_back(t);
    return types;
  }

  // Every kind of input for one opcode, while whatever holds it is open.
  void fuzzOpcode(int opcode, std::mt19937& rng, int runs) {
    const std::set<std::string> types = typesOf(opcode);
    for (int i = 0; i < runs; ++i) send(opcode, randomBytes(rng, 64));
    for (const std::string& type : types) {
      const std::string valid = hostileEncoding(type, rng, false);
      // Cut at every length (stepping through long encodings), and one bit flipped.
      const std::size_t step = valid.size() / 64 + 1;
      for (std::size_t n = 0; n < valid.size(); n += step) send(opcode, valid.substr(0, n));
      for (int i = 0; i < runs && !valid.empty(); ++i) {
        std::string flipped = valid;
        flipped[rng() % flipped.size()] ^= static_cast<char>(1 << (rng() % 8));
        send(opcode, flipped);
      }
      for (int i = 0; i < runs; ++i) send(opcode, hostileEncoding(type, rng, false));
      // One megabyte texts once per opcode and type: enough to show they are safe.
      if (huge_.insert(type + "@" + std::to_string(opcode)).second)
        send(opcode, hostileEncoding(type, rng, true));
    }
    // Messages of other types, as a confused server would send them: a few
    // picked from every type met so far.
    for (int i = 0; i < std::max(runs, 8) && !allTypes_.empty(); ++i) {
      const std::string& other = allTypes_[rng() % allTypes_.size()];
      if (!types.count(other)) send(opcode, hostileEncoding(other, rng, false));
    }
    host().failPacket(opcode, "luaTimeout");
  }

  // An opcode that a page's table declares without a type: the host reads
  // its bytes, or nothing does.
  bool declaredUntyped(int opcode) {
    if (const fl::AnswerCatalogue* catalogue = layer().module<fl::AnswerCatalogue>())
      for (const fl::Answers* table : catalogue->all())
        if (const fl::Answers::Answer* a = table->find(opcode); a && !a->make && !a->toPage) return true;
    return false;
  }

  // Opcodes whose type was never found, in any state they were held in.
  void reportUnknown() {
    for (const auto& [opcode, types] : types_) {
      if (!types.empty()) continue;
      if (declaredUntyped(opcode))
        std::cout << "fuzz: opcode " << opcode << " is declared without a type (its form is not the client's); random bytes only\n";
      else
        std::cout << "fuzz: opcode " << opcode << " has no message type known to this test; random bytes only\n";
    }
  }

  void fuzzHeld(std::mt19937& rng, int runs) {
    const std::vector<int> opcodes = host().heldOpcodes();
    for (int opcode : opcodes) {
      fuzzOpcode(opcode, rng, runs);
      if (HasFatalFailure()) return;
    }
    reached_ += opcodes.size();
  }

  std::unique_ptr<Run> run_ = std::make_unique<Run>();
  std::map<int, std::set<std::string>> types_;
  std::vector<std::string> allTypes_;
  std::set<std::string> huge_;
  std::size_t reached_ = 0;
  std::size_t inputs_ = 0;
  std::size_t pages_ = 0;
};

TEST_P(RuntimeFuzz, HostileInputReachesEveryHeldReceiverWithoutHarm) {
  const int shard = GetParam();
  const fl::fuzz::Settings settings = fl::fuzz::settings("RuntimeFuzz", 4, 20261227);
  // Each shard draws its own inputs from the one seed printed.
  std::mt19937 rng(settings.seed + static_cast<unsigned>(shard));

  startLayer();
  fuzzHeld(rng, settings.runs);
  enterMainMenu();
  fuzzHeld(rng, settings.runs);
  forEachPage(shard, [&](const std::string&) { fuzzHeld(rng, settings.runs); });
  if (HasFatalFailure()) return;
  EXPECT_GE(reached_, 10u);
  reportUnknown();
  reportInputs("hostile packets");

  expectStillAlive();
}

TEST_P(RuntimeFuzz, HostileTablesSettingsLanguageAndBoardOnEveryPage) {
  const int shard = GetParam();
  const fl::fuzz::Settings settings = fl::fuzz::settings("RuntimeFuzzHostileData", 2, 20261228);
  std::mt19937 rng(settings.seed + static_cast<unsigned>(shard));
  startLayer();
  enterMainMenu();
  forEachPage(shard, [&](const std::string& name) {
    // The page opens again with every read hostile, from its entry on, and
    // takes its answers that way.
    if (host().findPage(name)) host().popPage(name);
    host().setHostileData([&rng](const std::string&) { return hostileText(rng); });
    host().pushPage(name);
    host().tick();
    for (int opcode : host().heldOpcodes())
      for (const std::string& type : typesOf(opcode)) {
        send(opcode, requiredOnlyEncoding(type));
        for (int i = 0; i < settings.runs; ++i) send(opcode, hostileEncoding(type, rng, false));
      }
    host().advance(2);
    host().setHostileData({});
  });
  if (HasFatalFailure()) return;
  reportInputs("hostile data");
  expectStillAlive();
}

TEST_P(RuntimeFuzz, AnAnswerWithoutItsOptionalFieldsLeavesThePlayersTotals) {
  const int shard = GetParam();
  startLayer();
  enterMainMenu();
  std::set<std::string> findings;
  forEachPage(shard, [&](const std::string& name) {
    auto* basic = host().dataRecord("basic", 0, true);
    ASSERT_NE(basic, nullptr);
    for (int opcode : host().heldOpcodes())
      for (const std::string& type : typesOf(opcode)) {
        setTotals(*basic);
        send(opcode, requiredOnlyEncoding(type));
        for (const std::string& total : zeroTotals(*basic))
          if (findings.insert(std::to_string(opcode) + " " + total).second)
            ADD_FAILURE() << "answer " << opcode << " (" << type << ") on " << name << " without its optional fields set "
                          << total << " to 0";
      }
  });
  reportInputs("absent fields");
}

INSTANTIATE_TEST_SUITE_P(Shard, RuntimeFuzz, ::testing::Range(0, kShards));

}  // namespace
}  // namespace rt
