/*
 * Makes, copies and draws the da capo mark. Its own state is passMask and repeatMode: copyFrom
 * carries both over for clone, and draw turns them into the mode's words and the pass numbers
 * beside the sign.
 */
#include "qocItemDC.h"

#include <new>

#include "imgData.h"
#include "qoGlyphMetrics.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocJumpPasses.h"

static const int kDCCloneFailed = 73;

static const int kDCSignGlyph = 190;
static const int kDCFirstModeGlyph = 192;  // senza; con 193, al fine 194

qocItemDC::qocItemDC() : qocItemRepeatJump("qocItemDC") {
  typeCode = 14;
}

qocItemDC::~qocItemDC() {}

// A source of another class gives its base part alone, and the result is still true.
bool qocItemDC::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemDC* from = dynamic_cast<const qocItemDC*>(&source);
  if (!from) return true;
  passMask = from->passMask;
  repeatMode = from->repeatMode;
  return true;
}

qocItem* qocItemDC::clone() const {
  qocItemDC* copy = new (std::nothrow) qocItemDC();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemDC", kDCCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

// The repeat mode alone decides; unlike in qocItemDS, the passes have no say.
bool qocItemDC::isFreeIncompatible() const {
  return repeatMode != 0;
}

int qocItemDC::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  int u = font ? font->unitWidth() : 0;
  int signWidth = qocJumpPasses::glyphWidth(font, kDCSignGlyph);
  drawing.addGlyph(x, y, font, kDCSignGlyph, 1, 6, 0);
  if (repeatMode >= 1 && repeatMode <= 3) {
    // Mode 2 gives 192 + 2 - 1 = 193. Mode 0 and values above 3 add no words.
    int code = kDCFirstModeGlyph + repeatMode - 1;
    // The glyph table keeps no offset field of its own: the glyph's first
    // anchor gives its vertical offset.
    qoGlyphMetrics* mode = font ? font->glyph(code) : nullptr;
    // Without a font or glyph the offset is 0.
    int d = mode ? mode->anchor1.y : 0;
    drawing.addGlyph(x + signWidth, y + d + 1, font, code, 2, 5, 0);
  }
  qocJumpPasses::drawRow(drawing, x + u / 2 + signWidth, y, font, passMask, u / 2);
  return 0;
}

bool qocItemDC::listGroupedProperties(qoPtrList<int>& numbers) const {
  numbers.append(6);
  return true;
}

bool qocItemDC::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(6);
  return true;
}

