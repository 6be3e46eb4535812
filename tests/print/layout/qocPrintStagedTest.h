#pragma once
// Helpers of the tests that lay scores out with the installed print font:
// the font read from the stage (QO_STAGE_DIR) and generated notes.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "qoStr.h"
#include "qocBar.h"
#include "qocDrawFontVect.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocNotationFontSet.h"
#include "qocScaledSize.h"
#include "qocScore.h"

// The stage's default print font into set and font at a step of 16 dots.
// Asserts: call it through ASSERT_NO_FATAL_FAILURE.
inline void qocLoadStagedPrintFont(const char* stage, qocNotationFontSet& set,
                                   qocDrawFontVect& font) {
  const std::string list = std::string(stage) + "\\system\\fonts\\default.qovfont";
  ASSERT_TRUE(set.load(list.c_str()));
  ASSERT_TRUE(font.load(set));
  ASSERT_TRUE(font.setSize(qocScaledSize(16, 16, 1.0, 1.0), 8.0));
}

// A note of value (4 a quarter, 8 an eighth) placed in the part's bar.
inline void qocPlaceTestNote(qocScore& score, int part, int bar, int position, int row,
                             int value) {
  qocItem* note = qocItemFactory::instance()->createFromText(
      qoStr((std::string("note\tlen=") + std::to_string(value)).c_str()));
  ASSERT_NE(note, nullptr);
  note->startPos = position;
  note->startRow = row;
  EXPECT_TRUE(score.placeItem(part, bar, note));
  delete note;
}

// Every beat (12 ticks) of every ordinary bar of the parts under the
// conductor part a quarter or two eighths, drawn from seed, on rows
// lowRow..highRow.
inline void qocFillTestBeats(qocScore& score, unsigned seed, int lowRow, int highRow) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> rows(lowRow, highRow);
  std::uniform_int_distribution<int> coin(0, 1);
  for (int p = 1; p < score.parts.count(); ++p) {
    for (int b = 0; b < score.bars.count(); ++b) {
      if (score.bars.get(b)->kind != 0) continue;
      for (int beat = 0; beat < 4; ++beat) {
        if (coin(random)) {
          qocPlaceTestNote(score, p, b, beat * 12, rows(random), 8);
          qocPlaceTestNote(score, p, b, beat * 12 + 6, rows(random), 8);
        } else {
          qocPlaceTestNote(score, p, b, beat * 12, rows(random), 4);
        }
      }
    }
  }
}
