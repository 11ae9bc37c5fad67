// Conventions every message module keeps, checked over all modules linked in.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "message_files.h"
#include "protocol/MessageIndex.h"

namespace {

using google::protobuf::FieldDescriptor;

const std::set<std::string> kCoreModules = {
    "OP_pb.proto",           "FightAttr_pb.proto",         "UserBasicInfo_pb.proto",
    "UserDiscipleInfo_pb.proto", "UserEquipInfo_pb.proto", "UserSkillInfo_pb.proto",
    "SkillBookInfo_pb.proto", "UserSoulInfo_pb.proto",     "UserToolInfo_pb.proto",
    "UserRewardInfo_pb.proto", "UserRewards_pb.proto",     "UserBattleArray_pb.proto",
    "UserBattle_pb.proto",   "ShowUserBattle_pb.proto",    "Ping_pb.proto",
    "Notification_pb.proto", "PetInfo_pb.proto",           "PetSkillInfo_pb.proto",
    "PetSoulInfo_pb.proto",  "PetSkillScrapBuild_pb.proto", "UserNoxpod_pb.proto",
    "UserVantaformMoves_pb.proto", "CorsairInfo_pb.proto", "GreatLibrary_pb.proto",
    "UserFriendsInfo_pb.proto", "DisposeFriendsInfo_pb.proto", "UserEnergyCore_pb.proto",
    "HandbookInfo_pb.proto", "TitleInfo_pb.proto",         "Instruction_pb.proto",
    "AdventureInfo_pb.proto", "CsCommon_pb.proto",         "Convert_pb.proto",
};

// Messages are made by name through the build-time index; a type it lacks
// or misorders would quietly fall back to building descriptors.
TEST(MessageIndex, ListsEveryMessageTypeOfEveryFileUnderItsFullName) {
  int listed = 0;
  for (const auto* d : wire::Messages(false)) {
    const google::protobuf::Message* found = fl::msg::IndexedLibrary::find(d->full_name());
    if (d->options().map_entry()) {
      EXPECT_EQ(found, nullptr) << d->full_name();
      continue;
    }
    ASSERT_NE(found, nullptr) << d->full_name();
    EXPECT_EQ(found->GetDescriptor(), d) << d->full_name();
    ++listed;
  }
  EXPECT_GT(listed, 1000);
}

// Setting an integer field by name goes through the index's field table and
// the type found by its class: a wrong class name or a missed field would
// quietly fall back to reflection, a wrong number or kind would set another
// field or narrow the value wrongly.
TEST(MessageIndex, FindsEachTypeByItsClassWithExactlyItsSingularIntegerFields) {
  using fl::msg::IntKind;
  int fields = 0;
  for (const auto* d : wire::Messages(false)) {
    if (d->options().map_entry()) continue;
    const google::protobuf::Message* proto = fl::msg::IndexedLibrary::find(d->full_name());
    ASSERT_NE(proto, nullptr) << d->full_name();
    const fl::msg::IndexedType* type = fl::msg::IndexedLibrary::typeOf(*proto);
    ASSERT_NE(type, nullptr) << d->full_name();
    EXPECT_EQ(type->name, d->full_name());
    std::size_t expected = 0;
    for (int i = 0; i < d->field_count(); ++i) {
      const FieldDescriptor* f = d->field(i);
      const fl::msg::IndexedField* listed = type->field(f->name());
      std::optional<IntKind> kind;
      if (!f->is_repeated()) switch (f->type()) {
          case FieldDescriptor::TYPE_INT32: kind = IntKind::kINT32; break;
          case FieldDescriptor::TYPE_INT64: kind = IntKind::kINT64; break;
          case FieldDescriptor::TYPE_UINT32: kind = IntKind::kUINT32; break;
          case FieldDescriptor::TYPE_UINT64: kind = IntKind::kUINT64; break;
          default: break;
        }
      if (!kind) {
        EXPECT_EQ(listed, nullptr) << f->full_name();
        continue;
      }
      ++expected;
      ASSERT_NE(listed, nullptr) << f->full_name();
      EXPECT_EQ(listed->number, f->number()) << f->full_name();
      EXPECT_EQ(listed->kind, *kind) << f->full_name();
    }
    EXPECT_EQ(type->fieldCount, expected) << d->full_name();
    fields += static_cast<int>(expected);
  }
  EXPECT_GT(fields, 1000);
  EXPECT_EQ(fl::msg::IndexedLibrary::typeOf(google::protobuf::FileDescriptorProto()), nullptr);
}

TEST(MessageIndex, HoldsEveryGeneratedFileAndNoOther) {
  for (const auto* f : wire::GeneratedFiles(false)) EXPECT_TRUE(fl::msg::IndexedLibrary::holdsFile(f->name())) << f->name();
  for (const char* name : {"", "Nowhere_pb.proto", "TaskSystem_pb", "TaskSystem_pb.prot", "google/protobuf/descriptor.proto"})
    EXPECT_FALSE(fl::msg::IndexedLibrary::holdsFile(name)) << name;
}

TEST(MessageIndex, FindsNothingForNamesThatAreNoType) {
  for (const char* name : {"", "TaskSystem_pb", "TaskSystem_pb.", "TaskSystem_pb.OPGetTaskInf",
                           "TaskSystem_pb.OPGetTaskInfoX", "taskSystem_pb.OPGetTaskInfo", "Nowhere_pb.OPNothing",
                           "OPGetTaskInfo"})
    EXPECT_EQ(fl::msg::IndexedLibrary::find(name), nullptr) << name;
  EXPECT_NE(fl::msg::IndexedLibrary::find("TaskSystem_pb.OPGetTaskInfo"), nullptr);
}

// The build takes each generated file's registration out of the start of
// the program: a file is registered when first used, with what it imports,
// and a lookup by name finds it through the index. Checked in a process of
// its own, which has used no file yet.
TEST(MessageIndex, AFileIsRegisteredOnlyOnceUsedAndLookupsByNameGoThroughTheIndex) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const auto* pool = google::protobuf::DescriptorPool::generated_pool();
        auto* database = google::protobuf::DescriptorPool::internal_generated_database();
        auto registered = [database](const char* file) {
          google::protobuf::FileDescriptorProto proto;
          return database->FindFileByName(file, &proto);
        };
        auto check = [](bool holds, const char* what) {
          if (holds) return;
          std::fprintf(stderr, "not so: %s\n", what);
          std::_Exit(1);
        };
        // Nothing is registered before its first use, so a bare pool finds nothing by name.
        for (const char* file : {"UserRewards_pb.proto", "UserToolInfo_pb.proto", "Ping_pb.proto",
                                 "FightAttr_pb.proto", "HostRecords.proto"})
          check(!registered(file) && !pool->InternalIsFileLoaded(file), file);
        check(pool->FindMessageTypeByName("UserRewards_pb.OPUserRewardRet") == nullptr, "the pool finds no unused type");
        // Making a message by name needs no descriptor at all.
        const google::protobuf::Message* push = fl::msg::IndexedLibrary::find("UserRewards_pb.OPUserRewardRet");
        check(push && !registered("UserRewards_pb.proto"), "the index makes a type without registering its file");
        // A type's first descriptor registers its file and those it imports,
        // and builds its own file only.
        const google::protobuf::Descriptor* d = push->GetDescriptor();
        check(d && d->full_name() == "UserRewards_pb.OPUserRewardRet", "the first descriptor");
        check(registered("UserRewards_pb.proto") && registered("UserToolInfo_pb.proto"), "the file and its imports");
        check(!registered("Ping_pb.proto") && !registered("HostRecords.proto"), "no file it does not import");
        check(pool->FindMessageTypeByName("UserToolInfo_pb.OPUserToolInfoRet.ToolInfo") != nullptr,
              "an imported file is found by name");
        // Through the index: a file, a type, and a map entry of a file not used yet.
        const google::protobuf::FileDescriptor* ping = fl::msg::IndexedLibrary::file("Ping_pb.proto");
        check(ping && ping->name() == "Ping_pb.proto" && pool->InternalIsFileLoaded("Ping_pb.proto"), "a file");
        check(fl::msg::IndexedLibrary::file("Nowhere_pb.proto") == nullptr, "no file of another name");
        const google::protobuf::Descriptor* entry = fl::msg::IndexedLibrary::descriptor("host.UserEquipInfo.PropertyInfoEntry");
        check(entry && entry->options().map_entry(), "a map entry");
        const google::protobuf::Descriptor* skill = fl::msg::IndexedLibrary::descriptor("UserSkillInfo_pb.OPUserSkillInfoRet.SkillInfo");
        check(skill && skill->full_name() == "UserSkillInfo_pb.OPUserSkillInfoRet.SkillInfo", "a nested type");
        for (const char* name : {"", "UserSkillInfo_pb", "UserSkillInfo_pb.Nothing", "Nowhere_pb.OPNothing"})
          check(fl::msg::IndexedLibrary::descriptor(name) == nullptr, name);
        check(!registered("FightAttr_pb.proto"), "still no file nobody used");
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(MessageConventions, EveryCoreModuleIsLinkedIn) {
  std::set<std::string> found;
  for (const auto* f : wire::ModuleFiles()) found.insert(f->name());
  for (const auto& m : kCoreModules) EXPECT_EQ(found.count(m), 1u) << m;
}

TEST(MessageConventions, ModuleNameIsPackageNameAndSyntaxIsProto2) {
  for (const auto* f : wire::ModuleFiles()) {
    const std::string stem = f->name().substr(0, f->name().size() - std::string(".proto").size());
    EXPECT_EQ(f->package(), stem) << f->name();
    EXPECT_EQ(f->syntax(), google::protobuf::FileDescriptor::SYNTAX_PROTO2) << f->name();
  }
}

TEST(MessageConventions, FieldNumbersAreDeclarationPlacesWithoutGaps) {
  for (const auto* d : wire::ModuleMessages()) {
    for (int i = 0; i < d->field_count(); ++i) {
      EXPECT_EQ(d->field(i)->number(), i + 1) << d->field(i)->full_name();
    }
  }
}

TEST(MessageConventions, VersionIsAnInt32WhoseDeclaredDefaultIsOne) {
  int versions = 0;
  for (const auto* d : wire::ModuleMessages()) {
    const FieldDescriptor* f = d->FindFieldByName("version");
    if (f == nullptr) continue;
    ++versions;
    SCOPED_TRACE(f->full_name());
    EXPECT_EQ(f->type(), FieldDescriptor::TYPE_INT32);
    EXPECT_FALSE(f->is_repeated());
    if (f->has_default_value()) {
      EXPECT_EQ(f->default_value_int32(), 1);
    }
  }
  EXPECT_GT(versions, 20);
}

TEST(MessageConventions, ServerTimeIsAnInt32) {
  for (const auto* d : wire::ModuleMessages()) {
    for (const char* name : {"servertime", "SERVERTIME"}) {
      const FieldDescriptor* f = d->FindFieldByName(name);
      if (f == nullptr) continue;
      EXPECT_EQ(f->type(), FieldDescriptor::TYPE_INT32) << f->full_name();
    }
  }
}

// The attribute list pairs an id list with a value list of the same kind
// everywhere it occurs. The ids are plain numbers, not the enumeration: an
// enumerated list would set aside an id this client does not know and pair
// every later id with the wrong value.
TEST(MessageConventions, AttributeIdListsAreNumbersPairedWithValues) {
  int lists = 0;
  for (const auto* d : wire::ModuleMessages()) {
    for (const char* name : {"attrIds", "ATTRIDS"}) {
      const FieldDescriptor* ids = d->FindFieldByName(name);
      if (ids == nullptr) continue;
      ++lists;
      SCOPED_TRACE(ids->full_name());
      EXPECT_EQ(ids->type(), FieldDescriptor::TYPE_INT32);
      const FieldDescriptor* values = d->FindFieldByName(std::string(name) == "attrIds" ? "attrValues" : "ATTRVALUES");
      ASSERT_NE(values, nullptr);
      // A record of one attribute pairs one id with one value.
      EXPECT_EQ(values->is_repeated(), ids->is_repeated());
      EXPECT_EQ(values->type(), FieldDescriptor::TYPE_INT32);
    }
  }
  EXPECT_GE(lists, 8);
}

TEST(MessageConventions, FightAttributeNumbers) {
  ASSERT_NE(fl::msg::IndexedLibrary::file("FightAttr_pb.proto"), nullptr);
  const auto* e = google::protobuf::DescriptorPool::generated_pool()->FindEnumTypeByName("FightAttr_pb.FightAttribute");
  ASSERT_NE(e, nullptr);
  const char* names[] = {"NONE", "BLOOD", "ATTACK", "DEFENCE", "WILL", "MOMENTUM", "CRIT", "TOUGHNESS",
                         "MISS", "HIT",  "BLOCK", "ANTIBLOCK", "AUREN_KESTRO", "AUREN_SOLIN", "AUREN_MORKA"};
  ASSERT_EQ(e->value_count(), 15);
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(e->value(i)->name(), names[i]);
    EXPECT_EQ(e->value(i)->number(), i);
  }
}

TEST(MessageConventions, LibraryAttributesShareTheFightAttributeNumbers) {
  for (const char* file : {"FightAttr_pb.proto", "GreatLibrary_pb.proto"})
    ASSERT_NE(fl::msg::IndexedLibrary::file(file), nullptr) << file;
  const auto* pool = google::protobuf::DescriptorPool::generated_pool();
  const auto* fight = pool->FindEnumTypeByName("FightAttr_pb.FightAttribute");
  const auto* library = pool->FindEnumTypeByName("GreatLibrary_pb.GLAttribute.ATTRIBUTETYPE");
  ASSERT_NE(fight, nullptr);
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->value_count(), 11);
  for (int i = 0; i < library->value_count(); ++i) {
    const auto* same = fight->FindValueByName(library->value(i)->name());
    ASSERT_NE(same, nullptr) << library->value(i)->name();
    EXPECT_EQ(same->number(), library->value(i)->number());
  }
}

}  // namespace
