#include "suFxReader.h"

suFxReader::suFxReader() {}

suFxReader::~suFxReader() {}

int suFxReader::readFxDesc(qoMemReader*, suFxDesc&) const { return 0; }
int suFxReader::readFxParams(qoMemReader*, suFx&) const { return 0; }
int suFxReader::readFxParamsOld(qoMemReader*, suFx&) const { return 0; }
int suFxReader::readFxBlob(qoMemReader*, suFx&) const { return 0; }
int suFxReader::readFxValues(qoMemReader*, suFx&) const { return 0; }
int suFxReader::readFxParamsV0(qoMemReader*, suFx&) const { return 0; }
int suFxReader::readFxValuesV0(qoMemReader*, suFx&) const { return 0; }
int suFxReader::readWsFxEntryOne(qoMemReader*, suWsServices*) const { return 0; }
int suFxReader::readFxSetFlagged(qoMemReader*, suWsServices*, suFxSet&, bool) const { return 0; }
int suFxReader::readFxSet(qoMemReader*, suWsServices*, suFxSet&) const { return 0; }
int suFxReader::readWsFxSet1(qoMemReader*, suWsServices*) const { return 0; }
int suFxReader::readWsFxSet2(qoMemReader*, suWsServices*) const { return 0; }
int suFxReader::readWsFxSet3(qoMemReader*, suWsServices*) const { return 0; }
