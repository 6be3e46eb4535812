/*
 * Keeps one program-wide pointer to the current item without owning it; instance() answers null
 * until createGlobal succeeds.
 */
#include "qocHeldItem.h"

#include <new>

static qocHeldItem* g_heldItem = nullptr;

qocHeldItem::qocHeldItem() : m_item(nullptr) {}

qocHeldItem::~qocHeldItem() {}

bool qocHeldItem::hold(qocItem* item) {
  m_item = item;
  return true;
}

qocItem* qocHeldItem::item() const {
  return m_item;
}

bool qocHeldItem::release() {
  m_item = nullptr;
  return true;
}

qocHeldItem* qocHeldItem::instance() {
  return g_heldItem;
}

bool qocHeldItem::createGlobal() {
  // Clears the pointer first, so a failed allocation leaves no instance rather than a deleted one.
  destroyGlobal();
  g_heldItem = new (std::nothrow) qocHeldItem();
  return g_heldItem != nullptr;
}

bool qocHeldItem::destroyGlobal() {
  delete g_heldItem;
  g_heldItem = nullptr;
  return true;
}
