#include "qof0200.h"

#include <cstring>

#include "qofData.h"
#include "qofDataRec198.h"

qof0200::qof0200() : defaultModule("MS-GS"), reverbType(0), chorusType(0), delayType(0) {
  line[0] = 0;
}

qof0200::~qof0200() {}

bool qof0200::readEffectSection(FILE*, qofData&) { return true; }
bool qof0200::readChannelSection(FILE*, qofData&) { return true; }
bool qof0200::readPartSection(FILE*, qofData&) { return true; }
bool qof0200::readFrameSection(FILE*, qofData&) { return true; }
bool qof0200::readMgnSection(FILE*, qofData&) { return true; }
bool qof0200::readItemSection(FILE*, qofData&) { return true; }
void qof0200::adjustItemRow(qofDataRec148&, int) {}
bool qof0200::readItemLine(qofDataRec148&, const char*, int, qofData&, int* companion) {
  *companion = 0;
  return false;
}
bool qof0200::addCompanionItem(qofData&, int, int, int, int, int) { return true; }
bool qof0200::readTimeSignature(qoFsMem&, const char*) { return true; }
bool qof0200::buildSystemEffects(qoFsMem&) { return true; }
bool qof0200::addReverbType(qoFsMem&, int) { return true; }
bool qof0200::addChorusType(qoFsMem&, int) { return true; }
bool qof0200::addDelayType(qoFsMem&, int) { return true; }
bool qof0200::addReverbParam(qoFsMem&, int, int) { return true; }
bool qof0200::addChorusParam(qoFsMem&, int, int) { return true; }
bool qof0200::addDelayParam(qoFsMem&, int, int) { return true; }
bool qof0200::addEqParam(qoFsMem&, int, int) { return true; }
bool qof0200::addGsParam(qoFsMem&, int, int, int, int) { return true; }
bool qof0200::beginProperties(qoFsMem&, int) { return true; }
bool qof0200::addByteProperty(qoFsMem&, int, int, int) { return true; }
bool qof0200::addFlagProperty(qoFsMem&, int, int, int) { return true; }
bool qof0200::addWordProperty(qoFsMem&, int, int, int) { return true; }
bool qof0200::addRangeProperty(qoFsMem&, int, int, int, int, int) { return true; }
bool qof0200::addDefaultModule(qofData&) { return true; }
bool qof0200::addEffectSetup(qofData&) { return true; }
bool qof0200::convertParts(qofData&) { return true; }
bool qof0200::convertChannels(qofData&) { return true; }
bool qof0200::convertPartSounds(qofData&) { return true; }
bool qof0200::convertPartSound(qofData&, int) { return true; }
qoDataRecord* qof0200::addRackSlot(qofData&, int, qoStr) { return nullptr; }
qofDataRec198* qof0200::addRackEntry(qofData&, int, int, qoStr) { return nullptr; }
bool qof0200::copyInstrumentSettings(qofDataRec198&, qofData&, int) { return true; }
bool qof0200::readChannelParam(qofDataRec198&, qoStr, qoStr) { return true; }
bool qof0200::findClef(int* clef, int* row, qofData&, int) {
  *clef = 1;
  *row = 0;
  return true;
}

bool qof0200::readFile(qoStr path, qofData& store) {
  FILE* file = fopen(path.text(), "rt");
  if (!file) return false;
  bool ok = fgets(line, kLineSize, file) && strncmp(line, "QOMVA", 5) == 0;
  fclose(file);
  (void)store;
  return ok;
}
