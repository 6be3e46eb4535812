#include "qocPerfBuilder.h"

#include <cmath>
#include <new>

#include "qocPerfEvent.h"

static qocPerfBuilder* g_perfBuilder = nullptr;
static qocPerfBuilder* g_perfBuilderOwned = nullptr;

qocPerfBuilder::qocPerfBuilder() {}

qocPerfBuilder::~qocPerfBuilder() {}

bool qocPerfBuilder::forgetPart(const qocPart*) {
  return true;
}

double qocPerfBuilder::tempoCorrectionFactor(const qocPerfEventControl* event) {
  if (!event) return 1.0;
  return std::pow(2.0, event->value / 100.0);
}

bool qocPerfBuilder::listControllerKinds(qoPtrList<int>& list) {
  list.clear();
  for (int kind = 10; kind <= 50; ++kind) {
    if (kind == 23) continue;
    int before = list.count();
    list.append(kind);
    if (list.count() != before + 1) return false;
  }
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
