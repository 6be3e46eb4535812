#pragma once

#include "qoCtrl.h"

class qoBitmap;

// Check box (kind 24): a 14 x 14 box centred in the element, with the
// owner's check mark when checked. A press toggles it; the release reports
// the change to the window (WM_COMMAND id, 1), preceded by 10 at the press
// and 12 at the release when notifyPress is set. A disabled check box
// neither toggles nor reports.
class qoCtrlType24 : public qoCtrl {
public:
  // No mark image, unchecked, no press notifications.
  qoCtrlType24();
  ~qoCtrlType24() override;

  // Mark image and checked state of another check box; false (nothing
  // copied) when other is not one.
  bool copyFrom(const qoCtrl* other) override;
  // Stores the owner and takes its check-mark image (image 13).
  bool setOwner(qoColorSet* owner) override;
  // Checked for any non-zero value.
  bool setValue(int value) override;
  // 1 checked, 0 not.
  int value() override;
  // Checked for a non-zero decimal text; an empty text unchecks.
  bool setText(qoStr text) override;
  // "1" or "0".
  qoStr text() override;
  // Disabled: nothing. Else toggles (posting 10 with notifyPress). 0.
  int onMouseDown(qoCtrlEvent* event) override;
  // Disabled: nothing. Else posts 12 with notifyPress, then 1. 0.
  int onMouseUp(qoCtrlEvent* event) override;
  // False and nothing drawn without a mark image or an owner.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  virtual bool setNotifyPress(bool on);
  // Not owned.
  virtual bool setMarkImage(qoBitmap* image);
  // The mark image centred in the box as a silhouette in the icon colour
  // (the disabled icon colour when disabled or read-only).
  virtual bool drawMark(qoDraw* draw, int x, int y, int w, int h);

  qoBitmap* markImage;  // the owner's; not owned
  bool notifyPress;     // also report press (10) and release (12)
  bool checked;
};
