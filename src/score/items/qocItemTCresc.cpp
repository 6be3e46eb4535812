#include "qocItemTCresc.h"

#include <new>

#include "imgData.h"
#include "qoGlyphMetrics.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocDrawParams.h"

// Ours: the word form's clone check has no number of its own.
static const int kTCrescCloneFailed = 1;

// Music-font letters: a (and A) 94 onwards, digits 150 onwards, "." 121.
static const int kTCrescFirstLetter = 94;
static const int kTCrescFirstDigit = 150;
static const int kTCrescPeriod = 121;

static int tcrescUnitX(qocDrawFontBase* font) {
  return font ? font->unitWidth() : 0;
}

static int tcrescUnitY(qocDrawFontBase* font) {
  return font ? font->unitHeight() : 0;
}

static int tcrescGlyphOf(char c) {
  if (c >= 'a' && c <= 'z') return kTCrescFirstLetter + (c - 'a');
  if (c >= 'A' && c <= 'Z') return kTCrescFirstLetter + (c - 'A');
  if (c >= '0' && c <= '9') return kTCrescFirstDigit + (c - '0');
  if (c == '.') return kTCrescPeriod;
  return 0;
}

// The word in letter glyphs, left edge at x, vertical code at y; a blank
// advances 2 ux, other characters nothing. With drawing none it only
// measures. Answers the width.
static int tcrescWord(imgData* drawing, const char* word, int x, int y, int vertical,
                      qocDrawFontBase* font) {
  int width = 0;
  for (const char* p = word; *p; ++p) {
    if (*p == ' ') {
      width += 2 * tcrescUnitX(font);
      continue;
    }
    int code = tcrescGlyphOf(*p);
    if (code == 0) continue;
    if (drawing) drawing->addGlyph(x + width, y, font, code, 1, vertical, 0);
    qoGlyphMetrics* glyph = font ? font->glyph(code) : nullptr;
    width += glyph ? glyph->boxWidth : 0;
  }
  return width;
}

qocItemTCresc::qocItemTCresc() {
  typeCode = 52;
}

qocItemTCresc::~qocItemTCresc() {}

qocItem* qocItemTCresc::clone() const {
  qocItemTCresc* copy = new (std::nothrow) qocItemTCresc();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemTCresc", kTCrescCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

// The line is drawn only when it starts before its end, as the other
// word-and-line changes do: a span shorter than its word has no line.
int qocItemTCresc::drawSpan(imgData& drawing, int x, int y, int length, int rows,
                            qocDrawFontBase* font) {
  drawing.clear();
  if (length == 0) length = defaultSpan(font);
  int ux = tcrescUnitX(font);
  const char* word = decresc ? "decresc." : "cresc.";
  int lineStart = x + tcrescWord(&drawing, word, x, y, 4, font) + ux;
  int xe = x + length * ux;
  if (lineStart < xe) drawing.addLine(lineStart, y, xe, y + rows * tcrescUnitY(font), 3 * ux, 3 * ux);
  return 0;
}

// The line starts at the height of the piece's start on the centre line.
bool qocItemTCresc::drawInContextAlt(imgData& drawing, qocDrawParams& context) {
  drawing.clear();
  qocDrawFontBase* font = context.font;
  int ux = tcrescUnitX(font);
  int uy = tcrescUnitY(font);
  int w = context.results[1];
  int y0 = (int)(context.startFraction * spanRows * uy);
  int y1 = (int)(context.endFraction * spanRows * uy);
  drawHandles(drawing, context, y0, w, y1);
  int lineStart = 0;
  if (context.resultFlags[0]) {
    const char* word = decresc ? "decresc." : "cresc.";
    lineStart = tcrescWord(&drawing, word, 0, y0, 4, font) + ux;
  }
  if (lineStart < w) drawing.addLine(lineStart, y0, w, y1, 3 * ux, 3 * ux);
  return true;
}

// The text flag is taken as the piece holding the start (resultFlags[0]),
// so the word is written once, where the change begins. The music font
// carries no pen of its own yet: the line keeps the drawing's default pen.
bool qocItemTCresc::drawInContextAlt2(imgData& drawing, qocDrawParams& context) {
  drawing.clear();
  qocDrawFontBase* font = context.font;
  int ux = tcrescUnitX(font);
  int uy = tcrescUnitY(font);
  int w = context.results[1];
  int lineStart = 0;
  if (context.resultFlags[0]) {
    const char* word = decresc ? "decresc." : "cresc.";
    lineStart = tcrescWord(&drawing, word, 0, 0, 11, font) + ux;
  }
  int y = -(uy + uy / 2);
  if (lineStart < w) drawing.addLine(w, y, lineStart, y, ux, ux);
  return true;
}

bool qocItemTCresc::drawLineStart(imgData&, qocDrawArgs*, int) {
  return false;
}

bool qocItemTCresc::drawLineEnd(imgData&, qocDrawArgs*, int) {
  return false;
}

bool qocItemTCresc::moveStart(int positionDelta, int rowDelta) {
  startPos += positionDelta;
  startRow += rowDelta;
  endRow = startRow;
  return true;
}

bool qocItemTCresc::movePoints(int positionDelta, int rowDelta, unsigned char moveStartPoint,
                               unsigned char moveEndPoint) {
  if (moveStartPoint) {
    startPos += positionDelta;
    startRow += rowDelta;
    if (!moveEndPoint) endRow += rowDelta;
  }
  if (moveEndPoint) {
    endPos += positionDelta;
    endRow += rowDelta;
    if (!moveStartPoint) startRow += rowDelta;
  }
  return true;
}

int qocItemTCresc::defaultSpan(qocDrawFontBase*) const {
  return 32;
}

bool qocItemTCresc::setEndPoint(int which, int bar, int position, int row, qocDrawFontBase* unit) {
  return moveEndPointKeepingMinimum(which, bar, position, row, unit, true);
}

int qocItemTCresc::styleCode() const {
  return 11;
}
