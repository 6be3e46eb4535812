#pragma once
// The object that sounds when a key map assigns it to a key: it knows its
// pitch and sample rate and, on a note request, starts the voices that
// render the note. The base itself never sounds; the sampled node and the
// node set derive from it (kinds 1 and 3), the baked main node (kind 2)
// too. Slot order of the virtual operations is part of the contract.

#include <cstdint>

#include "qoPtrList.h"

class suToneVoice;
class waveCurve;
class waveSample;
class suWaveItem;
class suWaveList;
class suPerfItem;
class suPerfItemList;
class suBakeProgress;
class suTemperament;
class suFxSet;

class suKeyNode {
public:
  suKeyNode();
  virtual ~suKeyNode();

  // A new node of kind 1 (sampled), 2 (main) or 3 (set) with its defaults;
  // null for any other kind. The caller owns it.
  static suKeyNode* createOfKind(int32_t kind);
  // A node of the kind pitched at the table's frequency of note and
  // finished. Null (logged) for an unknown kind or a note outside 0..127,
  // which has no frequency. The caller owns it.
  static suKeyNode* createForNote(int32_t kind, int note, const suTemperament& temperament);

  // Copies the base fields; the derived kinds clear themselves, copy their
  // own data and finish.
  virtual bool copyFrom(const suKeyNode& other);
  // A new node of the same class holding a copy; null when out of memory.
  virtual suKeyNode* clone() const;

  // Notices broadcast by the owners when something a node may refer to
  // changes or goes away. The base refers to nothing.
  virtual bool waveChanged(suWaveItem* wave);
  virtual bool dropWave(suWaveItem* wave);
  virtual bool validateWaves(suWaveList* waves);
  virtual bool dropRegion(waveSample* mark);
  virtual bool dropLink(suPerfItem* item);
  virtual bool validateLinks(suPerfItemList* items);

  // Limited to 0.5 .. 20000 Hz.
  virtual bool setPitch(double hz);
  virtual double getPitch() const;
  virtual bool revalidate();
  // Work units that baking needs.
  virtual int32_t size() const;
  virtual bool bake(suBakeProgress* progress);
  virtual bool bakeIfNeeded(suBakeProgress* progress);
  // Recomputes the derived data after a change.
  virtual bool finish();
  // Starts the voices of a note into the request's layers.
  virtual bool prepare(suToneVoice* request, const waveCurve* layerRef);
  virtual double tuneRatio() const;
  // Length in frames.
  virtual int32_t length() const;
  // Not limited: a baked node's pitch may leave the settable range.
  virtual bool scalePitch(double factor);
  virtual bool collect(qoPtrList<void*>& list, int32_t record[4]);
  virtual bool relay1(int32_t a, int32_t b, int32_t c);
  virtual bool relay2(int32_t a, int32_t b, int32_t c);
  // An effect set of the instrument goes away: what plays through it lets
  // go of it. The base refers to none. True.
  virtual bool dropEffectSet(const suFxSet* set);

  int32_t kind;
  double sampleRate;
  int32_t bits;
  double pitch;
  // The node plays speed times as fast at its own pitch.
  double speed;
  bool fixedPitch;
  double releaseTime;  // seconds
  bool enabled;
  bool collectFlag;
  // The node's fixedPitch replaces the request's.
  bool ownPitchRule;
  // The node's releaseTime replaces the request's.
  bool ownRelease;

protected:
  suKeyNode(const suKeyNode&) = delete;
  suKeyNode& operator=(const suKeyNode&) = delete;
  // Base fields only, kind excepted: a node keeps the kind of its class,
  // whatever it copies. What copyFrom of every kind starts with.
  void copyBase(const suKeyNode& other);
};
