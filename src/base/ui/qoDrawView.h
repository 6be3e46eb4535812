#pragma once

#include <windows.h>

#include "qoPoint.h"

class qoDraw;
class qoBitmap;
class qoStr;
struct qoZoomDesc;

// A window onto a qoDraw target: an origin and a size inside it. Drawing code
// works in the view's own coordinates, (0, 0) at the view's top left; the view
// adds its origin to every position and hands the call on, so the same
// drawing code can be placed anywhere in a window or a panel.
//
// The target is not owned and must outlive the use of the view. Without a
// target every operation answers false (getPixel CLR_INVALID, the sizes
// zero) and draws nothing. saveFile and setKeyColour need a qoBitmap target
// and answer false for any other. Results of the target pass back unchanged.
// Interface thread only.
class qoDrawView {
public:
  qoDrawView();
  qoDrawView(const qoDrawView&) = delete;
  qoDrawView& operator=(const qoDrawView&) = delete;

  virtual ~qoDrawView();

  // The view takes the target's whole size; the origin is kept. A null target
  // detaches the view (answers false).
  virtual bool attach(qoDraw* target);
  virtual bool setOrigin(int x, int y);
  virtual bool setSize(int width, int height);
  virtual bool setArea(int x, int y, int width, int height);
  virtual bool saveFile(qoStr path);
  // The whole view area in a pixel mode of qoDraw::fillBox.
  virtual bool fill(COLORREF colour, int mode);
  virtual bool setPixel(int x, int y, COLORREF colour);
  virtual COLORREF getPixel(int x, int y);
  virtual bool line(int x1, int y1, int x2, int y2, COLORREF colour);
  virtual bool lineWidth(int x1, int y1, int x2, int y2, COLORREF colour, int penWidth);
  virtual bool rectangle(int x, int y, int width, int height, COLORREF colour);
  virtual bool fillBox(int x, int y, int width, int height, COLORREF colour, int mode);
  virtual qoSize textSize(qoStr text);
  // Horizontal anchor only: 2 right, 4 centre, anything else left.
  virtual bool textAnchored(int x, int y, qoStr text, COLORREF colour, int hAnchor);
  virtual bool textBold(int x, int y, qoStr text, COLORREF colour);
  // Bold text, on a box of the background colour when withBackground is set.
  virtual bool labelBold(int x, int y, qoStr text, char withBackground, COLORREF plain,
                         COLORREF onBackground, COLORREF background);
  virtual bool textShadow(int x, int y, qoStr text, COLORREF colour, COLORREF shadow);
  virtual bool textBoldShadow(int x, int y, qoStr text, COLORREF colour, COLORREF shadow);
  virtual bool ellipse(int left, int top, int width, int height, COLORREF colour);
  virtual bool fillEllipse(int left, int top, int width, int height, COLORREF colour);
  virtual bool circle(int cx, int cy, int radius, COLORREF colour);
  virtual bool focusRect(int x, int y, int width, int height);
  virtual bool frame3d(int x, int y, int width, int height, char sunken);
  virtual bool blitAll(int x, int y, qoDraw* src, int mode, int p, int q);
  // Clipped to the view first, then the target clips to its surface.
  virtual bool blit(int x, int y, qoDraw* src, int sx, int sy, int width, int height, int mode,
                    int p, int q);
  virtual bool zoomAll(int x, int y, qoDraw* src, const qoZoomDesc& zoom, int mode, int ignored);
  // Clipped like blit, counting source pixels as if unmagnified.
  virtual bool zoomBlit(int x, int y, qoDraw* src, int sx, int sy, int width, int height,
                        const qoZoomDesc& zoom, int mode, int ignored);
  virtual bool textIgnored(int x, int y, qoStr text, COLORREF colour);
  // A small framed label shaded from base; align 2 makes x its right edge.
  // An icon goes just left of the frame. Answers the size taken, icon included.
  virtual qoSize drawTag(int x, int y, qoStr text, COLORREF base, int align, qoBitmap* icon);
  virtual bool setKeyColour(COLORREF colour);
  virtual bool setFontFace(qoStr face, int points, char bold, char italic, char japanese);
  virtual bool releaseFont();
  // The source repeated over the whole view.
  virtual bool tile(qoDraw* src, int mode, int p);
  // The source repeated over the box, the last row and column cut.
  virtual bool tileRect(int x, int y, int width, int height, qoDraw* src, int mode, int p);

  qoDraw* target() const { return target_; }
  const qoPoint& origin() const { return origin_; }
  const qoSize& size() const { return size_; }
  int width() const { return size_.width; }
  int height() const { return size_.height; }

private:
  qoDraw* target_;
  qoPoint origin_;
  qoSize size_;
};
