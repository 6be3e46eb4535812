#include "mdefVarNoControl.h"

#include "mdefCell.h"

mdefVarNoControl::mdefVarNoControl()
    : mdefControlBase(3),
      paramSet(nullptr),
      segMap(nullptr),
      selectSegment(nullptr),
      selectParam(nullptr),
      selectBlock(nullptr) {}

mdefVarNoControl::~mdefVarNoControl() {
  ::deleteOwnedItems(layout);
}

bool mdefVarNoControl::forgetPrimary(const mdefSegment* segment) {
  return mdefCellsForgetPrimary(layout, segment);
}

bool mdefVarNoControl::forgetSecondary(const mdefParam* param) {
  return mdefCellsForgetSecondary(layout, param);
}
