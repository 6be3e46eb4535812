/*
 * Lays out, draws and hit-tests a row of icon buttons cut from one strip. onLayout gives each
 * button its area, which drawing and buttonAt then read, so a change of buttons, icon size or
 * spacing needs another layout to take full effect. A press only reports the button's id; the
 * checked and greyed flags are set from outside and affect the drawing alone.
 */
#include "suGuiwIconBar.h"

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "suGuiwControl.h"

suGuiwIconBarItem::suGuiwIconBarItem()
    : id(-1), iconIndex(0), checked(false), greyed(false) {}

suGuiwIconBar::suGuiwIconBar()
    : gap(0),
      verticalMargin(0),
      iconInset(2),
      iconWidth(20),
      iconHeight(20),
      strip(nullptr),
      iconsPerRow(0) {
  kind = suGuiwControl::kKindIconBar;
}

bool suGuiwIconBar::setup(qoColorSet* owner, qoBitmap* image, int width, int height, int inset,
                          int spacing, int margin) {
  setOwner(owner);
  setStrip(image, width, height);
  return setSpacing(inset, spacing, margin);
}

bool suGuiwIconBar::setStrip(qoBitmap* image, int width, int height) {
  strip = image;
  iconWidth = width;
  iconHeight = height;
  // A result of 0 also tells drawAt to skip the icons, which keeps its division and remainder by
  // this value valid.
  iconsPerRow = strip && iconWidth > 0 ? strip->width() / iconWidth : 0;
  return true;
}

bool suGuiwIconBar::setSpacing(int inset, int spacing, int margin) {
  iconInset = inset;
  gap = spacing;
  verticalMargin = margin;
  return true;
}

bool suGuiwIconBar::clear() {
  buttons.clear();
  return true;
}

// The returned pointer stays good while more buttons are added, since the vector moves only the
// unique_ptrs; clear destroys the button.
suGuiwIconBarItem* suGuiwIconBar::add(int id, int iconIndex, qoStr text) {
  std::unique_ptr<suGuiwIconBarItem> item(new suGuiwIconBarItem);
  item->id = id;
  item->iconIndex = iconIndex;
  item->text = text;
  buttons.push_back(std::move(item));
  return buttons.back().get();
}

int suGuiwIconBar::indexOf(int id) {
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]->id == id) return (int)i;
  return -1;
}

suGuiwIconBarItem* suGuiwIconBar::button(int id) {
  int i = indexOf(id);
  return i < 0 ? nullptr : buttons[i].get();
}

bool suGuiwIconBar::setGreyed(int id, bool on) {
  suGuiwIconBarItem* item = button(id);
  if (!item) return false;
  item->greyed = on;
  return true;
}

bool suGuiwIconBar::setAllGreyed(bool on) {
  for (auto& item : buttons) item->greyed = on;
  return true;
}

bool suGuiwIconBar::setChecked(int id, bool on) {
  suGuiwIconBarItem* item = button(id);
  if (!item) return false;
  item->checked = on;
  return true;
}

bool suGuiwIconBar::isChecked(int id) {
  suGuiwIconBarItem* item = button(id);
  return item && item->checked;
}

bool suGuiwIconBar::uncheckAll() {
  for (auto& item : buttons) item->checked = false;
  return true;
}

int suGuiwIconBar::buttonAt(qoCtrlEvent* event) {
  if (!event) return 0;
  for (auto& item : buttons)
    if (item->area.contains(event->x, event->y)) return item->id;
  // 0 means no button, so a button whose own id is 0 is drawn but its press counts as a miss.
  return 0;
}

int suGuiwIconBar::preferredWidth(qoDraw*) {
  // With 20 pixel icons, an inset of 2, a gap of 3 and 4 buttons this is (20 + 4 + 3) x 4 + 3 =
  // 111, the same width onLayout arrives at.
  return (iconWidth + 2 * iconInset + gap) * (int)buttons.size() + gap;
}

int suGuiwIconBar::preferredHeight(qoDraw*) { return iconHeight + 2 * verticalMargin; }

bool suGuiwIconBar::onLayout() {
  int side = iconWidth + 2 * iconInset;
  int x = rect.x + gap;
  // Centres the buttons in the bar's height. With a height of 30, no margin, 20 pixel icons and an
  // inset of 2, the top is (30 - 20 - 4) / 2 = 3 pixels down.
  int y = rect.y + verticalMargin + (rect.height - iconHeight - 2 * iconInset) / 2;
  for (auto& item : buttons) {
    item->area.set(x, y, side, iconHeight + 2 * iconInset);
    x += side + gap;
  }
  rect.width = x - rect.x;
  return true;
}

bool suGuiwIconBar::draw(qoDraw* draw, int, int) {
  return drawAt(draw, rect.x, rect.y, rect.width, rect.height);
}

bool suGuiwIconBar::drawAt(qoDraw* draw, int, int, int, int) {
  if (!draw) return false;
  COLORREF fill = suGuiwControl::colour(this, qoColorSet::kSoundChosenFill);
  COLORREF frame = suGuiwControl::colour(this, qoColorSet::kSoundChosenFrame);
  COLORREF silhouette = suGuiwControl::colour(this, qoColorSet::kSoundDisabled);
  for (auto& item : buttons) {
    const qoRect& a = item->area;
    if (item->checked) {
      // The fill stays one pixel inside the frame, and both come before the icon so that it is
      // drawn over them.
      draw->fillBox(a.x + 1, a.y + 1, a.width - 2, a.height - 2, fill, 0);
      draw->roundFrame3dSmall(a.x, a.y, a.width, a.height, frame, 0);
    }
    // No icon without a strip that holds one whole icon a row.
    if (!strip || iconsPerRow <= 0 || iconHeight <= 0 || item->iconIndex < 0) continue;
    // With 5 icons of 20 x 20 a row, index 7 is column 2 of row 1, so the cut starts at (40, 20).
    int sx = (item->iconIndex % iconsPerRow) * iconWidth;
    int sy = (item->iconIndex / iconsPerRow) * iconHeight;
    // Greyed changes only the look; onMouseDown does not test it, so such a button still posts its
    // id.
    if (item->greyed || disabled) {
      draw->blit(a.x + iconInset, a.y + iconInset, strip, sx, sy, iconWidth, iconHeight, 105, 0,
                 (int)silhouette);
    } else {
      draw->blit(a.x + iconInset, a.y + iconInset, strip, sx, sy, iconWidth, iconHeight, 100, 0,
                 0);
    }
  }
  return true;
}

int suGuiwIconBar::onMouseDown(qoCtrlEvent* event) {
  int id = buttonAt(event);
  // buttonAt answers 0 for a null event, so the event can be used whenever the id is not 0.
  if (id != 0) event->notify((WPARAM)id, (LPARAM)0);
  return id;
}
