#pragma once
// One headless host with one run of the whole layer, and small readers of
// what the layer emitted.
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Messages.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"

namespace rt {

// The layer started, through its first tick, as a player finds it.
inline void startLayer(headless::HeadlessHost& host, fl::FeatureLayer& layer) {
  host.dataRecord("basic", 0, true);
  layer.start();
  host.pump();
  host.tick();
}
// Then in the main menu.
inline void enterMainMenu(headless::HeadlessHost& host, fl::FeatureLayer& layer) {
  layer.callHook("GamePrecedure_preEnterMainMenu");
  host.showPage("MainPage");
}

class RuntimeTest : public ::testing::Test {
 protected:
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};

  headless::Recording& rec() { return host.recording(); }

  void startLayer() { rt::startLayer(host, layer); }
  void enterMainMenu() { rt::enterMainMenu(host, layer); }

  int logCount(const std::string& text) {
    const auto& logs = rec().logs;
    return static_cast<int>(std::count_if(logs.begin(), logs.end(),
                                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }
  bool logged(const std::string& text) { return logCount(text) > 0; }
  // Position of the first log line containing the text; -1 when none.
  long logIndex(const std::string& text) {
    const auto& logs = rec().logs;
    for (std::size_t i = 0; i < logs.size(); ++i)
      if (logs[i].find(text) != std::string::npos) return static_cast<long>(i);
    return -1;
  }

  std::vector<int> sentOpcodes() {
    std::vector<int> out;
    for (const auto& s : rec().sent) out.push_back(s.opcode);
    return out;
  }

  // The bytes of a message, as a server would send them (required fields may be missing).
  static std::string bytesOf(const google::protobuf::Message& m) {
    std::string b;
    m.SerializePartialToString(&b);
    return b;
  }
  void deliver(int opcode, const google::protobuf::Message& m) { host.deliverPacket(opcode, bytesOf(m)); }

  // A message of a feature's type by name, for building packets; fails the
  // test when the type is not built into the test binary.
  static std::unique_ptr<google::protobuf::Message> make(const std::string& fullName) {
    auto m = fl::msg::make(fullName);
    EXPECT_NE(m, nullptr) << fullName << " is not built";
    return m;
  }
  // A message of the type with fields from text format.
  static std::unique_ptr<google::protobuf::Message> make(const std::string& fullName, const std::string& text) {
    auto m = make(fullName);
    if (m) {
      google::protobuf::TextFormat::Parser parser;
      parser.AllowPartialMessage(true);
      EXPECT_TRUE(parser.ParseFromString(text, m.get())) << text;
    }
    return m;
  }
  // Parses sent bytes as the type.
  static std::unique_ptr<google::protobuf::Message> parse(const std::string& fullName, const std::string& bytes) {
    auto m = make(fullName);
    if (m && !m->ParsePartialFromString(bytes)) return nullptr;
    return m;
  }
};

}  // namespace rt
