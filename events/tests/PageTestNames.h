#pragma once
// Names a test of a parametrised page suite after the page it opens, so that
// the list and a failure read ".../LuckyEggPage" rather than ".../3".
#include <gtest/gtest.h>

#include <string>

namespace events::tests {

inline std::string pageName(const ::testing::TestParamInfo<const char*>& info) { return info.param; }

}  // namespace events::tests
