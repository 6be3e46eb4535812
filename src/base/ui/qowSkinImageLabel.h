#pragma once
// Picture cells drawn from a skin style: kind 39 a large knob with its
// value bar, kind 47 a caption with a level strip, kind 45 a two-state
// picture. The first two take the skin's dark style at construction.
// Interface thread only.

#include "qoCtrl.h"
#include "qoStr.h"

class qoBitmap;

class qowSkinImageLabel : public qoCtrl {
public:
  qowSkinImageLabel();
  // As large as picture 1 of the style.
  bool autoSize(qoDraw* draw) override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  virtual bool drawAtOrigin(qoDraw* draw, int originX, int originY, int min, int max,
                            int value);
  virtual bool drawWithValue(qoDraw* draw, int x, int y, int w, int h, int min, int max,
                             int value);
  // The bar drawn with the style's number form.
  virtual bool drawWithValue2(qoDraw* draw, int x, int y, int w, int h, int min, int max,
                              int value);

private:
  bool drawKnobBar(qoDraw* draw, int x, int y, int w, int h, int min, int max, int value,
                   bool second);
};

class qowSkinLevelLabel : public qoCtrl {
public:
  qowSkinLevelLabel();
  // Width of picture 9 of the style, half its height.
  bool autoSize(qoDraw* draw) override;
  // No caption, nothing lit.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  virtual bool drawAtOrigin(qoDraw* draw, int originX, int originY, qoStr caption,
                            double level, bool over, bool marker);
  // The caption left-aligned, then picture 9 (unlit, lit, over rows) with
  // fraction of its width lit in 3-pixel steps.
  virtual bool drawWithLevel(qoDraw* draw, int x, int y, int w, int h, qoStr caption,
                             double fraction, bool over, bool marker);
  // trunc(width x fraction) down to a multiple of 3, within 0..width.
  static int litLength(int width, double fraction);
};

class qowSkinStatePicture : public qoCtrl {
public:
  qowSkinStatePicture();
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  bool setValue(int value) override;
  int value() override;
  bool copyFrom(const qoCtrl* other) override;
  // State off.
  virtual bool reset();

  // Upper half shown with the state set, lower half otherwise; not owned.
  qoBitmap* picture;
  bool stateOn;
};
