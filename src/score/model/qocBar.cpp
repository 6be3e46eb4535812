#include "qocBar.h"

qocBar::qocBar()
    : kind(0),
      length(50),
      start(0),
      end(0),
      layoutWidth(0),
      layoutXStart(0),
      layoutXEnd(0),
      viewXStart(0),
      viewXEnd(0) {}

qocBar::~qocBar() {}
