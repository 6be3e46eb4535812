#include "mdefWinBuild.h"

bool mdefWinBuild::readBankControls(qoStr /*path*/, qoStr /*listName*/, mdefListItemList& /*params*/, mdefCellList& /*cells*/) {
  // Not read yet: the step goes on.
  return true;
}

bool mdefWinBuild::readProgramControls(qoStr /*path*/, qoStr /*listName*/, mdefListItemList& /*params*/, mdefCellList& /*cells*/) {
  // Not read yet: the step goes on.
  return true;
}

int mdefWinBuild::offsetValue(qoStr /*word*/) {
  // Not read yet: the step goes on.
  return 0;
}
