#include <gtest/gtest.h>

#include <cmath>

#include "qocItemDynamic.h"
#include "qocItemListesso.h"
#include "qocItemListessoA.h"
#include "qocItemSig.h"
#include "qocItemTempo.h"
#include "qocPerfBarSequence.h"
#include "qocPerfConductorState.h"
#include "qocPerfSigRecord.h"

namespace {

void setSig(qocItemSig& sig, int numerator, int denominator, int compound) {
  sig.numerator = numerator;
  sig.denominator = denominator;
  sig.compound = (unsigned char)compound;
}

void setTempo(qocItemTempo& tempo, int base, int dots, int number) {
  tempo.base = (signed char)base;
  tempo.dot = (signed char)dots;
  tempo.tempo = number;
}

// Each step: the items handed in at one tick, then a flush into its own
// bar; what the flush made.
struct FlushCase {
  const char* name;
  int sigNumerator, sigDenominator, sigCompound;  // 0: no signature item
  int tempoBase, tempoDots, tempoNumber;          // number 0: no tempo item
  bool returnToBeat;
  bool madeTempo;
  double bpm;
};

// A walk through one score's conductor bars, each flush with its own
// bar sequence: every expected tempo in quarter notes per minute.
TEST(qocPerfConductorStateTest, FlushesMakeTheRecordsOfTheirItems) {
  const FlushCase steps[] = {
      {"4/4 and a quarter at 120", 4, 4, 0, 4, 0, 120, false, true, 120.0},
      {"the same tempo again makes none", 0, 0, 0, 4, 0, 120, false, false, 0.0},
      {"a half note at 60 is the same tempo", 0, 0, 0, 2, 0, 60, false, false, 0.0},
      {"a dotted quarter at 100", 0, 0, 0, 4, 1, 100, false, true, 150.0},
      {"a signature alone keeps the tempo", 3, 4, 0, 0, 0, 0, false, false, 0.0},
      {"6/8 compound, no note value, 60", 6, 8, 1, 0, 0, 60, false, true, 90.0},
      {"back to the beat in 6/8 keeps 90", 0, 0, 0, 0, 0, 0, true, false, 0.0},
      {"then 2/4 follows the new beat", 2, 4, 0, 0, 0, 0, false, true, 60.0},
      {"an eighth at 200", 0, 0, 0, 8, 0, 200, false, true, 100.0},
      {"2/2 no longer follows", 2, 2, 0, 0, 0, 0, false, false, 0.0},
  };
  qocPerfConductorState state;
  int tick = 0;
  for (const FlushCase& step : steps) {
    SCOPED_TRACE(step.name);
    qocItemSig sig;
    qocItemTempo tempo;
    qocItemListessoA back;
    if (step.sigNumerator) {
      setSig(sig, step.sigNumerator, step.sigDenominator, step.sigCompound);
      EXPECT_TRUE(state.take(&sig));
    }
    if (step.tempoNumber) {
      setTempo(tempo, step.tempoBase, step.tempoDots, step.tempoNumber);
      EXPECT_TRUE(state.take(&tempo));
    }
    if (step.returnToBeat) {
      EXPECT_TRUE(state.take(&back));
    }
    tick += 384;
    state.setTick(tick);
    qocPerfBarSequence bar;
    EXPECT_EQ(state.flush(bar), step.madeTempo);
    ASSERT_EQ(bar.sigRecords.count(), step.sigNumerator ? 1 : 0);
    if (step.sigNumerator) {
      const qocPerfSigRecord* record = bar.sigRecords.get(0);
      EXPECT_EQ(record->tick, tick);
      EXPECT_EQ(record->numerator, step.sigNumerator);
      EXPECT_EQ(record->denominator, step.sigDenominator);
      EXPECT_EQ(record->hukugou, step.sigCompound);
    }
    ASSERT_EQ(bar.tempoRecords.count(), step.madeTempo ? 1 : 0);
    if (step.madeTempo) {
      EXPECT_EQ(bar.tempoRecords.get(0)->tick, tick);
      EXPECT_DOUBLE_EQ(bar.tempoRecords.get(0)->bpm, step.bpm);
    }
    EXPECT_EQ(state.pendingSig, nullptr);
    EXPECT_EQ(state.pendingTempo, nullptr);
    EXPECT_EQ(state.pendingListessoA, nullptr);
  }
}

// A flush after nothing was taken makes nothing; a later item of one kind
// replaces the one waiting; items of other kinds are ignored.
TEST(qocPerfConductorStateTest, TakeKeepsTheLastOfEachKind) {
  qocPerfConductorState state;
  qocPerfBarSequence empty;
  EXPECT_FALSE(state.flush(empty));
  EXPECT_EQ(empty.sigRecords.count(), 0);
  EXPECT_EQ(empty.tempoRecords.count(), 0);

  qocItemTempo first;
  qocItemTempo second;
  setTempo(first, 4, 0, 100);
  setTempo(second, 4, 0, 140);
  qocItemDynamic dynamic;
  EXPECT_TRUE(state.take(&first));
  EXPECT_TRUE(state.take(&dynamic));
  EXPECT_TRUE(state.take(&second));
  EXPECT_TRUE(state.take(nullptr));
  EXPECT_EQ(state.pendingTempo, &second);
  qocPerfBarSequence bar;
  EXPECT_TRUE(state.flush(bar));
  ASSERT_EQ(bar.tempoRecords.count(), 1);
  EXPECT_DOUBLE_EQ(bar.tempoRecords.get(0)->bpm, 140.0);
}

// The tempo-relation item multiplies the unit by its first note's length
// over its second's. A fresh item holds 0 for both: each counts as a
// quarter, so it keeps the tempo instead of dividing by zero.
TEST(qocPerfConductorStateTest, TempoRelationScalesTheUnit) {
  struct {
    const char* name;
    int base, dot, baseFrom, dotFrom;
    bool madeTempo;
    double bpm;
  } cases[] = {
      {"fresh item: both values 0", 0, 0, 0, 0, false, 0.0},
      {"first value 0 against a quarter", 0, 0, 4, 0, false, 0.0},
      {"a half equals a quarter", 2, 0, 4, 0, true, 200.0},
      {"a quarter equals a dotted quarter", 4, 0, 4, 1, true, 100.0 * 2.0 / 3.0},
      {"a quarter equals a value of 0", 4, 0, 0, 0, false, 0.0},
      {"an eighth equals a 0 with a dot", 8, 0, 0, 1, true, 100.0 / 3.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qocPerfConductorState state;
    qocItemTempo tempo;
    setTempo(tempo, 4, 0, 100);
    state.take(&tempo);
    qocPerfBarSequence first;
    ASSERT_TRUE(state.flush(first));
    qocItemListesso relation;
    relation.base = (unsigned char)c.base;
    relation.dot = (unsigned char)c.dot;
    relation.baseFrom = (unsigned char)c.baseFrom;
    relation.dotFrom = (unsigned char)c.dotFrom;
    EXPECT_TRUE(state.take(&relation));
    qocPerfBarSequence bar;
    EXPECT_EQ(state.flush(bar), c.madeTempo);
    ASSERT_EQ(bar.tempoRecords.count(), c.madeTempo ? 1 : 0);
    if (c.madeTempo) {
      EXPECT_DOUBLE_EQ(bar.tempoRecords.get(0)->bpm, c.bpm);
    }
    EXPECT_TRUE(std::isfinite(state.quarterBpm()));
  }
}

// The beat of a signature: compound only when 3 divides the numerator.
TEST(qocPerfConductorStateTest, BeatShapeOfCompoundSignatures) {
  struct {
    int numerator, denominator, compound;
    int multiplier;
    double unit;
  } cases[] = {
      {4, 4, 0, 1, 1.0}, {4, 4, 1, 1, 1.0}, {6, 8, 1, 3, 1.5}, {6, 8, 0, 1, 0.5},
      {9, 8, 1, 3, 1.5}, {12, 16, 1, 3, 0.75}, {5, 8, 1, 1, 0.5}, {3, 2, 0, 1, 2.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.numerator << "/" << c.denominator << " compound " << c.compound);
    qocPerfConductorState state;
    qocItemSig sig;
    setSig(sig, c.numerator, c.denominator, c.compound);
    EXPECT_TRUE(state.applySignature(&sig));
    int d = 0;
    int m = 0;
    EXPECT_TRUE(state.beatShape(d, m));
    EXPECT_EQ(d, c.denominator);
    EXPECT_EQ(m, c.multiplier);
    EXPECT_DOUBLE_EQ(state.signatureUnit, c.unit);
  }
}

// A signature with a stored denominator of 0 gives a quarter beat rather
// than an infinite one, so a tempo that follows it stays finite.
TEST(qocPerfConductorStateTest, ZeroDenominatorCountsAsQuarter) {
  qocPerfConductorState state;
  EXPECT_DOUBLE_EQ(state.unitLength(0, 1), 1.0);
  EXPECT_DOUBLE_EQ(state.unitLength(0, 3), 1.5);
  qocItemSig sig;
  setSig(sig, 3, 0, 0);
  qocItemTempo tempo;
  setTempo(tempo, 0, 0, 90);
  state.take(&sig);
  state.take(&tempo);
  qocPerfBarSequence bar;
  EXPECT_TRUE(state.flush(bar));
  ASSERT_EQ(bar.tempoRecords.count(), 1);
  EXPECT_DOUBLE_EQ(bar.tempoRecords.get(0)->bpm, 90.0);
}

}  // namespace
