#include "qocDrawFontBmp.h"

#include <windows.h>

#include <new>

#include "qoBitmap.h"
#include "qoTrace.h"

qocDrawFontBmp::qocDrawFontBmp()
    : sizeX(4),
      sizeY(4),
      cellWidth(4),
      alignIndent(4),
      textGap(4),
      lineGap(2),
      slurHeight(6),
      textFont("ＭＳ Ｐゴシック", 9),
      m_scratch(nullptr) {}

qocDrawFontBmp::~qocDrawFontBmp() {
  delete m_scratch;
}

int qocDrawFontBmp::unitWidth() {
  return sizeX;
}

int qocDrawFontBmp::unitHeight() {
  return sizeY;
}

qoBitmap* qocDrawFontBmp::measuringSurface() {
  if (!m_scratch) m_scratch = new (std::nothrow) qoBitmap(8, 8);
  if (!m_scratch) {
    traceLog("E:%s:%d\n", "qocDrawFontBmp", 1);
    return nullptr;
  }
  // Selected on every use, so a changed textFont takes effect at once.
  m_scratch->setFont(&textFont);
  return m_scratch;
}

int qocDrawFontBmp::textWidth(qoStr text) {
  qoBitmap* surface = measuringSurface();
  return surface ? surface->textSize(text).width : 0;
}

int qocDrawFontBmp::textAscent() {
  qoBitmap* surface = measuringSurface();
  TEXTMETRICA metrics = {};
  if (!surface || !surface->getTextMetrics(&metrics)) return 0;
  return metrics.tmAscent;
}

int qocDrawFontBmp::textLineHeight() {
  qoBitmap* surface = measuringSurface();
  TEXTMETRICA metrics = {};
  if (!surface || !surface->getTextMetrics(&metrics)) return 0;
  return metrics.tmHeight;
}
