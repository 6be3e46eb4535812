#pragma once
// The recent-file history: the full paths of the last score files opened
// or saved, newest first, kept in the text file "hist-score.txt" (one path
// a line, Shift-JIS). Two paths with the same file title count as the same
// file. At most 8 entries are added to; a longer file is loaded in full.

#include "qoStr.h"
#include "qoStrList.h"

class qoaFileHist {
public:
  qoaFileHist();
  qoaFileHist(const qoaFileHist&) = delete;
  qoaFileHist& operator=(const qoaFileHist&) = delete;

  // The first byte that is not a TAB; none when a line end comes first.
  virtual const char* skipTabs(const char* text);
  // out = the text after leading TABs up to a TAB (answered), the end of
  // the text (answered) or a line end (none).
  virtual const char* readField(const char* text, qoStr& out);
  virtual ~qoaFileHist();
  // Replaces the list by the file's entries (comment lines "#..." and empty
  // lines skipped). True also when the file cannot be opened.
  virtual bool load(qoStr path);
  // One "%s\n" per entry; false (logged) when the file cannot be written.
  virtual bool save(qoStr path);
  virtual int count() const;
  // File title (no folder, no extension) of entry i; empty outside.
  virtual qoStr title(int i) const;
  // Entry i; empty outside.
  virtual qoStr entry(int i) const;
  // The path becomes the newest entry; an entry with the same file title
  // goes; beyond the limit the oldest one goes. True.
  virtual bool add(qoStr path);

  qoStrList entries;  // newest first
  int limit;          // 8
};
