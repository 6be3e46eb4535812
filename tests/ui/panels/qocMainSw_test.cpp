// The main switch model with its pictures read from a folder of our own
// making: the bar's entries and their order, the states they mirror, which
// switches the sound kinds in use show, the row layout and its gaps,
// clicks handed to the switch host, and a missing picture.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "qoBitmap.h"
#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocMainSw.h"
#include "qocMainSwHost.h"
#include "qocMainSwItem.h"
#include "qoTextScan.h"
#include "qoWin.h"
#include "qowMaster.h"

namespace {

const char* const kSwitchFiles[] = {"setup.bmp", "slot.bmp", "art.bmp", "kb.bmp",  "part.bmp",    "cursor.bmp",
                                    "tool.bmp",  "menu.bmp", "seq.bmp", "se.bmp", "vqs-inst.bmp"};
const std::vector<int> kBarOrder = {1, 2, 4, 3, 8, 6, 11, 7};
const COLORREF kKey = RGB(255, 0, 255);
COLORREF pictureColour(int id) { return RGB(20 * id, 100, 200 - 10 * id); }

// The host as the main window is to the model: it records what a click
// hands on and stores the state.
class RecordingHost : public qocMainSwHost {
public:
  bool applySwitch(int id, int value) override {
    applied.push_back({id, value});
    return qocMainSw::instance()->setOn(id, value != 0);
  }
  bool updatePanes() override {
    ++paneUpdates;
    return qocMainSw::instance()->refreshAll();
  }
  bool showHint(qoStr text) override {
    hints.push_back(text.text());
    return true;
  }
  std::vector<std::pair<int, int>> applied;
  int paneUpdates = 0;
  std::vector<std::string> hints;
};

// The frame the master panel stands in.
class StripFrame : public qoWin {
public:
  StripFrame() {
    style = WS_POPUP;
    storedPosition.set(0, 0);
    storedSize.set(1300, 44);
  }
  ~StripFrame() override {
    if (hwnd) destroyWindow();
  }
};

std::vector<int> visibleIds(qocMainSw& model) {
  std::vector<int> ids;
  for (int i = 0; i < model.entries.count(); ++i)
    if (model.entries.get(i)->visible) ids.push_back(model.entries.get(i)->id);
  return ids;
}

class qocMainSwTest : public ::testing::Test {
protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    install = std::string(temp) + "qocMainSw-" + std::to_string(GetCurrentProcessId());
    folder = install + "\\system\\main-sw";
    qoFileAccess files;
    files.deleteFolder(install.c_str());
    ASSERT_TRUE(files.createFolderPath(folder.c_str()));
    // Each picture a 30 x 30 square of its own colour inside a 2-pixel
    // border of the key colour (pixel (0, 0)), which the strip leaves out.
    for (int i = 0; i < 11; ++i) {
      qoBitmap picture(30, 30);
      picture.clear(kKey);
      picture.fillBox(2, 2, 26, 26, pictureColour(i + 1), 0);
      ASSERT_TRUE(picture.saveFile((folder + "\\" + kSwitchFiles[i]).c_str()));
    }
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->installFolder = install.c_str();
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocMainSw::createGlobal());
    previousHost = qocMainSwHost::setInstance(nullptr);
  }
  void TearDown() override {
    qocMainSwHost::setInstance(previousHost);
    qocMainSw::destroyGlobal();
    qoaSettings::destroyGlobal();
    qoaPath::destroyGlobal();
    qoFileAccess().deleteFolder(install.c_str());
  }
  qocMainSw& model() { return *qocMainSw::instance(); }
  // Every switch of the bar visible (both sound kinds in use).
  void showEverySwitch() {
    qoaSettings::instance()->clockMode = 1;
    qoaSettings::instance()->audioAlsoInMidiMode = true;
    ASSERT_TRUE(model().refreshAll());
  }

  std::string install, folder;
  qocMainSwHost* previousHost = nullptr;
};

TEST_F(qocMainSwTest, LoadingBuildsTheBarInItsOrderWithEachSwitchsPicture) {
  ASSERT_TRUE(model().loadBitmaps());
  ASSERT_EQ(model().bitmaps.count(), 11);
  std::vector<int> ids;
  for (int i = 0; i < model().entries.count(); ++i) {
    qocMainSwItem* entry = model().entries.get(i);
    ids.push_back(entry->id);
    EXPECT_EQ(entry->bitmap, model().bitmaps.get(entry->id - 1)) << entry->id;
    EXPECT_EQ(entry->buttonStyle, entry->id == 1) << entry->id;
    EXPECT_EQ(entry->size.width, 30);
    EXPECT_EQ(entry->size.height, 30);
    EXPECT_TRUE(entry->label.length() == 0);
  }
  EXPECT_EQ(ids, kBarOrder);
  // The picture of switch n is the n-th file: its colour says which.
  EXPECT_EQ(model().bitmaps.get(3)->getPixel(5, 5), pictureColour(4));
  // Loading again starts over: no second set of pictures or switches.
  ASSERT_TRUE(model().loadBitmaps());
  EXPECT_EQ(model().bitmaps.count(), 11);
  EXPECT_EQ(model().entries.count(), 8);
  for (int id : {5, 9, 10}) EXPECT_EQ(model().findById(id), nullptr) << id;
}

// A missing picture: error 68 logged, its position (0 for "setup.bmp") as
// detail 6, false; the pictures before it stay, the bar has no switches.
TEST_F(qocMainSwTest, AMissingPictureIsLoggedWithItsPositionAndFails) {
  qoErrorNumber* errors = qoErrorNumber::open(28, 13, "qomva", "9", "77", "230922", "");
  for (int missing : {0, 5, 10}) {
    std::string path = folder + "\\" + kSwitchFiles[missing];
    ASSERT_TRUE(MoveFileA(path.c_str(), (path + ".kept").c_str()));
    qoTraceCapture trace;
    ASSERT_TRUE(trace.opened);
    EXPECT_FALSE(model().loadBitmaps()) << missing;
    std::vector<std::string> lines = trace.messages();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "E:qocMainSw:68"), lines.end()) << missing;
    EXPECT_EQ(errors->currentNumber, 6) << missing;
    EXPECT_EQ(std::string(errors->currentDetail.text()), std::to_string(missing));
    EXPECT_EQ(model().bitmaps.count(), missing);
    EXPECT_EQ(model().entries.count(), 0);
    ASSERT_TRUE(MoveFileA((path + ".kept").c_str(), path.c_str()));
  }
  qoErrorNumber::close();
  EXPECT_TRUE(model().loadBitmaps());
}

// Which of switches 1 and 11 the bar shows follows the sound kinds the
// settings use; the others always show, and each entry takes its state.
TEST_F(qocMainSwTest, RefreshShowsTheSetupAndListSwitchesOnlyForTheKindsInUse) {
  ASSERT_TRUE(model().loadBitmaps());
  struct Case {
    int clockMode;
    bool midiAlso, audioAlso;
    std::vector<int> shown;
  } cases[] = {
      {1, false, false, {1, 2, 4, 3, 8, 6, 7}},
      {2, false, false, {2, 4, 3, 8, 6, 11, 7}},
      {2, true, false, {1, 2, 4, 3, 8, 6, 11, 7}},
      {1, false, true, {1, 2, 4, 3, 8, 6, 11, 7}},
  };
  for (const Case& c : cases) {
    qoaSettings* settings = qoaSettings::instance();
    settings->clockMode = c.clockMode;
    settings->midiAlsoInAudioMode = c.midiAlso;
    settings->audioAlsoInMidiMode = c.audioAlso;
    ASSERT_TRUE(model().refreshAll());
    EXPECT_EQ(visibleIds(model()), c.shown) << c.clockMode << c.midiAlso << c.audioAlso;
  }
  // States set without the entries knowing reach them on refresh; a hidden
  // switch that is on does not show on.
  model().states[4] = true;
  model().states[3] = false;
  model().states[1] = true;
  qoaSettings::instance()->clockMode = 2;
  qoaSettings::instance()->midiAlsoInAudioMode = false;
  ASSERT_TRUE(model().refreshAll());
  EXPECT_TRUE(model().findById(4)->on);
  EXPECT_FALSE(model().findById(3)->on);
  EXPECT_TRUE(model().findById(1)->on);
  EXPECT_FALSE(model().findById(1)->shownOn());
  EXPECT_TRUE(model().findById(4)->shownOn());
  // Without settings neither kind counts as in use.
  qoaSettings::destroyGlobal();
  ASSERT_TRUE(model().refreshAll());
  EXPECT_EQ(visibleIds(model()), (std::vector<int>{2, 4, 3, 8, 6, 7}));
  ASSERT_TRUE(qoaSettings::createGlobal());
}

TEST_F(qocMainSwTest, TheToolBoxAndTheSoundListAreNeverOnTogether) {
  ASSERT_TRUE(model().loadBitmaps());
  struct Case {
    int first, second;
    bool secondOn;
    bool toolBox, list;
  } cases[] = {
      {7, 11, true, false, true},   // the list on turns the tool box off
      {11, 7, true, true, false},   // and the other way round
      {7, 11, false, true, false},  // turning one off leaves the other
      {11, 7, false, false, true},
  };
  for (const Case& c : cases) {
    model().setOn(7, false);
    model().setOn(11, false);
    ASSERT_TRUE(model().setOn(c.first, true));
    ASSERT_TRUE(model().setOn(c.second, c.secondOn));
    EXPECT_EQ(model().isOn(7), c.toolBox) << c.first << "," << c.second;
    EXPECT_EQ(model().isOn(11), c.list) << c.first << "," << c.second;
    // The bar shows both as they are, without waiting for a refresh.
    EXPECT_EQ(model().findById(7)->on, c.toolBox);
    EXPECT_EQ(model().findById(11)->on, c.list);
  }
}

TEST_F(qocMainSwTest, IdsOutsideTheElevenHaveNoStateTextOrSwitch) {
  ASSERT_TRUE(model().loadBitmaps());
  for (int id : {-1, 0, 12, 40}) {
    EXPECT_TRUE(model().setOn(id, true)) << id;
    EXPECT_FALSE(model().isOn(id)) << id;
    EXPECT_EQ(model().tooltip(id).length(), 0) << id;
    EXPECT_EQ(model().findById(id), nullptr) << id;
  }
  const char* const texts[] = {"MIDI セットアップの実行",        "音源表示ＯＮ／ＯＦＦ",
                               "楽器設定リストＯＮ／ＯＦＦ",     "ソフトウエア鍵盤表示ＯＮ／ＯＦＦ",
                               "パートの設定ＯＮ／ＯＦＦ",       "編集ツールＯＮ／ＯＦＦ",
                               "ツールボックスＯＮ／ＯＦＦ",     "パレットメニューＯＮ／ＯＦＦ",
                               "ループシーケンサＯＮ／ＯＦＦ",   "音源エディタ表示ＯＮ／ＯＦＦ",
                               "ＶＱＳリストＯＮ／ＯＦＦ"};
  for (int id = 1; id <= 11; ++id) EXPECT_STREQ(model().tooltip(id).text(), texts[id - 1]) << id;
}

TEST_F(qocMainSwTest, AddingAndRemovingSwitches) {
  ASSERT_TRUE(model().loadBitmaps());
  EXPECT_EQ(model().addSwitch(-1), nullptr);
  qocMainSwItem* nine = model().addSwitch(9, "seq");
  ASSERT_NE(nine, nullptr);
  EXPECT_EQ(nine->bitmap, model().bitmaps.get(8));
  EXPECT_STREQ(nine->label.text(), "seq");
  EXPECT_EQ(model().entries.get(model().entries.count() - 1), nine);
  // An id without a picture gets none.
  qocMainSwItem* zero = model().addSwitch(0);
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(zero->bitmap, nullptr);
  // Every entry of an id goes, the others keep their order.
  ASSERT_NE(model().addSwitch(4), nullptr);
  EXPECT_TRUE(model().removeSwitch(4));
  EXPECT_EQ(model().findById(4), nullptr);
  EXPECT_TRUE(model().removeSwitch(0));
  EXPECT_TRUE(model().removeSwitch(9));
  std::vector<int> ids;
  for (int i = 0; i < model().entries.count(); ++i) ids.push_back(model().entries.get(i)->id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 8, 6, 11, 7}));
  EXPECT_TRUE(model().deleteAllSwitches());
  EXPECT_EQ(model().entries.count(), 0);
}

// The row: a pitch of 34 from left 2, each switch centred in the height;
// a hidden switch takes no room.
TEST_F(qocMainSwTest, LayoutPlacesTheVisibleSwitchesInOneRow) {
  EXPECT_EQ(model().layout(30, 2, 2), 0);  // no switches yet
  ASSERT_TRUE(model().loadBitmaps());
  showEverySwitch();
  struct Case {
    int clockMode;
    bool audioAlso;
    int height;
    std::vector<int> ids;
    int top, answer;
  } cases[] = {
      {1, true, 30, {1, 2, 4, 3, 8, 6, 11, 7}, 0, 276},
      {2, false, 44, {2, 4, 3, 8, 6, 11, 7}, 7, 242},
      {1, false, 31, {1, 2, 4, 3, 8, 6, 7}, 0, 242},
  };
  for (const Case& c : cases) {
    qoaSettings::instance()->clockMode = c.clockMode;
    qoaSettings::instance()->audioAlsoInMidiMode = c.audioAlso;
    ASSERT_TRUE(model().refreshAll());
    EXPECT_EQ(model().layout(c.height, 2, 2), c.answer) << c.clockMode;
    for (size_t i = 0; i < c.ids.size(); ++i) {
      qocMainSwItem* entry = model().findById(c.ids[i]);
      EXPECT_EQ(entry->position.x, 2 + 34 * (int)i) << c.ids[i];
      EXPECT_EQ(entry->position.y, c.top) << c.ids[i];
    }
  }
}

// Hits: inside a switch, never in the 4-pixel gaps, never on a hidden one.
// A click hands the host the new state: the opposite of the state, always
// on for switch 1.
TEST_F(qocMainSwTest, ClicksHitSwitchesNotGapsAndHandTheHostTheNewState) {
  ASSERT_TRUE(model().loadBitmaps());
  showEverySwitch();
  model().layout(30, 2, 2);
  struct Hit {
    int x, y, id;  // id 0: nothing
  } hits[] = {{2, 0, 1},   {31, 29, 1}, {32, 10, 0}, {35, 10, 0}, {36, 10, 2},
              {1, 10, 0},  {240, 0, 7}, {269, 29, 7}, {270, 5, 0}, {50, 30, 0}};
  for (const Hit& h : hits) {
    qocMainSwItem* entry = model().hitTest(h.x, h.y);
    EXPECT_EQ(entry ? entry->id : 0, h.id) << h.x << "," << h.y;
  }
  RecordingHost host;
  qocMainSwHost::setInstance(&host);
  EXPECT_FALSE(model().click(33, 10));  // the gap between 1 and 2
  EXPECT_TRUE(host.applied.empty());
  // Switch 4 (third at 70) toggles; switch 1 asks for on even when on.
  EXPECT_TRUE(model().click(75, 10));
  EXPECT_TRUE(model().click(75, 10));
  model().setOn(1, true);
  EXPECT_TRUE(model().click(10, 10));
  EXPECT_EQ(host.applied, (std::vector<std::pair<int, int>>{{4, 1}, {4, 0}, {1, 1}}));
  EXPECT_TRUE(model().isOn(1));
  // A hidden switch is not hit: with only the built-in source in use the
  // first place belongs to switch 2.
  qoaSettings::instance()->clockMode = 2;
  qoaSettings::instance()->audioAlsoInMidiMode = false;
  model().refreshAll();
  model().layout(30, 2, 2);
  EXPECT_EQ(model().hitTest(10, 10)->id, 2);
  // Without a host the model stores the state itself.
  qocMainSwHost::setInstance(nullptr);
  EXPECT_TRUE(model().click(10, 10));
  EXPECT_TRUE(model().isOn(2));
}

// The strip in the master panel, as child 1003, with the real model and a
// recording host: it lays the switches out for its height, paints an on
// switch over a lighter square with a darker frame, hands presses to the
// model and has the panes follow, and shows the text of the switch under
// the pointer (nothing over a gap).
TEST_F(qocMainSwTest, TheStripPaintsClicksAndPointsThroughTheModel) {
  ASSERT_TRUE(model().loadBitmaps());
  showEverySwitch();
  RecordingHost host;
  qocMainSwHost::setInstance(&host);
  StripFrame frame;
  ASSERT_TRUE(frame.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  qowMaster master;
  master.storedSize.set(1300, qowMaster::kHeight);
  ASSERT_TRUE(master.createChild(GetModuleHandleA(nullptr), frame.hwnd, 16));
  master.moveResize(0, 0, 1300, qowMaster::kHeight, true);
  ShowWindow(master.hwnd, SW_SHOWNA);
  qowMainSw& strip = master.strip;
  ASSERT_NE(strip.hwnd, nullptr);
  EXPECT_EQ(GetDlgCtrlID(strip.hwnd), 1003);
  EXPECT_EQ(GetParent(strip.hwnd), master.hwnd);
  // Four pixels right of the monitor, two down, as wide as the row and the
  // panel less 2 high.
  RECT placed;
  GetWindowRect(strip.hwnd, &placed);
  MapWindowPoints(HWND_DESKTOP, master.hwnd, (POINT*)&placed, 2);
  EXPECT_EQ(placed.left, master.monitor.storedPosition.x + master.monitor.storedSize.width + 4);
  EXPECT_EQ(placed.top, 2);
  EXPECT_EQ(placed.right - placed.left, 276);
  EXPECT_EQ(placed.bottom - placed.top, qowMaster::kHeight - 2);
  // The switches centred in the strip's 42 pixels.
  EXPECT_EQ(model().findById(4)->position.y, 6);

  // Switch 4 (third, at 70) off, then clicked on.
  const int x4 = 70, y = 6;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  strip.redraw();
  EXPECT_EQ(strip.offscreen.getPixel(x4 + 1, y + 10), face);
  EXPECT_EQ(strip.offscreen.getPixel(x4 - 1, y + 10), face);
  SendMessageA(strip.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x4 + 15, y + 15));
  EXPECT_EQ(host.applied, (std::vector<std::pair<int, int>>{{4, 1}}));
  EXPECT_EQ(host.paneUpdates, 1);
  EXPECT_TRUE(model().findById(4)->on);
  struct Pixel {
    int x, y;
    COLORREF colour;
  } pixels[] = {
      {x4 + 1, y + 10, colorAddClamped(face, 50)},   // the lighter square under it
      {x4 + 29, y, colorAddClamped(face, 50)},
      {x4 - 1, y + 10, colorAddClamped(face, -50)},  // its darker frame just outside
      {x4 - 1, y + 30, colorAddClamped(face, -50)},
      {x4 + 30, y + 10, colorAddClamped(face, -50)},
      {x4 - 2, y + 10, face},
      {x4, y, colorAddClamped(face, 50)},             // the picture's key colour shows it
      {x4 + 15, y + 15, pictureColour(4)},
      {36 + 15, y + 15, pictureColour(2)},             // switch 2, off
      {36 - 2, y + 10, face},
  };
  for (const Pixel& p : pixels) EXPECT_EQ(strip.offscreen.getPixel(p.x, p.y), p.colour) << p.x << "," << p.y;

  // A press in a gap changes nothing.
  SendMessageA(strip.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(33, y + 15));
  EXPECT_EQ(host.applied.size(), 1u);
  EXPECT_EQ(host.paneUpdates, 1);
  // Pointing: the switch's text; over a gap, nothing new.
  SendMessageA(strip.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x4 + 5, y + 5));
  SendMessageA(strip.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x4 + 32, y + 5));
  SendMessageA(strip.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(250, y + 5));
  EXPECT_EQ(host.hints, (std::vector<std::string>{"ソフトウエア鍵盤表示ＯＮ／ＯＦＦ", "ツールボックスＯＮ／ＯＦＦ"}));

  // With only the built-in source in use the strip narrows: switch 1 is
  // hidden and takes no room.
  qoaSettings::instance()->clockMode = 2;
  qoaSettings::instance()->audioAlsoInMidiMode = false;
  model().refreshAll();
  master.layout();
  GetWindowRect(strip.hwnd, &placed);
  EXPECT_EQ(placed.right - placed.left, 242);
  EXPECT_EQ(model().findById(2)->position.x, 2);
  master.destroyWindow();
  EXPECT_EQ(strip.hwnd, nullptr);
  qocMainSwHost::setInstance(nullptr);
}

}  // namespace
