#include "qofPlugStateRec.h"

qofPlugStateRec::qofPlugStateRec()
    : spare1(0),
      portNumber(-1),
      channel(-1),
      plugNumber(-1),
      dataSum(0),
      spare2(0),
      stateNumber(0),
      valueCount(0),
      values(nullptr),
      valueIndexes(nullptr),
      dataLength(0),
      data(nullptr) {}

qofPlugStateRec::~qofPlugStateRec() {
  delete[] values;
  delete[] valueIndexes;
  delete[] data;
}
