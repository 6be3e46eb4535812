#include "suObjWriter.h"
// Placeholders until the wave records land.
int suObjWriter::writeWaveList(qoByteBuffer*, const suWaveList&) { return 0; }
int suObjWriter::writeWave(qoByteBuffer*, const suWaveItem&) { return 0; }
