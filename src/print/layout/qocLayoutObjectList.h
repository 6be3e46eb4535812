#pragma once
// The line-mark list of an item bank: the lyric lines of a printed line,
// one group per key (the lane of its syllables).

#include <windows.h>

#include "qoPtrList.h"

class qoDraw;
class qocBarLayout;
class qocDrawFontVect;
class qocLayoutItemRef;
class qocLayoutLyricLine;

class qocLayoutObjectList {
public:
  qocLayoutObjectList();
  qocLayoutObjectList(const qocLayoutObjectList&) = delete;
  qocLayoutObjectList& operator=(const qocLayoutObjectList&) = delete;
  // Deletes the groups.
  virtual ~qocLayoutObjectList();

  virtual bool clear();
  virtual bool clearSlurs();
  virtual bool clearExtenders();
  // The reference's placement joins the group of its lane, made when
  // missing. False without memory.
  virtual bool addMark(qocLayoutItemRef* reference);
  // None without memory.
  virtual qocLayoutLyricLine* addGroup(int key);
  virtual qocLayoutLyricLine* findGroup(int key) const;
  // By key, then each group's syllables.
  virtual bool sortGroups();
  // Each group's syllables, slurs, then extenders, at y + its baseline.
  virtual bool drawGroups(qoDraw* target, const qoPtrList<qocBarLayout*>& bars, int x, int y,
                          int width, int style, qocDrawFontVect& font, COLORREF colour);

  qoPtrList<qocLayoutLyricLine*> groups;  // owned
};
