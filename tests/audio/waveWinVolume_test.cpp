/*
 * Drives the volume dialog through scripted clicks and keystrokes, then checks the gain it hands
 * back and the frame that the level search finds. A script is built before the dialog runs and is
 * never passed to it, so it has to exist first. Its steps then act on the open dialog one after
 * another, copying what they see into captured locals that are checked once the dialog has closed.
 * Parsing, preparation and layout are tested without running the dialog, by calling its methods
 * directly.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoWin.h"
#include "qoWinDialog.h"
#include "suGuiwDialogTestUtil.h"
#include "waveBuffer.h"
#include "waveGain.h"
#include "waveOpContext.h"
#include "waveWinVolume.h"

namespace {

typedef sudialog::DialogScript<waveWinVolume> VolumeScript;
typedef VolumeScript::Step VolumeStep;

// Keys typed into the open in-place editor (its text is all selected, so
// they replace it), then Enter.
void typeIntoEditor(waveWinVolume& d, const char* keys) {
  // A fatal assertion leaves just this helper, not the test that called it, and it needs a
  // function returning void.
  ASSERT_TRUE(sudialog::typeIntoEditor(d, keys));
}

std::string textOf(qoCtrl& control) {
  // The named local keeps the characters alive until they are copied into the result; a null
  // pointer becomes an empty string.
  qoStr text = control.text();
  return text.text() ? text.text() : "";
}

// A snapshot by value, so states from different steps can be compared after the controls have
// moved on.
struct Shown {
  std::string field;
  int box;
  bool fieldDisabled;
  bool labelDisabled;
};

Shown shownBy(waveWinVolume& d) {
  return {textOf(d.decibelsField), d.mutedBox.value(), d.decibelsField.disabled,
          d.decibelsLabel.disabled};
}

// The exponent is the level divided by 10, not 20: -12 dB gives 10^(-12/10), about 0.0631.
const double kMinus12Linear = 0.063095734448019325;  // 10^-1.2

// The owner is declared before the dialog that points to it, so it is destroyed after the dialog.
struct VolumeRig {
  qoWin owner;
  waveWinVolume dialog;
  VolumeRig() { owner.instance = GetModuleHandleA(nullptr); }
  int run(const waveGain& from, const char* title) {
    // The gain must be in place before prepare, which writes the field's text from it. The result
    // of run is 1 after OK and 0 after Cancel.
    dialog.gain.copyFrom(from);
    dialog.prepare(&owner, title);
    return dialog.run(owner);
  }
};

}  // namespace

TEST(waveWinVolume, OpensWithTheGainItWasGiven) {
  waveGain gain;
  gain.setDecibels(-12.0);
  VolumeRig rig;
  Shown atStart{};
  bool editorOpened = false;
  VolumeScript script({
      [&](waveWinVolume& d) { atStart = shownBy(d); },
      [&](waveWinVolume& d) { sudialog::clickOn(d, d.decibelsField); },
      [&](waveWinVolume& d) {
        editorOpened = d.content.editor.hwnd != nullptr;
        sudialog::clickOn(d, d.cancelButton);  // commits the unchanged text first
      },
  });
  EXPECT_EQ(0, rig.run(gain, ""));
  EXPECT_FALSE(script.overran);
  EXPECT_EQ(1, script.shown);
  EXPECT_EQ("音量の設定", script.caption);
  EXPECT_EQ("-12.00", atStart.field);
  EXPECT_EQ(0, atStart.box);
  EXPECT_FALSE(atStart.fieldDisabled);
  EXPECT_FALSE(atStart.labelDisabled);
  EXPECT_TRUE(editorOpened);
  // Committing the untouched "-12.00" parses back to exactly -12.0, so opening the editor alone
  // does not shift the level.
  EXPECT_EQ(-12.0, rig.dialog.gain.decibels);
  EXPECT_EQ(0, rig.dialog.gain.muted);
}

TEST(waveWinVolume, TickingTheBoxSilencesAndGreysTheField) {
  waveGain gain;
  VolumeRig rig;
  std::vector<Shown> shown;
  std::vector<int> changed;
  std::vector<double> linear;
  // Starts as true so that the check below fails if the step that sets it never runs.
  bool editorOnGreyField = true;
  // Adds one entry to each of three parallel vectors: index 0 is the state with the box ticked,
  // index 1 the state after it is cleared again.
  auto look = [&](waveWinVolume& d) {
    shown.push_back(shownBy(d));
    changed.push_back(d.changed);
    linear.push_back(d.gain.linear());
  };
  VolumeScript script({
      [&](waveWinVolume& d) { sudialog::clickOn(d, d.mutedBox); },
      [&](waveWinVolume& d) {
        look(d);
        sudialog::clickOn(d, d.decibelsField);  // greyed: opens nothing
      },
      [&](waveWinVolume& d) {
        editorOnGreyField = d.content.editor.hwnd != nullptr;
        sudialog::clickOn(d, d.mutedBox);
      },
      [&](waveWinVolume& d) {
        look(d);
        sudialog::clickOn(d, d.okButton);
      },
  });
  EXPECT_EQ(1, rig.run(gain, ""));
  EXPECT_FALSE(script.overran);
  // Fatal, because the checks below index both entries.
  ASSERT_EQ(2u, shown.size());
  EXPECT_EQ(1, shown[0].box);
  EXPECT_TRUE(shown[0].fieldDisabled);
  EXPECT_TRUE(shown[0].labelDisabled);
  EXPECT_EQ("-12.00", shown[0].field);
  EXPECT_EQ(1, changed[0]);
  // Silence overrides the factor but not the stored level: the field still reads -12.00, and
  // clearing the box brings 0.0631 back.
  EXPECT_EQ(0.0, linear[0]);
  EXPECT_FALSE(editorOnGreyField);
  EXPECT_EQ(0, shown[1].box);
  EXPECT_FALSE(shown[1].fieldDisabled);
  EXPECT_FALSE(shown[1].labelDisabled);
  // The dialog is back at its first values but still counts as changed; the flag records that
  // something was touched, not a difference.
  EXPECT_EQ(1, changed[1]);
  EXPECT_NEAR(kMinus12Linear, linear[1], 1e-15);
  EXPECT_EQ(0, rig.dialog.gain.muted);
}

TEST(waveWinVolume, TypedValueShowsTwoDecimalsAndLiftsTheSilence) {
  waveGain muted;
  muted.setDecibels(-20.0);
  muted.mute();
  VolumeRig rig;
  Shown atStart{}, afterTyping{};
  VolumeScript script({
      [&](waveWinVolume& d) {
        atStart = shownBy(d);
        // An edit opened on the field before the box was ticked.
        ASSERT_TRUE(d.editElement(&d.content, &d.decibelsField));
        typeIntoEditor(d, "3");
      },
      [&](waveWinVolume& d) {
        // Read one step after the typing, once Enter has committed the text.
        afterTyping = shownBy(d);
        sudialog::clickOn(d, d.okButton);
      },
  });
  EXPECT_EQ(1, rig.run(muted, "x"));
  EXPECT_FALSE(script.overran);
  EXPECT_EQ("-20.00", atStart.field);
  EXPECT_EQ(1, atStart.box);
  EXPECT_TRUE(atStart.fieldDisabled);
  EXPECT_EQ("3.00", afterTyping.field);
  EXPECT_EQ(0, afterTyping.box);
  EXPECT_FALSE(afterTyping.fieldDisabled);
  EXPECT_FALSE(afterTyping.labelDisabled);
  EXPECT_EQ(3.0, rig.dialog.gain.decibels);
  EXPECT_EQ(0, rig.dialog.gain.muted);
  EXPECT_NEAR(std::pow(10.0, 0.3), rig.dialog.gain.linear(), 1e-12);
  EXPECT_EQ(1, rig.dialog.changed);
}

TEST(waveWinVolume, TextsTurnIntoDecibels) {
  // The field shows two decimals while the gain keeps full precision: " -3.0103" is stored as
  // -3.0103 and shown as -3.01. Text without a number, such as "abc", is accepted as 0 dB instead
  // of being refused.
  struct Case {
    const char* typed;
    double decibels;
    const char* shown;
  } cases[] = {
      {"3", 3.0, "3.00"},       {"-6.5", -6.5, "-6.50"}, {"1e1", 10.0, "10.00"},
      {" -3.0103", -3.0103, "-3.01"}, {"", 0.0, "0.00"},  {"abc", 0.0, "0.00"},
  };
  for (const Case& c : cases) {
    waveWinVolume d;
    // Muted first, so that a cleared flag proves the typed text lifted the silence.
    d.gain.mute();
    EXPECT_TRUE(d.onTextChanged(waveWinVolume::kDecibelsId, c.typed)) << c.typed;
    EXPECT_EQ(c.decibels, d.gain.decibels) << c.typed;
    EXPECT_EQ(0, d.gain.muted) << c.typed;
    EXPECT_EQ(c.shown, textOf(d.decibelsField)) << c.typed;
  }
  // Other ids are not the field's: nothing changes.
  waveWinVolume d;
  d.prepare(nullptr, "");
  EXPECT_FALSE(d.onTextChanged(waveWinVolume::kMutedId, "5"));
  EXPECT_FALSE(d.onItemCommand(waveWinVolume::kDecibelsId));
  EXPECT_FALSE(d.onItemCommand(105));
  // -12 dB is the level a new gain starts with.
  EXPECT_EQ(-12.0, d.gain.decibels);
  EXPECT_EQ(0, d.changed);
}

TEST(waveWinVolume, PrepareSetsTheTitleAndForgetsEarlierChanges) {
  struct Case {
    const char* given;
    const char* title;
  } cases[] = {{"", "音量の設定"}, {"開始音量の設定", "開始音量の設定"}};
  for (const Case& c : cases) {
    waveWinVolume d;
    qoWin owner;
    // Set beforehand, so the 0 expected below can come only from prepare.
    d.markChanged();
    d.gain.setDecibels(1.5);
    EXPECT_TRUE(d.prepare(&owner, c.given));
    EXPECT_EQ(std::string(c.title), d.title.text()) << c.given;
    EXPECT_EQ(&owner, d.owner);
    EXPECT_EQ(0, d.changed);
    EXPECT_EQ("1.50", textOf(d.decibelsField));
  }
}

// The controls lie inside the content, side by side, without overlapping.
TEST(waveWinVolume, ControlsFitTheDialog) {
  waveWinVolume d;
  int w = 0, h = 0;
  // The order matters: the preferred size becomes the content rectangle, and buildItems then
  // places the controls within it.
  ASSERT_TRUE(d.preferredSize(w, h));
  d.contentRect.set(0, 0, w, h);
  ASSERT_TRUE(d.buildItems());
  ASSERT_EQ(6, d.controls.count());
  const int labelText = d.metrics.textWidth("最小音量を使用する");
  // The label needs its margin on both sides of the text.
  EXPECT_GE(d.mutedLabel.rect.width, labelText + 2 * d.mutedLabel.margin);
  sudialog::expectInsideAndApart(d.controls, w, h, d.margin());
  EXPECT_LT(d.okButton.rect.x, d.cancelButton.rect.x);
  EXPECT_GE(d.mutedBox.rect.y, d.decibelsField.rect.y + d.decibelsField.rect.height);
}

// ---- runStartVolumeDialog

namespace {

// A 16-bit mono buffer holding exactly these stored numbers.
void fill16(waveBuffer& b, const std::vector<int16_t>& values) {
  waveOpContext ctx;
  ASSERT_TRUE(b.setFormat(44100.0, 2));
  ASSERT_TRUE(b.resizeTo(ctx, (int32_t)values.size()));
  // The buffer is sized in samples but the copy is in bytes: five values take 10 bytes.
  std::memcpy(b.data, values.data(), values.size() * sizeof(int16_t));
}

// The steps that type a level into the field and press OK.
std::vector<VolumeStep> typeAndAccept(const char* typed) {
  // The lambda keeps the pointer, not the characters, so the text must outlive the script's run;
  // the literals passed here do.
  return {
      [](waveWinVolume& d) { sudialog::clickOn(d, d.decibelsField); },
      [typed](waveWinVolume& d) { typeIntoEditor(d, typed); },
      [](waveWinVolume& d) { sudialog::clickOn(d, d.okButton); },
  };
}

}  // namespace

// -3.0103 dB is a factor of 0.49999998: the first sample beyond it either
// way, 16384 of 32767, is found; 16383 is not enough.
TEST(runStartVolumeDialog, FindsTheFirstFrameBeyondTheLevel) {
  // The search covers count frames from start and stops early at the buffer's end. The frame is
  // counted from the beginning of the buffer: "from start" skips the loud frame 0 and reports 3,
  // not 2. Samples compare by magnitude, so -16384 at index 2 wins over 16384 at index 3. When
  // nothing is found, the frame comes back as start, as with the 3 in "start outside".
  struct Case {
    const char* name;
    std::vector<int16_t> values;
    int32_t start, count;
    bool found;
    int32_t frame;
  } cases[] = {
      {"positive", {0, 16383, -16383, 16384, 32767}, 0, 5, true, 3},
      {"negative", {0, 100, -16384, 16384}, 0, 4, true, 2},
      {"from start", {16384, 0, 0, 20000, 0}, 1, 4, true, 3},
      {"none beyond", {0, 16383, -16383}, 0, 3, false, 0},
      {"past the count", {0, 0, 16384}, 0, 2, false, 0},
      {"count past the end", {0, 0, 16384}, 1, 50, true, 2},
      {"start outside", {16384}, 3, 2, false, 3},
  };
  for (const Case& c : cases) {
    waveBuffer buffer;
    fill16(buffer, c.values);
    qoWin owner;
    owner.instance = GetModuleHandleA(nullptr);
    waveGain gain;
    VolumeScript script(typeAndAccept("-3.0103"));
    // A value no case expects, so a frame left unwritten would show.
    int32_t frame = -7;
    EXPECT_EQ(c.found, runStartVolumeDialog(frame, owner, nullptr, buffer, gain, c.start, c.count))
        << c.name;
    EXPECT_FALSE(script.overran) << c.name;
    EXPECT_EQ("開始音量の設定", script.caption) << c.name;
    EXPECT_EQ(c.frame, frame) << c.name;
    // OK hands the level back whether or not a frame was found.
    EXPECT_EQ(-3.0103, gain.decibels) << c.name;
    EXPECT_EQ(0, gain.muted) << c.name;
  }
}

// Silence is a level of 0.0: the first frame that is not silent. The
// dialog is drawn with the caller's look.
TEST(runStartVolumeDialog, SilenceFindsTheFirstSound) {
  waveBuffer buffer;
  fill16(buffer, {0, 0, -1, 5});
  qoWin owner;
  qoColorSet look;
  waveGain gain;
  gain.setDecibels(-40.0);
  std::string shownAtStart;
  bool drawnWithLook = false;
  VolumeScript script({
      [&](waveWinVolume& d) {
        shownAtStart = textOf(d.decibelsField);
        // Compares addresses: the dialog, its content and its button must use the caller's own
        // object, not an equal copy.
        drawnWithLook = d.look == &look && d.content.look == &look && d.okButton.owner == &look;
        sudialog::clickOn(d, d.mutedBox);
      },
      [](waveWinVolume& d) { sudialog::clickOn(d, d.okButton); },
  });
  int32_t frame = -1;
  EXPECT_TRUE(runStartVolumeDialog(frame, owner, &look, buffer, gain, 0, 4));
  EXPECT_FALSE(script.overran);
  EXPECT_TRUE(drawnWithLook);
  EXPECT_EQ("-40.00", shownAtStart);
  // The -1 at index 2 is the smallest step away from zero, and it already lies beyond a level of
  // 0.0.
  EXPECT_EQ(2, frame);
  EXPECT_EQ(1, gain.muted);
  EXPECT_EQ(-40.0, gain.decibels);
}

// Whatever was typed, Cancel and closing leave the caller's gain as it was.
TEST(runStartVolumeDialog, CancelKeepsTheGain) {
  struct Case {
    const char* name;
    VolumeStep end;
  } cases[] = {
      {"button", [](waveWinVolume& d) { sudialog::clickOn(d, d.cancelButton); }},
      {"escape", [](waveWinVolume& d) { PostMessageA(d.hwnd, WM_COMMAND, IDCANCEL, 0); }},
  };
  for (const Case& c : cases) {
    waveBuffer buffer;
    fill16(buffer, {0, 32767});
    qoWin owner;
    waveGain gain;
    gain.setDecibels(-6.0);
    double typed = 0.0;
    VolumeScript script({
        [](waveWinVolume& d) { sudialog::clickOn(d, d.decibelsField); },
        [](waveWinVolume& d) { typeIntoEditor(d, "-50"); },
        [&](waveWinVolume& d) {
          // Proves that the typing reached the dialog's own gain; otherwise an unchanged caller's
          // gain would show nothing.
          typed = d.gain.decibels;
          sudialog::clickOn(d, d.mutedBox);
        },
        c.end,
    });
    int32_t frame = -1;
    // Frame 1 holds full scale, so accepting would have found it. The false therefore comes from
    // the cancel, and the frame is set to start.
    EXPECT_FALSE(runStartVolumeDialog(frame, owner, nullptr, buffer, gain, 1, 1)) << c.name;
    EXPECT_FALSE(script.overran) << c.name;
    EXPECT_EQ(-50.0, typed) << c.name;
    EXPECT_EQ(1, frame) << c.name;
    EXPECT_EQ(-6.0, gain.decibels) << c.name;
    EXPECT_EQ(0, gain.muted) << c.name;
    EXPECT_NEAR(std::pow(10.0, -0.6), gain.linear(), 1e-15) << c.name;
  }
}
