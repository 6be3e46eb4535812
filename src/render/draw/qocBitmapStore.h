#pragma once
// The skin of the application's own controls: 64 numbered bitmap fields,
// three extra two-state bitmaps and seven interface colours, with the
// operations that paint switches, lamps, sliders, digits and small fields
// onto a drawing context. The application object owns the store and loads
// it at start-up from the image folder; panels read its fields directly.
//
// A copy (the list window keeps one) shares the bitmaps and never deletes
// them. An operation whose bitmap is empty (a field that no file fills, or
// a file that loaded empty) leaves that bitmap out; one whose geometry
// comes from the empty bitmap draws nothing. Interface thread only.

#include <windows.h>

#include "ctrlStyleColours.h"
#include "qoPtrList.h"
#include "qoStr.h"

class qoBitmap;
class qoDraw;

class qocBitmapStore {
public:
  static const int kBitmapCount = 64;
  static const int kColourCount = 7;
  static const int kExtraCount = 3;

  qocBitmapStore();
  qocBitmapStore(const qocBitmapStore& other);
  qocBitmapStore& operator=(const qocBitmapStore& other);

  // Empties the extra list; the bitmaps are deleted only by unload.
  virtual ~qocBitmapStore();
  // Loads every file in a fixed order; the first that cannot be loaded is
  // reported as start-up error S-5 and no later file is tried. True when
  // the three extra bitmaps were loaded.
  virtual bool load();
  // Deletes the bitmaps (each once; a copy only forgets them) and empties
  // the extra list. True.
  virtual bool unload();
  // One bitmap of the image folder; null after the S-5 box when it cannot
  // be loaded. The caller owns it.
  virtual qoBitmap* loadBitmap(qoStr name);

  // Controls; x, y, w, h are the control's rectangle. All answer true.
  virtual bool drawFaderV(qoDraw* d, int x, int y, int w, int h, int value, int ignored,
                          int maximum);
  virtual bool drawSliderH(qoDraw* d, int x, int y, int w, int h, int value, int ignored,
                           int maximum);
  virtual bool drawSliderCentred(qoDraw* d, int x, int y, int w, int h, int value, int minimum,
                                 int maximum);
  // Alignment code 1 left, 2 right, 4 centre; an empty text shows "-".
  virtual bool drawLabel(qoDraw* d, int x, int y, int w, int h, qoStr text, int align,
                         COLORREF colour);
  virtual bool drawLabelBlack(qoDraw* d, int x, int y, int w, int h, qoStr text, int align);
  // These two place the box by w and h alone: x and y are not added.
  virtual bool drawCheckBox(qoDraw* d, int x, int y, int w, int h, bool checked);
  virtual bool drawCheckMark(qoDraw* d, int x, int y, int w, int h, bool checked);
  virtual bool drawLedSwitch(qoDraw* d, int x, int y, int w, int h, bool lit, bool pressed);
  // State 0 off, 1 the second lamp, 2 lit; others draw nothing.
  virtual bool drawLed(qoDraw* d, int x, int y, int ignored, int h, char state);
  virtual bool drawLedLamp(qoDraw* d, int x, int y, int ignored, int h, bool lit);
  // The lamp's strength is level / maximum (none for a maximum of 0).
  virtual bool drawLedLevel(qoDraw* d, int x, int y, int w, int h, int level, int maximum,
                            bool pressed);
  virtual bool drawDownArrow(qoDraw* d, int x, int y, int w, int h);
  virtual bool drawDropLabel(qoDraw* d, int x, int y, int w, int h, qoStr text);
  // A black box with " %03d " centred on the point.
  virtual bool drawValuePopup(qoDraw* d, int cx, int cy, int value);
  // Colour kind 0 text only, 1..4 a coloured tab.
  virtual bool drawTab(qoDraw* d, int x, int y, int w, int h, qoStr text, int kind);
  virtual bool drawWrappedText(qoDraw* d, int x, int y, int w, int h, qoStr text);
  virtual bool drawModeLamps(qoDraw* d, int x, int y, bool first, bool second);
  virtual bool drawTreeIcon(qoDraw* d, int x, int y, int w, int h, int icon);
  virtual bool drawMenuIcon(qoDraw* d, int x, int y, int w, int h, int icon, bool overlay);
  virtual bool drawCaptionSwitch(qoDraw* d, int x, int y, int w, int h, qoStr text,
                                 bool withLamp, bool up);
  // States 0, 1 (with lamp), 2, 3 (with peak lamp); others draw nothing.
  virtual bool drawCheck(qoDraw* d, int x, int y, int w, int h, char state);
  virtual bool drawPower(qoDraw* d, int x, int y, int w, int h, bool lit);
  virtual bool drawPager(qoDraw* d, int x, int y, int w, int h, qoStr text, bool enabled);
  // Drum-notation note icons; direction -1 or 1, style 3 the second column.
  virtual bool drawNoteStyleIcon(qoDraw* d, int x, int y, int w, int h, int style,
                                 int direction, int mark, int variant, COLORREF background);
  virtual bool drawNoteVariantIcon(qoDraw* d, int x, int y, int w, int h, int style,
                                   int direction, int mark, COLORREF background);

  // Monitor digits; each answers the x after what it drew.
  // Two 9 x 13 digits, or the separator for a negative value.
  virtual int drawTimeDigits(qoDraw* d, int x, int y, int value);
  virtual int drawClock(qoDraw* d, int x, int y, int hours, int minutes, int seconds);
  // Up to three 7 x 10 digits without leading zeros.
  virtual int drawNumber(qoDraw* d, int x, int y, int value);
  virtual int drawIndexedNumber(qoDraw* d, int x, int y, int value, int index);
  virtual int drawNumberPair(qoDraw* d, int x, int y, int first, int second);
  // Answers x + 5.
  virtual int drawLevelColumn(qoDraw* d, int x, int y, int value, int maximum);
  // These three answer w.
  virtual int drawValueField(qoDraw* d, int x, int y, int w, int h, qoStr caption, qoStr text,
                             int align);
  virtual int drawCaption(qoDraw* d, int x, int y, int w, int h, qoStr text);
  virtual int drawToggleField(qoDraw* d, int x, int y, int w, int h, qoStr caption, bool lit);

  virtual bool drawSpinBox(qoDraw* d, int x, int y, int w, int h, int value, bool isSigned,
                           bool greyed);
  virtual bool drawCheckRow(qoDraw* d, int x, int y, int w, int h, qoStr text, char state);
  // The upper half of a two-state bitmap when on, the lower when off.
  virtual bool drawTwoState(qoDraw* d, int x, int y, int w, int h, qoBitmap* bitmap, bool on);
  // 0 "on-off.bmp", 1 "sig-arrow.bmp", 2 "sound-sw.bmp".
  virtual bool drawExtra(qoDraw* d, int x, int y, int w, int h, int index, bool on);

  // 0 spin box, 1 texts and tracks, 2 tab of kind 1, 3 pop-up and tab
  // texts, 4 read by controls, 5 filled track, 6 slider thumbs.
  COLORREF colours[kColourCount];
  qoBitmap* bitmaps[kBitmapCount];  // null where no file fills the field
  qoPtrList<qoBitmap*> extras;
  // The framed controls' shared colours; a copy takes them too.
  ctrlStyleColours ctrlStyle;
  // A copy: its bitmaps belong to the store it was copied from.
  bool shared;

private:
  bool copyFrom(const qocBitmapStore& other);
  bool blitCentred(qoDraw* d, int x, int y, int w, int h, qoBitmap* image, int mode, int amount);
  bool sliderTrack(qoDraw* d, int x0, int length, int cy);
  bool sliderThumb(qoDraw* d, int left, int cy);
  bool noteMark(qoDraw* d, int x, int y, qoBitmap* marks, int index, COLORREF background);
  int digitCell(qoDraw* d, int x, int y, int sx, int sy);
};
