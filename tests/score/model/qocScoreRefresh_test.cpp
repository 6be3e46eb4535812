#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocItemPartKey.h"
#include "qocFile.h"
#include "qocItemSig.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScoreSound.h"
#include "qocScoreTestEnv.h"
#include "qocSigTree.h"

namespace {

// Records the calls the score makes on the sound side, with the part count
// at each call.
class RefreshRecordingSound : public qocScoreSound {
public:
  bool stopSound() override { return note("stop"); }
  bool dropPartState() override { return note("drop"); }
  bool releaseDocumentData() override { return note("release"); }
  bool stopPlayback() override { return note("playback"); }
  bool releasePerformance(qocScore*) override { return note("performance"); }
  bool refreshSoundPanels() override { return note("panels"); }
  bool note(const char* call) {
    qocScore* score = qocScore::instance();
    calls.push_back(std::string(call) + ":" + std::to_string(score ? score->parts.count() : -1));
    return true;
  }
  std::vector<std::string> calls;
};

class qocScoreRefreshTest : public qocScoreTestEnv {
protected:
  qocItem* make(int code, int position) {
    qocItem* item = qocItemFactory::instance()->createByCode(code);
    EXPECT_NE(item, nullptr);
    if (item) item->startPos = position;
    return item;
  }
  // A time signature num/den at position 2 of the part's bar.
  void addSignature(int part, int bar, int num, int den) {
    qocItemSig* sig = dynamic_cast<qocItemSig*>(make(6, 2));
    ASSERT_NE(sig, nullptr);
    sig->setSignature(den, num);
    score->getPart(part)->bar(bar)->addItemSorted(sig);
  }
  qocItemPartKey* addKey(int part, int bar, int key) {
    qocItemPartKey* item = dynamic_cast<qocItemPartKey*>(make(58, 1));
    EXPECT_NE(item, nullptr);
    if (!item) return nullptr;
    item->setParam(1, key);
    score->getPart(part)->bar(bar)->addItemSorted(item);
    return item;
  }
  // A note whose tuplet division is div.
  void addNote(int part, int bar, int div) {
    qocItem* note = make(67, 10);
    ASSERT_NE(note, nullptr);
    note->setParam(3, div);
    score->getPart(part)->bar(bar)->addItemSorted(note);
  }
};

TEST_F(qocScoreRefreshTest, DefaultScoreHasARealTempoAndFourFour) {
  ASSERT_TRUE(score->newDocument());
  EXPECT_EQ(score->defaultTempo.tempo, 120);
  EXPECT_EQ(score->defaultTempo.param(1), 120);
  EXPECT_EQ(score->defaultTempo.base, 0);
  EXPECT_EQ(score->defaultTempo.dot, 0);
  EXPECT_EQ(score->defaultSignature.numerator, 4);
  EXPECT_EQ(score->defaultSignature.denominator, 4);
  ASSERT_NE(score->defaultSignature.subdivision, nullptr);
  EXPECT_EQ(score->defaultSignature.subdivision->count, 4);
  EXPECT_EQ(score->defaultSignature.subdivision->unit, 4);
}

TEST_F(qocScoreRefreshTest, BarsAfterATimeSignatureHaveItsMeter) {
  ASSERT_TRUE(score->newDocument());
  addSignature(1, 2, 3, 4);
  EXPECT_TRUE(score->updateAllParts());
  qocPart* part = score->getPart(1);
  EXPECT_EQ(part->bar(1)->meterCopies.count(), 0);
  EXPECT_EQ(part->bar(2)->hasMeter, 1);
  for (int b = 3; b <= 5; ++b) {
    EXPECT_EQ(part->bar(b)->hasMeter, 0) << b;
    ASSERT_EQ(part->bar(b)->meterCopies.count(), 1) << b;
    qocItemSig* copy = dynamic_cast<qocItemSig*>(part->bar(b)->meterCopies.get(0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->numerator, 3) << b;
  }
  // Another part has no time signature of its own to carry.
  EXPECT_EQ(score->getPart(2)->bar(3)->meterCopies.count(), 0);
}

TEST_F(qocScoreRefreshTest, LaterKeysKnowThePreviousKey) {
  ASSERT_TRUE(score->newDocument());
  qocItemPartKey* first = addKey(3, 1, 2);
  qocItemPartKey* second = addKey(3, 3, -1);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(score->updateAllParts());
  EXPECT_EQ(first->prevKey, 0);
  EXPECT_EQ(second->prevKey, 2);
  // The part at index 3 has a bass clef: its keys learn the bass clef's offset.
  EXPECT_EQ(second->clefOffset, 2);
}

TEST_F(qocScoreRefreshTest, BarResolutionFromTheTupletsOfEveryPart) {
  struct {
    const char* what;
    int partA, divA, partB, divB;
    int resolution;
  } cases[] = {
      {"triplets and quintuplets in two parts", 1, 3, 2, 5, 3840},
      {"the same triplets in two parts count once", 1, 3, 2, 3, 768},
      {"no tuplets", 1, 1, 2, 1, 256},
      {"the conductor part is not asked", 0, 3, 2, 1, 256},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(score->newDocument());
    addNote(c.partA, 2, c.divA);
    addNote(c.partB, 2, c.divB);
    EXPECT_EQ(score->barResolution(2), c.resolution) << c.what;
    EXPECT_EQ(score->barResolution(1), 256) << c.what;
    EXPECT_TRUE(score->updateAllParts());
    for (int p = 0; p < score->parts.count(); ++p) {
      EXPECT_EQ(score->getPart(p)->bar(2)->resolution, c.resolution) << c.what << ", part " << p;
      EXPECT_EQ(score->getPart(p)->bar(2)->sixteenthTicks, c.resolution / 4) << c.what;
    }
  }
  EXPECT_EQ(score->barResolution(-1), 256);
  EXPECT_EQ(score->barResolution(99), 256);
  EXPECT_FALSE(score->updateBarResolution(99));
}

// The meters and key links of the part's bars, as text.
std::string describeLinks(qocPart* part) {
  std::string text;
  for (int b = 0; b < part->barCount(); ++b) {
    qocPartBar* content = part->bar(b);
    text += "|" + std::to_string(b) + (content->hasMeter ? "*" : "");
    for (int i = 0; i < content->meterCopies.count(); ++i) {
      qocItemSig* copy = dynamic_cast<qocItemSig*>(content->meterCopies.get(i));
      if (copy) text += " " + std::to_string(copy->numerator) + "/" + std::to_string(copy->denominator);
    }
    for (int i = 0; i < content->items.count(); ++i) {
      qocItemPartKey* key = dynamic_cast<qocItemPartKey*>(content->items.get(i));
      if (key && key->typeCode == 58)
        text += " k" + std::to_string(key->prevKey) + "c" + std::to_string(key->clefOffset);
    }
  }
  return text;
}

// An edit's refresh renews the bar and what carries on from it (meters and
// key links) only as far as something changes: each step's result must be
// what the whole-part passes give.
TEST_F(qocScoreRefreshTest, ABarsRefreshLeavesTheLinksTheWholePassesGive) {
  struct Step {
    const char* what;
    char kind;  // S time signature, K key, C clef, R remove the type, I insert bars
    int bar;
    int value;  // S numerator, K key, C 1 bass / 2 alto clef, R type code, I count
    int refreshBar;  // the changed bar, or after inserted bars one beyond them
  } steps[] = {
      {"a key late in the part", 'K', 9, 3, 9},
      {"a time signature early on reaches every bar after it", 'S', 2, 3, 2},
      {"a second time signature stops the first", 'S', 6, 6, 6},
      {"a key before the first key", 'K', 3, -2, 3},
      {"a clef changes the offset of every later key", 'C', 4, 1, 4},
      {"the early time signature removed", 'R', 2, 6, 2},
      {"bars inserted before the late key", 'I', 7, 3, 7},
      {"a clef in an inserted bar", 'C', 8, 2, 8},
      {"the first key removed", 'R', 3, 58, 3},
      {"the clef removed", 'R', 4, 57, 4},
      {"a note changes no link", 'N', 5, 0, 5},
  };
  ASSERT_TRUE(score->newDocument());
  ASSERT_NE(score->insertBars(5, 8, 0, 48), nullptr);
  ASSERT_TRUE(score->updateAllParts());
  qocPart* part = score->getPart(1);
  qocItemFactory* factory = qocItemFactory::instance();
  for (const Step& step : steps) {
    qocPartBar* content = part->bar(step.bar);
    ASSERT_NE(content, nullptr) << step.what;
    switch (step.kind) {
      case 'S':
        addSignature(1, step.bar, step.value, step.value == 6 ? 8 : 4);
        break;
      case 'K':
        addKey(1, step.bar, step.value);
        break;
      case 'C':
        content->addItemSorted(factory->createFromText(step.value == 1 ? "clef.f" : "clef.c"));
        break;
      case 'N':
        addNote(1, step.bar, 1);
        break;
      case 'R':
        for (int i = content->items.count() - 1; i >= 0; --i) {
          if (content->items.get(i)->typeCode == step.value) content->removeItem(content->items.get(i));
        }
        break;
      case 'I':
        ASSERT_NE(score->insertBars(step.bar, step.value, 0, 48), nullptr);
        break;
    }
    ASSERT_TRUE(score->refreshBar(1, step.refreshBar)) << step.what;
    const std::string refreshed = describeLinks(part);
    score->relinkPartAllBars(1);
    score->updatePartKeys(1);
    EXPECT_EQ(refreshed, describeLinks(part)) << step.what;
  }
  // The steps did reach far: the 6/8 runs to the last bar and the late key
  // knows the alto clef's offset.
  qocPartBar* last = part->bar(part->barCount() - 1);
  ASSERT_EQ(last->meterCopies.count(), 1);
  EXPECT_EQ(last->meterCopies.get(0)->param(1), 6);
  qocItemPartKey* late = dynamic_cast<qocItemPartKey*>(part->bar(12)->partKeyItem());
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->clefOffset, 1);
}

// Every bar's grouping in every part: its grid, filled length and groups,
// and each note's onset and length.
std::string describeGroupings(qocScore* score) {
  std::string text;
  for (int p = 0; p < score->parts.count(); ++p) {
    qocPart* part = score->getPart(p);
    for (int b = 0; b < part->barCount(); ++b) {
      qocPartBar* content = part->bar(b);
      text += "|" + std::to_string(p) + "." + std::to_string(b) + " r" +
              std::to_string(content->resolution) + " e" + std::to_string(content->endOnset) +
              " g" + std::to_string(content->grouping.groups.count());
      for (int i = 0; i < content->items.count(); ++i) {
        const qocItem* item = content->items.get(i);
        if (item->typeCode == 67)
          text += " " + std::to_string(item->onset) + "+" + std::to_string(item->lengthNum);
      }
    }
  }
  return text;
}

// Opening a file groups each bar once, at the end of its upkeep: the
// opened score is grouped as a whole refresh of it groups it.
TEST_F(qocScoreRefreshTest, AnOpenedScoreIsGroupedAsAWholeRefreshGroupsIt) {
  ASSERT_TRUE(score->newDocument());
  addSignature(1, 2, 3, 4);
  const struct {
    int part, bar, position, value, division;
  } notes[] = {
      {1, 2, 0, 8, 1}, {1, 2, 6, 8, 1}, {1, 2, 12, 4, 1}, {1, 3, 0, 8, 3},
      {1, 3, 4, 8, 3}, {1, 3, 8, 8, 3}, {2, 1, 0, 4, 1}, {2, 1, 12, 8, 1},
      {2, 1, 18, 8, 1}, {3, 4, 0, 2, 1},
  };
  for (const auto& n : notes) {
    qocItem* note = make(67, n.position);
    ASSERT_NE(note, nullptr);
    note->setParam(1, n.value);
    note->setParam(3, n.division);
    score->getPart(n.part)->bar(n.bar)->addItemSorted(note);
  }
  ASSERT_TRUE(score->updateAllParts());
  qocFile service;
  qocFile* previous = qocFile::setInstance(&service);
  const std::string path = home + "\\grouped.qom";
  ASSERT_TRUE(service.writeScore(nullptr, path.c_str(), score, nullptr));
  EXPECT_TRUE(score->load(nullptr, nullptr, path.c_str(), 9, 62));
  const std::string opened = describeGroupings(score);
  EXPECT_NE(opened.find("|1.2 r256 e"), std::string::npos) << opened;
  score->updateAllParts();
  score->refreshAll();
  EXPECT_EQ(opened, describeGroupings(score));
  qocFile::setInstance(previous);
  DeleteFileA(path.c_str());
}

TEST_F(qocScoreRefreshTest, RefreshAfterLoadTakesTheFirstTimeSignature) {
  ASSERT_TRUE(score->newDocument());
  addSignature(1, 1, 6, 8);
  EXPECT_TRUE(score->refreshAfterLoad());
  EXPECT_EQ(score->defaultSignature.numerator, 6);
  EXPECT_EQ(score->defaultSignature.denominator, 8);
  EXPECT_EQ(score->getPart(1)->bar(4)->meterCopies.count(), 1);
  EXPECT_EQ(score->getPart(1)->bar(3)->resolution, 256);
  // A new score does not keep the meter of the one before.
  ASSERT_TRUE(score->newDocument());
  EXPECT_EQ(score->defaultSignature.numerator, 4);
  EXPECT_EQ(score->defaultSignature.denominator, 4);
}

TEST_F(qocScoreRefreshTest, TheSoundSideStopsAroundTheReset) {
  RefreshRecordingSound sound;
  qocScoreSound::install(&sound);
  ASSERT_TRUE(score->newDocument());
  EXPECT_EQ(sound.calls,
            (std::vector<std::string>{"stop:0", "drop:0", "performance:0", "release:0", "playback:0"}));

  sound.calls.clear();
  EXPECT_TRUE(score->resetAll());
  // Stopped and the performance let go while the parts are still there,
  // released once they are gone.
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"stop:5", "drop:5", "performance:5", "release:0"}));

  sound.calls.clear();
  ASSERT_TRUE(score->newDocument());
  sound.calls.clear();
  // No file: the load empties the score and falls back to the default one.
  EXPECT_TRUE(score->load(nullptr, nullptr, "", 9, 62));
  EXPECT_EQ(sound.calls,
            (std::vector<std::string>{"stop:5", "drop:5", "performance:5", "release:0", "playback:0", "stop:0",
                                      "drop:0", "performance:0", "release:0", "playback:0"}));

  sound.calls.clear();
  // The reset alone lets the performance go as well: readers empty the
  // score through it.
  EXPECT_TRUE(score->reset());
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"performance:5"}));
  qocScoreSound::uninstall(&sound);
}

TEST_F(qocScoreRefreshTest, ResetRestoresTheTemperament) {
  score->temperament.hz = 415.0;
  score->temperament.cents[4] = -13.7;
  EXPECT_TRUE(score->reset());
  EXPECT_DOUBLE_EQ(score->temperament.hz, 440.0);
  EXPECT_DOUBLE_EQ(score->temperament.cents[4], 0.0);
  EXPECT_NEAR(score->temperament.frequency[9], 440.0, 1e-9);
}

}  // namespace
