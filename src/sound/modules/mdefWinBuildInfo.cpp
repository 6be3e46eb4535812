#include "mdefWinBuild.h"

bool mdefWinBuild::readInfo(qoStr folder, int* major, int* minor) {
  // Not read yet.
  return true;
}

qoStr mdefWinBuild::readMemo(FILE* file) {
  // Not read yet.
  return qoStr("");
}

bool mdefWinBuild::readReset(qoStr folder) {
  // Not read yet.
  return true;
}

bool mdefWinBuild::readCommandSection(FILE* file, int scope, int sectionCode, qoStr rest) {
  // Not read yet.
  return true;
}
