#pragma once
// A value table: names the values of a module parameter, each item
// pairing a value with its display text, in source order until sorted.
// Controls find a table by its name.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefTableItem {
public:
  mdefTableItem();
  mdefTableItem(int number, qoStr text);
  mdefTableItem(const mdefTableItem&) = delete;
  mdefTableItem& operator=(const mdefTableItem&) = delete;
  virtual ~mdefTableItem();

  // Number and text of other. True.
  virtual bool assign(const mdefTableItem& other);
  // None (logged) when it cannot be made.
  virtual mdefTableItem* clone() const;

  int number;  // the value
  qoStr text;
};

class mdefTable {
public:
  mdefTable();
  explicit mdefTable(qoStr name);
  mdefTable(const mdefTable&) = delete;
  mdefTable& operator=(const mdefTable&) = delete;
  // Deletes the items.
  virtual ~mdefTable();

  // Every item deleted, in list order. True.
  virtual bool deleteAll();
  // The items held so far deleted, then other's name and a clone of each
  // of its items in order. False (logged) when a clone cannot be made;
  // the items cloned so far stay.
  virtual bool assign(const mdefTable& other);
  // By number, then by text (bytes unsigned, a prefix first). True.
  virtual bool sortItems();
  // None (logged) when the item cannot be made or, for insertNew, the
  // index lies outside 0 .. count.
  virtual mdefTableItem* appendNew(int number, qoStr text);
  virtual mdefTableItem* insertNew(int index, int number, qoStr text);
  // None outside the list.
  virtual mdefTableItem* get(int index) const;
  // The first item of that number; none when absent.
  virtual mdefTableItem* findByNumber(int number) const;
  // The item removed and deleted; false when index is outside the list.
  virtual bool removeAt(int index);
  // The first position holding item; -1 when absent.
  virtual int indexOf(const mdefTableItem* item) const;
  // One above the largest item number, never below 0.
  virtual int nextNumber() const;
  // The text of the item at that position (not of that value: see
  // findByNumber); empty outside the list.
  virtual qoStr textAt(int index) const;

  // One line of the table's block in the source: the value as a decimal
  // number (0 when it is none) and its text, separated by tabs. Every
  // line makes an item, an empty one value 0 with an empty text. The new
  // item; none (logged) when it cannot be made.
  virtual mdefTableItem* appendSourceLine(const char* line);

  qoPtrList<mdefTableItem*> items;  // owned
  qoStr name;
};
