/*
 * Shows flagged drums as a block of playable pads, with the press height setting the loudness. The
 * owner calls setup for the grid size, then load, which builds a full set of pads and places them
 * from the control's bounds. A press makes one pad the held one and starts its note, and the
 * release ends it. The held pointer refers into the pad list, so whatever rebuilds the pads or
 * drops a drum has to release it first.
 */
#include "qocGuiwDrumPads.h"

#include <new>

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoTextScan.h"
#include "qocDrumDef.h"
#include "qocDrumList.h"
#include "qocDrumPad.h"

qocGuiwDrumPads::qocGuiwDrumPads() : columns(10), rows(1), held(nullptr), captured(false) {}

qocGuiwDrumPads::~qocGuiwDrumPads() { releaseHeld(); }

bool qocGuiwDrumPads::setup(qoColorSet* style, int padColumns, int padRows) {
  setOwner(style);
  // At least one column and one row keep the width, the height and the pad count above zero.
  columns = padColumns > 0 ? padColumns : 1;
  rows = padRows > 0 ? padRows : 1;
  metrics.measureFaceAtUnitScale("ＭＳ Ｐゴシック", 10);
  return true;
}

// Gaps lie only between pads, so the last one is taken off: 10 columns have 9 gaps.
int qocGuiwDrumPads::width() { return (kPadWidth + kGap) * columns - kGap; }

int qocGuiwDrumPads::height() { return (kPadHeight + kGap) * rows - kGap; }

bool qocGuiwDrumPads::releaseHeld() {
  if (held) {
    // The note is stopped while the pad and its drum still exist. Calling this with nothing held
    // does nothing.
    held->playOff(0);
    held->state = 0;
    held = nullptr;
  }
  // Tracked apart from held, so the mouse is let go only when a press here really captured it.
  if (captured) {
    ReleaseCapture();
    captured = false;
  }
  return true;
}

bool qocGuiwDrumPads::forgetDrum(const qocDrumDef* drum) {
  if (!drum) return true;
  // The note is ended before the link is cut, since afterwards the pad no longer knows its drum.
  if (held && held->drum == drum) releaseHeld();
  return pads.unlinkDrum(drum);
}

bool qocGuiwDrumPads::load(qocDrumList* list) {
  // Must come before deleteAll, or held would point at a deleted pad.
  releaseHeld();
  pads.deleteAll();
  const int capacity = columns * rows;
  // Drums are taken in list order until the pads are full: with 10 pads and 12 flagged drums the
  // last two get none.
  for (int i = 0; list && i < list->count() && pads.count() < capacity; ++i) {
    qocDrumDef* drum = list->at(i);
    if (!drum || !drum->flagB) continue;
    qocDrumPad* pad = new (std::nothrow) qocDrumPad();
    // A pad that can't be appended is deleted here, as the list hasn't taken it.
    if (!pad || !pads.append(pad)) {
      delete pad;
      traceLog("E:%s:%d\n", "qocGuiwDrumPads", 1);
      return false;
    }
    pad->drum = drum;
  }
  // Fills up with pads that have no drum: 3 flagged drums out of 10 leave 7 that read OFF and
  // don't react to presses.
  while (pads.count() < capacity) {
    qocDrumPad* pad = new (std::nothrow) qocDrumPad();
    if (!pad || !pads.append(pad)) {
      delete pad;
      traceLog("E:%s:%d\n", "qocGuiwDrumPads", 2);
      return false;
    }
  }
  return layoutPads();
}

bool qocGuiwDrumPads::setBounds(int x, int y, int w, int h) {
  // The bounds are stored first because layoutPads starts from them.
  qoCtrl::setBounds(x, y, w, h);
  return layoutPads();
}

bool qocGuiwDrumPads::layoutPads() {
  // With two columns the third pad would start after two pads and two gaps, past a width of two
  // pads and one gap, so it wraps.
  int x = rect.x, y = rect.y;
  for (int i = 0; i < pads.count(); ++i) {
    // A pad that would start at or past the right edge opens a new row.
    if (i > 0 && x >= rect.x + width()) {
      x = rect.x;
      y += kPadHeight + kGap;
    }
    pads.at(i)->rect.set(x, y, kPadWidth, kPadHeight);
    x += kPadWidth + kGap;
  }
  return true;
}

qoRect qocGuiwDrumPads::buttonOf(const qocDrumPad* pad) {
  qoRect button;
  if (pad)
    button.set(pad->rect.x + (kPadWidth - kButtonWidth) / 2, pad->rect.y + 2 * kGap, kButtonWidth,
               kButtonHeight);
  return button;
}

int qocGuiwDrumPads::velocityAt(int y, int buttonTop) {
  // Scales the distance from the top of the button: halfway down gives 63, the bottom edge 127.
  // The top would give 0, which in MIDI means note off, so it is raised to 1.
  int velocity = (y - buttonTop) * 127 / kButtonHeight;
  if (velocity < 1) velocity = 1;
  if (velocity > 127) velocity = 127;
  return velocity;
}

qoStr qocGuiwDrumPads::padText(const qocDrumPad* pad) {
  if (!pad || !pad->drum) return qoStr("OFF");
  return metrics.fitText(pad->drum->name, kPadWidth);
}

bool qocGuiwDrumPads::draw(qoDraw* target, int originX, int originY) {
  return drawAt(target, rect.x - originX, rect.y - originY, rect.width, rect.height);
}

bool qocGuiwDrumPads::drawAt(qoDraw* d, int x, int y, int w, int h) {
  if (!d) return false;
  // Pad positions are stored in the control's own coordinates, and this shift moves them to
  // wherever the caller draws.
  const int dx = x - rect.x, dy = y - rect.y;
  const COLORREF background = owner ? owner->colour(1) : 0xE0E0E0;
  const COLORREF highlight = owner ? owner->fieldColour(qoColorSet::kSoundHighlight) : 0xFA7832;
  const COLORREF text = owner ? owner->fieldColour(qoColorSet::kSoundLabelText) : 0;
  d->fillBox(x, y, w, h, background, 0);
  for (int i = 0; i < pads.count(); ++i) {
    qocDrumPad* pad = pads.at(i);
    const qoRect button = buttonOf(pad);
    const int bx = button.x + dx, by = button.y + dy;
    const bool flat = pad == held || !pad->drum;
    if (owner) owner->drawButtonLarge(d, bx, by, button.width, button.height, 0, 0, flat, flat);
    // Read once, so the test and the colour below use the same level.
    const double level = pad->drum ? pad->drum->meter.level.load() : 0.0;
    if (level > 0) {
      // A harder, more recent hit shows a stronger colour.
      const int c = (int)(level * 255);
      d->fillBox(bx + 4, by + 4, button.width - 8, button.height - 8,
                 colorAddClamped(highlight, 255 - c), 0);
    }
    d->drawTextLine(pad->rect.x + dx, pad->rect.y + dy + kPadHeight - kNameHeight, kPadWidth,
                    kNameHeight, padText(pad), text, 4);
  }
  return true;
}

int qocGuiwDrumPads::onMouseDown(qoCtrlEvent* event) {
  // While a pad is held a second press is taken but starts no note, so there is never more than
  // one to stop.
  if (!event || held) return held ? 1 : 0;
  for (int i = 0; i < pads.count(); ++i) {
    qocDrumPad* pad = pads.at(i);
    if (!pad->drum) continue;
    const qoRect button = buttonOf(pad);
    // Edges included: the bottom edge is the loudest press.
    if (event->x < button.x || event->x > button.x + button.width || event->y < button.y ||
        event->y > button.y + button.height)
      continue;
    held = pad;
    pad->state = 1;
    // With the mouse captured the release arrives here even when the pointer has left the pad, so
    // the note still ends.
    captured = event->captureMouse();
    pad->playOn(velocityAt(event->y, button.y));
    return 1;
  }
  return 0;
}

int qocGuiwDrumPads::onMouseUp(qoCtrlEvent* event) {
  // Answers 0 when no pad is held, which lets the caller offer the release to other controls.
  if (!held) return 0;
  held->playOff(0);
  held->state = 0;
  held = nullptr;
  if (captured) {
    // The capture was taken through an event and is given back the same way when there is one.
    if (event)
      event->releaseMouse();
    else
      ReleaseCapture();
    captured = false;
  }
  return 1;
}
