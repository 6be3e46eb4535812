#pragma once
// Reads a RIFF WAVE file into a waveBuffer in the file's own rate and
// sample type code. Chunks before "fmt " and between it and "data" are
// skipped (with the pad byte of an odd size); 32 and 64-bit data is taken
// as floating point whatever the format tag says. Nothing in the buffer
// changes until the file has shown a known layout and enough bytes for its
// stated data, so a damaged file never costs an allocation larger than the
// file. Answers a waveRiffResult code; shows nothing. Log tag "waveRiff".

#include <cstdio>

class qoStr;
class waveBuffer;

class waveRiffReader {
public:
  waveRiffReader();
  // From the file's current position (its start). On a failure after the
  // checks the buffer keeps the format and size set so far; callers
  // discard it.
  virtual int read(FILE* file, waveBuffer& buffer);
  virtual ~waveRiffReader();
  // Empty path: 40011; a file that cannot be opened for binary reading:
  // 40001; else read, and the file is closed.
  virtual int readFile(qoStr path, waveBuffer& buffer);
};
