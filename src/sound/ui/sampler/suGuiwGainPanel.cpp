/*
 * Edits a key gain curve with two sliders beside a graph, one for its base and one for its spread.
 * The panel keeps a plain pointer to the curve and does not delete it here; with null, refresh
 * disables the row and zeroes both sliders. Slider commands write straight into the curve. Pointer
 * moves and releases are offered to the graph before the sliders.
 */
#include "suGuiwGainPanel.h"

#include "qoColorSet.h"
#include "suGuiwControl.h"
#include "suKeyCurve.h"

suGuiwGainPanel::suGuiwGainPanel() : suGuiwCurvePage(kGraph), curve(nullptr) {
  gainLabel.setText("ｹﾞｲﾝ");
  rangeLabel.setText("ﾚﾝｼﾞ");
  setRow(&gainLabel, 35, &gainSlider, 100, &rangeLabel, 35, &rangeSlider, 100);
  suGuiwGainPanel::refresh();
}

suGuiwGainPanel::~suGuiwGainPanel() {}

bool suGuiwGainPanel::attach(qoColorSet* look, bool darkGraphs) {
  suGuiwCurvePage::attach(look, darkGraphs);
  gainLabel.setOwner(look);
  gainLabel.setText("ｹﾞｲﾝ");
  rangeLabel.setOwner(look);
  rangeLabel.setText("ﾚﾝｼﾞ");
  // -1.00 .. +1.00 and 0 .. 1.00 in units of 1/10000.
  gainSlider.setup(look, -10000, 10000, 0);
  gainSlider.setId(kGainSlider);
  rangeSlider.setup(look, 0, 10000, 10000);
  rangeSlider.setId(kRangeSlider);
  return refresh();
}

// The pointer is stored before lendCurve runs, so a refresh made from there reads the new curve.
// Null detaches.
bool suGuiwGainPanel::setCurve(qoWin* window, suKeyGainCurve* gain) {
  curve = gain;
  return lendCurve(window, gain);
}

bool suGuiwGainPanel::hasCurve() const { return curve != nullptr; }

bool suGuiwGainPanel::refresh() {
  bool on = curve != nullptr;
  gainSlider.setValueScaled(on ? curve->base : 0.0);
  rangeSlider.setValueScaled(on ? curve->spread : 0.0);
  gainLabel.setDisabled(!on);
  gainSlider.setDisabled(!on);
  rangeLabel.setDisabled(!on);
  rangeSlider.setDisabled(!on);
  return true;
}

int suGuiwGainPanel::offerPointerToGraphFirst(qoCtrlEvent* event) {
  if (!event) return 0;
  bool release = event->kind == qoCtrlEvent::kRelease;
  if (release) {
    if (graph.onMouseUp(event) != 0) {
      // A press held by a slider stays in place even when the graph takes the release.
      if (pressed == &graph) pressed = nullptr;
      return 1;
    }
    // Only the slider that took the press sees its release: a release
    // sets a slider's value from the pointer.
    return suGuiwCurvePage::onMouseUp(event);
  }
  if (suGuiwCurvePage::offerPointerToGraphFirst(event) != 0) return 1;
  int taken = gainSlider.onMouseMove(event);
  // Called even if the gain slider took the move, so both sliders follow the pointer.
  if (rangeSlider.onMouseMove(event) != 0) taken = 1;
  return taken;
}

int suGuiwGainPanel::onMouseUp(qoCtrlEvent* event) { return offerPointerToGraphFirst(event); }

int suGuiwGainPanel::pressRow(qoCtrlEvent* event) {
  // Disabled sliders (no curve) fail the hit test.
  for (suGuiwSlider* slider : {&gainSlider, &rangeSlider}) {
    if (slider->hitTest(event->x, event->y) && slider->onMouseDown(event) != 0) {
      pressed = slider;
      return 1;
    }
  }
  return 0;
}

// Own ids count as handled even without a curve. kChanging only writes the value; kChanged writes
// it and then notifies.
bool suGuiwGainPanel::onRowCommand(int id, int code) {
  if (id != kGainSlider && id != kRangeSlider) return false;
  if (!curve) return true;
  if (code == suGuiwControl::kChanging || code == suGuiwControl::kChanged) {
    // The release may move the thumb once more: the curve takes that too.
    if (id == kGainSlider) {
      curve->setBase(gainSlider.valueScaled());
    } else {
      curve->setSpread(rangeSlider.valueScaled());
    }
  }
  if (code == suGuiwControl::kChanged) notifyUser();
  return true;
}

bool suGuiwGainPanel::releasePresses() {
  // Clearing the flags sends no command from here, so the curve keeps the last value written.
  gainSlider.tracking = false;
  rangeSlider.tracking = false;
  return suGuiwCurvePage::releasePresses();
}
