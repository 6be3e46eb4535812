#pragma once
// The list of the module selection dialog: one row per definition of the
// rack's definition set, its short name under "ﾗﾍﾞﾙ" and its name under
// "音源名". It tells its parent of a left press on a row (code 2, posted),
// a release (code 3, posted) and a double click (code 5, sent), each with
// the row; setting the source reports code 2 with row -1.

#include "muiWinList.h"

class mdefSet;

class muiModuleList : public muiWinList {
public:
  enum { kRowPressed = 2, kRowReleased = 3, kRowDoubleClicked = 5 };

  muiModuleList();
  ~muiModuleList() override;

  // The base reset, then the two columns, both left-aligned.
  bool reset() override;
  int rowHeight() override;
  // The set's record count; 0 without a set.
  int rowCount() override;
  bool drawCell(qoDraw* cell, int width, int height, int columnId, int row,
                int alignment) override;
  bool onCellDoubleClick(int columnId, int row, int width, int height, int x, int y, int button,
                         int keys) override;
  // Answers 0 so the cell hooks still run.
  int onRowPress(int row, int button, int keys) override;
  // Answers 1: handled.
  int onRowRelease(int row, int button, int keys) override;

  // The set to show (not owned); the list scrolls to the top, selects
  // nothing and reports code 2 with row -1.
  virtual bool setSource(mdefSet* set);
  // Selects the first row whose record's name is the text and shows it;
  // none when no record has that name.
  virtual bool selectByName(qoStr text);

  mdefSet* source;  // not owned; none
};
