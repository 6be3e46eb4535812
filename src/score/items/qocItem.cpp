#include "qocItem.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qocDrawFontBmp.h"
#include "qocDrawParams.h"
#include "qocPagePartRef.h"

qocItem::qocItem()
    : typeCode(0),
      startPos(0),
      startRow(0),
      startBar(0),
      endBar(0),
      endPos(0),
      endRow(0),
      spanUnits(0),
      spanRows(0) {}

qocItem::~qocItem() {}

bool qocItem::copyFrom(const qocItem& source) {
  typeCode = source.typeCode;
  startPos = source.startPos;
  startRow = source.startRow;
  startBar = source.startBar;
  endBar = source.endBar;
  endPos = source.endPos;
  endRow = source.endRow;
  spanUnits = source.spanUnits;
  spanRows = source.spanRows;
  return true;
}

qocItem* qocItem::clone() const {
  qocItem* copy = new (std::nothrow) qocItem();
  if (copy) copy->copyFrom(*this);
  return copy;
}

bool qocItem::isSpan() const {
  return false;
}

bool qocItem::placeInLine(qocDrawParams& params) {
  int first = params.firstBar;
  int last = params.lastBar;
  if (startBar > last || endBar < first) return false;
  // Drawing units per position unit.
  int scale = params.font ? params.font->unitWidth() : 0;

  bool startsInside = startBar >= first;
  bool endsInside = endBar <= last;
  int xStart = startsInside ? params.barX(startBar) + startPos * scale : params.barX(first);
  int xEnd = endsInside ? params.barX(endBar) + endPos * scale : params.barRight(last);
  int width = xEnd - xStart;
  if (width == 0) return false;
  params.results[0] = xStart;
  params.results[1] = width;

  int own = params.barTick(startBar, startPos) * scale;
  int pieceStart = (startsInside ? own : params.barTick(first, 0) * scale) - own;
  int pieceEnd = (endsInside ? params.barTick(endBar, endPos) * scale : params.barEndTick(last) * scale) - own;
  params.resultFlags[0] = startsInside ? 0 : 1;
  params.resultFlags[1] = endsInside ? 0 : 1;
  params.results[2] = pieceStart;
  params.results[3] = pieceEnd;
  int whole = spanUnits * scale;
  params.results[4] = whole;
  if (whole <= 0) return false;
  params.startFraction = (double)pieceStart / whole;
  params.endFraction = (double)pieceEnd / whole;

  int left = params.x0 + xStart;
  return left <= params.width && left + width >= 0;
}

int qocItem::draw(imgData& drawing, int, int, qocDrawFontBmp*) {
  drawing.clear();
  return 0;
}

bool qocItem::drawInContext(imgData& drawing, qocPagePartRef& context) {
  draw(drawing, 0, 0, context.font);
  return true;
}

bool qocItem::drawInContextAlt(imgData& drawing, qocDrawParams& context) {
  draw(drawing, 0, 0, context.font);
  return true;
}

bool qocItem::writeBinary(qoByteBuffer& out) const {
  return out.appendUInt8(0);
}

bool qocItem::readBinary(qoMemReader& in) {
  in.readByte();
  return true;
}

bool qocItem::moveStart(int positionDelta, int rowDelta) {
  startPos += positionDelta;
  startRow += rowDelta;
  return true;
}
