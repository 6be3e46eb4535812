#include "qowToolbox.h"

#include <windows.h>

qowToolbox::qowToolbox() {
  className = "qowToolbox";
  // The frame places and shows it; it starts hidden.
  style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
}

qowToolbox::~qowToolbox() {}

int qowToolbox::preferredWidth(int height) {
  return layoutContent(height);
}
