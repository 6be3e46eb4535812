#pragma once
// The dialog "小節数の指定" that asks how many bars to insert: one number
// field that opens with the held count (4 for a new dialog). OK takes the
// field's leading digits as the count and is refused, with a warning and
// the dialog left open, unless the count is above 0; there is no upper
// limit. The items are laid out at construction and a dialog runs once, so
// a caller makes a local object, runs it and reads count after OK.
// Failures log one line with the tag "qowBarCount". Interface thread only.

#include <cstdint>

#include "qoWinDialog.h"

class qowBarCount : public qoWinDialog {
public:
  // Identifiers of the label and the number field.
  enum { kLabelId = 101, kCountId = 102 };

  qowBarCount();
  ~qowBarCount() override;
  // Runs the dialog modally over the owner; true on OK, count then holds
  // the entered number. False after an earlier run.
  virtual bool run(qoWin& owner);
  // The field into count; a count below 1 is shown the warning and refused.
  bool validate() override;

  // The field shows count in decimal.
  bool onInitDialog(HWND dialog) override;
  // 1 ends with OK once validate passes, 2 ends with cancel; nothing else
  // is handled.
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;

  // Runs a new dialog over the owner: the entered count after OK, 0 when
  // it was cancelled.
  static int ask(qoWin& owner);

  int32_t count;  // 4 until OK stores the entered number
};
