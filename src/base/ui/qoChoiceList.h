#pragma once

#include <cstdint>

#include "qoPtrList.h"
#include "qoStr.h"

// One entry of a choice list: the value the program stores, the label the
// user sees, and whether it is the selected one.
class qoChoice {
public:
  qoChoice();
  virtual ~qoChoice();
  // A new copy, owned by the caller.
  virtual qoChoice* clone() const;
  virtual bool assign(const qoChoice& other);

  qoStr value;
  qoStr label;
  uint8_t selected;  // 0 or 1
};

// The choices behind a drop-down field, in the order added. Texts compare
// byte by byte; an integer operand is written with "%d" first, so the value
// text "05" does not match the number 5. Look-ups answer the first match.
class qoChoiceList {
public:
  qoChoiceList();
  // Copies go through assign.
  qoChoiceList(const qoChoiceList&) = delete;
  qoChoiceList& operator=(const qoChoiceList&) = delete;

  virtual ~qoChoiceList();
  // Deletes every entry and empties the title.
  virtual bool clear();
  // A new list with copies of the entries and the title; owned by the caller.
  virtual qoChoiceList* clone() const;
  virtual bool assign(const qoChoiceList& other);
  // Label first, value second. The entry stays owned by the list.
  virtual qoChoice* add(qoStr label, qoStr value, uint8_t selected);
  // The empty text when i is outside 0 .. count - 1.
  virtual qoStr valueAt(int i) const;
  virtual qoStr labelAt(int i) const;
  // Marks every entry that matches and clears every other flag.
  virtual bool selectByValue(qoStr value);
  virtual bool selectByLabel(qoStr label);
  // -1 when none.
  virtual int indexOfValue(int value) const;
  virtual int selectedIndex() const;
  // The empty text when none.
  virtual qoStr valueForLabel(qoStr label) const;
  virtual qoStr labelForValue(int value) const;

  int count() const { return entries.count(); }

  qoStr title;
  qoPtrList<qoChoice*> entries;  // owned
};
