#pragma once
// The edit cursor: where the next item goes (shown part position, part and
// bar index, tick and row) and the current input item, which it owns.

class qocItem;

class qocCursor {
public:
  qocCursor();
  qocCursor(const qocCursor&) = delete;
  qocCursor& operator=(const qocCursor&) = delete;

  // Deletes the input item.
  virtual ~qocCursor();
  // Moves the input item by position units and rows; true.
  virtual bool moveItem(int dx, int dy);

  int partPosition;  // position of the part among the shown parts
  int partIndex;
  int barIndex;
  int tick;
  int row;
  qocItem* item;  // the input item, owned; none outside input mode
};
