#pragma once
// The modal dialog "仮想楽器の選択" in which a part's initial instrument is
// picked as a code of the program's instrument numbering: first the
// category, then the instrument of it. The opener sets the part's code
// (setCode), runs the dialog and on OK reads code. Changing the category
// clears the code until an instrument is picked. Interface thread only.

#include "midiGmNameTable.h"
#include "qoPtrList.h"
#include "qoWinCombo.h"
#include "qoWinDialog.h"

class musWinSelInst : public qoWinDialog {
public:
  enum {
    kCategoryId = 1001,
    kCategoryLabelId = 1002,
    kInstrumentId = 1003,
    kInstrumentLabelId = 1004,
    kNoteId = 1005
  };

  // Laid out at once; category and code 0.
  musWinSelInst();
  ~musWinSelInst() override;

  // Categories 1 to 18 by name.
  virtual bool fillCategories();
  // Every code of the current category (all 1..192 for none) by name.
  virtual bool fillInstruments();
  // Selects the current category's item and refills the instruments;
  // nothing when no item matches.
  virtual bool showCategory();
  // Selects the current code's item; nothing when none matches.
  virtual bool showInstrument();
  virtual bool onCategoryChanged();
  virtual bool onInstrumentChanged();
  virtual bool showCurrent();
  virtual bool onOk();
  // The code and the category that holds it (0 for none).
  virtual bool setCode(int value);
  // Modal over parent; true on OK.
  virtual bool run(HWND parent);

  bool onInitDialog(HWND dialog) override;
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;

  qoWinCombo categoryCombo;
  qoWinCombo instrumentCombo;
  qoPtrArray<int> categoryCodes;
  qoPtrArray<int> instrumentCodes;
  midiGmNameTable names;
  int category;
  int code;
};
