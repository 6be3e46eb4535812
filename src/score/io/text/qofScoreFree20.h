#pragma once
// Writer of the free-compatible text format 2.0 (first line "QOMVA 2.0
// FREE 2.0"), the format the free edition reads; base of the 2.5 and 3.0
// writers. The score file service owns one of each and offers them in its
// save-as dialog. A writer only reads the score.
//
// The text formats' sections and item lines are not written yet:
// saveToPath answers false without creating or touching the file, so the
// service reports a failed write and the file that was there stays.

#include "qoStr.h"

class qocScore;

class qofScoreFree20 {
public:
  qofScoreFree20();
  qofScoreFree20(const qofScoreFree20&) = delete;
  qofScoreFree20& operator=(const qofScoreFree20&) = delete;

  virtual ~qofScoreFree20();
  // Writes the score to path in this writer's format; true when the file
  // was written.
  virtual bool saveToPath(qoStr path, qocScore* score);
};
