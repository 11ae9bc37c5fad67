// A generated file as protoc 3.21 writes the end of its descriptor table.
#include "Deferred.pb.h"

PROTOBUF_ATTRIBUTE_WEAK const ::_pbi::DescriptorTable* descriptor_table_Deferred_2eproto_getter() {
  return &descriptor_table_Deferred_2eproto;
}

// Force running AddDescriptors() at dynamic initialization time.
PROTOBUF_ATTRIBUTE_INIT_PRIORITY2 static ::_pbi::AddDescriptorsRunner dynamic_init_dummy_Deferred_2eproto(&descriptor_table_Deferred_2eproto);
namespace Deferred {
}  // namespace Deferred
