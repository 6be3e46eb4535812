#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "suInstContent.h"
#include "suInstFile.h"
#include "suKeyMap.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "suKeyNodeList.h"
#include "suObjReader.h"
#include "suObjWriter.h"
#include "suPerfItem.h"
#include "suRenderJob.h"
#include "suSampleKeyNode.h"
#include "suSetKeyNode.h"
#include "suTemperament.h"
#include "suToneVoice.h"
#include "suVarSet.h"
#include "suWaveformVoice.h"
#include "waveOpContext.h"
#include "waveSample.h"

namespace {

// Mono doubles keep the frames exact, so a rendered node can be compared
// with the wave frame by frame.
const int32_t kMonoDouble = 5;
const double kRate = 8000.0;

// Frame i of every test wave: distinct values, so a node shows which frames
// it was rendered from.
double frameValue(int32_t i) { return (i % 97) / 128.0 - 0.25; }

class PerfBuildTest : public ::testing::Test {
protected:
  // A variation set appended to doc's sets.
  suVarSet* addSet(suPerfInstFile& doc, const char* name, int32_t code = 0) {
    suVarSet* set = new suVarSet();
    set->name = qoStr(name);
    set->code = code;
    return doc.sets.append(set);
  }

  // An enabled item of set with a wave of frames frames of frameValue.
  suPerfItem* addItem(suPerfInstFile& doc, suVarSet* set, int32_t frames = 400) {
    suPerfItem* item = new suPerfItem();
    item->varSet = set;
    if (frames > 0) {
      EXPECT_TRUE(item->wave.setFormatAndResize(ctx, frames, kRate, kMonoDouble));
      for (int32_t i = 0; i < frames; ++i) item->wave.writeSample(i, frameValue(i));
    }
    return doc.items.append(item);
  }

  // A mark over frames start .. start + frames - 1, key-assigned at note
  // (kind 5) when note >= 0.
  waveSample* addMark(suPerfItem* item, int32_t start, int32_t frames, int32_t note = -1) {
    waveSample* mark = item->wave.marks.createRange(start, frames);
    if (mark && note >= 0) {
      mark->keyInfo.hasRootKey = 1;
      mark->keyInfo.rootKey = note;
    }
    return mark;
  }

  static waveCurve layerOf(int32_t source, int32_t strength) {
    waveCurve c;
    c.controller = source;
    c.shape = strength;
    return c;
  }

  static suSetKeyNode* setAt(suKeyMap* map, int note) {
    return map ? dynamic_cast<suSetKeyNode*>(map->notes.at(note)) : nullptr;
  }

  static suSampleKeyNode* member(suSetKeyNode* set, int i) {
    if (!set || !set->members.at(i)) return nullptr;
    return dynamic_cast<suSampleKeyNode*>(set->members.at(i)->node);
  }

  // Notes 0 .. 127 that hold a node in map, in order.
  static std::vector<int> notesOf(const suKeyMap* map) {
    std::vector<int> out;
    for (int n = 0; n < 128; ++n)
      if (map->notes.at(n)) out.push_back(n);
    return out;
  }

  waveOpContext ctx;
  suTemperament temperament;
};

suRenderJob* jobWith(int32_t varIndex, int32_t source, int32_t strength, int32_t note,
                     int32_t loopLength) {
  suRenderJob* job = new suRenderJob();
  job->varIndex = varIndex;
  job->layer.controller = source;
  job->layer.shape = strength;
  job->note = note;
  job->playback.loopLength = loopLength;
  return job;
}

}  // namespace

// ---- Jobs and their order

TEST(suRenderJob, defaultsAndVariationSetTexts) {
  suRenderJob job;
  EXPECT_EQ(nullptr, job.varSet);
  EXPECT_EQ(0, job.varIndex);
  EXPECT_EQ(69, job.note);
  EXPECT_EQ(0.05, job.release);
  EXPECT_EQ(0.05, job.markRelease);
  EXPECT_EQ(1.0, job.playback.pitchRatio);
  EXPECT_EQ(0, job.pitchRule);
  EXPECT_STREQ("", job.varSetName().text());
  EXPECT_EQ(0, job.varSetCode());
  suVarSet set;
  set.name = qoStr("soft");
  set.code = 12;
  job.varSet = &set;
  EXPECT_STREQ("soft", job.varSetName().text());
  EXPECT_EQ(12, job.varSetCode());
}

// Each key decides only when the keys before it are equal: variation set,
// layer source, layer strength, note, loop length.
TEST(suRenderJob, compareOrdersByEachKeyInTurn) {
  struct Case {
    int a[5];
    int b[5];
    int sign;
  };
  const Case cases[] = {
      {{0, 0, 3, 60, 0}, {0, 0, 3, 60, 0}, 0},
      {{0, 4, 3, 90, 99}, {1, 0, 1, 10, 0}, -1},   // set first
      {{1, 0, 3, 90, 99}, {1, 1, 1, 10, 0}, -1},   // then source
      {{1, 2, 1, 90, 99}, {1, 2, 2, 10, 0}, -1},   // then strength
      {{1, 2, 2, 10, 99}, {1, 2, 2, 11, 0}, -1},   // then note
      {{1, 2, 2, 10, 5}, {1, 2, 2, 10, 6}, -1},    // then loop length
      {{2, 0, 3, 60, 0}, {1, 0, 3, 60, 0}, 1},
      {{0, 0, 3, 61, 0}, {0, 0, 3, 60, 900}, 1},
  };
  for (const Case& c : cases) {
    std::unique_ptr<suRenderJob> a(jobWith(c.a[0], c.a[1], c.a[2], c.a[3], c.a[4]));
    std::unique_ptr<suRenderJob> b(jobWith(c.b[0], c.b[1], c.b[2], c.b[3], c.b[4]));
    const int ab = compareRenderJobs(*a, *b);
    const int ba = compareRenderJobs(*b, *a);
    EXPECT_EQ(c.sign, (ab > 0) - (ab < 0)) << c.a[0] << c.a[1] << c.a[2] << c.a[3] << c.a[4];
    EXPECT_EQ(-c.sign, (ba > 0) - (ba < 0));
  }
}

TEST(suRenderJob, sortKeepsEqualJobsInTheirOrder) {
  suRenderJobList jobs;
  suRenderJob* first = jobs.append(jobWith(1, 0, 3, 60, 0));
  suRenderJob* low = jobs.append(jobWith(0, 0, 3, 70, 0));
  suRenderJob* second = jobs.append(jobWith(1, 0, 3, 60, 0));
  suRenderJob* third = jobs.append(jobWith(1, 0, 3, 60, 0));
  ASSERT_TRUE(jobs.sort());
  ASSERT_EQ(4, jobs.count());
  EXPECT_EQ(low, jobs.at(0));
  EXPECT_EQ(first, jobs.at(1));
  EXPECT_EQ(second, jobs.at(2));
  EXPECT_EQ(third, jobs.at(3));
  EXPECT_EQ(nullptr, jobs.at(4));
  EXPECT_EQ(nullptr, jobs.at(-1));
  EXPECT_EQ(nullptr, jobs.append(nullptr));
}

// A view holds jobs of its list without owning them: clearing or dropping
// it leaves them to the list, which alone deletes them.
TEST(suRenderJob, viewRunsShareTheJobsOfTheirList) {
  suRenderJobList jobs;
  for (int note = 60; note < 65; ++note) jobs.append(jobWith(0, 0, 3, note, 0));
  {
    suRenderJobList view(false);
    ASSERT_TRUE(jobs.viewRun(1, 3, view));
    ASSERT_EQ(3, view.count());
    EXPECT_EQ(jobs.at(1), view.at(0));
    EXPECT_EQ(jobs.at(3), view.at(2));
    // Held to the list.
    ASSERT_TRUE(jobs.viewRun(3, 100, view));
    EXPECT_EQ(2, view.count());
    ASSERT_TRUE(jobs.viewRun(-2, 3, view));
    ASSERT_EQ(1, view.count());
    EXPECT_EQ(jobs.at(0), view.at(0));
    ASSERT_TRUE(jobs.viewRun(9, 1, view));
    EXPECT_EQ(0, view.count());
    ASSERT_TRUE(jobs.viewRun(0, 5, view));
    EXPECT_TRUE(view.clear());
  }
  EXPECT_EQ(64, jobs.at(4)->note);  // still the list's, still alive

  // An owning list cannot become a view: it would delete the jobs twice.
  suRenderJobList owning;
  EXPECT_FALSE(jobs.viewRun(0, 2, owning));
  EXPECT_EQ(0, owning.count());

  auto sameNote = [](const suRenderJob& a, const suRenderJob& b) { return a.note == b.note; };
  EXPECT_EQ(1, jobs.runLength(0, sameNote));
  EXPECT_EQ(0, jobs.runLength(5, sameNote));
  jobs.at(1)->note = 60;
  jobs.at(2)->note = 60;
  EXPECT_EQ(3, jobs.runLength(0, sameNote));
}

// ---- Which items take part

TEST_F(PerfBuildTest, noEnabledItemAnswersFalseAndLeavesNoContent) {
  suPerfInstFileKeyed doc;
  suVarSet* set = addSet(doc, "normal");
  suPerfItem* item = addItem(doc, set);
  addMark(item, 0, 100, 60);
  item->enabled = 0;
  // A content left from before goes too.
  doc.contents.append(new suInstContent());
  EXPECT_FALSE(doc.rebuildContents(&temperament));
  EXPECT_EQ(0, doc.contents.count());

  suPerfInstFileKeyed empty;
  EXPECT_FALSE(empty.rebuildContents(&temperament));
  EXPECT_EQ(0, empty.contents.count());
}

// Each of these items alone contributes nothing; next to a good item it
// does not show in the contents either.
TEST_F(PerfBuildTest, itemsWithoutAUsableVariationSetContributeNothing) {
  enum Fault { kDisabledItem, kNoSet, kDisabledSet, kForeignSet, kNoFrames };
  for (int fault = kDisabledItem; fault <= kNoFrames; ++fault) {
    SCOPED_TRACE(fault);
    suPerfInstFileFixed doc;
    suVarSet* set = addSet(doc, "normal");
    suVarSet* other = addSet(doc, "other");
    suVarSet foreign;
    suPerfItem* item = addItem(doc, other, fault == kNoFrames ? 0 : 400);
    switch (fault) {
      case kDisabledItem: item->enabled = 0; break;
      case kNoSet: item->varSet = nullptr; break;
      case kDisabledSet: other->enabled = 0; break;
      case kForeignSet: item->varSet = &foreign; break;
      default: break;
    }
    EXPECT_FALSE(doc.rebuildContents(&temperament));
    EXPECT_EQ(0, doc.contents.count());

    addItem(doc, set);
    EXPECT_TRUE(doc.rebuildContents(&temperament));
    ASSERT_EQ(1, doc.contents.count());
    EXPECT_STREQ("normal", doc.contents.at(0)->name.text());
  }
}

// Kind 2 by itself collects nothing.
TEST_F(PerfBuildTest, theCommonBaseCollectsNoJob) {
  suPerfInstFile doc;
  suVarSet* set = addSet(doc, "normal");
  addItem(doc, set);
  suRenderJobList jobs;
  EXPECT_TRUE(doc.collectJobs(jobs));
  EXPECT_EQ(0, jobs.count());
  EXPECT_FALSE(doc.rebuildContents(&temperament));
}

// ---- Contents, key maps and note sets

// One content per variation set, in the order of the sets (not of the
// items), named and coded after the set; two items of one set share it.
TEST_F(PerfBuildTest, oneContentPerVariationSetInSetOrder) {
  suPerfInstFileKeyed doc;
  suVarSet* soft = addSet(doc, "soft", 3);
  suVarSet* hard = addSet(doc, "hard", 0);
  suPerfItem* h = addItem(doc, hard);
  addMark(h, 0, 50, 40);
  suPerfItem* s1 = addItem(doc, soft);
  addMark(s1, 0, 50, 72);
  suPerfItem* s2 = addItem(doc, soft);
  addMark(s2, 0, 50, 48);
  addMark(s2, 100, 50, 60);

  ASSERT_TRUE(doc.rebuildContents(&temperament));
  ASSERT_EQ(2, doc.contents.count());
  suInstContent* first = doc.contents.at(0);
  suInstContent* second = doc.contents.at(1);
  EXPECT_STREQ("soft", first->name.text());
  EXPECT_EQ(3, first->optionValue);
  EXPECT_STREQ("hard", second->name.text());
  EXPECT_EQ(0, second->optionValue);
  ASSERT_EQ(1, first->layers.count());
  EXPECT_EQ((std::vector<int>{48, 60, 72}), notesOf(first->layers.at(0)));
  ASSERT_EQ(1, second->layers.count());
  EXPECT_EQ((std::vector<int>{40}), notesOf(second->layers.at(0)));
}

// An editor builds the contents apart while blocks still play the ones in
// force: the build leaves them untouched, and taking the result puts it in
// force and hands the old contents back to be destroyed.
TEST_F(PerfBuildTest, contentsBuiltApartLeaveThoseInForceUntilTaken) {
  suPerfInstFileKeyed doc;
  suVarSet* set = addSet(doc, "normal");
  suPerfItem* item = addItem(doc, set);
  addMark(item, 0, 50, 60);
  ASSERT_TRUE(doc.rebuildContents(&temperament));
  ASSERT_EQ(1, doc.contents.count());
  suInstContent* inForce = doc.contents.at(0);

  addMark(addItem(doc, addSet(doc, "soft")), 0, 50, 48);
  suContentList built;
  built.append(new suInstContent());  // what a list held before is dropped
  ASSERT_TRUE(doc.buildContents(built, &temperament));
  ASSERT_EQ(1, doc.contents.count());
  EXPECT_EQ(inForce, doc.contents.at(0));
  ASSERT_EQ(2, built.count());
  EXPECT_STREQ("normal", built.at(0)->name.text());
  EXPECT_STREQ("soft", built.at(1)->name.text());
  suInstContent* made = built.at(1);

  ASSERT_TRUE(doc.takeContents(built));
  ASSERT_EQ(2, doc.contents.count());
  EXPECT_EQ(made, doc.contents.at(1));
  ASSERT_EQ(1, built.count());
  EXPECT_EQ(inForce, built.at(0));

  // Without items nothing is built, and taking that empties the contents.
  suPerfInstFileKeyed empty;
  suContentList none;
  EXPECT_FALSE(empty.buildContents(none, &temperament));
  EXPECT_EQ(0, none.count());
  // A kind without contents takes nothing.
  suInstFile plain;
  EXPECT_FALSE(plain.takeContents(none));
}

// Kind 5: a mark without its key-assigned flag and a disabled mark make no
// job; two marks at one note and layer make one set with two members, in
// mark order; each set sounds at the temperament's pitch of its note.
TEST_F(PerfBuildTest, keyedMarksSoundAtTheirNotes) {
  suPerfInstFileKeyed doc;
  suVarSet* set = addSet(doc, "normal");
  suPerfItem* item = addItem(doc, set);
  waveSample* a = addMark(item, 0, 40, 64);
  waveSample* b = addMark(item, 100, 60, 64);
  addMark(item, 200, 30);  // not key-assigned
  waveSample* off = addMark(item, 250, 30, 50);
  off->active = 0;
  waveSample* c = addMark(item, 300, 20, 62);
  (void)a;
  (void)b;
  (void)c;
  temperament.setReference(415.0);
  temperament.recompute();

  ASSERT_TRUE(doc.rebuildContents(&temperament));
  ASSERT_EQ(1, doc.contents.count());
  suKeyMap* map = doc.contents.at(0)->layers.at(0);
  ASSERT_NE(nullptr, map);
  EXPECT_EQ((std::vector<int>{62, 64}), notesOf(map));
  suSetKeyNode* at64 = setAt(map, 64);
  ASSERT_NE(nullptr, at64);
  EXPECT_DOUBLE_EQ(temperament.noteFrequency(64), at64->getPitch());
  ASSERT_EQ(2, at64->members.count());
  EXPECT_EQ(40, member(at64, 0)->samples.count);
  EXPECT_EQ(60, member(at64, 1)->samples.count);
  EXPECT_DOUBLE_EQ(temperament.noteFrequency(64), member(at64, 0)->getPitch());
  suSetKeyNode* at62 = setAt(map, 62);
  ASSERT_NE(nullptr, at62);
  ASSERT_EQ(1, at62->members.count());
  EXPECT_EQ(20, member(at62, 0)->samples.count);
}

// The rendered samples are the mark's frames; the rate factor of a keyed
// mark is 1 / its pitch factor, so a mark transposed an octave up renders
// twice as many frames.
TEST_F(PerfBuildTest, nodesHoldTheMarksFramesAtTheirRateFactor) {
  suPerfInstFileKeyed doc;
  suVarSet* set = addSet(doc, "normal");
  suPerfItem* item = addItem(doc, set);
  addMark(item, 30, 50, 60);
  waveSample* up = addMark(item, 200, 50, 61);
  up->keyInfo.setTranspose(12);

  ASSERT_TRUE(doc.rebuildContents(&temperament));
  suKeyMap* map = doc.contents.at(0)->layers.at(0);
  suSampleKeyNode* plain = member(setAt(map, 60), 0);
  ASSERT_NE(nullptr, plain);
  ASSERT_EQ(50, plain->samples.count);
  for (int i = 0; i < 50; ++i) EXPECT_NEAR(frameValue(30 + i), plain->samples.data[i], 1e-9) << i;
  EXPECT_EQ(kRate, plain->sampleRate);
  EXPECT_EQ(1.0, plain->speed);
  EXPECT_EQ(0, plain->loopLength);
  suSampleKeyNode* slow = member(setAt(map, 61), 0);
  ASSERT_NE(nullptr, slow);
  EXPECT_EQ(100, slow->samples.count);
}

// Kind 6: every job at note 69; one member per enabled mark, each in the
// key map of its own mark's layer; the item's pitch factor is the rate
// factor of all of them.
TEST_F(PerfBuildTest, fixedMarksAreLayersOfOneSoundAtNote69) {
  suPerfInstFileFixed doc;
  suVarSet* set = addSet(doc, "normal");
  suPerfItem* item = addItem(doc, set);
  item->keyInfo.setTranspose(12);
  waveSample* soft = addMark(item, 0, 80, 30);  // its note is not used
  soft->curve.controller = 1;
  soft->curve.shape = 1;
  waveSample* loud = addMark(item, 100, 60);
  loud->curve.controller = 1;
  loud->curve.shape = 3;
  waveSample* loud2 = addMark(item, 200, 40);
  loud2->curve.controller = 1;
  loud2->curve.shape = 3;
  addMark(item, 300, 40)->active = 0;

  ASSERT_TRUE(doc.rebuildContents(&temperament));
  ASSERT_EQ(1, doc.contents.count());
  suInstContent* content = doc.contents.at(0);
  ASSERT_EQ(2, content->layers.count());
  suKeyMap* weak = content->layers.findLayer(layerOf(1, 1));
  suKeyMap* strong = content->layers.findLayer(layerOf(1, 3));
  ASSERT_TRUE(weak && strong);
  EXPECT_EQ((std::vector<int>{69}), notesOf(weak));
  EXPECT_EQ((std::vector<int>{69}), notesOf(strong));
  suSetKeyNode* w = setAt(weak, 69);
  suSetKeyNode* s = setAt(strong, 69);
  ASSERT_EQ(1, w->members.count());
  ASSERT_EQ(2, s->members.count());
  EXPECT_EQ(40, member(w, 0)->samples.count);  // 80 frames at rate factor 2
  EXPECT_EQ(30, member(s, 0)->samples.count);
  EXPECT_EQ(20, member(s, 1)->samples.count);
  // Each member answers to its key map's descriptor, which lives as long as
  // the member does.
  EXPECT_EQ(&weak->layer, w->members.at(0)->layerRef);
  EXPECT_EQ(&strong->layer, s->members.at(1)->layerRef);
}

// An item without marks sounds whole: one member at note 69 with every
// frame; kind 6 plays it at the item's pitch factor, kind 5 at 1.
TEST_F(PerfBuildTest, anItemWithoutMarksSoundsWhole) {
  for (bool fixed : {false, true}) {
    SCOPED_TRACE(fixed);
    suPerfInstFileKeyed keyed;
    suPerfInstFileFixed fixedDoc;
    suPerfInstFile& doc = fixed ? static_cast<suPerfInstFile&>(fixedDoc) : keyed;
    suVarSet* set = addSet(doc, "normal");
    suPerfItem* item = addItem(doc, set, 300);
    item->keyInfo.setTranspose(-12);
    item->layer.controller = 2;
    ASSERT_TRUE(doc.rebuildContents(&temperament));
    suKeyMap* map = doc.contents.at(0)->layers.at(0);
    ASSERT_NE(nullptr, map);
    EXPECT_EQ(2, map->layer.controller);
    EXPECT_EQ((std::vector<int>{69}), notesOf(map));
    suSampleKeyNode* node = member(setAt(map, 69), 0);
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(fixed ? 600 : 300, node->samples.count);
    if (!fixed) {
      for (int i = 0; i < 300; i += 37) EXPECT_NEAR(frameValue(i), node->samples.data[i], 1e-9);
    }
  }
}

// Jobs sort by layer before note: a variation set whose items have
// different layers at interleaving notes gets one key map per layer, each
// holding all its notes, and the key maps stand in layer order (source,
// then strength), not in the order of their lowest notes.
TEST_F(PerfBuildTest, interleavedLayersGetOneKeyMapEachInLayerOrder) {
  suPerfInstFileKeyed doc;
  suVarSet* set = addSet(doc, "normal");
  suPerfItem* loud = addItem(doc, set);
  loud->layer.controller = 1;
  loud->layer.shape = 3;
  addMark(loud, 0, 20, 58);
  addMark(loud, 50, 20, 62);
  suPerfItem* soft = addItem(doc, set);
  soft->layer.controller = 1;
  soft->layer.shape = 1;
  addMark(soft, 0, 20, 60);
  addMark(soft, 50, 20, 64);
  suPerfItem* other = addItem(doc, set);
  other->layer.controller = 0;
  other->layer.shape = 3;
  addMark(other, 0, 20, 70);

  ASSERT_TRUE(doc.rebuildContents(&temperament));
  suInstContent* content = doc.contents.at(0);
  ASSERT_EQ(3, content->layers.count());
  EXPECT_EQ(0, content->layers.at(0)->layer.controller);
  EXPECT_EQ(1, content->layers.at(1)->layer.shape);
  EXPECT_EQ(3, content->layers.at(2)->layer.shape);
  EXPECT_EQ((std::vector<int>{70}), notesOf(content->layers.at(0)));
  EXPECT_EQ((std::vector<int>{60, 64}), notesOf(content->layers.at(1)));
  EXPECT_EQ((std::vector<int>{58, 62}), notesOf(content->layers.at(2)));
}

// Members of one set stand in ascending order of loop length whatever the
// order of their marks.
TEST_F(PerfBuildTest, equalJobsAreOrderedByLoopLength) {
  suPerfInstFileKeyed doc;
  suVarSet* set = addSet(doc, "normal");
  suPerfItem* item = addItem(doc, set);
  const int32_t loops[] = {30, 10, 20};
  for (int i = 0; i < 3; ++i) {
    waveSample* mark = addMark(item, 100 * i, 60, 60);
    mark->looped = 1;
    mark->setLoopStart(100 * i + 60 - loops[i]);
  }
  ASSERT_TRUE(item->wave.refreshMarks());

  ASSERT_TRUE(doc.rebuildContents(&temperament));
  suSetKeyNode* at60 = setAt(doc.contents.at(0)->layers.at(0), 60);
  ASSERT_NE(nullptr, at60);
  ASSERT_EQ(3, at60->members.count());
  for (int i = 0; i < 3; ++i) {
    suSampleKeyNode* node = member(at60, i);
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(10 * (i + 1), node->loopLength) << i;
    EXPECT_EQ(60, node->samples.count);
    EXPECT_EQ(60 - node->loopLength, node->loopStart);
  }
}

// The key map's curves: with the item's own release, the release curve
// starts from that release and the gain curve stays the default; without
// it, both come from the variation set.
TEST_F(PerfBuildTest, keyMapCurvesFollowTheOwnReleaseOrTheSet) {
  for (bool ownRelease : {false, true}) {
    SCOPED_TRACE(ownRelease);
    suPerfInstFileFixed doc;
    suVarSet* set = addSet(doc, "normal");
    set->gainCurve.setBase(0.5);
    set->releaseCurve.setBase(2.5);
    set->releaseCurve.setLowDepth(0.25);
    suPerfItem* item = addItem(doc, set);
    if (ownRelease) {
      item->setReleaseTime(7.0);
    } else {
      item->clearOwnRelease();
    }
    ASSERT_TRUE(doc.rebuildContents(&temperament));
    suKeyMap* map = doc.contents.at(0)->layers.at(0);
    ASSERT_NE(nullptr, map);
    EXPECT_EQ(ownRelease ? 7.0 : 2.5, map->releaseCurve.base);
    EXPECT_EQ(ownRelease ? 0.0 : 0.25, map->releaseCurve.lowDepth);
    EXPECT_EQ(ownRelease ? 0.0 : 0.5, map->gainCurve.base);
  }
}

// A node takes the pitch rule and fixed pitch from its item, and its own
// release only from a mark that has one.
TEST_F(PerfBuildTest, nodesTakeThePitchRuleAndTheMarksOwnRelease) {
  suPerfInstFileKeyed doc;
  suVarSet* set = addSet(doc, "normal");
  suPerfItem* item = addItem(doc, set);
  item->fixedPitch = 1;
  waveSample* own = addMark(item, 0, 20, 60);
  own->editorFlag = 1;
  own->setTimeSeconds(1.5);
  waveSample* plain = addMark(item, 50, 20, 61);
  plain->setTimeSeconds(3.0);

  ASSERT_TRUE(doc.rebuildContents(&temperament));
  suKeyMap* map = doc.contents.at(0)->layers.at(0);
  suSampleKeyNode* a = member(setAt(map, 60), 0);
  suSampleKeyNode* b = member(setAt(map, 61), 0);
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->ownPitchRule);
  EXPECT_TRUE(a->fixedPitch);
  EXPECT_TRUE(a->ownRelease);
  EXPECT_EQ(1.5, a->releaseTime);
  EXPECT_TRUE(b->ownPitchRule);
  EXPECT_FALSE(b->ownRelease);
  EXPECT_EQ(0.05, b->releaseTime);
}

// A mark whose note the key table cannot hold is left out; the others are
// built.
TEST_F(PerfBuildTest, aNoteOutsideTheKeysIsLeftOut) {
  suPerfInstFileKeyed doc;
  suVarSet* set = addSet(doc, "normal");
  suPerfItem* item = addItem(doc, set);
  addMark(item, 0, 20, 200);
  addMark(item, 50, 20, 60);
  ASSERT_TRUE(doc.rebuildContents(&temperament));
  EXPECT_EQ((std::vector<int>{60}), notesOf(doc.contents.at(0)->layers.at(0)));

  suRenderJob job;
  job.note = 128;
  suKeyNoteTable table;
  EXPECT_EQ(nullptr, doc.makeNoteSet(table, job, &temperament));
  EXPECT_EQ(0, table.count());
}

// A job whose frames cannot be rendered gives no node; a note whose every
// job failed keeps no empty set, so the fill lets a neighbour sound there.
TEST_F(PerfBuildTest, aJobThatCannotRenderLeavesNoNodeAndNoEmptySet) {
  suPerfInstFileKeyed doc;
  suKeyNodeList members;
  suRenderJob job;  // nothing to play: no data
  EXPECT_EQ(nullptr, doc.makeSampledNode(members, 440.0, job));
  EXPECT_EQ(0, members.count());

  suInstContent content;
  suKeyMap* map = content.layerFor(job.layer);
  ASSERT_NE(nullptr, map);
  suRenderJobList jobs;
  jobs.append(new suRenderJob());
  ASSERT_TRUE(doc.buildLayerGroup(map, jobs, &temperament));
  EXPECT_EQ(0, map->notes.count());
}

// The rebuild replaces what was there: building twice gives the same
// contents, not twice as many, and the keys are mapped.
TEST_F(PerfBuildTest, rebuildingReplacesAndMapsTheKeys) {
  suPerfInstFileKeyed doc;
  suVarSet* set = addSet(doc, "normal");
  suPerfItem* item = addItem(doc, set);
  addMark(item, 0, 20, 48);
  addMark(item, 50, 20, 72);
  ASSERT_TRUE(doc.rebuildContents(&temperament));
  ASSERT_TRUE(doc.rebuildContents(&temperament));
  ASSERT_EQ(1, doc.contents.count());
  suKeyMap* map = doc.contents.at(0)->layers.at(0);
  ASSERT_EQ(1, doc.contents.at(0)->layers.count());
  EXPECT_EQ(2, map->notes.count());
  // Every key sounds the nearest set (the fill of a new key map).
  EXPECT_EQ(map->notes.at(48), map->nodeAtKey(0));
  EXPECT_EQ(map->notes.at(48), map->nodeAtKey(55));
  EXPECT_EQ(map->notes.at(72), map->nodeAtKey(127));
}

// Through the real voice: a note of a rebuilt instrument starts one layer
// per member, reading the member's own samples, with the key map's
// descriptor as its layer reference.
TEST_F(PerfBuildTest, aRebuiltNoteSoundsThroughTheToneVoice) {
  suPerfInstFileFixed doc;
  suVarSet* set = addSet(doc, "normal");
  suPerfItem* item = addItem(doc, set);
  addMark(item, 0, 100);
  addMark(item, 150, 100);
  ASSERT_TRUE(doc.rebuildContents(&temperament));
  suInstContent* content = doc.contents.at(0);
  suKeyMap* map = content->layers.at(0);
  suSetKeyNode* at69 = setAt(map, 69);
  ASSERT_NE(nullptr, at69);

  suToneVoice request;
  request.rootKey = 60;
  request.referencePitch = 440.0;
  ASSERT_TRUE(content->layers.offerNote(&request));
  ASSERT_EQ(2u, request.layers.all.size());
  for (int i = 0; i < 2; ++i) {
    suWaveformVoice* voice = dynamic_cast<suWaveformVoice*>(request.layers.all[i]);
    ASSERT_NE(nullptr, voice);
    EXPECT_EQ(&map->layer, voice->layerRef);
    EXPECT_EQ(member(at69, i)->samples.data, voice->data);
  }
}

// Through the object codecs: items, marks and variation sets stored and read
// back into a new document rebuild the same contents there, so the read
// items refer to the new document's own sets (a set it does not hold
// would contribute nothing).
TEST_F(PerfBuildTest, aStoredAndReadDocumentRebuildsTheSameContents) {
  suPerfInstFileKeyed doc;
  addSet(doc, "first");
  suVarSet* set = addSet(doc, "second", 4);
  suPerfItem* item = addItem(doc, set);
  addMark(item, 0, 40, 60);
  addMark(item, 100, 30, 60);
  addMark(item, 200, 50, 67);
  ASSERT_TRUE(doc.rebuildContents(&temperament));

  suObjWriter writer;
  qoByteBuffer out;
  ASSERT_EQ(0, writer.writeInstBody(&out, doc));
  suPerfInstFileKeyed back;
  qoMemReader r(out.data, out.size);
  suObjReader reader;
  ASSERT_EQ(0, reader.readInstBody(&r, back));
  ASSERT_EQ(1, back.items.count());
  for (int i = 0; i < back.items.count(); ++i) back.items.at(i)->refreshAfterLoad();
  ASSERT_TRUE(back.rebuildContents(&temperament));

  ASSERT_EQ(1, back.contents.count());
  EXPECT_STREQ("second", back.contents.at(0)->name.text());
  EXPECT_EQ(4, back.contents.at(0)->optionValue);
  suKeyMap* was = doc.contents.at(0)->layers.at(0);
  suKeyMap* now = back.contents.at(0)->layers.at(0);
  ASSERT_NE(nullptr, now);
  ASSERT_EQ(notesOf(was), notesOf(now));
  for (int note : notesOf(was)) {
    suSetKeyNode* a = setAt(was, note);
    suSetKeyNode* b = setAt(now, note);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->members.count(), b->members.count()) << note;
    for (int m = 0; m < a->members.count(); ++m) {
      ASSERT_EQ(member(a, m)->samples.count, member(b, m)->samples.count);
      for (int i = 0; i < member(a, m)->samples.count; ++i)
        ASSERT_EQ(member(a, m)->samples.data[i], member(b, m)->samples.data[i]);
    }
  }
}
