#include "suGuiwChoiceList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoColorSet.h"
#include "suControlTestUtil.h"
#include "suGuiwControl.h"

namespace {

using namespace sucontrols;

TEST(suGuiwChoiceList, StartsAsKindFifteenWithItsSizes) {
  suGuiwChoiceList list;
  suGuiwChoiceOne one;
  suGuiwChoiceMany many;
  for (suGuiwChoiceList* row : {&list, (suGuiwChoiceList*)&one, (suGuiwChoiceList*)&many}) {
    EXPECT_EQ(row->kind, suGuiwControl::kKindChoice);
    EXPECT_EQ(row->iconSize, 16);
    EXPECT_EQ(row->cellWidth, 20);
    EXPECT_EQ(row->cellHeight, 20);
    EXPECT_EQ(row->textRowHeight, 18);
    EXPECT_EQ(row->marginY, 0);
    EXPECT_FALSE(row->showTexts);
    EXPECT_FALSE(row->fillBackground);
    EXPECT_EQ(row->strip, nullptr);
    EXPECT_EQ(row->iconsPerRow, 0);
  }
  EXPECT_EQ(list.marginX, 0);
  EXPECT_EQ(one.marginX, 0);
  EXPECT_EQ(many.marginX, 2);
  suGuiwChoiceItem* item = list.add(7, "ｸﾞﾘｯﾄﾞ編集", 3);
  EXPECT_EQ(item->id, 7);
  EXPECT_EQ(item->iconIndex, 3);
  EXPECT_EQ(suGuiwChoiceItem().id, -1);
  list.setCellSize(24, 6);
  EXPECT_EQ(list.iconSize, 24);
  EXPECT_EQ(list.cellWidth, 30);
  EXPECT_EQ(list.cellHeight, 30);
}

// Four 20-pixel cells laid out at (10, 5): a margin before each cell and
// after it, so the laid-out width exceeds the preferred one by the margin.
TEST(suGuiwChoiceList, LaysOutCellsWithTheirMargins) {
  struct Case {
    int marginX, marginY;
    bool texts;
    int starts[4];
    int width, height, preferred, sizeHeight;
  };
  const Case cases[] = {
      {2, 0, false, {12, 34, 56, 78}, 88, 20, 84, 20},
      {0, 0, false, {10, 30, 50, 70}, 80, 20, 80, 20},
      {2, 3, false, {12, 34, 56, 78}, 88, 26, 84, 26},
      {2, 3, true, {12, 34, 56, 78}, 88, 44, 84, 44},
  };
  for (const Case& c : cases) {
    suGuiwChoiceMany row;
    row.setMarginX(c.marginX);
    row.setMarginY(c.marginY);
    row.showTexts = c.texts;
    for (int id = 1; id <= 4; ++id) row.add(id, "", 0);
    row.setBounds(10, 5, 300, 100);
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(row.cells[i]->area.equalsValues(c.starts[i], 5 + c.marginY, 20, 20))
          << c.marginX << " " << c.marginY << " cell " << i;
    EXPECT_TRUE(row.rect.equalsValues(10, 5, c.width, c.height)) << c.marginX << " " << c.marginY;
    EXPECT_EQ(row.preferredWidth(nullptr), c.preferred);
    int w = 0, h = 0;
    EXPECT_TRUE(row.size(w, h));
    EXPECT_EQ(w, c.preferred);
    EXPECT_EQ(h, c.sizeHeight);
  }
}

TEST(suGuiwChoiceList, QueriesByIdReachTheFirstCellAndMissesChangeNothing) {
  suGuiwChoiceOne row;
  row.add(5, "a", 0);
  row.add(6, "b", 1);
  row.add(5, "c", 2);
  EXPECT_EQ(row.indexOf(5), 0);
  EXPECT_EQ(row.cell(5), row.cells[0].get());
  EXPECT_EQ(row.indexOf(9), -1);
  EXPECT_EQ(row.cell(9), nullptr);
  EXPECT_EQ(row.chosenId(), -1);

  EXPECT_TRUE(row.setChosen(5, true));
  EXPECT_TRUE(row.cells[0]->chosen);
  EXPECT_FALSE(row.cells[2]->chosen);
  EXPECT_TRUE(row.isChosen(5));
  EXPECT_FALSE(row.isChosen(9));
  EXPECT_FALSE(row.setChosen(9, true));
  EXPECT_FALSE(row.setGreyed(9, true));
  EXPECT_TRUE(row.setGreyed(6, true));
  EXPECT_TRUE(row.cells[1]->greyed);

  EXPECT_TRUE(row.chooseOnly(6));
  EXPECT_EQ(row.chosenId(), 6);
  EXPECT_FALSE(row.isChosen(5));
  // An unknown id still unchecks every cell.
  EXPECT_FALSE(row.chooseOnly(9));
  for (auto& item : row.cells) EXPECT_FALSE(item->chosen);
  EXPECT_EQ(row.chosenId(), -1);

  row.setAllGreyed(true);
  for (auto& item : row.cells) EXPECT_TRUE(item->greyed);
  row.setChosen(6, true);
  row.uncheckAll();
  EXPECT_EQ(row.chosenId(), -1);
  row.clear();
  EXPECT_TRUE(row.cells.empty());
  EXPECT_EQ(row.preferredWidth(nullptr), 0);

  suGuiwChoiceMany many;
  many.add(1, "", 0);
  EXPECT_TRUE(many.toggle(1));
  EXPECT_TRUE(many.isChosen(1));
  EXPECT_TRUE(many.toggle(1));
  EXPECT_FALSE(many.isChosen(1));
  EXPECT_FALSE(many.toggle(2));
}

// Three cells (ids 41, 42, 43) at x 10, 30, 50 and y 5; a press at each
// listed x (y 10), in order, on a fresh row of each class.
TEST(suGuiwChoiceList, PressesFlipOrChooseAndPostTheCellsId) {
  struct Press {
    int x;
    int answer;
  };
  struct Case {
    const char* name;
    int rowClass;  // 0 list, 1 one, 2 many
    int greyedId;  // 0: none
    bool disabled;
    std::vector<Press> presses;
    Posts posted;
    std::vector<bool> chosen;  // afterwards
  };
  const Case cases[] = {
      {"list flips", 0, 0, false, {{12, 10}, {35, 10}, {15, 10}}, {{41, 10}, {42, 10}, {41, 10}},
       {false, true, false}},
      {"many flips each", 2, 0, false, {{12, 10}, {35, 10}}, {{41, 10}, {42, 10}},
       {true, true, false}},
      {"one keeps the chosen cell and posts again", 1, 0, false,
       {{35, 10}, {36, 10}, {55, 10}, {55, 10}}, {{42, 10}, {42, 10}, {43, 10}, {43, 10}},
       {false, false, true}},
      {"beside every cell", 0, 0, false, {{9, 0}, {70, 0}}, {}, {false, false, false}},
      {"greyed cell", 1, 42, false, {{35, 0}, {12, 10}, {35, 0}}, {{41, 10}},
       {true, false, false}},
      {"disabled row", 2, 0, true, {{12, 0}, {35, 0}}, {}, {false, false, false}},
  };
  for (const Case& c : cases) {
    suGuiwChoiceList list;
    suGuiwChoiceOne one;
    suGuiwChoiceMany many;
    suGuiwChoiceList* row = c.rowClass == 0 ? &list : c.rowClass == 1 ? (suGuiwChoiceList*)&one
                                                                      : &many;
    row->setMarginX(0);
    for (int id = 41; id <= 43; ++id) row->add(id, "", 0);
    row->setBounds(10, 5, 0, 0);
    if (c.greyedId) row->setGreyed(c.greyedId, true);
    row->setDisabled(c.disabled);
    PostBox box;
    qoCtrlEvent event;
    for (const Press& p : c.presses) {
      pointAt(event, box, qoCtrlEvent::kPress, p.x, 10);
      EXPECT_EQ(row->onMouseDown(&event), p.answer) << c.name << " at " << p.x;
    }
    EXPECT_EQ(box.commands(), c.posted) << c.name;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(row->cells[i]->chosen, c.chosen[i]) << c.name << " " << i;
  }
}

// A press on the second of two cells sharing an id acts on the first and
// posts the shared id; a cell with the id left at -1 posts -1.
TEST(suGuiwChoiceList, APressOnASharedIdReachesTheFirstCell) {
  for (int rowClass : {0, 1}) {
    suGuiwChoiceList list;
    suGuiwChoiceOne one;
    suGuiwChoiceList* row = rowClass ? (suGuiwChoiceList*)&one : &list;
    row->add(8, "", 0);
    row->add(8, "", 1);
    row->add(-1, "", 2);
    row->setBounds(0, 0, 0, 0);
    PostBox box;
    qoCtrlEvent event;
    pointAt(event, box, qoCtrlEvent::kPress, 25, 10);
    EXPECT_EQ(row->onMouseDown(&event), 10);
    EXPECT_TRUE(row->cells[0]->chosen) << rowClass;
    EXPECT_FALSE(row->cells[1]->chosen) << rowClass;
    pointAt(event, box, qoCtrlEvent::kPress, 45, 10);
    EXPECT_EQ(row->onMouseDown(&event), 10);
    EXPECT_EQ(box.commands(), (Posts{{8, 10}, {(WPARAM)-1, 10}})) << rowClass;
  }
}

// Clicks through a real window: the window receives (cell id, 10) for a
// cell it may choose and nothing for a greyed one.
TEST(suGuiwChoiceListWindow, AClickOnACellReachesTheWindowAsItsIdAndTen) {
  ToolOwner owner;
  ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  ControlTool tool;
  suGuiwChoiceOne modes;
  modes.setOwner(&tool.colours);
  modes.add(301, "時刻指定", 0);
  modes.add(302, "ｸﾞﾘｯﾄﾞ編集", 1);
  modes.add(303, "ｸﾞﾘｯﾄﾞ再生", 2);
  modes.setGreyed(303, true);
  modes.setBounds(10, 10, 0, 0);
  tool.controls.add(&modes);
  ASSERT_TRUE(tool.open(owner));
  pumpRounds();
  tool.arrived.clear();
  const int clicks[] = {35, 55, 15};
  for (int x : clicks) {
    SendMessageA(tool.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 15));
    SendMessageA(tool.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, 15));
    pumpRounds();
  }
  EXPECT_EQ(tool.arrived, (Posts{{302, 10}, {301, 10}}));
  EXPECT_EQ(modes.chosenId(), 301);
  tool.controls.clear();
  tool.destroyWindow();
  owner.destroyWindow();
}

// A 32 x 48 strip of 16-pixel icons, two a row: icon n painted
// (40 n, 200, 20); the top-left pixel of icon 1 is the key colour.
class ChoiceDrawTest : public ::testing::Test {
protected:
  void SetUp() override {
    solidImage(strip, 32, 48, Rgb{0, 0, 0});
    for (int n = 0; n < 6; ++n) strip.fillBox(16 * (n % 2), 16 * (n / 2), 16, 16, RGB(40 * n, 200, 20), 0);
    putPixel(strip, 16, 0, kKey);
    row.setOwner(&look);
    row.setStrip(&strip);
    row.add(1, "A", 0);
    row.add(2, "BB", 3);
    row.add(3, "", 1);
    row.setBounds(10, 5, 0, 0);  // cells at x 10, 30, 50; icons 2 pixels in
    clearSurface(surface, 100, 60, white);
  }
  static Rgb icon(int n) { return Rgb{40 * n, 200, 20}; }
  static Rgb half(const Rgb& a, const Rgb& b) {
    return Rgb{(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2};
  }
  const Rgb white{255, 255, 255};
  qoColorSet look;
  qoBitmap strip;
  suGuiwChoiceOne row;
  qoBitmap surface;
};

// A chosen cell: the chosen fill one pixel round the icon inside a frame
// with rounded corners; icons from their strip cell, the key colour left
// out; the window's origin does not move the row.
TEST_F(ChoiceDrawTest, DrawsTheChosenCellAndTheIconsAtTheirPixels) {
  row.chooseOnly(1);
  EXPECT_TRUE(row.draw(&surface, 40, 40));
  const Rgb fill{90, 90, 90}, frame{110, 110, 110};
  struct Pixel {
    int x, y;
    Rgb colour;
  };
  const Pixel pixels[] = {
      {12, 7, icon(0)},   {27, 22, icon(0)},  // icon 0 fills 12..27 x 7..22
      {13, 6, fill},      {28, 15, fill},     {20, 23, fill},
      {11, 6, frame},     {28, 6, frame},     {11, 23, frame},  // inside corners
      {12, 5, frame},     {29, 15, frame},    {10, 15, frame},  {20, 24, frame},
      {10, 5, white},     {29, 5, white},     {10, 24, white},  {29, 24, white},  // corners
      {32, 7, icon(3)},   {47, 22, icon(3)},  {31, 6, white},   {30, 5, white},
      {52, 7, white},     {53, 7, icon(1)},   // the key pixel is left out
      {5, 10, white},     {60, 30, white},
  };
  for (const Pixel& p : pixels) EXPECT_EQ(pixelAt(surface, p.x, p.y), p.colour) << p.x << "," << p.y;
}

// Greyed cells, and every cell of a disabled row, are blended half over
// what lies below, the key colour still left out; the fill flag paints the
// row's area in the background colour first.
TEST_F(ChoiceDrawTest, GreyedAndDisabledIconsAreHalfBlended) {
  struct Case {
    bool disabled, greyed, filled;
    Rgb under, cell1, cell2;
  };
  const Rgb back{30, 30, 30};
  const Case cases[] = {
      {false, true, false, white, icon(0), half(icon(3), white)},
      {true, false, false, white, half(icon(0), white), half(icon(3), white)},
      {false, false, true, back, icon(0), icon(3)},
      {true, false, true, back, half(icon(0), back), half(icon(3), back)},
  };
  for (const Case& c : cases) {
    clearSurface(surface, 100, 60, white);
    row.setDisabled(c.disabled);
    row.setGreyed(2, c.greyed);
    row.setGreyed(3, c.greyed);
    row.fillBackground = c.filled;
    EXPECT_TRUE(row.draw(&surface));
    EXPECT_EQ(pixelAt(surface, 12, 7), c.cell1) << c.disabled << c.greyed << c.filled;
    EXPECT_EQ(pixelAt(surface, 40, 15), c.cell2) << c.disabled << c.greyed << c.filled;
    EXPECT_EQ(pixelAt(surface, 52, 7), c.under);  // key pixel
    EXPECT_EQ(pixelAt(surface, 11, 6), c.under);  // nothing chosen
    EXPECT_EQ(pixelAt(surface, 69, 24), c.under);
    EXPECT_EQ(pixelAt(surface, 70, 10), white);   // right of the row
  }
}

// Texts centred under their cells in the row of the text height, in the
// item text colour, or the disabled one while the row is disabled.
TEST(suGuiwChoiceListText, TextsAreCentredInTheirRow) {
  ctrlkind::LookLog look;
  DrawLog log;
  suGuiwChoiceMany row;
  row.setOwner(&look);
  row.showTexts = true;
  row.add(1, "A", 0);
  row.add(2, "BBBB", 0);
  row.setBounds(10, 5, 0, 0);  // cells at 12 and 34
  row.draw(&log);
  row.setDisabled(true);
  row.draw(&log);
  EXPECT_EQ(log.calls, (std::vector<std::string>{
                           "text 19 28 'A' c14", "text 32 28 'BBBB' c14",
                           "text 19 28 'A' c15", "text 32 28 'BBBB' c15"}));
  EXPECT_EQ(row.rect.height, 38);
}

// A strip narrower than one icon, no strip, or an icon size of 0 leave no
// icon a row: no icon is drawn (and nothing divides by it), while the
// chosen fill still shows. A new icon size cuts the strip anew.
TEST_F(ChoiceDrawTest, NoWholeIconARowDrawsNoIcon) {
  qoBitmap narrow;
  solidImage(narrow, 10, 48, Rgb{0, 0, 200});
  struct Case {
    qoBitmap* strip;
    int iconSize;
  };
  const Case cases[] = {{&narrow, 16}, {nullptr, 16}, {&strip, 0}, {&strip, 40}};
  for (const Case& c : cases) {
    row.setStrip(c.strip);
    row.setCellSize(c.iconSize, 20 - c.iconSize);
    EXPECT_EQ(row.iconsPerRow, 0) << c.iconSize;
    row.chooseOnly(2);
    clearSurface(surface, 100, 60, white);
    EXPECT_TRUE(row.draw(&surface));
    for (int x = 0; x < 100; ++x) {
      Rgb p = pixelAt(surface, x, 15);
      ASSERT_TRUE(p == white || p == (Rgb{90, 90, 90}) || p == (Rgb{110, 110, 110}))
          << c.iconSize << " at " << x << " " << p;
    }
  }
  row.setStrip(&strip);
  row.setCellSize(8, 4);
  EXPECT_EQ(row.iconsPerRow, 4);
}

// The owner lends its icon strip; another owner without one takes it away.
TEST(suGuiwChoiceList, TheOwnersIconStripIsTheDefault) {
  qoColorSet look;
  qoBitmap icons(64, 16);
  look.resources[qoColorSet::kSoundIconStrip] = &icons;
  suGuiwChoiceOne row;
  EXPECT_TRUE(row.setOwner(&look));
  EXPECT_EQ(row.strip, &icons);
  EXPECT_EQ(row.iconsPerRow, 4);
  qoColorSet bare;
  row.setOwner(&bare);
  EXPECT_EQ(row.strip, nullptr);
  EXPECT_EQ(row.iconsPerRow, 0);
  look.resources[qoColorSet::kSoundIconStrip] = nullptr;
}

}  // namespace
