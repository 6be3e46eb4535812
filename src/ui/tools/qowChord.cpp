#include "qowChord.h"

#include <windows.h>

#include "qoTrace.h"
#include "qocItem.h"
#include "qocItemChord.h"
#include "qocMuiMainWindow.h"
#include "qocScoreView.h"

static const char* const kChordTag = "qowChord";
static const int kChordItemType = 21;
static const int kChordKeyboardId = 1002;
static const int kChordKeyboardOctaves = 4;
static const int kChordGridHeight = 440;
static const int kChordVelocity = 100;

// The chord's note list; none for no chord or an item that is no chord.
static const qoPtrList<int>* qowChordPitches(qocItem* item) {
  if (!item || item->typeCode != kChordItemType) return nullptr;
  qocItemChord* chord = dynamic_cast<qocItemChord*>(item);
  return chord ? &chord->pitches : nullptr;
}

qowChord::qowChord() : item(nullptr), editFlag(0) {
  className = "qowChord";
  title = "コードネームの書き込み";
  style = WS_SYSMENU;
  exStyle = WS_EX_TOOLWINDOW;
  storedPosition.set(-1, -1);
  screen.dialog = this;
  // Only stored here: the keyboard pictures are loaded later, and the
  // window is sized from them when the dialog lays itself out.
  keyboard.octaves = kChordKeyboardOctaves;
  keyboard.model.setMode(0);
}

qowChord::~qowChord() {
  releaseItem();
}

bool qowChord::onCreate() {
  qoWin::onCreate();
  // The Part's currentPlayPart reaches the main window through the sound
  // side's interface to it, which the main window installs.
  if (qocMuiMainWindow* main = qocMuiMainWindow::instance()) {
    if (qocPartSound* part = main->currentPlayPart()) keyboard.model.setTarget(part);
  }
  HINSTANCE module = instance ? instance : GetModuleHandleA(nullptr);
  if (!screen.hwnd && !screen.createChild(module, hwnd, qowChordScreen::kControlId))
    traceLog("E:%s:%d\n", kChordTag, 1);
  if (!keyboard.hwnd && !keyboard.createChild(module, hwnd, kChordKeyboardId))
    traceLog("E:%s:%d\n", kChordTag, 2);
  // The keyboard window is made hidden (the main window's pane shows its
  // own); here it is always shown.
  if (keyboard.hwnd) ShowWindow(keyboard.hwnd, SW_SHOWNA);
  layoutDialog();
  if (storedPosition.x == -1 && storedPosition.y == -1)
    centerOnDesktop();
  else
    moveTo(storedPosition.x, storedPosition.y);
  return true;
}

bool qowChord::onDestroy() {
  // Closed in the middle of a press (a pick ended by a delete, say), the
  // builder's release never comes.
  releaseChord();
  if (parent) SetFocus(parent);
  qoPoint at = position();
  storedPosition.set(at.x, at.y);
  return qoWin::onDestroy();
}

bool qowChord::onClose() {
  if (hwnd) {
    qoPoint at = position();
    storedPosition.set(at.x, at.y);
  }
  return qoWin::onClose();
}

bool qowChord::onCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == qowChordScreen::kControlId) {
    if (HIWORD(wParam) == qowChordScreen::kNotifyPress) {
      soundChord();
      showChordNotes();
      if (qocScoreView* view = qocScoreView::instance()) view->redrawScore();
      return true;
    }
    if (HIWORD(wParam) == qowChordScreen::kNotifyRelease) return releaseChord();
  }
  return qoWin::onCommand(wParam, lParam);
}

bool qowChord::closeKeyboard() {
  return keyboard.model.clearTarget();
}

bool qowChord::redrawChordView() {
  return screen.redrawIfVisible() || true;
}

bool qowChord::close() {
  if (hwnd) destroyWindow();
  return true;
}

bool qowChord::releaseItem() {
  if (editFlag == 0) delete item;
  item = nullptr;
  editFlag = 0;
  return true;
}

bool qowChord::showItem() {
  screen.showChord(item);
  redrawChordView();
  return showChordNotes();
}

bool qowChord::setItem(qocItem* chord) {
  // The chord it already writes is kept, not deleted under the caller.
  if (chord && chord == item && editFlag == 0) return showItem();
  releaseItem();
  if (chord && chord->typeCode != kChordItemType) {
    delete chord;
    return false;
  }
  item = chord;
  return showItem();
}

bool qowChord::editItem(qocItem* chord) {
  releaseItem();
  if (!chord || chord->typeCode != kChordItemType) return false;
  item = chord;
  editFlag = 1;
  return showItem();
}

bool qowChord::open(qoWin* owner) {
  setTitle(editFlag ? "コードネームの編集" : "コードネームの書き込み");
  screen.showChord(item);
  showChordNotes();
  if (hwnd) return screen.redraw() || true;
  if (!item || !owner || !owner->hwnd) return true;
  HINSTANCE module = owner->instance ? owner->instance : GetModuleHandleA(nullptr);
  return createOwned(module, owner->hwnd, SW_SHOWNA);
}

bool qowChord::layoutDialog() {
  keyboard.sizeToOctaves();
  int width = keyboard.storedSize.width;
  int keyboardHeight = keyboard.storedSize.height;
  if (keyboard.hwnd) {
    RECT client;
    GetClientRect(keyboard.hwnd, &client);
    width = client.right;
    keyboardHeight = client.bottom;
  }
  int clientHeight = kChordGridHeight + keyboardHeight;
  if (hwnd) {
    // The frame the system gave this window (a top-level window gets a
    // caption whatever its style says).
    RECT outer, inner;
    GetWindowRect(hwnd, &outer);
    GetClientRect(hwnd, &inner);
    storedSize.set(width + (outer.right - outer.left) - inner.right,
                   clientHeight + (outer.bottom - outer.top) - inner.bottom);
    qoPoint at = position();
    moveResize(at.x, at.y, storedSize.width, storedSize.height, true);
  } else {
    RECT frame = {0, 0, width, clientHeight};
    AdjustWindowRectEx(&frame, style | WS_CAPTION, FALSE, exStyle);
    storedSize.set(frame.right - frame.left, frame.bottom - frame.top);
  }
  if (screen.hwnd) screen.moveResize(10, 10, width - 20, 420, true);
  if (keyboard.hwnd) keyboard.moveResize(0, kChordGridHeight, width, keyboardHeight, true);
  return true;
}

bool qowChord::showChordNotes() {
  // The keyboard's marks are the sounding marks its model draws.
  keyboard.model.clearSounding();
  if (const qoPtrList<int>* notes = qowChordPitches(item)) {
    for (int i = 0; i < notes->count(); ++i) keyboard.model.soundingOn(notes->get(i));
  }
  if (hwnd) keyboard.redrawIfVisible();
  return true;
}

bool qowChord::soundChord() {
  // Two presses without a release between them (a notice still queued)
  // would otherwise leave the first chord on.
  releaseChord();
  if (const qoPtrList<int>* notes = qowChordPitches(item)) {
    for (int i = 0; i < notes->count(); ++i) {
      if (keyboard.model.noteOn(notes->get(i), kChordVelocity)) sounding_.push_back(notes->get(i));
    }
  }
  return true;
}

bool qowChord::releaseChord() {
  // The chord may have changed or gone since it sounded: exactly what was
  // turned on is turned off.
  std::vector<int> notes;
  notes.swap(sounding_);
  for (int note : notes) keyboard.model.noteOff(note, 0);
  return true;
}
