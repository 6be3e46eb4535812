#pragma once
// A deep copy of a stretch of the score that can be put back later: one whole
// part, or a range of bars with each part's bar content, the span items
// that start or end in the range and the lyric entries that reach beyond
// their anchor. Bar indices inside are relative to the range's first bar,
// so the copy can be inserted elsewhere. The score keeps one; undo steps
// keep their own. Each record owns the copy it holds.

#include "qoPtrList.h"

class qocBar;
class qocItem;
class qocPart;
class qocPartBar;
class qocScorePositionBase;

class qocBarSnapshot {
public:
  qocBarSnapshot();
  qocBarSnapshot(const qocBarSnapshot&) = delete;
  qocBarSnapshot& operator=(const qocBarSnapshot&) = delete;
  // Deletes the bar record copy and every bar content copy.
  virtual ~qocBarSnapshot();

  qocBar* bar;                       // owned
  qoPtrList<qocPartBar*> contents;   // one per part in part order; owned
};

class qocSpanSnapshot {
public:
  qocSpanSnapshot();
  qocSpanSnapshot(const qocSpanSnapshot&) = delete;
  qocSpanSnapshot& operator=(const qocSpanSnapshot&) = delete;
  virtual ~qocSpanSnapshot();

  qocItem* item;  // owned
  unsigned char onConductor;
  int part;
  int barOffset;  // start bar (or end bar when only the end is inside) less the range's first
  int startPos;
  int startRow;
  int spanUnits;
  int spanRows;
};

class qocAttachSnapshot {
public:
  qocAttachSnapshot();
  qocAttachSnapshot(const qocAttachSnapshot&) = delete;
  qocAttachSnapshot& operator=(const qocAttachSnapshot&) = delete;
  virtual ~qocAttachSnapshot();

  qocScorePositionBase* entry;  // owned
  int part;
  int barOffset;  // anchor bar less the range's first
  int position;
  int line;
  int length;  // position units
  qocScorePositionBase* placed;  // set while restoring; not owned
};

class qocListTriple {
public:
  qocListTriple();
  qocListTriple(const qocListTriple&) = delete;
  qocListTriple& operator=(const qocListTriple&) = delete;

  virtual ~qocListTriple();
  // clearBars, clearPart, clearSpans, clearAttachments. True.
  virtual bool clear();
  virtual bool clearPart();
  virtual bool clearBars();
  virtual bool clearSpans();
  virtual bool clearAttachments();
  // An empty bar snapshot appended to bars; none when it cannot be made.
  virtual qocBarSnapshot* newBarSnapshot();

  qocPart* partCopy;  // owned
  qoPtrList<qocBarSnapshot*> bars;             // owned
  qoPtrList<qocSpanSnapshot*> spans;           // owned
  qoPtrList<qocAttachSnapshot*> attachments;   // owned
  qoPtrList<qocAttachSnapshot*> startAttachments;  // views into attachments
  qoPtrList<qocAttachSnapshot*> endAttachments;    // views into attachments
};
