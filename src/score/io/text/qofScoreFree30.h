#pragma once
// Writer of the free-compatible text format 3.0 (first line "QOMVA 3.0
// FREE 3.0"), which the free edition reads from 3.8 on. Not written yet,
// as its bases.

#include "qofScoreFree25.h"

class qofScoreFree30 : public qofScoreFree25 {
public:
  qofScoreFree30();
  ~qofScoreFree30() override;
};
