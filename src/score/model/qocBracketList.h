#pragma once
// The brackets of a score, in list order; the list owns them. The score
// keeps one; the bracket panel, the print layout and the undo history work
// on copies.

#include "qoPtrList.h"

class qocBracket;

class qocBracketList {
public:
  qocBracketList();
  qocBracketList(const qocBracketList&) = delete;
  qocBracketList& operator=(const qocBracketList&) = delete;

  virtual ~qocBracketList();
  // clear, then a clone of each of other's brackets; false when one cannot
  // be copied.
  virtual bool copyFrom(const qocBracketList& other);
  // None when it cannot be allocated.
  virtual qocBracketList* clone() const;
  // Deletes every bracket. True.
  virtual bool clear();
  // clear, then one square bracket "大括弧" with empty text over parts
  // 1..partCount - 1, joining bar lines. False when it cannot be allocated.
  virtual bool addDefault(int partCount);
  // False only for the list addDefault(partCount) makes (name aside).
  virtual bool isCustom(int partCount) const;
  virtual bool clearLayout();
  // Takes the bracket and appends it; answers it. None refused (the caller
  // keeps it): a null bracket or a list that cannot grow.
  virtual qocBracket* add(qocBracket* bracket);
  // Takes the bracket and inserts it at index clamped to 0..count.
  virtual qocBracket* insertAt(int index, qocBracket* bracket);
  // None outside the list.
  virtual qocBracket* at(int index) const;
  // Deletes the bracket there; false outside the list.
  virtual bool removeAt(int index);
  // -1 when absent.
  virtual int indexOf(const qocBracket* bracket) const;
  // By first part, then kind. True.
  virtual bool sort();
  // Places the shown brackets side by side for the unit (a drawing unit,
  // pixels) and answers the width they need, at least one unit.
  virtual int layout(int unit);
  // The first shown square bracket whose shown range overlaps first..last;
  // none.
  virtual qocBracket* enclosingBracket(int first, int last) const;

  int count() const { return brackets.count(); }

  qoPtrList<qocBracket*> brackets;  // owned
};
