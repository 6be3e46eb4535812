#pragma once

#include <windows.h>

#include "qoPanelLayout.h"
#include "qoStr.h"

class qoBitmap;
class qoDraw;
class qoFontMetrics;
class qoPoint;
class qoWinDropList;

// The look of the dark panels (and, switched, of light ones): colours by
// number derived from one base colour, a table of shared images owned
// elsewhere, the panel layout with its text fitter, and the operations that
// paint panel elements into any qoDraw. Panels and drawn elements keep a
// pointer to one and never free it. Interface thread only.
//
// Drawing operations take the target first and answer true unless said
// otherwise. A null target, or a missing image that sizes or places the
// drawing, draws nothing and answers false; a missing image that only lies
// over the rest (button image, lit overlay, lit lamp, knob shade) is left
// out. Flag bytes count when they are not 0.
class qoColorSet {
public:
  // Colour numbers 1..68; [0] is unused.
  static const int kColourCount = 69;
  static const int kResourceCount = 46;
  // The five colour fields that lie between colour 15 and colour 16.
  static const int kSpareCount = 5;
  static const int kFieldCount = kColourCount - 1 + kSpareCount;

  // The fields (fieldColour numbering) the drawn controls of the sound
  // windows read, with their dark defaults: background (base), dark and
  // light shades (base -20, +20), panel shade (+50), marks (+80), disabled
  // marks and text (+50), thumbs 0xC8C8C8, choice text 0 and disabled
  // (thumb -80), chosen fill (+60) and frame (fill +20), control face
  // RGB(50,50,80), label text 0xC8C8C8, drop-down arrow (face +80), scroll
  // track (+20), highlight RGB(50,120,250). The sound skin sets them by
  // these numbers.
  static const int kSoundBackground = 1;
  static const int kSoundDarkShade = 2;
  static const int kSoundLightShade = 3;
  static const int kSoundPanelShade = 4;
  static const int kSoundMark = 6;
  static const int kSoundDisabled = 8;
  static const int kSoundThumb = 11;
  static const int kSoundItemText = 14;
  static const int kSoundItemTextDisabled = 15;
  static const int kSoundChosenFill = 24;
  static const int kSoundChosenFrame = 25;
  static const int kSoundFace = 26;
  static const int kSoundLabelText = 27;
  static const int kSoundArrow = 29;
  static const int kSoundTrack = 42;
  static const int kSoundHighlight = 44;
  // Images (resource numbering) the sound windows' controls take as their
  // defaults: the keyboard's key strip, pressed-key strip and buttons, the
  // icon strip, the picture toggle's normal, disabled and overlay images
  // and the two-state switch (upper half first state, lower half second).
  // The skin's mixer style leaves the last four empty: there they hold the
  // mixer's own pictures.
  static const int kSoundKeys = 14;
  static const int kSoundKeysPressed = 15;
  static const int kSoundKeyButtons = 16;
  static const int kSoundIconStrip = 27;
  static const int kSoundPicture = 32;
  static const int kSoundPictureDisabled = 33;
  static const int kSoundPictureOverlay = 34;
  static const int kSoundSwitch = 35;

  // Dark colours, frame style 2, no images.
  qoColorSet();
  qoColorSet(const qoColorSet&) = delete;
  qoColorSet& operator=(const qoColorSet&) = delete;

  // Frees nothing of the image table: the owner frees the images.
  virtual ~qoColorSet();
  // Layout value b becomes the height of image 11 when it is set.
  virtual bool measureBar();
  // Light colours (45..68 kept) and frame style 1.
  virtual bool useLightScheme();
  virtual bool useLightBlueScheme();
  // Copies the other set's image pointers (not the images).
  virtual bool shareResources(const qoColorSet& other);
  // qoBitmap::loadFile of folder + "\" + name.
  virtual bool loadImageInto(qoBitmap* target, qoStr folder, qoStr name);
  // Image 10 becomes the list's picture of its marked row.
  virtual bool applyMarkImage(qoWinDropList* list);
  // "064" for a unipolar range, "-003" / "+003" when min < 0.
  virtual qoStr formatInt(int min, int max, int value);
  virtual qoStr formatReal(double min, double max, double value);
  // The two ends of a slider track in the box x, y, w, h.
  virtual bool sliderEnds(qoPoint* start, qoPoint* end, int x, int y, int w, int h, int border,
                          int inset, int thumbHalfHeight);
  // Integer mappings between a value in min..max and an x on the track.
  virtual int valueToPos(const qoPoint& start, const qoPoint& end, int min, int max, int value);
  virtual int posToValue(const qoPoint& start, const qoPoint& end, int min, int max, int x);
  // Height down to the bottom of row n with margin g and last height h
  // (0: layout value c).
  virtual int rowY(int n, int g, int h);
  virtual int rowYDefault(int n);

  // brightness 0..1 and more: the lit image is added at brightness x 100 %.
  virtual bool drawLamp(qoDraw* draw, int x, int y, int w, int h, double brightness,
                        char disabled);
  // level 0..1 of the meter strip's width.
  virtual bool drawMeter(qoDraw* draw, int x, int y, int w, int h, double level, char disabled,
                         char variant);
  // False (nothing drawn) when max - min < 1.
  virtual bool drawBarValue(qoDraw* draw, int x, int y, int w, int h, int min, int max,
                            int value, char disabled, COLORREF textColour);
  // A null bar measures with the level bar (image 7).
  virtual bool drawBarCaption(qoDraw* draw, int x, int y, int w, int h, qoBitmap* bar,
                              qoStr text, char disabled, COLORREF textColour);
  virtual bool drawBarNumber(qoDraw* draw, int x, int y, int w, int h, int min, int max,
                             int value, char disabled, COLORREF textColour);
  // count digits of value, leading zeros included, from a strip of ten.
  virtual bool drawDigits(qoDraw* draw, int x, int y, int value, int count, int ignored,
                          qoBitmap* strip, COLORREF colour);
  // Letters and digits from images 45 and 44; other bytes leave a blank.
  virtual bool drawLetters(qoDraw* draw, int x, int y, qoStr text, COLORREF colour);
  // Pointer sweeps 270 degrees: -225 at min, +45 at max.
  virtual bool drawPointerKnob(qoDraw* draw, int x, int y, int w, int h, int min, int max,
                               int value, char disabled);
  virtual bool drawImageKnob(qoDraw* draw, int x, int y, int w, int h, int min, int max,
                             int value, char soft);
  // False when min = max (the knob image is then not drawn).
  virtual bool drawScaleSlider(qoDraw* draw, int x, int y, int w, int h, int min, int max,
                               int value, int ignored1, int ignored2, int ignored3);
  virtual bool drawSliderTrack(qoDraw* draw, const qoPoint& start, const qoPoint& end,
                               int ignored, int thumbHalfWidth, int thumbHalfHeight, char ticks,
                               int min, int max, int value, char disabled);
  virtual bool drawSliderThumb(qoDraw* draw, int x, int y, int halfWidth, int halfHeight,
                               COLORREF colour, char filled, char hidden);
  virtual bool drawPanelBox(qoDraw* draw, int x, int y, int w, int h, int inset, char pressed,
                            char flat);
  virtual bool drawButtonLarge(qoDraw* draw, int x, int y, int w, int h, int inset, char lit,
                               char pressed, char flat);
  virtual bool drawImageButton(qoDraw* draw, int x, int y, int w, int h, int inset,
                               int imageOffset, qoBitmap* image, qoBitmap* litOverlay, char lit,
                               char pressed, char flat);
  virtual bool drawButtonSmall(qoDraw* draw, int x, int y, int w, int h, int inset, char lit,
                               char pressed, char flat);
  // Alignment 1 left, 2 right, 4 centre (all three centred vertically);
  // others top left. The box narrows by the layout's cell gap each side.
  virtual bool drawLabel(qoDraw* draw, int x, int y, int w, int h, qoStr text, int alignment,
                         char disabled);
  virtual bool drawLabelDim(qoDraw* draw, int x, int y, int w, int h, qoStr text, int alignment,
                            char disabled);
  virtual bool drawSheetCell(qoDraw* draw, int x, int y, int w, int h, int index,
                             qoBitmap* sheet, int cellWidth, int cellHeight, char silhouette);
  virtual bool drawIcon16(qoDraw* draw, int x, int y, int w, int h, int index,
                          char silhouette);
  virtual bool drawTextBox(qoDraw* draw, int x, int y, int w, int h, qoStr text, char pressed,
                           char disabled);
  virtual bool drawKeyBox(qoDraw* draw, int x, int y, int w, int h, qoStr text,
                          COLORREF face, char pressed, char disabled);
  virtual bool drawArrowCentred(qoDraw* draw, int x, int y, int w, int h, int size,
                                COLORREF colour);
  virtual bool drawGrip(qoDraw* draw, int x, int y, int w, int h);
  // A maximum of 0 or less draws an empty bar.
  virtual bool drawProgress(qoDraw* draw, int x, int y, int w, int h, int value, int maximum,
                            char disabled);

  // The dark colours of construction again; colour 41 (only the light
  // schemes set it), the spare fields, images, layout and frame style
  // stay. True.
  bool resetColours();
  // Colour field n (1..73) counted in the order the fields lie, the five
  // spare fields included: 1..15 are colours 1..15, 16..20 the spare
  // fields, 21..73 colours 16..68. The sound-side skin and its drawn
  // controls number colours this way. 0 outside.
  COLORREF fieldColour(int n) const;
  // False (logged) outside 1..73.
  bool setFieldColour(int n, COLORREF value);

  // Colour number n (1..68); 0 outside.
  COLORREF colour(int n) const { return n > 0 && n < kColourCount ? colours[n] : 0; }
  // Image number n (0..45); null outside or when unset.
  qoBitmap* resource(int n) const {
    return n >= 0 && n < kResourceCount ? resources[n] : nullptr;
  }
  // Shortens texts for the drawn elements (qoFontMetrics::fitText).
  qoFontMetrics* textFitter() const { return layout.metrics; }

  // Images, not owned. 0 knob face, 1 knob shade, 2 hard knob, 3 soft knob,
  // 5 slider knob, 6 balance bar, 7 level bar (empty bar in the upper half,
  // full bar in the lower), 8 meter strip (three rows), 10 drop-down mark,
  // 11 bar measured by measureBar, 13 check mark, 18 spin arrows, 19/20 large
  // button and its lit overlay, 21/22 small button and overlay, 23/24 lamp
  // off/on, 25/26 lamp-button mark and glow, 27 icon sheet (16 x 16 cells,
  // 16 a row), 44 digit strip, 45 letter strip (A..Z).
  qoBitmap* resources[kResourceCount];
  COLORREF colours[kColourCount];
  // Fields 16..20 of fieldColour: none of the operations here reads them.
  COLORREF spareColours[kSpareCount];
  // The sound windows' graph colours by name, as the constructor gives
  // them; the schemes leave them alone. The symbol half-size and size are
  // unitSmall and unitSpan.
  struct SoundColours {
    COLORREF background;       // RGB(30, 30, 30)
    COLORREF backgroundLight;  // background + 20: RGB(50, 50, 50)
    COLORREF gridLine;         // RGB(110, 110, 110)
    COLORREF curve;            // curves and read-out texts: RGB(200, 200, 200)
    COLORREF labelText;        // RGB(0, 0, 0)
    COLORREF frequencyGrid;    // the frequency graphs' grid: RGB(130, 130, 160)
    COLORREF marker;           // RGB(200, 200, 200)
    COLORREF markerHighlight;  // RGB(255, 180, 80)
    COLORREF frame;            // RGB(255, 200, 150)
    COLORREF white;            // RGB(255, 255, 255)
    // (255, 50, 100), (255, 200, 50), (50, 255, 100), (50, 100, 255)
    COLORREF accents[4];
    // Accents 1, 3 and 4 + 180 each, clamped.
    COLORREF paleAccent1;      // RGB(255, 230, 255)
    COLORREF paleAccent3;      // RGB(230, 255, 255)
    COLORREF paleAccent4;      // RGB(230, 255, 255)
    // ---- The tone editor's frame strip: the bar of frames sharing an
    // effect set, the lines between boxes, a box's outline, the current
    // frame's outline and the hovered box's double outline.
    COLORREF stripLink;        // RGB(60, 90, 150)
    COLORREF stripConnector;   // RGB(160, 160, 160)
    COLORREF stripFrame;       // RGB(120, 120, 120)
    COLORREF stripCurrent;     // RGB(255, 220, 80)
    COLORREF stripHover;       // RGB(80, 200, 255)
  };
  SoundColours sound;
  int unitSmall;  // 3
  int unitSpan;   // 7
  int unitLarge;  // 10
  // 1: elements draw 3-D frames and lists their framed look (light
  // schemes); 2: lists draw a line under the header (dark scheme).
  int frameStyle;
  qoPanelLayout layout;
};
