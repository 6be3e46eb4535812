/*
 * Decides whether one end of a tie is used and turns that into a vertical offset; endOffset reads
 * the useFlag that decideUse stored, so decideUse has to run first.
 */
#include "qocCurveEnd.h"

#include "qocLayoutChordShape.h"

qocCurveEnd::qocCurveEnd() : value1(0), value2(0), useFlag(0), mode(1), offset(0), chord(nullptr), column(nullptr) {}

qocCurveEnd::~qocCurveEnd() {}

int qocCurveEnd::decideUse(int side, unsigned char flag) {
  if (mode == 1) {
    useFlag = 1;
    return useFlag;
  }
  // Without a chord nothing is known of its stem or notes: not used.
  if (!chord) {
    useFlag = 0;
    return useFlag;
  }
  const int d = chord->stemDirection();
  if ((chord->marksOnFirstSide() && d == 1 && side == -1) ||
      (chord->marksOnSecondSide() && d == -1 && side == 1)) {
    useFlag = 1;
  } else if (chord->countValue() < 2) {
    useFlag = 0;
  } else if (d != 1) {
    useFlag = flag == 0 && side == -1 ? 1 : 0;
  } else {
    useFlag = flag == 1 && side == 1 ? 1 : 0;
  }
  return useFlag;
}

int qocCurveEnd::endOffset(const qocCurveRequest& request) {
  offset = 0;
  if (useFlag) {
    const int s = request.size;
    // The halving truncates before the sum: size 5 gives 7, or -7 with the flag set.
    offset = request.flag ? -(s / 2) - s : s / 2 + s;
  }
  return offset;
}
