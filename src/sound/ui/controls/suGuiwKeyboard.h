#pragma once

#include <windows.h>

#include <cstdint>

#include "qoBitmap.h"
#include "qoCtrl.h"
#include "qoDragList.h"
#include "qoRect.h"
#include "qoStr.h"
#include "suGuiwKeyState.h"

// The drawn 128-key piano keyboard of the sound windows (kind 0): eleven
// octaves cut from one key-strip image, wider than the window and scrolled
// by octave buttons at both ends, with a switch button in the left corner.
// A press on a key sounds it through keyOn, marks it pressed and posts
// (id, 10 x 65536 + key); its release ends it through keyOff and posts
// (id, 12 x 65536 + key) for the key that was pressed, wherever the mouse
// is let go. The switch toggles a controller value between its off and on
// values. The base binds nothing: a derived keyboard supplies the hooks at
// the end. Without a key strip (or with one a pixel wide) the keyboard has
// no octave width: it answers no key, keeps its scroll offset and draws
// nothing. Interface thread only.
class suGuiwKeyboard : public qoCtrl {
public:
  static constexpr int kWhiteWidth = 16;
  static constexpr int kBlackWidth = 11;
  static constexpr int kBlackHeight = 37;
  static constexpr int kOverlap = 1;    // the strip's last column starts the next octave
  static constexpr int kButtonArea = 25;  // at each end
  static constexpr int kMarkRow = 20;
  static constexpr int kWhiteMark = 13;
  static constexpr int kBlackMark = 7;
  static constexpr int kOctaves = 11;
  // x of the black keys (notes 1, 3, 6, 8, 10) within an octave.
  static const int kBlackOffsets[5];
  static const int kBlackNotes[5];
  // The notes of the seven white keys, left to right.
  static const int kWhiteNotes[7];

  suGuiwKeyboard();
  ~suGuiwKeyboard() override;

  // The owner's key strip, pressed-key strip and button image, its
  // background as background and key line colour, its highlight colour.
  bool setOwner(qoColorSet* owner) override;
  // The keyboard height.
  int preferredHeight(qoDraw* draw) override;
  // Keys, buttons and the off-screen surface for the area's width; a new
  // width centres the keyboard.
  bool onLayout() override;
  // Renders into the off-screen surface, then copies it to (x, y).
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  // 1 a key pressed, 2 and 3 scrolled left and right, 4 the switch; else 0.
  int onMouseDown(qoCtrlEvent* event) override;
  // Changes nothing; 0.
  int onMouseMove(qoCtrlEvent* event) override;
  // 1 when the event's pointer held a key (now released), else 0.
  int onMouseUp(qoCtrlEvent* event) override;
  // keyReleased.
  bool onNote(qoCtrlEvent* host, qoDragOp* note) override;
  // While a key is held by a pointer.
  bool isBusy() override;

  // Octave width = key strip width - 1, keyboard height = its height. Before
  // the first layout.
  virtual bool setImages(qoBitmap* keys, qoBitmap* pressedKeys, qoBitmap* buttons);
  virtual bool setBackground(COLORREF colour);
  // The line colour and its shades -30 and +30.
  virtual bool setKeyColour(COLORREF colour);
  virtual bool showSecondButton(bool on);
  // Stores and limits the offset, then the visible octaves and whether the
  // scroll buttons show. Without an octave width the offset is kept.
  virtual bool setScroll(int x);
  // Centres a keyboard that fits (false); else keeps the offset within
  // 0..total - visible (true).
  virtual bool limitScroll();
  virtual bool beginScrollDrag(int x);
  virtual bool scrollDragTo(int x);
  virtual bool endScrollDrag();
  // Scrolls the least that shows the key's octave.
  virtual bool ensureVisible(int key);
  // (x, y) relative to the control; -1 for no key.
  virtual int keyAt(int x, int y);
  // 1..127 from y within the key.
  virtual int velocityAt(int key, int y);
  // False (nothing called) outside 0..127.
  virtual bool pressKey(int key, int velocity);
  virtual bool releaseKey(int key, int velocity);
  virtual bool pressLastKey(int velocity);
  virtual bool releaseLastKey(int velocity);
  // Forgets every pressed mark without calling keyOff.
  virtual bool clearPressed();
  // A highlight is a flag: setting it twice needs one clearing.
  virtual bool setHighlighted(int key, bool on);
  virtual bool isHighlighted(int key);
  virtual bool clearHighlights();
  // Records the press (capturing the mouse), presses the key and posts 10;
  // 1. A key outside 0..127 is refused (0).
  virtual int keyPressed(qoCtrlEvent* event, int key, int velocity);
  // Releases the key of the press record and posts 12; false for a record
  // that carries no key.
  virtual bool keyReleased(qoCtrlEvent* event, qoDragOp* press);

  // Ends every held key through keyOff (a source must not keep sounding
  // a key nobody can release any more), forgets the presses, then unbind.
  virtual bool reset();

  // What a derived keyboard binds to its data; the base does nothing and
  // answers 0 (acceptText: true).
  virtual bool unbind();
  virtual int switchNumber();
  virtual bool keyOn(int key, int velocity);
  virtual bool keyOff(int key, int velocity);
  virtual int variationCount();
  virtual int switchOffValue(int number);
  virtual int switchOnValue(int number);
  virtual int switchDefaultValue(int kind);
  virtual bool setSwitch(int number, int value);
  virtual int switchValue(int number);
  virtual bool acceptText(const qoStr& text);

  qoBitmap* keyStrip;      // not owned
  qoBitmap* pressedStrip;  // not owned: white keys in the upper band, black ones below
  qoBitmap* buttonImage;   // not owned
  int32_t octaveWidth;     // 0 without a strip
  int32_t keyboardHeight;
  int32_t totalWidth;
  int32_t visibleWidth;
  int32_t scrollOffset;    // negative when everything fits
  int32_t firstOctave;
  int32_t lastOctave;
  COLORREF background;
  COLORREF keyLine;
  COLORREF keyLineDark;
  COLORREF keyLineLight;
  COLORREF highlight;
  bool scrollButtons;
  bool secondButton;
  bool altLook;
  // Faces in the button image.
  qoRect switchOffFace;
  qoRect switchOnFace;
  qoRect switchOverlayFace;
  qoRect secondFace;
  qoRect leftFace;
  qoRect rightFace;
  // Places relative to the control.
  qoRect keysArea;
  qoRect leftButton;   // grown by 8 for hit testing and drawing
  qoRect rightButton;
  qoRect switchButton;
  qoRect secondButtonArea;
  int32_t lastKey;     // 60
  suGuiwKeyState pressed;
  suGuiwKeyState highlighted;
  qoDragList presses;
  qoBitmap surface;
  int32_t laidOutWidth;
  bool scrollDragging;
  int32_t dragStartX;
  int32_t dragStartOffset;

private:
  bool placeFaces();
};
