#pragma once
// Score files of the older formats that the file service does not read
// itself (major version other than 9): the text scores (a first line
// beginning "QOMVA") and the binary containers of versions 7.1 to 8.14.
// The probe and the reader of the file's version fill this object's record
// store, which is then converted into the score. Made for one read.
//
// The conversion of the store into the score is not part of this program
// yet: a file that was read answers conversionNotBuilt and leaves the score
// as it was, so the caller reports a failed read.

#include "qofCodec.h"
#include "qofData.h"
#include "qoStr.h"

class qoWin;
class qoWinStatus;
class qocScore;

class qofTextScoreFile : public qofCodec {
public:
  // Answered while the store cannot be converted into a score.
  static const int conversionNotBuilt = -1;
  // The probe found no score file (its own message has been shown).
  static const int notAScore = 8;
  // The file is newer than 8.14, the last version these readers know.
  static const int versionTooNew = 6;

  qofTextScoreFile();
  ~qofTextScoreFile() override;
  // Reads the score file at path into score: 0, or a result code. A binary
  // container the store refuses answers the store's failure code (never a
  // store converted as if it were the file). The progress window shows the
  // conversion's stages; the owner window owns the readers' messages.
  // Either may be none.
  virtual int read(qoWinStatus* progress, qoWin* owner, qoStr path, qocScore* score);

  // Handed to the readers; what they put into it is what is converted.
  qofData store;
};
