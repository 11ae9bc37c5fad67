// feature-host: plays scenario files on the headless host.
#include <iostream>
#include <string>
#include <vector>

#include "scenario/Runner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return scenario::runCommandLine(args, std::cout, std::cerr);
}
