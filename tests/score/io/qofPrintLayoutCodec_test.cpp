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
  std::string s;
  Bytes& u8(int v) {
    s += (char)(v & 0xFF);
    return *this;
  }
  Bytes& u16(int v) { return u8(v).u8(v >> 8); }
  Bytes& s32(int v) { return u16(v).u16(v >> 16); }
  Bytes& text(const std::string& t) {
    u8((int)t.size());
    s += t;
    return *this;
  }
  // decimals, then the mantissa
  Bytes& decimal(int mantissa, int decimals = 2) { return u8(decimals).s32(mantissa); }
  Bytes& font(const std::string& face, int points, int weight, int charSet, int italic) {
    return u8(0).text(face).u16(points).u16(weight).s32(charSet).u8(italic).u8(0).u8(0);
  }
};

// A title block with one text in the title row.
std::string titleBlockBytes() {
  Bytes b;
  b.u8(0).text("Mine");
  b.u8(0).u16(1).u8(1);                                              // title row, one text
  b.u8(0).text("Opus").decimal(150).decimal(250).s32(6).s32(9).font("Arial", 30, 700, 0, 1);
  b.u8(1).u8(2).decimal(300).decimal(400).s32(11).s32(15);           // placement, alignment ...
  for (int row = 0; row < 3; ++row) b.u8(0).u16(0).u8(2).u8(1).decimal(0).decimal(200).s32(0).s32(0);
  return b.s;
}

// A print layout section of the given version with distinct values, in the
// order of the format's table (field numbers in the comments).
std::string printLayoutBytes(int version) {
  Bytes b;
  b.u8(version);                                                          // 1
  b.decimal(701).decimal(1102).decimal(1203).decimal(1304).decimal(105);  // 2-6
  b.u8(1).u16(5).u8(1).u16(6).u8(0);                                      // 7-11
  b.u8(version < 2 ? 7 : 1);                                              // 12: title mode
  b.text("Title").text("(c)").u8(0);                                      // 13-15
  b.u8(2).text("left").u8(3).text("right").u8(4);                         // 16-20
  b.u16(version < 7 ? 1 : 0);                                             // 21
  b.u8(2).u16(3).u8(0).u8(2).u8(0);                                       // 22-26
  b.decimal(2106).decimal(1107).decimal(1208).decimal(1309).decimal(1410);  // 27-31
  b.u16(3);                                                               // 32
  for (int i = 0; i < 10; ++i) b.u8(i % 2);                               // 33-42
  b.u8(0).u8(7).u8(3).u16(600).u8(2).u8(0);                               // 43-48
  b.u8(1).u16(7);                                                         // 49-50
  b.u8(version < 8 ? 0 : 3).u8(16).u8(3);                                 // 51-53
  b.decimal(1511).u8(1).decimal(1612).u8(1).u8(0);                        // 54-58
  b.text("engraver").u8(1);                                               // 59-60
  if (version >= 1)                                                       // 61
    for (int i = 0; i < 7; ++i) b.font("Face" + std::to_string(i), 20 + i, 0, 128, 0);
  if (version >= 2) b.s += titleBlockBytes();                              // 62
  if (version >= 3) b.u8(0);                                              // 63
  if (version >= 4) b.decimal(2513);                                      // 64
  if (version >= 5) b.u8(1).u8(1).decimal(614);                           // 65-67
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

std::string written(const qocPrintLayout& layout) {
  qoByteBuffer out;
  qofPrintLayoutCodec codec;
  EXPECT_EQ(codec.writePrintLayout(out, layout), 0);
  return std::string((const char*)out.data, out.size);
}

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
  EXPECT_EQ(written(layout), stored);
}

TEST(qofPrintLayoutCodec, PresetWrittenAndReadBackKeepsEveryField) {
  qocPrintLayout layout;
  layout.titleBlock.setDefaults();
  layout.titleMode = 4;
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
  layout.noteSpacing = 9;
  layout.minimumNoteSpacing = 3;
  ASSERT_EQ(readInto(printLayoutBytes(7), layout), 0);
  EXPECT_EQ(layout.referenceNoteMethod, 2);  // a zero flag
  for (int i = 0; i < 6; ++i) EXPECT_EQ(layout.fixedSize[i], 0) << i;
  EXPECT_EQ(layout.noteSpacing.toInt(), 9);
  EXPECT_EQ(layout.minimumNoteSpacing.toInt(), 3);
  EXPECT_STREQ(layout.pageNumberFormat.text(), "n");
  EXPECT_EQ(layout.barNumberCounting, 2);  // its own field from version 7
  EXPECT_STREQ(layout.fonts[qocPrintLayout::fontRehearsalText].face.text(), "Mark");

  // Field 51 as a nonzero signed byte: it stands 17 bytes before the
  // symbol font's text (fields 51 to 58 and the text's length byte).
  qocPrintLayout other;
  std::string stored = printLayoutBytes(7);
  std::size_t at = stored.find("engraver") - 17;
  ASSERT_EQ(stored[at], 0);
  stored[at] = (char)0xFF;
  ASSERT_EQ(readInto(stored, other), 0);
  EXPECT_EQ(other.referenceNoteMethod, 1);
}

TEST(qofPrintLayoutCodec, VersionZeroResetsTheFontsAndLeavesTheTitleBlock) {
  qocPrintLayout layout;
  layout.titleBlock.setDefaults();
  layout.fonts[qocPrintLayout::fontTitle].points = 50;
  layout.fonts[qocPrintLayout::fontRehearsalText].points = 51;
  layout.barMinimumWidth = 33;
  ASSERT_EQ(readInto(printLayoutBytes(0), layout), 0);
  EXPECT_EQ(layout.fonts[qocPrintLayout::fontTitle].points, 24);
  EXPECT_EQ(layout.fonts[qocPrintLayout::fontRehearsalText].points, 14);
  EXPECT_STREQ(layout.titleBlock.name.text(), "default");
  EXPECT_EQ(layout.titleBlock.rightRow.count(), 2);
  EXPECT_EQ(layout.barMinimumWidth.toInt(), 33);
  EXPECT_EQ(layout.titleMode, 3);         // a nonzero flag before version 2
  EXPECT_EQ(layout.barNumberCounting, 3);  // the old nonzero field
  EXPECT_EQ(layout.referenceNoteMethod, 2);
}

TEST(qofPrintLayoutCodec, OldTitleFlagAndBarNumberFieldOff) {
  std::string stored = printLayoutBytes(1);
  std::size_t title = stored.find("Title") - 2;
  stored[title] = 0;
  std::size_t oldBarNumbers = stored.find("right") + 5 + 1;
  stored[oldBarNumbers] = 0;
  qocPrintLayout layout;
  ASSERT_EQ(readInto(stored, layout), 0);
  EXPECT_EQ(layout.titleMode, 2);
  EXPECT_EQ(layout.barNumberCounting, 1);
}

TEST(qofPrintLayoutCodec, EveryCutOfTheSectionIsRefused) {
  std::string stored = printLayoutBytes(10);
  for (std::size_t n = 0; n < stored.size(); ++n) {
    qocPrintLayout layout;
    EXPECT_EQ(readInto(stored.substr(0, n), layout), 11) << n;
  }
}

TEST(qofPrintLayoutCodec, FailingTitleBlockEndsTheSection) {
  std::string stored = printLayoutBytes(10);
  // The entry kind, before the text's version and length bytes.
  std::size_t kind = stored.find("Opus") - 3;
  ASSERT_EQ(stored[kind], 1);
  stored[kind] = 2;
  qocPrintLayout layout;
  layout.evenSpacing = 0;
  EXPECT_EQ(readInto(stored, layout), 24);
  EXPECT_EQ(layout.evenSpacing, 0);
}

}  // namespace
