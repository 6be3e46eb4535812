#pragma once
// The item strip: the time strip over the filter frame editor. One numbered
// box per filter frame of a layer's list, placed at the frame's start time
// and joined to the next by an arrow. A click on a box makes its frame the
// edit state's current filter frame, a drag moves the frame's start, a
// click on empty space clears the current filter frame. Codes posted with
// the control's id: 1 the current frame's time changed or a drag ended,
// 2 a box was pressed, 3 empty space was pressed.
//
// The tone's edit state is suVoiceSetup, the filter frames are the
// suToneLayerSet entries of a layer's suFormantList, and the list's two
// re-orderings after a drag are its sort and layoutTimes.
//
// The strip owns its items only; the edit state and the frame list are
// lent by the panel, which hands null for either before it lets it go.
// Interface thread only.

#include <cstdint>

#include "qoCtrl.h"
#include "qoPtrList.h"

class suFormantList;
class suToneLayerSet;
class suVoiceSetup;

// One box of the strip: the frame it shows (not owned) and its rectangle.
class suGuiwItemStripItem {
public:
  suGuiwItemStripItem();
  virtual ~suGuiwItemStripItem();
  suGuiwItemStripItem(const suGuiwItemStripItem&) = delete;
  suGuiwItemStripItem& operator=(const suGuiwItemStripItem&) = delete;

  // Takes the other's kind; the frame becomes none. True.
  virtual bool copyFrom(const suGuiwItemStripItem& other);
  // A new item as copyFrom makes it; null without memory.
  virtual suGuiwItemStripItem* clone() const;
  virtual bool setRect(int x, int y, int width, int height);
  // The frame's start in seconds; 0.0 without a frame.
  virtual double startTime() const;

  int32_t kind;            // 4
  suToneLayerSet* frame;   // not owned; null
  qoRect rect;
};

class suGuiwItemStrip : public qoCtrl {
public:
  static constexpr int kTimeChanged = 1;
  static constexpr int kItemPressed = 2;
  static constexpr int kEmptyPressed = 3;
  // Boxes start this far right of the strip's left edge.
  static constexpr int kLeftOffset = 16;
  // Read for a span not above 0 (or not a number): the time axis divides
  // by it.
  static constexpr double kDefaultSpan = 0.01;

  // No source, span 0.01 s, 44100 Hz, no items.
  suGuiwItemStrip();
  // deleteAll.
  ~suGuiwItemStrip() override;

  // One box: the fill (highlighted for the current frame) and its label.
  virtual bool drawItem(qoDraw* draw, suGuiwItemStripItem* item, int index, bool current);
  // "%02d" of index + 1.
  virtual qoStr pointLabel(int index);
  // Stores the three, ends a drag and rebuilds the items. Null for the
  // list (or the state) is how the panel lets go of them: no box, no frame
  // is touched any more.
  virtual bool setSource(suVoiceSetup* state, suFormantList* list, double sampleRate);
  // Seconds across the strip; a value not above 0 or not a number gives
  // kDefaultSpan. The boxes are laid out again. True.
  virtual bool setDuration(double seconds);
  // deleteAll, then one item per frame of the list, in order, laid out.
  // The hovered index is forgotten: it named an item of the old set.
  virtual bool rebuildItems();
  // left + 16 + trunc((width - 2 x inset) x t / span).
  virtual int timeToX(double seconds);
  // (x - (left + 16)) x span / (width - 2 x inset); 0.0 for a strip
  // without a plot (see hasPlot).
  virtual double xToTime(int x);
  // The index of the item showing the current filter frame, -1 for none.
  virtual int currentIndex();
  // Null when the hovered index names no item.
  virtual suGuiwItemStripItem* hoveredItem();
  virtual suGuiwItemStripItem* currentItem();
  // That item's frame becomes current; without such an item the current
  // filter frame is cleared. False without an edit state.
  virtual bool selectIndex(int index);
  // The frame becomes current when an item shows it (true); else the
  // current filter frame is cleared and false answered.
  virtual bool selectFrame(suToneLayerSet* frame);
  // The last item whose box holds the point (right and bottom edges
  // outside), searching from the end: the box drawn on top.
  virtual suGuiwItemStripItem* itemAt(int x, int y);
  virtual bool deleteAll();
  // Takes the item; outside 0 .. count it is deleted and null answered.
  virtual suGuiwItemStripItem* insertItem(int index, suGuiwItemStripItem* item);
  // Null outside 0 .. count - 1.
  virtual suGuiwItemStripItem* itemAtIndex(int index);
  // Removes and deletes; false when there is no item at index.
  virtual bool removeItem(int index);
  // -1 when absent.
  virtual int indexOfItem(const suGuiwItemStripItem* item);

  // Both sizes of the strip less the insets at least 2 pixels: a smaller
  // strip draws its background only and takes no press, since its time
  // axis would divide by its width.
  bool hasPlot();
  int itemCount() const { return items.count(); }

  bool onLayout() override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  bool isBusy() override;
  // Ends a drag without the release's re-ordering.
  bool releasePresses() override;

  double sampleRate;          // 44100.0; kept for the panel
  double span;                // seconds across the strip
  suVoiceSetup* editState;    // not owned
  suFormantList* frameList;   // not owned
  int32_t inset;              // 0: top, bottom and both sides
  int32_t leftOffset;         // kLeftOffset
  int32_t hovered;            // index of the item under the pointer, -1
  int32_t dragOffset;         // pointer x minus the box's left at the press
  bool dragging;

private:
  qoPtrList<suGuiwItemStripItem*> items;  // owned, in list order
};
