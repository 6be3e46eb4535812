/*
 * Draws one drum's symbol, staff, ledger lines and cross in a list cell. setCell and clearCell
 * only store what to show and a later draw reads it, so the drum has to stay alive until the cell
 * is given another or cleared. The staff, ledgers and cross take their height from middleLine,
 * which keeps them aligned; one note position is two pixels, growing downwards.
 */
#include "qocGuiwDrumStaffCell.h"

#include "qoDraw.h"
#include "qoTextScan.h"
#include "qocBitmapStore.h"
#include "qocDrumDef.h"
#include "qocInterfaceBitmapSource.h"

qocGuiwDrumStaffCell::qocGuiwDrumStaffCell()
    : staffKind(0),
      drum(nullptr),
      selected(false),
      lineColour(colorAddClamped(kBackground, -50)),
      selectedLineColour(colorAddClamped(kSelectedBackground, -50)),
      markColour(0) {
  kind = 54;
}

qocGuiwDrumStaffCell::~qocGuiwDrumStaffCell() = default;

bool qocGuiwDrumStaffCell::clearCell() {
  drum = nullptr;
  staffKind = 0;
  selected = false;
  return true;
}

bool qocGuiwDrumStaffCell::setCell(int kindOfStaff, qocDrumDef* shown, bool isSelected) {
  staffKind = kindOfStaff;
  drum = shown;
  selected = isSelected;
  return true;
}

// At height 40 the unshifted middle is y + 20. Position -8 passes both lower tests and gives y +
// 36, so its cross, two pixels a position, lands on y + 20.
int qocGuiwDrumStaffCell::middleLine(int y, int h, int position) {
  int y0 = y + 3 + (h - 6) / 2;
  // Far positions move the staff so that the note stays in the cell.
  if (position < -3) y0 += 8;
  if (position < -7) y0 += 8;
  if (position >= 4) y0 -= 8;
  if (position >= 8) y0 -= 8;
  return y0;
}

// Ledgers lie on every second position from the first one off the staff. With five lines, position
// -8 gives -6 and -8, position 7 gives just 6, and position 5 gives none.
int qocGuiwDrumStaffCell::ledgerPositions(int kindOfStaff, int position, int y, int h, int out[],
                                          int capacity) {
  const int first = kindOfStaff == 3 ? 2 : 6;
  const int y0 = middleLine(y, h, position);
  int count = 0;
  const int direction = position <= -first ? -1 : (position >= first ? 1 : 0);
  if (direction == 0) return 0;
  for (int p = first * direction; direction < 0 ? p >= position : p <= position; p += 2 * direction) {
    const int ly = y0 + 2 * p;
    if (ly < y + 3 || ly > y + h - 3) break;
    if (count < capacity) out[count] = p;
    ++count;
  }
  // Entries beyond the capacity are counted but not written, so the result is cut to what out
  // really holds.
  return count < capacity ? count : capacity;
}

bool qocGuiwDrumStaffCell::draw(qoDraw* target, int originX, int originY) {
  return drawAt(target, rect.x - originX, rect.y - originY, rect.width, rect.height);
}

bool qocGuiwDrumStaffCell::drawAt(qoDraw* d, int x, int y, int w, int h) {
  if (!d || !drum) return true;
  const COLORREF face = selected ? kSelectedBackground : kBackground;
  const COLORREF frame = selected ? selectedLineColour : lineColour;
  d->fillBox(x + 4, y + 2, w - 8, h - 4, face, 0);
  d->rectangle(x + 4, y + 2, w - 8, h - 4, frame);
  d->rectangle(x + 5, y + 3, w - 10, h - 6, frame);
  if (qocInterfaceBitmapSource* source = qocInterfaceBitmapSource::instance()) {
    if (const qocBitmapStore* store = source->listStyle()) {
      // The store's drawing leaves it as it was; a copy shares its bitmaps.
      qocBitmapStore bitmaps(*store);
      bitmaps.drawNoteStyleIcon(d, x + 12, y + 3, 8, h - 6, drum->head, drum->direction,
                                drum->ornament, drum->ornamentSide, face);
    }
  }
  const int position = drum->row;
  const int y0 = middleLine(y, h, position);
  const int top = y + 3, bottom = y + h - 3;
  const int lineCount = staffKind == 3 ? 1 : 5;
  for (int i = 0; i < lineCount; ++i) {
    const int ly = lineCount == 1 ? y0 : y0 - 8 + 4 * i;
    // A shifted staff can leave the cell: at height 40 and position -8 the lines at y + 40 and y +
    // 44 fall below y + 37 and are skipped.
    if (ly >= top && ly <= bottom) d->line(x + 40, ly, x + 72, ly, frame);
  }
  int ledgers[16];
  const int count = ledgerPositions(staffKind, position, y, h, ledgers, 16);
  for (int i = 0; i < count; ++i) {
    const int ly = y0 + 2 * ledgers[i];
    d->line(x + 50, ly, x + 62, ly, frame);
  }
  const int cx = x + 56, cy = y0 + 2 * position;
  d->line(cx - 2, cy - 2, cx + 2, cy + 2, markColour);
  d->line(cx - 2, cy + 2, cx + 2, cy - 2, markColour);
  return true;
}
