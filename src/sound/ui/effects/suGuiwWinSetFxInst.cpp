#include "suGuiwWinSetFxInst.h"

suGuiwWinSetFxInst::suGuiwWinSetFxInst() {}

suGuiwWinSetFxInst::~suGuiwWinSetFxInst() {}

bool suGuiwWinSetFxInst::openFor(qoWin*, suWs*, suFxSetItem*, int) { return false; }

guiWinTool* suGuiwWinSetFxInst::findByEffect(const suFx*) const { return nullptr; }

bool suGuiwWinSetFxInst::closeForOwner(const void*) { return false; }

bool suGuiwWinSetFxInst::retitleForOwner(const void*) { return false; }

bool suGuiwWinSetFxInst::closeForEach(const std::vector<const void*>&) { return false; }
