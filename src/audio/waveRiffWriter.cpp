#include "waveRiffWriter.h"

#include <cmath>
#include <cstring>

#include "qoFileSafeWriter.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "sampleType.h"
#include "waveBuffer.h"
#include "waveRiffResult.h"

static const char* const riffWriterTag = "waveRiff";

// The largest number a 32-bit size field of the file holds.
static const int64_t riffWriterFieldMax = 0xFFFFFFFFLL;

// Sample bytes go out in pieces of this size, so no single system call
// carries a whole long recording.
static const int64_t riffWriterPiece = 1 << 20;

static void riffWriterPut16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

static void riffWriterPut32(uint8_t* p, uint32_t v) {
  riffWriterPut16(p, v);
  riffWriterPut16(p + 2, v >> 16);
}

// Floating-point data carries the extension size field (0) after the 16
// bytes, as WAVE_FORMAT_IEEE_FLOAT records do.
static int riffWriterBodySize(int bits) {
  return bits >= 32 ? 18 : 16;
}

static int riffWriterFail(int code, int line) {
  traceLog("E:%s:%d\n", riffWriterTag, line);
  return code;
}

waveRiffWriter::waveRiffWriter() : formatBody(), riffSizePos(0), dataSizePos(0) {}

waveRiffWriter::~waveRiffWriter() {}

int waveRiffWriter::writeBuffer(qoStr path, const waveBuffer& buffer) {
  return writeRange(path, buffer, 0, buffer.frameCount);
}

int waveRiffWriter::writeRange(qoStr path, const waveBuffer& buffer, int32_t start, int32_t count) {
  if (count < 1) return riffWriterFail(waveRiffNothingToWrite, __LINE__);
  if (path.length() == 0) return riffWriterFail(waveRiffNoName, __LINE__);
  const int frameBytes = sampleTypeFrameBytes(buffer.typeCode);
  if (start < 0 || start > buffer.frameCount - count || !buffer.data || frameBytes < 1)
    return riffWriterFail(waveRiffWriteFailed, __LINE__);
  // In 64 bits and uncapped: the range is written whole or not at all.
  const int64_t bytes = static_cast<int64_t>(count) * frameBytes;
  if (bytes + 20 + riffWriterBodySize(buffer.bits()) > riffWriterFieldMax ||
      static_cast<int64_t>(start) * frameBytes + bytes > buffer.byteSize)
    return riffWriterFail(waveRiffWriteFailed, __LINE__);

  // Whatever returns before the commit lets the writer go, which deletes
  // the new file and keeps the target as it was.
  qoFileSafeWriter file;
  if (!file.begin(path)) return riffWriterFail(waveRiffCannotCreate, __LINE__);
  const int header = writeHeader(file, buffer.sampleRate, buffer.bits(), buffer.channels());
  if (header != waveRiffOk) return header;
  const uint8_t* from = buffer.data + static_cast<int64_t>(start) * frameBytes;
  for (int64_t done = 0; done < bytes;) {
    const int64_t piece = bytes - done < riffWriterPiece ? bytes - done : riffWriterPiece;
    if (!file.write(from + done, static_cast<int>(piece)))
      return riffWriterFail(waveRiffWriteFailed, __LINE__);
    done += piece;
  }
  const int sizes = finish(file, bytes);
  if (sizes != waveRiffOk) return sizes;
  if (!file.commit()) return riffWriterFail(waveRiffWriteFailed, __LINE__);
  return waveRiffOk;
}

int waveRiffWriter::writeHeader(qoFileSafeWriter& file, double rate, int bits, int channels) {
  if (sampleTypeCode(channels, bits) == 0) return riffWriterFail(waveRiffWriteFailed, __LINE__);
  const int blockAlign = bits / 8 * channels;
  // A rate the field cannot hold (or below 1 Hz, which reads back as no
  // rate at all) is refused rather than wrapped.
  const double perSecond = std::floor(rate * blockAlign);
  if (!(rate >= 1.0) || rate > static_cast<double>(riffWriterFieldMax) ||
      perSecond > static_cast<double>(riffWriterFieldMax))
    return riffWriterFail(waveRiffWriteFailed, __LINE__);
  formatBody.tag = bits >= 32 ? 3 : 1;
  formatBody.channels = static_cast<uint16_t>(channels);
  formatBody.rate = static_cast<uint32_t>(rate);
  formatBody.bytesPerSecond = static_cast<uint32_t>(perSecond);
  formatBody.blockAlign = static_cast<uint16_t>(blockAlign);
  formatBody.bits = static_cast<uint16_t>(bits);

  const int bodySize = riffWriterBodySize(bits);
  uint8_t head[46];
  memset(head, 0, sizeof head);
  int64_t at = file.written();
  memcpy(head, "RIFF----WAVEfmt ", 16);
  riffWriterPut32(head + 16, static_cast<uint32_t>(bodySize));
  riffWriterPut16(head + 20, formatBody.tag);
  riffWriterPut16(head + 22, formatBody.channels);
  riffWriterPut32(head + 24, formatBody.rate);
  riffWriterPut32(head + 28, formatBody.bytesPerSecond);
  riffWriterPut16(head + 32, formatBody.blockAlign);
  riffWriterPut16(head + 34, formatBody.bits);
  // The float body's extension size (bytes 36-37) stays 0.
  memcpy(head + 20 + bodySize, "data----", 8);
  const int headSize = 28 + bodySize;
  if (!file.write(head, headSize)) return riffWriterFail(waveRiffWriteFailed, __LINE__);
  riffSizePos = at + 4;
  dataSizePos = at + 24 + bodySize;
  return waveRiffOk;
}

int waveRiffWriter::finish(qoFileSafeWriter& file, int64_t dataBytes) {
  const int64_t riffSize = dataBytes + 20 + riffWriterBodySize(formatBody.bits);
  if (dataBytes < 0 || riffSize > riffWriterFieldMax)
    return riffWriterFail(waveRiffWriteFailed, __LINE__);
  uint8_t field[4];
  if (riffSizePos > 0) {
    riffWriterPut32(field, static_cast<uint32_t>(riffSize));
    if (!file.patch(riffSizePos, field, 4)) return riffWriterFail(waveRiffWriteFailed, __LINE__);
  }
  if (dataSizePos > 0) {
    riffWriterPut32(field, static_cast<uint32_t>(dataBytes));
    if (!file.patch(dataSizePos, field, 4)) return riffWriterFail(waveRiffWriteFailed, __LINE__);
  }
  return waveRiffOk;
}
