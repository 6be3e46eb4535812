// The module settings page over a real module on the fake MIDI device:
// edited texts go into the definition's record clamped, the boxes flip
// their flags, the selectors set the modes, and a lower port count tells
// the host of every port (while playback may still run) before any goes.
// The window tests host the page in a tool window of their own that
// forwards presses, commands and edits and records 404, 405 and 406 as
// the rack's editor window would hand them on.
#include "midiPageInfo.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../../base/ui/qoCtrlKindTestUtil.h"
#include "../../base/ui/qoWinTestUtil.h"
#include "../module/midiModuleTestDef.h"
#include "guiWinTool.h"
#include "mdefInfo.h"
#include "midiModuleChannel.h"
#include "midiUiTestKit.h"
#include "midiUiWindows.h"
#include "midiWinChannel.h"
#include "muiMain.h"
#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoWinDropList.h"
#include "qocGuiSkin.h"

namespace midiPageInfoTest {

using namespace midiModuleTestDef;
using ctrlkind::PostBox;
using ctrlkind::Posts;

std::string textOf(qoCtrl* control) { return control ? control->text().text() : "<none>"; }

// ---- The page alone, its host a message box

class midiPageInfoFixture : public ::testing::Test {
protected:
  void SetUp() override {
    fillDefinition(module.definition);
    ASSERT_NE(module.addPort(), nullptr);
    page.setOwner(&look);
    page.attach(&module);
    page.setWindow(&box);
    page.setBounds(0, 0, 600, 480);
    ASSERT_TRUE(page.onLayout());
    icon.create(16, 16);
    page.caption.setImage(&icon);
    box.commands();
  }
  int press(qoCtrl* control) {
    qoCtrlEvent e = midiTestPress(control->rect.x + control->rect.width / 2,
                                  control->rect.y + control->rect.height / 2, &box);
    return page.onMouseDown(&e);
  }
  mdefInfo& info() { return module.definition.info; }

  FakePort fake;
  midiModule module;
  qoColorSet look;
  qoBitmap icon;
  PostBox box;
  midiPageInfo page;
};

// A new definition's record shows in the fields and boxes; the boxes
// stand in two columns of four, the second 200 pixels into the page.
TEST_F(midiPageInfoFixture, LayoutShowsTheRecord) {
  EXPECT_EQ(page.caption.text(), qoStr("音源情報"));
  EXPECT_EQ(textOf(page.nameField), "新規 MIDI 音源");
  EXPECT_EQ(textOf(page.versionMajorField), "1");
  EXPECT_EQ(textOf(page.versionMinorField), "0");
  EXPECT_EQ(textOf(page.shortNameField), "NewMIDI");
  EXPECT_EQ(textOf(page.deviceIdMinField), "16");
  EXPECT_EQ(textOf(page.deviceIdMaxField), "31");
  EXPECT_EQ(textOf(page.portsField), "1");
  EXPECT_EQ(textOf(page.noteOffField), "80H を使用(推奨)");
  EXPECT_EQ(textOf(page.scaleField), "個別");
  ASSERT_NE(page.useGroup2Box, nullptr);
  ASSERT_NE(page.drumCh10Box, nullptr);
  EXPECT_EQ(page.drumCh10Box->rect.x, 4 + 200);
  EXPECT_LT(page.useGroup2Box->rect.x, page.drumCh10Box->rect.x);
  EXPECT_EQ(page.drumCh10Box->rect.y, page.useGroup2Box->rect.y);
  EXPECT_GT(page.useGroup2Box->rect.y, page.scaleField->rect.y);
  EXPECT_EQ(page.memoField->rect.width, 600 - 8 - 160);
}

// Numbers are decimal, anything else 0, each clamped on its own; only a
// new name or short name tells the host (405 with the module); ids beside
// the fields change nothing.
TEST_F(midiPageInfoFixture, EditedTextsAreClampedAndOnlyNamesAreAnnounced) {
  struct Case {
    int id;
    const char* text;
    int mdefInfo::*number;  // null for a text field
    int expected;
    bool announced;
  };
  const Case cases[] = {
      {midiPageInfo::kEditDeviceIdMax, "150", &mdefInfo::numberB, 127, false},
      {midiPageInfo::kEditVersionMinor, "-5", &mdefInfo::versionMinor, 0, false},
      {midiPageInfo::kEditVersionMajor, "abc", &mdefInfo::versionMajor, 0, false},
      {midiPageInfo::kEditVersionMajor, "100", &mdefInfo::versionMajor, 99, false},
      {midiPageInfo::kEditVersionMajor, "", &mdefInfo::versionMajor, 0, false},
      {midiPageInfo::kEditVersionMinor, "42", &mdefInfo::versionMinor, 42, false},
      {midiPageInfo::kEditDeviceIdMin, "100", &mdefInfo::numberA, 100, false},
      {midiPageInfo::kEditDeviceIdMax, "20", &mdefInfo::numberB, 20, false},  // below the minimum: kept
      {midiPageInfo::kEditDeviceIdMin, "-1", &mdefInfo::numberA, 0, false},
      {midiPageInfo::kEditMemo, "memo text", nullptr, 0, false},
      {midiPageInfo::kEditRights, "(c) us", nullptr, 0, false},
      {midiPageInfo::kEditName, "Synth X", nullptr, 0, true},
      {midiPageInfo::kEditShortName, "SX", nullptr, 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(page.onCommandText(0, c.id, qoStr(c.text)), 1) << c.id << c.text;
    if (c.number) { EXPECT_EQ(info().*c.number, c.expected) << c.id << " " << c.text; }
    Posts posts = box.commands();
    if (c.announced) {
      ASSERT_EQ(posts.size(), 1u) << c.id;
      EXPECT_EQ(posts[0].first, (WPARAM)midiPageInfo::kModuleRenamed);
      EXPECT_EQ(posts[0].second, (LPARAM)&module);
    } else {
      EXPECT_TRUE(posts.empty()) << c.id << " " << c.text;
    }
  }
  EXPECT_EQ(info().memo, qoStr("memo text"));
  EXPECT_EQ(info().vendor.texts[1], qoStr("(c) us"));
  EXPECT_EQ(info().vendor.texts[0], qoStr(""));
  EXPECT_EQ(info().name, qoStr("Synth X"));
  EXPECT_EQ(info().label, qoStr("SX"));
  // The fields follow the record.
  EXPECT_EQ(textOf(page.deviceIdMinField), "0");
  EXPECT_EQ(textOf(page.deviceIdMaxField), "20");
  EXPECT_EQ(textOf(page.versionMinorField), "42");
  EXPECT_EQ(textOf(page.rightsField), "(c) us");

  for (int id : {412, 421}) EXPECT_FALSE(page.applyText(id, qoStr("77")));
  EXPECT_EQ(info().versionMajor, 0);
  EXPECT_EQ(info().name, qoStr("Synth X"));
  EXPECT_TRUE(box.commands().empty());
}

// A press on a box sets its own flag to the opposite of what the box
// shows; twice restores it. No box reaches "use.inst.keys".
TEST_F(midiPageInfoFixture, BoxesFlipTheirOwnFlags) {
  struct Case {
    qoCtrl* midiPageInfo::*box;
    unsigned char mdefInfo::*flag;
  };
  const Case cases[] = {
      {&midiPageInfo::useGroup2Box, &mdefInfo::useGroup2},
      {&midiPageInfo::useToneBox, &mdefInfo::useTone},
      {&midiPageInfo::useBankBox, &mdefInfo::useBank},
      {&midiPageInfo::useProgramBox, &mdefInfo::useProgramPage},
      {&midiPageInfo::drumCh10Box, &mdefInfo::drumOnEveryPort},
      {&midiPageInfo::previewBox, &mdefInfo::useInstPreview},
      {&midiPageInfo::channelPageBox, &mdefInfo::useChannelPage},
      {&midiPageInfo::extendFxBox, &mdefInfo::useChannelExtendFx},
  };
  info().useInstKeys = 1;
  for (const Case& c : cases) {
    qoCtrl* control = page.*c.box;
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(press(control), 0);
    EXPECT_EQ(info().*c.flag, 1);
    EXPECT_EQ(control->value(), 1);
    // Only this flag moved.
    int on = 0;
    for (const Case& other : cases) on += info().*other.flag;
    EXPECT_EQ(on, 1);
    press(control);
    EXPECT_EQ(info().*c.flag, 0);
    EXPECT_EQ(control->value(), 0);
    EXPECT_EQ(info().useInstKeys, 1);
  }
  EXPECT_TRUE(box.commands().empty());
}

// The lists set the modes by their items' values; a row beside a list
// changes nothing. The port list's items are 1 to 4.
TEST_F(midiPageInfoFixture, SelectorsSetTheModes) {
  EXPECT_TRUE(page.onCommand(0, MAKEWPARAM(midiPageInfo::kChooseNoteOff, qoDropListChosen), 1));
  EXPECT_EQ(info().noteOffMode, 2);
  EXPECT_EQ(textOf(page.noteOffField), "90H を使用");
  EXPECT_TRUE(page.scaleSendingChosen(1));
  EXPECT_EQ(info().temperOutMode, 2);
  EXPECT_EQ(textOf(page.scaleField), "一括(GS)");
  EXPECT_FALSE(page.noteOffChosen(2));
  EXPECT_FALSE(page.scaleSendingChosen(-1));
  EXPECT_FALSE(page.portCountChosen(4));
  EXPECT_EQ(info().noteOffMode, 2);
  EXPECT_EQ(info().temperOutMode, 2);
  EXPECT_EQ(module.portCount(), 1);
  EXPECT_FALSE(page.onCommand(0, MAKEWPARAM(408, qoDropListChosen), 0));
  EXPECT_TRUE(box.commands().empty());
  ASSERT_NE(page.portList, nullptr);
  ASSERT_EQ(page.portList->choices.entries.count(), 4);
  EXPECT_EQ(page.portList->choices.valueAt(3), qoStr("4"));
}

// A module that cannot make another port: the page answers false and the
// record keeps the ports the module really has.
TEST(midiPageInfoPorts, APortThatCannotBeMadeIsNotCounted) {
  struct FullModule : midiModule {
    midiModulePort* addPort() override { return portCount() < 2 ? midiModule::addPort() : nullptr; }
  };
  FakePort fake;
  FullModule module;
  fillDefinition(module.definition);
  ASSERT_NE(module.addPort(), nullptr);
  qoColorSet look;
  PostBox box;
  midiPageInfo page;
  page.setOwner(&look);
  page.attach(&module);
  page.setWindow(&box);
  page.setBounds(0, 0, 600, 480);
  ASSERT_TRUE(page.onLayout());
  EXPECT_FALSE(page.portCountChosen(3));  // four ports asked for
  EXPECT_EQ(module.portCount(), 2);
  EXPECT_EQ(module.definition.info.ports, 2);
  EXPECT_TRUE(page.portCountChosen(1));  // two
  EXPECT_EQ(module.definition.info.ports, 2);
}

// The caption's icon asks the press's window to refresh (412 answered);
// a press on a label or beside everything does nothing.
TEST_F(midiPageInfoFixture, CaptionIconRequestsARefresh) {
  qoRect r;
  page.caption.imageRect(&r);
  qoCtrlEvent e = midiTestPress(r.x + 2, r.y + 2, &box);
  EXPECT_EQ(page.onMouseDown(&e), midiPageInfo::kCaptionPressed);
  Posts posts = box.commands();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].first, (WPARAM)midiPageInfo::kRequestRefresh);
  EXPECT_EQ(posts[0].second, 0);

  // The caption's text beside the icon, a row's label, outside the form.
  const int points[][2] = {{r.x + 40, r.y + 2}, {page.nameField->rect.x - 20, page.nameField->rect.y + 5},
                           {590, 470}};
  for (const auto& p : points) {
    qoCtrlEvent miss = midiTestPress(p[0], p[1], &box);
    EXPECT_EQ(page.onMouseDown(&miss), 0) << p[0] << "," << p[1];
  }
  EXPECT_TRUE(box.commands().empty());
  EXPECT_EQ(info().name, qoStr("新規 MIDI 音源"));
}

// A page never attached shows nothing, changes nothing and takes no press.
TEST(midiPageInfoUnbound, NothingToChange) {
  qoColorSet look;
  PostBox box;
  midiPageInfo page;
  page.setOwner(&look);
  page.setWindow(&box);
  page.setBounds(0, 0, 600, 480);
  EXPECT_TRUE(page.onLayout());
  EXPECT_EQ(textOf(page.nameField), "");
  qoCtrlEvent e = midiTestPress(page.nameField->rect.x + 5, page.nameField->rect.y + 5, &box);
  EXPECT_EQ(page.onMouseDown(&e), 0);
  EXPECT_FALSE(page.applyText(midiPageInfo::kEditName, qoStr("x")));
  EXPECT_FALSE(page.portCountChosen(0));
  EXPECT_FALSE(page.noteOffChosen(0));
  EXPECT_EQ(page.noteOffText(), qoStr(""));
  EXPECT_TRUE(box.commands().empty());
}

// ---- The page in a window

class OwnerWin : public qoWin {
public:
  OwnerWin() {
    style = WS_POPUP;
    storedPosition.set(10, 10);
    storedSize.set(200, 100);
  }
};

// The sound side's host: the parent of the channel windows.
class Host : public muiMain {
public:
  explicit Host(qoWin* main) : main(main) { before = install(this); }
  ~Host() override { install(before); }
  qoWin* mainWindow() override { return main; }
  bool markModified() override { return true; }
  qoWin* main;
  muiMain* before = nullptr;
};

class Windows : public midiUiWindows {
public:
  Windows() { before = midiModuleWindows::install(this); }
  ~Windows() override {
    closeAll();
    midiModuleWindows::install(before);
  }
  midiModuleWindows* before = nullptr;
};

// Playback as the timer thread runs it: program changes sent through the
// channels of every port until it is stopped.
class FakePlayback {
public:
  ~FakePlayback() { stop(); }
  void start(std::vector<midiModuleChannel*> channels) {
    worker = std::thread([this, channels] {
      while (!halt) {
        for (midiModuleChannel* channel : channels) channel->sendProgram();
        ++rounds;
        Sleep(1);
      }
    });
  }
  void stop() {
    halt = true;
    if (worker.joinable()) worker.join();
  }
  bool running() const { return worker.joinable(); }
  std::atomic<bool> halt{false};
  std::atomic<int> rounds{0};
  std::thread worker;
};

// A command the host heard: its id, lParam and, for 406, the block's
// port, the module's port count then and whether playback still ran.
struct Heard {
  int id;
  LPARAM lParam;
  int port;
  int portsThen;
  bool playing;
  bool duringChoice;
};

// The host window: forwards presses, commands and edits to the page and
// keeps what it would pass on. Its 406 handler stops playback before it
// answers, as the sound-source controller does.
class InfoHost : public guiWinTool {
public:
  InfoHost() { look = &colours; }
  bool preferredSize(int& width, int& height) override {
    width = 600;
    height = 480;
    return true;
  }
  bool onLayout() override {
    page.setBounds(0, 0, clientRect.width, clientRect.height);
    return page.onLayout();
  }
  int controlsPointerDown(qoCtrlEvent* event) override {
    lastAnswer = page.onMouseDown(event);
    return 1;
  }
  bool controlsCommand(qoWin*, WPARAM wParam, LPARAM lParam) override {
    const int id = LOWORD(wParam);
    if (id == midiPageInfo::kRequestRefresh || id == midiPageInfo::kModuleRenamed) {
      heard.push_back({id, lParam, -1, -1, false, choosing});
      return true;
    }
    if (id == midiPageInfo::kPortRemoving) {
      const midiPageInfo::portNotice* notice = reinterpret_cast<const midiPageInfo::portNotice*>(lParam);
      const bool playing = playback && playback->running() && !playback->halt;
      if (playback) playback->stop();
      heard.push_back({id, (LPARAM)notice->module, notice->port,
                       notice->module ? notice->module->portCount() : -1, playing, choosing});
      return true;
    }
    choosing = true;
    bool taken = page.onCommand(0, (unsigned)wParam, (int)lParam);
    choosing = false;
    return taken;
  }
  int controlsEditedText(qoWin*, int id, qoStr text) override { return page.onCommandText(0, id, text); }
  bool drawContent(qoDraw& draw) override { return page.draw(&draw, 0, 0); }

  qoColorSet colours;
  midiPageInfo page;
  FakePlayback* playback = nullptr;
  std::vector<Heard> heard;
  bool choosing = false;
  int lastAnswer = -1;
};

// The skin the channel windows draw with; made for the test when missing.
struct Skin {
  Skin() {
    if (!qocGuiSkin::instance()) {
      qocGuiSkin::createGlobal();
      made = true;
    }
  }
  ~Skin() {
    if (made) qocGuiSkin::destroyGlobal();
  }
  bool made = false;
};

class midiPageInfoWindow : public ::testing::Test {
protected:
  midiPageInfoWindow() : host(&owner) {}
  void SetUp() override {
    fillDefinition(module.definition);
    for (int i = 0; i < 3; ++i) {
      midiModulePort* port = module.addPort();
      ASSERT_NE(port, nullptr);
      port->setPortName(qoStr("Fake MIDI 1"));
    }
    module.definition.info.ports = 3;
    ASSERT_TRUE(owner.createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
    win.page.attach(&module);
    win.page.setWindow(&win);
    win.noActivate = true;
    ASSERT_TRUE(win.open(owner));
    pumpAllMessages();
    fake.forget();
  }
  void TearDown() override {
    if (win.page.portList && win.page.portList->hwnd) win.page.portList->destroyWindow();
    if (win.hwnd) win.destroyWindow();
    windows.closeAll();
    if (owner.hwnd && IsWindow(owner.hwnd)) DestroyWindow(owner.hwnd);
    pumpAllMessages();
  }
  void click(qoCtrl* control) {
    const qoRect& r = control->rect;
    const LPARAM at = MAKELPARAM(r.x + r.width / 2, r.y + r.height / 2);
    SendMessageA(win.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(win.hwnd, WM_LBUTTONUP, 0, at);
  }
  void choosePorts(int row) {
    SendMessageA(win.hwnd, WM_COMMAND, MAKEWPARAM(midiPageInfo::kChoosePorts, qoDropListChosen), row);
  }
  std::vector<int> ids() const {
    std::vector<int> out;
    for (const Heard& h : win.heard) out.push_back(h.id);
    return out;
  }

  Skin skin;
  FakePort fake;
  midiModule module;
  OwnerWin owner;
  Host host;
  Windows windows;
  InfoHost win;
};

// Lowering 3 ports to 1 while playback runs on every port and a channel
// window of port 2 is open: the host hears 406 for port 2 and then port 1
// while all three ports still exist, the first notice stops playback, and
// only then do the ports go (their windows with them); 404 is posted.
TEST_F(midiPageInfoWindow, LoweringThePortCountStopsPlaybackFirst) {
  ASSERT_TRUE(module.openChannelWindow(2, 0));
  ASSERT_TRUE(module.openChannelWindow(0, 0));
  pumpAllMessages();
  midiWinChannel* doomed = windows.channelWindow(&module, 2, 0);
  midiWinChannel* kept = windows.channelWindow(&module, 0, 0);
  ASSERT_NE(doomed, nullptr);
  ASSERT_NE(kept, nullptr);
  HWND doomedWindow = doomed->hwnd;
  ASSERT_TRUE(IsWindow(doomedWindow));

  FakePlayback playback;
  win.playback = &playback;
  playback.start({module.channelAt(0, 0), module.channelAt(1, 3), module.channelAt(2, 0)});
  while (playback.rounds < 3) Sleep(1);

  choosePorts(0);
  ASSERT_EQ(win.heard.size(), 2u);
  const int ports[] = {2, 1};
  for (int i = 0; i < 2; ++i) {
    const Heard& h = win.heard[i];
    EXPECT_EQ(h.id, midiPageInfo::kPortRemoving);
    EXPECT_EQ(h.lParam, (LPARAM)&module);
    EXPECT_EQ(h.port, ports[i]);
    EXPECT_EQ(h.portsThen, 3) << "a port went before every notice was out";
    EXPECT_TRUE(h.duringChoice) << "406 must be sent, not posted";
  }
  EXPECT_TRUE(win.heard[0].playing);
  EXPECT_FALSE(playback.running());

  EXPECT_EQ(module.portCount(), 1);
  EXPECT_EQ(module.definition.info.ports, 1);
  EXPECT_EQ(textOf(win.page.portsField), "1");
  EXPECT_FALSE(IsWindow(doomedWindow));
  EXPECT_TRUE(IsWindow(kept->hwnd));

  // 404 arrives through the queue.
  pumpAllMessages();
  EXPECT_EQ(ids(), (std::vector<int>{406, 406, 404}));
  EXPECT_FALSE(win.heard[2].duringChoice);
  EXPECT_EQ(win.heard[2].lParam, 0);
  EXPECT_TRUE(IsWindow(kept->hwnd));
  EXPECT_TRUE(module.refreshMarkedChannels());
}

// The current count changes no port but still asks for a refresh; a
// higher one appends ports without notices.
TEST_F(midiPageInfoWindow, SameOrHigherCountRemovesNothing) {
  midiModulePort* first = module.portAt(0);
  choosePorts(2);
  pumpAllMessages();
  EXPECT_EQ(ids(), (std::vector<int>{404}));
  EXPECT_EQ(module.portCount(), 3);
  EXPECT_EQ(module.portAt(0), first);

  choosePorts(3);
  pumpAllMessages();
  EXPECT_EQ(ids(), (std::vector<int>{404, 404}));
  EXPECT_EQ(module.portCount(), 4);
  EXPECT_EQ(module.definition.info.ports, 4);
  EXPECT_EQ(textOf(win.page.portsField), "4");
  EXPECT_NE(module.channelAt(3, 15), nullptr);
}

// Through the window: a click on a text field opens the editor with the
// field's text; what is typed lands in the record when the edit ends. A
// click on the port field drops its list down on the current count.
TEST_F(midiPageInfoWindow, FieldsEditThroughTheWindow) {
  click(win.page.deviceIdMaxField);
  ASSERT_NE(win.editor.hwnd, nullptr);
  char shown[64] = {0};
  GetWindowTextA(win.editor.hwnd, shown, sizeof shown);
  EXPECT_STREQ(shown, "31");
  SetWindowTextA(win.editor.hwnd, "150");
  win.endTextEdit();
  EXPECT_EQ(module.definition.info.numberB, 127);
  EXPECT_EQ(textOf(win.page.deviceIdMaxField), "127");

  click(win.page.nameField);
  ASSERT_NE(win.editor.hwnd, nullptr);
  SetWindowTextA(win.editor.hwnd, "Synth X");
  // A press elsewhere commits the edit too.
  click(win.page.memoField);
  EXPECT_EQ(module.definition.info.name, qoStr("Synth X"));
  ASSERT_NE(win.editor.hwnd, nullptr);
  SetWindowTextA(win.editor.hwnd, "just a note");
  win.endTextEdit();
  EXPECT_EQ(module.definition.info.memo, qoStr("just a note"));
  pumpAllMessages();
  ASSERT_EQ(ids(), (std::vector<int>{405}));
  EXPECT_EQ(win.heard[0].lParam, (LPARAM)&module);

  click(win.page.useGroup2Box);
  EXPECT_EQ(module.definition.info.useGroup2, 1);
  EXPECT_EQ(win.lastAnswer, 0);

  click(win.page.portsField);
  ASSERT_NE(win.page.portList, nullptr);
  EXPECT_NE(win.page.portList->hwnd, nullptr);
  EXPECT_EQ(win.page.portList->markedRow, 2);
  win.page.portList->destroyWindow();
  pumpAllMessages();
  EXPECT_EQ(module.portCount(), 3);
}

}  // namespace midiPageInfoTest
