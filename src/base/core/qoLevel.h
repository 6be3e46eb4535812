#pragma once
// Level and pitch conversions of the meters, mixers and sound editors.
// Meters map -96 dB .. 0 dB to 0 .. 1.

// x * x.
double square(double x);
// Power ratio of a level in dB: 10^(db / 10) (-12 dB gives 0.0631, not the
// amplitude 0.251); waveGain and every level of the sound side use it.
double dbToPower(double db);
// 10 * log10(x).
double log10Times10(double x);
// Meter position of a power ratio; 0 for p <= 0.
double powerToMeter(double p);
// Meter position of an amplitude; 0 for a <= 0.
double amplitudeToMeter(double a);
// As powerToMeter with p limited to 0 .. 1 first.
double levelToMeter(double p);
// c * log10(1 - a) / b kept to 0..1; 1 when a >= 1 or b = 0.
double clampedLogRatio(double a, double b, double c);
// 1 - 10^(b * a / c); b when c = 0.
double oneMinusPow10(double a, double b, double c);
// ln x / ln 2.
double log2Of(double x);
// Octaves of (a + b) over b; 0 when b = 0.
double octavesAbove(double a, double b);
// Semitones from frequency a up to frequency b; 0 when either is 0.
double semitonesBetween(double a, double b);
// Equal-power pan gains; pan in -1 (left) .. 1 (right).
double panLeftGain(double pan);
double panRightGain(double pan);
