#pragma once
// Curved interpolation between a start value a and an end value b, shared by
// envelopes, fades, controller curves and their drawings. A curvature of 0
// gives the straight line; the sign bends the curve one way or the other.
// The end values a and b are answered as they are; only the values computed
// between them are clamped where a range is given.

// Step i of n from a to b; curv in -100..100. n < 0 or i < 0 answers a,
// i >= n answers b.
double curveStep(double a, double b, double curv, double lo, double hi, int n, int i);
// Position t (0..1) from a to b; curv in -1..1.
double curveValue(double a, double b, double curv, double lo, double hi, double t);
// n values of curveValue at t0, t0 + dt, t0 + 2 dt, ... into out, for
// envelopes rendered per sample: computed at the ends of runs of up to 64
// values and straight between them, a run halved until the line meets the
// curve at the run's middle within 2e-5 of |b - a| (down to single values,
// computed as they are). Runs never straddle t = 0 or t = 1, where the
// curve bends sharply.
void curveValueRun(double a, double b, double curv, double lo, double hi, double t0, double dt, double* out, int n);
// As curveValue with the result kept to 0..1; the curve always bends the same
// way whichever of a and b is larger.
double curveUnit(double a, double b, double curv, double t);
// t^tan((1 - curv) / 2 * pi/2).
double curveRise(double curv, double t);
// (1 - t)^tan((curv + 1) / 2 * pi/2).
double curveFall(double curv, double t);
// From a to b bent by -curv: the curveFall form for curv <= 0, the curveRise
// form otherwise; computed values kept to 0..1.
double curveSigned(double a, double b, double curv, double t);
