#pragma once
// Writes a frame range of a waveBuffer as a RIFF WAVE file in the buffer's
// own format. Integer data has the 44-byte header (format tag 1, 16-byte
// format body); 32 and 64-bit data is floating point and says so (tag 3
// with the 18-byte body other readers expect), 46 bytes. No pad byte
// follows a data chunk of odd size. The file is made beside the target
// and replaces it only when written whole (qoFileSafeWriter): any failure
// keeps the file that was there byte for byte and leaves nothing beside
// it. Answers a waveRiffResult code; shows nothing. Log tag "waveRiff".

#include <cstdint>

class qoFileSafeWriter;
class qoStr;
class waveBuffer;

// The format chunk's body as last written, little-endian on disk.
struct waveRiffFormatBody {
  uint16_t tag;            // 1 integer PCM, 3 IEEE float
  uint16_t channels;
  uint32_t rate;           // the rate truncated to whole Hz
  uint32_t bytesPerSecond; // the rate (not truncated) x block align, truncated
  uint16_t blockAlign;     // bytes per frame
  uint16_t bits;
};

class waveRiffWriter {
public:
  waveRiffWriter();
  virtual ~waveRiffWriter();
  // writeRange of every frame.
  virtual int writeBuffer(qoStr path, const waveBuffer& buffer);
  // Frames start .. start + count - 1. count < 1: 40009 and no file; an
  // empty path 40011; a range outside the buffer, or one whose sizes the
  // 32-bit RIFF fields cannot hold, 40004 and no file; the file cannot be
  // made: 40000.
  virtual int writeRange(qoStr path, const waveBuffer& buffer, int32_t start, int32_t count);
  // The header with "----" in both size fields; 40004 for a layout no
  // type code holds, a rate outside 1 Hz .. the field's limit, or a
  // failed write.
  virtual int writeHeader(qoFileSafeWriter& file, double rate, int bits, int channels);
  // The two size fields for dataBytes of frames; 40004 when they cannot
  // hold it or a patch fails.
  virtual int finish(qoFileSafeWriter& file, int64_t dataBytes);

  waveRiffFormatBody formatBody;
  int64_t riffSizePos;  // 0 until a header is written
  int64_t dataSizePos;  // 0 until a header is written
};
