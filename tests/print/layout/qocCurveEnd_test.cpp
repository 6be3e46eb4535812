#include "qocCurveEnd.h"

#include <gtest/gtest.h>

#include "qocLayoutLineRecord.h"
#include "qocLayoutSetModes.h"
#include "qocLayoutSpanAnchor.h"
#include "qocLayoutTestChord.h"

namespace {

TEST(qocCurveEnd, EndOffsetIsOneAndAHalfSizesFromTheNote) {
  qocCurveEnd end;
  qocCurveRequest request;
  request.size = 5;
  end.useFlag = 1;
  EXPECT_EQ(end.endOffset(request), 7);
  request.flag = 1;
  EXPECT_EQ(end.endOffset(request), -7);
  EXPECT_EQ(end.offset, -7);
  // An unused end sits on the note.
  end.useFlag = 0;
  EXPECT_EQ(end.endOffset(request), 0);
  EXPECT_EQ(end.offset, 0);
}

TEST(qocCurveEnd, DecideUseTable) {
  struct Row {
    int mode, direction, count;
    bool first, second;
    int side, flag, used;
  };
  const Row rows[] = {
      // Mode 1 always uses the end.
      {1, 1, 0, false, false, -1, 0, 1},
      // Marks on the stem's side of the tie.
      {0, 1, 1, true, false, -1, 1, 1},
      {0, -1, 1, false, true, 1, 1, 1},
      {0, -1, 1, true, false, -1, 0, 0},
      // Fewer than two notes and no side marks: never used, either side.
      {0, -1, 1, false, false, -1, 0, 0},
      {0, 1, 1, false, false, 1, 1, 0},
      // Stem up: used above with flag 0 only.
      {0, -1, 2, false, false, -1, 0, 1},
      {0, -1, 2, false, false, -1, 1, 0},
      {0, -1, 2, false, false, 1, 0, 0},
      // Stem down: used below with flag 1 only.
      {0, 1, 3, false, false, 1, 1, 1},
      {0, 1, 3, false, false, 1, 0, 0},
      {0, 1, 3, false, false, -1, 1, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(&r - rows);
    qocLayoutTestChord chord;
    chord.direction = r.direction;
    chord.count = r.count;
    chord.first = r.first;
    chord.second = r.second;
    qocCurveEnd end;
    end.mode = r.mode;
    end.chord = &chord;
    EXPECT_EQ(end.decideUse(r.side, (unsigned char)r.flag), r.used);
    EXPECT_EQ(end.useFlag, r.used);
  }
  // Without a chord only mode 1 is used.
  qocCurveEnd bare;
  bare.mode = 0;
  EXPECT_EQ(bare.decideUse(-1, 0), 0);
}

TEST(qocLayoutSmallRecords, NewValuesAndCopies) {
  qocLayoutSetModes modes;
  EXPECT_EQ(modes.x, 1);
  EXPECT_EQ(modes.y, 1);
  modes.setValues(10, 20, 30);
  EXPECT_EQ(modes.value1, 20);
  EXPECT_EQ(modes.value2, 30);
  EXPECT_EQ(modes.value3, 10);
  modes.set(4, 5);
  qocLayoutSetModes copy;
  copy.copyFrom(modes);
  EXPECT_EQ(copy.x, 4);
  EXPECT_EQ(copy.y, 5);
  EXPECT_EQ(copy.value3, 10);

  qocLayoutSpanAnchor anchor;
  EXPECT_EQ(anchor.flag, 1);
  EXPECT_EQ(anchor.x, 0);
  anchor.xOffset = 9;
  qocLayoutSpanAnchor other;
  other.copyFrom(anchor);
  EXPECT_EQ(other.xOffset, 9);

  qocCurveEnd end;
  EXPECT_EQ(end.mode, 1);
  EXPECT_EQ(end.chord, nullptr);
  qocLayoutLineRecord line;
  EXPECT_EQ(line.value1 + line.value2 + line.value3, 0);
}

}  // namespace
