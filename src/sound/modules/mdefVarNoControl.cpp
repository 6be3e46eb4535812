#include "mdefVarNoControl.h"

#include <new>

#include "mdefCell.h"
#include "mdefSegMap.h"
#include "mdefSegMapList.h"
#include "mdefSegment.h"
#include "mdefSegmentList.h"
#include "mdefSetupBlock.h"
#include "mdefSetupBlockList.h"
#include "mdefToneList.h"
#include "mdefVarNoParamSet.h"
#include "qoTextScan.h"
#include "qoTrace.h"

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
  scope = scopeValue;
  tone = toneRef;
  extended = extendedValue;
  name = nameText;
  paramSet = set;
  segMap = map;
}

mdefVarNoControl::~mdefVarNoControl() {
  layout.deleteAll();
}

bool mdefVarNoControl::assign(const mdefControlBase& other) {
  if (&other == this) return true;
  mdefControlBase::assign(other);
  const mdefVarNoControl* source = dynamic_cast<const mdefVarNoControl*>(&other);
  if (!source) return true;
  paramSet = source->paramSet;
  segMap = source->segMap;
  selectSegment = source->selectSegment;
  selectParam = source->selectParam;
  selectBlock = source->selectBlock;
  if (!layout.assign(source->layout)) {
    traceLog("E:%s:%d\n", "mdefVarNoControl", 1);
    return false;
  }
  return true;
}

int mdefVarNoControl::classConstant() const {
  return 200;
}

qoStr mdefVarNoControl::refName1() const {
  return paramSet ? paramSet->labels : qoStr("");
}

qoStr mdefVarNoControl::refName2() const {
  return segMap ? segMap->text : qoStr("");
}

qoStr mdefVarNoControl::refName3() const {
  return selectBlock ? selectBlock->text : qoStr("");
}

bool mdefVarNoControl::forgetPrimary(const mdefSegment* segment) {
  if (segment && selectSegment == segment) {
    selectSegment = nullptr;
    selectParam = nullptr;
  }
  return layout.forgetPrimary(segment);
}

bool mdefVarNoControl::forgetSecondary(const mdefParam* param) {
  if (param && selectParam == param) selectParam = nullptr;
  return layout.forgetSecondary(param);
}

bool mdefVarNoControl::reset() {
  classCode = 3;
  scope = 0;
  tone = nullptr;
  name = "";
  paramSet = nullptr;
  segMap = nullptr;
  selectSegment = nullptr;
  selectParam = nullptr;
  selectBlock = nullptr;
  return true;
}

mdefVarNoControl* mdefVarNoControl::clone() const {
  mdefVarNoControl* copy = new (std::nothrow) mdefVarNoControl();
  if (!copy) {
    traceLog("E:%s:%d\n", "mdefVarNoControl", 2);
    return nullptr;
  }
  copy->assign(*this);
  return copy;
}

mdefVarNoControl* mdefVarNoControl::fromSourceLine(const char* line, const mdefToneList& tones,
                                                           const mdefSegMapList& segMaps, qoStr* setName) {
  qoStr keyword;
  const char* p = readTabField(line ? line : "", &keyword);
  int scopeValue = keyword == "sys.var.no.0201" ? 1 : (keyword == "ch.var.no.0201" ? 2 : 0);
  if (scopeValue == 0) return nullptr;
  mdefTone* toneRef = nullptr;
  unsigned char extendedValue = 0;
  qoStr field;
  if (scopeValue == 2) {
    p = readTabField(p, &field);
    if (field != "-" && field.length() > 0) toneRef = tones.findByName(field);
    p = readTabField(p, &field);
    extendedValue = field == "extend.fx" ? 1 : 0;
  }
  qoStr set, nameText, mapName;
  p = readTabField(p, &set);
  p = readTabField(p, &nameText);
  readTabField(p, &mapName);
  if (setName) *setName = set;
  mdefSegMap* map = mapName.length() > 0 ? segMaps.findByName(mapName) : nullptr;
  mdefVarNoControl* control =
      new (std::nothrow) mdefVarNoControl(scopeValue, toneRef, extendedValue, nameText, nullptr, map);
  if (!control) traceLog("E:%s:%d\n", "mdefVarNoControl", 3);
  return control;
}

bool mdefVarNoControl::setSelectFromSourceFields(const char* fields, const mdefSegmentList& segments,
                                                     const mdefSetupBlockList& blocks) {
  qoStr segmentName, paramName, blockName;
  const char* p = readTabField(fields ? fields : "", &segmentName);
  p = readTabField(p, &paramName);
  readTabField(p, &blockName);
  selectSegment = segments.findByName(segmentName);
  selectParam = selectSegment ? selectSegment->findParam(paramName) : nullptr;
  selectBlock = blockName.length() > 0 ? blocks.findByName(blockName) : nullptr;
  return true;
}
