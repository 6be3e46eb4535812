#pragma once
// The trial placement of one copied item in paste mode: where the copy
// would go (conductor flag or shown part position, bar, position, row, span
// length and row span). The item and the copy record stay the clipboard
// buffer's.

class qocClipItem;
class qocItem;

class qocPasteItem {
public:
  // Every value 0, no item, no copy record.
  qocPasteItem();
  qocPasteItem(const qocPasteItem&) = delete;
  qocPasteItem& operator=(const qocPasteItem&) = delete;

  virtual ~qocPasteItem();
  // Every field; the item and the copy record are shared. None when it
  // cannot be allocated.
  virtual qocPasteItem* clone() const;
  // Where the item would stand, by its own position rules for the part and
  // bar (the stored values without an item).
  virtual int placedX() const;
  virtual int placedRow() const;
  virtual int placedEndRow() const;

  // The score's index of the part the placement goes to: 0 for a conductor
  // copy, else the shown part's; -1 without the score or the shown part.
  int partIndex() const;

  int conductor;
  int partPosition;  // among the score's shown parts
  int bar;
  int tick;          // position in the bar
  int row;
  int extent;
  int rowSpan;
  qocItem* item;        // not owned: the copy record's
  qocClipItem* source;  // not owned
};
