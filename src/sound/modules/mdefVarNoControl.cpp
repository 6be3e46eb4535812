#include "mdefVarNoControl.h"

mdefVarNoControl::mdefVarNoControl()
    : mdefControlBase(3),
      paramSet(nullptr),
      segMap(nullptr),
      selectSegment(nullptr),
      selectParam(nullptr),
      selectBlock(nullptr) {}

mdefVarNoControl::~mdefVarNoControl() {}
