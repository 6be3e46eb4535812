#pragma once
// Kinds 36 and 37: a caption cell that, with its drop-zone flag, shows a
// down arrow at its right end and answers presses there as the drop zone.
// The two kinds differ only for their owners. Interface thread only.

#include "qoCtrl.h"
#include "qoStr.h"

class qowSkinDropField : public qoCtrl {
public:
  qowSkinDropField();
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  // The rect less the drop zone's width on the right.
  bool getRect(qoRect* out) override;
  bool copyFrom(const qoCtrl* other) override;
  virtual bool setCaption(qoStr text, bool dropZone);
  // Only with the flag: inside the rect and in its last
  // 2 x arrowSize + 2 x zoneMargin + 1 pixels.
  virtual bool dropZoneHit(int x, int y);

  int zoneWidth() const { return 2 * arrowSize + 2 * zoneMargin + 1; }

  qoStr caption;
  bool dropZone;
  int arrowSize;
  int zoneMargin;
};

class qowSkinDropField2 : public qowSkinDropField {
public:
  qowSkinDropField2();
};
