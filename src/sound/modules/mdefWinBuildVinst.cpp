#include "mdefWinBuild.h"

bool mdefWinBuild::readVirtualInsts(qoStr /*folder*/) {
  // Not read yet: the step goes on.
  return true;
}

bool mdefWinBuild::readVinst(qoStr /*path*/) {
  // Not read yet: the step goes on.
  return true;
}

bool mdefWinBuild::readVperc(qoStr /*path*/) {
  // Not read yet: the step goes on.
  return true;
}

int mdefWinBuild::instKindCode(qoStr /*word*/) {
  // Not read yet: the step goes on.
  return 0;
}
