/*
 * Gives its whole area and the presses inside it to a single frame graph, and on show stores the
 * owner value before it refreshes the axis, values and layout.
 */
#include "suGuiwToneFilterPane.h"

suGuiwToneFilterPane::suGuiwToneFilterPane() {
  graph.setId(kGraphId);
  setAxisGraph(&graph);
}

suGuiwToneFilterPane::~suGuiwToneFilterPane() {}

bool suGuiwToneFilterPane::onLayout() {
  return graph.setBounds(rect.x, rect.y, rect.width, rect.height);
}

int suGuiwToneFilterPane::onMouseDown(qoCtrlEvent* event) {
  if (!event || !graph.hitTest(event->x, event->y)) return 0;
  return graph.onMouseDown(event);
}

bool suGuiwToneFilterPane::show(int value) {
  ownerValue = value;
  syncAxis();
  showValues();
  return layout();
}
