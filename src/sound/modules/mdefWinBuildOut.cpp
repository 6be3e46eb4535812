#include "mdefWinBuild.h"

bool mdefWinBuild::readExFmt(FILE* file) {
  // Not read yet.
  return true;
}

bool mdefWinBuild::readOutBlock(FILE* file, qoStr rest, int scope) {
  // Not read yet.
  return true;
}

bool mdefWinBuild::readOut(qoStr folder) {
  // Not read yet.
  return true;
}

mdefOutForm* mdefWinBuild::parseOutMsg(qoStr text) {
  // Not read yet.
  return nullptr;
}

int mdefWinBuild::addressModeCode(qoStr word) {
  // Not read yet.
  return 0;
}
