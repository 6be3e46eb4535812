#pragma once
// The symbols of one printed part that are placed outside the note heads
// (tempo marks, voltas, dynamics, texts, lines and the like), filed by
// family for the whole score. The print service keeps one per printed
// part, at the part's index in its part list. Its buckets are filled by
// the engine's filing; so far it makes the placed objects for them. (The
// older print summary calls it the part staff.)

class qocItem;
class qocLayoutColumn;
class qocLayoutColumnValue;
class qocLayoutMark;
class qocLayoutSpan;
class qocLayoutSymbol;

class qocLayoutItemBank {
public:
  qocLayoutItemBank();
  qocLayoutItemBank(const qocLayoutItemBank&) = delete;
  qocLayoutItemBank& operator=(const qocLayoutItemBank&) = delete;
  virtual ~qocLayoutItemBank();

  // The makers hand the new object to the caller, who owns it. A symbol
  // and a mark need a column: none without one, or without memory.
  virtual qocLayoutSymbol* makeSymbol(int barIndex, qocLayoutColumn* column, qocItem* item);
  virtual qocLayoutMark* makeMark(int barIndex, qocLayoutColumn* column, qocItem* item);
  // None without memory.
  virtual qocLayoutSpan* makeSpan(int startBar, int endBar, qocLayoutColumn* startColumn,
                                  qocLayoutColumn* endColumn, qocItem* item);
  // The column-value maker: value (grid units) kept with its bar and
  // column. None without memory.
  virtual qocLayoutColumnValue* makeColumnValue(int barIndex, qocLayoutColumn* column, int value);
};
