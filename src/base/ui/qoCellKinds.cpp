/*
 * Implements the cells a user reads and operates, which draw themselves from their own fields and
 * turn pointer input into changes. The result of mouseDown says only whether the cell wants the
 * drags and the release, not whether anything changed. A check box and a slider change at once,
 * whereas a choice, a text box and the field of a number box ask the host for a window and get the
 * answer later through pick or commitEdit. New state is stored before notify runs, so the owner
 * list's handler can read it from the cell. Setting a value by setValue does not notify.
 */
#include "qoCellKinds.h"

#include <windows.h>

#include "qoCellHost.h"
#include "qoCellLook.h"
#include "qoDraw.h"
#include "qoNumeric.h"

// The rest of the cells' light look (qoCellLook.h holds the shared part).
static const COLORREF kCellKindsText = RGB(0, 0, 0);
static const COLORREF kCellKindsFace = RGB(212, 208, 200);
static const int kCellKindsBox = 13;
static const int kCellKindsDropButton = 16;

static COLORREF cellKindsTextColour(const qoCell& cell) {
  return cell.disabled ? qoCellLook::kShade : kCellKindsText;
}

// A sunken field: white, grey when disabled.
static void cellKindsField(qoDraw& d, int x, int y, int w, int h, bool disabled) {
  d.fillBox(x, y, w, h, disabled ? qoCellLook::kGreyGround : qoCellLook::kGround, 0);
  d.frame3dColours(x, y, w, h, 1, qoCellLook::kLight, qoCellLook::kShade);
}

// A raised (or, when down, sunken) face.
static void cellKindsFace(qoDraw& d, int x, int y, int w, int h, bool down) {
  d.fillBox(x, y, w, h, kCellKindsFace, 0);
  d.frame3dColours(x, y, w, h, down ? 1 : 0, qoCellLook::kLight, qoCellLook::kShade);
}

qoCellLabel::qoCellLabel(qoStr text, int align) : qoCell(3), align(align) {
  m_text = text;
}

qoCellLabel::~qoCellLabel() {}

bool qoCellLabel::draw(qoDraw& d, int ox, int oy) {
  int left = ox + x, middle = oy + y + height / 2;
  if (align == 2)
    d.textAnchored(left + width - 2, middle, m_text, cellKindsTextColour(*this), 2, 4);
  else
    d.textAnchored(left + 2, middle, m_text, cellKindsTextColour(*this), 1, 4);
  return true;
}

qoCellCheck::qoCellCheck(qoStr text) : qoCell(4), checked(0) {
  m_text = text;
}

qoCellCheck::~qoCellCheck() {}

int qoCellCheck::value() const {
  return checked ? 1 : 0;
}

bool qoCellCheck::setValue(int value) {
  checked = value != 0 ? 1 : 0;
  return true;
}

bool qoCellCheck::click() {
  if (disabled) return false;
  checked = checked ? 0 : 1;
  notify(kChanged);
  return true;
}

bool qoCellCheck::draw(qoDraw& d, int ox, int oy) {
  // Centres the box in the row: a height of 20 leaves (20 - 13) / 2 = 3 pixels above it.
  int bx = ox + x + 2, by = oy + y + (height - kCellKindsBox) / 2;
  cellKindsField(d, bx, by, kCellKindsBox, kCellKindsBox, disabled != 0);
  if (checked) {
    // A tick three pixels thick from the lower left up to the right.
    COLORREF ink = cellKindsTextColour(*this);
    for (int k = 0; k < 3; ++k) {
      d.line(bx + 3, by + 5 + k, bx + 5, by + 7 + k, ink);
      d.line(bx + 5, by + 7 + k, bx + 9, by + 3 + k, ink);
    }
  }
  d.textAnchored(bx + kCellKindsBox + 4, oy + y + height / 2, m_text, cellKindsTextColour(*this), 1, 4);
  return true;
}

bool qoCellCheck::mouseDown(int, int) {
  click();
  return false;
}

qoCellChoice::qoCellChoice() : qoCell(6), selected(-1) {}

qoCellChoice::~qoCellChoice() {}

qoStr qoCellChoice::text() const {
  // The index is checked against labels here and against values in value(), as each reads its own
  // list.
  if (selected < 0 || selected >= labels.count()) return qoStr();
  return labels.get(selected);
}

int qoCellChoice::value() const {
  if (selected < 0 || selected >= values.count()) return -1;
  return values.get(selected).toInt();
}

bool qoCellChoice::setValue(int value) {
  // The fallback is set first and a match replaces it: with values 10, 20, 30, asking for 20
  // selects index 1 and asking for 25 leaves index 0.
  selected = values.count() > 0 ? 0 : -1;
  for (int i = 0; i < values.count(); ++i) {
    if (values.get(i) == value) {
      selected = i;
      break;
    }
  }
  return true;
}

bool qoCellChoice::addEntry(qoStr value, qoStr label) {
  // The two lists run in parallel, one index naming an entry in both, so they must grow and be
  // cleared together.
  values.append(value);
  labels.append(label);
  return true;
}

bool qoCellChoice::clearEntries() {
  values.clear();
  labels.clear();
  selected = -1;
  return true;
}

int qoCellChoice::entryCount() const {
  return values.count();
}

// Picking the entry that is already selected still notifies a change.
bool qoCellChoice::pick(int index) {
  if (disabled || index < 0 || index >= values.count()) return false;
  selected = index;
  notify(kChanged);
  return true;
}

bool qoCellChoice::draw(qoDraw& d, int ox, int oy) {
  int left = ox + x, top = oy + y;
  cellKindsField(d, left, top, width, height, disabled != 0);
  // A field 20 pixels wide or less shows no drop button, but a press on it still drops the
  // entries.
  int button = width > kCellKindsDropButton + 4 ? kCellKindsDropButton : 0;
  d.textAnchored(left + 4, top + height / 2, text(), cellKindsTextColour(*this), 1, 4);
  if (button > 0) {
    int bx = left + width - button - 2;
    cellKindsFace(d, bx, top + 2, button, height - 4, false);
    d.fillArrowHeadV(bx + button / 2, top + height / 2 + 2, 3, cellKindsTextColour(*this));
  }
  return true;
}

bool qoCellChoice::mouseDown(int, int) {
  qoCellHost* window = host();
  if (disabled || values.count() == 0 || !window) return false;
  window->dropCellChoices(*this);
  // The press is not held even when the list opened; the choice itself arrives through pick.
  return false;
}

qoCellTextBox::qoCellTextBox() : qoCell(7) {}

qoCellTextBox::~qoCellTextBox() {}

bool qoCellTextBox::enterText(qoStr text) {
  if (disabled) return false;
  m_text = text;
  notify(kChanged);
  return true;
}

bool qoCellTextBox::draw(qoDraw& d, int ox, int oy) {
  cellKindsField(d, ox + x, oy + y, width, height, disabled != 0);
  d.textAnchored(ox + x + 4, oy + y + height / 2, m_text, cellKindsTextColour(*this), 1, 4);
  return true;
}

bool qoCellTextBox::mouseDown(int, int) {
  qoCellHost* window = host();
  if (disabled || !window) return false;
  window->editCell(*this, m_text);
  return false;
}

bool qoCellTextBox::commitEdit(qoStr text) {
  // Going through enterText repeats the disabled test, so a cell disabled while its edit field was
  // open refuses the text.
  return enterText(text);
}

qoCellButton::qoCellButton(qoStr text, int style) : qoCell(8), style(style), pressed(0) {
  m_text = text;
}

qoCellButton::~qoCellButton() {}

bool qoCellButton::click() {
  if (disabled) return false;
  notify(kClicked);
  return true;
}

bool qoCellButton::draw(qoDraw& d, int ox, int oy) {
  // The text moves one pixel right and down together with the sunken face.
  int down = pressed ? 1 : 0;
  cellKindsFace(d, ox + x, oy + y, width, height, pressed != 0);
  d.textAnchored(ox + x + width / 2 + down, oy + y + height / 2 + down, m_text,
                 cellKindsTextColour(*this), 4, 4);
  return true;
}

bool qoCellButton::mouseDown(int, int) {
  if (disabled) return false;
  pressed = 1;
  return true;
}

bool qoCellButton::mouseDrag(int px, int py) {
  unsigned char over = contains(px, py) ? 1 : 0;
  // Only crossing the button's edge counts as a change, so moves that stay inside or outside cause
  // no redraw.
  if (over == pressed) return false;
  pressed = over;
  return true;
}

bool qoCellButton::mouseUp(int px, int py) {
  pressed = 0;
  // The click may open a dialog: the cell is drawn up before it.
  if (contains(px, py)) click();
  // No member is used after click: the owner's handler may rebuild the list, which deletes this
  // cell.
  return true;
}

qoCellSlider::qoCellSlider(int minimum, int maximum) : qoCell(9), minimum(minimum), maximum(maximum) {
  // The text starts as the minimum, so value() lies in the range before anything is set.
  m_text = qoStr(minimum);
}

qoCellSlider::~qoCellSlider() {}

bool qoCellSlider::setValue(int value) {
  return qoCell::setValue(clampTo(value, minimum, maximum));
}

int qoCellSlider::valueAt(int px) const {
  int track = width - 8;
  int value = minimum;
  // With width 108 and a range of 0 to 50, px 54 gives 50 * 50 / 100 = 25. A pointer left of the
  // track makes the offset negative and the clamp below brings it back to the minimum; a slider
  // too narrow for a track stays at the minimum.
  if (track > 0) value = minimum + (int)((long long)(maximum - minimum) * (px - 4) / track);
  return clampTo(value, minimum, maximum);
}

bool qoCellSlider::pressAt(int px) {
  if (disabled) return false;
  setValue(valueAt(px));
  notify(kChanged);
  return true;
}

bool qoCellSlider::draw(qoDraw& d, int ox, int oy) {
  int left = ox + x, middle = oy + y + height / 2;
  int track = width - 8;
  d.frame3dColours(left + 4, middle - 2, track > 0 ? track : 0, 4, 1, qoCellLook::kLight, qoCellLook::kShade);
  int at = 0;
  // Both tests are needed: an empty range would divide by zero, and without a track the knob stays
  // at the left end.
  if (track > 0 && maximum > minimum)
    at = (int)((long long)(value() - minimum) * track / (maximum - minimum));
  int knobHeight = height - 4;
  // The knob is 7 pixels wide, so stepping back 3 puts its middle column on the value's position.
  int knobX = left + 4 + at - 3;
  d.fillBox(knobX, oy + y + 2, 7, knobHeight, disabled ? qoCellLook::kGreyGround : kCellKindsFace, 0);
  d.frame3dColours(knobX, oy + y + 2, 7, knobHeight, 0, qoCellLook::kLight, kCellKindsText);
  return true;
}

bool qoCellSlider::mouseDown(int px, int) {
  return pressAt(px);
}

bool qoCellSlider::mouseDrag(int px, int) {
  // pressAt notifies even when the value stays the same, so moves within one value's pixels are
  // filtered out here.
  if (disabled || valueAt(px) == value()) return false;
  return pressAt(px);
}

qoCellNumber::qoCellNumber(int minimum, int maximum)
    : qoCell(10), minimum(minimum), maximum(maximum), dragging(0), dragY(0), dragValue(0) {
  // Zero is only the preferred start: a range of 5 to 10 starts at 5.
  m_text = qoStr(clampTo(0, minimum, maximum));
}

qoCellNumber::~qoCellNumber() {}

bool qoCellNumber::setValue(int value) {
  return qoCell::setValue(clampTo(value, minimum, maximum));
}

bool qoCellNumber::enterValue(int value) {
  if (disabled) return false;
  setValue(value);
  notify(kChanged);
  return true;
}

bool qoCellNumber::draw(qoDraw& d, int ox, int oy) {
  int left = ox + x, top = oy + y;
  // A box no wider than the handle is all handle, and its value is not drawn.
  int handle = width < kHandleWidth ? width : kHandleWidth;
  cellKindsFace(d, left, top, handle, height, dragging != 0);
  // Up and down marks: the handle drags the value either way.
  int cx = left + handle / 2, cy = top + height / 2;
  d.fillArrowHeadV(cx, cy - 5, -3, cellKindsTextColour(*this));
  d.fillArrowHeadV(cx, cy + 5, 3, cellKindsTextColour(*this));
  if (width > handle) {
    cellKindsField(d, left + handle, top, width - handle, height, disabled != 0);
    d.textAnchored(left + width - 4, cy, m_text, cellKindsTextColour(*this), 2, 4);
  }
  return true;
}

bool qoCellNumber::mouseDown(int px, int py) {
  if (disabled) return false;
  if (px < kHandleWidth) {
    dragging = 1;
    dragY = py;
    // The row and value at the press stay fixed during the drag, as mouseDrag computes from them
    // and not from the previous move.
    dragValue = value();
    return true;
  }
  if (qoCellHost* window = host()) window->editCell(*this, m_text);
  return false;
}

bool qoCellNumber::mouseDrag(int, int py) {
  if (!dragging || disabled) return false;
  // A press at row 50 on value 10 dragged to row 47 gives 13, and returning to row 50 gives 10
  // again, even after the range's limit was hit. The sum is formed in long long so that a large
  // value does not overflow it.
  int next = clampTo((long long)dragValue + (dragY - py), minimum, maximum);
  if (next == value()) return false;
  return enterValue(next);
}

bool qoCellNumber::mouseUp(int, int) {
  bool was = dragging != 0;
  dragging = 0;
  // True only when the handle was held.
  return was;
}

bool qoCellNumber::commitEdit(qoStr text) {
  // A number: optional blanks, an optional sign, then a digit.
  const char* p = text.text();
  if (!p) return false;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == '-' || *p == '+') ++p;
  // Without this test a text such as "abc" would be entered as 0. Only the first digit is checked:
  // " -5" passes, while an empty text or a lone "-" is refused.
  if (*p < '0' || *p > '9') return false;
  return enterValue(text.toInt());
}
