/*
 * Lays out, loads and writes three kinds of curve field through one set of free functions, which
 * reach a field's members by way of CurveCells. The constructors build the rows and close the id
 * range. After that load() copies the parameter's points into the boxes and the graph, and
 * onCellChanged() writes only the points of the cell that changed. A box and the graph can show
 * the same point, and nothing here copies a change from one to the other; that takes another
 * load().
 */
#include "qocPropCurve.h"

#include "qoCellCurve.h"
#include "qoCellKinds.h"
#include "qocItem.h"
#include "qocItemParamList.h"

namespace {

// The time of a one-sided curve runs 0..256, the curve rate -100..100.
const int kTimeMaximum = 256;
const int kRateLimit = 100;
const int kGraphHeight = 68;

// The cells of one curve field and the ids they got.
struct CurveCells {
  // References, so that layoutCurve can store ids and cells in the field even through a const
  // CurveCells. A CurveCells must not outlive its field.
  int& checkId;
  int& box2Id;
  int& graphId;
  int& box3Id;
  int& box4Id;
  qoCellCheck*& check;
  qoCellNumber*& box2;
  qoCellCurve*& graph;
  qoCellNumber*& box3;
  qoCellNumber*& box4;
};

// The three curve fields have the same members.
template <class Field>
CurveCells cellsOf(Field& f) {
  // The order must match the members of CurveCells. The ids share one type and so do the number
  // boxes, so a swapped pair would still compile.
  return {f.checkId, f.box2Id, f.graphId, f.box3Id, f.box4Id, f.check, f.box2, f.graph, f.box3, f.box4};
}

// Lays out the four rows; row 2 and row 3 carry their own label and range.
void layoutCurve(qocItemParamList* list, int& nextId, const CurveCells& c, qoStr label, const char* row2,
                 int row2Minimum, int row2Maximum, const char* row3, int minimum, int maximum, int style) {
  // Each id is noted before the add call advances nextId. With nextId 10 the check box gets 10,
  // box2 11, the graph 12, box3 13 and box4 14; nextId ends at 15, and the constructors then set
  // lastId to 14.
  c.checkId = nextId;
  c.check = qocPropField::addCheck(list, nextId, label, list->labelWidth);
  list->endRow();
  qocPropField::addLabel(list, row2, list->labelWidth);
  c.box2Id = nextId;
  c.box2 = qocPropField::addNumber(list, nextId, 60, row2Minimum, row2Maximum);
  c.graphId = nextId;
  // The box's 60, a gap of 4 and this width add up to the value column: with valueWidth 200 the
  // graph is 136 wide. It is added before endRow so that it starts in row 2.
  c.graph = qocPropField::addCurve(list, nextId, list->valueWidth - 64, kGraphHeight, minimum, maximum, style);
  list->endRow();
  qocPropField::addLabel(list, row3, list->labelWidth);
  c.box3Id = nextId;
  c.box3 = qocPropField::addNumber(list, nextId, 60, minimum, maximum);
  list->endRow();
  qocPropField::addLabel(list, "曲線率", list->labelWidth);
  c.box4Id = nextId;
  c.box4 = qocPropField::addNumber(list, nextId, 60, -kRateLimit, kRateLimit);
  list->endRow();
}

// The switch of every curve field: written and shown unless the item's
// switch kind is 0.
void loadSwitch(qocItem* item, int number, qoCellCheck* check) {
  if (check && item->paramSwitchKind(number) != 0) check->setValue(item->paramSwitch(number));
}

void writeSwitch(qocItem* item, int number, qoCellCheck* check) {
  if (check && item->paramSwitchKind(number) != 0) item->setParamSwitch(number, (unsigned char)check->value());
}

// The check box unless the switch kind is 0; the values unless the switch
// is there and off.
void enableCurve(qocItem* item, int number, const CurveCells& c) {
  // Reads the item, not the check box, so a click must be written before this runs. Kind 0
  // disables the check box and leaves the values enabled; kind 1 with switch 0 enables the check
  // box and disables the values; kind 1 with switch 1 enables everything.
  unsigned char kind = item->paramSwitchKind(number);
  if (c.check) c.check->disabled = kind != 0 ? 0 : 1;
  unsigned char off = kind != 0 && item->paramSwitch(number) == 0 ? 1 : 0;
  if (c.box2) c.box2->disabled = off;
  if (c.graph) c.graph->disabled = off;
  if (c.box3) c.box3->disabled = off;
  if (c.box4) c.box4->disabled = off;
}

void setBox(qoCellNumber* box, int value) {
  // The pointer is null when the cell could not be made; the field's other cells still load.
  if (box) box->setValue(value);
}

void writeBox(qocItem* item, int number, int index, qoCellNumber* box) {
  if (box) item->setParamPoint(number, index, box->value());
}

// A one-sided curve writes the changed cell: time 1, the moving value 2,
// rate 5; the graph's moving end is its end when movingEnd, else its start.
void writeOneSided(qocItem* item, int number, const CurveCells& c, int id, bool movingEnd) {
  if (id == c.checkId) {
    writeSwitch(item, number, c.check);
  } else if (id == c.box2Id) {
    writeBox(item, number, 1, c.box2);
  } else if (id == c.box3Id) {
    writeBox(item, number, 2, c.box3);
  } else if (id == c.box4Id) {
    writeBox(item, number, 5, c.box4);
  } else if (id == c.graphId && c.graph) {
    // One id stands for the whole graph, so both of its variable values are written whichever one
    // moved. With movingEnd, an end of 80 and a rate of -20 become point 2 = 80 and point 5 = -20.
    item->setParamPoint(number, 2, movingEnd ? c.graph->end : c.graph->start);
    item->setParamPoint(number, 5, c.graph->rate);
  }
}

// The graph's fixed end stays 0.
void loadOneSided(qocItem* item, int number, const CurveCells& c, bool movingEnd) {
  loadSwitch(item, number, c.check);
  int moving = item->paramPoint(number, 2);
  int rate = item->paramPoint(number, 5);
  if (c.graph) {
    // With point 2 at 80 the graph runs from 0 to 80 when movingEnd is set, else from 80 to 0. The
    // time, point 1, goes to its box only.
    c.graph->setStart(movingEnd ? 0 : moving);
    c.graph->setEnd(movingEnd ? moving : 0);
    c.graph->setRate(rate);
  }
  setBox(c.box2, item->paramPoint(number, 1));
  setBox(c.box3, moving);
  setBox(c.box4, rate);
}

}  // namespace

qocPropCurve::qocPropCurve(qocItemParamList* list, int& nextId, qocItem* item, int number, qoStr label,
                           int minimum, int maximum, int style)
    : qocPropRowGroup(list, item, number, nextId),
      checkId(0), box2Id(0), graphId(0), box3Id(0), box4Id(0),
      check(nullptr), box2(nullptr), graph(nullptr), box3(nullptr), box4(nullptr) {
  // The base has already taken nextId as firstId, which must happen before layoutCurve advances
  // it. The zeros and nulls set above are overwritten here through the references.
  layoutCurve(list, nextId, cellsOf(*this), label, "開始値", minimum, maximum, "終了値", minimum, maximum, style);
  // Until this line lastId is firstId - 1 and ownsCell() answers false for the new cells.
  lastId = nextId - 1;
}

qocPropCurve::~qocPropCurve() {}

bool qocPropCurve::onCellChanged(int id) {
  if (id == checkId) {
    writeSwitch(item, number, check);
  } else if (id == box2Id) {
    writeBox(item, number, 3, box2);
  } else if (id == box3Id) {
    writeBox(item, number, 4, box3);
  } else if (id == box4Id) {
    writeBox(item, number, 5, box4);
  } else if (id == graphId && graph) {
    // The id does not tell which part of the graph changed, so all three points are written
    // together.
    item->setParamPoint(number, 3, graph->start);
    item->setParamPoint(number, 4, graph->end);
    item->setParamPoint(number, 5, graph->rate);
  }
  return true;
}

bool qocPropCurve::load() {
  loadSwitch(item, number, check);
  int start = item->paramPoint(number, 3);
  int end = item->paramPoint(number, 4);
  int rate = item->paramPoint(number, 5);
  if (graph) {
    graph->setStart(start);
    graph->setEnd(end);
    graph->setRate(rate);
  }
  setBox(box2, start);
  setBox(box3, end);
  setBox(box4, rate);
  return true;
}

bool qocPropCurve::updateEnabled() {
  enableCurve(item, number, cellsOf(*this));
  return true;
}

qocPropCurveEnd::qocPropCurveEnd(qocItemParamList* list, int& nextId, qocItem* item, int number, qoStr label,
                                 int minimum, int maximum, int style)
    : qocPropRowGroup(list, item, number, nextId),
      checkId(0), box2Id(0), graphId(0), box3Id(0), box4Id(0),
      check(nullptr), box2(nullptr), graph(nullptr), box3(nullptr), box4(nullptr) {
  // minimum and maximum bound the end value and the graph only; the time box keeps its own range
  // of 0 to 256.
  layoutCurve(list, nextId, cellsOf(*this), label, "時間", 0, kTimeMaximum, "終了値", minimum, maximum, style);
  lastId = nextId - 1;
}

qocPropCurveEnd::~qocPropCurveEnd() {}

bool qocPropCurveEnd::onCellChanged(int id) {
  // The flag must be the same as in load(); otherwise the value would be shown at one end of the
  // graph and read back from the other.
  writeOneSided(item, number, cellsOf(*this), id, true);
  return true;
}

bool qocPropCurveEnd::load() {
  loadOneSided(item, number, cellsOf(*this), true);
  return true;
}

bool qocPropCurveEnd::updateEnabled() {
  enableCurve(item, number, cellsOf(*this));
  return true;
}

qocPropCurveStart::qocPropCurveStart(qocItemParamList* list, int& nextId, qocItem* item, int number,
                                     qoStr label, int minimum, int maximum, int style)
    : qocPropRowGroup(list, item, number, nextId),
      checkId(0), box2Id(0), graphId(0), box3Id(0), box4Id(0),
      check(nullptr), box2(nullptr), graph(nullptr), box3(nullptr), box4(nullptr) {
  layoutCurve(list, nextId, cellsOf(*this), label, "時間", 0, kTimeMaximum, "開始値", minimum, maximum, style);
  lastId = nextId - 1;
}

qocPropCurveStart::~qocPropCurveStart() {}

bool qocPropCurveStart::onCellChanged(int id) {
  // false makes the graph's start the moving value, here and in load() alike.
  writeOneSided(item, number, cellsOf(*this), id, false);
  return true;
}

bool qocPropCurveStart::load() {
  loadOneSided(item, number, cellsOf(*this), false);
  return true;
}

bool qocPropCurveStart::updateEnabled() {
  enableCurve(item, number, cellsOf(*this));
  return true;
}

