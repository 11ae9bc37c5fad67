#pragma once
// Runs scenario files on a fresh headless host and feature layer each, and
// prints a transcript a person can follow.
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fl {
class ModuleRegistry;
}
namespace google::protobuf {
class Descriptor;
}
namespace headless {
class HeadlessHost;
}

namespace scenario {

// Record types of the data kinds, found once on a scratch host.
class DataTypes {
 public:
  DataTypes();
  ~DataTypes();
  const google::protobuf::Descriptor* operator()(const std::string& kind);

 private:
  std::unique_ptr<headless::HeadlessHost> scratch_;
  std::map<std::string, const google::protobuf::Descriptor*> cache_;
};

enum ExitStatus : int {
  kPassed = 0,     // every expectation held
  kFailed = 1,     // an expectation failed
  kMalformed = 2,  // the file could not be read, or a command is malformed
};

class Runner {
 public:
  // The transcript goes to out (nothing with quiet); failures go to err.
  // The layer is made from the product's registry unless one is given.
  Runner(std::ostream& out, std::ostream& err, bool quiet, const fl::ModuleRegistry* registry = nullptr)
      : out_(out), err_(err), quiet_(quiet), registry_(registry) {}

  int runFile(const std::string& path);
  // fileName names the text in messages.
  int runText(const std::string& fileName, std::string_view text);

 private:
  std::ostream& out_;
  std::ostream& err_;
  bool quiet_;
  const fl::ModuleRegistry* registry_;
};

// The command line: `run [--quiet] FILE.scn [FILE...]`. The worst status of
// the files, or kMalformed for a usage error. The layer is made from the
// product's registry unless one is given.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const fl::ModuleRegistry* registry = nullptr);

}  // namespace scenario
