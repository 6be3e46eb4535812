#include <gtest/gtest.h>

#include "qocTrans.h"

namespace {

TEST(qocTrans, KeyTransposition) {
  qocTrans trans;
  const struct {
    int key, mode, preference, semitones, fifths, expected;
  } cases[] = {
      {0, 0, 2, 2, 0, 2},     // C up a tone: D major
      {0, 0, -1, -1, 0, 5},   // down a semitone: -7 wraps to 5
      {0, 0, 1, 1, 0, -5},    // up a semitone: 7 wraps to -5
      {0, 0, 6, 6, 0, -6},    // the tritone leans to flats ...
      {0, 0, -6, 6, 0, 6},    // ... or to sharps by the preference
      {0, 1, 6, 6, 0, 6},     // mode 1 keeps -7..7
      {3, 0, 0, 12, 0, 3},    // whole octaves keep the key
      {-2, 1, 0, -24, 0, -2},
      {0, 1, 0, 0, 2, 2},     // fifths given
      {5, 1, 0, 0, 4, -3},    // 9 wraps into -7..7
      {0, 1, -2, -2, 0, -2},  // down a tone: B flat
      {0, 7, 0, 1, 0, 7},     // another mode does not wrap
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trans.transposeKey(c.key, c.mode, c.preference, c.semitones, c.fifths), c.expected)
        << c.key << " " << c.mode << " " << c.preference << " " << c.semitones << " " << c.fifths;
  }
}

}  // namespace
