#include "mdefSetupBlock.h"

#include "mdefListOps.h"
#include "mdefParam.h"

mdefSetupStep::mdefSetupStep() : label(""), segment(nullptr), param(nullptr), outForm(nullptr), value("") {}

mdefSetupStep::mdefSetupStep(mdefSegment* segmentRef, mdefParam* paramRef, mdefOutForm* form, qoStr valueText)
    : label(paramRef ? paramRef->label : qoStr("")),
      segment(segmentRef),
      param(paramRef),
      outForm(form),
      value(valueText) {}

mdefSetupStep::~mdefSetupStep() {}

mdefSetupBlock::mdefSetupBlock() : kind(0), name(""), text("") {}

mdefSetupBlock::mdefSetupBlock(int kindValue, qoStr nameText, qoStr textValue)
    : kind(kindValue), name(nameText), text(textValue) {}

mdefSetupBlock::~mdefSetupBlock() {
  ::deleteOwnedItems(steps);
}

mdefSetupStep* mdefSetupBlock::addStep(mdefSegment* segment, mdefParam* param, mdefOutForm* outForm,
                                       qoStr value) {
  return mdefListAppend(steps, new (std::nothrow) mdefSetupStep(segment, param, outForm, value), "mdefSetupBlock");
}
