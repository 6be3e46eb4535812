/*
 * Checks the rows of the property list that tie an item's numbered parameters to cells. A row's
 * constructor adds its cells to the list and takes their ids from nextId; loadAll carries the
 * item's values into the cells and sets which of them take input, and onCellChanged carries one
 * changed cell back to the item. ParamItem stands in for a real item and logs each write, so a
 * test can tell a write from a mere display. Loading writes nothing, and a change reaches a row's
 * other cells only at the next loadAll.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "qoCell.h"
#include "qoCellCurve.h"
#include "qoCellKinds.h"
#include "qocItem.h"
#include "qocItemParamList.h"
#include "qocPropCheck.h"
#include "qocPropChoice.h"
#include "qocPropCurve.h"
#include "qocPropInstrument.h"
#include "qocPropPassChoice.h"
#include "qocPropSigCompound.h"
#include "qocPropSlider.h"
#include "qocPropTempoText.h"
#include "qocPropText.h"

namespace {

// An item whose numbered parameters are plain tables; every write is
// logged as "switch n v", "param n v", "point n i v" or "text n t".
class ParamItem : public qocItem {
public:
  // A number with no entry is switchable, kind 1. Tests enter 0 for no switch and 2 for a fixed
  // one.
  unsigned char paramSwitchKind(int number) const override {
    auto it = kinds.find(number);
    return it == kinds.end() ? 1 : it->second;
  }
  // Switches, values, points and texts are kept in separate tables, so one number can serve them
  // all: the slider's switch and its value are both number 3.
  bool setParamSwitch(int number, unsigned char on) override {
    switches[number] = on;
    log.push_back("switch " + std::to_string(number) + " " + std::to_string(on));
    return true;
  }
  unsigned char paramSwitch(int number) const override {
    auto it = switches.find(number);
    return it == switches.end() ? 0 : it->second;
  }
  bool setParam(int number, int value) override {
    params[number] = value;
    log.push_back("param " + std::to_string(number) + " " + std::to_string(value));
    return true;
  }
  int param(int number) const override {
    auto it = params.find(number);
    return it == params.end() ? 0 : it->second;
  }
  bool setParamPoint(int number, int index, int value) override {
    points[{number, index}] = value;
    log.push_back("point " + std::to_string(number) + " " + std::to_string(index) + " " +
                  std::to_string(value));
    return true;
  }
  int paramPoint(int number, int index) const override {
    auto it = points.find({number, index});
    return it == points.end() ? 0 : it->second;
  }
  bool setParamText(int number, qoStr text) override {
    texts[number] = text.text();
    log.push_back("text " + std::to_string(number) + " " + text.text());
    return true;
  }
  qoStr paramText(int number) const override {
    auto it = texts.find(number);
    return it == texts.end() ? qoStr("") : qoStr(it->second.c_str());
  }

  // Public so that a test can set values directly. Only the setters add to the log, which
  // therefore holds just what the fields wrote.
  std::map<int, unsigned char> kinds;
  std::map<int, unsigned char> switches;
  std::map<int, int> params;
  std::map<std::pair<int, int>, int> points;
  std::map<int, std::string> texts;
  std::vector<std::string> log;
};

// The fields are driven by hand here (onCellChanged after each cell input)
// on a list that adds no cells of its own (no picture cell); the list's
// filling and its routing of cell input to the fields and the score are
// tested with the list.
class PropFieldHandList : public qocItemParamList {
public:
  bool fill() override { return true; }
  // Takes the command and does nothing with it, so that the test's own call to onCellChanged is
  // the one that reaches the field.
  bool onCellCommand(int, int) override { return true; }
};

class PropFieldTest : public ::testing::Test {
protected:
  // The field owns nothing: the list keeps it and its cells.
  template <class Field>
  Field* keep(Field* field) {
    list.fields.append(field);
    return field;
  }
  qoCell* cell(int id) { return list.cellById(id); }
  int value(int id) { return cell(id)->value(); }
  bool enabled(int id) { return cell(id)->disabled == 0; }
  // The label cells (no id), in order.
  std::vector<std::string> labels() {
    std::vector<std::string> result;
    for (int i = 0; i < list.cells.count(); ++i)
      if (list.cells.get(i)->kind == 3) result.push_back(list.cells.get(i)->text().text());
    return result;
  }

  // Members are destroyed in reverse order, so the item goes before the list: tearing down the
  // rows must not read from the item.
  PropFieldHandList list;
  ParamItem item;
  // Each constructor advances this by the number of ids it uses, one for a check row and five for
  // a curve, so rows made one after another have separate ranges.
  int nextId = 100;
};

TEST_F(PropFieldTest, CheckRowBindsOneParameter) {
  qocPropCheck* a = keep(new qocPropCheck(&list, nextId, &item, 4, "有効", false));
  qocPropCheck* b = keep(new qocPropCheck(&list, nextId, &item, 5, "b", true));
  EXPECT_EQ(nextId, 102);
  EXPECT_EQ(a->cellId, 100);
  EXPECT_EQ(cell(100)->kind, 4);
  EXPECT_EQ(cell(100)->text(), "有効");
  EXPECT_EQ(cell(100)->x, 4);
  EXPECT_EQ(cell(100)->width, 94);
  // The indented row starts at the value column, one row down.
  EXPECT_EQ(cell(101)->x, 4 + 94 + 3);
  EXPECT_EQ(cell(101)->y, 4 + 24);
  EXPECT_TRUE(a->ownsCell(100));
  EXPECT_FALSE(a->ownsCell(101));
  EXPECT_TRUE(b->ownsCell(101));
  EXPECT_EQ(list.fieldOfCell(101), b);
  EXPECT_EQ(list.fieldOfCell(102), nullptr);

  item.params[4] = 1;
  // Disabled by hand to show that loading also sets the input state, not just the value.
  cell(100)->disabled = 1;
  list.loadAll();
  EXPECT_EQ(value(100), 1);
  EXPECT_EQ(value(101), 0);
  EXPECT_TRUE(enabled(100));
  static_cast<qoCellCheck*>(cell(101))->click();
  b->onCellChanged(101);
  // Parameter 5 had no value and loaded as 0, so the click makes it 1. A single log entry means
  // that loading wrote nothing.
  EXPECT_EQ(item.log, std::vector<std::string>{"param 5 1"});

  b->setPlacement(200, 60);
  EXPECT_EQ(cell(101)->x, 200);
  EXPECT_EQ(cell(101)->width, 60);
}

TEST_F(PropFieldTest, ChoiceWithLabelHasTheValueWidth) {
  qocPropChoice* field = keep(new qocPropChoice(&list, nextId, &item, 2, "ｽﾀｲﾙ"));
  qoCellChoice* choice = field->cell;
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(labels(), std::vector<std::string>{"ｽﾀｲﾙ"});
  EXPECT_EQ(choice->width, 120);
  EXPECT_EQ(choice->x, 4 + 94 + 4);
  EXPECT_EQ(choice->stretch, 0);
  choice->addEntry("0", "標準");
  choice->addEntry("1", "小さい文字");

  // A value among the entries selects it; any other shows the first entry
  // and is not written back until the user picks one.
  item.params[2] = 1;
  list.loadAll();
  EXPECT_EQ(choice->text(), "小さい文字");
  // 7 matches no entry. If loading wrote back the entry it shows, the item would lose its 7 merely
  // by being displayed.
  item.params[2] = 7;
  list.loadAll();
  EXPECT_EQ(choice->selected, 0);
  EXPECT_TRUE(item.log.empty());
  EXPECT_EQ(item.params[2], 7);
  choice->pick(1);
  field->onCellChanged(100);
  EXPECT_EQ(item.params[2], 1);
  field->setCellWidth(80);
  EXPECT_EQ(choice->width, 80);
}

TEST_F(PropFieldTest, ChoiceWithoutLabelSpansTheRow) {
  // An empty label adds no label cell, and the choice then starts at the left edge instead of the
  // value column.
  qocPropChoice* field = keep(new qocPropChoice(&list, nextId, &item, 1, ""));
  EXPECT_TRUE(labels().empty());
  ASSERT_EQ(list.cells.count(), 1);
  EXPECT_EQ(field->cell->stretch, 1);
  EXPECT_EQ(field->cell->x, 4);
}

TEST_F(PropFieldTest, TextRowBindsTheParameterText) {
  qocPropText* field = keep(new qocPropText(&list, nextId, &item, 1, "ﾃｷｽﾄ"));
  EXPECT_EQ(nextId, 101);
  EXPECT_EQ(labels(), std::vector<std::string>{"ﾃｷｽﾄ"});
  EXPECT_EQ(field->cell->width, 120);
  item.texts[1] = "表示";
  list.loadAll();
  EXPECT_EQ(field->cell->text(), "表示");
  field->cell->enterText("legato");
  field->onCellChanged(100);
  EXPECT_EQ(item.texts[1], "legato");
  field->onCellChanged(101);  // not its cell
  EXPECT_EQ(item.log.size(), 1u);
}

TEST_F(PropFieldTest, SpecialRowsCarryFixedCommandButtons) {
  qocPropSigCompound* sig = keep(new qocPropSigCompound(&list, nextId, &item, 3));
  qocPropTempoText* tempo = keep(new qocPropTempoText(&list, nextId, &item, 2));
  // Only the check box and the text box draw on nextId. The buttons have fixed command ids and are
  // found by constant, so two rows of the same kind in one list would share their button's id.
  EXPECT_EQ(nextId, 102);
  // The detail button follows the check box at label width + 8.
  qoCell* detail = cell(qocPropSigCompound::kDetailCommand);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->kind, 8);
  EXPECT_EQ(detail->x, 94 + 8);
  EXPECT_EQ(detail->width, 90);
  EXPECT_EQ(detail->text(), "詳細設定");
  EXPECT_EQ(cell(100)->text(), "複合拍子");
  qoCell* select = cell(qocPropTempoText::kSelectCommand);
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(select->width, 50);
  EXPECT_EQ(cell(101)->width, 40);
  EXPECT_EQ(labels(), std::vector<std::string>{"ﾃﾝﾎﾟ"});
  // The buttons belong to no field.
  EXPECT_EQ(list.fieldOfCell(1), nullptr);
  EXPECT_EQ(list.fieldOfCell(3), nullptr);

  item.params[3] = 1;
  item.texts[2] = "120";
  list.loadAll();
  EXPECT_EQ(value(100), 1);
  EXPECT_EQ(cell(101)->text(), "120");
  static_cast<qoCellCheck*>(cell(100))->click();
  sig->onCellChanged(100);
  static_cast<qoCellTextBox*>(cell(101))->enterText("96");
  tempo->onCellChanged(101);
  EXPECT_EQ(item.log, (std::vector<std::string>{"param 3 0", "text 2 96"}));
}

TEST_F(PropFieldTest, SliderRowFollowsItsSwitch) {
  qocPropSlider* field = keep(new qocPropSlider(&list, nextId, &item, 3, "ｹﾞｰﾄ", 0, 127));
  EXPECT_EQ(nextId, 103);
  EXPECT_EQ(field->firstId, 100);
  EXPECT_EQ(field->lastId, 102);
  EXPECT_EQ(cell(101)->width, 60);
  // Number box, gap and slider together fill the value width of 120: 60 + 4 + 56.
  EXPECT_EQ(cell(102)->width, 120 - 64);
  EXPECT_EQ(cell(101)->kind, 10);
  EXPECT_EQ(cell(102)->kind, 9);

  // Switchable and off: the values take no input.
  item.params[3] = 200;
  list.loadAll();
  EXPECT_TRUE(enabled(100));
  EXPECT_FALSE(enabled(101));
  EXPECT_FALSE(enabled(102));
  EXPECT_EQ(value(101), 127);  // shown within the range
  EXPECT_EQ(value(102), 127);
  static_cast<qoCellCheck*>(cell(100))->click();
  field->onCellChanged(100);
  // The change has written the switch but not touched the other cells; this load is what opens
  // them for input.
  list.loadAll();
  EXPECT_TRUE(enabled(101));
  static_cast<qoCellSlider*>(cell(102))->pressAt(4);
  field->onCellChanged(102);
  static_cast<qoCellNumber*>(cell(101))->enterValue(64);
  field->onCellChanged(101);
  // Both value cells write the same parameter: pressing the slider at 4 gives the lower end, 0,
  // and the number box then replaces it with 64.
  EXPECT_EQ(item.log, (std::vector<std::string>{"switch 3 1", "param 3 0", "param 3 64"}));
}

TEST_F(PropFieldTest, SliderTreatsFixedSwitchLikeNoSwitch) {
  // For kind 0 the check box is not loaded, so the 1 set by hand stays; for kind 2 it takes the
  // switch's 0. Either way the box refuses input, while the values accept it although the switch
  // is off. A change reported for the box is written for kind 2 alone.
  for (unsigned char kind : {0, 2}) {
    qocItemParamList rows;
    ParamItem p;
    int id = 100;
    p.kinds[1] = kind;
    p.switches[1] = 0;
    qocPropSlider* field = new qocPropSlider(&rows, id, &p, 1, "x", -63, 63);
    rows.fields.append(field);
    rows.cellById(100)->setValue(1);
    rows.loadAll();
    EXPECT_EQ(rows.cellById(100)->value(), kind == 0 ? 1 : 0) << (int)kind;  // kind 0: left as it was
    EXPECT_EQ(rows.cellById(100)->disabled, 1) << (int)kind;
    EXPECT_EQ(rows.cellById(101)->disabled, 0) << (int)kind;
    EXPECT_EQ(rows.cellById(102)->disabled, 0) << (int)kind;
    field->onCellChanged(100);
    EXPECT_EQ(p.log.size(), kind == 0 ? 0u : 1u) << (int)kind;  // kind 0: never written
  }
}

TEST_F(PropFieldTest, InstrumentRowsFollowSwitchAndKind) {
  qocPropInstrument* field = keep(new qocPropInstrument(&list, nextId, &item, 1));
  EXPECT_EQ(nextId, 103);
  EXPECT_EQ(field->lastId, 102);
  EXPECT_EQ(cell(100)->text(), "楽器選択");
  EXPECT_EQ(labels(), (std::vector<std::string>{"ﾀｲﾌﾟ", "ﾊﾞﾘｴｰｼｮﾝ(ﾊﾟｰﾄ)"}));
  qoCellChoice* choice = static_cast<qoCellChoice*>(cell(101));
  ASSERT_EQ(choice->entryCount(), 2);
  // The parameter takes the entry's value, not its index: picking entry 0 further down writes 1.
  EXPECT_EQ(choice->values.get(0), "1");
  EXPECT_EQ(choice->labels.get(0), "ﾒｲﾝ");
  EXPECT_EQ(choice->values.get(1), "2");
  EXPECT_EQ(choice->labels.get(1), "ﾊﾞﾘｴｰｼｮﾝ");
  EXPECT_EQ(cell(101)->y, 4 + 24);
  EXPECT_EQ(cell(102)->y, 4 + 48);

  const struct {
    unsigned char kind, on;
    int type;
    bool check, choice, text;
  } cases[] = {
      {1, 0, 2, true, false, false}, {1, 1, 2, true, true, true},  {1, 1, 1, true, true, false},
      {2, 0, 2, true, false, false}, {2, 1, 2, true, true, true},  {0, 0, 2, false, true, true},
      {0, 0, 1, false, true, false},
  };
  // Kind 2 acts here like kind 1, unlike in the slider: the check box is open and the switch
  // decides over the rest. With kind 0 the switch is ignored. The text box also needs type 2, so
  // kind 1, switched on, with type 1 opens the choice but not the text.
  for (const auto& c : cases) {
    item.kinds[1] = c.kind;
    item.switches[1] = c.on;
    item.params[1] = c.type;
    list.loadAll();
    EXPECT_EQ(enabled(100), c.check) << (int)c.kind << (int)c.on << c.type;
    EXPECT_EQ(enabled(101), c.choice) << (int)c.kind << (int)c.on << c.type;
    EXPECT_EQ(enabled(102), c.text) << (int)c.kind << (int)c.on << c.type;
  }

  item.kinds[1] = 1;
  item.switches[1] = 1;
  item.params[1] = 2;
  item.texts[1] = "var1";
  list.loadAll();
  EXPECT_EQ(cell(102)->text(), "var1");
  item.log.clear();
  choice->pick(0);
  field->onCellChanged(101);
  // No load comes in between, so the text box still stands as type 2 left it, and its text is
  // written although the type is now 1.
  static_cast<qoCellTextBox*>(cell(102))->enterText("strings");
  field->onCellChanged(102);
  static_cast<qoCellCheck*>(cell(100))->click();
  field->onCellChanged(100);
  EXPECT_EQ(item.log, (std::vector<std::string>{"param 1 1", "text 1 strings", "switch 1 0"}));
}

TEST_F(PropFieldTest, CurveRowsRunSwitchBoxGraphBoxBox) {
  qocPropCurve* field = keep(new qocPropCurve(&list, nextId, &item, 1, "ﾏｽﾀｰﾌｪｰﾀﾞ", 0, 127, 0));
  EXPECT_EQ(nextId, 105);
  EXPECT_EQ(field->firstId, 100);
  EXPECT_EQ(field->lastId, 104);
  const int kinds[] = {4, 10, 12, 10, 10};
  // The ids follow the order switch, start, graph, end, rate, so the graph's id falls between
  // those of the two boxes whose values it draws.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(cell(100 + i)->kind, kinds[i]) << i;
  EXPECT_EQ(labels(), (std::vector<std::string>{"開始値", "終了値", "曲線率"}));
  // The graph sits beside row 2 and hangs down over rows 3 and 4.
  qoCell* graph = cell(102);
  EXPECT_EQ(graph->x, 4 + 94 + 4 + 60 + 4);
  EXPECT_EQ(graph->y, cell(101)->y);
  EXPECT_EQ(graph->width, 120 - 64);
  EXPECT_EQ(graph->height, 68);
  EXPECT_EQ(cell(103)->y, cell(101)->y + 24);
  EXPECT_EQ(cell(104)->y, cell(101)->y + 48);
  EXPECT_EQ(static_cast<qoCellNumber*>(cell(104))->minimum, -100);

  // Points 3, 4 and 5 hold start, end and rate. The one-sided curves tested below use point 1 for
  // the time and point 2 for their free end instead.
  item.switches[1] = 1;
  item.points[{1, 3}] = 127;
  item.points[{1, 4}] = 20;
  item.points[{1, 5}] = -30;
  list.loadAll();
  qoCellCurve* curve = static_cast<qoCellCurve*>(graph);
  EXPECT_EQ(curve->start, 127);
  EXPECT_EQ(curve->end, 20);
  EXPECT_EQ(curve->rate, -30);
  EXPECT_EQ(value(101), 127);
  EXPECT_EQ(value(103), 20);
  EXPECT_EQ(value(104), -30);

  // A box writes only its own point.
  static_cast<qoCellNumber*>(cell(103))->enterValue(64);
  field->onCellChanged(103);
  EXPECT_EQ(item.log, std::vector<std::string>{"point 1 4 64"});
  EXPECT_EQ(curve->end, 20);  // until the list reloads
  item.log.clear();
  curve->press(0, 0);
  curve->dragTo(34);
  // The graph writes its three values together and still holds the end it loaded earlier, so 20
  // replaces the 64 just entered; a load between the two changes would keep the 64. Dragging to
  // 34, half the height of 68, puts the start at half of 127, cut to 63.
  field->onCellChanged(102);
  EXPECT_EQ(item.log, (std::vector<std::string>{"point 1 3 63", "point 1 4 20", "point 1 5 -30"}));

  // Off: values take no input.
  item.switches[1] = 0;
  list.loadAll();
  EXPECT_TRUE(enabled(100));
  for (int id = 101; id <= 104; ++id) EXPECT_FALSE(enabled(id)) << id;
}

TEST_F(PropFieldTest, OneSidedCurvesKeepTheirFixedEnd) {
  // The side that is not free is held at 0 and has no box. The graph draws it, but no point of the
  // item stores it.
  qocPropCurveEnd* toEnd = keep(new qocPropCurveEnd(&list, nextId, &item, 1, "a", -64, 64, 3));
  qocPropCurveStart* fromStart = keep(new qocPropCurveStart(&list, nextId, &item, 2, "b", -64, 64, 0));
  EXPECT_EQ(toEnd->lastId, 104);
  EXPECT_EQ(fromStart->firstId, 105);
  EXPECT_EQ(static_cast<qoCellCurve*>(cell(102))->style, 3);
  EXPECT_EQ(labels(), (std::vector<std::string>{"時間", "終了値", "曲線率", "時間", "開始値", "曲線率"}));
  EXPECT_EQ(static_cast<qoCellNumber*>(cell(101))->maximum, 256);
  EXPECT_EQ(static_cast<qoCellNumber*>(cell(101))->minimum, 0);

  item.switches[1] = 1;
  item.switches[2] = 1;
  item.points[{1, 1}] = 30;
  item.points[{1, 2}] = 50;
  item.points[{1, 5}] = 10;
  // 300 lies past the time box's maximum. The box shows 256 while the item keeps 300, as nothing
  // below writes point 1 of parameter 2.
  item.points[{2, 1}] = 300;
  item.points[{2, 2}] = -20;
  item.points[{2, 5}] = 5;
  list.loadAll();
  qoCellCurve* endGraph = static_cast<qoCellCurve*>(cell(102));
  qoCellCurve* startGraph = static_cast<qoCellCurve*>(cell(107));
  EXPECT_EQ(endGraph->start, 0);
  EXPECT_EQ(endGraph->end, 50);
  EXPECT_EQ(value(101), 30);
  EXPECT_EQ(value(103), 50);
  EXPECT_EQ(value(104), 10);
  EXPECT_EQ(startGraph->start, -20);
  EXPECT_EQ(startGraph->end, 0);
  EXPECT_EQ(value(106), 256);  // shown within 0..256
  EXPECT_EQ(value(108), -20);

  endGraph->press(0, 0);  // the start handle: drawn, never written
  endGraph->dragTo(2);
  // Just the free end and the rate are reported, both unchanged at 50 and 10. The dragged start
  // has no point to go to, and the time is left to its own box.
  toEnd->onCellChanged(102);
  startGraph->press(59, 0);
  startGraph->dragTo(2);
  fromStart->onCellChanged(107);
  static_cast<qoCellNumber*>(cell(101))->enterValue(12);
  toEnd->onCellChanged(101);
  static_cast<qoCellNumber*>(cell(108))->enterValue(-7);
  fromStart->onCellChanged(108);
  EXPECT_EQ(item.log, (std::vector<std::string>{"point 1 2 50", "point 1 5 10", "point 2 2 -20",
                                                "point 2 5 5", "point 1 1 12", "point 2 2 -7"}));
}

TEST_F(PropFieldTest, CurveWithoutSwitchLeavesValuesFree) {
  // Kind 0 leaves the value cells open although the switch reads 0, and a change reported for the
  // check box is dropped.
  item.kinds[1] = 0;
  qocPropCurve* field = keep(new qocPropCurve(&list, nextId, &item, 1, "x", 0, 127, 0));
  list.loadAll();
  EXPECT_FALSE(enabled(100));
  for (int id = 101; id <= 104; ++id) EXPECT_TRUE(enabled(id)) << id;
  field->onCellChanged(100);
  EXPECT_TRUE(item.log.empty());
}

TEST_F(PropFieldTest, PassBoxesBindOneNumberEach) {
  qocPropPassChoice* four = keep(new qocPropPassChoice(&list, nextId, &item, {11, 12, 13, 14}));
  // The n-th box takes the n-th number given: 13 is third in the first group and shows in cell
  // 102, and 23 is third in the last group and belongs to cell 114.
  qocPropPassChoice8* eight = keep(new qocPropPassChoice8(&list, nextId, &item, {1, 2, 3, 4, 5, 6, 7, 8}));
  qocPropTimesChoice* times =
      keep(new qocPropTimesChoice(&list, nextId, &item, {21, 22, 23, 24, 25, 26, 27, 28}));
  EXPECT_EQ(nextId, 120);
  EXPECT_EQ(four->firstId, 100);
  EXPECT_EQ(four->lastId, 103);
  EXPECT_EQ(eight->firstId, 104);
  EXPECT_EQ(eight->lastId, 111);
  EXPECT_EQ(times->lastId, 119);
  EXPECT_EQ(cell(100)->text(), "１番");
  EXPECT_EQ(cell(111)->text(), "８番");
  EXPECT_EQ(cell(112)->text(), "1x");
  EXPECT_EQ(cell(119)->text(), "8x");
  EXPECT_EQ(cell(103)->width, 48);
  EXPECT_EQ(cell(103)->x, 4 + 3 * 52);
  // Four boxes a row: box 5 of the eight starts the second row.
  EXPECT_EQ(cell(108)->x, 4);
  EXPECT_EQ(cell(108)->y, cell(104)->y + 24);
  EXPECT_EQ(list.fieldOfCell(110), eight);
  EXPECT_EQ(list.fieldOfCell(119), times);

  item.params[13] = 1;
  item.params[8] = 1;
  list.loadAll();
  EXPECT_EQ(value(102), 1);
  EXPECT_EQ(value(101), 0);
  EXPECT_EQ(value(111), 1);
  static_cast<qoCellCheck*>(cell(101))->click();
  four->onCellChanged(101);
  static_cast<qoCellCheck*>(cell(111))->click();
  eight->onCellChanged(111);
  static_cast<qoCellCheck*>(cell(114))->click();
  times->onCellChanged(114);
  EXPECT_EQ(item.log, (std::vector<std::string>{"param 12 1", "param 8 0", "param 23 1"}));
}

TEST_F(PropFieldTest, RowGroupCanForgetItsCells) {
  qocPropSlider* field = keep(new qocPropSlider(&list, nextId, &item, 3, "x", 0, 9));
  EXPECT_TRUE(field->ownsCell(101));
  // Ownership is the range from firstId to lastId. Restarting at an id makes that range empty,
  // with lastId one below firstId as the 101 and 100 below show, so not even the id passed in is
  // owned.
  field->restartCells(200);
  EXPECT_FALSE(field->ownsCell(200));
  EXPECT_FALSE(field->ownsCell(101));
  field->restartCellsAlt(101);
  EXPECT_EQ(field->firstId, 101);
  EXPECT_EQ(field->lastId, 100);
}

TEST_F(PropFieldTest, ListDeletesItsFields) {
  keep(new qocPropCheck(&list, nextId, &item, 1, "a", false));
  keep(new qocPropText(&list, nextId, &item, 2, "b"));
  EXPECT_TRUE(list.deleteFields());
  EXPECT_EQ(list.fields.count(), 0);
  EXPECT_EQ(list.fieldOfCell(100), nullptr);
  // The cells stay the list's until it is rebuilt.
  EXPECT_NE(cell(100), nullptr);
  // fill adds nothing in this list, so a count of 0 shows that rebuild clears out the old cells.
  list.rebuild();
  EXPECT_EQ(list.cells.count(), 0);
}

}  // namespace
