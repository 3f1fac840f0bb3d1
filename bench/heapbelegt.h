#pragma once
// Bytes the heap holds for the program right now (small blocks and mapped
// ones), for benchmarks that report memory per object.
#include <malloc.h>

#include <cstddef>

inline std::size_t heapbelegt() {
  struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}
