/*
 * Shows one effect parameter as a name above a widget, optionally with a choice box or value text
 * below, and lets the pointer change it. bind connects the cell to its effect, drag list and
 * widget, and place puts the parts into the panel's area. The value stays in the effect: drawing
 * reads it through value, and changes go through setValue. With a filled choice table the outside
 * sees a row index while the effect holds that row's key, and value, setValue, minimum and maximum
 * have to agree on this.
 */
#include "suGuiwFxParamCell.h"

#include <cstdio>
#include <new>

#include "qoChoiceList.h"
#include "qoDragList.h"
#include "qoFontMetrics.h"
#include "qoTrace.h"
#include "qocGuiSkin.h"
#include "qowSkinImageLabel.h"
#include "qowSkinSlider.h"
#include "qowSkinToggle.h"
#include "suFx.h"
#include "suFxChoiceList.h"
#include "suGuiwControl.h"
#include "suSoundUiUtil.h"

namespace {

const char* const kParamCellTag = "suGuiwFxParamCell";

// The style of the instrument editors and their panels.
qoColorSet* paramCellStyle() {
  qocGuiSkin* skin = qocGuiSkin::instance();
  return skin ? &skin->darkStyle : nullptr;
}

// The lower bound is applied last and wins when the range is reversed: limits 0 and -1 give 0.
int paramCellClamp(int v, int low, int high) {
  if (v > high) v = high;
  if (v < low) v = low;
  return v;
}

}  // namespace

suGuiwFxParamCell::suGuiwFxParamCell()
    : effect(nullptr),
      paramId(0),
      paramKind(0),
      table(nullptr),
      hasText(false),
      minValue(0),
      maxValue(0),
      defaultControlValue(0),
      notifyTarget(nullptr),
      tracker(nullptr),
      cellRect(0, 0, kCellWidth, kWidgetHeight) {
  kind = kKind;
}

suGuiwFxParamCell::~suGuiwFxParamCell() {
  // A drag still running would call a deleted cell at its next move.
  if (tracker) tracker->removeFor(this);
}

bool suGuiwFxParamCell::bind(qoFontMetrics* font, HWND__* target, qoDragList* drags,
                             const qoRect& cell, suFx* unit, int id, int kindCode,
                             suFxChoiceList* values, bool text) {
  label.reset();
  // A new tracker: the old one must not keep drags on this cell.
  if (tracker && tracker != drags) tracker->removeFor(this);
  notifyTarget = target;
  tracker = drags;
  cellRect = cell;
  effect = unit;
  paramId = id;
  table = values;
  hasText = text;
  qoColorSet* style = paramCellStyle();
  choiceBox.setOwner(style);
  textLine.setOwner(style);
  textLine.setAlignment(4);
  // A kind outside the widget codes is a valid cell without a widget, so only a widget that was
  // asked for and could not be made turns the answer false.
  const bool widgetMade = createWidget(kindCode) != nullptr || kindCode < kWidgetImageLabel ||
                          kindCode > kWidgetLampB;
  if (widget) widget->setOwner(style);
  qoStr name;
  if (effect) {
    name = effect->paramName(id);
    minValue = effect->controlMin(id);
    maxValue = effect->controlMax(id);
    defaultControlValue = effect->defaultControl(id);
  } else {
    minValue = maxValue = defaultControlValue = 0;
  }
  qoCtrlType1* made = new (std::nothrow) qoCtrlType1();
  if (!made) {
    traceLog("E:%s:%d\n", kParamCellTag, __LINE__);
    return false;
  }
  // The name is shortened to the cell width less the label's margin on both sides.
  if (font) name = font->fitText(name, kCellWidth - 2 * made->margin);
  made->attachText(style, name, 4);
  label.reset(made);
  // Uses the area of the last place call, so a cell bound again keeps its panel until placed anew.
  place(area);
  return widgetMade;
}

qoCtrl* suGuiwFxParamCell::createWidget(int kindCode) {
  qoCtrl* made = nullptr;
  switch (kindCode) {
    case kWidgetImageLabel:
      made = new (std::nothrow) qowSkinImageLabel();
      break;
    case kWidgetSlider:
      made = new (std::nothrow) qowSkinSlider();
      break;
    case kWidgetLamp:
      made = new (std::nothrow) qowSkinToggle();
      break;
    case kWidgetLampB:
      made = new (std::nothrow) qowSkinRadioLamp();
      break;
    default:
      // No widget for this kind: the cell shows its name only.
      widget.reset();
      paramKind = 0;
      return nullptr;
  }
  widget.reset(made);
  if (!made) {
    traceLog("E:%s:%d\n", kParamCellTag, __LINE__);
    paramKind = 0;
    return nullptr;
  }
  // Set together with widget and reset to 0 when there is none: drawAt and onMouseMove choose
  // their casts by paramKind, so the two must not drift apart.
  paramKind = kindCode;
  return made;
}

int suGuiwFxParamCell::cellHeight() const {
  // An active table makes the cell taller, so the cell has to be placed again when the table
  // becomes filled or empty.
  return kLabelHeight + kWidgetHeight + (activeTable() ? kTableExtra : 0);
}

bool suGuiwFxParamCell::clampIntoArea(int* x, int* y) const {
  if (!x || !y) return false;
  const int w = cellRect.width;
  const int h = cellHeight();
  *x = cellRect.x;
  *y = cellRect.y;
  // Right and bottom come first, then left and top, so a cell larger than the area keeps its top
  // left corner visible. In an area 100 wide, a cell 60 wide wanted at 80 moves to 40; one 120
  // wide gets -20 and then 0.
  if (*x + w > area.width) *x = area.width - w;
  if (*y + h > area.height) *y = area.height - h;
  if (*x < 0) *x = 0;
  if (*y < 0) *y = 0;
  return true;
}

bool suGuiwFxParamCell::place(const qoRect& where) {
  // The clamp starts from cellRect each time, so a cell pushed inward by a small area returns to
  // its wanted place once the area grows.
  area = where;
  int cx = 0;
  int cy = 0;
  clampIntoArea(&cx, &cy);
  const int x = area.x + cx;
  const int y = area.y + cy;
  setBounds(x, y, kCellWidth, cellHeight());
  if (label) label->setBounds(x, y, kCellWidth, kLabelHeight);
  if (widget) widget->setBounds(x, y + kLabelHeight, kCellWidth, kWidgetHeight);
  const int boxY = y + kLabelHeight + kWidgetHeight + kBoxGap;
  choiceBox.setBounds(x, boxY, kCellWidth, kBoxHeight);
  textLine.setBounds(x, boxY, kCellWidth, kBoxHeight);
  return true;
}

suFxChoiceList* suGuiwFxParamCell::activeTable() const {
  // An empty table counts as none; this spares the callers a count of 0, where the highest index
  // would be -1.
  return table && table->count() > 0 ? table : nullptr;
}

bool suGuiwFxParamCell::fillChoices(qoChoiceList* list) {
  if (!list) {
    traceLog("E:%s:%d\n", kParamCellTag, __LINE__);
    return false;
  }
  // Without an active table the list ends up empty and the answer is still true.
  list->clear();
  suFxChoiceList* values = activeTable();
  if (!values) return true;
  const int current = value();
  for (int i = 0; i < values->count(); ++i) {
    // A null entry still adds a row, with an empty text and the number 0, so list rows keep
    // matching table indices.
    const suFxChoiceEntry* entry = values->at(i);
    char number[16];
    std::snprintf(number, sizeof number, "%d", entry ? entry->key : 0);
    if (!list->add(entry ? entry->text : qoStr(), qoStr(number), i == current ? 1 : 0)) {
      traceLog("E:%s:%d\n", kParamCellTag, __LINE__);
      return false;
    }
  }
  return true;
}

int suGuiwFxParamCell::minimum() { return activeTable() ? 0 : minValue; }

int suGuiwFxParamCell::maximum() {
  suFxChoiceList* values = activeTable();
  return values ? values->count() - 1 : maxValue;
}

bool suGuiwFxParamCell::setValue(int v) {
  if (!effect) {
    traceLog("E:%s:%d\n", kParamCellTag, __LINE__);
    return false;
  }
  // Turns the index into its key before the range check. With keys 10, 20 and 40 and a range of 0
  // to 100, index 2 writes 40, and index 7 is first held at 2.
  if (suFxChoiceList* values = activeTable()) {
    const suFxChoiceEntry* entry = values->at(paramCellClamp(v, 0, values->count() - 1));
    if (entry) v = entry->key;
  }
  return effect->setControl(paramId, paramCellClamp(v, minValue, maxValue));
}

int suGuiwFxParamCell::value() {
  // Clamped as a stored control value, before the table turns it into an index; the limits here
  // are those of the effect, not of the rows.
  int v = effect ? effect->control(paramId) : defaultControlValue;
  v = paramCellClamp(v, minValue, maxValue);
  suFxChoiceList* values = activeTable();
  if (!values) return v;
  // The way back from setValue: a stored 40 among the keys 10, 20 and 40 answers 2. A value that
  // finds no row shows as the first one.
  const int index = values->indexOf(values->findKey(v));
  return index < 0 ? 0 : index;
}

bool suGuiwFxParamCell::commit() {
  if (!effect) {
    traceLog("E:%s:%d\n", kParamCellTag, __LINE__);
    return false;
  }
  // Hands setControl the value the effect already holds; neither the pointer nor the table plays a
  // part.
  return effect->setControl(paramId, effect->control(paramId));
}

bool suGuiwFxParamCell::commitAndNotify() {
  const bool written = commit();
  // Posted whether or not the write succeeded; the answer is true only when both did.
  const bool told = postNotify502(notifyTarget, effect, paramId);
  return written && told;
}

bool suGuiwFxParamCell::apply() { return commit(); }

bool suGuiwFxParamCell::applyAndNotify() { return commitAndNotify(); }

// The origin is the distance from the cell's window position to where it is drawn: rect.x 300
// drawn at 40 gives 260, passed on to each part so that they keep their places relative to one
// another.
bool suGuiwFxParamCell::drawAt(qoDraw* draw, int x, int y, int, int) {
  if (!draw) return false;
  // The parts keep window coordinates: the same origin as the cell.
  const int originX = rect.x - x;
  const int originY = rect.y - y;
  if (label) label->draw(draw, originX, originY);
  // A cell without a widget ends here, so its choice box and value text are not drawn either.
  if (!widget) return true;
  const int shown = value();
  if (suFxChoiceList* values = activeTable()) {
    choiceBox.setText(values->textOf(shown));
    choiceBox.draw(draw, originX, originY);
  }
  if (hasText) {
    textLine.setText(effect ? effect->valueText(paramId) : qoStr());
    textLine.draw(draw, originX, originY);
  }
  const int low = minimum();
  const int high = maximum();
  switch (paramKind) {
    case kWidgetImageLabel:
      return static_cast<qowSkinImageLabel*>(widget.get())
          ->drawAtOrigin(draw, originX, originY, low, high, shown);
    case kWidgetSlider:
      return static_cast<qowSkinSlider*>(widget.get())
          ->drawAtOrigin(draw, originX, originY, low, high, shown);
    // Both lamps go through the qowSkinToggle cast, so qowSkinRadioLamp has to remain derived from
    // that class.
    case kWidgetLamp:
    case kWidgetLampB:
      return static_cast<qowSkinToggle*>(widget.get())
          ->drawAtOrigin(draw, originX, originY, low, high, shown);
    default:
      return true;
  }
}

int suGuiwFxParamCell::onMouseDown(qoCtrlEvent* event) {
  if (!widget || !event) return 0;
  // Comes before the drag list is needed: a press on the choice box starts no drag and is reported
  // to the caller by its own code.
  if (activeTable() && choiceBox.contains(event->x, event->y)) return kPressChoice;
  if (!tracker) {
    traceLog("E:%s:%d\n", kParamCellTag, __LINE__);
    return 0;
  }
  qoDragOp* drag = nullptr;
  switch (paramKind) {
    case kWidgetImageLabel:
      // 128 pixels upwards cover the whole range.
      drag = tracker->startValue(event, this, (maximum() - minimum()) / 128.0);
      break;
    case kWidgetSlider:
      drag = tracker->startApply(event, this);
      break;
    case kWidgetLamp:
    case kWidgetLampB:
      widget->setValue(1);  // looks pressed until the release
      drag = tracker->startStep(event, this);
      break;
    default:
      return 0;
  }
  if (!drag) {
    traceLog("E:%s:%d\n", kParamCellTag, __LINE__);
    // Without a drag the pressed look is taken back at once, as no release can be counted on to do
    // it.
    if (paramKind == kWidgetLamp || paramKind == kWidgetLampB) widget->setValue(0);
    return 0;
  }
  return 1;
}

int suGuiwFxParamCell::onMouseMove(qoCtrlEvent* event) {
  if (paramKind != kWidgetSlider || !widget || !event) return 0;
  // Pointer and widget rect are both in window coordinates. With an active table the limits are
  // row indices, so the slider moves from choice to choice and setValue finds the key.
  const int v = static_cast<qowSkinSlider*>(widget.get())
                    ->valueFromPointer(event->x, widget->rect, minimum(), maximum());
  setValue(v);
  // Reports a change still in progress; it is sent for each move handled here, even when the value
  // stayed the same.
  event->notify((WPARAM)elementId, (LPARAM)suGuiwControl::kChanging);
  return 1;
}

int suGuiwFxParamCell::onMouseUp(qoCtrlEvent* event) {
  // Lamps end their press here: the pressed look goes and the window hears of a finished change.
  // Other kinds leave the release to the base class.
  if ((paramKind == kWidgetLamp || paramKind == kWidgetLampB) && widget) {
    widget->setValue(0);
    if (event) event->notify((WPARAM)elementId, (LPARAM)suGuiwControl::kChanged);
    return 1;
  }
  return qoCtrl::onMouseUp(event);
}
