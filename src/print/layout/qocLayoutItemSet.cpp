/*
 * Holds the point symbols and the spans of one family, and sorts, selects, links, aligns and draws
 * them. The destructor deletes what the two lists still hold, together with the items, so a set
 * filled with borrowed pointers by copyRange or takeSpanChain has to call forget before it dies.
 * Linking compares column pointers and stores the result in the symbols and spans themselves,
 * where collectLinkedSpans and takeSpanChain read it later. Searches return the first match in
 * list order, which makes sortByPosition a step to run before those that look for a following
 * span.
 */
#include "qocLayoutItemSet.h"

#include <algorithm>
#include <vector>

#include "imgMusicGlyph.h"
#include "qoDraw.h"
#include "qoStr.h"
#include "qocBarLayout.h"
#include "qocDrawFontVect.h"
#include "qocDrawArgs.h"
#include "qocItem.h"
#include "qocItemGlis.h"
#include "qocLayoutColumn.h"
#include "qocLayoutSpan.h"
#include "qocLayoutSymbol.h"
#include "qocPagePartRef.h"
#include "qocPartLayout.h"

namespace {

const int kTimeSignatureItem = 6;
const int kVoltaItem = 19;
const int kRepeatItem = 20;
const int kEndTimeColumn = 19;   // "NE.sig"
const int kFootTimeColumn = 25;  // "F.sig"
const int kPlaceAtOrigin = 12;
const int kWavyLine = 2;

// A symbol or span without an item sorts as if it stood at position 0, so the comparisons never
// read through a null item.
int itemPosition(const qocItem* item) {
  return item ? item->startPos : 0;
}

// qoPtrList's sort is not stable; equal keys keep their order here.
template <class T, class Less>
void stableSortList(qoPtrList<T*>& list, Less less) {
  std::vector<T*> items;
  for (int i = 0; i < list.count(); ++i) items.push_back(list.get(i));
  std::stable_sort(items.begin(), items.end(), less);
  for (int i = 0; i < list.count(); ++i) *list.at(i) = items[i];
}

// Both ends count as inside. A span over bars 3 to 6 overlaps 5 to 8, since 6 >= 5 and 3 <= 8, but
// not 7 to 8, since 6 < 7.
bool overlaps(const qocLayoutSpan* span, int first, int last) {
  return span->endBar >= first && span->startBar <= last;
}

}  // namespace

qocLayoutItemSet::qocLayoutItemSet() {}

qocLayoutItemSet::~qocLayoutItemSet() {
  deleteSymbols();
  deleteSpans();
}

bool qocLayoutItemSet::deleteSymbols() {
  for (int i = 0; i < symbols.count(); ++i) {
    // The item goes first because its pointer is read from the symbol, which the next line
    // destroys.
    delete symbols.get(i)->item;
    delete symbols.get(i);
  }
  symbols.clear();
  return true;
}

bool qocLayoutItemSet::deleteSpans() {
  for (int i = 0; i < spans.count(); ++i) {
    delete spans.get(i)->item;
    delete spans.get(i);
  }
  spans.clear();
  return true;
}

// Removes and deletes one symbol with its item, but only when this set lists it; false means the
// pointer was not found and nothing was freed. Spans that hold it as startSymbol or endSymbol are
// not updated here.
bool qocLayoutItemSet::deleteSymbol(qocLayoutSymbol* symbol) {
  for (int i = symbols.count() - 1; i >= 0; --i) {
    if (symbols.get(i) != symbol) continue;
    symbols.removeAt(i);
    delete symbol->item;
    delete symbol;
    return true;
  }
  return false;
}

// Empties both lists without deleting anything, which is how a set lets go of symbols and spans
// that another set owns.
bool qocLayoutItemSet::forget() {
  symbols.clear();
  spans.clear();
  return true;
}

// Replaces the symbols with pointers to those of the other set, so both sets then share the same
// objects and a change made through one shows in the other. Spans are left alone. The other set
// must not be this one, because the list is cleared before it is read.
bool qocLayoutItemSet::copyRange(const qocLayoutItemSet& other, int first, int last) {
  symbols.clear();
  for (int i = 0; i < other.symbols.count(); ++i) {
    qocLayoutSymbol* symbol = other.symbols.get(i);
    if (symbol->barIndex >= first && symbol->barIndex <= last) symbols.append(symbol);
  }
  return true;
}

bool qocLayoutItemSet::markKeyBar(int bar) {
  for (int i = 0; i < symbols.count(); ++i) {
    qocLayoutSymbol* symbol = symbols.get(i);
    // The flag is written for every symbol, so a mark left by an earlier call with another bar is
    // cleared here.
    symbol->inKeyBar = symbol->barIndex == bar ? 1 : 0;
  }
  return true;
}

// Orders by bar first and by item position within the bar: bar 2 at 96 comes before bar 3 at 0.
// Spans go by their start bar, so the end bar has no influence on their order.
bool qocLayoutItemSet::sortByPosition() {
  stableSortList(symbols, [](const qocLayoutSymbol* a, const qocLayoutSymbol* b) {
    if (a->barIndex != b->barIndex) return a->barIndex < b->barIndex;
    return itemPosition(a->item) < itemPosition(b->item);
  });
  stableSortList(spans, [](const qocLayoutSpan* a, const qocLayoutSpan* b) {
    if (a->startBar != b->startBar) return a->startBar < b->startBar;
    return itemPosition(a->item) < itemPosition(b->item);
  });
  return true;
}

int qocLayoutItemSet::indexOfSymbol(const qocLayoutSymbol* symbol) const {
  for (int i = 0; i < symbols.count(); ++i)
    if (symbols.get(i) == symbol) return i;
  return -1;
}

int qocLayoutItemSet::indexOfSpan(const qocLayoutSpan* span) const {
  for (int i = 0; i < spans.count(); ++i)
    if (spans.get(i) == span) return i;
  return -1;
}

// Refuses null and a symbol already listed. Uniqueness matters because deleteSymbols would
// otherwise free the same object twice; addSpan keeps the same rule for spans.
bool qocLayoutItemSet::addSymbol(qocLayoutSymbol* symbol) {
  if (!symbol || indexOfSymbol(symbol) >= 0) return false;
  symbols.append(symbol);
  return true;
}

bool qocLayoutItemSet::addSpan(qocLayoutSpan* span) {
  if (!span || indexOfSpan(span) >= 0) return false;
  spans.append(span);
  return true;
}

bool qocLayoutItemSet::collectLinkedSpans(qoPtrList<qocLayoutSpan*>& list) const {
  list.clear();
  for (int i = 0; i < spans.count(); ++i)
    if (spans.get(i)->linked) list.append(spans.get(i));
  return true;
}

// Brings all symbols and spans to one centre height, the smallest centre for top and the largest
// otherwise. With centres 10, 14 and 7 the top target is 7, and the shifts are -3, -7 and 0. The
// flag any lets the first centre set the target whatever its value, so negative heights work too.
// An empty set returns false.
static bool alignCentres(qocLayoutItemSet& set, bool top) {
  if (set.symbols.count() == 0 && set.spans.count() == 0) return false;
  bool any = false;
  int target = 0;
  for (int i = 0; i < set.symbols.count(); ++i) {
    const int c = set.symbols.get(i)->centreY();
    if (!any || (top ? c < target : c > target)) target = c;
    any = true;
  }
  for (int i = 0; i < set.spans.count(); ++i) {
    const int c = set.spans.get(i)->centreY();
    if (!any || (top ? c < target : c > target)) target = c;
    any = true;
  }
  for (int i = 0; i < set.symbols.count(); ++i) {
    qocLayoutSymbol* symbol = set.symbols.get(i);
    symbol->absoluteY += target - symbol->centreY();
  }
  for (int i = 0; i < set.spans.count(); ++i) {
    qocLayoutSpan* span = set.spans.get(i);
    span->y += target - span->centreY();
  }
  return true;
}

bool qocLayoutItemSet::alignToTop() {
  return alignCentres(*this, true);
}

bool qocLayoutItemSet::alignToBottom() {
  return alignCentres(*this, false);
}

bool qocLayoutItemSet::removeFromList(qoPtrList<qocLayoutSpan*>& list,
                                      const qocLayoutSpan* value) {
  // Running from the end keeps the indices still to be visited valid after a removal.
  for (int i = list.count() - 1; i >= 0; --i)
    if (list.get(i) == value) list.removeAt(i);
  return true;
}

bool qocLayoutItemSet::takeSpanChain(qoPtrList<qocLayoutSpan*>& list, qocLayoutSpan* span) {
  // Walked, not recursed: a chain that comes back to a span already taken
  // (a damaged link, or a span linked to itself) stops there.
  while (span && indexOfSpan(span) < 0) {
    // Each span leaves the caller's list as it enters this set, so a caller that works through
    // that list does not meet the same chain again. A symbol where one span ends and the next
    // starts is offered twice, and addSymbol takes it once.
    removeFromList(list, span);
    addSpan(span);
    if (span->startSymbol) addSymbol(span->startSymbol);
    if (span->endSymbol) addSymbol(span->endSymbol);
    span = span->nextSpan;
  }
  return true;
}

// The largest top among symbols in the bars and spans overlapping them. The search starts at 0, so
// an empty range or only negative values gives 0; bottomInBars works the same way.
int qocLayoutItemSet::topInBars(int first, int last) const {
  int most = 0;
  for (int i = 0; i < symbols.count(); ++i) {
    const qocLayoutSymbol* s = symbols.get(i);
    if (s->barIndex >= first && s->barIndex <= last) most = std::max(most, s->top);
  }
  for (int i = 0; i < spans.count(); ++i) {
    const qocLayoutSpan* s = spans.get(i);
    if (overlaps(s, first, last)) most = std::max(most, s->top);
  }
  return most;
}

int qocLayoutItemSet::bottomInBars(int first, int last) const {
  int most = 0;
  for (int i = 0; i < symbols.count(); ++i) {
    const qocLayoutSymbol* s = symbols.get(i);
    if (s->barIndex >= first && s->barIndex <= last) most = std::max(most, s->bottom);
  }
  for (int i = 0; i < spans.count(); ++i) {
    const qocLayoutSpan* s = spans.get(i);
    if (overlaps(s, first, last)) most = std::max(most, s->bottom);
  }
  return most;
}

bool qocLayoutItemSet::drawSymbols(qoDraw* target, const qoPtrList<qocBarLayout*>& bars, int x,
                                   int y, qocPagePartRef& context, qocDrawFontVect& font,
                                   COLORREF colour) {
  for (int i = 0; i < symbols.count(); ++i) {
    qocLayoutSymbol* symbol = symbols.get(i);
    if (!symbol->active || !symbol->item) continue;
    // The symbol's barIndex is a place in the bars list, while the context gets the number stored
    // in the bar layout found there. An index outside the list leaves the context as it was, and
    // the symbol is still drawn.
    if (symbol->barIndex >= 0 && symbol->barIndex < bars.count()) {
      const qocBarLayout* bar = bars.get(symbol->barIndex);
      context.barIndex = bar->barIndex;
      context.barWidth = bar->width;
    }
    imgMusicGlyph glyph;
    symbol->item->drawInContext(glyph, context);
    glyph.drawAligned(target, x + symbol->absoluteX, y + symbol->absoluteY, &font, colour,
                      kPlaceAtOrigin, kPlaceAtOrigin);
  }
  return true;
}

bool qocLayoutItemSet::drawSpans(qoDraw* target, int x, int y, qocPagePartRef& context,
                                 qocDrawFontVect& font, COLORREF colour) {
  for (int i = 0; i < spans.count(); ++i) {
    qocLayoutSpan* span = spans.get(i);
    if (!span->item) continue;
    // The item measures its piece by the context's width: the span's length.
    context.barWidth = span->end.x - span->start.x;
    qocDrawArgs placement;
    span->fillPlacement(placement, span->centre);
    placement.font = context.font;
    imgMusicGlyph glyph;
    span->item->drawSpanGlyph(glyph, context, placement);
    glyph.drawAligned(target, x + span->start.x, y + span->y, &font, colour, kPlaceAtOrigin,
                      kPlaceAtOrigin);
  }
  return true;
}

// Draws the part of a glissando that this span covers. The full line runs from the item's start
// row to its end row, and the two fractions pick the piece. With a step of 4, rows 2 and 6 and
// fractions 0.5 and 1, the rise is 16 and the piece runs from y + 16 to y + 24.
bool qocLayoutItemSet::drawGlissando(qoDraw* target, int x, int y, const qocLayoutSpan& span,
                                     qocPagePartRef& context, qocDrawFontVect& font,
                                     COLORREF colour) {
  (void)context;
  if (!target) return false;
  const double u = font.size.y;  // one step
  const int startStep = span.item ? span.item->startRow : 0;
  const int endStep = span.item ? span.item->endRow : 0;
  const double rise = (endStep - startStep) * u;
  const double x1 = x + span.start.x;
  const double y1 = y + startStep * u + rise * span.startFraction;
  const double x2 = x + span.end.x;
  const double y2 = y + startStep * u + rise * span.endFraction;
  // A span of no width would divide by zero, so its slope is 0 and both ends take the height y1.
  const double slope = x2 != x1 ? (y2 - y1) / (x2 - x1) : 0.0;
  const double ax = x1 + span.start.xOffset;
  const double bx = x2 + span.end.xOffset;
  // The ends are moved sideways by their offsets and then put back on the same slope, so the line
  // gets shorter without tilting. Rising 8 over a width of 100, an offset of 25 moves the start 2
  // further down.
  const int ay = (int)(y1 + slope * (ax - x1));
  const int by = (int)(y1 + slope * (bx - x1));
  qocItemGlis* glissando = dynamic_cast<qocItemGlis*>(span.item);
  if (glissando && glissando->lineKind == kWavyLine) {
    imgMusicGlyph wave;
    // The glyph is built relative to x and y because drawAligned adds them again; the plain line
    // below goes straight to the target and takes absolute coordinates.
    glissando->drawWave(wave, (int)ax - x, ay - y, (int)bx - x, by - y, &font);
    wave.drawAligned(target, x, y, &font, colour, kPlaceAtOrigin, kPlaceAtOrigin);
  } else {
    target->lineWidth((int)ax, ay, (int)bx, by, colour, font.printLineWidth1);
  }
  if (span.text.length() > 0) {
    imgMusicGlyph glyph;
    font.drawTextOnLineAt(&glyph, (int)ax - x, ay - y, (int)bx - x, by - y, span.text, 0);
    glyph.drawAligned(target, x, y, &font, colour, kPlaceAtOrigin, kPlaceAtOrigin);
  }
  return true;
}

bool qocLayoutItemSet::drawGlissandi(qoDraw* target, int x, int y, qocPagePartRef& context,
                                     qocDrawFontVect& font, COLORREF colour) {
  for (int i = 0; i < spans.count(); ++i)
    drawGlissando(target, x, y, *spans.get(i), context, font, colour);
  return true;
}

qocLayoutSymbol* qocLayoutItemSet::symbolInColumn(const qocLayoutColumn* column) const {
  for (int i = 0; i < symbols.count(); ++i)
    if (symbols.get(i)->column == column) return symbols.get(i);
  return nullptr;
}

// Finds the first span starting in the bar whose item has the type and whose variant is 1 or 3;
// spans with another variant are passed over.
static qocLayoutSpan* bracketSpanAt(const qoPtrList<qocLayoutSpan*>& spans, int bar, int type) {
  for (int i = 0; i < spans.count(); ++i) {
    qocLayoutSpan* span = spans.get(i);
    if (span->startBar != bar || !span->item || span->item->typeCode != type) continue;
    const int kind = span->item->variant();
    if (kind == 1 || kind == 3) return span;
  }
  return nullptr;
}

qocLayoutSpan* qocLayoutItemSet::repeatSpanAt(int bar) const {
  return bracketSpanAt(spans, bar, kRepeatItem);
}

qocLayoutSpan* qocLayoutItemSet::voltaSpanAt(int bar) const {
  return bracketSpanAt(spans, bar, kVoltaItem);
}

qocLayoutSpan* qocLayoutItemSet::spanAtColumn(const qocLayoutColumn* column) const {
  for (int i = 0; i < spans.count(); ++i)
    if (spans.get(i)->start.column == column) return spans.get(i);
  return nullptr;
}

// A span starting in the column itself wins, even outside the bar range. Otherwise the first
// listed span that overlaps first..last and starts after bar is taken, which is the nearest one
// only while the spans are sorted.
qocLayoutSpan* qocLayoutItemSet::findSpanAfter(const qocLayoutColumn* column, int first, int last,
                                               int bar) const {
  if (qocLayoutSpan* span = spanAtColumn(column)) return span;
  for (int i = 0; i < spans.count(); ++i) {
    qocLayoutSpan* span = spans.get(i);
    if (overlaps(span, first, last) && span->startBar > bar) return span;
  }
  return nullptr;
}

// Links what meets in the same column: first spans with the symbols at their ends, then each span
// with one that starts where it ends. Links are only set here, never cleared, so old ones have to
// be dropped beforehand.
bool qocLayoutItemSet::linkSpans() {
  for (int i = 0; i < spans.count(); ++i) {
    qocLayoutSpan* span = spans.get(i);
    if (qocLayoutSymbol* s = symbolInColumn(span->start.column)) {
      span->startSymbol = s;
      span->linked = 1;
      s->linked = 1;
    }
    if (qocLayoutSymbol* s = symbolInColumn(span->end.column)) {
      span->endSymbol = s;
      span->linked = 1;
      s->linked = 1;
    }
  }
  for (int i = 0; i < spans.count(); ++i) {
    qocLayoutSpan* span = spans.get(i);
    qocLayoutSpan* next = spanAtColumn(span->end.column);
    // A span that starts and ends in one column finds itself there.
    if (!next || next == span) continue;
    span->nextSpan = next;
    span->linked = 1;
    next->linked = 1;
  }
  return true;
}

// Falls back from an exact column match to a span at the very start of the following bar, its
// column at position 0. After bar 4 only a start in bar 5 qualifies.
qocLayoutSpan* qocLayoutItemSet::findSpanFromNextBar(const qocLayoutColumn* column,
                                                     int bar) const {
  if (qocLayoutSpan* span = spanAtColumn(column)) return span;
  for (int i = 0; i < spans.count(); ++i) {
    qocLayoutSpan* span = spans.get(i);
    const qocLayoutColumn* c = span->start.column;
    if (span->startBar == bar + 1 && c && c->position == 0) return span;
  }
  return nullptr;
}

// Looser than linkSpans: the next span may start in a later column or bar. If a span ends in bar 5
// and others start in bars 7 and 9, a sorted list links it to the one in bar 7, provided that one
// overlaps first..last.
bool qocLayoutItemSet::linkContinuations(int first, int last) {
  for (int i = 0; i < spans.count(); ++i) {
    qocLayoutSpan* span = spans.get(i);
    qocLayoutSpan* next = findSpanAfter(span->end.column, first, last, span->endBar);
    if (!next || next == span) continue;
    span->nextSpan = next;
    span->linked = 1;
    next->linked = 1;
  }
  return true;
}

bool qocLayoutItemSet::moveTempoMarks(const qoPtrList<qocBarLayout*>& bars) {
  for (int i = 0; i < symbols.count(); ++i) {
    qocLayoutSymbol* symbol = symbols.get(i);
    if (!symbol->isTempoMark()) continue;
    if (symbol->barIndex < 0 || symbol->barIndex >= bars.count()) continue;
    qocLayoutColumn* column =
        findTimeSignatureColumn(bars.get(symbol->barIndex), itemPosition(symbol->item));
    // Without a suitable time signature the mark keeps the column it had. Only the column changes;
    // barIndex and the item's position stay.
    if (column) symbol->column = column;
  }
  return true;
}

// Looks through the part layouts from index 1 for a time signature outside the two excluded column
// kinds. A symbol with an item that starts before position ends the whole search, not just that
// part's: for position 96, meeting one at 0 first gives null.
qocLayoutColumn* qocLayoutItemSet::findTimeSignatureColumn(const qocBarLayout* bar,
                                                           int position) const {
  if (!bar) return nullptr;
  for (int p = 1; p < bar->partLayouts.count(); ++p) {
    const qocPartLayout* part = bar->partLayouts.get(p);
    for (int i = 0; i < part->staffSymbols.count(); ++i) {
      const qocLayoutSymbol* s = part->staffSymbols.get(i);
      if (!s->item) continue;
      if (s->item->startPos < position) return nullptr;
      const int kind = s->columnKind();
      if (s->item->typeCode == kTimeSignatureItem && kind != kEndTimeColumn &&
          kind != kFootTimeColumn)
        return s->column;
    }
  }
  return nullptr;
}
