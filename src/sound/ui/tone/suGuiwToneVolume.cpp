/*
 * Turns pointer presses and slider commands into in-place edits of one layer's envelope and gain.
 * attach gives the page its layer; after that curve() and selectedPoint() look up the envelope and
 * the highlighted point at each use, so the page stores neither. The highlight itself lives in the
 * view, and the shape slider and delete button follow it through showValues and updateEnabled.
 * Edits reach the notify target through applyChange. The workstation has to be set before attach,
 * which is where its rate is read.
 */
#include "suGuiwToneVolume.h"

#include <cmath>
#include <new>

#include "qoColorSet.h"
#include "qoTrace.h"
#include "suEnvelope.h"
#include "suGuiwToneNotify.h"
#include "suGuiwFrameStrip.h"
#include "suTone.h"
#include "suWs.h"

static const char* const kToneVolumeTag = "suGuiwToneVolume";

suGuiwToneVolume::suGuiwToneVolume()
    : strip(nullptr),
      tone(nullptr),
      layer(nullptr),
      ws(nullptr),
      target(nullptr),
      pressed(nullptr) {
  // The ids set here are the ones onCommand switches on to tell the members apart.
  view.setId(kViewId);
  addButton.setText("追加");
  deleteButton.setText("削除");
  shapeLabel.setText("ｶｰﾌﾞ");
  shapeSlider.setId(kShapeId);
  shapeSlider.setRange(-10000, 10000);
  shapeSlider.setValue(0);
  volumeLabel.setText("全体音量");
  volumeSlider.setId(kVolumeId);
  volumeSlider.setRange(-10000, 10000);
  volumeSlider.setValue(0);
}

suGuiwToneVolume::~suGuiwToneVolume() {}

// The strip is left out of the list because it belongs to the container.
bool suGuiwToneVolume::setOwner(qoColorSet* look) {
  qoCtrl::setOwner(look);
  qoCtrl* members[] = {&view,       &addButton,   &deleteButton, &shapeLabel,
                       &shapeSlider, &volumeLabel, &volumeSlider};
  for (qoCtrl* member : members) member->setOwner(look);
  return true;
}

suEnvelope* suGuiwToneVolume::curve() const { return layer ? &layer->envelope : nullptr; }

// The view keeps a bare pointer, so it is looked up in the current curve before use; a point the
// envelope no longer holds counts as no selection.
suEnvPoint* suGuiwToneVolume::selectedPoint() const {
  suEnvelope* c = curve();
  suEnvPoint* point = view.selected();
  return c && point && c->indexOf(point) >= 0 ? point : nullptr;
}

// Only stored: a curve already attached keeps its old rate until the next attach.
bool suGuiwToneVolume::setWorkstation(suWs* station) {
  ws = station;
  return true;
}

bool suGuiwToneVolume::setNotifyTarget(suGuiwToneNotify* notifyTarget) {
  target = notifyTarget;
  return true;
}

bool suGuiwToneVolume::setFrameStrip(suGuiwFrameStrip* frameStrip) {
  // A press held by the outgoing strip is dropped, or later moves would still go to it.
  if (pressed && pressed == strip) pressed = nullptr;
  strip = frameStrip;
  return layout();
}

bool suGuiwToneVolume::attach(suMainKeyNode* node, suTone* toneLayer) {
  tone = node;
  layer = toneLayer;
  pressed = nullptr;
  // The curve goes in before the selection, because setCurve drops the highlight when the curve
  // differs.
  view.setCurve(curve(), ws ? ws->rateOf(1) : 44100.0);
  if (layer) view.setSelected(layer->envelope.pointAt(0));
  return showValues();
}

bool suGuiwToneVolume::setDuration(double seconds) {
  view.setDuration(seconds);
  return view.rebuildBackground();
}

// Leaves the slider positions alone, so addPoint and deletePoint call showValues afterwards.
bool suGuiwToneVolume::applyChange() {
  if (target) target->toneChanged();
  view.rebuildBackground();
  return updateEnabled();
}

bool suGuiwToneVolume::showValues() {
  // The sliders hold -1 .. 1 as whole ten-thousandths, rounded: a value the
  // slider stored (v / 10000) may come back as v - 0.000...1, which a
  // truncation would show one step lower (and a press would store so).
  volumeSlider.setValue(layer ? (int)std::lround(layer->gain * 10000.0) : 0);
  suEnvPoint* point = selectedPoint();
  shapeSlider.setValue(point ? (int)std::lround(point->curve() * 10000.0) : 0);
  view.rebuildBackground();
  return updateEnabled();
}

// The add button and the volume slider stay enabled even without a layer; addPoint and onCommand
// check for one themselves.
bool suGuiwToneVolume::updateEnabled() {
  const bool selected = selectedPoint() != nullptr;
  addButton.setDisabled(false);
  volumeSlider.setDisabled(false);
  deleteButton.setDisabled(!selected);
  shapeLabel.setDisabled(!selected);
  shapeSlider.setDisabled(!selected);
  return true;
}

bool suGuiwToneVolume::addPoint() {
  suEnvelope* c = curve();
  if (!c) return false;
  suEnvPoint* before = selectedPoint();
  // Without a selection the new point goes after the last one; in an empty curve there is nothing
  // to copy and a default point is made.
  if (!before) before = c->pointAt(c->count() - 1);
  const int at = before ? c->indexOf(before) + 1 : c->count();
  const suEnvPoint* next = c->pointAt(at);
  suEnvPoint* added = before ? before->clone() : new (std::nothrow) suEnvPoint();
  if (!added) {
    traceLog("E:%s:%d\n", kToneVolumeTag, __LINE__);
    return false;
  }
  added->setCurve(0.0);
  const double from = before ? before->time() : added->time();
  // Between points at 0.2 s and 0.6 s the new one lands at 0.4 s; after a last point at 0.6 s it
  // lands at 0.7 s.
  const double time = next ? (from + next->time()) / 2.0 : from + 0.1;
  if (!c->insertAt(at, added)) {
    traceLog("E:%s:%d\n", kToneVolumeTag, __LINE__);
    return false;
  }
  added->setTime(time);
  // Selected before the refresh calls below, since both read the selection.
  view.setSelected(added);
  applyChange();
  return showValues();
}

bool suGuiwToneVolume::deletePoint() {
  suEnvelope* c = curve();
  suEnvPoint* point = selectedPoint();
  const int at = c && point ? c->indexOf(point) : -1;
  if (at < 0) return false;
  // The view lets go of the point before it is freed.
  view.setSelected(c->pointAt(at - 1));
  c->removeAt(at);
  applyChange();
  return showValues();
}

bool suGuiwToneVolume::arrange() {
  const int gap = owner ? owner->layout.cellGap : 4;
  const int row = owner ? owner->layout.rowHeight : 20;
  const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
  if (strip) strip->setBounds(x, y, w, 20);
  // With a height of 200, a row of 20 and a gap of 4 the view gets 200 - 20 - 8 - 20 = 152 pixels,
  // from y + 24 to y + 176, and the row starts at y + 180. A page too low for this gives the view
  // height 0.
  const int viewHeight = h - row - 2 * gap - 20;
  view.setBounds(x, y + 20 + gap, w, viewHeight > 0 ? viewHeight : 0);
  const int rowY = y + h - row;
  int left = x;
  // Each call moves left onward, so the call order is the order on screen. With a gap of 4 the
  // members start at x + 0, 54, 108, 143, 247 and 307; labels touch their sliders.
  auto place = [&](qoCtrl& member, int width, bool gapAfter) {
    member.setBounds(left, rowY, width, row);
    left += width + (gapAfter ? gap : 0);
  };
  place(addButton, 50, true);
  place(deleteButton, 50, true);
  place(shapeLabel, 35, false);
  place(shapeSlider, 100, true);
  place(volumeLabel, 60, false);
  place(volumeSlider, 100, true);
  return true;
}

// The parameter target is the drawing surface here and hides the notify target member of the same
// name.
bool suGuiwToneVolume::draw(qoDraw* target, int originX, int originY) {
  if (!target) return false;
  if (strip) strip->draw(target, originX, originY);
  view.draw(target, originX, originY);
  qoCtrl* row[] = {&addButton,  &deleteButton, &shapeLabel, &shapeSlider,
                   &volumeLabel, &volumeSlider};
  for (qoCtrl* member : row) member->draw(target, originX, originY);
  return true;
}

// The given place and size are ignored; the members draw at their own bounds.
bool suGuiwToneVolume::drawAt(qoDraw* target, int, int, int, int) { return draw(target, 0, 0); }

// The first member under the pointer takes the press, and one that accepts it is kept in pressed
// to receive the moves and the release. The two buttons act at once and are never kept.
int suGuiwToneVolume::onMouseDown(qoCtrlEvent* event) {
  if (!event || disabled) return 0;
  pressed = nullptr;
  const int x = event->x, y = event->y;
  if (strip && strip->contains(x, y)) {
    if (strip->onMouseDown(event) == 0) return 0;
    pressed = strip;
    return 1;
  }
  if (view.contains(x, y)) {
    if (view.onMouseDown(event) != 0) pressed = &view;
    // The press may have changed the highlighted point, so the shape slider and delete button are
    // brought in line.
    showValues();
    return 1;
  }
  if (shapeSlider.hitTest(x, y)) {
    if (shapeSlider.onMouseDown(event) != 0) pressed = &shapeSlider;
    return 1;
  }
  if (volumeSlider.hitTest(x, y)) {
    if (volumeSlider.onMouseDown(event) != 0) pressed = &volumeSlider;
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
  return 0;
}

int suGuiwToneVolume::onMouseMove(qoCtrlEvent* event) {
  if (!event) return 0;
  // While a member is held it alone gets the moves; otherwise the strip is asked first, then the
  // view.
  if (pressed) return pressed->onMouseMove(event) != 0 ? 1 : 0;
  if (strip && strip->onMouseMove(event) != 0) return 1;
  return view.onMouseMove(event) != 0 ? 1 : 0;
}

int suGuiwToneVolume::onMouseUp(qoCtrlEvent* event) {
  qoCtrl* member = pressed;
  // Cleared before the release is passed on, so anything that sets off finds no held member.
  pressed = nullptr;
  return member ? member->onMouseUp(event) : 0;
}

// Answers true for the page's own ids even when there is nothing to edit, and false for others.
bool suGuiwToneVolume::onCommand(int, unsigned command, int code) {
  const int id = LOWORD(command);
  switch (id) {
    case kStripId:
      if (code == suGuiwFrameStrip::kFrameMoved) applyChange();
      return true;
    case kViewId:
      if (code == suGuiwTimeCurveView::kCurveChanged) applyChange();
      return true;
    case kShapeId: {
      suEnvPoint* point = selectedPoint();
      if (!point) return true;
      // Code 14 stores the value and redraws the view without telling the target; code 15 stores
      // nothing and tells it. A slider at 2500 stores a shape of 0.25.
      if (code == 14) {
        point->setCurve(shapeSlider.value() / 10000.0);
        view.rebuildBackground();
      } else if (code == 15) {
        applyChange();
      }
      return true;
    }
    case kVolumeId:
      if (!layer) return true;
      if (code == 14) {
        layer->setGain(volumeSlider.value() / 10000.0);
      } else if (code == 15) {
        applyChange();
      }
      return true;
    default:
      return false;
  }
}

bool suGuiwToneVolume::isBusy() {
  return (strip && strip->isBusy()) || view.isBusy() || shapeSlider.isBusy() ||
         volumeSlider.isBusy();
}

// Forgets the held member first, so no later move or release is forwarded to it.
bool suGuiwToneVolume::releasePresses() {
  pressed = nullptr;
  if (strip) strip->releasePresses();
  view.releasePresses();
  shapeSlider.releasePresses();
  return volumeSlider.releasePresses();
}
