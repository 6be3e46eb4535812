#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocItemPartKey.h"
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
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"stop:0", "drop:0", "release:0", "playback:0"}));

  sound.calls.clear();
  EXPECT_TRUE(score->resetAll());
  // Stopped while the parts are still there, released once they are gone.
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"stop:5", "drop:5", "release:0"}));

  sound.calls.clear();
  ASSERT_TRUE(score->newDocument());
  sound.calls.clear();
  // No file: the load empties the score and falls back to the default one.
  EXPECT_TRUE(score->load(nullptr, nullptr, "", 9, 62));
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"stop:5", "drop:5", "release:0", "playback:0",
                                                   "stop:0", "drop:0", "release:0", "playback:0"}));

  sound.calls.clear();
  EXPECT_TRUE(score->reset());
  EXPECT_TRUE(sound.calls.empty());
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
