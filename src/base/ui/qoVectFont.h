#pragma once
// One vector glyph: a size rectangle in glyph units (x right, y down, origin
// top left), the box of its visible part, two anchors and its contours. It
// turns itself into outlines and metrics at a requested size, fills itself
// through GDI paths and renders an anti-aliased grey image. Log tag
// "qoVectFont".

#include <windows.h>

#include "qoDPoint.h"
#include "qoPtrList.h"

class qoBitmap;
class qoDraw;
class qoOutline;
class qoVectObj;

class qoVectFont {
public:
  qoVectFont();
  qoVectFont(const qoVectFont&) = delete;
  qoVectFont& operator=(const qoVectFont&) = delete;

  virtual ~qoVectFont();
  virtual bool clear();
  // A new glyph with the default size, box and anchors and copies of the
  // contours; none (error 66) without memory.
  virtual qoVectFont* clone() const;
  // Copies the contours only; size, box and anchors stay.
  virtual bool assign(const qoVectFont& other);
  virtual double scaledLeftExtent(double s) const;
  virtual double scaledRightExtent(double s) const;
  // Scales that give the size rectangle the width w or the height h.
  virtual double scaleForWidth(double w) const;
  virtual double scaleForHeight(double h) const;
  virtual bool translate(double dx, double dy);
  virtual bool scale(double sx, double sy);
  virtual bool reservedA(double value);
  virtual bool reservedB(double value);
  // Hook after the contours changed; does nothing here.
  virtual bool onGeometryChanged();
  // Image size in pixels with a one-pixel margin on each side.
  virtual bool pixelSize(double sx, double sy, int* w, int* h) const;
  // The box in image pixels (inside the margin) and its centre.
  virtual bool pixelBox(double sx, double sy, int* left, int* top, int* boxW, int* boxH, int* cx,
                        int* cy) const;
  // out becomes the contours flattened (segments 0 means 8) and scaled, in
  // glyph pixels from the top-left corner without the margin. A contour that
  // cannot be stored: error 201, false (the earlier ones stay).
  virtual bool buildOutline(qoOutline& out, double sx, double sy, int segments);
  // As buildOutline, each point then rotated by angle degrees about the
  // origin; error 251 in place of 201.
  virtual bool buildOutlineRotated(qoOutline& out, double angle, double sx, double sy,
                                   int segments);
  virtual bool buildOutlineSized(qoOutline& out, double w, double h, int segments);
  // Fills the glyph scaled by scale with its size rectangle centred on
  // (x, y), through a GDI path on the surface.
  virtual bool fillGlyph(qoDraw& surface, int x, int y, double scale, COLORREF colour);
  // target becomes a grey image of the glyph (black ink on white, a one-pixel
  // margin) by 6 x 6 supersampling. A surface that cannot be made: error
  // 290, false.
  virtual bool renderImage(qoBitmap& target, double scale);

  double width;
  double height;
  double boxLeft;
  double boxTop;
  double boxWidth;
  double boxHeight;
  qoDPoint anchor1;
  qoDPoint anchor2;
  double halfWidth;
  double halfHeight;
  qoPtrList<qoVectObj*> contours;
};
