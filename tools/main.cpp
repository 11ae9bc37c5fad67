// feature-host: plays scenario files on the headless host. Built a second
// time as feature-host-test, whose layer also holds the scenario-only pages.
#include <iostream>
#include <string>
#include <vector>

#include "scenario/Runner.h"
#ifdef FL_WITH_TEST_PAGES
#include "testpages/Register.h"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
#ifdef FL_WITH_TEST_PAGES
  return scenario::runCommandLine(args, std::cout, std::cerr, &testpages::testRegistry());
#else
  return scenario::runCommandLine(args, std::cout, std::cerr);
#endif
}
