#pragma once
// The staff sample of the part settings dialog: a drawn element that shows
// the part as its working settings would draw it (name, staff, clef and
// its position, transposition, key) through the page renderer with the
// screen's music font. It reads the settings at every draw and never
// changes them. Interface thread only.

#include "qoBitmap.h"
#include "qoCtrl.h"

class qocPartSettings;

class qocGuiwPartPreview : public qoCtrl {
public:
  // 800 x 480 at (0, 0), unbound.
  qocGuiwPartPreview();
  ~qocGuiwPartPreview() override;

  // The settings drawn from here on (not owned; none: only the panel
  // colour), the part's entered key (sharps, negative for flats) and the
  // score's written-pitch flag. True.
  virtual bool bind(const qocPartSettings* settings, int key, bool transposed);
  virtual bool setTransposedDisplay(bool on);
  // The box in the owner's panel colour; when bound, the renderer's part
  // sample drawn off-screen at the box's size and copied in whole. False
  // when the sample could not be drawn (no renderer or no music font).
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  const qocPartSettings* settings;  // not owned
  int key;
  bool transposed;
  qoBitmap surface;  // the sample, remade at the box's size
};
