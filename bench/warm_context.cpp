// feature_bench's heading says what its figures are: each benchmark repeats
// its work in one process, so each figure is of a process that has done the
// same work before. A "First" benchmark makes a fresh run of the layer, not
// a fresh process; the cold figures are cold_pages', cold_list's and
// first_start's.
#include <benchmark/benchmark.h>

namespace {

[[maybe_unused]] const bool kSaysWarm = [] {
  benchmark::AddCustomContext("figures", "warm (a process that has done the same work before); cold ones: "
                                         "cold_pages, cold_list, first_start");
  return true;
}();

}  // namespace
