// A long generated score: 200 sections (one page each) of 12 bars in 8
// parts, notes from a fixed seed (quarters and beamed eighth pairs). It is
// laid out with the screen's glyph font and every page is drawn into one
// off-screen bitmap. Printed: the layout time (goal: 200 pages in under
// 1 s), the drawing time per page and per 1000 notes, and as the reference
// measured in the same run the time to paint the bare paper of every page;
// the drawing is also given as a ratio to that. Then the print layout's
// bar pass over the first N bars and over 2N (the score laid out twice
// over): a bar layout per bar with a part layout per part, the notes
// grouped and laid out (heads, stems, beams and their boxes) with the
// print font, one chord column per note position (every third with an
// accidental beside it, every second with a staccato mark rested on the
// staff contours), spaced by duration with chord links, timed per 1000
// notes, with the ratio of the two runs (near 2 when the pass is linear).
// Then the printed lines over the same N and 2N bars with the installed
// print font: bars broken into lines of the printable width, each line's
// start and final staves, its rows laid out and measured (notes, beams and
// ties into the contours), and the lines filled into pages of the default
// printable height by their height; timed per page and per 1000 notes,
// with the ratio of the two runs. This line fill measures the line layout
// with the benchmark's own small print font (a staff of 8 units of 10
// dots) on a page of the record's default 1200 dots per inch: a staff
// under 2 mm high, so several lines share a page. Then the print service's
// whole pass (bars, systems, pages) over the score at N bars and, after
// the export below has doubled it, at 2N bars, with a default print record:
// 6 mm staves at the resolution that staff height gives, 10 mm between
// the staves of a system, systems filled into pages by height. A system of
// the eight parts is then taller than half the page's content height, so
// each page holds one system; the pass prints the staff height, the
// tallest system and the content height it filled by. Timed per page and
// per 1000 notes with the ratio of the two runs, beside the service's bar
// pass alone measured in the same run as the reference. Last, every part plays through one external MIDI module of the rack:
// the timeline is built and the Standard MIDI File exported (layout 2,
// setup bar on) at N bars and again after N more bars are added, timed
// per 1000 notes (goal: the 200-page score's file in under 0.1 s).
// Last, the score is built again in an empty document at N and at 2N bars
// through the score's own operations (parts, sections, every note placed
// with its bar's refresh, then the whole-score analysis), saved by the
// score file service as the Save command saves it and opened as the main
// window opens a file (the format check, the read with the score's upkeep
// and layout, the title block and the screen layout of every page): the
// build, save and open times at both sizes and their 2N / N ratios (goals:
// the 200-page score opened in under 1 s, build and open at most 2.2).
// Figures are reported, never judged: the program fails only when it
// cannot build, draw or export.
//
// Runs under Wine from `make bench`; QO_STAGE_DIR names the staged program
// folder with the glyph files.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "qoBitmap.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocBar.h"
#include "qocDrawData.h"
#include "qocDrawFontBmp.h"
#include "qocItem.h"
#include "qocLongScoreKit.h"
#include "qocItemFactory.h"
#include "qocBarLayout.h"
#include "qocBeamGroup.h"
#include "qocDrawFontVect.h"
#include "qocLayoutChord.h"
#include "qocLayoutChordElement.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemBank.h"
#include "qocLayoutLine.h"
#include "qocLayoutStaff.h"
#include "qocLayoutOutline.h"
#include "qocLayoutSymbol.h"
#include "qocNotationFontSet.h"
#include "qocNoteChord.h"
#include "qocPagePartRef.h"
#include "qocPartLayout.h"
#include "qocRhythmTools.h"
#include "qocSigUnitList.h"
#include "qocPrintLayout.h"
#include "qocPrintMain.h"
#include "qocFile.h"
#include "qoMessageBox.h"
#include "qocPage.h"
#include "qocPageRenderer.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPartSoundMidi.h"
#include "qocPartSoundRef.h"
#include "qocPerfBuilder.h"
#include "qocPerfEvent.h"
#include "qocScore.h"
#include "qocSmfExport.h"
#include "qocSmfSetup.h"
#include "midiModule.h"
#include "suRack.h"
#include "muiSlotMidi.h"
#include <memory>
#include <vector>

static const double kLayoutGoalSeconds = 1.0;
static const double kExportGoalSeconds = 0.1;
static const double kOpenGoalSeconds = 1.0;

static double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The print layout's bar i: bar i mod the score's bars, a part layout per
// part, the notes grouped and laid out with a chord column per note
// position (every third with an accidental beside it, every second with
// the given mark, when there is one, rested on the staff contours). notes
// grows by the bar's notes.
static qocBarLayout* makePrintBar(qocScore* score, int i, qocDrawFontVect& font,
                                  const qocPrintLayout& record, qocItem* staccato,
                                  qocLayoutItemBank& bank, qocPagePartRef& context, int& notes) {
  const int b = i % score->bars.count();
  qocBarLayout* made = new qocBarLayout;
  qocBarLayout& bar = *made;
  bar.layoutIndex = i;
  bar.barIndex = b;
  bar.resolution = kBarLength;  // four quarters: a bar is one whole note
  bar.barLength = kBarLength;
  bar.shortestValue = 8.0;
  bar.appendPartLayout();
  for (int p = 1; p < score->parts.count(); ++p) {
    qocPartLayout* part = bar.appendPartLayout();
    qocPart* scorePart = score->parts.get(p);
    if (!part || b >= scorePart->bars.count()) continue;
    const qoPtrList<qocItem*>& items = scorePart->bars.get(b)->items;
    qocNoteGrouperInput input;
    input.resolution = kBarLength;
    for (int k = 0; k < items.count(); ++k)
      if (items.get(k)->typeCode == 67) input.items.append(items.get(k));
    notes += input.items.count();
    part->noteGrouper.run(input);
    // The chords first, so that the note layout hands them their heads.
    for (int g = 0; g < part->noteGrouper.groups.count(); ++g) {
      qocBeamGroup* group = part->noteGrouper.groups.get(g);
      for (int c = 0; c < group->chords.count(); ++c) {
        const qocNoteChord* grouped = group->chords.get(c);
        qocLayoutColumn* column = part->groupedColumn(bar, *grouped);
        if (!column || part->chordOfColumn(column)) continue;
        qocLayoutChord* chord = part->addSimpleChord(column, bar);
        if (!chord) continue;
        const int k = part->chords.count();
        if (k % 3 == 0) {
          qocLayoutChordElement* sharp = new qocLayoutChordElement;
          sharp->width = 8;
          sharp->topExtent = sharp->bottomExtent = 12;
          sharp->noteStep = grouped->highestRow;
          chord->perNoteLeft.append(sharp);
        }
        if (k % 2 == 0 && staccato) {
          qocLayoutSymbol* mark = part->addChordSymbol(bank, bar, column, staccato);
          if (mark) chord->marks.append(mark);
        }
      }
    }
    part->layoutNotes(context, nullptr, bar, font);
    qocLayoutOutline upper, lower;
    for (int c = 0; c < part->chords.count(); ++c) {
      qocLayoutChord* chord = part->chords.get(c);
      chord->sortMarks();
      chord->placeNearMarks(upper, lower, &bar, context, font);
    }
  }
  bar.layout(record, false, font);
  return made;
}

// The process's processor time in seconds: the print ratios are given by it
// as well, since other programs on the machine stretch the wall-clock times
// of one run and not the other's.
static double processorSeconds() {
  FILETIME created, ended, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user)) return 0;
  const auto seconds = [](const FILETIME& t) {
    return (double)(((unsigned long long)t.dwHighDateTime << 32) | t.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

// The bar pass of the print layout over bars 0 .. count-1 of the score
// (bar b taken as b mod the score's bars). Answers the notes laid out.
static int layoutPrintBars(qocScore* score, int count, qocDrawFontVect& font,
                           const qocPrintLayout& record, qocItem* staccato) {
  int notes = 0;
  qocLayoutItemBank bank;
  qocPagePartRef context;
  context.font = &font;
  for (int i = 0; i < count; ++i)
    delete makePrintBar(score, i, font, record, staccato, bank, context, notes);
  return notes;
}

// What the printed-line pass counted.
struct LineRun {
  int notes = 0;
  int lines = 0;
  int pages = 0;
};

// One printed line over bars first..last: the final staves of every part
// (after the start staves, as the print service makes them), each part row
// given its score bars' beam groups at this line's columns, laid out and
// measured. Answers its height: the part rows' heights and gaps.
static int layoutLine(qocScore* score, const qoPtrList<qocBarLayout*>& bars, int first, int last,
                      int index, qocDrawFontVect& font) {
  qocLayoutLine line;
  line.lineIndex = index;
  line.firstBar = first;
  line.lastBar = last;
  qocLayoutLineArgs args;
  args.bars = &bars;
  args.brackets = &score->brackets;
  for (int p = 0; p < score->parts.count(); ++p) args.parts.append(score->parts.get(p));
  args.firstBar = first;
  args.lastBar = last;
  args.font = &font;
  line.setStartStaves(args);
  line.setFinalStaves(args);
  qocLayoutStaffSet& rows = line.finalStaves;
  for (int r = 1; r < rows.count(); ++r) {
    qocLayoutStaff* staff = rows.row(r);
    for (int i = first; i <= last; ++i) {
      const qocBarLayout* bar = bars.get(i);
      qocNoteGrouper& grouper = score->parts.get(staff->rowIndex)->bars.get(bar->barIndex)->grouping;
      for (int g = 0; g < grouper.groups.count(); ++g) {
        qocBeamGroup* group = grouper.groups.get(g);
        for (int c = 0; c < group->chords.count(); ++c) {
          qocNoteChord* chord = group->chords.get(c);
          const qocLayoutColumn* column = bar->findColumn(chord->position, 14);
          chord->columnX = column ? column->x : 0;
        }
      }
      staff->setBarGroups(i, &grouper);
    }
  }
  rows.layoutRows(bars, first, last, font);
  rows.measureRows(first, last);
  const int space = 4 * font.unitHeight();
  for (int r = 1; r < rows.count(); ++r) {
    qocLayoutStaff* staff = rows.row(r);
    staff->gapAbove = r == 1 ? 0 : space;
    staff->rowHeight = staff->measuredHeight + staff->measuredDepth;
  }
  line.height = rows.partRowsHeight();
  return line.height;
}

// Printed lines and pages over bars 0 .. count-1 of the score.
static LineRun layoutPrintLines(qocScore* score, int count, qocDrawFontVect& font,
                                const qocPrintLayout& record, int lineWidth, int pageHeight) {
  LineRun run;
  qocLayoutItemBank bank;
  qocPagePartRef context;
  context.font = &font;
  qoPtrList<qocBarLayout*> bars;
  int x = 0;
  for (int i = 0; i < count; ++i) {
    qocBarLayout* bar = makePrintBar(score, i, font, record, nullptr, bank, context, run.notes);
    bar->startX = x;
    x += bar->width;
    bars.append(bar);
  }
  const int systemGap = 8 * font.unitHeight();
  int first = 0;
  int used = 0;
  run.pages = count > 0 ? 1 : 0;
  while (first < count) {
    int last = first;
    int width = bars.get(first)->width;
    while (last + 1 < count && width + bars.get(last + 1)->width <= lineWidth) {
      width += bars.get(++last)->width;
    }
    const int height = layoutLine(score, bars, first, last, run.lines, font);
    ++run.lines;
    if (used > 0 && used + systemGap + height > pageHeight) {
      ++run.pages;
      used = 0;
    }
    used += (used > 0 ? systemGap : 0) + height;
    first = last + 1;
  }
  for (int i = 0; i < bars.count(); ++i) delete bars.get(i);
  return run;
}

// What one whole print pass gave.
struct PassRun {
  double seconds = 0;
  double barPassSeconds = 0;
  double processorSeconds = 0;
  int pages = 0;
  int systems = 0;
  int errorCode = 0;
  // What the pages were filled by: the staff height in dots, the tallest
  // system and the content height less the header and footer space.
  int staffDots = 0;
  int tallestSystem = 0;
  int contentHeight = 0;
};

// The print service's layout of the program's score: the bar pass alone
// (the reference), then the whole pass (bars, systems, pages).
static PassRun runPrintPass(qocPrintMain& service, const qocPrintLayout& record) {
  PassRun run;
  double start = now();
  service.errorCode = 0;
  service.buildBarLayouts();
  run.barPassSeconds = now() - start;
  start = now();
  const double busy = processorSeconds();
  service.preparePrint(record);
  run.seconds = now() - start;
  run.processorSeconds = processorSeconds() - busy;
  run.pages = service.pages.count();
  run.systems = service.systems.count();
  run.errorCode = service.errorCode;
  run.staffDots = 8 * service.musicFont.unitHeight();
  for (int s = 0; s < service.systems.count(); ++s)
    if (service.systems.get(s)->height > run.tallestSystem)
      run.tallestSystem = service.systems.get(s)->height;
  int width = 0;
  service.pageArea(&service.pageImage, width, run.contentHeight);
  run.contentHeight -= service.headerSpaceDots + service.footerSpaceDots;
  return run;
}

static void printPassRun(const PassRun& run, int bars, int notes) {
  printf("print pass: %d bars, %d notes, %d systems, %d pages (error %d) in %.3f s: %.3f ms per "
         "page, %.3f ms per 1000 notes; reference (bar pass alone) %.3f s, pass / reference "
         "%.2f\n",
         bars, notes, run.systems, run.pages, run.errorCode, run.seconds,
         run.pages ? run.seconds * 1000.0 / run.pages : 0.0,
         notes ? run.seconds * 1e6 / notes : 0.0, run.barPassSeconds,
         run.barPassSeconds > 0 ? run.seconds / run.barPassSeconds : 0.0);
  printf("print pass: pages filled by height: staff %d dots, tallest system %d dots, content "
         "height %d dots (%.1f systems a page)\n",
         run.staffDots, run.tallestSystem, run.contentHeight,
         run.pages ? (double)run.systems / run.pages : 0.0);
}

// ---- Building, saving and opening the long score at N and 2N ----

// What one build, save and open of the long score gave.
struct OpenRun {
  int bars = 0;
  int notes = 0;
  int openedBars = 0;
  int openedNotes = 0;
  int pages = 0;
  long bytes = 0;
  double buildSeconds = 0;
  double saveSeconds = 0;
  double openSeconds = 0;
  double screenLayoutSeconds = 0;
};

// A box the service would show is printed and answered with its default:
// a benchmark never waits for a person.
static int printedBox(HWND__*, const char* text, const char*, unsigned style) {
  printf("box: %s\n", text);
  return (style & MB_YESNO) ? IDYES : IDOK;
}

static int countNotes(qocScore* score) {
  int notes = 0;
  for (int p = 1; p < score->parts.count(); ++p) {
    qocPart* part = score->parts.get(p);
    for (int b = 0; b < part->bars.count(); ++b) {
      const qoPtrList<qocItem*>& items = part->bars.get(b)->items;
      for (int i = 0; i < items.count(); ++i) notes += items.get(i)->typeCode == 67;
    }
  }
  return notes;
}

// The document emptied, the long score of the given sections built through
// the score's operations, saved by the score file service as the Save
// command saves it, then opened as the main window opens a file: the
// format check, the read with the score's upkeep and layout, the title
// block and the screen layout of every page with the screen font. False
// (said) when a step fails.
static bool buildSaveOpen(qocScore* score, int sections, qocDrawFontBmp& font,
                          const std::string& path, OpenRun& run) {
  qocFile* files = qocFile::instance();
  score->resetAll();
  double start = now();
  run.notes = buildLongScore(score, sections);
  run.buildSeconds = now() - start;
  run.bars = score->bars.count();
  if (run.notes < 0) return false;
  DeleteFileA(path.c_str());
  start = now();
  if (!files->saveToPath(nullptr, qoStr(path.c_str()), score, false)) {
    printf("the long score could not be saved\n");
    return false;
  }
  run.saveSeconds = now() - start;
  WIN32_FILE_ATTRIBUTE_DATA attributes;
  if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &attributes))
    run.bytes = (long)attributes.nFileSizeLow;

  start = now();
  int major = 0;
  int minor = 0;
  if (!files->checkReadable(nullptr, qoStr(path.c_str()), &major, &minor)) {
    printf("the saved score is not readable\n");
    return false;
  }
  score->modified = 0;
  score->openFile(nullptr, qoStr(path.c_str()), 13, major, minor);
  score->buildTitleBlock(score->titleBlock);
  const double screenStart = now();
  score->layout(&font);
  run.openSeconds = now() - start;
  run.screenLayoutSeconds = now() - screenStart;
  run.openedBars = score->bars.count();
  run.openedNotes = countNotes(score);
  run.pages = score->pages.count();
  if (run.openedBars != run.bars || run.openedNotes != run.notes) {
    printf("the opened score differs: %d bars, %d notes\n", run.openedBars, run.openedNotes);
    return false;
  }
  return true;
}

static void printOpenRun(const OpenRun& run) {
  printf("open: %d bars, %d notes: built in %.3f s (%.3f ms per 1000 notes), saved in %.3f s "
         "(%ld bytes), opened in %.3f s for %d pages (of which the screen layout %.3f s)\n",
         run.bars, run.notes, run.buildSeconds,
         run.notes ? run.buildSeconds * 1e6 / run.notes : 0.0, run.saveSeconds, run.bytes,
         run.openSeconds, run.pages, run.screenLayoutSeconds);
  fflush(stdout);
}

// Builds, saves and opens the long score at N sections and at 2N, with
// the program's score file service and the sound rack the reader binds.
// False when a run fails.
static bool runOpenBench(qocScore* score, qocDrawFontBmp& font) {
  qoMessageBoxFn previousBox = qoMessageBoxInstall(printedBox);
  bool madeRack = !suRack::instance();
  if (madeRack) suRack::createGlobal();
  qocFile::createGlobal();
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  const std::string path = std::string(temp) + "qocLongScore_bench.qom";
  OpenRun runs[2];
  bool ok = true;
  for (int run = 0; run < 2 && ok; ++run) {
    ok = buildSaveOpen(score, kSections * (run + 1), font, path, runs[run]);
    if (ok) printOpenRun(runs[run]);
  }
  DeleteFileA(path.c_str());
  if (ok) {
    printf("open: goal for the 200-page score under %.1f s: %s\n", kOpenGoalSeconds,
           runs[0].openSeconds < kOpenGoalSeconds ? "met" : "not met");
    printf("open: 2N / N build ratio %.2f, open ratio %.2f (goal: at most 2.2)\n",
           runs[0].buildSeconds > 0 ? runs[1].buildSeconds / runs[0].buildSeconds : 0.0,
           runs[0].openSeconds > 0 ? runs[1].openSeconds / runs[0].openSeconds : 0.0);
  }
  score->resetAll();
  qocFile::destroyGlobal();
  if (madeRack) suRack::destroyGlobal();
  qoMessageBoxInstall(previousBox);
  return ok;
}

int main() {
  const char* stage = getenv("QO_STAGE_DIR");
  if (!stage) {
    printf("QO_STAGE_DIR is not set\n");
    return 1;
  }
  qoaSettings::createGlobal();
  qoaPath::createGlobal();
  qoaPath::instance()->installFolder = stage;
  qocItemFactory::createGlobal();
  qocScore::createGlobal();
  qocScore* score = qocScore::instance();
  qocDrawFontBmp font;
  if (!font.load((std::string(stage) + "\\system\\fonts").c_str())) {
    printf("the screen glyph font cannot be read\n");
    return 1;
  }
  qocDrawData data;
  qocPageRenderer renderer;
  renderer.loadVectorFont();

  double start = now();
  int notes = buildLongScore(score, kSections);
  if (notes < 0) return 1;
  double built = now() - start;

  start = now();
  score->layout(&font);
  double layoutSeconds = now() - start;
  int pages = score->pages.count();
  if (pages == 0) return 1;

  int width = 0;
  int height = 0;
  for (int p = 0; p < pages; ++p) {
    qocPage* page = score->pages.get(p);
    if (page->extent > width) width = page->extent;
    if (page->layoutValue > height) height = page->layoutValue;
  }
  qoBitmap surface;
  if (!surface.create(width, height)) return 1;

  // The reference: the bare paper of every page.
  start = now();
  for (int p = 0; p < pages; ++p) {
    qocPage* page = score->pages.get(p);
    surface.fillBox(0, 0, page->extent, page->layoutValue, data.pageColour, 0);
  }
  double paperSeconds = now() - start;

  start = now();
  for (int p = 0; p < pages; ++p) {
    qocPage* page = score->pages.get(p);
    if (!renderer.drawPage(&surface, -page->startOffset, 0, width, height, p, nullptr, &data,
                           &font)) {
      printf("page %d could not be drawn\n", p + 1);
      return 1;
    }
  }
  double drawSeconds = now() - start;

  printf("score: %d parts, %d bars, %d notes, %d pages of %d x %d (built in %.2f s)\n", kParts,
         score->bars.count(), notes, pages, width, height, built);
  printf("layout: %.3f s for %d pages (goal for 200 pages: under %.1f s: %s)\n", layoutSeconds,
         pages, kLayoutGoalSeconds,
         layoutSeconds * 200.0 / pages < kLayoutGoalSeconds ? "met" : "not met");
  printf("drawing: %.3f ms per page, %.3f ms per 1000 notes\n", drawSeconds * 1000.0 / pages,
         drawSeconds * 1000.0 * 1000.0 / notes);
  printf("reference (bare paper): %.3f ms per page; drawing / reference: %.1f\n",
         paperSeconds * 1000.0 / pages, paperSeconds > 0 ? drawSeconds / paperSeconds : 0.0);

  // The print layout's bar pass at N and 2N bars.
  qocSigUnitList::createGlobal();
  qocSigUnitList::instance()->loadDefaults();
  qocRhythmTools::createGlobal();
  qocRhythmTools::instance()->resetDefaultSignature();
  qocNotationFontSet fontSet;
  qocDrawFontVect printFont;
  if (!fontSet.load((std::string(stage) + "\\system\\fonts\\default.qovfont").c_str()) ||
      !printFont.load(fontSet) ||
      !printFont.setSize(qocScaledSize(10, 10, 1.0, 1.0), 8.0)) {
    printf("the print font cannot be read\n");
    return 1;
  }
  qocItem* staccato = qocItemFactory::instance()->createFromText("stacc");
  printFont.boxMargin = 1;
  qocPrintLayout record;
  record.noteSpacingDots = 40;
  record.minimumNoteDistanceDots = 30;
  record.barMinimumWidthDots = 100;
  const int n = score->bars.count();
  double seconds[2] = {0, 0};
  double processor[2] = {0, 0};
  int laidOut[2] = {0, 0};
  for (int run = 0; run < 2; ++run) {
    start = now();
    const double busy = processorSeconds();
    laidOut[run] = layoutPrintBars(score, n * (run + 1), printFont, record, staccato);
    seconds[run] = now() - start;
    processor[run] = processorSeconds() - busy;
    printf("print bars: %d bars, %d notes in %.3f s, %.3f ms per 1000 notes\n", n * (run + 1),
           laidOut[run], seconds[run], laidOut[run] ? seconds[run] * 1e6 / laidOut[run] : 0.0);
  }
  printf("print bars: 2N / N time ratio %.2f, processor time ratio %.2f (near 2 when linear)\n",
         seconds[0] > 0 ? seconds[1] / seconds[0] : 0.0,
         processor[0] > 0 ? processor[1] / processor[0] : 0.0);

  // Printed lines and pages at N and 2N bars, with the installed print font.
  qocNotationFontSet lineFontSet;
  qocDrawFontVect lineFont;
  const std::string fontList = std::string(stage) + "\\system\\fonts\\default.qovfont";
  if (!lineFontSet.load(fontList.c_str()) || !lineFont.load(lineFontSet) ||
      !lineFont.setSize(qocScaledSize(10, 10, 1.0, 1.0), 6.0)) {
    printf("the print font cannot be read\n");
    return 1;
  }
  lineFont.boxMargin = 1;
  lineFont.beamPad = 2;
  lineFont.ledgerOverhang = 3;
  qocPrintLayout page;
  page.setPaper(page.paper, 1);
  const double dotsPerMm = page.layoutResolution / 25.4;
  const int pageHeight = (int)((page.paperHeight.toDouble() - page.topMargin.toDouble() -
                                page.bottomMargin.toDouble()) * dotsPerMm);
  const int lineWidth = (int)((page.paperWidth.toDouble() - page.leftMargin.toDouble() -
                               page.rightMargin.toDouble()) * dotsPerMm);
  double lineSeconds[2] = {0, 0};
  double lineProcessor[2] = {0, 0};
  for (int run = 0; run < 2; ++run) {
    start = now();
    const double busy = processorSeconds();
    LineRun counted = layoutPrintLines(score, n * (run + 1), lineFont, record, lineWidth,
                                       pageHeight);
    lineSeconds[run] = now() - start;
    lineProcessor[run] = processorSeconds() - busy;
    printf("print lines: %d bars, %d notes, %d lines, %d pages of %d x %d dots (staff %d dots) "
           "in %.3f s: %.3f ms per page, %.3f ms per 1000 notes\n",
           n * (run + 1), counted.notes, counted.lines, counted.pages, lineWidth, pageHeight,
           8 * lineFont.unitHeight(),
           lineSeconds[run], counted.pages ? lineSeconds[run] * 1000.0 / counted.pages : 0.0,
           counted.notes ? lineSeconds[run] * 1e6 / counted.notes : 0.0);
  }
  printf("print lines: 2N / N time ratio %.2f, processor time ratio %.2f (near 2 when linear)\n",
         lineSeconds[0] > 0 ? lineSeconds[1] / lineSeconds[0] : 0.0,
         lineProcessor[0] > 0 ? lineProcessor[1] / lineProcessor[0] : 0.0);

  // The print service's whole pass at N bars (2N after the export).
  qocPrintMain::createGlobal();
  qocPrintMain* service = qocPrintMain::instance();
  service->fontList.loadFolder(qoStr((std::string(stage) + "\\system\\fonts").c_str()));
  qocPrintLayout passRecord;
  PassRun passRuns[2];
  int passNotes[2] = {notes, 0};
  int passBars[2] = {score->bars.count(), 0};
  passRuns[0] = runPrintPass(*service, passRecord);
  printPassRun(passRuns[0], passBars[0], passNotes[0]);

  // The MIDI file export at N and 2N bars.
  suRack::createGlobal();
  muiSlotMidi* slot = new muiSlotMidi(1, qoStr("BENCH"));
  midiModule* module = new midiModule();
  module->name = qoStr("Bench module");
  module->addPort();
  slot->setModule(module);
  suRack::instance()->addModule(slot);
  std::vector<std::unique_ptr<qocPartSoundMidi>> sounds;
  for (int p = 1; p < score->parts.count(); ++p) {
    sounds.emplace_back(new qocPartSoundMidi());
    qocPartSoundMidi* sound = sounds.back().get();
    sound->moduleRef.name = qoStr("BENCH");
    sound->moduleRef.channel = (p - 1) % 16;
    sound->enabled = 1;
    sound->activate();
    score->parts.get(p)->soundRef()->setKind(1);
    score->parts.get(p)->soundRef()->setActiveSetting(sound);
  }
  qocPerfBuilder::createGlobal();
  qocPerfBuilder* builder = qocPerfBuilder::instance();
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  const std::string smfPath = std::string(temp) + "qocLongScore_bench.mid";
  double exportSeconds[2] = {0, 0};
  for (int run = 0; run < 2; ++run) {
    if (run == 1) {
      const int first = score->bars.count();
      for (int s = 0; s < kSections; ++s) {
        if (!score->insertSection(score->bars.count(), kBarLength, kBarsPerSection)) return 1;
      }
      const int more = fillNotes(score, first);
      if (more < 0) return 1;
      passNotes[1] = notes + more;
      score->layout(&font);
    }
    start = now();
    builder->build(score, false);
    const double buildSeconds = now() - start;
    int noteOns = 0;
    for (int i = 0; i < builder->timeline.count(); ++i) noteOns += builder->timeline.get(i)->kind == kindNoteOn;
    qocSmfSetup smfSettings;
    qocSmfExport exporter;
    start = now();
    if (!exporter.exportFile(qoStr(smfPath.c_str()), smfSettings, builder->performers, builder->timeline)) {
      printf("the MIDI file could not be exported\n");
      return 1;
    }
    exportSeconds[run] = now() - start;
    FILE* file = fopen(smfPath.c_str(), "rb");
    long bytes = 0;
    if (file) {
      fseek(file, 0, SEEK_END);
      bytes = ftell(file);
      fclose(file);
    }
    printf("smf export: %d bars, %d notes: timeline built in %.3f s, file of %ld bytes in %.3f s, "
           "%.3f ms per 1000 notes\n",
           score->bars.count(), noteOns, buildSeconds, bytes, exportSeconds[run],
           noteOns ? exportSeconds[run] * 1e6 / noteOns : 0.0);
  }
  printf("smf export: goal for the 200-page score under %.1f s: %s; 2N / N time ratio %.2f\n",
         kExportGoalSeconds, exportSeconds[0] < kExportGoalSeconds ? "met" : "missed",
         exportSeconds[0] > 0 ? exportSeconds[1] / exportSeconds[0] : 0.0);
  DeleteFileA(smfPath.c_str());
  passBars[1] = score->bars.count();
  passRuns[1] = runPrintPass(*service, passRecord);
  printPassRun(passRuns[1], passBars[1], passNotes[1]);
  printf("print pass: 2N / N time ratio %.2f, processor time ratio %.2f (near 2 when linear)\n",
         passRuns[0].seconds > 0 ? passRuns[1].seconds / passRuns[0].seconds : 0.0,
         passRuns[0].processorSeconds > 0
             ? passRuns[1].processorSeconds / passRuns[0].processorSeconds
             : 0.0);
  qocPrintMain::destroyGlobal();
  builder->resetAll();
  qocPerfBuilder::destroyGlobal();
  for (int p = 1; p < score->parts.count(); ++p) score->parts.get(p)->soundRef()->setActiveSetting(nullptr);
  suRack::destroyGlobal();

  if (!runOpenBench(score, font)) return 1;

  delete staccato;
  qocRhythmTools::destroyGlobal();
  qocSigUnitList::destroyGlobal();
  qocScore::destroyGlobal();
  qocItemFactory::destroyGlobal();
  qoaPath::destroyGlobal();
  qoaSettings::destroyGlobal();
  return 0;
}
