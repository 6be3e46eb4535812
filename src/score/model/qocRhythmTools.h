#pragma once
// The rhythm tools: note-value arithmetic that notes, rests, the score and
// the note grouping share. One program-wide service (createGlobal,
// instance()); its operations keep no state, and lists are taken by value
// (the items are not owned). Interface thread only.

#include "qoPtrList.h"

class qocItem;

class qocRhythmTools {
public:
  qocRhythmTools();
  qocRhythmTools(const qocRhythmTools&) = delete;
  qocRhythmTools& operator=(const qocRhythmTools&) = delete;
  virtual ~qocRhythmTools();

  // The product of the distinct tuplet numbers other than 1 of the notes
  // and rests (type codes 67 and 66) in the list; 1 when there are none.
  virtual int tupletProduct(qoPtrList<qocItem*> items);

  // None before createGlobal and after destroyGlobal.
  static qocRhythmTools* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();
};
