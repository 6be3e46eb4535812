#pragma once
// A self-contained copy of a PCM tone's settings and generators, kept for
// undo and for the editors' comparisons: it lives apart from any tone and
// owns everything it holds, including private copies of its generators'
// reference waves (its clear deletes them). It keeps no start delay, loop
// switches, collect flag, tone group or loop length; restoring gives the
// tone no delay and leaves the others as its clear made them. Slot order of the virtual
// operations is part of the contract.

#include <cstdint>

#include "qoStr.h"
#include "suBreakCurve.h"
#include "suEnvelope.h"
#include "suFormantList.h"
#include "suGenSequence.h"
#include "suTremoloList.h"
#include "suVibratoList.h"

class suPcmTone;
class suWaveList;

class suPcmToneSnapshot {
public:
  // Enabled, 440 Hz, the defaults of a new tone's curves, empty lists.
  suPcmToneSnapshot();
  suPcmToneSnapshot(const suPcmToneSnapshot&) = delete;
  suPcmToneSnapshot& operator=(const suPcmToneSnapshot&) = delete;
  // clear, then the members.
  virtual ~suPcmToneSnapshot();

  // Deletes the generators' reference-wave copies, then empties the curves
  // and lists. True.
  virtual bool clear();
  // clear, then copies of other's fields and lists, re-linked to this
  // snapshot's tremolos and vibratos, each reference wave a new private
  // copy. False when something could be copied only in part.
  virtual bool copyFrom(const suPcmToneSnapshot& other);
  // A new snapshot holding a copy; null without memory.
  virtual suPcmToneSnapshot* clone() const;
  // tone cleared, its start delay 0, then given this snapshot's settings
  // and copies of its lists, re-linked to the tone's tremolos and vibratos; a reference wave
  // not in waves (the snapshot's own copies never are) is cloned into
  // waves and becomes the generator's. False for a null tone, or when
  // something could be copied only in part or waves cannot take a copy
  // (that generator then has no reference wave).
  virtual bool restoreInto(suWaveList* waves, suPcmTone* tone) const;

  // Takes the tone's settings and copies of its lists, each reference wave
  // a private copy (makeSnapshot). False as copyFrom.
  bool takeFrom(const suPcmTone& tone);

  uint8_t enabled;
  qoStr name;
  double referenceFrequency;
  double baseFrequency;
  uint8_t fixedPitch;
  int32_t transpose;
  double fineTune;
  double gain;
  suEnvelope envelope;
  suBreakCurve pitchCurve;
  suFormantList formants;
  suGenSequence generators;
  suTremoloList tremolos;
  suVibratoList vibratos;

private:
  // Copies of the lists, re-linked here; every reference wave replaced by
  // a private clone. False when something could be copied only in part.
  bool copyLists(const suEnvelope& env, const suBreakCurve& curve, const suFormantList& forms,
                 const suGenSequence& gens, const suTremoloList& trems, const suVibratoList& vibs);
  // Deletes the private reference-wave copies and detaches them.
  void deleteWaveCopies();
};
