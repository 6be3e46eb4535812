#include "qocRhythmTools.h"

#include <new>

#include "qocItem.h"

static qocRhythmTools* g_rhythmTools = nullptr;

static const int kRest = 66;
static const int kNote = 67;

qocRhythmTools::qocRhythmTools() {}

qocRhythmTools::~qocRhythmTools() {}

int qocRhythmTools::tupletProduct(qoPtrList<qocItem*> items) {
  // Parameter 3 is the tuplet division of both notes and rests; they keep
  // it within 1..127 (a signed byte that is never below 1).
  bool seen[128] = {};
  int product = 1;
  for (int i = 0; i < items.count(); ++i) {
    qocItem* item = items.get(i);
    if (!item || (item->typeCode != kNote && item->typeCode != kRest)) continue;
    int tuplet = item->param(3);
    if (tuplet < 2 || tuplet > 127 || seen[tuplet]) continue;
    seen[tuplet] = true;
    product *= tuplet;
  }
  return product;
}

qocRhythmTools* qocRhythmTools::instance() {
  return g_rhythmTools;
}

bool qocRhythmTools::createGlobal() {
  destroyGlobal();
  g_rhythmTools = new (std::nothrow) qocRhythmTools();
  return g_rhythmTools != nullptr;
}

bool qocRhythmTools::destroyGlobal() {
  delete g_rhythmTools;
  g_rhythmTools = nullptr;
  return true;
}
