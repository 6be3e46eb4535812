#pragma once
// The look and the drag of the application's rotary knobs: a frame of the
// store's knob strip ("knob.bmp", 32 square frames stacked) turned with the
// value, the value's pop-up beside it and a caption under it. Keeps no
// control: only the start of the drag in progress. Interface thread only.

#include "qoPoint.h"
#include "qoStr.h"

class qoDraw;
class qocBitmapStore;

class qocKnobStyle {
public:
  qocKnobStyle();
  virtual ~qocKnobStyle();
  // The knob in the box (x, y, w, h): the range minimum..maximum turns
  // through 24 of the 32 frames, frame 20 at the minimum. Nothing when the
  // minimum equals the maximum or the store has no knob strip. True.
  virtual bool draw(qoDraw* d, qocBitmapStore* store, int x, int y, int w, int h, qoStr caption,
                    int value, int minimum, int maximum);
  // Remembers the pointer position and the value the drag starts from.
  virtual void beginDrag(int ignored, int position, int value);
  // The start value moved by (maximum - minimum) per 50 pixels of pointer
  // travel, limited to minimum..maximum.
  virtual int dragValue(int ignored, int position, int minimum, int maximum);
  virtual int dragValue2(int ignored, int position, int minimum, int maximum);
  // The 40 x 20 value box beside the knob. True.
  virtual bool valueBoxRect(qocBitmapStore* store, int x, int y, int w, int ignored,
                            qoPoint* position, qoSize* size);

  int startPosition;  // pointer position when the drag began
  int startValue;     // value when the drag began
  int sensitivity;    // pixels per full range (50)
};
