#pragma once
// A reference to one item of the score (the item under the pointer or the
// item picked for editing): where it is and the bar range drawn around it.

class qocItem;

class qocItemRef {
public:
  // No item, every index -1.
  qocItemRef();
  virtual ~qocItemRef();

  int row;
  int partIndex;
  int barIndex;
  qocItem* item;  // not owned; none when the reference is empty
  int firstBar;   // the bar range a span item is drawn over
  int lastBar;
};
