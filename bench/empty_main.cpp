// The floors of a fresh process for first_start: an empty main that reports
// when it reached its marks before main and returns. Built twice with the
// flags of first_start: bare_main with nothing linked but this, the process
// floor, and empty_main with every message module (and so protobuf) linked.
#include "bench/fresh_process.h"

int main() {
  bench::report(bench::processMarks());
  return 0;
}
