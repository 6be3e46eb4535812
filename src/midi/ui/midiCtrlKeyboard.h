#pragma once
// The drawn piano keyboard of the module windows: the MIDI keys 0..127 in
// eleven octaves cut from the skin's key image, scrolled sideways by
// octaves between two margins. A click on a key plays it on the bound
// module channel (velocity from the click height) until the press is let
// go; the sounding keys and a set of marked keys are shown; the hold
// button in the left margin toggles the channel's hold controller. The
// sizes come from the key image: until a style with one is set the
// octave width and key length are 0 or less, and then no point is a key,
// every velocity is 1 and no octave is visible. Unbound, it still draws,
// scrolls and shows the keys it plays, but sends nothing. Interface
// thread only.

#include <windows.h>

#include <cstdint>

#include "midiCtrlMsgNote.h"
#include "midiKeyStateSet.h"
#include "qoBitmap.h"
#include "qoCtrl.h"
#include "qoDragList.h"
#include "qoPtrList.h"
#include "qoRect.h"

class midiCtrlTable;
class midiKeyClickListener;
class midiModule;
class qoColorSet;

class midiCtrlKeyboard : public qoCtrl {
public:
  static const int kOctaves = 11;
  // Left edges of the black keys (notes 1, 3, 6, 8, 10) in an octave.
  static const int kBlackLeft[5];
  static const int kBlackNotes[5];
  static const int kWhiteNotes[7];
  // Mouse down answers.
  enum { kNone = 0, kKey = 1, kScrollLeft = 2, kScrollRight = 3, kHold = 4 };

  midiCtrlKeyboard();
  // Forgets the hold controller.
  ~midiCtrlKeyboard() override;

  // The skin's key images (released, pressed, icons) with rows 0 and 0,
  // its frame, key, third and highlight colours.
  bool setOwner(qoColorSet* owner) override;
  // kKey for a key played, kScrollLeft / kScrollRight, kHold; else kNone.
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseMove(qoCtrlEvent* event) override;
  // Lets go of the key the event's pointer pressed (1), else 0.
  int onMouseUp(qoCtrlEvent* event) override;
  // The record's note 0..127 is released with velocity 0; false outside.
  bool onNote(qoCtrlEvent* host, qoDragOp* note) override;
  bool isBusy() override;
  // Areas, sizes and surface for the rect's width; a new width centres.
  bool onLayout() override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  // ---- scrolling
  virtual bool setScroll(int offset);
  virtual bool beginDrag(int x, int y);
  virtual bool dragTo(int x);
  virtual bool endDrag();
  // Not below 0, then not above total - visible (negative when the
  // keyboard is narrower than its area).
  virtual bool clampScroll();
  // (x, y) relative to the control; -1 for no key.
  virtual int noteAt(int x, int y);
  // 1..127 from y within the key's length.
  virtual int velocityAt(int note, int y);
  virtual bool spare();
  // ---- drawing
  // The icon (left, top, right, bottom in the icon sheet) centred in the
  // button, keyed, or added at opacity with mode 2.
  virtual bool drawIcon(qoDraw* surface, const qoRect& button, const qoRect& icon, int opacity);
  virtual bool drawMarks(qoDraw* surface, int x, int y, int octave);
  // The marker square of a key (0..11) of the octave at x.
  virtual bool markerRect(qoRect* out, int x, int top, int key);
  // released / pressed: the first row of the key images to use.
  virtual bool setStyle(qoColorSet* set, int releasedRow, int pressedRow);
  virtual bool setFrameColour(COLORREF colour);
  // Also the -30 and +30 shades.
  virtual bool setKeyColour(COLORREF colour);
  virtual bool setThirdColour(COLORREF colour);
  // ---- the channel
  virtual bool releaseHoldController();
  virtual bool bind(midiModule* module, int port, int channel);
  // Forgets the sounding keys; sends nothing.
  virtual bool clearSounding();
  virtual bool replay(int velocity);
  // Note on (velocity at least 1), sent at once; the key sounds and
  // becomes the last played. False outside 0..127.
  virtual bool playNote(int note, int velocity);
  virtual bool release(int velocity);
  virtual bool releaseNote(int note, int velocity);
  // Scrolls the least that shows the note's octave.
  virtual bool showNote(int note);
  // ---- marks
  virtual bool clearMarks();
  virtual bool markNotes(const qoPtrList<int>& notes);
  virtual bool markNote(int note, bool on);
  virtual bool isMarked(int note);
  // Tells the listeners, then playNote.
  virtual bool clickKey(qoCtrlEvent* event, int note, int velocity);

  // Not owned; told of every key click in the order added.
  bool addClickListener(midiKeyClickListener* listener);
  bool removeClickListener(midiKeyClickListener* listener);

  midiCtrlMsgNote noteMessage;
  qoRect keysArea;
  qoRect scrollLeftButton;
  qoRect scrollRightButton;
  qoRect holdButton;
  qoRect holdButtonDrawn;
  qoRect scrollLeftIcon;
  qoRect scrollRightIcon;
  qoRect holdOnIcon;
  qoRect holdIcon;
  qoPtrList<midiKeyClickListener*> clickListeners;  // not owned
  qoBitmap surface;
  midiKeyStateSet sounding;
  midiKeyStateSet marked;
  qoColorSet* keyStyle;  // not owned
  int32_t releasedRow;
  int32_t pressedRow;
  int32_t whiteKeyLength;
  int32_t keyGap;
  int32_t octaveWidth;
  int32_t whiteKeyWidth;
  int32_t blackKeyWidth;
  int32_t blackKeyLength;
  int32_t totalWidth;
  int32_t scrollOffset;
  int32_t visibleWidth;
  int32_t halfHeight;
  int32_t labelMargin;
  int32_t whiteMarkerSize;
  int32_t blackMarkerSize;
  int32_t firstVisibleOctave;
  int32_t lastVisibleOctave;
  int32_t leftMargin;
  int32_t rightMargin;
  COLORREF frameColour;
  COLORREF keyColour;
  COLORREF keyColourDark;
  COLORREF keyColourLight;
  COLORREF thirdColour;
  COLORREF highlightColour;
  midiCtrlTable* holdController;  // not owned; null when unbound
  int32_t lastNote;
  bool dragging;
  int32_t dragStartX;
  int32_t dragStartY;
  int32_t dragStartOffset;

  // The key images of the style; null without one.
  qoBitmap* releasedImage() const;
  qoBitmap* pressedImage() const;
  qoBitmap* iconImage() const;

private:
  int styleWidth() const;
  int holdValue() const;
  int32_t m_laidOutWidth;
  qoDragList m_presses;
};
