#pragma once
// The drum pads of the drum panel: one pad per drum with the pad flag, in
// list order up to columns x rows, the rest empty ("OFF"). Pressing a pad
// plays its drum, softest at the top of its button and loudest at the
// bottom; releasing stops it. Owns its pads, never the drums. A held pad
// is released (its note stopped) before the pads are rebuilt or a drum it
// shows leaves, so no note hangs and no pad points at a deleted drum.
// Interface thread only.

#include "qoCtrl.h"
#include "qoFontMetrics.h"
#include "qocDrumPadList.h"

class qocDrumDef;
class qocDrumList;
class qocDrumPad;

class qocGuiwDrumPads : public qoCtrl {
public:
  static constexpr int kPadWidth = 80;
  static constexpr int kButtonWidth = 40;
  static constexpr int kButtonHeight = 40;
  static constexpr int kNameHeight = 20;
  static constexpr int kGap = 4;
  static constexpr int kPadHeight = kButtonHeight + 3 * kGap + kNameHeight;

  qocGuiwDrumPads();
  ~qocGuiwDrumPads() override;

  // The style as owner, the grid of pads and the name measurements. True.
  virtual bool setup(qoColorSet* style, int columns, int rows);
  // Releases a held pad, then one pad per flagged drum (list order, up to
  // the capacity), empty pads up to the capacity, laid out. False when a
  // pad cannot be made.
  virtual bool load(qocDrumList* list);
  // The held pad's note is stopped, its mark and the capture released.
  // True; nothing held is fine.
  virtual bool releaseHeld();
  // Every pad on the drum becomes empty (a held one released first); call
  // before the drum is deleted. True.
  virtual bool forgetDrum(const qocDrumDef* drum);
  // (80 + 4) x columns - 4 and (72 + 4) x rows - 4.
  int width() override;
  int height() override;
  bool draw(qoDraw* draw, int originX, int originY) override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  // 1 when a pad took the press.
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  bool setBounds(int x, int y, int w, int h) override;

  // The velocity of a press at y on a button whose top is buttonTop.
  static int velocityAt(int y, int buttonTop);
  // The pad's button square.
  static qoRect buttonOf(const qocDrumPad* pad);
  // The text on a pad: its name shortened to the pad, "OFF" for none.
  virtual qoStr padText(const qocDrumPad* pad);

  int columns;
  int rows;
  qocDrumPadList pads;
  qocDrumPad* held;  // one of pads, or none
  qoFontMetrics metrics;

private:
  bool layoutPads();
  bool captured;
};
