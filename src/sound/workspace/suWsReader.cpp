#include "suWsReader.h"
// To be built.

suWsReader::suWsReader() : keepInstruments(0), status(nullptr), workstation(nullptr), instList(nullptr) {}
suWsReader::~suWsReader() { clearSlots(); }
int suWsReader::readWorkstationV4(qoMemReader&, int) { return 0; }
int suWsReader::readWorkstationV2(qoMemReader&, int) { return 0; }
int suWsReader::readWorkstationV1(qoMemReader&) { return 0; }
int suWsReader::readWorkstationV0(qoMemReader&) { return 0; }
int suWsReader::readTemperament(qoMemReader&, suTemperament&) { return 0; }
int suWsReader::setWorkstation(qoWinStatus*, suWs*) { return 0; }
int suWsReader::readWorkstation(qoMemReader&) { return 0; }
