/*
 * Keeps one export's settings, stores them as a byte record inside a tagged file, and derives the
 * render block length from them. reset, copyFrom and a successful loadFile all finish in
 * recompute, because blockFrames depends on the rate, the accuracy choice and the rack's present
 * state. It is never stored or copied. Code that sets sampleRate or highAccuracy directly must
 * call recompute itself before using blockFrames.
 */
#include "qocWaveExportSettings.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "qoByteBuffer.h"
#include "qoFileSafeWrite.h"
#include "qoFileTyped.h"
#include "qoMemReader.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "suRack.h"

static const char* const kWaveSettingsTag = "qocWaveExportSettings";
static const char kWaveSettingsMagic[qocWaveExportSettings::magicBytes] = "QOMV-SAVE-WAVE";

qocWaveExportSettings::qocWaveExportSettings() {
  reset();
}

qocWaveExportSettings::~qocWaveExportSettings() {}

// The order and widths must match readRecord, as nothing in the record names its fields. It takes
// 1 + 4 + 1 + 4 + 4 + 1 = 15 bytes. The channel count, fallbackMs and blockFrames are not stored.
int qocWaveExportSettings::writeRecord(qoByteBuffer& buffer) const {
  buffer.appendUInt8(0);
  buffer.appendUInt32((unsigned int)sampleRate);
  buffer.appendUInt8((unsigned int)bits);
  buffer.appendUInt32((unsigned int)leadingSeconds);
  buffer.appendUInt32((unsigned int)trailingSeconds);
  buffer.appendInt8(highAccuracy);
  if (buffer.failure()) {
    traceLog("E:%s:%d\n", kWaveSettingsTag, __LINE__);
    return 1;
  }
  return 0;
}

// Assigns the fields while reading, so a short record leaves them partly overwritten; loadFile
// answers a failure with reset.
int qocWaveExportSettings::readRecord(qoMemReader& reader) {
  reader.readUInt8();
  sampleRate = (int)reader.readUInt32();
  bits = reader.readUInt8();
  leadingSeconds = (int)reader.readUInt32();
  trailingSeconds = (int)reader.readUInt32();
  highAccuracy = (int8_t)reader.readByte();
  return reader.failed ? 1 : 0;
}

bool qocWaveExportSettings::reset() {
  channels = 2;
  sampleRate = 44100;
  bits = 16;
  fallbackMs = 1000;
  highAccuracy = 1;
  leadingSeconds = 0;
  trailingSeconds = 5;
  blockFrames = 0;
  return recompute();
}

bool qocWaveExportSettings::copyFrom(const qocWaveExportSettings& other) {
  leadingSeconds = other.leadingSeconds;
  trailingSeconds = other.trailingSeconds;
  sampleRate = other.sampleRate;
  bits = other.bits;
  fallbackMs = other.fallbackMs;
  highAccuracy = other.highAccuracy;
  return recompute();
}

bool qocWaveExportSettings::saveFile(qoStr path) const {
  // The record is built in its own buffer because its length goes into the file ahead of it: 15
  // magic bytes, 1 version byte, 4 length bytes, then the record.
  qoByteBuffer record;
  qoByteBuffer file;
  if (writeRecord(record) != 0) return false;
  file.appendBytes(kWaveSettingsMagic, magicBytes);
  file.appendUInt8(fileVersion);
  file.appendUInt32((unsigned int)record.size);
  file.appendBytes(record.data, record.size);
  if (file.failure()) {
    traceLog("E:%s:%d\n", kWaveSettingsTag, __LINE__);
    return false;
  }
  // A failed write keeps the settings saved before.
  if (!fileWriteBlockSafely(path, file.data, file.size)) {
    traceLog("E:%s:%d\n", kWaveSettingsTag, __LINE__);
    return false;
  }
  return true;
}

bool qocWaveExportSettings::loadFile(qoStr path) {
  // Gives the fields a file does not carry their defaults; for version 0 that includes
  // highAccuracy, which stays 1.
  reset();
  FILE* file = std::fopen(path.text(), "rb");
  if (!file) return false;
  char magic[magicBytes];
  bool ok = fileReadAll(file, magic, magicBytes) && std::memcmp(magic, kWaveSettingsMagic, magicBytes) == 0;
  const int version = ok ? fileReadByte(file) : -1;
  if (ok && version == 1) {
    // The stored length is the file's word only: it must lie within it.
    const unsigned int length = (unsigned int)fileReadInt32(file);
    const long long left = fileBytesLeft(file);
    // A negative stored value turns into a huge unsigned one and fails here. The 1 MiB cap bounds
    // the allocation and keeps the int casts below in range.
    ok = length <= (unsigned long long)left && length < (1u << 20);
    std::vector<unsigned char> payload(ok ? length : 0);
    ok = ok && fileReadAll(file, payload.data(), (int)length);
    if (ok) {
      // Bytes after the known fields are ignored, so a payload longer than the record still loads.
      qoMemReader reader(payload.data(), (int)length);
      ok = readRecord(reader) == 0;
    }
  } else if (ok && version == 0) {
    double rate = 0.0;
    // 17 bytes are the rate as a double (8), the depth (1) and the two times (4 each).
    ok = fileBytesLeft(file) >= 17 && fileReadAll(file, &rate, 8);
    bits = fileReadByte(file);
    leadingSeconds = fileReadInt32(file);
    trailingSeconds = fileReadInt32(file);
    // Converting an out-of-range double to int is undefined, and NaN fails both comparisons;
    // either becomes 0, which offersRate refuses below.
    sampleRate = rate >= 0.0 && rate < 2147483647.0 ? (int)rate : 0;
  } else {
    ok = false;
  }
  std::fclose(file);
  if (ok && (!offersRate(sampleRate) || !offersBits(bits))) ok = false;
  if (!ok) {
    traceLog("E:%s:%d\n", kWaveSettingsTag, __LINE__);
    reset();
    return false;
  }
  // Version 0 as well: the block must follow the rate just read.
  return recompute();
}

double qocWaveExportSettings::framesForMs(int ms) const {
  // The cast comes first so that the product is a double: 96000 Hz times 30000 ms would overflow
  // an int.
  return (double)sampleRate * ms / 1000.0;
}

bool qocWaveExportSettings::recompute() {
  // The workstation renders any block its buses hold, and the export sizes
  // them to blockFrames: its block size is the block it renders in now,
  // its real-time block the output device's.
  suRack* rack = suRack::instance();
  const int blockSize = rack ? rack->workstation.framesOf(1) : 0;
  // A missing rack also gives 0, so rack is not null past this return.
  if (blockSize <= 0) {
    blockFrames = (int)framesForMs(fallbackMs);
    return true;
  }
  const int limit = highAccuracy ? blockSize : rack->audioOutput.blockFrames();
  // Caps a block at one second of sound: at 11025 Hz a limit of 16384 gives 11025 frames.
  blockFrames = sampleRate < limit ? sampleRate : limit;
  return true;
}

bool qocWaveExportSettings::offersRate(int rate) {
  return rate == 96000 || rate == 48000 || rate == 44100 || rate == 22050 || rate == 11025;
}

bool qocWaveExportSettings::offersBits(int value) {
  return value == 24 || value == 16 || value == 8;
}
