#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "qoColorSet.h"
#include "qoWin.h"
#include "suGuiwDialogTestUtil.h"
#include "suGuiwMarkerDialog.h"
#include "waveKeyTuning.h"
#include "waveSample.h"


namespace {

typedef sudialog::DialogScript<suGuiwMarkerDialog> MarkerScript;
typedef MarkerScript::Step MarkerStep;

class FixedTuning : public waveKeyTuning {
public:
  double noteFrequency(int) const override { return 442.0; }
};

// A range marker S..E with loop point L, everything else at its defaults.
waveSample rangeMarker(int32_t s, int32_t e, int32_t l, bool looped = false) {
  waveSample m;
  m.name = "Intro";
  m.hasEnd = 1;
  m.startFrame = s;
  m.endFrame = e;
  m.loopStart = l;
  m.looped = looped ? 1 : 0;
  return m;
}

// What the controls show and which of them are greyed.
struct MarkerShown {
  std::string name;
  int lock, loop, complement;
  bool loopGrey, loopLabelGrey, complementGrey, complementLabelGrey, lockGrey;
};

MarkerShown markerShown(suGuiwMarkerDialog& d) {
  return {sudialog::textOf(d.nameField.text()), d.lockBox.value(),         d.loopBox.value(),
          d.complementBox.value(),    d.loopBox.disabled,        d.loopLabel.disabled,
          d.complementBox.disabled,   d.complementLabel.disabled, d.lockBox.disabled};
}

struct MarkerRig {
  qoWin owner;
  qoColorSet look;
  FixedTuning tuning;
  suGuiwMarkerDialog dialog;
  MarkerRig() { owner.instance = GetModuleHandleA(nullptr); }
  int run(const waveSample& marker) {
    dialog.edit(&look, &tuning, &marker);
    return dialog.run(owner);
  }
};

// Every field a marker has, each set away from its default.
void fillEveryMarkerField(waveSample& m) {
  m.name = "Verse";
  m.active = 0;
  m.locked = 0;
  m.startFrame = 1000;
  m.endFrame = 1999;
  m.loopStart = 2500;  // outside: turning the loop on would move it
  m.hasEnd = 1;
  m.looped = 0;
  m.crossfadeLoop = 0;
  m.editorFlag = 1;
  m.timeSecondsValue = 1.25;
  m.keyInfo.hasRootKey = 1;
  m.keyInfo.rootKey = 57;
  m.keyInfo.followPitch = 0;
  m.keyInfo.rootFrequency = 221.5;
  m.keyInfo.transpose = -3;
  m.keyInfo.fineTune = 0.25;
  m.curve.enabled = 0;
  m.curve.controller = 2;
  m.curve.shape = 1;
  m.curve.breakPoint = 0.3;
  m.curve.peakValue = 0.7;
  m.curve.startValue = 0.1;
  m.curve.endValue = 0.9;
  m.curve.curvature1 = -0.5;
  m.curve.curvature2 = 0.5;
}

// Field by field, so a field that assign leaves out is still compared.
void expectSameMarker(const waveSample& want, const waveSample& got, const char* tag) {
  EXPECT_EQ(sudialog::textOf(want.name), sudialog::textOf(got.name)) << tag;
  EXPECT_EQ(want.active, got.active) << tag;
  EXPECT_EQ(want.locked, got.locked) << tag;
  EXPECT_EQ(want.startFrame, got.startFrame) << tag;
  EXPECT_EQ(want.endFrame, got.endFrame) << tag;
  EXPECT_EQ(want.loopStart, got.loopStart) << tag;
  EXPECT_EQ(want.hasEnd, got.hasEnd) << tag;
  EXPECT_EQ(want.looped, got.looped) << tag;
  EXPECT_EQ(want.crossfadeLoop, got.crossfadeLoop) << tag;
  EXPECT_EQ(want.editorFlag, got.editorFlag) << tag;
  EXPECT_EQ(want.timeSecondsValue, got.timeSecondsValue) << tag;
  const waveKeyInfo& a = want.keyInfo;
  const waveKeyInfo& b = got.keyInfo;
  EXPECT_EQ(a.hasRootKey, b.hasRootKey) << tag;
  EXPECT_EQ(a.rootKey, b.rootKey) << tag;
  EXPECT_EQ(a.followPitch, b.followPitch) << tag;
  EXPECT_EQ(a.rootFrequency, b.rootFrequency) << tag;
  EXPECT_EQ(a.transpose, b.transpose) << tag;
  EXPECT_EQ(a.fineTune, b.fineTune) << tag;
  const waveCurve& c = want.curve;
  const waveCurve& d = got.curve;
  EXPECT_EQ(c.enabled, d.enabled) << tag;
  EXPECT_EQ(c.controller, d.controller) << tag;
  EXPECT_EQ(c.shape, d.shape) << tag;
  EXPECT_EQ(c.breakPoint, d.breakPoint) << tag;
  EXPECT_EQ(c.peakValue, d.peakValue) << tag;
  EXPECT_EQ(c.startValue, d.startValue) << tag;
  EXPECT_EQ(c.endValue, d.endValue) << tag;
  EXPECT_EQ(c.curvature1, d.curvature1) << tag;
  EXPECT_EQ(c.curvature2, d.curvature2) << tag;
  EXPECT_EQ(want.loopBlock.frameCount, got.loopBlock.frameCount) << tag;
  EXPECT_EQ(want.loopBlock.blockLoopStart, got.loopBlock.blockLoopStart) << tag;
  EXPECT_EQ(want.loopBlock.blockLoopLength, got.loopBlock.blockLoopLength) << tag;
}

}  // namespace

// A position marker has no range to loop: the loop box and its label are
// grey, and presses on either change nothing.
TEST(suGuiwMarkerDialog, PositionMarkerCannotLoop) {
  waveSample position;
  position.name = "Cue";
  position.startFrame = 500;
  position.loopStart = 700;
  MarkerRig rig;
  MarkerShown atStart{}, afterPresses{};
  int loopAfterPresses = -1;
  MarkerScript script({
      [&](suGuiwMarkerDialog& d) {
        atStart = markerShown(d);
        sudialog::clickOn(d, d.loopBox);
        sudialog::clickOn(d, d.loopLabel);
      },
      [&](suGuiwMarkerDialog& d) {
        afterPresses = markerShown(d);
        loopAfterPresses = d.marker.looped;
        sudialog::clickOn(d, d.okButton);
      },
  });
  EXPECT_EQ(1, rig.run(position));
  EXPECT_FALSE(script.overran);
  EXPECT_EQ(1, script.shown);
  EXPECT_EQ("ﾏｰｶの設定", script.caption);
  EXPECT_EQ("Cue", atStart.name);
  EXPECT_TRUE(atStart.loopGrey);
  EXPECT_TRUE(atStart.loopLabelGrey);
  EXPECT_TRUE(atStart.complementGrey);
  EXPECT_TRUE(atStart.complementLabelGrey);
  EXPECT_FALSE(atStart.lockGrey);
  EXPECT_FALSE(rig.dialog.lockLabel.disabled);
  EXPECT_FALSE(rig.dialog.nameField.disabled);
  EXPECT_EQ(0, afterPresses.loop);
  EXPECT_TRUE(afterPresses.loopGrey);
  EXPECT_EQ(0, loopAfterPresses);
  EXPECT_EQ(0, rig.dialog.marker.looped);
  EXPECT_EQ(700, rig.dialog.marker.loopStart);
}

// Turning the loop on brings a loop point that lies outside the range to
// its middle, S + (E - S) / 2 rounded towards zero, before OK; one inside
// stays; turning the loop off moves nothing. A press on the label is a
// press on the box.
TEST(suGuiwMarkerDialog, LoopOnBringsTheLoopPointIntoTheRange) {
  struct Case {
    const char* name;
    waveSample marker;
    bool viaLabel;
    int looped;
    int32_t loopStart;
  } cases[] = {
      {"before start", rangeMarker(100, 201, 50), false, 1, 150},
      {"after end", rangeMarker(100, 201, 300), true, 1, 150},
      {"odd span", rangeMarker(10, 13, 0), false, 1, 11},
      {"one frame", rangeMarker(40, 40, 41), true, 1, 40},
      {"inside", rangeMarker(100, 201, 120), false, 1, 120},
      {"at the end", rangeMarker(100, 201, 201), true, 1, 201},
      {"at the start", rangeMarker(100, 201, 100), false, 1, 100},
      {"turned off", rangeMarker(100, 201, 999, true), false, 0, 999},
  };
  for (const Case& c : cases) {
    MarkerRig rig;
    MarkerShown atStart{}, after{};
    MarkerScript script({
        [&](suGuiwMarkerDialog& d) {
          atStart = markerShown(d);
          sudialog::clickOn(d, c.viaLabel ? static_cast<qoCtrl&>(d.loopLabel) : d.loopBox);
        },
        [&](suGuiwMarkerDialog& d) {
          after = markerShown(d);
          sudialog::clickOn(d, d.okButton);
        },
    });
    EXPECT_EQ(1, rig.run(c.marker)) << c.name;
    EXPECT_FALSE(script.overran) << c.name;
    EXPECT_FALSE(atStart.loopGrey) << c.name;
    EXPECT_FALSE(atStart.loopLabelGrey) << c.name;
    EXPECT_EQ(c.looped, after.loop) << c.name;
    // The complement loop is offered exactly while the loop plays.
    EXPECT_EQ(c.looped == 0, after.complementGrey) << c.name;
    EXPECT_EQ(c.looped == 0, after.complementLabelGrey) << c.name;
    EXPECT_EQ(c.looped, rig.dialog.marker.looped) << c.name;
    EXPECT_EQ(c.loopStart, rig.dialog.marker.loopStart) << c.name;
    EXPECT_EQ(c.marker.startFrame, rig.dialog.marker.startFrame) << c.name;
    EXPECT_EQ(c.marker.endFrame, rig.dialog.marker.endFrame) << c.name;
  }
}

// Each box and its label toggle one flag; the complement box is dead while
// the loop is off, and keeps its flag.
TEST(suGuiwMarkerDialog, BoxesAndLabelsToggleTheirFlags) {
  MarkerRig rig;
  MarkerShown allOn{}, loopOff{}, afterDeadPress{};
  MarkerScript script({
      [](suGuiwMarkerDialog& d) {
        sudialog::clickOn(d, d.lockLabel);
        sudialog::clickOn(d, d.loopBox);
      },
      [](suGuiwMarkerDialog& d) { sudialog::clickOn(d, d.complementLabel); },
      [&](suGuiwMarkerDialog& d) {
        allOn = markerShown(d);
        sudialog::clickOn(d, d.loopLabel);
      },
      [&](suGuiwMarkerDialog& d) {
        loopOff = markerShown(d);
        sudialog::clickOn(d, d.complementBox);
        sudialog::clickOn(d, d.complementLabel);
      },
      [&](suGuiwMarkerDialog& d) {
        afterDeadPress = markerShown(d);
        sudialog::clickOn(d, d.lockBox);
      },
      [](suGuiwMarkerDialog& d) { sudialog::clickOn(d, d.okButton); },
  });
  EXPECT_EQ(1, rig.run(rangeMarker(0, 99, 10)));
  EXPECT_FALSE(script.overran);
  EXPECT_EQ(1, allOn.lock);
  EXPECT_EQ(1, allOn.loop);
  EXPECT_EQ(1, allOn.complement);
  EXPECT_FALSE(allOn.complementGrey);
  EXPECT_EQ(0, loopOff.loop);
  EXPECT_EQ(1, loopOff.complement);
  EXPECT_TRUE(loopOff.complementGrey);
  EXPECT_TRUE(loopOff.complementLabelGrey);
  EXPECT_EQ(1, afterDeadPress.complement);
  EXPECT_EQ(1, afterDeadPress.lock);
  const waveSample& m = rig.dialog.marker;
  EXPECT_EQ(0, m.locked);
  EXPECT_EQ(0, m.looped);
  EXPECT_EQ(1, m.crossfadeLoop);
  EXPECT_EQ(10, m.loopStart);
}

// The name is taken as typed, an empty one too.
TEST(suGuiwMarkerDialog, NameIsTakenAsTyped) {
  struct Case {
    const char* keys;
    const char* name;
  } cases[] = {{"\b", ""}, {"Verse 2", "Verse 2"}, {"  ", "  "}};
  for (const Case& c : cases) {
    MarkerRig rig;
    std::string inEditor = "-";
    std::string shown = "-";
    bool typed = false;
    MarkerScript script({
        [](suGuiwMarkerDialog& d) { sudialog::clickOn(d, d.nameField); },
        [&](suGuiwMarkerDialog& d) {
          char text[64] = {0};
          if (d.content.editor.hwnd) GetWindowTextA(d.content.editor.hwnd, text, sizeof text);
          inEditor = text;
          typed = sudialog::typeIntoEditor(d, c.keys);
        },
        [&](suGuiwMarkerDialog& d) {
          shown = sudialog::textOf(d.nameField.text());
          sudialog::clickOn(d, d.okButton);
        },
    });
    EXPECT_EQ(1, rig.run(rangeMarker(0, 9, 0))) << c.name;
    EXPECT_FALSE(script.overran) << c.name;
    EXPECT_TRUE(typed) << c.name;
    EXPECT_EQ("Intro", inEditor) << c.name;
    EXPECT_EQ(c.name, shown) << c.name;
    EXPECT_EQ(c.name, sudialog::textOf(rig.dialog.marker.name)) << c.name;
  }
}

// Whatever was changed, cancelling or closing leaves the caller's marker
// as it was, field by field; the dialog's copy did change.
TEST(suGuiwMarkerDialog, CancelLeavesTheCallersMarker) {
  struct Case {
    const char* name;
    MarkerStep end;
  } cases[] = {
      {"button", [](suGuiwMarkerDialog& d) { sudialog::clickOn(d, d.cancelButton); }},
      {"escape", [](suGuiwMarkerDialog& d) { PostMessageA(d.hwnd, WM_COMMAND, IDCANCEL, 0); }},
      {"close", [](suGuiwMarkerDialog& d) { PostMessageA(d.hwnd, WM_CLOSE, 0, 0); }},
  };
  for (const Case& c : cases) {
    waveSample expected;
    fillEveryMarkerField(expected);
    waveSample caller;
    fillEveryMarkerField(caller);
    MarkerRig rig;
    MarkerScript script({
        [](suGuiwMarkerDialog& d) { sudialog::clickOn(d, d.nameField); },
        [](suGuiwMarkerDialog& d) { sudialog::typeIntoEditor(d, "\b"); },
        [](suGuiwMarkerDialog& d) {
          sudialog::clickOn(d, d.lockBox);
          sudialog::clickOn(d, d.loopBox);
        },
        [](suGuiwMarkerDialog& d) { sudialog::clickOn(d, d.complementBox); },
        c.end,
    });
    EXPECT_EQ(0, rig.run(caller)) << c.name;
    EXPECT_FALSE(script.overran) << c.name;
    expectSameMarker(expected, caller, c.name);
    const waveSample& copy = rig.dialog.marker;
    EXPECT_EQ("", sudialog::textOf(copy.name)) << c.name;
    EXPECT_EQ(1, copy.locked) << c.name;
    EXPECT_EQ(1, copy.looped) << c.name;
    EXPECT_EQ(1, copy.crossfadeLoop) << c.name;
    EXPECT_EQ(1499, copy.loopStart) << c.name;
  }
}

// edit copies every field, keeps the tuning and the look and sets the
// title; without a marker the copy is a reset one, and without a look the
// dialog's own colours serve.
TEST(suGuiwMarkerDialog, EditTakesACopy) {
  waveSample source;
  fillEveryMarkerField(source);
  source.locked = 1;
  source.looped = 1;
  source.loopStart = 1500;
  qoColorSet look;
  FixedTuning tuning;
  suGuiwMarkerDialog d;
  EXPECT_EQ(nullptr, d.tuning);
  EXPECT_TRUE(d.edit(&look, &tuning, &source));
  expectSameMarker(source, d.marker, "copy");
  EXPECT_EQ(&tuning, d.tuning);
  EXPECT_EQ(&look, d.look);
  EXPECT_EQ("ﾏｰｶの設定", sudialog::textOf(d.title));
  MarkerShown shown = markerShown(d);
  EXPECT_EQ("Verse", shown.name);
  EXPECT_EQ(1, shown.lock);
  EXPECT_EQ(1, shown.loop);
  EXPECT_FALSE(shown.complementGrey);

  EXPECT_TRUE(d.edit(nullptr, nullptr, nullptr));
  waveSample fresh;
  expectSameMarker(fresh, d.marker, "reset");
  EXPECT_EQ(nullptr, d.tuning);
  EXPECT_EQ(&d.colours, d.look);
  shown = markerShown(d);
  EXPECT_EQ("", shown.name);
  EXPECT_EQ(0, shown.lock);
  EXPECT_TRUE(shown.loopGrey);
}

// Ids that are not the dialog's change nothing; a press beside every
// control is not taken.
TEST(suGuiwMarkerDialog, ForeignIdsAndEmptyPlaces) {
  suGuiwMarkerDialog d;
  waveSample source = rangeMarker(0, 99, 10);
  d.edit(nullptr, nullptr, &source);
  for (int id : {0, 101, 105, 106, 107, 110}) EXPECT_FALSE(d.onItemCommand(id)) << id;
  for (int id : {0, 102, 103, 108}) EXPECT_FALSE(d.onTextChanged(id, "x")) << id;
  expectSameMarker(source, d.marker, "after foreign ids");
  int w = 0, h = 0;
  ASSERT_TRUE(d.preferredSize(w, h));
  d.contentRect.set(0, 0, w, h);
  ASSERT_TRUE(d.buildItems());
  qoCtrlEvent press;
  press.x = 2;  // inside the margin
  press.y = 2;
  EXPECT_EQ(0, d.hitItem(&press));
  press.x = w - 2;
  press.y = d.nameField.rect.y + 2;  // right of the name field
  EXPECT_EQ(0, d.hitItem(&press));
  EXPECT_EQ(0, d.hitItem(nullptr));
  EXPECT_EQ(0, d.controls.drags.count());
}

// 240 x the look's height for three rows; the rows and widths as laid
// down: name label 60 and field 80, loop box and label 100 then complement
// box and label 60, lock box and label 130; the buttons 80 wide at the
// bottom right, a margin apart. Read from the live window.
TEST(suGuiwMarkerDialog, LayoutInTheLiveWindow) {
  MarkerRig rig;
  int shownControls = 0;
  MarkerScript script({
      [&](suGuiwMarkerDialog& d) {
        shownControls = d.controls.count();
        sudialog::clickOn(d, d.cancelButton);
      },
  });
  EXPECT_EQ(0, rig.run(rangeMarker(0, 9, 0)));
  EXPECT_FALSE(script.overran);
  const int m = rig.look.layout.cellGap;
  const int w = 240;
  const int h = rig.look.rowY(3, m, 22);
  EXPECT_EQ(4, m);
  EXPECT_EQ(w, script.client.right);
  EXPECT_EQ(h, script.client.bottom);
  EXPECT_EQ(10, shownControls);
  sudialog::expectInsideAndApart(rig.dialog.controls, w, h, m);
  suGuiwMarkerDialog& d = rig.dialog;
  EXPECT_EQ(m, d.nameLabel.rect.x);
  EXPECT_EQ(60, d.nameLabel.rect.width);
  EXPECT_EQ(d.nameLabel.rect.x + 60, d.nameField.rect.x);
  EXPECT_EQ(80, d.nameField.rect.width);
  EXPECT_EQ(m, d.loopBox.rect.x);
  EXPECT_EQ(d.loopBox.rect.x + d.loopBox.rect.width, d.loopLabel.rect.x);
  EXPECT_EQ(100, d.loopLabel.rect.width);
  EXPECT_GT(d.complementBox.rect.x, d.loopLabel.rect.x + 100);
  EXPECT_EQ(d.complementBox.rect.x + d.complementBox.rect.width, d.complementLabel.rect.x);
  EXPECT_EQ(60, d.complementLabel.rect.width);
  EXPECT_EQ(m, d.lockBox.rect.x);
  EXPECT_EQ(130, d.lockLabel.rect.width);
  EXPECT_EQ(m, d.nameField.rect.y);
  EXPECT_LT(d.nameField.rect.y, d.loopBox.rect.y);
  EXPECT_EQ(d.loopBox.rect.y, d.complementBox.rect.y);
  EXPECT_LT(d.loopBox.rect.y, d.lockBox.rect.y);
  EXPECT_EQ(w - m, d.cancelButton.rect.x + d.cancelButton.rect.width);
  EXPECT_EQ(h - m, d.cancelButton.rect.y + d.cancelButton.rect.height);
  EXPECT_EQ(80, d.cancelButton.rect.width);
  EXPECT_EQ(22, d.cancelButton.rect.height);
  EXPECT_EQ(80, d.okButton.rect.width);
  EXPECT_EQ(d.cancelButton.rect.y, d.okButton.rect.y);
  EXPECT_EQ(d.cancelButton.rect.x - m, d.okButton.rect.x + d.okButton.rect.width);
  // Each caption fits its label's width with the label's margins.
  qoCtrlType1* labels[] = {&d.nameLabel, &d.loopLabel, &d.complementLabel, &d.lockLabel};
  for (qoCtrlType1* label : labels) {
    EXPECT_LE(d.metrics.textWidth(label->label) + 2 * label->margin, label->rect.width)
        << sudialog::textOf(label->label);
  }
}
