#include "mdefWinBuild.h"

bool mdefWinBuild::readGui(qoStr /*folder*/) {
  // Not read yet: the step goes on.
  return true;
}

bool mdefWinBuild::readChList(FILE* /*file*/) {
  // Not read yet: the step goes on.
  return true;
}

bool mdefWinBuild::readFixedPage(FILE* /*file*/, qoStr /*rest*/, int /*scope*/, mdefControlList& /*pages*/) {
  // Not read yet: the step goes on.
  return true;
}

bool mdefWinBuild::readBankPage(FILE* /*file*/, qoStr /*rest*/, int /*scope*/, mdefControlList& /*pages*/, qoStr /*folder*/) {
  // Not read yet: the step goes on.
  return true;
}

bool mdefWinBuild::readProgramPage(FILE* /*file*/, qoStr /*rest*/, int /*scope*/, mdefControlList& /*pages*/, qoStr /*folder*/) {
  // Not read yet: the step goes on.
  return true;
}

bool mdefWinBuild::layoutFixedPage(FILE* /*file*/, int /*scope*/, mdefCellList& /*cells*/) {
  // Not read yet: the step goes on.
  return true;
}

bool mdefWinBuild::layoutVarPage(FILE* /*file*/, int /*scope*/, mdefCellList& /*cells*/, mdefControlBase& /*page*/) {
  // Not read yet: the step goes on.
  return true;
}

qoStr mdefWinBuild::readControlWidth(qoStr /*rest*/, int /*controlType*/, qoStr* /*width*/) {
  // Not read yet: the step goes on.
  return qoStr("");
}

mdefValueBinding* mdefWinBuild::readControlDef(qoStr /*rest*/, int /*controlType*/, int /*scope*/, qoStr* /*label*/,
                                               bool* /*hasTable*/) {
  // Not read yet: the step goes on.
  return nullptr;
}

int mdefWinBuild::controlTypeCode(qoStr /*word*/) {
  // Not read yet: the step goes on.
  return 0;
}
