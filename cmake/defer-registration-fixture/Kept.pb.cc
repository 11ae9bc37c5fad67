// A generated file whose protobuf registers its descriptors some other way.
#include "Kept.pb.h"

static ::_pbi::SomeOtherRunner registration(&descriptor_table_Kept_2eproto);
namespace Kept {
}  // namespace Kept
