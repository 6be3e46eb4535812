#pragma once
// The modal dialog "KEY の変更": the user gives an instrument setting one
// of the drum keys its sound module defines, or takes its KEY away with
// the "OFF" row. Pressing a row sounds its note through the setting until
// the press is released; a dialog that ends while the note sounds stops
// it. The caller prepares, runs, then reads chosenKey:
//
//   qocGuiwKeyChange dialog;
//   dialog.prepare(setting, setting->hasFixedKey() ? setting->fixedKey.note : 128);
//   if (dialog.run(panelWindow)) setting->setFixedKey(dialog.chosenKey());
//
// Interface thread only.

#include <memory>
#include <vector>

#include "qoColorSet.h"
#include "qoCtrlListView.h"
#include "qoCtrlType3.h"
#include "qoStr.h"
#include "qoWinDialogStd.h"

class qocPartSound;

// One row of the dialog: a note 0..127, or 128 for no KEY, and its name.
class qocKeyEntry {
public:
  qocKeyEntry(int note, qoStr name);
  virtual ~qocKeyEntry();

  int note;
  qoStr name;
};

// The dialog's rows; owns its entries.
class qocKeyEntryList {
public:
  qocKeyEntryList();
  qocKeyEntryList(const qocKeyEntryList&) = delete;
  qocKeyEntryList& operator=(const qocKeyEntryList&) = delete;
  virtual ~qocKeyEntryList();

  virtual int count() const;
  // None outside 0 .. count - 1.
  virtual qocKeyEntry* at(int index) const;
  // The first entry with that note; none when absent.
  virtual qocKeyEntry* findNote(int note) const;
  // -1 when the entry is not in the list (none included).
  virtual int indexOf(const qocKeyEntry* entry) const;
  // Appended; answers it, or none (logged) when it cannot be made.
  virtual qocKeyEntry* add(int note, qoStr name);
  // Destroys every entry. True.
  virtual bool clear();

private:
  std::vector<std::unique_ptr<qocKeyEntry>> entries;
};

// The rows as a table: "KEY" (60, centred: "-" for 128, else "%03d") and
// "名称" (200, left). Shows the list its owner gives it (not owned).
class qocKeyChangeGrid : public qoCtrlListView {
public:
  qocKeyChangeGrid();
  ~qocKeyChangeGrid() override;

  // Clears and adds the two columns, double clicks on. Call after setOwner.
  virtual bool setupColumns();
  // The list shown from here on (none: no rows); no selection.
  virtual bool setEntries(qocKeyEntryList* list);
  // 0 without a list.
  int rowCount() override;
  bool cellText(qoStr& out, int row, qoListColumn* column) override;
  // Selects the entry's row and brings it into view; an entry that is none
  // or not in the list clears the selection. Answers whether it was found.
  virtual bool selectEntry(const qocKeyEntry* entry);
  // The selected row's entry; none.
  virtual qocKeyEntry* selectedEntry();

  qocKeyEntryList* entries;  // not owned
};

class qocGuiwKeyChange : public qoWinDialogStd {
public:
  enum {
    kGridId = 5414,
    kConfirmId = 5415,
    kClearId = 5416,
    kNoKey = 128,
  };
  static constexpr int kWidth = 300;
  static constexpr int kHeight = 434;

  // The shared skin's dark style as look when the skin exists, else the
  // dialog's own colours.
  qocGuiwKeyChange();
  // Stops a sounding preview.
  ~qocGuiwKeyChange() override;

  // ---- What the caller uses
  // Stores the setting, fills the rows, selects the first row whose note
  // is currentKey (128 the "OFF" row; a key without row selects nothing)
  // and sets the confirm button's state. True.
  virtual bool prepare(qocPartSound* setting, int currentKey);
  // The chosen row's note after OK; 128 when none is chosen.
  virtual int chosenKey() const;

  // ---- The dialog's own steps
  // (128, "OFF"), then one row per drum key of the setting in its order.
  // False (only "OFF") without a setting.
  virtual bool fillKeys(qocPartSound* forSetting);
  // The grid's selection becomes the chosen entry; "確定" is enabled
  // exactly when there is one. True.
  virtual bool onKeySelected();
  // The chosen entry's note at velocity 127, once the one sounding has
  // stopped; nothing for "OFF" or without a setting. True when it sounds.
  virtual bool startPreview();
  // The sounding preview note off (velocity 0); false when none sounds.
  virtual bool stopPreview();
  virtual bool updateEnabled();
  virtual bool layoutControls();
  // The command table; false for what the base dialog should handle.
  virtual bool onControlCommand(int id, int code);

  // ---- The dialog's hooks
  // 300 x 434.
  bool preferredSize(int& width, int& height) override;
  bool onBuildContent() override;
  // Ends the preview, "OFF" becomes no entry, posts the main window's
  // "settings changed" (4003), then IDOK.
  int endOk() override;
  // Ends the preview, then IDCANCEL.
  int endCancel() override;
  // Whatever way the modal loop ends, no preview outlives it.
  int run(qoWin& owner) override;
  bool drawContent(qoDraw& draw) override;
  // The grid first, then the confirm button.
  int controlsPointerDown(qoCtrlEvent* event) override;
  int controlsWheel(int steps) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;

  qocKeyChangeGrid grid;
  qoCtrlType3 confirmButton;  // "確定"
  // "OFF": built and handled, but given no place, not drawn and never
  // pressed; the "OFF" row does the same.
  qoCtrlType3 clearButton;
  qocKeyEntryList entries;
  qocKeyEntry* chosen;    // in entries; none
  qocPartSound* setting;  // not owned
  int previewNote;        // the note sounding, -1 for none
  qoColorSet colours;     // the look without a skin
};
