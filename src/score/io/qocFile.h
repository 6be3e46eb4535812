#pragma once
// The score file service: one program-wide object that reads score files
// of every supported kind into the score document. The program installs
// the implementation at start-up (setInstance); callers reach it through
// instance() and treat a missing service as a failed read.

#include "qoStr.h"

class qoWin;
class qoWinStatus;
class qocScore;

class qocFile {
public:
  qocFile();
  qocFile(const qocFile&) = delete;
  qocFile& operator=(const qocFile&) = delete;
  virtual ~qocFile();

  // Reads the file at path into the score; major and minor are the
  // version the probe found. The progress window shows the reader's stages;
  // the owner window owns the error report. False when it could not read
  // the file (the reader has reported why).
  virtual bool readScore(qoWinStatus* progress, qoWin* owner, qoStr path, qocScore* score, int major,
                         int minor) = 0;

  // None until set.
  static qocFile* instance();
  // The service stays the caller's; answers the one set before.
  static qocFile* setInstance(qocFile* service);
};
