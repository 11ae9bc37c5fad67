#pragma once
// Texts the task rows show.
#include <string>

namespace tasks {

// A reward count as the growing rows show it: whole below 10000, else in
// units of 10000 followed by "W".
std::string formatRewardCount(double count);

}  // namespace tasks
