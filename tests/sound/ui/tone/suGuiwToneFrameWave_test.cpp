// The basic-waveform frame panel in a real tool window over a layer
// panel's tone: the rows and their enabled states, the two kind lists, the
// typed overlap value and count, the four Tr/Vib choices, the sliders, and
// the one-cycle preview, whose pixels must follow the frame's table for
// every wave kind at the distortion's ends and middle.
#include "suGuiwToneFrameWave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "qoColorSet.h"
#include "suBasicWaveGen.h"
#include "suGuiwEdTone.h"
#include "suGuiwToneLayers.h"
#include "suMainKeyNode.h"
#include "suPcmGen.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloList.h"
#include "suVibratoList.h"

namespace framewavetest {

using namespace sucontrols;

// The panel filling (0, 0, 700, 400) of a tool window, shown by a layer
// panel's tone, bound to a new basic-waveform frame with one tremolo and
// one vibrato. Default metrics (row 20, gap 4): the graph 280 high, the
// preview a square of 5 x 20 + 4 x 4 = 116 at (0, 284), the rows from
// x 124 at y 284, 308, 332 and 356.
struct WaveWindow {
  WaveWindow() : frame(new suBasicWaveGen()) {
    EXPECT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    layers.attach(&editor, nullptr, nullptr, nullptr, 69, &tone);
    tone.voiceSetup.inTap = tone.voiceSetup.outTap = tone.voiceSetup.trackTap = nullptr;
    suToneTremolo* t = new suToneTremolo();
    t->name = "Tr01";
    tremolos.append(t);
    suToneVibrato* v = new suToneVibrato();
    v->name = "Vib01";
    vibratos.append(v);
    panel.setOwner(&host.colours);
    panel.setLayerPanel(&layers);
    panel.setBounds(0, 0, 700, 400);
    panel.show(2, frame.get(), &tremolos, &vibratos);
    host.controls.add(&panel);
    EXPECT_TRUE(host.open(owner));
    pumpRounds();
  }
  ~WaveWindow() {
    if (host.editor.hwnd) host.endTextEdit();
    for (qoWinDropList* l : {&panel.waveKindList, &panel.overlapList, &panel.tremoloList,
                             &panel.vibratoList, &panel.tremolo2List, &panel.vibrato2List})
      if (l->hwnd) l->destroyWindow();
    host.controls.clear();
    host.destroyWindow();
    owner.destroyWindow();
  }
  void send(UINT message, WPARAM keys, int x, int y) {
    SendMessageA(host.hwnd, message, keys, MAKELPARAM(x, y));
    pumpRounds();
  }
  void click(const qoCtrl& c) {
    const int x = c.rect.x + c.rect.width / 2, y = c.rect.y + c.rect.height / 2;
    send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    send(WM_LBUTTONUP, 0, x, y);
  }
  // Answers whether the in-place editor opened.
  bool type(qoCtrl& field, const char* text) {
    click(field);
    if (!host.editor.hwnd) return false;
    SetWindowTextA(host.editor.hwnd, text);
    host.onEnterKey();
    pumpRounds();
    return true;
  }
  // The drop list's choice of a row, as the drop-list window sends it.
  void choose(int command, int row) {
    SendMessageA(host.hwnd, WM_COMMAND, MAKEWPARAM(command, qoDropListChosen), row);
    pumpRounds();
  }
  // A drag of the slider from its middle to x, released there.
  void drag(suGuiwSlider& s, int x) {
    const int y = s.rect.y + s.rect.height / 2;
    send(WM_LBUTTONDOWN, MK_LBUTTON, s.rect.x + s.rect.width / 2, y);
    send(WM_MOUSEMOVE, MK_LBUTTON, x, y);
    send(WM_LBUTTONUP, 0, x, y);
  }
  void settle() {
    tone.voiceSetup.setSoundState(0);
    if (frame) frame->setDirty(0);
  }
  uint8_t soundState() { return tone.voiceSetup.soundState(); }
  ToolOwner owner;
  ControlTool host{720, 420};
  suGuiwEdTone editor;
  suMainKeyNode tone;
  suGuiwToneLayers layers;
  suTremoloList tremolos;
  suVibratoList vibratos;
  std::unique_ptr<suBasicWaveGen> frame;
  suGuiwToneFrameWave panel;
};

std::string labelsOf(const qoWinDropList& list) {
  std::string all;
  for (int i = 0; i < list.choices.count(); ++i)
    all += std::string(list.choices.labelAt(i).text()) + "=" + list.choices.valueAt(i).text() + ";";
  return all;
}

TEST(suGuiwToneFrameWave, ANewFrameShowsItsValuesInTheFourRows) {
  {
    // Before any frame is shown the feedback slider stands at 50.
    suGuiwToneFrameWave fresh;
    EXPECT_EQ(50, fresh.feedbackSlider.value());
    EXPECT_EQ("正弦波=1;矩形波=2;のこぎり波=3;三角波=4;ﾊﾟﾙｽ=5;", labelsOf(fresh.waveKindList));
    EXPECT_EQ("OFF=0;倍音=1;ｵｸﾀｰﾌﾞ=2;指数関数=3;", labelsOf(fresh.overlapList));
  }
  WaveWindow w;
  suGuiwToneFrameWave& p = w.panel;
  EXPECT_STREQ("正弦波", p.waveKindField.text().text());
  EXPECT_STREQ("OFF", p.overlapField.text().text());
  EXPECT_STREQ("2.0000", p.valueField.text().text());
  EXPECT_STREQ("64", p.countField.text().text());
  EXPECT_EQ(1, p.phaseCheck.value());
  EXPECT_EQ(60, p.feedbackSlider.value());
  EXPECT_EQ(0, p.gainSlider.value());
  EXPECT_EQ(0, p.distortionSlider.value());
  for (qoCtrl* c : {(qoCtrl*)&p.tremoloField, (qoCtrl*)&p.vibratoField,
                    (qoCtrl*)&p.tremolo2Field, (qoCtrl*)&p.vibrato2Field})
    EXPECT_STREQ("OFF", c->text().text());
  EXPECT_EQ(1934, p.graph.id());
  EXPECT_EQ(&w.tone.voiceSetup, p.graph.editState);
  EXPECT_EQ(w.frame.get(), p.preview.wave);
  // Showing the frame built its one-cycle table.
  EXPECT_EQ(44100, w.frame->table.count);
  EXPECT_EQ(280, p.graph.rect.height);
  EXPECT_EQ(700, p.graph.rect.width);
  const qoRect& pr = p.preview.rect;
  EXPECT_EQ(0, pr.x);
  EXPECT_EQ(284, pr.y);
  EXPECT_EQ(116, pr.width);
  EXPECT_EQ(116, pr.height);
  const struct Case {
    const qoCtrl* control;
    int x, y, width;
  } cases[] = {
      {&p.waveKindLabel, 124, 284, 75},   {&p.waveKindField, 199, 284, 100},
      {&p.distortionLabel, 303, 284, 50}, {&p.distortionSlider, 353, 284, 120},
      {&p.overlapLabel, 124, 308, 75},    {&p.overlapField, 199, 308, 100},
      {&p.valueLabel, 303, 308, 20},      {&p.valueField, 323, 308, 60},
      {&p.countLabel, 387, 308, 85},      {&p.countField, 472, 308, 40},
      {&p.phaseLabel, 516, 308, 65},      {&p.phaseCheck, 581, 308, 24},
      {&p.feedbackLabel, 124, 332, 75},   {&p.feedbackSlider, 199, 332, 120},
      {&p.tremolo2Label, 323, 332, 25},   {&p.tremolo2Field, 348, 332, 70},
      {&p.vibrato2Label, 422, 332, 30},   {&p.vibrato2Field, 452, 332, 70},
      {&p.gainLabel, 124, 356, 75},       {&p.gainSlider, 199, 356, 120},
      {&p.tremoloLabel, 323, 356, 25},    {&p.tremoloField, 348, 356, 70},
      {&p.vibratoLabel, 422, 356, 30},    {&p.vibratoField, 452, 356, 70},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.x, c.control->rect.x) << c.x << "," << c.y;
    EXPECT_EQ(c.y, c.control->rect.y) << c.x << "," << c.y;
    EXPECT_EQ(c.width, c.control->rect.width) << c.x << "," << c.y;
    EXPECT_EQ(20, c.control->rect.height) << c.x << "," << c.y;
  }
  // No frame, or a frame of another kind: empty texts, sliders at 0, the
  // check off, and the rows that need a frame disabled.
  suPcmGen other;
  for (suWaveGen* shown : {(suWaveGen*)nullptr, (suWaveGen*)&other}) {
    p.show(2, shown, &w.tremolos, &w.vibratos);
    EXPECT_EQ(nullptr, p.frame);
    EXPECT_EQ(nullptr, p.preview.wave);
    for (qoCtrl* c : {(qoCtrl*)&p.waveKindField, (qoCtrl*)&p.overlapField, (qoCtrl*)&p.valueField,
                      (qoCtrl*)&p.countField, (qoCtrl*)&p.tremoloField, (qoCtrl*)&p.vibrato2Field})
      EXPECT_STREQ("", c->text().text());
    EXPECT_EQ(0, p.feedbackSlider.value());
    EXPECT_EQ(0, p.phaseCheck.value());
    EXPECT_TRUE(p.distortionSlider.disabled);
    EXPECT_TRUE(p.countField.disabled);
    EXPECT_TRUE(p.tremolo2Field.disabled);
  }
}

// The distortion's label and slider serve the rectangle, sawtooth and
// triangle; every other row follows the overlap kind. A kind chosen
// rebuilds the frame's table and tells the tone.
TEST(suGuiwToneFrameWave, TheWaveKindDecidesTheDistortionAndTheOverlapTheRest) {
  WaveWindow w;
  suGuiwToneFrameWave& p = w.panel;
  const struct {
    int row;
    const char* name;
    bool distortion;
    double entry5000;  // the table at 5000 with no distortion
  } kinds[] = {
      {0, "正弦波", false, std::sin(5000 * 2.0 * 3.14159265358979323846 / 44100)},
      {1, "矩形波", true, 1.0},
      {2, "のこぎり波", true, 5000.0 / 22050.0},
      {3, "三角波", true, 5000.0 / 11025.0},
      {4, "ﾊﾟﾙｽ", false, 1.0},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.name);
    w.settle();
    w.choose(suGuiwToneFrameWave::kWaveKindList, k.row);
    EXPECT_EQ(k.row + 1, w.frame->waveform);
    EXPECT_STREQ(k.name, p.waveKindField.text().text());
    EXPECT_NEAR(k.entry5000, w.frame->table.data[5000], 1e-9);
    EXPECT_EQ(!k.distortion, p.distortionSlider.disabled);
    EXPECT_EQ(!k.distortion, p.distortionLabel.disabled);
    EXPECT_EQ(1, w.frame->dirty);
    EXPECT_EQ(1, w.soundState());
  }
  // The overlap rows: disabled under "OFF" but still showing the values.
  qoCtrl* overlapRows[] = {&p.valueLabel,    &p.valueField,     &p.countLabel,
                           &p.countField,    &p.phaseLabel,     &p.phaseCheck,
                           &p.feedbackLabel, &p.feedbackSlider, &p.tremolo2Label,
                           &p.tremolo2Field, &p.vibrato2Label,  &p.vibrato2Field};
  for (qoCtrl* c : overlapRows) EXPECT_TRUE(c->disabled);
  EXPECT_FALSE(w.type(p.countField, "5"));
  EXPECT_EQ(64, w.frame->series.count);
  w.choose(suGuiwToneFrameWave::kOverlapList, 2);
  EXPECT_EQ(2, w.frame->series.kind);
  EXPECT_STREQ("ｵｸﾀｰﾌﾞ", p.overlapField.text().text());
  for (qoCtrl* c : overlapRows) EXPECT_FALSE(c->disabled);
  ASSERT_TRUE(w.type(p.countField, "10"));
  ASSERT_TRUE(w.type(p.valueField, "3.5"));
  w.choose(suGuiwToneFrameWave::kTremolo2List, 1);
  w.choose(suGuiwToneFrameWave::kOverlapList, 0);
  EXPECT_EQ(0, w.frame->series.kind);
  for (qoCtrl* c : overlapRows) EXPECT_TRUE(c->disabled);
  EXPECT_STREQ("10", p.countField.text().text());
  EXPECT_STREQ("3.5000", p.valueField.text().text());
  EXPECT_STREQ("Tr01", p.tremolo2Field.text().text());
  EXPECT_EQ(60, p.feedbackSlider.value());
  EXPECT_EQ(1, p.phaseCheck.value());
  // A disabled check is not toggled by a press.
  w.click(p.phaseCheck);
  EXPECT_EQ(1, w.frame->series.enabled);
}

TEST(suGuiwToneFrameWave, TypedOverlapValuesAreStoredWithinTheirLimits) {
  WaveWindow w;
  suGuiwToneFrameWave& p = w.panel;
  w.choose(suGuiwToneFrameWave::kOverlapList, 1);
  const struct {
    qoCtrl* field;
    const char* typed;
    int count;
    double value;
    const char* shown;
  } cases[] = {
      {&p.countField, "0", 1, 2.0, "1"},        {&p.countField, "100", 64, 2.0, "64"},
      {&p.countField, "12", 12, 2.0, "12"},     {&p.countField, "7.9", 7, 2.0, "7"},
      {&p.countField, "", 1, 2.0, "1"},         {&p.countField, "-3", 1, 2.0, "1"},
      {&p.countField, "1e12", 64, 2.0, "64"},   {&p.countField, "abc", 64, 2.0, "64"},
      {&p.valueField, "1.5", 64, 1.5, "1.5000"}, {&p.valueField, "", 64, 0.0, "0.0000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    w.frame->series.setCount(64);
    w.frame->series.base = 2.0;
    w.settle();
    ASSERT_TRUE(w.type(*c.field, c.typed));
    EXPECT_EQ(c.count, w.frame->series.count);
    EXPECT_DOUBLE_EQ(c.value, w.frame->series.base);
    EXPECT_STREQ(c.shown, c.field->text().text());
    const bool stored = std::string(c.typed) != "abc";
    EXPECT_EQ(stored ? 1 : 0, w.frame->dirty);
    EXPECT_EQ(stored ? 1 : 0, w.soundState());
  }
}

// Each of the four choices keeps its own setting of the frame; the random
// phase check and the feedback slider edit the overlap record.
TEST(suGuiwToneFrameWave, TheFourChoicesTheCheckAndTheSlidersReachTheirFields) {
  WaveWindow w;
  suGuiwToneFrameWave& p = w.panel;
  w.choose(suGuiwToneFrameWave::kOverlapList, 3);
  w.choose(suGuiwToneFrameWave::kVibrato2List, 1);
  EXPECT_EQ(w.vibratos.at(0), w.frame->pitchModRef2);
  EXPECT_EQ(nullptr, w.frame->pitchModRef);
  w.choose(suGuiwToneFrameWave::kTremoloList, 1);
  EXPECT_EQ(w.tremolos.at(0), w.frame->ampModRef);
  EXPECT_EQ(nullptr, w.frame->ampModRef2);
  EXPECT_STREQ("Vib01", p.vibrato2Field.text().text());
  EXPECT_STREQ("OFF", p.vibratoField.text().text());
  EXPECT_STREQ("Tr01", p.tremoloField.text().text());
  EXPECT_STREQ("OFF", p.tremolo2Field.text().text());
  // The Tr list, pressed, opens marking the frame's setting.
  w.click(p.tremoloField);
  ASSERT_NE(nullptr, p.tremoloList.hwnd);
  EXPECT_EQ(1, p.tremoloList.choices.selectedIndex());
  p.tremoloList.destroyWindow();
  pumpRounds();

  w.settle();
  w.click(p.phaseCheck);
  EXPECT_EQ(0, w.frame->series.enabled);
  EXPECT_EQ(0, p.phaseCheck.value());
  EXPECT_EQ(1, w.frame->dirty);
  EXPECT_EQ(1, w.soundState());

  // Feedback: stored while dragged, applied at the release.
  w.settle();
  suGuiwSlider& f = w.panel.feedbackSlider;
  const int fy = f.rect.y + f.rect.height / 2;
  w.send(WM_LBUTTONDOWN, MK_LBUTTON, f.valueToX(60), fy);
  w.send(WM_MOUSEMOVE, MK_LBUTTON, f.rect.x - 40, fy);
  EXPECT_EQ(0, w.frame->series.percent);
  EXPECT_EQ(0, w.soundState());
  w.send(WM_LBUTTONUP, 0, f.rect.x - 40, fy);
  EXPECT_EQ(1, w.frame->dirty);
  EXPECT_EQ(1, w.soundState());

  // Gain: stored while dragged, the tone told only at the end.
  w.settle();
  suGuiwSlider& g = w.panel.gainSlider;
  const int gy = g.rect.y + g.rect.height / 2;
  w.send(WM_LBUTTONDOWN, MK_LBUTTON, g.valueToX(0), gy);
  w.send(WM_MOUSEMOVE, MK_LBUTTON, g.rect.x + g.rect.width + 40, gy);
  EXPECT_EQ(100, w.frame->gain);
  EXPECT_EQ(0, w.soundState());
  w.send(WM_LBUTTONUP, 0, g.rect.x + g.rect.width + 40, gy);
  EXPECT_EQ(1, w.soundState());

  // The frame let go: nothing the controls report writes.
  p.clearFrame();
  w.settle();
  w.choose(suGuiwToneFrameWave::kWaveKindList, 2);
  w.choose(suGuiwToneFrameWave::kOverlapList, 0);
  w.click(p.waveKindField);
  EXPECT_EQ(nullptr, p.waveKindList.hwnd);
  SendMessageA(w.host.hwnd, WM_COMMAND, suGuiwToneFrameWave::kGainSlider, 15);
  pumpRounds();
  EXPECT_EQ(1, w.frame->waveform);
  EXPECT_EQ(3, w.frame->series.kind);
  EXPECT_EQ(0, w.soundState());
  EXPECT_EQ(0, w.frame->dirty);
}

// ---- the preview

// Table entry i of the one-cycle table of s = 44100 entries, as the frame
// builds it for a wave kind and distortion.
double tableEntry(int kind, int distortion, int64_t i) {
  const int64_t s = 44100;
  const int64_t n = s * (distortion + 100) / 200;
  const int64_t q = s * (distortion + 100) / 400;
  switch (kind) {
    case 1: return std::sin(i * 2.0 * 3.14159265358979323846 / s);
    case 2: return i < n ? 1.0 : -1.0;
    case 3: return i < n ? (double)i / n : (double)(i - n) / (s - n) - 1.0;
    case 4:
      if (i < q) return (double)i / q;
      if (i < s - q) return 1.0 - 2.0 * (i - q) / (s - 2 * q);
      return (double)(i - (s - q)) / q - 1.0;
    case 5: return i < s / 8 ? 1.0 : (i < 2 * (s / 8) ? -1.0 : 0.0);
    default: return 0.0;
  }
}

// The preview of side 116 draws the table inside a 4-pixel margin: 107
// steps across, entry 44100 i / 107 at column 4 + i, the value v at row
// 58 - trunc(54 v). Every column's curve pixels must reach its own point
// and stay between it and its neighbours' points (one row of slack for the
// line's rounding).
void expectPreviewFollows(suGuiwToneFrameWave& p, int kind, int distortion) {
  SCOPED_TRACE(testing::Message() << "kind " << kind << " distortion " << distortion);
  qoBitmap& surface = p.preview.surface;
  ASSERT_EQ(116, surface.width());
  const Rgb curve{200, 200, 200};
  const int steps = 107;
  std::vector<int> rows(steps);
  for (int i = 0; i < steps; ++i)
    rows[i] = 58 - (int)std::trunc(54.0 * tableEntry(kind, distortion, 44100LL * i / steps));
  for (int i = 0; i < steps; ++i) {
    int low = rows[i], high = rows[i];
    for (int j : {i - 1, i + 1}) {
      const int r = j < 0 || j >= steps ? 58 : rows[j];
      low = std::min(low, r);
      high = std::max(high, r);
    }
    bool reached = false;
    for (int y = 0; y < surface.height(); ++y) {
      if (!(pixelAt(surface, 4 + i, y) == curve)) continue;
      if (std::abs(y - rows[i]) <= 1) reached = true;
      EXPECT_TRUE(y >= low - 1 && y <= high + 1) << "column " << i << " row " << y;
    }
    EXPECT_TRUE(reached) << "column " << i << " expects row " << rows[i];
  }
}

TEST(suGuiwToneFrameWave, ThePreviewFollowsEveryTableAlsoAtTheDistortionsEnds) {
  WaveWindow w;
  suGuiwToneFrameWave& p = w.panel;
  suGuiwSlider& s = p.distortionSlider;
  const struct {
    int distortion;
    int dragTo;  // where the drag ends: past either end of the slider
  } settings[] = {{0, 0}, {-100, -1}, {100, 1}};
  for (const auto& setting : settings) {
    if (setting.dragTo != 0) {
      // The distortion is set on the rectangle, where it is enabled.
      w.choose(suGuiwToneFrameWave::kWaveKindList, 1);
      w.settle();
      w.drag(s, setting.dragTo < 0 ? s.rect.x - 40 : s.rect.x + s.rect.width + 40);
      ASSERT_EQ(setting.distortion, w.frame->shape);
      EXPECT_EQ(1, w.soundState());
      // The end of the drag draws the preview again.
      expectPreviewFollows(p, 2, setting.distortion);
    }
    for (int kind = 1; kind <= 5; ++kind) {
      w.choose(suGuiwToneFrameWave::kWaveKindList, kind - 1);
      ASSERT_EQ(kind, w.frame->waveform);
      ASSERT_EQ(setting.distortion, w.frame->shape);
      for (int32_t i = 0; i < w.frame->table.count; i += 1)
        ASSERT_TRUE(std::isfinite(w.frame->table.data[i])) << i;
      expectPreviewFollows(p, kind, setting.distortion);
    }
  }
  // The panel's paint copies the preview to its place.
  qoBitmap target;
  clearSurface(target, 720, 420, Rgb{1, 2, 3});
  ASSERT_TRUE(p.drawAt(&target, 0, 0, 700, 400));
  for (int y = 0; y < 116; y += 13)
    EXPECT_EQ(pixelAt(p.preview.surface, 30, y), pixelAt(target, 30, 284 + y)) << y;
}

}  // namespace framewavetest
