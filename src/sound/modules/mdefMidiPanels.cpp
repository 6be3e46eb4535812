#include "mdefMidi.h"

#include <new>

#include "mdefDef.h"
#include "mdefFileFormat.h"
#include "qoMemReader.h"
#include "qoTrace.h"

using namespace mdefFileFormat;

static const char* const kPanelsTag = "mdefMidi";

int mdefMidi::readBankLists(qoMemReader& in, mdefVarMsbLsbParamList& list) {
  // Not read yet: the list must be empty.
  int count = 0;
  int result = readCount(in, false, 1, &count);
  if (result == kDone && count != 0) {
    traceLog("E:%s:%d\n", kPanelsTag, 2);
    result = kSectionNotKept;
  }
  return result;
}

int mdefMidi::readBankList(qoMemReader& in, mdefVarMsbLsbParamSet& list) {
  return kDone;
}

int mdefMidi::readBankItem(qoMemReader& in, mdefVarMsbLsbType& item) {
  return kDone;
}

int mdefMidi::readProgramLists(qoMemReader& in, mdefVarNoParamList& list) {
  // Not read yet: the list must be empty.
  int count = 0;
  int result = readCount(in, false, 1, &count);
  if (result == kDone && count != 0) {
    traceLog("E:%s:%d\n", kPanelsTag, 2);
    result = kSectionNotKept;
  }
  return result;
}

int mdefMidi::readProgramList(qoMemReader& in, mdefVarNoParamSet& list) {
  return kDone;
}

int mdefMidi::readProgramItem(qoMemReader& in, mdefVarNoType& item) {
  return kDone;
}

int mdefMidi::readListParams(qoMemReader& in, mdefListItemList& list) {
  return kDone;
}

int mdefMidi::readListParam(qoMemReader& in, mdefListItem& param) {
  return kDone;
}

int mdefMidi::readChStrip(qoMemReader& in, mdefLayoutList& list, int scope) {
  // Not read yet: the list must be empty.
  int count = 0;
  int result = readCount(in, false, 1, &count);
  if (result == kDone && count != 0) {
    traceLog("E:%s:%d\n", kPanelsTag, 2);
    result = kSectionNotKept;
  }
  return result;
}

int mdefMidi::readChStripItem(qoMemReader& in, mdefLayoutEntry& entry, int scope) {
  return kDone;
}

int mdefMidi::readCells(qoMemReader& in, mdefCellList& list, int scope, const mdefListItemList* params) {
  return kDone;
}

int mdefMidi::readCell(qoMemReader& in, mdefCell& cell, int scope, const mdefListItemList* params) {
  return kDone;
}

int mdefMidi::readElement(qoMemReader& in, mdefKind** element, int scope, const mdefListItemList* params) {
  return kDone;
}

int mdefMidi::readChannelColumn(qoMemReader& in, mdefChannelBinding& column) {
  return kDone;
}

int mdefMidi::readInstSelector(qoMemReader& in, mdefInstBinding& selector) {
  return kDone;
}

int mdefMidi::readParamControl(qoMemReader& in, mdefValueBinding& control, int scope) {
  return kDone;
}

int mdefMidi::readListControl(qoMemReader& in, mdefItemBinding& control, const mdefListItemList* params) {
  return kDone;
}

int mdefMidi::readPages(qoMemReader& in, mdefControlList& list) {
  // Not read yet: the list must be empty.
  int count = 0;
  int result = readCount(in, false, 1, &count);
  if (result == kDone && count != 0) {
    traceLog("E:%s:%d\n", kPanelsTag, 2);
    result = kSectionNotKept;
  }
  return result;
}

int mdefMidi::readPage(qoMemReader& in, mdefControlBase** page) {
  return kDone;
}

int mdefMidi::readFixedPagePart(qoMemReader& in, mdefFixedControl& page) {
  return kDone;
}

int mdefMidi::readBankPagePart(qoMemReader& in, mdefVarMsbLsbControl& page) {
  return kDone;
}

int mdefMidi::readProgramPagePart(qoMemReader& in, mdefVarNoControl& page) {
  return kDone;
}

int mdefMidi::readSelector(qoMemReader& in, int scope, mdefSegment** segment, mdefParam** param, mdefSetupBlock** block) {
  return kDone;
}

int mdefMidi::readSysCommands(qoMemReader& in, mdefSysCommandList& list) {
  // Not read yet: the list must be empty.
  int count = 0;
  int result = readCount(in, false, 1, &count);
  if (result == kDone && count != 0) {
    traceLog("E:%s:%d\n", kPanelsTag, 2);
    result = kSectionNotKept;
  }
  return result;
}

int mdefMidi::readOptionalSysCommand(qoMemReader& in, mdefSysCommand** command) {
  return kDone;
}

int mdefMidi::readSysCommand(qoMemReader& in, mdefSysCommand& command) {
  return kDone;
}

int mdefMidi::readChCommands(qoMemReader& in, mdefChCommandList& list) {
  // Not read yet: the list must be empty.
  int count = 0;
  int result = readCount(in, false, 1, &count);
  if (result == kDone && count != 0) {
    traceLog("E:%s:%d\n", kPanelsTag, 2);
    result = kSectionNotKept;
  }
  return result;
}

int mdefMidi::readOptionalChCommand(qoMemReader& in, mdefChCommand** command) {
  return kDone;
}

int mdefMidi::readChCommand(qoMemReader& in, mdefChCommand& command) {
  return kDone;
}

int mdefMidi::readCommandLists(qoMemReader& in, mdefSetupBlockList& list) {
  // Not read yet: the list must be empty.
  int count = 0;
  int result = readCount(in, false, 1, &count);
  if (result == kDone && count != 0) {
    traceLog("E:%s:%d\n", kPanelsTag, 2);
    result = kSectionNotKept;
  }
  return result;
}

int mdefMidi::readCommandList(qoMemReader& in, mdefSetupBlock& block) {
  return kDone;
}

int mdefMidi::readCommand(qoMemReader& in, mdefSetupStep& step, int scope) {
  return kDone;
}
