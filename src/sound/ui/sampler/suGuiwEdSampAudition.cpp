// Placeholder bodies; this file is being written.
#include "suGuiwEdSamp.h"

bool suGuiwEdSamp::isAuditioning() const { return false; }
bool suGuiwEdSamp::startAudition() { return false; }
bool suGuiwEdSamp::stopAudition(bool forced) { return false; }
bool suGuiwEdSamp::restartAudition() { return false; }
bool suGuiwEdSamp::endAudition() { return false; }
bool suGuiwEdSamp::updateAuditionGain() { return false; }
bool suGuiwEdSamp::startReferenceTone() { return false; }
bool suGuiwEdSamp::stopReferenceTone() { return false; }
bool suGuiwEdSamp::transposeAudition() { return false; }
bool suGuiwEdSamp::setSemitones(int semitones) { return false; }
bool suGuiwEdSamp::toggleTransposition() { return false; }
bool suGuiwEdSamp::setFine(double fine) { return false; }
bool suGuiwEdSamp::retuneReferenceTone() { return false; }
double suGuiwEdSamp::tunedReference() const { return 0.0; }
bool suGuiwEdSamp::setToneFollowsAudition(bool on) { return false; }
