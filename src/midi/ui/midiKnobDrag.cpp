/*
 * Drives a control's value from vertical mouse movement between a press and its release. start
 * records the value and position and captures the mouse, move recomputes the value from those, and
 * end releases the capture and forgets the control.
 */
#include "midiKnobDrag.h"

#include "muiMain.h"

midiKnobDrag::midiKnobDrag()
    : control(nullptr), notice(nullptr), argA(0), argB(0), startValue(0), startY(0), pointerOffset(0), step(0.0) {}

bool midiKnobDrag::start(qoCtrlEvent* event, qoCtrl* target, midiGuiCtrl::panelHost* page, int a, int b,
                         double stepPerPixel, int fromY) {
  begin(event, target, 0);
  control = target;
  notice = page;
  argA = a;
  argB = b;
  step = stepPerPixel;
  startY = fromY;
  startValue = control ? control->value() : 0;
  // Cancels any gap between fromY and the real press point. With startValue 64, step 0.5 and no
  // gap, moving up 10 pixels gives 64 + 5 = 69.
  pointerOffset = event ? fromY - event->y : 0;
  if (event) event->captureMouse();
  return true;
}

bool midiKnobDrag::move() {
  if (!control || !context) return false;
  // Truncated on the whole distance since the press, so slow moves add up.
  int v = startValue + static_cast<int>((startY - context->y - pointerOffset) * step);
  if (v == control->value()) return true;
  control->setValue(v);
  control->apply();
  if (notice) notice->onValueNotice(control, midiGuiCtrl::kNoticeValue, argA, argB);
  return true;
}

bool midiKnobDrag::end() {
  if (context) context->releaseMouse();
  muiMain* host = muiMain::instance();
  if (host) host->markModified();
  control = nullptr;
  notice = nullptr;
  return qoDragOp::end();
}

bool midiKnobDrag::isFor(const void* object) const { return object && object == control; }
