/*
 * Exercises qocScore as the document that holds parts, bars, sound settings, brackets, the title
 * block and the undo history, from making and loading a score to editing parts, items and lyrics.
 * Most tests use the fixture's program-wide score, call newDocument for a start state of five
 * parts and six bars, and then check indexes, pointers and recorded undo steps. Small subclasses
 * take the place of the host, the editor, a part or an item and record what the score tells them.
 * Hosts and editors are local objects reached through a program-wide pointer, so a test that
 * installs one takes it out again at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoErrorNumber.h"
#include "qocBar.h"
#include "qocBracket.h"
#include "qocBracketList.h"
#include "qocDrumDef.h"
#include "qocFile.h"
#include "qocItem.h"
#include "qocItemClef.h"
#include "qocItemFactory.h"
#include "qocItemRestMes.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPartConductor.h"
#include "qocPartDrum.h"
#include "qocPartNormal.h"
#include "qocPartPanel.h"
#include "qocPartSettings.h"
#include "qocPartSoundMidi.h"
#include "qocPartSoundSu.h"
#include "qocScoreEditor.h"
#include "qocScoreFileTestEnv.h"
#include "qocScoreHost.h"
#include "qocScorePosition.h"
#include "qocScoreRange.h"
#include "qocScoreView.h"
#include "qocSpanHolder.h"
#include "qocUndo.h"
#include "qocVariation.h"
#include "muiMain.h"
#include "suFactorySet.h"
#include "suInstFile.h"
#include "suRack.h"

namespace {

// An item that the free-compatible formats cannot hold.
class FreeIncompatibleItem : public qocItem {
public:
  bool isFreeIncompatible() const override { return true; }
};

// A built-in setting with an instrument bound.
class BoundSu : public qocPartSoundSu {
public:
  // Answers true with no instrument file loaded, so the audio-part test can run without a factory
  // set.
  bool hasInstrument() const override { return true; }
};

class qocScoreTest : public qocScoreFileTestEnv {};

// The kind goes with the class: 1 for the conductor part at index 0, 2 for the four normal parts.
// Each part has to hold as many part bars as the score has bars, six here, because later calls
// address a place by part index and bar index together.
TEST_F(qocScoreTest, DefaultScoreHasTheConductorPartFirstAndFourStaves) {
  qoaSettings::instance()->initialMidiModule = "GS";
  ASSERT_TRUE(score->newDocument());
  ASSERT_EQ(score->parts.count(), 5);
  EXPECT_NE(dynamic_cast<qocPartConductor*>(score->getPart(0)), nullptr);
  EXPECT_EQ(score->firstPart(), score->getPart(0));
  const int clefs[] = {0, 1, 1, 2, 2};
  for (int p = 0; p < 5; ++p) {
    qocPart* part = score->getPart(p);
    EXPECT_EQ(part->kind, p == 0 ? 1 : 2) << "part " << p;
    EXPECT_EQ(part->clefCode, clefs[p]) << "part " << p;
    EXPECT_EQ(part->barCount(), 6) << "part " << p;
    if (p > 0) { EXPECT_NE(dynamic_cast<qocPartNormal*>(part), nullptr); }
  }
}

// A new score's parts are heard through the built-in source too: each
// built-in setting chooses the factory instrument of its program, the
// piano while no module answered one. Making the score reads no file; the
// choice is read from the staged set when the score binds what is
// pending, once for all of them, and a second call changes nothing.
TEST_F(qocScoreTest, DefaultScoreBindsEveryBuiltinSettingToTheFactoryPiano) {
  // The factory files lie outside the test, so without the folder that holds them the test skips
  // itself instead of failing.
  const char* stage = getenv("QO_STAGE_DIR");
  if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  class StagedHost : public muiMain {
  public:
    qoStr factoryRootFolder() override { return root; }
    qoStr root;
  } host;
  host.root = (std::string(stage) + "\\system\\vqs").c_str();
  // install hands back the host that was there before, which is kept so that it can be put back.
  muiMain* before = muiMain::install(&host);
  const bool made = score->newDocument();
  const std::string piano = suFactorySet::pathFor(host.factoryPresetFolder(), 1).text();
  // Counted between making and binding, so an instrument opened too early by newDocument would
  // show as a number above 0.
  const int openAfterMaking = suRack::instance()->workstation.openInstruments.count();
  std::vector<int> pending;
  // An entry of another class is noted as -1, so the comparison with {1, 1, 1, 1} fails later
  // without a null pointer being followed here. The loop does not run when the score could not be
  // made.
  for (int i = 0; made && i < score->builtinSettings.count(); ++i) {
    auto* setting = dynamic_cast<qocPartSoundSu*>(score->builtinSettings.get(i));
    pending.push_back(setting ? setting->pendingFactoryCode : -1);
  }
  score->bindPendingInstruments();
  score->bindPendingInstruments();
  // Put back before the first fatal assertion. Such an assertion leaves the test at once, and the
  // program-wide pointer would then still aim at the local host. For the same reason the results
  // above are gathered in plain variables and judged only from here on.
  muiMain::install(before);
  ASSERT_TRUE(made);
  EXPECT_EQ(openAfterMaking, 0);
  // The code 1 waits in each setting until binding, which clears it to 0; programCode then answers
  // 1.
  EXPECT_EQ(pending, std::vector<int>({1, 1, 1, 1}));
  ASSERT_EQ(score->builtinSettings.count(), 4);
  suInstFile* first = nullptr;
  for (int i = 0; i < 4; ++i) {
    auto* setting = dynamic_cast<qocPartSoundSu*>(score->builtinSettings.get(i));
    ASSERT_NE(setting, nullptr) << i;
    suInstFile* instrument = setting->player.instrument();
    ASSERT_NE(instrument, nullptr) << i;
    EXPECT_EQ(instrument->header.path.text(), piano) << i;
    EXPECT_EQ(setting->programCode(), 1) << i;
    EXPECT_EQ(setting->pendingFactoryCode, 0) << i;
    // The first instrument is kept and the others are compared with it by address. The four
    // settings share one open file, so the workstation counts 1 open instrument and not 4.
    if (!first) first = instrument;
    EXPECT_EQ(instrument, first) << i;
  }
  EXPECT_EQ(suRack::instance()->workstation.openInstruments.count(), 1);
}

// Without a factory set (no host root) the new score is made all the
// same, its built-in settings without instrument once bound.
TEST_F(qocScoreTest, DefaultScoreWithoutAFactorySetHasEmptyBuiltinSettings) {
  ASSERT_TRUE(score->newDocument());
  score->bindPendingInstruments();
  ASSERT_EQ(score->builtinSettings.count(), 4);
  for (int i = 0; i < 4; ++i) {
    auto* setting = dynamic_cast<qocPartSoundSu*>(score->builtinSettings.get(i));
    ASSERT_NE(setting, nullptr) << i;
    EXPECT_EQ(setting->player.instrument(), nullptr) << i;
  }
}

// Kind 1 is the head bar of length 8, kind 0 a counted bar and kind 2 the closing bar. The head
// takes no part in the running position: bar 1 starts at 0 although bar 0 ends at 8. The four
// counted bars of 50 then reach 200, and the closing bar covers 200 to 201. Only counted bars
// carry a display number, 1 to 4; the other two have 0.
TEST_F(qocScoreTest, DefaultScoreBarsKindsLengthsAndStarts) {
  ASSERT_TRUE(score->newDocument());
  struct Expected {
    int kind, length, start, end, number;
  } expected[] = {{1, 8, 0, 8, 0},       {0, 50, 0, 50, 1},    {0, 50, 50, 100, 2},
                  {0, 50, 100, 150, 3},  {0, 50, 150, 200, 4}, {2, 1, 200, 201, 0}};
  ASSERT_EQ(score->bars.count(), 6);
  for (int i = 0; i < 6; ++i) {
    qocBar* bar = score->getBar(i);
    EXPECT_EQ(bar->kind, expected[i].kind) << "bar " << i;
    EXPECT_EQ(bar->length, expected[i].length) << "bar " << i;
    EXPECT_EQ(bar->start, expected[i].start) << "bar " << i;
    EXPECT_EQ(bar->end, expected[i].end) << "bar " << i;
    EXPECT_EQ(bar->displayNumber, expected[i].number) << "bar " << i;
  }
}

// Item type 57 is the clef. It lies in bar 0 of each staff at position 4, row 0, and the item
// points back to the bar that holds it. The conductor part has an empty head, so the loop starts
// at part 1.
TEST_F(qocScoreTest, DefaultScoreHeadsCarryEachStaffsStartingClef) {
  ASSERT_TRUE(score->newDocument());
  EXPECT_EQ(score->getPart(0)->bar(0)->items.count(), 0);
  for (int p = 1; p < 5; ++p) {
    qocPartBar* head = score->getPart(p)->bar(0);
    ASSERT_EQ(head->items.count(), 1) << "part " << p;
    qocItem* clef = head->items.get(0);
    EXPECT_EQ(clef->typeCode, 57);
    EXPECT_EQ(clef->startPos, 4);
    EXPECT_EQ(clef->startRow, 0);
    EXPECT_EQ(clef->ownerBar(), head);
    for (int b = 1; b < 6; ++b) EXPECT_EQ(score->getPart(p)->bar(b)->items.count(), 0);
  }
}

TEST_F(qocScoreTest, DefaultScoreSoundSettingsAndBrackets) {
  qoaSettings::instance()->initialMidiModule = "GS";
  ASSERT_TRUE(score->newDocument());
  ASSERT_EQ(score->midiSettings.count(), 4);
  ASSERT_EQ(score->builtinSettings.count(), 4);
  for (int i = 0; i < 4; ++i) {
    qocPartSoundMidi* midi = dynamic_cast<qocPartSoundMidi*>(score->midiSettings.get(i));
    ASSERT_NE(midi, nullptr);
    // The default sound environment is a rack without modules: a module the
    // settings name that the rack lacks gives way to the rack's first one,
    // and it has none.
    EXPECT_EQ(midi->moduleRef.name, "");
    EXPECT_EQ(midi->moduleRef.port, 0);
    EXPECT_EQ(midi->moduleRef.channel, i);
    EXPECT_EQ(midi->listIndex, i);
    EXPECT_EQ(score->builtinSettings.get(i)->listIndex, i);
    // Index 0 is the conductor part, so setting i belongs to part i + 1: part 3 refers to MIDI
    // setting 2, which is on channel 2, and to built-in setting 2.
    qocPartSoundRef* ref = score->getPart(i + 1)->soundRef();
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->midiSetting, midi);
    EXPECT_EQ(ref->suSetting, score->builtinSettings.get(i));
  }
  EXPECT_EQ(score->shownMidiSettingCount, 4);
  EXPECT_EQ(score->shownBuiltinSettingCount, 4);
  ASSERT_EQ(score->brackets.count(), 1);
  // The one bracket spans the four staves and leaves out the conductor part at index 0.
  EXPECT_EQ(score->brackets.at(0)->firstPart, 1);
  EXPECT_EQ(score->brackets.at(0)->lastPart, 4);
  EXPECT_FALSE(score->hasFreeIncompatibleContent());
}

TEST_F(qocScoreTest, DefaultScoreTakesTheDynamicsPresetOfTheSettings) {
  // Set before newDocument, since the preset is applied while the score is being made; a later
  // change of the setting is not what this test looks at.
  qoaSettings::instance()->dynamicsPreset = 2;
  ASSERT_TRUE(score->newDocument());
  EXPECT_EQ(score->dynamics.softestVelocity, 64);
}

// createDefault refuses without a readable default sound environment.
TEST_F(qocScoreTest, CreateDefaultErrorLines) {
  // A refusal shows in two places: the trace log gets one numbered error, and slot 9 of the state
  // table gets the detail. An empty home folder gives 250 with detail 21, a missing file 256 with
  // detail 4.
  std::string rack = soundEnvironmentPayload();
  struct Case {
    const char* name;
    int major, minor;
    const char* magic;
    long long checksum;  // -1: the right one
    bool removeFile;
    bool emptyHome;
    int line;
    const char* detail;
  } cases[] = {
      {"no config folder", 9, 35, "QOMV-0900-ZKW", -1, false, true, 250, "21"},
      {"missing file", 9, 35, "QOMV-0900-ZKW", -1, true, false, 256, "4"},
      {"other magic", 9, 35, "QOMV-0900-CONF", -1, false, false, 256, "5"},
      {"newer version", 9, 36, "QOMV-0900-ZKW", -1, false, false, 256, "6"},
      {"checksum upper half", 9, 35, "QOMV-0900-ZKW",
       0x10000 + byteSum16(rack.data(), (int)rack.size()), false, false, 256, "11"},
  };
  // Each case writes the file again, because the one before may have deleted it or left another
  // header in it. The checksum case adds 0x10000 to the right sum, which leaves the lower 16 bits
  // as they should be, so only a check that includes the upper half of the stored field refuses
  // the file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(writeContainer(environmentPath, c.magic, c.major, c.minor, rack, c.checksum));
    if (c.removeFile) DeleteFileA(environmentPath.c_str());
    qoaPath::instance()->homeFolder = c.emptyHome ? "" : home.c_str();
    // The slot is emptied and the log opened anew, so each case is judged by its own error and not
    // by what the previous one left.
    qoErrorNumber::instance()->stateTable.set(9, "");
    traceOpen(logPath.c_str());
    EXPECT_FALSE(score->createDefault(nullptr));
    EXPECT_EQ(logMessages(), std::vector<std::string>{"E:qocScore:" + std::to_string(c.line)});
    EXPECT_EQ(qoErrorNumber::instance()->stateTable.get(9), c.detail);
    // A refusal leaves no half-built score behind: there are neither parts nor bars.
    EXPECT_EQ(score->parts.count(), 0);
    EXPECT_EQ(score->bars.count(), 0);
  }
}

TEST_F(qocScoreTest, OlderSoundEnvironmentIsAccepted) {
  // Version 8.99 is older than the 9.35 the fixture writes, although its minor number is the
  // larger one. Comparing minor numbers without looking at the major number first would wrongly
  // refuse it.
  ASSERT_TRUE(writeContainer(environmentPath, "QOMV-0900-ZKW", 8, 99, soundEnvironmentPayload()));
  EXPECT_TRUE(score->createDefault(nullptr));
  EXPECT_EQ(score->parts.count(), 5);
}

// createPart only makes the object and leaves it to the caller, who deletes it here, so the score
// still has no parts after the loop. appendPart also puts the part into the score's list, which is
// why the drum part is not deleted. With an unknown kind it returns null and adds no entry.
TEST_F(qocScoreTest, PartFactoryByKind) {
  struct Case {
    int kind;
    bool made;
  } cases[] = {{-1, false}, {0, false}, {1, true}, {2, true}, {3, true}, {4, false}};
  for (const Case& c : cases) {
    qocPart* part = score->createPart(c.kind);
    EXPECT_EQ(part != nullptr, c.made) << "kind " << c.kind;
    if (part) { EXPECT_EQ(part->kind, c.kind); }
    delete part;
  }
  EXPECT_EQ(score->parts.count(), 0);
  EXPECT_EQ(score->appendPart(4), nullptr);
  EXPECT_EQ(score->parts.count(), 0);
  qocPart* drum = score->appendPart(3);
  ASSERT_NE(drum, nullptr);
  EXPECT_NE(dynamic_cast<qocPartDrum*>(drum), nullptr);
  EXPECT_EQ(score->partIndex(drum), 0);
}

TEST_F(qocScoreTest, PartsAddressedOutsideTheListAnswerNothing) {
  ASSERT_TRUE(score->newDocument());
  // Five parts have the indexes 0 to 4, so 5 is the first one past the end. A refused removal must
  // leave the count as it was.
  for (int index : {-1, 5, 100}) {
    EXPECT_EQ(score->getPart(index), nullptr) << index;
    EXPECT_FALSE(score->removePart(index)) << index;
  }
  EXPECT_EQ(score->parts.count(), 5);
  // partIndex answers -1 for a part that is not in the list, even when its class is one the score
  // uses.
  qocPartNormal stranger;
  EXPECT_EQ(score->partIndex(&stranger), -1);
  // With the list emptied, firstPart has to answer null and must not assume an entry 0.
  score->reset();
  EXPECT_EQ(score->firstPart(), nullptr);
}

TEST_F(qocScoreTest, InsertPartRefusesUnknownKindsAndIndices) {
  ASSERT_TRUE(score->newDocument());
  qocPartSettings settings;  // kind 0
  EXPECT_EQ(score->insertPart(1, settings, nullptr, nullptr), nullptr);
  settings.kind = 2;
  EXPECT_EQ(score->insertPart(-1, settings, nullptr, nullptr), nullptr);
  // Inserting allows one index more than reading: with five parts, 5 means behind the last one and
  // is accepted below, while 6 would leave a gap and is refused.
  EXPECT_EQ(score->insertPart(6, settings, nullptr, nullptr), nullptr);
  EXPECT_EQ(score->parts.count(), 5);
  EXPECT_NE(score->insertPart(5, settings, nullptr, nullptr), nullptr);
  EXPECT_EQ(score->parts.count(), 6);
}

TEST_F(qocScoreTest, InsertPartObjectInsertsAClone) {
  ASSERT_TRUE(score->newDocument());
  qocPart* source = score->getPart(1);
  source->name = "Flute";
  qocPartSoundMidi foreign;
  // foreign is a local object on neither of the score's setting lists. The clone starts out with
  // the same pointer as its source, so the insertion has to check each setting against the lists
  // and drop this one, while the MIDI setting, which the score holds, stays.
  source->soundRef()->suSetting = &foreign;
  qocPart* copy = score->insertPartObject(1, source);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, source);
  EXPECT_EQ(score->getPart(1), copy);
  EXPECT_EQ(copy->name, "Flute");
  EXPECT_EQ(copy->barCount(), 6);
  // The bars are copied with the part. If both parts shared a bar, an edit in one staff would
  // appear in the other.
  EXPECT_NE(copy->bar(0), source->bar(0));
  EXPECT_EQ(copy->bar(0)->items.count(), 1);
  // Settings of this score stay; one from elsewhere is forgotten.
  EXPECT_EQ(copy->soundRef()->midiSetting, score->midiSettings.get(0));
  EXPECT_EQ(copy->soundRef()->suSetting, nullptr);
  // There are six parts by now, so 8 is out of range; a null source is refused even at a valid
  // index.
  EXPECT_EQ(score->insertPartObject(8, source), nullptr);
  EXPECT_EQ(score->insertPartObject(0, nullptr), nullptr);
  // The source stays in the score after this test body ends, while foreign goes away with it, so
  // the pointer is cleared here.
  source->soundRef()->suSetting = nullptr;
}

// A part put back (undo of a deletion, a pasted part) knows at every bar
// which clef is in force: its own bar-0 clef, not its source's, not none.
TEST_F(qocScoreTest, InsertPartObjectAnalysesTheCloneFromBarZero) {
  qoaSettings::instance()->noteNameInput = 1;
  ASSERT_TRUE(score->newDocument());
  qocPart* source = score->getPart(3);  // the first bass staff
  // The source must know a clef at bar 2 to begin with. Otherwise the loop could compare two parts
  // that both know none and prove nothing.
  ASSERT_NE(source->bar(2)->startContext.clefItem, nullptr);
  qocPart* copy = score->insertPartObject(5, source);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->bar(0)->items.count(), 1);
  qocItem* ownClef = copy->bar(0)->items.get(0);
  for (int b = 1; b < copy->barCount(); ++b) {
    SCOPED_TRACE(b);
    // Compared by address and not only by kind. A copy that still pointed to the source's clef
    // would show the right kind, yet it would depend on an item of a part that can be removed, as
    // happens below.
    EXPECT_EQ(static_cast<qocItem*>(copy->bar(b)->startContext.clefItem), ownClef);
    EXPECT_EQ(copy->bar(b)->startContext.clefKind(), source->bar(b)->startContext.clefKind());
  }
  // Removing the source leaves the copy's contexts intact.
  ASSERT_TRUE(score->removePart(3));
  EXPECT_EQ(static_cast<qocItem*>(copy->bar(4)->startContext.clefItem), ownClef);
}

// Whether any sound reference of the part (its own, a variation's or a
// drum's) points to the setting.
static bool partUsesSetting(qocPart* part, const qocPartSound* setting) {
  qoPtrList<qocPartSoundRef*> refs;
  part->collectSoundRefs(refs);
  for (int i = 0; i < refs.count(); ++i) {
    if (refs.get(i)->usesSetting(setting)) return true;
  }
  return false;
}

// Undoing a part removal after one of the part's settings was deleted: the
// part comes back from its copy without the deleted settings, and keeps
// those the score still holds.
TEST_F(qocScoreTest, ReinsertedDrumPartKeepsNoSettingTheScoreLost) {
  ASSERT_TRUE(score->newDocument());
  qocPartDrum* drum = dynamic_cast<qocPartDrum*>(score->appendPart(3));
  ASSERT_NE(drum, nullptr);
  qocPartSound* keptSu = score->builtinSettings.get(0);
  qocPartSound* keptMidi = score->midiSettings.get(1);
  qocPartSound* goneSu = score->builtinSettings.newSu();
  qocPartSound* goneMidi = score->midiSettings.newMidi("SC-88", 0, 9);
  ASSERT_NE(goneSu, nullptr);
  ASSERT_NE(goneMidi, nullptr);
  drum->setSoundSettings(keptMidi, keptSu);
  // The drums mix kept and lost settings: drum 0 loses only its built-in one, drum 1 only its MIDI
  // one, and the part's own reference loses nothing. A clean-up that looks only at the part's own
  // reference, or that empties a whole reference when one half is lost, would be noticed.
  drum->drums.at(0)->sound.suSetting = goneSu;
  drum->drums.at(0)->sound.midiSetting = keptMidi;
  drum->drums.at(1)->sound.suSetting = keptSu;
  drum->drums.at(1)->sound.midiSetting = goneMidi;
  drum->drums.at(2)->sound.suSetting = goneSu;

  // Cloned while all settings are still on the lists, as a copy kept for undo would be, so the
  // clone still points to the two that are about to leave.
  qocPart* removed = drum->clone();
  ASSERT_NE(removed, nullptr);
  // The drum part was appended behind the five default parts, so its index is 5.
  ASSERT_TRUE(score->removePart(5));
  // Out of the lists but still alive, so a stale pointer shows and is safe.
  score->builtinSettings.takeAt(score->builtinSettings.indexOf(goneSu));
  score->midiSettings.takeAt(score->midiSettings.indexOf(goneMidi));

  qocPartDrum* back = dynamic_cast<qocPartDrum*>(score->insertPartObject(5, removed));
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(partUsesSetting(back, goneSu));
  EXPECT_FALSE(partUsesSetting(back, goneMidi));
  EXPECT_EQ(back->sound.midiSetting, keptMidi);
  EXPECT_EQ(back->sound.suSetting, keptSu);
  EXPECT_EQ(back->drums.at(0)->sound.midiSetting, keptMidi);
  EXPECT_EQ(back->drums.at(1)->sound.suSetting, keptSu);
  EXPECT_EQ(back->drums.at(0)->sound.suSetting, nullptr);
  EXPECT_EQ(back->drums.at(1)->sound.midiSetting, nullptr);
  EXPECT_EQ(back->drums.at(2)->sound.suSetting, nullptr);
  // The score inserted a clone of its own, so this copy still belongs to the test. So do the two
  // settings, since taking them out of the lists did not delete them.
  delete removed;
  delete goneSu;
  delete goneMidi;
}

TEST_F(qocScoreTest, ReinsertedNormalPartKeepsNoVariationSettingTheScoreLost) {
  ASSERT_TRUE(score->newDocument());
  qocPartNormal* part = dynamic_cast<qocPartNormal*>(score->getPart(1));
  ASSERT_NE(part, nullptr);
  qocPartSound* keptSu = score->builtinSettings.get(2);
  qocPartSound* goneSu = score->builtinSettings.newSu();
  qocPartSound* goneMidi = score->midiSettings.newMidi("SC-88", 0, 9);
  ASSERT_NE(goneSu, nullptr);
  ASSERT_NE(goneMidi, nullptr);
  qocVariation* first = new qocVariation();
  qocVariation* second = new qocVariation();
  // The part takes over the variations here; the test keeps the pointers only to fill them in and
  // does not delete them.
  ASSERT_TRUE(part->variations.add(first));
  ASSERT_TRUE(part->variations.add(second));
  // The first variation uses only settings that will be lost, the second one that stays. After the
  // part is put back, the first has to hold two null pointers and the second an unchanged one.
  first->sound.suSetting = goneSu;
  first->sound.midiSetting = goneMidi;
  second->sound.suSetting = keptSu;

  qocPart* removed = part->clone();
  ASSERT_NE(removed, nullptr);
  ASSERT_TRUE(score->removePart(1));
  // takeAt gives up the setting without deleting it, so its address can still be compared below
  // with what the reinserted part holds.
  score->builtinSettings.takeAt(score->builtinSettings.indexOf(goneSu));
  score->midiSettings.takeAt(score->midiSettings.indexOf(goneMidi));

  qocPartNormal* back = dynamic_cast<qocPartNormal*>(score->insertPartObject(1, removed));
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->variations.count(), 2);
  EXPECT_FALSE(partUsesSetting(back, goneSu));
  EXPECT_FALSE(partUsesSetting(back, goneMidi));
  EXPECT_EQ(back->variations.at(0)->sound.suSetting, nullptr);
  EXPECT_EQ(back->variations.at(0)->sound.midiSetting, nullptr);
  EXPECT_EQ(back->variations.at(1)->sound.suSetting, keptSu);
  EXPECT_EQ(back->sound.midiSetting, score->midiSettings.get(0));  // its own stay
  EXPECT_EQ(back->sound.suSetting, score->builtinSettings.get(0));
  delete removed;
  delete goneSu;
  delete goneMidi;
}

TEST_F(qocScoreTest, NextBracketStartPart) {
  ASSERT_TRUE(score->newDocument());  // five parts, one bracket over 1..4
  score->brackets.clear();
  EXPECT_EQ(score->nextBracketStartPart(nullptr), 1);
  qocBracket given("", "", 1, 2, 1, 1);
  EXPECT_EQ(score->nextBracketStartPart(&given), 1);  // no brackets at all
  // The list takes over the bracket made here, while given is a local object that is only passed
  // in with the question.
  score->brackets.add(new qocBracket("", "", 1, 2, 1, 1));
  // Parts 1 and 2 are covered, so the next bracket would start at 3. The conductor part at index 0
  // is not offered: even when all staves are covered the answer goes back to 1, not 0.
  EXPECT_EQ(score->nextBracketStartPart(nullptr), 3);
  EXPECT_EQ(score->nextBracketStartPart(&given), 3);
  given.lastPart = 3;
  EXPECT_EQ(score->nextBracketStartPart(&given), 3);  // 4 is the last part index
  score->brackets.add(new qocBracket("", "", 3, 4, 2, 0));
  EXPECT_EQ(score->nextBracketStartPart(nullptr), 1);  // every part covered
}

// One bracket and one change of the part list. The first three values describe the bracket before
// the change, index and after the place of the change, and the last two the range expected
// afterwards. The plain and the removal tests do not read after.
struct BracketCase {
  int first, last, kind;
  int index;
  bool after;
  int newFirst, newLast;
};

TEST_F(qocScoreTest, BracketsFollowInsertedParts) {
  const BracketCase plain[] = {
      {2, 4, 1, 1, false, 3, 5},  // starts after: moves down
      {2, 4, 1, 5, false, 2, 4},  // ends before: stays
      {2, 4, 1, 2, false, 2, 5},  // covers: grows
      {2, 4, 1, 4, false, 2, 5},
  };
  // The plain rule compares the index with the bracket's range, 2 to 4 here. An index below 2
  // moves both ends, one from 2 to 4 moves only the last end, and one above 4 changes nothing. A
  // part inserted exactly at the first index therefore ends up inside: {2, 4} with index 2 becomes
  // {2, 5}.
  for (const BracketCase& c : plain) {
    score->brackets.clear();
    score->brackets.add(new qocBracket("", "", c.first, c.last, c.kind, 1));
    score->bracketsOnPartInsertedPlain(c.index);
    EXPECT_EQ(score->brackets.at(0)->firstPart, c.newFirst) << "index " << c.index;
    EXPECT_EQ(score->brackets.at(0)->lastPart, c.newLast) << "index " << c.index;
  }
  const BracketCase sided[] = {
      {2, 4, 1, 2, false, 2, 5},  // square brackets ignore the side
      {2, 4, 2, 1, true, 3, 5},   // outside a brace: the plain rule
      {2, 4, 2, 2, false, 3, 5},  // neighbour 1 before the brace: moves down
      {2, 4, 2, 4, true, 2, 4},   // neighbour 5 after the brace: stays
      {2, 4, 2, 3, true, 2, 5},   // neighbour inside: grows
      {2, 4, 2, 2, true, 2, 5},
      {2, 4, 3, 2, false, 2, 4},  // other kinds are untouched
  };
  // For kind 2 the side decides which existing part counts as the neighbour: index + 1 when after
  // is set, index - 1 otherwise. The bracket grows only when index and neighbour both lie in its
  // range. For {2, 4}, index 3 with after has neighbour 4 and gives {2, 5}, while index 4 with
  // after has neighbour 5 outside and leaves {2, 4}.
  for (const BracketCase& c : sided) {
    score->brackets.clear();
    score->brackets.add(new qocBracket("", "", c.first, c.last, c.kind, 1));
    score->bracketsOnPartInserted(c.index, c.after);
    EXPECT_EQ(score->brackets.at(0)->firstPart, c.newFirst)
        << "kind " << c.kind << " index " << c.index << " after " << c.after;
    EXPECT_EQ(score->brackets.at(0)->lastPart, c.newLast)
        << "kind " << c.kind << " index " << c.index << " after " << c.after;
  }
}

TEST_F(qocScoreTest, BracketsFollowRemovedParts) {
  const BracketCase cases[] = {
      {2, 4, 1, 1, false, 1, 3},
      {2, 4, 1, 5, false, 2, 4},
      {2, 4, 1, 3, false, 2, 3},
      {3, 3, 2, 3, false, 3, 2},  // a one-part bracket ends before it starts
  };
  // A part removed before the bracket moves both ends up by one, one inside it moves only the last
  // end, and one behind it changes nothing. The bracket is not deleted when its only part goes:
  // {3, 3} becomes {3, 2}, so code that runs over brackets must be ready for a last part below the
  // first.
  for (const BracketCase& c : cases) {
    score->brackets.clear();
    score->brackets.add(new qocBracket("", "", c.first, c.last, c.kind, 1));
    score->bracketsOnPartRemoved(c.index);
    EXPECT_EQ(score->brackets.at(0)->firstPart, c.newFirst) << "index " << c.index;
    EXPECT_EQ(score->brackets.at(0)->lastPart, c.newLast) << "index " << c.index;
  }
}

TEST_F(qocScoreTest, FreeIncompatibleContent) {
  ASSERT_TRUE(score->newDocument());
  EXPECT_FALSE(score->hasFreeIncompatibleContent());
  // The item goes into part 0 and the lyric later into the last part, so a search that leaves out
  // the conductor part or stops one part early is noticed. The lyric is enough by itself, with no
  // item of that sort in the score.
  qocPartBar* conductorBar = score->getPart(0)->bar(2);
  FreeIncompatibleItem* item = new FreeIncompatibleItem();
  conductorBar->addItem(item);
  EXPECT_TRUE(score->hasFreeIncompatibleContent());
  conductorBar->removeItem(item);
  EXPECT_FALSE(score->hasFreeIncompatibleContent());
  score->getPart(4)->bar(3)->addLyric(new qocScorePosition());
  EXPECT_TRUE(score->hasFreeIncompatibleContent());
}

TEST_F(qocScoreTest, AudioPartIsOneWithABuiltinInstrument) {
  ASSERT_TRUE(score->newDocument());
  EXPECT_FALSE(score->hasAudioPart());
  BoundSu bound;
  qocPartSoundRef* ref = score->getPart(3)->soundRef();
  ref->suSetting = &bound;
  // The instrument is bound for both checks and only the kind of the reference changes, so the two
  // answers show that an instrument counts only while the reference is set to kind 2.
  ref->setKind(1);
  EXPECT_FALSE(score->hasAudioPart());
  ref->setKind(2);
  EXPECT_TRUE(score->hasAudioPart());
  // bound is a local object, while the part lives on in the score, so the pointer is taken out
  // before the test ends.
  ref->suSetting = nullptr;
}

TEST_F(qocScoreTest, FirstTimeSignatureComesFromBarOne) {
  ASSERT_TRUE(score->newDocument());
  qocItem* signature = qocItemFactory::instance()->createByCode(6);
  ASSERT_NE(signature, nullptr);
  // The position serves as a mark: 7 for the signature in part 3 and 9 for the one in part 4.
  // Finding 7 in the default signature shows that the search took the one from the part with the
  // lower index.
  signature->startPos = 7;
  score->getPart(3)->bar(1)->addItem(signature);
  qocItem* later = qocItemFactory::instance()->createByCode(6);
  later->startPos = 9;
  score->getPart(4)->bar(1)->addItem(later);
  EXPECT_TRUE(score->updateFirstTimeSignature());
  EXPECT_EQ(score->defaultSignature.startPos, 7);
}

TEST_F(qocScoreTest, FirstTimeSignatureIsNotSearchedInAOneBarScore) {
  // Built by hand because newDocument makes six bars and this case needs a single one. There is no
  // bar 1 to search then, and the signature in bar 0 is not used in its place, so the default
  // keeps position 0 and does not take 7.
  score->appendPart(1);
  score->appendPart(2);
  score->insertBars(0, 1, 0, 50);
  qocItem* signature = qocItemFactory::instance()->createByCode(6);
  signature->startPos = 7;
  score->getPart(1)->bar(0)->addItem(signature);
  EXPECT_TRUE(score->updateFirstTimeSignature());
  EXPECT_EQ(score->defaultSignature.startPos, 0);
}

TEST_F(qocScoreTest, LoadReadsThroughTheFileService) {
  file.answer = true;
  EXPECT_TRUE(score->load(nullptr, nullptr, "C:\\s\\a.qom", 9, 62));
  EXPECT_EQ(file.calls, 1);
  EXPECT_EQ(file.seenPath, "C:\\s\\a.qom");
  EXPECT_EQ(file.seenMajor, 9);
  EXPECT_EQ(file.seenMinor, 62);
  // The reader's bars are renumbered by the refresh.
  ASSERT_EQ(score->bars.count(), 4);
  EXPECT_EQ(score->getBar(2)->start, 40);
  EXPECT_EQ(score->getBar(2)->displayNumber, 2);
  EXPECT_EQ(score->parts.count(), 1);
  // Only the last five checkpoints are kept, oldest first. A load that succeeds passes these five
  // and does not reach 225, which appears in the cases that fall back to the default score.
  EXPECT_EQ(checkpoints(), (std::vector<int>{198, 205, 210, 216, 221}));
}

TEST_F(qocScoreTest, LoadFallsBackToTheDefaultScore) {
  file.answer = false;
  EXPECT_TRUE(score->load(nullptr, nullptr, "C:\\s\\a.qom", 9, 62));
  EXPECT_EQ(score->parts.count(), 5);
  EXPECT_EQ(score->bars.count(), 6);
  // The failed read passes the same checkpoints as a good one and then 225. That makes six, so the
  // oldest, 198, has dropped out of the list.
  EXPECT_EQ(checkpoints(), (std::vector<int>{205, 210, 216, 221, 225}));

  // checkpoints() leaves out zeros, so clearing the numbers keeps those of the first load from
  // mixing with the four expected next.
  for (int& n : qoErrorNumber::instance()->checkpointNumbers) n = 0;
  EXPECT_TRUE(score->load(nullptr, nullptr, "", 9, 62));
  EXPECT_EQ(file.calls, 1);  // an empty path is not read
  // 216 and 221 are missing because they are passed only when a file is read.
  EXPECT_EQ(checkpoints(), (std::vector<int>{198, 205, 210, 225}));

  // Without the sound environment the default score cannot be made either, so the fallback fails
  // as well and load answers false with no parts.
  DeleteFileA(environmentPath.c_str());
  EXPECT_FALSE(score->load(nullptr, nullptr, "", 9, 62));
  EXPECT_EQ(score->parts.count(), 0);
}

TEST_F(qocScoreTest, LoadWithoutAFileServiceMakesTheDefaultScore) {
  // Takes the fixture's file service away. The path is not empty, but with nothing there to read
  // it, load goes on to the default score.
  qocFile::setInstance(nullptr);
  EXPECT_TRUE(score->load(nullptr, nullptr, "C:\\s\\a.qom", 9, 62));
  EXPECT_EQ(score->parts.count(), 5);
}

// Opening a file as the document: the recorded path and the history.
TEST_F(qocScoreTest, SoundSettingLists) {
  EXPECT_EQ(score->soundSettingList(1), &score->midiSettings);
  EXPECT_EQ(score->soundSettingList(2), &score->builtinSettings);
  EXPECT_EQ(score->soundSettingList(3), nullptr);
  // The clock mode decides only which list is the active one. soundSettingList goes by its
  // argument, so asking for 1 still gives the MIDI list.
  qoaSettings::instance()->clockMode = 2;
  EXPECT_EQ(score->activeSoundSettingList(), &score->builtinSettings);
  EXPECT_EQ(score->soundSettingList(1), &score->midiSettings);
  // Six MIDI settings against two built-in ones: the shown counts come out as 4 and 2, since no
  // more settings can be shown than the list holds.
  for (int i = 0; i < 6; ++i) score->midiSettings.newMidi("GS", 0, i);
  score->builtinSettings.newSu();
  score->builtinSettings.newSu();
  EXPECT_TRUE(score->clampShownSoundSettingCounts());
  EXPECT_EQ(score->shownMidiSettingCount, 4);
  EXPECT_EQ(score->shownBuiltinSettingCount, 2);
  EXPECT_TRUE(score->renumberSoundSettings());
  EXPECT_EQ(score->midiSettings.get(5)->listIndex, 5);
  EXPECT_EQ(score->builtinSettings.get(1)->listIndex, 1);
}

TEST_F(qocScoreTest, BarFromItemsNeedsThePartAndTheBar) {
  ASSERT_TRUE(score->newDocument());
  // The 6 is planted so that the recalculation can be seen. Nothing in bar 2 of the conductor part
  // sets a value, so it has to come back as 0.
  score->getBar(2)->conductorValues[1] = 6;
  EXPECT_TRUE(score->updateBarFromItems(0, 2));
  EXPECT_EQ(score->getBar(2)->conductorValues[1], 0);
  // Valid are parts 0 to 4 and bars 0 to 5. This call names the last bar there is; two of the
  // calls below are each one too far, in the part and in the bar.
  EXPECT_TRUE(score->updateBarFromItems(3, 5));
  EXPECT_FALSE(score->updateBarFromItems(5, 2));
  EXPECT_FALSE(score->updateBarFromItems(1, 6));
  EXPECT_FALSE(score->updateBarFromItems(-1, 0));
}

TEST_F(qocScoreTest, UnusedSlotAnswersZero) {
  EXPECT_EQ(score->unusedValue(5), 0);
}

// Creates and destroys the program-wide score itself, so it runs without the fixture, whose own
// score would be in the way.
TEST(qocScoreGlobal, ProgramWideInstance) {
  EXPECT_TRUE(qocScore::createGlobal());
  qocScore* first = qocScore::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(qocScore::destroyGlobal());
  EXPECT_EQ(qocScore::instance(), nullptr);
}

TEST(qocScoreGlobal, RefreshMarksTheDocumentModified) {
  // A local score and no installed host: the flag is kept in the score itself, and a refresh of an
  // empty score already counts as a change.
  qocScore score;
  EXPECT_EQ(score.modified, 0);
  EXPECT_TRUE(score.refreshAll());
  EXPECT_EQ(score.modified, 1);
}

// The application object as the score sees it: records what it is told.
class RecordingHost : public qocScoreHost {
public:
  bool setDocumentTitle(qoStr path, bool saved) override {
    // Path and saved flag are joined into one text, so a single comparison checks both.
    titles.push_back(std::string(path.text()) + (saved ? " saved" : ""));
    return true;
  }
  bool setModified(bool modified) override {
    marks.push_back(modified);
    return true;
  }
  bool suspendMeters() override {
    calls.push_back("suspend");
    return true;
  }
  bool resumeMeters() override {
    calls.push_back("resume");
    return true;
  }
  std::vector<std::string> titles;
  std::vector<bool> marks;
  // Both meter calls go into one list, so a test can check their order and not only that they
  // came.
  std::vector<std::string> calls;
};

// The first counted bar of the score; -1 without one.
int firstCountedBar(qocScore* score) {
  for (int i = 0; i < score->bars.count(); ++i) {
    if (score->bars.get(i)->kind == 0) return i;
  }
  return -1;
}

TEST_F(qocScoreTest, StandsAloneWithoutTheLayersAbove) {
  // The score library links no application, window, editor or panel: none
  // of them is there to be told anything.
  EXPECT_EQ(qocScoreHost::instance(), nullptr);
  EXPECT_EQ(qocScoreView::instance(), nullptr);
  EXPECT_EQ(qocScoreEditor::instance(), nullptr);
  EXPECT_EQ(qocPartPanelMaker::instance(), nullptr);
  ASSERT_TRUE(score->newDocument());
  qocPartSettings settings;
  settings.kind = 2;
  qocPart* part = score->insertPart(1, settings, nullptr, nullptr);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(score->parts.count(), 6);
  // Making the document and inserting a part may have marked the score already, so the flag is
  // cleared to show that the next call sets it.
  score->modified = 0;
  int bar = firstCountedBar(score);
  ASSERT_GE(bar, 0);
  EXPECT_TRUE(score->setDefaultBarLength(bar));
  EXPECT_EQ(score->modified, 1);  // kept by the score itself
  EXPECT_FALSE(part->showSoundPanel());
  file.answer = true;
  EXPECT_TRUE(score->openFile(nullptr, "C:\\s\\song.qom", 13, 9, 62));
  EXPECT_EQ(score->parts.count(), 1);
  // The file service delivers a score with a single part, and even that last one can be removed.
  EXPECT_TRUE(score->removePart(0));
  EXPECT_TRUE(score->reset());
}

TEST_F(qocScoreTest, TheInstalledHostHearsOfTitleModifiedAndPartChanges) {
  RecordingHost host;
  qocScoreHost::install(&host);
  ASSERT_TRUE(score->newDocument());
  score->modified = 0;
  int bar = firstCountedBar(score);
  ASSERT_GE(bar, 0);
  EXPECT_TRUE(score->setDefaultBarLength(bar));
  EXPECT_EQ(host.marks, std::vector<bool>{true});
  EXPECT_EQ(score->modified, 0);  // the host keeps the flag
  // Removing a part has the host suspend the meters and then resume them. The reverse order, or a
  // missing resume, would fail the comparison below.
  EXPECT_TRUE(score->removePart(2));
  EXPECT_EQ(host.calls, (std::vector<std::string>{"suspend", "resume"}));
  file.answer = true;
  EXPECT_TRUE(score->openFile(nullptr, "C:\\s\\song.qom", 13, 9, 62));
  EXPECT_EQ(host.titles, std::vector<std::string>{"C:\\s\\song.qom saved"});
  // A copy of the score that is not the program's keeps its own flag.
  qocScoreHost::install(nullptr);
}

TEST_F(qocScoreTest, ResetEmptiesTheTitleBlock) {
  ASSERT_TRUE(score->newDocument());
  score->titleBlock.setDefaults();
  score->titleBlock.leftRow.alignment = 2;
  EXPECT_TRUE(score->reset());
  EXPECT_EQ(score->titleBlock.name.length(), 0);
  EXPECT_EQ(score->titleBlock.titleRow.count(), 0);
  EXPECT_EQ(score->titleBlock.rightRow.count(), 0);
  EXPECT_EQ(score->titleBlock.titleRow.alignment, 4);
  EXPECT_EQ(score->titleBlock.leftRow.alignment, 2);  // kept by reset
  EXPECT_EQ(score->titleBlock.height(), 0);
}

// ---- item editing

// A normal part that notes from which bar it was asked to re-analyse.
class EditProbePart : public qocPartNormal {
public:
  // Notes the bar and then runs the base version, so the part keeps its carried state up to date
  // while the test can see from where each analysis started.
  bool propagateCarriedState(int fromBar) override {
    reanalysed.push_back(fromBar);
    return qocPartNormal::propagateCarriedState(fromBar);
  }
  std::vector<int> reanalysed;
};

// A span item whose class length is 20 position units.
class EditSpanItem : public qocItem {
public:
  bool isSpan() const override { return true; }
  // A fixed length with no regard to the font makes the expected end easy to work out: a start at
  // position 10 ends at 30.
  int defaultSpan(qocDrawFontBase*) const override { return 20; }
  // The score puts a clone of the given item into the part. Without this override the clone might
  // not be an EditSpanItem, and its answers about being a span and about its length would not be
  // the ones above.
  qocItem* clone() const override {
    EditSpanItem* copy = new EditSpanItem();
    copy->copyFrom(*this);
    return copy;
  }
};

// The editor as the score sees it: the lyric entries it was told to forget.
class EditForgettingEditor : public qocScoreEditor {
public:
  bool dropSelection() override { return true; }
  bool cancelMarking() override { return true; }
  // Keeps the address for comparison only. The entry is being removed when this is called, so the
  // stored pointer must not be followed afterwards.
  bool forgetLyric(const qocScorePositionBase* entry) override {
    forgotten.push_back(entry);
    return true;
  }
  std::vector<const qocScorePositionBase*> forgotten;
};

// An item of the type made by the factory, at (position, row).
qocItem* editMakeItem(int typeCode, int position = 0, int row = 0) {
  qocItem* item = qocItemFactory::instance()->createByCode(typeCode);
  if (item) {
    item->startPos = position;
    item->startRow = row;
  }
  return item;
}

// The newest entry of the history as a group; none when it is a step.
qocUndoGroup* editLastGroup(qocScore* score) {
  if (score->undo.entries.count() == 0) return nullptr;
  return dynamic_cast<qocUndoGroup*>(score->undo.entries.last());
}

// Replays the steps of a group backwards, as the undo applier does for the
// point-item kinds: added steps are removed, removed steps placed again.
void editUndoGroup(qocScore* score, qocUndoGroup* group) {
  // For a group of kinds {9, 4} this takes the added note out first and then puts the rest back,
  // the reverse of the edit. In the other order the rest would be placed while the note is still
  // in the bar.
  for (int i = group->steps.count() - 1; i >= 0; --i) {
    qocUndoStep* step = group->steps.get(i);
    const qocItem* copy = step->itemBefore;
    // Kind 4 is an added item, taken out by its point. Kinds 5 and 9 are a removed item and a
    // removed measure rest, both put back from the copy in the step. The calls are the quiet
    // variants without undo recording.
    if (step->kind == 4) score->removeItem(step->part, step->bar, copy->startPos, copy->startRow);
    if (step->kind == 5 || step->kind == 9) score->placeItem(step->part, step->bar, copy);
  }
}

std::vector<int> editStepKinds(qocUndoGroup* group) {
  std::vector<int> kinds;
  for (int i = 0; i < group->steps.count(); ++i) kinds.push_back(group->steps.get(i)->kind);
  return kinds;
}

int editCountType(qocPartBar* content, int typeCode) {
  int n = 0;
  for (int i = 0; i < content->items.count(); ++i) {
    if (content->items.get(i)->typeCode == typeCode) ++n;
  }
  return n;
}

// A lyric syllable at (bar, position) on line 0.
qocScorePosition* editMakeLyric(int bar, int position, const char* text) {
  qocScorePosition* entry = new qocScorePosition();
  entry->setText(text);
  entry->startBar = entry->endBar = entry->cursorBar = bar;
  entry->startTick = entry->endTick = entry->cursorTick = position;
  return entry;
}

// The refresh after a file is read tells each measure rest its bar and
// where it ends: at the bar's end, or at a staff signature after it. A
// bar-length change reaches the rests of the bars named only.
TEST_F(qocScoreTest, MeasureRestsLearnTheirBarAndRunToItsEnd) {
  ASSERT_TRUE(score->newDocument());
  qocPart* part = score->getPart(1);
  auto putRest = [&](int bar) {
    qocItemRestMes* rest = dynamic_cast<qocItemRestMes*>(editMakeItem(65));
    // The bar takes over the rest; the pointer is returned only so that the test can read the span
    // values written into it later.
    part->bar(bar)->addItemSorted(rest);
    return rest;
  };
  qocItemRestMes* second = putRest(2);
  qocItemRestMes* third = putRest(3);
  ASSERT_TRUE(second && third);
  part->bar(3)->addItemSorted(editMakeItem(57, 30, 0));  // a clef after the rest
  ASSERT_TRUE(score->updateAllParts());
  EXPECT_EQ(second->barIndex, 2);
  EXPECT_EQ(second->spanStart, 0);
  EXPECT_EQ(second->spanEnd, 50);
  EXPECT_EQ(third->barIndex, 3);
  EXPECT_EQ(third->spanEnd, 30);

  score->bars.get(2)->length = 70;
  score->bars.get(3)->length = 60;
  part->bar(3)->removeItem(part->bar(3)->findItemAt(30, 0));
  // The range names bar 2 alone. Its rest now runs to 70, while the rest in bar 3 keeps 30
  // although the clef that stopped it is gone and its bar is 60 long.
  EXPECT_TRUE(part->applyBarLengthsInRange(score->bars, 2, 2));
  EXPECT_EQ(second->spanEnd, 70);
  EXPECT_EQ(third->spanEnd, 30);
  // A range past both ends is held to the bars there are.
  EXPECT_TRUE(part->applyBarLengthsInRange(score->bars, -4, 40));
  EXPECT_EQ(third->spanEnd, 60);
  // Bars the record list does not reach keep what they had.
  qoPtrList<qocBar*> firstThree;
  // A list of bars 0 to 2 against a range of 0 to 5: the rest in bar 2 follows the new length 40,
  // and the one in bar 3 stays at 60 although its bar now has 45.
  for (int b = 0; b < 3; ++b) firstThree.append(score->bars.get(b));
  score->bars.get(2)->length = 40;
  score->bars.get(3)->length = 45;
  EXPECT_TRUE(part->applyBarLengthsInRange(firstThree, 0, 5));
  EXPECT_EQ(second->spanEnd, 40);
  EXPECT_EQ(third->spanEnd, 60);
}

TEST_F(qocScoreTest, NoteIntoAMeasureRestBarRemovesTheRestInOneUndoGroup) {
  ASSERT_TRUE(score->newDocument());
  qocItem* rest = editMakeItem(65);
  qocItem* note = editMakeItem(67);
  ASSERT_NE(rest, nullptr);
  ASSERT_NE(note, nullptr);
  // The count 3 is a mark: after the undo it shows that the same rest came back and not a fresh
  // one with a default count.
  dynamic_cast<qocItemRestMes*>(rest)->count = 3;
  ASSERT_TRUE(score->placeMeasureRestWithUndo(1, 2, 0, 0, rest));
  score->modified = 0;
  int entriesBefore = score->undo.entries.count();

  // A measure rest and notes do not share a bar, so placing the note first has to take the rest
  // out. The rest was placed beforehand as an edit of its own, which is why entries are compared
  // with the number before this call.
  ASSERT_TRUE(score->placeItemWithUndo(1, 2, 10, -2, note));

  qocPartBar* content = score->getPart(1)->bar(2);
  EXPECT_EQ(content->measureRest(), nullptr);
  ASSERT_EQ(content->items.count(), 1);
  EXPECT_EQ(content->items.get(0)->typeCode, 67);
  EXPECT_EQ(content->items.get(0)->startPos, 10);
  EXPECT_EQ(content->items.get(0)->startRow, -2);
  EXPECT_EQ(score->modified, 1);
  EXPECT_EQ(score->undo.entries.count(), entriesBefore + 1);
  qocUndoGroup* group = editLastGroup(score);
  ASSERT_NE(group, nullptr);
  // The removal of the rest (9) comes before the adding of the note (4). Both lie in one entry of
  // the history, so one undo takes back the whole edit.
  EXPECT_EQ(editStepKinds(group), (std::vector<int>{9, 4}));
  EXPECT_EQ(group->steps.get(0)->itemBefore->typeCode, 65);
  // Back at 0 once the edit is done, so no group is left open to collect later steps.
  EXPECT_EQ(score->undo.grouping, 0);

  editUndoGroup(score, group);
  EXPECT_EQ(editCountType(content, 67), 0);
  qocItemRestMes* back = dynamic_cast<qocItemRestMes*>(content->measureRest());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->count, 3);
  EXPECT_EQ(content->items.count(), 1);
  delete rest;
  delete note;
}

TEST_F(qocScoreTest, RemovingTwoItemsAtOnePointRecordsBothAndUndoRestoresBoth) {
  ASSERT_TRUE(score->newDocument());
  // Two items of different types share position 20 and row 1, the case in which a point does not
  // name a single item.
  qocItem* first = editMakeItem(67, 20, 1);
  qocItem* second = editMakeItem(46, 20, 1);
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(score->placeItem(1, 3, first));
  ASSERT_TRUE(score->placeItem(1, 3, second));
  qocPartBar* content = score->getPart(1)->bar(3);
  ASSERT_EQ(content->items.count(), 2);

  // Removal goes by the point and not by an item, so both items there go. Each gets its own step
  // of kind 5, since one step holds one copy and undo has to bring back both.
  ASSERT_TRUE(score->removeItemWithUndo(1, 3, 20, 1));
  EXPECT_EQ(content->items.count(), 0);
  qocUndoGroup* group = editLastGroup(score);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(editStepKinds(group), (std::vector<int>{5, 5}));

  editUndoGroup(score, group);
  EXPECT_EQ(content->items.count(), 2);
  EXPECT_EQ(editCountType(content, 67), 1);
  EXPECT_EQ(editCountType(content, 46), 1);
  // Nothing there any more: refused by the recording variant, done for the
  // quiet one.
  EXPECT_FALSE(score->removeItemWithUndo(1, 3, 30, 1));
  EXPECT_TRUE(score->removeItem(1, 3, 30, 1));
  delete first;
  delete second;
}

TEST_F(qocScoreTest, ClefsMakeThePartReanalyse) {
  qoaSettings::instance()->noteNameInput = 1;
  ASSERT_TRUE(score->newDocument());
  // The probe takes the place of part 1 and first gets as many bars as the score, because the
  // calls below address its bars by the score's index. The old part is handed back by removeAt and
  // deleted here, and the list takes over the probe.
  EditProbePart* probe = new EditProbePart();
  for (int b = 0; b < score->bars.count(); ++b) probe->appendBar();
  delete score->parts.removeAt(1);
  score->parts.insert(1, probe);
  qocItem* clef = editMakeItem(57, 2, 0);
  ASSERT_NE(clef, nullptr);
  struct Case {
    const char* name;
    int bar;
    bool place;  // else removed
    std::vector<int> expected;
  } cases[] = {
      {"placed in bar 3: from bar 3", 3, true, {3}},
      {"removed in bar 3: from bar 2", 3, false, {2}},
      {"placed in bar 0", 0, true, {0}},
      {"removed in bar 0: none", 0, false, {}},
  };
  // The cases build on each other, as each removal takes out the clef placed just before, so their
  // order must stay. Placing starts the analysis at the clef's own bar, removing at the bar before
  // it: 3 gives 2. A clef removed from bar 0 has no bar before it, and no analysis is asked for.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    probe->reanalysed.clear();
    if (c.place) {
      EXPECT_TRUE(score->placeItemWithUndo(1, c.bar, 2, 0, clef));
    } else {
      EXPECT_TRUE(score->removeItemWithUndo(1, c.bar, 2, 0));
    }
    EXPECT_EQ(probe->reanalysed, c.expected);
  }
  // The quiet variant used by undo never re-analyses.
  ASSERT_TRUE(score->placeItem(1, 3, clef));
  probe->reanalysed.clear();
  EXPECT_TRUE(score->removeItem(1, 3, 2, 0));
  EXPECT_TRUE(probe->reanalysed.empty());
  delete clef;
}

TEST_F(qocScoreTest, MeasureRestCountsAreSharedAcrossParts) {
  ASSERT_TRUE(score->newDocument());
  qocItem* four = editMakeItem(65);
  qocItem* seven = editMakeItem(65);
  // One rest gets its count as text through parameter 1 and the other directly in the field; the
  // text "4" arrives as the count 4, as the checks below show.
  four->setParamText(1, "4");
  dynamic_cast<qocItemRestMes*>(seven)->count = 7;
  EXPECT_EQ(score->measureRestCount(2), 0);
  ASSERT_TRUE(score->placeMeasureRestWithUndo(1, 2, 0, 0, four));
  EXPECT_EQ(editStepKinds(editLastGroup(score)), (std::vector<int>{8}));

  // Bar 2 already has a rest of count 4 in part 1. The new rest gives up its own 7 and takes the
  // 4, because a bar has one count for all parts.
  ASSERT_TRUE(score->placeMeasureRestWithUndo(2, 2, 0, 0, seven));
  qocItemRestMes* placed = dynamic_cast<qocItemRestMes*>(score->getPart(2)->bar(2)->measureRest());
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->count, 4);
  EXPECT_EQ(score->measureRestCount(2), 4);
  qocUndoGroup* group = editLastGroup(score);
  ASSERT_NE(group, nullptr);
  // The group opens with a step for the shared count (24), followed by the placed rest (8). The
  // count step is recorded even though it goes from 4 to 4.
  EXPECT_EQ(editStepKinds(group), (std::vector<int>{24, 8}));
  EXPECT_EQ(group->steps.get(0)->oldValue, 4);
  EXPECT_EQ(group->steps.get(0)->newValue, 4);

  // Writes the count into the rests of both parts at once. Bar 3 holds no rest, so its count is
  // still 0.
  EXPECT_TRUE(score->setMeasureRestCount(2, 9));
  EXPECT_EQ(dynamic_cast<qocItemRestMes*>(score->getPart(1)->bar(2)->measureRest())->count, 9);
  EXPECT_EQ(placed->count, 9);
  EXPECT_EQ(score->measureRestCount(3), 0);
  delete four;
  delete seven;
}

TEST_F(qocScoreTest, MeasureRestClearsTheNotesOfItsBar) {
  ASSERT_TRUE(score->newDocument());
  qocItem* note = editMakeItem(67, 10, 0);
  qocItem* rest = editMakeItem(65);
  ASSERT_TRUE(score->placeItem(1, 2, note));
  ASSERT_TRUE(score->placeMeasureRestWithUndo(1, 2, 0, 0, rest));
  qocPartBar* content = score->getPart(1)->bar(2);
  EXPECT_EQ(editCountType(content, 67), 0);
  // The note is taken out (5) before the rest goes in (8), the counterpart of placing a note into
  // a bar with a rest.
  EXPECT_EQ(editStepKinds(editLastGroup(score)), (std::vector<int>{5, 8}));
  EXPECT_TRUE(score->removeMeasureRestWithUndo(1, 2));
  EXPECT_EQ(content->measureRest(), nullptr);
  EXPECT_EQ(score->undo.entries.last()->kind, 9);
  // The rest is already gone, so a second removal is refused.
  EXPECT_FALSE(score->removeMeasureRestWithUndo(1, 2));
  delete note;
  delete rest;
}

TEST_F(qocScoreTest, SpanItemOfLengthZeroTakesItsDefaultLength) {
  ASSERT_TRUE(score->newDocument());
  EditSpanItem span;
  struct Case {
    const char* name;
    int length;
    int endBar, endPos;
  } cases[] = {
      {"length 0: the class's 20", 0, 1, 30},
      {"length 45 into the next bar", 45, 2, 5},
      {"past the end: the last counted position", 1000, 4, 49},
  };
  // The length runs on through counted bars of 50. From position 10 in bar 1, 20 more gives 30 in
  // the same bar; 45 more gives 55, which is position 5 in bar 2; and 1000 is held at position 49
  // of bar 4, the last counted bar.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qocPart* part = score->getPart(1);
    int before = part->spanItems.count();
    ASSERT_TRUE(score->placeSpanItemWithUndo(1, 1, 10, 3, c.length, 2, &span));
    ASSERT_EQ(part->spanItems.count(), before + 1);
    qocItem* placed = part->spanItems.last();
    EXPECT_EQ(placed->startBar, 1);
    EXPECT_EQ(placed->startPos, 10);
    EXPECT_EQ(placed->endBar, c.endBar);
    EXPECT_EQ(placed->endPos, c.endPos);
    // Starting row 3 plus the 2 rows of span.
    EXPECT_EQ(placed->endRow, 5);
    EXPECT_EQ(placed->spanRows, 2);
    // The holder points to the span item placed last. After the removal below it has to be null,
    // so that it does not keep the address of an item that is gone.
    EXPECT_EQ(qocSpanHolder::instance()->item, placed);
    qocUndoStep* step = score->undo.entries.last();
    EXPECT_EQ(step->kind, 10);
    EXPECT_EQ(step->spanSerial, placed->serial);
  }
  qocItem* last = score->getPart(1)->spanItems.last();
  // Read before the removal, because the item must not be touched after it; the serial then still
  // serves to show that the part no longer finds it.
  int serial = last->serial;
  EXPECT_TRUE(score->removeSpanItemWithUndo(1, serial));
  EXPECT_EQ(qocSpanHolder::instance()->item, nullptr);
  EXPECT_EQ(score->undo.entries.last()->kind, 11);
  EXPECT_EQ(score->getPart(1)->findSpanItem(serial), nullptr);
  EXPECT_TRUE(score->removeSpanItemWithUndo(1, serial));  // nothing to do
  // A serial that is not found counts as done, but a part that does not exist is refused.
  EXPECT_FALSE(score->removeSpanItemWithUndo(9, serial));
}

TEST_F(qocScoreTest, LyricsOnAPartWhoseLyricsAreOffAreRefused) {
  ASSERT_TRUE(score->newDocument());
  qocPart* part = score->getPart(1);
  part->showLyrics = 0;
  qocScorePosition* entry = editMakeLyric(0, 0, "ら");
  // Taken before the refused calls, to show that none of them leaves an entry in the history.
  int entries = score->undo.entries.count();
  EXPECT_EQ(score->placeLyricWithUndo(1, 2, 12, 0, entry), nullptr);
  EXPECT_EQ(score->replaceLyricWithUndo(1, 2, 12, 0, entry), nullptr);
  EXPECT_EQ(score->toggleLyric(1, 2, 12, 0, entry, true), nullptr);
  EXPECT_EQ(part->bar(2)->lyrics.count(), 0);
  EXPECT_EQ(score->undo.entries.count(), entries);

  // The quiet variant does not look at the flag.
  ASSERT_NE(score->placeLyric(1, 2, entry), nullptr);
  // The entry was placed at its own position 0, row 0, and the removal names just that point, so
  // the refusal comes from the flag and not from a missed entry.
  EXPECT_FALSE(score->removeLyricWithUndo(1, 2, 0, 0));
  EXPECT_EQ(part->bar(2)->lyrics.count(), 1);

  part->showLyrics = 1;
  // The entry was made for bar 0, position 0. The point given in the call wins: start, end and
  // cursor of the placed copy move to bar 2, and it starts at position 12 on row 1.
  qocScorePositionBase* placed = score->placeLyricWithUndo(1, 2, 12, 1, entry);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->startBar, 2);
  EXPECT_EQ(placed->endBar, 2);
  EXPECT_EQ(placed->cursorBar, 2);
  EXPECT_EQ(placed->startTick, 12);
  EXPECT_EQ(placed->row, 1);
  EXPECT_EQ(score->undo.entries.last()->kind, 15);
  delete entry;
}

TEST_F(qocScoreTest, RemovingALyricDetachesTheEntryReachingIntoIt) {
  ASSERT_TRUE(score->newDocument());
  EditForgettingEditor editor;
  qocScoreEditor::install(&editor);
  qocPart* part = score->getPart(1);
  part->showLyrics = 1;
  qocScorePosition* a = editMakeLyric(2, 0, "あ");
  qocScorePosition* b = editMakeLyric(2, 20, "い");
  qocScorePositionBase* reaching = score->placeLyric(1, 2, a);
  qocScorePositionBase* target = score->placeLyric(1, 2, b);
  ASSERT_NE(reaching, nullptr);
  ASSERT_NE(target, nullptr);
  // Moves the end of the first syllable from its own position 0 onto the second one at 20, so that
  // the two are linked before the removal.
  reaching->endTick = 20;  // its start side lies on the other's anchor
  reaching->endIndex = 1;

  // Taking out the syllable at 20 also pulls the end of the first one back from 20 to its own
  // position 0. Without that it would go on reaching to an entry that no longer exists.
  ASSERT_TRUE(score->removeLyricWithUndo(1, 2, 20, 0));
  EXPECT_EQ(part->bar(2)->lyrics.count(), 1);
  EXPECT_EQ(reaching->endTick, 0);
  // The editor is told which entry goes, so that it can drop its own pointer to it. Only the
  // addresses are compared, as the entry is gone by now.
  EXPECT_EQ(editor.forgotten, std::vector<const qocScorePositionBase*>{target});
  qocUndoGroup* group = editLastGroup(score);
  ASSERT_NE(group, nullptr);
  // The change of the reaching entry (17) comes before the removal (16). Step 17 holds the end as
  // it was, bar 2, position 20, index 1, and as it became, position 0, so the link can be
  // restored.
  EXPECT_EQ(editStepKinds(group), (std::vector<int>{17, 16}));
  qocUndoStep* side = group->steps.get(0);
  EXPECT_EQ(side->part, 1);
  EXPECT_EQ(side->rangeBBefore.bar, 2);
  EXPECT_EQ(side->rangeBBefore.position, 20);
  EXPECT_EQ(side->rangeBBefore.value, 1);
  EXPECT_EQ(side->rangeBAfter.position, 0);

  // Undoing the start-side step puts it back.
  EXPECT_TRUE(score->setLyricStartSide(1, 2, 0, 0, side->rangeABefore, side->rangeBBefore));
  EXPECT_EQ(reaching->endTick, 20);
  EXPECT_EQ(reaching->endIndex, 1);
  EXPECT_TRUE(score->removeLyric(1, 2, 40, 0));  // nothing there
  qocScoreEditor::install(nullptr);
  delete a;
  delete b;
}

TEST_F(qocScoreTest, ItemChangeIsRecordedOnlyWithAKeptCopy) {
  ASSERT_TRUE(score->newDocument());
  qocItem* note = editMakeItem(67, 10, 2);
  ASSERT_TRUE(score->placeItem(1, 2, note));
  qocItem* placed = score->findItemAt(1, 2, 10, 2);
  ASSERT_NE(placed, nullptr);
  EXPECT_FALSE(score->holdItemCopy(nullptr));

  // Nothing kept: nothing to undo to, so nothing is recorded.
  int entries = score->undo.entries.count();
  EXPECT_FALSE(score->recordItemChange(1, 2, placed));
  EXPECT_EQ(score->undo.entries.count(), entries);

  // The copy held here is the state before the change. Recording uses it up as the step's
  // itemBefore and leaves heldItem null, so each change to be recorded needs a new copy held
  // first.
  ASSERT_TRUE(score->holdItemCopy(placed));
  ASSERT_TRUE(score->recordItemChange(1, 2, placed));
  qocUndoStep* step = score->undo.entries.last();
  EXPECT_EQ(step->kind, 2);
  EXPECT_NE(step->itemBefore, nullptr);
  ASSERT_NE(step->itemAfter, nullptr);
  // The step's point has the position in x and the row in y.
  EXPECT_EQ(step->point.x, 10);
  EXPECT_EQ(step->point.y, 2);
  EXPECT_EQ(score->heldItem, nullptr);
  // A new copy is held so that the refusal below comes from part 9, which does not exist, and not
  // from a missing copy.
  ASSERT_TRUE(score->holdItemCopy(placed));
  EXPECT_FALSE(score->recordItemChange(9, 2, placed));
  delete note;
}

TEST_F(qocScoreTest, PlaceItemWithoutAnItemLogsAndChangesNothing) {
  ASSERT_TRUE(score->newDocument());
  // The log is opened anew, so the one message expected can only come from the call with the null
  // item.
  traceOpen(logPath.c_str());
  EXPECT_FALSE(score->placeItem(1, 2, nullptr));
  EXPECT_EQ(logMessages(), std::vector<std::string>{"E:qocScore:2411"});
  EXPECT_EQ(score->getPart(1)->bar(2)->items.count(), 0);
  qocItem* note = editMakeItem(67);
  EXPECT_FALSE(score->placeItem(1, 99, note));
  EXPECT_FALSE(score->placeItemWithUndo(7, 2, 0, 0, note));
  EXPECT_EQ(score->findItemAt(1, 99, 0, 0), nullptr);
  EXPECT_TRUE(score->applyEdit(42, 1, 2, 0, 0, note));
  // Edit kind 3 places the item at the position given in the call, 4, and not at the 0 the item
  // was made with.
  EXPECT_TRUE(score->applyEdit(3, 1, 2, 4, 0, note));
  EXPECT_NE(score->findItemAt(1, 2, 4, 0), nullptr);
  delete note;
}

}  // namespace
