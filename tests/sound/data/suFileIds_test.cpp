// Instrument and sound-data files as their headers and identifiers tell
// them: versions, identifier records, and whether a sound-data file still
// belongs to its instrument. The files are made byte by byte here.
#include <gtest/gtest.h>

#include <string>

#include "qoByteBuffer.h"
#include "suFileReader.h"
#include "suFileTestUtil.h"
#include "suInstId.h"
#include "suObjWriter.h"
#include "suPresetStore.h"
#include "suTestText.h"

namespace {

// Little-endian fields appended to a file's bytes.
struct fileBytes {
  FsBytes b;
  fileBytes& u8(int v) {
    b.push_back((unsigned char)(v & 0xff));
    return *this;
  }
  fileBytes& u16(int v) { return u8(v).u8(v >> 8); }
  fileBytes& i32(int32_t v) { return u16(v & 0xffff).u16((uint32_t)v >> 16); }
  fileBytes& magic(const char* m) {
    for (const char* p = m; *p; ++p) u8(*p);
    return u8(0);
  }
  // int32 size, int32 byte sum, the bytes.
  fileBytes& block(const FsBytes& bytes) {
    int sum = 0;
    for (unsigned char c : bytes) sum = (sum + c) & 0xffff;
    i32((int32_t)bytes.size()).i32(sum);
    b.insert(b.end(), bytes.begin(), bytes.end());
    return *this;
  }
  // Date, time and (from version 5 on for instruments, 2 for sound data)
  // the five words.
  fileBytes& id(int32_t date, int32_t time, bool words, uint32_t first = 1) {
    i32(date).i32(time);
    if (words)
      for (int i = 0; i < suInstId::wordCount; ++i) i32((int32_t)(first + i));
    return *this;
  }
};

// The header record of a work instrument named Organ, as the object writer
// writes it.
FsBytes headerRecord() {
  suPresetStore store;
  store.kind = 1;
  store.instType = 1;
  store.name = "Organ";
  store.program = 20;
  store.category = 3;
  suObjWriter w;
  qoByteBuffer buf;
  w.writeInstHeader(&buf, store);
  return FsBytes(buf.data, buf.data + buf.size);
}

// An instrument file of the version, with the identifier fields its
// version stores, the header block and an empty content block; versions
// 1-4 add the optional-block flag (2: with a block) and an empty old
// effect-set block.
FsBytes instFile(int version, int32_t date = 20260101, int32_t time = 120000, uint32_t first = 1) {
  fileBytes f;
  f.magic("QOSU-INST").u16(version);
  if (version >= 3) f.id(date, time, version >= 5, first);
  f.block(headerRecord());
  if (version >= 1 && version <= 4) f.u8(2).block(FsBytes{1, 2, 3});
  f.block(FsBytes{});
  if (version >= 1 && version <= 4) f.block(FsBytes{0, 0, 0});
  return f.b;
}

// A sound-data file of the version: identifier (words from version 2), a
// summary block (not in version 4) and a body block, each with the sizes
// given.
FsBytes dataFile(int version, int32_t date = 20260101, int32_t time = 120000, uint32_t first = 1,
                 int firstBlockSize = 3) {
  fileBytes f;
  f.magic("QOSU-DATA").u16(version).id(date, time, version >= 2, first);
  f.block(FsBytes(firstBlockSize, 0));
  if (version != 4) f.block(FsBytes{0, 0});
  return f.b;
}

// The sound-data file of an instrument path, as the host places it.
std::string dataPathOf(suFileScratch& s, const std::string& inst) {
  return str(s.soundDataPath(qoStr(inst.c_str())));
}

void putWithFolders(suFileScratch& s, const std::string& path, const FsBytes& bytes) {
  s.makeFolderOf(path);
  suFilePut(path, bytes);
}

}  // namespace

// Every reader refuses a newer file with 11 and reads the versions it
// knows; the identifier comes by version.
TEST(suFileIds, InstrumentVersionsAndTheirIdentifiers) {
  struct Case {
    int version;
    int expected;
    bool valid;
    bool words;
  };
  const Case cases[] = {{21, 11, false, false}, {20, 0, true, true}, {5, 0, true, true},
                        {4, 0, true, false},    {3, 0, true, false}, {2, 0, false, false}};
  for (const Case& c : cases) {
    suFileScratch scratch;
    const std::string path = scratch.at("inst\\Work Preset\\Organ.vqswork");
    putWithFolders(scratch, path, instFile(c.version, 20260314, 101010, 77));
    suFileReader reader;

    suInstId id;
    EXPECT_EQ(reader.readInstId(path.c_str(), id), c.expected) << c.version;
    EXPECT_TRUE(id.fromFile) << c.version;
    EXPECT_EQ(id.valid, c.valid) << c.version;
    if (c.valid) {
      EXPECT_EQ(id.date, 20260314);
      EXPECT_EQ(id.time, 101010);
    }
    EXPECT_EQ(id.uniqueWords[4], c.words ? 81u : 0u) << c.version;

    suPresetStore header;
    suInstId headerId;
    EXPECT_EQ(reader.loadInstHeader(path.c_str(), headerId, header), c.expected) << c.version;
    EXPECT_EQ(header.loadResult, c.expected) << c.version;
    if (c.expected == 0) {
      EXPECT_EQ(str(header.name), "Organ") << c.version;
      EXPECT_EQ(str(header.path), path) << c.version;
      EXPECT_EQ(header.fileVersion, c.version);
      EXPECT_EQ(header.instType, 1);
    }

    suPresetStore opened;
    FILE* file = reinterpret_cast<FILE*>(&opened);
    EXPECT_EQ(reader.openInstrument(path.c_str(), opened, &file), c.expected) << c.version;
    if (c.expected == 0) {
      ASSERT_NE(file, nullptr);
      // Positioned at the content block: the empty block follows.
      qoByteBuffer content;
      EXPECT_EQ(reader.readBlock(file, content), 0) << c.version;
      EXPECT_EQ(content.size, 0) << c.version;
      fclose(file);
    } else {
      EXPECT_EQ(file, nullptr);
    }

    // Every file is closed again: it can be deleted.
    EXPECT_TRUE(DeleteFileA(path.c_str())) << c.version;
  }
}

TEST(suFileIds, OpeningRefusesMissingForeignAndDamagedFiles) {
  suFileScratch scratch;
  const std::string path = scratch.at("inst\\Work Preset\\X.vqswork");
  scratch.makeFolderOf(path);
  suFileReader reader;
  suPresetStore header;
  suInstId id;
  FILE* file = nullptr;
  EXPECT_EQ(reader.openInstrument(path.c_str(), header, &file), 5);
  EXPECT_EQ(reader.loadInstHeader(path.c_str(), id, header), 5);
  EXPECT_EQ(reader.readInstId(path.c_str(), id), 0);
  EXPECT_FALSE(id.fromFile);

  // Another kind of file, and a magic with no NUL at all.
  suFilePut(path, dataFile(6));
  EXPECT_EQ(reader.openInstrument(path.c_str(), header, &file), 9);
  suFilePut(path, FsBytes{'Q', 'O', 'S', 'U'});
  EXPECT_EQ(reader.openInstrument(path.c_str(), header, &file), 9);

  // A header block longer than the file: 43 before anything is made.
  FsBytes b = instFile(20);
  const size_t sizeAt = 10 + 2 + 28;
  b[sizeAt + 3] = 0x7f;
  suFilePut(path, b);
  EXPECT_EQ(reader.openInstrument(path.c_str(), header, &file), 43);
  // A flipped byte in the header block.
  b = instFile(20);
  b[sizeAt + 8 + 2] ^= 0xff;
  suFilePut(path, b);
  EXPECT_EQ(reader.openInstrument(path.c_str(), header, &file), 21);
  EXPECT_EQ(reader.loadInstHeader(path.c_str(), id, header), 21);
  EXPECT_EQ(header.loadResult, 21);
  EXPECT_EQ(file, nullptr);
  EXPECT_TRUE(DeleteFileA(path.c_str()));
}

// The sound data of an instrument in a preset folder lies in the mirror
// under data, that of one elsewhere beside it.
TEST(suFileIds, SoundDataIsFoundThroughTheInstrumentPath) {
  suFileScratch scratch;
  struct Case {
    std::string inst;
    std::string data;
  };
  const Case cases[] = {
      {scratch.at("inst\\System Preset\\Strings\\Violin.vqsinst"),
       scratch.at("data\\System Preset\\Strings\\Violin.vqsdata")},
      {scratch.at("inst\\Work Preset\\Mine\\Violin.vqswork"), scratch.at("data\\Work Preset\\Mine\\Violin.vqsdata")},
      {scratch.at("inst\\Sounds\\Violin.vqswork"), scratch.at("inst\\Sounds\\Violin.vqsdata")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dataPathOf(scratch, c.inst), c.data);
    putWithFolders(scratch, c.data, dataFile(6, 20250505, 50505));
    suFileReader reader;
    suInstId id;
    EXPECT_EQ(reader.readDataId(c.inst.c_str(), id), 0) << c.inst;
    EXPECT_TRUE(id.fromFile) << c.inst;
    EXPECT_EQ(id.date, 20250505) << c.inst;
    int version = 0;
    EXPECT_EQ(reader.dataFileVersion(c.inst.c_str(), version), 0);
    EXPECT_EQ(version, 6);
    EXPECT_TRUE(DeleteFileA(c.data.c_str())) << c.inst;
  }
}

TEST(suFileIds, SoundDataVersionsAndBlocks) {
  struct Case {
    int version;
    int firstSize;
    int idResult;     // readDataId
    bool idValid;
    int fileResult;   // readDataFile with both buffers (version 4: body only)
  };
  const Case cases[] = {{6, 3, 0, true, 0},    {5, 3, 0, true, 0},   {4, 3, 0, true, 0}, {1, 3, 0, true, 0},
                        {0, 3, 0, false, 26},  {7, 3, 0, false, 11}, {6, 0, 27, true, 27}};
  for (const Case& c : cases) {
    suFileScratch scratch;
    const std::string inst = scratch.at("inst\\Work Preset\\A.vqswork");
    const std::string data = dataPathOf(scratch, inst);
    putWithFolders(scratch, data, dataFile(c.version, 20240101, 10101, 5, c.firstSize));
    suFileReader reader;
    suInstId id;
    EXPECT_EQ(reader.readDataId(inst.c_str(), id), c.idResult) << c.version;
    EXPECT_EQ(id.valid, c.idValid) << c.version;
    EXPECT_EQ(id.uniqueWords[0], c.idValid && c.version >= 2 ? 5u : 0u) << c.version;

    qoByteBuffer summary;
    qoByteBuffer body;
    const bool two = c.version != 4;
    EXPECT_EQ(reader.readDataFile(inst.c_str(), two ? &summary : nullptr, &body, id), c.fileResult)
        << c.version;
    if (c.fileResult == 0) {
      // Version 4 reads its one block as the body.
      EXPECT_EQ(body.size, two ? 2 : 3) << c.version;
      EXPECT_EQ(summary.size, two ? 3 : 0) << c.version;
    }
    EXPECT_TRUE(DeleteFileA(data.c_str())) << c.version;
  }
}

// Identifiers are compared by date and time only; an instrument file
// without one trusts any identified sound data.
TEST(suFileIds, WhetherTheSoundDataBelongsToTheInstrument) {
  struct Case {
    const char* what;
    int instVersion;  // 0: no instrument file; -1: a foreign file
    int dataVersion;  // 0: no sound-data file
    int32_t dataTime;
    uint32_t dataFirstWord;
    int dataFirstSize;
    int expected;
  };
  const Case cases[] = {
      {"same identifier", 20, 6, 120000, 1, 3, 0},
      {"only the words differ", 20, 6, 120000, 99, 3, 0},
      {"another time", 20, 6, 120001, 1, 3, 1},
      {"instrument without identifier", 2, 6, 999, 1, 3, 0},
      {"empty first block", 20, 6, 120000, 1, 0, 1},
      {"no sound data", 20, 0, 0, 0, 0, 1},
      {"sound data of version 0", 20, -1, 120000, 1, 3, 1},
      {"no instrument", 0, 6, 120000, 1, 3, 3},
      {"foreign instrument file", -1, 6, 120000, 1, 3, 4},
      {"newer instrument", 21, 6, 120000, 1, 3, 5},
  };
  for (const Case& c : cases) {
    suFileScratch scratch;
    const std::string inst = scratch.at("inst\\Work Preset\\B.vqswork");
    scratch.makeFolderOf(inst);
    if (c.instVersion > 0) suFilePut(inst, instFile(c.instVersion));
    if (c.instVersion < 0) suFilePut(inst, FsBytes{'R', 'I', 'F', 'F', 0, 0});
    const std::string data = dataPathOf(scratch, inst);
    if (c.dataVersion != 0) {
      putWithFolders(scratch, data,
                     dataFile(c.dataVersion < 0 ? 0 : c.dataVersion, 20260101, c.dataTime, c.dataFirstWord,
                              c.dataFirstSize));
    }
    suFileReader reader;
    EXPECT_EQ(reader.checkDataMatchesInst(inst.c_str()), c.expected) << c.what;
    DeleteFileA(inst.c_str());
    DeleteFileA(data.c_str());
  }
}
