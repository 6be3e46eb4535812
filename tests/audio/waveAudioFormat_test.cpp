/*
 * Checks that a waveAudioFormat record starts at fixed defaults, returns to them on reset, and
 * copies or clones without sharing state, and that its frame arithmetic follows the type code. The
 * helpers work together: fillOther moves the checked fields away from their defaults, so a field
 * that a reset or a copy skipped shows up in expectResetRecord or expectOther. The last two tests
 * cover the record's neighbours: the import request it contains, also through its base class, and
 * the buffer that takes its rate and code and writes them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "suAudioFileRef.h"
#include "waveAudioFormat.h"
#include "waveBuffer.h"
#include "waveImportRequest.h"

namespace {

// A null text() becomes "" because a std::string must not be built from a null pointer; null and
// empty paths therefore compare equal here.
std::string textOf(const qoStr& s) { return s.text() ? s.text() : ""; }

void expectResetRecord(const waveAudioFormat& f) {
  EXPECT_EQ(f.sampleRate, 44100.0);
  EXPECT_EQ(f.typeCode, 2);
  EXPECT_FALSE(f.fixedFormat);
  EXPECT_EQ(f.importRequest.external, 0);
  EXPECT_EQ(textOf(f.importRequest.path), "");
  EXPECT_EQ(f.importRequest.number, 0);
  EXPECT_TRUE(f.importRequest.normalize);
  EXPECT_EQ(f.importRequest.level, 0.0);
}

// Every field away from its reset value.
void fillOther(waveAudioFormat& f) {
  f.sampleRate = 48000.0;
  f.typeCode = 9;
  f.fixedFormat = true;
  f.importRequest.external = 1;
  f.importRequest.path = "C:\\waves\\take.wav";
  f.importRequest.number = 40003;
  f.importRequest.normalize = false;
  f.importRequest.level = -0.25;
}

// Mirrors fillOther value for value. A field added to the record belongs in both and in
// expectResetRecord, or a copy that drops it would pass.
void expectOther(const waveAudioFormat& f) {
  EXPECT_EQ(f.sampleRate, 48000.0);
  EXPECT_EQ(f.typeCode, 9);
  EXPECT_TRUE(f.fixedFormat);
  EXPECT_EQ(f.importRequest.external, 1);
  EXPECT_EQ(textOf(f.importRequest.path), "C:\\waves\\take.wav");
  EXPECT_EQ(f.importRequest.number, 40003);
  EXPECT_FALSE(f.importRequest.normalize);
  EXPECT_EQ(f.importRequest.level, -0.25);
}

}  // namespace

TEST(waveAudioFormat, ConstructionAndResetGiveTheDefaults) {
  waveAudioFormat f;
  expectResetRecord(f);
  // Without this step reset() would run on a record already at its defaults and pass even if it
  // did nothing.
  fillOther(f);
  EXPECT_TRUE(f.reset());
  expectResetRecord(f);
}

TEST(waveAudioFormat, CopyAndCloneCarryEveryFieldAndStandApart) {
  waveAudioFormat source;
  fillOther(source);
  waveAudioFormat copy;
  EXPECT_TRUE(copy.copyFrom(source));
  expectOther(copy);

  // The caller owns the clone; the unique_ptr deletes it even when an ASSERT leaves the test
  // early.
  std::unique_ptr<waveAudioFormat> clone(source.clone());
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone.get(), &source);
  expectOther(*clone);

  // Later changes to the source reach neither.
  source.reset();
  source.importRequest.path = "D:\\other.wav";
  expectOther(copy);
  expectOther(*clone);

  // A record copied onto itself keeps its values.
  EXPECT_TRUE(copy.copyFrom(copy));
  expectOther(copy);
}

TEST(waveAudioFormat, BytesAndFramesFollowTheTypeCode) {
  struct Case {
    int code;
    int frameBytes;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4},  {5, 8},  {6, 2},
               {7, 4}, {8, 6}, {9, 8}, {10, 16}, {0, 0}, {11, 0}};
  // Code 8 as an example: 1001 x 6 + 3 = 6009 bytes still give 1001 frames. Codes 0 and 11 have no
  // frame size, so framesFor must answer 0 and not divide by it.
  for (const Case& c : cases) {
    waveAudioFormat f;
    f.typeCode = c.code;
    EXPECT_EQ(f.bytesPerFrame(), c.frameBytes) << c.code;
    EXPECT_EQ(f.bytesFor(1001), 1001 * c.frameBytes) << c.code;
    EXPECT_EQ(f.bytesFor(0), 0) << c.code;
    // A partial frame at the end is not a frame.
    EXPECT_EQ(f.framesFor(1001 * c.frameBytes + c.frameBytes / 2), c.frameBytes ? 1001 : 0)
        << c.code;
  }
}

TEST(waveImportRequest, CopiesItsOwnFieldsOnlyFromAnImportRequest) {
  waveImportRequest request;
  request.external = 1;
  request.path = "C:\\a.wav";
  request.number = 40001;
  request.normalize = false;
  request.level = 0.5;

  // A plain file reference brings the base's three fields and leaves the
  // two of the import as they were.
  suAudioFileRef plain;
  plain.external = 0;
  plain.path = "C:\\b.wav";
  plain.number = 7;
  EXPECT_TRUE(request.copyFrom(plain));
  EXPECT_EQ(request.external, 0);
  EXPECT_EQ(textOf(request.path), "C:\\b.wav");
  EXPECT_EQ(request.number, 7);
  EXPECT_FALSE(request.normalize);
  EXPECT_EQ(request.level, 0.5);

  waveImportRequest other;
  EXPECT_TRUE(other.copyFrom(request));
  EXPECT_EQ(textOf(other.path), "C:\\b.wav");
  EXPECT_FALSE(other.normalize);
  EXPECT_EQ(other.level, 0.5);

  // Through the base: the reset is the import's own.
  suAudioFileRef& asBase = other;
  // Depends on reset() being virtual: a call bound to the base would leave normalize false and
  // level at 0.5.
  EXPECT_TRUE(asBase.reset());
  EXPECT_TRUE(other.normalize);
  EXPECT_EQ(other.level, 0.0);
  EXPECT_EQ(textOf(other.path), "");
}

TEST(waveAudioFormat, BufferTakesAndGivesRateAndCode) {
  waveAudioFormat f;
  f.sampleRate = 22050.0;
  f.typeCode = 8;
  waveBuffer buffer;
  EXPECT_TRUE(buffer.setFormatFrom(f));
  EXPECT_EQ(buffer.sampleRate, 22050.0);
  EXPECT_EQ(buffer.typeCode, 8);
  EXPECT_EQ(buffer.bytesPerFrame, 6);

  // The record given back is reset first: only rate and code are the
  // buffer's, the rest its defaults.
  waveAudioFormat out;
  fillOther(out);
  EXPECT_TRUE(buffer.writeFormatTo(out));
  EXPECT_EQ(out.sampleRate, 22050.0);
  EXPECT_EQ(out.typeCode, 8);
  EXPECT_FALSE(out.fixedFormat);
  EXPECT_EQ(out.importRequest.external, 0);
  EXPECT_EQ(textOf(out.importRequest.path), "");
  EXPECT_TRUE(out.importRequest.normalize);
  EXPECT_EQ(out.importRequest.level, 0.0);
}
