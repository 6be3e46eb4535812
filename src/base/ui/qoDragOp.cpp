/*
 * Holds what every drag shares and turns its end into at most one command; end clears the item id
 * and the context as it goes, so calling it twice does not post twice.
 */
#include "qoDragOp.h"

#include "qoCtrl.h"

qoDragOp::qoDragOp() : context(nullptr), target(nullptr), itemId(0), startPoint(0, 0) {}

qoDragOp::~qoDragOp() {}

bool qoDragOp::begin(qoCtrlEvent* context, void* target, int itemId) {
  this->context = context;
  this->target = target;
  this->itemId = itemId;
  if (context) startPoint.set(context->x, context->y);
  return true;
}

bool qoDragOp::setContext(qoCtrlEvent* context) {
  this->context = context;
  return true;
}

bool qoDragOp::move() { return true; }

bool qoDragOp::end() {
  if (itemId != 0 && context) context->notify(itemId);
  context = nullptr;
  target = nullptr;
  itemId = 0;
  return true;
}

bool qoDragOp::isFor(const void*) const { return false; }
