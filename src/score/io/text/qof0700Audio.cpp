#include "qof0700.h"

#include "qofData.h"

bool qof0700::readAudioPortTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readAudioInsTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readAudioSndTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readAudioTotalTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readAudioChTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readAudioChPrmTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readAudioRackChTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readVstTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readVstPrmTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readVstBankTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readVstBankDataTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readMixTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readLocalChTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readLocalChPrmTable(FILE* file, qofData&) { return skipTable(file); }
