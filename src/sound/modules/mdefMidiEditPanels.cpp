#include "mdefMidiEdit.h"

#include "mdefDef.h"
#include "mdefFileFormat.h"
#include "qoByteBuffer.h"
#include "qoTrace.h"

using namespace mdefFileFormat;

static const char* const kEditPanelsTag = "mdefMidiEdit";

int mdefMidiEdit::writeBankLists(qoByteBuffer& out, const mdefVarMsbLsbParamList& list) {
  // Not written yet: an empty list.
  return writeCount(out, 0, false);
}

int mdefMidiEdit::writeBankList(qoByteBuffer& out, const mdefVarMsbLsbParamSet& list) {
  return kDone;
}

int mdefMidiEdit::writeBankItem(qoByteBuffer& out, const mdefVarMsbLsbType& item) {
  return kDone;
}

int mdefMidiEdit::writeProgramLists(qoByteBuffer& out, const mdefVarNoParamList& list) {
  // Not written yet: an empty list.
  return writeCount(out, 0, false);
}

int mdefMidiEdit::writeProgramList(qoByteBuffer& out, const mdefVarNoParamSet& list) {
  return kDone;
}

int mdefMidiEdit::writeProgramItem(qoByteBuffer& out, const mdefVarNoType& item) {
  return kDone;
}

int mdefMidiEdit::writeListParams(qoByteBuffer& out, const mdefListItemList& list) {
  return kDone;
}

int mdefMidiEdit::writeListParam(qoByteBuffer& out, const mdefListItem& param) {
  return kDone;
}

int mdefMidiEdit::writeChStrip(qoByteBuffer& out, const mdefLayoutList& list, int scope) {
  // Not written yet: an empty list.
  return writeCount(out, 0, false);
}

int mdefMidiEdit::writeChStripItem(qoByteBuffer& out, const mdefLayoutEntry& entry, int scope) {
  return kDone;
}

int mdefMidiEdit::writeCells(qoByteBuffer& out, const mdefCellList& list, int scope, const mdefListItemList* params) {
  return kDone;
}

int mdefMidiEdit::writeCell(qoByteBuffer& out, const mdefCell& cell, int scope, const mdefListItemList* params) {
  return kDone;
}

int mdefMidiEdit::writeElement(qoByteBuffer& out, const mdefKind* element, int scope, const mdefListItemList* params) {
  return kDone;
}

int mdefMidiEdit::writeChannelColumn(qoByteBuffer& out, const mdefChannelBinding& column) {
  return kDone;
}

int mdefMidiEdit::writeInstSelector(qoByteBuffer& out, const mdefInstBinding& selector) {
  return kDone;
}

int mdefMidiEdit::writeParamControl(qoByteBuffer& out, const mdefValueBinding& control, int scope) {
  return kDone;
}

int mdefMidiEdit::writeListControl(qoByteBuffer& out, const mdefItemBinding& control, const mdefListItemList* params) {
  return kDone;
}

int mdefMidiEdit::writePages(qoByteBuffer& out, const mdefControlList& list) {
  // Not written yet: an empty list.
  return writeCount(out, 0, false);
}

int mdefMidiEdit::writePage(qoByteBuffer& out, const mdefControlBase* page) {
  return kDone;
}

int mdefMidiEdit::writeFixedPagePart(qoByteBuffer& out, const mdefFixedControl& page) {
  return kDone;
}

int mdefMidiEdit::writeBankPagePart(qoByteBuffer& out, const mdefVarMsbLsbControl& page) {
  return kDone;
}

int mdefMidiEdit::writeProgramPagePart(qoByteBuffer& out, const mdefVarNoControl& page) {
  return kDone;
}

int mdefMidiEdit::writeSelector(qoByteBuffer& out, int scope, const mdefSegment* segment, const mdefParam* param, const mdefSetupBlock* block) {
  return kDone;
}

int mdefMidiEdit::writeSysCommands(qoByteBuffer& out, const mdefSysCommandList& list) {
  // Not written yet: an empty list.
  return writeCount(out, 0, false);
}

int mdefMidiEdit::writeOptionalSysCommand(qoByteBuffer& out, const mdefSysCommand* command) {
  return kDone;
}

int mdefMidiEdit::writeSysCommand(qoByteBuffer& out, const mdefSysCommand& command) {
  return kDone;
}

int mdefMidiEdit::writeChCommands(qoByteBuffer& out, const mdefChCommandList& list) {
  // Not written yet: an empty list.
  return writeCount(out, 0, false);
}

int mdefMidiEdit::writeOptionalChCommand(qoByteBuffer& out, const mdefChCommand* command) {
  return kDone;
}

int mdefMidiEdit::writeChCommand(qoByteBuffer& out, const mdefChCommand& command) {
  return kDone;
}

int mdefMidiEdit::writeCommandLists(qoByteBuffer& out, const mdefSetupBlockList& list) {
  // Not written yet: an empty list.
  return writeCount(out, 0, false);
}

int mdefMidiEdit::writeCommandList(qoByteBuffer& out, const mdefSetupBlock& block) {
  return kDone;
}

int mdefMidiEdit::writeCommand(qoByteBuffer& out, const mdefSetupStep& step, int scope) {
  return kDone;
}
