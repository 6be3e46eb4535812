// The shared part of the object record reader's counted lists.
#include "qoTrace.h"
#include "suObjReader.h"

int suObjReader::entryNotKept() const {
  traceLog("E:%s:%d\n", "suObjReader", __LINE__);
  return kDamaged;
}
