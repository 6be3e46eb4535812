#pragma once
// One end side of a traced tie shape: whether the tie really starts or
// ends at its chord on that side, and how far from the note it then sits.

class qocLayoutChordShape;
class qocLayoutColumn;

// What a tie is measured with: the font's step and size value, a flag for
// the offset's direction and the two extent counters the tie raises.
class qocCurveRequest {
public:
  qocCurveRequest() : step(0), size(0), flag(0), above(0), below(0) {}
  virtual ~qocCurveRequest() {}

  int step;            // half a staff space
  int size;            // the ends' offset unit
  unsigned char flag;  // set: the ends lie above the note
  int above;           // raised by what rises above the staff origin
  int below;           // raised by what hangs below it
};

class qocCurveEnd {
public:
  // Values 0, mode 1, offset 0, no chord.
  qocCurveEnd();
  qocCurveEnd(const qocCurveEnd&) = delete;
  qocCurveEnd& operator=(const qocCurveEnd&) = delete;
  virtual ~qocCurveEnd();

  // side -1 above or +1 below. Mode 1 always uses the end; otherwise the
  // chord's marks, stem direction and note count decide (see the source).
  // Stores and answers the use flag (1 or 0).
  virtual int decideUse(int side, unsigned char flag);
  // The offset becomes 0, or for a used end one and a half sizes away from
  // the note: -(s / 2) - s with the request's flag set, else s / 2 + s.
  virtual int endOffset(const qocCurveRequest& request);

  int value1;
  int value2;
  int useFlag;  // 1 when the end is used
  int mode;
  int offset;
  const qocLayoutChordShape* chord;  // not owned
  // A tie made by the item sorter: value1 is the bar layout's number, mode
  // the inner flag (0 for the outer notes of a chord) and column the note's
  // column (not owned).
  qocLayoutColumn* column;
};
