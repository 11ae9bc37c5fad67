#pragma once
// The heap a benchmark's process holds, counted exactly: an executable that
// links heap_count.cpp counts every block handed out through operator new
// and not yet given back (protobuf and the standard library allocate
// through it too). Exact where the allocator's own statistics move with
// its caches.
namespace bench {

long long heapInUse();

}  // namespace bench
