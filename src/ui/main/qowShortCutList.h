#pragma once
// The list of the shortcut list dialog (qowShortCut): one row per key
// binding of the keyboard shortcut table, read-only: "Ctrl +" and "Shift +"
// where the binding has them, the key's name and the bound command's name
// (empty for a binding without a command). It shows a copy of the table's
// binding list (the objects stay the table's). Its row notifications are
// those of the other list windows (press 2, release 3, double click 5).
// Interface thread only.

#include "qoPtrList.h"
#include "qowList.h"

class qocShortcutBinding;

class qowShortCutList : public qowList {
public:
  enum { kRowPressed = 2, kRowReleased = 3, kRowDoubleClicked = 5 };
  enum { kCtrlColumn = 0, kShiftColumn = 1, kKeyColumn = 2, kCommandColumn = 3 };

  qowShortCutList();
  ~qowShortCutList() override;

  bool addColumns() override;
  int rowHeight() override;  // 30
  int rowCount() override;   // the bindings
  qoStr cellText(int columnId, int row) override;
  bool drawCell(qoDraw* cell, int width, int height, int columnId, int row, int align) override;
  bool onCellDoubleClick(int columnId, int row, int width, int height, int x, int y, int button,
                         int modifiers) override;
  int onRowPress(int row, int button, int modifiers) override;
  int onRowRelease(int row, int button, int modifiers) override;

  // The table's bindings from now on; empty without a table. True.
  virtual bool takeBindings();

  qoPtrList<qocShortcutBinding*> bindings;  // not owned
};
