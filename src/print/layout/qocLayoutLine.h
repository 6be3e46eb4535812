#pragma once
// One printed line (system) of the print layout: the range of bar layouts
// it holds, the staves it shows and its size in layout dots. The print
// service makes the lines when it breaks the bars into systems and keeps
// them in order. A part without a note in the line's bars is left out,
// unless a part of its group has notes there. (The older print summary
// calls it qocPrintSystem; its two staff sets are the start and the final
// staves.)

#include "qoPtrList.h"
#include "qocLayoutStaffSet.h"

class qocBarLayout;
class qocBracketList;
class qocDrawFontVect;
class qocLayoutLineRecord;
class qocPart;

// What the print service hands the staff-set operations.
struct qocLayoutLineArgs {
  // The service's bar layouts, borrowed: a line is made for every system,
  // so a copy of the whole list each time would make breaking quadratic.
  const qoPtrList<qocBarLayout*>* bars = nullptr;
  const qocBracketList* brackets = nullptr;  // the score's
  qoPtrList<qocPart*> parts;          // printed parts, 0 the conductor part
  // The line's range: the bars its rows hold (with the bar before it) and
  // the bars setFinalStaves looks for notes in; last < first: every bar.
  int firstBar = 0;
  int lastBar = -1;
  // The score bars setFinalStaves looks for notes in, as the print service
  // answers them for firstBar and lastBar; -1: those of the bar list.
  int scoreFirstBar = -1;
  int scoreLastBar = -1;
  qocDrawFontVect* font = nullptr;
  int context = 0;  // what every new row keeps
};

class qocLayoutLine {
public:
  // Line 0, no bars yet (first 0, last -1), no size, empty staff sets.
  qocLayoutLine();
  qocLayoutLine(const qocLayoutLine&) = delete;
  qocLayoutLine& operator=(const qocLayoutLine&) = delete;
  virtual ~qocLayoutLine();

  // A part of the list has a note in the score bars of the range; false
  // for an empty list.
  virtual bool anyPartHasNotes(const qoPtrList<qocPart*>& parts, int first, int last) const;
  // The first index of part in parts, or -1.
  virtual int indexOfPart(const qoPtrList<qocPart*>& parts, const qocPart* part) const;
  // Every part its row, brackets copied and resolved.
  virtual bool setStartStaves(const qocLayoutLineArgs& args);
  // The conductor row and the shown parts by part number; false when the
  // list holds only the conductor part.
  virtual bool setFinalStaves(const qocLayoutLineArgs& args);
  virtual bool setAllFinalStaves(const qocLayoutLineArgs& args);
  // Same row count and the same part (by part id) row by row.
  virtual bool sameFinalStaves(const qocLayoutStaffSet& other) const;
  virtual bool clearSegments();
  // A segment after a gap also joins the gap segments. False without memory.
  virtual bool addSegment(int gap, int first, int last);
  // The line's bars divided at the gaps the bars carry.
  virtual bool collectSegments(const qoPtrList<qocBarLayout*>& bars);

  int lineIndex;  // lines before this one
  qocLayoutStaffSet startStaves;
  qocLayoutStaffSet finalStaves;
  int firstBar;   // index in the service's bar layout list
  int lastBar;    // inclusive
  int width;
  int height;
  qoPtrList<qocLayoutLineRecord*> segments;     // owned, in bar order
  qoPtrList<qocLayoutLineRecord*> gapSegments;  // not owned
  // Set by the print service when it breaks lines.
  int firstIndent;  // the indent of the line's start
  int secondIndent;
  unsigned char showsPartNames;  // its staves differ from the line before
  int drawnWidth;                // the width it is drawn with, justified

private:
  bool fillStaves(qocLayoutStaffSet& set, const qocLayoutLineArgs& args);
  bool addRow(qocLayoutStaffSet& set, const qocLayoutLineArgs& args, int index);
  bool partHasNotes(const qocPart* part, const qocLayoutLineArgs& args) const;
  int scoreBar(const qoPtrList<qocBarLayout*>& bars, int index) const;
  // The args' bar list; an empty one when none is given.
  static const qoPtrList<qocBarLayout*>& barsOf(const qocLayoutLineArgs& args);
};
