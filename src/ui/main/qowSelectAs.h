#pragma once
// The named-settings chooser "選択": a numbered list of the names that
// exist (qowSelectAsList) over a name field, answering the name accepted
// with OK. The caller sets the names, the name to start with, an optional
// title and four flags before the run, and reads name after a true run:
// name required (OK refuses an empty field with a hint), confirm
// overwrite (OK asks before taking a name of the list, compared exactly),
// double click (a double-clicked row acts like OK) and read only (the
// field is disabled). A pressed row's name goes into the field. It reads
// and writes no file. Interface thread only.

#include "qoStr.h"
#include "qoStrList.h"
#include "qoWinDialog.h"
#include "qowSelectAsList.h"

class qowSelectAs : public qoWinDialog {
public:
  enum { kListId = 1000, kNameId = 1001 };

  qowSelectAs();
  ~qowSelectAs() override;

  // The list's names become a copy of names. True.
  virtual bool setNames(const qoStrList& names);
  // The field into name, then the required and overwrite checks with their
  // boxes (owned by the dialog): false keeps the dialog open.
  bool validate() override;
  // Runs the dialog over the owner; true on OK, name then holds the name.
  virtual bool run(HWND owner);

  bool onInitDialog(HWND dialog) override;
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;

  qowSelectAsList list;
  qoStr titleOverride;  // replaces "選択" when not empty
  qoStr name;           // in: shown first; out: accepted
  bool confirmOverwrite;
  bool nameRequired;
  bool doubleClickAccepts;
  bool readOnly;
};
