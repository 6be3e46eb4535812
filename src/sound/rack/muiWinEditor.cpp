/*
 * Hosts one editor page at a time through item and passes drawing, mouse, wheel, commands and size
 * questions on to it. attach must come before the page can be sized or drawn; with no item the
 * handlers skip the page. The single edit field is shared by the page's controls, and editId tells
 * which of them it serves. Starting another edit, pressing outside the field, turning the wheel or
 * pressing Enter commits the open text to the page first.
 */
#include "muiWinEditor.h"

#include "muiEditorItem.h"
#include "muiMain.h"
#include "qoCtrl.h"
#include "qoDrawView.h"
#include "suRack.h"

// 640 x 320 holds only until attach or fitToPage replaces it with the page's own size.
muiWinEditor::muiWinEditor() : pageMetrics{8, 20, 28, 200, 21}, item(nullptr), editId(0) {
  className = "muiWinEditor";
  storedSize.set(640, 320);
}

muiWinEditor::~muiWinEditor() {}

bool muiWinEditor::preTranslate(UINT, WPARAM, LPARAM) { return false; }

bool muiWinEditor::onBeforeOpen() {
  if (muiMain* host = muiMain::instance()) setIcon(host->iconResourceId());
  return true;
}

bool muiWinEditor::onCreated() {
  setTitle();
  if (item) item->label.flagC = 1;
  return true;
}

bool muiWinEditor::onDestroying() {
  if (item) {
    // Both flags are cleared before closeEditor, so slot code reached from there already finds the
    // window marked as closed.
    item->mark = false;
    item->label.flagC = 0;
    item->closeEditor();
  }
  if (muiMain* host = muiMain::instance()) host->onModuleWindowClosed();
  return true;
}

bool muiWinEditor::onSetFocus() {
  suRack* rack = suRack::instance();
  // An item need not stand for a rack slot: when rackSlot answers null, taking the focus leaves
  // the rack's current slot alone.
  muiSlotMidi* slot = item ? item->rackSlot() : nullptr;
  if (rack && slot) {
    rack->setCurrentModuleSlot(slot);
    rack->refreshModuleSlots();
  }
  return true;
}

bool muiWinEditor::onTimer() { return redrawIfVisible(); }

bool muiWinEditor::onDraw(qoDrawView& view) {
  qoDraw* target = view.target();
  if (!target || !item) return false;
  item->pageDraw(*target);
  return true;
}

bool muiWinEditor::onCommand(WPARAM wParam, LPARAM lParam) {
  const int command = LOWORD(wParam);
  muiMain* host = muiMain::instance();
  switch (command) {
    case kControllerCommandA:
      if (host) host->editorCommandA();
      return true;
    case kControllerCommandB:
      if (host) host->editorCommandB((intptr_t)lParam);
      return true;
    case kControllerCommandC:
      if (host) host->editorCommandC((intptr_t)lParam);
      return true;
    default:
      break;
  }
  // The in-place field's own notifications (EN_CHANGE and the like) carry
  // its window as parameter: they are not page commands.
  const bool fromField = editor.hwnd && lParam == (LPARAM)editor.hwnd;
  // The test of editor.hwnd matters here: menu commands arrive with lParam 0, which would
  // otherwise equal the null handle of a closed field and keep them from the page.
  if (item && !fromField && item->pageCommand(this, command, (intptr_t)lParam)) return requestRedraw();
  return guiWinTool::onCommand(wParam, lParam);
}

bool muiWinEditor::onEnterKey() { return commitEditChecked(); }

bool muiWinEditor::onWheel(int steps, int) {
  if (editor.hwnd) commitEditChecked();
  if (item && item->pageWheel(steps) != 0) requestRedraw();
  return true;
}

bool muiWinEditor::beginTextEdit(int id, int x, int y, int w, int h, qoStr text, qoStr fontFace,
                                 int fontPoints) {
  // The old edit is committed while editId still names its control. With the two steps swapped,
  // the old text would reach the page under the new id.
  commitEditChecked();
  editId = (int16_t)id;
  editor.setSingleLine();
  return editor.openOver(*this, id, x, y, w, h, text, fontFace, fontPoints);
}

bool muiWinEditor::endTextEdit() { return commitEditChecked(); }

bool muiWinEditor::commitEditChecked() {
  if (!editor.hwnd) return true;
  return commitEdit();
}

bool muiWinEditor::commitEdit() {
  // Read before destroyWindow, since the text goes with the field. Called directly with no field
  // open, this still reports an empty text to the page; commitEditChecked is the guarded way in.
  qoStr text = editor.hwnd ? editor.text() : qoStr("");
  releaseMouse();
  if (editor.hwnd) editor.destroyWindow();
  if (item) item->pageTextEdited(this, editId, text);
  return requestRedraw();
}

bool muiWinEditor::beginValueEdit(int id, int x, int y, int w, int h, qoStr text, qoStr fontFace,
                                  int fontPoints, bool numeric) {
  // As in beginTextEdit, the commit must precede the new editId. Style, command id, title and
  // place are then set on the closed field, and createChild builds the window from them.
  commitEditChecked();
  editId = (int16_t)id;
  editor.setSingleLine();
  editor.setStyleBits(ES_NUMBER, numeric);
  editor.commandId = (int16_t)id;
  editor.setTitle(text);
  editor.moveResize(x, y, w, h, true);
  if (!editor.createChild(instance, hwnd, id)) return false;
  editor.setFont(fontFace, fontPoints, 0, 0);
  editor.setFocus();
  SendMessageA(editor.hwnd, EM_SETSEL, 0, 0);
  return true;
}

qoStr muiWinEditor::editText() {
  // The text is taken first because the commit destroys the field; asking afterwards would give an
  // empty string.
  qoStr text = editor.hwnd ? editor.text() : qoStr("");
  commitEditChecked();
  return text;
}

bool muiWinEditor::onPointerDown(qoCtrlEvent* event) {
  // The window holds the capture while editing: a press inside the field
  // arrives here and belongs to the field.
  if (editor.hwnd && editor.containsPoint(event->x, event->y)) return true;
  // Windows sends an ordinary press before a double click. An edit the page opened on that first
  // press therefore stays open through the second one.
  if (!event->doubleClick) commitEditChecked();
  if (item) item->pagePress(event);
  return requestRedraw();
}

bool muiWinEditor::onPointerMove(qoCtrlEvent* event) {
  if (item) item->pageMove(event);
  return requestRedraw();
}

bool muiWinEditor::onPointerUp(qoCtrlEvent* event) {
  if (item) item->pageRelease(event);
  return requestRedraw();
}

bool muiWinEditor::preferredSize(int& width, int& height) {
  if (!item) return false;
  item->pageSize(width, height);
  return true;
}

bool muiWinEditor::onLayout() {
  if (item) item->pageLayout(0, 0, clientRect.width, clientRect.height);
  return true;
}

bool muiWinEditor::computeSize() {
  int width = 0;
  int height = 0;
  if (!preferredSize(width, height)) return false;
  // onLayout reads clientRect, so the rectangle is set first. A 600 x 300 page is laid out at
  // exactly that size; storedSize starts at 600 x 300 too, and addFrame then enlarges it for the
  // whole window.
  clientRect.set(0, 0, width, height);
  onLayout();
  storedSize.set(width, height);
  return addFrame(storedSize);
}

bool muiWinEditor::fitToPage() {
  if (!computeSize()) return false;
  // item cannot be null here, because computeSize has already answered false without one. Before
  // the window exists only storedSize changes, and the opening uses it.
  item->pageUpdate();
  if (!hwnd) return true;
  return setSize(storedSize.width, storedSize.height);
}

bool muiWinEditor::setTitle() {
  // For source kind 1 and label "A" the title is "MIDI 音源エディタ - A"; for another kind it is " - A".
  qoStr text = item && item->sourceKind == 1 ? qoStr("MIDI 音源エディタ") : qoStr("");
  if (label.length() > 0) text = text + " - " + label;
  return qoWin::setTitle(text);
}

bool muiWinEditor::attach(muiEditorItem* slot) {
  detach();
  item = slot;
  if (!slot) return true;
  // label is a member of its own, so a later change of the slot's label shows in the title only
  // after it is set here again. A null slot returns above and leaves label and title as they were.
  label = slot->label.text;
  slot->pageAttach();
  computeSize();
  return setTitle();
}

bool muiWinEditor::detach() {
  item = nullptr;
  return true;
}
