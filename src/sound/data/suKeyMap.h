#pragma once
// One sound layer of an instrument of the built-in sound source: up to 128
// key nodes (one per recorded note) and, for every note 0 .. 127, the node
// that sounds when that note is played. The gaps between recorded notes are
// filled by the fill mode; two key-follow curves give gain and release by
// note, and the layer descriptor says which expression source the layer
// answers to. Slot order of the virtual operations is part of the contract.

#include <cstdint>

#include "qoPtrList.h"
#include "suKeyCurve.h"
#include "suKeyNoteTable.h"
#include "waveCurve.h"

class suFxSet;
class suKeyNode;
class suToneVoice;
class suWaveItem;
class suPerfItem;
class waveSample;

// Fill modes.
enum {
  // Every key in the range takes the nearest enabled node below or above.
  keyFillAll = 1,
  // Four spots per octave (C, E, G, A); every key takes its spot's node.
  keyFillCEGA = 2,
  // Only keys with an enabled node of their own sound.
  keyFillSpot = 3
};

// One key's assignment: the node that sounds for it (not owned; null is a
// silent key). A new item and a clone are both empty.
class suKeyNoteItem {
public:
  suKeyNoteItem();
  virtual ~suKeyNoteItem();

  // Does nothing; true.
  virtual bool reset();
  // Clears the node; reset runs too when flag is false.
  virtual bool init(bool flag);
  // An empty item; null without memory.
  virtual suKeyNoteItem* clone() const;

  suKeyNode* node;

private:
  suKeyNoteItem(const suKeyNoteItem&) = delete;
  suKeyNoteItem& operator=(const suKeyNoteItem&) = delete;
};

class suKeyMap {
public:
  // Empty, without items: init adds the 128 keys before use.
  suKeyMap();
  // clear, then the table deletes its nodes.
  virtual ~suKeyMap();

  // The three fills map the keys from the note table; each expects the keys
  // to be silent (rebuild clears them first).
  virtual bool fillSpot();
  virtual bool fillAll();
  virtual bool fillCEGA();
  // reset, then deletes every item.
  virtual bool clear();
  // clear, then one empty item per note 0 .. 127.
  virtual bool init();
  // Empty table (nodes deleted), mode keyFillAll, range 0 .. 127, default
  // curves; the items stay.
  virtual bool reset();
  // clear, then a clone of every node, one empty item per item of other, its
  // fill mode (which maps the keys), curves and layer descriptor. The key
  // range is 0 .. 127 whatever other's is.
  virtual bool copyFrom(const suKeyMap& other);
  // Null without memory.
  virtual suKeyMap* clone() const;

  // Passed on to the node of every key that holds one.
  virtual bool waveChanged(suWaveItem* wave);
  virtual bool dropWave(suWaveItem* wave);
  virtual bool dropRegion(waveSample* mark);
  virtual bool dropLink(suPerfItem* item);

  // Take item: answer it, or delete it and answer null when it cannot be
  // stored (index outside 0 .. count, or no memory).
  virtual suKeyNoteItem* appendItem(suKeyNoteItem* item);
  virtual suKeyNoteItem* insertItemAt(int32_t i, suKeyNoteItem* item);
  // Null outside 0 .. count - 1.
  virtual suKeyNoteItem* itemAt(int32_t i) const;
  // -1 when absent.
  virtual int32_t indexOfItem(const suKeyNoteItem* item) const;
  virtual bool deleteItem(suKeyNoteItem* item);
  // False when there is no item i.
  virtual bool deleteItemAt(int32_t i);
  // Clears item i's node (its own reset runs when flag is false); false when
  // there is no item i.
  virtual bool resetItem(int32_t i, bool flag);
  // Every key sounds node (null: every key silent).
  virtual bool mapAllKeys(suKeyNode* node);
  // False when there is no such key.
  virtual bool mapKey(int32_t note, suKeyNode* node);
  // Null when the key is silent or does not exist.
  virtual suKeyNode* nodeAtKey(int32_t note) const;
  // Removes the node of note from the table without deleting it and maps
  // the keys anew; answers the node, which the caller then owns (null when
  // the note held none).
  virtual suKeyNode* takeNote(int32_t note);
  // Stored as given, then the keys are mapped anew; an unknown mode leaves
  // every key silent.
  virtual bool setFillMode(int32_t mode);
  // Stored as given (the caller keeps 0 <= low <= high <= 127), then the
  // keys are mapped anew.
  virtual bool setKeyRange(int32_t low, int32_t high);
  // Silences every key, then the fill of the current mode.
  virtual bool rebuild();
  // The playback lookup: false for a note outside the key range, a missing
  // key or a silent key (the key-follow gain and release are written for a
  // silent key in range). Otherwise the request gets its fixed-pitch rule
  // (pitch 440.0 when fixed) and the node starts its voices.
  virtual bool prepareNote(suToneVoice* request);
  // Passed to every node of the table. True.
  virtual bool dropEffectSet(const suFxSet* set);

  // The request's note is its rootKey, its key-follow gain goes into gain2.
  suKeyNoteTable notes;
  int32_t fillMode;  // keyFillAll
  suKeyReleaseCurve releaseCurve;
  suKeyGainCurve gainCurve;
  int32_t lowNote;   // 0
  int32_t highNote;  // 127
  waveCurve layer;   // source 0, strength 3
  qoPtrList<suKeyNoteItem*> items;

private:
  suKeyMap(const suKeyMap&) = delete;
  suKeyMap& operator=(const suKeyMap&) = delete;
};
