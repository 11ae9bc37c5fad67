#pragma once
// A feature-layer run on the headless host, and record types built at run
// time for the plain records that callers assemble.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/text_format.h>

#include "framework/FeatureLayer.h"
#include "framework/common/Common.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"

namespace commontest {

// Text format; required fields may be left out, as a server might send it.
inline bool parsePartial(const std::string& text, google::protobuf::Message& m) {
  google::protobuf::TextFormat::Parser parser;
  parser.AllowPartialMessage(true);
  return parser.ParseFromString(text, &m);
}

class LayerTest : public ::testing::Test {
 protected:
  headless::HeadlessHost host;
  fl::FeatureLayer layer{host, fl::productRegistry()};
  fl::Common& common = *layer.module<fl::Common>();

  const std::vector<std::string>& logs() { return host.recording().logs; }
  bool logged(const std::string& line) {
    for (const auto& l : logs())
      if (l == line) return true;
    return false;
  }
};

// Message types declared from text ("name:type:label" per field), for
// records whose generated types live in other folders or are plain records.
class RecordTypes {
 public:
  struct Field {
    Field(std::string n, google::protobuf::FieldDescriptorProto::Type t, bool rep = false, std::string message = {})
        : name(std::move(n)), type(t), repeated(rep), messageType(std::move(message)) {}
    std::string name;
    google::protobuf::FieldDescriptorProto::Type type;
    bool repeated;
    std::string messageType;  // for TYPE_MESSAGE
  };
  void declare(const std::string& name, const std::vector<Field>& fields) {
    auto* m = file_.add_message_type();
    m->set_name(name);
    int number = 1;
    for (const auto& f : fields) {
      auto* fd = m->add_field();
      fd->set_name(f.name);
      fd->set_number(number++);
      fd->set_type(f.type);
      fd->set_label(f.repeated ? google::protobuf::FieldDescriptorProto::LABEL_REPEATED
                               : google::protobuf::FieldDescriptorProto::LABEL_OPTIONAL);
      if (!f.messageType.empty()) fd->set_type_name(".plain." + f.messageType);
    }
  }
  // A record of a declared type from protobuf text format.
  std::unique_ptr<google::protobuf::Message> make(const std::string& type, const std::string& text) {
    build();
    const auto* d = pool_.FindMessageTypeByName("plain." + type);
    EXPECT_NE(d, nullptr) << type;
    if (!d) return nullptr;
    std::unique_ptr<google::protobuf::Message> m(factory_.GetPrototype(d)->New());
    EXPECT_TRUE(parsePartial(text, *m)) << text;
    return m;
  }

 private:
  void build() {
    if (built_) return;
    file_.set_name("plain_records.proto");
    file_.set_package("plain");
    file_.set_syntax("proto2");
    built_ = pool_.BuildFile(file_) != nullptr;
    ASSERT_TRUE(built_);
  }
  google::protobuf::FileDescriptorProto file_;
  google::protobuf::DescriptorPool pool_;
  google::protobuf::DynamicMessageFactory factory_{&pool_};
  bool built_ = false;
};

template <class M>
M parsed(const std::string& text) {
  M m;
  EXPECT_TRUE(parsePartial(text, m)) << text;
  return m;
}

}  // namespace commontest
