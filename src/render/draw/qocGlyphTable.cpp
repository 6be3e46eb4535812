/*
 * Builds glyph records on demand and caches them in an array indexed by code. resize must run
 * before glyph can cache anything; a derived font supplies buildGlyph, which glyph calls when a
 * slot is empty. Clearing, releasing or resizing invalidates the record pointers handed out
 * earlier, except the shared empty record, which lasts until destruction.
 */
#include "qocGlyphTable.h"

#include <new>

#include "qoGlyphMetrics.h"
#include "qoTrace.h"

qocGlyphTable::qocGlyphTable() : m_slots(nullptr), m_slotCount(0), m_empty(nullptr) {}

qocGlyphTable::~qocGlyphTable() {
  qocGlyphTable::release();
  delete m_empty;
}

int qocGlyphTable::resize(int n) {
  release();
  if (n <= 0) return 1;
  // The trailing () sets every slot to null, which glyph reads as not built yet.
  m_slots = new (std::nothrow) qoGlyphMetrics*[n]();
  if (!m_slots) {
    // The count is still 0 after release, so every code then gets the empty record.
    traceLog("E:%s:%d\n", "qocGlyphTable", 1);
    return 1;
  }
  m_slotCount = n;
  return 1;
}

bool qocGlyphTable::release() {
  if (m_slots) {
    clearGlyphs();
    delete[] m_slots;
    m_slots = nullptr;
  }
  m_slotCount = 0;
  return true;
}

int qocGlyphTable::unitWidth() { return size.x > 0 ? size.x : 1; }

int qocGlyphTable::unitHeight() { return size.y > 0 ? size.y : 1; }

bool qocGlyphTable::clearGlyphs() {
  for (int i = 0; i < m_slotCount; ++i) {
    delete m_slots[i];
    m_slots[i] = nullptr;
  }
  return true;
}

qoGlyphMetrics* qocGlyphTable::glyph(int code) {
  if (!m_slots || code < 0 || code >= m_slotCount) {
    // Never built, so it stays zero-sized whatever code asked for it.
    if (!m_empty) {
      m_empty = new (std::nothrow) qoGlyphMetrics();
      // No record number, so a font draws nothing for it.
      if (m_empty) m_empty->glyphIndex = -1;
    }
    if (!m_empty) traceLog("E:%s:%d\n", "qocGlyphTable", 2);
    return m_empty;
  }
  if (m_slots[code]) return m_slots[code];
  qoGlyphMetrics* record = new (std::nothrow) qoGlyphMetrics();
  // The slot stays null, so the next request tries again; the caller has to cope with null.
  if (!record) {
    traceLog("E:%s:%d\n", "qocGlyphTable", 3);
    return nullptr;
  }
  record->glyphIndex = code;
  // A failed build still keeps the (zero-sized) record, so that it is not
  // retried on every drawing.
  buildGlyph(record);
  m_slots[code] = record;
  return record;
}

// Leaves existing records as they were built; a font whose records depend on the size has to clear
// them itself.
bool qocGlyphTable::setSize(qocScaledSize newSize, double) {
  size.x = newSize.x;
  size.y = newSize.y;
  size.sx = newSize.sx;
  size.sy = newSize.sy;
  return true;
}

bool qocGlyphTable::buildGlyph(qoGlyphMetrics*) { return true; }

bool qocGlyphTable::drawGlyphCentred(qoDraw* target, int x, int y, qoGlyphMetrics* glyph,
                                     int colour, int scalePercent) {
  return drawGlyph(target, x, y, glyph, colour, 4, 4, scalePercent);
}

bool qocGlyphTable::drawGlyph(qoDraw*, int, int, qoGlyphMetrics*, int, int, int, int) {
  return true;
}
