#pragma once
// The rows of one printed line: row 0 the conductor part's row, which
// carries the symbols of the whole line (tempo and rehearsal marks,
// repeats, voltas and the like), rows 1 to n the staves of the shown parts
// in score order; and its own copy of the score's brackets resolved to
// those rows. A printed line owns two: one made before its bars are
// settled and the final one it is drawn with. (The older print summary
// calls it the system's staff set.)

#include <windows.h>

#include <climits>

#include "qoPtrList.h"

class qoDraw;
class qocBarLayout;
class qocBracketList;
class qocDrawFontVect;
class qocLayoutStaff;
class qocPagePartRef;
class qocPart;
class qocScaledSize;

class qocLayoutStaffSet {
public:
  // No rows, an empty bracket list, measures 0, flag 1.
  qocLayoutStaffSet();
  qocLayoutStaffSet(const qocLayoutStaffSet&) = delete;
  qocLayoutStaffSet& operator=(const qocLayoutStaffSet&) = delete;
  virtual ~qocLayoutStaffSet();

  // Row 0's part layouts of the bars take their extent above from the
  // first part row's and their extent below from the last part row's.
  virtual bool copyBarEnds(int first, int last);
  // Row 0 takes the first part row's base height and upper contour and the
  // last part row's base depth and lower contour. False with no part row.
  virtual bool copyOuterRows();
  // Measures 0, no brackets, no rows. True.
  virtual bool reset();
  virtual bool deleteRows();
  // A new row for the part (index in the line's part list), with that
  // part's layout of the bars first..last (clamped to the list; the whole
  // list by default); none without memory.
  virtual qocLayoutStaff* addRow(const qoPtrList<qocBarLayout*>& bars, int partIndex,
                                 qocPart* part, qocDrawFontVect& font, int first = 0,
                                 int last = INT_MAX);
  virtual bool notifyRows();
  // Replaces the bracket copy with the score's brackets. False when a
  // bracket cannot be copied.
  virtual bool copyBrackets(const qocBracketList& score);
  // Each bracket's first row, last row and shown flag from the part rows;
  // cleared (nothing drawn) with fewer than two part rows or when its
  // parts have no row.
  virtual bool resolveBrackets();
  // The room left of the system line for the brackets that are shown,
  // which it lays out at the font's horizontal unit (their x left of the
  // line, their widths); 0 when the set draws no bracket (fewer than two
  // part rows, or none shown). Call after resolveBrackets.
  virtual int openingWidth(qocDrawFontVect& font);
  virtual bool maxBarCounts(int first, int last);
  // Every part row measures itself; the set takes the first part row's
  // height and the last part row's depth.
  virtual bool measureRows(int first, int last);
  // Sum over the part rows of gap above + row height.
  virtual int partRowsHeight() const;
  // Every part row lays out, measures and stacks its lyric lines; then row
  // 0 over the outer contours and measures.
  virtual bool layoutRows(const qoPtrList<qocBarLayout*>& bars, int first, int last,
                          qocDrawFontVect& font);

  // Every part row's bank resets its modes; a part whose switch is on shows
  // in mode 1 with the second flag set, the others in mode 2 when the
  // line's settings flag is on, else 1.
  virtual bool setBankModes(bool settingsFlag);
  // Every row's item bank takes the font's scaled size.
  virtual bool setBankScale(const qocScaledSize& size);
  // Row by row at their y origins, x the line's left: the line-wide marks
  // over the first part row and the ending marks under the last, then each
  // row's own symbols and lyrics (the context taking its part index), all
  // in the one colour.
  virtual bool drawRows(qoDraw* target, const qoPtrList<qocBarLayout*>& bars, int x, int width,
                        qocDrawFontVect& font, qocPagePartRef& context,
                        COLORREF colour = RGB(0, 0, 0));

  int count() const { return rows.count(); }
  qocLayoutStaff* row(int i) const { return i >= 0 && i < rows.count() ? rows.get(i) : nullptr; }

  qoPtrList<qocLayoutStaff*> rows;  // owned; row 0 first
  qocBracketList* brackets;         // owned
  int measuredHeight;  // above the first part row
  int measuredDepth;   // below the last part row
  unsigned char flag;
};
