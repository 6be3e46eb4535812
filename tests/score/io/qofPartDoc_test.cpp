// The part preset container: a part settings record written and read back.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "qoByteBuffer.h"
#include "qofTestBytes.h"
#include "qoMemReader.h"
#include "qocDrumKit.h"
#include "qocDrumKitEntry.h"
#include "qocPartSettings.h"
#include "qocVariationSettings.h"
#include "qocVariationSettingsList.h"
#include "qofPartDocReader.h"
#include "qofPartDocWriter.h"

namespace partDocTest {

std::string scratchPath(const char* name) {
  return tempFilePath("qofPartDoc", name);
}

// Builds a whole preset in memory: 15 magic bytes with their closing zero, the major and minor
// version bytes, the byte sum, the payload length and then the payload. Sum and length are worked
// out from whatever payload is passed, so a shortened payload still gets a header that agrees with
// it.
std::string container(const std::string& payload, int major = 9, int minor = 5) {
  unsigned int sum = 0;
  // The loop variable is unsigned so that bytes from 0x80 up add 128 to 255 and not a negative
  // number. The sum is kept to 16 bits, though it is stored through le32.
  for (unsigned char c : payload) sum = (sum + c) & 0xFFFF;
  return std::string("QOMV-0900-PART\0", 15) + (char)major + (char)minor + le32(sum) +
         le32((unsigned int)payload.size()) + payload;
}

// One length byte, then the text without a closing zero: "Fl" gives 02 46 6C. The length byte
// limits a text to 255 bytes.
std::string shortText(const std::string& text) {
  return std::string(1, (char)text.size()) + text;
}

// A normal part payload by hand: kind byte as given, name "Fl", no
// variations (list flag 1, count 0) unless more follows.
std::string normalPayload(int kindByte, const std::string& listAndEntries = std::string("\x01\x00", 2)) {
  // The offsets matter to the cut cases further down: the kind byte is at offset 1, the two texts
  // fill offsets 3 to 7, and the transposition is at offset 8.
  std::string s;
  s += '\0';
  s += (char)kindByte;
  s += '\0';
  s += shortText("Fl") + shortText("F");
  s += (char)-2;  // transposition
  s += (char)1;   // chord-name octave
  s += (char)2;   // staff kind
  s += (char)5;   // ledger lines above
  s += (char)6;   // ledger lines below
  s += (char)3;   // clef
  s += (char)-1;  // clef position
  // The length argument keeps the zero high byte, which a plain literal would lose as its
  // terminator.
  s += std::string("\x4A\x00", 2);  // instrument 74
  return s + listAndEntries;
}

// Besides the stored fields this sets three that the container leaves out, showLyrics,
// lyricLineCount and ownDynamics, so that a test can see them fall back to their defaults.
void fillNormal(qocPartSettings& s) {
  s.kind = 2;
  s.name = "フルート";
  s.shortName = "Fl.";
  s.transposition = -12;
  s.chordOctave = 1;
  s.setStaffKind(2);
  s.ledgerAbove = 6;
  s.ledgerBelow = 3;
  s.clefCode = 6;
  s.clefPosition = -2;
  s.instrumentCode = 74;
  s.showLyrics = 1;
  s.lyricLineCount = 3;
  s.ownDynamics = 1;
  // Variation 0 gets instrument 73, values 4 and 1 and an empty sound variation name; variation 1
  // gets 74, 5 and 2 and "soft". The empty name stands ahead of another entry, so a reader that
  // mishandled its length byte would misread variation 1.
  for (int i = 0; i < 2; ++i) {
    qocVariationSettings* v = new qocVariationSettings();
    v->name = i == 0 ? "ソロ" : "tutti";
    v->instrumentCode = 73 + i;
    v->firstValue = 4 + i;
    v->secondValue = 1 + i;
    v->soundVariationName = i == 0 ? "" : "soft";
    s.variations.append(v);
  }
}

TEST(qofPartDoc, ANormalPartComesBackInEveryStoredField) {
  std::string path = scratchPath("normal.prs");
  qocPartSettings written;
  fillNormal(written);
  qofPartDocWriter writer;
  ASSERT_EQ(writer.writePart(path.c_str(), written), 0);
  std::string first = bytesOf(path);
  // The length is passed because the literal holds a zero in the middle; the last two bytes are
  // version 9.5.
  EXPECT_EQ(first.substr(0, 17), std::string("QOMV-0900-PART\0\x09\x05", 17));

  qocPartSettings read;
  qofPartDocReader reader;
  ASSERT_EQ(reader.readPart(path.c_str(), read), 0);
  EXPECT_EQ(read.kind, 2);
  EXPECT_STREQ(read.name.text(), "フルート");
  EXPECT_STREQ(read.shortName.text(), "Fl.");
  EXPECT_EQ(read.transposition, -12);
  EXPECT_EQ(read.chordOctave, 1);
  EXPECT_EQ(read.staffKind, 2);
  EXPECT_EQ(read.ledgerAbove, 6);
  EXPECT_EQ(read.ledgerBelow, 3);
  EXPECT_EQ(read.clefCode, 6);
  EXPECT_EQ(read.clefPosition, -2);
  EXPECT_EQ(read.instrumentCode, 74);
  // Not stored: the record's defaults.
  EXPECT_EQ(read.showLyrics, 0);
  // The 1 differs both from the 3 that was written and from a cleared 0, which shows the default
  // being kept.
  EXPECT_EQ(read.lyricLineCount, 1);
  EXPECT_EQ(read.ownDynamics, 0);
  ASSERT_EQ(read.variations.count(), 2);
  EXPECT_STREQ(read.variations.at(0)->name.text(), "ソロ");
  EXPECT_EQ(read.variations.at(0)->instrumentCode, 73);
  EXPECT_EQ(read.variations.at(0)->firstValue, 4);
  EXPECT_EQ(read.variations.at(0)->secondValue, 1);
  EXPECT_STREQ(read.variations.at(1)->soundVariationName.text(), "soft");
  EXPECT_EQ(read.variations.at(1)->firstValue, 5);
  EXPECT_EQ(read.variations.at(1)->secondValue, 2);

  // The second write starts from the record just read, so it also covers what was not compared
  // above, such as the name and instrument of the second variation.
  ASSERT_EQ(writer.writePart(path.c_str(), read), 0);
  EXPECT_EQ(bytesOf(path), first);
  DeleteFileA(path.c_str());
}

TEST(qofPartDoc, ADrumPartComesBackByteForByte) {
  std::string path = scratchPath("drum.prs");
  qocPartSettings written;
  written.kind = 3;
  written.name = "Drums";
  written.setStaffKind(3);
  written.clefCode = 4;
  written.instrumentCode = 129;
  // The default kit supplies ten entries. The changes after it give entry 0 a variation name and a
  // flag of 0 and clear the received note of entry 1, so the late fields of an entry are written
  // with differing contents.
  written.drumKit.setDefault();
  written.drumKit.at(0)->variationName = "rim";
  written.drumKit.at(0)->flag = 0;
  written.drumKit.at(1)->receivedNote.clear();
  qofPartDocWriter writer;
  ASSERT_EQ(writer.writePart(path.c_str(), written), 0);
  std::string first = bytesOf(path);

  qocPartSettings read;
  qofPartDocReader reader;
  ASSERT_EQ(reader.readPart(path.c_str(), read), 0);
  EXPECT_EQ(read.kind, 3);
  EXPECT_EQ(read.staffKind, 3);
  EXPECT_EQ(read.instrumentCode, 129);
  ASSERT_EQ(read.drumKit.count(), 10);
  // The count above is asserted, not just expected, so the test ends before this loop could index
  // past a shorter kit.
  for (int i = 0; i < 10; ++i) {
    const qocDrumKitEntry* a = written.drumKit.at(i);
    const qocDrumKitEntry* b = read.drumKit.at(i);
    EXPECT_STREQ(a->name.text(), b->name.text()) << i;
    EXPECT_EQ(a->row, b->row) << i;
    EXPECT_EQ(a->head, b->head) << i;
    EXPECT_EQ(a->direction, b->direction) << i;
    EXPECT_EQ(a->ornament, b->ornament) << i;
    EXPECT_EQ(a->ornamentSide, b->ornamentSide) << i;
    EXPECT_EQ(a->soundCode, b->soundCode) << i;
    EXPECT_STREQ(a->variationName.text(), b->variationName.text()) << i;
    EXPECT_EQ(a->flag, b->flag) << i;
    EXPECT_EQ(a->receivedNote.noteSet, b->receivedNote.noteSet) << i;
    EXPECT_EQ(a->receivedNote.note, b->receivedNote.note) << i;
  }
  ASSERT_EQ(writer.writePart(path.c_str(), read), 0);
  EXPECT_EQ(bytesOf(path), first);
  DeleteFileA(path.c_str());
}

// Directions pass through their own table: 1 down stored as 2, 0 as 0,
// -1 up stored as 1.
TEST(qofPartDoc, DrumDirectionsAreStoredThroughTheirTable) {
  for (int direction : {1, 0, -1}) {
    qocDrumKitEntry entry;
    entry.direction = direction;
    qoByteBuffer out;
    qofPartDocWriter writer;
    ASSERT_EQ(writer.writeKitEntry(out, entry), 0);
    // version, reserved, empty name, row, head, then the direction
    EXPECT_EQ(out.data[5], direction == 1 ? 2 : direction == 0 ? 0 : 1) << direction;
    // A round trip alone would also pass with another pair of matching tables, so the stored byte
    // is checked first and the same bytes are read back afterwards.
    qoMemReader in(out.data, out.size);
    qocDrumKitEntry back;
    qofPartDocReader reader;
    ASSERT_EQ(reader.readKitEntry(in, back), 0);
    EXPECT_EQ(back.direction, direction);
  }
}

// Version 0 of an entry ends after the sound code, 10 bytes here, and version 1 adds one byte for
// the ornament side, 11 bytes. Fields beyond that end have to hold their defaults.
TEST(qofPartDoc, KitEntriesOfOlderVersionsKeepTheirDefaults) {
  // version, reserved, name "T", row 2, head 3, direction 2, ornament 1, sound 150
  std::string common = std::string("\x00\x00\x01T\x02\x03\x02\x01\x96\x00", 10);
  for (int version : {0, 1}) {
    std::string bytes = common;
    bytes[0] = (char)version;
    if (version == 1) bytes += '\x02';  // ornament side
    // After version 1, a reader that went on to the variation name would take the 't', 116, as a
    // text length with only three bytes left.
    bytes += "tail";                    // not the entry's
    qoMemReader in(bytes.data(), (int)bytes.size());
    qocDrumKitEntry entry;
    qofPartDocReader reader;
    ASSERT_EQ(reader.readKitEntry(in, entry), 0) << version;
    EXPECT_STREQ(entry.name.text(), "T");
    EXPECT_EQ(entry.direction, 1);
    EXPECT_EQ(entry.soundCode, 150);
    EXPECT_EQ(entry.ornamentSide, version == 1 ? 2 : 1) << version;
    EXPECT_STREQ(entry.variationName.text(), "");
    EXPECT_EQ(entry.flag, 1);
    EXPECT_EQ(entry.receivedNote.noteSet, 0);
    // The position stops at 10 for version 0 and at 11 for version 1, which leaves a following
    // entry intact.
    EXPECT_EQ(in.position, (int)bytes.size() - 4) << version;
  }
}

// Code 12 answers the kinds 0 and 1, code 16 a list of 256 entries. The variation count is stored
// in one byte, so 255 is the highest it can hold and 256 would be written as 0.
TEST(qofPartDoc, WritingRefusesKindsAndOverlongLists) {
  std::string path = scratchPath("refused.prs");
  qofPartDocWriter writer;
  qocPartSettings conductor;  // kind 0, as a conductor part leaves it
  EXPECT_EQ(writer.writePart(path.c_str(), conductor), 12);
  conductor.kind = 1;
  EXPECT_EQ(writer.writePart(path.c_str(), conductor), 12);
  qocPartSettings many;
  many.kind = 2;
  for (int i = 0; i < 256; ++i) many.variations.append(new qocVariationSettings());
  EXPECT_EQ(writer.writePart(path.c_str(), many), 16);
  qocPartSettings drums;
  drums.kind = 3;
  for (int i = 0; i < 256; ++i) drums.drumKit.append(new qocDrumKitEntry());
  EXPECT_EQ(writer.writePart(path.c_str(), drums), 16);
  // The four refusals all used this path, and none of them may leave a file behind.
  EXPECT_EQ(bytesOf(path), "<none>");
}

// Each case gives the answer code and the kind left in the record. The kind shows how far reading
// came: 0 means it ended before the kind was set, while a payload cut later still leaves 2.
TEST(qofPartDoc, DamagedOrOddPresetsAnswerTheirCode) {
  std::string good = normalPayload(2);
  // One entry with flag 1: name "v", instrument 16, values 3 and 1, empty sound variation name.
  // Dropping the last two bytes removes the second value and that name's length byte, so the cut
  // lands inside the entry.
  std::string oneVariation = normalPayload(2, std::string("\x01\x01\x01", 3) + shortText("v") +
                                                  std::string("\x10\x00\x03\x01", 4) + shortText(""));
  struct Case {
    const char* name;
    std::string bytes;
    int result;
    int kind;
  } cases[] = {
      {"good", container(good), 0, 2},
      {"version 8.0", container(good, 8, 0), 0, 2},
      {"version 9.6", container(good, 9, 6), 6, 0},
      {"kind byte 0 reads as normal", container(normalPayload(0)), 0, 2},
      {"kind byte 4 reads as normal", container(normalPayload(4)), 0, 2},
      {"kind byte 1", container(normalPayload(1)), 12, 1},
      {"length zero", container(""), 10, 0},
      {"magic of the older form", "QOMV-PART-0805" + container(good).substr(14), 5, 0},
      {"payload cut in the body", container(good.substr(0, 8)), 11, 2},
      {"payload cut in an entry", container(oneVariation.substr(0, oneVariation.size() - 2)), 11, 2},
      {"count past the payload", container(normalPayload(2, std::string("\x01\x09", 2))), 11, 2},
  };
  std::string path = scratchPath("damaged.prs");
  // The file is rewritten and the record is new for each case, so a kind left by the case before
  // cannot pass for this one's.
  for (const Case& c : cases) {
    writeBytes(path, c.bytes);
    qocPartSettings read;
    qofPartDocReader reader;
    EXPECT_EQ(reader.readPart(path.c_str(), read), c.result) << c.name;
    EXPECT_EQ(read.kind, c.kind) << c.name;
  }
  DeleteFileA(path.c_str());
}

TEST(qofPartDoc, VariationFlagsShortenEntriesAndDropBlankOnes) {
  // List flag 0. Entry 1 has flag 0: it ends after its instrument and keeps
  // its default values. Entry 2 is full but blank: no name, values 0.
  std::string list = std::string("\x00\x02", 2) + '\0' + shortText("a") + std::string("\x05\x00", 2) + '\x01' +
                     shortText("") + std::string("\x06\x00\x00\x00", 4) + shortText("s");
  std::string bytes = normalPayload(2, list);
  qoMemReader in(bytes.data(), (int)bytes.size());
  qocPartSettings read;
  qofPartDocReader reader;
  ASSERT_EQ(reader.readPartPayload(in, read), 0);
  // Two entries are stored and one is kept. The second is dropped although it has instrument 6 and
  // the sound variation name "s", so those two do not save an entry from counting as blank.
  ASSERT_EQ(read.variations.count(), 1);
  EXPECT_STREQ(read.variations.at(0)->name.text(), "a");
  EXPECT_EQ(read.variations.at(0)->instrumentCode, 5);
  EXPECT_EQ(read.variations.at(0)->firstValue, 2);
  EXPECT_EQ(read.variations.at(0)->secondValue, 0);
  // The bytes of the dropped entry still have to be consumed, or anything after the list would be
  // read from the wrong place.
  EXPECT_EQ(in.position, (int)bytes.size());
  // What the body gave, through the tables.
  EXPECT_EQ(read.transposition, -2);
  EXPECT_EQ(read.clefCode, 3);
  // Stored as FF and read as a signed byte; the transposition FE gives -2 in the same way.
  EXPECT_EQ(read.clefPosition, -1);
  EXPECT_EQ(read.ledgerAbove, 5);
}

}  // namespace partDocTest
