/*
 * Binds the MSB/LSB-selected control to the helpers shared by the variable controls: most methods
 * pass the object on, with the class name or class code where the helper takes one. A control is
 * made from a header line by fromSourceLine, and its select references are filled in afterwards by
 * setSelectFromSourceFields. The layout's cells belong to the control, while the set, map and
 * select objects are only pointed to.
 */
#include "mdefVarMsbLsbControl.h"

#include "mdefVarControlOps.h"
#include "mdefVarMsbLsbParamSet.h"

mdefVarMsbLsbControl::mdefVarMsbLsbControl()
    : mdefControlBase(2),
      paramSet(nullptr),
      segMap(nullptr),
      selectSegment(nullptr),
      selectParam(nullptr),
      selectBlock(nullptr) {
  reset();
}

mdefVarMsbLsbControl::mdefVarMsbLsbControl(int scopeValue, mdefTone* toneRef, unsigned char extendedValue,
                                           qoStr nameText, mdefVarMsbLsbParamSet* set, mdefSegMap* map)
    : mdefVarMsbLsbControl() {
  // The delegated constructor has already run reset, so these values must be stored after it or
  // they would be cleared again. The select references stay null.
  scope = scopeValue;
  tone = toneRef;
  extended = extendedValue;
  name = nameText;
  paramSet = set;
  segMap = map;
}

mdefVarMsbLsbControl::~mdefVarMsbLsbControl() {
  layout.deleteAll();
}

bool mdefVarMsbLsbControl::assign(const mdefControlBase& other) {
  return mdefVarControlAssign(*this, other, "mdefVarMsbLsbControl");
}

int mdefVarMsbLsbControl::classConstant() const {
  // The number-selected control returns 200 too, so this value cannot tell the two classes apart;
  // the class codes 2 and 3 do.
  return 200;
}

qoStr mdefVarMsbLsbControl::refName1() const {
  return mdefVarControlRefName(*this, 1);
}

qoStr mdefVarMsbLsbControl::refName2() const {
  return mdefVarControlRefName(*this, 2);
}

qoStr mdefVarMsbLsbControl::refName3() const {
  return mdefVarControlRefName(*this, 3);
}

bool mdefVarMsbLsbControl::forgetPrimary(const mdefSegment* segment) {
  return mdefVarControlForgetPrimary(*this, segment);
}

bool mdefVarMsbLsbControl::forgetSecondary(const mdefParam* param) {
  return mdefVarControlForgetSecondary(*this, param);
}

bool mdefVarMsbLsbControl::reset() {
  // The constructor hands the same 2 to mdefControlBase, so both places must change together.
  return mdefVarControlReset(*this, 2);
}

mdefVarMsbLsbControl* mdefVarMsbLsbControl::clone() const {
  return mdefVarControlClone(*this, "mdefVarMsbLsbControl");
}

mdefVarMsbLsbControl* mdefVarMsbLsbControl::fromSourceLine(const char* line, const mdefToneList& tones, const mdefSegMapList& segMaps,
                         qoStr* setName) {
  // The system keyword comes before the channel keyword; their order decides which scope a line
  // gives the control.
  return mdefVarControlFromSourceLine<mdefVarMsbLsbControl>(line, tones, segMaps, setName, "sys.var.msb.lsb.0200", "ch.var.msb.lsb.0200", "mdefVarMsbLsbControl");
}

bool mdefVarMsbLsbControl::setSelectFromSourceFields(const char* fields, const mdefSegmentList& segments,
                                    const mdefSetupBlockList& blocks) {
  return mdefVarControlSetSelect(*this, fields, segments, blocks);
}
