#pragma once
// The application object: the serial counters of items and lyric entries,
// the window title and the recent-file history of the document, the
// level-meter switch and the quit flag. One program-wide instance
// (createGlobal, instance()). Interface thread only.

#include "qoStr.h"
#include "qoaFileHist.h"
#include "qoaProductInfo.h"

class qoaMain {
public:
  qoaMain();
  qoaMain(const qoaMain&) = delete;
  qoaMain& operator=(const qoaMain&) = delete;

  virtual ~qoaMain();
  // 1, 2, 3, ...
  virtual int nextItemSerial();
  virtual int nextPositionSerial();
  // The path becomes the score's own; with saved the score is no longer
  // modified and the path enters the history (saved to the config folder
  // when there is a path service). The title is rebuilt. True.
  virtual bool setDocumentTitle(qoStr path, bool saved);
  // Stores the score's modified flag; the title is rebuilt only when it
  // changed. True.
  virtual bool setModified(bool modified);
  // Around part insertion and removal: the status line's level meters stop
  // decaying while the part list changes. True.
  virtual bool suspendMeters();
  virtual bool resumeMeters();

  // "<product> 9.77 - [<file title or 新規>]" with " *" when modified.
  qoStr composeTitle() const;

  static qoaMain* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  bool quitFlag;
  int itemSerial;
  int positionSerial;
  qoaProductInfo productInfo;
  qoaFileHist fileHist;
  bool meterDecaySuspended;  // true at construction
  bool editGroupOpen;
  qoStr title;  // the title last composed for the main window
};
