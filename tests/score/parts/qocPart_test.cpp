#include <gtest/gtest.h>

#include "qoaSettings.h"
#include "qocBar.h"
#include "qocItem.h"
#include "qocItemClef.h"
#include "qocItemFactory.h"
#include "qocDragHandle.h"
#include "qocDynamicsDef.h"
#include "qocItemOct.h"
#include "qocItemPartKey.h"
#include "qocPartBar.h"
#include "qocPartConductor.h"
#include "qocPartDrum.h"
#include "qocPartNormal.h"
#include "qocPartSettings.h"
#include "qocPage.h"
#include "qocPartSoundMidi.h"
#include "qocItemGrip.h"
#include "qocScore.h"
#include "qocScorePosition.h"
#include "qocSpanEndHit.h"
#include "qocUndo.h"

namespace {

// A rehearsal mark that keeps its numbered parameters.
class RehearsalMark : public qocItem {
public:
  // The class is known only here, so the numbering code can tell a mark only by what the base item
  // offers: this type code and the numbered parameters.
  RehearsalMark() { typeCode = 7; }
  bool setParam(int number, int value) override {
    // A number outside 0 to 7 is ignored although the call still returns true, and reading such a
    // number gives 0.
    if (number >= 0 && number < 8) params[number] = value;
    return true;
  }
  int param(int number) const override { return number >= 0 && number < 8 ? params[number] : 0; }
  int params[8] = {};
};

class qocPartTest : public ::testing::Test {
protected:
  // The factory is one global object, made anew for each test. Parts declared in a test body are
  // destroyed before TearDown runs, so the factory outlives them.
  void SetUp() override { ASSERT_TRUE(qocItemFactory::createGlobal()); }
  void TearDown() override { qocItemFactory::destroyGlobal(); }
};

TEST_F(qocPartTest, NewPartsOfEachKind) {
  qocPartNormal normal;
  EXPECT_EQ(normal.kind, 2);
  EXPECT_EQ(normal.staffKind, 2);
  EXPECT_EQ(normal.lineCode, 1);
  EXPECT_EQ(normal.linesAbove, 2);
  EXPECT_EQ(normal.extentBelow, 2);
  EXPECT_EQ(normal.staffTop(), -13);
  EXPECT_EQ(normal.staffBottom(), 13);
  EXPECT_TRUE(normal.soundFlag());
  ASSERT_NE(normal.partKey, nullptr);
  EXPECT_EQ(normal.partKey->typeCode, 58);

  qocPartConductor conductor;
  EXPECT_EQ(conductor.kind, 1);
  EXPECT_EQ(conductor.staffKind, 1);
  EXPECT_EQ(conductor.ledgerAbove, 0);
  // The conductor's staff reaches only one row each way, while a normal part with the same staff
  // kind 1 reaches 9.
  EXPECT_EQ(conductor.staffTop(), -1);
  EXPECT_EQ(conductor.staffBottom(), 1);
  EXPECT_EQ(conductor.name, "Conductor");
  // The conductor has no sound at all, so code that walks over the parts must expect a null here.
  EXPECT_EQ(conductor.soundRef(), nullptr);
  EXPECT_FALSE(conductor.isPitched());

  qocPartDrum drum;
  EXPECT_EQ(drum.kind, 3);
  EXPECT_TRUE(drum.isDrum());
  EXPECT_NE(drum.soundRef(), nullptr);
}

TEST_F(qocPartTest, FourthStaffKindLosesALineBelowWhenRecomputed) {
  qocPartNormal part;
  part.setStaffKind(4);
  EXPECT_EQ(part.linesAbove, 3);
  EXPECT_EQ(part.linesBelow, 3);
  EXPECT_EQ(part.staffFlag, 1);
  // Setting the kind writes 3 lines on both sides, but the recomputation works from the line code
  // and gives 3 above and 2 below. The two routes differ for this kind, so the order of the calls
  // matters.
  part.updateStaffLines();
  EXPECT_EQ(part.linesAbove, 3);
  EXPECT_EQ(part.linesBelow, 2);
  EXPECT_EQ(part.extentBelow, 2);
}

TEST_F(qocPartTest, StaffKindTable) {
  struct Case {
    int kind, flag, line, above, below, extentAbove, extentBelow;
  } cases[] = {{1, 0, 0, 0, 0, 0, 0}, {2, 0, 1, 2, 2, 2, 2}, {3, 0, 2, 0, 0, 1, 1},
               {4, 1, 3, 3, 3, 3, 3}};
  for (const Case& c : cases) {
    // A new part for each row, so no value can be left over from the kind before.
    qocPartNormal part;
    part.setStaffKind(c.kind);
    EXPECT_EQ(part.staffFlag, c.flag) << c.kind;
    EXPECT_EQ(part.lineCode, c.line) << c.kind;
    EXPECT_EQ(part.linesAbove, c.above) << c.kind;
    EXPECT_EQ(part.linesBelow, c.below) << c.kind;
    EXPECT_EQ(part.extentAbove, c.extentAbove) << c.kind;
    EXPECT_EQ(part.extentBelow, c.extentBelow) << c.kind;
  }
  qocPartNormal part;
  // An unknown kind is stored as given, but the line code stays at 1, the value a new part starts
  // with.
  part.setStaffKind(7);
  EXPECT_EQ(part.staffKind, 7);
  EXPECT_EQ(part.lineCode, 1);
}

TEST_F(qocPartTest, SettingsOfAnotherKindAreRefused) {
  qocPartSettings settings;
  settings.kind = 3;
  settings.name = "Drums";
  settings.clefCode = 4;
  qocPartNormal normal;
  // Settings made for kind 3 are turned down by a normal part before anything is taken over, which
  // is why its name stays empty. The drum part accepts the same object.
  EXPECT_FALSE(normal.applySettings(settings, nullptr));
  EXPECT_EQ(normal.name.length(), 0);
  qocPartDrum drum;
  EXPECT_TRUE(drum.applySettings(settings, nullptr));
  EXPECT_EQ(drum.name, "Drums");
  EXPECT_EQ(drum.clefCode, 4);
  settings.kind = 2;
  settings.transposition = -2;
  settings.staffKind = 3;
  settings.ledgerAbove = 1;
  EXPECT_TRUE(normal.applySettings(settings, nullptr));
  EXPECT_EQ(normal.transposition(), -2);
  // The new staff kind 3 has been turned into its line code, 2, so applying settings also
  // refreshes what depends on the staff kind.
  EXPECT_EQ(normal.lineCode, 2);
  EXPECT_EQ(normal.ledgerAbove, 1);
}

TEST_F(qocPartTest, CloneIsADeepCopyOfTheSameKind) {
  qocPartNormal part;
  part.name = "Oboe";
  part.setTransposition(3);
  part.appendBar()->addItem(qocItemFactory::instance()->createByCode(57));
  part.appendBar();
  qocPartSoundMidi midi;
  part.sound.setKind(1);
  // The setting belongs to this test, not to the part. The copy gets new bars but points to this
  // same setting, as the activeSound check shows, so changing it through one part would change it
  // for the other.
  part.sound.midiSetting = &midi;
  qocPart* copy = part.clone();
  ASSERT_NE(dynamic_cast<qocPartNormal*>(copy), nullptr);
  EXPECT_EQ(copy->name, "Oboe");
  EXPECT_EQ(copy->transposition(), 3);
  ASSERT_EQ(copy->barCount(), 2);
  EXPECT_NE(copy->bar(0), part.bar(0));
  EXPECT_EQ(copy->bar(0)->items.count(), 1);
  EXPECT_EQ(copy->activeSound(), &midi);
  delete copy;
  qocPartConductor conductor;
  qocPart* conductorCopy = conductor.clone();
  EXPECT_NE(dynamic_cast<qocPartConductor*>(conductorCopy), nullptr);
  delete conductorCopy;
}

TEST_F(qocPartTest, BarContentsByIndex) {
  qocPartNormal part;
  // A bar can go in at an index up to the present count. Index 1 in an empty part would leave a
  // gap, so the answer is null, while index 0 works both for an empty part and in front of
  // existing bars.
  EXPECT_EQ(part.insertBar(1), nullptr);
  qocPartBar* first = part.appendBar();
  qocPartBar* front = part.insertBar(0);
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(part.bar(0), front);
  EXPECT_EQ(part.bar(1), first);
  EXPECT_EQ(part.bar(2), nullptr);
  EXPECT_EQ(part.bar(-1), nullptr);
  int from = -3;
  int to = 9;
  // With two bars the valid indexes are 0 and 1, so -3 becomes 0 and 9 becomes 1.
  part.clampBarRange(from, to);
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 1);
}

TEST_F(qocPartTest, RehearsalMarksAreNumberedPerBar) {
  qocPartConductor conductor;
  qoPtrList<qocBar*> records;
  for (int i = 0; i < 7; ++i) {
    conductor.appendBar();
    // One record for each bar, at the same index. The numbering leaves its results in these
    // records as well as in the marks, and the test deletes them at the end.
    records.append(new qocBar());
  }
  // Automatic marks: bars 2, 5 and 5 main, bar 6 a sub-number.
  struct Mark {
    int bar, third;
  } marks[] = {{2, 0}, {5, 0}, {5, 0}, {6, 1}};
  RehearsalMark* manual = new RehearsalMark();  // parameter 1 not 2: not numbered
  manual->setParam(1, 1);
  conductor.bar(4)->addItem(manual);
  qocItem* items[4];
  for (int i = 0; i < 4; ++i) {
    items[i] = new RehearsalMark();
    // Parameter 1 set to 2 asks for automatic numbering, and a nonzero parameter 3 turns the mark
    // into a sub-number of the last main one.
    items[i]->setParam(1, 2);
    items[i]->setParam(3, marks[i].third);
    conductor.bar(marks[i].bar)->addItem(items[i]);
  }
  conductor.numberRehearsalMarks(records);
  // Bar 2 takes number 1. The two marks in bar 5 share number 2, because numbers count bars with
  // main marks and not the marks themselves. The mark in bar 6 keeps main number 2 and gets
  // sub-number 1.
  const int main[] = {1, 2, 2, 2};
  const int sub[] = {0, 0, 0, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(items[i]->param(4), main[i]) << i;
    EXPECT_EQ(items[i]->param(5), sub[i]) << i;
  }
  // The flag belongs to bars with an automatic mark; the manual mark in bar 4 does not raise it.
  // The record of bar 6 holds the state reached there: two main numbers and one sub-number.
  EXPECT_EQ(records.get(5)->rehearsalFlag, 1);
  EXPECT_EQ(records.get(4)->rehearsalFlag, 0);
  EXPECT_EQ(manual->param(4), 0);
  EXPECT_EQ(records.get(6)->rehearsalLetterCount, 2);
  EXPECT_EQ(records.get(6)->rehearsalSubNumber, 1);
  ::deleteOwnedItems(records);
}

TEST_F(qocPartTest, ResetSettingsClearsTheKindAndTheKey) {
  qocPartNormal part;
  qocItemPartKey* key = dynamic_cast<qocItemPartKey*>(part.partKey);
  ASSERT_NE(key, nullptr);
  key->key = 3;
  key->orgKey = 2;
  part.clefCode = 2;
  part.name = "x";
  part.resetSettings();
  // The object is still a normal part by class, but its kind now reads 0. The key item stays in
  // place and only has its values cleared, so the pointer taken before the reset still serves for
  // the checks.
  EXPECT_EQ(part.kind, 0);
  EXPECT_EQ(part.clefCode, 0);
  EXPECT_EQ(part.name.length(), 0);
  EXPECT_EQ(key->key, 0);
  EXPECT_EQ(key->orgKey, 0);
}

TEST(qocDynamicsDef, Presets) {
  qocDynamicsDef def;
  qocDynamicsDef classic;
  // A new definition already equals preset 1. The last row below shows that an unknown preset such
  // as 9 also ends on those values.
  classic.applyPreset(1);
  EXPECT_TRUE(def.equals(classic));
  struct Case {
    int preset, softest;
  } cases[] = {{1, 16}, {2, 64}, {3, 127}, {9, 16}};
  for (const Case& c : cases) {
    def.applyPreset(c.preset);
    EXPECT_EQ(def.softestVelocity, c.softest) << c.preset;
    EXPECT_EQ(def.loudestVelocity, 127) << c.preset;
    EXPECT_EQ(def.softSteps, 3);
    EXPECT_EQ(def.loudSteps, 3);
  }
  // Brings the two definitions back to equal, so that the changed curve is the one thing that can
  // make the comparison fail.
  def.applyPreset(1);
  def.curve = 5;
  EXPECT_FALSE(def.equals(classic));
}

TEST(qocPage, CloneKeepsFourValues) {
  qocPage page;
  // Each field gets a different number, so a value copied into the wrong field would show. The
  // three fields that are not carried over must read 0 in the copy, not the numbers set here.
  page.firstBar = 1;
  page.lastBar = 2;
  page.startOffset = 3;
  page.extent = 5;
  page.layoutValue = 6;
  page.headerExtent = 7;
  page.layoutValue4 = 11;
  qocPage* copy = page.clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->firstBar, 1);
  EXPECT_EQ(copy->lastBar, 2);
  EXPECT_EQ(copy->extent, 5);
  EXPECT_EQ(copy->layoutValue, 6);
  EXPECT_EQ(copy->startOffset, 0);
  EXPECT_EQ(copy->headerExtent, 0);
  EXPECT_EQ(copy->layoutValue4, 0);
  delete copy;
}

TEST_F(qocPartTest, StaffLimitsFollowTheStaffKind) {
  // The limits fit 9 rows plus 2 for each line on that side. Kind 2 has two lines, 9 + 2 x 2 = 13;
  // kind 4 has three, 9 + 2 x 3 = 15; kinds 1 and 3 have none and stay at 9.
  const struct {
    int kind, top, bottom;
  } cases[] = {{2, -13, 13}, {3, -9, 9}, {4, -15, 15}, {1, -9, 9}};
  for (const auto& c : cases) {
    qocPartNormal part;
    part.setStaffKind(c.kind);
    EXPECT_EQ(part.staffTop(), c.top) << c.kind;
    EXPECT_EQ(part.staffBottom(), c.bottom) << c.kind;
  }
  qocPartNormal fourth;
  fourth.setStaffKind(4);
  qocPartNormal copy;
  copy.copyProperties(fourth);  // recomputed from the line code: 3 above, 2 below
  EXPECT_EQ(copy.staffTop(), -15);
  EXPECT_EQ(copy.staffBottom(), 13);
  EXPECT_EQ(copy.staffFlag, 0);  // the staff flag is not copied
}

TEST_F(qocPartTest, NamesWithTransposition) {
  qocPartNormal part;
  part.name = "Clarinet";
  part.shortName = "Cl.";
  part.partIndex = 3;
  part.setTransposition(-2);
  // The first flag adds the key of the transposition, here two semitones down, and the second
  // picks the short name. The third leaves out the key even when it is asked for, and also stops
  // one name from standing in for the other.
  EXPECT_EQ(part.displayName(true, false, false), "Clarinet in B♭");
  EXPECT_EQ(part.displayName(false, false, false), "Clarinet");
  EXPECT_EQ(part.displayName(true, true, false), "Cl. in B♭");
  EXPECT_EQ(part.displayName(true, true, true), "Cl.");
  EXPECT_EQ(part.numberedName(), "ﾊﾟｰﾄ 3 - Clarinet");
  part.setTransposition(12);
  // A whole octave has no key to name, but the space that would come before it stays in the text.
  EXPECT_EQ(part.displayName(true, false, false), "Clarinet ");
  part.setTransposition(1);
  part.name.clear();
  // The long name is empty now, so the short one takes its place although it was not asked for.
  // With both gone, the text below starts directly with "in".
  EXPECT_EQ(part.displayName(true, false, false), "Cl. in D♭");
  EXPECT_EQ(part.displayName(true, false, true), "");  // no fallback
  part.shortName.clear();
  EXPECT_EQ(part.displayName(true, false, false), "in D♭");
  EXPECT_EQ(part.numberedName(), "ﾊﾟｰﾄ 3");  // named without the transposition
  part.setTransposition(0);
  EXPECT_EQ(part.numberedName(), "ﾊﾟｰﾄ 3");
  qocPartConductor conductor;
  // The conductor has the name "Conductor" but hides it from these two calls, so a caller that
  // needs it must read the field.
  EXPECT_EQ(conductor.displayName(true, false, false), "");
  EXPECT_EQ(conductor.caption(true, false), "");
}

TEST_F(qocPartTest, CaptionNamesTheSound) {
  qocPartNormal part;
  // The caption is the name, a dash and the state of the sound. With no name it is the state
  // alone, without the dash.
  EXPECT_EQ(part.caption(false, false), "OFF");
  part.name = "Flute";
  EXPECT_EQ(part.caption(false, false), "Flute - OFF");
  qocPartSoundMidi midi;
  midi.name = "Ch.1";
  part.sound.setKind(1);
  part.sound.setActiveSetting(&midi);
  EXPECT_EQ(part.caption(false, false), "Flute - OFF");  // a MIDI setting not ready
  part.name.clear();
  // When the part has no name, the name of its MIDI setting takes the place in front of the dash.
  // soundCaption leaves out both names and gives only the state.
  EXPECT_EQ(part.caption(false, false), "Ch.1 - OFF");
  EXPECT_EQ(part.soundCaption(), "OFF");
  qocPartDrum drum;
  drum.name = "Drums";
  EXPECT_EQ(drum.caption(false, false), "Drums - DR");
  EXPECT_FALSE(drum.isPitched());
  EXPECT_TRUE(part.isPitched());
}

TEST_F(qocPartTest, DynamicsMarksAreNormalised) {
  qocPartNormal part;
  // A leading run of one letter is kept and what follows is dropped, so "ffp" becomes "ff". "m"
  // and the empty text carry no loudness and become "f", yet their letter is 0. "sfz" becomes
  // empty although its letter is 'f', so the two answers must not be mixed up.
  const struct {
    const char* text;
    const char* normal;
    char letter;
  } cases[] = {{"fff", "fff", 'f'}, {"mf", "mf", 'f'}, {"mp", "mp", 'p'}, {"sfz", "", 'f'},
               {"ppp", "ppp", 'p'}, {"m", "f", 0},     {"", "f", 0},     {"ffp", "ff", 'f'}};
  for (const auto& c : cases) {
    EXPECT_EQ(part.normalizeDynamics(c.text), c.normal) << c.text;
    EXPECT_EQ(part.dynamicsLetter(c.text), c.letter) << c.text;
  }
}

TEST_F(qocPartTest, DynamicsVelocityFromTheCurve) {
  qocPartNormal part;
  part.ownDynamics = 1;
  // The pointer leads to the definition that dynamicsVelocity reads, so the edits below take
  // effect at once, with no call to store them.
  qocDynamicsDef* def = part.ownDynamicsDef();
  ASSERT_NE(def, nullptr);
  def->softSteps = 3;
  def->loudSteps = 3;
  def->softestVelocity = 20;
  def->loudestVelocity = 126;
  def->curve = 0;
  // Seven steps 0..7 on a straight line from 20 to 127.
  auto expected = [](int step) { return (int)(20 + (127 - 20) * step / 7.0 + 0.5); };
  EXPECT_EQ(part.dynamicsVelocity("mp"), expected(3));  // step s
  EXPECT_EQ(part.dynamicsVelocity("mf"), expected(4));
  EXPECT_EQ(part.dynamicsVelocity("ppp"), expected(0));
  EXPECT_EQ(part.dynamicsVelocity("pppppp"), expected(0));  // clamped at step 0
  EXPECT_EQ(part.dynamicsVelocity("ff"), expected(6));
  EXPECT_EQ(part.dynamicsVelocity("fff"), 127);     // step n: loudest + 1
  EXPECT_EQ(part.dynamicsVelocity("ffffff"), 127);  // clamped at step n
  // The text normalises to nothing and therefore gives 0, unlike the unknown "x" below, which is
  // treated as "f" and gets step 5, velocity 96.
  EXPECT_EQ(part.dynamicsVelocity("sfz"), 0);
  EXPECT_EQ(part.dynamicsVelocity("x"), expected(5));  // no letter: "f"
}

// A part key item with its entered and drawn key.
qocItemPartKey* newKey(int key) {
  qocItemPartKey* item =
      dynamic_cast<qocItemPartKey*>(qocItemFactory::instance()->createFromText("part.key"));
  // Both fields start out equal, so a later difference shows which of them an operation has
  // changed. Negative keys are flats, hence the signed type.
  item->orgKey = (signed char)key;
  item->key = (signed char)key;
  return item;
}

// A clef that answers its kind as parameter 1.
class PartTestClef : public qocItem {
public:
  PartTestClef(int kind, int row) : kind(kind) {
    // The same code the factory uses for a clef. A part can recognise this class only by it, and
    // then asks for parameter 1.
    typeCode = 57;
    startRow = row;
  }
  int param(int number) const override { return number == 1 ? kind : 0; }
  int kind;
};

TEST_F(qocPartTest, ClefOffsetsOfTheClefKinds) {
  // Despite the name of the call, its answer is an offset and not the kind: kind 2 gives 2, but
  // kind 4 gives 0. Kinds that are not known, such as 0 and 9, give 1.
  const struct {
    int kind, row, offset;
  } cases[] = {{1, 0, 0}, {2, 0, 2}, {3, 2, 3}, {4, 0, 0}, {5, 1, 0},
               {6, 0, 0}, {7, 0, 2}, {8, 0, 2}, {0, 0, 1}, {9, 0, 1}};
  for (const auto& c : cases) {
    qocPartNormal part;
    part.appendBar()->addItem(new PartTestClef(c.kind, c.row));
    // Position 1 and not 0, because an item counts only for positions after its own, and the clef
    // stands at the start of the bar.
    EXPECT_EQ(part.clefKindAt(0, 1), c.offset) << c.kind;
  }
}

TEST_F(qocPartTest, KeyItemsInForce) {
  qocPartNormal part;
  for (int i = 0; i < 4; ++i) part.appendBar();
  qocItem* clef = new PartTestClef(2, 0);
  part.bar(0)->addItem(clef);
  qocItemPartKey* key = newKey(-3);
  ASSERT_NE(key, nullptr);
  key->startPos = 4;
  part.bar(1)->addItem(key);
  qocItemPartKey* later = newKey(2);
  later->startPos = 10;
  part.bar(2)->addItem(later);
  EXPECT_EQ(part.keyAt(1, 4), 0);  // only items before the position count
  EXPECT_EQ(part.keyAt(1, 5), -3);
  // The second key stands exactly at position 10 of bar 2, so the first one is still in force
  // there. It takes over from the next position on and is found from bar 3.
  EXPECT_EQ(part.keyAt(2, 10), -3);
  EXPECT_EQ(part.keyAt(3, 0), 2);
  // With no key before the place, the item lookup gives null while keyAt gives 0. A caller that
  // needs the item has to test for null.
  EXPECT_EQ(part.keyItemAt(0, 99), nullptr);
  EXPECT_EQ(part.clefItemAt(3, 0), clef);
  EXPECT_EQ(part.clefItemAt(0, 0), nullptr);
  EXPECT_EQ(part.clefKindAt(2, 0), 2);
  EXPECT_EQ(part.clefKindAt(0, 0), 0);
  EXPECT_EQ(part.initialKeyItem(), key);
  // Stores in each key item the key that was valid before it and the offset of the clef in force.
  // The first key has nothing before it and gets 0; the second gets -3. These are stored values,
  // so the call must be repeated when keys or clefs change.
  part.linkKeySignatures();
  EXPECT_EQ(key->prevKey, 0);
  EXPECT_EQ(later->prevKey, -3);
  EXPECT_EQ(key->clefOffset, 2);
  EXPECT_EQ(later->clefOffset, 2);
  EXPECT_EQ(part.barIndexOfItem(later), 2);
  // The part's own key item lies in none of the bars, so the search gives -1.
  EXPECT_EQ(part.barIndexOfItem(part.partKey), -1);
  EXPECT_EQ(part.lastBarIndex(0), 3);
  EXPECT_EQ(part.lastBarIndex(2), 3);
}

TEST_F(qocPartTest, InitialKeyItemMustComeBeforeTheNotes) {
  qocItemFactory* factory = qocItemFactory::instance();
  qocPartNormal part;
  part.appendBar();
  part.appendBar();
  part.bar(1)->addItem(factory->createFromText("note"));
  qocItem* key = newKey(1);
  key->startPos = 5;
  part.bar(1)->addItem(key);
  // Items are not added in playing order in general, and the search for a first key depends on
  // what comes before it. After sorting, the note precedes the key, so this key is a change within
  // the music and not the initial one.
  part.bar(1)->sortItems();
  EXPECT_EQ(part.initialKeyItem(), nullptr);
  EXPECT_EQ(part.initialTransposedKey(), 0);
  // The range is cut to the bars that exist, so -5 to 9 covers both bars and finds the note. Bar 0
  // alone has none.
  EXPECT_TRUE(part.hasNotes(-5, 9));
  EXPECT_FALSE(part.hasNotes(0, 0));
}

TEST_F(qocPartTest, TransposedKeysFollowTheTransposition) {
  qocPartNormal part;
  part.appendBar();
  part.appendBar();
  qocItemPartKey* key = newKey(1);
  part.bar(1)->addItem(key);
  part.setTransposition(-2);
  // With true the drawn key is worked out from the entered one and the transposition; with false
  // it returns to the entered key. The entered key is never changed, so switching back and forth
  // loses nothing.
  part.updateTransposedKeys(true);
  EXPECT_EQ(key->orgKey, 1);
  EXPECT_EQ(key->key, -1);  // two fifths down
  // The part's own key takes its entered value from the first key item in the bars. Once that item
  // is removed further down, it starts from 0 instead, and three semitones up then give -3.
  part.updatePartKey(true);
  qocItemPartKey* own = dynamic_cast<qocItemPartKey*>(part.partKey);
  EXPECT_EQ(own->orgKey, 1);
  EXPECT_EQ(own->key, -1);
  part.updateTransposedKeys(false);
  EXPECT_EQ(key->key, 1);
  part.setTransposition(12);
  part.updateTransposedKeys(true);
  EXPECT_EQ(key->key, 1);  // whole octaves keep the key
  part.bar(1)->removeItem(key);
  part.setTransposition(3);
  part.updatePartKey(true);
  EXPECT_EQ(own->orgKey, 0);
  EXPECT_EQ(own->key, -3);
  part.updatePartKey(false);
  EXPECT_EQ(own->key, 0);
}

TEST_F(qocPartTest, KeySignaturesAreCopiedInTheirTransposedKey) {
  qocPartNormal source;
  qocPartNormal target;
  for (int i = 0; i < 3; ++i) {
    source.appendBar();
    target.appendBar();
  }
  qocItemPartKey* key = newKey(2);
  // The entered key stays 2 and the drawn one becomes 4. The copy must have 4 as its entered key,
  // which proves that the transposed value is the one carried over.
  key->key = 4;
  source.bar(2)->addItem(key);
  dynamic_cast<qocItemPartKey*>(source.partKey)->key = 3;
  target.copyKeySignaturesFrom(source, false);
  ASSERT_EQ(target.bar(2)->items.count(), 1);
  qocItemPartKey* copied = dynamic_cast<qocItemPartKey*>(target.bar(2)->items.get(0));
  EXPECT_EQ(copied->orgKey, 4);
  // The source has no initial key item: its own key went to bar 1.
  ASSERT_EQ(target.bar(1)->items.count(), 1);
  EXPECT_EQ(dynamic_cast<qocItemPartKey*>(target.initialKeyItem())->orgKey, 3);
  EXPECT_EQ(dynamic_cast<qocItemPartKey*>(target.partKey)->orgKey, 3);
  // A C major start is not kept as an item.
  qocPartNormal plain;
  for (int i = 0; i < 3; ++i) plain.appendBar();
  qocPartNormal empty;
  for (int i = 0; i < 3; ++i) empty.appendBar();
  plain.copyKeySignaturesFrom(empty, false);
  EXPECT_EQ(plain.bar(1)->items.count(), 0);
  // Nothing is copied into a drum part.
  qocPartDrum drum;
  for (int i = 0; i < 3; ++i) drum.appendBar();
  // The source still has a key in bar 2, so the empty bar below is the drum part's doing and not
  // for want of something to copy.
  drum.copyKeySignaturesFrom(source, false);
  EXPECT_EQ(drum.bar(2)->items.count(), 0);
}

TEST_F(qocPartTest, TimeSignaturesRunOnToTheNextOne) {
  qocItemFactory* factory = qocItemFactory::instance();
  qocPartNormal part;
  for (int i = 0; i < 5; ++i) part.appendBar();
  part.bar(1)->addItem(factory->createFromText("sig.44"));
  part.bar(3)->addItem(factory->createFromText("sig.22"));
  // Bars without a signature of their own receive a copy of the last one, but hasMeter stays false
  // for them. That is how an entered signature can be told from one that merely still applies.
  part.propagateAllTimeSignatures();
  EXPECT_EQ(part.bar(0)->meterCopies.count(), 0);
  EXPECT_TRUE(part.bar(1)->hasMeter);
  EXPECT_FALSE(part.bar(2)->hasMeter);
  ASSERT_EQ(part.bar(2)->meterCopies.count(), 1);
  // The copy is a separate object, so changing or deleting it does not touch the one in bar 1.
  EXPECT_NE(part.bar(2)->meterCopies.get(0), part.bar(1)->meterCopies.get(0));
  EXPECT_TRUE(part.bar(3)->hasMeter);
  EXPECT_EQ(part.bar(4)->meterCopies.count(), 1);
  qocPartNormal other;
  for (int i = 0; i < 5; ++i) other.appendBar();
  // Copies the entered signatures and also runs them on, as bar 4 shows without a further call.
  other.copyTimeSignaturesFrom(part);
  EXPECT_EQ(other.bar(1)->items.count(), 1);
  EXPECT_EQ(other.bar(4)->meterCopies.count(), 1);
}

TEST_F(qocPartTest, AThreeFourHoldsUntilTheSixEight) {
  qocItemFactory* factory = qocItemFactory::instance();
  qocPartNormal part;
  for (int i = 0; i < 7; ++i) {
    qocPartBar* content = part.appendBar();
    // Has to be set before the signatures are run on, because the bar lengths below are counted in
    // these ticks.
    content->resolution = 256;  // ticks per quarter note
  }
  part.bar(2)->addItem(factory->createFromText("sig\tsig=3/4"));
  part.bar(5)->addItem(factory->createFromText("sig\tsig=6/8"));
  // An end of -1 means up to the last bar; the signature is found as far as bar 6.
  part.propagateTimeSignatures(0, -1);
  // Bar lengths in ticks: 256 x 4 x 3 / 4 and 256 x 4 x 6 / 8.
  const int lengths[] = {0, 0, 768, 768, 768, 768, 768};
  const int numerators[] = {0, 0, 3, 3, 3, 6, 6};
  for (int b = 0; b < 7; ++b) {
    EXPECT_EQ(part.bar(b)->meterLength(), lengths[b]) << "bar " << b;
    if (!numerators[b]) {
      EXPECT_EQ(part.bar(b)->meterCopies.count(), 0) << "bar " << b;
      continue;
    }
    ASSERT_EQ(part.bar(b)->meterCopies.count(), 1) << "bar " << b;
    EXPECT_EQ(part.bar(b)->meterCopies.get(0)->param(1), numerators[b]) << "bar " << b;
  }
}

TEST_F(qocPartTest, StaffContextIsCarriedFromBarToBar) {
  qocItemFactory* factory = qocItemFactory::instance();
  qocPartNormal part;
  for (int i = 0; i < 5; ++i) part.appendBar();
  qocItemClef* clef = dynamic_cast<qocItemClef*>(factory->createFromText("clef.f"));
  qocItemPartKey* key = newKey(-2);
  qocItemOct* line = dynamic_cast<qocItemOct*>(factory->createFromText("oct"));
  qocItemOct* lineEnd = dynamic_cast<qocItemOct*>(factory->createFromText("oct"));
  ASSERT_NE(lineEnd, nullptr);
  // Makes this octave item the end of a line. It stops the line from bar 1, so bar 4 starts with
  // no octave item.
  lineEnd->range = 2;
  qocItem* mark = factory->createFromText("note.key");
  part.bar(0)->addItem(clef);
  part.bar(1)->addItem(key);
  part.bar(1)->addItem(line);
  part.bar(1)->addItem(mark);
  part.bar(3)->addItem(lineEnd);
  // A stale context in bar 0 is replaced by nothing.
  part.bar(0)->startContext.takeItem(key);

  ASSERT_TRUE(qoaSettings::createGlobal());
  // With this setting off the call returns false and leaves the contexts as they were, which the
  // empty clef in bar 2 confirms. The settings object must exist before the first call, since the
  // answer depends on it.
  qoaSettings::instance()->noteNameInput = false;
  EXPECT_FALSE(part.propagateCarriedState(0));
  EXPECT_EQ(part.bar(2)->startContext.clefItem, nullptr);
  qoaSettings::instance()->noteNameInput = true;
  // A negative start counts as bar 0. A context describes the state at the start of its bar, so an
  // item first appears in the context of the following bar: the key of bar 1 is missing there and
  // present in bar 2. The accidental mark of bar 1 is not carried at all.
  EXPECT_TRUE(part.propagateCarriedState(-3));
  EXPECT_EQ(part.bar(0)->startContext.keyItem, nullptr);
  EXPECT_EQ(part.bar(1)->startContext.clefItem, clef);
  EXPECT_EQ(part.bar(1)->startContext.keyItem, nullptr);
  EXPECT_EQ(part.bar(2)->startContext.keyItem, key);
  EXPECT_EQ(part.bar(2)->startContext.octaveItem, line);
  EXPECT_EQ(part.bar(2)->startContext.accidentals.count(), 0);
  EXPECT_EQ(part.bar(4)->startContext.clefItem, clef);
  EXPECT_EQ(part.bar(4)->startContext.octaveItem, nullptr);

  // From a later bar on, that bar's own context is where it starts.
  qocItemClef* cClef = dynamic_cast<qocItemClef*>(factory->createFromText("clef.c"));
  part.bar(3)->addItem(cClef);
  // Leaves bar 3 with an empty context. The run then knows only what bar 3 itself contains, so bar
  // 4 gets the new clef and loses the key, while bar 2 is not worked out again. Starting late is
  // therefore right only if the start bar's context is right.
  part.bar(3)->startContext.reset();
  EXPECT_TRUE(part.propagateCarriedState(3));
  EXPECT_EQ(part.bar(3)->startContext.clefItem, nullptr);
  EXPECT_EQ(part.bar(4)->startContext.clefItem, cClef);
  EXPECT_EQ(part.bar(4)->startContext.keyItem, nullptr);
  EXPECT_EQ(part.bar(2)->startContext.clefItem, clef);
  EXPECT_TRUE(part.propagateCarriedState(9));
  qoaSettings::destroyGlobal();
}

TEST_F(qocPartTest, RegroupKeepsTheGridAndItsQuarter) {
  qocPartNormal part;
  part.appendBar();
  // A sixteenth is a quarter of the new resolution, 768 / 4 = 192, and the two fields must change
  // together. The second call fails because the part has only bar 0.
  EXPECT_TRUE(part.regroupBar(0, 768));
  EXPECT_EQ(part.bar(0)->resolution, 768);
  EXPECT_EQ(part.bar(0)->sixteenthTicks, 192);
  EXPECT_FALSE(part.regroupBar(1, 256));
}

// A span item from (startBar, 10) to (endBar, 20).
qocItem* newSpan(int startBar, int endBar) {
  qocItem* item = new qocItem();
  item->typeCode = 56;
  item->startBar = startBar;
  item->startPos = 10;
  item->endBar = endBar;
  item->endPos = 20;
  // The start row keeps its default, so the two ends lie on different rows and a search by place
  // can tell them apart.
  item->endRow = 2;
  return item;
}

TEST_F(qocPartTest, SpanItemsAcrossRemovedBars) {
  qocPartNormal part;
  qocItem* outside = newSpan(2, 6);
  qocItem* fromInside = newSpan(3, 6);
  qocItem* intoRange = newSpan(1, 4);
  qocItem* inside = newSpan(3, 4);
  for (qocItem* item : {outside, fromInside, intoRange, inside}) part.spanItems.append(item);
  // Kept before the removal, because the item lying wholly inside the range is gone afterwards.
  int insideSerial = inside->serial;
  // Bars 3 and 4 are about to go. An item starting there moves its start to bar 5, position 1, and
  // one ending there now ends in bar 2; an item that only passes over them keeps its ends. Bar
  // numbers are still the old ones at this stage.
  part.removeBarsFromSpanItems(3, 4, false);
  EXPECT_EQ(part.spanItems.count(), 3);
  EXPECT_EQ(part.findSpanItem(insideSerial), nullptr);
  EXPECT_EQ(outside->startBar, 2);
  EXPECT_EQ(outside->endBar, 6);
  EXPECT_EQ(fromInside->startBar, 5);
  EXPECT_EQ(fromInside->startPos, 1);
  EXPECT_EQ(intoRange->endBar, 2);
  // The second step closes the gap: bar numbers after the range drop by 2, so 6 becomes 4 and 5
  // becomes 3. It relies on the first step having moved the ends out of the range.
  part.shiftSpanItemsForRemovedBars(3, 4);
  EXPECT_EQ(outside->startBar, 2);
  EXPECT_EQ(outside->endBar, 4);
  EXPECT_EQ(fromInside->startBar, 3);
  EXPECT_EQ(fromInside->endBar, 4);
  EXPECT_EQ(intoRange->startBar, 1);
  EXPECT_EQ(intoRange->endBar, 2);
  part.shiftSpanItemsForInsertedBars(3, 2);
  // Two bars go in at bar 3, so numbers from 3 upward rise by 2. The start in bar 2 stays, and the
  // item grows from 2 to 4 into 2 to 6.
  EXPECT_EQ(outside->startBar, 2);
  EXPECT_EQ(outside->endBar, 6);
  EXPECT_EQ(fromInside->startBar, 5);
}

TEST_F(qocPartTest, SpanItemEndsAndRemovalBySerial) {
  ASSERT_TRUE(qocItemGrip::createGlobal());
  qocPartNormal part;
  part.partIndex = 4;
  qocItem* a = newSpan(1, 2);
  qocItem* b = newSpan(3, 5);
  part.spanItems.append(a);
  part.spanItems.append(b);
  qocSpanEndHit hit;
  EXPECT_TRUE(part.hitSpanItemEnd(hit, 5, 20, 2));
  EXPECT_EQ(hit.end, 2);
  EXPECT_EQ(hit.item, b);
  EXPECT_EQ(hit.partIndex, 4);
  EXPECT_TRUE(part.hitSpanItemEnd(hit, 1, 10, 0));
  EXPECT_EQ(hit.end, 1);
  EXPECT_EQ(hit.item, a);
  // One tick beside the start is a miss. The hit record still holds the item found before, and the
  // miss sets its end to 0, so that field tells whether the rest may be used.
  EXPECT_FALSE(part.hitSpanItemEnd(hit, 1, 11, 0));
  EXPECT_EQ(hit.end, 0);
  EXPECT_EQ(part.findSpanItem(b->serial), b);
  // The grip holds a plain pointer to the item. Removing the item must clear it, or the grip would
  // go on pointing at an object the part no longer has.
  qocItemGrip::instance()->setItem(0, b);
  part.removeSpanItems(b->serial);
  EXPECT_EQ(qocItemGrip::instance()->item, nullptr);
  EXPECT_EQ(part.spanItems.count(), 1);
  EXPECT_EQ(part.findSpanItem(b->serial), nullptr);
  qocItemGrip::destroyGlobal();
}

// The handle query names the first span item starting at the place, by
// its serial, with the kind of the control point asked for.
TEST_F(qocPartTest, HandleQueryFillsTheRecordForTheItemAtThePlace) {
  qocPartNormal part;
  qocItem* first = newSpan(3, 5);
  qocItem* second = newSpan(3, 6);  // the same start
  qocItem* other = newSpan(4, 6);
  // Fixed numbers replace the serials the items received on creation, so the table can name the
  // expected item.
  first->serial = 11;
  second->serial = 12;
  other->serial = 13;
  first->startRow = second->startRow = other->startRow = -2;
  for (qocItem* item : {first, second, other}) part.spanItems.append(item);
  // Points 3 and 4 are the ones that can be asked for and give kinds 1 and 2; 2 and 5 lie just
  // outside. The first two items share a start, and the earlier in the list wins. The last three
  // rows miss by one in position, row or bar.
  const struct {
    int bar, position, row, shapePoint;
    bool found;
    int kind, number;
  } cases[] = {
      {3, 10, -2, 3, true, 1, 11}, {3, 10, -2, 4, true, 2, 11}, {4, 10, -2, 4, true, 2, 13},
      {3, 10, -2, 2, false, 0, 0}, {3, 10, -2, 5, false, 0, 0}, {3, 11, -2, 3, false, 0, 0},
      {3, 10, -1, 3, false, 0, 0}, {2, 10, -2, 3, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bar << "." << c.position << "." << c.row << " point "
                                    << c.shapePoint);
    qocDragHandle handle;
    handle.active = true;  // left alone either way
    EXPECT_EQ(part.findDragHandle(handle, c.bar, c.position, c.row, c.shapePoint), c.found);
    EXPECT_EQ(handle.kind, c.kind);
    EXPECT_EQ(handle.number, c.number);
    // A miss clears the part, the kind, the number and the place, so the record never describes an
    // earlier handle.
    EXPECT_EQ(handle.part, c.found ? &part : nullptr);
    EXPECT_EQ(handle.point.bar, c.found ? c.bar : 0);
    EXPECT_EQ(handle.point.position, c.found ? c.position : 0);
    EXPECT_EQ(handle.point.row, c.found ? c.row : 0);
    EXPECT_TRUE(handle.active);
  }
}

// A lyric syllable from (bar, tick) on line row, reaching to (endBar, endTick).
qocScorePosition* newPosition(int bar, int tick, int row, int endBar, int endTick) {
  qocScorePosition* p = new qocScorePosition();
  // The cursor starts out on the syllable's own start. Tests that need it elsewhere move it
  // afterwards.
  p->startBar = p->cursorBar = bar;
  p->startTick = p->cursorTick = tick;
  p->endBar = endBar;
  p->endTick = endTick;
  p->row = row;
  return p;
}

class qocPartScoreTest : public qocPartTest {
protected:
  void SetUp() override {
    // The score is created after the factory and destroyed before it, so the factory is there for
    // as long as the score exists.
    qocPartTest::SetUp();
    ASSERT_TRUE(qocScore::createGlobal());
    score = qocScore::instance();
    score->insertSection(0, 50, 6);  // head 0, bars 1..6, end 7
  }
  void TearDown() override {
    qocScore::destroyGlobal();
    qocPartTest::TearDown();
  }
  qocScore* score = nullptr;
};

TEST_F(qocPartScoreTest, PositionListsAndLookups) {
  qocPartNormal part;
  for (int i = 0; i < 8; ++i) part.appendBar();
  qocScorePosition* range = newPosition(1, 5, 0, 2, 10);
  qocScorePosition* single = newPosition(2, 10, 0, 2, 10);
  qocScorePosition* quiet = newPosition(3, 0, 0, 3, 0);  // one letter: no slur
  single->setText("ああ");
  quiet->setText("a");
  part.bar(1)->addLyric(range);
  part.bar(2)->addLyric(single);
  part.bar(3)->addLyric(quiet);
  // The lists are not kept up to date by addLyric, so they are built here before the lookups. A
  // record with different start and end goes to the spanning list, and one with equal ends and
  // more than one letter goes to the single list. The third list takes all three.
  part.rebuildPositionLists();
  ASSERT_EQ(part.spanningPositions.count(), 1);
  EXPECT_EQ(part.spanningPositions.get(0), range);
  ASSERT_EQ(part.singlePositions.count(), 1);
  EXPECT_EQ(part.singlePositions.get(0), single);
  EXPECT_EQ(part.kind1Positions.count(), 3);
  EXPECT_EQ(part.findPositionAt(2, 10, 0), single);
  EXPECT_EQ(part.findPositionAt(2, 10, 1), nullptr);
  EXPECT_EQ(part.findPositionAt(9, 10, 0), nullptr);
  // The range ends at bar 2, tick 10, just where the single record starts, and this meeting point
  // is what links them.
  EXPECT_EQ(part.partnerPosition(single), range);
  EXPECT_EQ(part.findPositionAtOrAfter(1, 6, 0), single);
  EXPECT_EQ(part.findPositionAtOrAfter(1, 5, 0), range);
  EXPECT_EQ(part.findPositionAtOrAfter(3, 1, 0), nullptr);
  // Looks strictly after the given place: from tick 5, where the range itself starts, it gives the
  // next record. findPositionAtOrAfter gives the range for that same place.
  EXPECT_EQ(part.findPositionFrom(1, 0, 0), range);
  EXPECT_EQ(part.findPositionFrom(1, 5, 0), single);
  EXPECT_EQ(part.findPositionFrom(2, 10, 0), quiet);  // remembered, not active
  EXPECT_EQ(part.findPositionFrom(8, 0, 0), nullptr);
  part.bar(2)->removeLyric(single);
  // The single record has just been taken out of its bar, so the old lists would still name it.
  // They must be rebuilt before the dangling ends are looked for.
  part.rebuildPositionLists();
  part.dropDanglingSpans();  // the range's end has no record any more
  // With nothing left at its end, the range shrinks back to its own start, bar 1, tick 5, and
  // remains as a record.
  EXPECT_EQ(range->endBar, 1);
  EXPECT_EQ(range->endTick, 5);
}

TEST_F(qocPartScoreTest, TextIndexesStayInsideTheText) {
  qocPartNormal part;
  for (int i = 0; i < 4; ++i) part.appendBar();
  qocScorePosition* first = newPosition(1, 0, 0, 2, 4);
  qocScorePosition* second = newPosition(2, 4, 0, 2, 4);
  second->setText("あい");
  // The text has two characters, so the last valid index is 1 and the 5 becomes 1. The first
  // record ends where this one starts, so its end index points into this text as well and must be
  // cut from 7 to 1 in the same call.
  second->startIndex = 5;
  second->endIndex = -2;
  first->endIndex = 7;
  part.bar(1)->addLyric(first);
  part.bar(2)->addLyric(second);
  part.clampTextIndexes(second);
  EXPECT_EQ(second->startIndex, 1);
  EXPECT_EQ(first->endIndex, 1);
}

TEST_F(qocPartScoreTest, PositionsAcrossRemovedBars) {
  qocPartNormal part;
  part.partIndex = 1;
  for (int i = 0; i < 8; ++i) part.appendBar();
  qocScorePosition* into = newPosition(1, 5, 0, 3, 2);
  qocScorePosition* inside = newPosition(3, 0, 0, 4, 2);
  qocScorePosition* cursor = newPosition(2, 0, 1, 2, 0);
  cursor->cursorBar = 4;
  cursor->cursorTick = 3;
  part.bar(1)->addLyric(into);
  part.bar(3)->addLyric(inside);
  part.bar(2)->addLyric(cursor);
  part.rebuildPositionLists();
  // The undo list may already hold entries from building the score, so the checks count from here.
  int entries = score->undo.entries.count();
  part.removeBarsFromPositions(3, 4, true);
  // A record reaching into the removed bars falls back to its own start, not to the bar before the
  // range as span items do.
  EXPECT_EQ(into->endBar, 1);
  EXPECT_EQ(into->endTick, 5);
  // Only the cursor of this record lay in the range. It goes to the last tick before the range:
  // bar 2, tick 49, in bars of 50 ticks.
  EXPECT_EQ(cursor->cursorBar, 2);
  EXPECT_EQ(cursor->cursorTick, 49);
  EXPECT_EQ(part.findPositionAt(3, 0, 0), nullptr);
  EXPECT_EQ(part.bar(3)->lyrics.count(), 0);
  // Start side, end side and removal each recorded.
  ASSERT_EQ(score->undo.entries.count(), entries + 3);
  EXPECT_EQ(score->undo.entries.get(entries)->kind, 17);
  EXPECT_EQ(score->undo.entries.get(entries + 1)->kind, 18);
  EXPECT_EQ(score->undo.entries.get(entries + 2)->kind, 16);
  // The removal entry keeps the lyric, because undo needs its contents to bring it back.
  EXPECT_NE(score->undo.entries.get(entries + 2)->lyricBefore, nullptr);
  qocScorePosition* late = newPosition(6, 0, 0, 6, 0);
  part.bar(6)->addLyric(late);
  part.shiftPositionsForRemovedBars(3, 4);
  EXPECT_EQ(late->startBar, 4);
  part.shiftPositionsForInsertedBars(2, 3);
  // Three bars inserted at bar 2 take the record from 4 to 7. The one starting in bar 1 lies
  // before the insertion and stays.
  EXPECT_EQ(late->startBar, 7);
  EXPECT_EQ(into->startBar, 1);
  // The shifts changed only the numbers in the records; the record itself still lies in bar 6.
  // Renumbering sets its start from the bar that holds it, so 7 becomes 6. The part has bars 0 to
  // 7, so bar 8 is refused.
  EXPECT_TRUE(part.renumberBar(6));
  EXPECT_EQ(late->startBar, 6);
  EXPECT_FALSE(part.renumberBar(8));
  EXPECT_TRUE(part.removePosition(late));
  EXPECT_FALSE(part.removePosition(late));
}

TEST_F(qocPartScoreTest, SpanItemsCutBackSkipHeaderBarsAndRecordUndo) {
  qocPartNormal part;
  score->insertSection(8, 50, 2);  // head 8, bars 9..10, end 11
  qocItem* slur = newSpan(6, 9);
  qocItem* gone = newSpan(6, 7);
  part.spanItems.append(slur);
  part.spanItems.append(gone);
  int entries = score->undo.entries.count();
  // With bars 6 and 7 going, the start would move to bar 8, but that is the head of the second
  // section and holds no music, so it lands in bar 9. The item that lay wholly in the range is
  // removed.
  part.removeBarsFromSpanItems(6, 7, true);
  // The bar after the range is a section head: the start moves past it.
  EXPECT_EQ(slur->startBar, 9);
  EXPECT_EQ(slur->startPos, 1);
  EXPECT_EQ(part.spanItems.count(), 1);
  ASSERT_EQ(score->undo.entries.count(), entries + 3);
  EXPECT_EQ(score->undo.entries.get(entries)->kind, 12);
  // The entry holds the start before and after the change, bar 6 and bar 9, so it can be played in
  // both directions. The bar numbers are those from before the gap is closed.
  EXPECT_EQ(score->undo.entries.get(entries)->pointBefore.bar, 6);
  EXPECT_EQ(score->undo.entries.get(entries)->pointAfter.bar, 9);
  EXPECT_EQ(score->undo.entries.get(entries + 1)->kind, 13);
  EXPECT_EQ(score->undo.entries.get(entries + 2)->kind, 11);
  EXPECT_NE(score->undo.entries.get(entries + 2)->itemBefore, nullptr);
}

TEST_F(qocPartScoreTest, NoteValuesAroundAPosition) {
  qocItemFactory* factory = qocItemFactory::instance();
  qocPartNormal part;
  part.appendBar();
  // Added out of order, so the answers must follow the positions and not the order of adding. Each
  // onset is ten times the position, which makes it easy to see which note answered.
  const int positions[] = {20, 4, 12};
  for (int p : positions) {
    qocItem* note = factory->createFromText("note");
    note->startPos = p;
    note->onset = p * 10;
    part.bar(0)->addItem(note);
  }
  part.bar(0)->endOnset = 999;
  EXPECT_EQ(part.noteValueBefore(0, 12), 40);
  // Nothing lies before the first note, so the answer is 0. The neighbouring call that also
  // accepts a note at the place itself falls back to the first note instead and gives 40 for
  // position 3.
  EXPECT_EQ(part.noteValueBefore(0, 4), 0);
  EXPECT_EQ(part.noteValueFrom(0, 5), 120);
  // Past the last note this call returns the last note's onset, 200, while noteValueAfter returns
  // the end of the bar, 999.
  EXPECT_EQ(part.noteValueFrom(0, 21), 200);
  EXPECT_EQ(part.noteValueAfter(0, 12), 200);
  EXPECT_EQ(part.noteValueAfter(0, 20), 999);
  EXPECT_EQ(part.noteValueAtOrBefore(0, 12), 120);
  EXPECT_EQ(part.noteValueAtOrBefore(0, 3), 40);
  EXPECT_EQ(part.noteValueBefore(5, 3), 0);
}

TEST_F(qocPartScoreTest, SettingsOfTheBase) {
  qocPartConductor conductor;
  qocPartSettings settings;
  // A wrong kind set beforehand. Writing the settings puts 0 there, so the base does not name its
  // own kind, and applyBasicSettings below accepts the object all the same.
  settings.kind = 3;
  conductor.writeSettings(settings);
  EXPECT_EQ(settings.kind, 0);
  EXPECT_EQ(settings.name, "Conductor");
  EXPECT_EQ(settings.staffKind, 1);
  settings.name = "Score";
  settings.staffKind = 2;
  settings.ledgerAbove = 3;
  EXPECT_TRUE(conductor.applyBasicSettings(settings));
  EXPECT_EQ(conductor.name, "Score");
  EXPECT_EQ(conductor.ledgerAbove, 0);  // no ledger lines for the conductor
  EXPECT_EQ(conductor.lineCode, 1);
}

}  // namespace
