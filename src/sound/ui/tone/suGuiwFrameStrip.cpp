/*
 * Places the frames of a sequence as boxes along a time axis and lets the pointer pick one and
 * drag it in time. Layout writes each box into the frame itself, and drawing and hit testing read
 * it back, so a change of start times, duration or size needs a layout before either. A move sets
 * the hovered index, a press acts on that index, and further moves shift the current frame and
 * sort the list again. The current frame is kept in the edit state as a pointer, so it survives
 * the sorting that changes indexes.
 */
#include "suGuiwFrameStrip.h"

#include <algorithm>

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "suFxSet.h"
#include "suGenSequence.h"
#include "suPcmTone.h"
#include "suVoiceSetup.h"
#include "suWaveGen.h"

static const char* const kFrameStripTag = "suGuiwFrameStrip";

suGuiwFrameStrip::suGuiwFrameStrip()
    : duration(kDefaultDuration),
      settings(nullptr),
      layer(nullptr),
      frames(nullptr),
      iconImage(nullptr),
      markImage(nullptr),
      verticalMargin(0),
      leftMargin(16),
      dragging(false),
      hovered(-1),
      dragOffset(0) {}

suGuiwFrameStrip::~suGuiwFrameStrip() {}

bool suGuiwFrameStrip::attach(suVoiceSetup* state, suPcmTone* tone) {
  settings = state;
  layer = tone;
  // This points inside the tone, so the strip must be attached to another tone or to null before
  // this one is destroyed.
  frames = tone ? &tone->generators : nullptr;
  hovered = -1;
  dragging = false;
  return layout();
}

bool suGuiwFrameStrip::setImages(qoBitmap* icons, qoBitmap* mark) {
  iconImage = icons;
  markImage = mark;
  return true;
}

bool suGuiwFrameStrip::setDuration(double seconds) {
  // The axis divides by it: a tone of length 0 shows the default span.
  duration = seconds > 0.0 ? seconds : kDefaultDuration;
  return layout();
}

bool suGuiwFrameStrip::plotUsable() const {
  // The vertical margin is taken off both the width and the height. Callers test this before they
  // use the boxes or divide by the plot width.
  return rect.width - 2 * verticalMargin >= 2 && rect.height - 2 * verticalMargin >= 2;
}

int suGuiwFrameStrip::timeToX(double seconds) const {
  const int plot = rect.width - 2 * verticalMargin;
  // With left 0, margin 16, a plot of 400 and a duration of 2 seconds, 0.5 seconds lands at 16 +
  // 100 = 116.
  return rect.x + leftMargin + (int)(plot * seconds / duration);
}

double suGuiwFrameStrip::xToTime(int x) const {
  const int plot = rect.width - 2 * verticalMargin;
  if (plot < 2) return 0.0;
  // Column 116 in the same plot gives 100 x 2 / 400 = 0.5 seconds. A column left of the margin
  // gives a negative time, which the drag code holds to 0.
  return (double)(x - rect.x - leftMargin) * duration / plot;
}

int suGuiwFrameStrip::currentIndex() const {
  return settings ? indexOfFrame(settings->currentFrame()) : -1;
}

suWaveGen* suGuiwFrameStrip::frameAt(int index) const {
  return frames ? frames->at(index) : nullptr;
}

int suGuiwFrameStrip::indexOfFrame(const suWaveGen* frame) const {
  return frames && frame ? frames->indexOf(frame) : -1;
}

// The index can outlive a shortened list, so it is checked against the list before it is handed
// out.
int suGuiwFrameStrip::hoveredIndex() const { return frameAt(hovered) ? hovered : -1; }

suWaveGen* suGuiwFrameStrip::currentFrame() const { return frameAt(currentIndex()); }

bool suGuiwFrameStrip::selectIndex(int index) { return selectFrame(frameAt(index)); }

bool suGuiwFrameStrip::selectFrame(suWaveGen* frame) {
  if (!settings) {
    traceLog("E:%s:%d\n", kFrameStripTag, __LINE__);
    return false;
  }
  // A frame that is not in this list is passed on as null, so the selection is cleared instead of
  // naming a frame the strip does not show.
  return settings->setCurrentFrame(indexOfFrame(frame) >= 0 ? frame : nullptr);
}

int suGuiwFrameStrip::frameIndexAt(int x, int y) const {
  if (!frames || !plotUsable()) return -1;
  // Boxes can overlap, and drawAt paints them in list order. Searching from the end finds the one
  // painted on top.
  for (int i = frames->count() - 1; i >= 0; --i) {
    const suWaveGen* frame = frames->at(i);
    if (frame && frame->box.contains(x, y)) return i;
  }
  return -1;
}

bool suGuiwFrameStrip::frameLinks(std::vector<Link>& out) const {
  out.clear();
  if (!layer) return true;
  const int last = layer->generators.count() - 1;
  int from = 0;
  while (from <= last) {
    int first = -1, end = -1;
    const int next = layer->enabledRun(from, last, &first, &end);
    // The answer is the index where the next search starts. One that is not past from would repeat
    // the same search forever, so the walk ends there, before first is used as an index.
    if (next <= from) break;
    const suFxSet* set = layer->generators.at(first)->link();
    // The run's first frame supplies the set and the label for the whole run. A run without a set
    // gets no bar.
    if (set) out.push_back({first, end, set->name()});
    from = next;
  }
  return true;
}

int suGuiwFrameStrip::iconOf(const suWaveGen& frame) {
  // The order decides: disabled hides the second flag, and both hide the kind. Kinds start at icon
  // 3 (kind 1), so they never collide with the two fixed icons.
  if (!frame.enabled) return kIconDisabled;
  if (frame.auxFlag) return kIconSecondFlag;
  return frame.kind >= 1 && frame.kind <= suWaveGen::kDisc ? frame.kind + 2 : 0;
}

bool suGuiwFrameStrip::onLayout() {
  if (!frames) return true;
  const int side = rect.height - 2 * verticalMargin;
  for (int i = 0; i < frames->count(); ++i) {
    suWaveGen* frame = frames->at(i);
    frame->box.set(timeToX(frame->time()), rect.y + verticalMargin, side, side);
  }
  // A hovered index left from a longer list names nothing now.
  if (!frameAt(hovered)) hovered = -1;
  return true;
}

bool suGuiwFrameStrip::draw(qoDraw* target, int, int) {
  return drawAt(target, rect.x, rect.y, rect.width, rect.height);
}

bool suGuiwFrameStrip::drawAt(qoDraw* target, int, int, int, int) {
  if (!target) return false;
  static qoColorSet fallback;
  const qoColorSet& colours = owner ? *owner : fallback;
  const COLORREF base = (COLORREF)colorAddClamped(colours.sound.background, 20);
  target->fillBox(rect.x, rect.y, rect.width, rect.height, base, 0);
  if (!plotUsable()) return true;
  const int side = rect.height - 2 * verticalMargin;
  const COLORREF linkColour = colours.sound.stripLink;
  std::vector<Link> links;
  frameLinks(links);
  // The bars go down before the boxes, which are then drawn over them. For boxes at 50 and 100,
  // each 20 wide, the bar runs from 48 for 74 pixels, 2 pixels beyond the boxes at either end.
  for (const Link& link : links) {
    const suWaveGen* a = frameAt(link.from);
    const suWaveGen* b = frameAt(link.to);
    // A link naming a frame the list does not hold has nothing to span.
    if (!a || !b) continue;
    const int left = a->box.x - 2;
    const int width = b->box.x + b->box.width + 2 - left;
    const int top = a->box.y - 2;
    if (width > 0) target->fillBox(left, top, width, a->box.height + 4, linkColour, 0);
    target->textOut(left, top - 8, link.label, linkColour);
  }
  if (layer && layer->collect && markImage && markImage->width() > 0)
    target->blitCentred(rect.x, rect.y, leftMargin, rect.height, markImage, 0);
  if (!frames) return true;
  const int current = currentIndex();
  const int count = frames->count();
  for (int i = 0; i < count; ++i) {
    const suWaveGen* frame = frames->at(i);
    const qoRect& box = frame->box;
    const int icon = iconOf(*frame);
    if (iconImage && iconImage->height() > 0 && icon > 0) {
      // Cells are as wide as the image is high, so icon 3 of a 16-pixel row starts at column 48.
      // The drawn size is held to side - 2 to stay inside the outline: a side of 14 shows 12
      // pixels.
      const int cell = iconImage->height();
      const int shown = std::min(cell, side - 2);
      if (shown > 0)
        target->blit(box.x + 1, box.y + 1, iconImage, icon * cell, 0, shown, shown, 0, 0, 0);
    }
    if (frame->clipped && icon != kIconDisabled && icon != kIconSecondFlag && markImage &&
        markImage->width() > 0)
      target->blit(box.x + box.width - markImage->width(), box.y, markImage, 0, 0,
                   markImage->width(), markImage->height(), 0, 0, 0);
    target->rectangle(box.x, box.y, box.width, box.height,
                      i == current ? colours.sound.stripCurrent : colours.sound.stripFrame);
  }
  for (int i = 1; i < count; ++i) {
    const qoRect& previous = frames->at(i - 1)->box;
    const qoRect& next = frames->at(i)->box;
    // A box at 50 that is 20 wide ends at column 69, so the line starts at 72 and stops 3 short of
    // the next box. Boxes that touch or overlap get no line, and a gap under 3 pixels gets no
    // arrow head.
    const int from = previous.x + previous.width - 1 + 3;
    const int to = next.x - 3;
    const int y = previous.y + previous.height / 2;
    if (to - from > 0) target->line(from, y, to, y, colours.sound.stripConnector);
    if (to - from >= 3) target->arrowHeadH(to, y, 3, colours.sound.stripConnector);
  }
  if (const suWaveGen* frame = frameAt(hovered)) {
    const qoRect& box = frame->box;
    target->rectangle(box.x, box.y, box.width, box.height, colours.sound.stripHover);
    target->rectangle(box.x + 1, box.y + 1, box.width - 2, box.height - 2,
                      colours.sound.stripHover);
  }
  return true;
}

int suGuiwFrameStrip::onMouseDown(qoCtrlEvent* event) {
  // Too small to show boxes: nothing to pick or drag.
  if (!event || !plotUsable()) return 0;
  // The press relies on the index left by the last move and does no hit test of its own.
  suWaveGen* frame = frameAt(hovered);
  if (!frame) {
    hovered = -1;
    if (settings) settings->setCurrentFrame(nullptr);
    return kTookEmpty;
  }
  // The drag looks its frame up through the edit state at each move, so the frame has to be made
  // current first.
  selectFrame(frame);
  // This model's frame list has no update bracket: the release puts the
  // times in order (finishDrag).
  dragOffset = event->x - frame->box.x;
  dragging = true;
  event->captureMouse();
  return kTookFrame;
}

int suGuiwFrameStrip::onMouseMove(qoCtrlEvent* event) {
  if (!event) return 0;
  if (!dragging) {
    hovered = frameIndexAt(event->x, event->y);
    return hovered >= 0 ? 1 : 0;
  }
  suWaveGen* frame = currentFrame();
  // The frame went (its deleter cleared the current frame): nothing to move.
  if (!frame || !plotUsable()) return 1;
  // A press at 108 on a box at 100 gives an offset of 8, so the pointer at 130 puts the box's left
  // edge at 122. Times before 0 are held to 0.
  frame->setTime(std::max(0.0, xToTime(event->x - dragOffset)));
  // The connectors in drawAt join neighbours in list order, so the list is kept in time order
  // during the drag. The layout must follow before the hit test, which reads the boxes.
  frames->sortByStart();
  layout();
  // The re-order moved the frames' indexes: the hovered one is found again
  // under the pointer, else a press right after the drop takes whichever
  // frame now holds the old index.
  hovered = frameIndexAt(event->x, event->y);
  event->notify((WPARAM)elementId, (LPARAM)kFrameMoved);
  return 1;
}

int suGuiwFrameStrip::onMouseUp(qoCtrlEvent* event) {
  if (!dragging) return 0;
  // The drag ends even without an event; only the release of the capture needs one.
  if (event) event->releaseMouse();
  finishDrag();
  return 1;
}

bool suGuiwFrameStrip::isBusy() { return dragging; }

bool suGuiwFrameStrip::releasePresses() {
  // A drag cut short ends like a normal drop: the frame keeps the time it has reached.
  if (dragging) finishDrag();
  return true;
}

bool suGuiwFrameStrip::finishDrag() {
  dragging = false;
  // This runs once per drag and not at each move. The layout after it picks up the times it
  // leaves.
  if (frames) frames->updateTimes();
  return layout();
}
