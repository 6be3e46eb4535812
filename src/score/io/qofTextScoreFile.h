#pragma once
// Score files of the older key-value text formats (a first line beginning
// "QOMVA"): their version reader fills a record store, which is converted
// into a score payload and read by the same payload reader as a binary
// score. Made for one read.
//
// The version readers and the conversion are not part of this program
// yet: read refuses every file with conversionNotBuilt and leaves the
// score as it was, so the caller reports a failed read.

#include "qofCodec.h"
#include "qoStr.h"

class qoWin;
class qoWinStatus;
class qocScore;

class qofTextScoreFile : public qofCodec {
public:
  // Answered while the text formats cannot be read.
  static const int conversionNotBuilt = -1;

  qofTextScoreFile();
  ~qofTextScoreFile() override;
  // Reads the text score at path into score: 0, or a result code. The
  // progress window shows the payload reader's stages; the owner window
  // owns the readers' messages. Either may be none.
  virtual int read(qoWinStatus* progress, qoWin* owner, qoStr path, qocScore* score);
};
