#include "qowMaster.h"

#include <windows.h>

qowMaster::qowMaster() {
  className = "qowMaster";
  style = WS_CHILD | WS_CLIPSIBLINGS;
}

qowMaster::~qowMaster() {}
