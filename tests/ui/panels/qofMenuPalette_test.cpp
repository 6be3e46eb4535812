// The user palette menu file ("*.qommenu", "QOMV-MENU-PALL" 9.00): what the
// writer stores of a menu, what the reader makes of it again, and the
// files and menus both refuse.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../base/core/qoTestFileBytes.h"
#include "qoByteBuffer.h"
#include "qoFileSafeWrite.h"
#include "qoFileSafeWriteApi.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocUserMenu.h"
#include "qocUserMenuFileChooser.h"
#include "qocUserMenuFramedFace.h"
#include "qocUserMenuGroup.h"
#include "qocUserMenuLabel.h"
#include "qocUserMenuSymbolFace.h"
#include "qofCodec.h"
#include "qofMenuPaletteReader.h"
#include "qofMenuPaletteWriter.h"

namespace {

// Low byte first, keeping the low 16 bits: 40000 is 0x9C40 and becomes 40 9C.
std::string le16(int v) {
  return std::string{(char)(v & 0xFF), (char)((v >> 8) & 0xFF)};
}

// Low byte first as well; the frame uses it for the checksum and for the payload length.
std::string le32(unsigned int v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += (char)((v >> (8 * i)) & 0xFF);
  return s;
}

// The frame around a payload as the container layout gives it: the magic
// and its NUL, major, minor, byteSum16 of the payload, length, payload.
std::string menuFile(const std::string& payload, int major = 9, int minor = 0,
                     const char* magic = "QOMV-MENU-PALL") {
  // The bytes must be added as unsigned values, so that FD counts as 253 and not as -3. The sum
  // wraps at 16 bits yet takes four bytes in the file: the payload 01 FF adds up to 0x100 and is
  // stored as 00 01 00 00.
  unsigned int sum = 0;
  for (unsigned char c : payload) sum = (sum + c) & 0xFFFF;
  return std::string(magic) + std::string(1, '\0') + (char)major + (char)minor + le32(sum) +
         le32((unsigned int)payload.size()) + payload;
}

// The magic's 14 characters and its NUL, two version bytes, then the sum and the length with 4
// bytes each, 25 in all. The sum therefore starts at offset 17.
const size_t kFrameBytes = 15 + 2 + 4 + 4;

// A file shorter than the frame gives an empty string; substr would throw for a start past the
// end.
std::string payloadOf(const std::string& file) {
  return file.size() < kFrameBytes ? std::string() : file.substr(kFrameBytes);
}

// The records as the layout gives them, for files made by hand.
std::string groupHead(const std::string& key, const std::string& label, int width, int faces) {
  // The explicit length of 3 keeps the zero bytes, at which a plain C string would end. Key and
  // label each follow a one-byte length, so neither may exceed 255 bytes here. groupHead("k", "L",
  // 30, 2) gives the 12 bytes 04 00 00 01 6B 01 4C 1E 00 00 02 00.
  return std::string("\x04\x00\x00", 3) + (char)key.size() + key + (char)label.size() + label +
         le16(width) + std::string(1, '\0') + le16(faces);
}
// A face kind of 2 and two zero bytes; a framed face stores nothing else.
const std::string kFramedRecord("\x02\x00\x00", 3);
// A face kind of 1, two zero bytes, and an item kind of 0 that says no item follows, which ends
// the record there.
const std::string kEmptySymbolRecord("\x01\x00\x00\x00\x00", 5);

// An item of a stored type whose binary form cannot be written.
class UnwritableItem : public qocItem {
public:
  // The span flag decides which failure the writer reports: 14 for a plain item, 15 for a span
  // item.
  explicit UnwritableItem(bool span) : reaches(span) { typeCode = 47; }
  bool isSpan() const override { return reaches; }
  bool writeBinary(qoByteBuffer&) const override { return false; }
  bool reaches;
};

// Gives an item's stored bytes, both to build expected payloads and to compare two items in
// everything that is stored. A null item and one that cannot be written both give the marker text.
std::string binaryOf(const qocItem* item) {
  qoByteBuffer out;
  if (!item || !item->writeBinary(out)) return "<none>";
  return std::string((const char*)out.data, out.size);
}

// Counts groups only, so index 0 is the first group even when head entries stand before it. Past
// the last group the answer is null, which loops use as their end.
qocUserMenuGroup* groupAt(qocUserMenu& menu, int index) {
  qocUserMenuEntryList groups;
  menu.collectGroups(groups);
  return index < groups.count() ? static_cast<qocUserMenuGroup*>(groups.get(index)) : nullptr;
}

// Null can mean no group, no such cell, a cell that is no symbol, or an empty symbol cell; tests
// that care which one check the face kind as well.
qocItem* itemAt(qocUserMenuGroup* group, int index) {
  qocUserMenuFace* face = group ? group->cellAt(index) : nullptr;
  if (!face || face->kind != qocUserMenuFace::kSymbol) return nullptr;
  return static_cast<qocUserMenuSymbolFace*>(face)->item;
}

// Has the signature of MoveFileExA and reports failure without touching either file.
BOOL WINAPI refuseReplace(LPCSTR, LPCSTR, DWORD) {
  return FALSE;
}

class qofMenuPaletteTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocItemFactory::createGlobal());
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    // The process id keeps test processes that run side by side from sharing the file.
    // GetTempPathA ends its result with a backslash, so the name can follow directly.
    path = std::string(folder) + "qofMenuPalette_" + std::to_string(GetCurrentProcessId()) +
           "_mine.qommenu";
  }
  void TearDown() override {
    // Some tests leave no file behind; the call then merely fails, which does no harm.
    DeleteFileA(path.c_str());
    qocItemFactory::destroyGlobal();
  }

  // The caller owns the new item until it hands it to a group. Tests check for null where they use
  // the item directly.
  qocItem* make(const char* text) { return qocItemFactory::instance()->createFromText(text); }
  // The item is made only to learn its type code, which the codec turns into the number stored in
  // files, and is deleted again. Text that makes no item gives -1.
  int storedKind(const char* text) {
    qocItem* item = make(text);
    int kind = item ? qofCodec().encodeItemKind(item->typeCode) : -1;
    delete item;
    return kind;
  }

  // The reader takes a path, so the bytes go through the test's real file and replace what was
  // there.
  int readBytes(const std::string& bytes, qocUserMenu& menu) {
    qoTestWriteFile(path, bytes);
    return qofMenuPaletteReader().read(path.c_str(), menu);
  }

  // Head (chooser with the file's title, save button, separator), then
  // groups, then the tail only when tail is set.
  void expectFrameOfEntries(qocUserMenu& menu, int groups, bool tail, const char* name) {
    // The count is asserted first because the index accesses below depend on it. A failed ASSERT
    // leaves only this helper, and the calling test goes on.
    ASSERT_EQ(menu.entries.count(), 3 + groups + (tail ? 2 : 0)) << name;
    ASSERT_EQ(menu.entryAt(0)->kind, qocUserMenuEntry::kFileChooser) << name;
    std::string title = static_cast<qocUserMenuFileChooser*>(menu.entryAt(0))->title.text();
    // The title must come from the path that was read, not from the text an earlier buildHead was
    // given.
    EXPECT_EQ(title, qoStr(path.c_str()).fileTitle().text()) << name;
    EXPECT_EQ(menu.entryAt(1)->kind, qocUserMenuEntry::kSaveButton) << name;
    EXPECT_EQ(menu.entryAt(2)->kind, qocUserMenuEntry::kSeparator) << name;
    for (int i = 0; i < groups; ++i)
      EXPECT_EQ(menu.entryAt(3 + i)->kind, qocUserMenuEntry::kGroup) << name;
    if (tail) {
      EXPECT_EQ(menu.entryAt(3 + groups)->kind, qocUserMenuEntry::kSeparator) << name;
      EXPECT_EQ(menu.entryAt(4 + groups)->kind, qocUserMenuEntry::kLabel) << name;
    }
  }

  std::string path;
};

// ---- Writing ----

TEST_F(qofMenuPaletteTest, WritesGroupsAndCellsInTheStoredLayout) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to this plain function pointer, so each case can fill a
    // fresh menu of its own.
    void (*fill)(qocUserMenu& menu);
    std::string payload;
  } cases[] = {
      // No groups: count 0 and no current group. The menu's own entries
      // are never stored.
      {"no groups",
       [](qocUserMenu& menu) {
         menu.buildHead("x");
         menu.buildTail();
       },
       std::string("\x00\x00\x00\x00\x00\x00", 6)},
      // A group with a separator cell and an empty symbol cell, the empty
      // one selected (2), itself current (1); the chooser, the save button
      // and the label between are not stored.
      {"one group",
       [](qocUserMenu& menu) {
         menu.buildHead("x");
         qocUserMenuGroup* group = menu.addGroup("k", "L");
         group->cellWidth = 30;
         group->addCell(new qocUserMenuFramedFace());
         // Positions are stored one higher than the index, leaving 0 for none: this cell has index
         // 1 and is stored as 2, and the group at index 0 is stored as 1.
         group->selectedCell = group->addItem(nullptr);
         menu.buildTail();
         menu.selectGroup(group);
       },
       std::string("\x00\x00", 2) + le16(1) + groupHead("k", "L", 30, 2) + kFramedRecord +
           kEmptySymbolRecord + le16(2) + le16(1)},
      // A group name past 255 bytes keeps its first 255.
      {"long name",
       [](qocUserMenu& menu) {
         qocUserMenuGroup* group = menu.addGroup("", std::string(300, 'n').c_str());
         // 40000 is too large for a signed 16-bit number but fits the unsigned field, so it must
         // arrive unclipped.
         group->cellWidth = 40000;
       },
       std::string("\x00\x00", 2) + le16(1) + groupHead("", std::string(255, 'n'), 40000, 0) +
           le16(0) + le16(0)},
  };
  for (const Case& c : cases) {
    qocUserMenu menu;
    c.fill(menu);
    ASSERT_EQ(qofMenuPaletteWriter().write(path.c_str(), menu), 0) << c.name;
    // The whole file is compared, so the frame's checksum and length are tested along with the
    // payload.
    EXPECT_EQ(qoTestReadFile(path), menuFile(c.payload)) << c.name;
  }
}

// A note, then the span items with their row spans; the symbol cell's
// record ends in the item's own binary form.
TEST_F(qofMenuPaletteTest, ItemPartsCarryKindSpanFlagRowSpanAndBinaryForm) {
  qocItem* note = make("note\tlen=4");
  qocItem* slur = make("slur\tdir=r");
  ASSERT_NE(note, nullptr);
  ASSERT_NE(slur, nullptr);
  ASSERT_FALSE(note->isSpan());
  ASSERT_TRUE(slur->isSpan());
  // The row span is a single signed byte, so -3 is stored as FD (256 - 3 = 253).
  slur->spanRows = -3;
  qocUserMenu menu;
  qocUserMenuGroup* group = menu.addGroup("g", "G");
  group->addItem(note);
  group->addItem(slur);
  ASSERT_EQ(qofMenuPaletteWriter().write(path.c_str(), menu), 0);
  qofCodec codec;
  // Three bytes follow each item kind, and the middle one is the span flag. Only the slur, with
  // flag 1, has a fourth byte for its row span before the binary form, so the flag decides where
  // that form begins. The width of 20 is what a new group has when nobody sets it, and the two
  // closing zeros mean no selected cell and no current group.
  std::string payload =
      std::string("\x00\x00", 2) + le16(1) + groupHead("g", "G", 20, 2) +
      std::string("\x01\x00\x00", 3) + le16(codec.encodeItemKind(note->typeCode)) +
      std::string("\x00\x00\x00", 3) + binaryOf(note) + std::string("\x01\x00\x00", 3) +
      le16(codec.encodeItemKind(slur->typeCode)) + std::string("\x00\x01\x00\xFD", 4) +
      binaryOf(slur) + le16(0) + le16(0);
  EXPECT_EQ(qoTestReadFile(path), menuFile(payload));
}

// Counts above the 2-byte fields and item forms that cannot be written end
// the save before the file is touched.
TEST_F(qofMenuPaletteTest, AFailedSaveKeepsTheOldFileByteForByte) {
  struct Case {
    const char* name;
    void (*fill)(qocUserMenu& menu);
    int result;
  } cases[] = {
      {"65536 groups",
       [](qocUserMenu& menu) {
         // One more than two bytes can hold: cut to 16 bits, 65536 would become 0 and the file
         // would claim to have no groups.
         for (int i = 0; i < 65536; ++i) menu.addGroup("g", "");
       },
       16},
      {"65536 cells in a group",
       [](qocUserMenu& menu) {
         // The oversized group stands behind a good one, so the limit is tested for a group other
         // than the first.
         menu.addGroup("a", "");
         qocUserMenuGroup* group = menu.addGroup("b", "");
         for (int i = 0; i < 65536; ++i) group->addCell(new qocUserMenuFramedFace());
       },
       16},
      {"a plain item that cannot be written",
       [](qocUserMenu& menu) { menu.addGroup("g", "")->addItem(new UnwritableItem(false)); }, 14},
      {"a span item that cannot be written",
       [](qocUserMenu& menu) { menu.addGroup("g", "")->addItem(new UnwritableItem(true)); }, 15},
  };
  for (const Case& c : cases) {
    // Written anew for each case, so that a file changed by one case cannot influence the next.
    qoTestWriteFile(path, "old menu bytes");
    qocUserMenu menu;
    c.fill(menu);
    EXPECT_EQ(qofMenuPaletteWriter().write(path.c_str(), menu), c.result) << c.name;
    EXPECT_EQ(qoTestReadFile(path), "old menu bytes") << c.name;
  }
  // 65535 still fits.
  qocUserMenu most;
  for (int i = 0; i < 65535; ++i) most.addGroup("g", "");
  ASSERT_EQ(qofMenuPaletteWriter().write(path.c_str(), most), 0);
  // The payload opens with two zero bytes, so the group count is at offset 2, here FF FF.
  EXPECT_EQ(payloadOf(qoTestReadFile(path)).substr(2, 2), le16(65535));
}

TEST_F(qofMenuPaletteTest, AFileThatCannotBeReplacedAnswers3AndStays) {
  qoTestWriteFile(path, "old menu bytes");
  // A copy of the system's table with one entry exchanged, so the other file calls stay real. The
  // table is a local and has to be uninstalled before it goes out of scope, which happens right
  // after the write.
  qoFileSafeWriteApi calls = fileSafeWriteSystemApi();
  calls.moveFileEx = refuseReplace;
  const qoFileSafeWriteApi* before = fileSafeWriteInstallApi(&calls);
  qocUserMenu menu;
  menu.addGroup("g", "G")->addItem(make("note\tlen=4"));
  int result = qofMenuPaletteWriter().write(path.c_str(), menu);
  fileSafeWriteInstallApi(before);
  // Unlike the results 14 to 16, which come from building the contents, this one comes from the
  // final replacement of the file.
  EXPECT_EQ(result, 3);
  EXPECT_EQ(qoTestReadFile(path), "old menu bytes");
}

// ---- Round trips ----

// Every stored field of groups and cells, span items with their row spans,
// the current group and the selected cells come back; a second save of the
// read menu is the same file.
TEST_F(qofMenuPaletteTest, AMenuWithSpanItemsComesBackWhole) {
  qocUserMenu menu;
  menu.buildHead("before");
  qocUserMenuGroup* first = menu.addGroup("note", "臨時/音符/休符");
  // Together the four cells of this group cover a symbol with an item, a framed face and a symbol
  // without an item, with the last cell selected.
  first->addItem(make("note\tlen=8\tdot=1"));
  first->addCell(new qocUserMenuFramedFace());
  first->addItem(nullptr);
  first->selectedCell = first->addItem(make("rest\tlen=4"));
  qocUserMenuGroup* second = menu.addGroup("tai", "ﾀｲ/ｽﾗｰ");
  second->cellWidth = 60;
  struct Span {
    const char* text;
    // -128 and 127 are the ends of the signed byte that holds the row span.
    int rows;
  } spans[] = {{"slur\tdir=r", -3},
               {"cresc\tnum.e=+50", 5},
               {"glis\tline=norm", 127},
               {"oct\toct=1\trange=se", -128}};
  for (const Span& s : spans) {
    qocItem* item = make(s.text);
    ASSERT_NE(item, nullptr) << s.text;
    // Only span items store their rows, so for any other item the comparison of rows below would
    // be skipped.
    ASSERT_TRUE(item->isSpan()) << s.text;
    item->spanRows = s.rows;
    second->addItem(item);
  }
  second->selectedCell = second->cellAt(2);
  menu.addGroup("", "");  // nameless and empty
  menu.buildTail();
  menu.selectGroup(second);
  ASSERT_EQ(qofMenuPaletteWriter().write(path.c_str(), menu), 0);
  std::string written = qoTestReadFile(path);

  qocUserMenu back;
  // Must be gone after reading; the count of exactly three groups below proves it.
  back.addGroup("left", "over");
  ASSERT_EQ(qofMenuPaletteReader().read(path.c_str(), back), 0);
  expectFrameOfEntries(back, 3, true, "round trip");
  for (int g = 0; g < 3; ++g) {
    qocUserMenuGroup* was = groupAt(menu, g);
    qocUserMenuGroup* is = groupAt(back, g);
    EXPECT_EQ(is->groupKey, was->groupKey) << g;
    EXPECT_EQ(is->label, was->label) << g;
    EXPECT_EQ(is->cellWidth, was->cellWidth) << g;
    ASSERT_EQ(is->cells.count(), was->cells.count()) << g;
    // The two menus hold different cell objects, so the selection is compared by index. The third
    // group has no selection, and there both lookups have to agree as well.
    EXPECT_EQ(is->indexOfCell(is->selectedCell), was->indexOfCell(was->selectedCell)) << g;
    for (int c = 0; c < was->cells.count(); ++c) {
      ASSERT_EQ(is->cellAt(c)->kind, was->cellAt(c)->kind) << g << "/" << c;
      qocItem* a = itemAt(was, c);
      qocItem* b = itemAt(is, c);
      // Either both cells hold an item or neither does, which makes it valid to skip the rest on a
      // alone.
      ASSERT_EQ(b != nullptr, a != nullptr) << g << "/" << c;
      if (!a) continue;
      EXPECT_EQ(b->typeCode, a->typeCode) << g << "/" << c;
      EXPECT_EQ(b->isSpan(), a->isSpan()) << g << "/" << c;
      if (a->isSpan()) { EXPECT_EQ(b->spanRows, a->spanRows) << g << "/" << c; }
      EXPECT_EQ(binaryOf(b), binaryOf(a)) << g << "/" << c;
    }
  }
  EXPECT_EQ(back.currentGroup, groupAt(back, 1));
  ASSERT_EQ(qofMenuPaletteWriter().write(path.c_str(), back), 0);
  // Comparing the bytes of a second save also catches stored fields that the loop above does not
  // look at.
  EXPECT_EQ(qoTestReadFile(path), written);
}

// The built-in menu holds an item of nearly every kind.
TEST_F(qofMenuPaletteTest, TheBuiltInMenuSavedAndReadSavesTheSameFile) {
  qocUserMenu menu;
  ASSERT_TRUE(menu.buildDefault());
  ASSERT_EQ(qofMenuPaletteWriter().write(path.c_str(), menu), 0);
  std::string written = qoTestReadFile(path);
  qocUserMenu back;
  ASSERT_EQ(qofMenuPaletteReader().read(path.c_str(), back), 0);
  expectFrameOfEntries(back, 25, true, "built-in");
  int cells = 0, items = 0;
  for (int g = 0; g < 25; ++g) {
    cells += groupAt(back, g)->cells.count();
    for (int c = 0; c < groupAt(back, g)->cells.count(); ++c)
      items += itemAt(groupAt(back, g), c) ? 1 : 0;
  }
  // If the writer dropped items, both saves could still match each other, so the totals of the
  // built-in menu are checked separately.
  EXPECT_EQ(cells, 281);
  EXPECT_EQ(items, 281);
  ASSERT_NE(back.currentGroup, nullptr);
  EXPECT_EQ(back.currentGroup->groupKey, "note");
  ASSERT_EQ(qofMenuPaletteWriter().write(path.c_str(), back), 0);
  EXPECT_EQ(qoTestReadFile(path), written);
}

// ---- Reading ----

TEST_F(qofMenuPaletteTest, ReadsHandMadeFilesAsTheLayoutSays) {
  // No groups: the head and the tail, no current group.
  qocUserMenu empty;
  empty.addGroup("old", "");
  // The six zero bytes are the two leading ones, a group count of 0 and a current group of 0.
  ASSERT_EQ(readBytes(menuFile(std::string(6, '\0')), empty), 0);
  expectFrameOfEntries(empty, 0, true, "no groups");
  EXPECT_EQ(empty.currentGroup, nullptr);

  // Four cells, the third selected (3); an empty symbol cell (kind 0)
  // reads back without an item; current group 1.
  std::string cells = std::string("\x00\x00", 2) + le16(1) + groupHead("k", "L", 7, 4) +
                      kEmptySymbolRecord + kFramedRecord + kEmptySymbolRecord + kFramedRecord +
                      le16(3) + le16(1);
  qocUserMenu menu;
  ASSERT_EQ(readBytes(menuFile(cells), menu), 0);
  expectFrameOfEntries(menu, 1, true, "cells");
  qocUserMenuGroup* group = groupAt(menu, 0);
  EXPECT_EQ(group->groupKey, "k");
  EXPECT_EQ(group->label, "L");
  EXPECT_EQ(group->cellWidth, 7);  // stored as it was, not raised to 10
  ASSERT_EQ(group->cells.count(), 4);
  EXPECT_EQ(group->cellAt(0)->kind, qocUserMenuFace::kSymbol);
  EXPECT_EQ(itemAt(group, 0), nullptr);
  EXPECT_EQ(group->cellAt(1)->kind, qocUserMenuFace::kFramed);
  // The stored 3 is one higher than the index, so it names cell 2; the stored 1 likewise names the
  // first group.
  EXPECT_EQ(group->selectedCell, group->cellAt(2));
  EXPECT_EQ(menu.currentGroup, group);

  // Positions that name no cell or group select none.
  struct Case {
    // With one cell and one group, 0 means none, and 5, 2 and 65535 lie beyond the end. Such
    // positions are ignored and do not make the reader refuse the file.
    int face, group;
  } positions[] = {{0, 0}, {5, 2}, {65535, 65535}};
  for (const Case& c : positions) {
    std::string bytes = std::string("\x00\x00", 2) + le16(1) + groupHead("k", "L", 7, 1) +
                        kFramedRecord + le16(c.face) + le16(c.group);
    qocUserMenu other;
    ASSERT_EQ(readBytes(menuFile(bytes), other), 0) << c.face;
    EXPECT_EQ(groupAt(other, 0)->selectedCell, nullptr) << c.face;
    EXPECT_EQ(other.currentGroup, nullptr) << c.face;
  }
}

// Every refusal leaves the menu emptied with its head, the groups read
// until then (the one being read included) and no tail.
TEST_F(qofMenuPaletteTest, RefusedFilesLeaveTheMenuAsFarAsItGot) {
  // One complete group record: its head, one framed cell and no selected cell. Cases put it in
  // front of a damaged record to show that groups already read are kept.
  std::string whole = groupHead("a", "A", 20, 1) + kFramedRecord + le16(0);
  // The codec is asked for the kinds, so that the cut-short cases name real items and get as far
  // as the binary form.
  std::string slurKind = le16(storedKind("slur"));
  std::string noteKind = le16(storedKind("note"));
  // Except for the checksum case, which overwrites the sum's low byte at offset 17, menuFile gives
  // each file a matching sum, so the refusal comes from the part that the case changes. The case
  // with entry kind 1 replaces the leading 4 of a valid group record and leaves its other bytes
  // alone.
  struct Case {
    const char* name;
    std::string bytes;  // empty: no file
    // 4 to 6 come before the payload is looked at, 10 stands for an empty one, and 14, 15 and 18
    // to 20 for a record inside it. 11 covers the checksum as well as counts and lengths that
    // reach past the end, such as a label length of 255 with 20 bytes left.
    int result;
    // Cell kind 3 stops the reader inside group b, which still counts and makes 2. The wrong entry
    // kind stops it before a second group exists, which leaves 1.
    int groups;
  } cases[] = {
      {"no file", "", 4, 0},
      {"other magic", menuFile(std::string(6, '\0'), 9, 0, "QOMV-MENU-PALX"), 5, 0},
      {"version 9.1", menuFile(std::string(6, '\0'), 9, 1), 6, 0},
      {"version 10.0", menuFile(std::string(6, '\0'), 10, 0), 6, 0},
      {"empty payload", menuFile(""), 10, 0},
      {"checksum", menuFile(std::string(6, '\0')).replace(17, 1, "\x7F"), 11, 0},
      {"a cell kind 3 after a whole group",
       menuFile(std::string("\x00\x00", 2) + le16(2) + whole + groupHead("b", "B", 20, 2) +
                kFramedRecord + std::string("\x03\x00\x00", 3) + le16(0) + le16(0)),
       20, 2},
      {"an entry kind that is no group (the file chooser's 1)",
       menuFile(std::string("\x00\x00", 2) + le16(2) + whole + "\x01" + whole.substr(1) + le16(0)),
       19, 1},
      {"an item kind that makes no item",
       menuFile(std::string("\x00\x00", 2) + le16(1) + groupHead("a", "A", 20, 1) +
                std::string("\x01\x00\x00", 3) + le16(1000) + std::string(40, '\0')),
       18, 1},
      {"a span item's binary form cut short",
       menuFile(std::string("\x00\x00", 2) + le16(1) + groupHead("a", "A", 20, 1) +
                std::string("\x01\x00\x00", 3) + slurKind + std::string("\x00\x01\x00\x02\x00", 5)),
       15, 1},
      {"a plain item's binary form cut short",
       menuFile(std::string("\x00\x00", 2) + le16(1) + groupHead("a", "A", 20, 1) +
                std::string("\x01\x00\x00", 3) + noteKind + std::string("\x00\x00\x00", 3)),
       14, 1},
      {"more groups than bytes",
       menuFile(std::string("\x00\x00", 2) + le16(65535) + std::string(40, '\0')), 11, 0},
      {"more cells than bytes",
       menuFile(std::string("\x00\x00", 2) + le16(1) + groupHead("a", "A", 20, 65535) +
                std::string(40, '\0')),
       11, 1},
      {"a name longer than the payload",
       menuFile(std::string("\x00\x00", 2) + le16(1) + std::string("\x04\x00\x00\x01k\xFF", 6) +
                std::string(20, 'L')),
       11, 1},
  };
  for (const Case& c : cases) {
    qocUserMenu menu;
    menu.addGroup("old", "old");
    // Removes the file of the case before, so that a case with empty bytes really finds none.
    DeleteFileA(path.c_str());
    if (!c.bytes.empty()) qoTestWriteFile(path, c.bytes);
    EXPECT_EQ(qofMenuPaletteReader().read(path.c_str(), menu), c.result) << c.name;
    expectFrameOfEntries(menu, c.groups, false, c.name);
    EXPECT_EQ(menu.findGroup("old"), nullptr) << c.name;
    // The current group is stored behind all groups, so a read that stops earlier never gets to
    // select one.
    EXPECT_EQ(menu.currentGroup, nullptr) << c.name;
  }
}

// A file cut anywhere, and a payload cut anywhere inside an intact frame, is
// refused without a tail; what was read stays whole enough to draw.
TEST_F(qofMenuPaletteTest, AFileCutAnywhereIsRefusedCleanly) {
  qocUserMenu menu;
  qocUserMenuGroup* group = menu.addGroup("k", "ｸﾞﾙｰﾌﾟ");
  group->addItem(make("note\tlen=4"));
  group->addCell(new qocUserMenuFramedFace());
  qocItem* slur = make("slur\tdir=n");
  slur->spanRows = 2;
  group->addItem(slur);
  group->addItem(nullptr);
  group->selectedCell = group->cellAt(1);
  menu.addGroup("two", "2")->addItem(make("cresc\tnum.e=+50"));
  menu.selectGroup(group);
  ASSERT_EQ(qofMenuPaletteWriter().write(path.c_str(), menu), 0);
  std::string file = qoTestReadFile(path);
  std::string payload = payloadOf(file);
  ASSERT_FALSE(payload.empty());

  std::vector<std::string> damaged;
  // Runs from the empty file to one byte short of the whole, so each of these is incomplete.
  for (size_t cut = 0; cut < file.size(); ++cut) damaged.push_back(file.substr(0, cut));
  // menuFile computes a fitting length and checksum for the shortened payload, so the frame is
  // accepted and the parsing of the records has to notice the cut. The empty payload is left to
  // the refusal cases above.
  for (size_t cut = 1; cut < payload.size(); ++cut)
    damaged.push_back(menuFile(payload.substr(0, cut)));
  for (size_t i = 0; i < damaged.size(); ++i) {
    qocUserMenu back;
    EXPECT_NE(readBytes(damaged[i], back), 0) << i;
    // The head's three entries are there even for an empty file, and the two groups of the saved
    // menu allow at most five.
    ASSERT_GE(back.entries.count(), 3) << i;
    EXPECT_LE(back.entries.count(), 5) << i;
    EXPECT_EQ(back.entryAt(2)->kind, qocUserMenuEntry::kSeparator) << i;
    for (int e = 3; e < back.entries.count(); ++e)
      ASSERT_EQ(back.entryAt(e)->kind, qocUserMenuEntry::kGroup) << i;  // never the tail
    EXPECT_EQ(back.currentGroup, nullptr) << i;
    // Ends at the first index for which groupAt finds no group.
    for (int g = 0; groupAt(back, g); ++g) {
      qocUserMenuGroup* read = groupAt(back, g);
      EXPECT_LE(read->cells.count(), 4) << i;
      // A selection may be missing after a cut, but if there is one it must be a cell of that same
      // group, or drawing would follow a stray pointer.
      EXPECT_TRUE(!read->selectedCell || read->indexOfCell(read->selectedCell) >= 0) << i;
    }
  }
  qocUserMenu whole;
  // The uncut bytes are accepted, so the refusals above are due to the cuts alone.
  EXPECT_EQ(readBytes(file, whole), 0);
}

}  // namespace
