#include "qof0700.h"

#include "qofData.h"

bool qof0700::readWriteTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readScoreInfoTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readPartTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readPartDrumTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readPageTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readUnitTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readScorePrmTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readTemperTable(FILE* file, qofData&) { return skipTable(file); }
