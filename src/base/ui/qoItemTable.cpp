/*
 * Paints a table column by column and keeps track of one selected row. draw fills an off-screen
 * surface with the background and the selection band, copies it out in column-wide strips, and has
 * drawCell put the text on top; the header follows last. Cell positions reach drawCell through the
 * row object, which is rewritten for every cell. The table owns its column and row objects, while
 * the row texts stay with the caller.
 */
#include "qoItemTable.h"

#include <new>

#include "qoCtrlSkin.h"
#include "qoDraw.h"
#include "qoFrameGroup.h"
#include "qoTextScan.h"
#include "qoWinCtrFrame.h"

// Text of a cell keeps this far from the cell's left and right edges.
static const int kCellInset = 4;

qoItemColumn::qoItemColumn() : id(0), title(""), width(0), alignment(1) {}

qoItemColumn::~qoItemColumn() {}

qoItemRow::qoItemRow()
    : index(0), data(nullptr), cellX(0), cellY(0), cellWidth(0), cellHeight(0) {}

qoItemRow::~qoItemRow() {}

// Holds the cell set last by the table's draw, so it is meaningful inside drawCell; afterwards it
// still describes the row's cell in the last column.
bool qoItemRow::rect(int* x, int* y, int* w, int* h) {
  *x = cellX;
  *y = cellY;
  *w = cellWidth;
  *h = cellHeight;
  return true;
}

bool qoItemRow::innerRect(int* x, int* y, int* w, int* h) {
  *x = cellX + kCellInset;
  *y = cellY;
  *w = cellWidth - 2 * kCellInset;
  *h = cellHeight;
  return true;
}

qoItemTable::qoItemTable()
    : backgroundColour(0xFFFFFF),
      textColour(0),
      selectionColour((COLORREF)colorAddClamped(0xFF9678, 50)),
      headerHeight(18),
      rowHeight(20),
      selectedRow(-1) {
  kind = 11;
}

qoItemTable::~qoItemTable() {
  // In a destructor these calls run this class's versions, even if a derived table overrides them.
  clearColumns();
  clearRows();
}

bool qoItemTable::draw(qoDraw& d, int originX, int originY) {
  qoItemFrame::draw(d, originX, originY);
  // Cells and header both measure and write with this font, so it is released only after
  // drawHeader.
  d.setFontFace("MS UI Gothic", 10, 0, 0, 1);
  int x = pos.x - originX;
  int y = pos.y - originY;
  int w = size.width;
  int h = size.height;
  // The bitmap is kept between draws and made again only when the size changed or it has no
  // pixels.
  if (surface.width() != w || surface.height() != h || !surface.pixels()) surface.create(w, h);
  surface.clear(backgroundColour);
  if (selectedRow >= 0) {
    // Surface coordinates start at the table's own top left corner: with the default heights, row
    // 2 has its band at 18 + 2 * 20 = 58.
    int bandY = headerHeight + selectedRow * rowHeight;
    surface.fillBox(0, bandY, w, rowHeight, selectionColour, 0);
    surface.rectangle(0, bandY, w, rowHeight, (COLORREF)colorAddClamped(selectionColour, -50));
  }
  int columnX = x;
  int surfaceX = 0;
  int bodyY = y + headerHeight;
  int bodyHeight = h - headerHeight;
  for (int c = 0; c < columns.count(); ++c) {
    qoItemColumn* column = columns.get(c);
    // The strip must be copied before the cells are drawn, or it would cover their text. Its
    // source x advances with the column, so the band runs unbroken across the table.
    d.blit(columnX, bodyY, &surface, surfaceX, headerHeight, column->width, bodyHeight, 0, 100,
           0);
    for (int r = 0; r < rows.count(); ++r) {
      qoItemRow* row = rows.get(r);
      row->cellX = columnX;
      row->cellY = bodyY + r * rowHeight;
      row->cellWidth = column->width;
      row->cellHeight = rowHeight;
      drawCell(d, r, column->id, column, row);
    }
    columnX += column->width;
    surfaceX += column->width;
  }
  // Fills the space right of the last column, or the whole body when there are no columns.
  if (surfaceX < w)
    d.blit(columnX, bodyY, &surface, surfaceX, headerHeight, w - surfaceX, bodyHeight, 0, 100, 0);
  drawHeader(d, originX, originY);
  d.releaseFont();
  return true;
}

bool qoItemTable::onClick(int, int y, int, int) {
  if (!frame || frame->captured || disabled) return false;
  int row = -1;
  // The test against headerHeight is needed because division truncates toward zero: y 10 would
  // give -8 / 20 = 0 and select the first row. By contrast, y 57 gives 39 / 20 = 1.
  if (y >= headerHeight && rowHeight > 0) {
    row = (y - headerHeight) / rowHeight;
    if (row < 0 || row >= rows.count()) row = -1;
  }
  selectedRow = row;
  frame->captureMouseOnce();
  return true;
}

bool qoItemTable::onRelease(int, int, int, int) {
  if (!frame || !frame->captured) return false;
  frame->releaseMouseOnce();
  if (parent) parent->onChildChanged(id, 0, 0);
  return true;
}

bool qoItemTable::drawHeader(qoDraw& d, int originX, int originY) {
  qoCtrlSkin* skin = qoCtrlSkin::instance();
  if (!skin) return true;
  int x = pos.x - originX;
  int y = pos.y - originY;
  d.fillBox(x, y, size.width, headerHeight, skin->baseColour, 0);
  int columnX = x;
  for (int c = 0; c < columns.count(); ++c) {
    qoItemColumn* column = columns.get(c);
    qoSize extent = d.textSize(column->title);
    d.textOut(columnX + (column->width - extent.width) / 2,
              y + (headerHeight - extent.height) / 2, column->title, skin->blackColour);
    d.frame3dColours(columnX, y, column->width, headerHeight, 0, skin->highlightColour,
                     skin->shadowColour);
    columnX += column->width;
  }
  return true;
}

bool qoItemTable::clearColumns() {
  for (int i = 0; i < columns.count(); ++i) delete columns.get(i);
  columns.clear();
  return true;
}

bool qoItemTable::clearAll() {
  clearColumns();
  // Rows are not deleted here; they stay unless an overriding refreshRows replaces them.
  return refreshRows();
}

qoItemColumn* qoItemTable::addColumn(int columnId, qoStr title, int width, int alignment) {
  qoItemColumn* column = new (std::nothrow) qoItemColumn();
  if (!column) return nullptr;
  column->id = columnId;
  column->title = title;
  column->width = width;
  column->alignment = alignment;
  int before = columns.count();
  columns.append(column);
  // An unchanged count means the list did not take the column, so it is deleted here instead of
  // leaking.
  if (columns.count() == before) {
    delete column;
    return nullptr;
  }
  return column;
}

bool qoItemTable::clearRows() {
  for (int i = 0; i < rows.count(); ++i) delete rows.get(i);
  rows.clear();
  return true;
}

qoItemRow* qoItemTable::addRow(const char* data) {
  qoItemRow* row = new (std::nothrow) qoItemRow();
  if (!row) return nullptr;
  // Taken before the append, the count is both the new row's position and the value that shows
  // below whether the append worked.
  row->index = rows.count();
  row->data = data;
  rows.append(row);
  if (rows.count() == row->index) {
    delete row;
    return nullptr;
  }
  return row;
}

bool qoItemTable::refreshRows() { return true; }

bool qoItemTable::drawCell(qoDraw& d, int, int, qoItemColumn* column, qoItemRow* record) {
  if (!record || !record->data) return true;
  int x = 0, y = 0, w = 0, h = 0;
  record->innerRect(&x, &y, &w, &h);
  int alignment = column ? column->alignment : 1;
  // The anchor point of the text follows the horizontal anchor.
  int anchorX = x;
  // The same alignment goes to textAnchored, so point and anchor must agree. A cell at x 100, 60
  // wide, has its inner rectangle from 104 to 156: the anchor is 104 for left, 156 for right and
  // 130 for centre.
  if (alignment == 2) {
    anchorX = x + w;
  } else if (alignment == 4) {
    anchorX = x + w / 2;
  }
  qoStr text(record->data);
  qoSize extent = d.textSize(text);
  d.textAnchored(anchorX, y + (h - extent.height) / 2, text, textColour, alignment, 5);
  return true;
}
