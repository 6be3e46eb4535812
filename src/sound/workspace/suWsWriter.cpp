#include "suWsWriter.h"
// To be built.

suWsWriter::suWsWriter() : workstation(nullptr), writeTones(0) {}
suWsWriter::~suWsWriter() {}
int suWsWriter::writeTemperament(qoByteBuffer&, const suTemperament&) { return 0; }
int suWsWriter::setWorkstation(suWs* ws) { workstation = ws; instRefs.clear(); return 0; }
int suWsWriter::writeWorkstation(qoByteBuffer&) { return 0; }
