#include "mdefWinBuild.h"

bool mdefWinBuild::addVirtualPart() {
  // Not read yet.
  return true;
}
