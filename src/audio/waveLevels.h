#pragma once

#include <cstdint>

class waveAudioFormat;
class waveBuffer;

// Measuring and scaling the levels of a buffer's frames. Ranges are frames
// start .. start + count - 1; a range reaching past the last frame is cut
// there, one starting outside the buffer touches nothing.

// Same rate and same type code.
bool waveSameFormat(const waveBuffer& a, const waveBuffer& b);
bool waveFormatDiffers(double rateA, double rateB, int32_t codeA, int32_t codeB);
bool waveFormatDiffers(const waveBuffer& buffer, const waveAudioFormat& format);
// The value into every sample of the range; count <= 0: true; a start
// outside: false.
bool waveFill(waveBuffer& buffer, int32_t start, int32_t count, double value);
// Integer codes are held to -1 .. +1; floats are not limited.
bool waveApplyGain(waveBuffer& buffer, int32_t start, int32_t count, double gain);
bool waveApplyGainAll(waveBuffer& buffer, double gain);
// count < 1: 1.0; a start outside or an unknown code: 0.0.
double wavePeak(const waveBuffer& buffer, int32_t start, int32_t count);
// Scales the range so its peak is target; a silent range becomes silence.
// count <= 0: false.
bool waveNormalizeRange(waveBuffer& buffer, int32_t start, int32_t count, double target);
bool waveNormalize(waveBuffer& buffer, double target);
// The first frame of the range with a sample above level or below -level;
// -1 when there is none or the range is empty or outside.
int32_t waveFindAbove(const waveBuffer& buffer, double level, int32_t start, int32_t count);
