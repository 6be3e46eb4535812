#pragma once
// The shared bodies of the system and the channel command, which have the
// same fields: each class keeps its own virtual operations and hands the
// work to these.

#include <new>

#include "mdefOutFormList.h"
#include "mdefParam.h"
#include "mdefSegment.h"
#include "mdefSegmentList.h"
#include "qoStr.h"
#include "qoTextScan.h"
#include "qoTrace.h"

template <class T>
bool mdefCommandAssign(T& to, const T& from) {
  to.id = from.id;
  to.label = from.label;
  to.segment = from.segment;
  to.param = from.param;
  to.outForm = from.outForm;
  to.element = from.element;
  to.low = from.low;
  to.high = from.high;
  to.offset1 = from.offset1;
  to.offset2 = from.offset2;
  return true;
}

template <class T>
T* mdefCommandClone(const T& from, const char* tag) {
  T* copy = new (std::nothrow) T();
  if (!copy) {
    traceLog("E:%s:%d\n", tag, 1);
    return nullptr;
  }
  mdefCommandAssign(*copy, from);
  return copy;
}

// name, segment, low, high, offset1, offset2 [, parameter, element]: id
// from the name by idOfName; without a parameter field the name is the
// parameter's. A segment missing from segments leaves every reference
// null and the rest of the row unread: false (logged). A parameter missing
// from the segment leaves param and outForm null and labels the command
// with the parameter's name.
template <class T>
bool mdefCommandReadLine(T& command, const char* line, const mdefSegmentList& segments,
                         int (*idOfName)(qoStr), const char* tag) {
  qoStr name;
  qoStr segmentName;
  const char* pos = readTabField(readTabField(line ? line : "", &name), &segmentName);
  command.id = idOfName(name);
  command.segment = segments.findByName(segmentName);
  if (!command.segment) {
    traceLog("E:%s:%d\n", tag, 2);
    return false;
  }
  pos = readTabField(pos, &command.low);
  pos = readTabField(pos, &command.high);
  pos = readTabField(pos, &command.offset1);
  pos = readTabField(pos, &command.offset2);
  qoStr paramName;
  pos = readTabField(pos, &paramName);
  const bool ownName = paramName.length() == 0;
  if (ownName) {
    paramName = name;
  } else {
    readTabField(pos, &command.element);
  }
  command.param = command.segment->findParam(paramName);
  command.outForm = command.segment->outForms.findByName(paramName);
  command.label = command.param ? command.param->label : paramName;
  if (!ownName && command.element.length() > 0) {
    command.label += ":";
    command.label += command.element;
  }
  return true;
}
