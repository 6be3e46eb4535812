#include "mdefWinBuild.h"

bool mdefWinBuild::readCmd(qoStr folder) {
  // Not read yet.
  return true;
}

bool mdefWinBuild::readSysCmdList(FILE* file) {
  // Not read yet.
  return true;
}

bool mdefWinBuild::readChCmdList(FILE* file) {
  // Not read yet.
  return true;
}

int mdefWinBuild::sysCmdCode(qoStr word) {
  // Not read yet.
  return 0;
}

int mdefWinBuild::chCmdCode(qoStr word) {
  // Not read yet.
  return 0;
}
