/*
 * Draws one fixed piece of text and gives fixed answers about where the mark belongs. No member is
 * added to the base's, which is why clone relies wholly on the inherited copyFrom.
 */
#include "qocItemListessoA.h"

#include <new>

#include "imgData.h"
#include "qoFontDesc.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"

static const int kListessoACloneFailed = 50;

qocItemListessoA::qocItemListessoA() {
  typeCode = 12;
}

qocItemListessoA::~qocItemListessoA() {}

qocItem* qocItemListessoA::clone() const {
  qocItemListessoA* copy = new (std::nothrow) qocItemListessoA();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemListessoA", kListessoACloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemListessoA::placementGroup() const {
  return 9;
}

bool qocItemListessoA::isFreeIncompatible() const {
  return true;
}

bool qocItemListessoA::onConductorPart() const {
  return true;
}

int qocItemListessoA::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  // Cleared first, so that a drawing used before ends up holding this text alone.
  drawing.clear();
  // The music font's text scale: 1 on the screen, its own when printing.
  double scale = font ? font->printTextScale : 1.0;
  drawing.addFont(qoFontSpec("Bookman Old Style", 12, 0, 1, 0), scale);
  drawing.addText(x, y, qoStr("L'istesso tempo"), 1, 6);
  return 0;
}

bool qocItemListessoA::isTempoMark() const {
  return true;
}
