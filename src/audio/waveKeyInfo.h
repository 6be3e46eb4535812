#pragma once

#include <cstdint>

#include "qoStr.h"

class waveKeyTuning;

// A sample's root pitch: the key it was recorded at, its frequency, and
// whether it follows the pitch of the note that plays it.
class waveKeyInfo {
public:
  waveKeyInfo();
  virtual ~waveKeyInfo();

  // No root key, key 69, not following, 440 Hz, no transpose or fine tune.
  virtual bool reset();
  virtual bool copyFrom(const waveKeyInfo& other);
  // A new record holding a copy (the caller owns it); null without memory.
  virtual waveKeyInfo* clone() const;
  // Kept within 0.5 .. 20000 Hz; a value that does not compare is 0.5.
  virtual bool setRootFrequency(double hz);
  // Kept within -48 .. 48 semitones.
  virtual bool setTranspose(int32_t semitones);
  virtual bool setFineTune(double semitones);
  // 2^((transpose + fineTune) / 12).
  virtual double pitchFactor() const;
  // Following the pitch: pitchFactor() x rootFrequency; else noteHz.
  virtual double frequencyFor(double noteHz) const;
  // noteHz / frequencyFor(noteHz); 1.0 when not following, or when the
  // root is no positive frequency (a ratio that large would play nothing).
  virtual double ratioFor(double noteHz) const;
  // "069:A4" style text of the root key; empty without a root key.
  virtual qoStr rootKeyName() const;
  // The root frequency becomes the tuning's frequency of rootKey (within
  // the setter's limits) and the fine tune 0.
  virtual bool tuneToKey(const waveKeyTuning& tuning);
  // Not limited: after a rate change the root moves with the frames.
  virtual bool scaleRootFrequency(double factor);

  unsigned char hasRootKey;
  int32_t rootKey;
  unsigned char followPitch;
  double rootFrequency;
  int32_t transpose;
  double fineTune;
};
