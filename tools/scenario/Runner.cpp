/*
 * Turns a command line into scenario runs and one exit status. A text is parsed whole, then its
 * commands go one by one to a Session built for that text, so no session state carries over to the
 * next file. The first failure ends a file and is reported with the file name and a line, while
 * the files after it still run.
 */
#include "scenario/Runner.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>

#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"
#include "scenario/Script.h"
#include "scenario/Session.h"

namespace scenario {

namespace pb = google::protobuf;

const pb::Descriptor* DataTypes::operator()(const std::string& kind) {
  auto it = cache_.find(kind);
  // A lookup that found nothing is cached as nullptr too, so an unknown kind is also asked of the
  // host just once.
  if (it != cache_.end()) return it->second;
  if (!scratch_) scratch_ = std::make_unique<headless::HeadlessHost>();
  const pb::Message* rec = scratch_->dataRecord(kind, 1, true);
  const pb::Descriptor* d = rec ? rec->GetDescriptor() : nullptr;
  cache_[kind] = d;
  return d;
}

DataTypes::DataTypes() = default;
DataTypes::~DataTypes() = default;

int Runner::runText(const std::string& fileName, std::string_view text) {
  Script script;
  try {
    DataTypes types;
    script = parseScript(text, [&types](const std::string& kind) { return types(kind); });
  } catch (const Malformed& m) {
    err_ << fileName << ":" << m.line() << ": " << m.what() << "\n";
    return kMalformed;
  }
  Session session(script, out_, quiet_, registry_ ? *registry_ : fl::productRegistry());
  for (const Command& c : script.commands) {
    try {
      session.run(c);
    } catch (const Failure& f) {
      // The line comes from the session rather than from c, since inside a one-frame block the
      // event that failed has a line of its own.
      err_ << fileName << ":" << session.runningLine() << ": " << f.message << "\n";
      return kFailed;
    } catch (const Malformed& m) {
      err_ << fileName << ":" << m.line() << ": " << m.what() << "\n";
      return kMalformed;
    } catch (const std::exception& e) {
      // Nothing may escape the layer; if something does, the scenario fails
      // where it happened rather than the run ending.
      err_ << fileName << ":" << session.runningLine()
           << ": expected the command to complete, found an exception: " << e.what() << "\n";
      return kFailed;
    }
  }
  if (!quiet_) out_ << fileName << ": passed (" << script.commands.size() << " commands)\n";
  return kPassed;
}

int Runner::runFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    err_ << path << ": cannot read the file\n";
    return kMalformed;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Streaming the buffer of an empty file sets failbit on text, not on in, so an empty file passes
  // on to runText as an empty text.
  if (!in && !in.eof()) {
    err_ << path << ": cannot read the file\n";
    return kMalformed;
  }
  return runText(path, text.str());
}

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const fl::ModuleRegistry* registry) {
  const char* usage = "usage: feature-host run [--quiet] FILE.scn [FILE...]\n";
  if (args.empty() || args[0] != "run") {
    err << usage;
    return kMalformed;
  }
  // The whole line is read before a file runs, so --quiet also counts when it follows the file
  // names.
  bool quiet = false;
  std::vector<std::string> files;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--quiet") {
      quiet = true;
    } else if (args[i].rfind("--", 0) == 0) {
      err << "feature-host: unknown option " << args[i] << "\n" << usage;
      return kMalformed;
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.empty()) {
    err << usage;
    return kMalformed;
  }
  int worst = kPassed;
  Runner runner(out, err, quiet, registry);
  // The statuses rise with severity, so max keeps the worst: files that end with 0, 2 and 1 give
  // 2.
  for (const auto& f : files) worst = std::max(worst, runner.runFile(f));
  return worst;
}

}  // namespace scenario
