// The ambience editor through its real window over a player of a started
// workstation: the first point selected on open, points added, duplicated
// and deleted by the button bar, typed corrections, filters and room
// values, the preset list, saving and loading presets through the file
// dialog's answerer and the codec, unreadable presets, the longest delay
// and the queue that applies a load or a rebuild between blocks.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../../base/core/qoTestClock.h"
#include "../../engine/suWsTestKit.h"
#include "guiWinTool.h"
#include "muiMain.h"
#include "qoChoiceList.h"
#include "qoCtrlType16.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "qoWinDeleteQueue.h"
#include "qoWinDropList.h"
#include "suAmbience.h"
#include "suFileWriter.h"
#include "suGuiwAmbience.h"
#include "suGuiwRoomPointList.h"
#include "suGuiwRoomView.h"
#include "suOutputPoint.h"
#include "suRoomParams.h"
#include "suVqsInst.h"
#include "suWs.h"
#include "../suListWindowOwner.h"

namespace ambedit {

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

void pump() {
  for (int round = 0; round < 5; ++round) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

using Owner = suListWindowTest::Owner;

// The controller: the sound folder the presets live under, and a count of
// the score's modified marks.
class Host : public muiMain {
public:
  Host() { before = install(this); }
  ~Host() override { install(before); }
  qoStr soundRootFolder() override { return root.c_str(); }
  qoWin* mainWindow() override { return main; }
  bool markModified() override {
    ++marks;
    return true;
  }
  bool refreshPanels() override {
    ++panelRefreshes;
    return true;
  }
  std::string root;
  qoWin* main = nullptr;
  int marks = 0;
  int panelRefreshes = 0;
  muiMain* before = nullptr;
};

struct Recorded {
  std::vector<std::string> boxes;
  std::vector<std::string> suggested;  // the save dialog's file and folder
  std::string savePath;               // empty: the dialog is cancelled
};
Recorded& recorded() {
  static Recorded r;
  return r;
}
int recordBox(HWND__*, const char* text, const char*, unsigned) {
  recorded().boxes.push_back(text);
  return IDOK;
}
BOOL WINAPI answerSave(OPENFILENAMEA* ofn) {
  recorded().suggested.push_back(std::string(ofn->lpstrFile) + " | " +
                                 (ofn->lpstrInitialDir ? ofn->lpstrInitialDir : ""));
  if (recorded().savePath.empty()) return FALSE;
  lstrcpynA(ofn->lpstrFile, recorded().savePath.c_str(), ofn->nMaxFile);
  ofn->nFilterIndex = 1;
  return TRUE;
}

class AmbienceTest : public ::testing::Test {
protected:
  void SetUp() override {
    qoWinDeleteQueue::create();
    previousBox = qoMessageBoxInstall(&recordBox);
    api = qoFileAccessSystemApi();
    api.getSaveFileName = answerSave;
    previousApi = qoFileAccess::installApi(&api);
    recorded() = Recorded();
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    host.root = std::string(temp) + "amb editor " + std::to_string(GetCurrentProcessId());
    presets = host.root + "\\prs\\amb";
    files.deleteFolder(host.root.c_str());
    host.main = &owner;
    ws.startUp(0);
    ws.setOutputFormat(44100.0, kFrames, kFrames);
    // As the workstation formats a joining player's room.
    player.ambience.setFormat(44100.0, kFrames);
  }
  void TearDown() override {
    qoTestClock::advance(5000);
    if (editor) {
      if (editor->hwnd) editor->destroyWindow();
      pump();
      editor.reset();
    }
    pump();
    files.deleteFolder(host.root.c_str());
    qoFileAccess::installApi(previousApi);
    qoMessageBoxInstall(previousBox);
    qoWinDeleteQueue::destroy();
  }

  void open() {
    editor.reset(new suGuiwAmbience());
    editor->deleteOnDestroy = false;  // the test owns it
    ASSERT_TRUE(editor->attach(&ws, &player, "Piano"));
    ASSERT_TRUE(editor->open(owner));
    pump();
    host.marks = 0;
  }
  void at(UINT message, WPARAM keys, int x, int y) {
    POINT p{x, y};
    ClientToScreen(editor->hwnd, &p);
    SetCursorPos(p.x, p.y);
    SendMessageA(editor->hwnd, message, keys, MAKELPARAM(x, y));
  }
  void press(int x, int y) {
    at(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    at(WM_LBUTTONUP, 0, x, y);
    pump();
  }
  void click(qoCtrl& control) { press(control.rect.x + control.rect.width / 2, control.rect.y + control.rect.height / 2); }
  void clickButton(int id) {
    qoCtrl* button = editor->buttonBar().elementById(id);
    ASSERT_NE(button, nullptr);
    click(*button);
  }
  // Selection from nothing: the heading first, then the row's name.
  void pressRow(int row) {
    suGuiwRoomPointList& list = editor->pointList();
    press(list.rect.x + 60, list.rect.y + list.headerHeight / 2);
    if (row < 0) return;
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(list.cellRectById(x, y, w, h, row, suGuiwRoomPointList::kNameColumn));
    press(x + w / 2, y + h / 2);
  }
  // A press on the field opens the editor; Enter commits the text.
  void type(qoCtrl& field, const char* text) {
    click(field);
    ASSERT_NE(editor->editor.hwnd, nullptr) << "no editor over the field";
    SetWindowTextA(editor->editor.hwnd, text);
    SendMessageA(editor->editor.hwnd, WM_KEYDOWN, VK_RETURN, 0);
    pump();
  }
  qoCtrl& roomField(int id) {
    for (int i = 0; i < 7; ++i)
      if (editor->roomFields[i].id() == id) return editor->roomFields[i];
    return editor->roomFields[0];
  }
  // The preset list as the field's drop-down fills it, and an entry chosen
  // as the drop-down reports it.
  std::vector<std::string> presetEntries(std::vector<bool>* marked = nullptr) {
    qoChoiceList& list = editor->presetList().choices;
    editor->fillPresetList(list);
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i) {
      out.push_back(str(list.labelAt(i)));
      if (marked) marked->push_back(list.entries.get(i)->selected != 0);
    }
    return out;
  }
  void choosePreset(const std::string& label) {
    qoChoiceList& list = editor->presetList().choices;
    editor->fillPresetList(list);
    int index = -1;
    for (int i = 0; i < list.count(); ++i)
      if (str(list.labelAt(i)) == label) index = i;
    ASSERT_GE(index, 0) << label;
    SendMessageA(editor->hwnd, WM_COMMAND, MAKEWPARAM(suGuiwAmbience::kPresetId, qoDropListChosen), index);
    pump();
  }
  bool save(const std::string& title) {
    files.createFolderPath(presets.c_str());
    recorded().savePath = presets + "\\" + title + ".prs";
    const size_t before = recorded().suggested.size();
    click(editor->saveButton);
    return recorded().suggested.size() > before;
  }
  void block() {
    qoTestClock::advance(1);
    ws.render(nullptr, kFrames, 7, position);
    position += kFrames;
  }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (int i = 0; i < player.ambience.points.count(); ++i) out.push_back(str(player.ambience.points.at(i)->name));
    return out;
  }
  suOutputPoint* point(int i) { return player.ambience.points.at(i); }

  static constexpr int kFrames = 32;
  qoTestClock clock{300000};
  Host host;
  Owner owner;
  suWs ws;
  suVqsInst player;
  std::unique_ptr<suGuiwAmbience> editor;
  qoFileAccess files;
  qoFileAccessApi api{};
  const qoFileAccessApi* previousApi = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  std::string presets;
  int position = 0;
};

TEST_F(AmbienceTest, OpeningSelectsTheFirstPointOrLeavesThePointControlsEmpty) {
  open();
  EXPECT_EQ(str(editor->title), "ｱﾝﾋﾞｴﾝﾄ - Piano");
  EXPECT_EQ(editor->pointList().selection(), 0);
  EXPECT_EQ(editor->roomView().selectedPoint(), point(0));
  EXPECT_EQ(editor->selectedPoint(), point(0));
  EXPECT_EQ(str(editor->gainField.text()), "0.00");
  EXPECT_EQ(str(editor->lowPassField.text()), "1000");
  EXPECT_EQ(str(editor->highPassField.text()), "500");
  EXPECT_EQ(str(editor->roomFields[1].text()), "20.00");  // the space radius
  EXPECT_EQ(str(editor->presetField.text()), "default");
  EXPECT_EQ(editor->drySlider.value(), 200);
  EXPECT_EQ(editor->reverbSlider.value(), 100);
  EXPECT_FALSE(editor->gainField.disabled);
  // The filters start off: their frequency controls stay disabled.
  EXPECT_TRUE(editor->highPassField.disabled);
  EXPECT_TRUE(editor->lowPassSlider.disabled);

  editor->destroyWindow();
  pump();
  player.ambience.reset();  // no points
  open();
  EXPECT_EQ(editor->selectedPoint(), nullptr);
  qoCtrl* fields[] = {&editor->distanceField, &editor->gainField, &editor->lowPassField, &editor->highPassField};
  for (qoCtrl* field : fields) {
    EXPECT_EQ(str(field->text()), "");
    EXPECT_TRUE(field->disabled);
  }
  EXPECT_EQ(editor->gainSlider.value(), 0);
  EXPECT_TRUE(editor->gainSlider.disabled);
  EXPECT_TRUE(editor->buttonBar().elementById(suGuiwAmbience::kDuplicateId)->disabled);
  EXPECT_TRUE(editor->buttonBar().elementById(suGuiwAmbience::kDeleteId)->disabled);
  EXPECT_FALSE(editor->buttonBar().elementById(suGuiwAmbience::kAddId)->disabled);
}

// Each button of the bar by selection: the names afterwards, the point
// selected, the score marked, the live ambience's enabled set rebuilt.
TEST_F(AmbienceTest, AddDuplicateAndDeleteFollowTheSelection) {
  const struct {
    const char* label;
    int selected;  // -1: none
    int button;
    std::vector<std::string> after;
    int selectedAfter;  // -1: none
  } cases[] = {
      {"add after the first", 0, suGuiwAmbience::kAddId, {"L", "01", "R"}, 1},
      {"add with the last selected appends", 1, suGuiwAmbience::kAddId, {"L", "R", "01"}, 2},
      {"add without a selection appends", -1, suGuiwAmbience::kAddId, {"L", "R", "01"}, 2},
      {"duplicate copies the name", 0, suGuiwAmbience::kDuplicateId, {"L", "L", "R"}, 1},
      {"delete the first leaves none", 0, suGuiwAmbience::kDeleteId, {"R"}, -1},
      {"delete the second selects the first", 1, suGuiwAmbience::kDeleteId, {"L"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    player.ambience.resetToDefault();
    player.ambience.setFormat(44100.0, kFrames);
    point(0)->setLevel(0.5);
    point(0)->position.x = -7.0;
    open();
    pressRow(c.selected);
    EXPECT_EQ(editor->pointList().selection(), c.selected);
    host.marks = 0;
    clickButton(c.button);
    EXPECT_EQ(names(), c.after);
    EXPECT_EQ(editor->pointList().selection(), c.selectedAfter);
    EXPECT_EQ(editor->roomView().selectedPoint(), c.selectedAfter < 0 ? nullptr : point(c.selectedAfter));
    EXPECT_GE(host.marks, 1);
    // Output is idle: the queued rebuild has run.
    EXPECT_EQ(player.ambience.enabledPoints.count(), (int)c.after.size());
    if (c.button == suGuiwAmbience::kAddId) {
      suOutputPoint* added = point(c.selectedAfter);
      EXPECT_DOUBLE_EQ(added->position.x, 0.0);
      EXPECT_DOUBLE_EQ(added->position.y, -10.0);  // half the space radius in front
      EXPECT_DOUBLE_EQ(added->level, 0.0);
    }
    if (c.button == suGuiwAmbience::kDuplicateId) {
      EXPECT_DOUBLE_EQ(point(1)->level, 0.5);
      EXPECT_DOUBLE_EQ(point(1)->position.x, -7.0);
      EXPECT_NE(point(1), point(0));
    }
    editor->destroyWindow();
    pump();
  }
}

// Typed point values: what the model stores, what the field shows and
// where the slider stands.
TEST_F(AmbienceTest, TypedPointValuesAreStoredShownAndSlid) {
  enum Field { Distance, Gain, HighPass, LowPass };
  const struct {
    const char* label;
    Field field;
    double width;  // 距離補正幅
    bool filterOn;
    const char* text;
    double stored;
    const char* shown;
    int slider;
  } cases[] = {
      {"gain 3 dB", Gain, 20, false, "3", 0.25, "3.00", 50},
      {"gain 20 dB is clamped", Gain, 20, false, "20", 1.0, "12.00", 200},
      {"gain text that is no number", Gain, 20, false, "abc", 0.0, "0.00", 0},
      // strtod would read these as numbers the clamps let through.
      {"gain typed as nan", Gain, 20, false, "nan", 0.0, "0.00", 0},
      {"distance typed as -inf", Distance, 20, false, "-inf", 0.0, "0.00", 0},
      {"distance 5 m of 20", Distance, 20, false, "5", 0.25, "5.00", 50},
      {"distance -30 m of 20 is clamped", Distance, 20, false, "-30", -1.0, "-20.00", -200},
      {"distance with no correction width", Distance, 0, false, "5", 0.0, "0.00", 0},
      {"high-pass 5000 Hz is clamped", HighPass, 20, true, "5000", 2000.0, "2000", 200},
      {"low-pass 10 Hz", LowPass, 20, true, "10", 10.0, "10", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    player.ambience.resetToDefault();
    player.ambience.room.setExtraDistance(c.width);
    point(0)->filter1On = c.filterOn;
    point(0)->filter2On = c.filterOn;
    open();
    qoCtrl* fields[] = {&editor->distanceField, &editor->gainField, &editor->highPassField, &editor->lowPassField};
    suGuiwSlider* sliders[] = {&editor->distanceSlider, &editor->gainSlider, &editor->highPassSlider,
                               &editor->lowPassSlider};
    type(*fields[c.field], c.text);
    const double stored[] = {point(0)->spread, point(0)->level, point(0)->cutoff1, point(0)->cutoff2};
    EXPECT_DOUBLE_EQ(stored[c.field], c.stored);
    EXPECT_EQ(str(fields[c.field]->text()), c.shown);
    EXPECT_EQ(sliders[c.field]->value(), c.slider);
    EXPECT_EQ(host.marks, 1);
    editor->destroyWindow();
    pump();
  }
}

// The filter switch enables its frequency controls; a dragged level slider
// sets the level and marks the score once, at the release.
TEST_F(AmbienceTest, FilterSwitchAndLevelSlider) {
  open();
  EXPECT_TRUE(editor->highPassField.disabled);
  click(editor->highPassSwitch);
  EXPECT_TRUE(point(0)->filter1On);
  EXPECT_EQ(editor->highPassSwitch.value(), 1);
  EXPECT_FALSE(editor->highPassField.disabled);
  EXPECT_FALSE(editor->highPassSlider.disabled);
  EXPECT_EQ(host.marks, 1);

  host.marks = 0;
  qoCtrl& slider = editor->wetSlider;
  const int y = slider.rect.y + slider.rect.height / 2;
  at(WM_LBUTTONDOWN, MK_LBUTTON, slider.rect.x + slider.rect.width / 2, y);
  at(WM_MOUSEMOVE, MK_LBUTTON, slider.rect.x - 40, y);
  pump();
  EXPECT_DOUBLE_EQ(player.ambience.level2, 0.0);
  EXPECT_EQ(host.marks, 0);
  at(WM_LBUTTONUP, 0, slider.rect.x - 40, y);
  pump();
  EXPECT_EQ(editor->wetSlider.value(), 0);
  EXPECT_EQ(host.marks, 1);

  host.marks = 0;
  click(editor->ambienceSwitch);
  EXPECT_EQ(player.channel.ambienceOn, 1);
  EXPECT_EQ(editor->ambienceSwitch.value(), 1);
  EXPECT_EQ(host.marks, 1);
  EXPECT_EQ(host.panelRefreshes, 1);
}

// The plan and the list select together; the list's name edit and switch
// and the plan's drag reach the model and mark the score.
TEST_F(AmbienceTest, PlanAndListStayInStep) {
  open();
  suGuiwRoomView& view = editor->roomView();
  // "R" of the default room in a 400 x 200 plan, hovered first as the
  // pointer comes to it.
  at(WM_MOUSEMOVE, 0, view.rect.x + 335, view.rect.y + 162);
  press(view.rect.x + 335, view.rect.y + 162);
  EXPECT_EQ(view.selectedPoint(), point(1));
  EXPECT_EQ(editor->pointList().selection(), 1);
  EXPECT_EQ(editor->selectedPoint(), point(1));

  pressRow(0);
  EXPECT_EQ(view.selectedPoint(), point(0));

  // Name and switch of the selected row.
  host.marks = 0;
  suGuiwRoomPointList& list = editor->pointList();
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(list.cellRectById(x, y, w, h, 0, suGuiwRoomPointList::kNameColumn));
  press(x + w / 2, y + h / 2);
  ASSERT_NE(editor->editor.hwnd, nullptr);
  SetWindowTextA(editor->editor.hwnd, "front");
  SendMessageA(editor->editor.hwnd, WM_KEYDOWN, VK_RETURN, 0);
  pump();
  EXPECT_EQ(names(), (std::vector<std::string>{"front", "R"}));
  EXPECT_EQ(host.marks, 1);
  ASSERT_TRUE(list.cellRectById(x, y, w, h, 0, suGuiwRoomPointList::kEnabledColumn));
  press(x + w / 2, y + h / 2);
  EXPECT_FALSE(point(0)->enabled);
  EXPECT_EQ(player.ambience.enabledPoints.count(), 1);
  EXPECT_EQ(host.marks, 2);

  // A drag of "R" to the left: moved, marked once at the end.
  host.marks = 0;
  at(WM_MOUSEMOVE, 0, view.rect.x + 335, view.rect.y + 162);
  at(WM_LBUTTONDOWN, MK_LBUTTON, view.rect.x + 335, view.rect.y + 162);
  at(WM_MOUSEMOVE, MK_LBUTTON, view.rect.x + 290, view.rect.y + 162);
  at(WM_LBUTTONUP, 0, view.rect.x + 290, view.rect.y + 162);
  pump();
  EXPECT_EQ(editor->selectedPoint(), point(1));
  EXPECT_DOUBLE_EQ(point(1)->position.x, 10.0);  // 45 pixels at 9 per metre
  EXPECT_EQ(host.marks, 1);
}

// With the default room the longest delay is 40 / 340 s; a wider distance
// correction only recomputes the points, so their delays stay limited to
// it until the radius (or the speed) is committed: 120 / 340 s.
TEST_F(AmbienceTest, LongestDelayFollowsOnlyRadiusOrSpeed) {
  open();
  suRoomParams& room = player.ambience.room;
  EXPECT_DOUBLE_EQ(room.maxDelay, 40.0 / 340.0);
  type(editor->distanceField, "20");  // full correction: 20 m
  EXPECT_DOUBLE_EQ(point(0)->spread, 1.0);
  type(roomField(suGuiwAmbience::kCorrectionWidthId), "100");
  EXPECT_DOUBLE_EQ(room.extraDistance, 100.0);
  EXPECT_DOUBLE_EQ(room.maxDelay, 40.0 / 340.0);
  EXPECT_DOUBLE_EQ(point(0)->delayLeft, 40.0 / 340.0);
  EXPECT_EQ(str(editor->distanceField.text()), "100.00");

  type(roomField(suGuiwAmbience::kRadiusId), "20");
  EXPECT_DOUBLE_EQ(room.maxDelay, 120.0 / 340.0);
  EXPECT_GT(point(0)->delayLeft, 100.0 / 340.0);
  EXPECT_LT(point(0)->delayLeft, 120.0 / 340.0);

  type(roomField(suGuiwAmbience::kSpeedId), "100");
  EXPECT_DOUBLE_EQ(room.maxDelay, 120.0 / 100.0);
}

// Room values typed into the right column reach the room through its
// setters.
TEST_F(AmbienceTest, TypedRoomValues) {
  const struct {
    int id;
    const char* text;
    double suRoomParams::*field;
    double stored;
    const char* shown;
  } cases[] = {
      {suGuiwAmbience::kStereoWidthId, "0", &suRoomParams::earSpacing, 0.01, "0.01"},
      {suGuiwAmbience::kGridSpacingId, "0.1", &suRoomParams::extraValueA, 0.5, "0.50"},
      {suGuiwAmbience::kReferenceVolumeId, "3", &suRoomParams::referenceLevel, 0.0, "0.00"},
      {suGuiwAmbience::kReferencePositionId, "7.5", &suRoomParams::referenceDistance, 7.5, "7.50"},
      {suGuiwAmbience::kSpeedId, "5000", &suRoomParams::speedOfSound, 3400.0, "3400.00"},
      {suGuiwAmbience::kSpeedId, "nan", &suRoomParams::speedOfSound, 100.0, "100.00"},
      {suGuiwAmbience::kRadiusId, "nan", &suRoomParams::radius, 1.0, "1.00"},
  };
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    host.marks = 0;
    type(roomField(c.id), c.text);
    EXPECT_DOUBLE_EQ(player.ambience.room.*c.field, c.stored);
    EXPECT_EQ(str(roomField(c.id).text()), c.shown);
    EXPECT_EQ(host.marks, 1);
  }
}

TEST_F(AmbienceTest, PresetListAndSavingUnderANewName) {
  open();
  // Without a sound folder there is no list and no saving.
  const std::string root = host.root;
  host.root.clear();
  EXPECT_TRUE(presetEntries().empty());
  host.root = root;
  std::vector<bool> marked;
  EXPECT_EQ(presetEntries(&marked), std::vector<std::string>{"default"});
  EXPECT_EQ(marked, std::vector<bool>{true});

  ASSERT_TRUE(save("hall"));
  ASSERT_EQ(recorded().suggested.size(), 1u);
  EXPECT_EQ(recorded().suggested[0], presets + "\\new | ");
  EXPECT_EQ(str(player.ambience.name), "hall");
  EXPECT_EQ(str(editor->presetField.text()), "hall");
  EXPECT_EQ(host.marks, 0) << "saving does not mark the score";
  marked.clear();
  EXPECT_EQ(presetEntries(&marked), (std::vector<std::string>{"default", "hall"}));
  EXPECT_EQ(marked, (std::vector<bool>{false, true}));

  // Saving again suggests the preset's own name.
  ASSERT_TRUE(save("room2"));
  EXPECT_EQ(recorded().suggested[1], presets + "\\hall | ");

  // The field's drop-down, its first row chosen with the mouse: the reset,
  // which checks "default" again.
  click(editor->presetField);
  qoWinDropList& drop = editor->presetList();
  ASSERT_NE(drop.hwnd, nullptr);
  ASSERT_EQ(drop.choices.count(), 3);
  EXPECT_EQ(drop.choices.selectedIndex(), 2);  // "room2"
  const LPARAM firstRow = MAKELPARAM(5, 1 + drop.rowHeight / 2);
  SendMessageA(drop.hwnd, WM_MOUSEMOVE, 0, firstRow);
  SendMessageA(drop.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, firstRow);
  pump();
  EXPECT_EQ(drop.hwnd, nullptr);
  EXPECT_EQ(str(player.ambience.name), "default");
  marked.clear();
  presetEntries(&marked);
  EXPECT_TRUE(marked[0]);
  EXPECT_EQ(host.marks, 1);
}

TEST_F(AmbienceTest, SavingAsDefaultIsRefused) {
  open();
  ASSERT_TRUE(save("default"));
  ASSERT_EQ(recorded().boxes.size(), 1u);
  EXPECT_EQ(recorded().boxes[0], "default への保存は出来ません。別の名前で保存してください。");
  EXPECT_FALSE(files.exists((presets + "\\default.prs").c_str()));
  // Cancelled: nothing written, nothing shown.
  recorded().savePath.clear();
  click(editor->saveButton);
  EXPECT_EQ(recorded().boxes.size(), 1u);
}

// Everything the preset holds comes back: levels, points with their
// corrections and filters, the room.
TEST_F(AmbienceTest, SaveThenLoadRestoresTheAmbience) {
  suAmbience& amb = player.ambience;
  amb.setLevel1(0.25);
  amb.setLevel2(0.75);
  amb.setLevel3(0.125);
  amb.room.setEarSpacing(2.5);
  amb.room.setRoomRadius(30.0);
  amb.room.setSpeedOfSound(300.0);
  amb.room.setExtraValueA(6.0);
  amb.room.setReferenceLevel(-3.0);
  amb.room.setReferenceDistance(4.0);
  amb.room.setExtraDistance(15.0);
  point(0)->setSpread(-0.5);
  point(0)->setLevel(0.25);
  point(0)->setCutoff1(700.0);
  point(0)->filter1On = true;
  point(1)->setCutoff2(1500.0);
  point(1)->filter2On = true;
  point(1)->enabled = false;
  point(1)->name = "rear";
  point(1)->position.y = -12.0;
  std::unique_ptr<suAmbience> before(amb.clone());
  open();
  ASSERT_TRUE(save("wide"));
  choosePreset("default");
  ASSERT_EQ(names(), (std::vector<std::string>{"L", "R"}));
  EXPECT_DOUBLE_EQ(amb.level1, 1.0);

  choosePreset("wide");
  EXPECT_TRUE(recorded().boxes.empty());
  EXPECT_EQ(str(amb.name), "wide");
  EXPECT_DOUBLE_EQ(amb.level1, 0.25);
  EXPECT_DOUBLE_EQ(amb.level2, 0.75);
  EXPECT_DOUBLE_EQ(amb.level3, 0.125);
  const double suRoomParams::*roomValues[] = {&suRoomParams::earSpacing,     &suRoomParams::radius,
                                              &suRoomParams::speedOfSound,   &suRoomParams::extraValueA,
                                              &suRoomParams::referenceLevel, &suRoomParams::referenceDistance,
                                              &suRoomParams::extraDistance};
  for (auto value : roomValues) EXPECT_DOUBLE_EQ(amb.room.*value, before->room.*value);
  ASSERT_EQ(amb.points.count(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const suOutputPoint& a = *amb.points.at(i);
    const suOutputPoint& b = *before->points.at(i);
    EXPECT_EQ(str(a.name), str(b.name));
    EXPECT_EQ(a.enabled, b.enabled);
    EXPECT_DOUBLE_EQ(a.position.x, b.position.x);
    EXPECT_DOUBLE_EQ(a.position.y, b.position.y);
    EXPECT_DOUBLE_EQ(a.spread, b.spread);
    EXPECT_DOUBLE_EQ(a.level, b.level);
    EXPECT_DOUBLE_EQ(a.cutoff1, b.cutoff1);
    EXPECT_EQ(a.filter1On, b.filter1On);
    EXPECT_DOUBLE_EQ(a.cutoff2, b.cutoff2);
    EXPECT_EQ(a.filter2On, b.filter2On);
  }
  // The live ambience still renders: blocks and delay lines for its
  // format, only the enabled point in the enabled set.
  EXPECT_EQ(amb.blockFrames, kFrames);
  EXPECT_DOUBLE_EQ(amb.sampleRate, 44100.0);
  EXPECT_EQ(amb.enabledPoints.count(), 1);
  // The window rebound the new content.
  EXPECT_EQ(editor->selectedPoint(), point(0));
  EXPECT_EQ(str(editor->gainField.text()), "3.00");
  EXPECT_EQ(editor->drySlider.value(), 50);
  EXPECT_EQ(str(editor->roomFields[1].text()), "30.00");
}

// A file the codec refuses shows the read-error box with its code and path
// and leaves the live ambience as it was.
TEST_F(AmbienceTest, UnreadablePresetsLeaveTheLiveAmbience) {
  open();
  ASSERT_TRUE(save("good"));
  std::ifstream in(presets + "\\good.prs", std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  ASSERT_GT(good.size(), 20u);
  const size_t version = std::string("QOSU-PRS-AMB").size() + 1;
  std::string magic = good, newer = good, truncated = good.substr(0, good.size() / 2);
  magic[0] = 'X';
  newer[version] = 1;
  const struct {
    const char* title;
    std::string bytes;
    int code;
  } cases[] = {{"magic", magic, 9}, {"newer", newer, 11}, {"truncated", truncated, -1}};
  player.ambience.setLevel1(0.5);
  point(0)->name = "kept";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const std::string path = presets + "\\" + c.title + ".prs";
    std::ofstream(path, std::ios::binary) << c.bytes;
    recorded().boxes.clear();
    host.marks = 0;
    choosePreset(c.title);
    ASSERT_EQ(recorded().boxes.size(), 1u);
    const std::string box = recorded().boxes[0];
    const std::string head = "ファイルの読み込みに失敗しました。(ERR:";
    EXPECT_EQ(box.substr(0, head.size()), head);
    if (c.code >= 0) { EXPECT_EQ(box, head + std::to_string(c.code) + ")\n\n" + path); }
    EXPECT_NE(box.find(path), std::string::npos);
    EXPECT_EQ(str(player.ambience.name), "good");
    EXPECT_DOUBLE_EQ(player.ambience.level1, 0.5);
    EXPECT_EQ(names(), (std::vector<std::string>{"kept", "R"}));
    EXPECT_EQ(host.marks, 0);
  }
}

// While blocks are rendered, a load and a rebuild wait for the next block;
// the window follows when the workstation posts back.
TEST_F(AmbienceTest, LoadAndRebuildWaitForTheNextBlock) {
  open();
  block();  // output runs: posted commands wait for the next block
  player.ambience.setLevel2(0.5);
  choosePreset("default");
  EXPECT_DOUBLE_EQ(player.ambience.level2, 0.5) << "replaced before a block";
  EXPECT_EQ(host.marks, 1);
  block();
  pump();
  EXPECT_DOUBLE_EQ(player.ambience.level2, 1.0);
  EXPECT_EQ(editor->wetSlider.value(), 200);
  EXPECT_EQ(editor->selectedPoint(), point(0));

  // A deleted point stays readable by the render until the rebuild has
  // dropped it from the enabled set.
  pressRow(1);
  suOutputPoint* doomed = point(1);
  clickButton(suGuiwAmbience::kDeleteId);
  EXPECT_EQ(names(), std::vector<std::string>{"L"});
  EXPECT_EQ(player.ambience.enabledPoints.count(), 2);
  EXPECT_EQ(player.ambience.enabledPoints.get(1), doomed);
  block();
  EXPECT_EQ(player.ambience.enabledPoints.count(), 1);
}

// A preset whose grid spacing is 0 (the file's value, not the editor's)
// is drawn at once.
TEST_F(AmbienceTest, PresetWithNoGridSpacingDraws) {
  files.createFolderPath(presets.c_str());
  suAmbience flat;
  flat.resetToDefault();
  flat.room.extraValueA = 0.0;
  suFileWriter writer;
  ASSERT_EQ(writer.writeAmbiencePreset((presets + "\\flat.prs").c_str(), flat), 0);
  open();
  choosePreset("flat");
  EXPECT_EQ(str(player.ambience.name), "flat");
  // The codec keeps the spacing at its least, so the plan's circles end.
  EXPECT_DOUBLE_EQ(player.ambience.room.extraValueA, 0.5);
  EXPECT_EQ(str(editor->roomFields[2].text()), "0.50");
  RedrawWindow(editor->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  pump();
  EXPECT_TRUE(recorded().boxes.empty());
}

// A point that notes a thread other than the test's making delay lines
// for it or tuning it, and whether its settings changed while it was tuned.
class ThreadWatchedPoint : public suOutputPoint {
public:
  ThreadWatchedPoint(const qoStr& name, double x) : suOutputPoint(name, x, -2.0, 1.0), owner(std::this_thread::get_id()) {}
  bool setFormat(double rate, double capacity) override {
    if (std::this_thread::get_id() != owner) formattedElsewhere = true;
    return suOutputPoint::setFormat(rate, capacity);
  }
  bool tuneFrom(const suOutputPoint& tuned) override {
    if (std::this_thread::get_id() != owner) ++tunedElsewhere;
    return suOutputPoint::tuneFrom(tuned);
  }
  std::thread::id owner;
  std::atomic<bool> formattedElsewhere{false};
  std::atomic<int> tunedElsewhere{0};
};

// Adding, deleting or duplicating a point, or typing a gain, while the
// device's thread renders: the delay lines are made here, never on the
// device's thread, which only takes the new enabled list and the points'
// tuning at its next block; a deleted point is freed after that block.
TEST_F(AmbienceTest, PointEditsAreBuiltHereAndTakenByTheDeviceAtItsNextBlock) {
  const int kTypedGain = 0;
  for (int button : {suGuiwAmbience::kAddId, suGuiwAmbience::kDeleteId, kTypedGain,
                     suGuiwAmbience::kDuplicateId}) {
    SCOPED_TRACE(button);
    suWsOnDevice d;
    ASSERT_TRUE(d.open());
    ASSERT_EQ(3, d.fake.play(3));  // output runs: commands wait for a block
    player.ambience.resetToDefault();
    player.ambience.points.deleteAt(0);
    ThreadWatchedPoint* watched = new ThreadWatchedPoint("S", -15.0);
    ASSERT_TRUE(player.ambience.points.insertAt(0, watched));
    player.ambience.setFormat(44100.0, kFrames);
    editor.reset(new suGuiwAmbience());
    editor->deleteOnDestroy = false;
    ASSERT_TRUE(editor->attach(&d.ws, &player, "Piano"));
    ASSERT_TRUE(editor->open(owner));
    pump();
    const int row = button == suGuiwAmbience::kDuplicateId || button == kTypedGain ? 0 : 1;
    pressRow(row);
    ASSERT_EQ(editor->selectedPoint(), point(row));
    suOutputPoint* sounding = player.ambience.enabledPoints.get(1);
    if (button == kTypedGain)
      type(editor->gainField, "6");
    else
      clickButton(button);
    const int count = button == suGuiwAmbience::kDeleteId ? 1 : button == kTypedGain ? 2 : 3;
    EXPECT_EQ(player.ambience.points.count(), count);
    // Until the next block the device plays what it had.
    EXPECT_EQ(player.ambience.enabledPoints.count(), 2);
    EXPECT_EQ(player.ambience.enabledPoints.get(1), sounding);
    for (int i = 0; i < player.ambience.points.count(); ++i)
      EXPECT_GT(player.ambience.points.at(i)->delayLineLeft.length, 0) << i;
    ASSERT_EQ(1, d.fake.play(1));
    EXPECT_EQ(player.ambience.enabledPoints.count(), count);
    EXPECT_FALSE(watched->formattedElsewhere);
    if (button == kTypedGain) {
      EXPECT_EQ(1, watched->tunedElsewhere.load());
      EXPECT_DOUBLE_EQ(watched->runGainLeft, watched->linearGainLeft);
    }
    ASSERT_EQ(1, d.fake.play(1));
    editor->destroyWindow();
    pump();
    editor.reset();
  }
}

// A point that says when it is destroyed.
class WatchedPoint : public suOutputPoint {
public:
  WatchedPoint(std::atomic<bool>* flag) : suOutputPoint("W", 5.0, -5.0, 1.0), gone(flag) {}
  ~WatchedPoint() override { *gone = true; }
  std::atomic<bool>* gone;
};

// A preset taken over by the device's block replaces the points while the
// plan still points at the old ones: they live until the editor has rebound
// to the new points, and go with it.
TEST_F(AmbienceTest, ALoadKeepsTheOldPointsUntilTheEditorRebinds) {
  suWsOnDevice d;
  ASSERT_TRUE(d.open());
  ASSERT_EQ(3, d.fake.play(3));  // output runs: commands wait for a block
  std::atomic<bool> gone{false};
  player.ambience.resetToDefault();
  ASSERT_TRUE(player.ambience.points.insertAt(0, new WatchedPoint(&gone)));
  player.ambience.setFormat(44100.0, kFrames);
  editor.reset(new suGuiwAmbience());
  editor->deleteOnDestroy = false;
  ASSERT_TRUE(editor->attach(&d.ws, &player, "Piano"));
  ASSERT_TRUE(editor->open(owner));
  pump();
  suOutputPoint* old = point(0);
  ASSERT_EQ(editor->roomView().selectedPoint(), old);
  ASSERT_TRUE(editor->loadPreset(""));
  d.fake.playAsync();
  d.fake.joinDevice();
  // The interface's next pass over what the blocks handed back (the main
  // window's tick in the program).
  d.ws.freeReturnedCommands();
  EXPECT_EQ(names(), (std::vector<std::string>{"L", "R"}));
  EXPECT_EQ(player.ambience.enabledPoints.count(), 2);
  EXPECT_FALSE(gone) << "freed while the plan still selects it";
  EXPECT_EQ(editor->roomView().selectedPoint(), old);
  pump();  // the notification: rebound, then the old points go
  EXPECT_TRUE(gone);
  EXPECT_EQ(editor->roomView().selectedPoint(), point(0));
  EXPECT_EQ(editor->selectedPoint(), point(0));

  // A window closed before its notification came frees them too.
  gone = false;
  ASSERT_TRUE(player.ambience.points.insertAt(0, new WatchedPoint(&gone)));
  ASSERT_TRUE(editor->loadPreset(""));
  d.fake.playAsync();
  d.fake.joinDevice();
  // The interface's next pass over what the blocks handed back (the main
  // window's tick in the program).
  d.ws.freeReturnedCommands();
  EXPECT_FALSE(gone);
  editor->destroyWindow();
  EXPECT_TRUE(gone);
  pump();
  editor.reset();
}

}  // namespace ambedit
