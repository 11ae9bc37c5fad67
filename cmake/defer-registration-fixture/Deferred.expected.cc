// A generated file as protoc 3.21 writes the end of its descriptor table.
#include "Deferred.pb.h"

PROTOBUF_ATTRIBUTE_WEAK const ::_pbi::DescriptorTable* descriptor_table_Deferred_2eproto_getter() {
  return &descriptor_table_Deferred_2eproto;
}

// Registered on first use, not before main (cmake/DeferRegistration.cmake).
namespace Deferred {
}  // namespace Deferred
