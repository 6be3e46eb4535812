#include "suGuiwTrEd.h"

#include <windows.h>

suGuiwTrEd::suGuiwTrEd() {
  className = "suGuiwTrEd";
}

suGuiwTrEd::~suGuiwTrEd() {}

bool suGuiwTrEd::setOwner(qoWin* owner, suWs* station) {
  ownerWindow = owner;
  workstation = station;
  return true;
}

bool suGuiwTrEd::takeWaves(const qoStrList& waves) {
  for (int i = 0; i < waves.count(); ++i) tracks.append(waves.get(i));
  return true;
}

bool suGuiwTrEd::closeDown() {
  return true;
}

bool suGuiwTrEd::setLocked(bool flag) {
  locked = flag;
  return true;
}
