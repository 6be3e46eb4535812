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
  layout.deleteAll();
}

bool mdefVarNoControl::forgetPrimary(const mdefSegment* segment) {
  return layout.forgetPrimary(segment);
}

bool mdefVarNoControl::forgetSecondary(const mdefParam* param) {
  return layout.forgetSecondary(param);
}
