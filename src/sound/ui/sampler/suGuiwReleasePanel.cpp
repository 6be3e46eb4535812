#include "suGuiwReleasePanel.h"

#include "qoColorSet.h"
#include "qoWin.h"
#include "suGuiwControl.h"
#include "suKeyCurve.h"

namespace {
// What an emptied field restores.
const double kReleasePanelDefaultSeconds = 0.05;
const double kReleasePanelDefaultMultiplier = 8.0;
}  // namespace

suGuiwReleasePanel::suGuiwReleasePanel()
    : userWindow(nullptr), curve(nullptr), attachment(nullptr), pressed(nullptr) {
  timeLabel.setText("ﾘﾘｰｽﾀｲﾑ(ms)");
  multiplierLabel.setText("倍率");
  suGuiwReleasePanel::refresh();
}

suGuiwReleasePanel::~suGuiwReleasePanel() {}

bool suGuiwReleasePanel::notifyUser() {
  if (userWindow) userWindow->postCommand((WPARAM)elementId, (LPARAM)suGuiwControl::kChanged);
  return refresh();
}

bool suGuiwReleasePanel::setAttachment(void* pointer) {
  attachment = pointer;
  return true;
}

bool suGuiwReleasePanel::attach(qoColorSet* look, bool darkGraphs) {
  setOwner(look);
  graph.attach(look);
  graph.setId(kGraph);
  graph.setHighlight(darkGraphs);
  timeLabel.setOwner(look);
  timeLabel.setText("ﾘﾘｰｽﾀｲﾑ(ms)");
  timeField.setOwner(look);
  timeField.setId(kTimeField);
  multiplierLabel.setOwner(look);
  multiplierLabel.setText("倍率");
  multiplierField.setOwner(look);
  multiplierField.setId(kMultiplierField);
  return true;
}

bool suGuiwReleasePanel::setCurve(qoWin* window, suKeyReleaseCurve* released) {
  userWindow = window;
  curve = released;
  graph.setCurve(released);
  refresh();
  return layout();
}

bool suGuiwReleasePanel::refresh() {
  bool on = curve != nullptr;
  timeField.setText(on ? strFormat("%.02lf", curve->base * 1000.0) : qoStr(""));
  multiplierField.setText(on ? strFormat("%.02lf", curve->spread) : qoStr(""));
  timeLabel.setDisabled(!on);
  timeField.setDisabled(!on);
  multiplierLabel.setDisabled(!on);
  multiplierField.setDisabled(!on);
  return true;
}

int suGuiwReleasePanel::offerPointerToGraphFirst(qoCtrlEvent* event) {
  if (graph.onMouseMove(event) != 0) return 1;
  // The labels and fields take no moves.
  return 0;
}

bool suGuiwReleasePanel::onLayout() {
  int gap = owner ? owner->layout.cellGap : 4;
  int row = owner ? owner->layout.rowHeight : 20;
  int graphHeight = rect.height - 2 * gap - row;
  graph.setBounds(rect.x, rect.y + gap, rect.width, graphHeight < 0 ? 0 : graphHeight);
  int y = rect.y + rect.height - row;
  int x = rect.x;
  timeLabel.setBounds(x, y, 85, row);
  x += 85;
  timeField.setBounds(x, y, 70, row);
  x += 70 + gap;
  multiplierLabel.setBounds(x, y, 35, row);
  x += 35;
  multiplierField.setBounds(x, y, 55, row);
  return true;
}

bool suGuiwReleasePanel::draw(qoDraw* draw, int originX, int originY) {
  if (!draw) return false;
  graph.draw(draw, originX, originY);
  timeLabel.draw(draw, originX, originY);
  timeField.draw(draw, originX, originY);
  multiplierLabel.draw(draw, originX, originY);
  multiplierField.draw(draw, originX, originY);
  return true;
}

bool suGuiwReleasePanel::drawAt(qoDraw* target, int x, int y, int, int) {
  return draw(target, rect.x - x, rect.y - y);
}

int suGuiwReleasePanel::onMouseDown(qoCtrlEvent* event) {
  if (!event || disabled) return 0;
  pressed = nullptr;
  if (graph.contains(event->x, event->y) && graph.onMouseDown(event) != 0) {
    pressed = &graph;
    return 1;
  }
  // Disabled fields (no curve) fail the hit test.
  if (timeField.hitTest(event->x, event->y)) {
    editElementOwnTextWithId(event->window, kTimeField, &timeField);
    return 1;
  }
  if (multiplierField.hitTest(event->x, event->y)) {
    editElementOwnTextWithId(event->window, kMultiplierField, &multiplierField);
    return 1;
  }
  return 0;
}

int suGuiwReleasePanel::onMouseMove(qoCtrlEvent* event) { return offerPointerToGraphFirst(event); }

int suGuiwReleasePanel::onMouseUp(qoCtrlEvent* event) {
  qoCtrl* target = pressed;
  pressed = nullptr;
  return target ? target->onMouseUp(event) : 0;
}

bool suGuiwReleasePanel::onCommand(int, unsigned command, int code) {
  if (LOWORD(command) != kGraph) return false;
  if (code == suGuiwControl::kChanged && curve) notifyUser();
  return true;
}

int suGuiwReleasePanel::onCommandText(int, int b, qoStr text) {
  if (b != kTimeField && b != kMultiplierField) return 0;
  if (!curve) return 1;
  // The curve limits what it is given (0..20 s, 1..100).
  bool empty = text.length() == 0;
  if (b == kTimeField) {
    curve->setBase(empty ? kReleasePanelDefaultSeconds : text.toDouble() / 1000.0);
  } else {
    curve->setSpread(empty ? kReleasePanelDefaultMultiplier : text.toDouble());
  }
  notifyUser();
  return 1;
}

bool suGuiwReleasePanel::releasePresses() {
  pressed = nullptr;
  return graph.releasePresses();
}
