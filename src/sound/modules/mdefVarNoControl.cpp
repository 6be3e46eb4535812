/*
 * Binds the control whose type is chosen by the whole select value to the helpers shared by the
 * variable controls. What it supplies itself is its class code 3, its two header keywords and its
 * class name. fromSourceLine makes the control and returns the set name for the caller to resolve;
 * setSelectFromSourceFields then fills in the select references.
 */
#include "mdefVarNoControl.h"

#include "mdefVarControlOps.h"
#include "mdefVarNoParamSet.h"

mdefVarNoControl::mdefVarNoControl()
    : mdefControlBase(3),
      paramSet(nullptr),
      segMap(nullptr),
      selectSegment(nullptr),
      selectParam(nullptr),
      selectBlock(nullptr) {
  reset();
}

mdefVarNoControl::mdefVarNoControl(int scopeValue, mdefTone* toneRef, unsigned char extendedValue,
                                           qoStr nameText, mdefVarNoParamSet* set, mdefSegMap* map)
    : mdefVarNoControl() {
  // Stored after the delegated constructor, whose reset would otherwise put scope, tone, name, set
  // and map back to their empty state.
  scope = scopeValue;
  tone = toneRef;
  extended = extendedValue;
  name = nameText;
  paramSet = set;
  segMap = map;
}

mdefVarNoControl::~mdefVarNoControl() {
  // The control owns these cells alone; the set, map and select objects outlive it.
  layout.deleteAll();
}

bool mdefVarNoControl::assign(const mdefControlBase& other) {
  return mdefVarControlAssign(*this, other, "mdefVarNoControl");
}

int mdefVarNoControl::classConstant() const {
  return 200;
}

qoStr mdefVarNoControl::refName1() const {
  return mdefVarControlRefName(*this, 1);
}

qoStr mdefVarNoControl::refName2() const {
  return mdefVarControlRefName(*this, 2);
}

qoStr mdefVarNoControl::refName3() const {
  return mdefVarControlRefName(*this, 3);
}

// selectSegment is a plain pointer, so the control must be told when a segment is removed, or it
// would keep pointing to a deleted object. forgetSecondary does the same for a single parameter.
bool mdefVarNoControl::forgetPrimary(const mdefSegment* segment) {
  return mdefVarControlForgetPrimary(*this, segment);
}

bool mdefVarNoControl::forgetSecondary(const mdefParam* param) {
  return mdefVarControlForgetSecondary(*this, param);
}

bool mdefVarNoControl::reset() {
  // Must stay equal to the code the constructor gives mdefControlBase.
  return mdefVarControlReset(*this, 3);
}

mdefVarNoControl* mdefVarNoControl::clone() const {
  return mdefVarControlClone(*this, "mdefVarNoControl");
}

mdefVarNoControl* mdefVarNoControl::fromSourceLine(const char* line, const mdefToneList& tones, const mdefSegMapList& segMaps,
                         qoStr* setName) {
  return mdefVarControlFromSourceLine<mdefVarNoControl>(line, tones, segMaps, setName, "sys.var.no.0201", "ch.var.no.0201", "mdefVarNoControl");
}

bool mdefVarNoControl::setSelectFromSourceFields(const char* fields, const mdefSegmentList& segments,
                                    const mdefSetupBlockList& blocks) {
  // The parameter is sought inside the segment just named, so an unknown segment leaves the
  // parameter none as well.
  return mdefVarControlSetSelect(*this, fields, segments, blocks);
}
