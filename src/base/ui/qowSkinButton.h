#pragma once
// Skinned push cells of the instrument-settings list and the sound windows:
// a captioned button, a lettered row handle, a lamp button and a blank
// button. Each draws from the pictures and colours of its style (a
// qocGuiSkin style); none sends notifications, the owner reads the fields
// after it has passed on the mouse events. Interface thread only.

#include "qoCtrl.h"
#include "qoStr.h"

// Kind 34: a framed caption with an on face and a glow.
class qowSkinButton : public qoCtrl {
public:
  qowSkinButton();
  // Height 30, width unchanged.
  bool autoSize(qoDraw* draw) override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  bool copyFrom(const qoCtrl* other) override;
  // The alternative panel face for an area and a caption.
  virtual bool drawPanelFace(qoDraw* draw, int x, int y, int w, int h, qoStr caption);
  // Alignment 1 left and vertically centred, 4 centred both ways; the text
  // margin on both sides.
  virtual bool drawCaption(qoDraw* draw, int x, int y, int w, int h, qoStr caption,
                           int alignment, COLORREF colour);

  int textMargin;
  qoStr caption;
  bool on;
  double glow;
};

// Kind 35: a grip and a square with the row's letters ("a".."z", "1a"...).
class qowSkinLetterCell : public qoCtrl {
public:
  qowSkinLetterCell();
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  bool copyFrom(const qoCtrl* other) override;
  // Three dotted lines in the 14-pixel strip at x.
  virtual bool drawGrip(qoDraw* draw, int x, int y, int h);
  // Index 0, not selected, no glow.
  virtual bool reset();

  // "a" for 0 ... "z" for 25, then index / 26 and the letter: 26 "1a".
  static qoStr label(int index);

  int cellSize;
  int index;
  bool selected;
  double glow;
};

// Kind 46: a two-state button picture with an icon and a lamp while pressed
// (pictures 35, 36 and 37 of the style); the skin's dark style at first.
class qowSkinLampButton : public qoCtrl {
public:
  qowSkinLampButton();
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  bool setValue(int value) override;
  int value() override;
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  bool copyFrom(const qoCtrl* other) override;
  virtual bool drawFace(qoDraw* draw, int x, int y, int w, int h, bool pressedFace);
  // At the rect less the origin.
  virtual bool drawOwn(qoDraw* draw, int originX, int originY);
  // At r less the origin.
  virtual bool drawAtRect(qoDraw* draw, const qoRect& r, int originX, int originY);

  bool pressed;
};

// Kind 52: a square button face without a caption.
class qowSkinBlankButton : public qoCtrl {
public:
  qowSkinBlankButton();
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  bool copyFrom(const qoCtrl* other) override;
  virtual bool reset();

  // Kept for the owner; drawing does not read it.
  bool flag;
};
