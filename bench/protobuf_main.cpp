// The protobuf floor of a fresh process for first_start: an empty main with
// protobuf linked as the layer links it, and nothing of the layer. A generated
// type of protobuf's own (with its reflection) is named, so that what a program
// of generated messages takes of the library is there.
#include <google/protobuf/empty.pb.h>

#include "bench/fresh_process.h"

int main() {
  bench::report(bench::processMarks());
  return google::protobuf::Empty::default_instance().ByteSizeLong() == 0 ? 0 : 1;
}
