#include "mdefWinBuild.h"

bool mdefWinBuild::readInstGroups(qoStr /*folder*/) {
  // Not read yet: the step goes on.
  return true;
}

bool mdefWinBuild::readInstPrograms(qoStr /*folder*/) {
  // Not read yet: the step goes on.
  return true;
}

bool mdefWinBuild::readInstKeys(qoStr /*folder*/) {
  // Not read yet: the step goes on.
  return true;
}
