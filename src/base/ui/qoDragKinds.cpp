/*
 * Turns the moves of one pointer into calls on a drawn element, with one class for each way of
 * dragging. Starting a drag stores the event record and the start point through begin and captures
 * the mouse; move then reads the record's current position or hands the record on, and end makes
 * the last call on the element. The base's end has to come last in every kind, because it clears
 * the context, target and item id that the steps before it still use.
 */
#include "qoDragKinds.h"

#include <climits>
#include <cmath>

#include "qoCtrl.h"

// The context may be gone when end runs twice; then there is nothing to
// capture or release.
static void captureOf(qoCtrlEvent* context) {
  if (context) context->captureMouse();
}

static void releaseOf(qoCtrlEvent* context) {
  if (context) context->releaseMouse();
}

// The cast checks nothing, so whatever reached begin as a void pointer must have been a qoCtrl
// pointer.
static qoCtrl* targetElement(void* target) { return static_cast<qoCtrl*>(target); }

// --- qoDragForward

qoDragForward::qoDragForward() : element(nullptr) {}
qoDragForward::~qoDragForward() {}

bool qoDragForward::start(qoCtrlEvent* event, qoCtrl* element) {
  begin(event, nullptr, 0);
  this->element = element;
  captureOf(context);
  return move();
}

bool qoDragForward::move() {
  if (element) element->onMouseMove(context);
  return true;
}

bool qoDragForward::end() {
  if (element) element->onMouseUp(context);
  releaseOf(context);
  return qoDragOp::end();
}

// A drag started without an element answers true for null, so qoDragList::removeFor(null) deletes
// it.
bool qoDragForward::isFor(const void* object) const { return object == element; }

// --- qoDragInt

qoDragInt::qoDragInt() : startValue(0), step(1.0), minimum(0), maximum(0) {}
qoDragInt::~qoDragInt() {}

bool qoDragInt::start(qoCtrlEvent* event, qoCtrl* element, int id, int minimum, int maximum,
                      double sensitivity) {
  begin(event, element, id);
  this->minimum = minimum;
  this->maximum = maximum;
  // Widened before subtracting, so even the full int range cannot overflow. For 0 to 256 the step
  // is 2.0 per pixel, and a sensitivity of 0.5 makes it 1.0.
  step = ((double)maximum - (double)minimum) * 1.0 / 128.0;
  step = step * sensitivity;
  // Read after begin, since the element is asked with the stored context and item id.
  startValue = element ? element->dragIntValue(context, itemId) : 0;
  captureOf(context);
  return true;
}

bool qoDragInt::move() {
  // Each move starts again from the start point and start value, so truncation errors do not add
  // up. With a step of 2.0, a start value of 50 and a pointer moved from y 100 to y 90, the result
  // is 10 * 2.0 + 50 = 70.
  qoCtrl* element = targetElement(target);
  if (!context || !element) return true;
  // Summed and limited as doubles: a wide range dragged far would not fit
  // an int before the limits apply.
  double v = std::trunc(((double)startPoint.y - context->y) * step) + startValue;
  if (v < minimum) {
    v = minimum;
  } else if (v > maximum) {
    v = maximum;
  }
  element->setDragInt(context, itemId, (int)v);
  return true;
}

bool qoDragInt::end() {
  releaseOf(context);
  qoCtrl* element = targetElement(target);
  if (element) element->endDragInt(context, itemId);
  return qoDragOp::end();
}

bool qoDragInt::isFor(const void*) const { return false; }

// --- qoDragDouble

qoDragDouble::qoDragDouble() : startValue(0.0), factor(1.0), minimum(0.0), maximum(0.0) {}
qoDragDouble::~qoDragDouble() {}

bool qoDragDouble::start(qoCtrlEvent* event, qoCtrl* element, int id, double minimum,
                         double maximum) {
  begin(event, element, id);
  this->minimum = minimum;
  this->maximum = maximum;
  factor = (maximum - minimum) * 1.0 / 1.0;
  startValue = element ? element->dragDoubleValue(context, itemId) : 0.0;
  captureOf(context);
  return true;
}

bool qoDragDouble::move() {
  qoCtrl* element = targetElement(target);
  if (!context || !element) return true;
  // Current minus start, the reverse of qoDragInt, so moving down raises the value. Over 0.0 to
  // 1.0 the factor is 1.0: from 0.25, one pixel down gives 1.25, which is then limited to 1.0.
  double v = ((double)context->y - startPoint.y) * factor + startValue;
  if (v < minimum) {
    v = minimum;
  } else if (v > maximum) {
    v = maximum;
  }
  element->setDragDouble(context, itemId, v);
  return true;
}

bool qoDragDouble::end() {
  releaseOf(context);
  qoCtrl* element = targetElement(target);
  if (element) element->endDragDouble(context, itemId);
  return qoDragOp::end();
}

bool qoDragDouble::isFor(const void*) const { return false; }

// --- qoDragClick

qoDragClick::qoDragClick() { itemId = -1; }
qoDragClick::~qoDragClick() {}

bool qoDragClick::begin(qoCtrlEvent* event, void* target, int id) {
  // The class name is needed: a plain begin would be this override and would call itself without
  // end.
  qoDragOp::begin(event, target, id);
  captureOf(context);
  return true;
}

bool qoDragClick::move() { return true; }

bool qoDragClick::end() {
  releaseOf(context);
  qoCtrl* element = targetElement(target);
  // The element can still read target and itemId from the drag here; the base clears them just
  // after, once it has posted the command.
  if (element) element->onNote(context, this);
  return qoDragOp::end();
}

bool qoDragClick::isFor(const void*) const { return false; }

// --- qoDragNote

qoDragNote::qoDragNote() : element(nullptr), key(-1) {}
qoDragNote::~qoDragNote() {}

bool qoDragNote::start(qoCtrlEvent* event, qoCtrl* element, int key) {
  begin(event, nullptr, 0);
  this->element = element;
  this->key = key;
  captureOf(context);
  return true;
}

bool qoDragNote::move() { return true; }

bool qoDragNote::end() {
  releaseOf(context);
  if (element) element->onNote(context, this);
  return qoDragOp::end();
}

bool qoDragNote::isFor(const void* object) const { return object == element; }

// --- qoDragValue

qoDragValue::qoDragValue() : element(nullptr), startValue(0), factor(1.0) {}
qoDragValue::~qoDragValue() {}

bool qoDragValue::start(qoCtrlEvent* event, qoCtrl* element, double factor) {
  begin(event, nullptr, 0);
  this->element = element;
  this->factor = factor;
  startValue = element ? element->value() : 0;
  captureOf(context);
  return true;
}

bool qoDragValue::move() {
  if (!element) return false;
  if (!context) return true;
  // Truncated toward zero, so small moves up and down behave alike. With a factor of 0.5, seven
  // pixels up give 3.5, cut to 3, and a start value of 10 becomes 13.
  double v = std::trunc(((double)startPoint.y - context->y) * factor) + startValue;
  // Kept within int so the conversion stays defined; the element limits it.
  if (v < INT_MIN) v = INT_MIN;
  if (v > INT_MAX) v = INT_MAX;
  element->setValue((int)v);
  element->apply();
  return true;
}

bool qoDragValue::end() {
  releaseOf(context);
  // The moves only apply the value; the notifying call is made once, at the release.
  if (element) element->applyAndNotify();
  return qoDragOp::end();
}

bool qoDragValue::isFor(const void* object) const { return object == element; }

// --- qoDragApply

qoDragApply::qoDragApply() : element(nullptr) {}
qoDragApply::~qoDragApply() {}

bool qoDragApply::start(qoCtrlEvent* event, qoCtrl* element) {
  begin(event, nullptr, 0);
  this->element = element;
  captureOf(context);
  // Without an element this answers false although the mouse is already captured; end still
  // releases it.
  return move();
}

bool qoDragApply::move() {
  if (!element) return false;
  element->onMouseMove(context);
  element->apply();
  return true;
}

bool qoDragApply::end() {
  releaseOf(context);
  if (element) element->applyAndNotify();
  return qoDragOp::end();
}

bool qoDragApply::isFor(const void* object) const { return object == element; }

// --- qoDragPress

qoDragPress::qoDragPress() : element(nullptr) {}
qoDragPress::~qoDragPress() {}

bool qoDragPress::start(qoCtrlEvent* event, qoCtrl* element) {
  begin(event, nullptr, 0);
  this->element = element;
  if (element) element->onMouseDown(context);
  captureOf(context);
  return move();
}

bool qoDragPress::move() { return true; }

// Shared by the press and step kinds.
static bool endPress(qoDragOp* drag, qoCtrl* element) {
  if (!element) return false;
  // The element hears of the release while the mouse is still captured and the context is still
  // set.
  element->onMouseUp(drag->context);
  releaseOf(drag->context);
  // Names the base version on purpose: a plain drag->end() is virtual and would come straight back
  // to this function.
  return drag->qoDragOp::end();
}

bool qoDragPress::end() { return endPress(this, element); }

bool qoDragPress::isFor(const void* object) const { return object == element; }

// --- qoDragStep

qoDragStep::qoDragStep() : element(nullptr) {}
qoDragStep::~qoDragStep() {}

bool qoDragStep::start(qoCtrlEvent* event, qoCtrl* element) {
  begin(event, nullptr, 0);
  this->element = element;
  if (element) {
    // With limits 0 and 3, a value of 2 becomes 3, and a value of 3 goes back to 0 because 3 is
    // less than 3 + 1.
    int lo = element->minimum();
    int hi = element->maximum();
    int v = element->value();
    // Widened so that v + 1 cannot overflow at INT_MAX.
    element->setValue((long long)hi < (long long)v + 1 ? lo : v + 1);
    element->applyAndNotify();
  }
  captureOf(context);
  return move();
}

bool qoDragStep::move() { return true; }

bool qoDragStep::end() { return endPress(this, element); }

bool qoDragStep::isFor(const void* object) const { return object == element; }
