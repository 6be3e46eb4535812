#pragma once
// A drawing surface that draws nothing itself: the print layout engraves a
// page into it exactly as onto the screen, every drawing operation becomes
// an item of the recording, and the page is then replayed onto the printer,
// the preview or an export bitmap at any position, colour and scale.
// Recorded items carry no colour: the colour is chosen at replay. The
// operations not overridden here act on a surface without a device and
// draw nothing. Log tag "imgGlyphAdapter".

#include "imgMusicGlyph.h"
#include "qoDraw.h"

class qocDrawFontVect;

class imgGlyphAdapter : public qoDraw {
public:
  imgGlyphAdapter();
  ~imgGlyphAdapter() override;

  // Recorded: font items (the texts after them measure and draw in them).
  bool setFont(const qoFontSpec* spec) override;
  bool setFontFace(qoStr face, int points, char bold, char italic, char japanese) override;
  // Nothing to release: the font items stay in the recording. True.
  bool releaseFont() override;
  bool line(int x1, int y1, int x2, int y2, COLORREF colour) override;
  bool dashedLine(int x1, int y1, int x2, int y2, COLORREF colour, int dash, int gap) override;
  bool bandLine(int x1, int y1, int x2, int y2, COLORREF colour, int halfWidth) override;
  // A pen wider than one dot records a band of half its width each side.
  bool lineWidth(int x1, int y1, int x2, int y2, COLORREF colour, int penWidth) override;
  // Nothing recorded: the text measured in the font last recorded, 0 x 0
  // before any.
  qoSize textSize(qoStr text) override;
  // A text item with its left and top edges at (x, y).
  bool textOut(int x, int y, qoStr text, COLORREF colour) override;
  // Empties the recording (a fresh page).
  bool clear(COLORREF colour) override;
  bool rectangle(int x, int y, int width, int height, COLORREF colour) override;
  bool rectangleWidth(int x, int y, int width, int height, COLORREF colour,
                      int penWidth) override;
  // A filled rectangle; the pixel mode is dropped.
  bool fillBox(int x, int y, int width, int height, COLORREF colour, int mode) override;
  bool strokeOutline(int x, int y, qoOutline* outline, COLORREF colour, int penWidth) override;
  bool strokeOutlineScaled(int x, int y, qoOutline* outline, double scale, COLORREF colour,
                           int penWidth) override;
  // The vector music font draws every glyph through these two, so each
  // glyph becomes a filled outline item.
  bool fillOutline(int x, int y, qoOutline* outline, COLORREF colour) override;
  bool fillOutlineScaled(int x, int y, qoOutline* outline, double scale,
                         COLORREF colour) override;
  bool fillPolygon(int x, int y, const int* points, int count, COLORREF colour) override;

  // A new page: clears the recording, sizes the surface to the page (in
  // millimetres) at the resolutions (dots per inch) with no margins, and
  // gives the font a step of an eighth of the staff height. A staff height
  // or a resolution of 0 or less, or no font: false and nothing changed.
  // Millimetres: a staff of 6.35 mm must not step as one of 6.
  virtual bool begin(double pageWidth, double pageHeight, double staffHeight,
                     double resolutionX, double resolutionY, qocDrawFontVect* font);
  // The recording with its left and top edges at (x, y), in the colour.
  virtual bool drawTo(qoDraw* target, int x, int y, COLORREF colour);
  // The same scaled; a scale of 0 or less draws nothing.
  virtual bool drawScaledTo(qoDraw* target, int x, int y, double scaleX, double scaleY,
                            COLORREF colour);
  // A wavy line from (x1, y1) to (x2, y2): the whole periods of the font's
  // wave glyph that fit, centred on the line, then the wave end glyph when
  // endFlag is set. False without the wave glyph or when its period is not
  // positive (nothing drawn).
  virtual bool drawWaveLine(int x1, int y1, int x2, int y2, bool endFlag, COLORREF colour,
                            qocDrawFontVect* font);

  imgMusicGlyph recording;
};
