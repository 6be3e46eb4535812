/*
 * Checks that the free functions for attaching, retiring, format and preview hand their arguments
 * to the installed suFxWsLink and return its answer. Fake links store what they receive, and the
 * tests compare that with what was passed in. The installed link is shared state, so each test
 * makes a LinkGuard before its first install, and the guard puts the former link back when the
 * test ends. The workstation pointers are borrowed addresses of other objects, compared but not
 * followed here.
 */
#include "suFxWsLink.h"

#include <gtest/gtest.h>

#include "suFxTestKit.h"
#include "suTestFx.h"
#include "waveBuffer.h"

namespace {

// Records what reaches the workstation's side.
class fxRecordingLink : public suFxWsLink {
public:
  bool attachEffect(suWs* ws, suFx* unit) override {
    attachedWs = ws;
    attached = unit;
    return answer;
  }
  bool retireEffect(suWs* ws, suFx* unit) override {
    retiredWs = ws;
    retired = unit;
    return answer;
  }
  suWs* attachedWs = nullptr;
  suFx* attached = nullptr;
  suWs* retiredWs = nullptr;
  suFx* retired = nullptr;
  // Returned by both overrides, so a test can turn it to false and see the refusal come back
  // through the free functions.
  bool answer = true;
};

}  // namespace

TEST(suFxWsLink, WithoutALinkNothingIsAttachedOrTaken) {
  fxkit::LinkGuard guard;
  suFxWsLink::install(nullptr);
  suTestFx unit(2);
  suWs* ws = reinterpret_cast<suWs*>(&unit);  // never touched
  EXPECT_FALSE(attachEffect(ws, &unit));
  EXPECT_FALSE(retireEffect(ws, &unit));
  EXPECT_EQ(nullptr, unit.inputs);
  EXPECT_EQ(nullptr, unit.workstation);
}

TEST(suFxWsLink, TheInstalledLinkGetsTheWorkstationAndTheUnit) {
  fxkit::LinkGuard guard;
  fxRecordingLink link;
  EXPECT_TRUE(suFxWsLink::install(&link));
  EXPECT_EQ(&link, suFxWsLink::installed());
  suTestFx unit(1);
  suWs* ws = reinterpret_cast<suWs*>(&link);  // an address only
  EXPECT_TRUE(attachEffect(ws, &unit));
  EXPECT_EQ(ws, link.attachedWs);
  EXPECT_EQ(&unit, link.attached);
  EXPECT_TRUE(retireEffect(ws, &unit));
  EXPECT_EQ(ws, link.retiredWs);
  EXPECT_EQ(&unit, link.retired);
  // The link's refusal reaches the caller.
  link.answer = false;
  EXPECT_FALSE(attachEffect(ws, &unit));
  EXPECT_FALSE(retireEffect(ws, &unit));
}

// The format and preview operations answer "nothing" both without a link
// and through a link that only attaches and retires; the free functions
// hand their arguments to the link that does answer them.
TEST(suFxWsLink, FormatAndPreviewReachTheLinkOrAnswerNothing) {
  fxkit::LinkGuard guard;
  waveBuffer wave(4, 48000.0, 5);
  suWs* ws = reinterpret_cast<suWs*>(&wave);  // an address only

  // Run once with no link and once with fxRecordingLink, which overrides none of these four
  // operations, so the second run shows the defaults of suFxWsLink itself.
  auto expectNothing = [&] {
    EXPECT_EQ(0, blockFrames(ws));
    EXPECT_EQ(0.0, sampleRate(ws));
    EXPECT_EQ(nullptr, startPreview(ws, wave, 48000.0));
    EXPECT_FALSE(stopPreview(ws, reinterpret_cast<suSource*>(&wave)));
  };
  suFxWsLink::install(nullptr);
  expectNothing();
  fxRecordingLink plain;
  suFxWsLink::install(&plain);
  expectNothing();

  struct previewLink : fxRecordingLink {
    // The answer depends on w, so 256 also proves that the workstation pointer arrived; a lost
    // pointer would give 0.
    int blockFrames(suWs* w) override { return w ? 256 : 0; }
    double sampleRate(suWs* w) override { return w ? 32000.0 : 0.0; }
    suSource* startPreview(suWs* w, const waveBuffer& wv, double rate) override {
      startedWs = w;
      startedWave = &wv;
      startedRate = rate;
      // The link's own address serves as a voice the test can recognise later; it is never used as
      // a real suSource.
      return reinterpret_cast<suSource*>(this);
    }
    bool stopPreview(suWs* w, suSource* voice) override {
      stoppedWs = w;
      stopped = voice;
      return true;
    }
    suWs* startedWs = nullptr;
    const waveBuffer* startedWave = nullptr;
    double startedRate = 0.0;
    suWs* stoppedWs = nullptr;
    suSource* stopped = nullptr;
  } link;
  suFxWsLink::install(&link);
  EXPECT_EQ(256, blockFrames(ws));
  EXPECT_EQ(32000.0, sampleRate(ws));
  suSource* voice = startPreview(ws, wave, 22050.0);
  EXPECT_EQ(reinterpret_cast<suSource*>(&link), voice);
  EXPECT_EQ(ws, link.startedWs);
  EXPECT_EQ(&wave, link.startedWave);
  EXPECT_EQ(22050.0, link.startedRate);
  EXPECT_TRUE(stopPreview(ws, voice));
  EXPECT_EQ(ws, link.stoppedWs);
  EXPECT_EQ(voice, link.stopped);
}
