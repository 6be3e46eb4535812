#pragma once
// The score file service: one program-wide object that answers what a
// score file on disk is (probe, version limit 9.62), asks before a file of
// another format version is overwritten, saves the score in the current
// binary format (to a known path, through the save-as dialog, as a
// template, or in one of the three free-compatible text formats) and reads
// score files of every kind into the score, making a backup copy of each
// file it reads. Saves directly into the backup folder are refused. A
// refused or failed save never changes the document.
//
// The container writer and reader are made for each call; the three
// free-compatible writers live as long as the service. Messages go through
// the program's message boxes and numbered error boxes; owner windows may
// be none. Made at start-up (createGlobal); callers reach it through
// instance(). Interface thread only. Log tag "qocFile".

#include "qoStr.h"

class qoWin;
class qoWinStatus;
class qocScore;
class qofDocReader;
class qofDocWriter;
class qofScoreFree20;
class qofScoreFree25;
class qofScoreFree30;
class qofTextScoreFile;

class qocFile {
public:
  // The format this program writes: 9.62.
  static const int currentMajor = 9;
  static const int currentMinor = 62;

  qocFile();
  qocFile(const qocFile&) = delete;
  qocFile& operator=(const qocFile&) = delete;

  // The kind and version of the file at path: a binary score ("QOMV-SCORE"
  // in its 16-byte field, then major and minor bytes) or a text score
  // (first line "QOMVA <major>.<minor> ..."). False for an empty path or a
  // file that cannot be opened (no message) and for any other file (error
  // box). The outputs are 0 unless found.
  virtual bool probe(qoWin* owner, qoStr path, int* major, int* minor);
  // Whether a file of version fileMajor.fileMinor may be rewritten as
  // 9.currentMinorOfFormat: true when equal, else the user's Yes to the
  // newer- or older-format question.
  virtual bool confirmVersionChange(qoWin* owner, qoStr formatName, int currentMinorOfFormat,
                                    int fileMajor, int fileMinor);
  // Asks confirmVersionChange ("qom", 62) for a score file at path; true
  // when there is nothing to ask (no file, or not a score file).
  virtual bool confirmOverwriteFormat(qoWin* owner, qoStr path);
  // False, after an error box, when path lies directly in the backup folder
  // (compared case-sensitively; sub-folders are not refused).
  virtual bool refuseBackupFolder(qoWin* owner, qoStr path);
  virtual ~qocFile();
  // probe, then the version limit: a file newer than 9.62 is refused with a
  // warning naming its version.
  virtual bool checkReadable(qoWin* owner, qoStr path, int* major, int* minor);
  // Saves the score to path in the current format after the backup-folder
  // and format checks; an empty path or a ".ziv" file goes to the save-as
  // dialog instead. With recordHistory the path becomes the document's
  // (modified flag cleared, recent files, title). A failed write is shown.
  virtual bool saveToPath(qoWin* owner, qoStr path, qocScore* score, bool recordHistory);
  // The save-as dialog: mode 13 (save as) or 15 (save as template, into the
  // template folder; the document keeps its path). The chosen filter picks
  // the full format or a free-compatible one; only a full-format save in
  // mode 13 makes the path the document's.
  virtual bool saveAsDialog(qoWin* owner, int mode, qocScore* score);
  // Writes the current format without a question or a message. *refused
  // (may be none) stays true when the backup folder refused the path.
  virtual bool writeScore(qoWin* owner, qoStr path, qocScore* score, bool* refused);
  // Reads the file into the score; major and minor are what the probe
  // found (major 9: the binary container, else the text formats). A failed
  // read is shown with its code and leaves the score as the reader left
  // it; a good one is laid out and backed up when backups are on.
  virtual bool readScore(qoWinStatus* progress, qoWin* owner, qoStr path, qocScore* score, int major,
                         int minor);

  // None until set.
  static qocFile* instance();
  // The service stays the caller's; answers the one set before.
  static qocFile* setInstance(qocFile* service);
  // Makes the program's own service and sets it, replacing one made
  // before; false when it cannot be allocated. destroyGlobal deletes it.
  static bool createGlobal();
  static bool destroyGlobal();

protected:
  // Where the container writer and reader and the text-format reader of
  // one call come from (the caller deletes them; none counts as a failed
  // call). A test derives to give them payloads of its own.
  virtual qofDocWriter* makeDocWriter();
  virtual qofDocReader* makeDocReader();
  virtual qofTextScoreFile* makeTextScoreFile();

  // Owned; any may be none when it could not be allocated.
  qofScoreFree20* free20;
  qofScoreFree25* free25;
  qofScoreFree30* free30;
};
