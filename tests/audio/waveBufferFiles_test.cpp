/*
 * Writes parts of test buffers to wave files in a temporary folder and checks them by loading them
 * back or by reading header fields at fixed offsets. The fixture swaps the message box function
 * for a recorder, so a failed export leaves its owner, text and style in waveBoxes, and TearDown
 * puts the former function back. The save functions report through result codes, while exportWave
 * answers a bool and shows a box for a real failure but not for an empty range.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <string>
#include <vector>

#include "../base/core/qoTestFileBytes.h"
#include "qoMessageBox.h"
#include "sampleType.h"
#include "waveBuffer.h"
#include "waveBufferFiles.h"
#include "waveOpContext.h"
#include "waveRiffResult.h"
#include "waveRiffTestUtil.h"

namespace {

struct waveBoxCall {
  HWND__* owner;
  std::string text;
  unsigned style;
};
// Global because the recorder is a plain function without access to the fixture; SetUp empties it
// so that no test sees another's boxes.
std::vector<waveBoxCall> waveBoxes;

// Copies the text, since the caller's pointer need not outlive the call, and answers IDOK as if
// the user had closed the box.
int waveRecordBox(HWND__* owner, const char* text, const char*, unsigned style) {
  waveBoxes.push_back({owner, text, style});
  return IDOK;
}

class waveBufferFilesTest : public testing::Test {
protected:
  void SetUp() override {
    waveBoxes.clear();
    // Installing returns the function that was in place, which TearDown needs in order to restore
    // it.
    previousBox = qoMessageBoxInstall(&waveRecordBox);
  }
  void TearDown() override { qoMessageBoxInstall(previousBox); }

  qoMessageBoxFn previousBox = nullptr;
  qoFsTempFolder folder;
};

TEST_F(waveBufferFilesTest, SavesARangeAndLoadsItBack) {
  waveBuffer buffer;
  waveFillTest(buffer, 20, 48000.0, 8);
  const std::string path = folder.file("range.wav");
  ASSERT_EQ(waveSaveRange(path.c_str(), buffer, 3, 5), waveRiffOk);
  waveBuffer loaded;
  ASSERT_EQ(waveLoadFile(path.c_str(), loaded), waveRiffOk);
  EXPECT_EQ(loaded.typeCode, 8);
  EXPECT_EQ(loaded.sampleRate, 48000.0);
  // Code 8 takes 6 bytes a frame, so frames 3 to 7 are the 30 bytes from offset 18.
  EXPECT_EQ(waveBytesOf(loaded), waveBytesOf(buffer).substr(3 * 6, 5 * 6));
  EXPECT_EQ(waveSaveRange(path.c_str(), buffer, 0, 0), waveRiffNothingToWrite);
  EXPECT_EQ(waveLoadFile("", loaded), waveRiffNoName);
}

// The 16-bit mono copy holds each frame's mean, at the buffer's own rate.
TEST_F(waveBufferFilesTest, Saves16BitMonoFromEveryCode) {
  for (int code = 1; code <= 10; ++code) {
    waveBuffer buffer;
    waveFillTest(buffer, 40, 32000.0, code, code);
    const std::string path = folder.file("mono.wav");
    ASSERT_EQ(waveSaveRange16(path.c_str(), buffer, 10, 25), waveRiffOk) << code;
    waveBuffer loaded;
    ASSERT_EQ(waveLoadFile(path.c_str(), loaded), waveRiffOk) << code;
    EXPECT_EQ(loaded.typeCode, 2);
    EXPECT_EQ(loaded.sampleRate, 32000.0);
    ASSERT_EQ(loaded.frameCount, 25) << code;
    int strays = 0;
    for (int i = 0; i < 25; ++i) {
      // One and a half 16-bit steps leave room for the loss in writing 16-bit values. Strays are
      // counted so that a bad code gives one failure and not 25.
      if (std::fabs(loaded.readSample(i) - buffer.readSample(10 + i)) > 1.5 / 32767) ++strays;
    }
    EXPECT_EQ(strays, 0) << code;
  }
}

TEST_F(waveBufferFilesTest, Saving16BitRefusesRangesOutsideTheBuffer) {
  waveBuffer buffer;
  waveFillTest(buffer, 10, 44100.0, 9);
  const std::string path = folder.file("x.wav");
  EXPECT_EQ(waveSaveRange16(path.c_str(), buffer, 0, 0), waveRiffNothingToWrite);
  EXPECT_EQ(waveSaveRange16(path.c_str(), buffer, 5, 6), waveRiffWriteFailed);
  EXPECT_EQ(waveSaveRange16(path.c_str(), buffer, -1, 3), waveRiffWriteFailed);
  // The refusals must come before the file is created, or an empty or partial x.wav would remain.
  EXPECT_TRUE(folder.names().empty());
}

// Float buffers become 16-bit mono files; integer buffers keep their format.
TEST_F(waveBufferFilesTest, ExportWritesIntegerCodesAsTheyAreAndFloatAs16BitMono) {
  struct Case {
    int code;
    int channels;
    int bits;
  } cases[] = {{10, 1, 16}, {9, 1, 16}, {4, 1, 16}, {8, 2, 24}, {1, 1, 8}, {7, 2, 16}};
  for (const Case& c : cases) {
    waveBuffer buffer;
    waveFillTest(buffer, 100, 44100.0, c.code);
    const std::string path = folder.file("export.wav");
    ASSERT_TRUE(buffer.exportWave(nullptr, path.c_str(), 10, 80)) << c.code;
    const std::string file = qoTestReadFile(path);
    // The reads below go up to byte 43, so a shorter file has to stop the test here.
    ASSERT_GE(file.size(), 44u);
    EXPECT_EQ(waveLe16At(file, 20), 1) << c.code;
    EXPECT_EQ(waveLe16At(file, 22), c.channels) << c.code;
    EXPECT_EQ(waveLe16At(file, 34), c.bits) << c.code;
    // For code 8 this is 80 x 2 x 24 / 8 = 480 bytes; for the float code 10 it is 80 x 1 x 16 / 8
    // = 160.
    EXPECT_EQ(waveLe32At(file, 40), 80u * c.channels * c.bits / 8) << c.code;
    if (sampleTypeIsInteger(c.code)) {
      EXPECT_EQ(file.substr(44), waveBytesOf(buffer).substr(10 * buffer.bytesPerFrame, 80 * buffer.bytesPerFrame));
    }
  }
  EXPECT_TRUE(waveBoxes.empty());
}

TEST_F(waveBufferFilesTest, ExportOfNothingAnswersFalseQuietly) {
  waveBuffer buffer;
  waveFillTest(buffer, 10, 44100.0, 2);
  EXPECT_FALSE(buffer.exportWave(nullptr, folder.file("a.wav").c_str(), 0, 0));
  EXPECT_FALSE(buffer.exportWave(nullptr, folder.file("a.wav").c_str(), 0, -3));
  EXPECT_TRUE(waveBoxes.empty());
  EXPECT_TRUE(folder.names().empty());
}

// A file that cannot be made shows the creation failure with its path for
// the owner window.
TEST_F(waveBufferFilesTest, AFailedExportShowsTheCreationFailureBox) {
  HWND owner = CreateWindowA("STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // The folder "none" is not created, so opening a file inside it fails.
  const std::string path = folder.file("none\\take.wav");
  // One integer and one float code, because the two are exported differently and both must report
  // the failure.
  const int codes[] = {7, 9};
  for (int code : codes) {
    waveBoxes.clear();
    waveBuffer buffer;
    waveFillTest(buffer, 10, 44100.0, code);
    EXPECT_FALSE(buffer.exportWave(owner, path.c_str(), 0, 10)) << code;
    ASSERT_EQ(waveBoxes.size(), 1u) << code;
    EXPECT_EQ(waveBoxes[0].owner, owner);
    EXPECT_EQ(waveBoxes[0].text, "ファイルの作成に失敗しました。\n\n" + path);
    EXPECT_TRUE(waveBoxes[0].style & MB_ICONERROR);
  }
  // A range outside the buffer is a failure too, never a cut file.
  waveBoxes.clear();
  waveBuffer buffer;
  waveFillTest(buffer, 10, 44100.0, 7);
  EXPECT_FALSE(buffer.exportWave(owner, folder.file("b.wav").c_str(), 5, 10));
  EXPECT_EQ(waveBoxes.size(), 1u);
  EXPECT_TRUE(folder.names().empty());
  DestroyWindow(owner);
}

}  // namespace
