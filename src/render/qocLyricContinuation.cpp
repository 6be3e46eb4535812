/*
 * Remembers how a verse's last syllable joins to the next and fills the gap between them with
 * hyphens. take copies only the join and connector kinds, so x and y have to be set separately
 * before drawHyphens measures the gap from them.
 */
#include "qocLyricContinuation.h"

#include "qoDraw.h"
#include "qoStr.h"
#include "qocDrawFontBase.h"
#include "qocScorePosition.h"

// The syllable entries; other kinds carry no join.
static const int kTakesSyllableKind = 1;
static const int kStateHyphensOwed = 2;

qocLyricContinuation::qocLyricContinuation() : x(0), y(0), state(0), value(0) {}

qocLyricContinuation::~qocLyricContinuation() {}

bool qocLyricContinuation::reset() {
  x = 0;
  y = 0;
  state = 0;
  value = 0;
  return true;
}

bool qocLyricContinuation::take(const qocScorePositionBase* syllable) {
  const qocScorePosition* entry = dynamic_cast<const qocScorePosition*>(syllable);
  if (!entry || entry->kind != kTakesSyllableKind) return false;
  state = entry->joinKind;
  value = entry->lineKind;
  return true;
}

bool qocLyricContinuation::drawHyphens(qoDraw* dc, int targetX, qocDrawFontBase* font,
                                       COLORREF colour) {
  if (!dc || !font) return true;
  qoStr hyphen(font->dashText);
  qoSize size = dc->textSize(hyphen);
  int w = size.width;
  int gap = targetX - x;
  if (w <= 0 || gap < w) return true;
  int top = y - size.height / 2;
  if (state != kStateHyphensOwed) return dc->textOut(x + gap / 2 - w / 2, top, hyphen, colour);
  // With w 6 and a gap of 40, three hyphens fit; they start at x + 5, 17 and 29, leaving 5 pixels
  // free at both ends.
  int count = gap / (2 * w);
  // A gap of one to two hyphen widths divides to 0 but still has room for one.
  if (count < 1) count = 1;
  int hx = x + (gap - 2 * w * count) / 2 + w / 2;
  for (int i = 0; i < count; ++i, hx += 2 * w) dc->textOut(hx, top, hyphen, colour);
  return true;
}
