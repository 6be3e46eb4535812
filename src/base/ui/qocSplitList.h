#pragma once
// The panes the main window stacks vertically in its client area, top pane
// first: the first pane (the score view) takes whatever height the shown
// panes below it leave, those keep their requested heights from the bottom
// up. Draws the splitter bars of sizable panes, finds the bar under a
// point, and keeps the panes' names, sizes and flags in a small text file.
// Interface thread only. Log tag "qocSplitList": 38 a pane cannot be made,
// 251 the file cannot be written, 282 it cannot be opened.
//
// File: per pane a block "frame", "{", "id\t%d", "name\t%s", "size\t%d",
// "icon\t%d", "show\t%d", "}", each line ending in CR LF. Loading updates
// registered panes only; unknown ids and keys are skipped.

#include <cstdio>

#include "qoPtrList.h"
#include "qoStr.h"

class qoDraw;
class qocSplitFrame;

class qocSplitList {
public:
  qocSplitList();
  qocSplitList(const qocSplitList&) = delete;
  qocSplitList& operator=(const qocSplitList&) = delete;

  // Reads lines of file up to "}" or its end, updating the pane named by
  // the block's "id" line. True.
  virtual bool readFrameBlock(FILE* file);
  virtual ~qocSplitList();
  // Deletes every pane. True.
  virtual bool clearFrames();
  // A new last pane, not shown; iconHeight 20 when iconisable, else 0. None
  // (logged) when it cannot be allocated.
  virtual qocSplitFrame* addFrame(int id, qoStr name, int size, bool sizable, bool iconisable);
  // Computes the rectangles for a client area of width x height. Hidden
  // panes keep their old rectangles; the first pane is laid out whether
  // shown or not, and is never sizable or iconised afterwards. True.
  virtual bool layout(int width, int height);
  // The bars of the shown sizable panes, in the system's button colours.
  // True.
  virtual bool drawSplitters(qoDraw& draw);
  // False (logged) when the file cannot be written in full.
  virtual bool saveText(qoStr path);
  // Reads every "frame" block; false (logged) when the file cannot be
  // opened.
  virtual bool loadText(qoStr path);
  // The first sizable pane whose bar (an iconised pane: the pane itself)
  // holds the row y; none.
  virtual qocSplitFrame* hitSplitter(int y);
  virtual qocSplitFrame* findByName(qoStr name);
  virtual qocSplitFrame* findById(int id);

  qoPtrList<qocSplitFrame*> frames;  // owned, top pane first
};
