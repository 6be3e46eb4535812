/*
 * Checks the pitched part, above all its transposing. transposeItems takes a key segment, moves
 * the notes by the letter distance between the old and the new tonic, respells accidentals and
 * puts the new key into the key items, while rests, clefs and signatures stay on their rows. Other
 * tests send settings out through writeSettings and back through applySettings, and follow sound
 * calls to the part's own sound and its variations. Items need the global factory, and instrument
 * choices are applied with a global score in place.
 */
#include <gtest/gtest.h>

#include "qocInstChoice.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocItemPartKey.h"
#include "qocKeySegment.h"
#include "qocPartBar.h"
#include "qocPartNormal.h"
#include "qocPartSettings.h"
#include "qocPartSoundList.h"
#include "qocPartSoundMidi.h"
#include "qocScore.h"
#include "qocTransNote.h"
#include "qocVariation.h"
#include "qocVariationSettings.h"

namespace {

class qocPartNormalTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(qocItemFactory::createGlobal()); }
  void TearDown() override { qocItemFactory::destroyGlobal(); }

  qocItem* make(const char* text, int row) {
    qocItem* item = qocItemFactory::instance()->createFromText(text);
    EXPECT_NE(item, nullptr) << text;
    // EXPECT_NE records a failure but carries on, so the null check is still needed before the row
    // is written.
    if (item) item->startRow = row;
    return item;
  }
};

// A clef that answers its kind as parameter 1.
class TestClef : public qocItem {
public:
  TestClef(int kind, int row) : kind(kind) {
    typeCode = 57;
    startRow = row;
  }
  int param(int number) const override { return number == 1 ? kind : 0; }
  int kind;
};

// A setting whose readiness the test sets.
class ReadySound : public qocPartSound {
public:
  explicit ReadySound(bool midi) : midi(midi) { kind = midi ? 1 : 2; }
  // Both conditions count: the MIDI choice made at construction, and the ready value the test sets
  // later.
  bool isMidiReady() const override { return midi && isReady(); }
  bool midi;
};

TEST_F(qocPartNormalTest, TranspositionTextNamesThePitch) {
  qocPartNormal part;
  const struct {
    int semitones;
    const char* text;
  } cases[] = {{0, ""},         {12, ""},         {-24, ""},        {-2, "in B♭"},
               {10, "in B♭"},   {1, "in D♭"},     {3, "in E♭"},     {-5, "in G"},
               {7, "in G"},     {-3, "in A"},     {6, "in G♭"},     {11, "in B"}};
  // Whole octaves drop out first, so -2 and 10 both name B flat, and 12 and -24 give no text. The
  // black keys listed, 1, 3, 6 and 10, are spelled with flats.
  for (const auto& c : cases) EXPECT_EQ(part.transpositionText(c.semitones), c.text) << c.semitones;
}

TEST_F(qocPartNormalTest, KeyTables) {
  qocPartNormal part;
  // Keys run from -7 (seven flats) to 7 (seven sharps) and letters from C = 0 to B = 6. Each step
  // along the keys is a fifth, four letters up modulo 7: key 2 gives 8 - 7 = 1, D, and key -1
  // gives -4 + 7 = 3, F.
  const int letters[15] = {0, 4, 1, 5, 2, 6, 3, 0, 4, 1, 5, 2, 6, 3, 0};
  // The tonic itself is flat from key -7 to -2, natural from -1 to 5 and sharp for 6 and 7.
  const int alterations[15] = {-1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 1, 1};
  for (int k = -7; k <= 7; ++k) {
    EXPECT_EQ(part.tonicLetter(k), letters[k + 7]) << k;
    EXPECT_EQ(part.tonicAlteration(k), alterations[k + 7]) << k;
  }
  const struct {
    int from, to, direction, steps;
  } cases[] = {{0, 2, 1, 1},   {2, 0, 1, 6},  {2, 0, -1, -1}, {0, -1, -1, -4}, {0, -1, 1, 3},
               {0, 2, 0, 0},   {-7, 7, 1, 0}, {3, -4, -1, 0}, {1, -3, 1, 5},   {6, 0, -1, -3}};
  // The steps are the difference of the tonic letters, brought to the sign of the direction by
  // adding or taking away 7. D up to C is 0 - 1 + 7 = 6, and C down to F is 3 - 0 - 7 = -4. Equal
  // letters give 0, as A to A flat does, and so does direction 0.
  for (const auto& c : cases) {
    EXPECT_EQ(part.stepsBetweenKeys(c.from, c.to, c.direction), c.steps)
        << c.from << " " << c.to << " " << c.direction;
  }
}

TEST_F(qocPartNormalTest, TransposingToTheSameKeyMovesAnOctave) {
  qocPartNormal part;
  qocKeySegment segment;
  qocItem* note = make("note", 3);
  qocItem* stroke = make("note\thead=normal.st", 0);
  qocItem* rest = make("rest", 0);
  qocItem* measureRest = make("rest.mes", 0);
  qocItem* sig = make("sig.44", 0);
  qocItem* clef = new TestClef(1, 1);
  qocItemPartKey* key = dynamic_cast<qocItemPartKey*>(make("part.key", 0));
  ASSERT_NE(key, nullptr);
  qocItem* items[] = {clef, sig, key, note, stroke, rest, measureRest};
  for (qocItem* item : items) segment.items.append(item);
  segment.clefOffset = 4;
  segment.direction = 1;
  // The returned row is where C lies, six below the row of this clef: 1 + 6 = 7. It depends on the
  // clef and not on how far the notes move, so it stays 7 when direction is 0.
  EXPECT_EQ(part.transposeItems(segment), 7);  // treble clef on row 1: C on row 7
  // Rows count downwards, so moving up makes them smaller; an octave is seven rows, from 3 to -4.
  EXPECT_EQ(note->startRow, 3 - 7);
  // A note with the head normal.st keeps its row, like the rests.
  EXPECT_EQ(stroke->startRow, 0);
  EXPECT_EQ(rest->startRow, 0);
  EXPECT_EQ(measureRest->startRow, 0);
  EXPECT_EQ(sig->startRow, 0);
  EXPECT_EQ(clef->startRow, 1);
  EXPECT_EQ(key->orgKey, 0);
  segment.direction = -1;
  part.transposeItems(segment);
  EXPECT_EQ(note->startRow, 3);
  // No direction: nothing moves.
  segment.direction = 0;
  EXPECT_EQ(part.transposeItems(segment), 7);
  EXPECT_EQ(note->startRow, 3);
  for (qocItem* item : items) delete item;
}

TEST_F(qocPartNormalTest, TransposingByStepsBetweenKeys) {
  qocPartNormal part;
  const struct {
    // The row moves against the letter steps: C up to F is three letters, so the row falls by 3,
    // while C down to F is four letters and the row grows by 4. When the letter stays, the
    // direction decides: C sharp lies above C, so going down to it needs a whole octave of rows.
    int oldKey, newKey, direction, rowMove;
  } cases[] = {
      {0, 7, 1, 0},    // C to C sharp: the tonic letter stays
      {0, -7, -1, 0},  // C to C flat
      {0, 7, -1, 7},   // C down to C sharp: a seventh and a semitone down
      {0, 2, 1, -1},   // C up to D
      {2, 0, -1, 1},   // D down to C
      {0, -1, -1, 4},  // C down to F
      {0, -1, 1, -3},  // C up to F
      {-2, 2, 1, -2},  // B flat up to D: a third
  };
  for (const auto& c : cases) {
    qocKeySegment segment;
    qocItem* note = make("note", 0);
    qocItemPartKey* key = dynamic_cast<qocItemPartKey*>(make("part.key", 0));
    segment.items.append(key);
    segment.items.append(note);
    segment.oldKey = c.oldKey;
    segment.newKey = c.newKey;
    segment.direction = c.direction;
    part.transposeItems(segment);
    EXPECT_EQ(note->startRow, c.rowMove) << c.oldKey << " " << c.newKey << " " << c.direction;
    // The key item takes the new key itself, not a sum with what it held.
    EXPECT_EQ(key->orgKey, c.newKey);
    delete note;
    delete key;
  }
}

TEST_F(qocPartNormalTest, AccidentalsAreRespelledInTheNewKey) {
  qocPartNormal part;
  qocKeySegment segment;
  qocItem* clef = new TestClef(1, 0);  // C on row 6
  qocItem* fNatural = make("note.key\ttrans=0", 3);
  qocItem* fNote = make("note", 3);
  qocItem* bFlat = make("note.key\ttrans=-1", 0);
  qocItem* bNote = make("note", 0);
  // Kept out of the segment, so it stays on row 0 while bFlat and bNote move to row -1; that makes
  // it a note of another row in the list below.
  qocItem* other = make("note", 0);
  qocItem* items[] = {clef, fNatural, fNote, bFlat, bNote};
  for (qocItem* item : items) segment.items.append(item);
  segment.oldKey = 0;
  segment.newKey = 2;
  segment.direction = 1;
  EXPECT_EQ(part.transposeItems(segment), 6);
  // C major up to D major: F natural becomes G natural, B flat C natural.
  EXPECT_EQ(fNatural->startRow, 2);
  EXPECT_EQ(fNatural->param(1), 0);
  EXPECT_EQ(fNote->startRow, 2);
  EXPECT_EQ(bFlat->startRow, -1);
  // The alteration is worked out from the scale step. B flat lies a semitone below the seventh
  // step of C major; the seventh step of D major is C sharp, and a semitone below that is C
  // natural, so -1 becomes 0.
  EXPECT_EQ(bFlat->param(1), 0);
  EXPECT_EQ(bNote->startRow, -1);
  // The records follow only the notes of their own row up to the next
  // accidental.
  qoPtrList<qocItem*> list;
  list.append(bFlat);
  list.append(other);
  list.append(bNote);
  qoPtrList<qocTransNote*> records;
  part.buildAccidentalRecords(records, list, 6, 2);
  ASSERT_EQ(records.count(), 1);
  ASSERT_EQ(records.get(0)->followers.count(), 1);
  EXPECT_EQ(records.get(0)->followers.get(0), bNote);
  // This is the row of C passed in as 6, the same one transposeItems returned above.
  EXPECT_EQ(records.get(0)->refRow, 6);
  delete other;
  for (qocItem* item : items) delete item;
  // The items are already deleted at this point, so releasing the records must not touch the notes
  // they point to.
  part.deleteAccidentalRecords(records);
  EXPECT_EQ(records.count(), 0);
}

TEST_F(qocPartNormalTest, KeyTransposeValueByKind) {
  qocPartNormal part;
  qocItemPartKey* key = dynamic_cast<qocItemPartKey*>(make("part.key", 0));
  EXPECT_EQ(part.keyTransposeValue(key, 0, 2, 0, 0), 2);
  EXPECT_EQ(key->key, 2);  // kind 0 moves the transposed key (mode 1)
  EXPECT_EQ(part.keyTransposeValue(key, 0, 0, 0, 1), 2);
  // A semitone is seven fifths, so 0 + 7 = 7, and less twelve that is -5. The count starts from 0
  // and not from the 2 the item already holds.
  EXPECT_EQ(part.keyTransposeValue(key, 0, 1, 0, 2), -5);  // seven sharps wrap to five flats
  // Seven semitones are 7 * 7 = 49 fifths; without the four full rounds of twelve, 1 is left.
  EXPECT_EQ(part.keyTransposeValue(key, 0, 7, 0, 2), 1);
  EXPECT_EQ(key->key, 2);
  // Kind 3 gives 0 whatever the semitones, as does a null key.
  EXPECT_EQ(part.keyTransposeValue(key, 0, 7, 0, 3), 0);
  EXPECT_EQ(part.keyTransposeValue(nullptr, 0, 7, 0, 0), 0);
  delete key;
}

TEST_F(qocPartNormalTest, SetKeyOfItemsByKind) {
  qocPartNormal part;
  qocItemPartKey* key = dynamic_cast<qocItemPartKey*>(make("part.key", 0));
  qocItem* note = make("note", 1);
  qoPtrList<qocItem*> items;
  items.append(key);
  items.append(note);
  // The part has a key item of its own, which has to follow the keys set in the list.
  qocItemPartKey* own = dynamic_cast<qocItemPartKey*>(part.partKey);
  EXPECT_FALSE(part.setKeyOfItems(items, 0, 1, 2, 0));
  // Kind 1 gives orgKey and key the same value, here -2. Kind 2 below keeps them apart: orgKey is
  // the 1 passed in and only key is shifted, to -1.
  EXPECT_TRUE(part.setKeyOfItems(items, 0, 1, 2, 1));
  EXPECT_EQ(key->orgKey, -2);
  EXPECT_EQ(key->key, -2);
  EXPECT_EQ(own->orgKey, -2);
  EXPECT_TRUE(part.setKeyOfItems(items, 1, 1, 2, 2));
  EXPECT_EQ(key->orgKey, 1);
  EXPECT_EQ(key->key, -1);
  EXPECT_EQ(own->key, -1);
  // Setting a key does not transpose, so the note keeps its row.
  EXPECT_EQ(note->startRow, 1);
  delete key;
  delete note;
}

TEST_F(qocPartNormalTest, SettingsRoundTripWithVariations) {
  qocPartNormal part;
  part.name = "Violin";
  part.shortName = "Vn.";
  part.clefCode = 1;
  part.clefPosition = 2;
  part.setStaffKind(3);
  part.ledgerAbove = 5;
  part.showLyrics = 1;
  part.lyricLines = 2;
  part.ownDynamics = 1;
  part.setTransposition(-3);
  part.setChordOctave(1);
  qocVariation* v = new qocVariation();
  v->partVariation = "pizz";
  v->noteHead = 3;
  v->decoration = 2;
  v->soundVariation = "short";
  part.variations.add(v);
  qocPartSettings settings;
  ASSERT_TRUE(part.writeSettings(settings));
  EXPECT_EQ(settings.kind, 2);
  // The drum part falls back to 129 in this case; a normal part leaves 0.
  EXPECT_EQ(settings.instrumentCode, 0);  // no code and no sound
  EXPECT_EQ(settings.transposition, -3);
  EXPECT_EQ(settings.staffKind, 3);
  ASSERT_EQ(settings.variations.count(), 1);
  EXPECT_EQ(settings.variations.at(0)->name, "pizz");
  EXPECT_EQ(settings.variations.at(0)->firstValue, 3);
  EXPECT_EQ(settings.variations.at(0)->secondValue, 2);
  EXPECT_EQ(settings.variations.at(0)->soundVariationName, "short");
  part.instrumentCode = 41;
  // This fills the same settings a second time. The copy below still receives one variation, so
  // entries must not pile up from one call to the next.
  part.writeSettings(settings);
  EXPECT_EQ(settings.instrumentCode, 41);

  qocPartNormal copy;
  ASSERT_TRUE(copy.applySettings(settings, nullptr));
  EXPECT_EQ(copy.name, "Violin");
  EXPECT_EQ(copy.shortName, "Vn.");
  EXPECT_EQ(copy.clefPosition, 2);
  // lineCode follows from staffKind, which was set to 3, and is not a setting of its own.
  EXPECT_EQ(copy.lineCode, 2);
  EXPECT_EQ(copy.ledgerAbove, 5);
  EXPECT_EQ(copy.lyricLineCount(), 2);
  EXPECT_EQ(copy.ownDynamics, 1);
  EXPECT_EQ(copy.transposition(), -3);
  EXPECT_EQ(copy.chordOctave(), 1);
  EXPECT_EQ(copy.instrumentCode, 41);
  ASSERT_EQ(copy.variations.count(), 1);
  EXPECT_EQ(copy.variations.at(0)->partVariation, "pizz");
  EXPECT_EQ(copy.variations.at(0)->decoration, 2);
}

TEST_F(qocPartNormalTest, DrumSettingsAreRefused) {
  qocPartSettings settings;
  settings.kind = 3;
  settings.name = "Drums";
  settings.transposition = 5;
  qocPartNormal part;
  part.name = "Horn";
  part.variations.add(new qocVariation());
  // Name, transposition and variations all have to survive, so the kind must be tested before the
  // first value is taken over.
  EXPECT_FALSE(part.applySettings(settings, nullptr));
  EXPECT_EQ(part.name, "Horn");
  EXPECT_EQ(part.transposition(), 0);
  EXPECT_EQ(part.variations.count(), 1);
}

TEST_F(qocPartNormalTest, SoundForwardingCoversTheVariations) {
  qocPartNormal part;
  part.variations.add(new qocVariation());
  part.variations.add(new qocVariation());
  // The kind picks which setting of a sound is the active one, so it is set on the part and its
  // variations before settings are attached.
  part.setSoundKind(1);
  EXPECT_EQ(part.sound.kind, 1);
  EXPECT_EQ(part.variations.at(1)->sound.kind, 1);
  qoPtrList<qocPartSoundRef*> refs;
  part.collectSoundRefs(refs);
  // The part's own sound comes first, then one for each of the two variations.
  ASSERT_EQ(refs.count(), 3);
  EXPECT_EQ(refs.get(0), &part.sound);
  // These live on the stack, so the part may point to them but must never delete them.
  ReadySound own(true);
  ReadySound second(true);
  part.setActiveSound(&own);
  part.variations.at(1)->sound.setActiveSetting(&second);
  qoPtrList<qocPartSound*> active;
  part.collectActiveSounds(active);
  // Variation 0 has no setting and is passed over, so its neighbour comes right after the part's
  // own.
  ASSERT_EQ(active.count(), 2);
  EXPECT_EQ(active.get(1), &second);
  // Both active settings are still unready. Being active is enough for collectActiveSounds, but an
  // entry also has to be ready, which is why the count rises to 1 once second is.
  EXPECT_EQ(part.soundEntryCount(), 0);
  EXPECT_FALSE(part.needsSetup());
  second.ready = 1;
  EXPECT_EQ(part.soundEntryCount(), 1);
  EXPECT_TRUE(part.needsSetup());
  part.resetSound();
  EXPECT_EQ(part.activeSound(), nullptr);
  EXPECT_EQ(part.variations.at(1)->sound.activeSetting(), nullptr);
}

TEST_F(qocPartNormalTest, MissingSettingsAreDropped) {
  qocPartSoundList midiList;
  qocPartSoundList builtinList;
  qocPartSound* kept = midiList.newMidi("SC-88", 0, 0);
  qocPartSoundMidi stray;
  ReadySound builtin(false);
  qocPartNormal part;
  part.setSoundSettings(kept, &builtin);
  // A setting survives only when it is in the list for its kind. kept was made by midiList and
  // stays; builtin was never put into builtinList, so its pointer is cleared.
  part.dropMissingSounds(&midiList, &builtinList);
  EXPECT_EQ(part.sound.midiSetting, kept);
  EXPECT_EQ(part.sound.suSetting, nullptr);
  part.setSoundSettings(&stray, nullptr);
  part.dropMissingSounds(&midiList, nullptr);
  EXPECT_EQ(part.sound.midiSetting, nullptr);
  part.sound.setKind(1);
  part.setSoundSettings(kept, &builtin);
  // Only the setting of the current output goes; the other one stays attached for when the output
  // changes.
  part.clearOutputKindSound();  // without settings the output is the MIDI modules
  EXPECT_EQ(part.sound.midiSetting, nullptr);
  EXPECT_EQ(part.sound.suSetting, &builtin);
}

TEST_F(qocPartNormalTest, ChosenInstrumentsBecomeScoreSettings) {
  ASSERT_TRUE(qocScore::createGlobal());
  qocScore* score = qocScore::instance();
  // A setting that is already there shifts the new ones to index 1 and 2, so a mix-up between
  // variation and list index would show.
  score->midiSettings.newMidi("SC-88", 0, 0);
  qocPartSettings settings;
  settings.kind = 2;
  for (const char* name : {"normal", "mute", "pizz"}) {
    qocVariationSettings* entry = new qocVariationSettings();
    entry->name = name;
    // Only "mute" gets code 0, and without a code no setting is made for it.
    entry->instrumentCode = name[0] == 'm' ? 0 : 41;
    settings.variations.append(entry);
  }
  qocInstChoice choice;
  choice.moduleName = "SC-88";
  qocPartNormal part;
  part.setSoundKind(1);
  ASSERT_TRUE(part.applySettings(settings, &choice));
  ASSERT_EQ(part.variations.count(), 3);
  ASSERT_EQ(score->midiSettings.count(), 3);
  EXPECT_EQ(part.variations.at(0)->sound.activeSetting(), score->midiSettings.get(1));
  EXPECT_EQ(part.variations.at(1)->sound.activeSetting(), nullptr);
  EXPECT_EQ(part.variations.at(2)->sound.activeSetting(), score->midiSettings.get(2));
  EXPECT_EQ(score->midiSettings.get(2)->name, "pizz");
  EXPECT_EQ(dynamic_cast<qocPartSoundMidi*>(score->midiSettings.get(2))->moduleRef.name, "SC-88");
  // A choice of another kind makes no settings.
  choice.kind = 3;
  // The variations are built afresh from the settings, so the sounds bound by the first choice are
  // gone and nothing replaces them; the score keeps its three settings.
  ASSERT_TRUE(part.applySettings(settings, &choice));
  EXPECT_EQ(score->midiSettings.count(), 3);
  EXPECT_EQ(part.variations.at(0)->sound.activeSetting(), nullptr);
  qocScore::destroyGlobal();
}

TEST_F(qocPartNormalTest, PanelWithoutAMainWindow) {
  qocPartNormal part;
  // Binding needs no window and sets panel.part, while showing the panel fails without one.
  EXPECT_TRUE(part.bindSoundPanel());
  EXPECT_EQ(part.panel.part, &part);
  EXPECT_FALSE(part.showSoundPanel());
  EXPECT_FALSE(part.soundPanelShown());
  EXPECT_FALSE(part.soundPanelExtra());
  EXPECT_TRUE(part.refreshSoundPanel());
  part.meter.noteOn(60, 127);
  part.variations.add(new qocVariation());
  part.variations.at(0)->level.noteOn(60, 100);
  // The reset has to reach the part's own meter and the level of its variation; both were given a
  // note first.
  EXPECT_TRUE(part.resetLevels());
  EXPECT_EQ(part.meter.level, 0.0);
  EXPECT_EQ(part.variations.at(0)->level.level, 0.0);
}

TEST_F(qocPartNormalTest, CloneCopiesTheVariations) {
  qocPartNormal part;
  part.setChordOctave(2);
  qocVariation* v = new qocVariation();
  v->partVariation = "mute";
  part.variations.add(v);
  qocPart* copy = part.clone();
  qocPartNormal* normal = dynamic_cast<qocPartNormal*>(copy);
  ASSERT_NE(normal, nullptr);
  EXPECT_EQ(normal->chordOctave(), 2);
  ASSERT_EQ(normal->variations.count(), 1);
  // The variation must be a new object: with a shared pointer, deleting the copy would pull it
  // from under the original.
  EXPECT_NE(normal->variations.at(0), v);
  EXPECT_EQ(normal->variations.at(0)->partVariation, "mute");
  delete copy;
}

}  // namespace
