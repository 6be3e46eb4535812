/*
 * Keeps how a lyric syllable connects to the next and draws the connecting text centred in the
 * gap; take sets only state and style, so x and y have to be set separately before draw.
 */
#include "qocHyphenSpan.h"

#include "qoDraw.h"
#include "qoStr.h"
#include "qocLayoutSyllable.h"

static const int kSyllableKind = 1;
static const int kRepeated = 2;

qocHyphenSpan::qocHyphenSpan() : x(0), y(0), state(0), style(0) {}

qocHyphenSpan::~qocHyphenSpan() {}

bool qocHyphenSpan::take(const qocItem* item) {
  const qocLayoutSyllable* syllable = dynamic_cast<const qocLayoutSyllable*>(item);
  if (!syllable || syllable->entry.kind != kSyllableKind) return false;
  state = syllable->entry.joinKind;
  style = syllable->entry.lineKind;
  return true;
}

bool qocHyphenSpan::draw(qoDraw* target, int endX, const qoStr& text, COLORREF colour) {
  if (!target) return true;
  const qoSize size = target->textSize(text);
  const int w = size.width;
  const int gap = endX - x;
  if (w <= 0 || gap < w) return true;
  const int top = y - size.height / 2;
  if (style != kRepeated) return target->textOut(x + (gap - w) / 2, top, text, colour);
  // Example: gap 100 and width 10 give 5 texts, a group 90 wide that starts 5 after x.
  int count = gap / (2 * w);
  if (count < 1) count = 1;
  // The group is count texts a text's width apart: 2w·count − w wide.
  int hx = x + (gap - (2 * w * count - w)) / 2;
  for (int i = 0; i < count; ++i, hx += 2 * w) target->textOut(hx, top, text, colour);
  return true;
}
