#pragma once
// Kind 43: a push face that is down only while the mouse button is, beside
// the owner's value bar; kind 44: the same layout with a switch lamp lit
// when the owner's two values match, and its "ON"/"OFF" text. Neither
// keeps an on/off state. Interface thread only.

#include "qoCtrl.h"
#include "qoStr.h"

class qowSkinToggle : public qoCtrl {
public:
  qowSkinToggle();
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  bool setValue(int value) override;
  int value() override;
  // Disabled: not handled (0); else pressed, handled (1).
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  bool copyFrom(const qoCtrl* other) override;
  // The face (size faceSize) and, at its right, the owner's value shown.
  virtual bool drawFaceBar(qoDraw* draw, int x, int y, int w, int h, int faceSize, int min,
                           int max, int value);
  virtual bool drawFaceBar2(qoDraw* draw, int x, int y, int w, int h, int faceSize, int min,
                            int max, int value);
  // b equals c.
  virtual bool isLit(int a, int b, int c);
  // "ON" when c equals b, else "OFF".
  virtual qoStr stateText(int a, int b, int c);
  // At the rect less the origin, the face as wide as the dark style's
  // picture 1.
  virtual bool drawAtOrigin(qoDraw* draw, int originX, int originY, int min, int max,
                            int value);
  virtual bool drawAtOrigin2(qoDraw* draw, int originX, int originY, int min, int max,
                             int value);

  int faceInset;
  bool pressed;

protected:
  virtual bool drawFace(qoDraw* draw, int x, int y, int faceSize, int min, int max, int value);
  virtual bool drawBar(qoDraw* draw, int x, int y, int w, int h, int min, int max, int value,
                       bool second);
};

class qowSkinRadioLamp : public qowSkinToggle {
public:
  qowSkinRadioLamp();

protected:
  bool drawFace(qoDraw* draw, int x, int y, int faceSize, int min, int max, int value) override;
  bool drawBar(qoDraw* draw, int x, int y, int w, int h, int min, int max, int value,
               bool second) override;
};
