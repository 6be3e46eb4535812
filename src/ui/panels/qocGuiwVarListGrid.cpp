/*
 * Shows a variation list as the rows of a list view and writes renames and reordering straight
 * into that list. setup binds the list, and a row number is a position in it, so variations are
 * looked up afresh by row or pointer. A rename takes two steps: onCellPressed remembers the
 * variation and opens the editor, and commitName later finds it again and stores the text. Right
 * clicks and name edits go out under the command number given to setup.
 */
#include "qocGuiwVarListGrid.h"

#include "qoDraw.h"
#include "qocInterfaceBitmapSource.h"
#include "qocVariation.h"
#include "qocVariationList.h"

qocGuiwVarListGrid::qocGuiwVarListGrid() : variations(nullptr), m_editing(nullptr), m_command(0) {}

qocGuiwVarListGrid::~qocGuiwVarListGrid() = default;

bool qocGuiwVarListGrid::setup(qocVariationList* list, int command) {
  // An edit open on the same list still commits into its variation.
  if (list != variations) m_editing = nullptr;
  variations = list;
  m_command = command;
  setId(command);
  if (qocInterfaceBitmapSource* source = qocInterfaceBitmapSource::instance()) {
    if (const qocBitmapStore* shared = source->listStyle()) pictures = *shared;
  }
  // The columns are made once: a part binding its panel again while a row
  // is pressed must not pull the pressed column away.
  if (columns.count() == 0) {
    static const textColumn kColumns[] = {
        {kNumber, "番号", 60, 4}, {kName, "ﾊﾞﾘｴｰｼｮﾝ(ﾊﾟｰﾄ)", 120, 1}, {kStaff, "譜表", 50, 4}};
    if (!addTextColumns(kColumns, 3)) return false;
  }
  // The new list may be shorter than the old one, so a selection past its end is dropped before
  // the scroll totals are renewed.
  if (selection() >= rowCount()) clearSelection();
  return updateScroll();
}

int qocGuiwVarListGrid::rowCount() { return variations ? variations->count() : 0; }

bool qocGuiwVarListGrid::cellText(qoStr& out, int row, qoListColumn* column) {
  qocVariation* variation = variations ? variations->at(row) : nullptr;
  out = "";
  if (!variation || !column) return true;
  if (column->id == kNumber) out = strFormat("%d", row + 1);
  if (column->id == kName) out = variation->partVariation;
  return true;
}

bool qocGuiwVarListGrid::drawCellCustom(qoDraw* draw, int row, qoListColumn* column, int x, int y,
                                        int w, int h) {
  if (!draw || !column || column->id != kStaff) return false;
  qocVariation* variation = variations ? variations->at(row) : nullptr;
  if (!variation) return false;
  const bool selected = row == selection();
  const int r = selected ? 220 : 250, g = selected ? 240 : 250, b = 250;
  auto darker = [](int c) { return c > 50 ? c - 50 : 0; };
  const COLORREF fill = RGB(r, g, b);
  // The whole cell in the darker colour, then the fill one pixel in, leaves a one-pixel frame. A
  // selected row's fill of 220, 240, 250 gets the frame 170, 190, 200.
  draw->fillBox(x, y, w, h, RGB(darker(r), darker(g), darker(b)), 0);
  draw->fillBox(x + 1, y + 1, w - 2, h - 2, fill, 0);
  pictures.drawNoteVariantIcon(draw, x, y, w, h, variation->noteHead, 1, variation->decoration,
                               fill);
  return true;
}

int qocGuiwVarListGrid::onMouseDown(qoCtrlEvent* event) {
  if (event && event->button == 2) {
    const int row = (event->y - rect.y - headerHeight + vertical.position) / rowHeight;
    // Division rounds towards zero and the scroll position is added, so a click in the header
    // could also give a valid row; the test against the header's lower edge keeps it out.
    if (event->y >= rect.y + headerHeight && row >= 0 && row < rowCount()) select(row);
    event->notify((WPARAM)m_command, (LPARAM)kRightClick);
    return 8;
  }
  return qoCtrlListView::onMouseDown(event);
}

bool qocGuiwVarListGrid::onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) {
  qocVariation* variation = variations ? variations->at(row) : nullptr;
  if (!variation || !column) return false;
  if (column->id == kNumber) return event ? beginRowDrag(event) : true;
  if (column->id == kName) {
    m_editing = variation;
    editCellAs(event, row, kName, m_command, variation->partVariation);
    return true;
  }
  return true;
}

bool qocGuiwVarListGrid::moveRow(int to, int from) {
  if (!variations) return false;
  qocVariation* moved = variations->takeAt(from);
  if (!moved) return false;
  // The variation is already out of the list here; if the insert fails it is appended instead, so
  // that it is not lost.
  const int at = dropIndex(to, from);
  if (!variations->insertAt(at, moved)) variations->add(moved);
  // The moved variation stays selected in its new place.
  return select(variations->indexOf(moved));
}

bool qocGuiwVarListGrid::reload() {
  if (selection() >= rowCount()) clearSelection();
  return updateScroll();
}

bool qocGuiwVarListGrid::selectVariation(const qocVariation* variation) {
  const int row = variations && variation ? variations->indexOf(variation) : -1;
  if (row < 0) {
    clearSelection();
    return false;
  }
  return selectShown(row);
}

qocVariation* qocGuiwVarListGrid::selectedVariation() {
  return variations ? variations->at(selection()) : nullptr;
}

bool qocGuiwVarListGrid::commitName(qoStr text) {
  const qocVariation* editing = m_editing;
  // Cleared before the lookup, so an opened edit commits at most once. Finding the row by pointer
  // renames the right variation even after the rows were reordered.
  m_editing = nullptr;
  const int row = variations && editing ? variations->indexOf(editing) : -1;
  if (row < 0) return false;
  variations->at(row)->partVariation = text;
  return true;
}
