// The floor of a fresh process for first_start: an empty main linked as
// first_start is (the same libraries, every message module), which reports
// when it reached its marks before main and returns.
#include "bench/fresh_process.h"

int main() {
  bench::report(bench::processMarks());
  return 0;
}
