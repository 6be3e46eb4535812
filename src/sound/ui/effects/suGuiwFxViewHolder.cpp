/*
 * Fetches a unit's own view once, at construction, and passes layout, drawing, pointer events and
 * commands on to it. The null tests let a caller treat a parameter without such a view like any
 * other. The pointer is never fetched again, so the holder must not be used after its unit is
 * gone.
 */
#include "suGuiwFxViewHolder.h"

#include "qoCtrl.h"
#include "suFx.h"

suGuiwFxViewHolder::suGuiwFxViewHolder(suFx* unit, int id)
    : effect(unit), paramId(id), view(unit ? unit->customControl(id) : nullptr) {}

suGuiwFxViewHolder::~suGuiwFxViewHolder() {}

// Nothing to lay out counts as success.
bool suGuiwFxViewHolder::refresh() { return view ? view->layout() : true; }

bool suGuiwFxViewHolder::initialise(qoColorSet* style) {
  return view ? view->setOwner(style) : false;
}

bool suGuiwFxViewHolder::draw(qoDraw* draw) {
  return view && draw ? view->draw(draw, 0, 0) : false;
}

bool suGuiwFxViewHolder::hitTest(int x, int y) { return view ? view->contains(x, y) : false; }

int suGuiwFxViewHolder::onMouseDown(qoCtrlEvent* event) {
  return view ? view->onMouseDown(event) : 0;
}

int suGuiwFxViewHolder::onMouseMove(qoCtrlEvent* event) {
  return view ? view->onMouseMove(event) : 0;
}

int suGuiwFxViewHolder::onMouseUp(qoCtrlEvent* event) { return view ? view->onMouseUp(event) : 0; }

int suGuiwFxViewHolder::onCommandText(int source, int id, qoStr text) {
  return view ? view->onCommandText(source, id, text) : 0;
}

bool suGuiwFxViewHolder::onCommand(int source, unsigned command, int code) {
  return view ? view->onCommand(source, command, code) : false;
}
