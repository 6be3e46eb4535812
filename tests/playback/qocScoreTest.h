#pragma once
// Base of the playback fixtures that make their scores from item texts in
// the program-wide score (the dynamics come from it): the global item
// factory and score, bars given to every part, items placed in part bars
// and every part bar timed by the rhythm layout.

#include <gtest/gtest.h>

#include <string>

#include "qocBar.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocRhythmTools.h"
#include "qocScore.h"

class qocScoreTest : public ::testing::Test {
protected:
  // The global item factory and score, the score without parts or bars;
  // false when either cannot be made.
  bool openScore() {
    if (!qocItemFactory::createGlobal() || !qocScore::createGlobal()) return false;
    score = qocScore::instance();
    ::deleteOwnedItems(score->parts);
    ::deleteOwnedItems(score->bars);
    return true;
  }
  // The parts are the fixture's to free before this.
  void closeScore() {
    qocScore::destroyGlobal();
    qocItemFactory::destroyGlobal();
    score = nullptr;
  }
  // Bars up to count, numbered from 1, each appended to every part.
  void setBars(int count) {
    while (score->bars.count() < count) {
      qocBar* bar = new qocBar();
      bar->displayNumber = score->bars.count() + 1;
      score->bars.append(bar);
      for (int i = 0; i < score->parts.count(); ++i) score->parts.get(i)->appendBar();
    }
  }
  // The item of the text at a position (position units) of a bar: after
  // the bar's items, or in position order as the editor places it when
  // placeSorted is set.
  qocItem* put(qocPart* part, int bar, int position, const char* text) {
    qocItem* item = qocItemFactory::instance()->createFromText(qoStr(text));
    EXPECT_NE(item, nullptr) << text;
    if (!item) return nullptr;
    item->startPos = position;
    item->startBar = item->endBar = bar;
    if (placeSorted) {
      part->bar(bar)->addItemSorted(item);
    } else {
      part->bar(bar)->items.append(item);
    }
    return item;
  }
  // A treble clef, then four quarter notes in each bar of the part,
  // falling from key row row.
  void quarters(qocPart* part, int row) {
    put(part, 0, 0, "clef.g");
    for (int j = 0; j < score->bars.count(); ++j)
      for (int q = 0; q < 4; ++q) put(part, j, q * 10, ("note\tlen=4\tiy=" + std::to_string(row - q)).c_str());
  }
  // As after the score's layout: every part bar timed by the rhythm
  // layout, 3840 units to a whole note.
  void layoutRhythm() {
    qocRhythmTools rhythm;
    for (int i = 0; i < score->parts.count(); ++i)
      for (int j = 0; j < score->bars.count(); ++j) rhythm.layoutRhythm(score->parts.get(i)->bar(j)->items, 3840);
  }

  qocScore* score = nullptr;
  bool placeSorted = false;
};
