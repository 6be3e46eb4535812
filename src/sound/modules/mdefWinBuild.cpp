#include "mdefWinBuild.h"

#include <cstring>

#include "qoTextScan.h"
#include "qoTrace.h"

mdefWinBuild::mdefWinBuild() {}

mdefWinBuild::~mdefWinBuild() {}

bool mdefWinBuild::readLine(FILE* file, char* buf) {
  buf[0] = 0;
  if (!file) return false;
  // 1024 bytes: a longer line arrives in pieces of 1023, each a line of its
  // own, so no reader ever sees a cut double-byte character as a whole line.
  if (!fgets(buf, 1024, file)) {
    buf[0] = 0;
    return false;
  }
  size_t n = strlen(buf);
  if (n > 0 && buf[n - 1] == '\n') buf[--n] = 0;
  if (n > 0 && buf[n - 1] == '\r') buf[--n] = 0;
  return true;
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
  if (text == "-") text = "";
  return true;
}

bool mdefWinBuild::skipBlock(FILE* file) {
  char line[1024];
  while (readLine(file, line)) {
    // Leading TABs are not skipped: an indented "}" belongs to the body.
    qoStr first;
    readField(line, &first);
    if (first == "}") break;
  }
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
