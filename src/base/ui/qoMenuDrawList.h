#pragma once

#include "qoPtrList.h"
#include "qoStr.h"

// One owner-drawn menu item. Its address is the item data Windows hands back
// with WM_MEASUREITEM and WM_DRAWITEM, so it must not move while the menu
// lives (the list holds pointers).
class qoMenuDrawItem {
public:
  explicit qoMenuDrawItem(int id);
  virtual ~qoMenuDrawItem();

  int id;
  qoStr text;
  int value;  // the owner's number for the item (the icon index when drawn); 0 by default
};

// The owned owner-drawn item records of a popup menu (log tag
// "qoMenuDrawList").
class qoMenuDrawList {
public:
  qoMenuDrawList();
  qoMenuDrawList(const qoMenuDrawList&) = delete;
  qoMenuDrawList& operator=(const qoMenuDrawList&) = delete;

  virtual ~qoMenuDrawList();

  // Deletes every item.
  virtual bool clear();
  // A new item with the id, the empty text and value 0, appended; null and
  // error 34 when it cannot be allocated.
  virtual qoMenuDrawItem* add(int id);
  // The first item with the id, or null.
  virtual qoMenuDrawItem* find(int id);

  int count() const { return items_.count(); }
  qoMenuDrawItem* at(int i) const { return items_.get(i); }

private:
  qoPtrList<qoMenuDrawItem*> items_;
};
