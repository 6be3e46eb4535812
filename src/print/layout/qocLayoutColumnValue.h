#pragma once
// A value the item sorter lists for a chord column (one of its tick
// values), kept with the bar and the column it belongs to. Made by the
// item bank's column-value maker; the chord that lists it deletes it.

class qocLayoutColumn;

class qocLayoutColumnValue {
public:
  qocLayoutColumnValue(int barIndex_, qocLayoutColumn* column_, int value_)
      : barIndex(barIndex_), column(column_), value(value_) {}
  virtual ~qocLayoutColumnValue() {}

  int barIndex;
  qocLayoutColumn* column;  // not owned
  int value;                // grid units
};
