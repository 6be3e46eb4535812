/*
 * Places, draws and routes input for a curve graph above a row of four control slots. lendCurve
 * brings in the window and the curve, then runs refresh and layout. A press is remembered in
 * pressed so that its release reaches the same member, and a change reported by the graph goes out
 * through notifyUser.
 */
#include "suGuiwCurvePage.h"

#include "qoColorSet.h"
#include "qoWin.h"
#include "suGuiwControl.h"
#include "suKeyCurve.h"

suGuiwCurvePage::suGuiwCurvePage(int graphIdValue)
    : userWindow(nullptr),
      attachment(nullptr),
      pressed(nullptr),
      graphId(graphIdValue),
      row{nullptr, nullptr, nullptr, nullptr},
      rowWidth{0, 0, 0, 0} {}

suGuiwCurvePage::~suGuiwCurvePage() {}

bool suGuiwCurvePage::notifyUser() {
  if (userWindow) userWindow->postCommand((WPARAM)elementId, (LPARAM)suGuiwControl::kChanged);
  return refresh();
}

bool suGuiwCurvePage::setAttachment(void* pointer) {
  attachment = pointer;
  return true;
}

bool suGuiwCurvePage::attach(qoColorSet* look, bool darkGraphs) {
  setOwner(look);
  graph.attach(look);
  graph.setId(graphId);
  graph.setHighlight(darkGraphs);
  return true;
}

bool suGuiwCurvePage::refresh() { return true; }

int suGuiwCurvePage::offerPointerToGraphFirst(qoCtrlEvent* event) {
  return graph.onMouseMove(event) != 0 ? 1 : 0;
}

// The pointers are stored as given and not deleted here, so the controls must outlive their use by
// the page. A slot may be null.
void suGuiwCurvePage::setRow(qoCtrl* firstLabel, int firstLabelWidth, qoCtrl* first,
                             int firstWidth, qoCtrl* secondLabel, int secondLabelWidth,
                             qoCtrl* second, int secondWidth) {
  row[0] = firstLabel;
  row[1] = first;
  row[2] = secondLabel;
  row[3] = second;
  rowWidth[0] = firstLabelWidth;
  rowWidth[1] = firstWidth;
  rowWidth[2] = secondLabelWidth;
  rowWidth[3] = secondWidth;
}

bool suGuiwCurvePage::lendCurve(qoWin* window, suKeyCurve* curve) {
  userWindow = window;
  graph.setCurve(curve);
  refresh();
  return layout();
}

bool suGuiwCurvePage::onLayout() {
  int gap = owner ? owner->layout.cellGap : 4;
  int rowHeight = owner ? owner->layout.rowHeight : 20;
  // With the fallback sizes (gap 4, row 20), a page 200 high gives a graph of 200 - 8 - 20 = 172,
  // from 4 to 176, and a row starting at 180.
  int graphHeight = rect.height - 2 * gap - rowHeight;
  graph.setBounds(rect.x, rect.y + gap, rect.width, graphHeight < 0 ? 0 : graphHeight);
  int y = rect.y + rect.height - rowHeight;
  int x = rect.x;
  for (int i = 0; i < kRowSize; ++i) {
    if (row[i]) row[i]->setBounds(x, y, rowWidth[i], rowHeight);
    // An empty slot still takes up its width, so the members after it keep their places.
    x += rowWidth[i];
    // The gap parts the two label and control pairs.
    if (i == 1) x += gap;
  }
  return true;
}

bool suGuiwCurvePage::draw(qoDraw* draw, int originX, int originY) {
  if (!draw) return false;
  graph.draw(draw, originX, originY);
  for (qoCtrl* member : row) {
    if (member) member->draw(draw, originX, originY);
  }
  return true;
}

bool suGuiwCurvePage::drawAt(qoDraw* target, int x, int y, int, int) {
  // The origin is the page's own place less the wanted one: rect.x 30 drawn at x 10 gives 20, and
  // a page already in place gives 0.
  return draw(target, rect.x - x, rect.y - y);
}

int suGuiwCurvePage::onMouseDown(qoCtrlEvent* event) {
  if (!event || disabled) return 0;
  // Cleared first, so a press that nobody takes cannot send its release to the earlier member.
  pressed = nullptr;
  if (graph.contains(event->x, event->y) && graph.onMouseDown(event) != 0) {
    pressed = &graph;
    return 1;
  }
  return pressRow(event);
}

// An override that takes the press must also set pressed, or onMouseUp finds no target.
int suGuiwCurvePage::pressRow(qoCtrlEvent*) { return 0; }

int suGuiwCurvePage::onMouseMove(qoCtrlEvent* event) { return offerPointerToGraphFirst(event); }

int suGuiwCurvePage::onMouseUp(qoCtrlEvent* event) {
  qoCtrl* target = pressed;
  // Forgotten before the call, so code run by the release already sees no press held.
  pressed = nullptr;
  return target ? target->onMouseUp(event) : 0;
}

bool suGuiwCurvePage::onCommand(int, unsigned command, int code) {
  int id = LOWORD(command);
  // The graph's id ends here whatever the code, so onRowCommand is not offered it.
  if (id == graphId) {
    if (code == suGuiwControl::kChanged && hasCurve()) notifyUser();
    return true;
  }
  return onRowCommand(id, code);
}

bool suGuiwCurvePage::onRowCommand(int, int) { return false; }

bool suGuiwCurvePage::releasePresses() {
  pressed = nullptr;
  return graph.releasePresses();
}
