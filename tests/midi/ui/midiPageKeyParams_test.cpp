// The key parameter page over a real module on the fake MIDI device: its
// key list follows the channel's current program, its controls are bound
// to the selected key's note and flowed below the selector, and the
// channel window's keyboard marks the selected key.

#include "midiPageKeyParams.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../../base/ui/qoWinTestUtil.h"
#include "../../sound/rack/midiQuietModuleWindows.h"
#include "../module/midiModuleTestDef.h"
#include "mdefCell.h"
#include "mdefCellList.h"
#include "mdefValueBinding.h"
#include "midiCtrlKeyboard.h"
#include "midiGuiCtrl.h"
#include "midiModuleChannel.h"
#include "midiParamValues.h"
#include "qoColorSet.h"
#include "qoWinDropList.h"
#include "midiUiTestKit.h"

namespace midiPageKeyParamsTest {

using namespace midiModuleTestDef;

// Records what the page asks the module's windows to show.
struct KeyListWindows : midiQuietModuleWindows {
  KeyListWindows() { before = midiModuleWindows::install(this); }
  ~KeyListWindows() override { midiModuleWindows::install(before); }
  bool showKeyList(midiModule*, qoStr name, const mdefKeyList* keys) override {
    names.push_back(name.text());
    lists.push_back(keys);
    return true;
  }
  midiModuleWindows* before = nullptr;
  std::vector<std::string> names;
  std::vector<const mdefKeyList*> lists;
};

// A module on the fake port whose note segment "drum" holds "d.level"
// (control change 20) and "d.cut" (an NRPN whose LSB is the note), with
// the test definition's programs plus "Jazz Kit" (keys 40, 38). Channel 9
// plays "Power Kit" (keys 36 "Kick", 38 "Snare"). The page's entries:
// a fader on d.level, a switch and a knob on d.cut (0..127),
// each cell 60 x 40.
struct Fixture {
  FakePort fake;
  midiModule module;
  mdefSegment* drum = nullptr;
  mdefProgram* kit = nullptr;
  mdefProgram* jazz = nullptr;
  mdefCellList entries;
  qoColorSet look;
  midiCtrlKeyboard keyboard;
  midiPageKeyParams page;

  Fixture() {
    fillDefinition(module.definition);
    drum = new mdefSegment(qoStr("Drum"), qoStr("drum"));
    module.definition.noteSegments.insertAt(0, drum);
    addControlled(drum, "d.level", "n", "100", 20);
    addNrpn(drum, "d.cut", "0", "24", "drum");
    kit = module.definition.programs.findByKey(2, 16, 0, 0);
    jazz = module.definition.addProgram(2, 17, 0, 0, qoStr("Jazz Kit"));
    jazz->keys.append(new mdefKey(40, qoStr("RC"), qoStr("Ride")));
    jazz->keys.append(new mdefKey(38, qoStr("SD"), qoStr("Brush")));
    module.definition.info.ports = 1;
    EXPECT_TRUE(module.setUp());
    module.portAt(0)->setPortName(qoStr("Fake MIDI 1"));
    EXPECT_TRUE(setProgram(2, 16));
    entries.appendNew(qoStr("Level"), &cellRect, binding(2, "d.level"));
    entries.appendNew(qoStr("Cut"), &cellRect, binding(3, "d.cut"));
    entries.appendNew(qoStr("Cut"), &cellRect, binding(1, "d.cut"));
    page.setOwner(&look);
    page.setKeyboard(&keyboard);
    fake.forget();
  }
  mdefValueBinding* binding(int type, const char* name) {
    mdefOutForm* form = nullptr;
    for (int i = 0; i < drum->outForms.count(); ++i)
      if (drum->outForms.get(i)->name == qoStr(name)) form = drum->outForms.get(i);
    return new mdefValueBinding(type, drum, drum->findParam(qoStr(name)), form, qoStr(""), qoStr("0"),
                                qoStr("127"), qoStr(""), qoStr(""), nullptr);
  }
  midiModuleChannel* channel() { return module.channelAt(0, 9); }
  bool setProgram(int kind, int number) {
    mdefProgram record(kind, number, 0, 0, qoStr(""));
    return channel()->setProgram(record);
  }
  bool attach(int port = 0, int ch = 9, midiModule* owner = nullptr) {
    return page.attach(qoRect(0, 0, 300, 240), qoRect(0, 0, 300, 30), 0, owner ? owner : &module, port, ch,
                       &entries);
  }
  std::vector<std::string> items() {
    std::vector<std::string> out;
    for (int i = 0; i < page.keyList->choices.count(); ++i)
      out.push_back(std::string(page.keyList->choices.labelAt(i).text()) + "=" +
                    page.keyList->choices.valueAt(i).text());
    return out;
  }
  midiGuiCtrl* control(int i) { return static_cast<midiGuiCtrl*>(page.controls.childAt(i)); }
  std::set<int> marked() {
    std::set<int> out;
    for (int note = 0; note < 128; ++note)
      if (keyboard.isMarked(note)) out.insert(note);
    return out;
  }
  qoRect cellRect{0, 0, 60, 40};
};

std::vector<int> box(const qoRect& r) { return {r.x, r.y, r.width, r.height}; }

unsigned chosenRow() { return MAKEWPARAM(midiPageKeyParams::kKeyChosen, qoDropListChosen); }

// Every control is bound to the note's values in the channel's note set.
void expectControlsFor(Fixture& f, int note) {
  ASSERT_EQ(f.page.controls.count(), 3);
  for (int i = 0; i < 3; ++i) {
    midiGuiCtrl* c = f.control(i);
    EXPECT_EQ(c->kind, 61);
    EXPECT_EQ(c->note, note);
    const mdefValueBinding* b = static_cast<const mdefValueBinding*>(f.entries.get(i)->binding);
    EXPECT_EQ(c->values, f.channel()->noteValues(f.drum, note, b->param)) << i;
    EXPECT_NE(c->values, nullptr);
  }
}

TEST(midiPageKeyParams, ListsTheProgramsKeysAndSelectsTheFirst) {
  Fixture f;
  ASSERT_TRUE(f.attach());
  EXPECT_EQ(f.items(), (std::vector<std::string>{"036 Kick=36", "038 Snare=38"}));
  EXPECT_EQ(f.page.selectedKeyNumber(), 36);
  EXPECT_EQ(std::string(f.page.selector.text().text()), "036 Kick");
  EXPECT_EQ(std::string(f.page.keyText().text()), "036 Kick");
  expectControlsFor(f, 36);
}

// The list's row 1 selects note 38 and rebuilds; rows outside the list
// (a click beside every row comes as -1) change nothing.
TEST(midiPageKeyParams, ChoosingARowRebuildsTheControlsForItsKey) {
  Fixture f;
  ASSERT_TRUE(f.attach());
  EXPECT_TRUE(f.page.onCommand(0, chosenRow(), 1));
  EXPECT_EQ(f.page.selectedKeyNumber(), 38);
  EXPECT_EQ(std::string(f.page.selector.text().text()), "038 Snare");
  expectControlsFor(f, 38);
  for (int row : {-1, 2, 99}) {
    EXPECT_TRUE(f.page.onCommand(0, chosenRow(), row));
    EXPECT_EQ(f.page.selectedKeyNumber(), 38) << row;
    expectControlsFor(f, 38);
  }
  // Another command is not the page's.
  EXPECT_FALSE(f.page.onCommand(0, MAKEWPARAM(610, qoDropListChosen), 0));
  EXPECT_EQ(f.page.selectedKeyNumber(), 38);
}

TEST(midiPageKeyParams, SelectKeyFindsOnlyKeysOfTheCurrentProgram) {
  Fixture f;
  ASSERT_TRUE(f.attach());
  EXPECT_TRUE(f.page.selectKey(38));
  EXPECT_EQ(f.page.selectedKeyNumber(), 38);
  EXPECT_EQ(std::string(f.page.selector.text().text()), "038 Snare");
  EXPECT_FALSE(f.page.selectKey(40));  // Jazz Kit's, not this program's
  EXPECT_EQ(f.page.selectedKeyNumber(), 38);
  // The next layout keeps it and builds for it.
  ASSERT_TRUE(f.page.layout());
  expectControlsFor(f, 38);
}

// A program change shows at the next layout: the key stays only while
// the current program lists that very entry, else the first is taken; a
// program without keys leaves none and no controls.
TEST(midiPageKeyParams, ProgramChangesShowAtTheNextLayout) {
  Fixture f;
  ASSERT_TRUE(f.attach());
  f.page.onCommand(0, chosenRow(), 1);
  ASSERT_EQ(f.page.selectedKeyNumber(), 38);
  ASSERT_TRUE(f.setProgram(2, 17));  // Jazz Kit: 40, then its own 38
  ASSERT_TRUE(f.page.layout());
  EXPECT_EQ(f.items(), (std::vector<std::string>{"040 Ride=40", "038 Brush=38"}));
  EXPECT_EQ(f.page.selectedKeyNumber(), 40);
  expectControlsFor(f, 40);

  ASSERT_TRUE(f.setProgram(1, 9));  // Organ: no keys
  ASSERT_TRUE(f.page.layout());
  EXPECT_EQ(f.page.selectedKeyNumber(), -1);
  EXPECT_EQ(std::string(f.page.selector.text().text()), "no keys");
  EXPECT_EQ(f.page.controls.count(), 0);
  EXPECT_TRUE(f.items().empty());
}

TEST(midiPageKeyParams, KeyboardMarksExactlyTheSelectedKeyAfterEveryLayout) {
  Fixture f;
  f.keyboard.markNote(50, true);
  f.keyboard.markNote(36, true);
  ASSERT_TRUE(f.attach());
  EXPECT_EQ(f.marked(), std::set<int>{36});
  f.page.onCommand(0, chosenRow(), 1);
  EXPECT_EQ(f.marked(), std::set<int>{38});
  f.keyboard.markNote(70, true);
  ASSERT_TRUE(f.page.layout());
  EXPECT_EQ(f.marked(), std::set<int>{38});
  ASSERT_TRUE(f.setProgram(2, 17));
  ASSERT_TRUE(f.page.layout());
  EXPECT_EQ(f.marked(), std::set<int>{40});
  ASSERT_TRUE(f.setProgram(1, 9));
  ASSERT_TRUE(f.page.layout());
  EXPECT_TRUE(f.marked().empty());
}

// Without a module, a binding, a channel or a current program: "no
// keys", no controls, and the button asks nothing of the windows.
TEST(midiPageKeyParams, WithoutProgramShowsNoKeysAndTheButtonDoesNothing) {
  struct Case {
    const char* name;
    bool noModule;
    int port;
    int channel;
    int programKind;
    int programNumber;
  } cases[] = {
      {"no module", true, 0, 9, 2, 16},       {"no binding", false, 3, 9, 2, 16},
      {"no channel", false, 0, 16, 2, 16},    {"program not defined", false, 0, 9, 1, 100},
      {"program without keys", false, 0, 9, 1, 9},
  };
  for (const Case& c : cases) {
    Fixture f;
    KeyListWindows windows;
    f.keyboard.markNote(36, true);
    f.setProgram(c.programKind, c.programNumber);
    midiModule none;
    ASSERT_TRUE(f.attach(c.port, c.channel, c.noModule ? &none : nullptr)) << c.name;
    EXPECT_EQ(std::string(f.page.selector.text().text()), "no keys") << c.name;
    EXPECT_EQ(f.page.controls.count(), 0) << c.name;
    EXPECT_TRUE(f.marked().empty()) << c.name;
    qoCtrlEvent e = midiTestPress(f.page.listButton.rect.x + 5, f.page.listButton.rect.y + 5);
    EXPECT_EQ(f.page.onMouseDown(&e), 1) << c.name;
    EXPECT_EQ(e.kind, qoCtrlEvent::kRelease) << c.name;
    EXPECT_TRUE(windows.names.empty()) << c.name;
  }
}

TEST(midiPageKeyParams, TheButtonShowsTheProgramsKeyList) {
  Fixture f;
  KeyListWindows windows;
  ASSERT_TRUE(f.attach());
  qoCtrlEvent e = midiTestPress(f.page.listButton.rect.x + 5, f.page.listButton.rect.y + 5);
  EXPECT_EQ(f.page.onMouseDown(&e), 1);
  EXPECT_EQ(e.kind, qoCtrlEvent::kRelease);
  ASSERT_EQ(windows.names.size(), 1u);
  EXPECT_EQ(windows.names[0], "Power Kit");
  EXPECT_EQ(windows.lists[0], &f.kit->keys);
}

// Without a window the selector's list cannot open, yet the press ends
// there and reaches no control.
TEST(midiPageKeyParams, ASelectorPressEndsThePress) {
  Fixture f;
  ASSERT_TRUE(f.attach());
  qoCtrlEvent e = midiTestPress(f.page.selector.rect.x + 5, f.page.selector.rect.y + 5);
  EXPECT_EQ(f.page.onMouseDown(&e), 1);
  EXPECT_EQ(e.kind, qoCtrlEvent::kRelease);
  EXPECT_TRUE(f.fake.sent().empty());
}

// Strip (0, 0, 300, 30): selector 200 x 20 centred in it, the button 8 to
// its right; the area from 35 to the page's bottom over its full width.
// The three 60 x 56 controls fit one row of 300; on 130 the third wraps.
TEST(midiPageKeyParams, SelectorButtonAndControlsAreLaidOutInTheirAreas) {
  struct Case {
    int pageWidth;
    int thirdX;
    bool thirdWraps;
  } cases[] = {{300, 120, false}, {130, 0, true}};
  for (const Case& c : cases) {
    Fixture f;
    ASSERT_TRUE(f.page.attach(qoRect(0, 0, c.pageWidth, 240), qoRect(0, 0, 300, 30), 0, &f.module, 0, 9,
                              &f.entries));
    EXPECT_EQ(box(f.page.selector.rect), (std::vector<int>{0, 5, 200, 20}));
    EXPECT_EQ(box(f.page.listButton.rect), (std::vector<int>{208, 5, 60, 20}));
    EXPECT_EQ(box(f.page.paramArea), (std::vector<int>{0, 35, c.pageWidth, 205}));
    int w = 0, h = 0;
    f.control(0)->widgetSize(&w, &h);
    EXPECT_EQ(box(f.control(0)->rect), (std::vector<int>{0, 35, w, h}));
    EXPECT_EQ(f.control(1)->rect.x, w);
    EXPECT_EQ(f.control(2)->rect.x, c.thirdX);
    if (c.thirdWraps)
      EXPECT_EQ(f.control(2)->rect.y, 35 + h + f.look.layout.cellGap);
    else
      EXPECT_EQ(f.control(2)->rect.y, 35);
  }
}

TEST(midiPageKeyParams, PlaceControlGivesTheAreasSizeAtTheOrigin) {
  Fixture f;
  ASSERT_TRUE(f.attach());
  qoCtrl probe;
  EXPECT_TRUE(f.page.placeControl(&probe));
  EXPECT_EQ(box(probe.rect), (std::vector<int>{0, 0, 300, 205}));
  EXPECT_FALSE(f.page.placeControl(nullptr));
}

// A switch pressed through the page flips and sends the selected note's
// NRPN (its LSB the note); its release lets the switch image go. A knob
// on the same value dragged 10 pixels down through the page takes 9 off
// and sends it for that note.
TEST(midiPageKeyParams, AControlsChangeReachesTheDeviceForTheSelectedNote) {
  Fixture f;
  ASSERT_TRUE(f.attach());
  f.page.onCommand(0, chosenRow(), 1);
  midiGuiCtrl* cut = f.control(1);
  qoCtrlEvent e = midiTestPress(cut->rect.x + 30, cut->rect.y + 30);
  EXPECT_EQ(f.page.onMouseDown(&e), 1);
  EXPECT_EQ(cut->values->get(0), 127);
  EXPECT_EQ(f.fake.sent(), (std::vector<Bytes>{{0xB9, 98, 38}, {0xB9, 99, 24}, {0xB9, 38, 0}, {0xB9, 6, 127}}));
  EXPECT_EQ(cut->sub->value(), 1);
  e.kind = qoCtrlEvent::kRelease;
  f.page.onMouseUp(&e);
  EXPECT_EQ(cut->sub->value(), 0);
  EXPECT_EQ(f.channel()->noteValues(f.drum, 36, f.drum->findParam(qoStr("d.cut")))->get(0), 0);

  f.fake.forget();
  midiGuiCtrl* knob = f.control(2);
  qoCtrlEvent k = midiTestPress(knob->rect.x + 30, knob->rect.y + 30);
  EXPECT_EQ(f.page.onMouseDown(&k), 1);
  k.kind = qoCtrlEvent::kMove;
  k.y += 10;
  f.page.onMouseMove(&k);
  k.kind = qoCtrlEvent::kRelease;
  f.page.onMouseUp(&k);
  EXPECT_EQ(knob->values->get(0), 118);
  EXPECT_EQ(f.fake.sent(), (std::vector<Bytes>{{0xB9, 98, 38}, {0xB9, 99, 24}, {0xB9, 38, 0}, {0xB9, 6, 118}}));
}

// A rebuild in the middle of a knob drag ends the drag before its control
// goes: later moves change nothing and reach no deleted control.
TEST(midiPageKeyParams, ARebuildEndsTheDragsOnTheOldControls) {
  Fixture f;
  ASSERT_TRUE(f.attach());
  midiGuiCtrl* knob = f.control(2);
  midiParamValues* cut = knob->values;
  qoCtrlEvent k = midiTestPress(knob->rect.x + 30, knob->rect.y + 30);
  EXPECT_EQ(f.page.onMouseDown(&k), 1);
  ASSERT_EQ(f.page.group.drags.count(), 1);
  ASSERT_TRUE(f.page.layout());
  EXPECT_EQ(f.page.group.drags.count(), 0);
  int before = cut->get(0);
  f.fake.forget();
  k.kind = qoCtrlEvent::kMove;
  k.y -= 20;
  EXPECT_EQ(f.page.onMouseMove(&k), 0);
  k.kind = qoCtrlEvent::kRelease;
  f.page.onMouseUp(&k);
  EXPECT_EQ(cut->get(0), before);
  EXPECT_TRUE(f.fake.sent().empty());
}

// The channel window as far as the page needs one: its commands reach
// the page, as the window's page list hands them on.
struct PageWindow : RecWin {
  midiPageKeyParams* page = nullptr;
  bool onCommand(WPARAM w, LPARAM l) override { return page->onCommand(0, (unsigned)w, (int)l); }
};

// A press on the selector opens the real key list under it with the
// selected key's row chosen; a click on the first row comes back as
// command 609 through the window and selects note 36.
TEST(midiPageKeyParams, TheSelectorsListChoosesAKeyThroughTheWindow) {
  Fixture f;
  PageWindow window;
  window.page = &f.page;
  window.storedPosition.set(100, 200);
  window.storedSize.set(400, 300);
  ASSERT_TRUE(window.createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
  pumpAllMessages();
  ASSERT_TRUE(f.attach());
  f.page.onCommand(0, chosenRow(), 1);
  ASSERT_EQ(f.page.selectedKeyNumber(), 38);

  qoCtrlEvent e = midiTestPress(f.page.selector.rect.x + 5, f.page.selector.rect.y + 5);
  e.window = &window;
  EXPECT_EQ(f.page.onMouseDown(&e), 1);
  EXPECT_EQ(e.kind, qoCtrlEvent::kRelease);
  pumpAllMessages();
  qoWinDropList* list = f.page.keyList.get();
  ASSERT_TRUE(list->hwnd && IsWindow(list->hwnd));
  EXPECT_EQ(list->choices.selectedIndex(), 1);
  EXPECT_EQ(list->markedRow, 1);

  int y = 1 + list->rowHeight / 2;
  SendMessageA(list->hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(10, y));
  SendMessageA(list->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, y));
  pumpAllMessages();
  EXPECT_FALSE(list->hwnd && IsWindow(list->hwnd));
  EXPECT_EQ(f.page.selectedKeyNumber(), 36);
  EXPECT_EQ(std::string(f.page.selector.text().text()), "036 Kick");
  expectControlsFor(f, 36);
  EXPECT_EQ(f.marked(), std::set<int>{36});
  DestroyWindow(window.hwnd);
  pumpAllMessages();
}

}  // namespace midiPageKeyParamsTest
