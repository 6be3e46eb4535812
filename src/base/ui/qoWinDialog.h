#pragma once

#include <windows.h>

#include <cstdint>

#include "qoPoint.h"
#include "qoPtrList.h"
#include "qoStr.h"
#include "qoWin.h"

class qoWinDialog;

// Plays the person at every modal dialog: called with the live dialog once
// its initialisation is done, it may fill or pick items and answers the
// WM_COMMAND wParam to post to it (IDOK, IDCANCEL or MAKEWPARAM(id, code);
// 0 leaves the dialog to the person).
typedef int (*qoWinDialogAnswerFn)(qoWinDialog* dialog);

// Makes fn the answerer of every modal dialog (null: none, the person
// answers); answers the one installed before, so a test can put it back.
qoWinDialogAnswerFn qoWinDialogAnswerInstall(qoWinDialogAnswerFn fn);

// One control of a dialog: where it goes in client pixels, what class it is
// and which qoWin object (if any) adopts its window when the dialog starts.
class qoDlgItem {
public:
  qoDlgItem();
  virtual ~qoDlgItem();

  int32_t id;             // control identifier (low 16 bits go into the template)
  qoPoint position;       // client pixels of the dialog
  qoSize size;            // pixels
  qoStr text;             // caption
  uint32_t style;         // WS_CHILD | WS_VISIBLE are added in the template
  uint32_t exStyle;
  uint32_t classNumber;   // 0x0080 button .. 0x0085 combo box; 0 = className
  qoStr className;
  int32_t alignment;      // buttons: 1 left group, 2 right group
  qoWin* bound;           // adopts the control window; not owned

private:
  qoDlgItem(const qoDlgItem&) = delete;
  qoDlgItem& operator=(const qoDlgItem&) = delete;
};

// Base of every modal dialog. The dialog is described in code as a list of
// items with an optional button row; doModal turns the list into a dialog
// template in memory, runs it with DialogBoxIndirectParam and, at
// WM_INITDIALOG, moves every item to its exact pixel rectangle and sets the
// font and all captions again with the ANSI functions (the template carries
// captions only as widened bytes). The item list lives for one run: doModal
// deletes the records when the dialog ends.
//
// The dialog window is not routed through qoWin::windowProc: its procedure
// knows WM_INITDIALOG, WM_COMMAND, WM_NOTIFY and WM_TIMER only.
// Failures log one line with the tag "qoWinDialog".
class qoWinDialog : public qoWin {
public:
  qoWinDialog();
  ~qoWinDialog() override;
  bool onEnterKey() override;
  // A dialog frame and a normal caption around the client size.
  bool frameSizeForClient(int* w, int* h, int clientW, int clientH) override;

  // Bytes buildTemplate writes for the current items.
  virtual int templateSize();
  virtual DLGPROC dialogProcAddress();
  // Layout helpers in pixels.
  virtual int margin();
  virtual int rowStep();
  virtual int margins(int* x, int* y);
  virtual int itemHeight();
  // Grow the dialog height and answer the next position.
  virtual int growHeight(int pos, int h);
  virtual int nextRow(int pos);
  // Forgets the button row; the records stay in items.
  virtual bool clearButtons();
  // A push button 22 pixels high in the left (1) or right (2) group.
  // Error 733 when the record cannot be made.
  virtual bool addButton(int id, qoStr text, int width, int alignment, bool isDefault);
  // Places the button row at y and grows the dialog by it; answers the y
  // below the row (y itself, with nothing changed, when there are no buttons).
  virtual int layoutButtons(int y);
  virtual int afterMargin(int x);
  // Error 173 (named class) or 137 (class number) and null when no record
  // can be allocated. A bound control's nonzero exStyle becomes the item's.
  virtual qoDlgItem* addItemNamed(int id, qoStr text, int x, int y, int w, int h,
                                  qoStr className, uint32_t style, qoWin* bound);
  virtual qoDlgItem* addItem(int id, qoStr text, int x, int y, int w, int h,
                             uint32_t classNumber, uint32_t style, qoWin* bound);
  // Deletes every record.
  virtual bool clearItems();

  // On the running dialog (init hooks and command handlers).
  virtual bool setItemText(int id, qoStr text);
  virtual bool checkItem(int id, bool on);
  // At most 1023 bytes, never ending in half a character.
  virtual qoStr itemText(int id);
  // 0 when the text is no number.
  virtual int itemInt(int id);
  virtual bool isItemChecked(int id);
  // Empty or blanks only.
  virtual bool isItemBlank(int id);
  // False when there is no such item.
  virtual bool setItemDisabled(int id, bool disabled);
  virtual bool showItem(int id, bool show);
  // Missing identifiers are skipped.
  virtual bool showItemRange(int firstId, int lastId, bool show);

  // Errors 297 (a template exists) and 303 (no memory).
  virtual bool buildTemplate();
  // Error 379 without a template.
  virtual bool freeTemplate();
  // Runs the dialog; true only when it ended with IDOK. Error 220 when the
  // template cannot be built.
  virtual bool doModal(HINSTANCE instance, HWND parent);
  // Unbinds the (ended) dialog window from this object.
  virtual bool detachDialog();
  // Places the items, sets font and captions, adopts bound controls and
  // centres the dialog at its pixel size.
  virtual bool onInitDialog(HWND dialog);
  // Asked by derived dialogs before they end with IDOK.
  virtual bool validate();
  virtual bool spareDialogHook();
  // IDOK and IDCANCEL end the dialog with that code.
  virtual bool onDialogCommand(WPARAM wParam, LPARAM lParam);
  virtual bool onDialogNotify(WPARAM wParam, LPARAM lParam);

  // The procedure given to DialogBoxIndirectParam; the object is lParam at
  // WM_INITDIALOG and the DWLP_USER slot afterwards.
  static INT_PTR CALLBACK dialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

  qoPtrList<qoDlgItem*> items;    // template order; owns the records
  bool initialised;               // from the end of onInitDialog to detachDialog
  HGLOBAL dialogTemplate;         // fixed memory: also the template's address
  qoPtrList<qoDlgItem*> buttons;  // the same records as in items; not owned
};
