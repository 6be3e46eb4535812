/*
 * Applies a device settings block to the rack in one forward pass. readAll sets the volume, then
 * runs the module, output and input sections in that order, each starting where the one before
 * stopped, and the first nonzero result ends the pass. Fields are read and checked before they
 * change the rack, so a section cut short leaves the earlier ones applied. Both device directions
 * share readDevice and readFormat.
 */
#include "suDeviceSetupReader.h"

#include "midiModule.h"
#include "midiModulePort.h"
#include "muiAudioChoiceList.h"
#include "muiSelOutInfo.h"
#include "muiSlotMidi.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "suRack.h"
#include "waveFormat.h"

static const char* const kDeviceReaderTag = "suDeviceSetupReader";

// The block ends early.
static const int kBlockCut = 10005;

// One check serves a whole run of reads, so it relies on the failed flag staying set once a read
// runs short. The number passed as line only tells the call sites apart in the log.
static int cutUnlessRead(const qoMemReader& in, int line) {
  if (!in.failed) return 0;
  traceLog("E:%s:%d\n", kDeviceReaderTag, line);
  return kBlockCut;
}

suDeviceSetupReader::suDeviceSetupReader() {}

suDeviceSetupReader::~suDeviceSetupReader() {}

int suDeviceSetupReader::readModules(qoMemReader& in, suRack& rack) {
  in.readUInt8();  // module section version: one form
  const int count = in.readUInt8();
  for (int i = 0; i < count; ++i) {
    int result = readModule(in, rack);
    if (result != 0) return result;
  }
  return cutUnlessRead(in, 1);
}

int suDeviceSetupReader::readModule(qoMemReader& in, suRack& rack) {
  in.readUInt8();  // record version: one form
  const qoStr label = in.readShortString();
  const muiSlotMidi* slot = rack.findModuleSlot(label);
  midiModule* module = slot ? slot->module : nullptr;
  const int count = in.readUInt8();
  // Entries are read even when no module matched the label, because the next record begins only
  // after the last of them.
  for (int i = 0; i < count; ++i) {
    int result = readEntry(in, module);
    if (result != 0) return result;
  }
  return cutUnlessRead(in, 2);
}

int suDeviceSetupReader::readEntry(qoMemReader& in, midiModule* module) {
  in.readUInt8();  // entry version: one form
  const int index = in.readUInt8();
  const qoStr name = in.readShortString();
  int result = cutUnlessRead(in, 3);
  if (result != 0) return result;
  midiModulePort* port = module ? module->portAt(index) : nullptr;
  if (port) port->setPortName(name);
  return 0;
}

int suDeviceSetupReader::readDevice(qoMemReader& in, suRack& rack, bool input) {
  in.readUInt8();  // section version: one form
  const int stored = in.readUInt8();
  const int kind = input ? decodeInputDeviceKind(stored) : decodeDeviceKind(stored);
  const qoStr name = in.readShortString();
  int result = cutUnlessRead(in, 4);
  if (result != 0) return result;
  const muiAudioChoiceList& list = input ? rack.audioInChoices : rack.audioOutChoices;
  const muiSelOutInfo* found = list.find(kind, name);
  if (input)
    rack.chooseAudioInDevice(found);
  else
    rack.chooseAudioOutDevice(found);
  if (!found) {
    // A device that is gone stays the choice by kind and name.
    muiSelOutInfo& choice = input ? static_cast<muiSelOutInfo&>(rack.audioInput.record) : rack.audioOutput.record;
    // Must come after the choose call, which resets the record when given null; the other order
    // would lose the stored kind and name.
    choice.kind = kind;
    choice.deviceName = name;
  }
  // Whether a format follows depends on the kind alone: it is in the block, and has to be
  // consumed, even when the device was not found.
  if (kind != 1) return 0;
  return input ? readInputFormat(in, rack.audioInput.format) : readOutputFormat(in, rack.audioOutput.format);
}

int suDeviceSetupReader::readOutputDevice(qoMemReader& in, suRack& rack) {
  return readDevice(in, rack, false);
}

int suDeviceSetupReader::readFormat(qoMemReader& in, waveFormat& format) {
  const int version = in.readUInt8();
  in.readUInt8();  // the stored buffer count: every device gets 3
  const int bits = in.readUInt8();
  const int rate = in.readInt32();
  const int length = in.readInt32();  // version 0: milliseconds; 1: frames
  int result = cutUnlessRead(in, 5);
  if (result != 0) return result;
  // A rate or length of 0 or less would divide by nothing later: the
  // default stands in for it.
  const waveFormat defaults;
  format.sampleRate = rate > 0 ? rate : defaults.sampleRate;
  // The rate is set before this because a duration gives a frame count only at a known rate. In
  // version 0 a stored 500 is passed on as 0.5 seconds; in version 1 it means 500 frames.
  if (length <= 0)
    format.setFrames(defaults.framesPerBuffer);
  else if (version >= 1)
    format.setFrames(length);
  else
    format.setFramesForDuration(length / 1000.0);
  format.bitsPerSample = bits == 8 || bits == 16 ? bits : 16;
  format.bufferCount = 3;
  format.updateTypeCode();
  return 0;
}

int suDeviceSetupReader::readOutputFormat(qoMemReader& in, waveFormat& format) {
  return readFormat(in, format);
}

int suDeviceSetupReader::readInputDevice(qoMemReader& in, suRack& rack) {
  return readDevice(in, rack, true);
}

int suDeviceSetupReader::readInputFormat(qoMemReader& in, waveFormat& format) {
  return readFormat(in, format);
}

// Below 0 and no number give 0.0, above 1 gives 1.0, as the fader's own.
static double faderLevel(double level) {
  // The negated test also catches NaN, which fails every comparison; a plain level < 0.0 would let
  // it through to the return below.
  if (!(level >= 0.0)) return 0.0;
  return level > 1.0 ? 1.0 : level;
}

int suDeviceSetupReader::readAll(qoMemReader& in, suRack& rack) {
  const int version = in.readUInt8();
  const double midiVolume = in.readDouble();
  // Only version 0 has this second double; reading it for version 1 would start the module section
  // at the wrong byte.
  const double audioVolume = version == 0 ? in.readDouble() : 0.0;
  int result = cutUnlessRead(in, 6);
  if (result != 0) return result;
  rack.masterLevel.store(faderLevel(midiVolume));
  // The first block kept the built-in sound source's volume here.
  if (version == 0) rack.setAudioLevel(audioVolume, 1.0);
  result = readModules(in, rack);
  if (result == 0) result = readOutputDevice(in, rack);
  if (result == 0) result = readInputDevice(in, rack);
  return result;
}
