#pragma once
// Note-length and tempo conversions, rounding to steps and small integer
// helpers. Integer results truncate toward zero unless stated.

#include <cstdint>

// Beats of a note-length type code: 0 sixteenth, 1 eighth triplet, 2 eighth,
// 3 quarter triplet, 5 half triplet, 6 half, 7 whole triplet, 8 whole; every
// other code (4 included) one beat.
double noteTypeBeats(int type);
// Seconds of a note-length type at tempo beats per minute; 0 at tempo 0.
double noteTypeSeconds(int type, double tempo);
// noteTypeSeconds times x (a sample rate, for instance).
double noteTypeScaled(double x, int type, double tempo);
// y on the line through (x1, y1) and (x2, y2); y1 when x1 = x2.
double lerp(double x1, double y1, double x2, double y2, double x);
// v limited to lo..hi; lo is tested first.
double clampDouble(double v, double lo, double hi);
// floor(v * res + 1 / res) / res: with res 2 the nearest multiple of 0.5, an
// exact quarter rounding up. v itself when res = 0.
double floorToResolution(double v, double res);
// The truncated quotient a / b, plus 1 when there is a remainder (7, 2 gives
// 4; -7, 2 gives -2); 0 when b = 0.
int divCeil(int a, int b);
// b * (a / b); 0 when b = 0.
int floorToMultiple(int a, int b);
// floorToMultiple(a, 2 * b).
int floorToDoubleMultiple(int a, int b);
// a + size / 2 - size / 2 * f.
double scaledOffsetHalf(double a, double size, double f);
// a + size - size * f.
double scaledOffset(double a, double size, double f);
// The span between a and b in either order. True.
bool orderedSpan(int* start, int* length, int a, int b);
// A pseudo-random value from -1 up to below 1 in n steps, drawn from
// qoRandom::shared(); 0 when n = 0.
double randomSigned(int n);
// log2(n) rounded to the nearest integer; 0 for n <= 0.
int64_t log2Rounded(int n);
// The power of two nearest to n on a logarithmic scale (3 gives 4, 6 gives 8).
int nearestPow2(int n);
// v * factor as an integer for vector drawings: the product truncated toward
// zero, plus 1 when the product is at least 0.5 and its fraction is 0.5 or more.
int roundScaled(int v, double factor);
// v truncated toward zero and limited to the int range; 0 for NaN (glyph
// coordinates read from files must never overflow the conversion).
int trunc32(double v);
// v limited to lo..hi; lo is tested first.
int clampTo(long long v, int lo, int hi);
