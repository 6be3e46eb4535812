/*
 * Turns the rack's current device state into the byte sequence that suDeviceSetupReader takes
 * apart, so field order and conditions have to match on both sides. writeAll builds the module
 * section in a scratch buffer, then appends version, volume, that section, and the output and
 * input devices to out. Both formats go through appendFormat.
 */
#include "suDeviceSetupWriter.h"

#include "midiModule.h"
#include "midiModulePort.h"
#include "muiSlotMidi.h"
#include "qoByteBuffer.h"
#include "qoTrace.h"
#include "suRack.h"
#include "waveFormat.h"

static const char* const kDeviceWriterTag = "suDeviceSetupWriter";

// Module and port counts are stored in one byte.
static const int kMostInOneByte = 255;

// A slot without a module counts as having no ports, so its record is just the label and a zero
// count, and the entry loop never touches the null pointer.
static int portCountOf(const muiSlotMidi& module) {
  return module.module ? module.module->portCount() : 0;
}

suDeviceSetupWriter::suDeviceSetupWriter() {}

suDeviceSetupWriter::~suDeviceSetupWriter() {}

int suDeviceSetupWriter::writeModules(qoByteBuffer& out, const suRack& rack) {
  const int count = rack.moduleCount();
  // A count of 256 would be stored as 0 in its single byte, and a reader would take the records
  // after it for the next section.
  if (count > kMostInOneByte) {
    traceLog("E:%s:%d\n", kDeviceWriterTag, 1);
    return 10009;
  }
  // All port counts are checked before the first append; otherwise an oversized third module would
  // be noticed with two records already in out.
  for (int i = 0; i < count; ++i) {
    const muiSlotMidi* slot = rack.moduleSlotAt(i);
    if (slot && portCountOf(*slot) > kMostInOneByte) {
      traceLog("E:%s:%d\n", kDeviceWriterTag, 2);
      return 10009;
    }
  }
  out.appendUInt8(0);
  out.appendUInt8((unsigned int)count);
  for (int i = 0; i < count; ++i) {
    int result = writeModule(out, *rack.moduleSlotAt(i));
    if (result != 0) return result;
  }
  return 0;
}

int suDeviceSetupWriter::writeModule(qoByteBuffer& out, const muiSlotMidi& module) {
  const int count = portCountOf(module);
  // Checked again here because this method can also be called without writeModules.
  if (count > kMostInOneByte) {
    traceLog("E:%s:%d\n", kDeviceWriterTag, 3);
    return 10009;
  }
  out.appendUInt8(0);
  out.appendShortString(module.labelText());
  out.appendUInt8((unsigned int)count);
  for (int i = 0; i < count; ++i) {
    int result = writeEntry(out, *module.module->portAt(i), i);
    if (result != 0) return result;
  }
  return 0;
}

int suDeviceSetupWriter::writeEntry(qoByteBuffer& out, const midiModulePort& port, int index) {
  out.appendUInt8(0);
  out.appendUInt8((unsigned int)index & 0xFF);
  out.appendShortString(port.portName);
  return 0;
}

int suDeviceSetupWriter::writeOutputDevice(qoByteBuffer& out, const suRack& rack) {
  const int kind = encodeDeviceKind(rack.audioOutput.record.kind);
  out.appendUInt8(0);
  out.appendUInt8((unsigned int)kind);
  out.appendShortString(rack.audioOutput.record.deviceName);
  // The name is written for either kind, the format only for kind 1; the reader uses the same
  // condition to decide whether a format follows.
  return kind == 1 ? writeOutputFormat(out, rack.audioOutput.format) : 0;
}

// Version 1: frames per buffer in place of the length in milliseconds.
static int appendFormat(qoByteBuffer& out, const waveFormat& format) {
  out.appendUInt8(1);
  // The reader replaces this count with 3, but still reads the byte to reach the bits per sample.
  out.appendUInt8((unsigned int)format.bufferCount & 0xFF);
  out.appendUInt8((unsigned int)format.bitsPerSample & 0xFF);
  out.appendInt32(format.sampleRate);
  out.appendInt32(format.framesPerBuffer);
  return 0;
}

int suDeviceSetupWriter::writeOutputFormat(qoByteBuffer& out, const waveFormat& format) {
  return appendFormat(out, format);
}

int suDeviceSetupWriter::writeInputDevice(qoByteBuffer& out, const suRack& rack) {
  const int kind = encodeInputDeviceKind(rack.audioInput.record.kind);
  out.appendUInt8(0);
  out.appendUInt8((unsigned int)kind);
  out.appendShortString(rack.audioInput.record.deviceName);
  return kind == 1 ? writeInputFormat(out, rack.audioInput.format) : 0;
}

int suDeviceSetupWriter::writeInputFormat(qoByteBuffer& out, const waveFormat& format) {
  return appendFormat(out, format);
}

int suDeviceSetupWriter::writeAll(qoByteBuffer& out, const suRack& rack) {
  // The counts are checked on a scratch buffer first, so that a refused
  // block leaves nothing behind in out.
  qoByteBuffer modules;
  int result = writeModules(modules, rack);
  if (result != 0) return result;
  // Version 1 tells the reader that a single volume precedes the modules and that no audio volume
  // follows it.
  out.appendUInt8(1);
  out.appendDouble(rack.masterLevel.load());
  out.appendBytes(modules.data, modules.size);
  result = writeOutputDevice(out, rack);
  if (result == 0) result = writeInputDevice(out, rack);
  return result;
}
