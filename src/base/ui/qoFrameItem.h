#pragma once

#include <cstdint>

#include "qoPoint.h"
#include "qoStr.h"

class qoDraw;
class qoFrameGroup;
class qoWinCtrFrame;

// Base of the drawn items of a control frame (qoWinCtrFrame): an identified
// rectangle with a requested geometry (set by its group's layout) and a
// current one (hit-tested and drawn; applyRect copies the requested one
// into it), a value read and written as text, and pointer hooks. Kinds: 1
// group, 6 choice field; the dialog item kinds take the others.
//
// Positions are frame content coordinates (the top of the first group is
// y = 0 before scrolling). The item is drawn by its frame into the frame's
// off-screen surface; it has no window. Interface thread only.
class qoFrameItem {
public:
  qoFrameItem();
  qoFrameItem(const qoFrameItem&) = delete;
  qoFrameItem& operator=(const qoFrameItem&) = delete;
  virtual ~qoFrameItem();

  // Stores the frame (not owned); true.
  virtual bool setOwnerFrame(qoWinCtrFrame* owner);
  // The current rectangle, right and bottom edges outside.
  virtual bool contains(int x, int y);
  // Pointer events from the frame, coordinates relative to the item:
  // 1 double click -> onPress, 2 press -> onClick, 3 move -> onMove (a, b),
  // 4 release -> onRelease; answers theirs, false for other codes.
  virtual bool dispatchPointer(int code, int a, int b, int c, int d);
  virtual qoStr valueText();
  // Ignored here; true.
  virtual bool setValueText(qoStr text);
  // valueText read as a decimal number.
  virtual int intValue();
  // setValueText of the number written with "%d".
  virtual bool setIntValue(int n);
  virtual double doubleValue();
  // setValueText of the number written with "%lf".
  virtual bool setDoubleValue(double x);
  virtual bool isReady();
  virtual bool onAttach(intptr_t value);
  // pos := requestedPos, size := requestedSize.
  virtual bool applyRect();
  // Draws at the current rectangle moved by minus the origin; nothing here.
  virtual bool draw(qoDraw& draw, int originX, int originY);
  // A double click; calls onClick with the same arguments.
  virtual bool onPress(int a, int b, int c, int d);
  virtual bool onClick(int a, int b, int c, int d);
  virtual bool onRelease(int a, int b, int c, int d);
  virtual bool onMove(int x, int y);

  int32_t kind;
  int32_t id;               // reported to the frame; -1 until set
  qoPoint requestedPos;
  qoSize requestedSize;     // 200 x 20
  qoPoint pos;              // current position
  qoSize size;              // current size
  bool hidden;              // left out of its group's layout and drawing
  bool disabled;            // drawn greyed, refuses clicks
  qoPoint offset;           // place inside the parent group's inner area
  bool groupOwned;          // the parent group deletes the item when cleared
  qoWinCtrFrame* frame;     // not owned
  qoFrameGroup* parent;     // not owned
  int32_t reserved;
};
