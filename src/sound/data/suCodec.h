#pragma once
// The common base of the sound source's binary codecs: the code
// translations between the internal values of an enumeration and the codes
// its records store. Every pair is virtual so that a derived codec could
// change a stored form; none does. A codec is stateless: made for one record
// or file and destroyed after it.

class suPartial;
class suTone;
class suWaveGen;

class suCodec {
public:
  suCodec();
  suCodec(const suCodec&) = delete;
  suCodec& operator=(const suCodec&) = delete;
  virtual ~suCodec();

  // The view-type code of the workstation's settings record. Writing:
  // 1 -> 1, 2 -> 2, 3 -> 5, 4 -> 3, 5 -> 4; reading the inverse. Any other
  // value maps to 0 ("none"), so an unknown stored code reads as 0.
  virtual int toStoredSwap345(int value) const;
  virtual int fromStoredSwap345(int stored) const;

  // A new wave generator of the kind code (1 spectrum, 2 noise, 3 basic
  // waveform, 4 PCM, 5 disc), the caller's; null for any other code and
  // without memory.
  virtual suWaveGen* createWaveGen(int kind) const;
  // A new tone of the kind code (1 PCM, 2 synthesizer), the caller's; null
  // for any other code and without memory.
  virtual suTone* createTone(int kind) const;
  // A new partial whose kind is the code (and level 1.0, as setKind
  // does), the caller's; null without memory.
  virtual suPartial* createFormatNode(int kind) const;
};
