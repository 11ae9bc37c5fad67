#pragma once
// The host's resource summaries and table rows whole (ResInfo, TableItem):
// what a source that reads their fields includes. The player's records are in
// host/Records.h, which includes these too.
#include "HostTables.pb.h"
