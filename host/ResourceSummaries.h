#pragma once
// The host's resource summaries (ResInfo) whole: what a source that reads
// their fields, or takes one from the resource manager, includes.
#include "HostResources.pb.h"
