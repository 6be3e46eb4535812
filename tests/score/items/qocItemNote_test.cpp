/*
 * Checks the note item from its fields through its stored block, item texts, numbered parameters
 * and property rows to the glyphs and lines it draws. Length and tuplet number are the central
 * state: from them the note derives a written value, which the drawing uses for stems and flags,
 * and the setters and readers keep both at 1 or more. A full note and its expected block serve as
 * common data for the storage tests, and a font with simple metrics makes the drawn positions easy
 * to compute.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "../../base/core/qoTraceCapture.h"
#include "imgData.h"
#include "imgItemGlyph.h"
#include "imgItemLine.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoGlyphMetrics.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocItemFactory.h"
#include "qocItemNote.h"
#include "qocItemParamList.h"
#include "qocPropCheck.h"
#include "qocPropChoice.h"
#include "qocPropInstrument.h"
#include "qocPropSlider.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Returns the note's block as a vector of its own. A write that fails is reported here, so the
// tests using this helper need not check it again.
Bytes blockOf(const qocItemNote& note) {
  qoByteBuffer out;
  EXPECT_TRUE(note.writeBinary(out));
  return Bytes(out.data, out.data + out.size);
}

// The log lines written while the object lives, without their time stamps.
class LogCapture : public qoTraceCapture {
public:
  std::vector<std::string> lines() const { return messages(); }
};

// A div of 1 means no tuplet, so the written value equals the length. The text record is the
// note's own instrument field, which is why its address is compared.
TEST(qocItemNote, DefaultsAreAQuarterWithStemUp) {
  qocItemNote note;
  EXPECT_EQ(note.typeCode, 67);
  EXPECT_EQ(note.startRow, 1);
  EXPECT_EQ(note.len, 4);
  EXPECT_EQ(note.writtenValue, 4);
  EXPECT_EQ(note.div, 1);
  EXPECT_EQ(note.dot, 0);
  EXPECT_EQ(note.dir, -1);
  EXPECT_EQ(note.head, 2);
  EXPECT_EQ(note.bra, 0);
  EXPECT_EQ(note.param(16), 60);
  EXPECT_EQ(note.param(17), 64);
  EXPECT_EQ(note.param(19), 500);
  EXPECT_EQ(note.param(20), 500);
  EXPECT_EQ(note.param(23), 200);
  EXPECT_EQ(note.param(24), 500);
  EXPECT_EQ(note.side(), -1);
  EXPECT_FALSE(note.isStandalone());
  EXPECT_TRUE(note.isNoteOrRest());
  EXPECT_TRUE(note.isNote());
  EXPECT_EQ(note.textRecord(), &note.instrument);
  EXPECT_EQ(note.noteClass(), 2);
}

// Every stored field set to a value of its own, so that a field written at
// the wrong offset or width shows.
qocItemNote* makeFullNote() {
  // The caller owns the note. The fields are assigned directly, so the written value is not
  // recomputed here and stays at the default 4 until a parameter or property call or a read does
  // it.
  qocItemNote* note = new qocItemNote();
  note->len = 8;
  note->dot = 1;
  note->div = 3;
  note->dir = 1;
  note->head = 3;
  note->bra = 1;
  note->playLengthOn = 1;
  note->playLength = 300;
  note->timeFluctOn = 1;
  note->timeFluct = 20;
  note->startShiftOn = 1;
  note->startShift = -100;
  // The switch is off while the value is not 0: the block must carry the value regardless of its
  // switch.
  note->endShiftOn = 0;
  note->endShift = 50;
  note->velFluctOn = 1;
  note->velFluct = 7;
  note->velOffsetOn = 1;
  note->velOffset = -10;
  note->offVelOffsetOn = 1;
  note->offVelOffset = 5;
  note->instrument.flag = 1;
  note->instrument.type = 2;
  note->instrument.name = "pz";
  return note;
}

// Two-byte values are stored low byte first: 300 is 012C and becomes 2C 01, and -100 is FF9C and
// becomes 9C FF. The fixed part takes 24 bytes and the instrument selection the 6 behind it. Other
// tests patch the length at offset 1, the tuplet at 3, the direction at 4 and the head at 5, so a
// change in the layout has to be followed there.
const Bytes kFullBlock = {
    1,                // version
    8, 1, 3,          // len, dot, div
    2, 3, 1,          // direction code (down), head code, bra
    1, 0x2C, 0x01,    // played length 300
    1, 20,            // time fluctuation
    1, 0x9C, 0xFF,    // start shift -100
    0, 0x32, 0x00,    // end shift 50, off
    1, 7,             // velocity fluctuation
    1, 0xF6,          // velocity offset -10
    1, 5,             // off-velocity offset
    0, 1, 2, 2, 'p', 'z',  // instrument selection
};

TEST(qocItemNote, BlockIsWrittenFieldByField) {
  std::unique_ptr<qocItemNote> note(makeFullNote());
  EXPECT_EQ(blockOf(*note), kFullBlock);
}

// Memory that runs out anywhere in the block, the instrument selection at
// its end included, makes the write answer false.
TEST(qocItemNote, BlockAnswersABufferThatRunsOut) {
  std::unique_ptr<qocItemNote> note(makeFullNote());
  expectWriterAnswersBufferFailure([&](qoByteBuffer& out) { return note->writeBinary(out); }, kFullBlock);
}

TEST(qocItemNote, BlockRoundTripsByteForByte) {
  qocItemNote back;
  qoMemReader in(kFullBlock.data(), (int)kFullBlock.size());
  EXPECT_TRUE(back.readBinary(in));
  // The reader has to stop exactly behind the selection, since whatever is stored next starts
  // there.
  EXPECT_EQ(in.position, (int)kFullBlock.size());
  EXPECT_EQ(blockOf(back), kFullBlock);
  EXPECT_EQ(back.len, 8);
  EXPECT_EQ(back.div, 3);
  // The written value follows the read len and div.
  EXPECT_EQ(back.writtenValue, 16);
  EXPECT_EQ(back.dir, 1);
  EXPECT_EQ(back.startShift, -100);
  EXPECT_EQ(back.velOffset, -10);
  EXPECT_EQ(back.instrument.name, "pz");
  // Parameters 15 to 65 are not part of the block.
  EXPECT_EQ(back.param(16), 60);
}

// In version 0 the selection is two bytes in the middle of the block, right after the parentheses,
// where the current form has the played length. Variation 3 turns into a selection of type 2 with
// the name var3.
TEST(qocItemNote, VersionZeroBlockCarriesTheOldSelection) {
  const Bytes block = {
      0,              // version 0
      4, 0, 1,        // len, dot, div
      1, 2, 0,        // up, black head, no parentheses
      1, 3,           // old selection: on, variation 3
      1, 0x2C, 0x01,  // played length 300
      0, 0,           // time fluctuation
      0, 0, 0,        // start shift
      0, 0, 0,        // end shift
      0, 0,           // velocity fluctuation
      1, 0x0A,        // velocity offset 10
      0, 0,           // off-velocity offset
  };
  ASSERT_EQ(block.size(), 26u);
  qocItemNote note;
  qoMemReader in(block.data(), (int)block.size());
  EXPECT_TRUE(note.readBinary(in));
  EXPECT_EQ(in.position, 26);
  EXPECT_EQ(note.instrument.flag, 1);
  EXPECT_EQ(note.instrument.type, 2);
  EXPECT_EQ(note.instrument.name, "var3");
  EXPECT_EQ(note.playLengthOn, 1);
  EXPECT_EQ(note.playLength, 300);
  EXPECT_EQ(note.velOffsetOn, 1);
  EXPECT_EQ(note.velOffset, 10);
  EXPECT_EQ(note.dir, -1);
  // Written again, it takes the current form.
  Bytes again = blockOf(note);
  // The 24 fixed bytes, a selection head of 4 bytes and the 4 letters of the name: 32 bytes
  // instead of the 26 that were read.
  ASSERT_EQ(again.size(), 24u + 4u + 4u);
  EXPECT_EQ(again[0], 1);
  EXPECT_EQ(Bytes(again.begin() + 24, again.end()), (Bytes{0, 1, 2, 4, 'v', 'a', 'r', '3'}));
}

// Codes differ from field values. Directions -1, 1 and 0 are stored as 1, 2 and 0, and the unknown
// 5 is stored as 1, so it comes back as -1. Heads 2 to 5 keep their number, while 1 and 6 become
// 0. An unknown value therefore does not survive a round trip.
TEST(qocItemNote, DirectionAndHeadPassTheCodeTables) {
  struct Case {
    int dir, head;          // in the note
    int dirCode, headCode;  // stored
    int dirBack, headBack;  // read back
  };
  const Case cases[] = {
      {-1, 2, 1, 2, -1, 2}, {1, 3, 2, 3, 1, 3}, {0, 4, 0, 4, 0, 4},
      {5, 5, 1, 5, -1, 5},  {-1, 1, 1, 0, -1, 0}, {-1, 6, 1, 0, -1, 0},
  };
  for (const Case& c : cases) {
    qocItemNote note;
    note.dir = (signed char)c.dir;
    note.head = (signed char)c.head;
    Bytes block = blockOf(note);
    EXPECT_EQ(block[4], c.dirCode) << c.dir;
    EXPECT_EQ(block[5], c.headCode) << c.head;
    qocItemNote back;
    qoMemReader in(block.data(), (int)block.size());
    EXPECT_TRUE(back.readBinary(in));
    EXPECT_EQ(back.dir, c.dirBack);
    EXPECT_EQ(back.head, c.headBack);
  }
  // Stored codes the table does not know.
  Bytes block = kFullBlock;
  block[4] = 9;
  block[5] = 1;
  qocItemNote note;
  qoMemReader in(block.data(), (int)block.size());
  EXPECT_TRUE(note.readBinary(in));
  EXPECT_EQ(note.dir, -1);
  EXPECT_EQ(note.head, 0);
}

// Length and tuplet are signed bytes here, so F8 is -8 and 80 is -128, and both are refused like
// 0. Each of the two fields is checked on its own and has its own log line.
TEST(qocItemNote, StoredZeroLengthOrTupletIsRefused) {
  struct Case {
    unsigned char len, div;
    const char* line;
  };
  const Case cases[] = {
      {0, 3, "E:qocItemNote:207"},
      {8, 0, "E:qocItemNote:208"},
      {0xF8, 1, "E:qocItemNote:207"},  // -8
      {8, 0x80, "E:qocItemNote:208"},  // -128
  };
  for (const Case& c : cases) {
    // A new capture in each pass, so the comparison at the end sees the messages of one case.
    LogCapture log;
    Bytes block = kFullBlock;
    block[1] = c.len;
    block[3] = c.div;
    qocItemNote note;
    // Values that differ from the block's, so that a kept field can be told from one that was
    // read.
    note.len = 2;
    note.div = 1;
    qoMemReader in(block.data(), (int)block.size());
    EXPECT_FALSE(note.readBinary(in));
    // The whole block is consumed; the note keeps what it had.
    EXPECT_EQ(in.position, (int)block.size());
    EXPECT_GE(note.len, 1);
    EXPECT_GE(note.div, 1);
    EXPECT_EQ(note.len, c.len == 0 || c.len >= 0x80 ? 2 : (int)c.len);
    // With the tuplet numbers used here, 1 and 3, the factor is 1 or 2. Length 0 with tuplet 3
    // keeps length 2 but takes the 3, giving 4; length 8 with tuplet 0 keeps tuplet 1, giving 8.
    EXPECT_EQ(note.writtenValue, note.len * (note.div >= 2 ? 2 : 1));
    EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
  }
}

TEST(qocItemNote, ShortBlockFails) {
  // The first 20 bytes end right after the velocity fluctuation, just before the switch of the
  // velocity offset. The length comes earlier and is therefore taken although the read answers
  // false.
  Bytes block(kFullBlock.begin(), kFullBlock.begin() + 20);
  qocItemNote note;
  qoMemReader in(block.data(), (int)block.size());
  EXPECT_FALSE(note.readBinary(in));
  EXPECT_EQ(note.len, 8);
  // Missing bytes read as 0.
  EXPECT_EQ(note.velOffsetOn, 0);
  EXPECT_EQ(note.instrument.flag, 0);
}

// The written value is the length times the largest power of two not above div: 4 with 3 gives 4 *
// 2 = 8, and 16 with 6 gives 16 * 4 = 64. Length 64 with 2 would give 128, so div goes back to 1.
// A bare "bra" means 1, a value of 2 is stored as 1, and the last of two equal keys counts.
TEST(qocItemNote, ItemTextsSetTheFields) {
  struct Case {
    const char* text;
    int len, div, dot, dir, head, bra, written, ix, iy;
  };
  const Case cases[] = {
      {"note", 4, 1, 0, -1, 2, 0, 4, 0, 1},
      {"note\tlen=4\tdiv=3", 4, 3, 0, -1, 2, 0, 8, 0, 1},
      {"note\tlen=16\tdiv=6", 16, 6, 0, -1, 2, 0, 64, 0, 1},
      {"note\tlen=2\tdiv=3", 2, 3, 0, -1, 2, 0, 4, 0, 1},
      // A tuplet shorter than a 64th is dropped.
      {"note\tlen=64\tdiv=2", 64, 1, 0, -1, 2, 0, 64, 0, 1},
      {"note\tlen=8\tdot=2\tdir=d", 8, 1, 2, 1, 2, 0, 8, 0, 1},
      {"note\tdir=u", 4, 1, 0, -1, 2, 0, 4, 0, 1},
      {"note\tdir=x", 4, 1, 0, -1, 2, 0, 4, 0, 1},
      {"note\thead=mute", 4, 1, 0, -1, 3, 0, 4, 0, 1},
      {"note\thead=normal.st", 4, 1, 0, -1, 4, 0, 4, 0, 1},
      {"note\thead=stroke", 4, 1, 0, -1, 4, 0, 4, 0, 1},
      {"note\thead=mute.st", 4, 1, 0, -1, 5, 0, 4, 0, 1},
      {"note\thead=stroke.m", 4, 1, 0, -1, 5, 0, 4, 0, 1},
      {"note\thead=round", 4, 1, 0, -1, 2, 0, 4, 0, 1},
      {"note\tbra", 4, 1, 0, -1, 2, 1, 4, 0, 1},
      {"note\tbra=0", 4, 1, 0, -1, 2, 0, 4, 0, 1},
      {"note\tbra=2", 4, 1, 0, -1, 2, 1, 4, 0, 1},
      {"note\tbra\tbra=0", 4, 1, 0, -1, 2, 0, 4, 0, 1},
      {"note\tix=12\tiy=-3\tlen=1", 1, 1, 0, -1, 2, 0, 1, 12, -3},
      // Refused values leave the defaults.
      {"note\tlen=0\tdiv=0", 4, 1, 0, -1, 2, 0, 4, 0, 1},
      {"note\tlen=256", 4, 1, 0, -1, 2, 0, 4, 0, 1},
  };
  qocItemFactory factory;
  for (const Case& c : cases) {
    std::unique_ptr<qocItem> item(factory.createFromText(c.text));
    qocItemNote* note = dynamic_cast<qocItemNote*>(item.get());
    ASSERT_NE(note, nullptr) << c.text;
    EXPECT_EQ(note->len, c.len) << c.text;
    EXPECT_EQ(note->div, c.div) << c.text;
    EXPECT_EQ(note->dot, c.dot) << c.text;
    EXPECT_EQ(note->dir, c.dir) << c.text;
    EXPECT_EQ(note->head, c.head) << c.text;
    EXPECT_EQ(note->bra, c.bra) << c.text;
    EXPECT_EQ(note->writtenValue, c.written) << c.text;
    // The keys ix and iy set the start position and the row; without iy the row keeps its default
    // 1.
    EXPECT_EQ(note->startPos, c.ix) << c.text;
    EXPECT_EQ(note->startRow, c.iy) << c.text;
  }
}

TEST(qocItemNote, PropertiesReadBack) {
  qocItemNote note;
  note.setPropertiesFromText("len=8\tdiv=3\tdot=1\thead=stroke.m\tbra\talign=left");
  EXPECT_EQ(note.getProperty("len"), "8");
  EXPECT_EQ(note.getProperty("div"), "3");
  EXPECT_EQ(note.getProperty("dot"), "1");
  EXPECT_EQ(note.getProperty("bra"), "1");
  // Two spellings lead to the same head, but one is read back: stroke.m comes out as mute.st.
  EXPECT_EQ(note.getProperty("head"), "mute.st");
  EXPECT_EQ(note.getProperty("dir"), "u");
  EXPECT_EQ(note.getProperty("align"), "left");
  // The position can be set by this key but is not read back through it.
  EXPECT_EQ(note.getProperty("ix"), "");
  note.dir = 1;
  EXPECT_EQ(note.getProperty("dir"), "d");
  note.dir = 0;
  EXPECT_EQ(note.getProperty("dir"), "");
  note.head = 0;
  EXPECT_EQ(note.getProperty("head"), "");
  note.head = 2;
  EXPECT_EQ(note.getProperty("head"), "normal");
}

// A refused setter answers false, logs a warning and leaves the earlier value. Texts that are no
// number, the empty one included, count as 0. Number 205 goes with the length and 206 with the
// tuplet, and the log keeps the order of the seven refused calls.
TEST(qocItemNote, ZeroLengthOrTupletIsRefusedBySetters) {
  LogCapture log;
  qocItemNote note;
  note.setProperty("len", "8");
  note.setProperty("div", "3");
  EXPECT_FALSE(note.setProperty("len", "0"));
  EXPECT_FALSE(note.setProperty("div", ""));
  EXPECT_FALSE(note.setParam(1, 0));
  EXPECT_FALSE(note.setParam(3, -2));
  EXPECT_FALSE(note.setParam(3, 256));  // cut to the byte: 0
  EXPECT_FALSE(note.setParamText(1, "0"));
  EXPECT_FALSE(note.setParamText(3, "x"));
  EXPECT_EQ(note.len, 8);
  EXPECT_EQ(note.div, 3);
  EXPECT_EQ(note.writtenValue, 16);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"W:qocItemNote:205", "W:qocItemNote:206",
                                                   "W:qocItemNote:205", "W:qocItemNote:206",
                                                   "W:qocItemNote:206", "W:qocItemNote:205",
                                                   "W:qocItemNote:206"}));
  EXPECT_TRUE(note.setParam(1, 2));
  EXPECT_TRUE(note.setParam(3, 5));
  // 2 times 4, the largest power of two not above 5.
  EXPECT_EQ(note.writtenValue, 8);
}

TEST(qocItemNote, WrittenValueFollowsEveryParameterCall) {
  // The recomputation runs whatever the number; a direct field change is
  // picked up by the next call.
  qocItemNote note;
  note.len = 16;
  note.div = 5;
  note.setParam(8, 3);
  // Tuplet 5 counts as 4, so 16 becomes 64, the shortest written value allowed. Parameter 8 itself
  // has nothing to do with the length.
  EXPECT_EQ(note.writtenValue, 64);
  note.div = 8;
  note.setParam(40, 1);
  EXPECT_EQ(note.writtenValue, 16);  // 128 is shorter than a 64th
  EXPECT_EQ(note.div, 1);
  note.len = 4;
  note.div = 127;
  note.setParam(99, 0);
  // 127 counts as 64, and 4 * 64 = 256 is past the limit. The tuplet is dropped and the plain
  // length remains.
  EXPECT_EQ(note.writtenValue, 4);
  EXPECT_EQ(note.div, 1);
  note.div = 3;
  note.setParam(2, 1);
  EXPECT_EQ(note.writtenValue, 8);
}

// Values are cut to the width of their field, not limited. A signed byte turns 200 into 200 - 256
// = -56, and two bytes turn 70000 into 70000 - 65536 = 4464 and 40000 into -25536. Parameter 16 is
// an unsigned byte, so 200 stays and 263 becomes 7. Numbers 0, 15 and 66 hold no value and read as
// 0.
TEST(qocItemNote, ParametersKeepTheirWidths) {
  qocItemNote note;
  struct Case {
    int number, value, back;
  };
  const Case cases[] = {
      {2, 3, 3},        {4, 1, 1},          {5, 4, 4},          {6, 1, 1},
      {7, 2, 2},        {8, -100, -100},    {9, 200, -56},      {10, 256, 256},
      {11, -256, -256}, {12, 70000, 4464},  {13, 100, 100},     {14, 255, -1},
      {15, 9, 0},       {16, 200, 200},     {16, 256 + 7, 7},   {17, -5, -5},
      {19, 1234, 1234}, {21, -3, -3},       {25, 200, -56},     {27, 40000, -25536},
      {64, 9, 9},       {65, 1, 1},         {66, 5, 0},         {0, 5, 0},
  };
  for (const Case& c : cases) {
    note.setParam(c.number, c.value);
    EXPECT_EQ(note.param(c.number), c.back) << c.number;
  }
}

TEST(qocItemNote, SwitchesOfParametersAndBlocks) {
  qocItemNote note;
  for (int number = 1; number <= 70; ++number) {
    // Switches belong to parameters 7 to 15 and, from 18 on, to each fourth number up to 62: two
    // in each block of eight. The loop runs on to 70 to show that numbers past the last block
    // answer 0 and take no switch.
    bool hasSwitch = (number >= 7 && number <= 15) ||
                     (number >= 18 && number <= 65 && (number - 18) % 4 == 0);
    EXPECT_EQ(note.paramSwitchKind(number), hasSwitch ? 1 : 0) << number;
    note.setParamSwitch(number, 1);
    EXPECT_EQ(note.paramSwitch(number), hasSwitch ? 1 : 0) << number;
  }
  EXPECT_EQ(note.instrument.flag, 1);
  EXPECT_EQ(note.velOffsetOn, 1);
  EXPECT_EQ(note.param15On, 1);
  EXPECT_EQ(note.blocks[0].aFlag, 1);
  EXPECT_EQ(note.blocks[5].bFlag, 1);
  // The value of a block switch number is the switch; setting it does
  // nothing.
  note.setParamSwitch(26, 0);
  note.setParam(26, 1);
  // Stays 0 because the switch was turned off just before and setParam does not turn it on. Number
  // 30 still has the 1 from the loop.
  EXPECT_EQ(note.param(26), 0);
  EXPECT_EQ(note.param(30), 1);
  // Block k starts at 18 + 8 (k - 1): 58 is block 6's A switch.
  note.setParam(59, 321);
  note.setParam(61, -7);
  note.setParam(63, 77);
  note.setParam(65, 12);
  // Within block 6 the offset from 58 selects the field: 59 is the first A value, 61 the third, 63
  // the first B value and 65 the third. The block's index in the array is one less than its
  // number.
  EXPECT_EQ(note.blocks[5].aFirst, 321);
  EXPECT_EQ(note.blocks[5].aValue, -7);
  EXPECT_EQ(note.blocks[5].bFirst, 77);
  EXPECT_EQ(note.blocks[5].bValue, 12);
}

// Texts are limited where setParam merely cuts. Parameter 16 is written in tenths, from 5 to 200:
// "25" would be 250 and becomes 200, shown as 20.0, and an empty text gives the default 60.
// Parameters 19 and 20 are held between 0 and 30000. Number 27 has no such limit, so 40000 wraps
// to -25536.
TEST(qocItemNote, ParameterTexts) {
  qocItemNote note;
  struct Case {
    int number;
    const char* text;
    int value;          // param afterwards
    const char* shown;  // paramText afterwards
  };
  const Case cases[] = {
      {16, "25", 200, "20.0"}, {16, "0.1", 5, "0.5"},   {16, "", 60, "6.0"},
      {16, "6.5", 65, "6.5"},  {16, "-3", 5, "0.5"},    {19, "40000", 30000, "30000"},
      {19, "12.9", 12, "12"},  {20, "-5", 0, "0"},      {23, "", 0, "0"},
      {24, "77", 77, "77"},    {27, "40000", -25536, "-25536"},
      {8, "-12", -12, "-12"},  {1, "16", 16, "16"},     {11, "abc", 0, "0"},
  };
  for (const Case& c : cases) {
    note.setParamText(c.number, c.text);
    EXPECT_EQ(note.param(c.number), c.value) << c.number << " " << c.text;
    EXPECT_EQ(note.paramText(c.number), c.shown) << c.number << " " << c.text;
  }
  // Parameter 7 has two sides: its text is the instrument's name and its number the instrument's
  // type. Setting the number leaves the name alone.
  note.setParamText(7, "弱音");
  EXPECT_EQ(note.instrument.name, "弱音");
  EXPECT_EQ(note.paramText(7), "弱音");
  note.setParam(7, 2);
  EXPECT_EQ(note.instrument.type, 2);
  EXPECT_EQ(note.paramText(7), "弱音");
}

TEST(qocItemNote, GroupsAndPropertyLists) {
  qocItemNote note;
  // Pairs of parameter number and group. From 18 on the first and the last number of a block are
  // tested, as a whole block belongs to one group: 18 to 25 to group 5, for example.
  const int groups[][2] = {{1, 1},  {2, 1},  {3, 1},  {4, 0},  {5, 1},  {6, 1},  {7, 1},
                           {8, 2},  {9, 2},  {10, 3}, {11, 3}, {12, 3}, {13, 14}, {14, 14},
                           {15, 5}, {16, 5}, {17, 5}, {18, 5}, {25, 5}, {26, 6},  {33, 6},
                           {34, 2}, {41, 2}, {42, 7}, {49, 7}, {50, 9}, {57, 9},  {58, 8},
                           {65, 8}, {66, 0}, {0, 0}};
  for (const auto& g : groups) EXPECT_EQ(note.propertyGroup(g[0]), g[1]) << g[0];

  qoPtrList<int> basic;
  note.listProperties(basic);
  std::vector<int> got;
  for (int i = 0; i < basic.count(); ++i) got.push_back(basic.get(i));
  // Number 4 is missing from both lists and has group 0, so the direction gets no row.
  EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 5, 6}));
  qoPtrList<int> all;
  note.listGroupedProperties(all);
  got.clear();
  for (int i = 0; i < all.count(); ++i) got.push_back(all.get(i));
  EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));

  qoPtrList<int> pages;
  note.listPropertyGroups(pages);
  got.clear();
  for (int i = 0; i < pages.count(); ++i) got.push_back(pages.get(i));
  // The pages are the groups of the listed parameters, in the order they first appear. Groups 5 to
  // 9 belong to parameters from 15 on, which are not listed, so they get no page.
  EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 14}));
}

TEST(qocItemNote, PropertyRows) {
  qocItemNote note;
  qocItemParamList panel;
  int nextId = 100;
  // The rows come in the order of the basic list 1, 2, 3, 5, 6. Index 2 is therefore the tuplet
  // row and index 4 the parentheses.
  note.buildPropertyFields(panel, nextId);
  ASSERT_EQ(panel.fields.count(), 5);
  qocPropChoice* length = dynamic_cast<qocPropChoice*>(panel.fields.get(0));
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length->number, 1);
  ASSERT_NE(length->cell, nullptr);
  ASSERT_EQ(length->cell->entryCount(), 7);
  EXPECT_EQ(length->cell->values.get(6), "64");
  EXPECT_EQ(length->cell->labels.get(6), "６４分音符");
  qocPropChoice* tuplet = dynamic_cast<qocPropChoice*>(panel.fields.get(2));
  ASSERT_NE(tuplet, nullptr);
  EXPECT_EQ(tuplet->cell->entryCount(), 16);
  EXPECT_EQ(tuplet->cell->labels.get(0), "なし");
  EXPECT_EQ(tuplet->cell->labels.get(15), "16");
  EXPECT_NE(dynamic_cast<qocPropCheck*>(panel.fields.get(4)), nullptr);

  // A choice writes through the parameter, refusal included.
  panel.loadAll();
  EXPECT_EQ(length->cell->value(), 4);
  // Picks by index, not by value: the lengths run 1, 2, 4, 8, so index 3 is an eighth. The note
  // changes when the field is told about its cell.
  length->cell->pick(3);
  length->onCellChanged(length->cellId);
  EXPECT_EQ(note.len, 8);

  // Deletes the fields, so the pointers taken from the panel above must not be used from here on.
  panel.deleteFields();
  nextId = 100;
  note.buildGroupPropertyFields(panel, nextId, 2);
  // Group 2 also covers parameters 34 to 41, but rows exist for its listed members, 8 and 9.
  ASSERT_EQ(panel.fields.count(), 2);
  qocPropSlider* velocity = dynamic_cast<qocPropSlider*>(panel.fields.get(0));
  ASSERT_NE(velocity, nullptr);
  EXPECT_EQ(velocity->number, 8);
  note.velOffsetOn = 1;
  note.velOffset = -20;
  panel.loadAll();
  EXPECT_EQ(velocity->box->value(), -20);
  EXPECT_EQ(velocity->check->value(), 1);

  nextId = 200;
  std::unique_ptr<qocPropField> selection(note.makePropertyField(panel, nextId, 7));
  EXPECT_NE(dynamic_cast<qocPropInstrument*>(selection.get()), nullptr);
  for (int number : {0, 15, 16, 18, 65}) {
    EXPECT_EQ(note.makePropertyField(panel, nextId, number), nullptr) << number;
  }
}

// Sets some fields that the block does not hold, so comparing blocks alone would miss them. They
// are checked one by one.
TEST(qocItemNote, CloneCopiesEverything) {
  std::unique_ptr<qocItemNote> note(makeFullNote());
  note->startPos = 36;
  note->param16 = 150;
  note->blocks[2].bSecond = 999;
  note->param15On = 1;
  std::unique_ptr<qocItem> copy(note->clone());
  qocItemNote* c = dynamic_cast<qocItemNote*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c->serial, note->serial);
  EXPECT_EQ(c->startPos, 36);
  EXPECT_EQ(blockOf(*c), kFullBlock);
  // Both are still 4, not the 16 that length 8 and tuplet 3 would give: the copy takes the stored
  // value over as it is.
  EXPECT_EQ(c->writtenValue, note->writtenValue);
  EXPECT_EQ(c->param16, 150);
  EXPECT_EQ(c->param15On, 1);
  EXPECT_EQ(c->blocks[2].bSecond, 999);
  EXPECT_TRUE(c->instrument.equals(note->instrument));
  // The record is the copy's own.
  EXPECT_NE(c->textRecord(), note->textRecord());
}

// A note with head 4 or 5 ignores the vertical part of a move. Moving by (6, 3) takes the plain
// note from row 2 to 5; as a stroke note it goes on to position 12 but stays in row 5. In the same
// way adjustY gives the y of 5 for a plain note and 0 for a stroke note.
TEST(qocItemNote, StrokeNotesKeepTheirRow) {
  qocItemNote note;
  note.startRow = 2;
  EXPECT_EQ(note.adjustY(10, 5, 0, 0), 5);
  note.moveStart(6, 3);
  EXPECT_EQ(note.startPos, 6);
  EXPECT_EQ(note.startRow, 5);
  note.head = 4;
  EXPECT_TRUE(note.isStroke());
  EXPECT_EQ(note.adjustY(10, 5, 0, 0), 0);
  note.moveStart(6, 3);
  EXPECT_EQ(note.startPos, 12);
  EXPECT_EQ(note.startRow, 5);
  note.head = 5;
  EXPECT_TRUE(note.isStroke());
  note.head = 3;
  EXPECT_FALSE(note.isStroke());
}

// The two states switch between heads 2 and 3. State 2 is unknown and changes nothing, and a
// stroke head reads as state 0, so setting that state back would not restore it.
TEST(qocItemNote, HeadStates) {
  qocItemNote note;
  EXPECT_EQ(note.altVariant(), 0);
  note.setAltVariant(1);
  EXPECT_EQ(note.head, 3);
  EXPECT_EQ(note.altVariant(), 1);
  note.setAltVariant(2);
  EXPECT_EQ(note.head, 3);
  note.setAltVariant(0);
  EXPECT_EQ(note.head, 2);
  note.head = 4;
  EXPECT_EQ(note.altVariant(), 0);
}

// The offsets are added to the variables passed in, so repeated calls add up: on goes from 100 to
// 90 to 80. The off value moves once, from 64 to 84, because its own switch is turned on last.
TEST(qocItemNote, VelocityOffsetsApplyWhenSwitchedOn) {
  qocItemNote note;
  note.velOffset = -10;
  note.offVelOffset = 20;
  int on = 100, off = 64;
  note.applyOffsets(on, off);
  EXPECT_EQ(on, 100);
  EXPECT_EQ(off, 64);
  note.velOffsetOn = 1;
  note.applyOffsets(on, off);
  EXPECT_EQ(on, 90);
  EXPECT_EQ(off, 64);
  note.offVelOffsetOn = 1;
  note.applyOffsets(on, off);
  EXPECT_EQ(on, 80);
  EXPECT_EQ(off, 84);
}

TEST(qocItemNote, FullFormatNeededForStrokesDotsAndParentheses) {
  struct Case {
    int head, dot, bra;
    bool full;
  };
  // One dot and the head 3 still fit the plain format. A second dot, parentheses, a stroke head or
  // the unknown head 0 is enough on its own to need the full one.
  const Case cases[] = {{2, 0, 0, false}, {3, 1, 0, false}, {4, 0, 0, true}, {5, 0, 0, true},
                        {0, 0, 0, true},  {2, 2, 0, true},  {2, 0, 1, true}};
  for (const Case& c : cases) {
    qocItemNote note;
    note.head = (signed char)c.head;
    note.dot = (signed char)c.dot;
    note.bra = (signed char)c.bra;
    EXPECT_EQ(note.isFreeIncompatible(), c.full) << c.head << " " << c.dot << " " << c.bra;
  }
}

// A font whose glyphs have simple, distinct metrics: every glyph is 10 wide
// with its centre in the middle; heads have the up-stem anchor at (4, -1)
// and the down-stem anchor at (-4, 1); flags (2, 3) and (2, -3); the
// stroke parentheses an ink top of 2.
class TestFont : public qocDrawFontBase {
public:
  TestFont() { resize(353); }
  // The unit of 4 in both directions is the u in the expected positions: a row counts 4, so a stem
  // of seven rows is 28 long.
  int unitWidth() override { return 4; }
  int unitHeight() override { return 4; }
  bool buildGlyph(qoGlyphMetrics* glyph) override {
    glyph->boxWidth = 10;
    glyph->boxHeight = 10;
    glyph->mapWidth = 10;
    glyph->mapHeight = 10;
    // Runs on the common 10 by 10 box. The dot's smaller width and the parentheses' ink top are
    // set afterwards, so the extents are computed alike for all codes.
    glyph->computeExtents();
    int code = glyph->glyphIndex;
    if (code >= 58 && code <= 67) {
      // The first anchor serves the upward stem and the second the downward one, in heads as well
      // as in flags. Different numbers in x and y let a test see which one was used.
      glyph->anchor1 = qoPoint(4, -1);
      glyph->anchor2 = qoPoint(-4, 1);
    } else if (code >= 68 && code <= 79) {
      glyph->anchor1 = qoPoint(2, 3);
      glyph->anchor2 = qoPoint(2, -3);
    } else if (code == 340 || code == 341) {
      glyph->boxTop = 2;
    } else if (code == 57) {
      glyph->boxWidth = 2;
    }
    return true;
  }
};

struct Drawn {
  std::vector<int> glyphs;             // codes in order
  std::vector<std::vector<int>> glyphAt;  // (x, y) of each glyph
  std::vector<std::vector<int>> lines;    // x1, y1, x2, y2
  std::vector<bool> lineHittable;
};

// Draws at (100, 50) and sorts the result into glyphs and lines; items of other kinds are skipped.
// The order is kept within each sort but not between them. A glyph item without metrics is noted
// as -1. The image can be used again, since drawing a note replaces what it held.
Drawn drawNote(qocItemNote& note, TestFont& font, imgData& image) {
  note.draw(image, 100, 50, &font);
  Drawn d;
  for (int i = 0; i < image.items.count(); ++i) {
    if (imgItemGlyph* g = dynamic_cast<imgItemGlyph*>(image.items.get(i))) {
      d.glyphs.push_back(g->glyph ? g->glyph->glyphIndex : -1);
      d.glyphAt.push_back({g->x, g->y});
    } else if (imgItemLine* l = dynamic_cast<imgItemLine*>(image.items.get(i))) {
      d.lines.push_back({l->x1, l->y1, l->x2, l->y2});
      d.lineHittable.push_back(l->hittable);
    }
  }
  return d;
}

TEST(qocItemNote, DrawsAQuarterWithItsStem) {
  TestFont font;
  imgData image;
  qocItemNote note;
  Drawn d = drawNote(note, font, image);
  EXPECT_EQ(d.glyphs, std::vector<int>{60});
  EXPECT_EQ(d.glyphAt[0], (std::vector<int>{100, 50}));
  // From the up-stem anchor seven rows up; the stem takes no hits.
  ASSERT_EQ(d.lines.size(), 1u);
  // Starts at the head's anchor, 100 + 4 and 50 - 1, but its end is counted from the note's own y:
  // 50 - 7 * 4 = 22.
  EXPECT_EQ(d.lines[0], (std::vector<int>{104, 49, 104, 50 - 28}));
  EXPECT_FALSE(d.lineHittable[0]);
  EXPECT_TRUE(image.setHittable(true));
}

TEST(qocItemNote, WholeNoteHasNoStem) {
  TestFont font;
  imgData image;
  qocItemNote note;
  note.setProperty("len", "1");
  Drawn d = drawNote(note, font, image);
  EXPECT_EQ(d.glyphs, std::vector<int>{58});
  EXPECT_TRUE(d.lines.empty());
}

// The written value 8 decides about the flag, although the length is 4. The head keeps its quarter
// glyph 60.
TEST(qocItemNote, DrawsATripletEighthDownWithFlagAndNumber) {
  TestFont font;
  imgData image;
  qocItemNote note;
  note.setPropertiesFromText("len=4\tdiv=3\tdir=d");
  ASSERT_EQ(note.writtenValue, 8);
  Drawn d = drawNote(note, font, image);
  // Head, flag (value 8, direction 1), the digit 3.
  EXPECT_EQ(d.glyphs, (std::vector<int>{60, 72, 206}));
  ASSERT_EQ(d.lines.size(), 1u);
  // The downward mirror of the quarter's stem: it starts at 100 - 4 and 50 + 1 and ends at 50 +
  // 28.
  EXPECT_EQ(d.lines[0], (std::vector<int>{96, 51, 96, 78}));
  // The flag's own down-stem anchor is taken off the stem end.
  EXPECT_EQ(d.glyphAt[1], (std::vector<int>{94, 81}));
  // The number sits above the stem end, centred on the stem.
  EXPECT_LT(d.glyphAt[2][1], 78);
}

TEST(qocItemNote, DotsMoveUpFromALine) {
  TestFont font;
  imgData image;
  qocItemNote note;
  note.dot = 3;
  note.startRow = 2;
  Drawn d = drawNote(note, font, image);
  ASSERT_EQ(d.glyphs, (std::vector<int>{60, 57, 57, 57}));
  // Right of the head (5 + 4), each further one u/2 + its width on.
  EXPECT_EQ(d.glyphAt[1], (std::vector<int>{109, 46}));
  EXPECT_EQ(d.glyphAt[2], (std::vector<int>{113, 46}));
  EXPECT_EQ(d.glyphAt[3], (std::vector<int>{117, 46}));
  note.startRow = -1;
  d = drawNote(note, font, image);
  EXPECT_EQ(d.glyphAt[1], (std::vector<int>{109, 50}));
}

TEST(qocItemNote, ParenthesesPushTheDots) {
  TestFont font;
  imgData image;
  qocItemNote note;
  note.bra = 1;
  note.dot = 1;
  Drawn d = drawNote(note, font, image);
  ASSERT_EQ(d.glyphs, (std::vector<int>{60, 336, 337, 57}));
  // The parentheses stand half a head plus one unit from the centre: 100 - 5 - 4 and 100 + 5 + 4.
  // The dot then has to clear the right one, which is 10 wide, and one unit more, so it moves from
  // 109 to 123.
  EXPECT_EQ(d.glyphAt[1], (std::vector<int>{91, 50}));
  EXPECT_EQ(d.glyphAt[2], (std::vector<int>{109, 50}));
  EXPECT_EQ(d.glyphAt[3], (std::vector<int>{100 + 5 + 4 + 10 + 4, 50}));
}

TEST(qocItemNote, StrokeNotesDrawShortStemsUp) {
  TestFont font;
  imgData image;
  qocItemNote note;
  // Asks for a downward stem on purpose: the stem below still goes up, to 50 - 4 * 4 = 34.
  note.setPropertiesFromText("head=stroke\tdir=d\tbra");
  Drawn d = drawNote(note, font, image);
  ASSERT_EQ(d.glyphs, (std::vector<int>{65, 340, 341}));
  // The stroke parentheses sit on their own offset.
  EXPECT_EQ(d.glyphAt[1], (std::vector<int>{91, 52}));
  // Up whatever the direction, four rows.
  EXPECT_EQ(d.lines[0], (std::vector<int>{104, 49, 104, 34}));

  // The note still has its parentheses from the first part, so they are switched off explicitly.
  // The direction does not matter for the stem, and five rows end it at 50 - 20 = 30.
  note.setPropertiesFromText("head=stroke.m\tlen=32\tbra=0\tdir=u");
  d = drawNote(note, font, image);
  // The grace-form flag of a 32nd; five rows.
  EXPECT_EQ(d.glyphs, (std::vector<int>{67, 78}));
  EXPECT_EQ(d.lines[0], (std::vector<int>{104, 49, 104, 30}));
}

TEST(qocItemNote, HeadAndFlagGlyphsOfTheFont) {
  TestFont font;
  struct Case {
    int kind, value, code;
  };
  // Kind 1 has a code for each length from 50 to 56. Kind 2 has its own codes for lengths 1 and 2,
  // and 8 shares the code 60 with the quarter. A length that is no power of two, such as 12, falls
  // back to the quarter's code, here 52.
  const Case heads[] = {{1, 1, 50}, {1, 64, 56}, {1, 12, 52}, {2, 1, 58}, {2, 2, 59}, {2, 8, 60},
                        {3, 2, 61}, {3, 4, 62},  {4, 1, 63},  {4, 2, 64}, {4, 0, 65}, {5, 1, 66},
                        {5, 16, 67}};
  for (const Case& c : heads) {
    qoGlyphMetrics* g = font.noteGlyph(c.kind, c.value);
    ASSERT_NE(g, nullptr) << c.kind << " " << c.value;
    EXPECT_EQ(g->glyphIndex, c.code) << c.kind << " " << c.value;
  }
  EXPECT_EQ(font.noteGlyph(0, 4), nullptr);
  EXPECT_EQ(font.noteGlyph(6, 4), nullptr);
  // Each row holds value, direction, grace form and expected code. Codes 68 to 71 serve the values
  // 8 to 64 upwards and 72 to 75 downwards. The grace form uses 76 to 79 for both directions.
  const int flags[][4] = {{8, -1, 0, 68}, {64, -1, 0, 71}, {8, 1, 0, 72}, {32, 1, 0, 74},
                          {16, 1, 1, 77}, {64, -1, 1, 79}};
  for (const auto& f : flags) {
    qoGlyphMetrics* g = font.flagGlyph(f[0], f[1], f[2]);
    ASSERT_NE(g, nullptr) << f[0];
    EXPECT_EQ(g->glyphIndex, f[3]);
  }
  // A quarter has no flag. A direction of 0 gives none either, even in the grace form, where the
  // direction does not change the code, and there is no fallback for the value 12 as there is for
  // heads.
  EXPECT_EQ(font.flagGlyph(4, 1, 0), nullptr);
  EXPECT_EQ(font.flagGlyph(16, 0, 1), nullptr);
  EXPECT_EQ(font.flagGlyph(12, 1, 1), nullptr);
}

}  // namespace
