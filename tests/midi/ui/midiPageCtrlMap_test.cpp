// The controller map page over a real module: widgets flowed in rows, the
// frame around the shared controllers, the page's height, the type list,
// and value names chosen through the real drop-down list window, sent to
// the fake MIDI device.

#include "midiPageCtrlMap.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../base/ui/qoWinTestUtil.h"
#include "../module/midiModuleTestDef.h"
#include "mdefCell.h"
#include "mdefCellList.h"
#include "mdefItemBinding.h"
#include "mdefListItem.h"
#include "mdefTable.h"
#include "mdefValueBinding.h"
#include "midiGuiCtrl.h"
#include "midiModuleChannel.h"
#include "midiParamSet.h"
#include "midiParamValues.h"
#include "muiMain.h"
#include "qoDraw.h"
#include "qoTextScan.h"
#include "midiUiTestKit.h"

using namespace midiModuleTestDef;

namespace {

// A module on the fake port: the channel segment "v.part" and a system
// segment "sys" (rev, initial 40, controller 91; mode, initial 0,
// controller 80).
struct MapModule {
  FakePort fake;
  midiModule module;
  mdefSegment* part = nullptr;
  mdefSegment* sys = nullptr;

  MapModule() {
    part = fillDefinition(module.definition);
    sys = new mdefSegment(qoStr("System"), qoStr("sys"));
    module.definition.sysSegments.insertAt(0, sys);
    addControlled(sys, "rev", "n", "40", 91);
    addControlled(sys, "mode", "n", "0", 80);
    module.definition.info.ports = 1;
    EXPECT_TRUE(module.setUp());
    module.portAt(0)->setPortName(qoStr("Fake MIDI 1"));
    fake.forget();
  }
  midiParamValues* channelArray(const char* name, int channel) {
    return module.channelAt(0, channel)->findChannelSet(qoStr("v.part"))->findArrayByName(qoStr(name));
  }
  midiParamValues* systemArray(const char* name) {
    return module.findGroupByName(qoStr("sys"))->findArrayByName(qoStr(name));
  }
};

mdefOutForm* formOf(mdefSegment* segment, const char* name) {
  for (int i = 0; i < segment->outForms.count(); ++i)
    if (segment->outForms.get(i)->name == qoStr(name)) return segment->outForms.get(i);
  return nullptr;
}

// A value binding on segment/param (binding kind 3).
mdefValueBinding* valueBinding(mdefSegment* segment, const char* param, int type, const char* low, const char* high,
                               const char* offset = "", mdefTable* table = nullptr) {
  return new mdefValueBinding(type, segment, segment->findParam(qoStr(param)), formOf(segment, param), qoStr(""),
                              qoStr(low), qoStr(high), qoStr(offset), qoStr(""), table);
}

// An item binding on an item of the "v.part" set (binding kind 4).
mdefItemBinding* itemBinding(mdefListItem* item) {
  mdefItemBinding* b = new mdefItemBinding();
  b->controlType = 1;
  b->item = item;
  b->low = "0";
  b->high = "127";
  return b;
}

// A page at channel level on port 0, channel 3, whose type and common
// controllers are two lists the test fills.
struct TestPage : midiPageCtrlMap {
  mdefCellList types;
  mdefCellList common;
  qoStr captionText = qoStr("Hall 2");
  int typeChoices = 0;
  explicit TestPage(midiModule* owner, int level_ = kLevelChannel) {
    module = owner;
    level = level_;
    portIndex = 0;
    channel = 3;
  }
  const mdefCellList* typeControllers() override { return &types; }
  const mdefCellList* commonControllers() override { return &common; }
  qoStr typeCaption() override { return captionText; }
};

// Cells of the given widths (rect height 40) without a binding: a widget
// takes width x 56 (the rect and a caption line).
void addPlainCells(mdefCellList& list, std::vector<int> widths) {
  for (int w : widths) {
    qoRect r(0, 0, w, 40);
    list.appendNew(qoStr("c"), &r, nullptr);
  }
}

// The window a page lies in: a command it receives goes to the page, as
// the module windows hand theirs on.
struct PageWin : RecWin {
  midiPageCtrlMap* page = nullptr;
  bool onCommand(WPARAM w, LPARAM l) override {
    RecWin::onCommand(w, l);
    return page ? page->onCommand(0, (unsigned)w, (int)l) : false;
  }
};

struct OwnedWin {
  PageWin* win = new PageWin();
  OwnedWin() {
    win->storedPosition.set(100, 100);
    win->storedSize.set(400, 300);
    EXPECT_TRUE(win->createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
    pumpAllMessages();
  }
  ~OwnedWin() {
    if (win->hwnd && IsWindow(win->hwnd)) DestroyWindow(win->hwnd);
    pumpAllMessages();
    delete win;
  }
};

// A click on row of an open drop-down list.
void clickRow(qoWinDropList& list, int row) {
  ASSERT_NE(list.hwnd, nullptr);
  int y = 1 + row * list.rowHeight + list.rowHeight / 2;
  SendMessageA(list.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, y));
  SendMessageA(list.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, y));
  pumpAllMessages();
}

}  // namespace

// ---- The common-controller kinds

// Kind 59 finds its value and message in the module's system set, kind
// 60 in the channel's set; both read the current value and store with the
// offset; the channel's sends on its own channel.
TEST(midiGuiCtrlMap, KindsFindTheirValueAndSendIt) {
  MapModule m;
  {
    qoRect r(0, 0, 50, 40);
    mdefCell cell(qoStr("Rev"), &r, valueBinding(m.sys, "rev", 1, "0", "127"));
    midiGuiCtrlMapSystem control(&m.module, nullptr, &cell);
    EXPECT_EQ(control.kind, 59);
    ASSERT_EQ(control.values, m.systemArray("rev"));
    ASSERT_NE(control.message, nullptr);
    EXPECT_EQ(control.message, m.module.findGroupByName(qoStr("sys"))->messages.findByName(qoStr("rev")));
    EXPECT_EQ(control.subType, midiGuiCtrl::kKnob);
    EXPECT_EQ(control.cached, 40);
    control.setValue(90);
    EXPECT_EQ(m.systemArray("rev")->get(0), 90);
  }
  {
    m.channelArray("pan", 3)->set(0, 70);
    qoRect r(0, 0, 50, 40);
    mdefCell cell(qoStr("Pan"), &r, valueBinding(m.part, "pan", 2, "-64", "63", "ofs.n"));
    midiGuiCtrlMapChannel control(&m.module, 0, 3, nullptr, &cell);
    EXPECT_EQ(control.kind, 60);
    ASSERT_EQ(control.values, m.channelArray("pan", 3));
    EXPECT_EQ(control.subType, midiGuiCtrl::kFader);
    EXPECT_EQ(control.cached, 6);
    EXPECT_EQ(control.value(), 6);
    control.setValue(-14);
    EXPECT_EQ(m.channelArray("pan", 3)->get(0), 50);
    EXPECT_TRUE(control.apply());
    ASSERT_EQ(m.fake.sent().size(), 1u);
    EXPECT_EQ(m.fake.sent()[0], (Bytes{0xB3, 10, 50}));
  }
}

// An item binding, or a channel that is not there: the caption only, no
// value, nothing sent.
TEST(midiGuiCtrlMap, OtherBindingOrMissingChannelHasNoValue) {
  MapModule m;
  mdefListItem item(qoStr("v.part"), qoStr("pan"), qoStr("Pan"), qoStr("64"));
  qoRect r(0, 0, 50, 40);
  mdefCell itemCell(qoStr("Pan"), &r, itemBinding(&item));
  mdefCell valueCell(qoStr("Pan"), &r, valueBinding(m.part, "pan", 1, "0", "127"));
  midiGuiCtrlMapChannel wrongKind(&m.module, 0, 3, nullptr, &itemCell);
  midiGuiCtrlMapChannel noPort(&m.module, 5, 3, nullptr, &valueCell);
  midiGuiCtrlMapSystem channelSegment(&m.module, nullptr, &valueCell);
  for (midiGuiCtrl* c : std::vector<midiGuiCtrl*>{&wrongKind, &noPort, &channelSegment}) {
    EXPECT_EQ(c->values, nullptr);
    EXPECT_NE(c->caption, nullptr);
    EXPECT_FALSE(c->setValue(3));
    EXPECT_FALSE(c->apply());
  }
  EXPECT_EQ(wrongKind.sub, nullptr);
  EXPECT_TRUE(m.fake.sent().empty());
}

// ---- Building and flowing

// Level 1 makes system kinds, level 2 channel kinds; an unbound page none.
TEST(midiPageCtrlMap, BuildMakesTheKindsOfTheLevel) {
  MapModule m;
  mdefListItem item(qoStr("sys"), qoStr("rev"), qoStr("Rev"), qoStr("40"));
  mdefListItem chItem(qoStr("v.part"), qoStr("vol"), qoStr("Vol"), qoStr("100"));
  struct Case {
    int level;
    int typeKind;
    int commonKind;
  } cases[] = {{midiPageCtrlMap::kLevelModule, 62, 59}, {midiPageCtrlMap::kLevelChannel, 63, 60}, {0, 0, 0}};
  for (const Case& c : cases) {
    TestPage page(&m.module, c.level);
    qoRect r(0, 0, 50, 40);
    page.types.appendNew(qoStr("t"), &r, itemBinding(c.level == 1 ? &item : &chItem));
    page.common.appendNew(qoStr("c"), &r,
                          c.level == 1 ? valueBinding(m.sys, "rev", 1, "0", "127")
                                       : valueBinding(m.part, "vol", 1, "0", "127"));
    EXPECT_TRUE(page.buildWidgets());
    if (!c.level) {
      EXPECT_EQ(page.strip.count(), 0);
      continue;
    }
    ASSERT_EQ(page.typeWidgets.count(), 1);
    ASSERT_EQ(page.commonWidgets.count(), 1);
    EXPECT_EQ(page.strip.count(), 2);
    EXPECT_EQ(page.typeWidgets.get(0)->kind, c.typeKind);
    EXPECT_EQ(page.commonWidgets.get(0)->kind, c.commonKind);
    EXPECT_NE(page.typeWidgets.get(0)->values, nullptr) << c.level;
    EXPECT_NE(page.commonWidgets.get(0)->values, nullptr) << c.level;
    // A second build replaces the widgets rather than adding to them.
    EXPECT_TRUE(page.buildWidgets());
    EXPECT_EQ(page.strip.count(), 2);
  }
}

// Rows of width 300 from (10, 20), margin 4: a widget reaching the right
// edge starts a new row below the tallest of the row before, also when it
// is the first or the only one left.
TEST(midiPageCtrlMap, FlowStartsANewRowForAWidgetThatDoesNotFit) {
  MapModule m;
  struct Case {
    std::vector<int> widths;
    std::vector<std::pair<int, int>> places;  // x, y of each widget
    int bottom;
  } cases[] = {
      {{100, 100, 120}, {{10, 20}, {110, 20}, {10, 80}}, 136},
      {{100, 100, 99}, {{10, 20}, {110, 20}, {210, 20}}, 76},
      {{350}, {{10, 24}}, 80},                     // first, wider than the page
      {{100, 290}, {{10, 20}, {10, 80}}, 136},     // the only one left
      {{300, 50}, {{10, 24}, {10, 84}}, 140},       // exactly as wide
      {{}, {}, 20},
  };
  for (const Case& c : cases) {
    TestPage page(&m.module);
    addPlainCells(page.types, c.widths);
    page.buildWidgets();
    ASSERT_EQ(page.typeWidgets.count(), (int)c.widths.size());
    EXPECT_EQ(page.flowHeight(page.typeWidgets, 300), c.bottom - 20);
    EXPECT_EQ(page.flowWidgets(page.typeWidgets, 10, 20, 300), c.bottom);
    for (size_t i = 0; i < c.places.size(); ++i) {
      midiGuiCtrl* w = page.typeWidgets.get((int)i);
      EXPECT_EQ(w->rect.x, c.places[i].first) << c.widths.size() << " " << i;
      EXPECT_EQ(w->rect.y, c.places[i].second) << c.widths.size() << " " << i;
      EXPECT_EQ(w->rect.width, c.widths[i]);
      EXPECT_EQ(w->rect.height, 56);
    }
  }
}

// The layout from area (10, 30) 300 wide, margin 4, caption 20: type
// widgets from y 58, then 20 only when there are type widgets; the frame
// one margin lower, the common widgets two margins inside it, one below.
// pageHeight is the bottom the layout reaches, with two margins more
// below a frame.
TEST(midiPageCtrlMap, LayoutGapFrameAndPageHeight) {
  MapModule m;
  struct Case {
    std::vector<int> types;
    std::vector<int> common;
    int frameTop;  // with common widgets: the frame's top and their first y
    int commonY;
    int bottom;
  } cases[] = {
      {{100}, {100}, 58 + 56 + 20 + 4, 58 + 56 + 20 + 12, 58 + 56 + 20 + 12 + 56 + 4},
      {{}, {100}, 58 + 4, 58 + 12, 58 + 12 + 56 + 4},
      {{100, 100, 120}, {}, 0, 0, 58 + 116 + 20},
      {{}, {}, 0, 0, 58},
      {{100}, {150, 150}, 138, 146, 146 + 116 + 4},  // 292 inside: two rows
  };
  for (const Case& c : cases) {
    TestPage page(&m.module);
    addPlainCells(page.types, c.types);
    addPlainCells(page.common, c.common);
    page.buildWidgets();
    EXPECT_FALSE(page.layout());  // no area yet
    qoRect area(10, 30, 300, 500);
    EXPECT_TRUE(page.setPageArea(area));
    EXPECT_EQ(page.caption.rect.x, 10);
    EXPECT_EQ(page.caption.rect.y, 30);
    EXPECT_EQ(page.caption.rect.width, 200);
    EXPECT_EQ(page.caption.rect.height, 20);
    EXPECT_EQ(page.caption.text(), qoStr("Hall 2"));
    int bottom = 30;
    for (int i = 0; i < page.strip.count(); ++i) {
      qoCtrl* w = page.strip.childAt(i);
      if (w->rect.y + w->rect.height > bottom) bottom = w->rect.y + w->rect.height;
    }
    if (!c.common.empty()) {
      EXPECT_EQ(page.frame.y, c.frameTop);
      EXPECT_EQ(page.frame.x, 14);
      EXPECT_EQ(page.frame.width, 292);
      EXPECT_EQ(page.commonWidgets.get(0)->rect.y, c.commonY);
      EXPECT_EQ(page.commonWidgets.get(0)->rect.x, 14);
      bottom = page.frame.y + page.frame.height;
    } else if (!c.types.empty()) {
      bottom += midiPageCtrlMap::kTypeGap;
    } else {
      bottom = 58;
    }
    EXPECT_EQ(bottom, c.bottom) << c.types.size() << " " << c.common.size();
    const int room = c.common.empty() ? 0 : 2 * 4;
    EXPECT_EQ(30 + page.pageHeight(300), c.bottom + room) << c.types.size() << " " << c.common.size();
  }
}

// The frame is drawn around the common widgets and only when there are
// any: its top edge, above the widgets, in the frame colour lightened.
TEST(midiPageCtrlMap, FrameDrawnOnlyAroundCommonWidgets) {
  MapModule m;
  for (bool withCommon : {true, false}) {
    TestPage page(&m.module);
    addPlainCells(page.types, {100});
    if (withCommon) addPlainCells(page.common, {100});
    page.buildWidgets();
    qoRect area(0, 0, 300, 250);
    page.setPageArea(area);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 300, 250);
    HGDIOBJ old = SelectObject(dc, bitmap);
    qoDraw draw;
    draw.attach(dc, 300, 250);
    draw.clear(RGB(255, 255, 255));
    EXPECT_TRUE(page.draw(&draw, 0, 0));
    COLORREF base = page.owner ? page.owner->colour(2) : 0;
    COLORREF edge = draw.getPixel(page.frame.x + page.frame.width - 2, page.frame.y);
    if (withCommon)
      EXPECT_EQ(edge, (COLORREF)colorAddClamped(base, 30));
    else
      EXPECT_EQ(edge, RGB(255, 255, 255));
    draw.attach(nullptr, 0, 0);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
  }
}

// ---- Presses, the type list and value names

// A press on the caption opens the type list under it, the current type
// row preselected; its choice reaches typeChosen through the window.
TEST(midiPageCtrlMap, CaptionOpensTheTypeList) {
  MapModule m;
  OwnedWin host;
  TestPage page(&m.module);
  host.win->page = &page;
  page.typeList.choices.add(qoStr("Room"), qoStr("0"), 0);
  page.typeList.choices.add(qoStr("Hall"), qoStr("1"), 0);
  page.setPageArea(qoRect(0, 0, 300, 200));
  qoCtrlEvent e = midiTestPress(20, 10, host.win);
  EXPECT_EQ(page.onMouseDown(&e), 1);
  ASSERT_NE(page.typeList.hwnd, nullptr);
  EXPECT_EQ(page.typeList.choices.selectedIndex(), 0);
  page.caption.setText(qoStr("stale"));
  clickRow(page.typeList, 1);
  EXPECT_EQ(page.typeList.hwnd, nullptr);
  ASSERT_FALSE(host.win->calls.empty());
  EXPECT_NE(std::find(host.win->calls.begin(), host.win->calls.end(),
                      "onCommand " + std::to_string(602 + 201 * 65536) + " 1"),
            host.win->calls.end());
  EXPECT_EQ(page.caption.text(), qoStr("Hall 2"));
  // Elsewhere: nothing.
  qoCtrlEvent away = midiTestPress(290, 190, host.win);
  EXPECT_EQ(page.onMouseDown(&away), 0);
}

// Named values of a common controller: a press on its value box opens the
// names, the chosen one is stored and sent at once, and the document is
// marked modified.
TEST(midiPageCtrlMap, ChoosingANameStoresAndSendsIt) {
  MapModule m;
  midiTestMarks marks;
  OwnedWin host;
  mdefTable table(qoStr("modes"));
  table.appendNew(0, qoStr("Off"));
  table.appendNew(1, qoStr("Mono"));
  table.appendNew(5, qoStr("Poly"));
  TestPage page(&m.module);
  host.win->page = &page;
  qoRect r(0, 0, 80, 40);
  page.common.appendNew(qoStr("Mode"), &r, valueBinding(m.part, "sos", 1, "0", "127", "", &table));
  page.buildWidgets();
  page.setPageArea(qoRect(0, 0, 300, 200));
  midiGuiCtrl* widget = page.commonWidgets.get(0);
  ASSERT_NE(widget->values, nullptr);
  const qoRect& box = widget->valueBox.rect;
  qoCtrlEvent e = midiTestPress(box.x + 5, box.y + 3, host.win);
  EXPECT_EQ(page.onMouseDown(&e), midiGuiCtrl::kPressNameMenu);
  EXPECT_EQ(page.picked, widget);
  ASSERT_NE(page.nameList.hwnd, nullptr);
  ASSERT_EQ(page.nameList.choices.count(), 3);
  EXPECT_EQ(page.nameList.choices.labelAt(2), qoStr("5 Poly"));
  EXPECT_EQ(page.nameList.choices.selectedIndex(), 0);

  clickRow(page.nameList, 2);
  EXPECT_EQ(m.channelArray("sos", 3)->get(0), 5);
  ASSERT_EQ(m.fake.sent().size(), 1u);
  EXPECT_EQ(m.fake.sent()[0], (Bytes{0xB3, 66, 5}));
  EXPECT_EQ(marks.marks, 1);
  EXPECT_EQ(page.picked, nullptr);
  // Another press forgets the picked widget before anything else.
  e = midiTestPress(box.x + 5, box.y + 3, host.win);
  page.onMouseDown(&e);
  ASSERT_EQ(page.picked, widget);
  qoCtrlEvent away = midiTestPress(290, 190, host.win);
  page.onMouseDown(&away);
  EXPECT_EQ(page.picked, nullptr);
}

// A rebuild while the names are open (a new type, a new binding) closes
// the list and forgets the widget it was for; a choice that still comes
// in changes nothing and sends nothing.
TEST(midiPageCtrlMap, RebuildWithNamesOpenForgetsTheWidget) {
  MapModule m;
  OwnedWin host;
  mdefTable table(qoStr("modes"));
  table.appendNew(0, qoStr("Off"));
  table.appendNew(3, qoStr("On"));
  TestPage page(&m.module, midiPageCtrlMap::kLevelModule);
  host.win->page = &page;
  qoRect r(0, 0, 80, 40);
  page.common.appendNew(qoStr("Mode"), &r, valueBinding(m.sys, "mode", 1, "0", "127", "", &table));
  page.buildWidgets();
  page.setPageArea(qoRect(0, 0, 300, 200));
  const qoRect box = page.commonWidgets.get(0)->valueBox.rect;
  qoCtrlEvent e = midiTestPress(box.x + 5, box.y + 3, host.win);
  ASSERT_EQ(page.onMouseDown(&e), midiGuiCtrl::kPressNameMenu);
  ASSERT_NE(page.nameList.hwnd, nullptr);

  EXPECT_TRUE(page.buildWidgets());
  EXPECT_EQ(page.picked, nullptr);
  EXPECT_EQ(page.nameList.hwnd, nullptr);
  EXPECT_FALSE(page.onCommand(0, 603 + 201 * 65536, 1));
  EXPECT_FALSE(page.nameChosen(1));
  EXPECT_EQ(m.systemArray("mode")->get(0), 0);
  EXPECT_TRUE(m.fake.sent().empty());
}

// The editing menu opens only with the editing display on (which nothing
// in the program turns on) and dispatches its two entries.
TEST(midiPageCtrlMap, EditingMenuOnlyWithTheEditingDisplay) {
  MapModule m;
  OwnedWin host;
  struct MenuPage : TestPage {
    std::vector<int> actions;
    using TestPage::TestPage;
    bool menuAction1() override {
      actions.push_back(1);
      return true;
    }
    bool menuAction2() override {
      actions.push_back(2);
      return true;
    }
  } page(&m.module);
  host.win->page = &page;
  page.setPageArea(qoRect(0, 0, 300, 200));
  qoCtrlEvent right = midiTestPress(150, 150, host.win);
  right.button = 2;
  EXPECT_EQ(page.onMouseDown(&right), 0);
  EXPECT_EQ(page.menuList.hwnd, nullptr);

  page.editDisplay = 1;
  EXPECT_EQ(page.onMouseDown(&right), 1);
  ASSERT_NE(page.menuList.hwnd, nullptr);
  ASSERT_EQ(page.menuList.items.count(), 2);
  EXPECT_EQ(page.menuList.items.valueAt(0), qoStr("597"));
  EXPECT_EQ(page.menuList.items.valueAt(1), qoStr("598"));
  clickRow(page.menuList, 1);
  EXPECT_EQ(page.actions, std::vector<int>{2});
  EXPECT_TRUE(page.onCommand(0, 601, 0));
  EXPECT_EQ(page.actions, (std::vector<int>{2, 1}));
  EXPECT_FALSE(page.menuCommand(2));
}
