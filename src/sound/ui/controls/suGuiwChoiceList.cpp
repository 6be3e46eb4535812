/*
 * Lays out, draws and hit-tests a row of icon cells, with a one-of-many and an independent-choice
 * variant. onLayout stores each cell's area, and drawing and presses both read those areas, so
 * cells added or resized later need another layout before they show and react in the right place.
 * A press finds the cell by point and hands its id to choosePressed, the step the one-of-many
 * variant overrides, and then the window is notified.
 */
#include "suGuiwChoiceList.h"

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "suGuiwControl.h"

suGuiwChoiceItem::suGuiwChoiceItem() : id(-1), iconIndex(0), chosen(false), greyed(false) {}

suGuiwChoiceList::suGuiwChoiceList()
    : iconSize(16),
      cellWidth(20),
      cellHeight(20),
      textRowHeight(18),
      marginX(0),
      marginY(0),
      showTexts(false),
      fillBackground(false),
      strip(nullptr),
      iconsPerRow(0) {
  kind = suGuiwControl::kKindChoice;
}

bool suGuiwChoiceList::setOwner(qoColorSet* colours) {
  qoCtrl::setOwner(colours);
  // image() reads the control's owner, so the base call has to come first.
  return setStrip(suGuiwControl::image(this, qoColorSet::kSoundIconStrip));
}

bool suGuiwChoiceList::setCellSize(int size, int extra) {
  iconSize = size;
  cellWidth = size + extra;
  cellHeight = size + extra;
  // The strip is cut by the new size from now on.
  return setStrip(strip);
}

bool suGuiwChoiceList::setStrip(qoBitmap* image) {
  strip = image;
  // The size test guards the division. A strip 100 wide with 16 pixel icons gives 6 a row; the
  // last 4 pixels are not used.
  iconsPerRow = strip && iconSize > 0 ? strip->width() / iconSize : 0;
  return true;
}

bool suGuiwChoiceList::setMarginX(int n) {
  marginX = n;
  return true;
}

bool suGuiwChoiceList::setMarginY(int n) {
  marginY = n;
  return true;
}

bool suGuiwChoiceList::clear() {
  // Destroys the cells, so pointers taken from add or cell must not be used afterwards.
  cells.clear();
  return true;
}

// The returned pointer stays good while further cells are added, because the vector moves only the
// unique_ptrs and not the cells. The new cell gets its area at the next onLayout.
suGuiwChoiceItem* suGuiwChoiceList::add(int id, qoStr text, int iconIndex) {
  std::unique_ptr<suGuiwChoiceItem> item(new suGuiwChoiceItem);
  item->id = id;
  item->text = text;
  item->iconIndex = iconIndex;
  cells.push_back(std::move(item));
  return cells.back().get();
}

int suGuiwChoiceList::indexOf(int id) {
  for (size_t i = 0; i < cells.size(); ++i)
    if (cells[i]->id == id) return (int)i;
  return -1;
}

suGuiwChoiceItem* suGuiwChoiceList::cell(int id) {
  int i = indexOf(id);
  return i < 0 ? nullptr : cells[i].get();
}

bool suGuiwChoiceList::uncheckAll() {
  for (auto& item : cells) item->chosen = false;
  return true;
}

bool suGuiwChoiceList::setChosen(int id, bool on) {
  suGuiwChoiceItem* item = cell(id);
  if (!item) return false;
  item->chosen = on;
  return true;
}

bool suGuiwChoiceList::isChosen(int id) {
  suGuiwChoiceItem* item = cell(id);
  return item && item->chosen;
}

bool suGuiwChoiceList::setGreyed(int id, bool on) {
  suGuiwChoiceItem* item = cell(id);
  if (!item) return false;
  item->greyed = on;
  return true;
}

bool suGuiwChoiceList::setAllGreyed(bool on) {
  for (auto& item : cells) item->greyed = on;
  return true;
}

bool suGuiwChoiceList::size(int& width, int& height) {
  // preferredWidth does not use its draw argument, so null is enough here.
  width = preferredWidth(nullptr);
  height = cellHeight + (showTexts ? textRowHeight : 0) + 2 * marginY;
  return true;
}

int suGuiwChoiceList::preferredWidth(qoDraw*) {
  return (int)cells.size() * cellWidth + 2 * marginX;
}

bool suGuiwChoiceList::onLayout() {
  int x = rect.x + marginX;
  for (auto& item : cells) {
    // The area covers the icon cell only. The text row lies below it, so a press on the text does
    // not reach the cell. With cells 20 wide and a margin of 2, the left edges fall at rect.x + 2,
    // + 24 and + 46.
    item->area.set(x, rect.y + marginY, cellWidth, cellHeight);
    x += cellWidth + marginX;
  }
  rect.width = (int)cells.size() * (cellWidth + marginX);
  rect.height = cellHeight + 2 * marginY + (showTexts ? textRowHeight : 0);
  return true;
}

bool suGuiwChoiceList::draw(qoDraw* draw) {
  if (!draw) return false;
  if (fillBackground)
    draw->fillBox(rect.x, rect.y, rect.width, rect.height,
                  suGuiwControl::colour(this, qoColorSet::kSoundBackground), 0);
  for (auto& item : cells) {
    const qoRect& a = item->area;
    drawCell(draw, a.x, a.y, a.width, a.height, *item);
  }
  return true;
}

bool suGuiwChoiceList::draw(qoDraw* target, int, int) { return draw(target); }

bool suGuiwChoiceList::drawAt(qoDraw* target, int, int, int, int) { return draw(target); }

bool suGuiwChoiceList::drawCell(qoDraw* draw, int x, int y, int width, int,
                                const suGuiwChoiceItem& item) {
  if (!draw) return false;
  // A 16 pixel icon in a 20 pixel cell leaves 2 pixels on each side. The chosen fill reaches 1
  // pixel beyond the icon and the frame 2, so at the default sizes the frame just fills the cell.
  // Both are painted before the icon so that it stays on top.
  int ix = x + (width - iconSize) / 2;
  int iy = y + (cellHeight - iconSize) / 2;
  if (item.chosen) {
    draw->fillBox(ix - 1, iy - 1, iconSize + 2, iconSize + 2,
                  suGuiwControl::colour(this, qoColorSet::kSoundChosenFill), 0);
    draw->roundFrame3dSmall(ix - 2, iy - 2, iconSize + 4, iconSize + 4,
                            suGuiwControl::colour(this, qoColorSet::kSoundChosenFrame), 0);
  }
  // No icon without a strip that holds one whole icon a row.
  if (strip && iconsPerRow > 0 && item.iconIndex >= 0) {
    // With 6 icons of 16 pixels a row, index 8 is column 2 of row 1, so the cut starts at (32,
    // 16).
    int sx = (item.iconIndex % iconsPerRow) * iconSize;
    int sy = (item.iconIndex / iconsPerRow) * iconSize;
    if (disabled || item.greyed) {
      draw->blit(ix, iy, strip, sx, sy, iconSize, iconSize, 101, 50, 0);
    } else {
      draw->blit(ix, iy, strip, sx, sy, iconSize, iconSize, 100, 0, 0);
    }
  }
  if (showTexts) {
    qoSize extent = draw->textSize(item.text);
    // Only a disabled row changes the text colour; a greyed cell in an enabled row keeps the
    // normal one.
    COLORREF colour = suGuiwControl::colour(
        this, disabled ? qoColorSet::kSoundItemTextDisabled : qoColorSet::kSoundItemText);
    draw->textOut(x + (width - extent.width) / 2,
                  y + cellHeight + (textRowHeight - extent.height) / 2, item.text, colour);
  }
  return true;
}

int suGuiwChoiceList::onMouseDown(qoCtrlEvent* event) {
  if (!event || disabled) return 0;
  for (auto& item : cells) {
    if (item->greyed || !item->area.contains(event->x, event->y)) continue;
    int id = item->id;
    // The flags are updated before the notification, so a window that reads them in response finds
    // the new choice. The loop is left right after it and does not touch the cells again.
    choosePressed(id);
    event->notify((WPARAM)id, (LPARAM)suGuiwControl::kPressed);
    return suGuiwControl::kPressed;
  }
  return 0;
}

bool suGuiwChoiceList::choosePressed(int id) { return flip(id); }

bool suGuiwChoiceList::flip(int id) {
  suGuiwChoiceItem* item = cell(id);
  if (!item) return false;
  item->chosen = !item->chosen;
  return true;
}

bool suGuiwChoiceOne::chooseOnly(int id) {
  // The row is cleared before the lookup, so an unknown id ends with no cell chosen.
  uncheckAll();
  return setChosen(id, true);
}

int suGuiwChoiceOne::chosenId() {
  for (auto& item : cells)
    if (item->chosen) return item->id;
  return -1;
}

bool suGuiwChoiceOne::choosePressed(int id) { return chooseOnly(id); }

suGuiwChoiceMany::suGuiwChoiceMany() { marginX = 2; }

bool suGuiwChoiceMany::toggle(int id) { return flip(id); }
