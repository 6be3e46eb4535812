// The cell kinds drawn into a 24-bit surface and taking the pointer in
// their own coordinates, with a list that records what they report and a
// host that records what they ask of their window.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "qoBitmap.h"
#include "qoBitmapTestUtil.h"
#include "qoCell.h"
#include "qoCellCurve.h"
#include "qoCellHost.h"
#include "qoCellKinds.h"
#include "qoCellList.h"

namespace {

class CellKindsList : public qoCellList {
public:
  bool onCellCommand(int id, int code) override {
    commands.push_back({id, code});
    return true;
  }
  std::vector<std::pair<int, int>> commands;
};

class CellKindsHost : public qoCellHost {
public:
  bool editCell(qoCell& cell, qoStr text) override {
    edited = &cell;
    editText = text.text();
    return true;
  }
  bool dropCellChoices(qoCellChoice& choice) override {
    dropped = &choice;
    return true;
  }
  qoCell* edited = nullptr;
  std::string editText;
  qoCellChoice* dropped = nullptr;
};

// A list with a host; cells are added at (4, 4) with id 100.
struct CellKindsFixture {
  CellKindsFixture() { list.host = &host; }
  template <class Cell>
  Cell* add(Cell* cell, int width, int height = 20) {
    return static_cast<Cell*>(list.addCellSized(cell, 100, width, height));
  }
  CellKindsList list;
  CellKindsHost host;
};

TEST(qoCellKinds, ACheckBoxTogglesOnAPressUnlessDisabled) {
  CellKindsFixture f;
  qoCellCheck* box = f.add(new qoCellCheck("x"), 60);
  EXPECT_FALSE(box->mouseDown(5, 10));  // acts at once, holds nothing
  EXPECT_EQ(box->value(), 1);
  box->mouseDown(5, 10);
  EXPECT_EQ(box->value(), 0);
  ASSERT_EQ(f.list.commands.size(), 2u);
  EXPECT_EQ(f.list.commands[0], std::make_pair(100, (int)qoCell::kChanged));
  box->disabled = 1;
  box->mouseDown(5, 10);
  EXPECT_EQ(box->value(), 0);
  EXPECT_EQ(f.list.commands.size(), 2u);
}

// Width 108: the track is 100 pixels from x = 4.
TEST(qoCellKinds, ASliderMapsXOntoItsRangeOverTheWidthLessEight) {
  struct Case {
    int x, value;
  } cases[] = {{4, 0}, {54, 50}, {104, 100}, {29, 25}, {0, 0}, {-40, 0}, {300, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    CellKindsFixture f;
    qoCellSlider* slider = f.add(new qoCellSlider(0, 100), 108);
    EXPECT_TRUE(slider->mouseDown(c.x, 10));  // held for the drag
    EXPECT_EQ(slider->value(), c.value);
    EXPECT_EQ(f.list.commands.size(), 1u);
  }
  CellKindsFixture f;
  qoCellSlider* slider = f.add(new qoCellSlider(-10, 10), 28);  // track 20
  slider->mouseDown(4, 5);
  EXPECT_EQ(slider->value(), -10);
  EXPECT_TRUE(slider->mouseDrag(14, 50));  // anywhere in the row's height
  EXPECT_EQ(slider->value(), 0);
  // A drag that does not change the value reports nothing.
  EXPECT_FALSE(slider->mouseDrag(14, 5));
  EXPECT_EQ(f.list.commands.size(), 2u);
  slider->disabled = 1;
  EXPECT_FALSE(slider->mouseDown(24, 5));
  EXPECT_FALSE(slider->mouseDrag(24, 5));
  EXPECT_EQ(slider->value(), 0);
}

TEST(qoCellKinds, ANumberBoxDragsOnItsHandleAndIsTypedElsewhere) {
  CellKindsFixture f;
  qoCellNumber* number = f.add(new qoCellNumber(-5, 20), 80);
  number->setValue(3);
  // The handle: one a pixel, upward more, clamped both ways.
  ASSERT_TRUE(number->mouseDown(23, 10));
  struct Step {
    int y, value;
  } steps[] = {{5, 8}, {10, 3}, {13, 0}, {-100, 20}, {200, -5}, {7, 6}};
  for (const Step& s : steps) {
    number->mouseDrag(40, s.y);
    EXPECT_EQ(number->value(), s.value) << s.y;
  }
  EXPECT_TRUE(number->mouseUp(40, 7));
  EXPECT_FALSE(number->mouseDrag(40, 0));  // let go: no more changes
  EXPECT_EQ(number->value(), 6);
  EXPECT_EQ(f.host.edited, nullptr);

  // Right of the handle the host opens its field over the value.
  EXPECT_FALSE(number->mouseDown(24, 10));
  EXPECT_EQ(f.host.edited, number);
  EXPECT_EQ(f.host.editText, "6");
  struct Typed {
    const char* text;
    int value;
  } typed[] = {{"12", 12}, {" -3", -3}, {"+7", 7}, {"99", 20}, {"-40", -5},
               {"abc", -5}, {"", -5}, {"１２", -5}, {"-", -5}};
  for (const Typed& t : typed) {
    number->commitEdit(t.text);
    EXPECT_EQ(number->value(), t.value) << t.text;
  }

  number->disabled = 1;
  f.host.edited = nullptr;
  EXPECT_FALSE(number->mouseDown(5, 10));
  EXPECT_FALSE(number->mouseDown(40, 10));
  EXPECT_EQ(f.host.edited, nullptr);
  EXPECT_FALSE(number->commitEdit("1"));
}

// 60 wide: x < 20 the start, x >= 40 the end, between them the rate. 44
// high: a value v lies at row 42 - (v - min) * 40 / (max - min).
TEST(qoCellKinds, ACurveGraphTakesTheHandleOfTheThirdPressed) {
  struct Case {
    int x, handle;
  } cases[] = {{0, qoCellCurve::kStart}, {19, qoCellCurve::kStart}, {20, qoCellCurve::kRate},
               {39, qoCellCurve::kRate}, {40, qoCellCurve::kEnd}, {59, qoCellCurve::kEnd}};
  for (const Case& c : cases) {
    CellKindsFixture f;
    qoCellCurve* graph = f.add(new qoCellCurve(0, 100, 0), 60, 44);
    EXPECT_TRUE(graph->mouseDown(c.x, 20));
    EXPECT_EQ(graph->handle, c.handle) << c.x;
  }
  CellKindsFixture f;
  qoCellCurve* graph = f.add(new qoCellCurve(0, 100, 0), 60, 44);
  graph->mouseDown(5, 20);
  graph->mouseDrag(5, 2);
  EXPECT_EQ(graph->start, 100);
  graph->mouseDrag(5, 22);
  EXPECT_EQ(graph->start, 50);
  graph->mouseDrag(5, 300);
  EXPECT_EQ(graph->start, 0);
  EXPECT_EQ(graph->rowOf(50), 22);
  graph->mouseUp(5, 300);
  EXPECT_FALSE(graph->mouseDrag(5, 2));
  EXPECT_EQ(graph->start, 0);
  graph->mouseDown(50, 20);
  graph->mouseDrag(50, -500);
  EXPECT_EQ(graph->end, 100);
  graph->mouseUp(50, 0);
  graph->mouseDown(30, 20);
  graph->mouseDrag(30, 0);
  EXPECT_EQ(graph->rate, 20);
  graph->mouseDrag(30, 500);
  EXPECT_EQ(graph->rate, -100);
  graph->mouseUp(30, 0);
  EXPECT_EQ(graph->start, 0);
  EXPECT_EQ(graph->end, 100);
  graph->disabled = 1;
  EXPECT_FALSE(graph->mouseDown(5, 20));
  EXPECT_FALSE(graph->mouseDrag(5, 2));
}

TEST(qoCellKinds, ChoicesAndTextBoxesAskTheirWindow) {
  CellKindsFixture f;
  qoCellChoice* choice = f.add(new qoCellChoice(), 80);
  EXPECT_FALSE(choice->mouseDown(10, 10));
  EXPECT_EQ(f.host.dropped, nullptr);  // nothing to drop
  choice->addEntry("5", "five");
  choice->addEntry("7", "seven");
  choice->setValue(7);
  choice->mouseDown(10, 10);
  EXPECT_EQ(f.host.dropped, choice);
  // The window's pick of a row.
  EXPECT_TRUE(choice->pick(0));
  EXPECT_EQ(choice->value(), 5);
  f.host.dropped = nullptr;
  choice->disabled = 1;
  choice->mouseDown(10, 10);
  EXPECT_EQ(f.host.dropped, nullptr);

  qoCellTextBox* box = f.add(new qoCellTextBox(), 80);
  box->setText("old");
  EXPECT_FALSE(box->mouseDown(3, 3));
  EXPECT_EQ(f.host.edited, box);
  EXPECT_EQ(f.host.editText, "old");
  f.list.commands.clear();
  EXPECT_TRUE(box->commitEdit("new"));
  EXPECT_EQ(std::string(box->text().text()), "new");
  EXPECT_EQ(f.list.commands.size(), 1u);
  f.host.edited = nullptr;
  box->disabled = 1;
  box->mouseDown(3, 3);
  EXPECT_EQ(f.host.edited, nullptr);

  // Without a window nothing is asked and nothing breaks.
  qoCellList bare;
  qoCellTextBox* lone = static_cast<qoCellTextBox*>(bare.addCell(new qoCellTextBox(), 50));
  EXPECT_FALSE(lone->mouseDown(1, 1));
  qoCellLabel label("a", 1);
  EXPECT_FALSE(label.mouseDown(1, 1));
}

TEST(qoCellKinds, AButtonClicksWhenLetGoOverIt) {
  struct Case {
    int upX, upY;
    bool clicked;
  } cases[] = {{10, 10, true}, {0, 0, true}, {49, 19, true}, {50, 10, false}, {10, -1, false}};
  for (const Case& c : cases) {
    CellKindsFixture f;
    f.list.commands.clear();
    qoCellButton* button = f.add(new qoCellButton("go", 0), 50);
    ASSERT_TRUE(button->mouseDown(10, 10));
    EXPECT_EQ(button->pressed, 1);
    button->mouseUp(c.upX, c.upY);
    EXPECT_EQ(button->pressed, 0);
    EXPECT_EQ(f.list.commands.size(), c.clicked ? 1u : 0u) << c.upX << "," << c.upY;
    if (c.clicked) {
      EXPECT_EQ(f.list.commands[0], std::make_pair(100, (int)qoCell::kClicked));
    }
  }
  CellKindsFixture f;
  qoCellButton* button = f.add(new qoCellButton("go", 0), 50);
  button->mouseDown(10, 10);
  EXPECT_TRUE(button->mouseDrag(80, 10));  // off: the face comes up
  EXPECT_EQ(button->pressed, 0);
  EXPECT_FALSE(button->mouseDrag(90, 10));
  EXPECT_TRUE(button->mouseDrag(20, 10));
  EXPECT_EQ(button->pressed, 1);
  button->disabled = 1;
  button->mouseUp(20, 10);
  EXPECT_TRUE(f.list.commands.empty());
  EXPECT_FALSE(button->mouseDown(10, 10));
}

// ---- drawing

// A white surface with the list drawn at (ox, oy).
struct CellKindsCanvas {
  CellKindsCanvas() {
    EXPECT_TRUE(surface.create(240, 120));
    EXPECT_EQ(surface.bitsPerPixel(), 24);
    surface.clear(RGB(255, 0, 255));
  }
  void draw(qoCellList& list, int ox = 0, int oy = 0) {
    surface.clear(RGB(255, 0, 255));
    surface.setFontFace("ＭＳ Ｐゴシック", 9, 0, 0, 1);
    list.drawCells(surface, ox, oy);
    surface.releaseFont();
  }
  // Pixels of the colour within the box.
  int count(int x, int y, int w, int h, Rgb colour) {
    int n = 0;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        if (pixelAt(surface, i, j) == colour) ++n;
    return n;
  }
  qoBitmap surface;
};

const Rgb kCellKindsBlack{0, 0, 0};
const Rgb kCellKindsWhite{255, 255, 255};
const Rgb kCellKindsGrey{128, 128, 128};

TEST(qoCellKinds, ACheckBoxShowsItsTickOnlyWhenChecked) {
  qoCellList list;
  qoCellCheck* box = static_cast<qoCellCheck*>(list.addCell(new qoCellCheck(""), 60));
  CellKindsCanvas canvas;
  // The box: 13 x 13 at (x + 2, y + 3).
  int bx = box->x + 2, by = box->y + 3;
  canvas.draw(list);
  EXPECT_EQ(canvas.count(bx + 2, by + 2, 9, 9, kCellKindsBlack), 0);
  EXPECT_GT(canvas.count(bx + 2, by + 2, 9, 9, kCellKindsWhite), 70);
  box->setValue(1);
  canvas.draw(list);
  EXPECT_GT(canvas.count(bx + 2, by + 2, 9, 9, kCellKindsBlack), 10);
  // The magenta ground stays outside every cell.
  EXPECT_EQ(pixelAt(canvas.surface, box->x + box->width + 1, box->y + 5), (Rgb{255, 0, 255}));
  // Disabled: the tick goes grey.
  box->disabled = 1;
  canvas.draw(list);
  EXPECT_EQ(canvas.count(bx + 2, by + 2, 9, 9, kCellKindsBlack), 0);
  EXPECT_GT(canvas.count(bx + 2, by + 2, 9, 9, kCellKindsGrey), 10);
}

TEST(qoCellKinds, TextsAreDrawnInTheirCellsAndGreyWhenDisabled) {
  qoCellList list;
  qoCell* cells[] = {list.addCell(new qoCellLabel("■■", 1), 60),
                     list.addCell(new qoCellLabel("■■", 2), 60), list.addCell(new qoCellTextBox(), 60)};
  cells[2]->setText("■■");
  list.endRow();
  qoCellNumber* number = static_cast<qoCellNumber*>(list.addCell(new qoCellNumber(0, 900), 80));
  number->setValue(888);
  CellKindsCanvas canvas;
  canvas.draw(list);
  for (qoCell* cell : cells) EXPECT_GT(canvas.count(cell->x, cell->y, cell->width, 20, kCellKindsBlack), 20);
  // Left and right alignment put the ink at opposite ends.
  EXPECT_GT(canvas.count(cells[0]->x, cells[0]->y, 30, 20, kCellKindsBlack), 20);
  EXPECT_EQ(canvas.count(cells[0]->x + 40, cells[0]->y, 20, 20, kCellKindsBlack), 0);
  EXPECT_EQ(canvas.count(cells[1]->x, cells[1]->y, 20, 20, kCellKindsBlack), 0);
  // The number right of its handle.
  EXPECT_GT(canvas.count(number->x + 24, number->y + 2, 56, 16, kCellKindsBlack), 10);
  for (qoCell* cell : cells) cell->disabled = 1;
  canvas.draw(list);
  for (qoCell* cell : cells) {
    EXPECT_EQ(canvas.count(cell->x, cell->y + 3, cell->width, 14, kCellKindsBlack), 0);
    EXPECT_GT(canvas.count(cell->x, cell->y + 3, cell->width, 14, kCellKindsGrey), 20);
  }
}

// The knob's face colour column, searched along the slider's middle row.
int cellKindsKnobX(CellKindsCanvas& canvas, const qoCell& slider, int oy) {
  for (int x = slider.x; x < slider.x + slider.width; ++x)
    if (pixelAt(canvas.surface, x, oy + slider.y + slider.height / 2) == (Rgb{212, 208, 200})) return x;
  return -1;
}

TEST(qoCellKinds, ASlidersKnobStandsAtItsValueAndTheListAtItsOrigin) {
  qoCellList list;
  qoCellSlider* slider = static_cast<qoCellSlider*>(list.addCell(new qoCellSlider(0, 100), 108));
  CellKindsCanvas canvas;
  struct Case {
    int value, knobLeft;
  } cases[] = {{0, 4 + 4 - 3 + 1}, {50, 4 + 54 - 3 + 1}, {100, 4 + 104 - 3 + 1}};
  for (const Case& c : cases) {
    slider->setValue(c.value);
    canvas.draw(list, 0, 34);
    EXPECT_EQ(cellKindsKnobX(canvas, *slider, 34), c.knobLeft) << c.value;
  }
  // Nothing lands above the origin's row.
  EXPECT_EQ(canvas.count(0, 0, 240, 34, Rgb{255, 0, 255}), 240 * 34);
}

TEST(qoCellKinds, ACurveGraphsEndsFollowItsValues) {
  qoCellList list;
  qoCellCurve* graph = static_cast<qoCellCurve*>(list.addCellSized(new qoCellCurve(0, 100, 0), 1, 60, 44));
  const Rgb red{200, 0, 0};
  CellKindsCanvas canvas;
  graph->setStart(100);
  graph->setEnd(0);
  canvas.draw(list);
  // The start handle at the top left, the end handle at the bottom right.
  EXPECT_EQ(pixelAt(canvas.surface, graph->x + 3, graph->y + graph->rowOf(100)), red);
  EXPECT_EQ(pixelAt(canvas.surface, graph->x + 56, graph->y + graph->rowOf(0)), red);
  EXPECT_FALSE(pixelAt(canvas.surface, graph->x + 3, graph->y + graph->rowOf(0)) == red);
  // The curve runs between them.
  EXPECT_GT(canvas.count(graph->x + 10, graph->y + 2, 40, 40, Rgb{0, 0, 160}), 20);
  graph->setStart(0);
  graph->setEnd(100);
  canvas.draw(list);
  EXPECT_EQ(pixelAt(canvas.surface, graph->x + 3, graph->y + graph->rowOf(0)), red);
  EXPECT_EQ(pixelAt(canvas.surface, graph->x + 56, graph->y + graph->rowOf(100)), red);
  // A graph without a range draws flat, never divides by zero.
  qoCellCurve flat(5, 5, 0);
  flat.width = 60;
  flat.height = 44;
  EXPECT_TRUE(flat.draw(canvas.surface, 0, 0));
}

// ---- hit-testing

TEST(qoCellKinds, TheListFindsTheCellUnderAPoint) {
  qoCellList list;
  qoCell* a = list.addCellWithId(new qoCellLabel("a", 1), 1, 50);   // (4, 4)
  qoCell* b = list.addCellWithId(new qoCellCheck("b"), 2, 50);      // (58, 4)
  qoCell* graph = list.addCellRow(new qoCellCurve(0, 9, 0), 3, 40, 60, false);  // (112, 4)
  list.endRow();
  qoCell* c = list.addCellWithId(new qoCellTextBox(), 4, 100);  // (4, 28) beside the graph
  struct Case {
    int x, y;
    qoCell* cell;
  } cases[] = {{4, 4, a},      {53, 23, a},   {54, 10, nullptr}, {58, 4, b},     {3, 10, nullptr},
               {10, 24, nullptr}, {4, 28, c},  {103, 47, c},       {120, 60, graph}, {151, 63, graph},
               {152, 10, nullptr}, {120, 64, nullptr}};
  for (const Case& k : cases) EXPECT_EQ(list.cellAt(k.x, k.y), k.cell) << k.x << "," << k.y;
  // A rebuild deletes the cells: the list no longer holds them.
  EXPECT_TRUE(list.holds(c));
  unsigned before = list.generation;
  list.rebuild();
  EXPECT_NE(list.generation, before);
  EXPECT_EQ(list.cellAt(10, 10), nullptr);
}

}  // namespace
