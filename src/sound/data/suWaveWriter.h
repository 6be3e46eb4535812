#pragma once
// Writes the wave records of the sound source: a wave's data with its marks,
// their key information and curves, its sample-set entries, its view and
// selection, and its frames or the reference to the outside WAVE file that
// holds them. Member of the object record writer; one record per call.
// Every operation answers 0 (nothing a writer does can fail here); without a
// stream nothing happens. Slot order of the virtual operations is part of
// the contract.

#include "suCodec.h"

class qoByteBuffer;
class suWaveData;
class waveCurve;
class waveKeyInfo;
class waveSample;
class waveSampleList;
class waveSampleSet;
class waveSampleSetList;

class suWaveWriter : public suCodec {
public:
  // Record versions written.
  static const int kWaveDataVersion = 3;
  static const int kMarkVersion = 3;
  static const int kKeyInfoVersion = 1;
  static const int kSampleSetVersion = 1;
  static const int kSamplesVersion = 1;

  suWaveWriter();
  ~suWaveWriter() override;

  // Byte 0, unsigned 16-bit count, then each mark's record.
  virtual int writeWaveMarks(qoByteBuffer* out, const waveSampleList& marks) const;
  virtual int writeWaveMark(qoByteBuffer* out, const waveSample& mark) const;
  // Byte 0, unsigned 16-bit count, then each entry's record.
  virtual int writeSampleSets(qoByteBuffer* out, const waveSampleSetList& sets) const;
  virtual int writeSampleSet(qoByteBuffer* out, const waveSampleSet& entry) const;
  virtual int writeKeyInfo(qoByteBuffer* out, const waveKeyInfo& info) const;
  virtual int writeWaveCurve(qoByteBuffer* out, const waveCurve& curve) const;
  // Format and file reference; the frames follow unless the wave is held
  // in its outside file (reference kind 1). A path over 255 bytes is not
  // cut: 46 (kTextTooLong), nothing of the field written.
  virtual int writeSamplesAndRef(qoByteBuffer* out, const suWaveData& wave) const;
  // The whole wave-data record of the current version.
  virtual int writeWaveData(qoByteBuffer* out, const suWaveData& wave) const;
};
