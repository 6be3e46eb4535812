/*
 * Paints the 128 keys as a 12-column grid from per-key byte arrays that the owner fills, and turns
 * a press into a key number. The cell size is 0 until setRect derives it, and presses are refused
 * until then. cellOrigin, which places the cells for drawAt, and onMouseDown use the same margins
 * and cell size in opposite directions, so a change to one formula must be matched in the other.
 * The setters and select store values without asking for a redraw, so a change shows at the next
 * drawAt.
 */
#include "suGuiwKeyGrid.h"

#include <cstdio>
#include <cstring>

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoTextScan.h"
#include "suGuiwControl.h"

namespace {

// Indexed by column, that is key % 12: key 61 falls under entry 1, "C#".
const char* const suGuiwKeyGridNames[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                            "F#", "G",  "G#", "A",  "A#", "B"};

// Colour roles of the grid within the owner's set: text over the
// background, text over the highlight (a light one, as the highlight is
// strong), and the selection frame.
const int suGuiwKeyGridBackground = qoColorSet::kSoundBackground;
const int suGuiwKeyGridText = qoColorSet::kSoundLabelText;
const int suGuiwKeyGridHighlight = qoColorSet::kSoundHighlight;
const int suGuiwKeyGridHighlightText = qoColorSet::kSoundThumb;
const int suGuiwKeyGridSelection = qoColorSet::kSoundChosenFrame;
// The small marker picture: the set's check mark.
const int suGuiwKeyGridMarkImage = 13;

// Guards the per-key arrays against a caller's key: -1 is refused, and so are 128 to 131, the
// numbers of the last row's spare places.
bool suGuiwKeyGridValid(int key) { return key >= 0 && key < suGuiwKeyGrid::kKeys; }

// The text centred on the box by its measured extent.
void suGuiwKeyGridCentred(qoDraw* draw, int x, int y, int w, int h, qoStr text,
                          COLORREF colour) {
  qoSize size = draw->textSize(text);
  draw->textOut(x + (w - size.width) / 2, y + (h - size.height) / 2, text, colour);
}

}  // namespace

suGuiwKeyGrid::suGuiwKeyGrid()
    : m_rangeLow(0),
      m_rangeHigh(127),
      m_cellWidth(0),
      m_cellHeight(0),
      m_selected(-1),
      m_sounding(-1) {
  // The per-key arrays have no initialiser above; this call gives them their first values.
  clearCells();
}

suGuiwKeyGrid::~suGuiwKeyGrid() {}

int suGuiwKeyGrid::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  // An unplaced grid, or one smaller than its margins, has no cells to hit.
  if (m_cellWidth <= 0 || m_cellHeight <= 0) return 0;
  int dx = event->x - rect.x - kLeftMargin;
  int dy = event->y - rect.y - kTopMargin;
  // Tested before dividing: integer division rounds toward zero, so -5 / 31 would give column 0
  // and a press on the margin would hit a cell.
  if (dx < 0 || dy < 0) return 0;
  int column = dx / m_cellWidth;
  int row = dy / m_cellHeight;
  // With cells of 31 x 20, offsets 70 and 45 give column 2 and row 2, key 26. Pixels left over at
  // the right or bottom by setRect's rounding are refused here.
  if (column >= kColumns || row >= kRows) return 0;
  select(column + kColumns * row);
  return event->doubleClick ? 1 : 8;
}

bool suGuiwKeyGrid::setRect(const qoRect& r) {
  qoCtrl::setRect(r);
  int w = rect.width;
  int h = rect.height;
  // The remainder is dropped: a width of 400 gives (400 - 20) / 12 = 31 and leaves 8 pixels at the
  // right that belong to no cell.
  m_cellWidth = w > kLeftMargin ? (w - kLeftMargin) / kColumns : 0;
  m_cellHeight = h > kTopMargin ? (h - kTopMargin) / kRows : 0;
  return true;
}

bool suGuiwKeyGrid::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  (void)w;
  (void)h;
  if (!draw) return false;
  // Cells are placed from the rect; x, y shift them as the base's draw asks.
  int shiftX = x - rect.x;
  int shiftY = y - rect.y;
  COLORREF background = suGuiwControl::colour(this, suGuiwKeyGridBackground);
  // One pixel less than the spacing of the cells, which leaves a gap between neighbours.
  int cw = m_cellWidth - 1;
  int ch = m_cellHeight - 1;
  for (int k = 0; k < kKeys; ++k) {
    int cx = 0, cy = 0;
    cellOrigin(k, cx, cy);
    cx += shiftX;
    cy += shiftY;
    // The first test is needed: -1 / 12 is 0, so without it a grid with nothing selected would
    // brighten row 0.
    bool sameRow = m_selected >= 0 && k / kColumns == m_selected / kColumns;
    draw->fillBox(cx, cy, cw, ch, colorAddClamped(background, sameRow ? 40 : 20), 0);
    switch (m_state[k]) {
      case kSound:
        drawSoundCell(draw, k, cx, cy, cw, ch);
        break;
      case kMutedSound:
        drawMutedCell(draw, k, cx, cy, cw, ch);
        break;
      case kMapped:
        drawMappedCell(draw, k, cx, cy, cw, ch);
        break;
      default:
        break;
    }
    // The order of painting matters: the tint goes over the finished cell, then the selection
    // frame, then the sounding frame on the same rectangle, so a key both selected and sounding
    // shows the sounding frame.
    if (k >= m_rangeLow && k <= m_rangeHigh && m_numbered[k] && m_number[k] == m_selected)
      draw->fillBox(cx, cy, cw, ch, kPlayedTint, 2);
    if (k == m_selected)
      draw->rectangle(cx, cy, cw, ch, suGuiwControl::colour(this, suGuiwKeyGridSelection));
    if (k == m_sounding) draw->rectangle(cx, cy, cw, ch, kSoundingFrame);
  }
  COLORREF text = suGuiwControl::colour(this, suGuiwKeyGridText);
  int left = rect.x + shiftX;
  int top = rect.y + shiftY;
  // Row 0 gets no number and the others show one less than their row: key 60 lies in row 5,
  // labelled 4.
  for (int row = 1; row < kRows; ++row) {
    char number[8];
    snprintf(number, sizeof number, "%d", row - 1);
    suGuiwKeyGridCentred(draw, left, top + kTopMargin + row * m_cellHeight, kLeftMargin,
                         m_cellHeight, number, text);
  }
  for (int column = 0; column < kColumns; ++column)
    suGuiwKeyGridCentred(draw, left + kLeftMargin + column * m_cellWidth, top, m_cellWidth,
                         kTopMargin, suGuiwKeyGridNames[column], text);
  return true;
}

bool suGuiwKeyGrid::cellOrigin(int key, int& x, int& y) {
  if (!suGuiwKeyGridValid(key)) {
    x = 0;
    y = 0;
    return false;
  }
  // Key 61 is column 1, row 5: with cells of 31 x 20 its corner lies 51 right of and 120 below the
  // rect's corner.
  x = rect.x + kLeftMargin + (key % kColumns) * m_cellWidth;
  y = rect.y + kTopMargin + (key / kColumns) * m_cellHeight;
  return true;
}

bool suGuiwKeyGrid::drawMappedCell(qoDraw* draw, int key, int x, int y, int w, int h) {
  // Outside the active range a mapped key keeps its plain background; cells with a sound of their
  // own are drawn whatever the range.
  if (key < m_rangeLow || key > m_rangeHigh) return true;
  suGuiwKeyGridCentred(draw, x, y, w, h, cellText(key),
                       suGuiwControl::colour(this, suGuiwKeyGridText));
  return true;
}

bool suGuiwKeyGrid::drawSoundCell(qoDraw* draw, int key, int x, int y, int w, int h) {
  draw->fillBox(x, y, w, h, suGuiwControl::colour(this, suGuiwKeyGridHighlight), 0);
  if (cellFlag(key)) drawFlagMark(draw, x, y, w, h);
  suGuiwKeyGridCentred(draw, x, y, w, h, cellText(key),
                       suGuiwControl::colour(this, suGuiwKeyGridHighlightText));
  // Laid on after the text, so the shine also falls on the upper part of the digits.
  draw->fillBox(x + 1, y + 1, w - 2, h / 2 - 1, kUpperShine, 2);
  return true;
}

bool suGuiwKeyGrid::drawMutedCell(qoDraw* draw, int key, int x, int y, int w, int h) {
  draw->fillBox(x, y, w, h, kMutedFill, 0);
  suGuiwKeyGridCentred(draw, x, y, w, h, cellText(key),
                       suGuiwControl::colour(this, suGuiwKeyGridText));
  draw->fillBox(x + 1, y + 1, w - 2, h / 2 - 1, kUpperShine, 2);
  return true;
}

bool suGuiwKeyGrid::drawFlagMark(qoDraw* draw, int x, int y, int w, int h) {
  qoBitmap* mark = suGuiwControl::image(this, suGuiwKeyGridMarkImage);
  if (!mark || mark->width() <= 0 || mark->height() <= 0) return false;
  int mx = x + w - mark->width() - 8;
  int my = y + (h - mark->height()) / 2;
  return draw->blit(mx, my, mark, 0, 0, mark->width(), mark->height(), 6, 0,
                    (int)suGuiwControl::colour(this, suGuiwKeyGridHighlightText));
}

// With low above high no key is in range, and the mapped texts and the tint disappear.
bool suGuiwKeyGrid::setRange(int low, int high) {
  m_rangeLow = low;
  m_rangeHigh = high;
  return true;
}

bool suGuiwKeyGrid::select(int key) {
  clearSelection();
  if (!suGuiwKeyGridValid(key)) return false;
  m_selected = key;
  return true;
}

bool suGuiwKeyGrid::clearSelection() {
  m_selected = -1;
  return true;
}

bool suGuiwKeyGrid::setSoundingKey(int key) {
  clearSoundingKey();
  if (!suGuiwKeyGridValid(key)) return false;
  m_sounding = key;
  return true;
}

bool suGuiwKeyGrid::clearSoundingKey() {
  m_sounding = -1;
  return true;
}

// Selection, sounding key and range stay, so an owner can refill the cells without losing the
// current key.
bool suGuiwKeyGrid::clearCells() {
  memset(m_state, 0, sizeof m_state);
  memset(m_number, 0, sizeof m_number);
  memset(m_flag, 0, sizeof m_flag);
  memset(m_numbered, 0, sizeof m_numbered);
  return true;
}

// The flag is left alone: a cell given another sound keeps its old mark until setCellFlag or
// clearCells changes it.
bool suGuiwKeyGrid::setCell(int key, int number, int state) {
  if (!suGuiwKeyGridValid(key)) return false;
  m_number[key] = (uint8_t)number;
  m_numbered[key] = 1;
  m_state[key] = (uint8_t)state;
  return true;
}

// The number stays, so a cell set to kEmpty this way can still take the tint of the selected
// sound.
bool suGuiwKeyGrid::setCellState(int key, int state) {
  if (!suGuiwKeyGridValid(key)) return false;
  m_state[key] = (uint8_t)state;
  return true;
}

int suGuiwKeyGrid::cellState(int key) { return suGuiwKeyGridValid(key) ? m_state[key] : 0; }

bool suGuiwKeyGrid::setCellFlag(int key, bool flag) {
  if (!suGuiwKeyGridValid(key)) return false;
  m_flag[key] = flag ? 1 : 0;
  return true;
}

bool suGuiwKeyGrid::cellFlag(int key) { return suGuiwKeyGridValid(key) && m_flag[key] != 0; }

bool suGuiwKeyGrid::setCellNumber(int key, int number) {
  if (!suGuiwKeyGridValid(key)) return false;
  m_number[key] = (uint8_t)number;
  m_numbered[key] = 1;
  return true;
}

// A byte is at most 255, so the text fits the buffer. A cell that was never given a number also
// reads "000"; m_numbered, not this text, tells it from one played by key 0.
qoStr suGuiwKeyGrid::cellText(int key) {
  if (!suGuiwKeyGridValid(key)) return qoStr();
  char text[8];
  snprintf(text, sizeof text, "%03d", m_number[key]);
  return qoStr(text);
}
