/*
 * Shows the channels of one port as a grid of cells and lets a press choose one. setModule comes
 * first: it looks up the rack module by the chosen reference's name and fills the usage table that
 * preselect, chosenSlot and drawAt read. The choice is kept in chosen->channel, so preselect and a
 * press write straight into the dialog's reference. drawAt repeats the arithmetic of cellRect, so
 * a change to the cell layout has to be made in both.
 */
#include "qocChannelGrid.h"

#include <cstdio>

#include "muiSlotMidi.h"
#include "qoColorSet.h"
#include "qoDraw.h"
#include "qocModuleInstRef.h"
#include "qocPortChannelSlot.h"
#include "qocScore.h"
#include "suRack.h"

static const int kChannelGridColumns = 8;
static const int kChannelGridCells = 16;
// Colour numbers of the panel style.
static const int kChannelGridBackground = 1;
static const int kChannelGridText = 7;
static const int kChannelGridDisabledText = 8;

qocChannelGrid::qocChannelGrid() : chosen(nullptr), module(nullptr) {}

qocChannelGrid::~qocChannelGrid() = default;

int qocChannelGrid::gridWidth() const {
  return kChannelGridColumns * kCellWidth + (kChannelGridColumns - 1) * kGap + 2 * kMargin;
}

int qocChannelGrid::gridHeight() const { return kGap + 2 * kCellHeight + 2 * kMargin; }

bool qocChannelGrid::cellRect(int index, int& x, int& y, int& w, int& h) const {
  if (index < 0 || index >= kChannelGridCells) return false;
  // Index 9 is column 1 of row 1: 8 + 32 = 40 pixels right of the control's corner and 8 + 24 = 32
  // below it.
  x = rect.x + kMargin + (index % kChannelGridColumns) * (kCellWidth + kGap);
  y = rect.y + kMargin + (index / kChannelGridColumns) * (kCellHeight + kGap);
  w = kCellWidth;
  h = kCellHeight;
  return true;
}

// Gap pixels belong to no cell: across, cell 0 covers offsets 8 to 37, 38 and 39 miss, and cell 1
// starts at 40.
int qocChannelGrid::cellAt(int px, int py) const {
  for (int i = 0; i < kChannelGridCells; ++i) {
    int x, y, w, h;
    cellRect(i, x, y, w, h);
    if (px >= x && px < x + w && py >= y && py < y + h) return i;
  }
  return -1;
}

// Has to run again when the chosen reference gets another module name, because module and usage
// are looked up here and then kept.
bool qocChannelGrid::setModule() {
  suRack* rack = suRack::instance();
  module = rack && chosen ? rack->findModule(chosen->name) : nullptr;
  qocScore* score = qocScore::instance();
  if (score && chosen) {
    score->fillPortChannels(usage, chosen->name);
  } else {
    // Old entries would otherwise show another module's channels as used.
    usage.deleteAll();
  }
  return true;
}

bool qocChannelGrid::preselect(int rule) {
  if (!module || !chosen) return true;
  qocPortChannelSlot* slot = nullptr;
  if (module->sourceKind == 1) {
    if (rule == 1) slot = usage.findPortFree(chosen->port);
    if (rule == 2) slot = usage.firstDrum();
  }
  chosen->channel = slot ? slot->channel : 0;
  return true;
}

qocPortChannelSlot* qocChannelGrid::chosenSlot() const {
  if (!chosen || chosen->channel < 0 || chosen->channel >= qocPortChannelList::kChannels) return nullptr;
  return usage.slotAt(chosen->port, chosen->channel);
}

bool qocChannelGrid::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw) return false;
  COLORREF background = owner ? owner->colour(kChannelGridBackground) : RGB(212, 208, 200);
  draw->fillBox(x, y, w, h, background, 0);
  drawFrame(draw, x, y, w, h, background, background);
  char number[8];
  for (int i = 0; i < kChannelGridCells; ++i) {
    int cx = x + kMargin + (i % kChannelGridColumns) * (kCellWidth + kGap);
    int cy = y + kMargin + (i / kChannelGridColumns) * (kCellHeight + kGap);
    COLORREF fill = kFreeColour;
    if (module && chosen) {
      qocPortChannelSlot* slot =
          chosen->port >= 0 ? usage.slotAt(chosen->port, i) : nullptr;
      if (slot && slot->inUse) fill = kUsedColour;
      // Tested after the use check, so a chosen channel that is also in use gets the chosen
      // colour.
      if (chosen->channel == i) fill = kChosenColour;
    }
    draw->fillBox(cx, cy, kCellWidth, kCellHeight, fill, 0);
    COLORREF text = owner ? owner->colour(module ? kChannelGridText : kChannelGridDisabledText)
                          : RGB(0, 0, 0);
    snprintf(number, sizeof number, "%02d", i + 1);
    // Centred in the cell less its inset, which keeps the same centre.
    draw->textAnchored(cx + kCellWidth / 2, cy + kCellHeight / 2, qoStr(number), text, 4, 4);
  }
  return true;
}

int qocChannelGrid::onMouseDown(qoCtrlEvent* event) {
  if (!event || !module || !chosen) return 0;
  int index = cellAt(event->x, event->y);
  if (index < 0) return 0;
  // Stored before the notification, so a handler already finds the new channel in chosen. A double
  // click sends 8 first, then 1.
  chosen->channel = index;
  event->notify((WPARAM)elementId, (LPARAM)8);
  if (event->doubleClick) event->notify((WPARAM)elementId, (LPARAM)1);
  return 1;
}
