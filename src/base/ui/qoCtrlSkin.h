#pragma once

#include <windows.h>

#include "qoBitmap.h"

class qoDraw;
class qoStr;

// The shared look of the light custom-drawn controls: the colour scheme and
// the fourteen "ctr-" skin images of the program's image folder, and the
// operations that draw the image-based parts of controls into any qoDraw.
// One program-wide instance, loaded once at start-up; interface thread only.
//
// Images are drawn with their key colour (the colour of pixel (0, 0)) left
// out unless an operation says otherwise. Layouts the operations expect:
// - two-state images: the two states stacked, upper and lower half;
// - strips: square cells (side = image width) stacked, cell i at y = i * side;
// - the icon sheet: 16 x 16 cells, 16 a row;
// - the knob scale strip: 19 square cells, one per knob position 0..18;
// - level and balance bars: empty bar in the upper half, full bar below.
// An image whose file was missing is empty and draws nothing.
class qoCtrlSkin {
public:
  qoCtrlSkin();
  qoCtrlSkin(const qoCtrlSkin&) = delete;
  qoCtrlSkin& operator=(const qoCtrlSkin&) = delete;
  virtual ~qoCtrlSkin();

  // Sets the colours, then loads the images from folder + "\ctr-....bmp".
  // A file that cannot be read leaves its image empty; always true.
  virtual bool load(qoStr folder);
  // The whole image centred in the box.
  virtual bool drawCentred(qoDraw* d, int x, int y, int w, int h, qoBitmap* image);
  // The upper half (upper nonzero) or the lower half, centred in the box.
  virtual bool drawHalf(qoDraw* d, int x, int y, int w, int h, qoBitmap* image, char upper);
  // Cell index of a 16 x 16 icon sheet centred in the box; with lamp the
  // icon lamp image is added on top.
  virtual bool drawIconCell(qoDraw* d, int x, int y, int w, int h, qoBitmap* sheet, int index,
                            char lamp);
  // Square cell index of a strip, centred in the box.
  virtual bool drawSquareCell(qoDraw* d, int x, int y, int w, int h, qoBitmap* strip,
                              int index);
  // Style 0: knob image; style 1: knob background (dark panels).
  virtual bool drawKnob(qoDraw* d, int x, int y, int w, int h, double value, double min,
                        double max, char disabled, int style);
  // A knob in a 24-pixel box at the left, then (style 1) a level or balance
  // bar and the value as text placed by the alignment (1 left, 2 right,
  // 4 centre); real shows two decimals instead of a three-digit integer.
  virtual bool drawKnobValue(qoDraw* d, int x, int y, int w, int h, double value, double min,
                             double max, char disabled, int align, char real, int style);
  // The curve from start to end with the curvature, as columns rising from
  // the bottom of the box; a one-pixel marker at the marker value; style 2
  // draws in the disabled colours.
  virtual bool drawCurveGraph(qoDraw* d, int x, int y, int w, int h, double start, double end,
                              double curvature, double min, double max, double marker,
                              COLORREF background, COLORREF lineColour, int style);
  virtual bool drawCurveGraphPlain(qoDraw* d, int x, int y, int w, int h, double start,
                                   double end, double curvature, double min, double max,
                                   double marker, int style);
  // A horizontal slider of the given length; tick type 1 ticks at 0, 25,
  // 50, 75, 100 percent, type 2 at 0, 25, 50, 78, 100, others none.
  virtual bool drawSlider(qoDraw* d, int x, int y, int length, int height, double value,
                          double min, double max, char disabled, int tickType,
                          COLORREF lineColour, COLORREF grooveColour, COLORREF tickColour);

  // The program-wide instance; none before createGlobal and after
  // destroyGlobal. Only the program entry calls these two.
  static qoCtrlSkin* instance();
  // Replaces an earlier instance. False when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  // Colours, 0x00BBGGRR; set by load.
  COLORREF deepShadowColour;
  COLORREF baseColour;
  COLORREF highlightColour;
  COLORREF shadowColour;
  COLORREF blackColour;
  COLORREF faceColour;
  COLORREF textColour;
  COLORREF whiteColour;
  COLORREF plainFaceColour;
  COLORREF greyColour;
  COLORREF frameColour;
  COLORREF backgroundColour;
  COLORREF selectionColour;
  COLORREF accentColour;
  COLORREF buttonFaceColour;
  COLORREF lightColour;
  COLORREF darkColour;

  // Images, in the order load reads them.
  qoBitmap checkImage;       // "\ctr-check.bmp", two-state
  qoBitmap radioImage;       // "\ctr-radio.bmp", two-state
  qoBitmap tableImage;       // "\ctr-table.bmp", two-state drop button
  qoBitmap tableCheckImage;  // "\ctr-table-chk.bmp", a check mark
  qoBitmap iconSheet;        // "\ctr-icon.bmp"
  qoBitmap iconLamp;         // "\ctr-icon-lamp.bmp", added over an icon
  qoBitmap knobImage;        // "\ctr-knob.bmp"
  qoBitmap knobBackground;   // "\ctr-knob-bk.bmp"
  qoBitmap knobScale;        // "\ctr-knob-mes.bmp", 19 cells
  qoBitmap knobFrame;        // "\ctr-knob-frame.bmp"
  qoBitmap sliderKnob;       // "\ctr-slider-knob.bmp", drawn unkeyed
  qoBitmap treeImage;        // "\ctr-tree.bmp", strip
  qoBitmap levelBar;         // "\ctr-level.bmp"
  qoBitmap balanceBar;       // "\ctr-balance.bmp"
};
