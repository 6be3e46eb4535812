/*
 * Drives the disc tone panel with real window messages and checks what reaches the bound frame,
 * the tone's sound state and the edit state. Each test builds a new DiscWindow, which holds the
 * tone, the modulation lists, the frame and the panel, and whose helpers turn control rectangles
 * into mouse presses and typed text. A typed number goes from the field to the host's text editor,
 * then at Enter through the panel into the frame; the tests then call buildMembranePartials to see
 * the peaks that result. Change flags stay set once raised, so settle comes before a step whose
 * flags are checked.
 */
#include "suGuiwToneFrameDisc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../controls/suControlTestUtil.h"
#include "qoColorSet.h"
#include "qoScrollBar.h"
#include "suBasicWaveGen.h"
#include "suDiscGen.h"
#include "suGuiwEdTone.h"
#include "suGuiwToneLayers.h"
#include "suMainKeyNode.h"
#include "suPartial.h"
#include "suPartialGroup.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloList.h"
#include "suVibratoList.h"

namespace framedisctest {

using namespace sucontrols;

// The disc panel filling (0, 0, 520, 400) of a tool window, shown by a
// layer panel's tone, bound to a new disc frame with one tremolo and one
// vibrato. Default metrics: row 20, gap 4, so the graph is 400 - 5 x 24 =
// 280 high, row 1 at y 284 and row 2 at y 308.
struct DiscWindow {
  DiscWindow() : frame(new suDiscGen()) {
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
    panel.setBounds(0, 0, 520, 400);
    // The panel gets a raw pointer and the unique_ptr keeps ownership, so a frame must stay alive
    // for as long as it is bound.
    panel.show(2, frame.get(), &tremolos, &vibratos);
    host.controls.add(&panel);
    EXPECT_TRUE(host.open(owner));
    pumpOwnRounds();
    // Clears what the host collected while opening, so a test starts from an empty record.
    host.arrived.clear();
  }
  ~DiscWindow() {
    // An open text editor and the drop lists have windows of their own and go first. The control
    // list is emptied before the panel member is destroyed, so the host keeps no pointer to it.
    if (host.editor.hwnd) host.endTextEdit();
    for (qoWinDropList* l : {&panel.tremoloList, &panel.vibratoList})
      if (l->hwnd) l->destroyWindow();
    host.controls.clear();
    host.destroyWindow();
    owner.destroyWindow();
  }
  void send(UINT message, WPARAM keys, int x, int y) {
    // SendMessageA returns after the window has handled the message; the pump then runs what that
    // handling posted, so a caller can check results at once.
    SendMessageA(host.hwnd, message, keys, MAKELPARAM(x, y));
    pumpOwnRounds();
  }
  void click(const qoCtrl& c) {
    // Aims at the middle of the control: the density field at (80, 284), 60 wide and 20 high, is
    // pressed at (110, 294).
    const int x = c.rect.x + c.rect.width / 2, y = c.rect.y + c.rect.height / 2;
    send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    send(WM_LBUTTONUP, 0, x, y);
  }
  void type(qoCtrl& field, const char* text) {
    click(field);
    // An ASSERT in a helper leaves the helper alone, so the calling test records the failure and
    // goes on.
    ASSERT_NE(nullptr, host.editor.hwnd);
    SetWindowTextA(host.editor.hwnd, text);
    host.onEnterKey();
    pumpOwnRounds();
  }
  void settle() {
    tone.voiceSetup.setSoundState(0);
    // The flags are cleared on both sides, the tone's sound state and the frame's dirty mark,
    // because an edit can raise either one.
    if (frame) frame->setDirty(0);
  }
  uint8_t soundState() { return tone.voiceSetup.soundState(); }
  ToolOwner owner;
  ControlTool host{540, 420};
  suGuiwEdTone editor;
  suMainKeyNode tone;
  suGuiwToneLayers layers;
  suTremoloList tremolos;
  suVibratoList vibratos;
  std::unique_ptr<suDiscGen> frame;
  // Declared last and so destroyed first, before the frame, lists, layer panel and tone it points
  // to.
  suGuiwToneFrameDisc panel;
};

TEST(suGuiwToneFrameDisc, ANewFrameShowsItsThreeNumbersInTheRows) {
  DiscWindow w;
  suGuiwToneFrameDisc& p = w.panel;
  EXPECT_STREQ("0.01", p.densityField.text().text());
  EXPECT_STREQ("50.00", p.tensionField.text().text());
  EXPECT_STREQ("16.00", p.diameterField.text().text());
  EXPECT_EQ(0, p.gainSlider.value());
  EXPECT_STREQ("OFF", p.tremoloField.text().text());
  EXPECT_STREQ("OFF", p.vibratoField.text().text());
  EXPECT_STREQ("密度(g/cm3)", p.densityLabel.text().text());
  EXPECT_STREQ("直径(ｲﾝﾁ)", p.diameterLabel.text().text());
  EXPECT_EQ(2009, p.graph.id());
  EXPECT_EQ(&w.tone.voiceSetup, p.graph.editState);
  // The graph over five rows' space; the two rows in pairs with one gap.
  const struct Case {
    const qoCtrl* control;
    int x, y, width;
  } cases[] = {
      {&p.densityLabel, 0, 284, 80},  {&p.densityField, 80, 284, 60},
      {&p.tensionLabel, 144, 284, 60}, {&p.tensionField, 204, 284, 60},
      {&p.diameterLabel, 268, 284, 60}, {&p.diameterField, 328, 284, 60},
      {&p.gainLabel, 0, 308, 75},     {&p.gainSlider, 75, 308, 120},
      {&p.tremoloLabel, 199, 308, 25}, {&p.tremoloField, 224, 308, 70},
      {&p.vibratoLabel, 298, 308, 30}, {&p.vibratoField, 328, 308, 70},
  };
  EXPECT_EQ(280, p.graph.rect.height);
  EXPECT_EQ(520, p.graph.rect.width);
  // A label touches its field and one gap follows the pair: 80 + 60 + 4 puts the tension label at
  // 144, and 75 + 120 + 4 puts the tremolo label at 199.
  for (const Case& c : cases) {
    EXPECT_EQ(c.x, c.control->rect.x) << c.x << "," << c.y;
    EXPECT_EQ(c.y, c.control->rect.y) << c.x << "," << c.y;
    EXPECT_EQ(c.width, c.control->rect.width) << c.x << "," << c.y;
    EXPECT_EQ(20, c.control->rect.height);
  }
  // No frame, or a frame of another kind: empty texts, the slider at 0.
  suBasicWaveGen other;
  // The casts give both entries the base type, so the braces form one list. A generator that is no
  // disc must leave the panel's frame pointer null.
  for (suWaveGen* shown : {(suWaveGen*)nullptr, (suWaveGen*)&other}) {
    p.show(2, shown, &w.tremolos, &w.vibratos);
    EXPECT_EQ(nullptr, p.frame);
    EXPECT_STREQ("", p.densityField.text().text());
    EXPECT_STREQ("", p.tensionField.text().text());
    EXPECT_STREQ("", p.diameterField.text().text());
    EXPECT_STREQ("", p.tremoloField.text().text());
    EXPECT_EQ(0, p.gainSlider.value());
  }
}

// Typed numbers are stored as typed and the frame's peaks follow them when
// it builds them; an empty field stores 0 and leaves no peaks.
TEST(suGuiwToneFrameDisc, TypedNumbersReachTheFramesPeaks) {
  DiscWindow w;
  suGuiwToneFrameDisc& p = w.panel;
  ASSERT_TRUE(w.frame->buildMembranePartials());
  // Kept as a number, since the partials are built anew after the edit.
  const double f0 = w.frame->groups.at(0)->partials.at(0)->frequency();
  // Four times the density: half the frequency, the same twelve ratios.
  w.settle();
  w.type(p.densityField, "0.04");
  EXPECT_DOUBLE_EQ(0.04, w.frame->density);
  EXPECT_STREQ("0.04", p.densityField.text().text());
  EXPECT_EQ(1, w.frame->dirty);
  EXPECT_EQ(1, w.soundState());
  ASSERT_TRUE(w.frame->buildMembranePartials());
  const suPartialList& peaks = w.frame->groups.at(0)->partials;
  ASSERT_EQ(12, peaks.count());
  const double ratios[12] = {1.0,   1.594, 2.136, 2.296, 2.653, 2.918,
                             3.156, 3.501, 3.6,   3.652, 4.06,  4.154};
  for (int i = 0; i < 12; ++i) {
    EXPECT_NEAR(f0 / 2.0 * ratios[i], peaks.at(i)->frequency(), 1e-9) << i;
    // Each peak has 0.9 times the level of the one before: 1, 0.9, 0.81 and so on.
    EXPECT_NEAR(std::pow(0.9, i), peaks.at(i)->level(), 1e-12) << i;
  }
  const struct Case {
    qoCtrl* field;
    const char* typed;
    // A pointer to member lets one loop check three different numbers of the frame.
    double suDiscGen::*value;
    double stored;
    const char* shown;
  } cases[] = {
      {&p.tensionField, "80", &suDiscGen::tension, 80.0, "80.00"},
      {&p.diameterField, "", &suDiscGen::diameter, 0.0, "0.00"},
      {&p.diameterField, "14", &suDiscGen::diameter, 14.0, "14.00"},
      {&p.tensionField, "", &suDiscGen::tension, 0.0, "0.00"},
      {&p.tensionField, "abc", &suDiscGen::tension, 0.0, "0.00"},
      {&p.densityField, "", &suDiscGen::density, 0.0, "0.00"},
  };
  // The order matters for the peak check below: the diameter ends at 14, while tension and density
  // end at 0. Text that is no number is stored as 0, like an empty field.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    w.type(*c.field, c.typed);
    EXPECT_DOUBLE_EQ(c.stored, (*w.frame).*c.value);
    EXPECT_STREQ(c.shown, c.field->text().text());
  }
  // A zero tension or density: no peaks at all.
  ASSERT_TRUE(w.frame->buildMembranePartials());
  EXPECT_EQ(0, w.frame->groups.at(0)->partials.count());
  // Typing with no frame bound writes nothing.
  p.clearFrame();
  // The density is 0 from the last case, so a stray write of 5 would show.
  w.settle();
  w.type(p.densityField, "5");
  EXPECT_DOUBLE_EQ(0.0, w.frame->density);
  EXPECT_EQ(0, w.soundState());
}

TEST(suGuiwToneFrameDisc, AGainDragTellsTheToneOnlyAtItsEnd) {
  DiscWindow w;
  suGuiwSlider& s = w.panel.gainSlider;
  w.settle();
  const int y = s.rect.y + s.rect.height / 2;
  w.send(WM_LBUTTONDOWN, MK_LBUTTON, s.valueToX(0), y);
  w.send(WM_MOUSEMOVE, MK_LBUTTON, s.valueToX(60), y);
  EXPECT_NEAR(60, w.frame->gain, 2);  // 200 steps on about 110 pixels
  // The pixel rounding allows a tolerance against 60, but slider and frame must agree exactly.
  EXPECT_EQ(s.value(), w.frame->gain);
  EXPECT_EQ(0, w.soundState());
  w.send(WM_MOUSEMOVE, MK_LBUTTON, s.valueToX(-30), y);
  EXPECT_NEAR(-30, w.frame->gain, 2);
  EXPECT_EQ(0, w.soundState());
  w.send(WM_LBUTTONUP, 0, s.valueToX(-30), y);
  EXPECT_EQ(s.value(), w.frame->gain);
  EXPECT_EQ(1, w.soundState());
}

TEST(suGuiwToneFrameDisc, TheChoicesAndTheAxisFollowTheCommonPattern) {
  DiscWindow w;
  suGuiwToneFrameDisc& p = w.panel;
  // "Tr01" is row 1 of the tremolo list; then "OFF" again.
  for (int row : {1, 0}) {
    w.click(p.tremoloField);
    ASSERT_NE(nullptr, p.tremoloList.hwnd);
    // One pixel at the top, the rows above, then half a row. The point is in the list window's own
    // coordinates, so the messages go to that window and not through send.
    const int y = 1 + row * p.tremoloList.rowHeight + p.tremoloList.rowHeight / 2;
    SendMessageA(p.tremoloList.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, y));
    SendMessageA(p.tremoloList.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, y));
    pumpOwnRounds();
    EXPECT_EQ(row ? w.tremolos.at(0) : nullptr, w.frame->ampModRef);
    EXPECT_STREQ(row ? "Tr01" : "OFF", p.tremoloField.text().text());
  }
  // The vibrato choice skips the popup and sends the notification itself: the list's id in the low
  // word, the code in the high word and the row as the last argument.
  SendMessageA(w.host.hwnd, WM_COMMAND, MAKEWPARAM(2005, qoDropListChosen), 1);
  pumpOwnRounds();
  EXPECT_EQ(w.vibratos.at(0), w.frame->pitchModRef);
  EXPECT_STREQ("Vib01", p.vibratoField.text().text());
  // The graph's range bar writes the axis into the edit state.
  ASSERT_TRUE(p.graph.rangeBarShown);
  const qoRect bar = p.graph.rangeBar.rect;
  const int y = bar.y + bar.height / 2;
  w.send(WM_LBUTTONDOWN, MK_LBUTTON, 20, y);
  w.send(WM_MOUSEMOVE, MK_LBUTTON, 120, y);
  w.send(WM_LBUTTONUP, 0, 120, y);
  // Just a lower bound is given for the 100-pixel drag; the exact check is that the bar's model
  // and the edit state hold the same start.
  EXPECT_GT(w.tone.voiceSetup.axisStart(), 3000);
  EXPECT_EQ(w.tone.voiceSetup.axisStart(), p.graph.rangeModel()->position);
}

}  // namespace framedisctest
