#include "waveRiffReader.h"

#include <cstdint>
#include <cstring>

#include "qoFileTyped.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "sampleType.h"
#include "waveBuffer.h"
#include "waveOpContext.h"
#include "waveRiffResult.h"

static const char* const riffReaderTag = "waveRiff";

static uint32_t riffReaderLe32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

static int riffReaderLe16(const uint8_t* p) {
  return p[0] | (p[1] << 8);
}

// Moves past bytes of a chunk body, refusing to move past the end: the
// next header must still follow.
static bool riffReaderSkip(FILE* file, int64_t bytes) {
  if (bytes == 0) return true;
  if (bytes > fileBytesLeft(file)) return false;
  return fseek(file, static_cast<long>(bytes), SEEK_CUR) == 0;
}

// The next chunk's id and body size; false when the file ends first.
static bool riffReaderChunk(FILE* file, uint8_t id[4], uint32_t& size) {
  uint8_t head[8];
  if (!fileReadAll(file, head, 8)) return false;
  memcpy(id, head, 4);
  size = riffReaderLe32(head + 4);
  return true;
}

static int riffReaderFail(int code, int line) {
  traceLog("E:%s:%d\n", riffReaderTag, line);
  return code;
}

waveRiffReader::waveRiffReader() {}

waveRiffReader::~waveRiffReader() {}

int waveRiffReader::read(FILE* file, waveBuffer& buffer) {
  if (!file) return riffReaderFail(waveRiffCannotOpen, __LINE__);
  uint8_t head[12];
  if (!fileReadAll(file, head, 12)) return riffReaderFail(waveRiffReadFailed, __LINE__);
  if (memcmp(head, "RIFF", 4) != 0 || memcmp(head + 8, "WAVE", 4) != 0)
    return riffReaderFail(waveRiffNotWave, __LINE__);

  // A "data" chunk met before the format is skipped here like any other,
  // so such a file ends without one: 40003.
  uint8_t id[4];
  uint32_t size = 0;
  for (;;) {
    if (!riffReaderChunk(file, id, size)) return riffReaderFail(waveRiffReadFailed, __LINE__);
    // The whole id with its blank: "fmtX" is another chunk.
    if (memcmp(id, "fmt ", 4) == 0) break;
    if (!riffReaderSkip(file, static_cast<int64_t>(size) + (size & 1)))
      return riffReaderFail(waveRiffReadFailed, __LINE__);
  }
  // Only the first 16 bytes are the fields; an extended record's rest
  // (WAVE_FORMAT_EXTENSIBLE and the like) is skipped.
  uint8_t body[16];
  if (size < 16 || !fileReadAll(file, body, 16)) return riffReaderFail(waveRiffReadFailed, __LINE__);
  if (!riffReaderSkip(file, static_cast<int64_t>(size) - 16 + (size & 1)))
    return riffReaderFail(waveRiffReadFailed, __LINE__);
  for (;;) {
    if (!riffReaderChunk(file, id, size)) return riffReaderFail(waveRiffReadFailed, __LINE__);
    if (memcmp(id, "data", 4) == 0) break;
    if (!riffReaderSkip(file, static_cast<int64_t>(size) + (size & 1)))
      return riffReaderFail(waveRiffReadFailed, __LINE__);
  }

  // The tag, block align and bytes per second are not used: the channels
  // and bits name the layout, and 32 or 64 bits are floating point.
  const int channels = riffReaderLe16(body + 2);
  const uint32_t rate = riffReaderLe32(body + 4);
  const int bits = riffReaderLe16(body + 14);
  const int code = sampleTypeCode(channels, bits);
  if (code == 0 || rate == 0) return riffReaderFail(waveRiffNotWave, __LINE__);
  // A stated size beyond the rest of the file is refused before any block
  // is allocated for it.
  if (static_cast<int64_t>(size) > fileBytesLeft(file))
    return riffReaderFail(waveRiffReadFailed, __LINE__);
  const int64_t frames = static_cast<int64_t>(size) / sampleTypeFrameBytes(code);
  if (frames > INT32_MAX / sampleTypeFrameBytes(code))
    return riffReaderFail(waveRiffReadFailed, __LINE__);

  waveOpContext ctx;
  buffer.setFormat(static_cast<double>(rate), code);
  if (!buffer.resizeTo(ctx, static_cast<int32_t>(frames)))
    return riffReaderFail(waveRiffReadFailed, __LINE__);
  if (buffer.byteSize > 0 && !fileReadAll(file, buffer.data, buffer.byteSize))
    return riffReaderFail(waveRiffReadFailed, __LINE__);
  return waveRiffOk;
}

int waveRiffReader::readFile(qoStr path, waveBuffer& buffer) {
  if (path.length() == 0) return riffReaderFail(waveRiffNoName, __LINE__);
  FILE* file = fopen(path.text(), "rb");
  if (!file) return riffReaderFail(waveRiffCannotOpen, __LINE__);
  const int code = read(file, buffer);
  fclose(file);
  return code;
}
