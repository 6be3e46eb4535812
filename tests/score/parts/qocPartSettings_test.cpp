/*
 * Tests the record that carries a part's settings: its defaults, its reset, the staff geometry
 * that follows from the staff kind, deep copies, and which records a part accepts. The fill
 * helpers move fields off their defaults so that a lost or partly copied value shows, and
 * expectDefaults serves both the new and the reset record. The tests on records alone run without
 * the global item factory; those that build parts create it first and destroy it afterwards.
 */
#include <gtest/gtest.h>

#include "qocDrumKitEntry.h"
#include "qocItemFactory.h"
#include "qocPartDrum.h"
#include "qocPartNormal.h"
#include "qocPartSettings.h"
#include "qocVariationSettings.h"

namespace {

// A drum record with the default kit and a normal record with two
// variations, both with every field off its default.
void fillDrumRecord(qocPartSettings& settings) {
  settings.name = "Drums";
  settings.shortName = "Dr.";
  settings.kind = 3;
  settings.clefCode = 4;
  settings.instrumentCode = 129;
  settings.drumKit.setDefault();
}

void fillNormalRecord(qocPartSettings& settings) {
  settings.presetName = "strings";
  settings.name = "Violin";
  settings.shortName = "Vn.";
  settings.kind = 2;
  // Set through the method because it also derives the line counts and extents; writing staffKind
  // directly would leave those at their old values.
  settings.setStaffKind(3);
  settings.clefCode = 2;
  settings.clefPosition = -3;
  settings.transposition = -2;
  settings.chordOctave = 1;
  settings.instrumentCode = 41;
  settings.ledgerAbove = 6;
  settings.ledgerBelow = 5;
  settings.showLyrics = 1;
  settings.lyricLineCount = 3;
  settings.ownDynamics = 1;
  for (int i = 0; i < 2; ++i) {
    qocVariationSettings* entry = new qocVariationSettings();
    entry->name = i == 0 ? "pizz." : "arco";
    // The numbers differ between the entries, 3, 1, 46 for the first and 4, 2, 45 for the second,
    // so a copy that mixed them up or repeated one would be noticed.
    entry->firstValue = 3 + i;
    entry->secondValue = 1 + i;
    entry->instrumentCode = 46 - i;
    entry->soundVariationName = "soft";
    settings.variations.append(entry);
  }
}

// Texts are left out on purpose: reset keeps them, so a reset record passes here with its names
// still set. The new-record test checks them itself.
void expectDefaults(const qocPartSettings& settings) {
  EXPECT_EQ(0, settings.kind);
  EXPECT_EQ(2, settings.staffKind);
  EXPECT_EQ(1, settings.clefCode);  // a new part has 0
  EXPECT_EQ(0, settings.clefPosition);
  EXPECT_EQ(0, settings.transposition);
  EXPECT_EQ(0, settings.chordOctave);
  EXPECT_EQ(0, settings.instrumentCode);
  EXPECT_EQ(4, settings.ledgerAbove);
  EXPECT_EQ(4, settings.ledgerBelow);
  EXPECT_EQ(0, settings.showLyrics);
  EXPECT_EQ(1, settings.lyricLineCount);
  EXPECT_EQ(0, settings.ownDynamics);
  EXPECT_EQ(0, settings.drumKit.count());
  EXPECT_EQ(0, settings.variations.count());
  EXPECT_EQ(0, settings.staffFlag);
  // These four values must agree with staff kind 2, the default above; changing one default means
  // changing the other.
  EXPECT_EQ(2, settings.linesAbove);
  EXPECT_EQ(2, settings.linesBelow);
  EXPECT_EQ(2, settings.extentAbove);
  EXPECT_EQ(2, settings.extentBelow);
  EXPECT_FALSE(settings.isDrum());
}

TEST(qocPartSettings, NewRecordHasTheDefaults) {
  qocPartSettings settings;
  expectDefaults(settings);
  EXPECT_STREQ("", settings.name.text());
  EXPECT_STREQ("", settings.shortName.text());
  EXPECT_STREQ("", settings.presetName.text());
}

TEST(qocPartSettings, ResetKeepsTheTextsAndEmptiesKitAndVariations) {
  qocPartSettings settings;
  fillNormalRecord(settings);
  settings.drumKit.setDefault();
  // Kind 3 from the helper has the same staff flag as the default. Kind 4 sets the flag to 1 and
  // the line counts to 3, so reset has to put all the geometry back.
  settings.setStaffKind(4);
  EXPECT_TRUE(settings.reset());
  expectDefaults(settings);
  EXPECT_STREQ("strings", settings.presetName.text());
  EXPECT_STREQ("Violin", settings.name.text());
  EXPECT_STREQ("Vn.", settings.shortName.text());
}

TEST(qocPartSettings, StaffKindSetsTheGeometry) {
  struct StaffCase {
    int kind;
    int flag;
    int lines;
    int extent;
  };
  // Unlike a part, an unknown kind gives no staff at all.
  const StaffCase cases[] = {{1, 0, 0, 0}, {2, 0, 2, 2}, {3, 0, 0, 1}, {4, 1, 3, 3}, {5, 0, 0, 0}, {0, 0, 0, 0}};
  for (const StaffCase& c : cases) {
    SCOPED_TRACE(c.kind);
    qocPartSettings settings;
    // Starting from kind 4, where the flag, lines and extents are all nonzero, proves that the
    // zeros expected below are really written. Kinds 5 and 0 are still stored and answered with
    // true, though they give no geometry.
    settings.setStaffKind(4);
    EXPECT_TRUE(settings.setStaffKind(c.kind));
    EXPECT_EQ(c.kind, settings.staffKind);
    EXPECT_EQ(c.flag, settings.staffFlag);
    EXPECT_EQ(c.lines, settings.linesAbove);
    EXPECT_EQ(c.lines, settings.linesBelow);
    EXPECT_EQ(c.extent, settings.extentAbove);
    EXPECT_EQ(c.extent, settings.extentBelow);
  }
}

TEST(qocPartSettings, CopyIsDeepForVariations) {
  qocPartSettings source;
  fillNormalRecord(source);
  qocPartSettings copy;
  copy.drumKit.setDefault();  // replaced by the source's empty kit
  EXPECT_TRUE(copy.copyFrom(source));
  EXPECT_STREQ("strings", copy.presetName.text());
  EXPECT_STREQ("Violin", copy.name.text());
  EXPECT_STREQ("Vn.", copy.shortName.text());
  EXPECT_EQ(2, copy.kind);
  EXPECT_EQ(3, copy.staffKind);
  // Kind 3 has 0 lines and an extent of 1 where a new record has 2 and 2, so the geometry has come
  // across together with the kind.
  EXPECT_EQ(0, copy.linesAbove);
  EXPECT_EQ(1, copy.extentBelow);
  EXPECT_EQ(2, copy.clefCode);
  EXPECT_EQ(-3, copy.clefPosition);
  EXPECT_EQ(-2, copy.transposition);
  EXPECT_EQ(1, copy.chordOctave);
  EXPECT_EQ(41, copy.instrumentCode);
  EXPECT_EQ(6, copy.ledgerAbove);
  EXPECT_EQ(5, copy.ledgerBelow);
  EXPECT_EQ(1, copy.showLyrics);
  EXPECT_EQ(3, copy.lyricLineCount);
  EXPECT_EQ(1, copy.ownDynamics);
  EXPECT_EQ(0, copy.drumKit.count());
  ASSERT_EQ(2, copy.variations.count());
  for (int i = 0; i < 2; ++i) {
    // Different addresses with equal contents are what makes the copy deep; a shared entry would
    // be gone for both once one record is emptied.
    EXPECT_NE(source.variations.at(i), copy.variations.at(i));
    EXPECT_STREQ(source.variations.at(i)->name.text(), copy.variations.at(i)->name.text());
    EXPECT_EQ(source.variations.at(i)->firstValue, copy.variations.at(i)->firstValue);
    EXPECT_EQ(source.variations.at(i)->secondValue, copy.variations.at(i)->secondValue);
    EXPECT_EQ(source.variations.at(i)->instrumentCode, copy.variations.at(i)->instrumentCode);
    EXPECT_STREQ("soft", copy.variations.at(i)->soundVariationName.text());
  }
  // The source can go; the copy keeps its own entries.
  source.reset();
  EXPECT_STREQ("arco", copy.variations.at(1)->name.text());
}

TEST(qocPartSettings, CopyIsDeepForTheDrumKit) {
  qocPartSettings source;
  fillDrumRecord(source);
  source.drumKit.at(0)->variationName = "rim";
  qocPartSettings copy;
  copy.copyFrom(source);
  EXPECT_TRUE(copy.isDrum());
  ASSERT_EQ(10, copy.drumKit.count());
  EXPECT_NE(source.drumKit.at(0), copy.drumKit.at(0));
  EXPECT_STREQ("rim", copy.drumKit.at(0)->variationName.text());
  // Deletes the entries the copy was made from. Reading "Bass Drum" afterwards works only because
  // the copy holds entries of its own.
  source.drumKit.deleteAll();
  EXPECT_STREQ("Bass Drum", copy.drumKit.at(0)->name.text());
}

class qocPartSettingsApplyTest : public ::testing::Test {
protected:
  // The parts are locals of the test bodies, so they are created after the factory and are gone
  // before TearDown destroys it.
  void SetUp() override { ASSERT_TRUE(qocItemFactory::createGlobal()); }
  void TearDown() override { qocItemFactory::destroyGlobal(); }
};

// A part refuses a record of the other sounding kind and stays as it was.
TEST_F(qocPartSettingsApplyTest, RecordOfTheOtherKindIsRefusedByAPart) {
  qocPartSettings drumRecord;
  fillDrumRecord(drumRecord);
  qocPartNormal normal;
  normal.name = "Flute";
  EXPECT_FALSE(normal.applySettings(drumRecord, nullptr));
  EXPECT_STREQ("Flute", normal.name.text());
  // The refused record carries clef 4 and instrument 129. Zeros here show that the kind is checked
  // before anything is taken over, so no half-applied record remains.
  EXPECT_EQ(0, normal.clefCode);
  EXPECT_EQ(0, normal.instrumentCode);

  qocPartSettings normalRecord;
  fillNormalRecord(normalRecord);
  qocPartDrum drum;
  drum.name = "Kit";
  EXPECT_FALSE(drum.applySettings(normalRecord, nullptr));
  EXPECT_STREQ("Kit", drum.name.text());
  // The refused record has staff kind 3 and 6 ledger lines above; the drum part keeps its 2 and 4.
  EXPECT_EQ(2, drum.staffKind);
  EXPECT_EQ(4, drum.ledgerAbove);

  // A record whose kind was never set is refused by both.
  qocPartSettings unset;
  EXPECT_FALSE(normal.applySettings(unset, nullptr));
  EXPECT_FALSE(drum.applySettings(unset, nullptr));

  // The matching kinds are taken.
  EXPECT_TRUE(normal.applySettings(normalRecord, nullptr));
  EXPECT_STREQ("Violin", normal.name.text());
  EXPECT_TRUE(drum.applySettings(drumRecord, nullptr));
  EXPECT_STREQ("Drums", drum.name.text());
}

}  // namespace
