/*
 * Tests a convolution effect's impulse editor against the data it edits, mostly by calling its
 * command handlers directly and once through real windows. The fixture writes small wave files
 * into a scratch folder and installs a host that points there, so that file lists and folder
 * opening work on known content. Most tests build a unit, choose a file, send a command as a
 * control would, then compare the data, the control texts and the enabled states. Fields set
 * straight in the data reach the controls only after a refresh or enable call, so those tests make
 * that call themselves. Notifications and shell calls are captured by a hidden window and a
 * replaced function table, which must be put back before their storage goes.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "../../base/core/qoFsTestUtil.h"
#include "../ui/controls/suControlTestUtil.h"
#include "muiMain.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "suFxConvolution.h"
#include "suFxIrData.h"
#include "suFxIrEditor.h"
#include "suFxIrTestWave.h"
#include "suGuiwControl.h"
#include "suSoundUiUtil.h"

namespace {

using sucontrols::ControlTool;
using sucontrols::Posts;
using sucontrols::ToolOwner;
using sucontrols::pumpRounds;

// A mono impulse of n frames whose loudest frame is at peak, decaying after.
std::vector<double> decayingImpulse(int n, int peak) {
  // With n = 2000 and peak = 300 the rise stays below 0.125, frame 300 jumps to 0.5, and the decay
  // has a time constant of 333.3 frames, so the last frame is near 0.003. The jump makes the
  // loudest frame unambiguous even after 16-bit rounding. A peak of 0 skips the rising branch and
  // so never divides by it.
  std::vector<double> s(n);
  for (int i = 0; i < n; ++i) {
    double v = i < peak ? 0.25 * i / peak : std::exp(-(i - peak) / (n / 6.0));
    s[i] = 0.5 * v * (i % 2 ? -1 : 1);
  }
  return s;
}

// A host whose sound root is a scratch folder with "\ir" below it (or no
// root at all), installed for the test's length.
class IrHost : public muiMain {
public:
  // Reads root at each call, so a test may empty it after the host is installed and the next
  // folder lookup sees the change.
  qoStr soundRootFolder() override { return qoStr(root.c_str()); }
  std::string root;
};

// A mono convolution unit at 44100 Hz with blocks of 1024 frames; binding
// the workstation (none) binds its editor to it, so every change rebuilds
// the unit and shapes the impulse.
struct IrUnit {
  IrUnit() {
    unit.setChannels(1);
    unit.setFormat(44100.0, 1024);
    unit.setWorkstation(nullptr);
  }
  suFxConvolution unit;
  // Both references point into unit and are declared after it, so they stay good exactly as long
  // as the IrUnit they belong to.
  suFxIrEditor& editor = unit.editor;
  suFxIrData& data = unit.irData;
};

// Shared ground for the tests: the folder with two readable impulses and the host that names it.
// The host is a member, so it is installed and taken out again within the life of each fixture
// object.
class IrEditorTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(scratch.created);
    irFolder = scratch.path + "\\ir";
    ASSERT_TRUE(CreateDirectoryA(irFolder.c_str(), nullptr));
    host.root = scratch.path;
    // The former host is kept because the installed one dies with this fixture; TearDown has to
    // hand it back.
    previousHost = muiMain::install(&host);
    // 44100 Hz, 2000 frames, loudest at 300.
    first = irFolder + "\\hall.wav";
    second = irFolder + "\\booth.wav";
    ASSERT_TRUE(irwave::write(first, {decayingImpulse(2000, 300)}, 44100, irwave::kPcm16));
    // The second file has two channels of 500 frames at a constant level, unlike the mono first
    // one, so the two differ in shape as well as in name.
    ASSERT_TRUE(irwave::write(second, {std::vector<double>(500, 0.03), std::vector<double>(500, 0.03)},
                              44100, irwave::kPcm16));
  }
  void TearDown() override {
    // The host goes back first, while this fixture's own host still exists, and then the impulse
    // folder is deleted with the files in it.
    muiMain::install(previousHost);
    qoFileAccess().deleteFolder(irFolder.c_str());
  }
  // The editor bound to data (alone when it is not bound yet), with a file.
  void bindWithFile(suFxIrEditor& editor, suFxIrData& data) {
    // An editor already bound to this data is left alone, because binding again with a null first
    // argument would part it from its unit, and later changes would no longer rebuild that unit.
    if (editor.irData != &data) editor.bind(nullptr, &data, true);
    // A fatal assertion in a helper returns only from the helper. Callers therefore wrap the call
    // in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_TRUE(editor.chooseFile(first.c_str()));
  }

  qoFsTempFolder scratch;
  std::string irFolder;
  std::string first;
  std::string second;
  IrHost host;
  muiMain* previousHost = nullptr;
};

// A null text becomes an empty string, so comparisons need not tell the two apart and no
// std::string is built from a null pointer.
std::string irText(qoStr s) { return s.text() ? s.text() : ""; }

// ---- enabling ----

struct EnablingCase {
  const char* name;
  bool data;
  bool file;
  bool attackAdjust;
  bool releaseAdjust;
};

TEST_F(IrEditorTest, EnablingFollowsDataFileAndAdjustFlags) {
  const EnablingCase cases[] = {
      {"no data", false, false, false, false},   {"data without file", true, false, false, false},
      {"file, no adjust", true, true, false, false}, {"file, attack", true, true, true, false},
      {"file, release", true, true, false, true},    {"file, both", true, true, true, true},
  };
  for (const EnablingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The data is declared before the editor that points to it, so it is destroyed after it. Fresh
    // objects in each round keep one case's flags out of the next.
    suFxIrData data;
    suFxIrEditor editor;
    if (c.data) editor.bind(nullptr, &data, true);
    if (c.file) {
      ASSERT_TRUE(editor.chooseFile(first.c_str()));
      // The flags are written past the editor's commands, so the controls know nothing of them
      // until enableControls runs.
      data.attackAdjust = c.attackAdjust;
      data.releaseAdjust = c.releaseAdjust;
      editor.enableControls();
    }
    struct Row {
      qoCtrl* control;
      bool enabled;
    };
    // The expected states form three levels: the label and face need data, the graph and general
    // controls need a file, and the end and curve controls need a file plus their own adjust flag.
    // The folder button depends on none of these.
    const Row rows[] = {
        {&editor.folderButton, true},
        {&editor.fileLabel, c.data},
        {&editor.fileFace, c.data},
        {&editor.graph, c.file},
        {&editor.previewButton, c.file},
        {&editor.gainLabel, c.file},
        {&editor.gainKnob, c.file},
        {&editor.scaleSemitonesField, c.file},
        {&editor.scaleFactorField, c.file},
        {&editor.attackAdjustSwitch, c.file},
        {&editor.releaseAdjustSwitch, c.file},
        {&editor.attackEndField, c.file && c.attackAdjust},
        {&editor.attackCurveKnob, c.file && c.attackAdjust},
        {&editor.releaseEndField, c.file && c.releaseAdjust},
        {&editor.releaseCurveKnob, c.file && c.releaseAdjust},
    };
    for (const Row& row : rows) EXPECT_EQ(!row.control->disabled, row.enabled) << row.control->id();
  }
}

// Fills the controls first and then binds to nothing, so empty texts and switches at 0 prove that
// old contents were cleared and were not merely absent from the start. Without data, a change or a
// file choice reports false.
TEST_F(IrEditorTest, WithoutDataEveryTextIsEmptyAndSwitchesOff) {
  IrUnit u;
  suFxIrEditor& editor = u.editor;
  suFxIrData& data = u.data;
  ASSERT_NO_FATAL_FAILURE(bindWithFile(editor, data));
  data.attackAdjust = 1;
  editor.refresh();
  EXPECT_EQ(editor.attackAdjustSwitch.value(), 1);
  editor.bind(nullptr, nullptr, true);
  // The casts give the braced list a single element type; pointers to different control classes
  // would not deduce one.
  for (qoCtrl* text : {(qoCtrl*)&editor.fileFace, (qoCtrl*)&editor.scaleSemitonesField,
                       (qoCtrl*)&editor.scaleFactorField, (qoCtrl*)&editor.attackEndField,
                       (qoCtrl*)&editor.releaseEndField}) {
    EXPECT_EQ(irText(text->text()), "") << text->id();
  }
  EXPECT_EQ(editor.attackAdjustSwitch.value(), 0);
  EXPECT_FALSE(editor.change(true));
  EXPECT_FALSE(editor.chooseFile(first.c_str()));
}

// Places the editor away from the origin, at 30, 40, so that a control laid out without the
// editor's own offset would fall outside the bounds or miss the expected graph rectangle.
TEST_F(IrEditorTest, TheLayoutFitsTheAskedSizeWithoutOverlaps) {
  suFxIrEditor editor;
  editor.setBounds(30, 40, editor.neededWidth(), editor.neededHeight());
  EXPECT_EQ(editor.neededWidth(), suFxIrEditor::kGraphWidth);
  EXPECT_TRUE(editor.graph.rect.equalsValues(30, 40 + suFxIrEditor::kRowHeight, 520, 80));
  const qoRect& r = editor.rect;
  for (int i = 0; i < editor.group.count(); ++i) {
    const qoRect& a = editor.group.at(i)->rect;
    SCOPED_TRACE(i);
    EXPECT_GT(a.width, 0);
    EXPECT_GE(a.x, r.x);
    EXPECT_GE(a.y, r.y);
    EXPECT_LE(a.x + a.width, r.x + r.width);
    EXPECT_LE(a.y + a.height, r.y + r.height);
    for (int j = i + 1; j < editor.group.count(); ++j) {
      const qoRect& b = editor.group.at(j)->rect;
      // Two rectangles are apart when one ends at or before the other's start on either axis, so
      // touching edges are allowed. For example, a control ending at x = 100 and one starting at x
      // = 100 do not overlap.
      const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x ||
                         a.y + a.height <= b.y || b.y + b.height <= a.y;
      EXPECT_TRUE(apart) << i << " overlaps " << j;
    }
  }
}

// ---- the controls from the data ----

TEST_F(IrEditorTest, ControlsShowTheDataInTheirFormats) {
  IrUnit u;
  suFxIrEditor& editor = u.editor;
  suFxIrData& data = u.data;
  ASSERT_NO_FATAL_FAILURE(bindWithFile(editor, data));
  EXPECT_EQ(irText(editor.fileFace.text()), "hall.wav");
  // Twelve semitones up halve the length: the factor is 2 to the power of -12/12, shown as 0.5000.
  data.setScaleSemitones(12.0);
  data.attackAdjust = 1;
  data.releaseAdjust = 1;
  // Ends are held in seconds and shown in milliseconds with two decimals, so 0.0012345 becomes
  // 1.2345 and reads "1.23".
  data.attackEnd = 0.0012345;
  data.releaseEnd = 0.04;
  // Curves are shown in hundredths and cut toward zero, not rounded: 25.7 gives 25 and -99.9 gives
  // -99.
  data.attackCurve = 0.257;
  data.releaseCurve = -0.999;
  // One gain knob step is 30 / 200 = 0.15, so a gain of -12 stands at -12 / 0.15 = -80.
  data.gain = -12.0;
  editor.refresh();
  EXPECT_EQ(irText(editor.scaleSemitonesField.text()), "12.0000");
  EXPECT_EQ(irText(editor.scaleFactorField.text()), "0.5000");
  EXPECT_EQ(irText(editor.attackEndField.text()), "1.23");
  EXPECT_EQ(irText(editor.releaseEndField.text()), "40.00");
  EXPECT_EQ(editor.attackCurveKnob.value(), 25);
  EXPECT_EQ(editor.releaseCurveKnob.value(), -99);
  EXPECT_EQ(editor.gainKnob.value(), -80);
  EXPECT_EQ(editor.attackAdjustSwitch.value(), 1);
  EXPECT_EQ(editor.releaseAdjustSwitch.value(), 1);
  editor.chooseFile("");
  EXPECT_EQ(irText(editor.fileFace.text()), "OFF");
}

// ---- text fields ----

TEST_F(IrEditorTest, EmptyEndFieldsGoBackToThePeakAndTheEnd) {
  IrUnit u;
  suFxIrEditor& editor = u.editor;
  suFxIrData& data = u.data;
  ASSERT_NO_FATAL_FAILURE(bindWithFile(editor, data));
  data.attackAdjust = 1;
  data.releaseAdjust = 1;
  // Both defaults are taken before any edit, as the values the empty fields must bring back: frame
  // 300 at about 6.80 ms and the end of 2000 frames at about 45.35 ms.
  const double peak = data.peakTime();
  const double duration = data.duration();
  ASSERT_NEAR(peak, 300.0 / 44100.0, 1e-9);
  ASSERT_NEAR(duration, 2000.0 / 44100.0, 1e-9);

  EXPECT_EQ(editor.onCommandText(0, suFxIrEditor::kReleaseEnd, "30"), 1);
  EXPECT_NEAR(data.releaseEnd, 0.030, 1e-12);
  EXPECT_EQ(editor.onCommandText(0, suFxIrEditor::kAttackEnd, "2.5"), 1);
  EXPECT_NEAR(data.attackEnd, 0.0025, 1e-12);
  EXPECT_EQ(irText(editor.attackEndField.text()), "2.50");

  editor.onCommandText(0, suFxIrEditor::kAttackEnd, "");
  EXPECT_DOUBLE_EQ(data.attackEnd, peak);
  editor.onCommandText(0, suFxIrEditor::kReleaseEnd, "");
  EXPECT_DOUBLE_EQ(data.releaseEnd, duration);
  EXPECT_EQ(irText(editor.releaseEndField.text()), strFormat("%.2lf", duration * 1000.0).text());
  // Text that is no number reads as 0.
  editor.onCommandText(0, suFxIrEditor::kAttackEnd, "abc");
  EXPECT_EQ(data.attackEnd, 0.0);
}

struct ScaleCase {
  int field;
  const char* text;
  double semitones;
};

TEST_F(IrEditorTest, ScaleFieldsSetTheSemitonesAndPrepareTheImpulse) {
  // Semitones are -12 times the base-2 logarithm of the factor, so 2 gives -12 and 0.5 gives 12.
  // Results are held within -48 to 48. A factor of 0, or text that reads as 0, lands on 48 and a
  // negative factor on -48, while empty text means no scaling in either field.
  const ScaleCase cases[] = {
      {suFxIrEditor::kScaleFactor, "0", 48.0},     {suFxIrEditor::kScaleFactor, "-2", -48.0},
      {suFxIrEditor::kScaleFactor, "2", -12.0},    {suFxIrEditor::kScaleFactor, "0.5", 12.0},
      {suFxIrEditor::kScaleFactor, "", 0.0},       {suFxIrEditor::kScaleFactor, "abc", 48.0},
      {suFxIrEditor::kScaleSemitones, "7", 7.0},   {suFxIrEditor::kScaleSemitones, "60", 48.0},
      {suFxIrEditor::kScaleSemitones, "", 0.0},    {suFxIrEditor::kScaleSemitones, "-100", -48.0},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + " '" + c.text + "'");
    IrUnit u;
    suFxIrEditor& editor = u.editor;
    suFxIrData& data = u.data;
    ASSERT_NO_FATAL_FAILURE(bindWithFile(editor, data));
    // The start value of 3 is no case's expected result, so a field that did nothing would fail in
    // each case, including those that expect 0.
    data.setScaleSemitones(3.0);
    EXPECT_EQ(editor.onCommandText(0, c.field, c.text), 1);
    EXPECT_NEAR(data.scaleSemitones, c.semitones, 1e-9);
    // The impulse was prepared again for the new scale: its length follows.
    EXPECT_NEAR(data.duration(), 2000.0 / 44100.0 * std::pow(2.0, -c.semitones / 12.0), 1e-3);
    EXPECT_EQ(irText(editor.scaleSemitonesField.text()), strFormat("%.4lf", c.semitones).text());
  }
}

// ---- knobs and switches ----

struct KnobCase {
  int knob;
  int value;
  double expected;
};

TEST_F(IrEditorTest, KnobsSetGainAndCurves) {
  // The gain knob covers -200 to 200 for -30 to 30, so 100 gives 15. The curve knobs hold
  // hundredths, so -37 gives -0.37.
  const KnobCase cases[] = {
      {suFxIrEditor::kGain, 200, 30.0},           {suFxIrEditor::kGain, -200, -30.0},
      {suFxIrEditor::kGain, 100, 15.0},           {suFxIrEditor::kGain, 0, 0.0},
      {suFxIrEditor::kAttackCurve, 100, 1.0},     {suFxIrEditor::kAttackCurve, -37, -0.37},
      {suFxIrEditor::kReleaseCurve, -100, -1.0},  {suFxIrEditor::kReleaseCurve, 50, 0.5},
  };
  for (const KnobCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.knob) + " " + std::to_string(c.value));
    IrUnit u;
    suFxIrEditor& editor = u.editor;
    suFxIrData& data = u.data;
    ASSERT_NO_FATAL_FAILURE(bindWithFile(editor, data));
    data.attackAdjust = 1;
    data.releaseAdjust = 1;
    suGuiwSlider* knob = c.knob == suFxIrEditor::kGain          ? &editor.gainKnob
                         : c.knob == suFxIrEditor::kAttackCurve ? &editor.attackCurveKnob
                                                                : &editor.releaseCurveKnob;
    // The notice says only that the knob changed and carries no position. The editor reads the
    // position from the knob, so it must be set before the command is sent.
    knob->setValue(c.value);
    EXPECT_TRUE(editor.onCommand(0, c.knob, suGuiwControl::kChanged));
    double got = c.knob == suFxIrEditor::kGain          ? data.gain
                 : c.knob == suFxIrEditor::kAttackCurve ? data.attackCurve
                                                        : data.releaseCurve;
    EXPECT_NEAR(got, c.expected, 1e-12);
    EXPECT_EQ(knob->value(), c.value);  // refreshed from the data, unchanged
  }
}

// A command with 1 as its last argument is a click and flips the flag. The second attack click
// turns that flag off again while the release flag stays on, which shows that the two are
// independent.
TEST_F(IrEditorTest, SwitchClicksToggleTheAdjustFlags) {
  IrUnit u;
  suFxIrEditor& editor = u.editor;
  suFxIrData& data = u.data;
  ASSERT_NO_FATAL_FAILURE(bindWithFile(editor, data));
  ASSERT_TRUE(editor.attackEndField.disabled);
  editor.onCommand(0, suFxIrEditor::kAttackAdjust, 1);
  EXPECT_EQ(data.attackAdjust, 1);
  EXPECT_FALSE(editor.attackEndField.disabled);
  EXPECT_EQ(editor.attackAdjustSwitch.value(), 1);
  editor.onCommand(0, suFxIrEditor::kReleaseAdjust, 1);
  editor.onCommand(0, suFxIrEditor::kAttackAdjust, 1);
  EXPECT_EQ(data.attackAdjust, 0);
  EXPECT_EQ(data.releaseAdjust, 1);
  EXPECT_TRUE(editor.attackEndField.disabled);
  EXPECT_FALSE(editor.releaseCurveKnob.disabled);
  // Press and release notices of the switch change nothing.
  editor.onCommand(0, suFxIrEditor::kReleaseAdjust, 10);
  EXPECT_EQ(data.releaseAdjust, 1);
}

// ---- the file selector ----

TEST_F(IrEditorTest, TheSelectorListsOffThenTheWaveFilesWithTheCurrentMarked) {
  // A subfolder, an upper-case extension and a text file are added, so the four expected rows show
  // that the search goes below the folder, ignores the extension's case and leaves out other
  // files.
  ASSERT_TRUE(CreateDirectoryA((irFolder + "\\more").c_str(), nullptr));
  const std::string nested = irFolder + "\\more\\plate.WAV";
  ASSERT_TRUE(irwave::write(nested, {std::vector<double>(100, 0.015)}, 22050, irwave::kPcm16));
  ASSERT_TRUE(irwave::writeBytes(irFolder + "\\readme.txt", "not an impulse"));

  IrUnit u;
  suFxIrEditor& editor = u.editor;
  ASSERT_TRUE(editor.fillFileList());
  // This refers to the editor's own list, so it also shows the rows after the second fill below.
  const qoChoiceList& items = editor.fileList.choices;
  struct Item {
    std::string label, value;
    int selected;
  };
  std::vector<Item> got;
  for (int i = 0; i < items.count(); ++i) {
    got.push_back({irText(items.labelAt(i)), irText(items.valueAt(i)), (*items.entries.at(i))->selected});
  }
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].label, "OFF");
  EXPECT_EQ(got[0].value, "");
  EXPECT_EQ(got[0].selected, 1);
  // Sorted by path: booth, hall, more\plate.
  EXPECT_EQ(got[1].label, "booth");
  EXPECT_EQ(got[1].value, second);
  EXPECT_EQ(got[2].label, "hall");
  EXPECT_EQ(got[2].value, first);
  EXPECT_EQ(got[3].label, "plate");
  EXPECT_EQ(got[3].value, nested);

  ASSERT_TRUE(editor.chooseFile(second.c_str()));
  editor.fillFileList();
  // With booth chosen, the mark moves from row 0 to row 1. The old mark is checked too, because
  // selectedIndex alone would not reveal a second marked row.
  EXPECT_EQ(items.selectedIndex(), 1);
  EXPECT_EQ((*items.entries.at(0))->selected, 0);
  qoFileAccess().deleteFolder((irFolder + "\\more").c_str());
  DeleteFileA((irFolder + "\\readme.txt").c_str());
}

// Without a root there is nothing to search, yet filling still succeeds, so the user can always
// open the list and pick "OFF".
TEST_F(IrEditorTest, WithoutASoundFolderOnlyOffIsListed) {
  host.root = "";
  IrUnit u;
  suFxIrEditor& editor = u.editor;
  ASSERT_TRUE(editor.fillFileList());
  ASSERT_EQ(editor.fileList.choices.count(), 1);
  EXPECT_EQ(irText(editor.fileList.choices.labelAt(0)), "OFF");
}

TEST_F(IrEditorTest, ChoosingSetsTimesAndOffClearsTheImpulse) {
  IrUnit u;
  suFxIrEditor& editor = u.editor;
  suFxIrData& data = u.data;
  // A gain other than the -12 expected after clearing is set first, so that the later check cannot
  // pass on this value left over.
  data.gain = 6.0;
  ASSERT_TRUE(editor.chooseFile(first.c_str()));
  EXPECT_EQ(irText(data.path), first);
  EXPECT_DOUBLE_EQ(data.attackEnd, data.peakTime());
  EXPECT_DOUBLE_EQ(data.releaseEnd, data.duration());
  EXPECT_GT(data.shapedWave.frameCount, 0);
  // The drop-down list's row 0, "OFF", clears.
  editor.fillFileList();
  // The low word names the control, the high word says a row was chosen, and the last argument is
  // the row. The row is looked up in the list's choices, so the list has to be filled beforehand.
  EXPECT_TRUE(editor.onCommand(0, MAKEWPARAM(suFxIrEditor::kFile, qoDropListChosen), 0));
  EXPECT_EQ(irText(data.path), "");
  EXPECT_EQ(data.shapedWave.frameCount, 0);
  EXPECT_EQ(data.gain, -12.0);
  EXPECT_TRUE(editor.gainKnob.disabled);
  // A click beside every row (-1) chooses nothing.
  editor.chooseFile(first.c_str());
  EXPECT_TRUE(editor.onCommand(0, MAKEWPARAM(suFxIrEditor::kFile, qoDropListChosen), -1));
  EXPECT_EQ(irText(data.path), first);
}

TEST_F(IrEditorTest, AnUnreadableChoiceKeepsImpulsePathAndSettings) {
  // The file begins like a wave file but cannot be read as one, and its extension still gets it
  // into the list.
  const std::string broken = irFolder + "\\broken.wav";
  ASSERT_TRUE(irwave::writeBytes(broken, "RIFF not really a wave file"));

  IrUnit u;
  suFxIrEditor& editor = u.editor;
  suFxIrData& data = u.data;
  ASSERT_NO_FATAL_FAILURE(bindWithFile(editor, data));
  // These settings are moved off what a newly chosen file starts with, so a failed load that reset
  // them would show. A knob at 100 means a gain of 15.
  editor.onCommand(0, suFxIrEditor::kAttackAdjust, 1);
  editor.onCommandText(0, suFxIrEditor::kScaleSemitones, "5");
  editor.gainKnob.setValue(100);
  editor.onCommand(0, suFxIrEditor::kGain, suGuiwControl::kChanged);
  const int frames = data.shapedWave.frameCount;
  const double attackEnd = data.attackEnd;

  // Through the list, as the user picks it.
  editor.fillFileList();
  // The row is searched by path because the sorted position depends on the other files; here
  // broken falls between booth and hall.
  int brokenRow = -1;
  for (int i = 0; i < editor.fileList.choices.count(); ++i) {
    if (irText(editor.fileList.choices.valueAt(i)) == broken) brokenRow = i;
  }
  ASSERT_GE(brokenRow, 0);
  // True means only that the command was handled, not that the file was loaded. The direct
  // chooseFile call below is the one that reports the failure.
  EXPECT_TRUE(editor.onCommand(0, MAKEWPARAM(suFxIrEditor::kFile, qoDropListChosen), brokenRow));
  EXPECT_EQ(irText(data.path), first);
  EXPECT_EQ(data.attackAdjust, 1);
  EXPECT_NEAR(data.scaleSemitones, 5.0, 1e-12);
  EXPECT_NEAR(data.gain, 15.0, 1e-12);
  EXPECT_EQ(data.attackEnd, attackEnd);
  EXPECT_EQ(data.shapedWave.frameCount, frames);
  EXPECT_EQ(irText(editor.fileFace.text()), "hall.wav");
  EXPECT_FALSE(editor.gainKnob.disabled);
  // A file that is gone alike.
  EXPECT_FALSE(editor.chooseFile((irFolder + "\\gone.wav").c_str()));
  EXPECT_EQ(irText(data.path), first);
  DeleteFileA(broken.c_str());
}

// ---- the folder button ----

std::vector<std::string> g_shellFiles;

// Stands in for the shell call and opens nothing. It notes the verb and the file with a space
// between, taking null as empty.
BOOL WINAPI recordShellOpen(SHELLEXECUTEINFOA* info) {
  g_shellFiles.push_back(std::string(info->lpVerb ? info->lpVerb : "") + " " +
                         (info->lpFile ? info->lpFile : ""));
  // The shell reports success with an instance value above 32, so 42 passes for a successful start
  // whichever result the caller looks at.
  info->hInstApp = (HINSTANCE)42;
  return TRUE;
}

// Adds a recorded shell call to the shared fixture. The system table is copied and one entry
// replaced, so other file operations stay real. The table is installed by address and must live
// until TearDown puts the former one back, which happens before the base deletes its folder.
class IrFolderButtonTest : public IrEditorTest {
protected:
  void SetUp() override {
    IrEditorTest::SetUp();
    g_shellFiles.clear();
    api = qoFileAccessSystemApi();
    api.shellExecuteEx = recordShellOpen;
    previousApi = qoFileAccess::installApi(&api);
  }
  void TearDown() override {
    qoFileAccess::installApi(previousApi);
    IrEditorTest::TearDown();
  }
  qoFileAccessApi api;
  const qoFileAccessApi* previousApi = nullptr;
};

TEST_F(IrFolderButtonTest, OpensTheImpulseFolderAndNothingWithoutASoundFolder) {
  suFxIrEditor editor;
  // Enabled even without data.
  EXPECT_FALSE(editor.folderButton.disabled);
  EXPECT_TRUE(editor.onCommand(0, suFxIrEditor::kFolder, 1));
  EXPECT_EQ(g_shellFiles, (std::vector<std::string>{"open " + irFolder}));
  // The press and release notices open nothing.
  editor.onCommand(0, suFxIrEditor::kFolder, 10);
  EXPECT_EQ(g_shellFiles.size(), 1u);

  host.root = "";
  g_shellFiles.clear();
  // The command counts as handled even when there is no folder to open; openFolder itself returns
  // false.
  EXPECT_TRUE(editor.onCommand(0, suFxIrEditor::kFolder, 1));
  EXPECT_FALSE(editor.openFolder());
  EXPECT_TRUE(g_shellFiles.empty());
}

// ---- changes: the unit, the notify window ----

struct Notice {
  void* unit;
  int32_t code;
};

// A window that takes notification 502 as the effect editors do: it reads
// the record and frees it (the receiving window owns it).
class NoticeWin : public qoWin {
public:
  NoticeWin() {
    style = WS_POPUP;
    storedPosition.set(0, 0);
    storedSize.set(10, 10);
    createTopLevel(GetModuleHandleA(nullptr), SW_HIDE);
  }
  ~NoticeWin() override {
    if (hwnd) destroyWindow();
  }
  bool onCommand(WPARAM wParam, LPARAM lParam) override {
    // Other commands go to the base class, since their last argument is no record pointer and must
    // not be read or deleted as one.
    if (LOWORD(wParam) != suNotify502) return qoWin::onCommand(wParam, lParam);
    suNotice502* record = (suNotice502*)lParam;
    notices.push_back({record->pointer, record->code});
    delete record;
    return true;
  }
  // What arrived until now.
  std::vector<Notice> take() {
    // Messages are pumped before the list is taken, so posted notifications are counted. The swap
    // leaves the list empty, and the next call sees only what came later.
    pumpRounds();
    std::vector<Notice> got;
    got.swap(notices);
    return got;
  }
  std::vector<Notice> notices;
};

TEST_F(IrEditorTest, EveryChangeRebuildsTheUnitAndNotifiesItsWindow) {
  NoticeWin box;
  ASSERT_NE(box.hwnd, nullptr);
  suFxConvolution unit;
  unit.setNotifyWindow(box.hwnd);
  // Binding the workstation (none here) binds the editor to the unit.
  unit.setWorkstation(nullptr);
  unit.setChannels(1);
  unit.setFormat(44100.0, 64);
  suFxIrEditor& editor = unit.editor;
  ASSERT_EQ(editor.unit, &unit);
  ASSERT_EQ(editor.irData, &unit.irData);
  ASSERT_EQ(editor.notifyWindow, box.hwnd);
  // Anything posted while the unit was being set up is dropped here, so the next count covers the
  // file choice alone.
  box.take();

  ASSERT_TRUE(editor.chooseFile(first.c_str()));
  std::vector<Notice> notices = box.take();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].unit, &unit);
  EXPECT_EQ(notices[0].code, 10003);
  // The unit now convolves with the chosen impulse: a published bank.
  EXPECT_EQ(unit.irData.publishedRate, 44100.0);
  EXPECT_FALSE(unit.irData.dirty);
  EXPECT_GT(unit.tailFrames(), 0);

  // The gain's change is unforced: with automatic rebuilding it still
  // rebuilds; without it the data stays dirty until the next forced one.
  editor.autoRebuild = false;
  // With rebuilding off, the window is still told once about the gain, although the data stays
  // dirty. The switch click that follows is a forced change and clears the flag.
  editor.gainKnob.setValue(-100);
  editor.onCommand(0, suFxIrEditor::kGain, suGuiwControl::kChanged);
  EXPECT_TRUE(unit.irData.dirty);
  EXPECT_EQ(box.take().size(), 1u);
  editor.onCommand(0, suFxIrEditor::kAttackAdjust, 1);
  EXPECT_FALSE(unit.irData.dirty);
  EXPECT_EQ(box.take().size(), 1u);
}

// ---- the graph ----

int countColour(qoBitmap& b, int x, int y0, int y1, COLORREF c) {
  int n = 0;
  for (int y = y0; y <= y1; ++y) n += b.getPixel(x, y) == c;
  return n;
}

TEST_F(IrEditorTest, GraphWithTheMarkerAtTheLeftEdgeDrawsAVerticalEdge) {
  IrUnit u;
  suFxIrEditor& editor = u.editor;
  suFxIrData& data = u.data;
  editor.setBounds(0, 0, editor.neededWidth(), editor.neededHeight());
  ASSERT_NO_FATAL_FAILURE(bindWithFile(editor, data));
  editor.onCommand(0, suFxIrEditor::kAttackAdjust, 1);
  editor.onCommandText(0, suFxIrEditor::kAttackEnd, "0");
  ASSERT_EQ(data.attackEnd, 0.0);
  int start = -1, end = -1;
  ASSERT_TRUE(data.frameRange(&start, &end));
  ASSERT_EQ(start, 0);
  // A reference to the graph's own bitmap, so the checks after the second command see the redrawn
  // picture.
  qoBitmap& picture = editor.graph.picture;
  ASSERT_EQ(picture.size().width, suFxIrEditor::kGraphWidth);
  ASSERT_EQ(picture.size().height, suFxIrEditor::kGraphHeight);
  const int h = suFxIrEditor::kGraphHeight;
  // Column 0 is the attack's edge from bottom to top, crossed only by the
  // wave's first step: no pixel of it is left in the background.
  const int edge = countColour(picture, 0, 0, h - 1, suFxIrGraph::kEnvelopeColour);
  EXPECT_EQ(edge + countColour(picture, 0, 0, h - 1, suFxIrGraph::kWaveColour), h);
  EXPECT_GE(edge, h / 2);

  // A marker inside: the attack runs from the bottom left to the marker's top.
  editor.onCommandText(0, suFxIrEditor::kAttackEnd, "10");
  data.frameRange(&start, &end);
  // Multiplying first matters in integer arithmetic, since start / end alone would be 0. If 10 ms
  // is frame 441 of 2000, the marker is at 520 * 441 / 2000 = 114.
  const int marker = suFxIrEditor::kGraphWidth * start / end;
  ASSERT_GT(marker, 10);
  // A sloped attack line crosses column 0 in only a few pixels, where the vertical edge before
  // filled at least half of it.
  EXPECT_LT(countColour(picture, 0, 0, h - 1, suFxIrGraph::kEnvelopeColour), h / 2);
  EXPECT_GE(countColour(picture, marker, 0, h - 1, suFxIrGraph::kMarkerColour), h / 2);
}

TEST_F(IrEditorTest, GraphWithoutAnImpulseIsOnlyTheBackground) {
  IrUnit u;
  suFxIrEditor& editor = u.editor;
  editor.setBounds(0, 0, editor.neededWidth(), editor.neededHeight());
  qoBitmap& picture = editor.graph.picture;
  // The corner pixel serves as the reference, so the test asks for one uniform colour without
  // naming it. Steps of 13 and 7 sample the area without reading each pixel.
  const COLORREF background = picture.getPixel(0, 0);
  for (int x = 0; x < suFxIrEditor::kGraphWidth; x += 13) {
    for (int y = 0; y < suFxIrEditor::kGraphHeight; y += 7) {
      ASSERT_EQ(picture.getPixel(x, y), background) << x << "," << y;
    }
  }
}

// ---- through a real window ----

void clickAt(HWND hwnd, int x, int y) {
  // Sent messages are handled before the call returns, but what the controls post in answer still
  // waits, so callers pump afterwards.
  SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// The result is in the coordinates of the control's rectangle. They serve as window coordinates
// below because the editor is placed at 0, 0 of its window.
POINT centreOf(const qoCtrl& c) { return {c.rect.x + c.rect.width / 2, c.rect.y + c.rect.height / 2}; }

TEST_F(IrEditorTest, InAWindowTheUserChoosesAFileTogglesAndTypes) {
  ToolOwner owner;
  ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  IrUnit u;
  suFxIrEditor& editor = u.editor;
  suFxIrData& data = u.data;
  ControlTool tool(editor.neededWidth(), editor.neededHeight());
  editor.setOwner(&tool.colours);
  editor.setBounds(0, 0, editor.neededWidth(), editor.neededHeight());
  NoticeWin notices;
  u.unit.setNotifyWindow(notices.hwnd);
  tool.controls.add(&editor);
  ASSERT_TRUE(tool.open(owner));
  pumpRounds();

  // A press on the face opens the list with "OFF" marked; its rows come
  // back as the list's notification.
  POINT face = centreOf(editor.fileFace);
  clickAt(tool.hwnd, face.x, face.y);
  pumpRounds();
  ASSERT_NE(editor.fileList.hwnd, nullptr);
  EXPECT_EQ(editor.fileList.markedRow, 0);
  // The list window is closed and the choice is posted by hand. The choices stay in the list
  // object without its window, so the row can still be searched.
  editor.fileList.destroyWindow();
  int hallRow = -1;
  for (int i = 0; i < editor.fileList.choices.count(); ++i) {
    if (irText(editor.fileList.choices.valueAt(i)) == first) hallRow = i;
  }
  ASSERT_GT(hallRow, 0);
  tool.postCommand(MAKEWPARAM(suFxIrEditor::kFile, qoDropListChosen), hallRow);
  pumpRounds();
  EXPECT_EQ(irText(data.path), first);
  EXPECT_EQ(notices.take().size(), 1u);

  // The release adjust switch.
  POINT sw = centreOf(editor.releaseAdjustSwitch);
  // This click has to come before the one on the release end field, which is enabled only once the
  // flag is on.
  clickAt(tool.hwnd, sw.x, sw.y);
  pumpRounds();
  EXPECT_EQ(data.releaseAdjust, 1);
  EXPECT_FALSE(editor.releaseEndField.disabled);

  // The release end field opens the window's editor; Enter commits.
  POINT field = centreOf(editor.releaseEndField);
  clickAt(tool.hwnd, field.x, field.y);
  pumpRounds();
  ASSERT_NE(tool.editor.hwnd, nullptr);
  // tool.editor is the window's text box, not the impulse editor under test. Its "20" is in
  // milliseconds and arrives in the data as 0.020 seconds.
  SetWindowTextA(tool.editor.hwnd, "20");
  tool.endTextEdit();
  pumpRounds();
  EXPECT_NEAR(data.releaseEnd, 0.020, 1e-12);
  EXPECT_EQ(irText(editor.releaseEndField.text()), "20.00");
  EXPECT_EQ(notices.take().size(), 2u);  // the switch and the field

  // The graph follows a drag and reports it; the editor takes no action.
  tool.arrived.clear();
  POINT g = centreOf(editor.graph);
  SendMessageA(tool.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(g.x, g.y));
  SendMessageA(tool.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(g.x + 5, g.y));
  SendMessageA(tool.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(g.x + 5, g.y));
  pumpRounds();
  // Each move the window hands on is reported (the capture may add some),
  // then the release once.
  ASSERT_GE(tool.arrived.size(), 2u);
  // Writing the bound as i + 1 leaves out the last entry, the release, without subtracting from an
  // unsigned size.
  for (size_t i = 0; i + 1 < tool.arrived.size(); ++i) {
    EXPECT_EQ(tool.arrived[i], (Posts::value_type(suFxIrEditor::kGraph, suFxIrGraph::kDragged)));
  }
  EXPECT_EQ(tool.arrived.back(), (Posts::value_type(suFxIrEditor::kGraph, suFxIrGraph::kReleased)));
  EXPECT_FALSE(editor.graph.pressed);
  EXPECT_TRUE(notices.take().empty());

  // "ﾌｫﾙﾀﾞ" asks the shell to open the impulse folder.
  g_shellFiles.clear();
  // The replaced table is local, so the former one is put back within this scope. That happens
  // only after pumping, because the click's command is still on its way when clickAt returns.
  qoFileAccessApi api = qoFileAccessSystemApi();
  api.shellExecuteEx = recordShellOpen;
  const qoFileAccessApi* previousApi = qoFileAccess::installApi(&api);
  POINT folder = centreOf(editor.folderButton);
  clickAt(tool.hwnd, folder.x, folder.y);
  pumpRounds();
  qoFileAccess::installApi(previousApi);
  EXPECT_EQ(g_shellFiles, (std::vector<std::string>{"open " + irFolder}));

  // The tool holds a pointer to an editor that lives inside u, so the pointer is removed before
  // the windows are destroyed.
  tool.controls.clear();
  tool.destroyWindow();
  owner.destroyWindow();
  // A last pump lets the window receive and free any record still waiting, since only its command
  // handler deletes them.
  notices.take();
}

}  // namespace
