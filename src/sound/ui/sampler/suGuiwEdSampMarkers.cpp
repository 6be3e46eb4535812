// Markers, grid points and tempo settings of the current sound.
#include "suGuiwEdSamp.h"

#include "qoTrace.h"

qoStr suGuiwEdSamp::markerLabelText() const { return qoStr(); }

bool suGuiwEdSamp::createOrChangeMarker(bool) { return false; }

bool suGuiwEdSamp::deleteMarker(qoWin*) { return false; }

bool suGuiwEdSamp::markerSettings() { return false; }

bool suGuiwEdSamp::selectMarker(bool, bool, bool) { return false; }

bool suGuiwEdSamp::setMarkerKind(bool) { return false; }

bool suGuiwEdSamp::fitMarkerStart() { return false; }

bool suGuiwEdSamp::fitSelectionStart() { return false; }

bool suGuiwEdSamp::createGridPoint() { return false; }

bool suGuiwEdSamp::deleteGridPoint(qoWin*) { return false; }

bool suGuiwEdSamp::jumpToMarker(int, bool) { return false; }

bool suGuiwEdSamp::jumpToGridPoint(int, bool) { return false; }

bool suGuiwEdSamp::scrollToPlayPosition() { return false; }

bool suGuiwEdSamp::renameMarker() { return false; }

bool suGuiwEdSamp::markerNoteList(int) { return false; }

bool suGuiwEdSamp::setMarkerNote(int) { return false; }

bool suGuiwEdSamp::selectMarkerFromView(int) { return false; }

bool suGuiwEdSamp::onChooseMarker(int) { return false; }

bool suGuiwEdSamp::selectGridFromView(int) { return false; }

bool suGuiwEdSamp::onChooseGrid(int) { return false; }

bool suGuiwEdSamp::refreshGridList() { return false; }

qoStr suGuiwEdSamp::tempoName() const { return qoStr(); }

bool suGuiwEdSamp::renameTempo() { return false; }

bool suGuiwEdSamp::resyncOnRequest() { return false; }

bool suGuiwEdSamp::setEditMode(int) { return false; }

bool suGuiwEdSamp::refreshTempoCells() { return false; }

bool suGuiwEdSamp::toggleTempoCell(int) { return false; }

bool suGuiwEdSamp::applyTempoCells() { return false; }

bool suGuiwEdSamp::applyGridEdit() { return false; }

bool suGuiwEdSamp::applyGridEditAlways() { return false; }

bool suGuiwEdSamp::markerChanged(bool, bool) { return false; }

bool suGuiwEdSamp::onChoosePerformanceSource(int) { return false; }

bool suGuiwEdSamp::onChooseEnvelope(int) { return false; }

bool suGuiwEdSamp::onChooseNoteLength(int) { return false; }

bool suGuiwEdSamp::onChooseBeats(int) { return false; }
