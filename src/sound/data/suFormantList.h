#pragma once
// The formants of a tone, each owned by the list, kept in insertion order
// until sorted by start time. The list lays them out on the formants' own
// time axis and on the scaled axis of a rendered duration, and passes the
// tone's tremolo, vibrato and pitch changes on to every formant.
// Interface thread.

#include <cstdint>

#include "qoPtrList.h"
#include "suOwnedList.h"

class suToneLayerSet;
class suToneTremolo;
class suToneVibrato;

class suFormantList {
public:
  suFormantList();
  // Deletes every formant.
  virtual ~suFormantList();
  suFormantList(const suFormantList&) = delete;
  suFormantList& operator=(const suFormantList&) = delete;

  // Deletes every formant. True.
  virtual bool clear();
  // clear, the two bytes, then a clone of every formant of the other in
  // order (one that cannot be cloned is skipped, logged, and false
  // answered). The clones still refer to the other tone's settings' clones
  // until each is remapped (suToneLayerSet::remapReferences).
  virtual bool copyFrom(const suFormantList& other);
  // As clear. True.
  virtual bool clearAll();
  // Every formant's refresh, then layoutTimes. True.
  virtual bool refreshAll();
  virtual suToneLayerSet* append(suToneLayerSet* formant);
  // Takes the formant; outside 0 .. count it is deleted (logged) and null
  // answered.
  virtual suToneLayerSet* insertAt(int index, suToneLayerSet* formant);
  // Null outside 0 .. count - 1.
  virtual suToneLayerSet* at(int index) const;
  // -1 when absent.
  virtual int indexOf(const suToneLayerSet* formant) const;
  // Remove and delete; false when absent.
  virtual bool remove(suToneLayerSet* formant);
  virtual bool removeAt(int index);
  // The list is not empty and the formant is its last element.
  virtual bool isLast(const suToneLayerSet* formant) const;
  // Empties target, which does not own, and appends the enabled formants in
  // order. False (logged) when target cannot grow.
  virtual bool collectEnabled(qoPtrList<suToneLayerSet*>& target) const;
  virtual bool anyEnabled() const;
  // Every start time = trunc(ms x x), kept within the int32 range (NaN
  // gives 0). True.
  virtual bool scaleStartTimes(double x);
  // By start time in milliseconds; equal times keep their order. True.
  virtual bool sort();
  // Own axis, over every formant: each start is its start time (the first
  // at 0), each length reaches the next one's start time, the last one's is
  // 0.2 s. True.
  virtual bool layoutTimes();
  // Scaled axis, over the enabled formants: the first starts at 0, each
  // next at its start time x x, each length reaches the next scaled start,
  // the last one's is 0. Nothing without an enabled formant. True.
  virtual bool layoutScaled(double x);
  // Sum of the scaled lengths of formants 0 .. n - 1 (n kept to the count).
  virtual double scaledOffset(int n) const;
  // The largest scaled start of the enabled formants; 0.0 without any.
  virtual double maxScaledStart() const;
  // Some formant uses the setting (its own reference, a filter partial or a
  // group).
  virtual bool usesAmpMod(const suToneTremolo* setting) const;
  // Every formant drops its references to the setting. True.
  virtual bool dropAmpMod(const suToneTremolo* setting);
  virtual bool usesPitchMod(const suToneVibrato* setting) const;
  virtual bool dropPitchMod(const suToneVibrato* setting);
  // Every formant's setFrequency (its groups' band sets regenerate). True.
  virtual bool setFrequencies(double hz);
  // Every formant's scalePitch. True.
  virtual bool scalePitch(double factor);

  int count() const { return m_items.count(); }

  // Kept and copied for the tone editor; 0 after construction.
  int8_t byte1;
  int8_t byte2;

private:
  suOwnedList<suToneLayerSet> m_items;
};
