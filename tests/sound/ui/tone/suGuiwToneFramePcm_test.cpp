// The PCM frame panel in a real tool window over a layer panel's tone and
// a workstation rendering on the fake wave-output device: the row, the
// transposition and tuning, the wave and marker lists, and the
// press-and-hold preview, which must sound the frame's wave at the ratio of
// the frame's playing frequency to the wave's own frequency at the marker,
// at the preview gain, and fall silent at every release.
#include "suGuiwToneFramePcm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../../engine/suWsTestKit.h"
#include "../controls/suControlTestUtil.h"
#include "qoColorSet.h"
#include "qoWinDeleteQueue.h"
#include "suBasicWaveGen.h"
#include "suGuiwEdTone.h"
#include "suGuiwToneLayers.h"
#include "suMainKeyNode.h"
#include "suPcmGen.h"
#include "suSampleVoice.h"
#include "suWaveItem.h"
#include "suWaveList.h"
#include "waveOpContext.h"
#include "waveSample.h"

namespace framepcmtest {

using namespace sucontrols;

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

// A wave of frames at 44100 Hz holding 0.5 throughout, with a range mark
// for each (start, length) given.
suWaveItem* steadyWave(const char* name, int32_t frames,
                       std::vector<std::pair<int32_t, int32_t>> marks) {
  suWaveItem* wave = new suWaveItem();
  waveOpContext ctx;
  EXPECT_TRUE(wave->setup(ctx, name, 44100.0));
  EXPECT_TRUE(wave->data.setFormatAndResize(ctx, frames, 44100.0, 2));
  for (int32_t i = 0; i < frames; ++i) wave->data.writeSample(i, 0.5);
  for (const auto& m : marks) EXPECT_TRUE(wave->data.addMark(m.first, m.second, true));
  wave->data.refreshMarks();
  return wave;
}

// The panel filling (0, 0, 840, 300) of a tool window, shown by a layer
// panel's tone with a new PCM frame and two waves: "Flute" (one second,
// following the pitch from 220 Hz, two marks: the first not following,
// the second following from 110 Hz) and "Bell" (half a second, not
// following, one mark). Default metrics (row 20, gap 4): the graph 276
// high, the row at y 280.
struct PcmWindow {
  PcmWindow() : frame(new suPcmGen()) {
    EXPECT_TRUE(qoWinDeleteQueue::create());
    EXPECT_TRUE(device.open());
    EXPECT_EQ(3, device.fake.play(3));  // the silent ring
    EXPECT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    layers.attach(&editor, nullptr, nullptr, nullptr, 69, &tone);
    tone.voiceSetup.inTap = tone.voiceSetup.outTap = tone.voiceSetup.trackTap = nullptr;
    flute = waves.append(steadyWave("Flute", 44100, {{1000, 500}, {5000, 800}}));
    flute->keyInfo.followPitch = 1;
    flute->keyInfo.setRootFrequency(220.0);
    waveSample* second = flute->data.markAt(2);
    second->keyInfo.followPitch = 1;
    second->keyInfo.setRootFrequency(110.0);
    bell = waves.append(steadyWave("Bell", 22050, {{100, 200}}));
    panel.setOwner(&host.colours);
    panel.setWorkstation(&device.ws);
    panel.setLayerPanel(&layers);
    panel.setBounds(0, 0, 840, 300);
    panel.show(2, nullptr, frame.get(), &waves);
    host.controls.add(&panel);
    EXPECT_TRUE(host.open(owner));
    pumpRounds();
    // The wave list is filled at its press, as the user opens it before
    // choosing.
    click(panel.waveField);
    panel.waveList.destroyWindow();
    pumpRounds();
    host.arrived.clear();
  }
  ~PcmWindow() {
    if (host.editor.hwnd) host.endTextEdit();
    for (qoWinDropList* l : {&panel.waveList, &panel.markerList})
      if (l->hwnd) l->destroyWindow();
    panel.stopListening();
    host.controls.clear();
    host.destroyWindow();
    owner.destroyWindow();
    pumpRounds();
    device.close();
    qoWinDeleteQueue::destroy();
  }
  void send(UINT message, WPARAM keys, int x, int y) {
    SendMessageA(host.hwnd, message, keys, MAKELPARAM(x, y));
    pumpRounds();
  }
  void press(const qoCtrl& c) {
    send(WM_LBUTTONDOWN, MK_LBUTTON, c.rect.x + c.rect.width / 2, c.rect.y + c.rect.height / 2);
  }
  void release(const qoCtrl& c) {
    send(WM_LBUTTONUP, 0, c.rect.x + c.rect.width / 2, c.rect.y + c.rect.height / 2);
  }
  void click(const qoCtrl& c) {
    press(c);
    release(c);
  }
  void type(qoCtrl& field, const char* text) {
    click(field);
    ASSERT_NE(nullptr, host.editor.hwnd);
    SetWindowTextA(host.editor.hwnd, text);
    host.onEnterKey();
    pumpRounds();
  }
  void choose(int command, int row) {
    SendMessageA(host.hwnd, WM_COMMAND, MAKEWPARAM(command, qoDropListChosen), row);
    pumpRounds();
  }
  void settle() {
    tone.voiceSetup.setSoundState(0);
    if (frame) frame->setDirty(0);
  }
  uint8_t soundState() { return tone.voiceSetup.soundState(); }
  // The loudest 16-bit sample of the blocks rendered from now on: the
  // three queued before, then three new ones.
  int loudnessFromNow() {
    EXPECT_EQ(6, device.fake.play(6));
    int peak = 0;
    const size_t n = device.fake.played.size();
    for (size_t b = n - 3; b < n; ++b) {
      const std::vector<unsigned char>& bytes = device.fake.played[b];
      for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        peak = std::max(peak, std::abs((int)(int16_t)(bytes[i] | (bytes[i + 1] << 8))));
    }
    return peak;
  }
  suSampleVoice* voice() { return dynamic_cast<suSampleVoice*>(panel.held.voice()); }

  suWsOnDevice device;
  ToolOwner owner;
  ControlTool host{860, 320};
  suGuiwEdTone editor;
  suMainKeyNode tone;
  suGuiwToneLayers layers;
  suWaveList waves;
  suWaveItem* flute = nullptr;
  suWaveItem* bell = nullptr;
  std::unique_ptr<suPcmGen> frame;
  suGuiwToneFramePcm panel;
};

TEST(suGuiwToneFramePcm, ANewFrameShowsItsRow) {
  PcmWindow w;
  suGuiwToneFramePcm& p = w.panel;
  EXPECT_STREQ("OFF", p.waveField.text().text());
  EXPECT_STREQ("", p.markerField.text().text());
  EXPECT_TRUE(p.markerField.disabled);
  EXPECT_TRUE(p.markerLabel.disabled);
  EXPECT_STREQ("+00", p.transposeField.text().text());
  EXPECT_EQ(0, p.tuningSlider.value());
  EXPECT_EQ(0, p.gainSlider.value());
  EXPECT_EQ(1, p.normCheck.value());
  EXPECT_STREQ("再生", p.playButton.label.text());
  EXPECT_TRUE(p.playButton.notifyPress);
  EXPECT_EQ(1997, p.graph.id());
  EXPECT_EQ(&w.tone.voiceSetup, p.graph.editState);
  EXPECT_EQ(276, p.graph.rect.height);
  // The pairs with one gap each, one more gap before the button.
  const struct Case {
    const qoCtrl* control;
    int x, width;
  } cases[] = {
      {&p.waveLabel, 0, 35},        {&p.waveField, 35, 120},     {&p.markerLabel, 159, 30},
      {&p.markerField, 189, 90},    {&p.playButton, 287, 50},    {&p.transposeLabel, 341, 35},
      {&p.transposeField, 376, 40}, {&p.tuningLabel, 420, 60},   {&p.tuningSlider, 480, 120},
      {&p.normLabel, 604, 35},      {&p.normCheck, 639, 24},     {&p.gainLabel, 667, 35},
      {&p.gainSlider, 702, 120},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.x, c.control->rect.x) << c.x;
    EXPECT_EQ(280, c.control->rect.y) << c.x;
    EXPECT_EQ(c.width, c.control->rect.width) << c.x;
    EXPECT_EQ(20, c.control->rect.height) << c.x;
  }
  // The graph's caption is the frame's text: what its loop lacks.
  qoBitmap target;
  clearSurface(target, 860, 320, Rgb{0, 0, 0});
  ASSERT_TRUE(p.drawAt(&target, 0, 0, 840, 300));
  EXPECT_STREQ("", p.graph.area.caption.text());
  w.frame->source.loopShortfall = 22050;
  ASSERT_TRUE(p.drawAt(&target, 0, 0, 840, 300));
  EXPECT_NE(std::string::npos, str(p.graph.area.caption).find("0.50"));
  // No frame, or one of another kind: every text empty, Norm off.
  suBasicWaveGen other;
  for (suWaveGen* shown : {(suWaveGen*)nullptr, (suWaveGen*)&other}) {
    p.show(2, nullptr, shown, &w.waves);
    EXPECT_EQ(nullptr, p.frame);
    EXPECT_STREQ("", p.waveField.text().text());
    EXPECT_STREQ("", p.transposeField.text().text());
    EXPECT_EQ(0, p.normCheck.value());
    EXPECT_TRUE(p.markerField.disabled);
    ASSERT_TRUE(p.drawAt(&target, 0, 0, 840, 300));
    EXPECT_STREQ("", p.graph.area.caption.text());
  }
}

// A transposition typed resets the tuning; the text shows the sign and two
// digits.
TEST(suGuiwToneFramePcm, ATypedTranspositionResetsTheTuning) {
  PcmWindow w;
  suGuiwToneFramePcm& p = w.panel;
  const struct {
    const char* typed;
    int stored;
    const char* shown;
  } cases[] = {
      {"7", 7, "+07"}, {"", 0, "+00"}, {"-5", -5, "-05"}, {"2.9", 2, "+02"},
      {"-12", -12, "-12"}, {"100", 60, "+60"}, {"-1e12", -60, "-60"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    w.frame->setFineTune(30);
    p.showValues();
    ASSERT_EQ(30, p.tuningSlider.value());
    w.settle();
    w.type(p.transposeField, c.typed);
    EXPECT_EQ(c.stored, w.frame->transpose);
    EXPECT_STREQ(c.shown, p.transposeField.text().text());
    EXPECT_EQ(0, w.frame->fineTune);
    EXPECT_EQ(0, p.tuningSlider.value());
    EXPECT_EQ(1, w.frame->dirty);
    EXPECT_EQ(1, w.soundState());
  }
  // A text that is no number changes nothing.
  w.frame->setFineTune(30);
  w.settle();
  w.type(p.transposeField, "abc");
  EXPECT_EQ(-60, w.frame->transpose);
  EXPECT_EQ(30, w.frame->fineTune);
  EXPECT_EQ(0, w.soundState());

  // The tuning: stored while dragged, the frame marked at the release.
  w.settle();
  suGuiwSlider& s = p.tuningSlider;
  const int y = s.rect.y + s.rect.height / 2;
  w.send(WM_LBUTTONDOWN, MK_LBUTTON, s.valueToX(0), y);
  w.send(WM_MOUSEMOVE, MK_LBUTTON, s.rect.x - 40, y);
  EXPECT_EQ(-100, w.frame->fineTune);
  EXPECT_EQ(0, w.frame->dirty);
  EXPECT_EQ(0, w.soundState());
  w.send(WM_LBUTTONUP, 0, s.rect.x - 40, y);
  EXPECT_EQ(1, w.frame->dirty);
  EXPECT_EQ(1, w.soundState());
  // Norm toggles.
  w.settle();
  w.click(p.normCheck);
  EXPECT_EQ(0, w.frame->normalise);
  EXPECT_EQ(0, p.normCheck.value());
  EXPECT_EQ(1, w.frame->dirty);
  EXPECT_EQ(1, w.soundState());
}

// The wave list offers "OFF" and the waves; the marker list the whole wave
// and its marks. A marker kept from another wave is not the new wave's:
// the marker shows the whole wave.
TEST(suGuiwToneFramePcm, TheWaveAndMarkerListsChooseTheFramesWaveAndRegion) {
  PcmWindow w;
  suGuiwToneFramePcm& p = w.panel;
  // Without a wave the marker list does not open.
  w.click(p.markerField);
  EXPECT_EQ(nullptr, p.markerList.hwnd);
  w.click(p.waveField);
  ASSERT_NE(nullptr, p.waveList.hwnd);
  ASSERT_EQ(3, p.waveList.choices.count());
  EXPECT_STREQ("OFF", p.waveList.choices.labelAt(0).text());
  EXPECT_STREQ("0001 Flute", p.waveList.choices.labelAt(1).text());
  EXPECT_STREQ("0002 Bell", p.waveList.choices.labelAt(2).text());
  EXPECT_EQ(0, p.waveList.choices.selectedIndex());
  p.waveList.destroyWindow();
  pumpRounds();
  w.settle();
  w.choose(suGuiwToneFramePcm::kWaveList, 1);
  EXPECT_EQ(w.flute, w.frame->referenceWave());
  EXPECT_STREQ("0001 Flute", p.waveField.text().text());
  EXPECT_STREQ("波形全体", p.markerField.text().text());
  EXPECT_FALSE(p.markerField.disabled);
  EXPECT_EQ(1, w.frame->dirty);
  EXPECT_EQ(1, w.soundState());

  w.click(p.markerField);
  ASSERT_NE(nullptr, p.markerList.hwnd);
  ASSERT_EQ(3, p.markerList.choices.count());
  EXPECT_STREQ("波形全体", p.markerList.choices.labelAt(0).text());
  EXPECT_EQ(str(w.flute->data.markAt(2)->name), str(p.markerList.choices.labelAt(2)));
  p.markerList.destroyWindow();
  pumpRounds();
  w.settle();
  w.choose(suGuiwToneFramePcm::kMarkerList, 2);
  EXPECT_EQ(2, w.frame->regionKey());
  EXPECT_EQ(str(w.flute->data.markAt(2)->name), str(p.markerField.text()));
  EXPECT_EQ(1, w.frame->dirty);
  EXPECT_EQ(1, w.soundState());
  w.click(p.markerField);
  ASSERT_NE(nullptr, p.markerList.hwnd);
  EXPECT_EQ(2, p.markerList.choices.selectedIndex());
  p.markerList.destroyWindow();
  pumpRounds();

  // Bell has one mark: marker 2 is none of its own.
  w.choose(suGuiwToneFramePcm::kWaveList, 2);
  EXPECT_EQ(w.bell, w.frame->referenceWave());
  EXPECT_EQ(0, w.frame->regionKey());
  EXPECT_STREQ("波形全体", p.markerField.text().text());
  // "OFF": no wave, no marker text, the marker disabled.
  w.choose(suGuiwToneFramePcm::kWaveList, 0);
  EXPECT_EQ(nullptr, w.frame->referenceWave());
  EXPECT_STREQ("OFF", p.waveField.text().text());
  EXPECT_STREQ("", p.markerField.text().text());
  EXPECT_TRUE(p.markerField.disabled);
  EXPECT_TRUE(p.markerLabel.disabled);
}

// "再生" held sounds the wave from the marker at the ratio p / r and the
// preview gain 0.25 on the fake device; its release silences it.
TEST(suGuiwToneFramePcm, HoldingPlaySoundsTheWaveAtTheFramesPitch) {
  PcmWindow w;
  suGuiwToneFramePcm& p = w.panel;
  ASSERT_DOUBLE_EQ(0.25, w.device.ws.previewGain());
  // Without a wave: nothing on the press, nothing on the release.
  w.press(p.playButton);
  EXPECT_EQ(nullptr, p.held.voice());
  EXPECT_EQ(0, w.device.ws.voices.count());
  w.release(p.playButton);
  EXPECT_EQ(0, w.loudnessFromNow());

  w.choose(suGuiwToneFramePcm::kWaveList, 1);
  const struct {
    int transpose, marker;
    double ratio;  // p / r
    int32_t frames;
  } cases[] = {
      {12, 0, 880.0 / 220.0, 44100},  // the wave's own root
      {0, 2, 440.0 / 110.0, 800},     // the second mark's root
      {-12, 1, 1.0, 500},             // the first mark follows no pitch
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marker);
    w.frame->setTranspose(c.transpose);
    w.frame->setRegionByKey(c.marker);
    w.press(p.playButton);
    suSampleVoice* v = w.voice();
    ASSERT_NE(nullptr, v);
    EXPECT_EQ(1, w.device.ws.voices.count());
    // Wave and output both at 44100 Hz: the step is the ratio.
    EXPECT_NEAR(c.ratio, v->step, 1e-12);
    EXPECT_DOUBLE_EQ(0.25, v->gain);
    EXPECT_EQ(c.frames - 1, v->lastFrame - v->startFrame);
    EXPECT_EQ(3, v->tag);
    // 0.5 x 0.25 of full scale.
    const int peak = w.loudnessFromNow();
    EXPECT_NEAR(0.125 * 32767, peak, 0.01 * 32767);
    w.release(p.playButton);
    EXPECT_EQ(nullptr, p.held.voice());
    EXPECT_EQ(0, w.loudnessFromNow());
    EXPECT_EQ(0, w.device.ws.voices.count());
  }
  // The short mark ran out by itself and told the window with 1999.
  bool ended = false;
  for (const auto& a : w.host.arrived) ended = ended || (a.first == 1999 && a.second == 0);
  EXPECT_TRUE(ended);
}

// A release away from the button, the frame let go and the panel letting
// go of the pointer all silence the preview; a wave whose own frequency is
// not above 0 starts none.
TEST(suGuiwToneFramePcm, EveryEndOfTheHoldSilencesThePreview) {
  PcmWindow w;
  suGuiwToneFramePcm& p = w.panel;
  w.choose(suGuiwToneFramePcm::kWaveList, 1);
  enum End { kReleasedElsewhere, kFrameCleared, kPointerLetGo, kOtherWave };
  for (End end : {kReleasedElsewhere, kFrameCleared, kPointerLetGo, kOtherWave}) {
    SCOPED_TRACE(end);
    p.show(2, nullptr, w.frame.get(), &w.waves);
    w.press(p.playButton);
    ASSERT_NE(nullptr, p.held.voice());
    EXPECT_GT(w.loudnessFromNow(), 1000);
    switch (end) {
      case kReleasedElsewhere:
        w.send(WM_MOUSEMOVE, MK_LBUTTON, 5, 5);
        w.send(WM_LBUTTONUP, 0, 5, 5);
        break;
      case kFrameCleared:
        p.clearFrame();
        w.release(p.playButton);
        break;
      case kPointerLetGo:
        p.releasePresses();
        EXPECT_EQ(nullptr, p.held.voice());
        w.release(p.playButton);
        break;
      case kOtherWave:
        w.choose(suGuiwToneFramePcm::kWaveList, 2);
        w.release(p.playButton);
        w.choose(suGuiwToneFramePcm::kWaveList, 1);
        break;
    }
    EXPECT_EQ(nullptr, p.held.voice());
    EXPECT_EQ(0, w.loudnessFromNow());
    EXPECT_EQ(0, w.device.ws.voices.count());
  }
  // A root frequency of 0 (no setter keeps it so, a stored one may): the
  // ratio would divide by it.
  p.show(2, nullptr, w.frame.get(), &w.waves);
  w.flute->keyInfo.rootFrequency = 0.0;
  w.press(p.playButton);
  EXPECT_EQ(nullptr, p.held.voice());
  EXPECT_EQ(0, w.device.ws.voices.count());
  w.release(p.playButton);
  EXPECT_EQ(0, w.loudnessFromNow());
}

// The voice is the output thread's until the set lets it go: a workstation
// handed over and a panel that goes while it sounds both stop it in the
// set that plays it, so no render reads the wave after the panel let go.
TEST(suGuiwToneFramePcm, AWorkstationHandedOverOrThePanelGoneSilencesThePreview) {
  PcmWindow w;
  suGuiwToneFramePcm& p = w.panel;
  w.choose(suGuiwToneFramePcm::kWaveList, 1);
  w.press(p.playButton);
  ASSERT_NE(nullptr, p.held.voice());
  EXPECT_GT(w.loudnessFromNow(), 1000);
  // The same workstation again keeps the preview.
  p.setWorkstation(&w.device.ws);
  EXPECT_NE(nullptr, p.held.voice());
  p.setWorkstation(nullptr);
  EXPECT_EQ(nullptr, p.held.voice());
  EXPECT_EQ(0, w.loudnessFromNow());
  EXPECT_EQ(0, w.device.ws.voices.count());
  w.release(p.playButton);
  EXPECT_EQ(0, w.device.ws.voices.count());

  // A second panel over the same frame, sounding when it is destroyed.
  auto other = std::make_unique<suGuiwToneFramePcm>();
  other->setWorkstation(&w.device.ws);
  other->setLayerPanel(&w.layers);
  other->show(2, nullptr, w.frame.get(), &w.waves);
  ASSERT_TRUE(other->startListening(&w.host));
  EXPECT_EQ(1, w.device.ws.voices.count());
  EXPECT_GT(w.loudnessFromNow(), 1000);
  other.reset();
  EXPECT_EQ(0, w.loudnessFromNow());
  EXPECT_EQ(0, w.device.ws.voices.count());
}

}  // namespace framepcmtest
