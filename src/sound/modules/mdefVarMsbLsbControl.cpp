#include "mdefVarMsbLsbControl.h"

#include <new>

#include "mdefCell.h"
#include "mdefSegMap.h"
#include "mdefSegMapList.h"
#include "mdefSegment.h"
#include "mdefSegmentList.h"
#include "mdefSetupBlock.h"
#include "mdefSetupBlockList.h"
#include "mdefToneList.h"
#include "mdefVarMsbLsbParamSet.h"
#include "qoTextScan.h"
#include "qoTrace.h"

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
  if (&other == this) return true;
  mdefControlBase::assign(other);
  const mdefVarMsbLsbControl* source = dynamic_cast<const mdefVarMsbLsbControl*>(&other);
  if (!source) return true;
  paramSet = source->paramSet;
  segMap = source->segMap;
  selectSegment = source->selectSegment;
  selectParam = source->selectParam;
  selectBlock = source->selectBlock;
  if (!layout.assign(source->layout)) {
    traceLog("E:%s:%d\n", "mdefVarMsbLsbControl", 1);
    return false;
  }
  return true;
}

int mdefVarMsbLsbControl::classConstant() const {
  return 200;
}

qoStr mdefVarMsbLsbControl::refName1() const {
  return paramSet ? paramSet->labels : qoStr("");
}

qoStr mdefVarMsbLsbControl::refName2() const {
  return segMap ? segMap->text : qoStr("");
}

qoStr mdefVarMsbLsbControl::refName3() const {
  return selectBlock ? selectBlock->text : qoStr("");
}

bool mdefVarMsbLsbControl::forgetPrimary(const mdefSegment* segment) {
  if (segment && selectSegment == segment) {
    selectSegment = nullptr;
    selectParam = nullptr;
  }
  return layout.forgetPrimary(segment);
}

bool mdefVarMsbLsbControl::forgetSecondary(const mdefParam* param) {
  if (param && selectParam == param) selectParam = nullptr;
  return layout.forgetSecondary(param);
}

bool mdefVarMsbLsbControl::reset() {
  classCode = 2;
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

mdefVarMsbLsbControl* mdefVarMsbLsbControl::clone() const {
  mdefVarMsbLsbControl* copy = new (std::nothrow) mdefVarMsbLsbControl();
  if (!copy) {
    traceLog("E:%s:%d\n", "mdefVarMsbLsbControl", 2);
    return nullptr;
  }
  copy->assign(*this);
  return copy;
}

mdefVarMsbLsbControl* mdefVarMsbLsbControl::fromSourceLine(const char* line, const mdefToneList& tones,
                                                           const mdefSegMapList& segMaps, qoStr* setName) {
  qoStr keyword;
  const char* p = readTabField(line ? line : "", &keyword);
  int scopeValue = keyword == "sys.var.msb.lsb.0200" ? 1 : (keyword == "ch.var.msb.lsb.0200" ? 2 : 0);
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
  mdefVarMsbLsbControl* control =
      new (std::nothrow) mdefVarMsbLsbControl(scopeValue, toneRef, extendedValue, nameText, nullptr, map);
  if (!control) traceLog("E:%s:%d\n", "mdefVarMsbLsbControl", 3);
  return control;
}

bool mdefVarMsbLsbControl::setSelectFromSourceFields(const char* fields, const mdefSegmentList& segments,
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
