#pragma once

// The rate a tremolo or vibrato shape runs at, from a setting's rate in Hz:
// quantised to multiples of 0.5 (floor(2 x hz + 0.5) / 2), then at least
// 0.5 Hz (NaN too), so no shape meets a rate of 0, and at most half the
// sample rate, so a stored infinity still gives finite segments and steps.
double suShapeRate(double hz, double sampleRate);
