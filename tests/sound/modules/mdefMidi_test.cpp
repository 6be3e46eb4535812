#include "mdefMidi.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "mdefFileFormat.h"
#include "mdefMidiEdit.h"
#include "mdefTable.h"
#include "mdefTestUtil.h"

namespace {

void expectSameInfo(const mdefInfo& a, const mdefInfo& b) {
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.versionMajor, b.versionMajor);
  EXPECT_EQ(a.versionMinor, b.versionMinor);
  EXPECT_EQ(a.label, b.label);
  EXPECT_EQ(a.memo, b.memo);
  for (int i = 0; i < mdefVendorInfo::kTextCount; ++i) EXPECT_EQ(a.vendor.texts[i], b.vendor.texts[i]) << i;
  EXPECT_EQ(a.vendor.flag, b.vendor.flag);
  EXPECT_EQ(a.numberA, b.numberA);
  EXPECT_EQ(a.numberB, b.numberB);
  EXPECT_EQ(a.ports, b.ports);
  EXPECT_EQ(a.noteOffMode, b.noteOffMode);
  EXPECT_EQ(a.temperOutMode, b.temperOutMode);
  const unsigned char fa[9] = {a.drumOnEveryPort, a.useTone, a.useBank, a.useProgramPage, a.useGroup2,
                               a.useChannelPage, a.useInstPreview, a.useInstKeys, a.useChannelExtendFx};
  const unsigned char fb[9] = {b.drumOnEveryPort, b.useTone, b.useBank, b.useProgramPage, b.useGroup2,
                               b.useChannelPage, b.useInstPreview, b.useInstKeys, b.useChannelExtendFx};
  EXPECT_EQ(0, memcmp(fa, fb, 9));
}

void expectSameProgram(const mdefProgram& a, const mdefProgram& b) {
  EXPECT_TRUE(a.isSame(&b)) << a.name.text();
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.flag, b.flag);
  ASSERT_EQ(a.keys.count(), b.keys.count());
  for (int k = 0; k < a.keys.count(); ++k) {
    EXPECT_EQ(a.keys.get(k)->note, b.keys.get(k)->note);
    EXPECT_EQ(a.keys.get(k)->shortName, b.keys.get(k)->shortName);
    EXPECT_EQ(a.keys.get(k)->name, b.keys.get(k)->name);
  }
}

// A little-endian byte builder for files made by hand.
struct Bytes {
  MdefBytes b;
  Bytes& u8(int v) { b.push_back((unsigned char)v); return *this; }
  Bytes& u16(int v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
  Bytes& i32(int v) { return u16(v & 0xFFFF).u16(((unsigned)v >> 16) & 0xFFFF); }
  Bytes& text(const char* t) {
    u8((int)strlen(t));
    for (const char* p = t; *p; ++p) u8((unsigned char)*p);
    return *this;
  }
  Bytes& header() {
    for (int i = 0; i < 12; ++i) u8(mdefFileFormat::kMagic[i]);
    return u16(0);
  }
  // The information record of a fresh definition.
  Bytes& defaultInfo() {
    u8(0).text("新規 MIDI 音源").u16(1).u16(0).text("NewMIDI").i32(0);
    u8(0);
    for (int i = 0; i < 6; ++i) u8(0);
    i32(1);
    u8(16).u8(31).u8(1).u8(1).u8(1);
    for (int i = 0; i < 9; ++i) u8(0);
    return *this;
  }
  // Empty lists of sections first..last.
  Bytes& emptyLists(int first, int last) {
    for (int s = first; s <= last; ++s) {
      u8(0);
      mdefFileFormat::countsInFourBytes(s) ? i32(0) : u16(0);
    }
    return *this;
  }
};

}  // namespace

TEST(mdefMidi, WrittenAndReadBackByteForByte) {
  mdefTestFolder folder;
  mdefDef original;
  mdefFillSample(original);
  std::string first = folder.file("first.mdef");
  mdefMidiEdit writer;
  ASSERT_EQ(writer.save(first.c_str(), original), 0);

  mdefDef read;
  read.addProgram(1, 5, 0, 0, "left over");  // reading starts from an empty definition
  mdefMidi reader;
  ASSERT_EQ(reader.load(first.c_str(), read), 0);
  expectSameInfo(read.info, original.info);
  ASSERT_EQ(read.programs.count(), original.programs.count());
  for (int i = 0; i < original.programs.count(); ++i) expectSameProgram(*read.programs.get(i), *original.programs.get(i));

  std::string second = folder.file("second.mdef");
  ASSERT_EQ(mdefMidiEdit().save(second.c_str(), read), 0);
  MdefBytes a = mdefBytesOf(first), b = mdefBytesOf(second);
  ASSERT_GT(a.size(), 600u);
  EXPECT_EQ(a, b);
}

TEST(mdefMidi, AFreshDefinitionIsStoredInTheFileLayout) {
  mdefTestFolder folder;
  std::string path = folder.file("fresh.mdef");
  mdefDef fresh;
  ASSERT_EQ(mdefMidiEdit().save(path.c_str(), fresh), 0);
  Bytes expected;
  expected.header().u8(0).defaultInfo().emptyLists(2, 22);
  EXPECT_EQ(mdefBytesOf(path), expected.b);

  // One program with one key: kind, program, MSB, LSB, name, three absent
  // references, the flag, then the key list.
  fresh.addProgram(2, 0, 1, 2, "Drums")->keys.append(new mdefKey(36, "B.D.", "kick"));
  ASSERT_EQ(mdefMidiEdit().save(path.c_str(), fresh), 0);
  Bytes withProgram;
  withProgram.header().u8(0).defaultInfo().emptyLists(2, 13);
  withProgram.u8(0).i32(1).u8(0).u8(2).u8(0).u8(1).u8(2).text("Drums").u8(0).u8(0).u8(0).u8(0);
  withProgram.u8(0).u16(1).u8(0).u8(36).text("B.D.").text("kick");
  withProgram.emptyLists(15, 22);
  EXPECT_EQ(mdefBytesOf(path), withProgram.b);
}

TEST(mdefMidi, CodesOutsideTheirPairsAreStoredAsZero) {
  mdefTestFolder folder;
  std::string path = folder.file("codes.mdef");
  mdefDef d;
  d.info.noteOffMode = 3;
  d.info.temperOutMode = 5;
  d.info.vendor.flag = 7;
  d.addProgram(7, 300, 256, -1, "wide");
  ASSERT_EQ(mdefMidiEdit().save(path.c_str(), d), 0);
  mdefDef read;
  ASSERT_EQ(mdefMidi().load(path.c_str(), read), 0);
  EXPECT_EQ(read.info.noteOffMode, 1);  // a stored 0 reads as note-off 80H
  EXPECT_EQ(read.info.temperOutMode, 0);
  EXPECT_EQ(read.info.vendor.flag, 0);
  mdefProgram* p = read.programs.get(0);
  EXPECT_EQ(p->kind, 0);
  EXPECT_EQ(p->program, 300 & 0xFF);  // fields wider than the file are cut
  EXPECT_EQ(p->bankMsb, 0);
  EXPECT_EQ(p->bankLsb, 255);
}

TEST(mdefMidi, ATextTooLongForTheFileIsCutAtACharacterBoundary) {
  mdefTestFolder folder;
  std::string path = folder.file("long.mdef");
  mdefDef d;
  // 254 single bytes, then a double-byte character that would end past
  // byte 255: it goes whole.
  std::string name = std::string(254, 'x') + "\x82\xA0" + std::string(44, 'y');
  d.addProgram(1, 0, 0, 0, name.c_str());
  d.info.name = std::string(300, 'n').c_str();
  ASSERT_EQ(mdefMidiEdit().save(path.c_str(), d), 0);
  mdefDef read;
  ASSERT_EQ(mdefMidi().load(path.c_str(), read), 0);
  EXPECT_EQ(std::string(read.programs.get(0)->name.text()), std::string(254, 'x'));
  EXPECT_EQ(std::string(read.info.name.text()), std::string(255, 'n'));
  EXPECT_EQ(mdefMidiEdit().save((folder.path + "\\no folder\\x.mdef").c_str(), mdefDef()),
            mdefFileFormat::kOpenFailed);
}

TEST(mdefMidi, AFileThatFailsItsHeaderLeavesTheDefinitionUntouched) {
  mdefTestFolder folder;
  mdefDef source;
  std::string good = folder.file("good.mdef");
  ASSERT_EQ(mdefMidiEdit().save(good.c_str(), source), 0);
  MdefBytes bytes = mdefBytesOf(good);

  MdefBytes lastLetter = bytes;
  lastLetter[10] = 'E';  // "QOMDEF-MIDE"
  MdefBytes version = bytes;
  version[12] = 1;
  const struct {
    const char* name;
    MdefBytes content;
    int code;
  } cases[] = {{"magic.mdef", lastLetter, 20005}, {"version.mdef", version, 20007}, {"empty.mdef", {}, 20005}};
  for (const auto& c : cases) {
    std::string path = folder.file(c.name);
    mdefWriteBytes(path, c.content);
    mdefDef d;
    d.info.name = "kept";
    d.addProgram(1, 3, 0, 0, "kept");
    EXPECT_EQ(mdefMidi().load(path.c_str(), d), c.code) << c.name;
    EXPECT_EQ(d.info.name, "kept");
    EXPECT_EQ(d.programs.count(), 1);
    mdefInfo info;
    info.name = "changed";
    EXPECT_EQ(mdefMidi().loadHeader(path.c_str(), info), c.code) << c.name;
    EXPECT_EQ(info.name, "新規 MIDI 音源");
  }
  mdefDef d;
  EXPECT_EQ(mdefMidi().load((folder.path + "\\missing.mdef").c_str(), d), 20001);
}

// A file larger than any definition is refused before a block is asked
// for it, by the whole read and by the header's: a definition folder may
// hold any file under the extension.
TEST(mdefMidi, AFileLargerThanAnyDefinitionIsNotRead) {
  mdefTestFolder folder;
  mdefDef source;
  source.info.name = "big";
  const std::string path = folder.file("big.mdef");
  ASSERT_EQ(mdefMidiEdit().save(path.c_str(), source), 0);
  // Grown past the bound without writing its bytes (zeros on read).
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  LARGE_INTEGER end;
  end.QuadPart = (LONGLONG)mdefFileFormat::kMaxFileBytes + 1;
  ASSERT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN));
  ASSERT_TRUE(SetEndOfFile(file));
  CloseHandle(file);
  mdefDef d;
  d.info.name = "kept";
  EXPECT_EQ(mdefMidi().load(path.c_str(), d), mdefFileFormat::kTooLarge);
  EXPECT_EQ(d.info.name, "kept");
  mdefInfo info;
  EXPECT_EQ(mdefMidi().loadHeader(path.c_str(), info), mdefFileFormat::kTooLarge);
  DeleteFileA(path.c_str());
}

// Every cut of a whole file is refused with a code; nothing past the cut is
// taken: the information is all or nothing and the programs kept are the
// whole records before the cut.
TEST(mdefMidi, ACutFileIsRefusedAndNothingPastItsBytesIsTrusted) {
  mdefTestFolder folder;
  mdefDef original;
  mdefFillSample(original);
  std::string whole = folder.file("whole.mdef");
  ASSERT_EQ(mdefMidiEdit().save(whole.c_str(), original), 0);
  MdefBytes bytes = mdefBytesOf(whole);
  std::string cut = folder.file("cut.mdef");
  mdefInfo fresh;
  int programsSeen = 0;
  for (size_t n = 0; n < bytes.size(); ++n) {
    mdefWriteBytes(cut, MdefBytes(bytes.begin(), bytes.begin() + n));
    mdefDef d;
    int result = mdefMidi().load(cut.c_str(), d);
    ASSERT_NE(result, 0) << n;
    EXPECT_EQ(result, n < 11 ? 20005 : 20002) << n;
    if (d.info.name == original.info.name) {
      expectSameInfo(d.info, original.info);
    } else {
      expectSameInfo(d.info, fresh);
    }
    ASSERT_LE(d.programs.count(), original.programs.count());
    for (int i = 0; i < d.programs.count(); ++i) expectSameProgram(*d.programs.get(i), *original.programs.get(i));
    if (d.programs.count() > programsSeen) programsSeen = d.programs.count();
  }
  EXPECT_EQ(programsSeen, original.programs.count());  // cuts in the lists after them
}

TEST(mdefMidi, CountsBeyondTheBytesLeftAreRefusedBeforeAnyRecord) {
  mdefTestFolder folder;
  std::string path = folder.file("counts.mdef");
  Bytes start;
  start.header().u8(0).defaultInfo().emptyLists(2, 13);
  const int programCounts[] = {0x7FFFFFFF, -1, 100};
  for (int count : programCounts) {
    Bytes file = start;
    file.u8(0).i32(count);
    file.u8(0).u8(1).u8(0).u8(0).u8(0).text("only one").u8(0).u8(0).u8(0).u8(0).u8(0).u16(0);
    file.emptyLists(15, 22);
    mdefWriteBytes(path, file.b);
    mdefDef d;
    EXPECT_EQ(mdefMidi().load(path.c_str(), d), 20002) << count;
    EXPECT_EQ(d.programs.count(), 0) << count;
    EXPECT_EQ(d.info.label, "NewMIDI");
  }
  // A key list counting 65535 keys in a program of a few bytes: the
  // program is not taken.
  Bytes keys = start;
  keys.u8(0).i32(1).u8(0).u8(2).u8(0).u8(0).u8(0).text("Drums").u8(0).u8(0).u8(0).u8(0);
  keys.u8(0).u16(0xFFFF).u8(0).u8(36).text("").text("");
  keys.emptyLists(15, 22);
  mdefWriteBytes(path, keys.b);
  mdefDef d;
  EXPECT_EQ(mdefMidi().load(path.c_str(), d), 20002);
  EXPECT_EQ(d.programs.count(), 0);
}

TEST(mdefMidi, AValueTableIsKept) {
  mdefTestFolder folder;
  std::string path = folder.file("tables.mdef");
  Bytes file;
  file.header().u8(0).defaultInfo().emptyLists(2, 2);
  file.u8(0).u16(1).u8(0).text("table").i32(0);  // one value table
  file.emptyLists(4, 22);
  mdefWriteBytes(path, file.b);
  mdefDef d;
  EXPECT_EQ(mdefMidi().load(path.c_str(), d), 0);
  ASSERT_EQ(d.tables.count(), 1);
  EXPECT_EQ(d.tables.get(0)->name, "table");
  mdefInfo info;
  EXPECT_EQ(mdefMidi().loadHeader(path.c_str(), info), 0);
  EXPECT_EQ(info.label, "NewMIDI");
}

TEST(mdefMidi, TheHeaderReadsWithADamagedBody) {
  mdefTestFolder folder;
  mdefDef original;
  mdefFillSample(original);
  std::string path = folder.file("damaged.mdef");
  ASSERT_EQ(mdefMidiEdit().save(path.c_str(), original), 0);
  MdefBytes bytes = mdefBytesOf(path);
  size_t infoEnd = bytes.size();
  // Cut right after the information record: the first list is missing.
  for (size_t n = 0; n < bytes.size(); ++n) {
    mdefWriteBytes(path, MdefBytes(bytes.begin(), bytes.begin() + n));
    mdefInfo header;
    if (mdefMidi().loadHeader(path.c_str(), header) == 0) {
      infoEnd = n;
      expectSameInfo(header, original.info);
      break;
    }
  }
  ASSERT_LT(infoEnd, bytes.size());
  mdefDef d;
  EXPECT_EQ(mdefMidi().load(path.c_str(), d), 20002);
  expectSameInfo(d.info, original.info);  // the information was read whole
  EXPECT_EQ(d.programs.count(), 0);
}
