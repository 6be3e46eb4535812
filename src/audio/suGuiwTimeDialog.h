#pragma once

#include <windows.h>

#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType3.h"
#include "qoStr.h"
#include "qoWinDialogStd.h"

class qoCtrlEvent;
class qoDraw;
class qoWin;

// The small modal dialog that asks for one time in milliseconds: a field
// "時間(ms)" with "OK" and "ｷｬﾝｾﾙ" under the caller's title. The caller
// calls edit, runs the dialog and reads value only when run answers 1
// (OK). The dialog checks no range: the caller does. Interface thread only.
class suGuiwTimeDialog : public qoWinDialogStd {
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
  // buildItems.
  bool onBuildContent() override;
  // drawItems.
  bool drawContent(qoDraw& draw) override;
  // hitItem.
  int controlsPointerDown(qoCtrlEvent* event) override;
  // onItemCommand for a control's own report; the in-place editor's
  // notifications (with a code) pass by.
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  // onTextChanged.
  int controlsEditedText(qoWin* window, int id, qoStr text) override;

  // The four controls into the dialog's list with their captions and ids,
  // placed; then loadValues.
  virtual bool buildItems();
  // The field shows the value as "%.02lf".
  virtual bool loadValues();
  // The label and field on the first row inside the look's margin; OK and
  // Cancel at the bottom right. False without a look.
  virtual bool placeItems();
  // Every control at offset 0, 0; true.
  virtual bool drawItems(qoDraw& draw);
  // Tested in the order OK, Cancel (pressed), field (opens the in-place
  // editor with its text). 1 when one was hit, else 0.
  virtual int hitItem(qoCtrlEvent* event);
  // 102 accepts, 103 cancels; false for other ids.
  virtual bool onItemCommand(int id);
  // 101: the value becomes the text's number as qoStr::toDouble reads it;
  // false for other ids.
  virtual bool onTextChanged(int id, qoStr text);
  // The value is what changed: loadValues.
  virtual bool markChanged();
  // Ends the dialog with OK; true.
  virtual bool accept();
  // Once before run: style becomes the look (its own colours when null),
  // the title is text, or "音量の設定" when empty; milliseconds is stored;
  // loadValues. True.
  virtual bool edit(qoColorSet* style, qoStr text, double milliseconds);

  qoCtrlType1 timeLabel;  // "時間(ms)"
  qoCtrlType20 timeField;
  qoCtrlType3 okButton;
  qoCtrlType3 cancelButton;
  double value;           // milliseconds
  qoColorSet colours;     // the look when the caller gives none
};
