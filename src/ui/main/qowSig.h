#pragma once
// The time-signature detail dialog "拍子の詳細設定": the beat grouping of a
// working copy of one time-signature item, edited with the mouse in the
// preview (qowSigScreen), one row of beamed notes per note value. The caller
// prepares it with the item, runs it and, on OK, copies the working copy
// back into its own item; only OK writes the preview's splits into the
// copy. Failures log one line with the tag "qowSig". Interface thread only.

#include "qoWinDialog.h"
#include "qocItemSig.h"
#include "qowSigScreen.h"

class qocItem;

class qowSig : public qoWinDialog {
public:
  // Identifier of the preview.
  enum { kScreenId = 1001 };

  qowSig();
  ~qowSig() override;
  // (Named build where the dialog was first described; prepare landed.)
  // The working copy takes a copy of the item, the preview builds its rows
  // from it and the items are laid out. False (nothing changed) while the
  // dialog runs and for an item that is no time signature.
  virtual bool prepare(const qocItem& item);
  // Runs the prepared dialog over the owner with its top-left corner at the
  // screen point; true on OK. False without a prepare since the last run.
  virtual bool run(qoWin& owner, int x, int y);
  // The working copy; none before the first prepare.
  virtual const qocItemSig* edited() const;
  // The preview's splits into the working copy's grouping.
  virtual bool store();

  // The preview takes its extent from its window and redraws.
  bool onInitDialog(HWND dialog) override;
  // 1 stores and ends with OK, 2 ends with cancel.
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;

  qowSigScreen screen;
  qocItemSig sig;  // the working copy
  bool hasCopy;    // sig holds a prepared item
  qoPoint corner;  // screen point of the running dialog
};
