/*
 * Keeps the single factory in a global pointer; instance() answers null before createGlobal() and
 * after destroyGlobal().
 */
#include "qocPropRowFactory.h"

#include <new>

static qocPropRowFactory* g_propRowFactory = nullptr;

qocPropRowFactory::qocPropRowFactory() {}

qocPropRowFactory::~qocPropRowFactory() {}

qocPropRowFactory* qocPropRowFactory::instance() {
  return g_propRowFactory;
}

bool qocPropRowFactory::createGlobal() {
  destroyGlobal();
  g_propRowFactory = new (std::nothrow) qocPropRowFactory();
  return g_propRowFactory != nullptr;
}

bool qocPropRowFactory::destroyGlobal() {
  // Deleting null does nothing, so repeated calls and a first createGlobal() work.
  delete g_propRowFactory;
  g_propRowFactory = nullptr;
  return true;
}
