/*
 * Checks the sound attached to a part in three ways: tables of calls on the plain base class,
 * range tests on its numbered common values, and note counting seen through a recording subclass.
 * The base's key audition, counted notes and release all end in the virtual note-on and note-off,
 * so the subclass's two lists show exactly what was sent and in what order. Counting keeps a
 * number per note beside a running total, and the tests compare the two because a release empties
 * both. The last tests change counts during a release and from two threads at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "qocInstChoice.h"
#include "qocPartSound.h"

namespace {

// A kind that sounds nothing but keeps every note on and off it is asked
// for, and names its instrument when given a name.
class LoggedSound : public qocPartSound {
public:
  // A kind other than the base's 0, so that this object counts as a real kind of sound.
  LoggedSound() { kind = 2; }
  // Answers true where the base answers false, so keyNoteOn and countedNoteOn, which end here, can
  // report success. The velocity is kept only for the latest call, while the notes pile up in
  // order.
  bool noteOnVariation(int note, int velocity, int variation) override {
    ons.push_back(note);
    lastVelocity = velocity;
    lastVariation = variation;
    return true;
  }
  bool noteOff(int note, int velocity) override {
    offs.push_back(note);
    lastVelocity = velocity;
    // Runs in the middle of a release, after the note has been logged. A test can use it to change
    // the counts at a moment that real threads would hit only by chance.
    if (onNoteOff) onNoteOff(note);
    return true;
  }
  bool displayName(qoStr& out) const override {
    out = shown;
    return true;
  }
  std::vector<int> ons;
  std::vector<int> offs;
  // Starts at -1 because 0 is a real velocity: a release sends its note-offs with 0, and a test
  // must be able to tell that from no call at all.
  int lastVelocity = -1;
  int lastVariation = -1;
  qoStr shown = qoStr("");
  std::function<void(int)> onNoteOff;
};

// Adds up the per-note counts without looking at noteCountTotal. The two are separate fields, so a
// test that wants to prove they agree has to check both.
int countedSum(const qocPartSound& s) {
  int sum = 0;
  for (int n = 0; n < 128; ++n) sum += s.noteCounts[n];
  return sum;
}

// Every operation a kind replaces gives the base's answer in the base.
TEST(qocPartSound, BaseAnswersOfTheKindOperations) {
  qocPartSound base;
  qocPartSound other;
  // Each row squeezes its answer into an int: pointers become a null test and the real-valued
  // level becomes a comparison with 0.0, which is why that row expects 1. The other rows that do
  // not expect 0 are the setters and resets the base accepts, the program number, which starts at
  // 1, and the variation search, which gives -1 when nothing matches.
  const struct {
    const char* name;
    std::function<int(qocPartSound&)> call;
    int expected;
  } cases[] = {
      {"clone", [](qocPartSound& s) { return s.clone() != nullptr; }, 0},
      {"isAssigned", [](qocPartSound& s) { return s.isAssigned(); }, 0},
      {"isReady", [](qocPartSound& s) { return s.isReady(); }, 0},
      {"hasInstrument", [](qocPartSound& s) { return s.hasInstrument(); }, 0},
      {"activate", [](qocPartSound& s) { return s.activate(); }, 0},
      {"deactivate", [](qocPartSound& s) { return s.deactivate(); }, 0},
      {"moduleSlot", [](qocPartSound& s) { return s.moduleSlot() != nullptr; }, 0},
      {"moduleRemoved", [](qocPartSound& s) { return s.moduleRemoved(qoStr("SC-88")); }, 0},
      {"usesModule", [](qocPartSound& s) { return s.usesModule(qoStr("SC-88")); }, 0},
      {"portRemoved", [](qocPartSound& s) { return s.portRemoved(qoStr("SC-88"), 1); }, 0},
      {"setEnabled", [](qocPartSound& s) { return s.setEnabled(false, true); }, 1},
      {"isEnabled", [](qocPartSound& s) { return s.isEnabled(); }, 0},
      {"levelFlag", [](qocPartSound& s) { return s.levelFlag(); }, 0},
      {"levelValue is 0", [](qocPartSound& s) { return s.levelValue() == 0.0; }, 1},
      {"hasVariations", [](qocPartSound& s) { return s.hasVariations(); }, 0},
      {"variationCount", [](qocPartSound& s) { return s.variationCount(); }, 0},
      {"variationIndexOf", [](qocPartSound& s) { return s.variationIndexOf(qoStr("normal")); }, -1},
      {"selectVariation", [](qocPartSound& s) { return s.selectVariation(qoStr("normal")); }, 0},
      {"variationIndex", [](qocPartSound& s) { return s.variationIndex(); }, 0},
      {"instrumentDataChanged", [](qocPartSound& s) { return s.instrumentDataChanged(nullptr); }, 1},
      {"programCode", [](qocPartSound& s) { return s.programCode(); }, 0},
      {"keyCode", [](qocPartSound& s) { return s.keyCode(); }, 0},
      {"selectProgram", [](qocPartSound& s) { return s.selectProgram(1, 5, 0, 0); }, 0},
      {"setKeyByCode", [](qocPartSound& s) { return s.setKeyByCode(165); }, 0},
      {"isBuiltInKind", [](qocPartSound& s) { return s.isBuiltInKind(2); }, 0},
      {"applyPreset", [](qocPartSound& s) { return s.applyPreset(0); }, 0},
      {"programKeys", [](qocPartSound& s) { return s.programKeys() != nullptr; }, 0},
      {"programIs", [](qocPartSound& s) { return s.programIs(1, 1, 0, 0); }, 0},
      {"programKind", [](qocPartSound& s) { return s.programKind(); }, 0},
      {"programNumber", [](qocPartSound& s) { return s.programNumber(); }, 1},
      {"programMsb", [](qocPartSound& s) { return s.programMsb(); }, 0},
      {"programLsb", [](qocPartSound& s) { return s.programLsb(); }, 0},
      {"setProgramNumber", [](qocPartSound& s) { return s.setProgramNumber(3); }, 0},
      {"setProgramMsb", [](qocPartSound& s) { return s.setProgramMsb(3); }, 0},
      {"setProgramLsb", [](qocPartSound& s) { return s.setProgramLsb(3); }, 0},
      {"moduleInstRefAddress", [](qocPartSound& s) { return s.moduleInstRefAddress() != nullptr; }, 0},
      {"channel", [](qocPartSound& s) { return s.channel(); }, 0},
      {"setExtraValue", [](qocPartSound& s) { return s.setExtraValue(1, 2); }, 1},
      {"extraValue", [](qocPartSound& s) { return s.extraValue(1); }, 0},
      {"hasParam", [](qocPartSound& s) { return s.hasParam(8); }, 0},
      {"paramDefault", [](qocPartSound& s) { return s.paramDefault(8); }, 0},
      {"paramMin", [](qocPartSound& s) { return s.paramMin(8); }, 0},
      {"paramMax", [](qocPartSound& s) { return s.paramMax(8); }, 0},
      {"paramOffset", [](qocPartSound& s) { return s.paramOffset(8); }, 0},
      {"paramValue", [](qocPartSound& s) { return s.paramValue(8); }, 0},
      {"setParamValue", [](qocPartSound& s) { return s.setParamValue(8, 100); }, 0},
      {"applyParam", [](qocPartSound& s) { return s.applyParam(8, 100); }, 0},
      {"sendParamRaw", [](qocPartSound& s) { return s.sendParamRaw(8, 100, true); }, 0},
      {"postParam", [](qocPartSound& s) { return s.postParam(0, 8, 100); }, 0},
      {"releaseAll", [](qocPartSound& s) { return s.releaseAll(); }, 0},
      {"releaseHeld", [](qocPartSound& s) { return s.releaseHeld(); }, 0},
      {"noteOn", [](qocPartSound& s) { return s.noteOn(60, 100); }, 0},
      {"noteOnVariation", [](qocPartSound& s) { return s.noteOnVariation(60, 100, 1); }, 0},
      {"noteOff", [](qocPartSound& s) { return s.noteOff(60, 0); }, 0},
      {"keyNoteOn", [](qocPartSound& s) { return s.keyNoteOn(100, 0); }, 0},
      {"keyNoteOff", [](qocPartSound& s) { return s.keyNoteOff(0); }, 0},
      {"postNoteOn", [](qocPartSound& s) { return s.postNoteOn(0, 0, 60, 100, 0); }, 0},
      {"postNoteOff", [](qocPartSound& s) { return s.postNoteOff(0, 0, 60, 0); }, 0},
      {"postVoiceInt", [](qocPartSound& s) { return s.postVoiceInt(0, 1, 0, 3, 5); }, 0},
      {"postVoiceReal", [](qocPartSound& s) { return s.postVoiceReal(0, 1, 0, 3, 5, 6); }, 0},
      {"isMidiReady", [](qocPartSound& s) { return s.isMidiReady(); }, 0},
      {"paramMessageLength", [](qocPartSound& s) { return s.paramMessageLength(8); }, 0},
      {"copyParamMessage",
       [](qocPartSound& s) {
         // The 8 passed below is the same parameter code the neighbouring rows use, not the size
         // of this array. The call is never told how much room it has.
         unsigned char bytes[8] = {};
         return s.copyParamMessage(8, bytes);
       },
       0},
      {"paramMessageKind", [](qocPartSound& s) { return s.paramMessageKind(8); }, 0},
      {"paramInitialValue", [](qocPartSound& s) { return s.paramInitialValue(8); }, 0},
      {"openInstrumentWindow", [](qocPartSound& s) { return s.openInstrumentWindow(); }, 0},
      {"openAmbienceWindow", [](qocPartSound& s) { return s.openAmbienceWindow(); }, 0},
      {"openParamWindow", [](qocPartSound& s) { return s.openParamWindow(); }, 0},
      {"withdraw", [](qocPartSound& s) { return s.withdraw(); }, 0},
      {"effectCount", [](qocPartSound& s) { return s.effectCount(); }, 0},
      {"channelFlag", [](qocPartSound& s) { return s.channelFlag(); }, 0},
      {"reset", [](qocPartSound& s) { return s.reset(); }, 1},
      {"assign", [&other](qocPartSound& s) { return s.assign(other); }, 1},
      {"copyCommonValues", [&other](qocPartSound& s) { return s.copyCommonValues(other); }, 1},
      {"clearNoteCounts", [](qocPartSound& s) { return s.clearNoteCounts(); }, 1},
      {"releaseCountedNotes", [](qocPartSound& s) { return s.releaseCountedNotes(); }, 1},
  };
  // The rows share one object and run in order, so a call that left something behind could upset a
  // later row. The kind is checked last to show that none of the calls, reset and assign included,
  // turned the base into another kind.
  for (const auto& c : cases) EXPECT_EQ(c.expected, c.call(base)) << c.name;
  EXPECT_EQ(0, base.kind);
}

// Out-text operations overwrite what the caller's text held.
TEST(qocPartSound, BaseTextsAreEmptyOrADash) {
  qocPartSound base;
  const struct {
    const char* name;
    std::function<bool(qocPartSound&, qoStr&)> call;
    const char* expected;
  } cases[] = {
      {"displayName", [](qocPartSound& s, qoStr& t) { return s.displayName(t); }, ""},
      {"keyName", [](qocPartSound& s, qoStr& t) { return s.keyName(t); }, ""},
      {"variationName", [](qocPartSound& s, qoStr& t) { return s.variationName(t); }, ""},
      {"variationNameAt", [](qocPartSound& s, qoStr& t) { return s.variationNameAt(t, 0); }, ""},
      {"variationNameOrNormal", [](qocPartSound& s, qoStr& t) { return s.variationNameOrNormal(t); }, ""},
      {"moduleNameWithPort", [](qocPartSound& s, qoStr& t) { return s.moduleNameWithPort(t); }, ""},
      {"kindText", [](qocPartSound& s, qoStr& t) { return s.kindText(t); }, "-"},
      {"programNumberText", [](qocPartSound& s, qoStr& t) { return s.programNumberText(t); }, "-"},
      {"programMsbText", [](qocPartSound& s, qoStr& t) { return s.programMsbText(t); }, "-"},
      {"programLsbText", [](qocPartSound& s, qoStr& t) { return s.programLsbText(t); }, "-"},
      {"indexLetters", [](qocPartSound& s, qoStr& t) { return s.indexLetters(t); }, "a"},
      {"fullLabel", [](qocPartSound& s, qoStr& t) { return s.fullLabel(t); }, "a"},
  };
  for (const auto& c : cases) {
    // Starts with text in it, so an operation that returns true without writing fails the
    // comparison.
    qoStr text("old");
    EXPECT_TRUE(c.call(base, text)) << c.name;
    EXPECT_EQ(text, c.expected) << c.name;
  }
}

TEST(qocPartSound, BaseOutValuesAndEmptiedLists) {
  qocPartSound base;
  qoStr name("old");
  // Values that differ from the expected answers, so an output left untouched is noticed. The
  // outputs further down are prepared the same way.
  int port = 7, channel = 9;
  EXPECT_TRUE(base.moduleInstRef(&name, &port, &channel));
  EXPECT_EQ(name, "");
  EXPECT_EQ(0, port);
  EXPECT_EQ(0, channel);

  double left = 0.5, right = 0.5;
  EXPECT_TRUE(base.outputLevels(&left, &right));
  EXPECT_EQ(0.0, left);
  EXPECT_EQ(0.0, right);
  unsigned char leftOn = 1, rightOn = 1;
  EXPECT_TRUE(base.levelFlags(&leftOn, &rightOn));
  EXPECT_EQ(0, leftOn);
  EXPECT_EQ(0, rightOn);

  int programKind = 9, program = 9, msb = 9, lsb = 9;
  // The false result does not mean the outputs are untouched: they receive program kind 1, program
  // 1 and two zeros. A caller that ignores the result still reads defined numbers.
  EXPECT_FALSE(base.programKeyNumbers(&programKind, &program, &msb, &lsb));
  EXPECT_EQ(1, programKind);
  EXPECT_EQ(1, program);
  EXPECT_EQ(0, msb);
  EXPECT_EQ(0, lsb);

  qoStrList names;
  names.append(qoStr("soft"));
  EXPECT_FALSE(base.listVariations(names));
  EXPECT_EQ(0, names.count());
  // Filled again because listVariations has just emptied the list; otherwise listPresets could
  // pass without clearing anything.
  names.append(qoStr("preset"));
  EXPECT_FALSE(base.listPresets(names));
  EXPECT_EQ(0, names.count());

  qocInstChoice choice;
  choice.kind = 3;
  choice.programCode = 41;
  choice.moduleName = qoStr("SC-88");
  // Returns false yet still puts the choice back to its defaults, so the 3, the 41 and the module
  // name must not survive the call.
  EXPECT_FALSE(base.fillInstChoice(choice));
  EXPECT_EQ(1, choice.kind);
  EXPECT_EQ(1, choice.programCode);
  EXPECT_EQ(choice.moduleName, "");
}

TEST(qocPartSound, CommonValueRanges) {
  qocPartSound s;
  // Codes 1 to 7 exist. The last three rows sit just outside or far from them and must give 0 for
  // minimum, maximum and default alike.
  const struct {
    int code, minimum, maximum, fallback;
  } ranges[] = {{1, 0, 1, 1},       {2, 0, 1, 0},     {3, -48, 48, 0}, {4, 0, 100, 0}, {5, 0, 100, 0},
                {6, -127, 127, 0},  {7, 0, 127, 0},   {0, 0, 0, 0},    {8, 0, 0, 0},   {-1, 0, 0, 0}};
  for (const auto& r : ranges) {
    EXPECT_EQ(r.minimum, s.commonMin(r.code)) << r.code;
    EXPECT_EQ(r.maximum, s.commonMax(r.code)) << r.code;
    EXPECT_EQ(r.fallback, s.commonDefault(r.code)) << r.code;
    // Skipped for the unknown codes, because reading one of those gives 1 while its default is 0.
    if (r.code >= 1 && r.code <= 7) { EXPECT_EQ(r.fallback, s.common(r.code)) << r.code; }
  }
}

TEST(qocPartSound, SetCommonClampsAndStores) {
  // Values beyond a limit stop at that limit instead of being refused: code 3 runs from -48 to 48,
  // so 60 is stored as 48 and -5 stays -5. Rows such as 101 for code 4 and 128 for code 7 lie one
  // step past the end.
  const struct {
    int code, value, stored;
  } cases[] = {{3, 60, 48},  {3, -60, -48}, {3, -5, -5},   {6, -200, -127}, {6, 200, 127}, {1, 5, 1},
               {1, -1, 0},   {2, 1, 1},     {4, 101, 100}, {5, -3, 0},      {7, 128, 127}, {7, 64, 64}};
  for (const auto& c : cases) {
    qocPartSound s;
    EXPECT_TRUE(s.setCommon(c.code, c.value));
    EXPECT_EQ(c.stored, s.common(c.code)) << c.code << " " << c.value;
  }
  // A code outside 1..7 changes nothing and reads as 1.
  qocPartSound s;
  // Puts one value away from its default, so that the loop below would notice if the unknown code
  // 9 had been written into a neighbour or had reset something.
  s.setCommon(3, 12);
  EXPECT_TRUE(s.setCommon(9, 5));
  EXPECT_EQ(1, s.common(9));
  EXPECT_EQ(1, s.common(0));
  // Entry 0 is only padding that lets the code serve as index. Code 1 shows its default of 1, code
  // 3 the 12 set above, and the others their default of 0.
  const int values[8] = {0, 1, 0, 12, 0, 0, 0, 0};
  for (int code = 1; code <= 7; ++code) EXPECT_EQ(values[code], s.common(code)) << code;
}

TEST(qocPartSound, ResetAndAssignCarryTheCommonValues) {
  LoggedSound source;
  source.name = qoStr("Strings");
  // Moves each code off its default, so the copy cannot match by accident. Code 1 has only 0 and 1
  // and starts at 1, hence the special case; code 2 is given 12 and holds 1 after clamping, and
  // codes 3 to 7 hold 13 to 17.
  for (int code = 1; code <= 7; ++code) source.setCommon(code, code == 1 ? 0 : code + 10);
  source.setFixedKey(36);
  source.countNote(60);

  LoggedSound copy;
  EXPECT_TRUE(copy.assign(source));
  EXPECT_EQ(copy.name, "Strings");
  EXPECT_EQ(36, copy.fixedKeyOr69());
  // Compared with the source and not with code + 10, because code 2 was clamped on the way in.
  for (int code = 1; code <= 7; ++code) EXPECT_EQ(source.common(code), copy.common(code)) << code;
  EXPECT_EQ(0, copy.noteCountTotal);  // counts belong to the notes this one started

  // Has to come after the comparison above, since it wipes the values the copy was checked
  // against. Reset also drops the fixed key and the counts, both the total and the one for note
  // 60.
  EXPECT_TRUE(source.reset());
  for (int code = 1; code <= 7; ++code) EXPECT_EQ(source.commonDefault(code), source.common(code)) << code;
  EXPECT_FALSE(source.hasFixedKey());
  EXPECT_EQ(0, source.noteCountTotal);
  EXPECT_EQ(0, source.noteCounts[60]);
}

TEST(qocPartSound, FixedKeyAndItsAudition) {
  LoggedSound s;
  EXPECT_EQ(69, s.fixedKeyOr69());
  // With no fixed key set, the audition plays note 69, and the matching note-off must choose the
  // same note or the first one would go on sounding.
  EXPECT_TRUE(s.keyNoteOn(90, 2));
  EXPECT_TRUE(s.keyNoteOff(10));
  s.setFixedKey(38);
  EXPECT_TRUE(s.hasFixedKey());
  s.keyNoteOn(90, 2);
  EXPECT_EQ(2, s.lastVariation);
  s.keyNoteOff(10);
  EXPECT_EQ(10, s.lastVelocity);
  // One past the highest note, 127. It removes the key 38 that was set before; it is neither
  // clamped nor ignored.
  s.setFixedKey(128);
  EXPECT_FALSE(s.hasFixedKey());
  EXPECT_EQ(69, s.fixedKeyOr69());
  EXPECT_EQ((std::vector<int>{69, 38}), s.ons);
  EXPECT_EQ((std::vector<int>{69, 38}), s.offs);
}

TEST(qocPartSound, IndexLettersAndFullLabel) {
  // The letter is the index modulo 26, and the number in front is the index divided by 26, left
  // out when it is 0. So 54 is 2 x 26 + 2 and gives "2c", while 260 is 10 x 26 + 0 and gives
  // "10a".
  const struct {
    int index;
    const char* letters;
  } cases[] = {{0, "a"}, {1, "b"}, {25, "z"}, {26, "1a"}, {51, "1z"}, {52, "2a"}, {54, "2c"}, {260, "10a"}};
  LoggedSound s;
  for (const auto& c : cases) {
    s.listIndex = c.index;
    qoStr text;
    EXPECT_TRUE(s.indexLetters(text));
    EXPECT_EQ(text, c.letters) << c.index;
  }
  qoStr label;
  s.listIndex = 0;
  // The name is still empty here, so the label is the letters alone, without the dash that would
  // join them to a name.
  EXPECT_TRUE(s.fullLabel(label));
  EXPECT_EQ(label, "a");
  s.shown = qoStr("Piano 1");
  s.fullLabel(label);
  EXPECT_EQ(label, "a - Piano 1");
  s.listIndex = 54;
  s.fullLabel(label);
  EXPECT_EQ(label, "2c - Piano 1");
}

TEST(qocPartSound, CountingIsBoundedPerNote) {
  LoggedSound s;
  // 255 is the most one note can hold. The next count is refused and must leave both the note's
  // number and the total as they were, or later uncounting would no longer reach zero.
  for (int i = 0; i < 255; ++i) ASSERT_TRUE(s.countNote(60)) << i;
  EXPECT_FALSE(s.countNote(60));  // the 256th
  EXPECT_EQ(255, s.noteCounts[60]);
  EXPECT_EQ(255, s.noteCountTotal);
  // Notes outside 0 to 127 are turned down before they can index the array of counts. Uncounting a
  // note that stands at zero is turned down as well, so a count never drops below zero.
  EXPECT_FALSE(s.countNote(-1));
  EXPECT_FALSE(s.countNote(128));
  EXPECT_FALSE(s.uncountNote(61));
  EXPECT_FALSE(s.uncountNote(128));
  EXPECT_TRUE(s.uncountNote(60));
  EXPECT_EQ(254, s.noteCountTotal);

  EXPECT_TRUE(s.releaseCountedNotes());
  EXPECT_EQ(std::vector<int>{60}, s.offs);  // one note-off however often counted
  EXPECT_EQ(0, s.lastVelocity);
  EXPECT_EQ(0, s.noteCountTotal);
  EXPECT_EQ(0, countedSum(s));
}

TEST(qocPartSound, ReleaseSendsOneOffPerCountedNoteInRisingOrder) {
  LoggedSound s;
  EXPECT_TRUE(s.releaseCountedNotes());
  EXPECT_TRUE(s.offs.empty());  // nothing counted, nothing sent

  EXPECT_TRUE(s.countedNoteOn(72, 100, 1));
  s.countedNoteOn(40, 100, 0);
  s.countedNoteOn(72, 90, 0);
  s.countedNoteOn(0, 90, 0);
  s.countedNoteOn(127, 90, 0);
  s.countedNoteOn(50, 90, 0);
  // Six notes were started and one ended, which leaves 5: note 72 twice and 40, 0 and 127 once
  // each. Notes 0 and 127 are the two ends of the range, where a loop limit would go wrong first.
  EXPECT_TRUE(s.countedNoteOff(50, 30));
  EXPECT_EQ(5, s.noteCountTotal);
  // Removes the note-off that countedNoteOff sent for 50, so the list below holds the release
  // alone. There 72 appears once in spite of its two counts, and 50 is absent.
  s.offs.clear();
  EXPECT_TRUE(s.releaseCountedNotes());
  EXPECT_EQ((std::vector<int>{0, 40, 72, 127}), s.offs);
  EXPECT_EQ(0, countedSum(s));
  s.offs.clear();
  s.releaseCountedNotes();
  EXPECT_TRUE(s.offs.empty());
}

// A note counted by another thread while the release is sending stays
// counted, so the next release ends it instead of leaving it sounding.
TEST(qocPartSound, ReleaseKeepsANoteCountedWhileItSends) {
  LoggedSound s;
  s.countNote(60);
  s.countNote(62);
  // Note 64 is counted while 60 is being sent, and 60 is counted again after its own note-off has
  // gone out. Clearing the counts after sending would lose both, so the release has to take the
  // counts it means to end before it sends.
  s.onNoteOff = [&s](int note) {
    if (note == 60) s.countNote(64);
    if (note == 62) s.countNote(60);
  };
  EXPECT_TRUE(s.releaseCountedNotes());
  EXPECT_EQ((std::vector<int>{60, 62}), s.offs);
  EXPECT_EQ(2, s.noteCountTotal);
  EXPECT_EQ(1, s.noteCounts[60]);
  EXPECT_EQ(1, s.noteCounts[64]);
  // Without this the second release would call back on 60 and count 64 once more, and the total
  // might not end at zero.
  s.onNoteOff = nullptr;
  s.releaseCountedNotes();
  // The list was not cleared in between, so it shows both releases in a row: 60 and 62 from the
  // first, then 60 and 64 from the second.
  EXPECT_EQ((std::vector<int>{60, 62, 60, 64}), s.offs);
  EXPECT_EQ(0, s.noteCountTotal);
}

// The interface thread and playback's thread count and uncount the same
// notes at once: no step is lost or doubled.
TEST(qocPartSound, TwoThreadsCountingTheSameNotesEndAtZero) {
  LoggedSound s;
  const int kRounds = 200000;
  const int notes[] = {60, 61, 62};
  // One slot for each thread, so the failure tallies are not shared while the work runs. They are
  // read after the join.
  int failed[2] = {0, 0};
  std::atomic<int> waiting(2);
  auto work = [&](int which) {
    // Both start together, so their steps overlap.
    --waiting;
    while (waiting.load() != 0) {
    }
    // Each thread holds a note at most once at a time, so a count never passes 2 and stays far
    // from the limit of 255. Any refusal therefore means that a step of the other thread was lost
    // or counted twice.
    for (int round = 0; round < kRounds; ++round) {
      for (int note : notes) {
        if (!s.countNote(note)) ++failed[which];
      }
      for (int note : notes) {
        if (!s.uncountNote(note)) ++failed[which];
      }
    }
  };
  std::thread other(work, 1);
  // The test's own thread is the second worker. It must start after the other thread is created,
  // because each waits in the loop until both have arrived.
  work(0);
  other.join();
  EXPECT_EQ(0, failed[0]);
  EXPECT_EQ(0, failed[1]);
  EXPECT_EQ(0, s.noteCountTotal);
  EXPECT_EQ(0, countedSum(s));
  // With the counts back at zero there is nothing to end, so even a full release must stay silent.
  EXPECT_TRUE(s.releaseCountedNotes());
  EXPECT_TRUE(s.offs.empty());
}

}  // namespace
