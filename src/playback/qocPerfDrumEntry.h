#pragma once
// The channels a performer plays notes through besides its main channel:
// one per drum definition of a drum part and one per variation of a normal
// part, each with what selects it for a note. The performer owns them.

#include "qoStr.h"
#include "qocPartChannel.h"

class qocPerfDrumEntry {
public:
  // No drum (index -1, key -1), a normal head, the upper voice.
  qocPerfDrumEntry();
  qocPerfDrumEntry(const qocPerfDrumEntry&) = delete;
  qocPerfDrumEntry& operator=(const qocPerfDrumEntry&) = delete;
  virtual ~qocPerfDrumEntry();

  int partNumber;    // the part's number; the builder searches by it
  int drumIndex;     // in the part's drum list; -1 none
  int row;           // staff row of the drum
  int head;          // note-head code
  int voice;         // -1 upper, 1 lower
  int articulation;  // 0 plays every articulation
  int mode;          // how voice must agree with the note's direction: 1 or 2
  int key;           // MIDI key; -1 none
  int headIndex;     // the definition's note-head index
  qocPartChannel channel;  // bound to the drum definition
};

class qocPerfVariationEntry {
public:
  qocPerfVariationEntry();
  qocPerfVariationEntry(const qocPerfVariationEntry&) = delete;
  qocPerfVariationEntry& operator=(const qocPerfVariationEntry&) = delete;
  virtual ~qocPerfVariationEntry();

  int partNumber;
  qoStr name;               // empty: applies without a selection
  int variationNumber;
  int headFilter;           // note-head kind; 0 any
  int articulationFilter;   // articulation mode; 0 any
  qocPartChannel channel;   // bound to the variation
};
