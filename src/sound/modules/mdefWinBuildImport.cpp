#include "mdefWinBuild.h"

bool mdefWinBuild::readIntgr7Insts(qoStr /*folder*/) {
  // Not read yet: the step goes on.
  return true;
}

bool mdefWinBuild::readIntgr7InstFile(qoStr /*path*/) {
  // Not read yet: the step goes on.
  return true;
}

bool mdefWinBuild::readSd50Insts(qoStr /*folder*/) {
  // Not read yet: the step goes on.
  return true;
}

bool mdefWinBuild::readSd50InstFile(qoStr /*path*/) {
  // Not read yet: the step goes on.
  return true;
}

bool mdefWinBuild::readIntgr7Notes(qoStr /*folder*/) {
  // Not read yet: the step goes on.
  return true;
}

bool mdefWinBuild::readIntgr7NoteFile(qoStr /*path*/) {
  // Not read yet: the step goes on.
  return true;
}

bool mdefWinBuild::readSd50Notes(qoStr /*folder*/) {
  // Not read yet: the step goes on.
  return true;
}

bool mdefWinBuild::readSd50NoteFile(qoStr /*path*/) {
  // Not read yet: the step goes on.
  return true;
}
