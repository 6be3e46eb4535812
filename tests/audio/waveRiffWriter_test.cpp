/*
 * Writes wave files with waveRiffWriter into a folder and compares them byte for byte with headers
 * built by hand, with what the reader gives back or with the old file's content. The fixture's
 * helper makes a new writer for each write and returns its result code. Two tests drive the
 * writer's steps themselves, in the order begin, writeHeader, finish. Another installs file calls
 * that fail at a chosen step; they share globals that must be reset before each run, and the call
 * table must be put back afterwards. The last test leaves files for sox to check.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../base/core/qoTestFileBytes.h"
#include "qoFileSafeWrite.h"
#include "qoFileSafeWriteApi.h"
#include "qoFileSafeWriter.h"
#include "sampleType.h"
#include "waveBuffer.h"
#include "waveOpContext.h"
#include "waveRiffReader.h"
#include "waveRiffResult.h"
#include "waveRiffTestUtil.h"
#include "waveRiffWriter.h"

namespace {

// gtest builds a new fixture for each TEST_F, so no test sees the files of another through this
// folder object.
class waveRiffWriterTest : public testing::Test {
protected:
  int write(const waveBuffer& buffer, int32_t start, int32_t count, const std::string& name = "out.wav") {
    waveRiffWriter writer;
    return writer.writeRange(folder.file(name).c_str(), buffer, start, count);
  }
  std::string bytes(const std::string& name = "out.wav") { return qoTestReadFile(folder.file(name)); }

  qoFsTempFolder folder;
};

TEST_F(waveRiffWriterTest, IntegerDataHasThe44ByteHeader) {
  waveBuffer buffer;
  waveFillTest(buffer, 5, 48000.0, 7);
  // Frames 1 to 3 of 5 are written. A frame has 4 bytes here, so the expected data starts at byte
  // 4 and is 12 bytes long.
  ASSERT_EQ(write(buffer, 1, 3), waveRiffOk);
  const std::string data = waveBytesOf(buffer).substr(4, 12);
  // The RIFF size counts all behind its own field: 36 bytes of header and 12 of data make 48. The
  // byte rate is 48000 * 4 = 192000.
  const std::string expected = "RIFF" + waveLe(48, 4) + "WAVEfmt " + waveLe(16, 4) + waveLe(1, 2) + waveLe(2, 2) +
                               waveLe(48000, 4) + waveLe(192000, 4) + waveLe(4, 2) + waveLe(16, 2) + "data" +
                               waveLe(12, 4) + data;
  EXPECT_EQ(bytes(), expected);
}

// Floating-point data says so, with the body of 18 bytes float readers
// expect; the sizes count the two bytes more.
TEST_F(waveRiffWriterTest, FloatDataHasTag3AndThe18ByteBody) {
  struct Case {
    int code;
    int channels;
    int bits;
  } cases[] = {{4, 1, 32}, {9, 2, 32}, {5, 1, 64}, {10, 2, 64}};
  for (const Case& c : cases) {
    waveBuffer buffer;
    waveFillTest(buffer, 3, 22050.0, c.code);
    ASSERT_EQ(write(buffer, 0, 3), waveRiffOk) << c.code;
    const std::string data = waveBytesOf(buffer);
    const int align = c.bits / 8 * c.channels;
    // The longer body makes the fixed part 38: 4 for "WAVE", 8 + 18 for the format chunk and 8 for
    // the data chunk's head. Code 9 has 2 channels of 32 bits, so align is 8, 3 frames give 24
    // bytes, and the RIFF size is 62.
    const std::string expected = "RIFF" + waveLe(38 + data.size(), 4) + "WAVEfmt " + waveLe(18, 4) + waveLe(3, 2) +
                                 waveLe(c.channels, 2) + waveLe(22050, 4) + waveLe(22050 * align, 4) +
                                 waveLe(align, 2) + waveLe(c.bits, 2) + waveLe(0, 2) + "data" +
                                 waveLe(data.size(), 4) + data;
    EXPECT_EQ(bytes(), expected) << c.code;
  }
}

TEST_F(waveRiffWriterTest, AFractionalRateIsTruncatedButCountsInTheByteRate) {
  waveBuffer buffer;
  waveFillTest(buffer, 4, 44100.5, 2);
  ASSERT_EQ(write(buffer, 0, 4), waveRiffOk);
  const std::string file = bytes();
  EXPECT_EQ(waveLe32At(file, 24), 44100u);
  // The byte rate is taken from the full rate: 44100.5 * 2 = 88201. Taken from the truncated rate
  // it would be 88200.
  EXPECT_EQ(waveLe32At(file, 28), 88201u);
  waveRiffWriter writer;
  writer.writeRange(folder.file("again.wav").c_str(), buffer, 0, 4);
  EXPECT_EQ(writer.formatBody.rate, 44100u);
  EXPECT_EQ(writer.formatBody.bytesPerSecond, 88201u);
  // These are the offsets of the two size fields: 4 follows "RIFF", and 40 is 12 + 8 + 16 + 4,
  // just behind "data". The second holds for the 16-byte format body only.
  EXPECT_EQ(writer.riffSizePos, 4);
  EXPECT_EQ(writer.dataSizePos, 40);
}

TEST_F(waveRiffWriterTest, AnOddDataSizeHasNoPadByte) {
  waveBuffer buffer;
  waveFillTest(buffer, 1001, 8000.0, 1);
  ASSERT_EQ(write(buffer, 0, 1001), waveRiffOk);
  const std::string file = bytes();
  // One byte per frame gives 1001 bytes of data. The RIFF size is 36 + 1001 = 1037 and the file
  // ends at 44 + 1001 = 1045, right behind the last sample.
  EXPECT_EQ(waveLe32At(file, 40), 1001u);
  EXPECT_EQ(waveLe32At(file, 4), 1037u);
  EXPECT_EQ(file.size(), 1045u);
  EXPECT_EQ(file.substr(44), waveBytesOf(buffer));
}

// What the writer writes, the reader reads back as it was, in every code.
TEST_F(waveRiffWriterTest, EveryCodeReadsBackAsWritten) {
  for (int code = 1; code <= 10; ++code) {
    waveBuffer buffer;
    // The rate differs with each code, from 11025 to 110250, so a rate or type kept from another
    // round would show.
    waveFillTest(buffer, 301, 11025.0 * code, code, code);
    // Frames 100 to 249 of 301 are written, so an error in the start offset shows as well as one
    // in the length.
    ASSERT_EQ(write(buffer, 100, 150), waveRiffOk) << code;
    waveBuffer read;
    waveRiffReader reader;
    ASSERT_EQ(reader.readFile(folder.file("out.wav").c_str(), read), waveRiffOk) << code;
    EXPECT_EQ(read.typeCode, code);
    EXPECT_EQ(read.sampleRate, 11025.0 * code);
    EXPECT_EQ(waveBytesOf(read), waveBytesOf(buffer).substr(100 * buffer.bytesPerFrame, 150 * buffer.bytesPerFrame))
        << code;
  }
  waveBuffer whole;
  waveFillTest(whole, 9, 8000.0, 6);
  waveRiffWriter writer;
  ASSERT_EQ(writer.writeBuffer(folder.file("whole.wav").c_str(), whole), waveRiffOk);
  EXPECT_EQ(bytes("whole.wav").substr(44), waveBytesOf(whole));
}

// Nothing is made for a range that cannot be written whole.
TEST_F(waveRiffWriterTest, RefusesWhatCannotBeWrittenWithoutMakingAFile) {
  waveBuffer buffer;
  waveFillTest(buffer, 10, 44100.0, 2);
  // Left as constructed, with no format and no frames set.
  waveBuffer noFormat;
  waveBuffer lowRate;
  // The header holds whole rates, so 0.5 would be cut to 0.
  waveFillTest(lowRate, 10, 0.5, 2);
  // Each row is one call and the code it must return. With 10 frames, 5 + 6 reaches past the end,
  // and 5 + INT32_MAX does not fit 32 bits, so a plain sum of the two could wrap to a negative end
  // and seem to lie in range.
  struct Case {
    const char* name;
    const waveBuffer* buffer;
    int32_t start;
    int32_t count;
    std::string path;
    int code;
  } cases[] = {
      {"no frames", &buffer, 0, 0, folder.file("a.wav"), waveRiffNothingToWrite},
      {"a negative count", &buffer, 0, -5, folder.file("a.wav"), waveRiffNothingToWrite},
      {"no name", &buffer, 0, 10, "", waveRiffNoName},
      {"past the last frame", &buffer, 5, 6, folder.file("a.wav"), waveRiffWriteFailed},
      {"before the first frame", &buffer, -1, 2, folder.file("a.wav"), waveRiffWriteFailed},
      {"a count that wraps", &buffer, 5, INT32_MAX, folder.file("a.wav"), waveRiffWriteFailed},
      {"a buffer without format", &noFormat, 0, 1, folder.file("a.wav"), waveRiffWriteFailed},
      {"a rate below 1 Hz", &lowRate, 0, 10, folder.file("a.wav"), waveRiffWriteFailed},
      {"a folder that is not there", &buffer, 0, 10, folder.file("none\\a.wav"), waveRiffCannotCreate},
  };
  for (const Case& c : cases) {
    waveRiffWriter writer;
    EXPECT_EQ(writer.writeRange(c.path.c_str(), *c.buffer, c.start, c.count), c.code) << c.name;
    // The rows share one folder, so a file left by one row also fails the rows after it.
    EXPECT_TRUE(folder.names().empty()) << c.name;
  }
}

// The sizes are checked in 64 bits against the 32-bit fields, never cut.
TEST_F(waveRiffWriterTest, SizesTheFieldsCannotHoldAreRefused) {
  waveRiffWriter writer;
  qoFileSafeWriter file;
  ASSERT_TRUE(file.begin(folder.file("big.wav").c_str()));
  ASSERT_EQ(writer.writeHeader(file, 44100.0, 16, 2), waveRiffOk);
  // The RIFF size is 36 more than the data size, so the largest data size is 4294967295 - 36 =
  // 4294967259. One byte more is refused, though the data field alone could hold it.
  EXPECT_EQ(writer.finish(file, 0xFFFFFFFFLL - 36 + 1), waveRiffWriteFailed);
  EXPECT_EQ(writer.finish(file, -1), waveRiffWriteFailed);
  // No samples were written: finish goes by the size it is given, which lets the limit be tested
  // without a file of 4 GB. The two refusals before do not keep this call from succeeding.
  EXPECT_EQ(writer.finish(file, 0xFFFFFFFFLL - 36), waveRiffOk);
  // From here the header's own values are refused: 12 bits, 3 channels, and a rate of 5e9, which
  // is above the 4294967295 a 32-bit field holds.
  EXPECT_EQ(writer.writeHeader(file, 44100.0, 12, 2), waveRiffWriteFailed);
  EXPECT_EQ(writer.writeHeader(file, 44100.0, 16, 3), waveRiffWriteFailed);
  EXPECT_EQ(writer.writeHeader(file, 5e9, 16, 1), waveRiffWriteFailed);
  // Giving the file up must leave nothing in the folder, neither the target nor a working file.
  file.abandon();
  EXPECT_TRUE(folder.names().empty());
}

// The file system's calls fail one at a time; the old file stays byte
// for byte and nothing is left beside it.
enum class waveFailStep { None, Create, Header, Samples, SizePatch, SizeWrite, Flush, Replace };
// The replaced calls are plain functions without an object of their own, so the step to fail and
// the counters reach them through globals.
waveFailStep waveFailing = waveFailStep::None;
int waveWrites = 0;
int waveSeeks = 0;

// Fails as the system call does, with INVALID_HANDLE_VALUE and an error code set. This is the one
// step the writer must report as waveRiffCannotCreate.
HANDLE WINAPI waveFailCreate(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                             DWORD flags, HANDLE templateFile) {
  if (waveFailing == waveFailStep::Create) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  return CreateFileA(name, access, share, security, disposition, flags, templateFile);
}

// Writes: 1 the header, 2 and 3 the two pieces of samples, 4 and 5 the
// size fields. A failing write puts half its bytes down first, as a full
// disk does.
BOOL WINAPI waveFailWrite(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
  // Counted before the test, so the first write is number 1.
  ++waveWrites;
  const bool fail = (waveFailing == waveFailStep::Header && waveWrites == 1) ||
                    (waveFailing == waveFailStep::Samples && waveWrites == 3) ||
                    (waveFailing == waveFailStep::SizeWrite && waveWrites == 5);
  if (fail) {
    WriteFile(file, data, size / 2, written, overlapped);
    return FALSE;
  }
  return WriteFile(file, data, size, written, overlapped);
}

BOOL WINAPI waveFailSeek(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER position, DWORD method) {
  ++waveSeeks;
  // Only the third seek fails; the table below lists it as the seek to the data size.
  if (waveFailing == waveFailStep::SizePatch && waveSeeks == 3) return FALSE;
  return SetFilePointerEx(file, distance, position, method);
}

BOOL WINAPI waveFailFlush(HANDLE file) {
  return waveFailing == waveFailStep::Flush ? FALSE : FlushFileBuffers(file);
}

// Fails the last step, when the new content is already written, so the old file must still be in
// its place.
BOOL WINAPI waveFailMove(LPCSTR from, LPCSTR to, DWORD flags) {
  return waveFailing == waveFailStep::Replace ? FALSE : MoveFileExA(from, to, flags);
}

TEST_F(waveRiffWriterTest, AFailingWriteKeepsTheOldFileAndLeavesNothing) {
  // Starts from the system's table, so the calls not replaced below stay real.
  qoFileSafeWriteApi api = fileSafeWriteSystemApi();
  api.createFile = waveFailCreate;
  api.writeFile = waveFailWrite;
  api.setFilePointerEx = waveFailSeek;
  api.flushFileBuffers = waveFailFlush;
  api.moveFileEx = waveFailMove;
  // The table in use before is kept and put back at the end; otherwise later tests would run on
  // the failing calls.
  const qoFileSafeWriteApi* before = fileSafeWriteInstallApi(&api);
  struct Case {
    const char* name;
    waveFailStep step;
    int code;
  } cases[] = {
      {"creating the file", waveFailStep::Create, waveRiffCannotCreate},
      {"the header", waveFailStep::Header, waveRiffWriteFailed},
      {"the samples midway", waveFailStep::Samples, waveRiffWriteFailed},
      {"the seek to the data size", waveFailStep::SizePatch, waveRiffWriteFailed},
      {"the write of the data size", waveFailStep::SizeWrite, waveRiffWriteFailed},
      {"the flush", waveFailStep::Flush, waveRiffWriteFailed},
      {"the replace", waveFailStep::Replace, waveRiffWriteFailed},
      {"nothing", waveFailStep::None, waveRiffOk},
  };
  // Two pieces of samples: more than the writer hands over at once.
  waveBuffer buffer;
  // 300000 frames of 4 bytes are 1200000 bytes, which the writer hands over in two writes.
  waveFillTest(buffer, 300000, 44100.0, 7);
  const std::string old = waveByteRun(5000, 77);
  const std::string target = folder.file("take.wav");
  for (const Case& c : cases) {
    // Each row starts from the old content and from counters at 0, since the failing calls go by
    // the number of the write or seek within one run.
    ASSERT_TRUE(qoTestWriteFile(target, old));
    waveFailing = c.step;
    waveWrites = 0;
    waveSeeks = 0;
    waveRiffWriter writer;
    EXPECT_EQ(writer.writeBuffer(target.c_str(), buffer), c.code) << c.name;
    // The target must be the only name, which shows that no working file is left, after failure or
    // success.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"take.wav"}) << c.name;
    if (c.code != waveRiffOk) {
      // Compared inside EXPECT_TRUE so that a failure does not print thousands of raw bytes.
      EXPECT_TRUE(qoTestReadFile(target) == old) << c.name;
    } else {
      // Confirms the numbering waveFailWrite relies on. If the writer split its writes
      // differently, the rows would fail at other steps than they name.
      EXPECT_EQ(waveWrites, 5);
      EXPECT_TRUE(qoTestReadFile(target).substr(44) == waveBytesOf(buffer));
    }
  }
  waveFailing = waveFailStep::None;
  fileSafeWriteInstallApi(before);
}

// Files for sox on the host (tools/wave-check.py check, run by ctest after
// this test): every code with 0, 1 and 1001 frames, each with what sox must
// report (NAME.expect) and the bytes it was made from (NAME.raw).
TEST(waveRiffWriterSox, WritesFilesForSox) {
  const std::string folder = waveHostFolder("QO_WAVE_OUT");
  if (folder.empty()) GTEST_SKIP() << "QO_WAVE_OUT names no folder for sox (ctest sets it)";
  // The result is ignored, as the folder may be there from an earlier run.
  CreateDirectoryA(folder.c_str(), nullptr);
  const int counts[] = {0, 1, 1001};
  for (int code = 1; code <= 10; ++code) {
    for (int count : counts) {
      const double rate = code % 2 ? 44100.0 : 22050.0;
      const std::string base = folder + "\\code" + std::to_string(code) + "-" + std::to_string(count);
      waveBuffer buffer;
      // The buffer has 1001 frames whatever the count; only the first count of them are written.
      waveFillTest(buffer, 1001, rate, code, code + count);
      waveRiffWriter writer;
      if (count > 0) {
        ASSERT_EQ(writer.writeRange((base + ".wav").c_str(), buffer, 0, count), waveRiffOk) << base;
      } else {
        // The writer's own steps, as writeRange takes no empty range.
        EXPECT_EQ(writer.writeRange((base + ".wav").c_str(), buffer, 0, 0), waveRiffNothingToWrite);
        qoFileSafeWriter file;
        ASSERT_TRUE(file.begin((base + ".wav").c_str()));
        // finish fills in the size fields of a header already written, so it must follow
        // writeHeader, and commit comes last. With 0 data bytes the file is a header alone.
        ASSERT_EQ(writer.writeHeader(file, rate, buffer.bits(), buffer.channels()), waveRiffOk);
        ASSERT_EQ(writer.finish(file, 0), waveRiffOk);
        ASSERT_TRUE(file.commit());
      }
      // One "key value" pair per line. Code 7 with 1 frame gives channels 2, rate 44100, bits 16,
      // frames 1, float 0.
      const std::string expect = "channels " + std::to_string(buffer.channels()) + "\nrate " +
                                 std::to_string(static_cast<int>(rate)) + "\nbits " + std::to_string(buffer.bits()) +
                                 "\nframes " + std::to_string(count) + "\nfloat " +
                                 (sampleTypeIsInteger(code) ? "0" : "1") + "\n";
      // Cut to the frames written, so a count of 0 leaves an empty file.
      ASSERT_TRUE(qoTestWriteFile(base + ".raw", waveBytesOf(buffer).substr(0, count * buffer.bytesPerFrame)));
      ASSERT_TRUE(qoTestWriteFile(base + ".expect", expect));
    }
  }
}

}  // namespace
