// The keyboard's face: where the control areas lie for a width, what a
// pointer press, move and release does on them and on the keys, and the
// drags of the wheels, knobs and pedals. Drawing is qocKeyboardDraw.cpp,
// the pickers and their labels qocKeyboardPickers.cpp.

#include <windows.h>

#include "qoArea.h"
#include "qoBitmap.h"
#include "qoWin.h"
#include "qoaSettings.h"
#include "qocInterfaceColours.h"
#include "qocKeyboard.h"
#include "qocMuiMainWindow.h"
#include "qocPartSound.h"

namespace {

const int qocKeyboardPanelKnobWidth = 56;
const int qocKeyboardPanelKnobHeight = 40;
const int qocKeyboardPanelKnobGap = 40;  // between the pedal panel and the knobs
const int qocKeyboardPanelBendRangeWidth = 80;

// A missing image counts as zero wide, so layout() gives its area no width instead of reading
// through a null pointer.
int qocKeyboardPanelWidthOf(const qoBitmap* image) {
  return image ? image->width() : 0;
}

int qocKeyboardPanelHeightOf(const qoBitmap* image) {
  return image ? image->height() : 0;
}

}  // namespace

// ---- Layout

bool qocKeyboard::setArea(int id, int x, int y, int w, int h) {
  // Only chips already in the list can be placed, and an id without a chip changes nothing and
  // gives false. Placing a chip also enables it, which is how layout() shows an area after it has
  // disabled the whole list.
  qoArea* a = area(id);
  if (!a) return false;
  a->position.x = x;
  a->position.y = y;
  a->size.width = w;
  a->size.height = h;
  a->enabled = 1;
  return true;
}

qoArea* qocKeyboard::area(int id) const {
  for (int i = 0; i < areas.chips.count(); ++i) {
    qoArea* a = areas.chips.get(i);
    if (a && a->id == id) return a;
  }
  return nullptr;
}

// Recomputes everything from the given origin and width. Areas start out disabled and the knobs
// are cleared, so a control not placed in this pass stays off, and an early return leaves the
// remaining ones off too.
bool qocKeyboard::layout(int x, int y, int w) {
  if (!skin) return true;
  originX = x;
  originY = y;
  width = w;
  const int octaveWidth = skin->keyWidth(0), octaveHeight = skin->keyHeight(0);
  height = top + octaveHeight + (showParams ? paramHeight : 0);
  for (int i = 0; i < areas.chips.count(); ++i)
    if (qoArea* a = areas.chips.get(i)) a->enabled = 0;
  knobs.clear();
  if (octaveWidth <= 0) return true;

  // A one-pixel octave would divide by zero: it holds no key anyway.
  const int step = octaveWidth - 1;
  const int leftWidth = skin->keyWidth(2), rightWidth = skin->keyWidth(3);
  // Neighbouring octaves share one pixel column, hence a step one less than the image width. With
  // w 1000, end pieces of 60 and 40 and an octave image of 100, this is 901 / 99 = 9 octaves
  // before the limits below.
  int count = step > 0 ? (w - leftWidth - rightWidth + 1) / step : 1;
  if (count < 1) count = 1;
  if (count > kMaxOctaves) count = kMaxOctaves;
  octaves = count;
  // Keeps the visible range around octave 5: 5 octaves start at 3, 10 start at 0.
  lowestOctave = 5 - octaves / 2;
  // Centres the keys together with their end pieces. In the example above it is 109 / 2 + 20 / 2 =
  // 64, so the left piece starts at 4 and the right one ends at 995, leaving margins of 4 and 5.
  keysLeft = (w - octaves * step) / 2 + (leftWidth - rightWidth) / 2;

  const int keysX = x + keysLeft, keysY = y + top;
  setArea(30, keysX - leftWidth + 14, keysY + 5, 12, 39);
  setArea(31, keysX - leftWidth + 39, keysY + 5, 12, 39);
  setArea(28, keysX - leftWidth, keysY, leftWidth, skin->keyHeight(2));
  setArea(29, keysX + octaves * step, keysY, rightWidth, skin->keyHeight(3));

  // The bar above the keys, left to right; boxes and labels 16 high and
  // small buttons 15 high at y + 4, the 17-pixel buttons at y + 3.
  int m = keysLeft - leftWidth;
  // A width too small for one octave and both end pieces makes this negative, because the count is
  // never below 1.
  if (m < 0) m = 0;
  if (mode == 0 || mode == 2) m += 10;
  if (m < 10) m = 10;
  m += x;
  const bool modeWithBar = mode == 1 || mode == 2;
  // These three sections share one 25-pixel area in front of them, so it is placed once if at
  // least one of them is present.
  if (soundSection || deviceBox || channelBox) {
    setArea(6, m, y + 4, 25, 16);
    m += 25;
  }
  if (soundSection) {
    setArea(7, m + 5, y + 4, 120, 16);
    m += 125;
  }
  if (lockButton && soundSection) {
    const int lockWidth = qocKeyboardPanelWidthOf(skin->storeBitmaps[2]);
    setArea(12, m + 5, y, lockWidth, 24);
    m += lockWidth + 5;
  }
  if (deviceBox) {
    setArea(8, m + 10, y + 4, 100, 16);
    m += 110;
  }
  if (channelBox) {
    setArea(10, m + 5, y + 4, 40, 16);
    m += 45;
  }
  if (spareBox) {
    setArea(11, m + 5, y + 4, 21, 16);
    m += 26;
  }
  // With the maximum number of octaves in view there is nothing to shift to, and the shift buttons
  // stay disabled.
  if (octaves < kMaxOctaves) {
    setArea(13, m + 10, y + 4, 38, 16);
    setArea(14, m + 48, y + 4, 15, 15);
    setArea(15, m + 63, y + 4, 15, 15);
    m += 78;
  }
  if (programSection && modeWithBar) {
    setArea(16, m + 10, y + 4, 16, 16);
    setArea(21, m + 26, y + 4, 15, 15);
    setArea(17, m + 45, y + 4, 120, 16);
    setArea(19, m + 169, y + 4, 15, 15);
    setArea(18, m + 184, y + 4, 15, 15);
    m += 209;
  }
  if (modeWithBar) {
    const int lampWidth = qocKeyboardPanelWidthOf(skin->storeBitmaps[0]);
    setArea(26, m + 10, y + 4, 48, 16);
    setArea(27, m + 58, y + 4, 160, 16);
    setArea(36, m + 224, y, lampWidth, 24);
    m += lampWidth + 234;
    setArea(32, m, y + 4, 38, 16);
    setArea(33, m + 38, y + 3, 17, 17);
    // Fixed to the right end of the keyboard rather than to the running m, so it keeps its place
    // whichever sections are present.
    if (closeButton) setArea(35, keysX + octaves * step + rightWidth - 19, y + 3, 17, 17);
  }

  if (!showParams) return true;
  const qoBitmap* pedals = skin->keyBitmaps[5];
  const int panelWidth = qocKeyboardPanelWidthOf(pedals);
  const int panelHeight = qocKeyboardPanelHeightOf(pedals);
  const int panelX = x + (w - panelWidth) / 2 + (mode == 2 ? 32 : 0);
  const int panelY = keysY + octaveHeight;
  setArea(2, panelX, panelY, panelWidth, panelHeight);
  // Integer thirds can leave up to two pixels at the right edge that belong to no pedal: a panel
  // 200 wide gives three areas of 66. From left to right they are soft, sostenuto and hold.
  const int third = panelWidth / 3;
  setArea(5, panelX, panelY, third, panelHeight);
  setArea(4, panelX + third, panelY, third, panelHeight);
  setArea(3, panelX + 2 * third, panelY, third, panelHeight);

  // The left knobs end one gap before the pedal panel and grow leftwards. Their ids start at 2 and
  // those on the right at 10, so the two groups stay distinct only while leftPads is at most 8.
  // The ids also serve as controller slots.
  const int leftStart = panelX - qocKeyboardPanelKnobGap - leftPads * qocKeyboardPanelKnobWidth;
  for (int i = 0; i < leftPads; ++i)
    knobs.addChip(2 + i, leftStart + i * qocKeyboardPanelKnobWidth, panelY,
                  qocKeyboardPanelKnobWidth, qocKeyboardPanelKnobHeight);
  const int rightStart = panelX + panelWidth + qocKeyboardPanelKnobGap;
  for (int i = 0; i < rightPads; ++i)
    knobs.addChip(10 + i, rightStart + i * qocKeyboardPanelKnobWidth, panelY,
                  qocKeyboardPanelKnobWidth, qocKeyboardPanelKnobHeight);
  // Leaves room for six knobs whatever leftPads is, so the box starts 40 + 336 + 80 = 456 pixels
  // left of the panel.
  if (isAssigned(kSlotBendRange))
    setArea(0, panelX - qocKeyboardPanelKnobGap - 6 * qocKeyboardPanelKnobWidth -
                   qocKeyboardPanelBendRangeWidth,
            panelY, qocKeyboardPanelBendRangeWidth, qocKeyboardPanelKnobHeight);
  return true;
}

// ---- Pointer

bool qocKeyboard::onDoubleClick(qoWin*, int, int, int, int) {
  // The window's press handling follows the double click; pressing here
  // too would toggle a pedal twice for one click.
  return true;
}

// Tries the control areas first, then the knobs, then the keys, and last the dragging of the
// floating window. A press during a capture is refused, so a second button cannot replace the drag
// in progress.
bool qocKeyboard::onPointerDown(qoWin* window, int x, int y, int button, int) {
  if (captured) return false;
  pressedArea = -1;
  if (button == 1) {
    qoArea* hit = areas.chipAt(x, y);
    pressedArea = hit ? hit->id : -1;
    switch (pressedArea) {
      case 0: return beginDrag(kSlotBendRange, y);
      case 3: return pressSwitch(kSlotHoldPedal);
      case 4: return pressSwitch(kSlotSostenutoPedal);
      case 5: return pressSwitch(kSlotSoftPedal);
      case 7: openTargetList(window); return true;
      case 8: openDeviceList(window); return true;
      case 10: openChannelList(window); return true;
      case 12: toggleLock(); return true;
      case 14: shiftOctaves(1); return true;
      case 15: shiftOctaves(-1); return true;
      case 27: openMidiInList(window); return true;
      case 30: return beginDrag(kSlotBend, y);
      case 31: beginModulation(y); return true;
      case 33: return toggleArea(window);
      case 35: return closeKeyboard(window);
      case 36: toggleMidiInControllers(); return true;
      case 17: case 18: case 19: case 21: case 28: return true;
      default: break;
    }
  }
  // Cleared before the knob test, because onPointerMove() and onPointerUp() take a nonzero slot
  // for a knob drag and would not get to the note or window handling.
  dragSlot = 0;
  if (qoArea* knob = knobs.chipAt(x, y)) {
    dragSlot = knob->id;
    // The right button opens the list for an unassigned knob too, since that is how it gets a
    // parameter. A left press on such a knob goes on to the keys below.
    if (button == 2) return openAssignList(window, knob);
    if (isAssigned(dragSlot)) return beginPadDrag(x);
  }
  if (button == 2) return true;
  qocPartSound* setting = target();
  // A setting with a fixed key plays that note wherever the pointer is, so here even a press
  // outside the keys sounds.
  const int note = setting && setting->hasFixedKey() ? setting->fixedKeyOr69() : keyAt(x, y);
  // The same note may still be held by the pointer; it is released first so that the new press
  // starts it afresh.
  if (note >= 0 && note == pointerNote) releaseNote(window, 0);
  if (note >= 0) return pressNote(window, note, velocityAt(note, y));
  if (mode == 2 && window && window->hwnd) {
    RECT r;
    POINT cursor;
    // Window and cursor are both taken in screen coordinates, as client coordinates would shift
    // along with the window being dragged.
    GetWindowRect(window->hwnd, &r);
    GetCursorPos(&cursor);
    dragWindow = qoRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    dragCursor = qoPoint(cursor.x, cursor.y);
    // Held so that the moves reach the model until the release.
    captured = true;
  }
  return true;
}

bool qocKeyboard::onPointerMove(qoWin* window, int x, int y, int) {
  if (!captured) return false;
  switch (pressedArea) {
    case 0: return dragBy4(y);
    case 3: case 4: case 5: return true;
    case 30: return dragBend(y);
    case 31: return dragModulation(y);
    default: break;
  }
  if (dragSlot) return dragPad(x);
  if (mode == 2 && pointerNote < 0 && window && window->hwnd) {
    POINT cursor;
    GetCursorPos(&cursor);
    // Adds the whole distance since the press to the starting place, so rounding or lost moves do
    // not add up. A window at x 200 with the cursor gone from 500 to 530 moves to 230.
    window->moveResize(dragWindow.x + cursor.x - dragCursor.x, dragWindow.y + cursor.y - dragCursor.y,
                       dragWindow.width, dragWindow.height, true);
  }
  return true;
}

bool qocKeyboard::onPointerUp(qoWin* window, int, int, int, int) {
  if (!captured) return false;
  // The bend wheel needs its own ending because it springs back; the other drags end at the value
  // they reached.
  switch (pressedArea) {
    case 0: return endDrag(kSlotBendRange);
    case 30: return endBend();
    case 31: return endDrag(kSlotModulation);
    default: break;
  }
  if (dragSlot) return endDrag(dragSlot);
  if (pointerNote >= 0) return releaseNote(window, 0);
  captured = false;  // the floating window's drag ends
  return true;
}

// ---- Drags and switches

bool qocKeyboard::beginDrag(int slot, int y) {
  // Without a controller for the slot nothing is captured, so the moves and the release that
  // follow are ignored.
  if (!controller(slot)) return false;
  dragSlot = slot;
  dragStartValue = value(slot);
  dragStart = y;
  captured = true;
  return true;
}

bool qocKeyboard::dragBy4(int y) {
  // Four pixels upwards add one step: from y 100 to y 80 adds 5. The division truncates, so moving
  // less than four pixels either way leaves the starting value.
  return setValue(dragSlot, (dragStart - y) / 4 + dragStartValue);
}

bool qocKeyboard::dragBend(int y) {
  // Each pixel upwards adds 80, so 10 pixels from rest give 800.
  return setValue(kSlotBend, (dragStart - y) * 80 + dragStartValue);
}

bool qocKeyboard::endBend() {
  setValue(kSlotBend, 0);
  return endDrag(kSlotBend);
}

bool qocKeyboard::beginPadDrag(int x) {
  // Knobs are dragged sideways, so dragStart holds an x here and a y in beginDrag().
  if (!controller(dragSlot)) return false;
  dragStartValue = value(dragSlot);
  dragStart = x;
  captured = true;
  return true;
}

bool qocKeyboard::dragPad(int x) {
  // Three steps a pixel, rising to the right: 10 pixels add 30.
  return setValue(dragSlot, (x - dragStart) * 3 + dragStartValue);
}

bool qocKeyboard::beginModulation(int y) {
  if (!wheels) return false;
  return beginDrag(kSlotModulation, y);
}

bool qocKeyboard::dragModulation(int y) {
  // One step a pixel, upwards: pressed at y 60 with value 20, the pointer at y 50 gives 30.
  return setValue(kSlotModulation, dragStart + dragStartValue - y);
}

bool qocKeyboard::endDrag(int slot) {
  captured = false;
  pressedArea = -1;
  dragSlot = 0;
  // The bend has been put back to 0 by endBend(), so it leaves no new value to store, unlike an
  // assigned controller.
  if (slot != kSlotBend && isAssigned(slot)) markModified();
  return true;
}

bool qocKeyboard::pressSwitch(int slot) {
  if (!controller(slot)) return false;
  // Splits the range as MIDI switches do: 63 counts as off and goes to 127, 64 counts as on and
  // goes to 0.
  setValue(slot, value(slot) > 63 ? 0 : 127);
  if (isAssigned(slot)) markModified();
  return true;
}

bool qocKeyboard::releaseSwitch(int) {
  // A pedal latches: only a press changes it.
  return true;
}

// The lock holds the target, device and channel as they are. The pickers test it both when they
// open and when their result arrives; the MIDI input and knob lists do not depend on it.
bool qocKeyboard::toggleLock() {
  if (!lockButton) return false;
  lock = !lock;
  return true;
}

bool qocKeyboard::toggleMidiInControllers() {
  qoaSettings* settings = qoaSettings::instance();
  if (!settings || (mode != 1 && mode != 2)) return false;
  settings->midiInFlag = !settings->midiInFlag;
  return true;
}

bool qocKeyboard::toggleArea(qoWin* window) {
  showParams = !showParams;
  // Only mode 2 lays itself out here, with the origin and width of the last layout(). In other
  // modes the areas stay as they were until layout() is called again; the posted command announces
  // the change.
  if (mode == 2) layout(originX, originY, width);
  if (window) window->postOwnCommand(kNotifyAreaToggled, 0);
  return true;
}

bool qocKeyboard::closeKeyboard(qoWin* window) {
  // The main window copies the switch states into the strip and lays its
  // panes out again.
  if (qocMuiMainWindow* main = qocMuiMainWindow::instance()) {
    main->updateSwitches();
    main->refreshMainWindow();
  }
  // Comes last, after the main window has taken over the switch states.
  if (window) window->destroyWindow();
  return true;
}
