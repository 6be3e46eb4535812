#pragma once
// Files the items of one part bar by bar for the print layout, on copies
// it makes of them, so that printing never changes the score. The print
// service keeps one per printed part, at the part's index in its part
// list, and sets the part right after making it. Filing comes with the
// engine's bar pass; here the sorter is made, given its part and deleted.

#include "qoPtrList.h"

class qocItem;
class qocPart;

class qocLayoutItemSorter {
public:
  // No part; no previous bar (-1).
  qocLayoutItemSorter();
  qocLayoutItemSorter(const qocLayoutItemSorter&) = delete;
  qocLayoutItemSorter& operator=(const qocLayoutItemSorter&) = delete;
  virtual ~qocLayoutItemSorter();

  // The chord builders' two tests on the note keys (type 59) they take:
  // the first a key at the current position on the row of one of the
  // slice's notes, the second any other key at the current position.
  virtual bool takesNoteKey(const qocItem* item) const;
  virtual bool takesStrayNoteKey(const qocItem* item) const;
  // The first note of notes whose start row is row; none.
  virtual qocItem* noteAtRow(int row) const;

  qocPart* part;  // not owned
  int previousBarNumber;
  int currentPosition;  // grid units: the slice the chord builders read
  int attackPosition;
  bool barStarted;

  // What the part layout's chord builders read of the current slice. The
  // items are the sorter's copies; a part layout keeps pointers to them.
  qoPtrList<qocItem*> noteKeys;       // type 59 of the bar; builders remove what they take
  qoPtrList<qocItem*> attacks;        // type 31 at the current position
  qoPtrList<qocItem*> notes;          // type 67 of the slice
  qoPtrList<qocItem*> rests;          // type 66 of the slice
  qocItem* clef;                      // type 57, or none
  qocItem* partKey;                   // type 58, or none
  qoPtrList<qocItem*> timeSignature;  // at most one type 6 item
  qocItem* arpeggio;                  // type 30, or none
  qocItem* tremolo;                   // type 29, or none
  qocItem* multiRest;                 // type 65, or none
};
