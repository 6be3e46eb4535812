/*
 * Checks a render request as plain state and as the source of one message. One helper states the
 * reset values and another moves the fields away from them, so the reset and copy tests can tell a
 * field that was handled from one that was skipped. The last test turns a frame shortfall and a
 * sample rate into text and compares the whole string.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "waveRenderReq.h"

namespace {

void expectResetRequest(const waveRenderReq& r) {
  EXPECT_FALSE(r.useRange);
  EXPECT_EQ(r.rangeStart, 0);
  EXPECT_EQ(r.rangeCount, 0);
  EXPECT_EQ(r.sample, nullptr);
  EXPECT_EQ(r.data, nullptr);
  EXPECT_EQ(r.typeCode, 0);
  EXPECT_EQ(r.sampleStart, 0);
  EXPECT_EQ(r.start, 0);
  EXPECT_EQ(r.frameCount, 0);
  EXPECT_FALSE(r.loop);
  EXPECT_EQ(r.loopStart, 0);
  EXPECT_EQ(r.loopLength, 0);
  EXPECT_FALSE(r.crossfade);
  EXPECT_EQ(r.loopFit, 0);
  EXPECT_EQ(r.shortfall, 0);
  EXPECT_EQ(r.minLoopSeconds, 2);
  EXPECT_EQ(r.sampleRate, 44100.0);
  EXPECT_EQ(r.pitchRatio, 1.0);
  EXPECT_EQ(r.gain, 1.0);
}

const uint8_t kData[4] = {1, 2, 3, 4};

// Every field away from its reset value, each different from the others.
void fillOther(waveRenderReq& r) {
  r.useRange = true;
  r.rangeStart = 11;
  r.rangeCount = 12;
  // No object lives at this address. It only has to differ from null and be compared, so code run
  // on this request must not dereference it.
  r.sample = reinterpret_cast<waveSample*>(0x1000);
  r.data = kData;
  r.typeCode = 7;
  r.sampleStart = 13;
  r.start = 14;
  r.frameCount = 15;
  r.loop = true;
  r.loopStart = 16;
  r.loopLength = 17;
  r.crossfade = true;
  r.loopFit = 1;
  r.shortfall = 18;
  r.minLoopSeconds = 3;
  r.sampleRate = 48000.0;
  r.pitchRatio = 2.0;
  r.gain = 0.5;
}

}  // namespace

TEST(waveRenderReq, ConstructionAndResetGiveTheDefaults) {
  waveRenderReq r;
  expectResetRequest(r);
  // Without this step a reset that skipped a field would still pass, because construction has
  // already put the default there.
  fillOther(r);
  EXPECT_TRUE(r.reset());
  expectResetRequest(r);
}

TEST(waveRenderReq, CopyCarriesEveryFieldAndSharesThePointers) {
  waveRenderReq source;
  fillOther(source);
  waveRenderReq copy;
  EXPECT_TRUE(copy.copyFrom(source));
  EXPECT_TRUE(copy.useRange);
  EXPECT_EQ(copy.rangeStart, 11);
  EXPECT_EQ(copy.rangeCount, 12);
  EXPECT_EQ(copy.sample, source.sample);
  EXPECT_EQ(copy.data, kData);
  EXPECT_EQ(copy.typeCode, 7);
  EXPECT_EQ(copy.sampleStart, 13);
  EXPECT_EQ(copy.start, 14);
  EXPECT_EQ(copy.frameCount, 15);
  EXPECT_TRUE(copy.loop);
  EXPECT_EQ(copy.loopStart, 16);
  EXPECT_EQ(copy.loopLength, 17);
  EXPECT_TRUE(copy.crossfade);
  EXPECT_EQ(copy.loopFit, 1);
  EXPECT_EQ(copy.shortfall, 18);
  EXPECT_EQ(copy.minLoopSeconds, 3);
  EXPECT_EQ(copy.sampleRate, 48000.0);
  EXPECT_EQ(copy.pitchRatio, 2.0);
  EXPECT_EQ(copy.gain, 0.5);
}

TEST(waveRenderReq, ShortfallTextTellsTheMissingSeconds) {
  const std::string head = "補完スイッチをオフにするか、参照波形のループ区間設定をあと ";
  const std::string tail = " 秒増やす必要があります。";
  struct Case {
    int shortfall;
    double rate;
    const char* seconds;  // null: no text
  } cases[] = {
      {22050, 44100.0, "0.50"}, {0, 44100.0, nullptr},  {44100, 44100.0, "1.00"},
      {96000, 48000.0, "2.00"}, {1, 48000.0, "0.00"},   {-22050, 44100.0, "-0.50"},
      {300, 0.0, "0.00"},  // no rate: nothing to divide by, no fault
  };
  // The seconds are shortfall / rate to two decimals: 22050 / 44100 gives 0.50. One frame at 48000
  // rounds to 0.00 yet still produces text; only a shortfall of 0 gives none.
  for (const Case& c : cases) {
    waveRenderReq r;
    r.shortfall = c.shortfall;
    r.sampleRate = c.rate;
    std::string expected = c.seconds ? head + c.seconds + tail : "";
    qoStr text = r.shortfallText();
    // An empty result may come back as a null pointer, which std::string must not be built from,
    // so null counts as "".
    EXPECT_EQ(std::string(text.text() ? text.text() : ""), expected) << c.shortfall;
  }
}
