/*
 * Checks the typed readers and writers for C files against the exact bytes on disk and the
 * messages in the trace log. Each test works in a fresh folder with one data file and one log. Raw
 * helpers put bytes down and fetch them without the functions under test, so a writer and a reader
 * that are wrong in the same way cannot hide each other. Successful calls must leave the log empty
 * and failing ones must add one known message, which is why loops over failing cases open the
 * trace anew before each case.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cfloat>
#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "qoFileTyped.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "qoTraceCapture.h"

typedef std::vector<unsigned char> Bytes;

// The letters repeat every 26 bytes, so 28 bytes end in "YZAB"; a text cut or shifted by a few
// bytes no longer compares equal.
static std::string repeatText(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += (char)('A' + i % 26);
  return text;
}

// Built from the stored length rather than up to the first NUL, so a wrong length shows up in the
// comparison too.
static std::string str(const qoStr& s) {
  return std::string(s.text(), s.length());
}

// A scratch folder in the temporary folder, holding the data file and the
// trace log of one test; both are removed afterwards.
class qoFileTypedTest : public testing::Test {
protected:
  std::string folder, dataPath, logPath;

  void SetUp() override {
    char temp[MAX_PATH];
    ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
    static int serial = 0;
    // The process id keeps test programs running side by side apart, and the counter does so for
    // the tests within one process. CreateDirectoryA fails on an existing folder, so a name used
    // twice would stop the test here.
    folder = std::string(temp) + "qoFileTyped_" + std::to_string(GetCurrentProcessId()) + "_" +
             std::to_string(++serial);
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    dataPath = folder + "\\data.bin";
    logPath = folder + "\\trace.log";
    ASSERT_TRUE(traceOpen(logPath.c_str()));
  }

  void TearDown() override {
    DeleteFileA(dataPath.c_str());
    DeleteFileA(logPath.c_str());
    // Windows removes only empty folders, so both files have to go first.
    RemoveDirectoryA(folder.c_str());
  }

  FILE* open(const char* mode) {
    FILE* f = fopen(dataPath.c_str(), mode);
    // EXPECT rather than ASSERT, because gtest's fatal checks return without a value and so cannot
    // stand in a function that returns one.
    EXPECT_NE(f, nullptr) << mode;
    return f;
  }

  void writeRaw(const Bytes& bytes) {
    FILE* f = open("wb");
    // An empty vector may have a null data pointer, so nothing is passed on; opening with "wb" has
    // already left an empty file.
    if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }

  Bytes fileBytes() {
    Bytes bytes;
    FILE* f = fopen(dataPath.c_str(), "rb");
    // A missing file and an empty one give the same answer here.
    if (!f) return bytes;
    // An int, so that a byte 0xFF (255) stays distinct from EOF.
    int c;
    while ((c = fgetc(f)) != EOF) bytes.push_back((unsigned char)c);
    fclose(f);
    return bytes;
  }

  std::string log() { return traceFileText(logPath); }

  // Lines of the log whose message (after the quoted time) is exactly message.
  int logCount(const std::string& message) {
    int count = 0;
    for (const std::string& line : traceLinesOf(log())) {
      size_t blank = line.find("\" ");
      if (blank != std::string::npos && line.substr(blank + 2) == message) ++count;
    }
    return count;
  }
};

// Also used for the failing writes, where expected stays empty because only the answer and the log
// count.
struct WriteCase {
  const char* name;
  std::function<bool(FILE*)> write;
  Bytes expected;
};

TEST_F(qoFileTypedTest, WritersStoreLittleEndianLayout) {
  // Values too wide for their field keep their low bits: 0x1FE is stored as FE, and 0x7FFFF as FF
  // FF. The Shift-JIS row relies on the compiler storing the character as 95 5C, so the encoding
  // settings of this source matter.
  const WriteCase cases[] = {
      {"byte", [](FILE* f) { return fileWriteByte(f, 0x1FE); }, {0xFE}},
      {"int16", [](FILE* f) { return fileWriteInt16(f, 0x1234); }, {0x34, 0x12}},
      {"int16 low bits", [](FILE* f) { return fileWriteInt16(f, 0x7FFFF); }, {0xFF, 0xFF}},
      {"int16 -2", [](FILE* f) { return fileWriteInt16(f, -2); }, {0xFE, 0xFF}},
      {"int32", [](FILE* f) { return fileWriteInt32(f, 0x12345678); }, {0x78, 0x56, 0x34, 0x12}},
      {"int32 min", [](FILE* f) { return fileWriteInt32(f, INT_MIN); }, {0, 0, 0, 0x80}},
      {"all", [](FILE* f) { return fileWriteAll(f, "a\0b", 3); }, {'a', 0, 'b'}},
      {"all none", [](FILE* f) { return fileWriteAll(f, "abc", 0); }, {}},
      {"cstring", [](FILE* f) { return fileWriteCString(f, "ab"); }, {'a', 'b', 0}},
      {"cstring empty", [](FILE* f) { return fileWriteCString(f, ""); }, {0}},
      {"cstring Shift-JIS", [](FILE* f) { return fileWriteCString(f, "表"); }, {0x95, 0x5C, 0}},
      {"text16", [](FILE* f) { return fileWriteText16(f, "QOBMF"); },
       {'Q', 'O', 'B', 'M', 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"text16 full", [](FILE* f) { return fileWriteText16(f, "0123456789abcdef"); },
       {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'}},
      {"short string", [](FILE* f) { return fileWriteShortStr(f, qoStr("abc")); }, {3, 'a', 'b', 'c'}},
      {"short string empty", [](FILE* f) { return fileWriteShortStr(f, qoStr("")); }, {0}},
      {"string", [](FILE* f) { return fileWriteStr(f, qoStr("abc")); }, {3, 0, 0, 0, 'a', 'b', 'c'}},
      {"string empty", [](FILE* f) { return fileWriteStr(f, qoStr("")); }, {0, 0, 0, 0}},
      {"string null", [](FILE* f) { return fileWriteStr(f, qoStr()); }, {0, 0, 0, 0}},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    FILE* f = open("wb");
    EXPECT_TRUE(c.write(f));
    fclose(f);
    EXPECT_EQ(fileBytes(), c.expected);
  }
  EXPECT_EQ(log(), "");
}

TEST_F(qoFileTypedTest, NumbersRoundTrip) {
  const int bytes[] = {0, 1, 0x7F, 0x80, 0xFF};
  const int shorts[] = {0, 1, -1, 0x1234, SHRT_MAX, SHRT_MIN};
  const int ints[] = {0, 1, -1, 0x12345678, -0x12345678, INT_MAX, INT_MIN};
  const double doubles[] = {0.0, -0.5, 3.141592653589793, 1e300, -DBL_MAX, DBL_MIN, 4.9e-324};

  FILE* f = open("wb");
  for (int v : bytes) ASSERT_TRUE(fileWriteByte(f, v));
  for (int v : shorts) ASSERT_TRUE(fileWriteInt16(f, v));
  for (int v : ints) ASSERT_TRUE(fileWriteInt32(f, v));
  // Doubles go out as their eight raw bytes in memory.
  for (double v : doubles) ASSERT_TRUE(fileWriteAll(f, &v, 8));
  fclose(f);

  f = open("rb");
  // 5 bytes, 6 shorts, 7 ints and 7 doubles make 5 + 12 + 28 + 56 = 101 bytes. A value added to a
  // table above needs its count changed here.
  EXPECT_EQ(fileSizeOf(f), 5 + 6 * 2 + 7 * 4 + 7 * 8);
  // Bytes come back unsigned, 0x80 as 128, while the shorts and ints below keep their sign.
  for (int v : bytes) EXPECT_EQ(fileReadByte(f), v);
  for (int v : shorts) EXPECT_EQ(fileReadInt16(f), v);
  for (int v : ints) EXPECT_EQ(fileReadInt32(f), v);
  for (double v : doubles) EXPECT_EQ(fileReadDouble(f), v);
  fclose(f);
  EXPECT_EQ(log(), "");
}

TEST_F(qoFileTypedTest, DoubleIsReadFromLittleEndianBytes) {
  // Read from the high end the bytes are 3F F8 followed by zeros: exponent field 0x3FF, meaning a
  // factor of 1, and the top fraction bit, worth 0.5.
  writeRaw({0, 0, 0, 0, 0, 0, 0xF8, 0x3F});  // 1.5
  FILE* f = open("rb");
  EXPECT_EQ(fileReadDouble(f), 1.5);
  fclose(f);
}

TEST_F(qoFileTypedTest, TextsRoundTrip) {
  const std::string texts[] = {"", "a", "abc", "表ソ.txt", repeatText(255), repeatText(1000)};
  // The last text fills all sixteen bytes and leaves no room for a NUL, so the reader has to stop
  // at the field's width.
  const std::string fields[] = {"", "QOVF0001", "表", "0123456789abcdef"};

  FILE* f = open("wb");
  for (const std::string& t : texts) {
    ASSERT_TRUE(fileWriteCString(f, t.c_str()));
    ASSERT_TRUE(fileWriteStr(f, qoStr(t.c_str())));
    // The short form has a single length byte, so 255 is the longest text it can bring back whole.
    if (t.size() <= 255) {
      ASSERT_TRUE(fileWriteShortStr(f, qoStr(t.c_str())));
    }
  }
  for (const std::string& t : fields) ASSERT_TRUE(fileWriteText16(f, t.c_str()));
  ASSERT_TRUE(fileWriteInt32(f, 0x0BADF00D));  // a marker after the texts
  fclose(f);

  f = open("rb");
  for (const std::string& t : texts) {
    SCOPED_TRACE(t.substr(0, 10));
    // Must read in the order and under the same size condition as the writing loop; one read left
    // out would shift everything after it.
    EXPECT_EQ(str(fileReadCString(f)), t);
    EXPECT_EQ(str(fileReadStr(f)), t);
    if (t.size() <= 255) {
      EXPECT_EQ(str(fileReadShortStr(f)), t);
    }
  }
  for (const std::string& t : fields) EXPECT_EQ(str(fileReadText16(f)), t);
  EXPECT_EQ(fileReadInt32(f), 0x0BADF00D);
  fclose(f);
  EXPECT_EQ(log(), "");
}

TEST_F(qoFileTypedTest, Text16RefusesSeventeenBytes) {
  writeRaw({'x'});
  // Append mode keeps the byte already there, so even a partly written field would show up behind
  // the 'x'.
  FILE* f = open("ab");
  EXPECT_FALSE(fileWriteText16(f, "0123456789abcdefg"));
  fclose(f);
  EXPECT_EQ(fileBytes(), Bytes{'x'});
  EXPECT_EQ(log(), "");  // refused, not logged
}

TEST_F(qoFileTypedTest, ShortStringOver255BytesKeepsTheFileReadable) {
  // Lengths whose low byte misleads: 256 would be stored as 0 and 300 as 44, and a reader would
  // then take text bytes for the next value. The text is cut to 255 bytes instead, making 1 + 255
  // bytes before the int.
  const int lengths[] = {256, 300};
  for (int length : lengths) {
    SCOPED_TRACE(length);
    std::string text = repeatText(length);
    FILE* f = open("wb");
    EXPECT_TRUE(fileWriteShortStr(f, qoStr(text.c_str())));
    EXPECT_TRUE(fileWriteInt32(f, 77));
    fclose(f);

    Bytes bytes = fileBytes();
    ASSERT_EQ(bytes.size(), 256u + 4u);
    EXPECT_EQ(bytes[0], 255);

    f = open("rb");
    EXPECT_EQ(str(fileReadShortStr(f)), text.substr(0, 255));
    EXPECT_EQ(fileReadInt32(f), 77);  // the next value is where it belongs
    fclose(f);
  }
  EXPECT_EQ(log(), "");
}

TEST_F(qoFileTypedTest, WritersAnswerFalseWhenTheWriteFails) {
  writeRaw({1, 2, 3});
  const WriteCase cases[] = {
      {"all", [](FILE* f) { return fileWriteAll(f, "abc", 3); }, {}},
      {"cstring", [](FILE* f) { return fileWriteCString(f, "abc"); }, {}},
      {"text16", [](FILE* f) { return fileWriteText16(f, "abc"); }, {}},
      {"byte", [](FILE* f) { return fileWriteByte(f, 1); }, {}},
      {"int16", [](FILE* f) { return fileWriteInt16(f, 1); }, {}},
      {"int32", [](FILE* f) { return fileWriteInt32(f, 1); }, {}},
      {"short string", [](FILE* f) { return fileWriteShortStr(f, qoStr("abc")); }, {}},
      {"string", [](FILE* f) { return fileWriteStr(f, qoStr("abc")); }, {}},
      {"empty string", [](FILE* f) { return fileWriteStr(f, qoStr("")); }, {}},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(traceOpen(logPath.c_str()));
    FILE* f = open("rb");  // read-only: every write fails
    EXPECT_FALSE(c.write(f));
    fclose(f);
    // Exactly one message per call, also for the strings, which consist of a length and a text.
    // The empty string fails as well, since its length still has to be written.
    EXPECT_EQ(logCount("E:qo:1504"), 1) << log();
  }
  // The refused writes left the file as it was.
  EXPECT_EQ(fileBytes(), (Bytes{1, 2, 3}));

  ASSERT_TRUE(traceOpen(logPath.c_str()));
  EXPECT_FALSE(fileWriteAll(nullptr, "abc", 3));
  EXPECT_EQ(logCount("E:qo:1504"), 1);
}

TEST_F(qoFileTypedTest, ReadersLogATruncatedFile) {
  // Missing bytes count as zero: a lone 34 reads as the int16 0x34, and 01 02 as the int32 0x0201.
  // Texts keep the part that was there, and a string whose four-byte length is cut short comes
  // back empty.
  struct ReadCase {
    const char* name;
    Bytes content;
    std::function<void(FILE*)> read;
  } cases[] = {
      {"byte", {}, [](FILE* f) { EXPECT_EQ(fileReadByte(f), 0); }},
      {"int16", {0x34}, [](FILE* f) { EXPECT_EQ(fileReadInt16(f), 0x34); }},
      {"int32", {0x01, 0x02}, [](FILE* f) { EXPECT_EQ(fileReadInt32(f), 0x0201); }},
      {"double", {}, [](FILE* f) { EXPECT_EQ(fileReadDouble(f), 0.0); }},
      {"all", {'a'}, [](FILE* f) {
         char buffer[4] = {0};
         EXPECT_FALSE(fileReadAll(f, buffer, 3));
         EXPECT_EQ(buffer[0], 'a');  // the bytes read so far stay
       }},
      {"cstring", {'a', 'b'}, [](FILE* f) { EXPECT_EQ(str(fileReadCString(f)), "ab"); }},
      {"text16", {'a', 'b', 'c'}, [](FILE* f) { EXPECT_EQ(str(fileReadText16(f)), "abc"); }},
      {"short string", {5, 'a', 'b'}, [](FILE* f) { EXPECT_EQ(str(fileReadShortStr(f)), "ab"); }},
      {"short string no length", {}, [](FILE* f) { EXPECT_EQ(str(fileReadShortStr(f)), ""); }},
      {"string no length", {3, 0}, [](FILE* f) { EXPECT_EQ(str(fileReadStr(f)), ""); }},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    writeRaw(c.content);
    ASSERT_TRUE(traceOpen(logPath.c_str()));
    FILE* f = open("rb");
    c.read(f);
    fclose(f);
    // A reader that fails on its length byte or length field must not log a second time for the
    // text.
    EXPECT_EQ(logCount("E:qo:1694"), 1) << log();
  }

  ASSERT_TRUE(traceOpen(logPath.c_str()));
  char byte;
  EXPECT_FALSE(fileReadAll(nullptr, &byte, 1));
  EXPECT_EQ(logCount("E:qo:1694"), 1);
}

TEST_F(qoFileTypedTest, ReadStrRefusesADamagedLength) {
  // The length is held against the bytes left in the file: with 10 left, 10 is accepted and 11
  // refused. Negative lengths are refused as well.
  struct LengthCase {
    int length;
    int rest;  // bytes after the length
    bool refused;
  } cases[] = {
      {-1, 10, true}, {INT_MIN, 10, true}, {INT_MAX, 10, true}, {11, 10, true},
      {10, 10, false}, {3, 10, false}, {1, 0, true},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.length);
    std::string rest = repeatText(c.rest);
    FILE* f = open("wb");
    fileWriteInt32(f, c.length);
    fileWriteAll(f, rest.data(), c.rest);
    fclose(f);

    ASSERT_TRUE(traceOpen(logPath.c_str()));
    f = open("rb");
    qoStr text = fileReadStr(f);
    if (c.refused) {
      EXPECT_EQ(str(text), "");
      // Just the four length bytes are consumed, so the caller stands directly behind them.
      EXPECT_EQ(ftell(f), 4);  // the bytes were not read
      EXPECT_EQ(logCount("E:qo:1702"), 1) << log();
      // No truncation message, because the length is turned down before any read of the text is
      // tried.
      EXPECT_EQ(logCount("E:qo:1694"), 0);
    } else {
      EXPECT_EQ(str(text), rest.substr(0, c.length));
      EXPECT_EQ(log(), "");
    }
    fclose(f);
  }
}

TEST_F(qoFileTypedTest, ReadStrStopsAtAnEmbeddedNul) {
  // The length 5 covers 'a', 'b', NUL, 'c' and 'd'. The text ends before the NUL, yet the position
  // must move over all five bytes, or the 9 would not be read next.
  writeRaw({5, 0, 0, 0, 'a', 'b', 0, 'c', 'd', 9});
  FILE* f = open("rb");
  EXPECT_EQ(str(fileReadStr(f)), "ab");
  EXPECT_EQ(fileReadByte(f), 9);  // all five bytes consumed
  fclose(f);
}

TEST_F(qoFileTypedTest, SizeOfKeepsThePosition) {
  writeRaw(Bytes(100, 0xAA));
  FILE* f = open("rb");
  // Neither start nor end, so a size query that leaves the file at either one is noticed.
  ASSERT_EQ(fseek(f, 10, SEEK_SET), 0);
  EXPECT_EQ(fileSizeOf(f), 100);
  EXPECT_EQ(ftell(f), 10);
  fclose(f);

  // A file being written counts what is still in the runtime's buffer.
  f = open("wb");
  fileWriteInt32(f, 1);
  fileWriteByte(f, 2);
  // Four bytes of the int and one more, counted before the file is closed.
  EXPECT_EQ(fileSizeOf(f), 5);
  EXPECT_EQ(ftell(f), 5);
  // Written after the query to show that output carries on at the end; the bytes on disk are
  // compared below.
  fileWriteByte(f, 3);
  fclose(f);
  EXPECT_EQ(fileBytes(), (Bytes{1, 0, 0, 0, 2, 3}));

  // Checked before the null call, so the single warning counted afterwards can only come from that
  // call.
  EXPECT_EQ(log(), "");
  EXPECT_EQ(fileSizeOf(nullptr), -1);
  EXPECT_EQ(logCount("W:qo:1661"), 1);
}
