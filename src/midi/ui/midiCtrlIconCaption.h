#pragma once

#include <cstdint>

#include "qoCtrl.h"
#include "qoStr.h"

class qoBitmap;
class qoRect;

// Kind 19: the header of a module page, a small image followed by a
// caption. Only the image takes the pointer: a press on it shows the
// control pressed (the caption moves 2 pixels down). Interface thread only.
class midiCtrlIconCaption : public qoCtrl {
public:
  // The owner's image used as the icon.
  static const int kIconImage = 27;

  midiCtrlIconCaption();
  ~midiCtrlIconCaption() override;

  // Base fields, caption and caption gap; false for another kind.
  bool copyFrom(const qoCtrl* other) override;
  // Stores the owner, then its icon image becomes the image.
  bool setOwner(qoColorSet* owner) override;
  bool setText(qoStr text) override;
  qoStr text() override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  // On the image of an enabled control: pressed. Both answer 0, so the
  // page still sees the event.
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  // Only inside the image rectangle of an enabled control.
  bool hitTest(int x, int y) override;

  // The caption at x + gap, centred in h, in the owner's text colour.
  virtual bool drawCaption(qoDraw* draw, int x, int y, int w, int h);
  // At the control's left, centred vertically; the image's size.
  virtual bool imageRect(qoRect* out);
  // Not owned; null shows no image.
  virtual bool setImage(qoBitmap* bitmap);
  // "main - sub", or main alone when sub is empty.
  virtual bool setCaptionPair(qoStr main, qoStr sub);
  // Pressed, and the window takes the mouse; false when already pressed
  // or disabled.
  virtual bool press(qoWin* window, int a, int b, int c, int d);
  // Released, and the window lets the mouse go; false when not pressed.
  virtual bool release(qoWin* window, int a, int b, int c, int d);
  virtual bool cancelPress(qoWin* window);

  qoStr caption;
  int32_t captionGap;
  uint8_t pressed;
  qoBitmap* image;  // not owned
};
