#pragma once
// One straight line from start to end, as the unison item collects the
// edges of its chevrons.

#include "qoPoint.h"

class qocStraightLine {
public:
  qoPoint start;
  qoPoint end;
};
