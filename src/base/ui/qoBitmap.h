#pragma once

#include "qoDraw.h"

// The off-screen drawing surface: a 24-bit DIB section selected into its own
// memory device context. GDI draws on it like on any qoDraw; the pixel modes,
// the blit modes other than copy, zoom, mirroring, glyphs and resampling work
// on the pixel memory directly, without GDI, so that blending and keyed
// copies of whole panels stay cheap on every repaint.
//
// Pixel memory: three bytes per pixel (blue, green, red), rows bottom-up,
// each row padded to a multiple of 4 bytes. Colours in and out are 0x00BBGGRR.
// Pixel operations on a bitmap without a surface (after a failed create) do
// nothing. Interface thread only.
class qoBitmap : public qoDraw {
public:
  qoBitmap();
  qoBitmap(int width, int height);

  // Pixel modes of rectangles, per channel on every pixel of the RECT.
  bool blendRectHalf(const RECT& rect, COLORREF colour) override;
  bool addRect(const RECT& rect, COLORREF colour) override;
  bool multiplyRect(const RECT& rect, COLORREF colour) override;
  bool subtractRect(const RECT& rect, COLORREF colour) override;
  bool greyRect(const RECT& rect, COLORREF colour) override;

  // Blit modes from another qoBitmap (any other source draws nothing). The
  // keyed forms leave out source pixels equal to the source's key colour.
  // Percentages are 0..100. The source RECT is clipped to both surfaces.
  bool blitKeyed(int x, int y, qoDraw* src, const RECT& srcRect) override;
  bool blitHalf(int x, int y, qoDraw* src, const RECT& srcRect) override;
  bool blitHalfKeyed(int x, int y, qoDraw* src, const RECT& srcRect) override;
  bool blitAlpha(int x, int y, qoDraw* src, const RECT& srcRect, int percent) override;
  bool blitAlphaKeyed(int x, int y, qoDraw* src, const RECT& srcRect, int percent) override;
  bool blitAdd(int x, int y, qoDraw* src, const RECT& srcRect, int percent) override;
  bool blitBurn(int x, int y, qoDraw* src, const RECT& srcRect, int percent) override;
  bool blitMultiply(int x, int y, qoDraw* src, const RECT& srcRect, int ignored) override;
  bool blitSilhouette(int x, int y, qoDraw* src, const RECT& srcRect, COLORREF colour) override;
  bool blitModulate(int x, int y, qoDraw* src, const RECT& srcRect, COLORREF colour) override;
  bool blitZoom(int x, int y, qoDraw* src, const RECT& srcRect, const qoZoomDesc& zoom) override;

  ~qoBitmap() override;

  // Frees the surface, then releases the font and forgets the device.
  bool detach() override;

  // Outside the surface setPixel does nothing and getPixel answers
  // CLR_INVALID.
  bool setPixel(int x, int y, COLORREF colour) override;
  COLORREF getPixel(int x, int y) override;
  bool dashedLine(int x1, int y1, int x2, int y2, COLORREF colour, int dash, int gap) override;
  // Becomes a copy of src with every row reversed.
  bool mirrorFrom(qoDraw* src) override;
  bool drawGlyph(int x, int y, qoBmpFont* glyph, COLORREF colour) override;

  // Forgets every handle without freeing it (for the constructors).
  virtual bool reset();
  // Doubles the size (factor 2 only; other factors change nothing).
  virtual bool enlarge(int factor);
  // Channel 0 blue, 1 green, 2 red of the pixel nearest (x, y) inside src.
  virtual int channelAt(qoBitmap* src, int x, int y, int channel);
  virtual int sampleBilinear(qoBitmap* src, double x, double y, int channel);
  // Interpolates the four corner values at the fractions fx, fy (0..1).
  virtual int bilinear(int topLeft, int topRight, int bottomLeft, int bottomRight, double fx,
                       double fy);
  // Fill the pixel memory from a colour table followed by the file's rows
  // of 8-, 4- or 1-bit indices (rows in file order, padded to 4 bytes).
  virtual bool convertRows8(unsigned char* pixels, const unsigned char* data);
  virtual bool convertRows4(unsigned char* pixels, const unsigned char* data);
  virtual bool convertRows1(unsigned char* pixels, const unsigned char* data);
  // Recreates the surface at exactly this size when it is smaller.
  virtual bool ensureSize(int width, int height);
  virtual bool loadResource(HINSTANCE instance, HWND window, int number);
  virtual bool loadResourceDesktop(HINSTANCE instance, int number);
  // Reads an uncompressed 1-, 4-, 8- or 24-bit bottom-up ".bmp" file; the
  // key colour becomes the colour of pixel (0, 0).
  virtual bool loadFile(qoStr path);
  // Sizes below 1 become 1; the contents of a new surface are not cleared.
  virtual bool create(int width, int height);
  virtual bool createCompatible(int width, int height, HDC reference);
  // A copy with the same key colour; null on failure. The caller owns it.
  virtual qoBitmap* clone();
  // Writes a 24-bit ".bmp" file.
  virtual bool saveFile(qoStr path);
  virtual int rowBytes(int width, int bitsPerPixel);
  virtual int rowRemainder(int bytes);
  // The pixel's blue byte; no range check (null without a surface).
  virtual unsigned char* pixelAddress(int x, int y);
  virtual bool setKeyColour(COLORREF colour);
  // Fills this surface (its size unchanged) with src bilinearly resampled.
  virtual bool resampleFrom(qoBitmap* src);
  // dst becomes this image reduced by an integer factor (block means).
  virtual bool reduceInto(qoBitmap* dst, int factor);
  // dst becomes this image scaled by factor (at most 1 to reduce).
  virtual bool scaleInto(qoBitmap* dst, double factor);

  HBITMAP bitmapHandle() const { return bitmap_; }
  int bitsPerPixel() const { return bitsPerPixel_; }
  COLORREF keyColour() const { return keyColour_; }
  unsigned char* pixels() const { return pixels_; }
  int imageSize() const { return imageSize_; }
  int stride() const { return stride_; }

protected:
  // Composes a grey-level map (w x h bytes, rows top down, 255 paper, 0 full
  // ink) with its point (cx, cy) on (x, y): d = min(c + d * v / 255, 255).
  bool composeGlyph(int x, int y, const unsigned char* map, int w, int h, int cx, int cy,
                    COLORREF colour);

  HBITMAP bitmap_;
  int bitsPerPixel_;
  COLORREF keyColour_;
  unsigned char* pixels_;
  int imageSize_;
  int stride_;
  int colourUsage_;  // DIB_RGB_COLORS
  HGDIOBJ previous_;
};
