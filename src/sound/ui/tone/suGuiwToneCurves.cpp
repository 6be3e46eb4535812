#include "suGuiwToneCurves.h"

suGuiwToneCurves::suGuiwToneCurves() {}
suGuiwToneCurves::~suGuiwToneCurves() {}

bool suGuiwToneCurves::fillSelector() { return false; }
bool suGuiwToneCurves::setWorkstation(suWs*) { return false; }
bool suGuiwToneCurves::detachAll() { return false; }
bool suGuiwToneCurves::setNotifyTarget(suGuiwToneLayers*) { return false; }
bool suGuiwToneCurves::attachLayer(int, int, int, int, suTone*) { return false; }
bool suGuiwToneCurves::toneChanged() { return false; }
bool suGuiwToneCurves::selectPage(int) { return false; }
bool suGuiwToneCurves::stopAnalysis() { return false; }
bool suGuiwToneCurves::pageShown() { return false; }
bool suGuiwToneCurves::refreshTimeScale() { return false; }
bool suGuiwToneCurves::refreshFrames() { return false; }
bool suGuiwToneCurves::usesPitchChange() const { return false; }
bool suGuiwToneCurves::usesGrid() const { return false; }
bool suGuiwToneCurves::scrollSelector(int) { return false; }
bool suGuiwToneCurves::setGrid(double, double) { return false; }
double suGuiwToneCurves::gridValue() const { return 0.0; }
bool suGuiwToneCurves::applyFrames() { return false; }
bool suGuiwToneCurves::buttonStrip(int& x, int& y, int& w, int& h) const {
  x = y = w = h = 0;
  return false;
}
