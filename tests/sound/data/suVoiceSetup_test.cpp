#include "suVoiceSetup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "suToneTrack.h"

namespace {

const COLORREF kSetupPaper = RGB(255, 255, 255);
const COLORREF kSetupIn = RGB(255, 0, 0);
const COLORREF kSetupOut = RGB(0, 160, 0);
const COLORREF kSetupTrack = RGB(0, 0, 255);

// The leftmost and rightmost columns holding the colour; -1 when none.
struct setupInk {
  int first = -1;
  int last = -1;
  int top = -1;  // topmost row of the colour
  int topColumn = -1;
  int topLast = -1;  // the last column reaching that row
  // The middle of the columns that reach the topmost row: the peak.
  double peakColumn() const { return (topColumn + topLast) / 2.0; }
};

setupInk setupFind(qoBitmap& b, COLORREF colour) {
  GdiFlush();
  setupInk ink;
  for (int x = 0; x < b.width(); ++x) {
    for (int y = 0; y < b.height(); ++y) {
      const unsigned char* p = b.pixelAddress(x, y);
      if (RGB(p[2], p[1], p[0]) != colour) continue;
      if (ink.first < 0) ink.first = x;
      ink.last = x;
      if (ink.top < 0 || y < ink.top) {
        ink.top = y;
        ink.topColumn = x;
      }
      if (y == ink.top) ink.topLast = x;
    }
  }
  return ink;
}

void setupPaper(qoBitmap& b) {
  b.clear(kSetupPaper);
  GdiFlush();
}

// The bins of the engine's current view within 250 Hz of hz at full level,
// the others silent: the curve reaches the top row across a few columns
// around hz.
void setupPeak(waveSpectrum& engine, double hz) {
  waveSpectrumView* view = engine.current.load();
  for (int k = 0; k < view->count; ++k) {
    const double f = k * view->sampleRate / (2.0 * view->count);
    view->levels[k] = std::fabs(f - hz) <= 250.0 ? 1.0 : 0.0;
  }
}

const double kSetupTwoPi = 6.283185307179586;

const suVoiceSetup::Palette kSetupPalette = {kSetupIn, kSetupOut, kSetupTrack};

}  // namespace

TEST(suVoiceSetup, aNewSetUpHoldsOneCurrentSoundTrackAndTheDefaults) {
  suVoiceSetup setup;
  ASSERT_EQ(1, setup.tracks.count());
  suToneTrack* sound = setup.tracks.at(0);
  EXPECT_EQ(suToneTrack::kSound, sound->kind);
  EXPECT_EQ(std::string("ｻｳﾝﾄﾞ"), sound->name.text());
  EXPECT_EQ(sound, setup.currentTrack);
  EXPECT_DOUBLE_EQ(2.0, setup.viewSeconds());
  EXPECT_EQ(6, setup.modeCode);
  EXPECT_EQ(0, setup.optionOn);
  EXPECT_EQ(50, setup.optionPercent);
  EXPECT_EQ(0.0, setup.optionRatio);
  EXPECT_EQ(0.0, setup.optionLevel);
  EXPECT_EQ(2, setup.viewCode);
  const uint8_t switches[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(switches[i], setup.switches[i]) << i;
  EXPECT_EQ(0, setup.trailing[0]);
  EXPECT_EQ(0, setup.trailing[1]);
  EXPECT_EQ(0, setup.pickA + setup.pickB + setup.pickC);
  // The taps of the set stay unset until updateTaps; the sound track's
  // cursor engine is on, so selecting it set the track tap.
  EXPECT_EQ(nullptr, setup.inTap);
  EXPECT_EQ(nullptr, setup.outTap);
  EXPECT_EQ(&sound->analysis.engines[3], setup.trackTap);
  EXPECT_EQ(69, setup.params.rootKey);
  EXPECT_EQ(10, setup.spectrum.bits);
  EXPECT_EQ(10000, setup.spectrum.rangeWidth);
}

TEST(suVoiceSetup, cloneAndResetGiveAFreshSetUp) {
  suVoiceSetup setup;
  setup.tracks.addTrack();
  setup.tracks.addTrack();
  ASSERT_TRUE(setup.selectTrack(setup.tracks.at(2)));
  setup.modeCode = 9;
  setup.optionOn = 1;
  setup.optionPercent = 80;
  setup.updateOptions();
  setup.viewCode = 5;
  setup.switches[0] = 1;
  setup.setPickB(4);
  setup.params.setValue(14, 12.0);
  setup.updateTaps(0);

  // copyFrom copies nothing.
  suVoiceSetup other;
  EXPECT_TRUE(other.copyFrom(setup));
  EXPECT_EQ(1, other.tracks.count());
  EXPECT_EQ(6, other.modeCode);

  std::unique_ptr<suVoiceSetup> copy(setup.clone());
  ASSERT_NE(nullptr, copy);
  ASSERT_EQ(1, copy->tracks.count());
  EXPECT_EQ(suToneTrack::kSound, copy->tracks.at(0)->kind);
  EXPECT_EQ(copy->tracks.at(0), copy->currentTrack);
  EXPECT_EQ(6, copy->modeCode);
  EXPECT_EQ(0, copy->optionOn);
  EXPECT_EQ(0.0, copy->optionRatio);
  EXPECT_EQ(2, copy->viewCode);
  EXPECT_EQ(0, copy->switches[0]);
  EXPECT_EQ(0, copy->pickB);
  EXPECT_DOUBLE_EQ(6.0, copy->params.value(14));
  EXPECT_EQ(nullptr, copy->inTap);

  // reset brings the original back the same way.
  EXPECT_TRUE(setup.reset());
  ASSERT_EQ(1, setup.tracks.count());
  EXPECT_EQ(setup.tracks.at(0), setup.currentTrack);
  EXPECT_EQ(&setup.tracks.at(0)->analysis.engines[3], setup.trackTap);
  EXPECT_EQ(nullptr, setup.outTap);
  EXPECT_EQ(0, setup.pickB);
  EXPECT_EQ(0.0, setup.optionLevel);
  EXPECT_DOUBLE_EQ(6.0, setup.params.value(14));
}

TEST(suVoiceSetup, viewSecondsForCodes) {
  suVoiceSetup setup;
  // Half a second of audio on the sound track.
  ASSERT_TRUE(setup.currentTrack->createSilence(22050, 44100.0, 5));
  const struct {
    int code;
    double seconds;
  } cases[] = {{1, 0.05}, {2, 0.1}, {3, 0.2}, {4, 0.5}, {5, 1.0}, {6, 2.0},  {7, 5.0},
               {8, 10.0}, {9, 20.0}, {10, 30.0}, {11, 0.5}, {0, 0.5}, {12, 0.5}, {-3, 0.5}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(c.seconds, setup.viewSecondsFor(c.code)) << c.code;
    setup.modeCode = c.code;
    EXPECT_DOUBLE_EQ(c.seconds, setup.viewSeconds()) << c.code;
  }
  // Without a current track the codes without a time answer 0.
  setup.clearTrack();
  EXPECT_EQ(0.0, setup.viewSecondsFor(11));
  EXPECT_EQ(0.0, setup.viewSecondsFor(0));
  EXPECT_EQ(0.0, setup.viewSecondsFor(12));
  EXPECT_DOUBLE_EQ(5.0, setup.viewSecondsFor(7));
}

TEST(suVoiceSetup, optionLevelFollowsPercentTrackGainAndSensitivity) {
  const struct {
    bool on;
    int percent;
    double sensitivity;  // the set's, giving levelFactor -(100^-s)
    double trackGain;    // the cursor engine's input level, gain 100^x
    bool withTrack;
    double ratio, level;
  } cases[] = {
      // Off: both 0 whatever the percentage.
      {false, 80, 0.0, 0.0, true, 0.0, 0.0},
      {false, 100, 0.0, 0.0, true, 0.0, 0.0},
      {true, 100, 0.0, 0.0, true, 1.0, 1.0},
      {true, 150, 0.0, 0.0, true, 1.5, 1.0},
      {true, 0, 0.0, 0.0, true, 0.0, 0.0},
      // -1 x log10(0.5) / 1
      {true, 50, 0.0, 0.0, true, 0.5, -std::log10(0.5)},
      // levelFactor -0.1
      {true, 50, 0.5, 0.0, true, 0.5, -0.1 * std::log10(0.5)},
      // gain 10
      {true, 50, 0.0, 0.5, true, 0.5, -std::log10(0.5) / 10.0},
      // Without a track the gain counts as 1, whatever the track had.
      {true, 50, 0.0, 0.5, false, 0.5, -std::log10(0.5)},
      {true, 99, 0.0, 0.0, true, 0.99, 1.0},
  };
  for (const auto& c : cases) {
    suVoiceSetup setup;
    setup.spectrum.setSensitivity(c.sensitivity);
    setup.currentTrack->analysis.engines[3].setInputLevel(c.trackGain);
    if (!c.withTrack) setup.clearTrack();
    setup.optionOn = c.on ? 1 : 0;
    setup.optionPercent = c.percent;
    setup.optionRatio = 7.0;  // stale values must go
    setup.optionLevel = 7.0;
    EXPECT_TRUE(setup.updateOptions());
    EXPECT_NEAR(c.ratio, setup.optionRatio, 1e-12) << c.percent << " " << c.on;
    EXPECT_NEAR(c.level, setup.optionLevel, 1e-12) << c.percent << " " << c.sensitivity;
  }
}

TEST(suVoiceSetup, trackLevelAndApplyingTheSettingsToTheTrack) {
  suVoiceSetup setup;
  suToneTrack* sound = setup.currentTrack;
  const struct {
    double in, stored;
  } cases[] = {{0.5, 0.5}, {2.0, 1.0}, {-3.0, -1.0}, {-0.25, -0.25}};
  for (const auto& c : cases) {
    EXPECT_TRUE(setup.setTrackLevel(c.in));
    EXPECT_DOUBLE_EQ(c.stored, setup.trackLevel());
    EXPECT_DOUBLE_EQ(c.stored, sound->level());
    // The strip is scaled at once.
    EXPECT_NEAR(std::pow(100.0, c.stored), sound->working.strip.scale, 1e-9);
  }

  // applyToTrack hands the set's sensitivity to the track's analysis and
  // its level to the strip; refresh also brings the window up to date.
  setup.spectrum.setSensitivity(0.4);
  sound->levelValue = 0.5;
  sound->working.strip.scale = 1.0;
  setup.spectrum.widthCode = 3;
  EXPECT_TRUE(setup.refresh());
  EXPECT_DOUBLE_EQ(0.4, sound->analysis.sensitivity);
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(0.4, sound->analysis.engines[i].sensitivity) << i;
  EXPECT_NEAR(10.0, sound->working.strip.scale, 1e-9);
  EXPECT_EQ(400, setup.spectrum.rangeWidth);

  setup.clearTrack();
  EXPECT_FALSE(setup.setTrackLevel(0.3));
  EXPECT_EQ(0.0, setup.trackLevel());
  EXPECT_DOUBLE_EQ(0.5, sound->level());
  EXPECT_TRUE(setup.applyToTrack());
  EXPECT_TRUE(setup.refresh());
}

TEST(suVoiceSetup, selectingTracks) {
  suVoiceSetup setup;
  suToneTrack* sound = setup.tracks.at(0);
  // Only the sound: preferTrack leaves no track current.
  EXPECT_TRUE(setup.preferTrack());
  EXPECT_EQ(nullptr, setup.currentTrack);
  EXPECT_EQ(nullptr, setup.trackTap);
  EXPECT_TRUE(setup.ensureTrack());
  EXPECT_EQ(sound, setup.currentTrack);

  suToneTrack* tr1 = setup.tracks.addTrack();
  suToneTrack* tr2 = setup.tracks.addTrack();
  ASSERT_NE(nullptr, tr2);
  EXPECT_TRUE(setup.preferTrack());
  EXPECT_EQ(tr1, setup.currentTrack);
  EXPECT_EQ(&tr1->analysis.engines[3], setup.trackTap);
  // An ordinary track stays; ensureTrack keeps any current track.
  ASSERT_TRUE(setup.selectTrack(tr2));
  EXPECT_TRUE(setup.preferTrack());
  EXPECT_EQ(tr2, setup.currentTrack);
  EXPECT_TRUE(setup.ensureTrack());
  EXPECT_EQ(tr2, setup.currentTrack);

  // Selecting hands over the set's sensitivity and the track's level.
  setup.spectrum.setSensitivity(0.7);
  tr1->levelValue = -0.5;
  ASSERT_TRUE(setup.selectTrack(tr1));
  EXPECT_DOUBLE_EQ(0.7, tr1->analysis.sensitivity);
  EXPECT_NEAR(0.1, tr1->working.strip.scale, 1e-12);

  // A track whose cursor engine is off gives no track tap.
  tr2->analysis.engines[3].enabled = false;
  ASSERT_TRUE(setup.selectTrack(tr2));
  EXPECT_EQ(nullptr, setup.trackTap);
  tr2->analysis.engines[3].enabled = true;
  EXPECT_EQ(nullptr, setup.trackTap);  // follows only through updateTrackTap
  EXPECT_TRUE(setup.updateTrackTap());
  EXPECT_EQ(&tr2->analysis.engines[3], setup.trackTap);

  // clearTrack changes nothing else.
  EXPECT_TRUE(setup.clearTrack());
  EXPECT_EQ(nullptr, setup.currentTrack);
  EXPECT_EQ(&tr2->analysis.engines[3], setup.trackTap);
  EXPECT_TRUE(setup.selectTrack(nullptr));
  EXPECT_EQ(nullptr, setup.trackTap);

  // A track of another list is refused.
  suVoiceSetup other;
  EXPECT_FALSE(setup.selectTrack(other.tracks.at(0)));
  EXPECT_EQ(nullptr, setup.currentTrack);

  // Without a sound track ensureTrack finds nothing to select.
  ASSERT_TRUE(setup.tracks.remove(sound));
  EXPECT_TRUE(setup.ensureTrack());
  EXPECT_EQ(nullptr, setup.currentTrack);
}

TEST(suVoiceSetup, aTrackDeletedFromTheListIsNotReachedAnyMore) {
  suVoiceSetup setup;
  suToneTrack* tr1 = setup.tracks.addTrack();
  ASSERT_TRUE(setup.selectTrack(tr1));
  ASSERT_TRUE(setup.setTrackLevel(0.5));
  ASSERT_TRUE(setup.tracks.remove(tr1));
  // The pointer is stale; the set-up treats it as no track.
  EXPECT_FALSE(setup.setTrackLevel(0.2));
  EXPECT_EQ(0.0, setup.trackLevel());
  EXPECT_EQ(0.0, setup.viewSecondsFor(11));
  EXPECT_TRUE(setup.applyToTrack());
  qoBitmap b(64, 32);
  setupPaper(b);
  EXPECT_TRUE(setup.drawSpectra(b, 0, 0, 64, 32, kSetupPalette));
  EXPECT_EQ(-1, setupFind(b, kSetupTrack).first);
  // ensureTrack turns to the sound again.
  EXPECT_TRUE(setup.ensureTrack());
  EXPECT_EQ(setup.tracks.firstSound(), setup.currentTrack);
}

TEST(suVoiceSetup, tapsFollowTheEngineSwitches) {
  const struct {
    bool out, in;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const auto& c : cases) {
    suVoiceSetup setup;
    setup.spectrum.engines[0].enabled = c.out;
    setup.spectrum.engines[1].enabled = c.in;
    EXPECT_TRUE(setup.updateTaps(123));
    EXPECT_EQ(c.out ? &setup.spectrum.engines[0] : nullptr, setup.outTap);
    EXPECT_EQ(c.in ? &setup.spectrum.engines[1] : nullptr, setup.inTap);
  }
}

TEST(suVoiceSetup, picks) {
  suVoiceSetup setup;
  const struct {
    bool (suVoiceSetup::*set)(int32_t);
    bool (suVoiceSetup::*clear)();
    int32_t suVoiceSetup::*field;
  } cases[] = {{&suVoiceSetup::setPickA, &suVoiceSetup::clearPickA, &suVoiceSetup::pickA},
               {&suVoiceSetup::setPickB, &suVoiceSetup::clearPickB, &suVoiceSetup::pickB},
               {&suVoiceSetup::setPickC, &suVoiceSetup::clearPickC, &suVoiceSetup::pickC}};
  for (const auto& c : cases) {
    EXPECT_TRUE((setup.*c.set)(-7));
    EXPECT_EQ(-7, setup.*c.field);
  }
  EXPECT_TRUE(setup.clearPicks());
  for (const auto& c : cases) EXPECT_EQ(0, setup.*c.field);
  for (const auto& c : cases) {
    (setup.*c.set)(3);
    EXPECT_TRUE((setup.*c.clear)());
    EXPECT_EQ(0, setup.*c.field);
    // Clearing one leaves the others.
    for (const auto& d : cases) (setup.*d.set)(5);
    (setup.*c.clear)();
    int others = 0;
    for (const auto& d : cases) others += setup.*d.field;
    EXPECT_EQ(10, others);
  }
}

TEST(suVoiceSetup, drawSpectraDrawsEachSetTapInItsColourAcrossTheWindow) {
  suVoiceSetup setup;
  suToneTrack* sound = setup.currentTrack;
  ASSERT_TRUE(setup.updateTaps(0));
  ASSERT_NE(nullptr, setup.trackTap);
  // Window 0 .. 10000 Hz over 100 columns: 100 Hz a column.
  ASSERT_EQ(7, setup.spectrum.widthCode);
  const double inHz = 2000.0, outHz = 5000.0, trackHz = 8000.0;
  setupPeak(setup.spectrum.engines[1], inHz);
  setupPeak(setup.spectrum.engines[0], outHz);
  setupPeak(sound->analysis.engines[3], trackHz);
  qoBitmap b(120, 60);
  setupPaper(b);
  EXPECT_TRUE(setup.drawSpectra(b, 10, 5, 100, 50, kSetupPalette));
  const struct {
    COLORREF colour;
    double hz;
  } cases[] = {{kSetupIn, inHz}, {kSetupOut, outHz}, {kSetupTrack, trackHz}};
  for (const auto& c : cases) {
    setupInk ink = setupFind(b, c.colour);
    ASSERT_GE(ink.first, 10) << c.hz;
    EXPECT_LE(ink.last, 109) << c.hz;
    EXPECT_EQ(5, ink.top) << c.hz;  // a full level reaches the top row
    EXPECT_NEAR(10 + c.hz / 100.0, ink.peakColumn(), 1.5) << c.hz;
  }

  // Moving the window moves the peaks: from 5000 Hz on, the output peak
  // lies at the left edge and the input peak is out of sight.
  ASSERT_TRUE(setup.spectrum.setRangeStart(5000));
  setupPaper(b);
  setup.drawSpectra(b, 10, 5, 100, 50, kSetupPalette);
  setupInk out = setupFind(b, kSetupOut);
  EXPECT_NEAR(10 + (outHz - 5000.0) / 100.0, out.peakColumn(), 1.5);
  EXPECT_NEAR(10 + (trackHz - 5000.0) / 100.0, setupFind(b, kSetupTrack).peakColumn(), 1.5);
  // The input curve runs along the bottom row (54), where the later curves
  // may cover it.
  const int inTop = setupFind(b, kSetupIn).top;
  EXPECT_TRUE(inTop < 0 || inTop == 54) << inTop;

  // No tap set: nothing is drawn.
  setup.spectrum.engines[0].enabled = false;
  setup.spectrum.engines[1].enabled = false;
  setup.updateTaps(0);
  setup.clearTrack();
  setup.updateTrackTap();
  setupPaper(b);
  EXPECT_TRUE(setup.drawSpectra(b, 10, 5, 100, 50, kSetupPalette));
  EXPECT_EQ(-1, setupFind(b, kSetupIn).first);
  EXPECT_EQ(-1, setupFind(b, kSetupOut).first);
  EXPECT_EQ(-1, setupFind(b, kSetupTrack).first);
}

// The set-up's spectra are drawn on the interface thread while the device
// thread feeds the set's engines: a 1 kHz sine fed from a second thread
// ends with the output curve's peak at the 1 kHz column.
TEST(suVoiceSetup, spectraDrawWhileAnotherThreadFeedsTheSet) {
  suVoiceSetup setup;
  ASSERT_TRUE(setup.spectrum.setBits(10));
  setup.spectrum.setSensitivity(0.0);
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(setup.spectrum.engines[i].setSampleRate(44100.0));
  setup.spectrum.engines[1].enabled = false;
  setup.updateTaps(0);
  setup.clearTrack();
  setup.updateTrackTap();
  ASSERT_NE(nullptr, setup.outTap);
  std::atomic<bool> done(false);
  std::thread feeder([&] {
    double block[256];
    long n = 0;
    for (int round = 0; round < 400; ++round) {
      for (double& v : block) v = 0.8 * std::sin(kSetupTwoPi * 1000.0 * (n++) / 44100.0);
      setup.spectrum.analyseFirst(block, 256);
    }
    done = true;
  });
  qoBitmap b(220, 60);
  int paints = 0;
  while (!done || paints < 5) {
    setupPaper(b);
    setup.drawSpectra(b, 10, 5, 200, 50, kSetupPalette);
    ++paints;
  }
  feeder.join();
  setupPaper(b);
  // 0 .. 2000 Hz over 200 columns: 10 Hz a column.
  setup.spectrum.widthCode = 5;
  setup.spectrum.updateWidth();
  ASSERT_EQ(2000, setup.spectrum.rangeWidth);
  setup.drawSpectra(b, 10, 5, 200, 50, kSetupPalette);
  setupInk out = setupFind(b, kSetupOut);
  ASSERT_GE(out.topColumn, 0);
  // Bins lie 43 Hz apart: the peak column is within one bin of 1 kHz.
  EXPECT_NEAR(10 + 100, out.peakColumn(), 5);
  EXPECT_GT(paints, 0);
}

// ---- What the frequency graphs read of the set-up

TEST(suVoiceSetup, bandSourceIsTheLiveCurrentTracksFilter) {
  suVoiceSetup setup;
  ASSERT_NE(nullptr, setup.currentTrack);
  EXPECT_EQ(&setup.currentTrack->working.filter, setup.bandSource());
  suToneTrack* tr1 = setup.tracks.addTrack();
  ASSERT_TRUE(setup.selectTrack(tr1));
  EXPECT_EQ(&tr1->working.filter, setup.bandSource());
  // A track deleted from the list lends no filter any more.
  ASSERT_TRUE(setup.tracks.remove(tr1));
  EXPECT_EQ(nullptr, setup.bandSource());
  setup.clearTrack();
  EXPECT_EQ(nullptr, setup.bandSource());
}

TEST(suVoiceSetup, drawToneTakesItsColoursFromTheColourSet) {
  suVoiceSetup setup;
  suToneTrack* sound = setup.currentTrack;
  ASSERT_TRUE(setup.updateTaps(0));
  setupPeak(setup.spectrum.engines[1], 2000.0);
  setupPeak(setup.spectrum.engines[0], 5000.0);
  setupPeak(sound->analysis.engines[3], 8000.0);
  qoColorSet colours;
  qoBitmap b(120, 60);
  setupPaper(b);
  EXPECT_TRUE(setup.drawTone(b, 10, 5, 100, 50, &colours));
  const struct {
    COLORREF colour;
    double hz;
  } cases[] = {{RGB(50, 100, 255), 2000.0}, {RGB(200, 200, 200), 5000.0},
               {RGB(50, 255, 100), 8000.0}};
  for (const auto& c : cases) {
    EXPECT_NEAR(10 + c.hz / 100.0, setupFind(b, c.colour).peakColumn(), 1.5) << c.hz;
  }
  setupPaper(b);
  EXPECT_FALSE(setup.drawTone(b, 10, 5, 100, 50, nullptr));
  EXPECT_EQ(-1, setupFind(b, RGB(50, 100, 255)).first);
}
