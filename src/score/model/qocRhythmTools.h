#pragma once
// The rhythm tools: note-value arithmetic that notes, rests, the score, the
// note grouping and the print layout share, and the default 4/4 time
// signature the note grouping falls back on. One program-wide service
// (createGlobal, instance()); lists are taken by value (the items are not
// owned). Interface thread only.
//
// Notes (type code 67) and rests (66) answer parameter 1 their note value
// (1 whole, 2, 4 ... 64), 2 their dots and 3 their tuplet number.

#include "qoPtrList.h"
#include "qocItemMenuList.h"

class qocItem;

class qocRhythmTools {
public:
  qocRhythmTools();
  qocRhythmTools(const qocRhythmTools&) = delete;
  qocRhythmTools& operator=(const qocRhythmTools&) = delete;

  virtual bool containsValue(qoPtrList<int> values, int value);
  // Every mark takes the nearest of the notes as its attachedNote (when
  // there is one and it is a note). True.
  virtual bool attachToNearestNotes(qoPtrList<qocItem*> notes, qoPtrList<qocItem*> marks);
  // The neighbour of item by row among the notes: the lower one (the one
  // before it in row order) unless the upper one is strictly nearer; none
  // when item has no neighbour.
  virtual qocItem* nearestNote(qoPtrList<qocItem*> notes, qocItem* item);
  // The first equal element's index; -1 when absent.
  virtual int indexOfValue(qoPtrList<int> values, int value);
  // Deletes the default time signature.
  virtual ~qocRhythmTools();
  // A new default time signature from "sig.44"; true.
  virtual bool resetDefaultSignature();
  // The value a note of value in a tuplet is drawn as (see displayValue).
  virtual signed char tupletDisplayValue(signed char value, signed char tuplet);
  // Note marks lose their note, then each takes the nearest note at its
  // position. True.
  virtual bool attachMarks(qoPtrList<qocItem*> items);
  // The product of the distinct tuplet numbers other than 1 of the notes
  // and rests in the list; 1 when there are none.
  virtual int tupletProduct(const qoPtrList<qocItem*>& items);
  // The sum of lengthNum of the notes and rests.
  virtual int totalDuration(const qoPtrList<qocItem*>& items);
  // The note value and tuplet with the largest product among the notes and
  // the rests in a tuplet; both 1 when none is above 1. True.
  virtual bool largestDivision(int& value, int& tuplet, const qoPtrList<qocItem*>& items);
  // Gives every note and rest its length in units of a whole note (unit)
  // and every item its onset; answers the voice's total length in units.
  virtual int layoutRhythm(const qoPtrList<qocItem*>& items, int unit);

  // The drawn value: tuplet 1 gives value; otherwise value shifted left by
  // k where 2^k <= tuplet < 2^(k+1) (tuplets outside 2..127 shift
  // nothing), and a result above 64 gives 0. Notes and rests share it.
  static signed char displayValue(signed char value, signed char tuplet);

  // None before createGlobal and after destroyGlobal.
  static qocRhythmTools* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  qocItem* defaultSignature;  // owned; none before the first reset
  qocItemMenuList menuList;   // empty; nothing here fills it
};
