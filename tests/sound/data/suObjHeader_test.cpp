#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "suObjReader.h"
#include "suObjTestUtil.h"
#include "suObjWriter.h"
#include "suPresetStore.h"
#include "suTestText.h"

namespace {

const char* const kWorkViolin = "D:\\snd\\inst\\Work Preset\\Strings\\Violin.vqswork";

// A store placed at path with every header field set to something of its
// own.
void fillHeader(suPresetStore& s, const char* path) {
  s.clear();
  s.setFromPath(qoStr(path));
  s.instType = 5;
  s.program = 130;
  s.category = 7;
  s.distPermission = 2;
  s.rightsNotice = "(c) Q";
  s.contact = "q@example";
  s.memo = "a memo longer than a short text could hold? not here";
  s.extraFlag = true;
  s.distSpace = "Orchestra";
}

int readHeaderOf(const qoByteBuffer& buf, suPresetStore& s, const char* path, int* left = nullptr) {
  qoMemReader r(buf.data, buf.size);
  suObjReader reader;
  int rc = reader.readInstHeader(&r, s, qoStr(path));
  if (left) *left = r.size - r.position;
  return rc;
}

// The header record as the table lays it out, field by field.
TEST(suObjHeader, TheRecordIsWrittenInTheTablesOrder) {
  suObjTestHost host;
  suPresetStore s;
  fillHeader(s, kWorkViolin);
  s.name = "not the file's";  // the file title wins while nameFromFile is set
  suObjWriter writer;
  qoByteBuffer out;
  ASSERT_EQ(0, writer.writeInstHeader(&out, s));
  suObjBytes expect;
  expect.u8(1).u8(7).u8(2 /* work area, swapped */).u8(1).text("Violin").u8(4 /* kind 5 */)
      .i16(130).i16(7).i16(2).text("(c) Q").text("q@example")
      .longText("a memo longer than a short text could hold? not here")
      .text("Strings").u8(1).text("Orchestra");
  EXPECT_EQ(expect.bytes(), suObjBytesOf(out));
}

// Round trips by level, kind and codes: the texts vanish for levels outside
// 1-3, unlisted codes read as 0, the name comes from the file when asked.
TEST(suObjHeader, RoundTripsByLevelKindAndCodes) {
  suObjTestHost host;
  struct Case {
    int level, instType, program, category;
    bool nameFromFile;
    bool textsKept;
    int instTypeBack, programBack, categoryBack, levelBack;
  } cases[] = {
      {1, 1, 1, 1, true, true, 1, 1, 1, 1},
      {3, 6, 192, 18, false, true, 6, 192, 18, 3},
      {4, 5, 64, 3, true, false, 5, 64, 3, 4},
      {0, 1, 193, 19, true, false, 1, 0, 0, 0},
      {5, 2, 0, -1, false, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level * 100 + c.instType);
    suPresetStore s;
    fillHeader(s, kWorkViolin);
    s.distPermission = c.level;
    s.instType = c.instType;
    s.program = c.program;
    s.category = c.category;
    s.nameFromFile = c.nameFromFile;
    s.name = "Own name";
    suObjWriter writer;
    qoByteBuffer out;
    ASSERT_EQ(0, writer.writeInstHeader(&out, s));
    suPresetStore back;
    back.loadResult = 99;
    int left = -1;
    ASSERT_EQ(0, readHeaderOf(out, back, kWorkViolin, &left));
    EXPECT_EQ(0, left);
    EXPECT_EQ(0, back.loadResult);
    EXPECT_EQ(c.instTypeBack, back.instType);
    EXPECT_EQ(c.programBack, back.program);
    EXPECT_EQ(c.categoryBack, back.category);
    EXPECT_EQ(c.levelBack, back.distPermission);
    EXPECT_EQ(c.textsKept ? "(c) Q" : "", str(back.rightsNotice));
    EXPECT_EQ(c.textsKept ? "q@example" : "", str(back.contact));
    EXPECT_EQ(str(s.memo), str(back.memo));  // the memo is never hidden
    EXPECT_EQ(c.nameFromFile ? "Violin" : "Own name", str(back.name));
    EXPECT_EQ(c.nameFromFile, back.nameFromFile);
    EXPECT_EQ(1, back.kind);
    EXPECT_EQ("Strings", str(back.folder));
    EXPECT_TRUE(back.extraFlag);
    EXPECT_EQ("Orchestra", str(back.distSpace));
    EXPECT_EQ(kWorkViolin, str(back.path));
    EXPECT_EQ(0, back.unsavedMark);
    // What was read writes the same bytes again (the hidden texts stay
    // hidden, the codes stay 0).
    qoByteBuffer again;
    ASSERT_EQ(0, writer.writeInstHeader(&again, back));
    EXPECT_EQ(suObjBytesOf(out), suObjBytesOf(again));
  }
}

// The name and folder come from the path the record is placed at, not from
// the store's own folder, and the installed area stores 1.
TEST(suObjHeader, TheNameAndFolderAreThePathsAndTheInstalledAreaStoresOne) {
  suObjTestHost host;
  const char* installed = "D:\\snd\\inst\\System Preset\\A\\B\\Horn.vqsinst";
  suPresetStore s;
  fillHeader(s, installed);
  s.folder = "stale";
  suObjWriter writer;
  qoByteBuffer out;
  ASSERT_EQ(0, writer.writeInstInfo(&out, s));
  suObjBytes expect;
  expect.u8(7).u8(1).u8(1).text("Horn").u8(4).i16(130).i16(7).i16(2).text("(c) Q")
      .text("q@example").longText("a memo longer than a short text could hold? not here")
      .text("" /* installed: the relative folder is its space */).u8(1).text("Orchestra");
  EXPECT_EQ(expect.bytes(), suObjBytesOf(out));
  suPresetStore back;
  qoMemReader r(out.data, out.size);
  suObjReader reader;
  ASSERT_EQ(0, reader.readInstInfo(&r, back, qoStr(installed)));
  EXPECT_EQ(2, back.kind);
  EXPECT_EQ("A\\B", str(back.space));
  EXPECT_EQ("Horn", str(back.name));
}

// Header blocks by marker and record version: marker 0 brings a name list,
// 2 reads the header alone, a version above 7 reads as 7.
TEST(suObjHeader, MarkersAndNewerVersions) {
  suObjTestHost host;
  auto record = [](suObjBytes& b, int version) {
    b.u8(version).u8(2).u8(0).text("Cello").u8(1).i16(41).i16(5).i16(1).text("r").text("c")
        .longText("m").text("f").u8(0).text("sp");
  };
  struct Case { int marker, version; bool nameList; int leftAfter; } cases[] = {
      {1, 7, false, 0}, {2, 7, false, 3}, {1, 8, false, 0}, {0, 7, true, 0}, {0, 200, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marker * 1000 + c.version);
    suObjBytes b;
    b.u8(c.marker);
    record(b, c.version);
    if (c.nameList) {
      b.u8(0).i16(3).u8(1).text("one").u8(0).u8(9).text("two").u8(1).text("");
    } else if (c.marker == 2) {
      b.u8(0).i16(0);  // not read: marker 2 ends the block after the header
    }
    suPresetStore s;
    int left = -1;
    ASSERT_EQ(0, readHeaderOf(b.buf, s, kWorkViolin, &left));
    EXPECT_EQ(c.leftAfter, left);
    EXPECT_EQ("Cello", str(s.name));  // name from the record: the flag is 0
    EXPECT_EQ(41, s.program);
    EXPECT_EQ(5, s.category);
    EXPECT_EQ("sp", str(s.distSpace));
  }
}

// Older header records 0-6, written byte by byte from their table; each is
// read to its last byte, nothing more.
TEST(suObjHeader, OlderRecordsReadByVersion) {
  suObjTestHost host;
  for (int version = 0; version <= 6; ++version) {
    SCOPED_TRACE(version);
    suObjBytes b;
    b.u8(version).i16(12).i16(4).text("old name").i16(3);
    if (version <= 3) b.i16(2);
    b.text("rights").text("contact").longText("memo");
    if (version >= 1) b.u8(1);  // installed area
    if (version >= 2) b.u8(1).text("Dist");
    if (version >= 3) b.u8(4).u8(2);
    if (version >= 5) b.text("old text");
    if (version >= 6) b.i32(7).i32(8);
    b.u8(0xEE);  // the next record's first byte
    suPresetStore s;
    s.instType = 6;
    qoMemReader r = b.reader();
    suObjReader reader;
    ASSERT_EQ(0, reader.readInstInfo(&r, s, qoStr(kWorkViolin)));
    EXPECT_EQ(1, r.size - r.position);
    EXPECT_EQ(1, s.instType);
    EXPECT_EQ(12, s.program);
    EXPECT_EQ(4, s.category);
    EXPECT_EQ(3, s.distPermission);
    EXPECT_EQ("rights", str(s.rightsNotice));
    EXPECT_EQ("contact", str(s.contact));
    EXPECT_EQ("memo", str(s.memo));
    EXPECT_EQ("Violin", str(s.name));  // from the path: the flag is set by default
    // Version 0 stores no area and reads as the work area.
    EXPECT_EQ(version == 0 ? 1 : 2, s.kind);
    EXPECT_EQ(version >= 2, s.extraFlag);
    EXPECT_EQ(version >= 2 ? "Dist" : "", str(s.distSpace));
    EXPECT_EQ(0, s.unsavedMark);
  }
}

// Stored codes of the current record: the area's 1 and 2 swap, the kind's
// 4 and 5 are kinds 5 and 6, stored kinds 2 and 3 read as 0; with the
// name-from-file flag the stored name gives way to the file title.
TEST(suObjHeader, StoredCodesAndTheNameFromTheFile) {
  suObjTestHost host;
  struct Case { int area, kind, flag, areaBack, kindBack; const char* name; } cases[] = {
      {1, 1, 1, 2, 1, "Violin"}, {2, 4, 0, 1, 5, "Stored"}, {0, 5, 1, 0, 6, "Violin"},
      {3, 2, 0, 0, 0, "Stored"}, {2, 3, 1, 1, 0, "Violin"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area * 100 + c.kind * 10 + c.flag);
    suObjBytes b;
    b.u8(7).u8(c.area).u8(c.flag).text("Stored").u8(c.kind).i16(1).i16(1).i16(1).text("")
        .text("").longText("").text("").u8(0).text("");
    suPresetStore s;
    qoMemReader r = b.reader();
    suObjReader reader;
    ASSERT_EQ(0, reader.readInstInfo(&r, s, qoStr(kWorkViolin)));
    // An area of 0 is placed by the path, here the work area.
    EXPECT_EQ(c.areaBack ? c.areaBack : 1, s.kind);
    EXPECT_EQ(c.kindBack, s.instType);
    EXPECT_EQ(c.name, str(s.name));
  }
}

}  // namespace
