#include "mdefWinBuild.h"

bool mdefWinBuild::readTones(qoStr /*folder*/) {
  // Not read yet: the step goes on.
  return true;
}

bool mdefWinBuild::readTables(qoStr /*folder*/) {
  // Not read yet: the step goes on.
  return true;
}

bool mdefWinBuild::readTableBlock(FILE* /*file*/, mdefTable& /*table*/) {
  // Not read yet: the step goes on.
  return true;
}

bool mdefWinBuild::readSegMap(qoStr /*folder*/) {
  // Not read yet: the step goes on.
  return true;
}

bool mdefWinBuild::readSegMapBlock(FILE* /*file*/, mdefSegMap& /*map*/) {
  // Not read yet: the step goes on.
  return true;
}

bool mdefWinBuild::readBankList(qoStr /*folder*/, qoStr /*listFolder*/, qoStr /*passOn*/, qoStr /*second*/, mdefVarMsbLsbParamSet& /*list*/) {
  // Not read yet: the step goes on.
  return true;
}

bool mdefWinBuild::readProgramList(qoStr /*folder*/, qoStr /*listFolder*/, qoStr /*passOn*/, qoStr /*second*/, mdefVarNoParamSet& /*list*/) {
  // Not read yet: the step goes on.
  return true;
}
