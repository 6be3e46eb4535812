// Placeholder bodies; this file is being written.
#include "suGuiwEdSamp.h"

qoStr suGuiwEdSamp::spanName(int index) { return qoStr(); }
double suGuiwEdSamp::spanSeconds(int index) { return 0.0; }
int suGuiwEdSamp::spanCovering(double seconds) { return 0; }
int suGuiwEdSamp::largestSpan(const suPerfItem* sound) const { return 0; }
bool suGuiwEdSamp::onOpenSpanList() { return false; }
bool suGuiwEdSamp::onChooseSpan(int index) { return false; }
bool suGuiwEdSamp::zoomStep(int step) { return false; }
bool suGuiwEdSamp::zoomAll() { return false; }
bool suGuiwEdSamp::centreOn(int32_t oldFirst, int32_t oldWidth) { return false; }
bool suGuiwEdSamp::followViewScroll() { return false; }
bool suGuiwEdSamp::refreshViewRange() { return false; }
bool suGuiwEdSamp::redrawOrInvalidate() { return false; }
bool suGuiwEdSamp::runFft() { return false; }
bool suGuiwEdSamp::onOpenFftRangeList() { return false; }
bool suGuiwEdSamp::onChooseFftRange(int index) { return false; }
bool suGuiwEdSamp::drawWaveArea(qoDraw& draw) { return false; }
bool suGuiwEdSamp::drawAuditionCursor(qoDraw& draw) { return false; }
bool suGuiwEdSamp::drawAnalysisCursors(qoDraw& draw) { return false; }
bool suGuiwEdSamp::clearSelection() { return false; }
bool suGuiwEdSamp::insertSilence(qoWin* owner) { return false; }
bool suGuiwEdSamp::fadeSelection(int command) { return false; }
bool suGuiwEdSamp::finishVolumeEdit(int command) { return false; }
bool suGuiwEdSamp::trackSettings() { return false; }
bool suGuiwEdSamp::reloadExternal() { return false; }
bool suGuiwEdSamp::afterEdit(suPerfItem* sound, bool apply, bool keepView, bool fitSpan) { return false; }
int suGuiwEdSamp::recordTargetKind() const { return 0; }
bool suGuiwEdSamp::updateRecordTarget() { return false; }
bool suGuiwEdSamp::recordTargetRange(int32_t& start, int32_t& count) const { return false; }
qoStr suGuiwEdSamp::recordCaption(int kind) const { return qoStr(); }
bool suGuiwEdSamp::analyserShown() const { return false; }
bool suGuiwEdSamp::toggleAnalyser() { return false; }
bool suGuiwEdSamp::toggleFftStrip() { return false; }
bool suGuiwEdSamp::fftAvailable() const { return false; }
bool suGuiwEdSamp::invalidateFft() { return false; }
bool suGuiwEdSamp::syncThirdCurve() { return false; }
bool suGuiwEdSamp::layoutSpectrum() { return false; }
bool suGuiwEdSamp::attachAnalysis() { return false; }
bool suGuiwEdSamp::isLogScale() const { return false; }
bool suGuiwEdSamp::setLogScale(bool on) { return false; }
bool suGuiwEdSamp::setRange(int index) { return false; }
bool suGuiwEdSamp::setWidth(int index) { return false; }
bool suGuiwEdSamp::setGridNote(int index) { return false; }
bool suGuiwEdSamp::setAnalyserBits(int index) { return false; }
bool suGuiwEdSamp::setFftBits(int index) { return false; }
bool suGuiwEdSamp::showWaveSwitch() { return false; }
bool suGuiwEdSamp::reloadWaveView() { return false; }
bool suGuiwEdSamp::bindWaveViewFormat() { return false; }
bool suGuiwEdSamp::refreshAnalyserStrip() { return false; }
