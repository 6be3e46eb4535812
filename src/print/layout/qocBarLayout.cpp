#include "qocBarLayout.h"

qocBarLayout::qocBarLayout()
    : layoutIndex(0),
      barIndex(0),
      creationValue(0),
      startX(0),
      width(0),
      startBarline(0),
      endBarline(0),
      flags(0),
      resolution(256),
      barLength(0),
      shortestValue(8.0),
      shortestCount(1),
      frequentValue(8.0),
      frequentCount(1),
      spacingValue(8.0),
      spacingCount(1) {}

qocBarLayout::~qocBarLayout() {}
