#include "qoFsFieldMap.h"

qoFsFieldMap::qoFsFieldMap() : start(0), total(0) {}

qoFsFieldMap::~qoFsFieldMap() {}

void qoFsFieldMap::add(int n) {
  offsets.append(total);
  total += n;
}

qoFsFieldQuery::qoFsFieldQuery()
    : fieldStart(nullptr), fieldEnd(nullptr), fieldIndex(0), wanted(nullptr), wantedLength(0) {}
