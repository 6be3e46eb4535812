#pragma once
// The shared bodies of the two variable panel controls, which have the
// same fields and differ only in the parameter set that picks the type,
// their class code and their header keywords: each class keeps its own
// virtual operations and hands the work to these.

#include <new>

#include "mdefControlBase.h"
#include "mdefParam.h"
#include "mdefSegMap.h"
#include "mdefSegMapList.h"
#include "mdefSegment.h"
#include "mdefSegmentList.h"
#include "mdefSetupBlock.h"
#include "mdefSetupBlockList.h"
#include "mdefToneList.h"
#include "qoStr.h"
#include "qoTextScan.h"
#include "qoTrace.h"

// References shared, cells cloned; another class of control copies only
// the base's fields.
template <class T>
bool mdefVarControlAssign(T& to, const mdefControlBase& other, const char* tag) {
  if (&other == &to) return true;
  to.mdefControlBase::assign(other);
  const T* source = dynamic_cast<const T*>(&other);
  if (!source) return true;
  to.paramSet = source->paramSet;
  to.segMap = source->segMap;
  to.selectSegment = source->selectSegment;
  to.selectParam = source->selectParam;
  to.selectBlock = source->selectBlock;
  if (!to.layout.assign(source->layout)) {
    traceLog("E:%s:%d\n", tag, 1);
    return false;
  }
  return true;
}

template <class T>
qoStr mdefVarControlRefName(const T& control, int n) {
  if (n == 1) return control.paramSet ? control.paramSet->labels : qoStr("");
  if (n == 2) return control.segMap ? control.segMap->text : qoStr("");
  return control.selectBlock ? control.selectBlock->text : qoStr("");
}

// The select references go with the segment or parameter they name.
template <class T>
bool mdefVarControlForgetPrimary(T& control, const mdefSegment* segment) {
  if (segment && control.selectSegment == segment) {
    control.selectSegment = nullptr;
    control.selectParam = nullptr;
  }
  return control.layout.forgetPrimary(segment);
}

template <class T>
bool mdefVarControlForgetSecondary(T& control, const mdefParam* param) {
  if (param && control.selectParam == param) control.selectParam = nullptr;
  return control.layout.forgetSecondary(param);
}

template <class T>
bool mdefVarControlReset(T& control, int classCode) {
  control.classCode = classCode;
  control.scope = 0;
  control.tone = nullptr;
  control.name = "";
  control.paramSet = nullptr;
  control.segMap = nullptr;
  control.selectSegment = nullptr;
  control.selectParam = nullptr;
  control.selectBlock = nullptr;
  return true;
}

template <class T>
T* mdefVarControlClone(const T& from, const char* tag) {
  T* copy = new (std::nothrow) T();
  if (!copy) {
    traceLog("E:%s:%d\n", tag, 2);
    return nullptr;
  }
  copy->assign(from);
  return copy;
}

// A block header line: sysKeyword (scope 1) or chKeyword (scope 2), for a
// channel control the tone id ("-" every tone) and "extend.fx", then the
// parameter set's name (handed back), the name and the segment map.
template <class T>
T* mdefVarControlFromSourceLine(const char* line, const mdefToneList& tones, const mdefSegMapList& segMaps,
                                qoStr* setName, const char* sysKeyword, const char* chKeyword,
                                const char* tag) {
  qoStr keyword;
  const char* p = readTabField(line ? line : "", &keyword);
  int scopeValue = keyword == sysKeyword ? 1 : (keyword == chKeyword ? 2 : 0);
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
  T* control = new (std::nothrow) T(scopeValue, toneRef, extendedValue, nameText, nullptr, map);
  if (!control) traceLog("E:%s:%d\n", tag, 3);
  return control;
}

// The "select" row: segment, parameter and setup block by name.
template <class T>
bool mdefVarControlSetSelect(T& control, const char* fields, const mdefSegmentList& segments,
                             const mdefSetupBlockList& blocks) {
  qoStr segmentName, paramName, blockName;
  const char* p = readTabField(fields ? fields : "", &segmentName);
  p = readTabField(p, &paramName);
  readTabField(p, &blockName);
  control.selectSegment = segments.findByName(segmentName);
  control.selectParam = control.selectSegment ? control.selectSegment->findParam(paramName) : nullptr;
  control.selectBlock = blockName.length() > 0 ? blocks.findByName(blockName) : nullptr;
  return true;
}
