/*
 * Turns a wave into one run of bytes appended to the caller's stream, in a fixed field order.
 * writeWaveData is the outermost call: it nests the marks, the samples or file reference, and the
 * sample sets between its own view and selection fields. Every record and list opens with a
 * version byte or a zero. A nonzero result stops the calling operation at once and passes up
 * unchanged, while the bytes already appended stay, so the stream then ends in a partial record.
 */
#include "suWaveWriter.h"

#include "qoByteBuffer.h"
#include "qoTrace.h"
#include "suWaveData.h"
#include "waveCurve.h"
#include "waveKeyInfo.h"
#include "waveSample.h"
#include "waveSampleList.h"
#include "waveSampleSet.h"
#include "waveSampleSetList.h"

suWaveWriter::suWaveWriter() {}

suWaveWriter::~suWaveWriter() {}

// The count goes out before the loop, so a mark that fails midway leaves a list shorter than its
// announced count. An empty list is still three bytes: the zero and a 16-bit count of 0.
int suWaveWriter::writeWaveMarks(qoByteBuffer* out, const waveSampleList& marks) const {
  if (!out) return 0;
  out->appendUInt8(0);
  out->appendUInt16(static_cast<unsigned int>(marks.count()));
  for (int i = 0; i < marks.count(); ++i) {
    const int result = writeWaveMark(out, *marks.at(i));
    if (result) return result;
  }
  return 0;
}

// The append order is the record's layout, so moving or inserting a field changes the format that
// kMarkVersion stands for. The key information and the curve come last, each with its own leading
// byte.
int suWaveWriter::writeWaveMark(qoByteBuffer* out, const waveSample& mark) const {
  if (!out) return 0;
  out->appendUInt8(kMarkVersion);
  out->appendUInt8(mark.active);
  out->appendShortString(mark.name);
  out->appendUInt8(mark.locked);
  out->appendInt32(mark.startFrame);
  out->appendInt32(mark.endFrame);
  out->appendInt32(mark.loopStart);
  out->appendUInt8(mark.hasEnd);
  out->appendUInt8(mark.looped);
  out->appendUInt8(mark.crossfadeLoop);
  out->appendUInt8(mark.editorFlag);
  // The time is asked of the mark through a call, while the frame positions above are stored as
  // plain fields.
  out->appendDouble(mark.timeSeconds());
  const int result = writeKeyInfo(out, mark.keyInfo);
  if (result) return result;
  return writeWaveCurve(out, mark.curve);
}

int suWaveWriter::writeSampleSets(qoByteBuffer* out, const waveSampleSetList& sets) const {
  if (!out) return 0;
  out->appendUInt8(0);
  out->appendUInt16(static_cast<unsigned int>(sets.count()));
  for (int i = 0; i < sets.count(); ++i) {
    const int result = writeSampleSet(out, *sets.at(i));
    if (result) return result;
  }
  return 0;
}

// Has no nested record and so answers 0 throughout; the result lets writeSampleSets treat it as
// writeWaveMarks treats a mark.
int suWaveWriter::writeSampleSet(qoByteBuffer* out, const waveSampleSet& entry) const {
  if (!out) return 0;
  out->appendUInt8(kSampleSetVersion);
  out->appendUInt8(entry.enabled);
  out->appendInt32(entry.beatIndex);
  // Enumerated values pass through a toStored mapping before they become a byte, here and in the
  // curve and sample records; writing the raw member would bypass the stored numbering.
  out->appendUInt8(static_cast<unsigned int>(toStoredKeep8Else4(entry.beatUnit)));
  out->appendDouble(entry.tempo);
  out->appendDouble(entry.endTempo);
  out->appendUInt8(entry.tempoChange);
  out->appendUInt8(entry.keptByte);
  out->appendShortString(entry.name);
  out->appendUInt8(entry.editorFlag);
  out->appendInt32(entry.position);
  return 0;
}

// The transposition is the one signed byte here, so it can be negative; the root key goes out
// unsigned.
int suWaveWriter::writeKeyInfo(qoByteBuffer* out, const waveKeyInfo& info) const {
  if (!out) return 0;
  out->appendUInt8(kKeyInfoVersion);
  out->appendUInt8(info.hasRootKey);
  out->appendUInt8(static_cast<unsigned int>(info.rootKey));
  out->appendUInt8(info.followPitch);
  out->appendDouble(info.rootFrequency);
  out->appendDouble(info.fineTune);
  out->appendInt8(info.transpose);
  return 0;
}

int suWaveWriter::writeWaveCurve(qoByteBuffer* out, const waveCurve& curve) const {
  if (!out) return 0;
  out->appendUInt8(0);
  out->appendUInt8(curve.enabled);
  out->appendUInt8(static_cast<unsigned int>(toStoredSwapPairs(curve.controller)));
  out->appendUInt8(static_cast<unsigned int>(toStoredKeep123E(curve.shape)));
  out->appendDouble(curve.breakPoint);
  out->appendDouble(curve.peakValue);
  out->appendDouble(curve.startValue);
  out->appendDouble(curve.endValue);
  out->appendDouble(curve.curvature1);
  out->appendDouble(curve.curvature2);
  return 0;
}

int suWaveWriter::writeSamplesAndRef(qoByteBuffer* out, const suWaveData& wave) const {
  if (!out) return 0;
  out->appendUInt8(kSamplesVersion);
  out->appendUInt8(static_cast<unsigned int>(toStoredKeep10(wave.typeCode)));
  out->appendDouble(wave.sampleRate);
  // The mapped kind is both written to the record and tested below, so the stored byte and the
  // presence of frames cannot disagree.
  const int kind = toStoredKeep12I(wave.fileRef.external);
  // Tested before the kind and path are appended. A path of 255 bytes passes; one of 256 stops
  // here, with the version, type code and sample rate already in the stream.
  if (wave.fileRef.path.length() > 255) {
    traceLog("E:%s:%d\n", "suWaveWriter", __LINE__);
    return kTextTooLong;
  }
  out->appendUInt8(static_cast<unsigned int>(kind));
  out->appendShortString(wave.fileRef.path);
  out->appendUInt8(wave.fileRef.normalize ? 1 : 0);
  out->appendDouble(wave.fileRef.level);
  // Only a wave held in its outside file leaves its frames out; the reader
  // expects frames for every other kind.
  if (kind == 1) return 0;
  return writeWaveRaw(out, wave);
}

// Each current number follows the list it belongs to: the mark number after the marks, the set
// number after the sets.
int suWaveWriter::writeWaveData(qoByteBuffer* out, const suWaveData& wave) const {
  if (!out) return 0;
  out->appendUInt8(kWaveDataVersion);
  int result = writeWaveMarks(out, wave.marks);
  if (result) return result;
  out->appendInt16(wave.currentMarkNumber());
  out->appendUInt8(wave.flagA);
  out->appendUInt8(wave.fixedFormat);
  out->appendUInt8(static_cast<unsigned int>(toStoredKeep11(wave.zoom)));
  out->appendInt32(wave.viewStart);
  out->appendInt32(wave.viewWidth);
  out->appendUInt8(wave.selection.cursorShown ? 1 : 0);
  out->appendInt32(wave.selection.cursorPosition);
  // Both selection positions are written even when hasSelection is false, which keeps this stretch
  // of the record the same size in either case.
  out->appendInt32(wave.selection.position(1));
  out->appendInt32(wave.selection.position(2));
  out->appendUInt8(wave.selection.hasSelection ? 1 : 0);
  result = writeSamplesAndRef(out, wave);
  if (result) return result;
  out->appendUInt8(wave.externalFlag);
  result = writeSampleSets(out, wave.sets);
  if (result) return result;
  out->appendInt16(wave.currentSetNumber());
  return 0;
}
