#include "qocDrawFontBase.h"

#include <cmath>
#include <new>

#include "qoGlyphMetrics.h"
#include "qoPoint.h"
#include "qoTrace.h"
#include "qocNoteColumn.h"

// The step every font starts with; the screen keeps it.
static const int kStepX = 4;
static const int kStepY = 4;

qocDrawFontBase::qocDrawFontBase()
    : multiRestValue1(4 * kStepX),
      multiRestValue2(kStepY / 3),
      multiRestValue3(2 * kStepY),
      multiRestValue4(kStepX / 4),
      keySigValue1(kStepX / 2),
      keySigValue2(kStepX / 4),
      keySigValue3(kStepX / 4),
      titleScale(1.0),
      textScale(1.0),
      m_slots(nullptr),
      m_slotCount(0) {}

qocDrawFontBase::~qocDrawFontBase() { qocDrawFontBase::release(); }

int qocDrawFontBase::resize(int n) {
  release();
  if (n <= 0) return 1;
  m_slots = new (std::nothrow) qoGlyphMetrics*[n]();
  if (!m_slots) {
    traceLog("E:%s:%d\n", "qocDrawFontBase", 1);
    return 1;
  }
  m_slotCount = n;
  return 1;
}

bool qocDrawFontBase::release() {
  if (m_slots) {
    clearGlyphs();
    delete[] m_slots;
    m_slots = nullptr;
  }
  m_slotCount = 0;
  return true;
}

int qocDrawFontBase::unitWidth() { return 0; }

int qocDrawFontBase::unitHeight() { return 0; }

bool qocDrawFontBase::clearGlyphs() {
  for (int i = 0; i < m_slotCount; ++i) {
    delete m_slots[i];
    m_slots[i] = nullptr;
  }
  return true;
}

qoGlyphMetrics* qocDrawFontBase::glyph(int code) {
  if (!m_slots || code < 0 || code >= m_slotCount) return nullptr;
  if (m_slots[code]) return m_slots[code];
  qoGlyphMetrics* record = new (std::nothrow) qoGlyphMetrics();
  if (!record) {
    traceLog("E:%s:%d\n", "qocDrawFontBase", 2);
    return nullptr;
  }
  record->glyphIndex = code;
  // A failed build still keeps the (zero-sized) record, so that it is not
  // retried on every drawing.
  buildGlyph(record);
  m_slots[code] = record;
  return record;
}

bool qocDrawFontBase::buildGlyph(qoGlyphMetrics*) { return true; }

bool qocDrawFontBase::drawGlyphCentred(qoDraw* target, int x, int y, qoGlyphMetrics* glyph,
                                       int colour, int scalePercent) {
  return drawGlyph(target, x, y, glyph, colour, 4, 4, scalePercent);
}

bool qocDrawFontBase::drawGlyph(qoDraw*, int, int, qoGlyphMetrics*, int, int, int, int) {
  return true;
}

// The value's place among 1, 2, 4 ... 64; -1 for any other value.
static int valueIndex(int value) {
  for (int i = 0; i <= 6; ++i)
    if (value == 1 << i) return i;
  return -1;
}

qoGlyphMetrics* qocDrawFontBase::noteGlyph(int headKind, int value) {
  int index = valueIndex(value);
  switch (headKind) {
    case 1: return glyph(index >= 0 ? 50 + index : 52);
    case 2: return glyph(value == 1 ? 58 : value == 2 ? 59 : 60);
    case 3: return glyph(value == 1 || value == 2 ? 61 : 62);
    case 4: return glyph(value == 1 ? 63 : value == 2 ? 64 : 65);
    case 5: return glyph(value == 1 || value == 2 ? 66 : 67);
    default: return nullptr;
  }
}

qoGlyphMetrics* qocDrawFontBase::flagGlyph(int value, int direction, int grace) {
  int index = valueIndex(value);
  // Flags exist for 8 (index 3) to 64 (index 6).
  if (index < 3) return nullptr;
  if (grace && (direction == -1 || direction == 1)) return glyph(76 + index - 3);
  if (direction == -1) return glyph(68 + index - 3);
  if (direction == 1) return glyph(72 + index - 3);
  return nullptr;
}

bool qocDrawFontBase::beamMetrics(int& width, int& gap, int& extra, int value) {
  int h = unitHeight();
  width = 8 * h / 6;
  if (width < 2) width = 2;
  gap = 4 * h / 6;
  if (gap < 1) gap = 1;
  extra = value == 32 ? width + gap : value == 64 ? 2 * (width + gap) : 0;
  return true;
}

bool qocDrawFontBase::stemAttachPoint(int& outX, int& outY, int x, int y,
                                      const qocNoteColumn& column, int direction) {
  bool first = direction == -1;
  qoGlyphMetrics* head = noteGlyph(first ? column.secondHeadKind : column.firstHeadKind,
                                   column.value);
  if (!head) return false;
  int h = unitHeight();
  if (first) {
    outX = x + column.offset + head->anchor1.x - stemWidth;
    if (stemWidth <= 1) outX += 1;
    outY = y + column.secondStep * h + head->anchor1.y;
  } else {
    outX = x + column.offset + head->anchor2.x;
    outY = y + column.firstStep * h + head->anchor2.y;
  }
  return true;
}

int qocDrawFontBase::clefGlyphOffset(int kind) {
  // Centres of the usual clef shapes: the G clef reaches higher above its
  // line than below it, the F clef hangs below its line, an octave figure
  // lengthens the glyph at its own end. Kinds 1 to 8: treble, bass, C,
  // percussion, treble 8va, treble 8vb, bass 8va, bass 8vb.
  static const int kOffsets[9] = {0, 0, -1, 0, 0, -1, 1, -2, 0};
  if (kind < 1 || kind > 8) return 0;
  return kOffsets[kind];
}

// A stored control point may be any double; products that leave the int
// range are held at its edge instead of overflowing the conversion.
static int fontSlurTrunc(double value) {
  if (!(value == value)) return 0;
  if (value > 1e9) return 1000000000;
  if (value < -1e9) return -1000000000;
  return static_cast<int>(value);
}

bool qocDrawFontBase::curveControls(qoPoint& p1, qoPoint& p2, const qoPoint& p0,
                                    const qoPoint& p3, const double controlA[2],
                                    const double controlB[2], unsigned char flagA,
                                    unsigned char flagB) {
  int x = unitWidth();
  int y = unitHeight();
  p1 = qoPoint(p0.x + fontSlurTrunc(x * controlA[0]), p0.y + fontSlurTrunc(y * controlA[1]));
  p2 = qoPoint(p3.x + fontSlurTrunc(x * controlB[0]), p3.y + fontSlurTrunc(y * controlB[1]));
  if (p2.x - p1.x < x) {
    p1.x = p0.x + 2 * x;
    p2.x = p3.x - 2 * x;
  }
  if (flagA && flagB) return true;
  double k;
  if (flagA)
    k = y * controlA[1];
  else if (flagB)
    k = y * controlB[1];
  else
    return true;
  int span = p3.x - p0.x;
  int offset = 0;
  double ratio = 0;
  if (k < 0) {
    offset = -fontSlurTrunc(span / 8.0);
    ratio = fabs(span / k);
  } else if (k > 0) {
    offset = fontSlurTrunc(span / 8.0);
    ratio = fabs(span / k);
  }
  if (ratio < 8.0) {
    p1 = qoPoint(p0.x + 2 * x, p0.y + offset);
    p2 = qoPoint(p3.x - 2 * x, p0.y + offset);
  }
  return true;
}

bool qocDrawFontBase::flattenCurve(const qoPoint control[4], int steps, qoPoint* out) {
  if (steps < 1 || !out) return false;
  for (int i = 0; i <= steps; ++i) {
    double t = static_cast<double>(i) / steps;
    double s = 1.0 - t;
    double w0 = s * s * s, w1 = 3 * s * s * t, w2 = 3 * s * t * t, w3 = t * t * t;
    double px = w0 * control[0].x + w1 * control[1].x + w2 * control[2].x + w3 * control[3].x;
    double py = w0 * control[0].y + w1 * control[1].y + w2 * control[2].y + w3 * control[3].y;
    out[i] = qoPoint(fontSlurTrunc(px), fontSlurTrunc(py));
  }
  return true;
}

int* qocDrawFontBase::slurPolygon(int& count, int x1, int x2, int y, int k,
                                  const double controlA[2], const double controlB[2], double a,
                                  double b, unsigned char flagA, unsigned char flagB, int steps) {
  count = 0;
  if (steps < 1) return nullptr;
  int ux = unitWidth();
  int uy = unitHeight();
  // The ratio and the thicknesses use the font's step; y is the argument
  // only where it places the ends (the item text gives both the same name).
  int span = x2 - x1;
  double ratio = 1.0;
  if ((ux == 0 || static_cast<double>(span) / ux < 8.0) && span != 0)
    ratio = static_cast<double>(uy) / span;
  int y1 = fontSlurTrunc(y + k * a);
  int y2 = fontSlurTrunc(y + k * b);
  int t1 = uy / 4 < 1 ? 1 : uy / 4;
  int t2 = uy / 8 < 1 ? 1 : uy / 8;
  qoPoint p0(x1, y1), p3(x2, y2), p1, p2;
  curveControls(p1, p2, p0, p3, controlA, controlB, flagA, flagB);
  if (ratio < 1.0) {
    p1.x = p0.x + fontSlurTrunc((p1.x - p0.x) * ratio);
    p2.x = p3.x - fontSlurTrunc((p3.x - p2.x) * ratio);
  }
  qoPoint lower[4] = {qoPoint(p0.x, p0.y + t2), qoPoint(p1.x, p1.y + t1),
                      qoPoint(p2.x, p2.y + t1), qoPoint(p3.x, p3.y + t2)};
  qoPoint upper[4] = {qoPoint(p0.x, p0.y - t2), qoPoint(p1.x, p1.y - t1),
                      qoPoint(p2.x, p2.y - t1), qoPoint(p3.x, p3.y - t2)};
  int n = steps + 1;
  qoPoint* lowerEdge = new (std::nothrow) qoPoint[n];
  qoPoint* upperEdge = new (std::nothrow) qoPoint[n];
  int total = 2 * (4 * n - 4);
  int* out = (lowerEdge && upperEdge && total > 0) ? new (std::nothrow) int[total] : nullptr;
  if (!out) {
    traceLog("E:%s:%d\n", "qocDrawFontBase", 3);
    delete[] lowerEdge;
    delete[] upperEdge;
    return nullptr;
  }
  flattenCurve(lower, steps, lowerEdge);
  flattenCurve(upper, steps, upperEdge);
  int w = 0;
  for (int i = 0; i + 1 < n; ++i) {
    out[w++] = lowerEdge[i].x;
    out[w++] = lowerEdge[i].y;
    out[w++] = lowerEdge[i + 1].x;
    out[w++] = lowerEdge[i + 1].y;
  }
  for (int i = n - 1; i > 0; --i) {
    out[w++] = upperEdge[i].x;
    out[w++] = upperEdge[i].y;
    out[w++] = upperEdge[i - 1].x;
    out[w++] = upperEdge[i - 1].y;
  }
  delete[] lowerEdge;
  delete[] upperEdge;
  count = total;
  return out;
}
