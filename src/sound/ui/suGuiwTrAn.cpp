#include "suGuiwTrAn.h"

suGuiwTrAn::suGuiwTrAn() {
  className = "suGuiwTrAn";
}

suGuiwTrAn::~suGuiwTrAn() {}

bool suGuiwTrAn::setOwner(qoWin* owner, suWs* station) {
  ownerWindow = owner;
  workstation = station;
  return true;
}

bool suGuiwTrAn::closeDown() {
  return true;
}
