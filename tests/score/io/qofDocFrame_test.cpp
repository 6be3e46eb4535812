// The container frame shared by every document container: what the writer
// puts down and what the reader refuses.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "qoByteBuffer.h"
#include "qofTestBytes.h"
#include "qoFileSafeWriteApi.h"
#include "qoFileSafeWrite.h"
#include "qoMemReader.h"
#include "qocScore.h"
#include "qofDocReader.h"
#include "qofDocWriter.h"
#include "suRack.h"

namespace docFrameTest {

// Tests pass bare names here, and each one reuses its path for every container it writes, so a
// later write replaces the earlier file and one delete at the end clears it.
std::string scratchPath(const char* name) {
  return tempFilePath("qofDocFrame", name);
}

// Bytes are taken as unsigned char so that 0xFF adds 255 and not -1. For "abc" the sum is 97 + 98
// + 99 = 294.
unsigned int sum16(const std::string& s) {
  unsigned int sum = 0;
  for (unsigned char c : s) sum = (sum + c) & 0xFFFF;
  return sum;
}

// A score frame: the 16-byte magic field as given, version, checksum,
// length, payload.
std::string scoreFrame(const std::string& field16, int major, int minor, const std::string& payload,
                       long long checksum = -1, long long length = -1) {
  std::string s = field16;
  // Fills the field with NULs: "QOMV-SCORE" has 10 characters and gets 6 more. A field16 that
  // already holds a NUL and further bytes keeps them, which lets a case put rubbish behind the
  // magic.
  s.resize(16, '\0');
  s += (char)major;
  s += (char)minor;
  // A negative argument means "work out the right value". The parameters are long long so that an
  // override such as 0xFFFFFFF0 stays positive here and goes into the frame, where a 32-bit int
  // would turn it into -16 and be mistaken for the default.
  s += le32(checksum < 0 ? sum16(payload) : (unsigned int)checksum);
  s += le32(length < 0 ? (unsigned int)payload.size() : (unsigned int)length);
  return s + payload;
}

// Payload hooks that put down or take up a fixed payload, so the frame can
// be seen on its own.
class FixedWriter : public qofDocWriter {
public:
  // The result is handed back only after the payload has been appended, so a non-zero one plays a
  // hook that fails with its bytes already in the buffer.
  explicit FixedWriter(std::string payload, int result = 0) : payload(payload), result(result) {}
  int put(qoByteBuffer& out) {
    out.appendBytes(payload.data(), (int)payload.size());
    return result;
  }
  int writeSaveTime(qoByteBuffer& out, qocScore*) override { return put(out); }
  // The bar marks where the body lands: a score payload must come out as the save time's bytes
  // followed by "|". It answers 0 even in a failing writer, so a score's error code can only come
  // from the save time hook.
  int writeScoreBody(qoByteBuffer& out, qocScore*) override {
    out.appendBytes("|", 1);
    return 0;
  }
  // 99 is a code no test expects, so a sound environment written with inScore set shows up as a
  // wrong result.
  int writeSoundRack(qoByteBuffer& out, bool inScore) override { return inScore ? 99 : put(out); }
  int writePrintLayout(qoByteBuffer& out, qocPrintLayout*) override { return put(out); }
  int writeTitleBlock(qoByteBuffer& out, qocTitleBlock*) override { return put(out); }
  std::string payload;
  int result;
};

class TakingReader : public qofDocReader {
public:
  // Copies all that is left from the cursor to the end without moving the cursor. For a score the
  // save time hook therefore picks up the body's "|" as well, and readScorePayload has nothing to
  // add.
  int take(qoMemReader& in) {
    taken.assign((const char*)in.cursor, in.size - in.position);
    return 0;
  }
  int readSaveTime(qoMemReader& in, qocScore*) override { return take(in); }
  int readScorePayload(qoMemReader&, qocScore*) override { return 0; }
  int readSoundRack(qoMemReader& in, bool inScore) override { return inScore ? 99 : take(in); }
  int readPrintLayout(qoMemReader& in, qocPrintLayout*) override { return take(in); }
  int readTitleBlock(qoMemReader& in, qocTitleBlock*) override { return take(in); }
  std::string taken;
};

// Counts the resets the reader asks of the score.
class CountingScore : public qocScore {
public:
  // Calls made while the qocScore base is being constructed don't reach this override, so a new
  // object starts at 0.
  bool reset() override {
    ++resets;
    return qocScore::reset();
  }
  int resets = 0;
};

// Scores and sound environments bind the rack's workstation before their
// payload is read; the rack lives for one test.
struct ScopedRack {
  // A constructor can't use ASSERT_TRUE to end the test, so the outcome is kept in ok for the test
  // to check. The destructor also runs when an assertion leaves the test early.
  ScopedRack() { ok = suRack::createGlobal(); }
  ~ScopedRack() { suRack::destroyGlobal(); }
  bool ok;
};

TEST(qofDocFrame, EveryContainerWritesItsMagicVersionChecksumAndLength) {
  std::string path = scratchPath("frame.bin");
  std::string payload = "payload";
  // Checksum, length and payload are the same for the three containers below; only magic and
  // version differ. The score has its own expected payload because of the added bar.
  std::string tail = le32(sum16(payload)) + le32((unsigned int)payload.size()) + payload;
  FixedWriter writer(payload);

  EXPECT_EQ(writer.writeScore(path.c_str(), nullptr), 0);
  std::string scorePayload = payload + "|";
  EXPECT_EQ(bytesOf(path), scoreFrame("QOMV-SCORE", 9, 62, scorePayload));

  EXPECT_EQ(writer.writeSoundEnv(path.c_str()), 0);
  // The explicit lengths keep the embedded NULs. Here the magic is not padded to 16 bytes: 13
  // characters, a NUL and two version bytes make 16, while the 15-character magics below make 18.
  EXPECT_EQ(bytesOf(path), std::string("QOMV-0900-ZKW\0\x09\x23", 16) + tail);
  EXPECT_EQ(writer.writePrint(path.c_str(), nullptr), 0);
  EXPECT_EQ(bytesOf(path), std::string("QOMV-0900-PRINT\0\x09\x0A", 18) + tail);
  EXPECT_EQ(writer.writeTitle(path.c_str(), nullptr), 0);
  EXPECT_EQ(bytesOf(path), std::string("QOMV-0900-TITLE\0\x09\x00", 18) + tail);
  DeleteFileA(path.c_str());
}

TEST(qofDocFrame, EveryContainerReadsBackItsPayload) {
  std::string path = scratchPath("back.bin");
  ScopedRack rack;
  ASSERT_TRUE(rack.ok);
  FixedWriter writer("some bytes");
  struct Case {
    const char* name;
    int (*write)(FixedWriter&, const char*);
    int (*read)(TakingReader&, const char*);
    const char* expected;
  } cases[] = {
      {"score", [](FixedWriter& w, const char* p) { return w.writeScore(p, nullptr); },
       [](TakingReader& r, const char* p) { return r.readScore(nullptr, p, nullptr); }, "some bytes|"},
      {"sound environment", [](FixedWriter& w, const char* p) { return w.writeSoundEnv(p); },
       [](TakingReader& r, const char* p) { return r.readSoundEnv(nullptr, p); }, "some bytes"},
      {"print", [](FixedWriter& w, const char* p) { return w.writePrint(p, nullptr); },
       [](TakingReader& r, const char* p) { return r.readPrint(p, nullptr); }, "some bytes"},
      {"title", [](FixedWriter& w, const char* p) { return w.writeTitle(p, nullptr); },
       [](TakingReader& r, const char* p) { return r.readTitle(p, nullptr); }, "some bytes"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.write(writer, path.c_str()), 0) << c.name;
    // A new reader for each case, so bytes taken from one container can't pass for those of the
    // next.
    TakingReader reader;
    EXPECT_EQ(c.read(reader, path.c_str()), 0) << c.name;
    EXPECT_EQ(reader.taken, c.expected) << c.name;
  }
  DeleteFileA(path.c_str());
}

// The sum is kept to 16 bits after every addition; the upper half is zero.
TEST(qofDocFrame, ChecksumIsTheByteSumModulo65536) {
  std::string path = scratchPath("sum.bin");
  // 70000 bytes of 255 add up to 17850000, which leaves 24208 modulo 65536. The size itself is
  // also above 65535, so the length field has to use more than its lower 16 bits.
  std::string payload(70000, '\xFF');
  FixedWriter writer(payload);
  ASSERT_EQ(writer.writePrint(path.c_str(), nullptr), 0);
  std::string bytes = bytesOf(path);
  // The checksum starts at 18, after 15 magic characters, the NUL and two version bytes; the
  // length follows at 22.
  EXPECT_EQ(bytes.substr(18, 4), le32((70000u * 255u) % 65536u));
  EXPECT_EQ(bytes.substr(20, 2), std::string(2, '\0'));
  EXPECT_EQ(bytes.substr(22, 4), le32(70000));
  DeleteFileA(path.c_str());
}

// A payload that fails ends the call with its code before any file is
// touched.
TEST(qofDocFrame, AFailingPayloadTouchesNoFile) {
  std::string path = scratchPath("kept.bin");
  writeBytes(path, "old file");
  // 13 differs from the codes the other tests expect of the writer and reader, so it can only have
  // come from the hook. By then "half" is already in the buffer and must not reach the disk.
  FixedWriter failing("half", 13);
  EXPECT_EQ(failing.writePrint(path.c_str(), nullptr), 13);
  EXPECT_EQ(failing.writeSoundEnv(path.c_str()), 13);
  EXPECT_EQ(failing.writeScore(path.c_str(), nullptr), 13);
  EXPECT_EQ(bytesOf(path), "old file");
  DeleteFileA(path.c_str());
}

// Has the signature and calling convention of MoveFileExA, so it fits the moveFileEx entry.
BOOL WINAPI refuseReplace(LPCSTR, LPCSTR, DWORD) {
  return FALSE;
}

TEST(qofDocFrame, AFailedWriteAnswers3AndKeepsTheOldFile) {
  std::string path = scratchPath("old.qom");
  writeBytes(path, "old score bytes");
  // Starts from the system's own calls and swaps only the move, so the new bytes are really
  // written and the failure comes at the last step, when they should take the old file's place.
  qoFileSafeWriteApi calls = fileSafeWriteSystemApi();
  calls.moveFileEx = refuseReplace;
  const qoFileSafeWriteApi* before = fileSafeWriteInstallApi(&calls);
  FixedWriter writer("new");
  EXPECT_EQ(writer.writeScore(path.c_str(), nullptr), 3);
  // Put back before the missing-folder check, so that the second 3 comes from the folder and not
  // from the refused move. The check above is an EXPECT, which lets the test go on to this line
  // even if it fails.
  fileSafeWriteInstallApi(before);
  EXPECT_EQ(bytesOf(path), "old score bytes");
  EXPECT_EQ(bytesOf(path + "~0.tmp"), "<none>");
  // A folder that does not exist cannot take the file.
  EXPECT_EQ(writer.writeScore(scratchPath("no such folder\\x.qom").c_str(), nullptr), 3);
  DeleteFileA(path.c_str());
}

TEST(qofDocFrame, DamagedScoreFilesAreRefusedWithTheirCode) {
  ScopedRack rack;
  ASSERT_TRUE(rack.ok);
  std::string payload(300, 'p');
  struct Case {
    const char* name;
    std::string bytes;
    int result;
  } cases[] = {
      {"good", scoreFrame("QOMV-SCORE", 9, 62, payload), 0},
      {"older minor", scoreFrame("QOMV-SCORE", 8, 99, payload), 0},
      {"bytes after the magic's NUL", scoreFrame(std::string("QOMV-SCORE\0xyz", 14), 9, 62, payload), 0},
      {"newer", scoreFrame("QOMV-SCORE", 9, 63, payload), 6},
      {"newer major", scoreFrame("QOMV-SCORE", 10, 0, payload), 6},
      {"other magic", scoreFrame("QOMV-SCORF", 9, 62, payload), 5},
      {"magic goes on in its field", scoreFrame("QOMV-SCOREX", 9, 62, payload), 5},
      {"shorter than the magic field", std::string("QOMV-SCORE\0\0", 12), 5},
      {"no version bytes", std::string("QOMV-SCORE") + std::string(6, '\0'), 5},
      {"one version byte", std::string("QOMV-SCORE") + std::string(6, '\0') + "\x09", 5},
      {"header cut short", scoreFrame("QOMV-SCORE", 9, 62, "").substr(0, 22), 11},
      {"length zero", scoreFrame("QOMV-SCORE", 9, 62, ""), 10},
      {"length negative", scoreFrame("QOMV-SCORE", 9, 62, payload, -1, 0xFFFFFFF0u), 10},
      {"length past the file", scoreFrame("QOMV-SCORE", 9, 62, payload, -1, 301), 11},
      {"length far past the file", scoreFrame("QOMV-SCORE", 9, 62, payload, -1, 0x7FFFFFFF), 11},
      {"wrong checksum", scoreFrame("QOMV-SCORE", 9, 62, payload, sum16(payload) ^ 1), 11},
      {"checksum upper half", scoreFrame("QOMV-SCORE", 9, 62, payload, 0x10000 + sum16(payload)), 11},
  };
  std::string path = scratchPath("damaged.qom");
  for (const Case& c : cases) {
    writeBytes(path, c.bytes);
    TakingReader reader;
    CountingScore score;
    int resetsBefore = score.resets;
    EXPECT_EQ(reader.readScore(nullptr, path.c_str(), &score), c.result) << c.name;
    // Emptied first, whatever the file holds.
    EXPECT_EQ(score.resets, resetsBefore + 1) << c.name;
  }
  // With the file gone the same path now tests a missing file: code 4, and the score is still
  // emptied once.
  DeleteFileA(path.c_str());
  TakingReader reader;
  CountingScore score;
  EXPECT_EQ(reader.readScore(nullptr, path.c_str(), &score), 4);
  EXPECT_EQ(score.resets, 1);
}

TEST(qofDocFrame, OtherContainersRefuseAnEmptyPayloadAndAMissingNul) {
  std::string path = scratchPath("env.zkw");
  writeBytes(path, std::string("QOMV-0900-TITLE\0\x09\x00", 18) + le32(0) + le32(0));
  TakingReader reader;
  EXPECT_EQ(reader.readTitle(path.c_str(), nullptr), 10);
  // The X stands where the NUL belongs. Checksum and length are right for the single "a", so
  // nothing but the missing NUL can cause the 5.
  writeBytes(path, std::string("QOMV-0900-PRINTX\x09\x0A", 18) + le32('a') + le32(1) + "a");
  EXPECT_EQ(reader.readPrint(path.c_str(), nullptr), 5);
  // 9.11 is one minor above the 9.10 that the writer puts down for print files.
  writeBytes(path, std::string("QOMV-0900-PRINT\0\x09\x0B", 18) + le32('a') + le32(1) + "a");
  EXPECT_EQ(reader.readPrint(path.c_str(), nullptr), 6);
  DeleteFileA(path.c_str());
}

// A buffer that records the largest block asked of it.
class WatchedBuffer : public qoByteBuffer {
public:
  // Notes the request before passing it on, so a block that could not be had would be counted too.
  bool setSize(int n) override {
    if (n > largest) largest = n;
    return qoByteBuffer::setSize(n);
  }
  int largest = 0;
};

TEST(qofDocFrame, ALengthPastTheFileAllocatesNothing) {
  std::string path = scratchPath("huge.qom");
  writeBytes(path, scoreFrame("QOMV-SCORE", 9, 62, "abc", -1, 0x7FFFFFFF));
  WatchedBuffer payload;
  // The header claims 2147483647 bytes and 3 follow. The length must be held against the file
  // before setSize is called, or a damaged header could ask for 2 GB.
  EXPECT_EQ(qofDocReader::loadContainer(path.c_str(), "QOMV-SCORE", true, 962, payload), 11);
  EXPECT_EQ(payload.largest, 0);
  EXPECT_EQ(payload.size, 0);

  writeBytes(path, scoreFrame("QOMV-SCORE", 8, 99, "abc"));
  int version = 0;
  EXPECT_EQ(qofDocReader::loadContainer(path.c_str(), "QOMV-SCORE", true, 962, payload, &version), 0);
  // The same buffer serves both reads and largest is not cleared, so 3 covers them together: just
  // the payload, without the header.
  EXPECT_EQ(payload.largest, 3);
  EXPECT_EQ(std::string((const char*)payload.data, payload.size), "abc");
  EXPECT_EQ(version, 899);
  DeleteFileA(path.c_str());
}

}  // namespace docFrameTest
