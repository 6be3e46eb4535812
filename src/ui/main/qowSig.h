#pragma once
// The time-signature detail dialog "拍子の詳細設定" over a working copy of one
// time-signature item: the caller prepares it with the item, runs it and,
// on OK, copies the working copy back into its own item. This is its least
// form, the numerator and denominator as two number fields; the preview of
// the beat groups (qowSigScreen) comes later and takes their place.
// Failures log one line with the tag "qowSig". Interface thread only.

#include "qoWinDialog.h"
#include "qocItemSig.h"

class qocItem;

class qowSig : public qoWinDialog {
public:
  // Identifiers of the number fields.
  enum { kNumeratorId = 1001, kDenominatorId = 1002 };

  qowSig();
  ~qowSig() override;
  // The working copy takes a copy of the item and the items are laid out.
  // False (nothing changed) while the dialog runs and for an item that is
  // no time signature.
  virtual bool prepare(const qocItem& item);
  // Runs the prepared dialog over the owner with its top-left corner at the
  // screen point; true on OK. False without a prepare since the last run.
  virtual bool run(qoWin& owner, int x, int y);
  // The working copy; none before the first prepare.
  virtual const qocItemSig* edited() const;
  // The fields into the working copy (kept within 1..64 by the item).
  virtual bool store();

  bool onInitDialog(HWND dialog) override;
  // 1 stores and ends with OK, 2 ends with cancel.
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;

  qocItemSig sig;  // the working copy
  bool hasCopy;    // sig holds a prepared item
  qoPoint corner;  // screen point of the running dialog
};
