// Placeholder bodies; this file is being written.
#include "suGuiwEdSamp.h"

bool suGuiwEdSamp::resyncControls() { return false; }
bool suGuiwEdSamp::updateEnabledStates() { return false; }
qoStr suGuiwEdSamp::noteText(int note) { return qoStr(); }
