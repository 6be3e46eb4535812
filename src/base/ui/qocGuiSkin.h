#pragma once
// The pictures and styles that the sound source's panels, the mixer, the
// instrument lists and the skinned controls share: 59 pictures read from
// one folder, three styles that refer to them (light, dark and mixer),
// three lamp colours, and the drawing of icon cells, centred pictures and
// switch lamps. One program-wide instance (createGlobal, instance()), made
// and loaded by the sound-source controller's start-up; it does not change
// afterwards except for the style slots the controller then fills. The
// styles never own the pictures. Interface thread only.

#include <windows.h>

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoStr.h"

class qoDraw;

// The 59 picture surfaces, each empty (0 x 0) until a file fills it.
struct qocGuiSkinPictures {
  static const int kCount = 59;
  // The note-length symbols of the sampler's tempo row: nine cells of 18
  // pixels' height, whole note to sixteenth, dotted before plain.
  static const int kNoteLengths = 57;
  // The tone editor's frame strip: its icon row (square cells as wide as
  // the picture is high: 1 a disabled frame, 2 a frame with its second
  // flag, 3 .. 7 the frame kinds 1 .. 5) and the small mark it draws on a
  // box and at its left end.
  static const int kStripIcons = 58;
  static const int kStripMark = 59;
  // The file of picture n at [n - 1], each with its leading backslash.
  static const char* const kFiles[kCount];

  // Picture n (1..kCount); null outside.
  qoBitmap* picture(int n) { return n >= 1 && n <= kCount ? &surfaces[n - 1] : nullptr; }

  qoBitmap surfaces[kCount];
};

class qocGuiSkin {
public:
  // Pictures with a fixed meaning: the icon-cell strip and the small
  // vertical switch with its lamp.
  static const int kIconStrip = 47;
  static const int kMiniSwitch = 28;
  static const int kMiniSwitchLamp = 29;
  static const int kIconWidth = 25;
  static const int kIconHeight = 24;

  qocGuiSkin();
  qocGuiSkin(const qocGuiSkin&) = delete;
  qocGuiSkin& operator=(const qocGuiSkin&) = delete;

  // Fill the picture slots, colours and kind value of one style and then
  // refresh it (the light style is reset first, the dark one not). True.
  virtual bool setUpDarkStyle();
  virtual bool setUpLightStyle();
  // The styles go before the pictures they refer to.
  virtual ~qocGuiSkin();
  // Reads every picture from folder (no trailing backslash) + its file
  // name; a file that does not load leaves its picture empty (the loader
  // logs "not found"). Then the lamp colours, the dark and light styles,
  // and the mixer style with the dark style's pictures. Always true, so a
  // missing skin file never stops start-up.
  virtual bool load(qoStr folder);
  // Width of the small vertical switch, for laying out a column of them.
  virtual int miniSwitchWidth();
  // Icon cell index of the strip, 25 x 24, centred in the box: mode 1
  // tinted as pressed, mode 2 with the overlay cells 5 and 6, marked
  // tinted as chosen, framed. Index 0 or less draws nothing. True.
  virtual bool drawIcon(qoDraw* draw, int x, int y, int w, int h, int index, char mode,
                        char marked);
  // The whole picture centred in the box, plain copy. True.
  virtual bool drawCentred(qoDraw* draw, int x, int y, int w, int h, qoBitmap* picture);
  // The whole picture centred on the point, added at level (0..100). True.
  virtual bool drawCentredAt(qoDraw* draw, int cx, int cy, qoBitmap* picture, int level);
  virtual bool drawMiniSwitch(qoDraw* draw, int x, int y, int w, int h, char on);
  // The switch at the box's left edge whatever w is, centred vertically;
  // when on, its lamp added over the switch's middle. True.
  virtual bool drawSwitch(qoDraw* draw, int x, int y, int w, int h, char on, qoBitmap* picture,
                          qoBitmap* lamp);

  qoBitmap* picture(int n) { return pictures.picture(n); }
  // Picture slot n (1..46) of a style; null outside or when empty.
  static qoBitmap* slot(const qoColorSet& style, int n);
  // False (logged) outside 1..46.
  static bool setSlot(qoColorSet& style, int n, qoBitmap* picture);

  static qocGuiSkin* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  qocGuiSkinPictures pictures;
  // Unlit, dim and lit; set by load.
  COLORREF lampColours[3];
  qoColorSet lightStyle;
  qoColorSet darkStyle;
  qoColorSet mixerStyle;
};
