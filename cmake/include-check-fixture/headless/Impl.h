#pragma once
// Allowed: the host and the bottom library.
#include "base/Numbers.h"
#include "host/Nodes.h"
