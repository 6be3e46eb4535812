// The layout pass over the bars: every bar's items filed by the part
// sorters and one bar layout per counted bar.

#include <new>
#include <vector>

#include "qoTrace.h"
#include "qocBar.h"
#include "qocBarLayout.h"
#include "qocItem.h"
#include "qocLayoutItemBank.h"
#include "qocLayoutItemSorter.h"
#include "qocNotationFontSet.h"
#include "qocNoteGrouper.h"
#include "qocPagePartRef.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPartLayout.h"
#include "qocPrintMain.h"
#include "qocScore.h"

static const char* const kBarPassTag = "qocPrintMain";

// The layout error of a missing notation font set (the message of code 16
// asks for a reinstallation).
static const int kErrorNoFontSet = 16;

static bool isSpacedNote(const qocItem* item) {
  return item->typeCode == 66 || item->typeCode == 67;
}

// The score's shortest note of the bar over the printed parts: the pair of
// length code and tuplet division with the largest product; 1.0 and 1
// without notes.
static void shortestNoteOfBar(const qoPtrList<qocPart*>& parts, int bar, double& value,
                              int& tuplet) {
  value = 1.0;
  tuplet = 1;
  for (int p = 1; p < parts.count(); ++p) {
    const qocPartBar* content = parts.get(p)->bar(bar);
    if (!content) continue;
    for (int i = 0; i < content->items.count(); ++i) {
      const qocItem* item = content->items.get(i);
      if (!isSpacedNote(item)) continue;
      const int len = item->param(1), div = item->param(3);
      if (len < 1 || div < 1) continue;
      if ((double)len * div > value * tuplet) {
        value = len;
        tuplet = div;
      }
    }
  }
}

// The most used note value (whole to 64th) of the bar's notes and rests,
// the shorter one of two equally used losing; the quarter without notes.
static void mostUsedNoteOfBar(const qoPtrList<qocPart*>& parts, int bar, double& value,
                              int& tuplet) {
  int counts[7] = {};
  for (int p = 1; p < parts.count(); ++p) {
    const qocPartBar* content = parts.get(p)->bar(bar);
    if (!content) continue;
    for (int i = 0; i < content->items.count(); ++i) {
      const qocItem* item = content->items.get(i);
      if (!isSpacedNote(item)) continue;
      const int len = item->param(1);
      for (int k = 0; k < 7; ++k)
        if (len == 1 << k) ++counts[k];
    }
  }
  int best = 3;
  int bestCount = 0;
  for (int k = 0; k < 7; ++k)
    if (counts[k] > bestCount) {
      best = k;
      bestCount = counts[k];
    }
  value = 1 << best;
  tuplet = 1;
}

// Position units per whole note of the bar: its length stretched by a
// whole note over its meter (the first printed part with a meter); the
// length itself without one.
static int scoreWidthValue(qocScore& score, const qoPtrList<qocPart*>& parts, int bar) {
  const qocBar* record = score.getBar(bar);
  const int length = record ? record->length : 0;
  for (int p = 1; p < parts.count(); ++p) {
    const qocPartBar* content = parts.get(p)->bar(bar);
    if (!content) continue;
    const int meter = content->meterLength();
    if (meter > 0 && content->resolution > 0)
      return (int)((long long)length * 4 * content->resolution / meter);
  }
  return length;
}

// The part layouts' own end of bar, which the sorters leave to the pass:
// the notes grouped for printing and laid out with the music font, and
// the key handed on from the bar before (keys[j] for part j).
static void finishPartBars(qocBarLayout& bar, const qoPtrList<qocPart*>& parts,
                           qocDrawFontVect& font, int* keys) {
  qocPagePartRef context;
  context.font = &font;
  context.barIndex = bar.barIndex;
  for (int j = 1; j < parts.count(); ++j) {
    qocPartLayout* partLayout = bar.partLayout(j);
    qocPart* part = parts.get(j);
    qocPartBar* content = part ? part->bar(bar.barIndex) : nullptr;
    if (!partLayout || !content) continue;
    qocNoteGrouperInput input;
    input.signatures = content->meterCopies;
    input.items = content->items;
    const long long perWhole = 4LL * content->resolution;
    input.resolution = perWhole > 0x7fffffff ? 0x7fffffff : (int)perWhole;
    input.twoVoices = part->isDrum();
    partLayout->noteGrouper.run(input);
    context.partIndex = j;
    partLayout->layoutNotes(context, part, bar, font);
    partLayout->placeLyrics(content->lyrics, bar);
    keys[j] = partLayout->chainKeys(keys[j]);
  }
}

// The record's staff height when it is new: texts that follow the staff
// height keep their point size on such a staff.
static const double kDefaultStaffHeight = 6.0;

// Each page text kind takes the fixed-size scale when its flag is set, else
// the staff-linked one; a staff height of 0 or less links nothing. A font's
// points count at the drawing surface's 96 dots per inch, the page is in
// layout dots: the font's second scale (layout dots per inch / 96, set with
// the page size) makes a point a point on paper.
static void chooseTextScales(qocDrawFontVect& font, const qocPrintLayout& layout) {
  const double staff = layout.staffHeight.toDouble();
  const double points = font.size.sy > 0.0 ? font.size.sy : 1.0;
  font.fixedTextScale = points;
  font.staffTextScale = staff > 0.0 ? points * staff / kDefaultStaffHeight : points;
  double* chosen[6] = {&font.pageNumberScale, &font.titleScale, &font.bracketNameScale,
                       &font.rehearsalScale,  &font.lyricTextScale, &font.memoScale};
  for (int k = 0; k < 6; ++k)
    *chosen[k] = layout.fixedSize[k] ? font.fixedTextScale : font.staffTextScale;
}

bool qocPrintMain::chooseFontSet() {
  qocNotationFontSet* set = fontList.findByName(layout.symbolFont);
  if (!set) set = fontList.findByName(qoStr("default"));
  if (!set) {
    traceLog("E:%s:%d\n", kBarPassTag, 100);
    return false;
  }
  // A set whose files cannot be read leaves the font empty; the pass still
  // lays out with it (nothing is measured or drawn).
  musicFont.load(*set);
  chooseTextScales(musicFont, layout);
  musicFont.setPageImage(&pageImage, layout.fonts[qocPrintLayout::fontRehearsalText],
                         layout.fonts[qocPrintLayout::fontRehearsalSymbol]);
  musicFont.lyricTextFont = &layout.fonts[qocPrintLayout::fontLyrics];
  musicFont.measureSampleTexts();
  // Lyric syllables measure their texts (widths and height) in the lyrics
  // font; unmeasured, a syllable would hang below its baseline. A lyric
  // line is at least as high as that font's texts, so it stands clear of
  // what lies over it.
  musicFont.textWidths.measure(musicFont.lyricTextScale, musicFont.lyricTextFont);
  musicFont.lyricLineHeight = musicFont.textWidths.maxHeight;
  return true;
}

bool qocPrintMain::buildBarLayouts() {
  errorCode = 0;
  if (!chooseFontSet()) {
    // With no font set every measure would be of nothing: no pages.
    clearBarLayouts();
    clearSystems();
    clearPages();
    errorCode = kErrorNoFontSet;
    return false;
  }
  clearBarLayouts();
  clearPages();
  clearPartStaves();
  collectParts();
  makeSorters();
  makePartStaves();
  qocScore* score = qocScore::instance();
  if (!score) return true;
  const int n = sorters.count();
  layout.resetBarNumber();
  std::vector<int> keys(n > 0 ? n : 1, 0);
  qocBarLayout* previous = nullptr;
  for (int i = 0; i < score->bars.count(); ++i) {
    if (previous)
      for (int j = 1; j < n; ++j) sorterAt(j)->flushBreaths(*partStaffAt(j), previous, j);
    for (int j = 0; j < n; ++j) sorterAt(j)->beginBar();
    for (int j = 1; j < n; ++j) sorterAt(j)->addBar(partAt(j), i);
    if (score->getBar(i)->kind != 0) {
      // A section head or end is not counted: its items are only filed.
      for (int j = 1; j < n; ++j) sorterAt(j)->fileAll(layout);
      continue;
    }
    if (n > 0) sorterAt(0)->addBar(partAt(0), i);
    qocBarLayout* bar = makeBarLayout(*score, i, layout.barNumber);
    if (!bar) continue;
    layout.clearVoltaNumber((int)bar->flags);
    layout.resetRestSpan();
    for (int j = 1; j < n; ++j)
      sorterAt(j)->placeBar(*partStaffAt(j), previous, *bar, j, partAt(j), layout);
    if (n > 0) sorterAt(0)->placeConductorMarks(*partStaffAt(0), *bar, partAt(0), layout);
    finishPartBars(*bar, parts, musicFont, keys.data());
    previous = bar;
    layout.advanceBarNumber((int)bar->flags);
  }
  for (int j = 1; j < n; ++j) sorterAt(j)->closeLines();
  linkForwardElements();
  return true;
}

qocBarLayout* qocPrintMain::makeBarLayout(qocScore& score, int barIndex, int number) {
  const qocBar* record = score.getBar(barIndex);
  if (!record) return nullptr;
  qocBarLayout* bar = new (std::nothrow) qocBarLayout;
  const int before = barLayouts.count();
  if (bar) barLayouts.append(bar);
  if (!bar || barLayouts.count() != before + 1) {
    delete bar;
    traceLog("E:%s:%d\n", kBarPassTag, 170);
    return nullptr;
  }
  bar->layoutIndex = before;
  bar->barIndex = barIndex;
  bar->creationValue = number;
  bar->startBarline = record->leftBarLine == 5 ? 3 : record->leftBarLine;
  bar->endBarline = record->rightBarLine == 6 ? 4 : record->rightBarLine;
  if (bar->startBarline == 3) bar->flags |= 0x1u;
  if (bar->endBarline == 4) bar->flags |= 0x2u;
  bar->resolution = scoreWidthValue(score, parts, barIndex);
  shortestNoteOfBar(parts, barIndex, bar->shortestValue, bar->shortestCount);
  mostUsedNoteOfBar(parts, barIndex, bar->frequentValue, bar->frequentCount);
  switch (layout.referenceNoteMethod) {
    case 1:
      // A stored reference of 0 or less would give every note column the
      // width 0: such a bar spaces by its most used note instead.
      if (layout.referenceNote > 0 && layout.tupletReference > 0) {
        bar->spacingValue = layout.referenceNote;
        bar->spacingCount = layout.tupletReference;
      } else {
        bar->spacingValue = bar->frequentValue;
        bar->spacingCount = bar->frequentCount;
      }
      break;
    case 2:
      bar->spacingValue = bar->shortestValue;
      bar->spacingCount = bar->shortestCount;
      break;
    default:
      bar->spacingValue = bar->frequentValue;
      bar->spacingCount = bar->frequentCount;
      break;
  }
  bar->barLength = spaceBarParts(*bar);
  alignConductorMarks(*bar);
  // Each part layout reads the print controls of its part's bar.
  qoPtrList<qoPtrList<qocItem*>*> items;
  for (int p = 0; p < parts.count(); ++p) {
    qocPartBar* content = parts.get(p)->bar(barIndex);
    items.append(content ? &content->items : nullptr);
  }
  bar->readPartPrintControls(items);
  return bar;
}

int qocPrintMain::spaceBarParts(qocBarLayout& bar) {
  int widest = 0;
  for (int j = 1; j < sorters.count() && j < parts.count(); ++j) {
    const int width = spacePartBar(bar, *sorterAt(j), partAt(j));
    if (width > widest) widest = width;
  }
  return widest;
}

int qocPrintMain::spacePartBar(qocBarLayout& bar, qocLayoutItemSorter& sorter, qocPart* part) {
  qocPartLayout* partLayout = bar.appendPartLayout();
  if (!partLayout || !part) return 0;
  qocPartBar* content = part->bar(bar.barIndex);
  if (!content) return 0;
  partLayout->partBar = content;
  if (layout.wholeRestsInEmptyBars) sorter.addWholeRestIfEmpty();
  return sorter.spaceEntries(content->grouping, content->items, bar.resolution, part->isDrum());
}

bool qocPrintMain::alignConductorMarks(qocBarLayout& bar) {
  qocPartLayout* conductorLayout = bar.insertPartLayout(0);
  if (!conductorLayout) return false;
  if (qocPart* part = partAt(0)) conductorLayout->partBar = part->bar(bar.barIndex);
  qocLayoutItemSorter* conductor = sorterAt(0);
  if (!conductor) return false;
  conductor->alignToNextNote(sorters, bar.barLength);
  return true;
}
