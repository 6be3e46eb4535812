#pragma once

#include <windows.h>

#include "qoPoint.h"

class qoStr;
class qoFontSpec;
class qoBmpFont;
class qoVectData;
class qoOutline;
struct qoZoomDesc;

// The drawing interface over a GDI device context that somebody else owns.
// Coordinates are device pixels, origin top left; a box is x, y, width,
// height with its right and bottom edges exclusive. Colours are 0x00BBGGRR.
// Pens and brushes live only within one call; the current font is the one
// GDI object kept between calls, and it is owned.
//
// Operations that need direct pixel access (the pixel modes of fillBox and
// the blit modes other than copy) do nothing here; the off-screen bitmap
// implements them.
//
// Blit modes of blit and its users: 0 copy; 1 blend (p = 50 half, else p
// percent of the source); 2 add; 3 burn; 5 multiply; 6 and 105 silhouette
// in colour q; 100 keyed copy; 101 keyed blend; 106 modulate by colour q;
// every other mode draws nothing.
class qoDraw {
public:
  qoDraw();
  qoDraw(const qoDraw&) = delete;
  qoDraw& operator=(const qoDraw&) = delete;

  // Pixel modes of rectangles; the RECT is already clipped to the surface.
  virtual bool fillRect(const RECT& rect, COLORREF colour);
  virtual bool blendRectHalf(const RECT& rect, COLORREF colour);
  virtual bool addRect(const RECT& rect, COLORREF colour);
  virtual bool multiplyRect(const RECT& rect, COLORREF colour);
  virtual bool subtractRect(const RECT& rect, COLORREF colour);
  virtual bool greyRect(const RECT& rect, COLORREF colour);

  // Blit modes; the source RECT is already clipped against this surface.
  virtual bool blitCopy(int x, int y, qoDraw* src, const RECT& srcRect);
  virtual bool blitKeyed(int x, int y, qoDraw* src, const RECT& srcRect);
  virtual bool blitHalf(int x, int y, qoDraw* src, const RECT& srcRect);
  virtual bool blitHalfKeyed(int x, int y, qoDraw* src, const RECT& srcRect);
  virtual bool blitAlpha(int x, int y, qoDraw* src, const RECT& srcRect, int percent);
  virtual bool blitAlphaKeyed(int x, int y, qoDraw* src, const RECT& srcRect, int percent);
  virtual bool blitAdd(int x, int y, qoDraw* src, const RECT& srcRect, int percent);
  virtual bool blitBurn(int x, int y, qoDraw* src, const RECT& srcRect, int percent);
  virtual bool blitMultiply(int x, int y, qoDraw* src, const RECT& srcRect, int ignored);
  virtual bool blitSilhouette(int x, int y, qoDraw* src, const RECT& srcRect, COLORREF colour);
  virtual bool blitModulate(int x, int y, qoDraw* src, const RECT& srcRect, COLORREF colour);
  virtual bool blitZoom(int x, int y, qoDraw* src, const RECT& srcRect, const qoZoomDesc& zoom);

  virtual ~qoDraw();

  // Device and margins. The device is not owned.
  virtual bool attach(HDC dc, int width, int height);
  virtual bool detach();
  virtual bool setMargins(int left, int right, int top, int bottom);
  // Hooks around every call that touches the device.
  virtual bool lock();
  virtual bool unlock();

  // Fonts. A flag byte counts only when it is 1.
  virtual bool setFontHandle(HFONT font);  // takes ownership
  virtual bool setFont(const qoFontSpec* spec);
  virtual bool setFontFace(qoStr face, int points, char bold, char italic, char japanese);
  virtual bool setFontScaled(const qoFontSpec& spec, double scale);
  virtual bool setFontFaceScaled(double scale, qoStr face, int points, char bold, char italic,
                                 char japanese);
  virtual bool releaseFont();
  // Both answer the previous font, which the caller then owns.
  virtual HFONT createFont(const qoFontSpec* spec);
  virtual HFONT createFontFace(qoStr face, int points, char bold, char italic, char japanese);
  virtual bool deleteFontHandle(HFONT font);
  virtual bool toLogFont(LOGFONTA* out, const qoFontSpec* spec);
  virtual bool fromLogFont(qoFontSpec* out, const LOGFONTA* in);
  virtual bool getTextMetrics(TEXTMETRICA* out);
  virtual int pixelsPerInch();
  virtual int pointsToHeight(int points);
  virtual int heightToPoints(int height);

  // Pixels and lines. Line end points are drawn.
  virtual bool setPixel(int x, int y, COLORREF colour);
  virtual COLORREF getPixel(int x, int y);
  virtual bool line(int x1, int y1, int x2, int y2, COLORREF colour);
  virtual bool lineWidth(int x1, int y1, int x2, int y2, COLORREF colour, int penWidth);
  virtual bool dashedLine(int x1, int y1, int x2, int y2, COLORREF colour, int dash, int gap);
  virtual bool arrowLine(int x1, int y1, int x2, int y2, int headWidth, int headHeight,
                         COLORREF colour);
  // A band halfWidth pixels to each side of the line.
  virtual bool bandLine(int x1, int y1, int x2, int y2, COLORREF colour, int halfWidth);
  virtual bool dashedBandLine(int x1, int y1, int x2, int y2, COLORREF colour, int halfWidth,
                              int dash, int gap);

  // Shapes.
  virtual bool ellipse(int left, int top, int width, int height, COLORREF colour);
  virtual bool fillEllipse(int left, int top, int width, int height, COLORREF colour);
  virtual bool circle(int cx, int cy, int radius, COLORREF colour);
  virtual bool fillCircle(int cx, int cy, int radius, COLORREF colour);
  virtual bool doubleArrowH(int xa, int xb, int y, int headSize, COLORREF colour);
  // A positive length opens the head to the left of the tip, a negative one
  // to the right.
  virtual bool arrowHeadH(int x, int y, int length, COLORREF colour);
  virtual bool fillArrowHeadH(int x, int y, int length, COLORREF colour);
  virtual bool fillArrowHeadV(int x, int y, int length, COLORREF colour);
  virtual bool squareDot(int cx, int cy, int radius, COLORREF colour, char filled);
  virtual bool cross(int cx, int cy, int arm, COLORREF colour);

  // Texts, drawn with the current font. Anchors: horizontal 1 left,
  // 2 right, 4 centre; vertical 4 middle, 6 bottom, others top.
  virtual qoSize textSize(qoStr text);
  virtual bool textOut(int x, int y, qoStr text, COLORREF colour);
  virtual bool textAnchored(int x, int y, qoStr text, COLORREF colour, int hAnchor, int vAnchor);
  virtual bool textBold(int x, int y, qoStr text, COLORREF colour);
  virtual bool textShadow(int x, int y, qoStr text, COLORREF colour, COLORREF shadow);
  virtual bool textBoldShadow(int x, int y, qoStr text, COLORREF colour, COLORREF shadow);
  virtual bool textIgnored(int x, int y, qoStr text, COLORREF colour);
  virtual bool drawText(int x, int y, int width, int height, qoStr text, COLORREF colour,
                        int hAlign, int vAlign);
  virtual bool drawTextLine(int x, int y, int width, int height, qoStr text, COLORREF colour,
                            int hAlign);
  // Lays the text out word by word in the box; answers the size it takes.
  virtual qoSize wrapText(int x, int y, int width, int height, qoStr text, COLORREF colour,
                          char draw);

  // Boxes and frames. Pixel modes of fillBox: 0 set, 1 half blend, 2 add,
  // 3 subtract, 4 subtract the inverted colour, 5 multiply, 7 grey; other
  // modes draw nothing.
  virtual bool clear(COLORREF colour);
  virtual bool rectangle(int x, int y, int width, int height, COLORREF colour);
  virtual bool rectangleWidth(int x, int y, int width, int height, COLORREF colour,
                              int penWidth);
  virtual bool doubleFrame(int x, int y, int width, int height, COLORREF colour);
  virtual bool fillBox(int x, int y, int width, int height, COLORREF colour, int mode);
  virtual bool focusRect(int x, int y, int width, int height);
  virtual bool frame3dColours(int x, int y, int width, int height, char sunken, COLORREF light,
                              COLORREF dark);
  virtual bool frame3d(int x, int y, int width, int height, char sunken);
  virtual bool frame3dDouble(int x, int y, int width, int height, char sunken);
  virtual bool sunkenBorderColours(int x, int y, int width, int height, COLORREF inner,
                                   COLORREF light, COLORREF dark);
  virtual bool sunkenBorder(int x, int y, int width, int height);
  virtual bool roundFrame3d(int x, int y, int width, int height, COLORREF base, int amount);
  virtual bool fillRoundBox(int x, int y, int width, int height, COLORREF colour, int mode);
  virtual bool roundFrame3dSmall(int x, int y, int width, int height, COLORREF base,
                                 int amount);
  virtual bool roundPanelSmall(int x, int y, int width, int height, COLORREF base, int amount);
  virtual bool roundRect(int x, int y, int width, int height, COLORREF colour);
  virtual bool frame3dShade(int x, int y, int width, int height, COLORREF base, int amount);
  virtual bool panel3dShade(int x, int y, int width, int height, COLORREF base, int amount);

  // Blits in the numbered modes above.
  virtual bool blitAll(int x, int y, qoDraw* src, int mode, int p, int q);
  virtual bool blit(int x, int y, qoDraw* src, int sx, int sy, int width, int height, int mode,
                    int p, int q);
  // The source rotated left by `column` columns.
  virtual bool blitRotated(int x, int y, qoDraw* src, int column, int mode, int p, int q);
  virtual bool zoomAll(int x, int y, qoDraw* src, const qoZoomDesc& zoom, int mode,
                       int ignored);
  virtual bool zoomBlit(int x, int y, qoDraw* src, int sx, int sy, int width, int height,
                        const qoZoomDesc& zoom, int mode, int ignored);
  virtual bool tile(qoDraw* src, int mode, int p);
  virtual bool stretchFrom(qoDraw* src);
  virtual bool mirrorFrom(qoDraw* src);
  virtual bool blitCentred(int x, int y, int width, int height, qoDraw* src, int mode);
  virtual bool silhouetteCentred(int x, int y, int width, int height, qoDraw* src,
                                 COLORREF colour);

  // Glyphs, outlines and polygons. Polygon points are n pairs x, y.
  // A glyph's centre lands on the position after the anchors moved it:
  // horizontal 1 by the left extent to the right, 2 by the right extent to
  // the left; vertical 5 down by the top extent, 6 up by the bottom extent.
  // Outline points are scaled, truncated toward zero and offset by (x, y);
  // contours are not closed (the fill closes them). drawGlyph composes only
  // on a qoBitmap; here it does nothing.
  virtual bool drawGlyph(int x, int y, qoBmpFont* glyph, COLORREF colour);
  virtual bool drawGlyphAnchored(int x, int y, qoBmpFont* glyph, COLORREF colour, int hAnchor,
                                 int vAnchor);
  virtual bool drawVectGlyph(int x, int y, int width, int height, qoVectData* font, int code,
                             COLORREF colour, char outlined, int hAnchor, int vAnchor);
  virtual bool strokeOutline(int x, int y, qoOutline* outline, COLORREF colour, int penWidth);
  virtual bool strokeOutlineScaled(int x, int y, qoOutline* outline, double scale,
                                   COLORREF colour, int penWidth);
  virtual bool fillOutline(int x, int y, qoOutline* outline, COLORREF colour);
  virtual bool fillOutlineScaled(int x, int y, qoOutline* outline, double scale,
                                 COLORREF colour);
  virtual bool fillPolygon(int x, int y, const int* points, int count, COLORREF colour);

  HDC device() const { return dc_; }
  int width() const { return size_.width; }
  int height() const { return size_.height; }
  const qoSize& size() const { return size_; }
  const qoPoint& marginOrigin() const { return marginOrigin_; }
  const qoSize& innerSize() const { return innerSize_; }
  HFONT font() const { return font_; }

protected:
  HDC dc_;
  qoSize size_;
  qoPoint marginOrigin_;
  qoSize innerSize_;
  HFONT font_;
};
