#include "qowStart.h"

qowStart::qowStart() {
  className = "qowStart";
}

qowStart::~qowStart() {}
