#pragma once
// The modal dialog "ラベルの設定" in which the user edits one module slot's
// label: a text field and the check box that hands the label to automatic
// assignment. A manual label another slot uses is refused with an
// information box and the dialog stays open; an empty field means the
// module's short name. The caller calls setup, runs the dialog and after
// OK reads result. Interface thread only.

#include "muiLabelRecord.h"
#include "qoStrList.h"
#include "qoWinDialog.h"

class muiWinLabel : public qoWinDialog {
public:
  enum { kLabelTextId = 1003, kLabelEditId = 1002, kAutoCheckId = 1004 };

  muiWinLabel();
  ~muiWinLabel() override;
  // Title, edit text and check box from result; the edit field is disabled
  // while the box is checked.
  bool onInitDialog(HWND dialog) override;
  // 1: ends with IDOK when validate agrees; 2: IDCANCEL; a click on the
  // box enables or disables the edit field. Others are not handled.
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;

  // result from the controls (an empty text becomes the short name); a
  // manual label in otherLabels shows the information box and answers
  // false.
  bool validate() override;
  // Whether otherLabels holds the text.
  virtual bool isUsed(qoStr text);
  // result copies the record; otherLabels takes every rack slot's label
  // that differs from it; the dialog is laid out. True.
  virtual bool setup(const muiLabelRecord& record, qoStr moduleName, qoStr shortName);
  // The prepared dialog, modal over parent; true on OK.
  virtual bool run(HWND parent);

  muiLabelRecord result;
  qoStr moduleName;
  qoStr shortName;
  qoStrList otherLabels;
};
