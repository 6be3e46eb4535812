/*
 * Lays out label and control pairs in rows and draws them inside a frame. Setting the area or the
 * indent puts the insertion cursor at the first row; the add methods place a pair at the cursor
 * and move it down one step. Area, indent, label width and owner therefore have to be set before
 * the rows they should affect. Controls handed in belong to the form, even when adding them fails.
 */
#include "midiCtrlForm.h"

#include <new>

#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoCtrlType1.h"
#include "qoDraw.h"
#include "qoTrace.h"

// Colour number of the owner used for the form's frame.
static const int kMidiCtrlFormFrameColour = 2;

// The cursor starts at 0, 0 and takes margin and indent into account only after resetCursor, which
// setArea and setIndent call.
midiCtrlForm::midiCtrlForm()
    : owner(nullptr), margin(10), rowHeight(20), rowStep(30), indent(0, 0), labelSpan(100) {
  area.x = area.y = area.width = area.height = 0;
  insertion.x = insertion.y = 0;
}

midiCtrlForm::~midiCtrlForm() {}

bool midiCtrlForm::drawAll(qoDraw* draw, int dx, int dy) {
  if (!draw) return false;
  COLORREF frame = owner ? owner->colour(kMidiCtrlFormFrameColour) : 0;
  draw->rectangle(area.x + dx, area.y + dy, area.width, area.height, frame);
  return midiCtrlGroup::drawAll(draw, dx, dy);
}

// Controls added earlier keep the colours they were given; the new owner reaches later rows and
// the frame.
bool midiCtrlForm::setOwner(qoColorSet* colours) {
  owner = colours;
  return true;
}

bool midiCtrlForm::setArea(int x, int y, int width, int height) {
  area.x = x;
  area.y = y;
  area.width = width;
  area.height = height;
  return resetCursor();
}

// An empty form gets 2 x 10 = 20 with the default margin. The cursor stays where it is.
bool midiCtrlForm::fitWidth() {
  int width = 2 * margin;
  for (int i = 0; i < count(); ++i) {
    qoCtrl* control = at(i);
    int right = control->rect.x + control->rect.width + margin;
    if (right > width) width = right;
  }
  area.width = width;
  return true;
}

bool midiCtrlForm::setLabelWidth(int width) {
  labelSpan = width;
  return true;
}

int midiCtrlForm::labelWidth() { return labelSpan; }

bool midiCtrlForm::setIndent(int x, int y) {
  indent.x = x;
  indent.y = y;
  return resetCursor();
}

// With area.x 5, margin 10 and indent.x 3 the cursor goes to x 18. Rows already placed do not
// move, so new rows would start again at the top.
bool midiCtrlForm::resetCursor() {
  insertion.x = area.x + margin + indent.x;
  insertion.y = area.y + margin + indent.y;
  return true;
}

// The shift lasts for the following rows too, because nextRow changes y alone.
bool midiCtrlForm::advanceX(int amount) {
  insertion.x += amount;
  return true;
}

bool midiCtrlForm::nextRow() {
  insertion.y += rowStep;
  return true;
}

int midiCtrlForm::cursorX() { return insertion.x; }

int midiCtrlForm::cursorY() { return insertion.y; }

bool midiCtrlForm::cursor(qoPoint* out) {
  if (!out) return false;
  out->x = insertion.x;
  out->y = insertion.y;
  return true;
}

bool midiCtrlForm::setCursorPoint(const qoPoint& point) { return setCursor(point.x, point.y); }

bool midiCtrlForm::setCursor(int x, int y) {
  insertion.x = x;
  insertion.y = y;
  return true;
}

// A row's label: left-aligned, centred in the row, on the form's background.
static qoCtrlType1* midiCtrlFormNewLabel(qoStr text, qoColorSet* owner) {
  qoCtrlType1* label = new (std::nothrow) qoCtrlType1();
  if (!label) return nullptr;
  label->setOwner(owner);
  label->setText(text);
  label->setAlignment(1);
  label->setOpaque(false);
  return label;
}

// Takes ownership of control in each outcome, so the caller must not use it after a null answer.
qoCtrl* midiCtrlForm::addLabelled(qoStr text, qoCtrl* control, int controlWidth) {
  if (!control) return nullptr;
  qoCtrlType1* label = midiCtrlFormNewLabel(text, owner);
  if (!label) {
    // The control was handed over; without its row it would be lost.
    delete control;
    traceLog("E:%s:%d\n", "midiCtrlForm", 1);
    return nullptr;
  }
  add(label);
  add(control);
  control->setOwner(owner);
  label->setBounds(insertion.x, insertion.y, labelSpan, rowHeight);
  // With the cursor at 10, 10 and the default sizes the label covers x 10 to 109 and the control
  // starts at 110. The next row begins at y 40, which leaves 10 pixels between rows.
  control->setBounds(insertion.x + labelSpan, insertion.y, controlWidth, rowHeight);
  nextRow();
  return control;
}

qoCtrl* midiCtrlForm::addCheckLabelled(qoStr text, qoCtrl* control, int width) {
  if (!control) return nullptr;
  qoCtrlType1* label = midiCtrlFormNewLabel(text, owner);
  if (!label) {
    delete control;
    traceLog("E:%s:%d\n", "midiCtrlForm", 2);
    return nullptr;
  }
  // The list order follows the row from left to right, so here the control comes before its label,
  // the reverse of addLabelled.
  add(control);
  add(label);
  control->setOwner(owner);
  control->setBounds(insertion.x, insertion.y, rowHeight, rowHeight);
  label->setBounds(insertion.x + rowHeight, insertion.y, width, rowHeight);
  nextRow();
  return control;
}
