/*
 * Moves a buffer to and from a file through a reader or writer that lives only for the one call.
 * The 16-bit save converts its range into a temporary mono buffer and writes that, so the source
 * stays as it was.
 */
#include "waveBufferFiles.h"

#include "qoStr.h"
#include "qoTrace.h"
#include "waveBuffer.h"
#include "waveConvert.h"
#include "waveOpContext.h"
#include "waveRiffReader.h"
#include "waveRiffResult.h"
#include "waveRiffWriter.h"

int waveLoadFile(qoStr path, waveBuffer& buffer) {
  waveRiffReader reader;
  return reader.readFile(path, buffer);
}

int waveSaveRange(qoStr path, const waveBuffer& buffer, int32_t start, int32_t count) {
  waveRiffWriter writer;
  return writer.writeRange(path, buffer, start, count);
}

int waveSaveRange16(qoStr path, const waveBuffer& buffer, int32_t start, int32_t count) {
  if (count < 1) return waveRiffNothingToWrite;
  // The range is checked here, not left to the conversion: a range it
  // clipped would be written as success.
  if (start < 0 || start > buffer.frameCount - count) {
    traceLog("E:%s:%d\n", "waveRiff", __LINE__);
    return waveRiffWriteFailed;
  }
  waveOpContext ctx;
  waveBuffer mono;
  // The conversion also answers true when the two codes share no channel count, leaving mono
  // untouched, so its type code is checked too.
  if (!waveConvertRange(ctx, mono, buffer, start, count, buffer.sampleRate, 2) ||
      mono.typeCode != 2) {
    traceLog("E:%s:%d\n", "waveRiff", __LINE__);
    return waveRiffWriteFailed;
  }
  waveRiffWriter writer;
  return writer.writeBuffer(path, mono);
}
