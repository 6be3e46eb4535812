#include "mdefWinBuild.h"

mdefWinBuild::mdefWinBuild() {}

mdefWinBuild::~mdefWinBuild() {}

bool mdefWinBuild::readLine(FILE* file, char* buf) {
  (void)file;
  buf[0] = 0;
  return false;
}

bool mdefWinBuild::onInitDialog(HWND dialog) {
  return qoWinDialog::onInitDialog(dialog);
}

bool mdefWinBuild::onDialogCommand(WPARAM wParam, LPARAM lParam) {
  return qoWinDialog::onDialogCommand(wParam, lParam);
}

bool mdefWinBuild::reportMissingSegment(qoStr fileName, qoStr blockName) {
  // Not read yet.
  return true;
}

bool mdefWinBuild::fillModuleList() {
  // Not read yet.
  return true;
}

bool mdefWinBuild::buildSelected() {
  // Not read yet.
  return true;
}

bool mdefWinBuild::resetModel() {
  // Not read yet.
  return true;
}

bool mdefWinBuild::buildModule(qoStr moduleName) {
  // Not read yet.
  return true;
}

bool mdefWinBuild::runSteps(qoStr folder) {
  // Not read yet.
  return true;
}

bool mdefWinBuild::dashToEmpty(qoStr& text) {
  // Not read yet.
  return true;
}

bool mdefWinBuild::skipBlock(FILE* file) {
  // Not read yet.
  return true;
}

int mdefWinBuild::groupKind(const mdefGroup* group) {
  // Not read yet.
  return 0;
}

bool mdefWinBuild::setFolders(qoStr sourceRoot, qoStr outputRoot) {
  // Not read yet.
  return true;
}
