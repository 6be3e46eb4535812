#pragma once
// A reference to one item of a part: the selection keeps one per selected
// item or span item, the edit manager one for the item under the pointer
// and one for the picked item. The item stays the score's.

class qocItem;

class qocItemRef {
public:
  // reset.
  qocItemRef();
  virtual ~qocItemRef();
  // A new reference with every field copied; none when it cannot be
  // allocated.
  virtual qocItemRef* clone() const;
  // Every field 0, no item. True.
  virtual bool reset();
  // reset, then the item with its own position and row, its cached span
  // length and row offset (0 for a point item) and the indices. The flags
  // stay 0. True.
  virtual bool set(qocItem* item, int rowIndex, int partIndex, int barIndex, int firstBar,
                   int lastBar);

  int rowIndex;   // 0 for the conductor part, else the part's place in the shown parts
  int partIndex;  // 0 for the conductor part
  int barIndex;   // a span item's start bar
  int position;   // position units in the bar
  int row;
  int spanLength;     // a span item: start to end in position units across bars
  int spanRowOffset;  // a span item: end row less start row
  qocItem* item;      // not owned; none for an empty reference
  unsigned char startSelected;  // a span item's start lies in the rectangle
  unsigned char endSelected;
  unsigned char startOnPage;    // a span item's start lies on the selection's page
  unsigned char endOnPage;
  int firstBar;  // the page that holds the item (edit manager's references)
  int lastBar;
};
