/*
 * Serialises the output filter and the workstation's editor settings into one byte record.
 * writeSettings puts the version first, then goes through writeBlock to writeBlockValues for the
 * filter, then adds the remaining fields. Nothing in the record names a field, so the order and
 * width of the append calls are the format.
 */
#include "suWsSettingsWriter.h"

#include "qoByteBuffer.h"
#include "qoTrace.h"
#include "suFilterStage.h"
#include "suWs.h"

static const char* const kWsSettingsWriterTag = "suWsSettingsWriter";
static const int kWsSettingsVersion = 8;

suWsSettingsWriter::suWsSettingsWriter() {}

suWsSettingsWriter::~suWsSettingsWriter() {}

bool suWsSettingsWriter::writeBlock(qoByteBuffer& out, const suFilterStage& filter) {
  out.appendUInt8(1);
  return writeBlockValues(out, filter);
}

bool suWsSettingsWriter::writeBlockValues(qoByteBuffer& out, const suFilterStage& filter) {
  out.appendUInt8(0);
  out.appendUInt8(filter.highPassOn ? 1 : 0);
  out.appendDouble(filter.highPassCutoff());
  out.appendInt8(filter.highPassGain());
  out.appendUInt8(filter.lowPassOn ? 1 : 0);
  out.appendDouble(filter.lowPassCutoff());
  out.appendInt8(filter.lowPassGain());
  out.appendUInt8(filter.bandPassOn ? 1 : 0);
  out.appendDouble(filter.bandPassCentre());
  out.appendDouble(filter.bandPassWidth());
  out.appendInt8(filter.bandPassGain());
  if (out.failure()) {
    traceLog("E:%s:%d\n", kWsSettingsWriterTag, __LINE__);
    return false;
  }
  return true;
}

bool suWsSettingsWriter::writeSettings(qoByteBuffer& out, const suWs& workstation) {
  // Emptied first, so that the version is byte 0 whatever the buffer held before.
  out.release();
  out.appendUInt8(kWsSettingsVersion);
  // The answer is not looked at here, because the check after the last append asks the same
  // buffer.
  writeBlock(out, workstation.tap.filterStage);
  out.appendShortString(workstation.lastSpace);
  out.appendShortString(workstation.lastSubfolder);
  out.appendUInt8(workstation.editorFlagA ? 1 : 0);
  out.appendUInt8(toStoredSwap345(workstation.editorInt));
  out.appendDouble(workstation.previewLevel());
  if (out.failure()) {
    // Half a record would read back as settings nobody chose.
    out.release();
    traceLog("E:%s:%d\n", kWsSettingsWriterTag, __LINE__);
    return false;
  }
  return true;
}
