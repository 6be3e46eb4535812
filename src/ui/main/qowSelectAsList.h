#pragma once
// The numbered name list of the named-settings chooser (qowSelectAs): one
// row per name, "番号" (from 1) and "名称". A left press on a row posts
// code 2 with the row to the owner, a release code 3, a double click code
// 1000. Interface thread only.

#include "qoStrList.h"
#include "qowList.h"

class qowSelectAsList : public qowList {
public:
  enum { kRowPressed = 2, kRowReleased = 3, kRowDoubleClicked = 1000 };

  qowSelectAsList();
  ~qowSelectAsList() override;

  bool addColumns() override;
  int rowHeight() override;  // 18
  int rowCount() override;   // the names
  qoStr cellText(int columnId, int row) override;
  bool drawCell(qoDraw* cell, int width, int height, int columnId, int row, int align) override;
  bool onCellDoubleClick(int columnId, int row, int width, int height, int x, int y, int button,
                         int modifiers) override;
  int onRowPress(int row, int button, int modifiers) override;
  int onRowRelease(int row, int button, int modifiers) override;

  // The first row whose name equals text byte for byte becomes the
  // current row (-1 for none), shown and redrawn; answers it.
  virtual int selectName(qoStr text);

  qoStrList names;
  int current;  // -1 for none
};
