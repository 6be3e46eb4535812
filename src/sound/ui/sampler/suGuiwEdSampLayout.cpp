// Placeholder bodies; this file is being written.
#include "suGuiwEdSamp.h"

bool suGuiwEdSamp::createControls() { return false; }
bool suGuiwEdSamp::fillDropLists() { return false; }
bool suGuiwEdSamp::layoutControls() { return false; }
bool suGuiwEdSamp::isShown(const qoCtrl* control) const { return false; }
qoCtrl* suGuiwEdSamp::shownControl(int id) const { return nullptr; }
bool suGuiwEdSamp::hasMarkerRow() const { return false; }
bool suGuiwEdSamp::openChoice(qoWinDropList& list, qoCtrl& field, int id, int markedValue) { return false; }
bool suGuiwEdSamp::drawContent(qoDraw& draw) { return false; }
int suGuiwEdSamp::controlsPointerDown(qoCtrlEvent* event) { return 0; }
int suGuiwEdSamp::offerToChildren(qoCtrlEvent* event) { return 0; }
int suGuiwEdSamp::controlsPointerUp(qoCtrlEvent* event) { return 0; }
int suGuiwEdSamp::controlsWheel(int steps) { return 0; }
