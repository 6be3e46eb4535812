#pragma once
// A waveBuffer to and from RIFF WAVE files (waveRiffReader,
// waveRiffWriter). Each answers the reader's or writer's result code
// (waveRiffResult.h, 0 for success) and shows nothing.

#include <cstdint>

class qoStr;
class waveBuffer;

// The file into the buffer, in the file's own rate and type code.
int waveLoadFile(qoStr path, waveBuffer& buffer);
// Frames start .. start + count - 1 in the buffer's own format.
int waveSaveRange(qoStr path, const waveBuffer& buffer, int32_t start, int32_t count);
// The same frames as 16-bit mono (type code 2) at the buffer's rate; a
// stereo range is mixed down.
int waveSaveRange16(qoStr path, const waveBuffer& buffer, int32_t start, int32_t count);
