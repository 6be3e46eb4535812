/*
 * Supplies the neutral behaviour that concrete entries override, plus two drawing helpers for
 * them. Derived classes call reset and copyFrom here before handling their own fields. The helpers
 * work from stored state: centred text is placed by rect, so the layout must have set it, and the
 * shades come from owner, with grey standing in until one is set.
 */
#include "qocUserMenuEntry.h"

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoStr.h"

// The panel colour of a colour set is its base colour.
static const int kPanelColour = 1;

qocUserMenuEntry::qocUserMenuEntry(int entryKind) : kind(entryKind), visible(true), owner(nullptr) {}

qocUserMenuEntry::~qocUserMenuEntry() {}

bool qocUserMenuEntry::reset() {
  visible = true;
  owner = nullptr;
  rect.set(0, 0, 0, 0);
  return true;
}

bool qocUserMenuEntry::copyFrom(const qocUserMenuEntry* other) {
  if (!other) return reset();
  rect = other->rect;
  owner = other->owner;
  return true;
}

bool qocUserMenuEntry::setVisible(bool shown) {
  visible = shown;
  return true;
}

bool qocUserMenuEntry::setOwner(qoColorSet* colours) {
  owner = colours;
  return true;
}

int qocUserMenuEntry::preferredWidth(qoDraw*, int) {
  return 0;
}

bool qocUserMenuEntry::draw(qoDraw*, COLORREF) {
  return true;
}

int qocUserMenuEntry::click(qocUserMenuEvent&) {
  return 0;
}

bool qocUserMenuEntry::drawCentredText(qoDraw* d, const char* text, COLORREF colour) {
  if (!d) return false;
  qoSize size = d->textSize(text);
  int top = rect.y + (rect.height - size.height) / 2 + 1;
  // Vertical anchor 0: the top at the given y.
  return d->textAnchored(rect.x + rect.width / 2, top, text, colour, 4, 0);
}

// RGB keeps only the low byte of a channel, so without the clamp 300 would wrap round to 44.
static int clampChannel(int value) {
  return value < 0 ? 0 : value > 255 ? 255 : value;
}

void qocUserMenuEntry::shades(int amount, COLORREF& light, COLORREF& dark) const {
  COLORREF base = owner ? owner->colour(kPanelColour) : RGB(128, 128, 128);
  int r = GetRValue(base), g = GetGValue(base), b = GetBValue(base);
  // For a base of (200, 128, 30) and amount 80, light is (255, 208, 110) and dark is (120, 48, 0).
  light = RGB(clampChannel(r + amount), clampChannel(g + amount), clampChannel(b + amount));
  dark = RGB(clampChannel(r - amount), clampChannel(g - amount), clampChannel(b - amount));
}
