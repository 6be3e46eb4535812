#pragma once
// Writer of the free-compatible text format 2.5 (first line "QOMVA 2.5
// FREE 2.5"): the 2.0 format with drum lines. Not written yet, as its base.

#include "qofScoreFree20.h"

class qofScoreFree25 : public qofScoreFree20 {
public:
  qofScoreFree25();
  ~qofScoreFree25() override;
};
