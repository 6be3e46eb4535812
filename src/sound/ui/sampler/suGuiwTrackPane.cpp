/*
 * Wraps a waveform view in a control that can keep a strip free at its left edge for harmonic
 * ticks and an indicator. Bounds, drawing, pointer and wheel pass through to the view, and a press
 * it does not take may still hit the indicator. placeView divides the rectangle and is run by
 * setBounds and setStripWidth alone. An image or active flag set afterwards therefore leaves the
 * indicator's rectangle as it was until one of these is called again.
 */
#include "suGuiwTrackPane.h"

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoTrace.h"

namespace {

const char* const kTrackPaneTag = "suGuiwTrackPane";

COLORREF suGuiwTrackPaneColour(qoColorSet* owner, int field, COLORREF fallback) {
  return owner ? owner->fieldColour(field) : fallback;
}

}  // namespace

suGuiwTrackPane::suGuiwTrackPane() : m_strip(20), m_fundamental(440.0), m_top(22050.0) {
  view.setId(kViewId);
  resetIndicator(1);
}

suGuiwTrackPane::~suGuiwTrackPane() {}

bool suGuiwTrackPane::drawIndicator(qoDraw* dc, int slot) {
  if (!validSlot(slot)) return false;
  if (!dc) {
    traceLog("E:%s:%d\n", kTrackPaneTag, __LINE__);
    return false;
  }
  const Slot& s = m_slots[slot];
  // A slot without an image counts as drawn, and its highlight is not painted either.
  if (!s.image) return true;
  const qoRect& r = s.rect;
  if (s.highlight) {
    // The fill takes right and bottom edges, the frame below takes width and height: a slot at 10,
    // 10 of size 20 by 16 gives a box ending at 30, 26.
    const RECT box{r.x, r.y, r.x + r.width, r.y + r.height};
    dc->fillRect(box, suGuiwTrackPaneColour(owner, qoColorSet::kSoundChosenFill, 0x5A5A5A));
    dc->rectangle(r.x, r.y, r.width, r.height,
                  suGuiwTrackPaneColour(owner, qoColorSet::kSoundChosenFrame, 0x6E6E6E));
  }
  // Keyed: the image's key colour lets the strip show through.
  return dc->blitCentred(r.x, r.y, r.width, r.height, s.image, 100);
}

bool suGuiwTrackPane::indicatorHit(int slot, int x, int y) {
  if (!validSlot(slot)) return false;
  const Slot& s = m_slots[slot];
  return s.active && s.rect.contains(x, y);
}

bool suGuiwTrackPane::setSplit(int waveform, int gap) { return view.setSplitHeights(waveform, gap); }

bool suGuiwTrackPane::setFrequencies(double fundamental, double top) {
  m_fundamental = fundamental;
  m_top = top;
  return true;
}

bool suGuiwTrackPane::resetIndicator(int slot) {
  if (!validSlot(slot)) return false;
  Slot& s = m_slots[slot];
  // The slot's rectangle and the view's lower panel are left as they are.
  s.image = nullptr;
  s.active = false;
  s.highlight = false;
  return true;
}

bool suGuiwTrackPane::setIndicatorImage(int slot, qoBitmap* image) {
  if (!validSlot(slot)) return false;
  m_slots[slot].image = image;
  return true;
}

qoBitmap* suGuiwTrackPane::indicatorImage(int slot) {
  return validSlot(slot) ? m_slots[slot].image : nullptr;
}

bool suGuiwTrackPane::setIndicatorActive(int slot, bool on) {
  if (!validSlot(slot)) return false;
  m_slots[slot].active = on;
  if (slot == 1) view.setLowerPanelShown(on);
  return true;
}

bool suGuiwTrackPane::indicatorActive(int slot) { return validSlot(slot) && m_slots[slot].active; }

bool suGuiwTrackPane::setIndicatorHighlight(int slot, bool on) {
  if (!validSlot(slot)) return false;
  m_slots[slot].highlight = on;
  return true;
}

bool suGuiwTrackPane::indicatorHighlight(int slot) {
  return validSlot(slot) && m_slots[slot].highlight;
}

bool suGuiwTrackPane::setIndicatorRect(int slot, int x, int y, int w, int h) {
  if (!validSlot(slot)) return false;
  m_slots[slot].rect.set(x, y, w, h);
  return true;
}

qoRect suGuiwTrackPane::indicatorRect(int slot) {
  return validSlot(slot) ? m_slots[slot].rect : qoRect();
}

bool suGuiwTrackPane::setStripWidth(int pixels) {
  m_strip = pixels > 0 ? pixels : 0;
  return placeView();
}

bool suGuiwTrackPane::setOwner(qoColorSet* colours) {
  qoCtrl::setOwner(colours);
  return view.setOwner(colours);
}

bool suGuiwTrackPane::setBounds(int x, int y, int w, int h) {
  rect.set(x, y, w, h);
  return placeView();
}

bool suGuiwTrackPane::setRect(const qoRect& r) { return setBounds(r.x, r.y, r.width, r.height); }

bool suGuiwTrackPane::placeView() {
  // A strip wider than the pane leaves the view no width rather than a
  // negative one.
  const int strip = m_strip < rect.width ? m_strip : rect.width;
  // With a pane 100 wide and a strip of 120, the strip counts as 100 here and the view gets a
  // width of 0 at the right edge.
  view.setBounds(rect.x + strip, rect.y, rect.width - strip, rect.height);
  Slot& s = m_slots[1];
  // Slot 1 is placed only while it is active and has an image, and this replaces a rectangle given
  // through setIndicatorRect. A strip of 20 and an image 12 wide give an offset of 4; an image
  // wider than the strip sticks out equally on both sides.
  if (m_strip > 0 && s.image && s.active) {
    const int w = s.image->width();
    const int h = s.image->height();
    s.rect.set(rect.x + (m_strip - w) / 2, rect.y, w, h);
  }
  return true;
}

// The origin is ignored, as drawAt ignores its position and size: both draw at the stored
// rectangle.
bool suGuiwTrackPane::draw(qoDraw* dc, int, int) { return drawAt(dc, rect.x, rect.y, rect.width, rect.height); }

bool suGuiwTrackPane::drawAt(qoDraw* dc, int, int, int, int) {
  if (!dc) {
    traceLog("E:%s:%d\n", kTrackPaneTag, __LINE__);
    return false;
  }
  // The pane draws where it lies, as the sound windows draw their
  // controls onto the window's own surface.
  view.drawBackground(dc);
  view.drawContent(dc);
  view.draw(dc);
  if (m_strip > 0) {
    // Drawn after the view so that the view does not paint over the ticks; the indicator comes
    // last and lies on top.
    view.drawHarmonicTicks(dc, m_fundamental, m_top,
                           suGuiwTrackPaneColour(owner, qoColorSet::kSoundMark, 0x828282));
    if (m_slots[1].active) drawIndicator(dc, 1);
  }
  return true;
}

int suGuiwTrackPane::onMouseDown(qoCtrlEvent* event) {
  if (!event) {
    traceLog("E:%s:%d\n", kTrackPaneTag, __LINE__);
    return 0;
  }
  // Presses inside the strip never reach the view. To the right of it the view's nonzero code ends
  // the matter, while 0 lets the indicator be tested, which matters when its rectangle reaches
  // beyond the strip.
  if (event->x >= rect.x + m_strip) {
    const int code = view.onMouseDown(event);
    if (code != 0) return code;
  }
  if (!indicatorHit(1, event->x, event->y)) return 0;
  event->notify((WPARAM)elementId, (LPARAM)kIndicatorPressed);
  return kIndicatorPressed;
}

// Passed on wherever the pointer is, the strip included, so that a drag begun in the view can
// continue over it.
int suGuiwTrackPane::onMouseMove(qoCtrlEvent* event) { return view.onMouseMove(event); }

int suGuiwTrackPane::onMouseUp(qoCtrlEvent* event) { return view.onMouseUp(event); }

int suGuiwTrackPane::scrollTo(int steps) { return view.scrollTo(steps); }

bool suGuiwTrackPane::setReadOnly(bool on) {
  qoCtrl::setReadOnly(on);
  return view.setReadOnly(on);
}
