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
  ::deleteOwnedItems(layout);
}

bool mdefVarMsbLsbControl::forgetPrimary(const mdefSegment* segment) {
  return mdefCellsForgetPrimary(layout, segment);
}

bool mdefVarMsbLsbControl::forgetSecondary(const mdefParam* param) {
  return mdefCellsForgetSecondary(layout, param);
}
