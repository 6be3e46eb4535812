/*
 * Exercises the edit manager on a global score: its copy buffer as clipboard text, arrow-key
 * moves, drawing of hovered and picked items, and its role as the score's editor. For the
 * clipboard tests the buffer is filled by hand, written out as tagged hex lines, and read back
 * through the system clipboard or straight from memory. Placement values travel in a 22-byte
 * header, followed by the item's or lyric's own record. The settings, the item factory and the
 * score are process-wide, so the fixtures create them before each test and destroy them after it.
 * Tests that register a local editor or view take it out again before it leaves scope.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../score/model/qocScoreFileTestEnv.h"
#include "imgData.h"
#include "imgItem.h"
#include "qoByteBuffer.h"
#include "qoClipboard.h"
#include "qoMemReader.h"
#include "qoTextScan.h"
#include "qoValueText.h"
#include "qoaSettings.h"
#include "qocBar.h"
#include "qocClipItem.h"
#include "qocClipLyric.h"
#include "qocDrawFontBmp.h"
#include "qocDrawParams.h"
#include "qocEditMgr.h"
#include "qocPasteItem.h"
#include "qocItemFactory.h"
#include "qocItemPartKey.h"
#include "qocLyricRef.h"
#include "qocPage.h"
#include "qocPagePartRef.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qocScoreEditor.h"
#include "qocScorePosition.h"
#include "qocScoreView.h"

namespace {

// A note (type code 67, stored kind 7) whose own record is three fixed bytes.
class NoteLike : public qocItem {
public:
  // The type code decides which stored kind the copy writes. Passing 34 gives an item with no
  // stored kind, which must get no line.
  explicit NoteLike(int type = 67) { typeCode = type; }
  // The type code goes through the constructor and the remaining fields through copyFrom. The
  // result is a heap object the cursor can hold while the test's own item stays on the stack.
  qocItem* clone() const override {
    NoteLike* copy = new NoteLike(typeCode);
    copy->copyFrom(*this);
    return copy;
  }
  // The bytes sum to 0x00 + 0xAB + 0xFF = 426, or 0x01AA, so the checksum field has two non-zero
  // bytes and shows its byte order. The leading zero would cut the payload short if it were
  // handled as a C string.
  bool writeBinary(qoByteBuffer& out) const override {
    const unsigned char bytes[] = {0x00, 0xAB, 0xFF};
    return out.appendBytes(bytes, 3);
  }
};

// A note whose record runs its buffer out halfway, as when memory runs out.
class FailingNote : public NoteLike {
public:
  // One byte gets in before the null source puts the buffer into failure, so a half-written record
  // is left behind for the copy to discard.
  bool writeBinary(qoByteBuffer& out) const override {
    out.appendUInt8(1);
    out.appendBytes(nullptr, 1);
    return !out.failure();
  }
};

// The entry keeps the item pointer; callers pass a new object and do not delete it. The bar is set
// to 9 so that the round trip can show it coming back as 0.
qocClipItem* itemEntry(qocItem* item, int conductor, int partOffset, int tick, int row, int extent,
                            int rowSpan) {
  qocClipItem* e = new qocClipItem();
  e->conductor = conductor;
  e->partOffset = partOffset;
  e->bar = 9;
  e->tickOffset = tick;
  e->row = row;
  e->extent = extent;
  e->rowSpan = rowSpan;
  e->item = item;
  return e;
}

// keyKind gets a non-zero value because the record does not store it: after a paste it must read
// 0. The casts keep negative keys, so -3 becomes the byte FD.
qocItemPartKey* partKey(int key, int orgKey) {
  qocItemPartKey* k = new qocItemPartKey();
  k->key = (signed char)key;
  k->orgKey = (signed char)orgKey;
  k->keyKind = 2;
  return k;
}

// Number and line come from the caller and the rest is fixed. The part offset of -1 shows up as FF
// in the record and the tick offset of 10 as 0A000000.
qocClipLyric* lyricEntry(const char* text, int number, int line) {
  qocClipLyric* e = new qocClipLyric();
  qocScorePosition* lyric = new qocScorePosition();
  lyric->setText(text);
  lyric->joinKind = 1;
  e->lyric = lyric;
  e->number = number;
  e->linkNumber = 0;
  e->lineValue = 2;
  e->partOffset = -1;
  e->tickOffset = 10;
  e->line = line;
  return e;
}

// The lines of a text, each without its CR LF; the CR LF of each is checked.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "line without CR LF";
    // After a missing CR LF the rest of the text counts as the last line. start then lands beyond
    // the end, so the loop stops.
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The record of a line, decoded.
std::vector<unsigned char> recordOf(const std::string& line) {
  // Everything after the first TAB is taken as hex. A line without a TAB is taken whole, because
  // npos + 1 wraps to 0.
  std::string hex = line.substr(line.find('\t') + 1);
  // Two digits make one byte, so "00ABFF" needs room for 3. The vector must have its full size
  // before hexToBytes writes into it.
  std::vector<unsigned char> bytes(halfLength(hex.c_str()));
  if (!bytes.empty()) hexToBytes(bytes.data(), hex.c_str());
  return bytes;
}

class qocEditMgrTest : public ::testing::Test {
protected:
  // The score comes last and is destroyed first, in the reverse order. The manager is a fixture
  // member, so it is constructed before these globals exist and destroyed after they are gone.
  void SetUp() override {
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocItemFactory::createGlobal());
    ASSERT_TRUE(qocScore::createGlobal());
  }
  void TearDown() override {
    qocScore::destroyGlobal();
    qocItemFactory::destroyGlobal();
    qoaSettings::destroyGlobal();
  }

  // Both calls append to the same text, items first and lyrics second, which is the order expected
  // on the clipboard. The results of the two copies are not checked here.
  std::string copiedText() {
    qoStr text("");
    mgr.copyItemsText(nullptr, text, 0);
    mgr.copyLyricsText(nullptr, text, 0);
    return text.text();
  }
  // Pastes text as if another program had put it on the clipboard. The
  // clipboard is shared with every process of the Wine session (other test
  // programs run at the same time): when it changed under the paste, the
  // paste is repeated.
  void paste(const std::string& text) {
    // A repeat does no harm, because each paste replaces the buffer's content instead of adding to
    // it. ASSERT_TRUE and FAIL leave just this helper, so the calling test goes on to its own
    // checks.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      ASSERT_TRUE(clipboardSetText(text.c_str()));
      EXPECT_TRUE(mgr.pasteText());
      if (clipboardStill(text)) return;
    }
    FAIL() << "the clipboard kept changing";
  }
  // The text is copied into a std::string within the one expression, while the temporary returned
  // by clipboardGetText still lives.
  static bool clipboardStill(const std::string& text) { return std::string(clipboardGetText().text()) == text; }
  static const int kAttempts = 20;

  qocEditMgr mgr;
};

// Given the copy buffer holds one note with known placement values, the
// item line is exactly the tag, TAB, upper-case hex of the record and CR LF.
TEST_F(qocEditMgrTest, ItemLineIsTheTaggedHexRecord) {
  // The tick offset has four different bytes, so the expected 04030201 pins the order as low byte
  // first. In the same way 300 is 0x12C and gives 2C010000, and the signed byte -2 gives FE. The
  // entry's bar, 9, appears nowhere in the line.
  mgr.clipBuffer.items.append(itemEntry(new NoteLike(), 1, -1, 0x01020304, 5, 300, -2));
  std::string expected = std::string("qomva0900.item\t") +
                         "01" + "FF" + "04030201" + "05" +  // flag, part offset, tick offset, row
                         "2C010000" + "FE" +                // extent, row span
                         "0700" +                           // stored kind of a note
                         "03000000" + "AA010000" +          // payload length, byte sum
                         "00ABFF" + "\r\n";                 // payload
  EXPECT_EQ(copiedText(), expected);
}

// The placement part is 2 + 2 + 2 + 1 + 4 + 1 = 12 bytes, as long as an item's, although its
// fields differ. Kind, length and sum therefore start at the same offsets in both sorts of line.
TEST_F(qocEditMgrTest, LyricLineCarriesItsValuesAndTheLyricsRecord) {
  mgr.clipBuffer.lyrics.append(lyricEntry("ab", 1, 3));
  std::vector<std::string> lines = linesOf(copiedText());
  ASSERT_EQ(lines.size(), 1u);
  qoByteBuffer payload;
  mgr.clipBuffer.lyrics.get(0)->lyric->save(payload);
  std::string hex = hexText(payload.data, payload.size).text();
  char sums[32];
  // The sum is written low byte first and padded with two zero bytes: a sum of 426 would read
  // AA010000.
  sprintf(sums, "%02X%02X0000", payload.checksum() & 0xFF, payload.checksum() >> 8);
  EXPECT_EQ(lines[0], std::string("qomva0900.lyc\t") + "0100" + "0000" + "0200" + "FF" + "0A000000" + "03" +
                          "0100" + "18000000" + sums + hex);
  EXPECT_EQ(payload.size, 24);
  EXPECT_EQ(recordOf(lines[0]).size(), 22u + 24u);
}

// The negative key and the Japanese text both give payload bytes above 127. Adding those as signed
// values would give a different sum.
TEST_F(qocEditMgrTest, ChecksumFieldIsTheBytesSumOfThePayload) {
  mgr.clipBuffer.items.append(itemEntry(partKey(-7, -7), 0, 0, 0, 0, 0, 0));
  mgr.clipBuffer.lyrics.append(lyricEntry("表示", 1, 0));
  for (const std::string& line : linesOf(copiedText())) {
    std::vector<unsigned char> record = recordOf(line);
    ASSERT_GE(record.size(), 22u);
    // Offset 14 skips 12 bytes of placement and 2 of stored kind. Length and sum take 4 bytes
    // each, which puts the payload at 22; one loop can thus check item and lyric lines alike.
    qoMemReader in(record.data() + 14, (int)record.size() - 14);
    int length = in.readInt32();
    int sum = in.readInt32();
    EXPECT_EQ((size_t)length, record.size() - 22);
    EXPECT_EQ(sum, byteSum16(record.data() + 22, length));
    // Upper-case digits only.
    std::string hex = line.substr(line.find('\t') + 1);
    EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  }
}

// The lyric is appended before the items, yet the item line must come first. Of the five entries,
// three have nothing that can be stored, so two lines remain.
TEST_F(qocEditMgrTest, ItemLinesComeFirstAndUnstoredKindsAreLeftOut) {
  mgr.clipBuffer.lyrics.append(lyricEntry("a", 1, 0));
  qocClipLyric* plain = new qocClipLyric();
  plain->lyric = new qocScorePositionBase();  // kind 0: not stored
  mgr.clipBuffer.lyrics.append(plain);
  mgr.clipBuffer.items.append(itemEntry(new NoteLike(34), 0, 0, 0, 0, 0, 0));  // no stored kind
  mgr.clipBuffer.items.append(itemEntry(new NoteLike(), 0, 0, 0, 0, 0, 0));
  mgr.clipBuffer.items.append(new qocClipItem());  // no item at all
  std::vector<std::string> lines = linesOf(copiedText());
  ASSERT_EQ(lines.size(), 2u);
  // rfind with position 0 tries just the start of the line, so 0 means that the line begins with
  // the tag.
  EXPECT_EQ(lines[0].rfind("qomva0900.item\t", 0), 0u);
  EXPECT_EQ(lines[1].rfind("qomva0900.lyc\t", 0), 0u);
}

// Given an entry whose record cannot be written between two good ones,
// its line is left out, the copy answers false, and the entry after it
// still gets its line: the buffers it shared start clean again.
TEST_F(qocEditMgrTest, EntryWhoseRecordFailsIsLeftOutAndReported) {
  // A second manager holding just the two good entries supplies the expected text, so the
  // comparison covers every byte of both lines.
  qocEditMgr good;
  good.clipBuffer.items.append(itemEntry(new NoteLike(), 0, 1, 2, 3, 4, 5));
  good.clipBuffer.items.append(itemEntry(new NoteLike(), 1, 0, 7, 0, 0, 0));
  qoStr expected("");
  ASSERT_TRUE(good.copyItemsText(nullptr, expected, 0));
  ASSERT_EQ(linesOf(expected.text()).size(), 2u);

  mgr.clipBuffer.items.append(itemEntry(new NoteLike(), 0, 1, 2, 3, 4, 5));
  mgr.clipBuffer.items.append(itemEntry(new FailingNote(), 0, 0, 0, 0, 0, 0));
  mgr.clipBuffer.items.append(itemEntry(new NoteLike(), 1, 0, 7, 0, 0, 0));
  qoStr text("");
  // If the failed record's byte stayed in a shared buffer, the last line would carry a payload
  // length of 4 instead of 3 and the texts would differ. A failure flag left set would lose that
  // line altogether.
  EXPECT_FALSE(mgr.copyItemsText(nullptr, text, 0));
  EXPECT_EQ(std::string(text.text()), std::string(expected.text()));
}

TEST_F(qocEditMgrTest, PartKeyGoesOnTheClipboardWithItsEnteredKey) {
  // The two keys differ on purpose: 2 is the current key and -3 the entered one. The payload has
  // FD, which is -3, in both key bytes, and the 2 is not written.
  qocItemPartKey* key = partKey(2, -3);
  mgr.clipBuffer.items.append(itemEntry(key, 0, 0, 0, 0, 0, 0));
  std::vector<std::string> lines = linesOf(copiedText());
  ASSERT_EQ(lines.size(), 1u);
  std::vector<unsigned char> record = recordOf(lines[0]);
  EXPECT_EQ(std::vector<unsigned char>(record.begin() + 22, record.end()),
            (std::vector<unsigned char>{0x01, 0xFD, 0xFD}));
  EXPECT_EQ(record[12], 3);  // stored kind of a part key
  // The copy in the buffer is not changed.
  EXPECT_EQ(key->key, 2);
}

// The expected text is built in memory first, then used to tell whether the clipboard still held
// this test's data after the paste. The entries are compared field by field with what fill put in.
TEST_F(qocEditMgrTest, CopyAndPasteThroughTheClipboardRestoreTheBuffer) {
  // The same content is rebuilt for each attempt, since a paste replaces the buffer and a foreign
  // text would leave it empty.
  auto fill = [](qocEditMgr& m) {
    qocItemPartKey* key = partKey(2, -3);
    key->startPos = 77;  // replaced by the entry's tick offset on paste
    m.clipBuffer.items.append(itemEntry(key, 1, -2, 120, -5, 40, 3));
    m.clipBuffer.items.append(itemEntry(partKey(1, 1), 0, 3, -8, 7, 0, 0));
    m.clipBuffer.lyrics.append(lyricEntry("あい", 4, 2));
  };
  fill(mgr);
  std::string expected = copiedText();
  mgr.cursor.partPosition = 2;
  mgr.cursor.barIndex = 6;
  mgr.cursor.tick = 48;
  // Repeated when another process took the clipboard in between.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // Without the clear, fill would add to the entries of the previous round and the copied text
    // would no longer match the expected one.
    mgr.clipBuffer.clear();
    fill(mgr);
    ASSERT_TRUE(mgr.copyToSystemClipboard(nullptr));
    EXPECT_TRUE(mgr.clipboardHasText());
    ASSERT_TRUE(mgr.pasteText());
    if (clipboardStill(expected)) break;
  }
  // When every attempt was disturbed the test stops here, before it compares entries that may stem
  // from another program's text.
  ASSERT_TRUE(clipboardStill(expected));

  ASSERT_EQ(mgr.clipBuffer.items.count(), 2);
  qocClipItem* first = mgr.clipBuffer.items.get(0);
  EXPECT_EQ(first->conductor, 1);
  EXPECT_EQ(first->partOffset, -2);
  EXPECT_EQ(first->bar, 0);  // not carried
  EXPECT_EQ(first->tickOffset, 120);
  EXPECT_EQ(first->row, -5);
  EXPECT_EQ(first->extent, 40);
  EXPECT_EQ(first->rowSpan, 3);
  qocItemPartKey* pasted = dynamic_cast<qocItemPartKey*>(first->item);
  ASSERT_NE(pasted, nullptr);
  // Key and entered key both come back as -3, because the record carries the entered key in both
  // places. The earlier key of 2 is lost.
  EXPECT_EQ(pasted->key, -3);
  EXPECT_EQ(pasted->orgKey, -3);
  EXPECT_EQ(pasted->keyKind, 0);  // not stored
  // The pasted item takes its position from the entry: 120, -5, 40 and 3 are the tick offset, row,
  // extent and row span given to itemEntry.
  EXPECT_EQ(pasted->startPos, 120);
  EXPECT_EQ(pasted->startRow, -5);
  EXPECT_EQ(pasted->spanUnits, 40);
  EXPECT_EQ(pasted->spanRows, 3);
  EXPECT_EQ(mgr.clipBuffer.items.get(1)->tickOffset, -8);

  ASSERT_EQ(mgr.clipBuffer.lyrics.count(), 1);
  qocClipLyric* lyric = mgr.clipBuffer.lyrics.get(0);
  EXPECT_EQ(lyric->number, 4);
  EXPECT_EQ(lyric->lineValue, 2);
  EXPECT_EQ(lyric->partOffset, -1);
  EXPECT_EQ(lyric->tickOffset, 10);
  EXPECT_EQ(lyric->line, 2);
  qocScorePosition* position = dynamic_cast<qocScorePosition*>(lyric->lyric);
  ASSERT_NE(position, nullptr);
  EXPECT_EQ(std::string(position->text().text()), "あい");
  EXPECT_EQ(position->joinKind, 1);
  EXPECT_EQ(position->row, 2);  // the line value becomes the lyric's row

  // The cursor stands on no page line of this score: nothing is placed.
  EXPECT_EQ(mgr.clipBuffer.placedItems.count(), 0);
  EXPECT_EQ(mgr.clipBuffer.placedLyrics.count(), 0);
}

// The record readers are called directly, without the clipboard. Each expects a position just
// after the tag field and answers where the next line starts, which is how the paste steps from
// record to record.
TEST_F(qocEditMgrTest, RecordsDecodeInMemoryAndAnswerTheNextLine) {
  qocEditMgr source;
  source.clipBuffer.items.append(itemEntry(partKey(-1, 6), 0, 1, 2, 3, 4, 5));
  source.clipBuffer.lyrics.append(lyricEntry("ら", 1, 1));
  qoStr text("");
  source.copyItemsText(nullptr, text, 0);
  source.copyLyricsText(nullptr, text, 0);
  std::string all = text.text();
  const char* pos = all.c_str();
  // The 2 skips the CR LF that ends the item line.
  const char* secondLine = pos + all.find("\r\n") + 2;
  qoStr tag;
  pos = readField(pos, &tag);
  EXPECT_EQ(mgr.readItemRecord(pos), secondLine);
  pos = readField(secondLine, &tag);
  // For the last line the answer is the end of the text, so the caller finds the terminating zero
  // there.
  EXPECT_EQ(mgr.readLyricRecord(pos), all.c_str() + all.size());
  ASSERT_EQ(mgr.clipBuffer.items.count(), 1);
  EXPECT_EQ(static_cast<qocItemPartKey*>(mgr.clipBuffer.items.get(0)->item)->key, 6);
  EXPECT_EQ(mgr.clipBuffer.items.get(0)->rowSpan, 5);
  ASSERT_EQ(mgr.clipBuffer.lyrics.count(), 1);
  EXPECT_EQ(std::string(mgr.clipBuffer.lyrics.get(0)->lyric->text().text()), "ら");
}

// A good part-key line with key 1 at tick offset 11.
const std::string kGoodLine = "qomva0900.item\t000B0000000000000000000003000300000003000000010101\r\n";

// The second byte of the line, 0B, is the part offset, so 11 has to arrive in partOffset. The
// payload 01 01 01 has length 3 and sum 3, matching the header. The damaged lines below carry 02
// in that byte, which tells them apart.
TEST_F(qocEditMgrTest, GoodReferenceLinePastes) {
  paste(kGoodLine);
  ASSERT_EQ(mgr.clipBuffer.items.count(), 1);
  EXPECT_EQ(mgr.clipBuffer.items.get(0)->partOffset, 11);
}

// Given a damaged line among good ones, when the text is pasted, then the
// damaged line is dropped and the good ones still paste.
TEST_F(qocEditMgrTest, DamagedItemLinesAreDropped) {
  // The cases fail at different stages. A changed digit makes the sum 2 where 3 is stated. The
  // length 7FFFFFFF would overflow 32 bits if the header size were added to it. The one-byte
  // payload has a correct length and sum, so it is the part key itself, which needs three bytes,
  // that turns it down.
  const struct {
    const char* what;
    std::string line;
  } cases[] = {
      {"a payload digit changed", "qomva0900.item\t00020000000000000000000003000300000003000000010100\r\n"},
      {"payload shorter than its length", "qomva0900.item\t000200000000000000000000030003000000030000000101\r\n"},
      {"odd number of digits", "qomva0900.item\t0002000000000000000000000300030000000300000001010\r\n"},
      {"record cut in the header", "qomva0900.item\t00020000000000\r\n"},
      {"nothing after the tag", "qomva0900.item\r\n"},
      {"length beyond the line", "qomva0900.item\t0002000000000000000000000300FFFFFF7F03000000010101\r\n"},
      {"negative length", "qomva0900.item\t0002000000000000000000000300FFFFFFFF03000000010101\r\n"},
      {"kind without an item", "qomva0900.item\t00020000000000000000000022000300000003000000010101\r\n"},
      {"payload too short for the item", "qomva0900.item\t0002000000000000000000000300010000000100000001\r\n"},
      {"not hexadecimal", "qomva0900.item\tXYZ-not-a-record\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The damaged line stands on both sides of the good one: the reader must find its way to the
    // next line after a failure, and a failure at the end must not take away what was already
    // read.
    paste(c.line + kGoodLine + c.line);
    ASSERT_EQ(mgr.clipBuffer.items.count(), 1);
    EXPECT_EQ(mgr.clipBuffer.items.get(0)->partOffset, 11);
  }
}

TEST_F(qocEditMgrTest, DamagedLyricLineIsDropped) {
  mgr.clipBuffer.lyrics.append(lyricEntry("ab", 1, 0));
  mgr.clipBuffer.lyrics.append(lyricEntry("cd", 2, 1));
  std::vector<std::string> lines = linesOf(copiedText());
  ASSERT_EQ(lines.size(), 2u);
  std::string damaged = lines[0];
  // This is the low digit of the last byte but one. Swapping it for 0, or for 1 when it is 0,
  // changes it in every case, so the byte sum no longer fits.
  damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == '0' ? '1' : '0';
  // The third line is cut to 40 characters: 14 for the tag and its TAB leave 26 digits, or 13
  // bytes, which is less than the 22-byte header.
  paste(damaged + "\r\n" + lines[1] + "\r\n" + lines[0].substr(0, 40) + "\r\n");
  ASSERT_EQ(mgr.clipBuffer.lyrics.count(), 1);
  EXPECT_EQ(std::string(mgr.clipBuffer.lyrics.get(0)->lyric->text().text()), "cd");
}

// A paste without a usable record still empties the buffer, so the note put in beforehand is gone.
// The near misses in the text show that a tag has to match as a whole field: neither a longer nor
// a shorter one counts.
TEST_F(qocEditMgrTest, TextOfOtherProgramsPastesNothing) {
  mgr.clipBuffer.items.append(itemEntry(new NoteLike(), 0, 0, 0, 0, 0, 0));
  paste("hello\tworld\r\nqomva0900.itemX\t0000\r\nqomva0900\r\n表\t\\\r\n");
  EXPECT_EQ(mgr.clipBuffer.items.count(), 0);
  EXPECT_EQ(mgr.clipBuffer.lyrics.count(), 0);
}

// Tags are looked for in every field, not just at the start of a line, so the unknown field "note"
// is passed over.
TEST_F(qocEditMgrTest, TagAsALaterFieldOfALineStillPastes) {
  paste("note\t" + kGoodLine);
  EXPECT_EQ(mgr.clipBuffer.items.count(), 1);
}

// With the setting off, the query, the copy and the paste all answer false. An attempt counts when
// the clipboard still holds the text after the copy; another process may have replaced it, hence
// the repeats.
TEST_F(qocEditMgrTest, WithTheSettingOffTheClipboardIsNotTouched) {
  qoaSettings::instance()->useClipboard = false;
  mgr.clipBuffer.items.append(itemEntry(new NoteLike(), 0, 0, 0, 0, 0, 0));
  bool untouched = false;
  for (int attempt = 0; attempt < kAttempts && !untouched; ++attempt) {
    ASSERT_TRUE(clipboardSetText(kGoodLine.c_str()));
    EXPECT_FALSE(mgr.clipboardHasText());
    EXPECT_FALSE(mgr.copyToSystemClipboard(nullptr));
    untouched = clipboardStill(kGoodLine);
  }
  EXPECT_TRUE(untouched);
  EXPECT_FALSE(mgr.pasteText());
  EXPECT_EQ(mgr.clipBuffer.items.count(), 1);
  EXPECT_EQ(mgr.clipBuffer.placedItems.count(), 0);
}

// Holds back every note and all lyrics.
class FilteringEditMgr : public qocEditMgr {
public:
  // Returning true holds the entry back. The value passed in is logged, so the test can follow how
  // the setting changes from call to call.
  bool copyFilterItem(qoWin*, qocItem* item, int value) override {
    values.push_back(value);
    return item->typeCode == 67;
  }
  bool copyFilterLyric(qoWin*, int value) override {
    values.push_back(value);
    return true;
  }
  std::vector<int> values;
};

TEST_F(qocEditMgrTest, FilterHooksHoldBackAndClearTheSettingsValue) {
  FilteringEditMgr filtering;
  filtering.clipBuffer.items.append(itemEntry(new NoteLike(), 0, 0, 0, 0, 0, 0));
  filtering.clipBuffer.items.append(itemEntry(partKey(1, 1), 0, 0, 0, 0, 0, 0));
  filtering.clipBuffer.lyrics.append(lyricEntry("a", 1, 0));
  qoStr text("");
  // Holding an entry back is not a failure, so both copies answer true even though two of the
  // three entries get no line.
  EXPECT_TRUE(filtering.copyItemsText(nullptr, text, 0));
  EXPECT_TRUE(filtering.copyLyricsText(nullptr, text, 0));
  std::vector<std::string> lines = linesOf(text.text());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(recordOf(lines[0])[12], 3);  // only the part key
  // The note is asked about while the setting is still 1. Holding it back clears the setting, so
  // the part key and the lyric are asked with 0.
  EXPECT_EQ(filtering.values, (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(qoaSettings::instance()->clipboardFilterValue, 0);
}

// The base hooks answer false even for a null item. As nothing is held back, the setting keeps its
// value of 1.
TEST_F(qocEditMgrTest, BaseFiltersHoldNothingBack) {
  EXPECT_FALSE(mgr.copyFilterItem(nullptr, nullptr, 1));
  EXPECT_FALSE(mgr.copyFilterLyric(nullptr, 1));
  mgr.clipBuffer.items.append(itemEntry(new NoteLike(), 0, 0, 0, 0, 0, 0));
  mgr.clipBuffer.lyrics.append(lyricEntry("a", 1, 0));
  EXPECT_EQ(linesOf(copiedText()).size(), 2u);
  EXPECT_EQ(qoaSettings::instance()->clipboardFilterValue, 1);
}

TEST_F(qocEditMgrTest, PointerShapeFollowsTheMode) {
  // Each pair is a mode and its expected shape. Modes 1 and 3 share shape 2, while 4 and -1 get
  // shape 0, the same as mode 0.
  const int shapes[][2] = {{0, 0}, {1, 2}, {2, 5}, {3, 2}, {4, 0}, {-1, 0}};
  for (const auto& s : shapes) {
    mgr.mode = s[0];
    EXPECT_EQ(mgr.pointerShape(), s[1]) << "mode " << s[0];
  }
}

// Stands in for the program's main view, so a test can count redraws without a window.
class CountingMain : public qocScoreView {
public:
  qoWin* ownerWindow() override { return nullptr; }
  bool redrawScore() override {
    ++redraws;
    return true;
  }
  int redraws = 0;
};

TEST_F(qocEditMgrTest, MoveByMovesWhatTheModeWorksOnThenRefreshes) {
  CountingMain main;
  // install answers the view that was there before. It is put back at the end, because main is a
  // local object.
  qocScoreView* before = qocScoreView::install(&main);
  NoteLike input, selected;
  mgr.cursor.item = input.clone();
  // The cursor moves its item only inside a bar of a part; the selected
  // item stands in bar 1 (length 40) of that part.
  qocScore* score = qocScore::instance();
  ASSERT_NE(score->appendPart(1), nullptr);
  ASSERT_NE(score->appendPart(2), nullptr);
  ASSERT_TRUE(score->insertSection(0, 40, 2));
  mgr.cursor.partIndex = 1;
  mgr.cursor.part = score->getPart(1);
  mgr.cursor.barIndex = 1;
  mgr.cursor.bar = score->getBar(1);
  mgr.cursor.partBar = mgr.cursor.part->bar(1);
  selected.startPos = 5;
  mgr.selection.addItemRef(0, 1, 1, 0, 0, &selected);
  // A copied note stands at the cursor, on its page line in the first
  // shown part.
  qocPage line;
  line.firstBar = 0;
  line.lastBar = 3;
  mgr.cursor.line = &line;
  mgr.cursor.partPosition = 0;
  mgr.cursor.tick = 3;
  score->shownParts.append(score->getPart(1));
  mgr.clipBuffer.items.append(itemEntry(new NoteLike(), 0, 0, 0, 2, 0, 0));
  // Part position 0, bar 1 and tick 3 are the cursor's own values. Bar 1 lies within the line's
  // bars 0 to 3 and the part is among the shown ones, so the copy finds its place.
  mgr.clipBuffer.place(0, 1, 3);
  ASSERT_EQ(mgr.clipBuffer.placedItems.count(), 1);

  // Mode 1 works on the cursor's item: 2 to the right and 1 up take it from 0, 0 to 2, -1. The
  // selected item and the copied note belong to the other modes.
  mgr.mode = 1;
  EXPECT_TRUE(mgr.moveBy(2, -1));
  EXPECT_EQ(mgr.cursor.item->startPos, 2);
  EXPECT_EQ(mgr.cursor.item->startRow, -1);
  EXPECT_EQ(qocScore::instance()->modified, 1);
  EXPECT_EQ(main.redraws, 1);

  // Mode 2 works on the selection: the position goes from 5 to 5 - 3 = 2 and the row from 0 to 4.
  mgr.mode = 2;
  EXPECT_TRUE(mgr.moveBy(-3, 4));
  EXPECT_EQ(selected.startPos, 2);
  EXPECT_EQ(selected.startRow, 4);

  // Mode 3 works on the copied note: its row goes from 2 to 2 + 6 = 8, in the buffer and in the
  // placed copy alike. The horizontal 5 has no effect.
  mgr.mode = 3;
  EXPECT_TRUE(mgr.moveBy(5, 6));
  EXPECT_EQ(mgr.clipBuffer.items.get(0)->row, 8);
  ASSERT_EQ(mgr.clipBuffer.placedItems.count(), 1);
  EXPECT_EQ(mgr.clipBuffer.placedItems.get(0)->row, 8);
  // Placed again where the cursor stands: the arrows move only rows.
  EXPECT_EQ(mgr.clipBuffer.items.get(0)->tickOffset, 0);
  EXPECT_EQ(mgr.clipBuffer.placedItems.get(0)->tick, mgr.cursor.tick);

  // Mode 0 moves nothing but still redraws, which makes four redraws for four calls.
  mgr.mode = 0;
  EXPECT_TRUE(mgr.moveBy(1, 1));
  EXPECT_EQ(mgr.cursor.item->startPos, 2);
  EXPECT_EQ(selected.startPos, 2);
  EXPECT_EQ(main.redraws, 4);

  // The flag is cleared first so that the 1 seen afterwards can come from enterAtCursor alone.
  qocScore::instance()->modified = 0;
  EXPECT_TRUE(mgr.enterAtCursor());
  EXPECT_EQ(qocScore::instance()->modified, 1);
  EXPECT_EQ(main.redraws, 5);

  // Nothing the score holds moves (the cursor on no bar, nothing selected,
  // the placed copy in paste mode): redrawn, the score not marked changed.
  qocScore::instance()->modified = 0;
  mgr.cursor.bar = nullptr;
  mgr.cursor.partBar = nullptr;
  mgr.selection.clear();
  // Each of the three calls still answers true and redraws once, taking the count from 5 to 8. The
  // changed flag must follow real changes to the score, not the key press.
  for (int mode : {1, 2, 3}) {
    mgr.mode = mode;
    EXPECT_TRUE(mgr.moveBy(0, -1)) << mode;
  }
  EXPECT_EQ(qocScore::instance()->modified, 0);
  EXPECT_EQ(main.redraws, 8);
  qocScoreView::install(before);
}

// Remembers where it was drawn.
class PlacedMark : public imgItem {
public:
  // The log belongs to the fixture, so the recorded positions can still be read once the drawing
  // that held the mark is gone.
  explicit PlacedMark(std::vector<std::pair<int, int>>* log) : log(log) {}
  bool draw(qoDraw*, int x, int y, qocDrawFontBase*, int, imgData&) override {
    log->push_back({x, y});
    return true;
  }
  std::vector<std::pair<int, int>>* log;
};

// A point item, or a span item, that draws one mark at its origin.
class MarkItem : public qocItem {
public:
  MarkItem(std::vector<std::pair<int, int>>* log, bool span) : log(log), span(span) {}
  bool isSpan() const override { return span; }
  // Both drawing functions add the same mark, so whichever one drawReference chooses leaves a
  // trace. The base call comes first; the mark itself knows no position and records the one it is
  // finally drawn at.
  bool drawInContext(imgData& drawing, qocPagePartRef& context) override {
    qocItem::drawInContext(drawing, context);
    drawing.items.append(new PlacedMark(log));
    return true;
  }
  bool drawInContextAlt(imgData& drawing, qocDrawParams& context) override {
    qocItem::drawInContextAlt(drawing, context);
    drawing.items.append(new PlacedMark(log));
    return true;
  }
  std::vector<std::pair<int, int>>* log;
  bool span;
};

// Lays out three parts and four bars by hand, so that each expected pixel can be worked out from
// round numbers: part tops at 0, 100 and 200, and bars starting at 0, 200, 400 and 600.
class qocEditMgrDrawTest : public qocEditMgrTest {
protected:
  void SetUp() override {
    qocEditMgrTest::SetUp();
    qocScore* score = qocScore::instance();
    for (int i = 0; i < 3; ++i) {
      qocPart* part = new qocPart();
      part->staffTopA = 100 * i;
      score->parts.append(part);
    }
    // Bars of 50 units, 4 pixels a unit, one after the other.
    for (int i = 0; i < 4; ++i) {
      qocBar* bar = new qocBar();
      bar->start = 50 * i;
      bar->end = 50 * i + 50;
      // 200 pixels for 50 units give the 4 pixels a unit used in the expected positions. The end
      // is the bar's last pixel, so bar 0 runs from 0 to 199 and bar 1 starts at 200.
      bar->layoutXStart = 200 * i;
      bar->layoutXEnd = 200 * i + 199;
      score->bars.append(bar);
    }
    mgr.musicFont = &font;
  }
  // The line spans bars 0 to 3, which is all the fixture has, so a test decides by part and bar
  // alone whether the reference lies outside the score.
  qocItemRef ref(qocItem* item, int part, int bar) {
    qocItemRef r;
    r.item = item;
    r.partIndex = part;
    r.barIndex = bar;
    r.firstBar = 0;
    r.lastBar = 3;
    return r;
  }

  qocDrawFontBmp font;
  std::vector<std::pair<int, int>> drawn;
};

TEST_F(qocEditMgrDrawTest, PointItemIsDrawnAtItsColumnAndRow) {
  MarkItem item(&drawn, false);
  item.startPos = 5;
  item.startRow = 3;
  qocItemRef r = ref(&item, 2, 1);
  EXPECT_TRUE(mgr.drawReference(0, 10, 20, 800, 600, r, nullptr));
  // x = origin + bar start + column * 4, y = origin + part top + row * 4.
  ASSERT_EQ(drawn.size(), 1u);
  // With these numbers the mark lands at x = 230 and y = 232.
  EXPECT_EQ(drawn[0], std::make_pair(10 + 200 + 5 * 4, 20 + 200 + 3 * 4));
}

TEST_F(qocEditMgrDrawTest, SpanItemIsDrawnAtItsPieceOfTheLine) {
  MarkItem item(&drawn, true);
  item.startBar = 1;
  item.startPos = 10;
  item.endBar = 2;
  item.endPos = 20;
  item.startRow = -2;
  item.spanUnits = 60;
  qocItemRef r = ref(&item, 1, 1);
  EXPECT_TRUE(mgr.drawReference(0, 10, 20, 800, 600, r, nullptr));
  ASSERT_EQ(drawn.size(), 1u);
  // The piece starts at column 10 of bar 1, giving x = 250, and row -2 lies above the part's top
  // at 100, giving y = 112. The end in bar 2 does not shift the origin.
  EXPECT_EQ(drawn[0], std::make_pair(10 + 200 + 10 * 4, 20 + 100 - 2 * 4));
}

TEST_F(qocEditMgrDrawTest, NothingIsDrawnForAnEmptyOrOutsideReference) {
  MarkItem point(&drawn, false);
  MarkItem span(&drawn, true);  // span 0: declines every line
  // In turn: no item, a part and a bar below 0, part 3 where the last is 2, bar 4 where the last
  // is 3, and the span of no length. Each answers true, since having nothing to draw is no error.
  qocItemRef cases[] = {ref(nullptr, 1, 1), ref(&point, -1, 1), ref(&point, 1, -1), ref(&point, 3, 1),
                        ref(&point, 1, 4), ref(&span, 1, 1)};
  for (qocItemRef& r : cases) EXPECT_TRUE(mgr.drawReference(0, 0, 0, 800, 600, r, nullptr));
  EXPECT_TRUE(drawn.empty());
}

// The columns identify the items: the picked one at 2 * 4 = 8 comes first and the hovered one at 1
// * 4 = 4 second, so the hovered item ends up on top where they overlap.
TEST_F(qocEditMgrDrawTest, PickedItemIsDrawnBeforeTheHoveredOne) {
  MarkItem hovered(&drawn, false), pickedItem(&drawn, false);
  hovered.startPos = 1;
  pickedItem.startPos = 2;
  mgr.hover = ref(&hovered, 0, 0);
  mgr.picked = ref(&pickedItem, 0, 0);
  EXPECT_TRUE(mgr.drawReferences(nullptr, 0, 0, 0, 800, 600));
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].first, 8);
  EXPECT_EQ(drawn[1].first, 4);
}

TEST(qocEditMgr, RegisteringItMakesItTheScoreEditor) {
  // The previous editor is remembered and put back at the end, so this test leaves the
  // registration as it found it.
  qocEditMgr* before = qocEditMgr::setInstance(nullptr);
  EXPECT_EQ(qocScoreEditor::instance(), nullptr);
  {
    // The inner scope ends the editor's life while it is still registered. Its destructor has to
    // clear both instance pointers, or they would point at a dead object.
    qocEditMgr editor;
    qocEditMgr::setInstance(&editor);
    EXPECT_EQ(qocScoreEditor::instance(), &editor);
    NoteLike item;
    editor.selection.addItemRef(0, 1, 0, 0, 0, &item);
    // A non-zero state is set so that dropSelection can be seen to reset it along with the
    // references.
    editor.selection.state = 2;
    EXPECT_TRUE(qocScoreEditor::instance()->dropSelection());
    EXPECT_FALSE(editor.selection.hasSelection());
    EXPECT_EQ(editor.selection.state, 0);
  }
  EXPECT_EQ(qocEditMgr::instance(), nullptr);
  EXPECT_EQ(qocScoreEditor::instance(), nullptr);
  qocEditMgr::setInstance(before);
}

// The edit manager registered as the program's drops its selection when the
// score is reset, before the parts it points into are deleted.
class qocScoreTest : public qocScoreFileTestEnv {};

TEST_F(qocScoreTest, ResetEmptiesTheDocument) {
  qoaSettings::instance()->lyricAutoSlur = false;
  qoaSettings::instance()->lyricExtensionStyle = 1;
  ASSERT_TRUE(score->newDocument());
  qocEditMgr editor;
  qocEditMgr::setInstance(&editor);
  // The selection points at an item inside part 1. The reset deletes that part, so the reference
  // has to be gone by then.
  editor.selection.addItemRef(0, 1, 0, 0, 0, score->getPart(1)->bar(0)->items.get(0));
  score->undo.newStep();
  score->heldItem = qocItemFactory::instance()->createByCode(57);
  score->modified = 1;
  // The fields get values that differ from those expected after the reset, so a forgotten one
  // shows up: the bar length goes from 30 back to 50, for example, and the top margin from 1 to
  // 24.
  score->documentPath = "a";
  score->filePath = "b";
  score->titleMode = 2;
  score->title = "t";
  score->memo = "m";
  score->repeatMethod = 1;
  score->playbackKeyShift = 5;
  score->transposedDisplay = 0;
  score->defaultBarLength = 30;
  score->rehearsalStyle = 2;
  score->topMargin = 1;
  score->headGap = 1;
  score->partNameWidth = 9;
  score->shownPartsHeight = 9;
  score->repeatAnswer = "kept";
  // This list refers to a part that is also in the parts list, so it must be emptied together with
  // it.
  score->shownParts.append(score->getPart(1));

  EXPECT_TRUE(score->reset());
  EXPECT_FALSE(editor.selection.hasSelection());
  EXPECT_EQ(score->undo.entries.count(), 0);
  // -1 stands for a history without a current entry; 0 would already refer to the first one.
  EXPECT_EQ(score->undo.position, -1);
  EXPECT_EQ(score->heldItem, nullptr);
  EXPECT_EQ(score->parts.count(), 0);
  EXPECT_EQ(score->bars.count(), 0);
  EXPECT_EQ(score->shownParts.count(), 0);
  EXPECT_EQ(score->midiSettings.count(), 0);
  EXPECT_EQ(score->builtinSettings.count(), 0);
  EXPECT_EQ(score->brackets.count(), 0);
  EXPECT_EQ(score->modified, 0);
  EXPECT_EQ(score->documentPath.length(), 0);
  EXPECT_EQ(score->filePath.length(), 0);
  EXPECT_EQ(score->titleMode, 0);
  EXPECT_EQ(score->title.length(), 0);
  EXPECT_EQ(score->memo.length(), 0);
  EXPECT_EQ(score->repeatMethod, 0);
  EXPECT_EQ(score->playbackKeyShift, 0);
  EXPECT_EQ(score->transposedDisplay, 1);
  EXPECT_EQ(score->autoLyricSlurs, 0);
  EXPECT_EQ(score->syllableAlignment, 1);
  EXPECT_EQ(score->defaultBarLength, 50);
  EXPECT_EQ(score->rehearsalStyle, 1);
  EXPECT_EQ(score->shownMidiSettingCount, 4);
  EXPECT_EQ(score->shownBuiltinSettingCount, 4);
  const int sizes[] = {score->topMargin, score->bottomMargin, score->pageHeadWidth,
                       score->pageTailWidth, score->titleHeight, score->headGap};
  const int expectedSizes[] = {24, 24, 32, 32, 0, 32};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(sizes[i], expectedSizes[i]) << "size " << i;
  EXPECT_EQ(score->partNameWidth, 0);
  EXPECT_EQ(score->shownPartsHeight, 0);
  // The repeat test texts live as long as the program.
  EXPECT_EQ(score->repeatAnswer, "kept");
  // The editor is a local object, so it is unregistered before it goes out of scope.
  qocEditMgr::setInstance(nullptr);
}

// The score removes a lyric entry: the selection must not keep pointing at
// it.
TEST_F(qocScoreTest, RemovedLyricLeavesTheSelection) {
  ASSERT_TRUE(score->newDocument());
  qocEditMgr editor;
  qocEditMgr* before = qocEditMgr::setInstance(&editor);
  qocPart* part = score->getPart(1);
  part->showLyrics = 1;
  qocScorePosition entry;
  entry.setText("か");
  // The score answers the lyric it placed, and that pointer is what the selection refers to.
  // Removing it later takes the same part, bar, tick and line as placing it.
  qocScorePositionBase* placed = score->placeLyricWithUndo(1, 2, 10, 0, &entry);
  ASSERT_NE(placed, nullptr);
  qocScorePosition other;
  editor.selection.addLyricRef(0, 1, 2, placed);
  // The second reference selects another lyric and merely links to the placed one. After the
  // removal it must stay, with its link set to null, while the first reference disappears.
  editor.selection.addLyricRef(0, 1, 2, &other)->linkedLyric = placed;
  EXPECT_TRUE(score->removeLyricWithUndo(1, 2, 10, 0));
  ASSERT_EQ(editor.selection.lyricRefs.count(), 1);
  EXPECT_EQ(editor.selection.lyricRefs.get(0)->lyric, &other);
  EXPECT_EQ(editor.selection.lyricRefs.get(0)->linkedLyric, nullptr);
  EXPECT_TRUE(editor.dropSelection());
  EXPECT_EQ(editor.selection.lyricRefs.count(), 0);
  qocEditMgr::setInstance(before);
}

}  // namespace

namespace {

// Counts its own deletions, so a test sees the cursor let go of it.
class CountedItem : public qocItem {
public:
  // The counter is held by reference and raised in the destructor, so it can be read after the
  // item is gone.
  explicit CountedItem(int& deletions) : deleted(deletions) {}
  ~CountedItem() override { ++deleted; }
  int& deleted;
};

// setInputItem takes ownership: the editor deletes the old item when another one or null replaces
// it. An item switches to mode 1 and null goes back to mode 0.
TEST(qocEditMgr, TheInputItemIsTakenOverAndReplaced) {
  qocEditMgr editor;
  int deletions = 0;
  CountedItem* first = new CountedItem(deletions);
  EXPECT_TRUE(editor.setInputItem(first));
  EXPECT_EQ(editor.inputItem(), first);
  EXPECT_EQ(editor.cursor.item, first);
  EXPECT_EQ(editor.mode, 1);
  // Setting the item it already holds must not delete it, or the cursor would be left with a
  // dangling pointer.
  EXPECT_TRUE(editor.setInputItem(first));  // the same item stays
  EXPECT_EQ(deletions, 0);
  EXPECT_TRUE(editor.setInputItem(new CountedItem(deletions)));
  EXPECT_EQ(deletions, 1);
  EXPECT_TRUE(editor.setInputItem(nullptr));
  EXPECT_EQ(deletions, 2);
  EXPECT_EQ(editor.inputItem(), nullptr);
  EXPECT_EQ(editor.mode, 0);
}

}  // namespace
