#pragma once
// Powers for loops that run per sample. The C library's pow here goes
// through long-double logarithms and exponentials and costs some hundred
// nanoseconds a call, which envelopes evaluated for every sample cannot
// afford. These stay within a relative 1e-14 x (1 + |y ln x|) of it (a
// few units in the last place for the curves' positions and exponents;
// near x = 1 the library's own pow is the less exact of the two), and fall
// back to it outside the range where that holds. No allocation, no state:
// safe on any thread.

// 2^x; std::pow(2, x) itself for |x| above 1000 and for no number.
double fastExp2(double x);
// x^y for x > 0; std::pow(x, y) for x <= 0, for x or y no number or
// infinite, and where the result would leave the normal doubles.
double fastPow(double x, double y);
