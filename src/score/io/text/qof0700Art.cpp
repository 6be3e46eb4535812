#include "qof0700.h"

#include "qofData.h"

bool qof0700::readArtTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readArtMidiTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readArtVstTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readArtLocalTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readMidiPortTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readMidiChTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readMidiChPrmTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readMidiSysPrmTable(FILE* file, qofData&) { return skipTable(file); }
