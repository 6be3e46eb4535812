// The master panel in a frame of our own: its colours, the logo at its
// right end only with the settings' option on and only where it clears the
// switch strip (narrow, wide, narrow and wide again), and the strip's
// switches under a real pointer: texts to the host, clicks applied,
// switch 1 never turned off by a click.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "qoBitmap.h"
#include "qoTextScan.h"
#include "qoWin.h"
#include "qoaSettings.h"
#include "qocDrawData.h"
#include "qocMainSw.h"
#include "qocMainSwHost.h"
#include "qocMainSwItem.h"
#include "qowMaster.h"

namespace {

const COLORREF kMasterLogoInk = RGB(12, 150, 34);
const COLORREF kMasterLogoKey = RGB(255, 0, 255);
const int kMasterLogoWidth = 60, kMasterLogoHeight = 30;

// The main window as the strip reaches it: records and stores.
class MasterHost : public qocMainSwHost {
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

class MasterFrame : public qoWin {
public:
  MasterFrame() {
    style = WS_POPUP;
    storedPosition.set(0, 0);
    storedSize.set(1200, 60);
  }
  ~MasterFrame() override {
    if (hwnd) destroyWindow();
  }
};

class qowMasterTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocDrawData::createGlobal());
    ASSERT_TRUE(qocMainSw::createGlobal());
    // The strip's switches without pictures: only their places matter.
    for (int id : {1, 2, 4, 3, 8, 6, 11, 7}) ASSERT_NE(qocMainSw::instance()->addSwitch(id), nullptr);
    qoaSettings::instance()->clockMode = 1;
    qocMainSw::instance()->refreshAll();
    previousHost = qocMainSwHost::setInstance(&host);
    // A 60 x 30 logo of one colour inside a key-coloured corner.
    ASSERT_TRUE(logo.create(kMasterLogoWidth, kMasterLogoHeight));
    logo.clear(kMasterLogoInk);
    logo.setPixel(0, 0, kMasterLogoKey);
    logo.setKeyColour(kMasterLogoKey);
    ASSERT_TRUE(frame.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    master.logo = &logo;
    ASSERT_TRUE(master.createChild(GetModuleHandleA(nullptr), frame.hwnd, 16));
  }
  void TearDown() override {
    if (master.hwnd) master.destroyWindow();
    frame.destroyWindow();
    qocMainSwHost::setInstance(previousHost);
    qocMainSw::destroyGlobal();
    qocDrawData::destroyGlobal();
    qoaSettings::destroyGlobal();
  }
  void resize(int width) {
    master.moveResize(0, 0, width, qowMaster::kHeight, true);
    master.redraw();
  }
  int stripRight() { return master.strip.storedPosition.x + master.strip.storedSize.width; }
  // The logo's middle, where it stands at this width.
  bool logoShown(int width) {
    return master.offscreen.getPixel(width - 4 - kMasterLogoWidth / 2, qowMaster::kHeight - kMasterLogoHeight / 2) ==
           kMasterLogoInk;
  }
  qocMainSwItem* entry(int id) { return qocMainSw::instance()->findById(id); }
  void atSwitch(UINT message, int id, int dx = 15) {
    qocMainSwItem* e = entry(id);
    SendMessageA(master.strip.hwnd, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                 MAKELPARAM(e->position.x + dx, e->position.y + 15));
  }

  MasterHost host;
  qocMainSwHost* previousHost = nullptr;
  qoBitmap logo;
  MasterFrame frame;
  qowMaster master;
};

// Transport, monitor and strip left to right, each 2 pixels down and the
// panel's height less 2 high; the transport as wide as the outputs in use
// and the backup button make it.
TEST_F(qowMasterTest, TheChildrenStandLeftToRightAsWideAsTheTransportIs) {
  struct Case {
    int mode;
    bool otherAlso, backup;
    int transport, switches;
  } cases[] = {
      {1, false, false, 310, 7}, {1, false, true, 347, 7}, {1, true, true, 619, 8},
      {2, true, true, 619, 8},   {2, false, false, 514, 7}, {1, false, false, 310, 7},
  };
  for (const Case& c : cases) {
    qoaSettings* settings = qoaSettings::instance();
    settings->clockMode = c.mode;
    settings->audioAlsoInMidiMode = c.mode == 1 && c.otherAlso;
    settings->midiAlsoInAudioMode = c.mode == 2 && c.otherAlso;
    settings->manualBackupButton = c.backup;
    qocMainSw::instance()->refreshAll();
    master.moveResize(0, 0, 1200, qowMaster::kHeight, true);
    master.layout();
    struct Child {
      qoWin* window;
      int id, left, width;
    } children[] = {
        {&master.player, qowMaster::kPlayerId, 0, c.transport},
        {&master.monitor, qowMaster::kMonitorId, c.transport, 220},
        {&master.strip, qowMaster::kStripId, c.transport + 220 + 4, 2 + 34 * c.switches + 2},
    };
    for (const Child& child : children) {
      ASSERT_NE(child.window->hwnd, nullptr) << child.id;
      EXPECT_EQ(GetDlgCtrlID(child.window->hwnd), child.id);
      EXPECT_EQ(GetParent(child.window->hwnd), master.hwnd);
      RECT placed;
      GetWindowRect(child.window->hwnd, &placed);
      MapWindowPoints(HWND_DESKTOP, master.hwnd, (POINT*)&placed, 2);
      EXPECT_EQ(placed.left, child.left) << c.mode << c.otherAlso << c.backup << " child " << child.id;
      EXPECT_EQ(placed.right - placed.left, child.width) << c.mode << c.otherAlso << c.backup << " child " << child.id;
      EXPECT_EQ(placed.top, 2) << child.id;
      EXPECT_EQ(placed.bottom - placed.top, qowMaster::kHeight - 2) << child.id;
    }
  }
}

TEST_F(qowMasterTest, WindowAndChildrenAsCreated) {
  qowMaster fresh;
  EXPECT_STREQ(fresh.className.text(), "qowMaster");
  EXPECT_EQ(fresh.style, 0x52000000u);
  EXPECT_EQ(fresh.storedSize.width, 900);
  EXPECT_EQ(fresh.storedSize.height, 0);
  EXPECT_EQ(fresh.strip.style, 0x50000000u);
  EXPECT_EQ(fresh.strip.storedSize.width, 190);
  EXPECT_EQ(fresh.strip.storedSize.height, 40);
  EXPECT_EQ(GetDlgCtrlID(master.strip.hwnd), qowMaster::kStripId);
  EXPECT_EQ(GetParent(master.strip.hwnd), master.hwnd);
  // Commands from the children go no further.
  EXPECT_TRUE(master.onCommand(MAKEWPARAM(qowMaster::kStripId, 0), 0));
  master.destroyWindow();
  EXPECT_EQ(master.player.hwnd, nullptr);
  EXPECT_EQ(master.monitor.hwnd, nullptr);
  EXPECT_EQ(master.strip.hwnd, nullptr);
}

// The panel's colour with its line along the top, from the drawing data.
TEST_F(qowMasterTest, PaintsThePanelColourWithALineAlongTheTop) {
  qocDrawData::instance()->colour8 = RGB(200, 210, 220);
  qocDrawData::instance()->colour9 = RGB(40, 50, 60);
  qoaSettings::instance()->showLogo = false;
  resize(800);
  for (int x : {0, 399, 799}) {
    EXPECT_EQ(master.offscreen.getPixel(x, 0), RGB(40, 50, 60)) << x;
    EXPECT_EQ(master.offscreen.getPixel(x, 1), RGB(200, 210, 220)) << x;
    EXPECT_EQ(master.offscreen.getPixel(x, qowMaster::kHeight - 1), RGB(200, 210, 220)) << x;
  }
}

// The logo's right edge 4 pixels in, its foot on the bottom; drawn only
// with the option on and where its left edge is not left of the strip's
// right edge; the key colour lets the panel show.
TEST_F(qowMasterTest, TheLogoShowsOnlyWithTheOptionOnAndWhereItClearsTheStrip) {
  resize(600);
  const int right = stripRight();
  // Transport (MIDI side and backup button), monitor, 4 pixels, 7 switches.
  ASSERT_EQ(right, 347 + 220 + 4 + 2 + 7 * 34 + 2);
  const int fits = right + kMasterLogoWidth + 4;  // the narrowest width that shows it
  struct Case {
    bool option;
    int width;
    bool shown;
  } cases[] = {
      {true, 1000, true},  {true, fits, true},   {true, fits - 1, false}, {true, 300, false},
      {true, 1000, true},  {false, 1000, false}, {false, fits, false},    {true, fits, true},
  };
  for (const Case& c : cases) {
    qoaSettings::instance()->showLogo = c.option;
    resize(c.width);
    EXPECT_EQ(master.logoFits(), c.shown) << c.option << " " << c.width;
    EXPECT_EQ(logoShown(c.width), c.shown) << c.option << " " << c.width;
    if (c.shown) {
      EXPECT_EQ(master.offscreen.getPixel(c.width - 4 - kMasterLogoWidth, qowMaster::kHeight - kMasterLogoHeight),
                qocDrawData::instance()->colour8);
      EXPECT_EQ(master.offscreen.getPixel(c.width - 5, qowMaster::kHeight - kMasterLogoHeight), kMasterLogoInk);
      EXPECT_EQ(master.offscreen.getPixel(c.width - 4, qowMaster::kHeight - 1), qocDrawData::instance()->colour8);
    }
  }
  // The row growing (both sound kinds in use: four more faders, the list
  // switch) takes the room back from the logo at the same width.
  qoaSettings::instance()->showLogo = true;
  const int width = fits + 10;
  resize(width);
  EXPECT_TRUE(logoShown(width));
  qoaSettings::instance()->audioAlsoInMidiMode = true;
  qocMainSw::instance()->refreshAll();
  master.layout();
  EXPECT_EQ(stripRight(), right + 4 * 68 + 34);
  EXPECT_FALSE(logoShown(width));
  // Without a logo picture nothing is drawn and nothing fails.
  master.logo = nullptr;
  resize(1000);
  EXPECT_FALSE(logoShown(1000));
}

// Pointing: the text of the switch under the pointer, nothing over a gap;
// clicking: the new state to the host, the panes follow, the strip shows
// it; switch 1 is asked on whatever its state and so stays on.
TEST_F(qowMasterTest, PointingShowsTextsAndClicksApplySwitches) {
  resize(900);
  atSwitch(WM_MOUSEMOVE, 8);
  atSwitch(WM_MOUSEMOVE, 8, 32);  // the gap right of it
  atSwitch(WM_MOUSEMOVE, 1);
  EXPECT_EQ(host.hints, (std::vector<std::string>{"パレットメニューＯＮ／ＯＦＦ", "MIDI セットアップの実行"}));
  EXPECT_TRUE(host.applied.empty());

  atSwitch(WM_LBUTTONDOWN, 8, 32);  // a gap does nothing
  EXPECT_TRUE(host.applied.empty());
  EXPECT_EQ(host.paneUpdates, 0);
  atSwitch(WM_LBUTTONDOWN, 8);  // on at start: off
  atSwitch(WM_LBUTTONDOWN, 4);  // off at start: on
  atSwitch(WM_LBUTTONDOWN, 1);
  atSwitch(WM_LBUTTONDOWN, 1);
  EXPECT_EQ(host.applied, (std::vector<std::pair<int, int>>{{8, 0}, {4, 1}, {1, 1}, {1, 1}}));
  EXPECT_EQ(host.paneUpdates, 4);
  EXPECT_FALSE(qocMainSw::instance()->isOn(8));
  EXPECT_TRUE(qocMainSw::instance()->isOn(4));
  EXPECT_TRUE(qocMainSw::instance()->isOn(1));
  // The strip shows them as they are: an on switch on the lighter ground
  // inside a darker frame, an off one on the button face.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  master.strip.redraw();
  for (int id : {4, 8}) {
    qocMainSwItem* e = entry(id);
    const bool on = id == 4;
    EXPECT_EQ(master.strip.offscreen.getPixel(e->position.x + 15, e->position.y + 15),
              on ? colorAddClamped(face, 50) : face)
        << id;
    EXPECT_EQ(master.strip.offscreen.getPixel(e->position.x - 1, e->position.y + 15),
              on ? colorAddClamped(face, -50) : face)
        << id;
    EXPECT_EQ(master.strip.offscreen.getPixel(e->position.x - 2, e->position.y + 15), face) << id;
  }
}

}  // namespace
