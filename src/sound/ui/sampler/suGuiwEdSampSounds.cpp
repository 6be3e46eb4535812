// Placeholder bodies; this file is being written.
#include "suGuiwEdSamp.h"

bool suGuiwEdSamp::notifySoundChanged() { return false; }
suPerfItem* suGuiwEdSamp::currentSoundInList() const { return nullptr; }
bool suGuiwEdSamp::showSound(suPerfItem* sound) { return false; }
qoStr suGuiwEdSamp::newSoundName() const { return qoStr(); }
suPerfItem* suGuiwEdSamp::createSound(const qoStr& name) { return nullptr; }
bool suGuiwEdSamp::addSound(suPerfItem* sound) { return false; }
bool suGuiwEdSamp::addNewSound() { return false; }
suPerfItem* suGuiwEdSamp::soundFromFile(const qoStr& path) { return nullptr; }
bool suGuiwEdSamp::addSoundFromFile(qoWin* owner) { return false; }
bool suGuiwEdSamp::addSoundsFromFiles(const std::vector<qoStr>& paths) { return false; }
bool suGuiwEdSamp::duplicateSound() { return false; }
bool suGuiwEdSamp::deleteSound(qoWin* owner) { return false; }
bool suGuiwEdSamp::fillSpanChoices(const suPerfItem* sound) { return false; }
int suGuiwEdSamp::articulationIndex() const { return 0; }
qoStr suGuiwEdSamp::articulationName() const { return qoStr(); }
bool suGuiwEdSamp::applySound() { return false; }
bool suGuiwEdSamp::applyDone() { return false; }
bool suGuiwEdSamp::collectSoundCurves(std::vector<waveCurve*>& list, const suVarSet* articulation) const { return false; }
bool suGuiwEdSamp::collectVariationCurves(std::vector<waveCurve*>& list, const suVarSet* articulation) const { return false; }
bool suGuiwEdSamp::perfCurves(std::vector<waveCurve*>& shared, waveCurve*& current) const { return false; }
bool suGuiwEdSamp::perfCtrlToggle() { return false; }
bool suGuiwEdSamp::perfCtrlRefresh() { return false; }
bool suGuiwEdSamp::perfCtrlClose() { return false; }
bool suGuiwEdSamp::varListToggle() { return false; }
bool suGuiwEdSamp::varListClose() { return false; }
bool suGuiwEdSamp::openTrackSettings() { return false; }
