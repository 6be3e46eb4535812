#include "qocScore.h"

#include <new>

#include "qocBar.h"
#include "qocPart.h"

static qocScore* g_score = nullptr;

qocScore::qocScore() : modified(0) {}

qocScore::~qocScore() {
  ::deleteOwnedItems(bars);
  ::deleteOwnedItems(parts);
}

qocPart* qocScore::getPart(int index) {
  if (index < 0 || index >= parts.count()) return nullptr;
  return parts.get(index);
}

qocBar* qocScore::barAt(int index) {
  if (index < 0 || index >= bars.count()) return nullptr;
  return bars.get(index);
}

bool qocScore::refreshAll() {
  // Parts keep no bar contents yet, so there is nothing per part or per bar
  // to recompute; the document is changed all the same.
  modified = 1;
  return true;
}

qocScore* qocScore::instance() {
  return g_score;
}

bool qocScore::createGlobal() {
  destroyGlobal();
  g_score = new (std::nothrow) qocScore();
  return g_score != nullptr;
}

bool qocScore::destroyGlobal() {
  delete g_score;
  g_score = nullptr;
  return true;
}
