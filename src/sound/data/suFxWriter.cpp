#include "suFxWriter.h"

suFxWriter::suFxWriter() {}

suFxWriter::~suFxWriter() {}

int suFxWriter::writeFxDesc(qoByteBuffer*, const suFxDesc&) const { return 0; }
int suFxWriter::writeFxParams(qoByteBuffer*, const suFx&) const { return 0; }
int suFxWriter::writeFxBlob(qoByteBuffer*, const suFx&) const { return 0; }
int suFxWriter::writeFxValues(qoByteBuffer*, const suFx&) const { return 0; }
int suFxWriter::writeFxSet(qoByteBuffer*, const suFxSet&) const { return 0; }
int suFxWriter::writeWsFxSet1(qoByteBuffer*, suWsServices*) const { return 0; }
int suFxWriter::writeWsFxSet2(qoByteBuffer*, suWsServices*) const { return 0; }
int suFxWriter::writeWsFxSet3(qoByteBuffer*, suWsServices*) const { return 0; }
int suFxWriter::writeSetRecord(qoByteBuffer*, const suFxSet*, bool) const { return 0; }
