// A part bar's lyric syllables handed to its print layout: item references
// at the note columns of their ticks, holding syllable copies the part
// layout owns.
#include <gtest/gtest.h>

#include "qocBarLayout.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemRef.h"
#include "qocLayoutSyllable.h"
#include "qocPartLayout.h"
#include "qocScorePosition.h"

namespace {

qocScorePosition* verse(int tick, const char* text, int line) {
  qocScorePosition* entry = new qocScorePosition;
  entry->startBar = entry->endBar = 3;
  entry->startTick = entry->endTick = tick;
  entry->row = line;
  entry->setText(qoStr(text));
  entry->joinKind = 2;
  return entry;
}

TEST(qocPartLayoutLyrics, SyllablesStandAtTheNoteColumnsOfTheirTicks) {
  qocBarLayout bar;
  bar.layoutIndex = 5;
  bar.barIndex = 3;
  qocLayoutColumn* first = bar.findOrCreateColumn(0, qocLayoutColumn::kNote);
  qocLayoutColumn* third = bar.findOrCreateColumn(24, qocLayoutColumn::kNote);
  ASSERT_TRUE(first && third);
  qoPtrList<qocScorePositionBase*> lyrics;
  lyrics.append(verse(0, "Glo", 0));
  lyrics.append(verse(12, "ri", 0));  // no note column at 12: left out
  lyrics.append(verse(24, "a", 1));
  qocScorePositionBase plain;  // not a syllable
  lyrics.append(&plain);
  qocPartLayout part;
  EXPECT_EQ(2, part.placeLyrics(lyrics, bar));
  ASSERT_EQ(2, part.itemRefs.count());
  const struct {
    qocLayoutColumn* column;
    const char* text;
    int lane;
  } expected[] = {{first, "Glo", 0}, {third, "a", 1}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const qocLayoutItemRef& reference = *part.itemRefs.get(i);
    EXPECT_EQ(5, reference.placement.barIndex);
    EXPECT_EQ(expected[i].column, reference.placement.column);
    const qocLayoutSyllable* syllable =
        dynamic_cast<const qocLayoutSyllable*>(reference.placement.item);
    ASSERT_NE(nullptr, syllable);
    EXPECT_STREQ(expected[i].text, syllable->entry.textValue.text());
    EXPECT_EQ(2, syllable->entry.joinKind);
    EXPECT_EQ(expected[i].lane, reference.itemLane());
    EXPECT_EQ(3, syllable->startBar);
  }
  // The copies are the part layout's: the score's entries stay its own.
  EXPECT_EQ(2, part.lyricItems.count());
  for (int i = 0; i < 3; ++i) delete lyrics.get(i);
  // Emptied with the references.
  part.deleteItemRefs();
  EXPECT_EQ(0, part.lyricItems.count());
}

}  // namespace
