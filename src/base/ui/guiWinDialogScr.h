#pragma once

#include <windows.h>

#include "guiWinTouch.h"
#include "qoStr.h"
#include "qoWinEdit.h"

class qoColorSet;
class qoCtrlEvent;
class qoDrawView;
class qoWinDialogStd;

// The one window of an element dialog (qoWinDialogStd): it adopts the
// dialog's single button item when the dialog starts, paints the dialog's
// look and content, and hands every pointer, wheel, command and edited-text
// event to the dialog, which offers them to its elements. It keeps the
// in-place text editor the elements open over themselves.
//
// The editor is closed (no window) or open (window, focus, mouse captured
// by this window). An open edit is committed to the dialog's elements,
// once, by Enter (the dialog's IDOK), by a press outside the editor that is
// not a double click, by a wheel step, by a new edit and by editedText.
// With no edit open, Enter commits nothing. Interface thread only.
class guiWinDialogScr : public guiWinTouch {
public:
  // Class "guiWinDialogScr", style WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN.
  guiWinDialogScr();
  ~guiWinDialogScr() override;
  // qoWin::onCreate only: no touch registration.
  bool onCreate() override;
  // Drops an open editor without committing it, then qoWin::onDestroy.
  bool onDestroy() override;
  // qoWin::layout, then the dialog's recalcContent(true).
  bool layout() override;
  // The look's panel background, then the dialog's drawContent with
  // "ＭＳ Ｐゴシック" 10 points selected.
  bool onDraw(qoDrawView& view) override;
  // Taken by the dialog's elements: a redraw; else qoWin's.
  bool onCommand(WPARAM wParam, LPARAM lParam) override;
  // endTextEditFlagged.
  bool onEnterKey() override;
  bool onWheel(int steps, int modifiers) override;
  // Commits an open edit, then opens a single-line editor over (x, y, w, h)
  // in client pixels with the text all selected; id (low 16 bits) names
  // the text. False when the editor window cannot be made.
  bool beginTextEdit(int id, int x, int y, int w, int h, qoStr text, qoStr fontFace,
                     int fontPoints) override;
  // Closes the editor and offers its text to the dialog's elements; true at
  // once when no edit is open.
  bool endTextEdit() override;
  // The same; Enter arrives here.
  bool endTextEditFlagged() override;
  // As beginTextEdit with a multi-line editor (read-only when flag is set).
  bool beginTextEditFlagged(int id, int x, int y, int w, int h, qoStr text, bool flag,
                            qoStr fontFace, int fontPoints) override;
  // The editor's text, then endTextEdit.
  qoStr editedText() override;
  bool onPointerDown(qoCtrlEvent* event) override;
  bool onPointerMove(qoCtrlEvent* event) override;
  bool onPointerUp(qoCtrlEvent* event) override;

  // Takes the dialog and its look.
  virtual bool bindDialog(qoWinDialogStd* dialog);

  qoWinDialogStd* dialog;  // not owned
  qoColorSet* look;        // the dialog's; not owned
  qoWinEdit editor;        // has a window only while an edit is open

private:
  bool openEditor(int id, int x, int y, int w, int h, qoStr text, qoStr fontFace, int fontPoints);
  bool commitEditor();
};
