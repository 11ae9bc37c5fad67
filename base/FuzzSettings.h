#pragma once
// How much a fuzz test sends and from which seed. FL_FUZZ_RUNS and
// FL_FUZZ_SEED in the environment replace each test's own small defaults, so
// CI stays fast while a long campaign only sets a number. The settings in use
// are printed, so a failure can be replayed with the same two values.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <system_error>

namespace fl::fuzz {

struct Settings {
  int runs = 1;            // inputs of each kind per receiver (or per type)
  std::uint32_t seed = 0;  // of the test's random generator
};

// A whole decimal number from the environment; the fallback when unset, empty
// or not such a number in T's range.
template <class T>
T fromEnv(const char* name, T fallback) {
  const char* text = std::getenv(name);
  if (!text) return fallback;
  const std::string_view s(text);
  T v{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return fallback;
  return v;
}

// The settings of the test named `test`, printed as one line.
inline Settings settings(std::string_view test, int defaultRuns, std::uint32_t defaultSeed) {
  Settings s{fromEnv<int>("FL_FUZZ_RUNS", defaultRuns), fromEnv<std::uint32_t>("FL_FUZZ_SEED", defaultSeed)};
  if (s.runs < 1) s.runs = 1;
  std::cout << "fuzz: " << test << " FL_FUZZ_SEED=" << s.seed << " FL_FUZZ_RUNS=" << s.runs << "\n";
  return s;
}

}  // namespace fl::fuzz
