#pragma once
// The benchmarks' wall clock: seconds as a double, for timing runs.

#include <chrono>

inline double benchNow() {
  using namespace std::chrono;
  return std::chrono::duration<double>(steady_clock::now().time_since_epoch()).count();
}
