/*
 * Gives the optional item operations bodies that do nothing and answer true, so an item that
 * ignores a forward does not turn the list's combined answer false.
 */
#include "suSynthItem.h"

suSynthItem::suSynthItem() : key(nullptr) {}
suSynthItem::~suSynthItem() {}

const void* suSynthItem::key2() const { return nullptr; }
bool suSynthItem::setFromHandle1(const void*) { return true; }
// Drops the value, so key2 stays null; a class with a second key overrides both.
bool suSynthItem::setFromHandle2(const void*) { return true; }
bool suSynthItem::forward6(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) {
  return true;
}
bool suSynthItem::forwardA() { return true; }
bool suSynthItem::startFirst() { return true; }
bool suSynthItem::startOther() { return true; }
bool suSynthItem::restart() { return true; }
bool suSynthItem::forward2(double*, int) { return true; }
bool suSynthItem::forwardB() { return true; }
bool suSynthItem::forward4(intptr_t, intptr_t, intptr_t, intptr_t) { return true; }
bool suSynthItem::forwardC() { return true; }
bool suSynthItem::forward4b(intptr_t, intptr_t, intptr_t, intptr_t) { return true; }
