#include "suObjReader.h"
// Placeholders until the wave records land.
int suObjReader::readWaveList(qoMemReader*, suWaveList&) { return 0; }
int suObjReader::readWave(qoMemReader*, suWaveItem&) { return 0; }
int suObjReader::readWaveV3(qoMemReader*, int, suWaveItem&) { return 0; }
int suObjReader::readWaveV0(qoMemReader*, int, suWaveItem&) { return 0; }
int suObjReader::finishWave(suWaveItem&, int) { return 0; }
