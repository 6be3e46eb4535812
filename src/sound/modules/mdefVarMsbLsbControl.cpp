#include "mdefVarMsbLsbControl.h"

#include "mdefCell.h"

mdefVarMsbLsbControl::mdefVarMsbLsbControl()
    : mdefControlBase(2),
      paramSet(nullptr),
      segMap(nullptr),
      selectSegment(nullptr),
      selectParam(nullptr),
      selectBlock(nullptr) {}

mdefVarMsbLsbControl::~mdefVarMsbLsbControl() {
  layout.deleteAll();
}

bool mdefVarMsbLsbControl::forgetPrimary(const mdefSegment* segment) {
  return layout.forgetPrimary(segment);
}

bool mdefVarMsbLsbControl::forgetSecondary(const mdefParam* param) {
  return layout.forgetSecondary(param);
}
