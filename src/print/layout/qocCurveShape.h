#pragma once
// The shape of one printed tie: how high it arches and on which side of
// its notes, which of its ends really meet a chord, and its traced
// outline for the staff's contours. (The older print summary calls it the
// tie symbol and its ends the tie ends.) The item sorter makes one per tie
// item and deletes it.

#include "qocCurveEnd.h"

class qocDrawFontVect;
class qocLayoutOutline;

class qocCurveShape {
public:
  // Direction -1 (above), near flag 0, every other number 0, no bars.
  qocCurveShape();
  qocCurveShape(const qocCurveShape&) = delete;
  qocCurveShape& operator=(const qocCurveShape&) = delete;
  virtual ~qocCurveShape();

  // Both ends decide whether they are used, on the side the direction
  // gives (start end flag 0, end end flag 1); clears the near flag. True.
  virtual bool prepareEnds();
  // The base y from the note's step, moved away from the note by half a
  // step (near) or two steps, and the arch's extent raising the request's
  // counters; then both ends take their offsets. True.
  virtual bool measureCurve(qocCurveRequest& request);
  // The tie traced between xStart and xEnd around y: every piece of the
  // trace running right becomes a segment of upper, every piece running
  // left one of lower (stored left to right), over the tie's bars. False
  // when the font cannot trace it.
  virtual bool traceOutline(qocLayoutOutline& upper, qocLayoutOutline& lower, int xStart,
                            int xEnd, int y, qocDrawFontVect& font);

  int height;
  int stepPosition;  // the note's step the tie starts from
  int direction;     // 1 below the notes, anything else above
  int nearFlag;
  int baseY;
  int reserved;
  qocCurveEnd startEnd;
  qocCurveEnd endEnd;
  const void* reference;  // none; the item sorter's owner chord of a tie
  int firstBar;  // the bars the traced segments belong to
  int lastBar;
  // The item sorter's drum ties: made from a note that waited for its end.
  unsigned char pending;
};
