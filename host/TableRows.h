#pragma once
// The host's table rows (TableItem) and resource summaries (ResInfo) whole:
// what a source that reads a row's fields includes. One that reads only
// resource summaries includes host/ResourceSummaries.h; the player's records
// are in host/Records.h, which includes both.
#include "HostResources.pb.h"
#include "HostTables.pb.h"
