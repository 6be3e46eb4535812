#pragma once
// Reads the wave records that suWaveWriter writes, and every older form of
// them, into a wave's data. Every operation answers 0 or the first error
// (21, 22, 36 of the frames, 43 for a damaged record: a count or size the
// bytes left cannot hold, a stored double that is no finite number, a rate
// that is not positive) and stops there; a list reader leaves the element
// that failed in its list. Without a stream nothing is read and 0 is the
// answer. After a wave-data record the marks are held within the frames and
// the current mark and entry are taken by number (none outside their
// lists). Member of the object record reader. Slot order of the virtual
// operations is part of the contract.

#include "suCodec.h"

class qoMemReader;
class suWaveData;
class waveCurve;
class waveKeyInfo;
class waveSample;
class waveSampleList;
class waveSampleSet;
class waveSampleSetList;

class suWaveReader : public suCodec {
public:
  suWaveReader();
  ~suWaveReader() override;

  // The version-0 layout after its version byte: samples first, then the
  // old marks and the view and selection fields.
  virtual int readWaveDataV0(qoMemReader* in, suWaveData& wave) const;
  // Each stored mark is appended to marks, then read.
  virtual int readWaveMarks(qoMemReader* in, waveSampleList& marks) const;
  // The old list: a mark may carry a sample-set entry, appended to sets.
  virtual int readWaveMarksOld(qoMemReader* in, waveSampleList& marks,
                               waveSampleSetList& sets) const;
  virtual int readWaveMark(qoMemReader* in, waveSample& mark) const;
  virtual int readWaveMarkOld(qoMemReader* in, waveSample& mark, waveSampleSetList& sets) const;
  virtual int readSampleSets(qoMemReader* in, waveSampleSetList& sets) const;
  virtual int readSampleSet(qoMemReader* in, waveSampleSet& entry) const;
  // Pitch and transpose go through the setters (0.5 .. 20000 Hz, -48 .. 48);
  // version 0 leaves the transpose as it was.
  virtual int readKeyInfo(qoMemReader* in, waveKeyInfo& info) const;
  virtual int readWaveCurve(qoMemReader* in, waveCurve& curve) const;
  // Format, file reference and frames. pitch takes the stored pitch of a
  // version-0 record, else 440. An outside file that does not load leaves
  // a silent wave with the load error in the reference, and 0.
  virtual int readSamplesAndRef(qoMemReader* in, suWaveData& wave, double& pitch) const;
  // Any version of the wave-data record.
  virtual int readWaveData(qoMemReader* in, suWaveData& wave) const;

private:
  // The frames record into wave, whose format is already set; its marks
  // and view stay.
  int readFrames(qoMemReader* in, suWaveData& wave) const;
};
