// Title, lengths and pagination: the second half of a layout. The final
// bar line settled, the title block filled by the title mode, the
// millimetre settings turned into layout dots, the systems broken and
// their staves given margins, then the systems put on pages.

#include <new>

#include "imgGlyphAdapter.h"
#include "qoTrace.h"
#include "qocBar.h"
#include "qocBarLayout.h"
#include "qocLayoutLine.h"
#include "qocLayoutPage.h"
#include "qocLayoutStaff.h"
#include "qocLayoutStaffSet.h"
#include "qocPrintMain.h"
#include "qocScore.h"
#include "qocTitleText.h"

// Turns a score whose bars are laid out into pages. buildPages settles the last bar line and the
// title, stores the layout's lengths as dots, has buildSystems break the bars into systems, gives
// each staff its margins, and then calls paginate. Both ways of paginating run through fillPages,
// which reads the systems in order and records each page through addPage as an inclusive range of
// system indices. Results are left in the shared members systems, pages, titleBlock and errorCode,
// so each step relies on those before it.
static const char* const kPagesTag = "qocPrintMain";

enum { kErrorPageTooSmall = 15 };

// The block is emptied first, so an empty title or rights text leaves its row empty instead of
// keeping the earlier one. A text that cannot be allocated or appended is dropped, and the method
// still returns true.
bool qocPrintMain::buildSimpleTitle(qocTitleBlock& block, const qoStr& title,
                                    const qoStr& rights) {
  block.clear();
  if (title.length() > 0) {
    qocTitleText* text =
        new (std::nothrow) qocTitleText(title, &layout.fonts[qocPrintLayout::fontTitle]);
    if (!text || !block.titleRow.append(text)) delete text;
  }
  if (rights.length() > 0) {
    qocTitleText* text =
        new (std::nothrow) qocTitleText(rights, &layout.fonts[qocPrintLayout::fontRights]);
    if (!text || !block.rightRow.append(text)) delete text;
  }
  return true;
}

// The staff with its margins and the line-wide symbols of row 0 over the
// top staff and under the bottom one.
static void setStaffMargins(qocLayoutStaff& row, const qocLayoutStaff& conductor, bool top,
                            bool bottom, int upper, int lower, qocDrawFontVect& font) {
  // The extents reach from the middle line past the outer lines by the margin share: with a unit
  // height of 5 and an upper share of 10, extentAbove is 20 + 10 = 30. The needs are the larger of
  // that extent and what was measured, so a need is not smaller than its extent.
  const int half = 4 * font.unitHeight();  // middle line to the outer lines
  row.extentAbove = half + upper;
  row.extentBelow = half + lower;
  row.needAbove = row.measuredHeight;
  row.needBelow = row.measuredDepth;
  if (top && conductor.measuredHeight > row.needAbove) row.needAbove = conductor.measuredHeight;
  if (bottom && conductor.measuredDepth > row.needBelow) row.needBelow = conductor.measuredDepth;
  if (row.needAbove < row.extentAbove) row.needAbove = row.extentAbove;
  if (row.needBelow < row.extentBelow) row.needBelow = row.extentBelow;
}

bool qocPrintMain::buildPages() {
  // The final bar line: only a closing the score gives, or the one the
  // layout adds.
  if (qocBarLayout* last = barLayoutAt(barLayouts.count() - 1)) {
    qocScore* score = qocScore::instance();
    const qocBar* bar = score ? score->getBar(last->barIndex) : nullptr;
    // Clearing comes before adding: a closing line that only the layout had set is removed here,
    // and the next line can then put value 2 in its place. A closing the score gives is kept.
    if (bar && bar->rightBarLine == 0) last->endBarline = 0;
    if (layout.addFinalBarLine && last->endBarline == 0) last->endBarline = 2;
  }

  qocScore* score = qocScore::instance();
  switch (layout.titleMode) {
    case 1: titleBlock.reset(); break;
    case 2:
      if (score) buildSimpleTitle(titleBlock, score->title, score->rightsNotice);
      break;
    case 3: buildSimpleTitle(titleBlock, layout.titleText, layout.rightsText); break;
    case 4: titleBlock.copyFrom(layout.titleBlock); break;
    default: break;  // a record never confirmed keeps the last title
  }

  // The dot values must be stored before buildSystems runs, because partNameWidth reads
  // partNameGapDots and not the millimetre setting.
  layout.partNameGapDots = qocPrintMain::toDots(layout.partNameGap.toDouble(), resolutionX);
  layout.spacingLengthDots = qocPrintMain::toDots(layout.spacingLength.toDouble(), resolutionX);
  layout.barMinimumWidthDots = qocPrintMain::toDots(layout.barMinimumWidth.toDouble(), resolutionX);
  layout.firstBarMinimumWidthDots = qocPrintMain::toDots(layout.firstBarMinimumWidth.toDouble(), resolutionX);
  layout.noteSpacingDots = qocPrintMain::toDots(layout.noteSpacing.toDouble(), resolutionX);
  int minimumSpacing = qocPrintMain::toDots(layout.minimumNoteSpacing.toDouble(), resolutionX);
  if (minimumSpacing < 0) minimumSpacing = 0;
  layout.minimumNoteDistanceDots =
      musicFont.minNoteDistance() + musicFont.unitWidth() / 8 + minimumSpacing;
  const int gap = qocPrintMain::toDots(layout.symbolGap.toDouble(), resolutionX);
  musicFont.gapHalf1 = gap / 2;
  // The second half takes the odd dot, so the halves add up to the gap again: 7 gives 3 and 4.
  musicFont.gapHalf2 = gap - gap / 2;
  musicFont.minNoteSpacing = minimumSpacing;
  // Lyric hyphens and syllable gaps are measured in the lyrics font.
  const qoFontSpec& lyrics = layout.fonts[qocPrintLayout::fontLyrics];
  musicFont.dashWidth = musicFont.textWidth(lyrics, musicFont.lyricTextScale, qoStr("-"));
  musicFont.halfLetterWidth = musicFont.textWidth(lyrics, musicFont.lyricTextScale, qoStr("A")) / 2;

  titleBlock.setResolution((int)resolutionX);
  titleBlock.measure(&pageImage, musicFont.titleScale);
  // The heights are settled before paginate, since fillPages may take titleBlock.height() off the
  // first page.
  titleBlock.computeHeights();

  // Both lists must be empty here: buildSystems numbers systems by the list's count and indents
  // number 0, and fillPages knows the first page by an empty page list.
  clearPages();
  clearSystems();
  pageImage.setMargins(leftMarginDots, rightMarginDots, topMarginDots, bottomMarginDots);
  int width = 0, height = 0;
  pageArea(&pageImage, width, height);
  if (!buildSystems(pageImage, width)) return false;

  const int staffMargin = qocPrintMain::toDots(layout.staffMargin.toDouble(), resolutionY);
  // An odd margin gives its extra dot to the lower side: 21 splits into 10 above and 11 below.
  const int upper = staffMargin / 2, lower = staffMargin - upper;
  widestSystem = 0;
  for (int s = 0; s < systems.count(); ++s) {
    qocLayoutLine* system = systems.get(s);
    if (system->width > widestSystem) widestSystem = system->width;
    qocLayoutStaffSet& rows = system->finalStaves;
    const qocLayoutStaff* conductor = rows.row(0);
    if (!conductor) continue;
    const int lastRow = rows.count() - 1;
    // Row 0 carries the line-wide symbols and gets no margins itself. With a single staff, j is
    // both 1 and lastRow, so that staff makes room for them above and below.
    for (int j = 1; j <= lastRow; ++j)
      setStaffMargins(*rows.row(j), *conductor, j == 1, j == lastRow, upper, lower, musicFont);
  }
  // A page that cannot take a system shows only through the error code.
  paginate(pageImage, height);
  if (layout.justifyToBottom) spreadSystems(pageImage, height);
  return true;
}

bool qocPrintMain::paginate(imgGlyphAdapter& page, int height) {
  height -= headerSpaceDots + footerSpaceDots;
  return layout.systemsPerPageFixed ? paginateFixedCount(page, height)
                                    : paginateByHeight(page, height);
}

// The frame both ways of filling pages share; fixed: a fixed number of
// systems per page, else as many as fit.
static bool fillPages(qocPrintMain& service, int height, bool fixed) {
  qocPrintLayout& layout = service.layout;
  const int title = layout.considerTitleHeight ? service.titleBlock.height() : 0;
  const int firstTop = qocPrintMain::toDots(layout.topDistanceTitlePage.toDouble(), service.resolutionY);
  const int top = qocPrintMain::toDots(layout.topDistance.toDouble(), service.resolutionY);
  const int bottom = qocPrintMain::toDots(layout.bottomDistance.toDouble(), service.resolutionY);
  const int count = service.systems.count();
  int p = 0;
  while (p < count) {
    // The title height and its own top distance count only while no page exists; later pages use
    // the plain top distance.
    const int topSpace = service.pages.count() ? top : title + firstTop;
    const int available = height - topSpace - bottom;
    qoPtrList<qocLayoutLine*> list;
    int stacked = 0;
    // With a fixed count the last page may hold fewer systems, but a page whose systems do not fit
    // is an error and is not shortened.
    if (fixed) {
      while (list.count() < layout.systemsPerPage && p + list.count() < count)
        list.append(service.systems.get(p + list.count()));
      stacked = service.stackSystems(list);
      if (available < stacked) {
        service.errorCode = kErrorPageTooSmall;
        return false;
      }
    } else {
      while (p + list.count() < count) {
        list.append(service.systems.get(p + list.count()));
        stacked = service.stackSystems(list);
        if (available < stacked) {
          list.removeAt(list.count() - 1);
          // The height must be taken again, as stacked still includes the system just removed.
          // With 900 dots free and stacks of 400, 800 and 1200, the third system goes back and the
          // page records 800.
          stacked = service.stackSystems(list);
          break;
        }
      }
    }
    const int last = p + list.count() - 1;
    // An empty page means that not even one system fits. Stopping here also keeps the loop from
    // running on without moving p; pages already added stay in the list.
    if (last < p) {
      service.errorCode = kErrorPageTooSmall;
      return false;
    }
    if (!service.addPage(p, last, stacked, topSpace, bottom)) return false;
    p = last + 1;
  }
  return true;
}

bool qocPrintMain::paginateFixedCount(imgGlyphAdapter&, int height) {
  return fillPages(*this, height, true);
}

bool qocPrintMain::paginateByHeight(imgGlyphAdapter&, int height) {
  return fillPages(*this, height, false);
}

qocLayoutPage* qocPrintMain::addPage(int first, int last, int height, int top, int bottom) {
  qocLayoutPage* page = new (std::nothrow) qocLayoutPage;
  const int before = pages.count();
  if (page) pages.append(page);
  // An append that fails shows only in the unchanged count. The page then belongs to no list and
  // is deleted here.
  if (!page || pages.count() != before + 1) {
    delete page;
    traceLog("E:%s:%d\n", kPagesTag, 480);
    return nullptr;
  }
  page->pageIndex = before;
  page->firstLine = first;
  page->lastLine = last;
  page->contentHeight = height;
  page->topSpace = top;
  page->bottomSpace = bottom;
  return page;
}
