// Hostile input for every message parser: random bytes, and encodings of fully
// populated messages cut short or with a byte changed. Nothing may crash or
// trip the sanitizers; whatever parses must survive its own re-encoding.
// FL_FUZZ_RUNS (random inputs per type, default 48) and FL_FUZZ_SEED scale
// and replay a run; the seed used is printed.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/field_comparator.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "base/FuzzSettings.h"
#include "message_files.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::MessageFactory;
using google::protobuf::Reflection;

constexpr std::uint32_t kSeed = 20240611;

std::unique_ptr<Message> Make(const Descriptor* d) {
  return std::unique_ptr<Message>(MessageFactory::generated_factory()->GetPrototype(d)->New());
}

std::string RandomBytes(std::mt19937& rng, std::size_t max_len) {
  std::uniform_int_distribution<std::size_t> len(0, max_len);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string s(len(rng), '\0');
  for (char& c : s) c = static_cast<char>(byte(rng));
  return s;
}

std::int64_t RandomInt(std::mt19937& rng) {
  switch (rng() % 4) {
    case 0: return static_cast<std::int32_t>(rng() % 200);
    case 1: return -static_cast<std::int64_t>(rng() % 5) - 1;
    case 2: return static_cast<std::int32_t>(rng());
    default: return static_cast<std::int64_t>((static_cast<std::uint64_t>(rng()) << 32) | rng());
  }
}

void SetOne(Message& m, const FieldDescriptor* f, std::mt19937& rng, int depth);

// Sets every field, two elements for a repeated one, down to a few levels.
void Fill(Message& m, std::mt19937& rng, int depth) {
  const Descriptor* d = m.GetDescriptor();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && depth >= 3) continue;
    const int times = f->is_repeated() ? 2 : 1;
    for (int k = 0; k < times; ++k) SetOne(m, f, rng, depth);
  }
}

void SetOne(Message& m, const FieldDescriptor* f, std::mt19937& rng, int depth) {
  const Reflection* r = m.GetReflection();
  const bool rep = f->is_repeated();
  const std::int64_t v = RandomInt(rng);
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      rep ? r->AddInt32(&m, f, static_cast<std::int32_t>(v)) : r->SetInt32(&m, f, static_cast<std::int32_t>(v));
      break;
    case FieldDescriptor::CPPTYPE_INT64: rep ? r->AddInt64(&m, f, v) : r->SetInt64(&m, f, v); break;
    case FieldDescriptor::CPPTYPE_UINT32:
      rep ? r->AddUInt32(&m, f, static_cast<std::uint32_t>(v)) : r->SetUInt32(&m, f, static_cast<std::uint32_t>(v));
      break;
    case FieldDescriptor::CPPTYPE_UINT64:
      rep ? r->AddUInt64(&m, f, static_cast<std::uint64_t>(v)) : r->SetUInt64(&m, f, static_cast<std::uint64_t>(v));
      break;
    case FieldDescriptor::CPPTYPE_BOOL: rep ? r->AddBool(&m, f, v & 1) : r->SetBool(&m, f, v & 1); break;
    case FieldDescriptor::CPPTYPE_FLOAT:
      rep ? r->AddFloat(&m, f, static_cast<float>(v) / 7) : r->SetFloat(&m, f, static_cast<float>(v) / 7);
      break;
    case FieldDescriptor::CPPTYPE_DOUBLE:
      rep ? r->AddDouble(&m, f, static_cast<double>(v) / 7) : r->SetDouble(&m, f, static_cast<double>(v) / 7);
      break;
    case FieldDescriptor::CPPTYPE_STRING: {
      const std::string s = RandomBytes(rng, 12);
      rep ? r->AddString(&m, f, s) : r->SetString(&m, f, s);
      break;
    }
    case FieldDescriptor::CPPTYPE_ENUM: {
      const auto* e = f->enum_type();
      const auto* value = e->value(static_cast<int>(rng() % e->value_count()));
      rep ? r->AddEnum(&m, f, value) : r->SetEnum(&m, f, value);
      break;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE: {
      Message* sub = rep ? r->AddMessage(&m, f) : r->MutableMessage(&m, f);
      Fill(*sub, rng, depth + 1);
      break;
    }
  }
}

// Whatever parses, complete or not, re-encodes into bytes that parse back to
// the same message (compared by content: map order is not fixed). A strict
// parse is a partial one followed by the required-field check.
void Feed(const Descriptor* d, const std::string& bytes) {
  auto partial = Make(d);
  if (!partial->ParsePartialFromString(bytes)) return;
  partial->IsInitialized();
  std::string once;
  ASSERT_TRUE(partial->SerializePartialToString(&once)) << d->full_name();
  auto again = Make(d);
  ASSERT_TRUE(again->ParsePartialFromString(once)) << d->full_name();
  google::protobuf::util::DefaultFieldComparator fields;
  fields.set_treat_nan_as_equal(true);  // random bytes make NaN reals
  google::protobuf::util::MessageDifferencer differ;
  differ.set_field_comparator(&fields);
  ASSERT_TRUE(differ.Compare(*partial, *again)) << d->full_name();
}

TEST(MessageFuzz, FindsTheMessageTypes) {
  // The protocol core alone declares well over a hundred.
  EXPECT_GT(wire::ModuleMessages().size(), 150u);
  EXPECT_GE(wire::Messages(false).size(), wire::ModuleMessages().size());
}

TEST(MessageFuzz, RandomBytesNeverBreakAParser) {
  const fl::fuzz::Settings settings = fl::fuzz::settings("MessageFuzz", 48, kSeed);
  std::mt19937 rng(settings.seed);
  for (const Descriptor* d : wire::Messages(false)) {
    for (int i = 0; i < settings.runs; ++i) {
      Feed(d, RandomBytes(rng, 48));
      if (HasFatalFailure()) return;
    }
  }
}

TEST(MessageFuzz, CutAndChangedEncodingsNeverBreakAParser) {
  const fl::fuzz::Settings settings = fl::fuzz::settings("MessageFuzz", 48, kSeed);
  std::mt19937 rng(settings.seed + 1);
  // One fully populated message per type for every 48 runs asked for.
  const int rounds = (settings.runs + 47) / 48;
  for (const Descriptor* d : wire::Messages(false)) {
    for (int round = 0; round < rounds; ++round) {
      auto full = Make(d);
      Fill(*full, rng, 0);
      std::string bytes;
      ASSERT_TRUE(full->SerializePartialToString(&bytes));
      // Every prefix, stepping through long encodings.
      const std::size_t step = bytes.size() / 96 + 1;
      for (std::size_t n = 0; n < bytes.size(); n += step) Feed(d, bytes.substr(0, n));
      // One changed byte at a time: a flipped bit, a continuation bit, a
      // length that overshoots.
      for (std::size_t pos = 0; pos < bytes.size(); pos += step) {
        for (unsigned char mask : {0x01, 0x80, 0x7f, 0xff}) {
          std::string mutated = bytes;
          mutated[pos] = static_cast<char>(static_cast<unsigned char>(mutated[pos]) ^ mask);
          Feed(d, mutated);
        }
      }
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
