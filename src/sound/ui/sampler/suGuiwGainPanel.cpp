#include "suGuiwGainPanel.h"

#include "qoColorSet.h"
#include "qoWin.h"
#include "suGuiwControl.h"
#include "suKeyCurve.h"

suGuiwGainPanel::suGuiwGainPanel()
    : userWindow(nullptr), curve(nullptr), attachment(nullptr), pressed(nullptr) {
  gainLabel.setText("ｹﾞｲﾝ");
  rangeLabel.setText("ﾚﾝｼﾞ");
  suGuiwGainPanel::refresh();
}

suGuiwGainPanel::~suGuiwGainPanel() {}

bool suGuiwGainPanel::notifyUser() {
  if (userWindow) userWindow->postCommand((WPARAM)elementId, (LPARAM)suGuiwControl::kChanged);
  return refresh();
}

bool suGuiwGainPanel::setAttachment(void* pointer) {
  attachment = pointer;
  return true;
}

bool suGuiwGainPanel::attach(qoColorSet* look, bool darkGraphs) {
  setOwner(look);
  graph.attach(look);
  graph.setId(kGraph);
  graph.setHighlight(darkGraphs);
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

bool suGuiwGainPanel::setCurve(qoWin* window, suKeyGainCurve* gain) {
  userWindow = window;
  curve = gain;
  graph.setCurve(gain);
  refresh();
  return layout();
}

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
      if (pressed == &graph) pressed = nullptr;
      return 1;
    }
    // Only the slider that took the press sees its release: a release
    // sets a slider's value from the pointer.
    qoCtrl* target = pressed;
    pressed = nullptr;
    return target ? target->onMouseUp(event) : 0;
  }
  if (graph.onMouseMove(event) != 0) return 1;
  int taken = gainSlider.onMouseMove(event);
  if (rangeSlider.onMouseMove(event) != 0) taken = 1;
  return taken;
}

bool suGuiwGainPanel::onLayout() {
  int gap = owner ? owner->layout.cellGap : 4;
  int row = owner ? owner->layout.rowHeight : 20;
  int graphHeight = rect.height - 2 * gap - row;
  graph.setBounds(rect.x, rect.y + gap, rect.width, graphHeight < 0 ? 0 : graphHeight);
  int y = rect.y + rect.height - row;
  int x = rect.x;
  gainLabel.setBounds(x, y, 35, row);
  x += 35;
  gainSlider.setBounds(x, y, 100, row);
  x += 100 + gap;
  rangeLabel.setBounds(x, y, 35, row);
  x += 35;
  rangeSlider.setBounds(x, y, 100, row);
  return true;
}

bool suGuiwGainPanel::draw(qoDraw* draw, int originX, int originY) {
  if (!draw) return false;
  graph.draw(draw, originX, originY);
  gainLabel.draw(draw, originX, originY);
  gainSlider.draw(draw, originX, originY);
  rangeLabel.draw(draw, originX, originY);
  rangeSlider.draw(draw, originX, originY);
  return true;
}

bool suGuiwGainPanel::drawAt(qoDraw* target, int x, int y, int, int) {
  return draw(target, rect.x - x, rect.y - y);
}

int suGuiwGainPanel::onMouseDown(qoCtrlEvent* event) {
  if (!event || disabled) return 0;
  pressed = nullptr;
  if (graph.contains(event->x, event->y) && graph.onMouseDown(event) != 0) {
    pressed = &graph;
    return 1;
  }
  // Disabled sliders (no curve) fail the hit test.
  for (suGuiwSlider* slider : {&gainSlider, &rangeSlider}) {
    if (slider->hitTest(event->x, event->y) && slider->onMouseDown(event) != 0) {
      pressed = slider;
      return 1;
    }
  }
  return 0;
}

int suGuiwGainPanel::onMouseMove(qoCtrlEvent* event) { return offerPointerToGraphFirst(event); }

int suGuiwGainPanel::onMouseUp(qoCtrlEvent* event) { return offerPointerToGraphFirst(event); }

bool suGuiwGainPanel::onCommand(int, unsigned command, int code) {
  int id = LOWORD(command);
  if (id == kGraph) {
    if (code == suGuiwControl::kChanged && curve) notifyUser();
    return true;
  }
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
  pressed = nullptr;
  gainSlider.tracking = false;
  rangeSlider.tracking = false;
  return graph.releasePresses();
}
