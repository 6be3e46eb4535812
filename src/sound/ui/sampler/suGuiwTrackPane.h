#pragma once
// The drawn control that carries a waveform view: it owns the view, hands
// it its rectangle, drawing and pointer, and may keep a strip at its left
// edge with the harmonic ticks of a fundamental and one state indicator.
// The sampler editor gives it a strip of 0, so there the view fills the
// pane. Slots 0 and 1 exist; only slot 1 is placed, drawn and hit-tested.
// Interface thread only.

#include "qoCtrl.h"
#include "qoRect.h"
#include "suGuiwWaveView.h"

class qoBitmap;

class suGuiwTrackPane : public qoCtrl {
public:
  static constexpr int kViewId = 1414;
  // Posted with the pane's id when the indicator is pressed.
  static constexpr int kIndicatorPressed = 4;
  static constexpr int kSlotCount = 2;

  // Strip 20, fundamental 440 Hz, top 22050 Hz, view id 1414.
  suGuiwTrackPane();
  ~suGuiwTrackPane() override;

  // ---- Indicator slots (0 and 1; any other number does nothing and
  // answers false, 0 or null)
  // With an image: the highlight fill and frame when highlighted, then the
  // image at the slot's rectangle.
  virtual bool drawIndicator(qoDraw* dc, int slot);
  // Active and the point inside the slot's rectangle.
  virtual bool indicatorHit(int slot, int x, int y);
  // The view's split heights (waveform, gap).
  virtual bool setSplit(int waveform, int gap);
  // In Hz, for the harmonic ticks.
  virtual bool setFrequencies(double fundamental, double top);
  // Image none, both flags off.
  virtual bool resetIndicator(int slot);
  // The image is not owned.
  virtual bool setIndicatorImage(int slot, qoBitmap* image);
  virtual qoBitmap* indicatorImage(int slot);
  // Slot 1 also shows or hides the view's lower panel.
  virtual bool setIndicatorActive(int slot, bool on);
  virtual bool indicatorActive(int slot);
  virtual bool setIndicatorHighlight(int slot, bool on);
  virtual bool indicatorHighlight(int slot);
  virtual bool setIndicatorRect(int slot, int x, int y, int w, int h);
  // The empty rectangle for another number.
  virtual qoRect indicatorRect(int slot);
  // Pixels at the left kept from the view; below 0 counts as 0.
  virtual bool setStripWidth(int pixels);
  int stripWidth() const { return m_strip; }

  // ---- Control
  // The view takes the same colour set.
  bool setOwner(qoColorSet* owner) override;
  // The pane keeps the rectangle; the view gets it less the strip; with a
  // strip, slot 1 (active, with an image) sits centred in it at the top.
  bool setBounds(int x, int y, int w, int h) override;
  bool setRect(const qoRect& r) override;
  bool draw(qoDraw* dc, int originX, int originY) override;
  bool drawAt(qoDraw* dc, int x, int y, int w, int h) override;
  // Right of the strip the view first; then slot 1, whose hit posts
  // (id, 4) to the window and answers 4.
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  // The wheel.
  int scrollTo(int steps) override;
  bool setReadOnly(bool on) override;

  suGuiwWaveView view;

private:
  struct Slot {
    qoBitmap* image = nullptr;  // not owned
    bool active = false;
    bool highlight = false;
    qoRect rect;
  };
  static bool validSlot(int slot) { return slot == 0 || slot == 1; }
  bool placeView();

  int m_strip;
  double m_fundamental;
  double m_top;
  Slot m_slots[kSlotCount];
};
