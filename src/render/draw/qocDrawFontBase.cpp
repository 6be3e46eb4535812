#include "qocDrawFontBase.h"

#include <new>

#include "qoGlyphMetrics.h"
#include "qoTrace.h"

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

int qocDrawFontBase::clefGlyphOffset(int kind) {
  // Centres of the usual clef shapes: the G clef reaches higher above its
  // line than below it, the F clef hangs below its line, an octave figure
  // lengthens the glyph at its own end. Kinds 1 to 8: treble, bass, C,
  // percussion, treble 8va, treble 8vb, bass 8va, bass 8vb.
  static const int kOffsets[9] = {0, 0, -1, 0, 0, -1, 1, -2, 0};
  if (kind < 1 || kind > 8) return 0;
  return kOffsets[kind];
}
