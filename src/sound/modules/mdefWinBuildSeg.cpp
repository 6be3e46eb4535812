#include "mdefWinBuild.h"

bool mdefWinBuild::readOfs(qoStr folder) {
  // Not read yet.
  return true;
}

bool mdefWinBuild::readOfsBlock(FILE* file, mdefOffset& table) {
  // Not read yet.
  return true;
}

bool mdefWinBuild::readSeg(qoStr folder) {
  // Not read yet.
  return true;
}

bool mdefWinBuild::readSegBlock(FILE* file, qoStr rest, mdefSegmentList& segments) {
  // Not read yet.
  return true;
}

mdefSegment*mdefWinBuild::findSegment(int scope, qoStr key) {
  // Not read yet.
  return nullptr;
}

mdefParam*mdefWinBuild::findSegParam(const mdefSegment* segment, qoStr key) {
  // Not read yet.
  return nullptr;
}

qoStr mdefWinBuild::segParamLabel(const mdefSegment* segment, qoStr key) {
  // Not read yet.
  return qoStr("");
}
