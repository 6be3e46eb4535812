#pragma once

#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoStr.h"
#include "suGuiwItemDialog.h"

class qoCtrlEvent;

// The small modal dialog that asks for one time in milliseconds: a field
// "時間(ms)" with "OK" and "ｷｬﾝｾﾙ" under the caller's title. The caller
// calls edit, runs the dialog and reads value only when run answers 1
// (OK). The dialog checks no range: the caller does. Interface thread only.
class suGuiwTimeDialog : public suGuiwItemDialog {
public:
  enum {
    kTimeId = 101,
    kOkId = 102,
    kCancelId = 103,
  };

  // Value 0, drawn with its own colours until edit gives a look.
  suGuiwTimeDialog();
  ~suGuiwTimeDialog() override;
  // 200 wide; the look's height for one row. False without a look.
  bool preferredSize(int& width, int& height) override;

  // The four controls into the dialog's list with their captions and ids,
  // placed; then loadValues.
  bool buildItems() override;
  // The field shows the value as "%.02lf"; true.
  bool loadValues() override;
  // The label and field on the first row inside the look's margin, the
  // buttons. False without a look.
  bool placeItems() override;
  // Tested in the order OK, Cancel (pressed), field (opens the in-place
  // editor with its text). 1 when one was hit, else 0.
  int hitItem(qoCtrlEvent* event) override;
  // 101: the value becomes the text's number as qoStr::toDouble reads it;
  // false for other ids.
  bool onTextChanged(int id, qoStr text) override;
  // Once before run: style becomes the look (its own colours when null),
  // the title is text, or "音量の設定" when empty; milliseconds is stored;
  // loadValues. True.
  virtual bool edit(qoColorSet* style, qoStr text, double milliseconds);

  qoCtrlType1 timeLabel;  // "時間(ms)"
  qoCtrlType20 timeField;
  double value;           // milliseconds
};
