/*
 * Gives the answers of a module slot whose derived class overrides nothing: empty texts, zero
 * counts, a volume of 1.0, and true from operations that do nothing. False comes only from
 * programAddress, for no entry, and from onCommand, for a command not handled. None of the setters
 * keeps its arguments, so the getters answer the same before and after them.
 */
#include "muiSlotModuleBase.h"

muiSlotModuleBase::muiSlotModuleBase() : muiSlotItem(7), index(0) {}

muiSlotModuleBase::~muiSlotModuleBase() {}

bool muiSlotModuleBase::onDoubleClick(int, int, int, int) {
  // openEditor is virtual, so a derived slot that overrides it receives the double click without
  // overriding this handler as well.
  return openEditor();
}

bool muiSlotModuleBase::onMouseDown(int, int, int, int) {
  return true;
}

bool muiSlotModuleBase::onMouseUp(int, int, int, int) {
  return true;
}

bool muiSlotModuleBase::onMouseMove(int, int) {
  return showStatus(qoStr("ﾀﾞﾌﾞﾙｸﾘｯｸでｴﾃﾞｨﾀを開く"));
}

qoStr muiSlotModuleBase::moduleName() const {
  return qoStr("");
}

qoStr muiSlotModuleBase::moduleShortName() const {
  return qoStr("");
}

int muiSlotModuleBase::portCount() const {
  return 0;
}

int muiSlotModuleBase::settingA() const {
  return 0;
}

int muiSlotModuleBase::settingB() const {
  return 0;
}

qoStr muiSlotModuleBase::channelText(int, int) const {
  return qoStr("");
}

qoStr muiSlotModuleBase::programName(int) const {
  return qoStr("");
}

// Each out pointer may be null and is then skipped. The others are written although the result is
// false, so a caller must test the result, not the values. Program 128 gives kind 1, program 129
// kind 2.
bool muiSlotModuleBase::programAddress(int* kindOut, int* bankMsb, int* bankLsb, int* programOut,
                                       int program) const {
  // Numbers above 128 are the drum keys of the instrument numbering.
  if (kindOut) *kindOut = program > 128 ? 2 : 1;
  if (bankMsb) *bankMsb = 1;
  if (bankLsb) *bankLsb = 0;
  if (programOut) *programOut = 0;
  return false;
}

bool muiSlotModuleBase::setChannelValue(int, int, int) {
  return true;
}

bool muiSlotModuleBase::flushPorts() {
  return true;
}

bool muiSlotModuleBase::releaseModule() {
  return true;
}

bool muiSlotModuleBase::activate(qoWin*) {
  return true;
}

bool muiSlotModuleBase::refresh() {
  return true;
}

bool muiSlotModuleBase::openEditor() {
  return true;
}

bool muiSlotModuleBase::closeEditor() {
  return true;
}

bool muiSlotModuleBase::openSystemEditor() {
  return true;
}

bool muiSlotModuleBase::closeSystemEditor() {
  return true;
}

bool muiSlotModuleBase::setVolume(double) {
  return true;
}

bool muiSlotModuleBase::sendVolume() {
  return true;
}

bool muiSlotModuleBase::forwardPair(int, int) {
  return true;
}

bool muiSlotModuleBase::forwardOne(int) {
  return true;
}

bool muiSlotModuleBase::resetChannels() {
  return true;
}

bool muiSlotModuleBase::setSettings(int, int) {
  return true;
}

bool muiSlotModuleBase::onCommand(int, LPARAM) {
  return false;
}

int muiSlotModuleBase::systemControlCount() const {
  return 0;
}

double muiSlotModuleBase::volume() const {
  // Constant, because setVolume drops its level: after setVolume(0.5) this still answers 1.0.
  return 1.0;
}

// ---- Made the rack's current module slot
bool muiSlotModuleBase::makeCurrent(bool) {
  return true;
}
// ---- end of made current
