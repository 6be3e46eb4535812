#pragma once
// One drum instrument of the drum parts of an older text score, as its
// "drum" section line gives it: which note it plays, where its heads sit
// on the staff and how they are drawn. Head, stem and mark start at the
// drum-map record's defaults; the reader sets them from the type.

#include "qoStr.h"

class qofDrumEntry {
public:
  qofDrumEntry();
  qofDrumEntry(const qofDrumEntry&) = delete;
  qofDrumEntry& operator=(const qofDrumEntry&) = delete;
  virtual ~qofDrumEntry();

  int note;           // MIDI note, 0
  int staffPosition;  // before the clef correction, 0
  int type;           // head style 0..5 as written, 0
  qoStr name;
  int partIndex;      // 0
  int head;           // 2
  int stem;           // -1 down, 1 up
  int instrumentKey;  // 0
  int audioNote;      // 0
  int index;          // place in its section, from 0
  int mark;           // 0; 1 or 2 drawn with the head
};
