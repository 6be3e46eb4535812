// How loud a real voice reports itself: what a full releasing list compares
// to choose the voice that gives its place up.

#include <gtest/gtest.h>

#include <vector>

#include "suVoice.h"
#include "suWaveformVoice.h"

namespace {

// A voice of two looping layers over a block of ones, at gains 0.5 and
// 0.25 (gain 0.5, volume 0.5), reading one frame per sample.
struct TwoLayers {
  TwoLayers() : ones(64, 1.0) {
    for (int i = 0; i < 2; ++i) {
      suWaveformVoice* layer = new suWaveformVoice();
      layer->setData(ones.data(), 64, 64);
      layer->setup(440.0, 440.0, 44100.0, 44100.0, 1.0, false, false);
      layer->finished = false;  // as the key node that starts a layer leaves it
      layer->gain = 0.5;
      if (i == 1) layer->volume = 0.5;
      voice.layers.addLayer(layer);
    }
    voice.layers.build();
    voice.start();
  }
  double renderRelease(int n) {
    std::vector<double> block((size_t)n, 0.0);
    voice.renderRelease(block.data(), n);
    return block.back();
  }
  std::vector<double> ones;
  suVoice voice;
};

TEST(suVoice, LevelIsTheLayersGainUntilTheReleaseFalls) {
  TwoLayers t;
  std::vector<double> block(32, 0.0);
  t.voice.render(block.data(), 32);
  EXPECT_DOUBLE_EQ(0.75, t.voice.loudness());

  // Asked to fade but not yet rendered: still sounding at its full level,
  // so it is not mistaken for the quietest.
  t.voice.fade(10.0);
  EXPECT_DOUBLE_EQ(0.75, t.voice.loudness());

  // Part way down, the level is what the layers last gave.
  double last = t.renderRelease(200);
  EXPECT_LT(t.voice.loudness(), 0.75);
  EXPECT_GT(t.voice.loudness(), 0.0);
  EXPECT_NEAR(last, t.voice.loudness(), 1e-12);

  // Past the release every layer has finished.
  t.renderRelease(400);
  EXPECT_FALSE(t.voice.isSounding());
  EXPECT_EQ(0.0, t.voice.loudness());
}

TEST(suVoice, AVoiceWithoutLayersIsSilent) {
  suVoice voice;
  EXPECT_EQ(0.0, voice.loudness());
  EXPECT_FALSE(voice.releaseAsked);
  voice.release();
  EXPECT_TRUE(voice.releaseAsked);
}

}  // namespace
