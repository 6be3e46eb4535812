#pragma once
// Value controls drawn from a skin style: kind 40 a small knob with its
// value bar, kind 41 a groove slider that always uses the skin's dark
// style, kind 42 a fader with its track and value bar. Interface thread
// only.

#include "qoCtrl.h"
#include "qoPoint.h"
#include "qoStr.h"

class qoBitmap;

class qowSkinSmallKnob : public qoCtrl {
public:
  qowSkinSmallKnob();
  // As large as picture 3 of the style.
  bool autoSize(qoDraw* draw) override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  bool setRange(int min, int max) override;
  int minimum() override;
  int maximum() override;
  // Not limited to the range.
  bool setValue(int value) override;
  int value() override;
  // The part right of the knob.
  bool getRect(qoRect* out) override;
  bool copyFrom(const qoCtrl* other) override;
  virtual bool drawKnobBar(qoDraw* draw, int x, int y, int w, int h, int knobValue,
                           int barValue);

  int min;
  int max;
  int current;
};

class qowSkinSlider : public qoCtrl {
public:
  qowSkinSlider();
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  bool copyFrom(const qoCtrl* other) override;
  // The dark style's picture 7 for a negative minimum, else picture 8.
  virtual qoBitmap* barPicture(int min, int max);
  // Track start = x + thumbHalfWidth + 4; length = width - bar width -
  // 2 x thumbHalfWidth - 8.
  virtual bool trackGeometry(const qoRect& r, int min, int max, int* start, int* length);
  // min + (max - min) x (x - start) / length, truncated, not limited. A
  // track of no length answers min.
  virtual int valueFromPointer(int x, const qoRect& r, int min, int max);
  virtual bool drawAtOrigin(qoDraw* draw, int originX, int originY, int min, int max,
                            int value);
  virtual bool drawAtOrigin2(qoDraw* draw, int originX, int originY, int min, int max,
                             int value);

  qoStr text1;
  qoStr text2;
  int grooveThickness;
  int thumbHalfWidth;

private:
  bool drawSlider(qoDraw* draw, int x, int y, int w, int h, int min, int max, int value,
                  bool second);
};

class qowSkinFader : public qoCtrl {
public:
  qowSkinFader();
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  bool setRange(int min, int max) override;
  int minimum() override;
  int maximum() override;
  bool setValue(int value) override;
  int value() override;
  // Bar width, track length and the track's end points from the rect.
  bool onLayout() override;
  // The value bar's area.
  bool getRect(qoRect* out) override;
  bool copyFrom(const qoCtrl* other) override;

  int inset;
  int barGap;
  int endMargin;
  int knobSize;
  bool knob;
  int min;
  int max;
  int current;
  int barWidth;
  int trackLength;
  qoPoint trackStart;
  qoPoint trackEnd;

private:
  bool placeTrack(int x, int y, int h);
};
