/*
 * Round-trips title blocks through memory and pins the codes the codec answers with. One helper
 * turns a block into a string of stored bytes and another reads such a string into a block, so a
 * test can compare, cut or patch the bytes in between. Other input is built by hand, from the name
 * up to the title row's count. Code 0 means success, 11 too few bytes, 24 an entry of the wrong
 * kind and 16 a row too long to write. Each test makes its own blocks, so their order does not
 * matter.
 */
#include "qofTitleBlockCodec.h"

#include <gtest/gtest.h>

#include <string>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qocTitleBlock.h"
#include "qocTitleText.h"

namespace {

std::string written(const qocTitleBlock& block) {
  qoByteBuffer out;
  qofTitleBlockCodec codec;
  // EXPECT and not ASSERT, because gtest's fatal macros need a function returning void; after a
  // failure the bytes written so far are still returned.
  EXPECT_EQ(codec.writeTitleBlock(out, block), 0);
  // The size is passed because the stored bytes contain zeros, which would end a plain C string
  // early.
  return std::string((const char*)out.data, out.size);
}

int readInto(const std::string& bytes, qocTitleBlock& block) {
  qoMemReader in(bytes.data(), (int)bytes.size());
  qofTitleBlockCodec codec;
  return codec.readTitleBlock(in, block);
}

// A block of name "T" whose rows are empty but the title row, which holds
// count in its count field and then the bytes given.
std::string blockWithTitleRow(int count, const std::string& rest) {
  std::string s;
  s += '\0';
  s += '\1';
  s += 'T';
  s += '\0';
  // Low byte first: 100 gives 64 00 in hex, 65535 gives FF FF.
  s += (char)(count & 0xFF);
  s += (char)(count >> 8);
  return s + rest;
}

TEST(qofTitleBlockCodec, PresetSavedLoadedAndSavedAgainGivesTheSameBytes) {
  qocTitleBlock block;
  ASSERT_TRUE(block.setDefaults());
  qocTitleText* text = block.rightRow.textAt(1);
  // 1.5 and 3.25 are exact in binary, so the comparisons after reading need no tolerance.
  text->spaceAbove = 1.5;
  text->spaceBelowPx = 7;
  text->font.italic = 1;
  block.leftRow.gap = 3.25;
  block.leftRow.topMarginPx = 12;
  std::string first = written(block);

  qocTitleBlock again;
  ASSERT_EQ(readInto(first, again), 0);
  EXPECT_STREQ(again.name.text(), "default");
  ASSERT_EQ(again.titleRow.count(), 1);
  EXPECT_STREQ(again.titleRow.textAt(0)->text.text(), "タイトル");
  EXPECT_EQ(again.titleRow.textAt(0)->font.points, 40);
  EXPECT_STREQ(again.titleRow.textAt(0)->font.face.text(), "ＭＳ Ｐゴシック");
  EXPECT_EQ(again.titleRow.alignment, 4);  // centred: stored 0, read as 4
  EXPECT_EQ(again.titleRow.verticalPlacement, 1);
  EXPECT_EQ(again.centreRow.count(), 0);
  ASSERT_EQ(again.rightRow.count(), 2);
  EXPECT_EQ(again.rightRow.textAt(1)->spaceAbove.toDouble(), 1.5);
  EXPECT_EQ(again.rightRow.textAt(1)->spaceBelowPx, 7);
  EXPECT_EQ(again.rightRow.textAt(1)->font.italic, 1);
  EXPECT_STREQ(again.leftRow.gap.format().text(), "3.25");
  EXPECT_EQ(again.leftRow.topMarginPx, 12);
  EXPECT_EQ(written(again), first);
}

TEST(qofTitleBlockCodec, ReadingReplacesWhatTheBlockHeld) {
  qocTitleBlock empty;
  std::string stored = written(empty);
  qocTitleBlock block;
  block.setDefaults();
  ASSERT_EQ(readInto(stored, block), 0);
  EXPECT_EQ(block.titleRow.count() + block.leftRow.count() + block.rightRow.count(), 0);
  EXPECT_STREQ(block.name.text(), "");
}

TEST(qofTitleBlockCodec, RowSettingsPassThroughTheirCodes) {
  struct Case {
    int placement, alignment;           // as held
    int storedPlacement, storedAlign;  // as written
    int readPlacement, readAlign;      // as read back
  } cases[] = {
      {1, 1, 1, 1, 1, 1},
      {2, 2, 2, 2, 2, 2},
      {2, 4, 2, 0, 2, 4},  // centred is stored as 0
      {7, 9, 0, 0, 0, 4},
  };
  for (const Case& c : cases) {
    qocTitleBlock block;
    block.leftRow.verticalPlacement = c.placement;
    block.leftRow.alignment = c.alignment;
    std::string stored = written(block);
    // name "", then the title row (version, count, placement, alignment,
    // two decimals, two values: 23 bytes), then the left row.
    std::size_t left = 2 + 23;
    // Version byte and two count bytes come first, so placement is at 25 + 3 = 28 and alignment at
    // 29.
    EXPECT_EQ(stored[left + 3], c.storedPlacement) << c.placement;
    EXPECT_EQ(stored[left + 4], c.storedAlign) << c.alignment;
    qocTitleBlock again;
    ASSERT_EQ(readInto(stored, again), 0);
    EXPECT_EQ(again.leftRow.verticalPlacement, c.readPlacement);
    EXPECT_EQ(again.leftRow.alignment, c.readAlign);
  }
}

TEST(qofTitleBlockCodec, EntryOfAnotherKindIsRefused) {
  qocTitleBlock block;
  // Both inputs put 61 bytes after a count of 1, enough for the answer to be 24 rather than the 11
  // of a short block.
  EXPECT_EQ(readInto(blockWithTitleRow(1, std::string(1, '\2') + std::string(60, '\0')), block),
            24);
  EXPECT_EQ(readInto(blockWithTitleRow(1, std::string(61, '\0')), block), 24);
}

TEST(qofTitleBlockCodec, CountBeyondTheBytesLeftIsRefusedBeforeAnyText) {
  qocTitleBlock block;
  // 100 texts announced where the bytes left hold one text and the rows
  // after it: fewer than 100 texts can take.
  qocTitleBlock one;
  one.titleRow.append(new qocTitleText("x", nullptr));
  std::string stored = written(one);
  ASSERT_EQ(stored[3], 1);  // the title row's count, low byte
  stored[3] = 100;
  EXPECT_EQ(readInto(stored, block), 11);
  EXPECT_EQ(block.titleRow.count(), 0);
  EXPECT_EQ(readInto(blockWithTitleRow(65535, std::string(200, '\1')), block), 11);
  EXPECT_EQ(block.titleRow.count(), 0);
}

TEST(qofTitleBlockCodec, EveryCutOfTheBlockIsRefused) {
  qocTitleBlock block;
  block.setDefaults();
  std::string stored = written(block);
  // Stops one byte before the full size, since the whole block reads without error.
  for (std::size_t n = 0; n < stored.size(); ++n) {
    qocTitleBlock again;
    EXPECT_EQ(readInto(stored.substr(0, n), again), 11) << n;
  }
}

TEST(qofTitleBlockCodec, LongTextKeepsItsFirst255Bytes) {
  qocTitleBlock block;
  // One-byte letters, so the cut at 255 cannot fall inside a character.
  block.centreRow.append(new qocTitleText(std::string(300, 'a').c_str(), nullptr));
  qocTitleBlock again;
  ASSERT_EQ(readInto(written(block), again), 0);
  ASSERT_EQ(again.centreRow.count(), 1);
  EXPECT_EQ(again.centreRow.textAt(0)->text.length(), 255);
}

TEST(qofTitleBlockCodec, RowOfMoreTextsThanItsCountHoldsIsNotWritten) {
  qocTitleBlock block;
  // One more than the two-byte count can hold; 65536 would be stored as 0 and the row would look
  // empty.
  for (int i = 0; i < 65536; ++i) block.rightRow.append(new qocTitleText());
  qoByteBuffer out;
  qofTitleBlockCodec codec;
  EXPECT_EQ(codec.writeTitleBlock(out, block), 16);
}

}  // namespace
