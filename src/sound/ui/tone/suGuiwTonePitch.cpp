/*
 * Edits one layer's pitch curve through a graph, a slider, two text fields and a switch. Pointer
 * events go to the member under the cursor, and what that member reports comes back through
 * onCommand or onCommandText, which write straight into the curve. A change then runs through
 * showValues, which copies the curve into the controls, and applyChange, which tells the notify
 * target. The selection is kept in the view alone, and selectedPoint checks it against the curve
 * before it is used. attach has to come before any edit, since without a layer there is no curve.
 */
#include "suGuiwTonePitch.h"

#include <new>

#include "qoColorSet.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "suBreakCurve.h"
#include "suGuiwToneNotify.h"
#include "suGuiwFrameStrip.h"
#include "suTone.h"
#include "suWs.h"

static const char* const kTonePitchTag = "suGuiwTonePitch";

suGuiwTonePitch::suGuiwTonePitch()
    : strip(nullptr),
      tone(nullptr),
      layer(nullptr),
      ws(nullptr),
      target(nullptr),
      pressed(nullptr) {
  // The ids given here are the ones onCommand and onCommandText switch on. The two buttons get
  // none because onMouseDown calls addPoint and deletePoint directly.
  view.setId(kViewId);
  addButton.setText("追加");
  deleteButton.setText("削除");
  shapeLabel.setText("ｶｰﾌﾞ");
  shapeSlider.setId(kShapeId);
  shapeSlider.setRange(-100, 100);
  shapeSlider.setValue(0);
  pitchLabel.setText("ﾋﾟｯﾁ");
  pitchField.setId(kPitchId);
  rangeLabel.setText("ﾚﾝｼﾞ");
  rangeField.setId(kRangeId);
  enabledLabel.setText("有効");
  enabledToggle.setId(kEnabledId);
}

suGuiwTonePitch::~suGuiwTonePitch() {}

bool suGuiwTonePitch::setOwner(qoColorSet* look) {
  qoCtrl::setOwner(look);
  // The strip is left out of this list because it belongs to the container.
  qoCtrl* members[] = {&view,       &addButton,  &deleteButton, &shapeLabel,
                       &shapeSlider, &pitchLabel, &pitchField,   &rangeLabel,
                       &rangeField, &enabledLabel, &enabledToggle};
  for (qoCtrl* member : members) member->setOwner(look);
  return true;
}

suBreakCurve* suGuiwTonePitch::curve() const { return layer ? &layer->pitchCurve : nullptr; }

// The view's pointer counts only while it is the start point or is found in the list. The start
// point needs its own test because it is not a listed point and indexOf does not find it.
suCurvePoint* suGuiwTonePitch::selectedPoint() const {
  suBreakCurve* c = curve();
  suCurvePoint* point = view.selected();
  if (!c || !point) return nullptr;
  return point == &c->startPoint || c->indexOf(point) >= 0 ? point : nullptr;
}

bool suGuiwTonePitch::setWorkstation(suWs* station) {
  ws = station;
  return true;
}

bool suGuiwTonePitch::setNotifyTarget(suGuiwToneNotify* notifyTarget) {
  target = notifyTarget;
  return true;
}

bool suGuiwTonePitch::setFrameStrip(suGuiwFrameStrip* frameStrip) {
  // A press held by the outgoing strip is dropped, or later moves and the release would go to a
  // strip this page no longer holds.
  if (pressed && pressed == strip) pressed = nullptr;
  strip = frameStrip;
  return layout();
}

bool suGuiwTonePitch::attach(suMainKeyNode* node, suTone* toneLayer) {
  tone = node;
  layer = toneLayer;
  pressed = nullptr;
  // curve() reads the layer member, so the layer must be stored before this call. Without a
  // workstation the view gets 44100 as its rate.
  view.setCurve(curve(), ws ? ws->rateOf(1) : 44100.0);
  if (layer) view.setSelected(layer->pitchCurve.pointAt(0));
  return showValues();
}

bool suGuiwTonePitch::setDuration(double seconds) {
  view.setDuration(seconds);
  return view.rebuildBackground();
}

// Also runs for changes the view or strip made themselves, so it writes nothing to the curve and
// only passes the news on.
bool suGuiwTonePitch::applyChange() {
  if (target) target->toneChanged();
  view.rebuildBackground();
  return updateEnabled();
}

bool suGuiwTonePitch::showValues() {
  suBreakCurve* c = curve();
  rangeField.setText(c ? strFormat("%.2lf", c->range()) : qoStr(""));
  enabledToggle.setValue(c && c->enabled ? 1 : 0);
  suCurvePoint* point = selectedPoint();
  if (point) {
    // The end point's pitch is shown blank, matching the pitch field that updateEnabled disables
    // for it.
    pitchField.setText(point == c->last() ? qoStr("") : strFormat("%d", point->value()));
    shapeSlider.setValue(point->curve());
  } else {
    pitchField.setText("");
    shapeSlider.setValue(0);
  }
  view.rebuildBackground();
  return updateEnabled();
}

// With the start point selected, adding and pitch are open but shape and delete are not. A point
// in the middle opens everything, and the end point opens only its shape. With a curve but no
// selection, adding, range and the switch remain.
bool suGuiwTonePitch::updateEnabled() {
  suBreakCurve* c = curve();
  suCurvePoint* point = selectedPoint();
  // The end point is the curve's last listed point; with only the start
  // point there is none, so a first point can still be added.
  const bool isStart = c && point == &c->startPoint;
  // The test for a point matters: with nothing selected and no listed points both sides would be
  // null and compare equal.
  const bool isEnd = c && point && point == c->last();
  const bool shaped = point && !isStart;
  shapeLabel.setDisabled(!shaped);
  shapeSlider.setDisabled(!shaped);
  deleteButton.setDisabled(!shaped || isEnd);
  addButton.setDisabled(!c || isEnd);
  pitchLabel.setDisabled(!point || isEnd);
  pitchField.setDisabled(!point || isEnd);
  rangeField.setDisabled(!c);
  enabledToggle.setDisabled(!c);
  return true;
}

// With listed points at 0.2 and 0.6 s and the first selected, the insert index is 1, the next
// point is the one at 0.6, and the new one lands at 0.4 s. With only a start point at 0 s there is
// no next point, so it lands at 0.1 s.
bool suGuiwTonePitch::addPoint() {
  suBreakCurve* c = curve();
  if (!c) return false;
  suCurvePoint* before = selectedPoint();
  // Without a selection the new point goes after the last one. On a curve with no listed points
  // this stays null, and a fresh point is made instead of a clone.
  if (!before) before = c->last();
  int at = c->count();
  if (before == &c->startPoint) {
    at = 0;
  } else if (before && c->indexOf(before) >= 0) {
    at = c->indexOf(before) + 1;
  }
  const suCurvePoint* next = c->pointAt(at);
  suCurvePoint* added = before ? before->clone() : new (std::nothrow) suCurvePoint();
  if (!added) {
    traceLog("E:%s:%d\n", kTonePitchTag, __LINE__);
    return false;
  }
  // A clone brings its source's shape along, so it is reset; pitch is kept.
  added->setCurve(0);
  const double from = before ? before->time() : added->time();
  const double time = next ? (from + next->time()) / 2.0 : from + 0.1;
  if (!c->insertAt(at, added)) {
    traceLog("E:%s:%d\n", kTonePitchTag, __LINE__);
    return false;
  }
  added->setTime(time);
  view.setSelected(added);
  applyChange();
  return showValues();
}

bool suGuiwTonePitch::deletePoint() {
  suBreakCurve* c = curve();
  suCurvePoint* point = selectedPoint();
  const int at = c && point ? c->indexOf(point) : -1;
  // The start point is not in the list and never goes.
  if (at < 0) return false;
  // The view lets go of the point before it is freed.
  view.setSelected(at > 0 ? c->pointAt(at - 1) : &c->startPoint);
  c->removeAt(at);
  applyChange();
  return showValues();
}

// The strip's 20 pixels stay reserved even without a strip. With the fallback sizes and a height
// of 200, the view gets 200 - 20 - 8 - 20 = 152 pixels from offset 24, and the row starts at 180.
// The row's widths are fixed, so it needs about 476 pixels whatever the page's width.
bool suGuiwTonePitch::arrange() {
  const int gap = owner ? owner->layout.cellGap : 4;
  const int row = owner ? owner->layout.rowHeight : 20;
  const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
  if (strip) strip->setBounds(x, y, w, 20);
  const int viewHeight = h - row - 2 * gap - 20;
  view.setBounds(x, y + 20 + gap, w, viewHeight > 0 ? viewHeight : 0);
  const int rowY = y + h - row;
  int left = x;
  // A button, or a label with its control, is followed by the gap.
  auto place = [&](qoCtrl& member, int width, bool gapAfter) {
    member.setBounds(left, rowY, width, row);
    left += width + (gapAfter ? gap : 0);
  };
  place(addButton, 50, true);
  place(deleteButton, 50, true);
  place(shapeLabel, 35, false);
  place(shapeSlider, 100, true);
  place(pitchLabel, 35, false);
  place(pitchField, 45, true);
  place(rangeLabel, 35, false);
  place(rangeField, 50, true);
  place(enabledLabel, 32, false);
  place(enabledToggle, 24, true);
  return true;
}

// The parameter target is the drawing surface and hides the notify target of the same name.
bool suGuiwTonePitch::draw(qoDraw* target, int originX, int originY) {
  if (!target) return false;
  if (strip) strip->draw(target, originX, originY);
  view.draw(target, originX, originY);
  qoCtrl* row[] = {&addButton,  &deleteButton, &shapeLabel, &shapeSlider,
                   &pitchLabel, &pitchField,   &rangeLabel, &rangeField,
                   &enabledLabel, &enabledToggle};
  for (qoCtrl* member : row) member->draw(target, originX, originY);
  return true;
}

bool suGuiwTonePitch::drawAt(qoDraw* target, int, int, int, int) { return draw(target, 0, 0); }

int suGuiwTonePitch::onMouseDown(qoCtrlEvent* event) {
  if (!event || disabled) return 0;
  // A press left over from an earlier click is forgotten first, so only a member hit now can
  // receive the moves that follow.
  pressed = nullptr;
  const int x = event->x, y = event->y;
  if (strip && strip->contains(x, y)) {
    // 8 or 9: the strip took it; nothing more to do here.
    if (strip->onMouseDown(event) == 0) return 0;
    pressed = strip;
    return 1;
  }
  if (view.contains(x, y)) {
    if (view.onMouseDown(event) != 0) pressed = &view;
    // A press in the view can change the selected point, so the fields are filled again.
    showValues();
    return 1;
  }
  if (shapeSlider.hitTest(x, y)) {
    if (shapeSlider.onMouseDown(event) != 0) pressed = &shapeSlider;
    return 1;
  }
  if (addButton.hitTest(x, y)) {
    addPoint();
    return 1;
  }
  if (deleteButton.hitTest(x, y)) {
    deletePoint();
    return 1;
  }
  if (enabledToggle.hitTest(x, y)) {
    // The press only starts here; the curve's switch flips when kEnabledId arrives in onCommand.
    enabledToggle.onMouseDown(event);
    pressed = &enabledToggle;
    return 1;
  }
  if (pitchField.hitTest(x, y)) {
    editElementWithId(event->window, kPitchId, &pitchField, pitchField.text());
    return 1;
  }
  if (rangeField.hitTest(x, y)) {
    editElementWithId(event->window, kRangeId, &rangeField, rangeField.text());
    return 1;
  }
  return 0;
}

int suGuiwTonePitch::onMouseMove(qoCtrlEvent* event) {
  if (!event) return 0;
  // While a member holds the press it alone gets the moves, even when the pointer is over another
  // one.
  if (pressed) return pressed->onMouseMove(event) != 0 ? 1 : 0;
  if (strip && strip->onMouseMove(event) != 0) return 1;
  return view.onMouseMove(event) != 0 ? 1 : 0;
}

int suGuiwTonePitch::onMouseUp(qoCtrlEvent* event) {
  qoCtrl* member = pressed;
  // Cleared before the member is called, so the page already holds no press while the release is
  // handled.
  pressed = nullptr;
  return member ? member->onMouseUp(event) : 0;
}

int suGuiwTonePitch::onCommandText(int, int id, qoStr text) {
  suBreakCurve* c = curve();
  if (id == kPitchId) {
    // Text that is no number (or none) reads as 0.
    suCurvePoint* point = selectedPoint();
    if (point) point->setValue(text.toInt());
  } else if (id == kRangeId) {
    if (c) c->setRange(text.toDouble());
  } else {
    return 0;
  }
  // Writes the stored value back into the field, so it shows what the curve holds and not the
  // typed text.
  showValues();
  applyChange();
  return 1;
}

bool suGuiwTonePitch::onCommand(int, unsigned command, int code) {
  const int id = LOWORD(command);
  suBreakCurve* c = curve();
  switch (id) {
    case kStripId:
      if (code == suGuiwFrameStrip::kFrameMoved) applyChange();
      return true;
    case kViewId:
      if (code == suGuiwTimeCurveView::kCurveChanged) {
        showValues();
        applyChange();
      }
      return true;
    case kShapeId: {
      suCurvePoint* point = selectedPoint();
      // The start point has no shape.
      if (!point || point == &c->startPoint) return true;
      // Code 14 stores the shape and redraws the view only; the notify target hears of it with
      // code 15.
      if (code == 14) {
        point->setCurve(shapeSlider.value());
        view.rebuildBackground();
      } else if (code == 15) {
        applyChange();
      }
      return true;
    }
    case kEnabledId:
      if (c) {
        // The curve's own flag is flipped, not read from the toggle; showValues then sets the
        // toggle to match.
        c->enabled = c->enabled ? 0 : 1;
        showValues();
        applyChange();
      }
      return true;
    default:
      return false;
  }
}

bool suGuiwTonePitch::isBusy() {
  return (strip && strip->isBusy()) || view.isBusy() || shapeSlider.isBusy();
}

// The strip, view and slider are each told, whichever of them held the press, but only the
// slider's answer is returned.
bool suGuiwTonePitch::releasePresses() {
  pressed = nullptr;
  if (strip) strip->releasePresses();
  view.releasePresses();
  return shapeSlider.releasePresses();
}
