#include "qocItemChord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"

namespace {

// The test font with the chord-name glyphs 254..260 raising their
// accidentals by 3.
class qocChordTestFont : public qocTestMusicFont {
 public:
  bool buildGlyph(qoGlyphMetrics* glyph) override {
    qocTestMusicFont::buildGlyph(glyph);
    if (glyph->glyphIndex >= 254 && glyph->glyphIndex <= 260) glyph->accidentalRaise = 3;
    return true;
  }
};

std::vector<int> pitchesOfChord(const qocItemChord& chord) {
  std::vector<int> out;
  for (int i = 0; i < chord.pitches.count(); ++i) out.push_back(chord.pitches.get(i));
  return out;
}

std::vector<int> tonesOfChord(const qocItemChord& chord) {
  std::vector<int> out = pitchesOfChord(chord);
  for (int& p : out) p -= out.empty() ? 0 : 60;
  return out;
}

// Block order: root, rootAlt, thirdAlt, thirdStyle, fifthAlt, fifthStyle,
// extension, seventhAlt, seventhStyle, dimKind, dimStyle, sus, addTone,
// addShown, tension9, alt9, style9, tension11, alt11, style11, tension13,
// alt13, style13, bass, bassAlt.
const char* const kChordC7 = "0,0,0,0,0,0,7,-1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,-1,0";

TEST(qocItemChord, NewChordIsNoChord) {
  qocChordTestFont font;
  qocItemFactory factory;
  std::unique_ptr<qocItem> item(factory.createFromText("chord"));
  qocItemChord* chord = dynamic_cast<qocItemChord*>(item.get());
  ASSERT_NE(chord, nullptr);
  EXPECT_EQ(chord->typeCode, 21);
  EXPECT_EQ(chord->root, -1);
  EXPECT_EQ(chord->bass, 0);
  EXPECT_TRUE(chord->pitches.count() == 0);
  qocDrawRecorder drawing;
  EXPECT_EQ(chord->draw(drawing, 0, 0, &font), 0);
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{glyphCall(0, 0, 262, 1, 6)}));
  EXPECT_EQ(chord->placementGroup(), 9);
  EXPECT_TRUE(chord->onConductorPart());
  EXPECT_TRUE(chord->isFreeIncompatible());
}

TEST(qocItemChord, DataTextGivesC7) {
  qocChordTestFont font;
  qocItemChord chord;
  chord.setPropertiesFromText(qoStr("data=") + kChordC7);
  EXPECT_EQ(chord.root, 0);
  EXPECT_EQ(chord.extension, 7);
  EXPECT_EQ(chord.seventhAlt, -1);
  EXPECT_EQ(chord.bass, -1);
  // parseData's reset built the pitches of no chord.
  EXPECT_EQ(chord.pitches.count(), 0);
  chord.buildPitches(0);
  EXPECT_EQ(pitchesOfChord(chord), (std::vector<int>{60, 64, 67, 70}));
  qocDrawRecorder drawing;
  chord.draw(drawing, 0, 0, &font);
  // C is 8 wide; the 7 half a unit (2) after it.
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{glyphCall(0, 0, 254, 1, 6),
                                                     digitsCall(10, 0, "7", 291, 1, 11)}));
}

TEST(qocItemChord, PitchesFollowQualityAndTensions) {
  const struct {
    const char* data;
    int offset;
    std::vector<int> pitches;
  } cases[] = {
      // diminished seventh and half-diminished
      {"0,0,0,0,0,0,7,-1,0,1,1,0,0,0,0,0,0,0,0,0,0,0,0,-1,0", 0, {60, 63, 66, 69}},
      {"0,0,0,0,0,0,7,-1,0,2,2,0,0,0,0,0,0,0,0,0,0,0,0,-1,0", 0, {60, 63, 66, 70}},
      // sus 4, and with dimKind 1 the diminished third wins
      {"0,0,0,0,0,0,0,0,0,0,0,4,0,0,0,0,0,0,0,0,0,0,0,-1,0", 0, {60, 65, 67}},
      {"0,0,0,0,0,0,0,0,0,1,1,4,0,0,0,0,0,0,0,0,0,0,0,-1,0", 0, {60, 63, 66}},
      // B flat minor 7 over F, two semitones up
      {"6,-1,-1,2,0,0,7,-1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,3,0", 2, {72, 75, 79, 82, 55}},
      // 13 holds seventh, ninth, eleventh and thirteenth; sharp eleventh
      {"4,0,0,0,0,0,13,0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,-1,0", 0,
       {67, 71, 74, 78, 81, 85, 88}},
      // add 9 alone, and the ninth tension flat
      {"2,0,0,0,0,0,0,0,0,0,0,0,9,1,0,0,0,0,0,0,0,0,0,-1,0", 0, {64, 68, 71, 78}},
      {"5,0,-1,2,0,0,0,0,0,0,0,0,0,0,9,-1,1,0,0,0,0,0,0,-1,0", 0, {69, 72, 76, 82}},
      // the reset bass 0 adds a C an octave below
      {"0", 0, {60, 64, 67, 48}},
  };
  for (const auto& c : cases) {
    qocItemChord chord;
    chord.parseData(c.data);
    chord.buildPitches(c.offset);
    EXPECT_EQ(pitchesOfChord(chord), c.pitches) << c.data;
  }
}

TEST(qocItemChord, StoredBytesOutsideTheirRangesAreIgnored) {
  const struct {
    const char* data;
    std::vector<int> pitches;
    std::vector<qocDrawCall> calls;
  } cases[] = {
      // a root of 20 is no chord: no pitch, only "N.C."
      {"20,0,0,0,0,0,7,-1,0,0,0,0,0,0,9,0,0,0,0,0,0,0,0,3,0", {}, {glyphCall(0, 0, 262, 1, 6)}},
      {"-5,1", {}, {glyphCall(0, 0, 262, 1, 6)}},
      // a bass of 9 or -3 is none: no pitch, no slash
      {"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,9,1", {60, 64, 67},
       {glyphCall(0, 0, 254, 1, 6)}},
      {"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,-3,0", {60, 64, 67},
       {glyphCall(0, 0, 254, 1, 6)}},
      // a sus of 20 or -2 changes nothing
      {"0,0,0,0,0,0,0,0,0,0,0,20,0,0,0,0,0,0,0,0,0,0,0,-1,0", {60, 64, 67},
       {glyphCall(0, 0, 254, 1, 6)}},
      {"0,0,0,0,0,0,0,0,0,0,0,-2,0,0,0,0,0,0,0,0,0,0,0,-1,0", {60, 64, 67},
       {glyphCall(0, 0, 254, 1, 6)}},
      // values beyond the 25th have no place
      {"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,-1,0,4,4,4", {60, 64, 67},
       {glyphCall(0, 0, 254, 1, 6)}},
  };
  qocChordTestFont font;
  for (const auto& c : cases) {
    qocItemChord chord;
    chord.parseData(c.data);
    chord.buildPitches(0);
    EXPECT_EQ(pitchesOfChord(chord), c.pitches) << c.data;
    qocDrawRecorder drawing;
    chord.draw(drawing, 0, 0, &font);
    EXPECT_EQ(drawing.calls, c.calls) << c.data;
    // Transposing leaves letters that name no note as they are.
    signed char root = chord.root, bass = chord.bass;
    chord.transpose(5, 0);
    if (root < 0 || root > 6) {
      EXPECT_EQ(chord.root, root) << c.data;
    }
    if (bass < -1 || bass > 6) {
      EXPECT_EQ(chord.bass, bass) << c.data;
    }
  }
}

TEST(qocItemChord, TranspositionRespellsOnTheCircleOfFifths) {
  const struct {
    int letter, alt, semitones, fifths;
    int newLetter, newAlt;
  } cases[] = {
      {2, 0, 1, 0, 3, 0},     // E up a semitone: F
      {6, -1, 2, 0, 0, 0},    // B flat up two: C
      {0, 0, -1, 0, 0, -1},   // C down one: C flat, not B
      {3, 1, 1, 0, 4, 0},     // F sharp up one: G
      {4, 0, 12, 0, 4, 0},    // an octave keeps the spelling
      {6, -1, -12, 0, 6, -1},
      {0, 0, 5, 2, 1, 0},     // two fifths up: D; the semitones unread
      {0, 1, 0, 1, 5, -1},    // C sharp a fifth up: past F sharp's side, A flat
      {3, 0, 0, -1, 6, -1},   // F a fifth down: B flat
      {0, 0, 6, 0, 3, 1},     // six semitones: F sharp
      {0, 0, 0, 100, 2, 0},   // many fifths fold back: E
  };
  for (const auto& c : cases) {
    qocItemChord chord;
    chord.root = (signed char)c.letter;
    chord.rootAlt = (signed char)c.alt;
    chord.bass = (signed char)c.letter;
    chord.bassAlt = (signed char)c.alt;
    EXPECT_TRUE(chord.transpose(c.semitones, c.fifths));
    EXPECT_EQ(chord.root, c.newLetter) << c.letter << " " << c.semitones;
    EXPECT_EQ(chord.rootAlt, c.newAlt) << c.letter << " " << c.semitones;
    EXPECT_EQ(chord.bass, c.newLetter) << c.letter << " " << c.semitones;
    EXPECT_EQ(chord.bassAlt, c.newAlt) << c.letter << " " << c.semitones;
  }
  // No chord and no bass stay as they are.
  qocItemChord none;
  none.transpose(3, 0);
  EXPECT_EQ(none.root, -1);
  EXPECT_EQ(none.bass, 0);
  qocItemChord noBass;
  noBass.root = 0;
  noBass.bass = -1;
  noBass.transpose(7, 0);
  EXPECT_EQ(noBass.root, 4);
  EXPECT_EQ(noBass.bass, -1);
}

TEST(qocItemChord, FourTensionsStandInTheWidestBrackets) {
  qocChordTestFont font;
  qocItemChord chord;
  qocDrawRecorder stack;
  const int values[4] = {5, 9, 11, 13};
  const int alterations[4] = {-1, -1, 1, -1};
  const int styles[4] = {1, 2, 1, 0};
  EXPECT_TRUE(chord.drawTensionStack(stack, values, alterations, styles, &font));
  // Entries 8 high from the bottom; the thirteenth (style 0) has no sign.
  // Signs 8 wide: a = 8 + 2; numbers up to 16 wide; the stack 32 high
  // from -28, so the brackets centre at -32 + 16.
  EXPECT_EQ(stack.calls, (std::vector<qocDrawCall>{
                             glyphCall(-2, 0, 290, 2, 11), digitsCall(0, 0, "5", 277, 1, 11),
                             glyphCall(-2, -8, 287, 2, 11), digitsCall(0, -8, "9", 277, 1, 11),
                             glyphCall(-2, -16, 289, 2, 11), digitsCall(0, -16, "11", 277, 1, 11),
                             digitsCall(0, -24, "13", 277, 1, 11), glyphCall(-14, -16, 309, 1, 4),
                             glyphCall(18, -16, 310, 1, 4)}));
  // One entry without a sign: the smallest pair.
  const int one[4] = {0, 9, 0, 0};
  const int none[4] = {0, 0, 0, 0};
  chord.drawTensionStack(stack, one, none, none, &font);
  ASSERT_EQ(stack.calls.size(), 3u);
  EXPECT_EQ(stack.calls[1].code, 303);
  EXPECT_EQ(stack.calls[2].code, 304);
  chord.drawTensionStack(stack, none, none, none, &font);
  EXPECT_TRUE(stack.calls.empty());
}

TEST(qocItemChord, NameDrawsRootQualityExtensionAndBass) {
  qocChordTestFont font;
  const struct {
    const char* data;
    std::vector<qocDrawCall> calls;
  } cases[] = {
      // B flat m7 / F: the flat raised by 3; slash and bass after the 7
      {"6,-1,-1,2,0,0,7,-1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,3,0",
       {glyphCall(0, 0, 260, 1, 6), glyphCall(10, -3, 265, 1, 6), glyphCall(20, 0, 263, 1, 11),
        digitsCall(30, 0, "7", 291, 1, 11), glyphCall(40, 0, 261, 1, 6),
        glyphCall(50, 0, 257, 1, 6)}},
      // C maj7 (style 1), sus 4, add 9 shown
      {"0,0,0,0,0,0,7,0,1,0,0,4,9,1,0,0,0,0,0,0,0,0,0,-1,0",
       {glyphCall(0, 0, 254, 1, 6), glyphCall(10, 0, 264, 1, 11),
        digitsCall(20, 0, "7", 291, 1, 11), glyphCall(30, 0, 275, 1, 11),
        glyphCall(40, 0, 295, 1, 11), glyphCall(50, 0, 276, 1, 11),
        digitsCall(60, 0, "9", 291, 1, 11)}},
      // C dim (style 2) on the name's top; augmented fifth after sus
      {"0,0,0,0,1,2,0,0,0,1,2,0,0,0,0,0,0,0,0,0,0,0,0,-1,0",
       {glyphCall(0, 0, 254, 1, 6), glyphCall(10, -8, 268, 1, 5), glyphCall(20, 0, 301, 1, 6)}},
      // a negative seventh style prints no extension; flat fifth inline
      {"0,0,0,0,-1,1,7,-1,-1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,-1,0",
       {glyphCall(0, 0, 254, 1, 6), glyphCall(10, 0, 274, 1, 11)}},
      // sus 12 is drawn in digits, never as an unrelated glyph
      {"0,0,0,0,0,0,0,0,0,0,0,12,0,0,0,0,0,0,0,0,0,0,0,-1,0",
       {glyphCall(0, 0, 254, 1, 6), glyphCall(10, 0, 275, 1, 11),
        digitsCall(20, 0, "12", 291, 1, 11)}},
  };
  for (const auto& c : cases) {
    qocItemChord chord;
    chord.parseData(c.data);
    qocDrawRecorder drawing;
    chord.draw(drawing, 0, 0, &font);
    EXPECT_EQ(drawing.calls, c.calls) << c.data;
  }
}

TEST(qocItemChord, TensionStackStandsAfterTheRootRaised) {
  qocChordTestFont font;
  qocItemChord chord;
  chord.parseData("0,0,0,0,1,3,7,-1,0,0,0,0,0,0,9,0,0,0,0,0,0,0,0,-1,0");
  qocDrawRecorder drawing;
  chord.draw(drawing, 0, 0, &font);
  // The name's top is -8; the stack's bottom half a row (2) above it, at
  // the x right after the name. It holds the sharp 5 and the 9 with their
  // signs and brackets: five items.
  ASSERT_EQ(drawing.calls.size(), 3u);
  EXPECT_EQ(drawing.calls[0], glyphCall(0, 0, 254, 1, 6));
  EXPECT_EQ(drawing.calls[1], digitsCall(10, 0, "7", 291, 1, 11));
  EXPECT_EQ(drawing.calls[2], (qocDrawCall{"drawing", 8, -10, 5, 1, 6, 0, 0, ""}));
  // The stack's items are merged as moved copies.
  EXPECT_EQ(drawing.items.count(), 2 + 5);
}

TEST(qocItemChord, RecordIsTheVersionAndTheBlock) {
  qocItemChord chord;
  chord.parseData("6,-1,-1,2,0,0,7,-1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,3,0");
  qoByteBuffer out;
  ASSERT_TRUE(chord.writeBinary(out));
  std::vector<unsigned char> expected = {0,    6, 0xFF, 0xFF, 2, 0, 0, 7, 0xFF, 0, 0, 0, 0,
                                         0,    0, 0,    0,    0, 0, 0, 0, 0,    0, 0, 3, 0};
  EXPECT_EQ(std::vector<unsigned char>(out.data, out.data + out.size), expected);
  qocItemChord back;
  qoMemReader in(out.data, out.size);
  ASSERT_TRUE(back.readBinary(in));
  back.buildPitches(0);
  EXPECT_EQ(pitchesOfChord(back), (std::vector<int>{70, 73, 77, 80, 53}));
  // A record cut short changes nothing.
  qocItemChord cut;
  qoMemReader shortIn(out.data, 10);
  EXPECT_FALSE(cut.readBinary(shortIn));
  EXPECT_EQ(cut.root, -1);
  EXPECT_EQ(cut.thirdStyle, 0);
}

TEST(qocItemChord, CloneCopiesDataAndPitches) {
  qocItemChord chord;
  chord.parseData(kChordC7);
  chord.buildPitches(0);
  chord.startPos = 12;
  std::unique_ptr<qocItem> copy(chord.clone());
  qocItemChord* c = dynamic_cast<qocItemChord*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->startPos, 12);
  EXPECT_EQ(c->extension, 7);
  EXPECT_EQ(c->bass, -1);
  EXPECT_EQ(tonesOfChord(*c), (std::vector<int>{0, 4, 7, 10}));
  EXPECT_NE(c->serial, chord.serial);
  // reset is no chord again
  c->reset();
  EXPECT_EQ(c->root, -1);
  EXPECT_EQ(c->extension, 0);
  EXPECT_EQ(c->pitches.count(), 0);
}

}  // namespace
