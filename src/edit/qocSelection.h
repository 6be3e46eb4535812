#pragma once
// The items selected in select mode. The score owns them; the selection
// only refers to them.

#include "qoPtrList.h"

class qocItem;
class qocScorePositionBase;

class qocSelection {
public:
  qocSelection();
  qocSelection(const qocSelection&) = delete;
  qocSelection& operator=(const qocSelection&) = delete;

  virtual ~qocSelection();
  // Moves every selected item by position units and rows; true.
  virtual bool moveSelected(int dx, int dy);
  // Forgets every selected item; true.
  virtual bool clear();
  // Forgets the lyric entry wherever it is selected; true.
  virtual bool forgetLyric(const qocScorePositionBase* entry);

  qoPtrList<qocItem*> items;  // not owned
  qoPtrList<qocScorePositionBase*> lyrics;  // not owned
};
