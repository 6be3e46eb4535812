/*
 * Makes, copies and draws the dal segno mark. Its own state is passMask and repeatMode: copyFrom
 * carries both over for clone, draw turns them into words and pass numbers beside the sign, and
 * isFreeIncompatible judges by both.
 */
#include "qocItemDS.h"

#include <new>

#include "imgData.h"
#include "qoGlyphMetrics.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocJumpPasses.h"

static const int kDSCloneFailed = 79;

static const int kDSSignGlyph = 191;
static const int kDSFirstModeGlyph = 192;  // senza; con 193, al fine 194

qocItemDS::qocItemDS() : qocItemRepeatJump("qocItemDS") {
  typeCode = 15;
}

qocItemDS::~qocItemDS() {}

// A source of another class gives its base part alone, and the result is still true.
bool qocItemDS::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemDS* from = dynamic_cast<const qocItemDS*>(&source);
  if (!from) return true;
  passMask = from->passMask;
  repeatMode = from->repeatMode;
  return true;
}

qocItem* qocItemDS::clone() const {
  qocItemDS* copy = new (std::nothrow) qocItemDS();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemDS", kDSCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemDS::isFreeIncompatible() const {
  // Passes 1 and 2 do not count, so a plain mark set for those alone gives false.
  return qocJumpPasses::hasPass(passMask, 3) || qocJumpPasses::hasPass(passMask, 4) ||
         repeatMode != 0;
}

int qocItemDS::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  int u = font ? font->unitWidth() : 0;
  int signWidth = qocJumpPasses::glyphWidth(font, kDSSignGlyph);
  drawing.addGlyph(x, y, font, kDSSignGlyph, 1, 6, 0);
  if (repeatMode >= 1 && repeatMode <= 3) {
    // Mode 3 gives 191 + 3 = 194. Mode 0 and values above 3 add no words.
    int code = kDSFirstModeGlyph + repeatMode - 1;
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

bool qocItemDS::listGroupedProperties(qoPtrList<int>& numbers) const {
  // qocItemDC lists 6 alone; here 1 comes before it.
  numbers.append(1);
  numbers.append(6);
  return true;
}

bool qocItemDS::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(6);
  return true;
}

