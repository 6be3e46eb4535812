/*
 * Feeds WAVE files to the reader and checks the format, frame count and sample bytes that land in
 * a buffer, or the result code when it refuses. Most tests build a file in memory, write it to a
 * temporary folder through the fixture and read it back by name; one passes an already open stream
 * instead. Damaged files go into a buffer that counts its block requests, which shows whether it
 * was touched. The last test compares the reader with sox's own decoding and is skipped when no
 * folder is set for it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../base/core/qoTestFileBytes.h"
#include "sampleType.h"
#include "waveBuffer.h"
#include "waveOpContext.h"
#include "waveRiffReader.h"
#include "waveRiffResult.h"
#include "waveRiffTestUtil.h"

namespace {

// A buffer that counts the blocks it asks for and can be refused them.
class waveCountingBuffer : public waveBuffer {
public:
  // Counts from construction, so a test that fills the buffer first has to zero it before the read
  // it wants to measure.
  int blocks = 0;
  bool refuse = false;

protected:
  // The count goes up before the refusal, so a refused request is still seen. Returning null
  // stands for running out of memory.
  uint8_t* newBlock(int32_t bytes) override {
    ++blocks;
    return refuse ? nullptr : waveBuffer::newBlock(bytes);
  }
};

class waveRiffReaderTest : public testing::Test {
protected:
  // Each call overwrites the same in.wav, so a test can loop over many files, and returns the
  // reader's result code unchanged. A failed write is reported as a test failure but does not stop
  // the read.
  int readBytes(const std::string& bytes, waveBuffer& buffer) {
    std::string path = folder.file("in.wav");
    EXPECT_TRUE(qoTestWriteFile(path, bytes));
    waveRiffReader reader;
    return reader.readFile(path.c_str(), buffer);
  }

  qoFsTempFolder folder;
};

TEST_F(waveRiffReaderTest, ReadsEveryLayoutInItsOwnRateAndCode) {
  for (int code = 1; code <= 10; ++code) {
    waveBuffer written;
    // The rate and the seed both vary with the code, from 8001 to 8010, so a fixed rate or samples
    // left from another round would not match.
    waveFillTest(written, 7, 8000.0 + code, code, code);
    std::string data = waveBytesOf(written);
    waveBuffer read;
    // The plain file carries tag 1 even for the floating-point codes, so the layout has to be
    // found from the channels and bits alone.
    ASSERT_EQ(readBytes(wavePlainFile(sampleTypeChannels(code), 8000 + code, sampleTypeBits(code), data), read),
              waveRiffOk)
        << code;
    EXPECT_EQ(read.typeCode, code);
    EXPECT_EQ(read.sampleRate, 8000.0 + code);
    EXPECT_EQ(read.frameCount, 7);
    EXPECT_EQ(waveBytesOf(read), data) << code;
  }
}

TEST_F(waveRiffReaderTest, ReadsAroundOtherChunksAndLongerFormatBodies) {
  // 4003 leaves a partial frame in both sizes used: 4-byte frames give 1000 with 3 bytes over,
  // 6-byte frames give 667 with 1 over. Being odd, it also puts a pad byte after the data chunk.
  const std::string data = waveByteRun(4003, 3);
  const std::string fmt16 = waveFmtBody(1, 2, 44100, 16);
  struct Case {
    const char* name;
    std::string file;
    int code;
    int frames;
  } cases[] = {
      // 7 bytes of body and the pad byte are skipped.
      {"odd LIST chunk between", waveRiff(waveChunk("fmt ", fmt16) + waveChunk("LIST", "INFOabc") + waveChunk("data", data)),
       7, 1000},
      {"chunks before the format",
       waveRiff(waveChunk("JUNK", "12345") + waveChunk("bext", std::string(10, 'b')) + waveChunk("fmt ", fmt16) +
                waveChunk("data", data)),
       7, 1000},
      // A partial frame at the end is not read.
      {"4003 bytes of 16-bit stereo", wavePlainFile(2, 44100, 16, data), 7, 1000},
      {"chunks after the data", waveRiff(waveChunk("fmt ", fmt16) + waveChunk("data", data) + waveChunk("LIST", "xy")), 7,
       1000},
      // An extensible record: only its first 16 bytes are the fields.
      {"extensible 24-bit", waveRiff(waveChunk("fmt ", waveFmtBody(0xFFFE, 2, 44100, 24) + waveLe(22, 2) +
                                                           waveLe(24, 2) + waveLe(3, 4) + std::string(16, 'g')) +
                                     waveChunk("fact", waveLe(666, 4)) + waveChunk("data", data)),
       8, 667},
      {"float record of 18 bytes", waveRiff(waveChunk("fmt ", waveFmtBody(3, 1, 44100, 32) + waveLe(0, 2)) +
                                            waveChunk("data", std::string(400, '\0'))),
       4, 100},
      {"format body of odd size", waveRiff(waveChunk("fmt ", fmt16 + "x") + waveChunk("data", data)), 7, 1000},
      // Only the whole id "fmt " is the format: a chunk merely starting
      // with "fmt" (here one claiming 8-bit mono at 8 kHz) is skipped.
      {"a chunk named fmtX first", waveRiff(waveChunk("fmtX", waveFmtBody(1, 1, 8000, 8)) + waveChunk("fmt ", fmt16) +
                                            waveChunk("data", data)),
       7, 1000},
      // The tag is not looked at: 32 bits are floating point.
      {"32 bits with tag 1", wavePlainFile(1, 44100, 32, std::string(400, '\0')), 4, 100},
      {"64 bits with tag 1", wavePlainFile(2, 44100, 64, std::string(160, '\0')), 10, 10},
  };
  for (const Case& c : cases) {
    waveBuffer buffer;
    ASSERT_EQ(readBytes(c.file, buffer), waveRiffOk) << c.name;
    EXPECT_EQ(buffer.typeCode, c.code) << c.name;
    EXPECT_EQ(buffer.sampleRate, 44100.0) << c.name;
    EXPECT_EQ(buffer.frameCount, c.frames) << c.name;
    // Only these two codes are read from the shared data bytes; the other cases hold zeros or
    // their own content. The comparison stops at byteSize, which leaves out the partial frame:
    // 4000 of 4003 bytes for code 7.
    if (c.code == 7 || c.code == 8) {
      EXPECT_EQ(waveBytesOf(buffer), data.substr(0, buffer.byteSize)) << c.name;
    }
  }
}

TEST_F(waveRiffReaderTest, NoDataGivesAnEmptyBufferInTheFilesFormat) {
  waveBuffer buffer;
  // Ten frames in another format are put in first, so the checks below show that a successful read
  // replaces the old rate, code and frames even when there are no new samples.
  waveFillTest(buffer, 10, 8000.0, 7);
  ASSERT_EQ(readBytes(wavePlainFile(1, 22050, 24, ""), buffer), waveRiffOk);
  EXPECT_EQ(buffer.typeCode, 3);
  EXPECT_EQ(buffer.sampleRate, 22050.0);
  EXPECT_EQ(buffer.frameCount, 0);
  EXPECT_EQ(buffer.data, nullptr);
}

// Damaged files give their codes before the buffer is touched: it keeps
// its format and frames and no block is asked for.
TEST_F(waveRiffReaderTest, RefusesDamagedFilesAndLeavesTheBufferAlone) {
  const std::string data = waveByteRun(400, 5);
  const std::string fmt = waveChunk("fmt ", waveFmtBody(1, 1, 44100, 16));
  // The header takes 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk and 8 for the data
  // chunk's id and size. The cuts below at 10, 30 and 40 bytes therefore fall inside the RIFF
  // header, the format body and the data header. Files that end too early or state impossible
  // sizes expect waveRiffReadFailed; complete ones with a wrong id or an unsupported format expect
  // waveRiffNotWave.
  const std::string good = wavePlainFile(1, 44100, 16, data);
  struct Case {
    const char* name;
    std::string file;
    int code;
  } cases[] = {
      {"empty file", "", waveRiffReadFailed},
      {"short header", good.substr(0, 10), waveRiffReadFailed},
      {"not RIFF", "RIFX" + good.substr(4), waveRiffNotWave},
      {"not WAVE", good.substr(0, 8) + "AVI " + good.substr(12), waveRiffNotWave},
      {"no chunk at all", good.substr(0, 12), waveRiffReadFailed},
      {"data before fmt ", waveRiff(waveChunk("data", data) + fmt), waveRiffReadFailed},
      {"ends after the format", waveRiff(fmt), waveRiffReadFailed},
      {"format body cut", good.substr(0, 30), waveRiffReadFailed},
      {"data header cut", good.substr(0, 40), waveRiffReadFailed},
      {"data size past the end", waveRiff(fmt + waveChunk("data", data, 401)), waveRiffReadFailed},
      {"data size 4 GB", waveRiff(fmt + waveChunk("data", data, 0xFFFFFFFFLL)), waveRiffReadFailed},
      {"chunk size past the end", waveRiff(waveChunk("LIST", "ab", 0x7FFFFFF0LL) + fmt + waveChunk("data", data)),
       waveRiffReadFailed},
      {"14-byte format body", waveRiff(waveChunk("fmt ", waveFmtBody(1, 1, 44100, 16).substr(0, 14)) +
                                       waveChunk("data", data)),
       waveRiffReadFailed},
      {"3 channels", wavePlainFile(3, 44100, 16, data), waveRiffNotWave},
      {"0 channels", wavePlainFile(0, 44100, 16, data), waveRiffNotWave},
      {"12 bits", wavePlainFile(1, 44100, 12, data), waveRiffNotWave},
      {"rate 0", wavePlainFile(1, 0, 16, data), waveRiffNotWave},
  };
  for (const Case& c : cases) {
    waveCountingBuffer buffer;
    waveFillTest(buffer, 5, 32000.0, 9);
    const std::string before = waveBytesOf(buffer);
    // Filling the buffer may itself have asked for blocks; from here on only the read's requests
    // count.
    buffer.blocks = 0;
    EXPECT_EQ(readBytes(c.file, buffer), c.code) << c.name;
    EXPECT_EQ(buffer.blocks, 0) << c.name;
    EXPECT_EQ(buffer.typeCode, 9) << c.name;
    EXPECT_EQ(buffer.sampleRate, 32000.0) << c.name;
    EXPECT_EQ(waveBytesOf(buffer), before) << c.name;
  }
}

TEST_F(waveRiffReaderTest, NamesAndFilesThatCannotBeRead) {
  waveBuffer buffer;
  waveRiffReader reader;
  EXPECT_EQ(reader.readFile("", buffer), waveRiffNoName);
  EXPECT_EQ(reader.readFile(folder.file("missing.wav").c_str(), buffer), waveRiffCannotOpen);
  EXPECT_EQ(reader.read(nullptr, buffer), waveRiffCannotOpen);
  // None of the three failures may set a format, so the code is still that of a new buffer.
  EXPECT_EQ(buffer.typeCode, 0);
}

TEST_F(waveRiffReaderTest, NoMemoryForTheSamplesIsAFailedRead) {
  waveCountingBuffer buffer;
  buffer.refuse = true;
  // The file itself is complete, 100 stereo frames of 4 bytes, so the refused block is the only
  // reason left for the read to fail.
  EXPECT_EQ(readBytes(wavePlainFile(2, 44100, 16, waveByteRun(400)), buffer), waveRiffReadFailed);
  EXPECT_EQ(buffer.frameCount, 0);
  EXPECT_EQ(buffer.data, nullptr);
}

// The read starts at the stream's position and leaves the stream open to
// its owner.
TEST_F(waveRiffReaderTest, ReadsFromAnOpenStream) {
  std::string path = folder.file("stream.wav");
  // Three 8-bit mono frames make an odd data size, so the file ends in a pad byte that the checks
  // after the read can look for.
  ASSERT_TRUE(qoTestWriteFile(path, wavePlainFile(1, 11025, 8, "\x80\x81\x7F")));
  // Binary mode matters on Windows, where text mode would translate some byte values and shift the
  // position.
  FILE* file = fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  waveBuffer buffer;
  waveRiffReader reader;
  EXPECT_EQ(reader.read(file, buffer), waveRiffOk);
  EXPECT_EQ(buffer.typeCode, 1);
  EXPECT_EQ(waveBytesOf(buffer), "\x80\x81\x7F");
  // The read ends with the data: the pad byte of its odd size is next.
  EXPECT_EQ(fgetc(file), 0);
  EXPECT_EQ(fgetc(file), EOF);
  fclose(file);
}

// Reads pairs of a word and an integer separated by white space and stops at the first pair that
// doesn't parse. A repeated key keeps its last value, and a file that cannot be read should leave
// the map empty.
std::map<std::string, int> waveInfoOf(const std::string& path) {
  std::map<std::string, int> info;
  std::istringstream lines(qoTestReadFile(path));
  std::string key;
  int value;
  while (lines >> key >> value) info[key] = value;
  return info;
}

// Files sox made (tools/wave-check.py make, run by ctest before this
// test): what sox reports of each and its own decoding beside it.
TEST(waveRiffReaderSox, ReadsSoxFilesAsSoxDecodesThem) {
  const std::string folder = waveHostFolder("QO_WAVE_IN");
  if (folder.empty()) GTEST_SKIP() << "QO_WAVE_IN names no folder of sox's files (ctest sets it)";
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((folder + "\\*.info").c_str(), &found);
  if (find != INVALID_HANDLE_VALUE) {
    // The find call has already delivered the first match, so the name is stored before asking for
    // the next. Taking 5 characters off removes ".info" and leaves the base name shared by the
    // .wav, .raw and .f64 files.
    do names.push_back(std::string(found.cFileName, strlen(found.cFileName) - 5));
    while (FindNextFileA(find, &found));
    FindClose(find);
  }
  // A folder with no or few files would otherwise pass without comparing much.
  ASSERT_GE(names.size(), 10u) << folder;
  for (const std::string& name : names) {
    const std::string base = folder + "\\" + name;
    std::map<std::string, int> info = waveInfoOf(base + ".info");
    waveBuffer buffer;
    waveRiffReader reader;
    ASSERT_EQ(reader.readFile((base + ".wav").c_str(), buffer), waveRiffOk) << name;
    // Looking up a key that is absent from the map yields 0, so an incomplete .info file shows up
    // as a mismatch here and not as a skipped check.
    EXPECT_EQ(buffer.channels(), info["channels"]) << name;
    EXPECT_EQ(buffer.sampleRate, static_cast<double>(info["rate"])) << name;
    EXPECT_EQ(buffer.bits(), info["bits"]) << name;
    EXPECT_EQ(buffer.frameCount, info["frames"]) << name;
    EXPECT_EQ(!sampleTypeIsInteger(buffer.typeCode), info["float"] != 0) << name;
    if (sampleTypeIsInteger(buffer.typeCode)) {
      // Integer samples need no conversion, so the bytes must match exactly and the tolerance
      // below doesn't apply.
      EXPECT_EQ(waveBytesOf(buffer), qoTestReadFile(base + ".raw")) << name;
      continue;
    }
    // sox decodes through 32-bit integers.
    const std::string f64 = qoTestReadFile(base + ".f64");
    const int samples = buffer.frameCount * buffer.channels();
    // The f64 file holds 8 bytes per sample. Its size has to be right before the loop, which
    // copies from it by offset without further checks.
    ASSERT_EQ(f64.size(), static_cast<size_t>(samples) * 8) << name;
    int strays = 0;
    for (int i = 0; i < samples; ++i) {
      double sox;
      memcpy(&sox, f64.data() + 8 * i, 8);
      float own;
      // Steps of 4 bytes take the buffer's samples to be 32-bit floats; a 64-bit file among sox's
      // would need its own branch.
      memcpy(&own, buffer.data + 4 * i, 4);
      // A 32-bit integer scaled to -1 .. +1 has steps of 1 / 2^31, so the limit of 1 / 2^30 allows
      // two of them. Strays are counted and checked once, which gives one failure per file and not
      // one per sample.
      if (std::fabs(sox - own) > 1.0 / (1 << 30)) ++strays;
    }
    EXPECT_EQ(strays, 0) << name;
  }
}

}  // namespace
