/*
 * Shows the twelve notes of a temperament as a table with correction bars, a wave graph and a
 * circle chart, and edits them by mouse and text. layout sets the column rectangles that both
 * paint and onMouseDown use, so drawn cells and hit areas match. An edit changes temperament or
 * notes, renderGraph rebuilds the graph's bitmap, and notifyChanged tells the window. activeRow
 * carries the pressed row over to the later onMouseMove or onTextCommitted, whose arguments do not
 * name it.
 */
#include "qocGuiwTemperChart.h"

#include <cmath>

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoWin.h"
#include "qocInterfaceBitmapSource.h"

namespace {

// The first two commands go to the panel, which marks itself modified on 5433 and updates the
// sound on 5434. The edit numbers 5444 to 5449 must stay contiguous, because onTextCommitted
// accepts them as a range.
const int kTemperChartRowCommand = 5433;
const int kTemperChartSoundCommand = 5434;
const int kTemperChartAbsoluteEdit = 5444;
const int kTemperChartCorrectionEdit = 5445;
const int kTemperChartNumeratorEdit = 5446;
const int kTemperChartDenominatorEdit = 5447;
const int kTemperChartRangeEdit = 5448;
const int kTemperChartFrequencyEdit = 5449;
const int kTemperChartColouringBox = 5450;
// It must not be 0: the panel takes code 0 for a plain command and any code but a drop list's as a
// mere redraw request from the chart.
const int kTemperChartDragCode = 14;
// Has to equal the bar column's width in layout, or a dragged knob would not follow the pointer.
const int kTemperChartBarWidth = 256;
// The tuning fork of the application's bitmap store.
const int kTemperChartForkPicture = 61;

// Style colours the chart reads: background, 3-D frame, text, a ratio far
// from its note, the graph's plain line and the ratio marker.
const int kTemperChartBackground = 1;
const int kTemperChartControl = 4;
const int kTemperChartText = 7;
const int kTemperChartWarning = 40;
const int kTemperChartLine = 39;
const int kTemperChartMarker = 43;

// German note names by semitone above C: index 10 is B (B flat) and index 11 is H (B natural).
const char* const kTemperChartNames[12] = {"C",   "Cis", "D",   "Es", "E", "F",
                                           "Fis", "G",   "Gis", "A",  "B", "H"};
// The black keys of the keyboard; paint shades their rows.
const bool kTemperChartBlack[12] = {false, true,  false, true,  false, false,
                                    true,  false, true,  false, true,  false};

// A pixel distance from a value that may be anything a user typed: NaN is
// 0, everything else stays well inside int.
int temperChartPixels(double value) {
  if (!(value == value)) return 0;
  // Limited before the cast, because converting a double outside int's range is undefined in C++.
  if (value > 100000.0) return 100000;
  if (value < -100000.0) return -100000;
  return (int)std::trunc(value);
}

COLORREF temperChartStyleColour(const qoColorSet* style, int n, COLORREF fallback) {
  return style ? style->colour(n) : fallback;
}

}  // namespace

// Until setNoteSet names another set, notes points to the chart's own. The palette has eleven
// colours, matching the numbers 0 to 10 that noteColour accepts.
qocGuiwTemperChart::qocGuiwTemperChart()
    : faceColour(GetSysColor(COLOR_BTNFACE)),
      barColour(RGB(0, 100, 255)),
      gridColour(RGB(200, 200, 200)),
      rowHeight(24),
      knobHalf(4),
      chartRadius(50),
      labelDistance(10),
      graphHeight(80),
      graphReady(false),
      palette{RGB(150, 150, 150), RGB(0, 100, 255),   RGB(255, 0, 0),     RGB(0, 200, 0),
              RGB(255, 150, 0),   RGB(100, 200, 255), RGB(255, 100, 100), RGB(150, 255, 100),
              RGB(0, 200, 255),   RGB(200, 100, 255), RGB(255, 255, 255)},
      dragging(0),
      activeRow(-1),
      notes(&ownNotes) {}

qocGuiwTemperChart::~qocGuiwTemperChart() {}

bool qocGuiwTemperChart::setOwner(qoColorSet* style) {
  return createControls(style);
}

bool qocGuiwTemperChart::createControls(qoColorSet* style) {
  // The base version is named explicitly: this class's setOwner calls createControls, so an
  // unqualified call would never end.
  qoCtrl::setOwner(style);
  rangeLabel.attachText(style, "ｾﾝﾄﾚﾝｼﾞ", 1);
  frequencyLabel.attachText(style, "ｸﾞﾗﾌ周波数", 1);
  colouringLabel.attachText(style, "ｸﾞﾗﾌの色分けを行う", 1);
  qoCtrlType1* labels[] = {&rangeLabel, &frequencyLabel, &colouringLabel};
  for (qoCtrlType1* label : labels) label->setOpaque(false);
  rangeField.setOwner(style);
  frequencyField.setOwner(style);
  colouringBox.setOwner(style);
  // The group is rebuilt from empty, so a change of style does not add the controls a second time.
  group.clear();
  group.addWithId(&rangeLabel, 0);
  group.addWithId(&rangeField, kTemperChartRangeEdit);
  group.addWithId(&frequencyLabel, 0);
  group.addWithId(&frequencyField, kTemperChartFrequencyEdit);
  group.addWithId(&colouringLabel, 0);
  group.addWithId(&colouringBox, kTemperChartColouringBox);
  return refreshControls();
}

bool qocGuiwTemperChart::setNoteSet(qocTemperColouring* set) {
  // The set is used through its pointer, not copied, so it must outlive its use here. Neither the
  // graph nor the check box is refreshed by the swap.
  notes = set ? set : &ownNotes;
  return true;
}

int qocGuiwTemperChart::tableTop() const {
  // Leaves one row for the headings plus 10 pixels: with rect.y at 100 and rows of 24 the table
  // starts at 134.
  return rect.y + rowHeight + 10;
}

bool qocGuiwTemperChart::onLayout() {
  return layout();
}

bool qocGuiwTemperChart::layout() {
  const int X = rect.x;
  const int Y = rect.y;
  const int T = tableTop();
  const int tableHeight = 12 * rowHeight;
  // From left to right: graph mark, note name, interval, Hz, absolute cents, correction bar,
  // correction value, numerator, slash, denominator. paint addresses them by these indexes.
  static const int kColumnX[10] = {10, 50, 70, 90, 140, 220, 486, 556, 596, 616};
  static const int kColumnW[10] = {40, 20, 20, 50, 70, 256, 60, 40, 20, 40};
  for (int i = 0; i < 10; ++i) columns[i].set(X + kColumnX[i], T, kColumnW[i], tableHeight);
  // With a radius of 50 the square is 120 wide and high, which leaves 20 pixels before the fields
  // that start at T + 140.
  const int side = 2 * chartRadius + 20;
  columns[kChartSquare].set(X + 666, T, side, side);
  const int r = owner ? owner->layout.rowHeight : 20;
  const int m = owner ? owner->layout.cellGap : 4;
  int y = T + 140;
  rangeLabel.setBounds(X + 666, y, 80, r);
  rangeField.setBounds(X + 746, y, 60, r);
  y += r + m;
  frequencyLabel.setBounds(X + 666, y, 80, r);
  frequencyField.setBounds(X + 746, y, 60, r);
  y += r + m;
  colouringBox.setBounds(X + 666, y, 16, r);
  colouringLabel.setBounds(X + 682, y, 150, r);
  // The strip hangs from the lower edge, so extra height opens a space below the table.
  columns[kGraphStrip].set(X + 10, Y + rect.height - graphHeight - 10, rect.width - 20, graphHeight);
  // Comes last because the bitmap is made to the strip's new width.
  return renderGraph();
}

int qocGuiwTemperChart::rowAt(int y) {
  if (rowHeight < 1) return -1;
  const int offset = y - tableTop();
  // Tested before dividing, since integer division rounds toward zero and an offset of -5 would
  // otherwise count as row 0. With rows of 24, offset 50 gives row 2 and offset 288 gives 12,
  // which is below the table.
  if (offset < 0) return -1;
  const int row = offset / rowHeight;
  return row > 11 ? -1 : row;
}

bool qocGuiwTemperChart::cellRect(qoRect& out, const qoRect& column, int row) {
  out.set(column.x, tableTop() + row * rowHeight, column.width, rowHeight);
  return true;
}

COLORREF qocGuiwTemperChart::noteColour(int note) {
  const int number = notes->colourNumber(note);
  // A number outside the palette falls back to colour 0.
  return number < 0 || number > 10 ? palette[0] : palette[number];
}

bool qocGuiwTemperChart::intervalLabel(int note, qoStr& text, bool& bold) {
  static const char* const kLabels[12] = {"R", "", "", "m3", "M3", "P4", "", "P5", "", "6", "7", "M7"};
  // A C++ remainder can be negative, hence the added 12. For D (2) in the key of A (9), -7 becomes
  // 5, the fourth "P4".
  const int distance = ((note - temperament.key) % 12 + 12) % 12;
  text = kLabels[distance];
  bold = distance == 0 || distance == 4 || distance == 7 || distance == 10;
  // False for a blank label, so paint draws nothing for that note.
  return text.length() > 0;
}

// withSound is false for changes that alter the display but not the pitch, such as marks,
// colouring or the graph's scale. Without a window nothing is posted.
bool qocGuiwTemperChart::notifyChanged(qoWin* window, bool withSound) {
  if (!window) return false;
  window->postCommand(kTemperChartRowCommand, 0);
  if (withSound) window->postCommand(kTemperChartSoundCommand, 0);
  return true;
}

bool qocGuiwTemperChart::refreshControls() {
  rangeField.setText(strFormat("%.02lf", temperament.centRange));
  frequencyField.setText(strFormat("%.02lf", temperament.waveHz));
  colouringBox.setValue(notes->on ? 1 : 0);
  return true;
}

bool qocGuiwTemperChart::renderGraph() {
  const int W = columns[kGraphStrip].width;
  const int H = graphHeight;
  // A strip without a pixel of width has nothing to show, nor a phase step
  // to divide by.
  if (W < 1 || H < 1) {
    graph.detach();
    graphReady = false;
    return true;
  }
  // One column more than W, because the curves run from x = 0 to W inclusive.
  graphReady = graph.create(W + 1, H);
  if (!graphReady) return true;
  graph.fillBox(0, 0, W + 1, H, RGB(250, 250, 250), 0);
  graph.line(0, H / 2, W, H / 2, gridColour);
  // One pixel short of half the height keeps the curves inside the bitmap: for 80 rows the
  // amplitude is 39 and y stays within 1 to 79.
  const int A = H / 2 - 1;
  double relative[12];
  int noteOf[12];
  int count = 0;
  for (int i = 0; i < 12; ++i) {
    if (!notes->marks[i]) continue;
    // Frequency relative to an uncorrected C: each row is worth 100 cents and 1200 cents double
    // the pitch. Row 9 without a correction gives 2^0.75, about 1.68.
    relative[count] = std::pow(2.0, (100.0 * i + temperament.cents[i]) / 1200.0);
    noteOf[count] = i;
    ++count;
  }
  // Phase per pixel, chosen so that an uncorrected C makes waveHz periods across the strip. With
  // waveHz 8 and W 800 it is about 0.0628, or 100 pixels a period.
  const double unitStep = temperament.waveHz * 3.14159265358979323846 / (W * 0.5);
  const COLORREF plain = temperChartStyleColour(owner, kTemperChartLine, RGB(0, 0, 0));
  // Drawn from the last marked note to the first, so the lower notes lie on top where curves
  // cross.
  for (int k = count - 1; k >= 0; --k) {
    const COLORREF colour = notes->on ? noteColour(noteOf[k]) : plain;
    const double step = unitStep * relative[k];
    double phase = 0.0;
    int upperY = H / 2;
    int lowerY = H / 2;
    int lastX = 0;
    for (int x = 0; x <= W; ++x) {
      double s = std::sin(phase);
      // A correction beyond any sense gives no finite phase: a flat line.
      if (!std::isfinite(s)) s = 0.0;
      phase += step;
      const int offset = temperChartPixels(A * s);
      // Each note is drawn as a wave and its mirror image about the middle line.
      graph.line(lastX, upperY, x, H / 2 - offset, colour);
      graph.line(lastX, lowerY, x, H / 2 + offset, colour);
      lastX = x;
      upperY = H / 2 - offset;
      lowerY = H / 2 + offset;
    }
  }
  return true;
}

bool qocGuiwTemperChart::drawAt(qoDraw* draw, int, int, int, int) {
  // The position arguments are ignored; paint works from rect and the columns set by layout.
  if (!draw) return false;
  return paint(*draw);
}

bool qocGuiwTemperChart::paint(qoDraw& target) {
  const COLORREF text = temperChartStyleColour(owner, kTemperChartText, RGB(0, 0, 0));
  const COLORREF warning = temperChartStyleColour(owner, kTemperChartWarning, RGB(255, 0, 0));
  target.fillBox(rect.x, rect.y, rect.width, rect.height,
                 temperChartStyleColour(owner, kTemperChartBackground, RGB(255, 255, 255)), 0);
  drawPanelFrame(&target, temperChartStyleColour(owner, kTemperChartControl, RGB(128, 128, 128)));
  const int h = target.textSize("9").height;
  const int T = tableTop();
  const int headingY = T - rowHeight + h - 4;
  const qoRect* c = columns;
  target.textAnchored(c[0].x + c[0].width / 2, headingY, "ｸﾞﾗﾌ", text, 4, 5);
  target.textAnchored(c[3].x + c[3].width, headingY, "Hz", text, 2, 5);
  target.textAnchored(c[4].x + c[4].width, headingY, "ｾﾝﾄ", text, 2, 5);
  target.textAnchored(c[5].x, headingY, "ｾﾝﾄ(補正値)", text, 1, 5);
  target.textAnchored(c[8].x + c[8].width / 2, headingY, "整数比", text, 4, 5);
  target.textAnchored(c[kChartSquare].x, headingY, "ﾁｬｰﾄ", text, 1, 5);
  const qoRect& square = c[kChartSquare];
  drawCircleChart(target, square.x + square.width / 2 + 10, square.y + square.height / 2, chartRadius);
  const qoRect& strip = c[kGraphStrip];
  // The curves come ready-made from the bitmap, so an edit that affects them has to call
  // renderGraph before the redraw.
  if (graphReady) target.blit(strip.x, strip.y, &graph, 0, 0, graph.width(), graph.height(), 0, 100, 0);

  qoBitmap* fork = nullptr;
  if (qocInterfaceBitmapSource* source = qocInterfaceBitmapSource::instance())
    fork = source->interfaceBitmap(kTemperChartForkPicture);
  const double range = temperament.centRange;
  for (int i = 0; i < 12; ++i) {
    const int y = T + i * rowHeight;
    const int t = y + h / 2;
    // The shading goes first, under the row's picture, texts and bar.
    if (kTemperChartBlack[i])
      target.fillBox(c[0].x, y, c[9].x + c[9].width - c[0].x, rowHeight, gridColour, 0);
    if (notes->marks[i] && fork) {
      qoRect cell;
      cellRect(cell, c[0], i);
      // The fork is tinted only while colouring is on and the note has a colour number other than
      // 0; otherwise the picture appears in its own colours.
      if (notes->on && notes->colourNumber(i) != 0)
        target.silhouetteCentred(cell.x, cell.y, cell.width, cell.height, fork, noteColour(i));
      else
        target.blitCentred(cell.x, cell.y, cell.width, cell.height, fork, 100);
    }
    target.textAnchored(c[1].x, t, kTemperChartNames[i], text, 1, 5);
    target.textAnchored(c[3].x + c[3].width, t, strFormat("%.03lf", temperament.frequency[i]), text, 2, 5);
    target.textAnchored(c[4].x + c[4].width, t, strFormat("%.03lf", temperament.absoluteCents[i]), text, 2, 5);
    qoStr label;
    bool bold = false;
    if (intervalLabel(i, label, bold)) {
      const int cx = c[2].x + c[2].width / 2;
      target.textAnchored(cx, t, label, text, 4, 5);
      // Bold is made by drawing the text again one pixel to the right.
      if (bold) target.textAnchored(cx + 1, t, label, text, 4, 5);
    }
    const bool hasRatio = temperament.hasRatio(i);
    const double deviation = temperament.ratioDeviation(i);
    drawCorrectionBar(target, i, c[5].x, y, c[5].width, knobHalf, temperament.cents[i], -range, range,
                      hasRatio, deviation);
    const double value = temperament.cents[i];
    // The format supplies a minus sign by itself; the plus is added here for zero and above.
    target.textAnchored(c[6].x + c[6].width, t, strFormat(value >= 0.0 ? "+%.03lf" : "%.03lf", value),
                        text, 2, 5);
    const int slashX = c[8].x + c[8].width / 2;
    if (hasRatio) {
      // A ratio more than 100 cents away from its note, a whole semitone, is shown in the warning
      // colour.
      const COLORREF ratioColour = deviation < -100.0 || deviation > 100.0 ? warning : text;
      target.textAnchored(c[7].x + c[7].width, t, strFormat("%d", temperament.muls[i]), ratioColour, 2, 5);
      target.textAnchored(slashX, t, "/", ratioColour, 4, 5);
      target.textAnchored(c[9].x, t, strFormat("%d", temperament.divs[i]), ratioColour, 1, 5);
    } else {
      target.textAnchored(c[7].x + c[7].width, t, "-", text, 2, 5);
      target.textAnchored(slashX, t, "/", text, 4, 5);
      target.textAnchored(c[9].x, t, "-", text, 1, 5);
    }
  }
  // The fields and labels come last, on top of the background filled above.
  return group.drawAll(&target);
}

bool qocGuiwTemperChart::drawCorrectionBar(qoDraw& target, int, int x, int y, int w, int k,
                                           double v, double lo, double hi, bool hasRatio,
                                           double deviation) {
  const COLORREF text = temperChartStyleColour(owner, kTemperChartText, RGB(0, 0, 0));
  // NaN sits at the centre; beyond either end the bar runs to that end.
  bool clamped = false;
  if (!(v == v)) v = 0.0;
  if (v < lo) {
    v = lo;
    clamped = true;
  } else if (v > hi) {
    v = hi;
    clamped = true;
  }
  const double span = hi - lo;
  const int yc = y + rowHeight / 2;
  target.fillBox(x, yc, w + 1, 1, text, 0);
  static const double kFractions[5] = {0.0, 0.25, 0.5, 0.75, 1.0};
  static const int kLengths[5] = {3, 1, 3, 1, 3};
  for (int i = 0; i < 5; ++i) {
    // For a width of 256 the ticks stand at 0, 64, 128, 192 and 256, the ends and the centre
    // longer than the quarters.
    const int xt = x + (int)std::trunc(w * kFractions[i]);
    target.line(xt, yc - 2, xt, yc - kLengths[i] - 1, text);
    target.line(xt, yc + 2, xt, yc + kLengths[i] + 1, text);
  }
  // A range of zero or NaN stops here with just the axis and ticks, before anything is divided by
  // span.
  if (!(span > 0.0)) return true;
  // A ratio outside the shown range gets no marker, rather than a misleading one at the edge.
  if (hasRatio && lo <= deviation && deviation <= hi) {
    const int mx = x + temperChartPixels(w * (deviation - lo) / span);
    target.fillBox(mx, yc - rowHeight / 2 + 2, 1, 2 * (rowHeight / 2) - 3,
                   temperChartStyleColour(owner, kTemperChartMarker, RGB(255, 0, 0)), 0);
  }
  // Maps lo..hi onto 0..w, and the bar is filled from the centre to that point. For 50 in a range
  // of ±100 and w 256, p is 192 and the bar covers 128 to 192.
  const int p = temperChartPixels(w * (v - lo) / span);
  const int c = w / 2;
  const int left = p < c ? p : c;
  const int right = p < c ? c : p;
  target.fillBox(x + left, yc - 1, right - left, 3, barColour, 0);
  // No knob for a limited value: its true place is off the scale.
  if (!clamped) {
    target.fillBox(x + p - 2, yc - k, 5, 2 * k + 1, faceColour, 0);
    target.frame3d(x + p - 2, yc - k, 5, 2 * k + 1, 0);
  }
  return true;
}

bool qocGuiwTemperChart::drawCircleChart(qoDraw& target, int cx, int cy, int r) {
  const COLORREF text = temperChartStyleColour(owner, kTemperChartText, RGB(0, 0, 0));
  const double s = 3.14159265358979323846 / 6.0;
  // Angle 0 points up and angles grow clockwise, hence sine for x and a subtracted cosine for y.
  auto pointAt = [&](double angle, double distance, int& px, int& py) {
    px = cx + temperChartPixels(std::sin(angle) * distance);
    py = cy - temperChartPixels(std::cos(angle) * distance);
  };
  int px[12], py[12], qx[12], qy[12];
  for (int p = 0; p < 12; ++p) {
    pointAt(p * s, r / 2, px[p], py[p]);
    // Neighbouring positions are a fifth apart: position 1 holds note 7 (G), position 2 note 2
    // (D).
    const int n = (7 * p) % 12;
    // A correction of any size keeps its point within int.
    const int distance = r / 2 + temperChartPixels((r / 2) * temperament.cents[n] / 100.0);
    pointAt(p * s, distance, qx[p], qy[p]);
  }
  for (int k = 0; k < 12; ++k) {
    int sx, sy;
    pointAt(k * s, r, sx, sy);
    target.line(cx, cy, sx, sy, gridColour);
    const int next = (k + 1) % 12;
    // The grey ring is the uncorrected shape, against which the text-coloured one shows the
    // deviations.
    target.line(px[k], py[k], px[next], py[next], gridColour);
    target.line(qx[k], qy[k], qx[next], qy[next], text);
    int nx, ny;
    // Multiplying by 7 modulo 12 is its own inverse, so this gives the position at which note k
    // was plotted: G (7) gives 49 mod 12 = 1.
    pointAt(((7 * k) % 12) * s, r + labelDistance, nx, ny);
    target.textAnchored(nx, ny, kTemperChartNames[k], text, 4, 4);
  }
  return true;
}

int qocGuiwTemperChart::onMouseDown(qoCtrlEvent* event) {
  // A press during a drag is refused, so activeRow cannot change under the bar being moved.
  if (!event || dragging) return 0;
  const int x = event->x;
  const int y = event->y;
  const int row = rowAt(y);
  qoWin* window = event->window;
  qoRect cell;
  if (columns[kBarColumn].contains(x, y)) {
    if (row < 0) return 0;
    activeRow = row;
    // With the mouse captured, moves and the release still arrive when the pointer leaves the
    // column.
    event->captureMouse();
    dragging = 1;
    // The press itself sets the value, so a click without a drag works. activeRow and dragging
    // have to be set already, as onMouseMove does nothing without them.
    onMouseMove(event);
    return 1;
  }
  if (columns[kGraphMarkColumn].contains(x, y)) {
    if (row < 0) return 0;
    // Marks decide which notes renderGraph draws; the pitch stays the same, so no sound update is
    // asked for.
    notes->marks[row] = notes->marks[row] ? 0 : 1;
    renderGraph();
    notifyChanged(window, false);
    return 1;
  }
  const struct {
    int column, command;
  } cells[] = {{kCorrectionColumn, kTemperChartCorrectionEdit},
               {kAbsoluteColumn, kTemperChartAbsoluteEdit},
               {kNumeratorColumn, kTemperChartNumeratorEdit},
               {kDenominatorColumn, kTemperChartDenominatorEdit}};
  for (const auto& c : cells) {
    if (!columns[c.column].contains(x, y)) continue;
    if (row < 0) return 0;
    // Kept after this call returns, because onTextCommitted receives the command but not the row.
    activeRow = row;
    qoStr text;
    switch (c.command) {
      case kTemperChartCorrectionEdit:
        text = strFormat("%.03lf", temperament.cents[row]);
        break;
      case kTemperChartAbsoluteEdit:
        // The editor offers cents above C, the form onTextCommitted converts back by taking off
        // 100 per row.
        text = strFormat("%.03lf", 100.0 * row + temperament.cents[row]);
        break;
      case kTemperChartNumeratorEdit:
        text = strFormat("%d", temperament.muls[row]);
        break;
      default:
        text = strFormat("%d", temperament.divs[row]);
        break;
    }
    cellRect(cell, columns[c.column], row);
    editInRect(window, c.command, cell, text);
    return 1;
  }
  if (rangeField.hitTest(x, y)) {
    editElement(window, &rangeField);
    return 1;
  }
  if (frequencyField.hitTest(x, y)) {
    editElement(window, &frequencyField);
    return 1;
  }
  if (colouringBox.hitTest(x, y)) {
    notes->on = notes->on ? 0 : 1;
    refreshControls();
    renderGraph();
    notifyChanged(window, false);
    return 1;
  }
  return 0;
}

int qocGuiwTemperChart::onMouseMove(qoCtrlEvent* event) {
  if (!event || !dragging || activeRow < 0) return 0;
  const double R = temperament.centRange;
  // The inverse of the drawn scale: with a range of ±100, 64 pixels into the bar give 200 * 64 /
  // 256 - 100 = -50. The limits below matter because a captured pointer can be outside the column.
  double v = 2.0 * R * (event->x - columns[kBarColumn].x) / kTemperChartBarWidth - R;
  if (v < -R) v = -R;
  if (v > R) v = R;
  temperament.setCents(activeRow, v);
  renderGraph();
  // During the drag the window gets just this report; the modified mark and the sound wait for
  // onMouseUp.
  event->notify(MAKEWPARAM(elementId, kTemperChartDragCode));
  return 1;
}

int qocGuiwTemperChart::onMouseUp(qoCtrlEvent* event) {
  if (!dragging) return 0;
  notifyChanged(event ? event->window : nullptr, true);
  if (event) event->releaseMouse();
  // The drag state is cleared even without an event, so the chart cannot stay stuck in a drag.
  activeRow = -1;
  dragging = 0;
  return 1;
}

bool qocGuiwTemperChart::onTextCommitted(qoWin* window, int command, qoStr text) {
  // Other commands are refused, which lets the panel handle its base frequency itself.
  if (command < kTemperChartAbsoluteEdit || command > kTemperChartFrequencyEdit) return false;
  const bool empty = text.length() == 0;
  const int row = activeRow;
  switch (command) {
    case kTemperChartAbsoluteEdit: {
      if (row < 0) return true;
      // Turns cents above C into a correction: 386.314 typed for E (row 4) gives -13.686. The
      // result is held within ±100, and empty text or NaN means none.
      double v = text.toDouble() - 100.0 * row;
      if (!(v == v)) v = 0.0;
      if (v < -100.0) v = -100.0;
      if (v > 100.0) v = 100.0;
      temperament.setCents(row, empty ? 0.0 : v);
      break;
    }
    case kTemperChartCorrectionEdit:
      if (row < 0) return true;
      // Emptying the cell hands the row to applyRatio. A typed correction is not limited here,
      // unlike the absolute value above; the bar and the sound side limit it for themselves.
      if (empty)
        temperament.applyRatio(row);
      else
        temperament.setCents(row, text.toDouble());
      break;
    case kTemperChartNumeratorEdit:
    case kTemperChartDenominatorEdit: {
      if (row < 0) return true;
      const int n = text.toInt();
      // The two references let one branch serve both cells: own is the edited number, other its
      // counterpart.
      int& own = command == kTemperChartNumeratorEdit ? temperament.muls[row] : temperament.divs[row];
      int& other = command == kTemperChartNumeratorEdit ? temperament.divs[row] : temperament.muls[row];
      if (n != 0) {
        own = n;
        // A missing counterpart gets the same number, so the ratio has no zero in it: typing 3
        // first gives 3/3, and a 2 in the denominator then makes 3/2.
        if (other == 0) other = n;
      } else {
        temperament.clearRatio(row);
      }
      temperament.applyRatio(row);
      break;
    }
    case kTemperChartRangeEdit:
      // An emptied range returns to 100 cents. Like the graph frequency below, it changes the
      // picture and not the pitch, so it returns before the sound update.
      temperament.setCentRange(empty ? 100.0 : text.toDouble());
      refreshControls();
      renderGraph();
      notifyChanged(window, false);
      return true;
    default:
      // An emptied graph frequency returns to 8.
      temperament.setWaveHz(empty ? 8.0 : text.toDouble());
      refreshControls();
      renderGraph();
      notifyChanged(window, false);
      return true;
  }
  renderGraph();
  // The edits of a row's correction or ratio end up here and do affect the pitch, so the sound is
  // updated as well.
  notifyChanged(window, true);
  return true;
}
