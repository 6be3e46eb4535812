#include "mdefVarMsbLsbControl.h"

mdefVarMsbLsbControl::mdefVarMsbLsbControl()
    : mdefControlBase(2),
      paramSet(nullptr),
      segMap(nullptr),
      selectSegment(nullptr),
      selectParam(nullptr),
      selectBlock(nullptr) {}

mdefVarMsbLsbControl::~mdefVarMsbLsbControl() {}
