#pragma once
#include "framework/pages/RowList.h"

namespace tasks {

// The task pages' lists are the shared recycling list.
using TaskList = fl::pages::RowList;

}  // namespace tasks
