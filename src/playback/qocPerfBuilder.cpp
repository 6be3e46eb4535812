#include "qocPerfBuilder.h"

#include <new>

static qocPerfBuilder* g_perfBuilder = nullptr;
static qocPerfBuilder* g_perfBuilderOwned = nullptr;

qocPerfBuilder::qocPerfBuilder() {}

qocPerfBuilder::~qocPerfBuilder() {}

bool qocPerfBuilder::forgetPart(const qocPart*) {
  return true;
}

qocPerfBuilder* qocPerfBuilder::instance() {
  return g_perfBuilder;
}

qocPerfBuilder* qocPerfBuilder::setInstance(qocPerfBuilder* builder) {
  qocPerfBuilder* previous = g_perfBuilder;
  g_perfBuilder = builder;
  return previous;
}

bool qocPerfBuilder::createGlobal() {
  destroyGlobal();
  g_perfBuilderOwned = new (std::nothrow) qocPerfBuilder();
  if (!g_perfBuilderOwned) return false;
  g_perfBuilder = g_perfBuilderOwned;
  return true;
}

bool qocPerfBuilder::destroyGlobal() {
  if (g_perfBuilder == g_perfBuilderOwned) g_perfBuilder = nullptr;
  delete g_perfBuilderOwned;
  g_perfBuilderOwned = nullptr;
  return true;
}
