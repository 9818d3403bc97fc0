#pragma once
// Counts every allocation of the benchmark program (each benchmark is one file, which includes
// this header once), so a benchmark can report allocations per iteration.
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> Allocations{0};

void* operator new(std::size_t ASize) {
  ++Allocations;
  if (void* P = std::malloc(ASize ? ASize : 1)) return P;
  throw std::bad_alloc();
}
void operator delete(void* APointer) noexcept { std::free(APointer); }
void operator delete(void* APointer, std::size_t) noexcept { std::free(APointer); }
