#pragma once
// The running tremolo shapes of one voice: one shape per tremolo setting
// that the voice's frames (wave generators) or filter frames (formants)
// refer to. A shape is known by its setting's address (its `setting`
// field), which is what a frame stores as its tremolo reference. Shapes
// made from pitch-tracking settings take the pitch factor before every
// step; plain ones never do. The model's settings carry no tracking
// switch, so the loaders file every shape as plain; create keeps the
// choice for callers that have one.
// Prepare: loadFromFrames (or loadFromFrame / loadFromFramesAlt) once per
// voice. Process: step once per output sample; no allocation, no lock.
// Slot order of the virtual operations is part of the contract.

#include "qoPtrList.h"
#include "suOwnedList.h"
#include "suTremoloShape.h"

class suToneLayerSet;
class suToneTremolo;
class suWaveGen;

class suTremoloBank {
public:
  suTremoloBank();
  virtual ~suTremoloBank();
  suTremoloBank(const suTremoloBank&) = delete;
  suTremoloBank& operator=(const suTremoloBank&) = delete;

  // Empties the plain and tracking lists and deletes every shape. True.
  virtual bool clear();
  // Every shape back to its start phase. True.
  virtual bool resetAll();
  // Takes the shape; none (shape deleted, logged) outside 0 .. count.
  virtual suTremoloShape* insertAt(int index, suTremoloShape* mod);
  // The setting's shape for (sample rate, speed = frequency scale), filed
  // as tracking or plain and appended; none when the setting makes none.
  virtual suTremoloShape* create(bool tracking, suToneTremolo* setting, double rate, double scale);
  virtual suTremoloShape* append(suTremoloShape* mod);
  // None outside the list.
  virtual suTremoloShape* at(int index) const;
  // The first shape made from the setting id, or none (also for no id).
  virtual suTremoloShape* find(const suToneTremolo* id) const;
  virtual suTremoloShape* findPlain(const suToneTremolo* id) const;
  virtual suTremoloShape* findTracking(const suToneTremolo* id) const;
  // -1 when absent.
  virtual int indexOf(const suTremoloShape* mod) const;
  // Deletes the shape (out of the plain and tracking lists too); false
  // when there is none there.
  virtual bool deleteAt(int index);
  virtual bool deleteMod(suTremoloShape* mod);
  // clear; a shape for each tremolo setting the enabled frames refer to
  // (each setting once), then resetAll. False (logged) when the frames'
  // settings cannot be gathered; a shape that cannot be filed is logged
  // and left out.
  virtual bool loadFromFrames(const qoPtrList<suWaveGen*>& frames, double rate, double scale);
  virtual bool loadFromFrame(const suWaveGen* frame, double rate, double scale);
  // The same through the enabled filter frames' (formants') tremolo
  // references.
  virtual bool loadFromFramesAlt(const qoPtrList<suToneLayerSet*>& frames, double rate,
                                 double scale);
  // Every plain shape advances one sample; every tracking shape takes the
  // pitch factor p as its speed first. True.
  virtual bool step(double p);
  // Every shape takes p as its speed; 1.0.
  virtual double setPitchAll(double p);

  int count() const { return m_all.count(); }

private:
  // Files each setting of settings once (none already held) as plain.
  bool createEach(const qoPtrList<suToneTremolo*>& settings, double rate, double scale);
  suOwnedList<suTremoloShape> m_all;

public:
  qoPtrList<suTremoloShape*> plain;     // not owned
  qoPtrList<suTremoloShape*> tracking;  // not owned
};
