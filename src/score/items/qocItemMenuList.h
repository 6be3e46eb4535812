#pragma once
// Item menus read from a text file: each a named grid of ready-made items
// made from their item texts by the item factory. Owned by the rhythm
// tools; empty until load.
//
// File: lines of at most 1024 bytes. A menu starts at a line whose first
// TAB-separated field is "menu", followed by the menu's id and key/value
// fields ("name", "wx", "wy", "cx", "cy") up to a ";" field or the line
// end; its body lines follow ("{" skipped, "}" or the file's end ends it),
// each entry line holding "ix", "iy" fields, a ";" field and the item's
// item text. Leading TABs of body lines are skipped. Log numbers: 69 a
// menu, 93 an entry that cannot be allocated; 1 (ours) a file that cannot
// be opened.

#include <cstdio>

#include "qoPtrList.h"
#include "qoStr.h"

class qocItemMenu;

class qocItemMenuList {
public:
  qocItemMenuList();
  qocItemMenuList(const qocItemMenuList&) = delete;
  qocItemMenuList& operator=(const qocItemMenuList&) = delete;

  // Reads one menu whose header words (after "menu") are rest and whose
  // body follows in file, and appends it. False after a failed allocation
  // (logged); the menu read so far is then dropped. Entries whose item text
  // text makes no item are dropped silently.
  virtual bool readMenu(FILE* file, qoStr rest);
  // Clears.
  virtual ~qocItemMenuList();
  // Deletes every menu with its entries and their items. True.
  virtual bool clear();
  // Clears, then reads every menu of the file; false (logged) when it
  // cannot be opened.
  virtual bool load(qoStr path);

  qoPtrList<qocItemMenu*> menus;  // owned, in file order
};
