/*
 * Builds stored print layout sections byte by byte for versions 0 to 10 and checks what the codec
 * reads from them and writes back. Most tests take their payload from printLayoutBytes or from
 * written, and readInto fills a record the caller may have prepared, which tells a field that was
 * read from one left alone. The last tests walk kMembers, a table giving a member's name, the
 * first version that carries it and its value as text. A member added to the stored form needs a
 * place in the payload builder, in that table and in changeEveryMember.
 */
#include "qofPrintLayoutCodec.h"

#include <gtest/gtest.h>

#include <string>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qocPrintLayout.h"
#include "qocTitleText.h"

namespace {

// Stored forms written by hand, field by field, from the format's table.
struct Bytes {
  // The setters append here and return the object, so a chain of calls reads in the order the
  // bytes are stored.
  std::string s;
  Bytes& u8(int v) {
    s += (char)(v & 0xFF);
    return *this;
  }
  // Low byte first: 600 is 0x0258 and gives 58 02. u8 masks its value, so the whole number can be
  // passed for the low byte.
  Bytes& u16(int v) { return u8(v).u8(v >> 8); }
  // Two 16-bit halves, low half first, so the mantissa 701 becomes BD 02 00 00.
  Bytes& s32(int v) { return u16(v).u16(v >> 16); }
  // One length byte, then the text without a closing zero. Nothing is cut here, so texts passed in
  // must stay within 255 bytes.
  Bytes& text(const std::string& t) {
    u8((int)t.size());
    s += t;
    return *this;
  }
  // decimals, then the mantissa
  Bytes& decimal(int mantissa, int decimals = 2) { return u8(decimals).s32(mantissa); }
  // A face of n bytes makes a font of 13 + n bytes: a zero byte, the length byte, the face, two
  // 16-bit numbers, one 32-bit number and three single bytes.
  Bytes& font(const std::string& face, int points, int weight, int charSet, int italic) {
    return u8(0).text(face).u16(points).u16(weight).s32(charSet).u8(italic).u8(0).u8(0);
  }
};

// A title block with one text in the title row.
std::string titleBlockBytes() {
  // The block is a zero byte, a name and four rows. A row is a zero byte, a 16-bit count, its
  // entries and then placement, alignment, two decimals and two 32-bit numbers. The entry begins
  // with a kind byte, 1 here, which one test overwrites.
  Bytes b;
  b.u8(0).text("Mine");
  b.u8(0).u16(1).u8(1);                                              // title row, one text
  b.u8(0).text("Opus").decimal(150).decimal(250).s32(6).s32(9).font("Arial", 30, 700, 0, 1);
  b.u8(1).u8(2).decimal(300).decimal(400).s32(11).s32(15);           // placement, alignment ...
  // The remaining three rows have a count of 0 but still store the fields that follow the entries,
  // 23 bytes a row.
  for (int row = 0; row < 3; ++row) b.u8(0).u16(0).u8(2).u8(1).decimal(0).decimal(200).s32(0).s32(0);
  return b.s;
}

// A print layout section of the given version with distinct values, in the
// order of the format's table (field numbers in the comments).
std::string printLayoutBytes(int version) {
  // Later versions only append, so the fields up to 60 keep their places in each version. Fields
  // 12, 21 and 51 change their use, however, and therefore choose their value by version.
  Bytes b;
  b.u8(version);                                                          // 1
  // Each decimal has two places, so 701 stands for 7.01. The mantissas differ from one another so
  // that swapped fields are noticed.
  b.decimal(701).decimal(1102).decimal(1203).decimal(1304).decimal(105);  // 2-6
  b.u8(1).u16(5).u8(1).u16(6).u8(0);                                      // 7-11
  // Before version 2 this is a flag, and the nonzero 7 is read as mode 3. From version 2 the byte
  // is the mode less one, so 1 is read as 2.
  b.u8(version < 2 ? 7 : 1);                                              // 12: title mode
  b.text("Title").text("(c)").u8(0);                                      // 13-15
  b.u8(2).text("left").u8(3).text("right").u8(4);                         // 16-20
  // Up to version 6 a nonzero value here is read as bar number counting 3. From version 7 the
  // setting has its own byte, field 69, and the 0 here shows that this field no longer decides.
  b.u16(version < 7 ? 1 : 0);                                             // 21
  b.u8(2).u16(3).u8(0).u8(2).u8(0);                                       // 22-26
  b.decimal(2106).decimal(1107).decimal(1208).decimal(1309).decimal(1410);  // 27-31
  b.u16(3);                                                               // 32
  // Alternating 0 and 1 makes a shift by one field visible in the run of ten.
  for (int i = 0; i < 10; ++i) b.u8(i % 2);                               // 33-42
  b.u8(0).u8(7).u8(3).u16(600).u8(2).u8(0);                               // 43-48
  b.u8(1).u16(7);                                                         // 49-50
  // Field 51 is a flag before version 8, where 0 is read as method 2; from version 8 it holds the
  // method itself.
  b.u8(version < 8 ? 0 : 3).u8(16).u8(3);                                 // 51-53
  b.decimal(1511).u8(1).decimal(1612).u8(1).u8(0);                        // 54-58
  b.text("engraver").u8(1);                                               // 59-60
  if (version >= 1)                                                       // 61
    for (int i = 0; i < 7; ++i) b.font("Face" + std::to_string(i), 20 + i, 0, 128, 0);
  if (version >= 2) b.s += titleBlockBytes();                              // 62
  if (version >= 3) b.u8(0);                                              // 63
  if (version >= 4) b.decimal(2513);                                      // 64
  if (version >= 5) b.u8(1).u8(1).decimal(614);                           // 65-67
  // These two are stored apart from the first seven fonts but join them in the record's one array,
  // in the slots for rehearsal text and rehearsal symbol.
  if (version >= 6) b.font("Mark", 18, 700, 128, 0).font("Sign", 19, 0, 0, 1);  // 68
  if (version >= 7) b.u8(2);                                              // 69
  if (version >= 8) {                                                     // 70-73
    b.decimal(515).decimal(116).text("- n -");
    for (int i = 0; i < 6; ++i) b.u8(i % 2);
  }
  if (version >= 9) b.decimal(217);                                       // 74
  if (version >= 10) b.u8(1);                                             // 75
  return b.s;
}

// EXPECT is used because ASSERT works only in functions that return nothing; after a failed write
// the buffer's contents are still returned.
std::string written(const qocPrintLayout& layout) {
  qoByteBuffer out;
  qofPrintLayoutCodec codec;
  EXPECT_EQ(codec.writePrintLayout(out, layout), 0);
  return std::string((const char*)out.data, out.size);
}

// Turns a null text pointer into an empty string, since building a std::string from null is
// undefined.
std::string txt(const qoStr& t) {
  return t.text() ? t.text() : "";
}

// Returns the codec's code unchecked, because some tests expect a failure.
int readInto(const std::string& bytes, qocPrintLayout& layout) {
  qoMemReader in(bytes.data(), (int)bytes.size());
  qofPrintLayoutCodec codec;
  return codec.readPrintLayout(in, layout);
}

TEST(qofPrintLayoutCodec, CurrentFormReadsIntoTheNamedFieldsAndWritesBackTheSameBytes) {
  std::string stored = printLayoutBytes(10);
  qocPrintLayout layout;
  ASSERT_EQ(readInto(stored, layout), 0);
  EXPECT_EQ(layout.staffHeight.mantissa, 701);
  EXPECT_EQ(layout.firstSystemIndent.mantissa, 105);
  EXPECT_EQ(layout.barsPerSystem, 5);
  EXPECT_EQ(layout.systemsPerPage, 6);
  EXPECT_EQ(layout.titleMode, 2);  // stored 1
  EXPECT_STREQ(layout.rightsText.text(), "(c)");
  EXPECT_EQ(layout.text2Position, 4);
  EXPECT_EQ(layout.barNumberPlacement, 2);
  EXPECT_EQ(layout.paper, 3);
  EXPECT_EQ(layout.portrait, 0);
  // The section stores no paper size. The width has to follow from paper 3 and portrait 0 while
  // the record is filled, so this checks that step too.
  EXPECT_EQ(layout.paperWidth.toInt(), 354);
  EXPECT_EQ(layout.pageLayoutMethod, 2);
  EXPECT_EQ(layout.rightMargin.mantissa, 1410);
  EXPECT_EQ(layout.firstPageNumber, 3);
  EXPECT_EQ(layout.showPedalMarks, 1);
  EXPECT_EQ(layout.spareCode, 7);
  EXPECT_EQ(layout.resolutionPreset, 3);
  EXPECT_EQ(layout.bitmapDpi, 600);
  EXPECT_EQ(layout.dynamicsBelow, 0);
  EXPECT_EQ(layout.firstSystemBars, 7);
  EXPECT_EQ(layout.referenceNoteMethod, 3);
  EXPECT_EQ(layout.referenceNote, 16);
  EXPECT_EQ(layout.systemSpacing.mantissa, 1612);
  EXPECT_STREQ(layout.symbolFont.text(), "engraver");
  EXPECT_EQ(layout.settingsMade, 1);
  EXPECT_STREQ(layout.fonts[qocPrintLayout::fontLyrics].face.text(), "Face6");
  EXPECT_STREQ(layout.titleBlock.name.text(), "Mine");
  ASSERT_EQ(layout.titleBlock.titleRow.count(), 1);
  EXPECT_STREQ(layout.titleBlock.titleRow.textAt(0)->text.text(), "Opus");
  EXPECT_EQ(layout.considerTitleHeight, 0);
  EXPECT_EQ(layout.barMinimumWidth.mantissa, 2513);
  EXPECT_EQ(layout.firstBarMinimumWidth.mantissa, 614);
  EXPECT_STREQ(layout.fonts[qocPrintLayout::fontRehearsalSymbol].face.text(), "Sign");
  EXPECT_EQ(layout.barNumberCounting, 2);
  EXPECT_EQ(layout.noteSpacing.mantissa, 515);
  EXPECT_EQ(layout.symbolGap.mantissa, 116);
  EXPECT_STREQ(layout.pageNumberFormat.text(), "- n -");
  EXPECT_EQ(layout.fixedSize[1], 1);
  EXPECT_EQ(layout.minimumNoteSpacing.mantissa, 217);
  EXPECT_EQ(layout.evenSpacing, 1);
  // Equal bytes also cover the stored fields that have no check of their own above.
  EXPECT_EQ(written(layout), stored);
}

TEST(qofPrintLayoutCodec, PresetWrittenAndReadBackKeepsEveryField) {
  qocPrintLayout layout;
  layout.titleBlock.setDefaults();
  layout.titleMode = 4;
  // 300 bytes do not fit behind a one-byte length, so 255 come back. The second write then has
  // nothing left to cut and gives the same bytes.
  layout.text1 = std::string(300, 'x').c_str();
  layout.setPaper(4, 0);
  layout.noteSpacing = 3.25;
  std::string first = written(layout);
  EXPECT_EQ((unsigned char)first[0], 10);
  qocPrintLayout again;
  ASSERT_EQ(readInto(first, again), 0);
  EXPECT_EQ(again.text1.length(), 255);
  EXPECT_EQ(again.titleMode, 4);
  EXPECT_EQ(again.titleBlock.rightRow.count(), 2);
  EXPECT_EQ(written(again), first);
}

// A Japanese text over 255 bytes is cut before a character that would not
// fit whole; the fields after it read as written.
TEST(qofPrintLayoutCodec, LongJapaneseTextsKeepWholeCharacters) {
  qocPrintLayout layout;
  std::string kana;
  for (int i = 0; i < 150; ++i) kana += "\x82\xA0";  // "あ"
  // 150 characters of two bytes make 300 bytes. A cut at 255 would keep half of the 128th
  // character, so 254 bytes, 127 whole ones, remain.
  layout.titleText = kana.c_str();
  // The one-byte letter in front shifts the pairs: 1 + 127 * 2 is exactly 255, so here the full
  // length is used.
  layout.text1 = ("a" + kana).c_str();
  layout.text1Position = 3;
  qocPrintLayout again;
  ASSERT_EQ(readInto(written(layout), again), 0);
  EXPECT_EQ(txt(again.titleText), kana.substr(0, 254));
  EXPECT_EQ(txt(again.text1), ("a" + kana).substr(0, 255));
  // The position is stored right after text1 and reads as 3 only if the length byte agrees with
  // the bytes written.
  EXPECT_EQ(again.text1Position, 3);
}

// Only the preset number changes on the way, from 4 to 0. The dpi and the oversampling have their
// own stored fields and come back beside it.
TEST(qofPrintLayoutCodec, ResolutionPresetFourComesBackAsTheUsersOwn) {
  qocPrintLayout layout;
  layout.resolutionPreset = 4;
  layout.setResolutionPreset(4);
  qocPrintLayout again;
  ASSERT_EQ(readInto(written(layout), again), 0);
  EXPECT_EQ(again.resolutionPreset, 0);
  EXPECT_EQ(again.bitmapDpi, 600);
  EXPECT_EQ(again.oversampling, 1);
}

TEST(qofPrintLayoutCodec, VersionSevenKeepsLaterFieldsAndReadsTheMethodAsAFlag) {
  qocPrintLayout layout;
  // Version 7 stores neither of these spacings, so the values set here have to survive the read.
  layout.noteSpacing = 9;
  layout.minimumNoteSpacing = 3;
  ASSERT_EQ(readInto(printLayoutBytes(7), layout), 0);
  EXPECT_EQ(layout.referenceNoteMethod, 2);  // a zero flag
  for (int i = 0; i < 6; ++i) EXPECT_EQ(layout.fixedSize[i], 0) << i;
  EXPECT_EQ(layout.noteSpacing.toInt(), 9);
  EXPECT_EQ(layout.minimumNoteSpacing.toInt(), 3);
  EXPECT_STREQ(layout.pageNumberFormat.text(), "n");
  // Field 21 is 0 in this payload, so the 2 has to come from field 69.
  EXPECT_EQ(layout.barNumberCounting, 2);  // its own field from version 7
  EXPECT_STREQ(layout.fonts[qocPrintLayout::fontRehearsalText].face.text(), "Mark");

  // Field 51 as a nonzero signed byte: it stands 17 bytes before the
  // symbol font's text (fields 51 to 58 and the text's length byte).
  qocPrintLayout other;
  std::string stored = printLayoutBytes(7);
  std::size_t at = stored.find("engraver") - 17;
  ASSERT_EQ(stored[at], 0);
  // As a signed byte this is -1, which tells a check for nonzero apart from a check for greater
  // than zero.
  stored[at] = (char)0xFF;
  ASSERT_EQ(readInto(stored, other), 0);
  EXPECT_EQ(other.referenceNoteMethod, 1);
}

TEST(qofPrintLayoutCodec, VersionZeroResetsTheFontsAndLeavesTheTitleBlock) {
  qocPrintLayout layout;
  layout.titleBlock.setDefaults();
  // Both sizes start away from their defaults. Version 0 carries no fonts, and the read has to set
  // 24 and 14 instead of leaving 50 and 51.
  layout.fonts[qocPrintLayout::fontTitle].points = 50;
  layout.fonts[qocPrintLayout::fontRehearsalText].points = 51;
  layout.barMinimumWidth = 33;
  ASSERT_EQ(readInto(printLayoutBytes(0), layout), 0);
  EXPECT_EQ(layout.fonts[qocPrintLayout::fontTitle].points, 24);
  EXPECT_EQ(layout.fonts[qocPrintLayout::fontRehearsalText].points, 14);
  // The title block is treated the opposite way to the fonts: a version without one leaves what
  // the record holds.
  EXPECT_STREQ(layout.titleBlock.name.text(), "default");
  EXPECT_EQ(layout.titleBlock.rightRow.count(), 2);
  EXPECT_EQ(layout.barMinimumWidth.toInt(), 33);
  EXPECT_EQ(layout.titleMode, 3);         // a nonzero flag before version 2
  EXPECT_EQ(layout.barNumberCounting, 3);  // the old nonzero field
  EXPECT_EQ(layout.referenceNoteMethod, 2);
}

TEST(qofPrintLayoutCodec, OldTitleFlagAndBarNumberFieldOff) {
  std::string stored = printLayoutBytes(1);
  // One byte back from the text is its length, two bytes back the title mode.
  std::size_t title = stored.find("Title") - 2;
  stored[title] = 0;
  // After the five letters comes one byte of text position, then the low byte of the 16-bit field
  // 21. Its high byte is already 0, so clearing this one clears the field.
  std::size_t oldBarNumbers = stored.find("right") + 5 + 1;
  stored[oldBarNumbers] = 0;
  qocPrintLayout layout;
  ASSERT_EQ(readInto(stored, layout), 0);
  EXPECT_EQ(layout.titleMode, 2);
  EXPECT_EQ(layout.barNumberCounting, 1);
}

// Once the version byte says 10, a section that stops where an older version would have ended is
// still cut short and must not be taken for that version. The empty prefix answers 11 as well.
TEST(qofPrintLayoutCodec, EveryCutOfTheSectionIsRefused) {
  std::string stored = printLayoutBytes(10);
  for (std::size_t n = 0; n < stored.size(); ++n) {
    // A new record for each cut, since a failed read may have filled part of it.
    qocPrintLayout layout;
    EXPECT_EQ(readInto(stored.substr(0, n), layout), 11) << n;
  }
}

// Entries carry no overall length, so after an unknown entry kind nothing further could be
// located; the section ends with the title block's code 24.
TEST(qofPrintLayoutCodec, FailingTitleBlockEndsTheSection) {
  std::string stored = printLayoutBytes(10);
  // The entry kind, before the text's version and length bytes.
  std::size_t kind = stored.find("Opus") - 3;
  ASSERT_EQ(stored[kind], 1);
  stored[kind] = 2;
  qocPrintLayout layout;
  // The payload's last field is evenSpacing with 1, so finding 0 afterwards shows that reading
  // stopped at the title block.
  layout.evenSpacing = 0;
  EXPECT_EQ(readInto(stored, layout), 24);
  EXPECT_EQ(layout.evenSpacing, 0);
}

// Every member of the record, read as text, with the first version of the
// stored form that carries it (kNotStored for members that are not stored).
const int kNotStored = 99;

// Uses the raw mantissa and decimals, so 7.01 gives "701e-2" and equal amounts with different
// decimals count as different.
std::string dec(const qoDecimal& d) {
  return std::to_string(d.mantissa) + "e-" + std::to_string(d.decimals);
}
std::string font(const qoFontSpec& f) {
  return txt(f.face) + "/" + std::to_string(f.points) + "/" + std::to_string(f.weight) + "/" +
         std::to_string(f.charSet) + "/" + std::to_string(f.italic) + std::to_string(f.underline) +
         std::to_string(f.strikeOut);
}

// get can be a plain function pointer because the lambdas in the table capture nothing.
struct Member {
  const char* name;
  int since;
  std::string (*get)(const qocPrintLayout&);
};

// Makes one table row, with l as the record inside expr. A comma in expr has to stand within
// parentheses, or the preprocessor takes it as the start of another argument.
#define QO_MEMBER(since, name, expr) \
  { #name, since, [](const qocPrintLayout& l) -> std::string { return expr; } }
#define QO_INT(since, name) QO_MEMBER(since, name, std::to_string(l.name))
#define QO_DEC(since, name) QO_MEMBER(since, name, dec(l.name))
#define QO_TXT(since, name) QO_MEMBER(since, name, txt(l.name))
// The slot number is filled in before the name becomes text, so slot 0 is listed as "fonts[0]".
// The version test relies on the "fonts[" prefix.
#define QO_FONT(since, slot) QO_MEMBER(since, fonts[slot], font(l.fonts[slot]))

// The number stays the first version that carries a member even where its coding changes later, as
// with titleMode, barNumberCounting and referenceNoteMethod; the version test corrects those by
// name. paperWidth and paperHeight count from version 0 because they follow from the stored paper.
// The title block is compared only by its name and the text counts of two rows.
const Member kMembers[] = {
    QO_INT(0, settingsMade), QO_DEC(0, staffHeight),
    QO_MEMBER(8, fixedSize, std::string((const char*)l.fixedSize, 6)),
    QO_INT(5, firstBarOwnMinimum), QO_DEC(5, firstBarMinimumWidth), QO_DEC(4, barMinimumWidth),
    QO_DEC(0, lineSpacing), QO_INT(0, lineSpacingFixed), QO_DEC(0, systemSpacing),
    QO_INT(0, systemSpacingFixed), QO_INT(0, justifyToBottom), QO_INT(0, systemsPerPageFixed),
    QO_INT(0, systemsPerPage), QO_INT(0, alignLastBar), QO_INT(3, considerTitleHeight),
    QO_INT(5, hideRestingParts), QO_DEC(0, topDistanceTitlePage), QO_DEC(0, topDistance),
    QO_DEC(0, bottomDistance), QO_DEC(0, firstSystemIndent), QO_INT(0, barsPerSystemFixed),
    QO_INT(0, barsPerSystem), QO_INT(0, firstSystemOwnCount), QO_INT(0, firstSystemBars),
    QO_TXT(0, symbolFont), QO_INT(0, titleMode), QO_TXT(0, titleText), QO_TXT(0, rightsText),
    QO_INT(0, showPartNames), QO_INT(0, pageNumberPosition), QO_TXT(8, pageNumberFormat),
    QO_TXT(0, text1), QO_INT(0, text1Position), QO_TXT(0, text2), QO_INT(0, text2Position),
    QO_INT(0, barNumberCounting), QO_INT(0, barNumberPlacement),
    QO_MEMBER(2, titleBlock,
              txt(l.titleBlock.name) + "/" + std::to_string(l.titleBlock.titleRow.count()) + "/" +
                  std::to_string(l.titleBlock.rightRow.count())),
    QO_INT(0, paper), QO_INT(0, portrait), QO_DEC(0, paperWidth), QO_DEC(0, paperHeight),
    QO_INT(0, pageLayoutMethod), QO_INT(0, gutterOn), QO_DEC(0, gutterWidth), QO_DEC(0, topMargin),
    QO_DEC(0, bottomMargin), QO_DEC(0, leftMargin), QO_DEC(0, rightMargin),
    QO_INT(0, firstPageNumber), QO_INT(0, addFinalBarLine), QO_INT(0, wholeRestsInEmptyBars),
    QO_INT(0, showTempo), QO_INT(0, showChordNames), QO_INT(0, showOrnaments),
    QO_INT(0, showDynamics), QO_INT(0, showTechniqueWords), QO_INT(0, showTechniqueTexts),
    QO_INT(0, showMemoSymbols), QO_INT(0, showPedalMarks), QO_INT(0, dynamicsBelow),
    QO_INT(0, spareFlag), QO_INT(0, spareCode), QO_INT(10, evenSpacing),
    QO_INT(0, referenceNoteMethod), QO_INT(0, referenceNote), QO_INT(0, tupletReference),
    QO_DEC(8, noteSpacing), QO_DEC(9, minimumNoteSpacing), QO_DEC(8, symbolGap),
    QO_INT(0, resolutionPreset), QO_INT(0, bitmapDpi), QO_INT(0, oversampling),
    QO_FONT(1, 0), QO_FONT(1, 1), QO_FONT(1, 2), QO_FONT(1, 3), QO_FONT(1, 4), QO_FONT(1, 5),
    QO_FONT(1, 6), QO_FONT(6, 7), QO_FONT(6, 8),
    QO_INT(kNotStored, unitMode), QO_DEC(kNotStored, millimetresPerPoint),
    QO_DEC(kNotStored, partNameGap), QO_DEC(kNotStored, spacingLength),
    QO_DEC(kNotStored, staffMargin), QO_DEC(kNotStored, headerSpace),
    QO_DEC(kNotStored, footerSpace), QO_INT(kNotStored, paperColour),
    QO_INT(kNotStored, inkColour), QO_INT(kNotStored, greyColour),
};

// A record whose every member differs from its default and from what the
// test payloads hold. Raw flag bytes take 2, which no payload stores.
void changeEveryMember(qocPrintLayout& l) {
  // A changed default or payload value that meets one of these values would make the checks below
  // fail or lose their meaning, so the three have to be kept apart together.
  l.settingsMade = 2;
  l.staffHeight = 3.5;
  for (int i = 0; i < 6; ++i) l.fixedSize[i] = 7;
  l.firstBarOwnMinimum = 2;
  l.firstBarMinimumWidth = 9.99;
  l.barMinimumWidth = 9.98;
  l.lineSpacing = 9.97;
  l.lineSpacingFixed = 2;
  l.systemSpacing = 9.96;
  l.systemSpacingFixed = 2;
  l.justifyToBottom = 2;
  l.systemsPerPageFixed = 2;
  l.systemsPerPage = 77;
  l.alignLastBar = 2;
  l.considerTitleHeight = 2;
  l.hideRestingParts = 2;
  l.topDistanceTitlePage = 9.95;
  l.topDistance = 9.94;
  l.bottomDistance = 9.93;
  l.firstSystemIndent = 9.92;
  l.barsPerSystemFixed = 2;
  l.barsPerSystem = 78;
  l.firstSystemOwnCount = 2;
  l.firstSystemBars = 79;
  l.symbolFont = "kept";
  // The payloads give mode 2 or 3, so 4 stays apart from both. barNumberCounting takes 1 for the
  // same reason, as they give 2 or 3 there.
  l.titleMode = 4;
  l.titleText = "kept title";
  l.rightsText = "kept rights";
  l.showPartNames = 2;
  l.pageNumberPosition = 4;
  l.pageNumberFormat = "p. n";
  l.text1 = "kept1";
  l.text1Position = 1;
  l.text2 = "kept2";
  l.text2Position = 2;
  l.barNumberCounting = 1;
  l.barNumberPlacement = 4;
  l.titleBlock.setDefaults();
  // No other line here touches portrait or the paper size, so this one call has to change paper,
  // portrait, width and height.
  l.setPaper(4, 0);
  l.pageLayoutMethod = 1;
  l.gutterOn = 2;
  l.gutterWidth = 9.91;
  l.topMargin = 9.9;
  l.bottomMargin = 9.89;
  l.leftMargin = 9.88;
  l.rightMargin = 9.87;
  l.firstPageNumber = 80;
  l.addFinalBarLine = 2;
  l.wholeRestsInEmptyBars = 2;
  l.showTempo = 2;
  l.showChordNames = 2;
  l.showOrnaments = 2;
  l.showDynamics = 2;
  l.showTechniqueWords = 2;
  l.showTechniqueTexts = 2;
  l.showMemoSymbols = 2;
  l.showPedalMarks = 2;
  l.dynamicsBelow = 0;
  l.spareFlag = 0;
  l.spareCode = 5;
  l.evenSpacing = 2;
  l.referenceNoteMethod = 0;  // stored as 0: none of the payloads' 2 and 3
  l.referenceNote = 32;
  l.tupletReference = 5;
  l.noteSpacing = 9.86;
  l.minimumNoteSpacing = 9.85;
  l.symbolGap = 9.84;
  // Preset 4 would not do here: it comes back as 0, and the round trip compares this member.
  l.resolutionPreset = 1;
  l.bitmapDpi = 81;
  l.oversampling = 4;
  // The points run from 33 to 41, so a font read into the wrong slot shows.
  for (int i = 0; i < qocPrintLayout::fontCount; ++i) l.fonts[i].set("Kept", 33 + i, 1, 1, 0);
  // From here on the members are not part of the section. A write and a read into a new record
  // have to give that record's defaults, while the version test expects them to stay as set here.
  l.setUnitMode(2);
  l.millimetresPerPoint = 1.25;
  l.partNameGap = 9.83;
  l.spacingLength = 9.82;
  l.staffMargin = 9.81;
  l.headerSpace = 9.8;
  l.footerSpace = 9.79;
  l.paperColour = 0x010203;
  l.inkColour = 0x040506;
  l.greyColour = 0x070809;
}

TEST(qofPrintLayoutCodec, RecordWithEveryMemberChangedSurvivesWriteAndRead) {
  qocPrintLayout defaults, changed;
  changeEveryMember(changed);
  // Checked first, because a stored member that still had its default would come back equal even
  // if the codec skipped it.
  for (const Member& m : kMembers) {
    if (m.since != kNotStored) {
      EXPECT_NE(m.get(changed), m.get(defaults)) << m.name << " unchanged";
    }
  }
  std::string stored = written(changed);
  qocPrintLayout again;
  ASSERT_EQ(readInto(stored, again), 0);
  for (const Member& m : kMembers) {
    if (m.since == kNotStored)
      EXPECT_EQ(m.get(again), m.get(defaults)) << m.name;
    else
      EXPECT_EQ(m.get(again), m.get(changed)) << m.name;
  }
  EXPECT_EQ(written(again), stored);
}

// A payload of each version fills exactly the members that version stores;
// every other member keeps what the record held before reading.
TEST(qofPrintLayoutCodec, EachVersionFillsExactlyItsMembers) {
  // One read at version 10 supplies the expected values for the older payloads too, as the builder
  // stores the same values in each version except in fields 12, 21 and 51.
  qocPrintLayout current;
  ASSERT_EQ(readInto(printLayoutBytes(10), current), 0);
  qocPrintLayout defaultFonts;
  for (int version = 0; version <= 10; ++version) {
    SCOPED_TRACE(version);
    // before and layout are prepared alike and only layout is read into, so before shows what an
    // untouched member looks like.
    qocPrintLayout before;
    changeEveryMember(before);
    // Coded 0/1 members: a byte no reader gives, so a read shows.
    before.portrait = 7;
    before.dynamicsBelow = 7;
    before.spareFlag = 7;
    qocPrintLayout layout;
    changeEveryMember(layout);
    layout.portrait = 7;
    layout.dynamicsBelow = 7;
    layout.spareFlag = 7;
    ASSERT_EQ(readInto(printLayoutBytes(version), layout), 0);
    for (const Member& m : kMembers) {
      std::string name = m.name;
      // At version 5, a member with since 4 has to match the payload, while one with since 6 or
      // kNotStored keeps its prepared text.
      std::string expected = m.since <= version ? m.get(current) : m.get(before);
      if (name == "titleMode" && version < 2) expected = "3";  // a nonzero flag
      if (name == "barNumberCounting" && version < 7) expected = "3";  // the old nonzero field
      if (name == "referenceNoteMethod" && version < 8) expected = "2";  // a zero flag
      // The six bytes start as 7 and are not stored before version 8, so zeros mean that the read
      // resets them.
      if (name == "fixedSize" && version < 8) expected = std::string(6, '\0');
      // Version 0 has no fonts: all nine are set to their defaults.
      if (name.rfind("fonts[", 0) == 0 && version == 0) expected = m.get(defaultFonts);
      EXPECT_EQ(m.get(layout), expected) << m.name;
      if (m.since <= version) {
        // A match with the expected text would prove little if the prepared value were the same,
        // so a member that was read must also have changed.
        EXPECT_NE(m.get(layout), m.get(before)) << m.name << " not read";
      }
    }
  }
}

}  // namespace
