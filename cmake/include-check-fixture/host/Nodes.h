#pragma once
// The host may not stand on the framework: the include check must refuse this.
#include "framework/common/LuaCompat.h"
#include "Missing.pb.h"
