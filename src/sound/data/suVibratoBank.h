#pragma once
// The running vibrato shapes of one voice: one shape per vibrato setting
// that the voice's frames (wave generators) or filter frames (formants)
// refer to, known by its setting's address (its `setting` field). A shape
// offers the position offset in samples (its centreOffset, never
// negative) and pitchRatio (depth) as the factor for a depth. As with the
// tremolo bank the loaders file every shape as plain.
// Prepare: loadFromFrames (or loadFromFrame / loadFromFramesAlt) once per
// voice. Process: step once per output sample; no allocation, no lock.
// Slot order of the virtual operations is part of the contract.

#include "qoPtrList.h"
#include "suOwnedList.h"
#include "suVibratoShape.h"

class suToneLayerSet;
class suToneVibrato;
class suWaveGen;

class suVibratoBank {
public:
  suVibratoBank();
  virtual ~suVibratoBank();
  suVibratoBank(const suVibratoBank&) = delete;
  suVibratoBank& operator=(const suVibratoBank&) = delete;

  // Empties the plain and tracking lists and deletes every shape. True.
  virtual bool clear();
  // Every shape back to its start. True.
  virtual bool resetAll();
  // Takes the shape; none (shape deleted, logged) outside 0 .. count.
  virtual suVibratoShape* insertAt(int index, suVibratoShape* mod);
  // The setting's shape made from the five values (sample rate, scale,
  // pitch, speed, ratio: the frame voice passes rate, rate, 1.0, scale,
  // scale), filed as tracking or plain and appended; none when the
  // setting makes none.
  virtual suVibratoShape* create(bool tracking, suToneVibrato* setting, double a, double b,
                                 double c, double d, double e);
  virtual suVibratoShape* append(suVibratoShape* mod);
  // None outside the list.
  virtual suVibratoShape* at(int index) const;
  // The first shape made from the setting id, or none (also for no id).
  virtual suVibratoShape* find(const suToneVibrato* id) const;
  virtual suVibratoShape* findPlain(const suToneVibrato* id) const;
  virtual suVibratoShape* findTracking(const suToneVibrato* id) const;
  // -1 when absent.
  virtual int indexOf(const suVibratoShape* mod) const;
  // Deletes the shape (out of the plain and tracking lists too); false
  // when there is none there.
  virtual bool deleteAt(int index);
  virtual bool deleteMod(suVibratoShape* mod);
  // clear; a shape for each vibrato setting the enabled frames refer to
  // (each setting once), then resetAll. True; false (logged) when a list
  // cannot grow.
  virtual bool loadFromFrames(const qoPtrList<suWaveGen*>& frames, double a, double b, double c,
                              double d, double e);
  virtual bool loadFromFrame(const suWaveGen* frame, double a, double b, double c, double d,
                             double e);
  // The same through the filter frames' (formants') vibrato references.
  virtual bool loadFromFramesAlt(const qoPtrList<suToneLayerSet*>& frames, double a, double b,
                                 double c, double d, double e);
  // Every plain and tracking shape advances one sample. True.
  virtual bool step();

  int count() const { return m_all.count(); }

private:
  bool createEach(const qoPtrList<suToneVibrato*>& settings, double a, double b, double c,
                  double d, double e);
  suOwnedList<suVibratoShape> m_all;

public:
  qoPtrList<suVibratoShape*> plain;     // not owned
  qoPtrList<suVibratoShape*> tracking;  // not owned
};
