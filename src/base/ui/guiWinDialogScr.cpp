/*
 * Forms the surface of an element dialog: it holds no elements, so what arrives here is passed to
 * the dialog set by bindDialog, whose answer decides between a redraw and the plain qoWin
 * handling. The ways of ending an edit meet in commitEditor. Before bindDialog the window still
 * runs, but an edited text is then dropped and only the font is set up for drawing.
 */
#include "guiWinDialogScr.h"

#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoDraw.h"
#include "qoDrawView.h"
#include "qoWinDialogStd.h"

guiWinDialogScr::guiWinDialogScr() : dialog(nullptr), look(nullptr) {
  className = "guiWinDialogScr";
  style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  exStyle = 0;
}

guiWinDialogScr::~guiWinDialogScr() {}

bool guiWinDialogScr::onCreate() {
  qoWin::onCreate();
  return true;
}

bool guiWinDialogScr::onDestroy() {
  // The editor window goes with ours; forgetting its handle keeps the next
  // run of the dialog from committing the text of a dead window.
  if (editor.hwnd) editor.destroyWindow();
  // onCreate passed over guiWinTouch, so its teardown is passed over here as well.
  return qoWin::onDestroy();
}

bool guiWinDialogScr::layout() {
  qoWin::layout();
  if (dialog) dialog->recalcContent(true);
  return true;
}

bool guiWinDialogScr::onDraw(qoDrawView& view) {
  qoDraw* target = view.target();
  if (!target) return false;
  if (look) target->fillBox(0, 0, clientSize.width, clientSize.height, look->colour(1), 0);
  // Selected with or without a look, so the dialog's drawContent can count on a font.
  target->setFontFace("ＭＳ Ｐゴシック", 10, 0, 0, 1);
  if (dialog) dialog->drawContent(*target);
  target->releaseFont();
  return true;
}

bool guiWinDialogScr::onCommand(WPARAM wParam, LPARAM lParam) {
  if (dialog && dialog->controlsCommand(this, wParam, lParam)) {
    requestRedraw();
    return true;
  }
  return qoWin::onCommand(wParam, lParam);
}

bool guiWinDialogScr::onEnterKey() { return endTextEditFlagged(); }

bool guiWinDialogScr::onWheel(int steps, int modifiers) {
  if (editor.hwnd) endTextEdit();
  if (dialog && dialog->controlsWheel(steps) != 0) return requestRedraw();
  return qoWin::onWheel(steps, modifiers);
}

bool guiWinDialogScr::openEditor(int id, int x, int y, int w, int h, qoStr text, qoStr fontFace,
                                 int fontPoints) {
  return editor.openOver(*this, id, x, y, w, h, text, fontFace, fontPoints);
}

bool guiWinDialogScr::beginTextEdit(int id, int x, int y, int w, int h, qoStr text,
                                    qoStr fontFace, int fontPoints) {
  endTextEdit();
  editor.setSingleLine();
  return openEditor(id, x, y, w, h, text, fontFace, fontPoints);
}

bool guiWinDialogScr::beginTextEditFlagged(int id, int x, int y, int w, int h, qoStr text,
                                           bool flag, qoStr fontFace, int fontPoints) {
  endTextEdit();
  // The mode is chosen while no editor window exists, because a Windows edit control takes its
  // multi-line style only at creation.
  editor.setMultiLine(flag);
  return openEditor(id, x, y, w, h, text, fontFace, fontPoints);
}

bool guiWinDialogScr::commitEditor() {
  // Without a window the editor only holds the text the last edit started
  // with; offering that would commit a stale text.
  qoStr text;
  int id = 0;
  // The window is closed before the dialog hears of the text, so a commit started from within the
  // dialog finds no open edit.
  if (!editor.closeOver(*this, &text, &id)) return true;
  if (dialog) dialog->controlsEditedText(this, id, text);
  return requestRedraw();
}

bool guiWinDialogScr::endTextEdit() { return commitEditor(); }

bool guiWinDialogScr::endTextEditFlagged() { return commitEditor(); }

qoStr guiWinDialogScr::editedText() {
  // Read before the edit is ended. With no edit open the answer is the text the last edit started
  // with, not what was typed.
  qoStr text = editor.text();
  endTextEdit();
  return text;
}

bool guiWinDialogScr::onPointerDown(qoCtrlEvent* event) {
  // The window holds the capture while editing: a press inside the editor
  // arrives here and belongs to the editor.
  if (editor.containsPoint(event->x, event->y)) return true;
  if (!event->doubleClick) endTextEdit();
  if (dialog) dialog->controlsPointerDown(event);
  return requestRedraw();
}

bool guiWinDialogScr::onPointerMove(qoCtrlEvent* event) {
  // The dialog's elements get no moves while an edit is open.
  if (editor.hwnd) return true;
  if (dialog) dialog->controlsPointerMove(event);
  return requestRedraw();
}

bool guiWinDialogScr::onPointerUp(qoCtrlEvent* event) {
  // Not held back by an open editor, so an element that opened it on the press still gets the
  // release.
  if (dialog) dialog->controlsPointerUp(event);
  return requestRedraw();
}

bool guiWinDialogScr::bindDialog(qoWinDialogStd* owner) {
  // The look is copied once: if the owner's look changes later, bindDialog has to be called again.
  // A null owner unbinds both.
  dialog = owner;
  look = owner ? owner->look : nullptr;
  return true;
}
