#include "qof0700.h"

#include "qofData.h"

// The item and item-parameter tables are kept out of the store until their
// conversion is built.
bool qof0700::readSymbolTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::readSymbolPrmTable(FILE* file, qofData&) { return skipTable(file); }
bool qof0700::convertItems(qofData&) { return true; }
