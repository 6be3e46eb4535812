/*
 * Paints a small status display from values that the playback, the score and the rack hold.
 * onCreate loads the pictures and registers a periodic redraw, onDestroy takes it back, and in
 * between onDraw paints the frame and then either the status text or the four areas, each with its
 * own method. The pictures serve as shapes: qowMonitorTint copies a part of one in the dim or the
 * lit colour. The drawing methods keep nothing from one repaint to the next and read their values
 * afresh.
 */
#include "qowMonitor.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "qoDraw.h"
#include "qoDrawView.h"
#include "qoRect.h"
#include "qoTextScan.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocDrawData.h"
#include "qocPart.h"
#include "qocPeriodicTasks.h"
#include "qocPlayback.h"
#include "qocScore.h"
#include "qocScoreHost.h"
#include "suRack.h"

// The pictures stand in the interface picture folder.
static const int kMonitorImageFolder = 2;
// Every glyph and picture part is drawn as its shape in one colour.
static const int kMonitorTintMode = 105;
static const int kMonitorTintLevel = 100;
static const int kMonitorTextW = 7;
static const int kMonitorTextH = 10;
static const int kMonitorTimeW = 9;
// Index of the separator in timeGlyphs, right after the digits 0 to 9, so drawTime can treat it as
// one more digit.
static const int kMonitorTimeSeparator = 10;
static const int kMonitorChipW = 5;
static const int kMonitorChipH = 8;
static const int kMonitorBeatW = 36;
static const int kMonitorBeatH = 4;
static const int kMonitorParts = 16;
static const int kMonitorColumnW = 5;
static const int kMonitorLabelW = 36;
static const int kMonitorLabelH = 10;

// The drawing data keeps the liquid-crystal display's colours in its
// unnamed slots 12 (background), 13 (dim) and 14 (lit).
static COLORREF qowMonitorBackground(const qocDrawData* data) { return data ? data->colour12 : 0xC8FFF0; }
static COLORREF qowMonitorDim(const qocDrawData* data) { return data ? data->colour13 : 0x8EDBCC; }
static COLORREF qowMonitorLit(const qocDrawData* data) { return data ? data->colour14 : 0x206456; }

// One part of a picture at (x, y), in the colour.
static bool qowMonitorTint(qoDrawView& view, int x, int y, qoBitmap& picture, int sx, int sy, int w,
                           int h, COLORREF colour) {
  // An empty picture (its file was missing) draws nothing, unreported.
  if (picture.width() <= 0 || picture.height() <= 0) return true;
  return view.blit(x, y, &picture, sx, sy, w, h, kMonitorTintMode, kMonitorTintLevel, colour);
}

qowMonitor::qowMonitor() {
  className = "qowMonitor";
  style = WS_CHILD | WS_VISIBLE;
  exStyle = 0;
  storedSize.set(kWidth, kHeight);
}

qowMonitor::~qowMonitor() {}

bool qowMonitor::onCreate() {
  qoaPath* paths = qoaPath::instance();
  const qoStr folder = paths ? paths->folder(kMonitorImageFolder, false) : qoStr("");
  // A picture that does not load stays empty; the monitor draws without it.
  masterLevelPicture.loadFile(folder + "\\monitor-level-mst.bmp");
  partLevelPicture.loadFile(folder + "\\monitor-level.bmp");
  textGlyphs.loadFile(folder + "\\monitor-text.bmp");
  timeGlyphs.loadFile(folder + "\\monitor-time.bmp");
  chipPicture.loadFile(folder + "\\monitor-chip.bmp");
  qoWin::onCreate();
  // Registered last, when the pictures are loaded and the base creation has run, so a redraw it
  // causes finds them ready.
  if (qocPeriodicTasks* tasks = qocPeriodicTasks::instance()) tasks->setRedrawTask(this, kRefreshMs);
  return true;
}

bool qowMonitor::onDestroy() {
  // The task list was given this window's address, so the entry has to go before the window does.
  if (qocPeriodicTasks* tasks = qocPeriodicTasks::instance()) tasks->removeRedrawTask(this);
  return qoWin::onDestroy();
}

bool qowMonitor::onDraw(qoDrawView& view) {
  const int w = view.width(), h = view.height();
  qocDrawData* data = qocDrawData::instance();
  const COLORREF background = qowMonitorBackground(data);
  const COLORREF dim = qowMonitorDim(data);
  const COLORREF lit = qowMonitorLit(data);

  view.fill(GetSysColor(COLOR_BTNFACE), 0);
  view.fillBox(0, 3, w, h - 4, background, 0);
  // The white frame goes down first; the tinted one, a pixel smaller each way, then covers its
  // left and top sides, so white remains only at the right and bottom.
  view.rectangle(0, 3, w, h - 4, RGB(255, 255, 255));
  view.rectangle(0, 3, w - 1, h - 5, colorAddClamped(lit, 50));
  view.fillBox(1, 4, w - 3, 2, dim, 0);
  view.fillBox(1, 4, 2, h - 7, dim, 0);

  // At the standard 220 x 40 this is 201 x 25 at (9, 7).
  const qoRect content(9, 7, w - 19, h - 15);
  qocPlayback* playback = qocPlayback::instance();
  const qoStr status = playback ? playback->statusText() : qoStr("");
  if (status.length() > 0) {
    if (qoDraw* target = view.target()) {
      target->setFontFace("ＭＳ Ｐゴシック", 8, 0, 0, 1);
      // This draws on the target directly and not through the view, so the view's origin is added
      // by hand.
      target->drawText(view.origin().x + content.x, view.origin().y + content.y, content.width,
                       content.height, status, lit, 4, 4);
      target->releaseFont();
    }
    return true;
  }
  drawTime(view, content, data);
  drawPosition(view, content, data);
  drawPartLevels(view, content, data);
  drawMasterLevels(view, content, data);
  return true;
}

bool qowMonitor::onButtonDown(int x, int y, int button, int modifiers) {
  (void)x;
  (void)y;
  (void)button;
  (void)modifiers;
  return true;
}

bool qowMonitor::drawTime(qoDrawView& view, const qoRect& content, qocDrawData* data) {
  qocPlayback* playback = qocPlayback::instance();
  const double elapsed = playback ? playback->elapsedMs.load() : 0.0;
  // 3,725,000 ms gives s = 3725 and the cells 0 1 : 0 2 : 0 5.
  const int s = static_cast<int>(elapsed / 1000.0);
  // Past 100 hours the tens of hours wrap instead of reading past the
  // digits.
  const int cells[8] = {s / 36000 % 10,     s / 3600 % 10, kMonitorTimeSeparator,
                        s / 60 % 60 / 10,   s / 60 % 10,   kMonitorTimeSeparator,
                        s % 60 / 10,        s % 10};
  const int y = content.y + content.height / 2 + 2;
  const COLORREF lit = qowMonitorLit(data);
  for (int i = 0; i < 8; ++i)
    qowMonitorTint(view, content.x + kMonitorTimeW * i, y, timeGlyphs, kMonitorTimeW * cells[i], 0,
                   kMonitorTimeW, timeGlyphs.height(), lit);
  return true;
}

// Without a playback it shows tempo 120, 4/4 and bar 1. Each value is loaded once into a local, so
// a change during the repaint cannot make the beat bar's steps and blocks disagree.
bool qowMonitor::drawPosition(qoDrawView& view, const qoRect& content, qocDrawData* data) {
  qocPlayback* playback = qocPlayback::instance();
  const qocPlayOut* target = playback ? &playback->midiTarget : nullptr;
  const double tempo = target ? target->tempo.load() : 120.0;
  const int numerator = target ? target->sigNumerator.load() : 4;
  const int denominator = target ? target->sigDenominator.load() : 4;
  const int beat = target ? target->beat.load() : 0;
  const int beatCount = target ? target->beatCount.load() : 0;
  const int bar = target ? target->dispUnitNo.load() : 1;

  const int x = content.x;
  const int yp = content.y + content.height / 2 - 11;
  const COLORREF lit = qowMonitorLit(data);
  const COLORREF dim = qowMonitorDim(data);
  auto glyph = [&](int at, int column, int row) {
    qowMonitorTint(view, at, yp, textGlyphs, kMonitorTextW * column, kMonitorTextH * row,
                   kMonitorTextW, kMonitorTextH, lit);
  };

  glyph(x, 4, 1);
  glyph(x + 7, 11, 0);
  char text[32];
  // The tempo is cut to a whole number: 127.9 shows as 127.
  snprintf(text, sizeof text, "%d", static_cast<int>(tempo));
  int at = x + 14;
  for (const char* c = text; *c; ++c) {
    if (*c < '0' || *c > '9') continue;  // the glyphs have no sign
    glyph(at, *c - '0', 0);
    at += kMonitorTextW;
  }

  // The signature ends at x + 72: denominator, slash, numerator, drawn
  // from the right.
  at = x + 72;
  // For 12/8 the 8 lands at x + 65, the slash at x + 58, the 2 at x + 51 and the 1 at x + 44.
  snprintf(text, sizeof text, "%d", denominator);
  for (int i = static_cast<int>(strlen(text)) - 1; i >= 0; --i) {
    if (text[i] < '0' || text[i] > '9') continue;
    at -= kMonitorTextW;
    glyph(at, text[i] - '0', 0);
  }
  at -= kMonitorTextW;
  glyph(at, 10, 0);
  snprintf(text, sizeof text, "%d", numerator);
  for (int i = static_cast<int>(strlen(text)) - 1; i >= 0; --i) {
    if (text[i] < '0' || text[i] > '9') continue;
    at -= kMonitorTextW;
    glyph(at, text[i] - '0', 0);
  }

  // The beat bar. A count below 1 (no beats and a numerator of 0) has no
  // bar; from 19 beats on the blocks would have no width and are left out.
  const int bx = x + 76, by = yp + 1;
  const int n = beatCount > 0 ? beatCount : numerator;
  if (n >= 1) {
    // Whole-pixel division: 4 beats give steps of 9 with blocks of 8, while 7 beats give steps of
    // 5 with blocks of 4 and leave one of the 36 pixels over.
    const int step = kMonitorBeatW / n;
    const int block = step - 1;
    // With 13 to 18 beats the step is 2 and a block is one pixel wide, so the dim ground is drawn
    // as one solid bar instead of separate blocks.
    if (block == 1) {
      view.fillBox(bx, by, kMonitorBeatW, kMonitorBeatH, dim, 0);
    } else if (block >= 1) {
      for (int i = 0; i < n; ++i) view.fillBox(bx + i * step, by, block, kMonitorBeatH, dim, 0);
    }
    // beat counts from 0: with 4 beats, beat 2 lights the block at bx + 18. When n came from the
    // numerator, no block is lit.
    if (beatCount > 0 && block >= 1)
      view.fillBox(bx + beat * step, by, block, kMonitorBeatH, lit, 0);
  }

  // The bar number in small digits, its last digit's left edge at x + 106.
  snprintf(text, sizeof text, "%d", bar);
  // Bar 128 puts the 8 at x + 106, the 2 at x + 101 and the 1 at x + 96, so a longer number grows
  // to the left.
  at = x + 106;
  for (int i = static_cast<int>(strlen(text)) - 1; i >= 0; --i) {
    if (text[i] < '0' || text[i] > '9') continue;
    qowMonitorTint(view, at, yp + 6, chipPicture, kMonitorChipW * (text[i] - '0'), 0, kMonitorChipW,
                   kMonitorChipH, lit);
    at -= kMonitorChipW;
  }
  return true;
}

bool qowMonitor::drawPartLevels(qoDrawView& view, const qoRect& content, qocDrawData* data) {
  const int x = content.x, y = content.y;
  const int h = partLevelPicture.height();
  const COLORREF lit = qowMonitorLit(data);
  const COLORREF dim = qowMonitorDim(data);
  qowMonitorTint(view, x + 115, y + 2, partLevelPicture, 0, 0, kMonitorColumnW, h, lit);

  qocScore* score = qocScore::instance();
  qocScoreHost* host = qocScoreHost::instance();
  // While the part list changes its parts may be going: every column 0.
  const bool guarded = host && host->metersSuspended();
  for (int i = 0; i < kMonitorParts; ++i) {
    const int cx = x + 122 + kMonitorColumnW * i;
    double level = 0.0;
    // Part 0 is the conductor: column i shows part i + 1.
    if (!guarded && score && i + 1 < score->parts.count()) {
      if (qocPart* part = score->parts.get(i + 1)) level = part->meter.level.load();
    }
    // The level scales the picture's height, rounded down: at a height of 20, a level of 0.5 lifts
    // 10 rows. The lit part is cut from the foot of the picture and ends at y + h + 2 whatever its
    // height, so the columns grow upwards from a common line.
    const int lift = static_cast<int>(h * level);
    // One dim row is drawn even at level 0, so a silent or absent part still shows its place. It
    // goes down before the lit part, which covers it from a lift of 2 rows on.
    qowMonitorTint(view, cx, y + h, partLevelPicture, kMonitorColumnW, h - 2, kMonitorColumnW, 1, dim);
    if (lift > 0)
      qowMonitorTint(view, cx, y + h - lift + 2, partLevelPicture, kMonitorColumnW, h - lift,
                     kMonitorColumnW, lift, lit);
  }
  return true;
}

bool qowMonitor::drawMasterLevels(qoDrawView& view, const qoRect& content, qocDrawData* data) {
  const int x = content.x + 76;
  const int bottom = content.y + content.height;
  const COLORREF lit = qowMonitorLit(data);
  const COLORREF dim = qowMonitorDim(data);
  qoaSettings* settings = qoaSettings::instance();
  const int mode = settings ? settings->clockMode : 1;
  // Missing settings count as mode 1 and get the label; the rack is read only in mode 2.
  if (mode != 2) {
    qowMonitorTint(view, x, bottom - kMonitorLabelH, chipPicture, 0, 12, kMonitorLabelW, kMonitorLabelH,
                   dim);
    // Both layers have the same size and place, so the lit one has to be drawn second to lie on
    // top.
    qowMonitorTint(view, x, bottom - kMonitorLabelH, chipPicture, 0, 22, kMonitorLabelW, kMonitorLabelH,
                   lit);
    return true;
  }

  suRack* rack = suRack::instance();
  double peaks[2] = {0.0, 0.0};
  bool clipped[2] = {false, false};
  if (rack) {
    peaks[0] = rack->workstation.outputPeakL.load();
    peaks[1] = rack->workstation.outputPeakR.load();
    rack->workstation.clipState(clipped[0], clipped[1]);
  }
  const int w = masterLevelPicture.width();
  const int h2 = masterLevelPicture.height() / 2;
  for (int c = 0; c < 2; ++c) {
    // Left above, right at the bottom.
    const int y = c == 0 ? bottom - 2 * h2 : bottom - h2;
    // An overload replaces the level: the picture's lower half is drawn lit over the full width,
    // whatever the peak is.
    if (clipped[c]) {
      qowMonitorTint(view, x, y, masterLevelPicture, 0, h2, w, h2, lit);
      continue;
    }
    qowMonitorTint(view, x, y, masterLevelPicture, 0, 0, w, h2, dim);
    const double peak = peaks[c];
    // Maps 10 x log10(peak) from -96 .. 0 to 0 .. 1: a peak of 0.001 is -30, so m = 66 / 96 =
    // 0.6875. Zero is tested first because log10 has no finite value there, and a peak above 1
    // just fills the meter.
    const double m = peak <= 0.0 ? 0.0 : peak > 1.0 ? 1.0 : (10.0 * std::log10(peak) + 96.0) / 96.0;
    // int(m x W) as it stands: unlike the skinned LED meters this one is
    // not rounded down to whole 3-pixel segments.
    const int litWidth = static_cast<int>(m * w);
    // A peak so small that m turns negative gives no positive width and leaves only the dim meter.
    if (litWidth > 0) qowMonitorTint(view, x, y, masterLevelPicture, 0, 0, litWidth, h2, lit);
  }
  return true;
}
