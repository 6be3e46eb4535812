/*
 * Captures the mouse for one press and turns its movement into control values. The range and track
 * are measured once in start; move reads only those copies, so a layout change during the drag has
 * no effect until the next press.
 */
#include "midiFaderDrag.h"

#include "muiMain.h"
#include "qowSkinSlider.h"

midiFaderDrag::midiFaderDrag()
    : control(nullptr),
      notice(nullptr),
      argA(0),
      argB(0),
      low(0),
      high(0),
      range(0),
      pointerOffset(0),
      trackStart(0),
      trackLength(0) {}

bool midiFaderDrag::start(qoCtrlEvent* event, qoCtrl* target, midiGuiCtrl::panelHost* page, int a, int b,
                          qowSkinSlider* fader, int startX) {
  begin(event, target, 0);
  control = target;
  notice = page;
  argA = a;
  argB = b;
  low = control ? control->minimum() : 0;
  high = control ? control->maximum() : 0;
  range = high - low;
  // With startX 120 and an event at 20 the offset is 100, which move adds to every later pointer
  // position.
  pointerOffset = event ? startX - event->x : 0;
  trackStart = 0;
  trackLength = 0;
  if (fader && control) fader->trackGeometry(control->rect, low, high, &trackStart, &trackLength);
  if (event) event->captureMouse();
  return true;
}

bool midiFaderDrag::move() {
  if (!control || !context) return false;
  // A track of no length (a fader narrower than its pictures) has no
  // position to map.
  if (trackLength < 1) return true;
  // Multiplying before dividing keeps the steps fine in integers: 50 pixels into a track of 100
  // with range 127 gives low + 63.
  int v = low + (context->x + pointerOffset - trackStart) * range / trackLength;
  if (v == control->value()) return true;
  control->setValue(v);
  control->apply();
  if (notice) notice->onValueNotice(control, midiGuiCtrl::kNoticeValue, argA, argB);
  return true;
}

bool midiFaderDrag::end() {
  if (context) context->releaseMouse();
  muiMain* host = muiMain::instance();
  if (host) host->markModified();
  control = nullptr;
  notice = nullptr;
  return qoDragOp::end();
}

// After end the control is null, so a null object must be refused or it would match.
bool midiFaderDrag::isFor(const void* object) const { return object && object == control; }
