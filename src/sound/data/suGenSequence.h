#pragma once
// The wave generators a PCM tone plays one after another, in order, owned
// by the sequence, with one current generator (the one whose loop the tone
// sustains, as last remembered). The tone forwards its pitch, its notices
// and its dirty marks here and has the sequence lay the generators out in
// time from their start times. Slot order of the virtual operations is
// part of the contract. Interface thread only.

#include <cstdint>

#include "qoPtrList.h"
#include "suOwnedList.h"

class suFxSet;
class suToneTremolo;
class suToneVibrato;
class suWaveGen;
class suWaveItem;
class waveSample;

class suGenSequence {
public:
  suGenSequence();
  suGenSequence(const suGenSequence&) = delete;
  suGenSequence& operator=(const suGenSequence&) = delete;
  // Deletes every generator.
  virtual ~suGenSequence();

  // No current generator; every generator deleted. True.
  virtual bool clear();
  // clear, then a clone of every generator of other that can be cloned.
  // Copying the sequence itself changes nothing. True.
  virtual bool copyFrom(const suGenSequence& other);
  // clear. True.
  virtual bool reset();
  // Every generator hands its base frequency on, then updateTimes.
  virtual bool refreshAll();
  // Every source's complement switch off; then the last enabled generator's
  // set to value when it reads a looped region of a reference wave. True.
  virtual bool markCurrent(unsigned char value);
  // current = lastEnabled. True.
  virtual bool rememberCurrent();
  // rememberCurrent; then a generator that is current stops being it.
  virtual bool forget(const suWaveGen* gen);
  // Sorts and times the generators; false when the last enabled one is the
  // current one. Otherwise the current one and the new candidate are marked
  // dirty (to be rendered again) and true; current itself stays.
  virtual bool switchCurrent();
  // Takes gen (null for null).
  virtual suWaveGen* append(suWaveGen* gen);
  // index 0 .. count; another index deletes gen and answers null.
  virtual suWaveGen* insertAt(int index, suWaveGen* gen);
  // Null outside 0 .. count - 1.
  virtual suWaveGen* at(int index) const;
  // -1 when absent.
  virtual int indexOf(const suWaveGen* gen) const;
  // removeAt(indexOf(gen)).
  virtual bool remove(const suWaveGen* gen);
  // Deletes the generator at index; false when there is none. A deleted
  // current generator stops being current.
  virtual bool removeAt(int index);
  // The list is not empty and gen is its last generator.
  virtual bool isLast(const suWaveGen* gen) const;
  // Empties list, then appends every enabled generator (not owned by it).
  virtual bool enabledInto(qoPtrList<suWaveGen*>& list) const;
  // Null when none is enabled.
  virtual suWaveGen* lastEnabled() const;
  // The first enabled generator at or after index; null when none.
  virtual suWaveGen* firstEnabledFrom(int index) const;
  // Every timeMs becomes trunc(timeMs x factor). True.
  virtual bool scaleStartTimes(double factor);
  // By timeMs, smallest first; equal times keep their order. True.
  virtual bool sortByStart();
  // seqStart of every generator from its time; seqGap the time to the next
  // one, 0.2 s for the last. True.
  virtual bool updateTimes();
  // scaledStart and scaledLength of the enabled generators on a time axis
  // scaled by factor: the first starts at its timeValue, the last lasts its
  // loop length. Disabled ones are left as they are. True.
  virtual bool layoutScaled(double factor);
  // The scaledLength of the generators before index n, summed.
  virtual double startOf(int n) const;
  // Every generator's base frequency, handed on to its partials. True.
  virtual bool setPitchAll(double hz);
  // Every generator's dirty mark. True.
  virtual bool activateAll(bool flag);
  virtual bool anyUsesAmpMod(const suToneTremolo* item) const;
  // The notices: each generator forgets the item. True.
  virtual bool dropAmpMod(const suToneTremolo* item);
  virtual bool anyUsesPitchMod(const suToneVibrato* item) const;
  virtual bool dropPitchMod(const suToneVibrato* item);
  virtual bool dropWave(const suWaveItem* wave);
  virtual bool dropRegion(const waveSample* region);
  virtual bool dropLink(const suFxSet* link);
  // For every generator i: record[3] = i, and a copy of record appended to
  // list when the generator is clipped. record[3] is -1 afterwards. False
  // when a copy cannot be had (the walk goes on).
  virtual bool collect(qoPtrList<void*>& list, int32_t record[4]);

  int count() const { return m_gens.count(); }

  suWaveGen* current;  // one of the list's generators, or null; not owned

private:
  suOwnedList<suWaveGen> m_gens;
};
