#pragma once
// A temperament: how far each of the twelve pitch classes (0 C .. 11 B)
// deviates from equal temperament, with the reference pitch of A and the
// tonic the tables are laid out against. The score owns one for playback
// tuning. This holds the values and their derived tables; editing, ratios
// and the temperament files come with the temperament panel.

#include "qoStr.h"

class qocTemper {
public:
  // The values of reset.
  qocTemper();
  qocTemper(const qocTemper&) = delete;
  qocTemper& operator=(const qocTemper&) = delete;

  virtual ~qocTemper();
  // Equal temperament ("平均律", every deviation 0, A at 440 Hz, tonic C),
  // then recompute. True.
  virtual bool reset();
  // The stored values of other (not the derived tables). True.
  virtual bool copyFrom(const qocTemper& other);
  // absoluteCents = 100 x index + cents; frequency = hz x 2^((absolute
  // cents - 900) / 1200). True.
  virtual bool recompute();

  qoStr name;
  qoStr secondName;
  double cents[12];  // deviation of each pitch class, in cents
  int muls[12];      // numerator of a frequency ratio (0 none)
  int divs[12];      // denominator of a frequency ratio (0 no ratio)
  int storedKey;
  double hz;         // reference frequency of A
  unsigned char flag;  // the owner's; not stored in files
  double centRange;  // 0.01 .. 100, for the chart
  double waveHz;     // 0.01 .. 100, for the chart
  int key;           // the tonic, pitch class 0..11
  double absoluteCents[12];  // derived
  double frequency[12];      // derived, in Hz
};
