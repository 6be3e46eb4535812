// The controller page over a real module on the fake MIDI device: how its
// widgets flow in rows, what binding makes of a missing port, and a named
// value chosen from a widget's list through a real window.

#include "midiPageControllers.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "../../base/ui/qoWinTestUtil.h"
#include "../module/midiModuleTestDef.h"
#include "mdefCell.h"
#include "mdefCellList.h"
#include "mdefTable.h"
#include "mdefValueBinding.h"
#include "midiGuiCtrl.h"
#include "midiModuleChannel.h"
#include "midiParamSet.h"
#include "midiParamValues.h"
#include "muiMain.h"
#include "midiUiTestKit.h"

using namespace midiModuleTestDef;

namespace midiPageControllersTest {

// A module with one port on the fake device: the channel segment
// "v.part" (vol is controller 7) and the system segment "sys" (rev,
// controller 91).
struct Module {
  FakePort fake;
  midiModule module;
  mdefSegment* part = nullptr;
  mdefSegment* sys = nullptr;
  mdefTable levels{qoStr("levels")};

  Module() {
    part = fillDefinition(module.definition);
    sys = new mdefSegment(qoStr("System"), qoStr("sys"));
    module.definition.sysSegments.insertAt(0, sys);
    addControlled(sys, "rev", "n", "40", 91);
    module.definition.info.ports = 1;
    EXPECT_TRUE(module.setUp());
    module.portAt(0)->setPortName(qoStr("Fake MIDI 1"));
    levels.appendNew(0, qoStr("Off"));
    levels.appendNew(64, qoStr("Half"));
    levels.appendNew(127, qoStr("Full"));
    fake.forget();
  }

  mdefOutForm* formOf(mdefSegment* segment, const char* name) {
    for (int i = 0; i < segment->outForms.count(); ++i)
      if (segment->outForms.get(i)->name == qoStr(name)) return segment->outForms.get(i);
    return nullptr;
  }
  // A cell w x h on the segment's parameter: a knob, or with names a knob
  // and a value box.
  mdefCell* addCell(mdefCellList& set, mdefSegment* segment, const char* param, int w, int h,
                    bool named = false) {
    mdefValueBinding* b = new mdefValueBinding(1, segment, segment->findParam(qoStr(param)), formOf(segment, param),
                                               qoStr("0"), qoStr("0"), qoStr("127"), qoStr(""), qoStr(""),
                                               named ? &levels : nullptr);
    qoRect r(0, 0, w, h);
    return set.appendNew(qoStr(param), &r, b);
  }
  midiParamValues* channelArray(const char* name, int channel) {
    return module.channelAt(0, channel)->findChannelSet(qoStr("v.part"))->findArrayByName(qoStr(name));
  }
};

// A pop-up window that hands its commands to the page, as a channel
// window does.
struct PageWindow : qoWin {
  midiPageControllers* page = nullptr;
  PageWindow() {
    style = WS_POPUP;
    storedPosition.set(60, 80);
    storedSize.set(500, 400);
  }
  bool onCommandId(WPARAM wParam, LPARAM lParam) override {
    if (page) page->onCommand(0, (unsigned)wParam, (int)lParam);
    return true;
  }
};

midiGuiCtrl* widgetAt(midiPageControllers& page, int i) { return static_cast<midiGuiCtrl*>(page.widgets.at(i)); }

int heightOf(midiGuiCtrl* widget) {
  int w = 0, h = 0;
  widget->widgetSize(&w, &h);
  return h;
}

}  // namespace midiPageControllersTest

using namespace midiPageControllersTest;

// Widgets flow left to right; one that reaches the page's right edge (or a
// first one wider than the page) starts a new row a gap below the tallest
// of the row before. Expected tops are y0 + rows x widget height + gaps x
// the skin's margin.
TEST(midiPageControllers, FlowLayoutPlacesWidgetsInRows) {
  struct Place {
    int x;     // from x0
    int rows;  // widget heights above
    int gaps;  // row gaps above
  };
  struct Case {
    const char* name;
    int x0, y0, width;
    std::vector<int> widths;
    std::vector<Place> places;
    int bottomRows, bottomGaps;  // of the answer, less y0 and the 20 below
  } cases[] = {
      {"third on a new row", 0, 0, 300, {100, 100, 120}, {{0, 0, 0}, {100, 0, 0}, {0, 1, 1}}, 2, 1},
      {"same from an offset", 10, 20, 300, {100, 100, 120}, {{0, 0, 0}, {100, 0, 0}, {0, 1, 1}}, 2, 1},
      {"first wider than the page", 0, 0, 300, {400}, {{0, 0, 1}}, 1, 1},
      {"after a wide first", 5, 7, 300, {400, 100}, {{0, 0, 1}, {0, 1, 2}}, 2, 2},
      {"reaching the edge exactly", 0, 0, 300, {100, 200}, {{0, 0, 0}, {0, 1, 1}}, 2, 1},
      {"one pixel short of the edge", 0, 0, 300, {100, 199}, {{0, 0, 0}, {100, 0, 0}}, 1, 0},
      {"no widgets", 3, 9, 300, {}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Module m;
    mdefCellList set;
    for (int w : c.widths) m.addCell(set, m.sys, "rev", w, 40);
    midiPageControllers page;
    qoRect area(c.x0, c.y0, c.width, 500);
    ASSERT_TRUE(page.bindSystem(qoRect(0, 0, 600, 500), 0, &area, &m.module, &set));
    ASSERT_EQ(page.widgets.count(), (int)c.widths.size());
    int h = c.widths.empty() ? 0 : heightOf(widgetAt(page, 0));
    int gap = midiPageControllers::skinMargin();
    EXPECT_GT(gap, 0);
    int bottom = page.layoutWidgets(page.widgets, c.x0, c.y0, c.width);
    EXPECT_EQ(bottom, c.y0 + c.bottomRows * h + c.bottomGaps * gap + 20);
    for (size_t i = 0; i < c.places.size(); ++i) {
      const qoRect& r = widgetAt(page, (int)i)->rect;
      EXPECT_EQ(r.x, c.x0 + c.places[i].x) << i;
      EXPECT_EQ(r.y, c.y0 + c.places[i].rows * h + c.places[i].gaps * gap) << i;
      EXPECT_EQ(r.width, c.widths[i]) << i;
      EXPECT_EQ(r.height, h) << i;
    }
  }
}

// A row is as tall as its tallest widget.
TEST(midiPageControllers, RowHeightIsTheTallestWidget) {
  Module m;
  mdefCellList set;
  m.addCell(set, m.sys, "rev", 100, 40);
  m.addCell(set, m.sys, "rev", 100, 90);
  m.addCell(set, m.sys, "rev", 150, 30);
  midiPageControllers page;
  qoRect area(0, 0, 300, 500);
  ASSERT_TRUE(page.bindSystem(qoRect(0, 0, 300, 500), 0, &area, &m.module, &set));
  ASSERT_TRUE(page.layout());
  int tall = heightOf(widgetAt(page, 1));
  EXPECT_EQ(widgetAt(page, 2)->rect.y, tall + midiPageControllers::skinMargin());
}

// measureHeight answers the bottom the real layout reaches, for any width,
// without moving a widget.
TEST(midiPageControllers, MeasureHeightEqualsTheLayoutsBottom) {
  Module m;
  mdefCellList set;
  int widths[] = {100, 100, 120, 400, 30, 250};
  int heights[] = {40, 60, 20, 40, 80, 10};
  for (int i = 0; i < 6; ++i) m.addCell(set, m.sys, "rev", widths[i], heights[i], i == 2);
  midiPageControllers page;
  ASSERT_TRUE(page.bindSystem(qoRect(0, 0, 600, 500), 0, nullptr, &m.module, &set));
  EXPECT_FALSE(page.layout());  // no area given
  for (int width : {50, 120, 250, 300, 301, 520, 1000, 2000}) {
    SCOPED_TRACE(width);
    std::vector<qoRect> before;
    for (int i = 0; i < page.widgets.count(); ++i) before.push_back(widgetAt(page, i)->rect);
    int measured = page.measureHeight(width);
    for (int i = 0; i < page.widgets.count(); ++i) {
      EXPECT_EQ(widgetAt(page, i)->rect.x, before[i].x);
      EXPECT_EQ(widgetAt(page, i)->rect.y, before[i].y);
    }
    EXPECT_EQ(measured, page.layoutWidgets(page.widgets, 0, 0, width));
    // From an area's corner the same rows, only shifted.
    qoRect area(13, 21, width, 900);
    page.area = &area;
    ASSERT_TRUE(page.layout());
    int lowest = 0;
    for (int i = 0; i < page.widgets.count(); ++i) {
      const qoRect& r = widgetAt(page, i)->rect;
      if (r.y + r.height > lowest) lowest = r.y + r.height;
    }
    EXPECT_EQ(lowest - 21 + 20, measured);
    page.area = nullptr;
  }
}

// Each entry makes a widget of the bound level, in the set's order.
TEST(midiPageControllers, BindingMakesTheLevelsWidgets) {
  Module m;
  mdefCellList set;
  m.addCell(set, m.part, "vol", 60, 40);
  m.addCell(set, m.part, "pan", 70, 40);
  midiPageControllers page;
  qoRect area(0, 0, 300, 300);
  ASSERT_TRUE(page.bindChannel(qoRect(0, 0, 300, 300), 0, &area, &m.module, 0, 2, &set));
  EXPECT_EQ(page.level, midiPageControllers::kChannel);
  EXPECT_EQ(page.port, m.module.portAt(0));
  EXPECT_EQ(page.state, m.module.channelAt(0, 2));
  EXPECT_EQ(page.definition, &m.module.definition);
  ASSERT_EQ(page.widgets.count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(widgetAt(page, i)->kind, 60);
    EXPECT_EQ(widgetAt(page, i)->entry, set.get(i));
  }

  mdefCellList sysSet;
  m.addCell(sysSet, m.sys, "rev", 60, 40);
  ASSERT_TRUE(page.bindSystem(qoRect(0, 0, 300, 300), 0, &area, &m.module, &sysSet));
  EXPECT_EQ(page.level, midiPageControllers::kSystem);
  EXPECT_EQ(page.state, nullptr);
  ASSERT_EQ(page.widgets.count(), 1);
  EXPECT_EQ(widgetAt(page, 0)->kind, 59);

  ASSERT_TRUE(page.bindSystem(qoRect(0, 0, 300, 300), 0, &area, &m.module, nullptr));
  EXPECT_EQ(page.widgets.count(), 0);
}

// A port the module does not have: the binding holds no port and no
// channel, the widgets are made all the same, and nothing they do sends.
TEST(midiPageControllers, MissingPortBindsAndSendsNothing) {
  Module m;
  midiTestMarks host;
  mdefCellList set;
  m.addCell(set, m.part, "vol", 60, 40, true);
  m.addCell(set, m.part, "pan", 60, 40);
  midiPageControllers page;
  qoRect area(0, 0, 300, 300);
  ASSERT_TRUE(page.bindChannel(qoRect(0, 0, 300, 300), 0, &area, &m.module, 3, 2, &set));
  EXPECT_EQ(page.port, nullptr);
  EXPECT_EQ(page.state, nullptr);
  ASSERT_EQ(page.widgets.count(), 2);
  ASSERT_TRUE(page.layout());

  midiGuiCtrl* named = widgetAt(page, 0);
  qoCtrlEvent press = midiTestPress(named->rect.x + 5, named->rect.y + named->rect.height - 3);
  page.onMouseDown(&press);
  // Were its list open, a choice would still find no value to store.
  page.current = named;
  ASSERT_TRUE(named->fillNameList(&page.choiceList.choices));
  ASSERT_EQ(page.choiceList.choices.count(), 3);
  EXPECT_FALSE(page.onChoiceChosen(2));
  for (int i = 0; i < page.widgets.count(); ++i) widgetAt(page, i)->applyAndNotify();
  EXPECT_TRUE(m.fake.sent().empty());
}

// A named value chosen from a widget's list through a real window: the
// press opens the list under the widget, a click on a row comes back as
// command 595, the value is stored on the bound channel and sent at once.
TEST(midiPageControllers, ChoiceFromTheListStoresAndSends) {
  Module m;
  midiTestMarks host;
  mdefCellList set;
  m.addCell(set, m.part, "pan", 60, 40);
  m.addCell(set, m.part, "vol", 80, 40, true);
  PageWindow window;
  midiPageControllers page;
  window.page = &page;
  ASSERT_TRUE(window.createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
  pumpAllMessages();
  qoRect area(10, 10, 400, 300);
  ASSERT_TRUE(page.bindChannel(qoRect(0, 0, 420, 320), 0, &area, &m.module, 0, 2, &set));
  ASSERT_TRUE(page.layout());

  midiGuiCtrl* named = widgetAt(page, 1);
  qoCtrlEvent press = midiTestPress(named->rect.x + 5, named->rect.y + named->rect.height - 3, &window);
  EXPECT_EQ(page.onMouseDown(&press), midiGuiCtrl::kPressNameMenu);
  pumpAllMessages();
  EXPECT_EQ(page.current, named);
  ASSERT_EQ(page.choiceList.choices.count(), 3);
  EXPECT_EQ(page.choiceList.choices.labelAt(2), qoStr("127 Full"));
  ASSERT_NE(page.choiceList.hwnd, nullptr);
  EXPECT_TRUE(IsWindowVisible(page.choiceList.hwnd));

  // The third row: hover, then click inside the list.
  int y = page.choiceList.rowHeight * 2 + page.choiceList.rowHeight / 2;
  SendMessageA(page.choiceList.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(10, y));
  SendMessageA(page.choiceList.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, y));
  pumpAllMessages();

  EXPECT_EQ(m.channelArray("vol", 2)->get(0), 127);
  ASSERT_EQ(m.fake.sent().size(), 1u);
  EXPECT_EQ(m.fake.sent()[0], (Bytes{0xB2, 7, 127}));
  EXPECT_GE(host.marks, 1);
  window.page = nullptr;
  window.destroyWindow();
  pumpAllMessages();
}

// Rebinding while a widget's list is open destroys that widget: the list
// closes, the page forgets the widget, and a choice arriving later does
// nothing.
TEST(midiPageControllers, RebindingForgetsTheCurrentWidgetAndClosesItsList) {
  Module m;
  mdefCellList set;
  m.addCell(set, m.part, "vol", 80, 40, true);
  PageWindow window;
  midiPageControllers page;
  ASSERT_TRUE(window.createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
  pumpAllMessages();
  qoRect area(0, 0, 400, 300);
  ASSERT_TRUE(page.bindChannel(qoRect(0, 0, 400, 300), 0, &area, &m.module, 0, 2, &set));
  ASSERT_TRUE(page.layout());
  midiGuiCtrl* named = widgetAt(page, 0);
  qoCtrlEvent press = midiTestPress(named->rect.x + 5, named->rect.y + named->rect.height - 3, &window);
  ASSERT_EQ(page.onMouseDown(&press), midiGuiCtrl::kPressNameMenu);
  ASSERT_NE(page.choiceList.hwnd, nullptr);
  HWND list = page.choiceList.hwnd;

  ASSERT_TRUE(page.bindChannel(qoRect(0, 0, 400, 300), 0, &area, &m.module, 0, 3, &set));
  pumpAllMessages();
  EXPECT_EQ(page.current, nullptr);
  EXPECT_EQ(page.choiceList.hwnd, nullptr);
  EXPECT_FALSE(IsWindow(list));
  EXPECT_TRUE(page.onCommand(0, 595 + qoDropListChosen * 65536, 2));
  EXPECT_TRUE(m.fake.sent().empty());
  EXPECT_EQ(m.channelArray("vol", 2)->get(0), 100);
  EXPECT_EQ(m.channelArray("vol", 3)->get(0), 100);
  window.destroyWindow();
  pumpAllMessages();
}

// Only the page's two commands are taken; a row outside the list chooses
// nothing.
TEST(midiPageControllers, CommandsAndRowsOutsideTheList) {
  Module m;
  mdefCellList set;
  m.addCell(set, m.part, "vol", 80, 40, true);
  midiPageControllers page;
  qoRect area(0, 0, 400, 300);
  ASSERT_TRUE(page.bindChannel(qoRect(0, 0, 400, 300), 0, &area, &m.module, 0, 2, &set));
  ASSERT_TRUE(page.layout());
  midiGuiCtrl* named = widgetAt(page, 0);
  qoCtrlEvent press = midiTestPress(named->rect.x + 5, named->rect.y + named->rect.height - 3);
  ASSERT_EQ(page.onMouseDown(&press), midiGuiCtrl::kPressNameMenu);
  EXPECT_FALSE(page.onCommand(0, 602, 1));
  EXPECT_FALSE(page.onChoiceChosen(-1));
  EXPECT_FALSE(page.onChoiceChosen(3));
  EXPECT_TRUE(m.fake.sent().empty());
  EXPECT_TRUE(page.onChoiceChosen(0));
  EXPECT_EQ(m.channelArray("vol", 2)->get(0), 0);
  ASSERT_EQ(m.fake.sent().size(), 1u);
  EXPECT_EQ(m.fake.sent()[0], (Bytes{0xB2, 7, 0}));
}

// In edit mode a press beside the widgets offers "add a controller"; a
// press on a widget does nothing. Duplicating and deleting the current
// widget's entry remake the widgets, so none refers to a removed entry.
TEST(midiPageControllers, EditModeMenuAndEntryCopies) {
  Module m;
  mdefCellList set;
  m.addCell(set, m.part, "vol", 80, 40, true);
  m.addCell(set, m.part, "pan", 60, 40);
  midiPageControllers page;
  qoRect area(0, 0, 400, 300);
  ASSERT_TRUE(page.bindChannel(qoRect(0, 0, 400, 300), 0, &area, &m.module, 0, 2, &set));
  ASSERT_TRUE(page.layout());

  midiGuiCtrl* named = widgetAt(page, 0);
  qoCtrlEvent onBox = midiTestPress(named->rect.x + 5, named->rect.y + named->rect.height - 3);
  ASSERT_EQ(page.onMouseDown(&onBox), midiGuiCtrl::kPressNameMenu);
  ASSERT_EQ(page.current, named);
  const qoRect widgetRect = named->rect;
  EXPECT_TRUE(page.menuDuplicate());
  ASSERT_EQ(set.count(), 3);
  EXPECT_EQ(set.get(2)->label, qoStr("vol"));
  EXPECT_EQ(set.get(2)->rect.x, widgetRect.x + 8);
  EXPECT_EQ(set.get(2)->rect.y, widgetRect.y + 8);
  EXPECT_EQ(set.get(2)->rect.width, 80);
  ASSERT_EQ(page.widgets.count(), 3);
  EXPECT_EQ(widgetAt(page, 2)->entry, set.get(2));
  EXPECT_EQ(page.current, nullptr);

  named = widgetAt(page, 2);
  qoCtrlEvent onCopy = midiTestPress(named->rect.x + 5, named->rect.y + named->rect.height - 3);
  ASSERT_EQ(page.onMouseDown(&onCopy), midiGuiCtrl::kPressNameMenu);
  EXPECT_TRUE(page.menuDelete());
  ASSERT_EQ(set.count(), 2);
  ASSERT_EQ(page.widgets.count(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(widgetAt(page, i)->entry, set.get(i));
  EXPECT_FALSE(page.menuDelete());
  EXPECT_FALSE(page.menuDuplicate());

  page.editing = 1;
  qoCtrlEvent onWidget = midiTestPress(widgetAt(page, 0)->rect.x + 5, widgetAt(page, 0)->rect.y + 5);
  EXPECT_EQ(page.onMouseDown(&onWidget), 0);
  qoCtrlEvent beside = midiTestPress(390, 290);
  page.onMouseDown(&beside);
  ASSERT_EQ(page.menu.items.count(), 1);
  EXPECT_EQ(page.menu.items.labelAt(0), qoStr("新規ｺﾝﾄﾛｰﾗの追加"));
  EXPECT_EQ(page.menu.items.valueAt(0), qoStr("591"));
  EXPECT_EQ(page.menuPoint.x, 390);
  EXPECT_EQ(page.menuPoint.y, 290);
  EXPECT_TRUE(page.onMenuChosen(0));
  EXPECT_EQ(set.count(), 2);
  EXPECT_FALSE(page.onMenuChosen(1));
}

// A knob drag still running when the page is bound again ends with the
// widget it follows: later moves reach no destroyed widget.
TEST(midiPageControllers, RebindingEndsTheDragsOfItsWidgets) {
  Module m;
  midiTestMarks host;
  mdefCellList set;
  m.addCell(set, m.part, "vol", 80, 40);
  midiPageControllers page;
  qoRect area(0, 0, 400, 300);
  ASSERT_TRUE(page.bindChannel(qoRect(0, 0, 400, 300), 0, &area, &m.module, 0, 2, &set));
  ASSERT_TRUE(page.layout());
  midiGuiCtrl* knob = widgetAt(page, 0);
  ASSERT_NE(knob->sub, nullptr);
  qoCtrlEvent press = midiTestPress(knob->rect.x + 40, knob->rect.y + 30);
  ASSERT_EQ(page.onMouseDown(&press), midiGuiCtrl::kPressHandled);
  ASSERT_NE(page.group.drags.at(0), nullptr);

  ASSERT_TRUE(page.bindChannel(qoRect(0, 0, 400, 300), 0, &area, &m.module, 0, 3, &set));
  EXPECT_EQ(page.group.drags.at(0), nullptr);
  qoCtrlEvent move = press;
  move.kind = qoCtrlEvent::kMove;
  move.y -= 40;
  page.onMouseMove(&move);
  EXPECT_TRUE(m.fake.sent().empty());
}
