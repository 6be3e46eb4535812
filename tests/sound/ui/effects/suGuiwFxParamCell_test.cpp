// Effect parameter cells and view holders over a test unit that declares a
// parameter of every kind: widgets by kind, values clamped both ways, value
// tables, layout, drawing, and the gestures through a real tool window
// (drag list, notifications 14 / 15 / 502).
#include "suGuiwFxParamCell.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "guiWinTool.h"
#include "qoChoiceList.h"
#include "qoDragList.h"
#include "qoFontMetrics.h"
#include "qocGuiSkin.h"
#include "suFx.h"
#include "suFxChoiceList.h"
#include "suGuiwFxViewHolder.h"
#include "suSoundUiUtil.h"

// The objects this thread allocates minus those it frees while counting:
// what a notification leaves behind shows as a balance above 0.
namespace {
thread_local bool t_countAllocations = false;
thread_local long t_allocationBalance = 0;
}  // namespace

void* operator new(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) std::abort();
  if (t_countAllocations) ++t_allocationBalance;
  return p;
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  void* p = std::malloc(n ? n : 1);
  if (p && t_countAllocations) ++t_allocationBalance;
  return p;
}
void operator delete(void* p) noexcept {
  if (p && t_countAllocations) --t_allocationBalance;
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

using namespace sucontrols;

// The balance of what fn allocates and frees on this thread.
template <class Fn>
long allocationBalanceOf(Fn fn) {
  t_allocationBalance = 0;
  t_countAllocations = true;
  fn();
  t_countAllocations = false;
  return t_allocationBalance;
}

// Parameter ids of the test unit.
enum {
  kIdNone = 11,     // kind 0
  kIdKnob = 12,     // kind 3, -10 .. 20, default 5, text line
  kIdSlider = 13,   // kind 4, 0 .. 100
  kIdLamp = 14,     // kind 5, 0 .. 1
  kIdLampB = 15,    // kind 6, 0 .. 2
  kIdView = 16,     // kind 7, the unit's own view
  kIdOther = 17,    // kind 9, with a table and a text line
  kIdTable = 18,    // kind 5, 0 .. 40, three-entry table
  kIdEmpty = 19,    // kind 4, 0 .. 50, a table without entries
  kIdWide = 20,     // kind 3, 0 .. 40, table with an entry out of range
};

// A view that records what reaches it.
class RecordingView : public qoCtrl {
public:
  int onMouseDown(qoCtrlEvent*) override {
    ++presses;
    return 7;
  }
  int onMouseMove(qoCtrlEvent*) override {
    ++moves;
    return 1;
  }
  int onMouseUp(qoCtrlEvent*) override {
    ++releases;
    return 1;
  }
  int onCommandText(int, int id, qoStr text) override {
    texts.push_back(std::make_pair(id, std::string(text.text())));
    return 1;
  }
  bool onCommand(int, unsigned command, int code) override {
    commands.push_back(std::make_pair((int)command, code));
    return true;
  }
  bool onLayout() override {
    ++layouts;
    return true;
  }
  bool drawAt(qoDraw*, int, int, int, int) override {
    ++draws;
    return true;
  }
  int presses = 0, moves = 0, releases = 0, layouts = 0, draws = 0;
  std::vector<std::pair<int, std::string>> texts;
  std::vector<std::pair<int, int>> commands;
};

// A unit whose parameters are plain stored numbers. setControl stores what
// it is given, unclamped, so the tests see what the cells write.
class CellTestFx : public suFx {
public:
  struct Param {
    int kind, min, max, def;
    const char* name;
  };
  CellTestFx() {
    params = {{kIdNone, {0, 0, 10, 0, "None"}},     {kIdKnob, {3, -10, 20, 5, "Knob"}},
              {kIdSlider, {4, 0, 100, 0, "Slider"}}, {kIdLamp, {5, 0, 1, 0, "Lamp"}},
              {kIdLampB, {6, 0, 2, 0, "LampB"}},    {kIdView, {7, 0, 0, 0, "View"}},
              {kIdOther, {9, 0, 10, 0, "Other"}},   {kIdTable, {5, 0, 40, 20, "Table"}},
              {kIdEmpty, {4, 0, 50, 0, "Empty"}},   {kIdWide, {3, 0, 40, 0, "Wide"}}};
    for (auto& p : params) values[p.first] = p.second.def;
    three.append(10, qoStr("Ten"));
    three.append(20, qoStr("Twenty"));
    three.append(30, qoStr("Thirty"));
    wide.append(0, qoStr("Zero"));
    wide.append(99, qoStr("Far"));
    other.append(1, qoStr("One"));
  }
  int paramKind(int id) const override { return params.at(id).kind; }
  qoStr paramName(int id) const override { return qoStr(params.at(id).name); }
  int controlMin(int id) const override { return params.at(id).min; }
  int controlMax(int id) const override { return params.at(id).max; }
  int defaultControl(int id) const override { return params.at(id).def; }
  bool setControl(int id, int control) override {
    values[id] = control;
    writes.push_back(std::make_pair(id, control));
    return true;
  }
  int control(int id) const override { return values.at(id); }
  suFxChoiceList* choiceLabels(int id) override {
    if (id == kIdTable) return &three;
    if (id == kIdEmpty) return &empty;
    if (id == kIdWide) return &wide;
    if (id == kIdOther) return &other;
    return nullptr;
  }
  bool hasValueText(int id) const override { return id == kIdKnob || id == kIdOther; }
  qoStr valueText(int id) const override {
    char text[32];
    std::snprintf(text, sizeof text, "v%d", values.at(id));
    return qoStr(text);
  }
  qoCtrl* customControl(int id) override { return id == kIdView ? &view : nullptr; }

  std::map<int, Param> params;
  std::map<int, int> values;
  std::vector<std::pair<int, int>> writes;
  suFxChoiceList three, empty, wide, other;
  RecordingView view;
};

// The skin the cells take their style from, made for each test.
class FxCellTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(qocGuiSkin::createGlobal()); }
  void TearDown() override { qocGuiSkin::destroyGlobal(); }

  // A cell on fx's parameter as the editor binds it, placed in area.
  void bindCell(suGuiwFxParamCell& cell, int id, const qoRect& at = qoRect(0, 0, 80, 40),
                const qoRect& area = qoRect(0, 0, 400, 300)) {
    cell.bind(nullptr, nullptr, &drags, at, &fx, id, fx.paramKind(id), fx.choiceLabels(id),
              fx.hasValueText(id));
    cell.place(area);
  }

  CellTestFx fx;
  qoDragList drags;
};

// ---- Widgets by kind

TEST_F(FxCellTest, EachKindGetsItsWidgetOrNone) {
  struct Case {
    int id;
    int cellKind;    // paramKind after bind
    int widgetKind;  // qoCtrl::kind of the widget; -1 none
  } cases[] = {{kIdNone, 0, -1},  {kIdKnob, 3, 39},  {kIdSlider, 4, 41}, {kIdLamp, 5, 43},
               {kIdLampB, 6, 44}, {kIdView, 0, -1}, {kIdOther, 0, -1}};
  for (const Case& c : cases) {
    suGuiwFxParamCell cell;
    bindCell(cell, c.id);
    EXPECT_EQ(cell.kind, 58);
    EXPECT_EQ(cell.paramKind, c.cellKind) << c.id;
    if (c.widgetKind < 0) {
      EXPECT_EQ(cell.widget, nullptr) << c.id;
    } else {
      ASSERT_NE(cell.widget, nullptr) << c.id;
      EXPECT_EQ(cell.widget->kind, c.widgetKind) << c.id;
    }
    // Every cell has its name label, centred.
    ASSERT_NE(cell.label, nullptr) << c.id;
    EXPECT_EQ(std::string(cell.label->text().text()), fx.params.at(c.id).name);
    EXPECT_EQ(cell.label->alignment, 4);
  }
}

// Bound again, the cell drops its old label and widget and reads the new
// parameter.
TEST_F(FxCellTest, BindingAgainReplacesLabelWidgetAndRange) {
  suGuiwFxParamCell cell;
  bindCell(cell, kIdSlider);
  bindCell(cell, kIdNone);
  EXPECT_EQ(cell.widget, nullptr);
  EXPECT_EQ(cell.paramKind, 0);
  EXPECT_NE(cell.label.get(), nullptr);
  EXPECT_EQ(std::string(cell.label->text().text()), "None");
  bindCell(cell, kIdKnob);
  EXPECT_EQ(cell.minimum(), -10);
  EXPECT_EQ(cell.maximum(), 20);
  EXPECT_EQ(cell.defaultControlValue, 5);
  EXPECT_TRUE(cell.hasText);
  EXPECT_EQ(cell.textLine.alignment, 4);
}

// The label is fitted to the cell with the font given at bind.
TEST_F(FxCellTest, TheFontFitsALongNameToTheCell) {
  fx.params[kIdKnob].name = "A very long parameter name for a small cell";
  qoFontMetrics font;
  ASSERT_TRUE(font.measureFaceAtUnitScale(qoStr("ＭＳ Ｐゴシック"), 10));
  suGuiwFxParamCell cell;
  cell.bind(&font, nullptr, &drags, qoRect(0, 0, 80, 40), &fx, kIdKnob, 3, nullptr, false);
  std::string shown = cell.label->text().text();
  EXPECT_LT(shown.size(), std::string(fx.params[kIdKnob].name).size());
  ASSERT_GT(shown.size(), 3u);
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
  const std::string kept = shown.substr(0, shown.size() - 3);
  EXPECT_LE(font.textWidth(qoStr(kept.c_str())), 80 - 2 * cell.label->margin);
}

// ---- Values

TEST_F(FxCellTest, ValuesAreClampedOnTheWayInAndOut) {
  suGuiwFxParamCell cell;
  bindCell(cell, kIdKnob);  // -10 .. 20
  struct Read {
    int stored, shown;
  } reads[] = {{-50, -10}, {-10, -10}, {7, 7}, {20, 20}, {21, 20}, {1000, 20}};
  for (const Read& r : reads) {
    fx.values[kIdKnob] = r.stored;
    EXPECT_EQ(cell.value(), r.shown) << r.stored;
  }
  struct Write {
    int given, stored;
  } writes[] = {{-11, -10}, {-10, -10}, {0, 0}, {20, 20}, {99, 20}};
  for (const Write& w : writes) {
    fx.writes.clear();
    EXPECT_TRUE(cell.setValue(w.given));
    ASSERT_EQ(fx.writes.size(), 1u);
    EXPECT_EQ(fx.writes[0], std::make_pair((int)kIdKnob, w.stored)) << w.given;
  }
  // commit writes the unit's own value again, clamping nothing.
  fx.values[kIdKnob] = 3;
  fx.writes.clear();
  EXPECT_TRUE(cell.commit());
  EXPECT_EQ(fx.writes, (std::vector<std::pair<int, int>>{{kIdKnob, 3}}));
}

TEST_F(FxCellTest, WithoutAUnitTheDefaultShowsAndNothingIsWritten) {
  suGuiwFxParamCell cell;
  bindCell(cell, kIdKnob);
  cell.effect = nullptr;
  EXPECT_EQ(cell.value(), 5);
  EXPECT_FALSE(cell.setValue(1));
  EXPECT_FALSE(cell.commit());
  EXPECT_FALSE(cell.commitAndNotify());
  EXPECT_TRUE(fx.writes.empty());
}

// A three-entry table: the cell runs over the indexes 0 .. 2, the unit
// receives the entries' values; an unmatched value shows entry 0.
TEST_F(FxCellTest, AThreeEntryTableWritesEntryValues) {
  suGuiwFxParamCell cell;
  bindCell(cell, kIdTable);
  EXPECT_EQ(cell.minimum(), 0);
  EXPECT_EQ(cell.maximum(), 2);
  struct Write {
    int index, stored;
  } writes[] = {{0, 10}, {1, 20}, {2, 30}, {-4, 10}, {9, 30}};
  for (const Write& w : writes) {
    EXPECT_TRUE(cell.setValue(w.index));
    EXPECT_EQ(fx.values[kIdTable], w.stored) << w.index;
  }
  struct Read {
    int stored, index;
  } reads[] = {{10, 0}, {20, 1}, {30, 2}, {25, 0}, {0, 0}, {99, 0}};
  for (const Read& r : reads) {
    fx.values[kIdTable] = r.stored;
    EXPECT_EQ(cell.value(), r.index) << r.stored;
  }
}

// An entry whose value lies outside the range is written clamped, and
// read back through the clamp.
TEST_F(FxCellTest, AnEntryOutsideTheRangeIsWrittenClamped) {
  suGuiwFxParamCell cell;
  bindCell(cell, kIdWide);  // 0 .. 40; entries 0 and 99
  EXPECT_TRUE(cell.setValue(1));
  EXPECT_EQ(fx.values[kIdWide], 40);
  EXPECT_EQ(cell.value(), 0);  // 40 matches no entry
}

// A table without entries would give the range 0 .. -1 and an index that
// names no entry: it counts as no table.
TEST_F(FxCellTest, AnEmptyTableCountsAsNone) {
  suGuiwFxParamCell cell;
  bindCell(cell, kIdEmpty, qoRect(0, 0, 80, 40));
  EXPECT_EQ(cell.minimum(), 0);
  EXPECT_EQ(cell.maximum(), 50);
  fx.values[kIdEmpty] = 33;
  EXPECT_EQ(cell.value(), 33);
  EXPECT_TRUE(cell.setValue(44));
  EXPECT_EQ(fx.values[kIdEmpty], 44);
  EXPECT_EQ(cell.rect.height, 56);  // no room for a choice box
  qoChoiceList list;
  list.add(qoStr("old"), qoStr("1"), 0);
  EXPECT_TRUE(cell.fillChoices(&list));
  EXPECT_EQ(list.count(), 0);
}

TEST_F(FxCellTest, ChoicesListTheEntriesWithTheCurrentMarked) {
  suGuiwFxParamCell cell;
  bindCell(cell, kIdTable);
  fx.values[kIdTable] = 30;
  qoChoiceList list;
  list.add(qoStr("old"), qoStr("1"), 1);
  ASSERT_TRUE(cell.fillChoices(&list));
  ASSERT_EQ(list.count(), 3);
  const char* labels[] = {"Ten", "Twenty", "Thirty"};
  const char* numbers[] = {"10", "20", "30"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(std::string(list.labelAt(i).text()), labels[i]);
    EXPECT_EQ(std::string(list.valueAt(i).text()), numbers[i]);
  }
  EXPECT_EQ(list.selectedIndex(), 2);
  EXPECT_FALSE(cell.fillChoices(nullptr));
}

// ---- Layout

TEST_F(FxCellTest, PlaceKeepsTheCellInsideTheArea) {
  struct Case {
    int id;
    qoRect at, area;
    qoRect expected;
  } cases[] = {
      {kIdKnob, {8, 12, 80, 40}, {100, 50, 400, 300}, {108, 62, 80, 56}},
      {kIdTable, {8, 12, 80, 40}, {100, 50, 400, 300}, {108, 62, 80, 76}},
      {kIdKnob, {-5, -9, 80, 40}, {100, 50, 400, 300}, {100, 50, 80, 56}},
      {kIdKnob, {390, 290, 80, 40}, {100, 50, 400, 300}, {420, 294, 80, 56}},
      {kIdTable, {0, 290, 80, 40}, {0, 0, 400, 300}, {0, 224, 80, 76}},
      // Narrower and lower than the cell: held at the area's corner.
      {kIdKnob, {30, 30, 80, 40}, {5, 5, 50, 20}, {5, 5, 80, 56}},
  };
  for (const Case& c : cases) {
    suGuiwFxParamCell cell;
    bindCell(cell, c.id, c.at, c.area);
    EXPECT_TRUE(cell.rect.x == c.expected.x && cell.rect.y == c.expected.y &&
                cell.rect.width == c.expected.width && cell.rect.height == c.expected.height)
        << c.id << " at " << c.at.x << "," << c.at.y << ": " << cell.rect.x << ","
        << cell.rect.y << " " << cell.rect.width << "x" << cell.rect.height;
  }
  // The parts: label on top, widget under it, boxes 4 below the widget.
  suGuiwFxParamCell cell;
  bindCell(cell, kIdTable, qoRect(8, 12, 80, 40), qoRect(100, 50, 400, 300));
  const qoRect& l = cell.label->rect;
  const qoRect& w = cell.widget->rect;
  EXPECT_TRUE(l.x == 108 && l.y == 62 && l.width == 80 && l.height == 16);
  EXPECT_TRUE(w.x == 108 && w.y == 78 && w.width == 80 && w.height == 40);
  EXPECT_TRUE(cell.choiceBox.rect.y == 122 && cell.choiceBox.rect.height == 16);
  EXPECT_TRUE(cell.textLine.rect.y == 122 && cell.textLine.rect.width == 80);
}

// ---- Drawing: what lies below the label

int changedPixels(qoBitmap& surface, int x0, int y0, int x1, int y1, const Rgb& clear) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (!(pixelAt(surface, x, y) == clear)) ++n;
  return n;
}

TEST_F(FxCellTest, ACellWithoutWidgetDrawsItsLabelOnly) {
  const Rgb clear{255, 0, 255};
  // Kind 9 with a table and a text line: neither box is drawn.
  suGuiwFxParamCell bare;
  bindCell(bare, kIdOther, qoRect(0, 0, 80, 40), qoRect(10, 10, 300, 200));
  qoBitmap surface;
  clearSurface(surface, 120, 110, clear);
  EXPECT_TRUE(bare.draw(&surface, 0, 0));
  EXPECT_GT(changedPixels(surface, 10, 10, 90, 26, clear), 0);  // label
  EXPECT_EQ(changedPixels(surface, 0, 26, 120, 110, clear), 0);
  // The same table and text on a knob: the boxes and the widget show.
  fx.params[kIdOther].kind = 3;
  suGuiwFxParamCell knob;
  bindCell(knob, kIdOther, qoRect(0, 0, 80, 40), qoRect(10, 10, 300, 200));
  clearSurface(surface, 120, 110, clear);
  knob.draw(&surface, 0, 0);  // the widget's own answer, with an empty skin
  EXPECT_GT(changedPixels(surface, 10, 70, 90, 86, clear), 0);  // boxes
  EXPECT_EQ(std::string(knob.choiceBox.text().text()), "One");
  EXPECT_EQ(std::string(knob.textLine.text().text()), "v0");
}

// The window's origin moves the whole cell.
TEST_F(FxCellTest, DrawingFollowsTheOrigin) {
  const Rgb clear{255, 0, 255};
  suGuiwFxParamCell cell;
  bindCell(cell, kIdTable, qoRect(0, 0, 80, 40), qoRect(40, 40, 300, 200));
  qoBitmap surface;
  clearSurface(surface, 160, 160, clear);
  cell.draw(&surface, 30, 30);
  EXPECT_EQ(changedPixels(surface, 0, 0, 160, 10, clear), 0);
  EXPECT_GT(changedPixels(surface, 10, 70, 90, 86, clear), 0);  // box at 40 + 60 - 30
  // (the box's arrow reaches one row below the box)
  EXPECT_EQ(changedPixels(surface, 0, 88, 160, 160, clear), 0);
}

// ---- Presses without a window

TEST_F(FxCellTest, PressesThatStartNothing) {
  PostBox box;
  qoCtrlEvent event;
  // No widget: nothing, whatever lies there.
  suGuiwFxParamCell bare;
  bindCell(bare, kIdOther);
  pointAt(event, box, qoCtrlEvent::kPress, 10, 62);
  EXPECT_EQ(bare.onMouseDown(&event), 0);
  pointAt(event, box, qoCtrlEvent::kPress, 10, 30);
  EXPECT_EQ(bare.onMouseDown(&event), 0);
  // The choice box: 2, and nothing changes.
  suGuiwFxParamCell table;
  bindCell(table, kIdTable);
  pointAt(event, box, qoCtrlEvent::kPress, 10, 62);
  EXPECT_EQ(table.onMouseDown(&event), 2);
  EXPECT_EQ(drags.count(), 0);
  EXPECT_TRUE(fx.writes.empty());
  EXPECT_TRUE(box.commands().empty());
  // Without a tracker a gesture cannot run: no press taken.
  suGuiwFxParamCell lone;
  lone.bind(nullptr, nullptr, nullptr, qoRect(0, 0, 80, 40), &fx, kIdLamp, 5, nullptr, false);
  pointAt(event, box, qoCtrlEvent::kPress, 10, 30);
  EXPECT_EQ(lone.onMouseDown(&event), 0);
  EXPECT_TRUE(fx.writes.empty());
}

// ---- View holders

TEST_F(FxCellTest, AHolderWithoutAViewAnswersFalse) {
  PostBox box;
  qoCtrlEvent event;
  pointAt(event, box, qoCtrlEvent::kPress, 1, 1);
  qoBitmap surface;
  surface.create(10, 10);
  suGuiwFxViewHolder none(&fx, kIdKnob);
  suGuiwFxViewHolder noUnit(nullptr, kIdView);
  for (suGuiwFxViewHolder* h : {&none, &noUnit}) {
    EXPECT_EQ(h->view, nullptr);
    EXPECT_TRUE(h->refresh());
    EXPECT_FALSE(h->initialise(nullptr));
    EXPECT_FALSE(h->draw(&surface));
    EXPECT_FALSE(h->hitTest(1, 1));
    EXPECT_EQ(h->onMouseDown(&event), 0);
    EXPECT_EQ(h->onMouseMove(&event), 0);
    EXPECT_EQ(h->onMouseUp(&event), 0);
    EXPECT_EQ(h->onCommandText(0, 5, qoStr("x")), 0);
    EXPECT_FALSE(h->onCommand(0, 5, 1));
  }
}

TEST_F(FxCellTest, AHolderForwardsToTheUnitsView) {
  PostBox box;
  qoCtrlEvent event;
  pointAt(event, box, qoCtrlEvent::kPress, 25, 25);
  suGuiwFxViewHolder holder(&fx, kIdView);
  ASSERT_EQ(holder.view, &fx.view);
  qoColorSet style;
  EXPECT_TRUE(holder.initialise(&style));
  EXPECT_EQ(fx.view.owner, &style);
  fx.view.setBounds(20, 20, 100, 50);
  int layouts = fx.view.layouts;
  EXPECT_TRUE(holder.refresh());
  EXPECT_EQ(fx.view.layouts, layouts + 1);
  EXPECT_TRUE(holder.hitTest(20, 20));
  EXPECT_TRUE(holder.hitTest(119, 69));
  EXPECT_FALSE(holder.hitTest(120, 69));
  EXPECT_FALSE(holder.hitTest(19, 30));
  EXPECT_EQ(holder.onMouseDown(&event), 7);
  EXPECT_EQ(holder.onMouseMove(&event), 1);
  EXPECT_EQ(holder.onMouseUp(&event), 1);
  EXPECT_EQ(holder.onCommandText(0, 2124, qoStr("12")), 1);
  EXPECT_TRUE(holder.onCommand(0, 2120, 201));
  qoBitmap surface;
  surface.create(200, 100);
  EXPECT_TRUE(holder.draw(&surface));
  EXPECT_EQ(fx.view.presses, 1);
  EXPECT_EQ(fx.view.moves, 1);
  EXPECT_EQ(fx.view.releases, 1);
  EXPECT_EQ(fx.view.draws, 1);
  EXPECT_EQ(fx.view.texts, (std::vector<std::pair<int, std::string>>{{2124, "12"}}));
  EXPECT_EQ(fx.view.commands, (std::vector<std::pair<int, int>>{{2120, 201}}));
}

// ---- Through a real tool window

// Hosts cells and holders as the effect-set editor does: a press goes to
// the holders, then to the cells; the gestures run in the window's drag
// list; commands are recorded, and the records of 502 taken and freed.
class CellHost : public guiWinTool {
public:
  CellHost() { look = &colours; }
  bool preferredSize(int& w, int& h) override {
    w = 400;
    h = 300;
    return true;
  }
  int controlsPointerDown(qoCtrlEvent* event) override {
    for (suGuiwFxViewHolder* h : holders) {
      if (!h->hitTest(event->x, event->y)) continue;
      lastAnswer = h->onMouseDown(event);
      if (lastAnswer) return lastAnswer;
    }
    for (suGuiwFxParamCell* cell : cells) {
      if (!cell->contains(event->x, event->y)) continue;
      lastAnswer = cell->onMouseDown(event);
      return lastAnswer;
    }
    lastAnswer = -1;
    return 0;
  }
  bool onCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == suNotify502) {
      suNotice502* record = reinterpret_cast<suNotice502*>(lParam);
      notices.push_back(std::make_pair(record->pointer, (int)record->code));
      delete record;
      return true;
    }
    commands.push_back(std::make_pair((int)wParam, (int)lParam));
    return guiWinTool::onCommand(wParam, lParam);
  }
  qoColorSet colours;
  std::vector<suGuiwFxParamCell*> cells;  // not owned
  std::vector<suGuiwFxViewHolder*> holders;
  int lastAnswer = 0;
  std::vector<std::pair<void*, int>> notices;
  std::vector<std::pair<int, int>> commands;
};

// The parameter area lies at (10, 10); cells are 90 apart.
class FxCellWindowTest : public FxCellTest {
protected:
  void SetUp() override {
    FxCellTest::SetUp();
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(host.open(owner));
    pumpRounds();
  }
  void TearDown() override {
    host.cells.clear();
    host.holders.clear();
    host.destroyWindow();
    owner.destroyWindow();
    FxCellTest::TearDown();
  }
  // A cell of the host at column col, command number id + 1006.
  suGuiwFxParamCell& addCell(int id, int col) {
    cells.emplace_back(new suGuiwFxParamCell());
    suGuiwFxParamCell& cell = *cells.back();
    cell.setId(id + 1006);
    cell.bind(nullptr, host.hwnd, &host.controls.drags, qoRect(col * 90, 0, 80, 40), &fx, id,
              fx.paramKind(id), fx.choiceLabels(id), fx.hasValueText(id));
    cell.place(qoRect(10, 10, 380, 280));
    host.cells.push_back(&cell);
    return cell;
  }
  void down(int x, int y) {
    SendMessageA(host.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  }
  void move(int x, int y) {
    SendMessageA(host.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
  }
  void up(int x, int y) {
    SendMessageA(host.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pumpRounds();
  }
  std::vector<std::pair<void*, int>> notices(int id, int count) {
    return std::vector<std::pair<void*, int>>(count, std::make_pair((void*)&fx, id));
  }

  ToolOwner owner;
  CellHost host;
  std::vector<std::unique_ptr<suGuiwFxParamCell>> cells;
};

// Kind 3: the value at the press plus (press y - y) x range / 128,
// truncated toward zero; every move writes, the release tells the owner.
TEST_F(FxCellWindowTest, AnImageLabelDragsVertically) {
  addCell(kIdKnob, 0);  // -10 .. 20, value 5; widget 10, 26 .. 90, 66
  down(40, 46);
  EXPECT_EQ(host.lastAnswer, 1);
  struct Step {
    int y, value;
  } steps[] = {{36, 7},     // 10 up: 2.34
               {76, -2},    // 30 down: -7.03, not -8
               {-200, 20},  // beyond the top: the maximum
               {300, -10}};
  for (const Step& s : steps) {
    move(40, s.y);
    EXPECT_EQ(fx.values[kIdKnob], s.value) << s.y;
  }
  pumpRounds();
  EXPECT_TRUE(host.notices.empty());  // nothing told while dragging
  up(40, 300);
  EXPECT_EQ(host.notices, notices(kIdKnob, 1));
  EXPECT_EQ(host.controls.drags.count(), 0);
  for (const auto& w : fx.writes) {
    EXPECT_GE(w.second, -10);
    EXPECT_LE(w.second, 20);
  }
}

// Kind 4: the pointer's place on the track (x + 4 .. x + 76 with an empty
// skin) is the value; 14 per move under the cell's number, 502 at the end.
TEST_F(FxCellWindowTest, ASliderFollowsThePointer) {
  addCell(kIdSlider, 1);  // widget x 100 .. 180, track from 104, 72 long
  down(104 + 36, 46);
  EXPECT_EQ(host.lastAnswer, 1);
  EXPECT_EQ(fx.values[kIdSlider], 50);
  move(104 + 18, 46);
  EXPECT_EQ(fx.values[kIdSlider], 25);
  move(400, 46);
  EXPECT_EQ(fx.values[kIdSlider], 100);
  move(0, 46);
  EXPECT_EQ(fx.values[kIdSlider], 0);
  up(0, 46);
  const int n = kIdSlider + 1006;
  EXPECT_EQ(host.commands,
            (std::vector<std::pair<int, int>>{{n, 14}, {n, 14}, {n, 14}, {n, 14}}));
  EXPECT_EQ(host.notices, notices(kIdSlider, 1));
}

// Kinds 5 and 6: a press advances by one, wrapping from the maximum to the
// minimum, and tells the owner; the lamp looks pressed until the release,
// which posts 15.
TEST_F(FxCellWindowTest, LampsAdvanceAndWrap) {
  suGuiwFxParamCell& lamp = addCell(kIdLampB, 0);  // 0 .. 2
  const int expected[] = {1, 2, 0, 1};
  for (int v : expected) {
    down(20, 46);
    EXPECT_EQ(host.lastAnswer, 1);
    EXPECT_EQ(fx.values[kIdLampB], v);
    EXPECT_EQ(lamp.widget->value(), 1);  // pressed look
    up(20, 46);
    EXPECT_EQ(lamp.widget->value(), 0);
  }
  const int n = kIdLampB + 1006;
  EXPECT_EQ(host.commands, (std::vector<std::pair<int, int>>(4, std::make_pair(n, 15))));
  EXPECT_EQ(host.notices, notices(kIdLampB, 4));
  // A two-valued lamp toggles.
  addCell(kIdLamp, 1);
  down(110, 46);
  up(110, 46);
  EXPECT_EQ(fx.values[kIdLamp], 1);
  down(110, 46);
  up(110, 46);
  EXPECT_EQ(fx.values[kIdLamp], 0);
}

// A lamp on the three-entry table steps through the entries' values; an
// unmatched value starts from entry 0. The choice box answers 2 and
// changes nothing.
TEST_F(FxCellWindowTest, ATableLampStepsEntriesAndItsChoiceBoxAnswersTwo) {
  addCell(kIdTable, 0);
  fx.values[kIdTable] = 25;  // matches no entry: entry 0
  const int expected[] = {20, 30, 10};
  for (int v : expected) {
    down(20, 46);
    up(20, 46);
    EXPECT_EQ(fx.values[kIdTable], v);
  }
  fx.writes.clear();
  host.notices.clear();
  host.commands.clear();
  down(20, 10 + 60 + 8);  // the choice box
  EXPECT_EQ(host.lastAnswer, 2);
  up(20, 10 + 60 + 8);
  EXPECT_TRUE(fx.writes.empty());
  EXPECT_TRUE(host.notices.empty());
  EXPECT_TRUE(host.commands.empty());
  EXPECT_EQ(host.controls.drags.count(), 0);
}

// A cell deleted while its drag runs (the editor rebuilds its cells) takes
// its drag with it: the following move and release reach nothing.
TEST_F(FxCellWindowTest, ACellDeletedMidDragLeavesNoDrag) {
  addCell(kIdKnob, 0);
  down(40, 46);
  ASSERT_EQ(host.controls.drags.count(), 1);
  host.cells.clear();
  cells.clear();
  EXPECT_EQ(host.controls.drags.count(), 0);
  fx.writes.clear();
  move(40, 10);
  up(40, 10);
  EXPECT_TRUE(fx.writes.empty());
  EXPECT_TRUE(host.notices.empty());
}

// The unit's view takes presses before the cells, through its holder; a
// holder without a view is passed over.
TEST_F(FxCellWindowTest, HoldersTakePressesOnTheirView) {
  addCell(kIdKnob, 0);
  suGuiwFxViewHolder empty(&fx, kIdKnob);
  suGuiwFxViewHolder holder(&fx, kIdView);
  holder.initialise(host.look);
  fx.view.setBounds(10, 100, 200, 80);
  host.holders = {&empty, &holder};
  down(50, 120);
  EXPECT_EQ(host.lastAnswer, 7);
  up(50, 120);
  EXPECT_EQ(fx.view.presses, 1);
  down(40, 46);  // the knob cell, not the view
  EXPECT_EQ(host.lastAnswer, 1);
  up(40, 46);
  EXPECT_EQ(fx.view.presses, 1);
  EXPECT_EQ(host.notices, notices(kIdKnob, 1));
}

// The end of an edit to a window that is gone fails and is logged; the
// value is still written and the notification's record is freed again.
// Posted to a live window the record goes with the message (the counter
// sees it), and the window frees it.
TEST_F(FxCellWindowTest, NotifyingAGoneWindowFailsAndLeavesNoRecord) {
  suGuiwFxParamCell& live = addCell(kIdKnob, 0);
  fx.writes.reserve(16);  // the unit's own record of writes allocates nothing
  long balance = allocationBalanceOf([&] { EXPECT_TRUE(live.commitAndNotify()); });
  EXPECT_EQ(balance, 1);
  pumpRounds();
  EXPECT_EQ(host.notices, notices(kIdKnob, 1));

  ToolOwner gone;
  ASSERT_TRUE(gone.createTopLevel(GetModuleHandleA(nullptr), SW_HIDE));
  HWND handle = gone.hwnd;
  gone.destroyWindow();
  suGuiwFxParamCell cell;
  cell.bind(nullptr, handle, &drags, qoRect(0, 0, 80, 40), &fx, kIdKnob, 3, nullptr, false);
  fx.writes.clear();
  EXPECT_FALSE(cell.commitAndNotify());  // the first failure sets up the log
  balance = allocationBalanceOf([&] { EXPECT_FALSE(cell.commitAndNotify()); });
  EXPECT_EQ(balance, 0);
  EXPECT_EQ(fx.writes.size(), 2u);
}

}  // namespace
