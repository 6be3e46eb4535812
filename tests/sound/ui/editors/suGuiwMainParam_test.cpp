// The channel window "AUDIO CH" through its real window over a player of a
// started workstation: title and header by the opener's names and chooser
// flag, the instrument field's text, meter and lamp, the page's rows and
// their wrapping, the page bar's re-selection, the parameter controls
// dragged, slid, switched and given named values, "選択" asking the
// workstation's windows for the channel, an instrument chosen from the
// drop-down loaded into the player, and the window leaving its set.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../../base/core/qoTestClock.h"
#include "../suListWindowOwner.h"
#include "muiMain.h"
#include "qoChoiceList.h"
#include "qoCtrlType1.h"
#include "qoCtrlType16.h"
#include "qoWinDeleteQueue.h"
#include "qoWinDropList.h"
#include "qowSkinButton.h"
#include "qowSkinSlider.h"
#include "suGuiwInstField.h"
#include "suGuiwMainParam.h"
#include "suGuiwParamCtrl.h"
#include "suGuiwWinSet.h"
#include "suInstFile.h"
#include "suVqsInst.h"
#include "suWs.h"
#include "suWsWindows.h"

namespace mainparam {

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

// The controller: the main window, the score's modified marks and what
// the watched player held at each refresh of the score views.
class Host : public muiMain {
public:
  Host() { before = install(this); }
  ~Host() override { install(before); }
  qoWin* mainWindow() override { return main; }
  bool markModified() override {
    ++marks;
    return true;
  }
  // What the player holds when the score views are refreshed.
  bool refreshScoreViews() override {
    changed.push_back(watched ? watched->instrument() : nullptr);
    return true;
  }
  qoWin* main = nullptr;
  suVqsInst* watched = nullptr;
  int marks = 0;
  std::vector<suInstFile*> changed;
  muiMain* before = nullptr;
};

// The sound windows' side of the workstation: records what the
// instrument list is asked to take.
class RecordingWindows : public suWsWindows {
public:
  bool openParamWindow(void*, const char*) override { return false; }
  bool paramWindowFor(void*) override { return false; }
  bool openInInstrumentList(void* object) override {
    taken.push_back(object);
    return true;
  }
  bool notifyInstrumentList() override {
    ++notices;
    return true;
  }
  int instrumentListValue() override { return 0; }
  bool instrumentListFlag() override { return false; }
  bool shareInstrumentValue(int) override { return false; }
  bool refresh() override { return false; }
  std::vector<void*> taken;
  int notices = 0;
};

// A window set that holds windows by nothing in particular.
class PlainSet : public suGuiwWinSet {};

class MainParamTest : public ::testing::Test {
protected:
  void SetUp() override {
    qoWinDeleteQueue::create();
    host.main = &owner;
    host.watched = &player;
    ws.startUp(0);
    ws.setOutputFormat(44100.0, 16, 32);
    ws.setWindows(&windows);
  }
  void TearDown() override {
    if (window) {
      if (window->choiceList().hwnd) window->choiceList().destroyWindow();
      if (window->hwnd) window->destroyWindow();
      pump();
      window.reset();
    }
    ws.unregisterPlayer(&player);
    ws.setWindows(nullptr);
    pump();
    qoWinDeleteQueue::destroy();
  }

  void open(const char* name = "Lead", const char* caption = "A 01", bool chooser = true,
            bool withPlayer = true) {
    window.reset(new suGuiwMainParam());
    window->deleteOnDestroy = false;  // the test owns it
    ASSERT_TRUE(window->attach(&ws, withPlayer ? &player : nullptr, name, caption, chooser));
    ASSERT_TRUE(window->open(owner));
    pump();
    host.marks = 0;
  }
  void at(HWND target, UINT message, WPARAM keys, int x, int y) {
    POINT p{x, y};
    ClientToScreen(target, &p);
    SetCursorPos(p.x, p.y);
    SendMessageA(target, message, keys, MAKELPARAM(x, y));
  }
  void press(int x, int y) {
    at(window->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    at(window->hwnd, WM_LBUTTONUP, 0, x, y);
    pump();
  }
  void click(qoCtrl& control) {
    press(control.rect.x + control.rect.width / 2, control.rect.y + control.rect.height / 2);
  }
  // Drags from the control's centre by dy (negative is up).
  void drag(qoCtrl& control, int dx, int dy) {
    const int x = control.rect.x + control.rect.width / 2, y = control.rect.y + control.rect.height / 2;
    at(window->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    at(window->hwnd, WM_MOUSEMOVE, MK_LBUTTON, x + dx / 2, y + dy / 2);
    at(window->hwnd, WM_MOUSEMOVE, MK_LBUTTON, x + dx, y + dy);
    at(window->hwnd, WM_LBUTTONUP, 0, x + dx, y + dy);
    pump();
  }
  // A row of the open drop-down clicked as the user does.
  void chooseRow(int row) {
    qoWinDropList& list = window->choiceList();
    ASSERT_NE(list.hwnd, nullptr) << "no list dropped down";
    const int y = 1 + row * list.rowHeight + list.rowHeight / 2;
    at(list.hwnd, WM_MOUSEMOVE, 0, 10, y);
    at(list.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 10, y);
    pump();
  }
  std::vector<std::string> listLabels() {
    std::vector<std::string> out;
    qoChoiceList& list = window->choiceList().choices;
    for (int i = 0; i < list.count(); ++i) out.push_back(str(list.labelAt(i)));
    return out;
  }
  std::vector<int> headerIds() {
    std::vector<int> ids;
    for (int i = 0; i < window->headerCount(); ++i) ids.push_back(window->headerControl(i)->id());
    return ids;
  }
  SIZE clientSize() {
    RECT r;
    GetClientRect(window->hwnd, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  }
  suInstFile* addDocument(int kind, const char* name) {
    suInstFile* document = new suInstFile(kind);
    document->header.name = name;
    EXPECT_TRUE(ws.openInstruments.append(document));
    return document;
  }

  qoTestClock clock{300000};
  Owner owner;
  Host host;
  RecordingWindows windows;
  suWs ws;
  suVqsInst player;
  std::unique_ptr<suGuiwMainParam> window;
};

TEST_F(MainParamTest, TitleAndChannelButtonFollowTheOpenersNames) {
  struct Case {
    const char* name;
    const char* caption;
    const char* title;
  } cases[] = {{"Lead", "A 01", "AUDIO CH - Lead"}, {"", "B 16", "AUDIO CH"}};
  for (const Case& c : cases) {
    open(c.name, c.caption);
    char text[64] = {};
    GetWindowTextA(window->hwnd, text, sizeof text);
    EXPECT_EQ(std::string(text), c.title);
    ASSERT_NE(window->channelButton(), nullptr);
    EXPECT_EQ(str(window->channelButton()->caption), c.caption);
    window->destroyWindow();
    pump();
  }
  // Names set again on an open window retitle it.
  open("Lead", "A 01");
  window->setNames("Bass", "A 02");
  char text[64] = {};
  GetWindowTextA(window->hwnd, text, sizeof text);
  EXPECT_EQ(std::string(text), "AUDIO CH - Bass");
  EXPECT_EQ(str(window->channelButton()->caption), "A 02");
}

TEST_F(MainParamTest, HeaderHoldsTheChooseButtonOnlyWithTheChooserFlag) {
  const std::vector<int> with = {1656, 1659, 1657, 1658, 1659, 1659, 1659, 1659, 1659, 1659};
  const std::vector<int> without = {1656, 1659, 1657, 1659, 1659, 1659, 1659, 1659, 1659};
  addDocument(5, "Strings");

  open("Lead", "A 01", false);
  EXPECT_EQ(headerIds(), without);
  EXPECT_EQ(window->findHeaderControl(suGuiwMainParam::kChooseButton), nullptr);
  // The field only shows: no list drops down, nothing is loaded.
  click(*window->instrumentField());
  EXPECT_EQ(window->choiceList().hwnd, nullptr);
  EXPECT_EQ(player.instrument(), nullptr);
  window->destroyWindow();
  pump();

  open("Lead", "A 01", true);
  EXPECT_EQ(headerIds(), with);
  // Labels over the controls, in order, each control in the band under
  // its label and narrowed by its kind.
  const char* const labels[] = {"CH", "ｹﾞｲﾝ", "楽器", "", "ﾊﾟﾝﾎﾟｯﾄ", "音量", "ﾘﾊﾞｰﾌﾞ", "ｺｰﾗｽ", "ﾃﾞｨﾚｲ", "AUX"};
  const int heights[] = {36, 40, 30, 26, 40, 40, 40, 40, 40, 40};
  for (int i = 0; i < window->headerCount(); ++i) {
    qoCtrlType1* label = window->headerLabel(i);
    qoCtrl* control = window->headerControl(i);
    EXPECT_EQ(str(label->text()), labels[i]) << i;
    EXPECT_EQ(control->rect.height, heights[i]) << i;
    EXPECT_EQ(control->rect.y, label->rect.y + 20 + (40 - heights[i]) / 2) << i;
    EXPECT_EQ(control->rect.x, label->rect.x) << i;
    if (i > 0) {
      qoCtrlType1* before = window->headerLabel(i - 1);
      EXPECT_EQ(label->rect.x, before->rect.x + before->rect.width + window->gap()) << i;
    }
  }
  // The whole header fits the default width.
  qoCtrlType1* last = window->headerLabel(window->headerCount() - 1);
  EXPECT_LE(last->rect.x + last->rect.width, clientSize().cx);
  // Gain, pan and the sends are knobs, the volume a slider, without names
  // of their own.
  suGuiwParamCtrl* volume = static_cast<suGuiwParamCtrl*>(window->headerControl(5));
  EXPECT_EQ(volume->number(), 6);
  EXPECT_EQ(volume->displayKind(), suGuiwParamCtrl::kindSlider);
  EXPECT_EQ(volume->rect.width, 172);
  EXPECT_EQ(volume->nameLabel(), nullptr);
}

TEST_F(MainParamTest, InstrumentFieldShowsTheNameCutToSixteenBytesOrNoSound) {
  // "あ" is two bytes; the second table row puts its lead byte at byte 16.
  struct Case {
    const char* name;
    const char* shown;
  } cases[] = {
      {"Grand Piano", "Grand Piano"},
      {"0123456789abcdef", "0123456789abcdef"},           // exactly 16: whole
      {"0123456789abcdefg", "0123456789abcdef..."},       // 17: cut
      {"0123456789abcdeあいう", "0123456789abcde..."},    // no half character
      {"01234567890123あいう", "01234567890123あ..."},    // the pair ends at 16
  };
  suInstFile* document = addDocument(5, "");
  player.attachInstrument(document);
  open();
  suGuiwInstField* field = window->instrumentField();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->kind, 54);
  for (const Case& c : cases) {
    document->header.name = c.name;
    EXPECT_EQ(str(field->shownText()), c.shown) << c.name;
  }
  // A player without an instrument, and no player at all.
  player.detachInstrument(true);
  EXPECT_EQ(str(field->shownText()), "no sound");
  suGuiwInstField loose;
  EXPECT_EQ(str(loose.shownText()), "no sound");
  EXPECT_EQ(loose.meterLevel(), 0.0);
  EXPECT_FALSE(loose.lampLit());
}

TEST_F(MainParamTest, InstrumentFieldMeterAndLampReadThePlayersLevels) {
  open();
  suGuiwInstField* field = window->instrumentField();
  struct Case {
    double peak;
    double clip;
    double meter;
    bool lamp;
  } cases[] = {{0.0, 0.0, 0.0, false},
               {1.0, 0.0, 1.0, false},
               {4.0, 0.5, 1.0, true},
               {0.001, 0.0, 66.0 / 96.0, false}};
  for (const Case& c : cases) {
    player.levels[suVqsInst::levelBlockPeak] = c.peak;
    player.levels[suVqsInst::levelClipBlock] = c.clip;
    EXPECT_NEAR(field->meterLevel(), c.meter, 1e-9) << c.peak;
    EXPECT_EQ(field->lampLit(), c.lamp) << c.clip;
  }
}

TEST_F(MainParamTest, MainPageHoldsTheParametersInTwoRowsAndSetsTheDefaultSize) {
  open();
  const int expected[] = {11, 12, 13, 14, 17, 18, 19, 20, 27, 31, 25, 26, 28, 29, 30, 32, 33, 34, 35, 37, 36, 38};
  std::vector<int> numbers;
  for (auto& entry : window->pageEntries())
    if (entry.ctrl) numbers.push_back(entry.ctrl->number());
  EXPECT_EQ(numbers, std::vector<int>(std::begin(expected), std::end(expected)));

  suGuiwParamCtrl* bend = window->pageControl(11);
  suGuiwParamCtrl* fadeIn = window->pageControl(27);
  ASSERT_NE(bend, nullptr);
  ASSERT_NE(fadeIn, nullptr);
  EXPECT_EQ(str(bend->nameLabel()->text()), "ﾍﾞﾝﾄﾞ");
  EXPECT_EQ(str(fadeIn->nameLabel()->text()), "M-ﾌｪｰﾄﾞ-I");
  EXPECT_EQ(bend->displayKind(), suGuiwParamCtrl::kindKnob);
  EXPECT_EQ(fadeIn->displayKind(), suGuiwParamCtrl::kindLamp);
  EXPECT_EQ(window->pageControl(31)->displayKind(), suGuiwParamCtrl::kindLamp);
  EXPECT_EQ(bend->rect.width, 76);
  EXPECT_EQ(bend->rect.height, 56);
  // Bend range to the row's right, the spacer before 27, the second row
  // starting at the left under it.
  const int g = window->gap();
  const qoRect& page = window->pageRegion();
  EXPECT_EQ(bend->rect.x, page.x);
  EXPECT_EQ(bend->rect.y, page.y);
  EXPECT_EQ(window->pageControl(12)->rect.x, page.x + 76);
  EXPECT_EQ(fadeIn->rect.x, page.x + 8 * 76 + 10);
  EXPECT_EQ(window->pageControl(25)->rect.x, page.x);
  EXPECT_EQ(window->pageControl(25)->rect.y, page.y + 56 + g);
  EXPECT_EQ(window->pageControl(38)->rect.y, page.y + 56 + g);

  // Default size: width 980, height T + 5g + 60 + P + g + K.
  const int P = 56 + g + 56 + 2 * g + 16;
  EXPECT_EQ(window->pageHeight(980 - 4 * g), P);
  SIZE size = clientSize();
  EXPECT_EQ(size.cx, 980);
  EXPECT_EQ(size.cy, window->barHeight() + 5 * g + 60 + P + g + window->keyboard().rect.height);
  // The keyboard along the bottom, the frame down to it.
  EXPECT_EQ(window->keyboard().rect.y + window->keyboard().rect.height, size.cy);
  EXPECT_EQ(window->frameRegion().y + window->frameRegion().height, window->keyboard().rect.y);
  EXPECT_EQ(page.y + page.height + g, window->keyboard().rect.y);
}

TEST_F(MainParamTest, PageWrapsAtTheWidthAndAnExactFitWrapsToo) {
  open();
  const int g = window->gap();
  // Three knobs fit 304 pixels only when the fourth would not reach the
  // edge: 4 x 76 = 304 reaches it and wraps.
  struct Case {
    int width;
    int firstOfSecondRow;
    int rows;
  } cases[] = {{305, 17, 7}, {304, 14, 8}, {964, 25, 2}};
  for (const Case& c : cases) {
    const int end = window->layoutPage(0, 0, c.width, true);
    suGuiwParamCtrl* wrapped = window->pageControl(c.firstOfSecondRow);
    EXPECT_EQ(wrapped->rect.x, 0) << c.width;
    EXPECT_EQ(wrapped->rect.y, 56 + g) << c.width;
    EXPECT_EQ(end, c.rows * 56 + (c.rows - 1) * g + 2 * g + 16) << c.width;
  }
  // Through the real window: made narrower, it lays the page out again.
  RECT outer;
  GetWindowRect(window->hwnd, &outer);
  const SIZE before = clientSize();
  const int narrower = 304 + 4 * g;
  SetWindowPos(window->hwnd, nullptr, 0, 0, outer.right - outer.left - (before.cx - narrower), outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  pump();
  ASSERT_EQ(clientSize().cx, narrower);
  EXPECT_EQ(window->pageControl(14)->rect.x, window->pageRegion().x);
  EXPECT_EQ(window->pageControl(14)->rect.y, window->pageRegion().y + 56 + g);
}

TEST_F(MainParamTest, PageBarReselectionResizesWithoutRebuildingForcedSelectionRebuilds) {
  open();
  const SIZE full = clientSize();
  // A mark the page's controls keep until they are built again.
  window->pageControl(11)->styleFlag = false;  // built true
  SetWindowPos(window->hwnd, nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  pump();
  ASSERT_NE(clientSize().cx, full.cx);

  qoCtrl* item = window->pageBar().elementById(suGuiwMainParam::kMainPage);
  ASSERT_NE(item, nullptr);
  click(*item);
  EXPECT_EQ(window->currentPage(), suGuiwMainParam::kMainPage);
  EXPECT_FALSE(window->pageControl(11)->styleFlag) << "the page was rebuilt";
  EXPECT_EQ(clientSize().cx, full.cx);
  EXPECT_EQ(clientSize().cy, full.cy);

  ASSERT_TRUE(window->selectPage(suGuiwMainParam::kMainPage, true));
  // A forced selection builds the controls anew.
  EXPECT_EQ(window->pageEntries().size(), 26u);
  EXPECT_TRUE(window->pageControl(11)->styleFlag);
}

TEST_F(MainParamTest, ChooseButtonAsksTheWorkstationsListForThisChannel) {
  open();
  qoCtrl* choose = window->findHeaderControl(suGuiwMainParam::kChooseButton);
  ASSERT_NE(choose, nullptr);
  click(*choose);
  ASSERT_EQ(windows.taken.size(), 1u);
  EXPECT_EQ(windows.taken[0], &player);
  EXPECT_EQ(windows.notices, 1);
  // A press that leaves the button sends nothing.
  const int x = choose->rect.x + 5, y = choose->rect.y + 5;
  at(window->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  at(window->hwnd, WM_MOUSEMOVE, MK_LBUTTON, x, y + 200);
  at(window->hwnd, WM_LBUTTONUP, 0, x, y + 200);
  pump();
  EXPECT_EQ(windows.taken.size(), 1u);
}

TEST_F(MainParamTest, InstrumentChosenFromTheListIsLoadedIntoThePlayer) {
  // The kind-1 document is left out of the list: the rows after it are
  // not the documents' places.
  addDocument(1, "Audio");
  suInstFile* strings = addDocument(5, "Strings");
  suInstFile* piano = addDocument(4, "Piano");
  player.attachInstrument(strings);
  ASSERT_TRUE(ws.registerPlayer(&player));
  open();

  click(*window->instrumentField());
  EXPECT_EQ(listLabels(), (std::vector<std::string>{"OFF", "Strings", "Piano"}));
  EXPECT_EQ(window->choiceList().choices.selectedIndex(), 1);
  chooseRow(2);
  EXPECT_EQ(window->choiceList().hwnd, nullptr);
  EXPECT_EQ(player.instrument(), piano);
  EXPECT_EQ(str(window->instrumentField()->shownText()), "Piano");
  EXPECT_GE(ws.participants.indexOf(&player), 0) << "the player no longer rendered";
  ASSERT_EQ(host.changed.size(), 1u);
  EXPECT_EQ(host.changed[0], piano);
  EXPECT_EQ(host.marks, 1);

  click(*window->instrumentField());
  chooseRow(1);
  EXPECT_EQ(player.instrument(), strings);

  // "OFF" leaves the player without an instrument.
  click(*window->instrumentField());
  chooseRow(0);
  EXPECT_EQ(player.instrument(), nullptr);
  EXPECT_EQ(str(window->instrumentField()->shownText()), "no sound");
  EXPECT_GE(ws.participants.indexOf(&player), 0);

  // An entry the list does not hold changes nothing.
  player.attachInstrument(piano);
  EXPECT_FALSE(window->instrumentChosen(7));
  EXPECT_EQ(player.instrument(), piano);
}

// The workstation may close a document while the list is dropped down (its
// drain runs without the window): the entry chosen still means the document
// it showed, and one that is gone loads nothing.
TEST_F(MainParamTest, InstrumentChosenAfterTheWorkstationClosedOneMeansWhatTheListShowed) {
  suInstFile* strings = addDocument(5, "Strings");
  suInstFile* piano = addDocument(5, "Piano");
  suInstFile* organ = addDocument(4, "Organ");
  open();

  click(*window->instrumentField());
  ASSERT_EQ(listLabels(), (std::vector<std::string>{"OFF", "Strings", "Piano", "Organ"}));
  ASSERT_TRUE(ws.postCloseInstrument(strings));
  ASSERT_LT(ws.openInstruments.indexOf(strings), 0) << "the close was not run";
  chooseRow(3);
  EXPECT_EQ(player.instrument(), organ);

  player.detachInstrument(true);
  click(*window->instrumentField());
  ASSERT_EQ(listLabels(), (std::vector<std::string>{"OFF", "Piano", "Organ"}));
  ASSERT_TRUE(ws.postCloseInstrument(piano));
  ASSERT_LT(ws.openInstruments.indexOf(piano), 0);
  host.changed.clear();
  chooseRow(1);
  EXPECT_EQ(player.instrument(), nullptr) << "another document took the closed one's row";
  EXPECT_TRUE(host.changed.empty());
}

TEST_F(MainParamTest, KnobDragStepsTheRangeOver128PixelsAndMarksTheScore) {
  open();
  suGuiwParamCtrl* gain = static_cast<suGuiwParamCtrl*>(window->headerControl(1));
  ASSERT_EQ(gain->number(), 4);
  EXPECT_EQ(gain->minimum(), -120);
  EXPECT_EQ(gain->maximum(), 120);
  // Up 64 pixels: 64 x 240 / 128 = 120.
  drag(*gain, 0, -64);
  EXPECT_EQ(player.controller(4), 120);
  EXPECT_NEAR(player.mixVolume(), 1.0, 1e-9);
  EXPECT_EQ(host.marks, 1);
  // Far past the end stays at the end; down again lowers it.
  drag(*gain, 0, -400);
  EXPECT_EQ(player.controller(4), 120);
  drag(*gain, 0, 10);
  EXPECT_EQ(player.controller(4), 120 - 18);  // trunc(10 x 1.875)

  suGuiwParamCtrl* bend = window->pageControl(11);
  drag(*bend->element(), 0, -1);
  EXPECT_EQ(player.controller(11), 127);  // trunc(16383 / 128)
}

TEST_F(MainParamTest, SliderFollowsThePointerAndLampSwitchesTurnOver) {
  open();
  suGuiwParamCtrl* volume = static_cast<suGuiwParamCtrl*>(window->headerControl(5));
  ASSERT_EQ(volume->number(), 6);
  qowSkinSlider* slider = static_cast<qowSkinSlider*>(volume->element());
  const int y = volume->rect.y + 20;
  const int left = volume->rect.x + 2;
  at(window->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, volume->rect.x + 100, y);
  at(window->hwnd, WM_MOUSEMOVE, MK_LBUTTON, left, y);
  at(window->hwnd, WM_LBUTTONUP, 0, left, y);
  pump();
  const int expected = std::max(0, std::min(127, slider->valueFromPointer(left, slider->rect, 0, 127)));
  EXPECT_EQ(player.controller(6), expected);
  EXPECT_LT(player.controller(6), 127);
  EXPECT_EQ(host.marks, 1);

  suGuiwParamCtrl* fadeIn = window->pageControl(27);
  ASSERT_EQ(player.controller(27), 0);
  click(*fadeIn->element());
  EXPECT_EQ(player.controller(27), 127);
  EXPECT_EQ(fadeIn->element()->value(), 0) << "still shown pressed";
  click(*fadeIn->element());
  EXPECT_EQ(player.controller(27), 0);
  EXPECT_EQ(host.marks, 3);
}

TEST_F(MainParamTest, NamedValueChosenFromTheFieldsListIsApplied) {
  open();
  suGuiwParamCtrl* tone = window->pageControl(20);
  ASSERT_TRUE(tone->addNamedValue(0, "dark"));
  ASSERT_TRUE(tone->addNamedValue(64, "middle"));
  ASSERT_TRUE(tone->addNamedValue(127, "bright"));
  EXPECT_EQ(tone->preferredHeight(nullptr), 76);
  window->onLayout();
  ASSERT_NE(tone->valueField(), nullptr);
  EXPECT_EQ(str(tone->currentName()), "dark");

  click(*tone->valueField());
  EXPECT_EQ(window->rememberedControl(), tone);
  EXPECT_EQ(listLabels(), (std::vector<std::string>{"dark", "middle", "bright"}));
  chooseRow(2);
  EXPECT_EQ(player.controller(20), 127);
  EXPECT_EQ(str(tone->currentName()), "bright");
  EXPECT_EQ(window->rememberedControl(), nullptr);
  EXPECT_EQ(host.marks, 1);
}

TEST_F(MainParamTest, ParameterControlWithoutPlayerOrOutsideTheSetIsInert) {
  suGuiwParamCtrl outside;
  EXPECT_FALSE(outside.setup(1659, 1, &player, 3, "x"));
  EXPECT_FALSE(outside.setup(1659, 39, &player, 3, "x"));
  suGuiwParamCtrl loose;
  ASSERT_TRUE(loose.setup(1659, 4, nullptr, 3, ""));
  loose.setBounds(0, 0, 76, 40);
  qoCtrlEvent event;
  event.x = 10;
  event.y = 10;
  EXPECT_EQ(loose.onMouseDown(&event), 0);
  EXPECT_FALSE(loose.setValue(5));
  EXPECT_EQ(loose.value(), 0);
  // Preferred sizes by kind, label and named values.
  struct Case {
    int kind;
    const char* name;
    int width;
    int height;
  } cases[] = {{3, "", 76, 40}, {4, "a", 172, 56}, {5, "", 76, 40}, {6, "b", 76, 56}, {9, "", 80, 40}};
  for (const Case& c : cases) {
    suGuiwParamCtrl control;
    ASSERT_TRUE(control.setup(1659, 20, &player, c.kind, c.name));
    EXPECT_EQ(control.preferredWidth(nullptr), c.width) << c.kind;
    EXPECT_EQ(control.preferredHeight(nullptr), c.height) << c.kind;
  }
}

TEST_F(MainParamTest, WindowWithoutPlayerShowsNoSoundAndOffersNothing) {
  addDocument(5, "Strings");
  open("", "A 01", true, false);
  EXPECT_EQ(str(window->instrumentField()->shownText()), "no sound");
  click(*window->instrumentField());
  EXPECT_EQ(window->choiceList().hwnd, nullptr);
  click(*window->findHeaderControl(suGuiwMainParam::kChooseButton));
  EXPECT_TRUE(windows.taken.empty());
  // The parameter controls take no press and change nothing.
  drag(*window->headerControl(1), 0, -64);
  EXPECT_EQ(player.controller(4), 0);
  EXPECT_EQ(host.marks, 0);
}

TEST_F(MainParamTest, DestroyedWindowLeavesItsSetAndClosesItsList) {
  PlainSet set;
  addDocument(5, "Strings");
  open();
  ASSERT_TRUE(set.add(window.get()));
  window->setWindowSet(&set);
  click(*window->instrumentField());
  ASSERT_NE(window->choiceList().hwnd, nullptr);
  window->destroyWindow();
  pump();
  EXPECT_EQ(set.count(), 0);
  EXPECT_EQ(window->windowSet(), nullptr);
  EXPECT_EQ(window->choiceList().hwnd, nullptr);
}

// The window as its set leaves it: deleted through the deletion queue
// after its window is destroyed, the set no longer holding it.
TEST_F(MainParamTest, WindowDeletesItselfAfterItsWindowGoes) {
  PlainSet set;
  suGuiwMainParam* own = new suGuiwMainParam();
  ASSERT_TRUE(set.add(own));
  own->setWindowSet(&set);
  ASSERT_TRUE(own->attach(&ws, &player, "Lead", "A 01", true));
  ASSERT_TRUE(own->open(owner));
  pump();
  own->destroyWindow();
  pump();
  EXPECT_EQ(set.count(), 0);
  ASSERT_NE(qoWinDeleteQueue::instance(), nullptr);
  EXPECT_TRUE(qoWinDeleteQueue::instance()->contains(own));
  qoTestClock::advance(6000);
  ASSERT_TRUE(qoWinDeleteQueue::instance()->flush());
  EXPECT_FALSE(qoWinDeleteQueue::instance()->contains(own));
}

}  // namespace mainparam
