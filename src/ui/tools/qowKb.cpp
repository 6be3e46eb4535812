#include "qowKb.h"

#include <windows.h>

qowKb::qowKb() {
  className = "qowKb";
  style = WS_CHILD | WS_CLIPSIBLINGS;
}

qowKb::~qowKb() {}

int qowKb::preferredHeight(int /*width*/) {
  return kHeight;
}
