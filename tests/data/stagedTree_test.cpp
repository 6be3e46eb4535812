// The install tree generated into the build's stage folder: every file
// start-up needs is there in its layout, and loads through the program's own
// loader where one is built. Files that other generators add (the interface
// bitmap store, the shared drawing data) are checked once they are staged
// and skipped with a message before.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoBmpData.h"
#include "qoErrorNumber.h"
#include "qoMessageBox.h"
#include "qoStrList.h"
#include "qoaPath.h"
#include "qocMenu.h"
#include "qocMenuContents.h"
#include "qocTempoList.h"
#include "qocTempoListEntry.h"
#include "qocTrans.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

std::string stage() {
  const char* s = getenv("QO_STAGE_DIR");
  return s ? s : "";
}

bool exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool isFolder(const std::string& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::string readFile(const std::string& path) {
  std::string text;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return text;
  int c;
  while ((c = fgetc(f)) != EOF) text += (char)c;
  fclose(f);
  return text;
}

// Pixels of the box that differ from the colour.
int inkIn(qoBitmap& b, int x, int y, int w, int h, COLORREF ground) {
  int n = 0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (b.getPixel(i, j) != ground) ++n;
  return n;
}

std::string pixelsOf(qoBitmap& b, int x, int y, int w, int h) {
  std::string s;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) s += std::to_string(b.getPixel(i, j)) + ",";
  return s;
}

class StagedTree : public ::testing::Test {
protected:
  void SetUp() override {
    root = stage();
    if (root.empty()) GTEST_SKIP() << "QO_STAGE_DIR is not set (run through wine-run)";
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->installFolder = root.c_str();
    // The user side of the setting folder is the install side here, so the
    // readers that look in the home folder read the staged tables.
    qoaPath::instance()->homeFolder = (root + "\\system").c_str();
  }
  void TearDown() override { qoaPath::destroyGlobal(); }

  std::string folder(int kind) { return qoaPath::instance()->folder(kind, true).text(); }

  std::string root;
};

TEST_F(StagedTree, FactoryFoldersOfTheFirstStartCopyExist) {
  // setting, part presets, modules, temperaments, templates, samples, user
  // menus: the first start copies each and fails on a missing one.
  for (int kind : {11, 23, 16, 12, 15, 14, 5}) EXPECT_TRUE(isFolder(folder(kind))) << kind;
  EXPECT_EQ(folder(5), root + "\\system\\menu-user");
}

TEST_F(StagedTree, MainSwitchPicturesLoadInIdOrderAsButtons) {
  const char* names[] = {"setup.bmp", "slot.bmp", "art.bmp", "kb.bmp",  "part.bmp",    "cursor.bmp",
                         "tool.bmp",  "menu.bmp", "seq.bmp", "se.bmp", "vqs-inst.bmp"};
  std::set<std::string> faces;
  for (const char* name : names) {
    qoBitmap b;
    ASSERT_TRUE(b.loadFile((folder(4) + "\\" + name).c_str())) << name;
    // The bar gives every switch 30 x 30 pixels.
    EXPECT_EQ(b.width(), 30) << name;
    EXPECT_EQ(b.height(), 30) << name;
    EXPECT_EQ(b.keyColour(), b.getPixel(29, 29)) << name;
    EXPECT_GT(inkIn(b, 8, 8, 14, 14, RGB(226, 228, 234)), 20) << name << ": no pictogram";
    faces.insert(pixelsOf(b, 0, 0, 30, 30));
  }
  EXPECT_EQ(faces.size(), 11u) << "two switches look alike";
}

// The software keyboard's pictures in the sound side's folder, in the
// shapes its layout takes them in: the end pieces as high as the octave,
// the left one wide enough for both wheels (12 wide at x 14 and 39), the
// control sheet with cells of 15 and 17 pixels, and the pedal panel in
// three equal thirds of the parameter area's 40 rows, pressed and mask
// alike.
TEST_F(StagedTree, KeyboardPicturesLoadInTheShapesTheKeyboardTakes) {
  std::string mui = folder(7);
  std::map<std::string, qoBitmap> kb;
  for (const char* name : {"kb.bmp", "kb-on.bmp", "kb-left.bmp", "kb-right.bmp", "kb-chip.bmp",
                           "kb-chip-min.bmp", "kb-ped.bmp", "kb-ped-on.bmp", "kb-ped-mask.bmp"}) {
    ASSERT_TRUE(kb[name].loadFile((mui + "\\" + name).c_str())) << name;
    EXPECT_GT(kb[name].width(), 0) << name;
  }
  int octaveHeight = kb["kb.bmp"].height();
  EXPECT_EQ(kb["kb-on.bmp"].height(), octaveHeight + 37);
  for (const char* piece : {"kb-left.bmp", "kb-right.bmp"}) {
    EXPECT_EQ(kb[piece].height(), octaveHeight) << piece;
    EXPECT_GT(inkIn(kb[piece], 0, 0, kb[piece].width(), kb[piece].height(), RGB(0, 0, 0)), 0);
  }
  EXPECT_GE(kb["kb-left.bmp"].width(), 39 + 12 + 2);
  EXPECT_GE(kb["kb-left.bmp"].height(), 5 + 39);
  qoBitmap& sheet = kb["kb-chip.bmp"];
  EXPECT_GE(sheet.width(), 5 * 15);
  EXPECT_GE(sheet.height(), 15 + 17);
  EXPECT_EQ(sheet.keyColour(), sheet.getPixel(0, 0));
  for (int c = 0; c < 5; ++c) EXPECT_GT(inkIn(sheet, 15 * c, 0, 15, 15, sheet.keyColour()), 20) << c;
  for (int c = 0; c < 3; ++c)
    EXPECT_GT(inkIn(sheet, 17 * c, 15, 17, 17, sheet.keyColour()), 20) << c;
  qoBitmap& pedals = kb["kb-ped.bmp"];
  EXPECT_EQ(pedals.height(), 40);
  EXPECT_EQ(pedals.width() % 3, 0);
  for (const char* same : {"kb-ped-on.bmp", "kb-ped-mask.bmp"}) {
    EXPECT_EQ(kb[same].width(), pedals.width()) << same;
    EXPECT_EQ(kb[same].height(), pedals.height()) << same;
  }
  // Each third holds a pedal, lit when pressed, and the mask marks it.
  int third = pedals.width() / 3;
  for (int p = 0; p < 3; ++p) {
    int cx = p * third + third / 2, cy = 10;
    EXPECT_NE(pedals.getPixel(cx, cy), kb["kb-ped-on.bmp"].getPixel(cx, cy)) << p;
    EXPECT_EQ(kb["kb-ped-mask.bmp"].getPixel(cx, cy), kWhite) << p;
    EXPECT_NE(kb["kb-ped-mask.bmp"].getPixel(p * third, 0), kWhite) << p;
  }
}

bool darkKey(COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; }

// A black key of an octave picture fills its 11-pixel box of blackHeight
// rows at left, with white face on both sides and (but for a white key's
// edge line) on the row below; in the pressed strip, below the upper band at
// height, the key has another face, and the upper band keeps it unpressed
// over the lit white faces, since a white key's whole column is copied
// from there.
void expectBlackKey(qoBitmap& keys, qoBitmap& pressed, int height, int left, int blackHeight, int below) {
  int dark = 0;
  for (int y = 0; y < blackHeight; ++y)
    for (int x = left; x < left + 11; ++x) dark += darkKey(keys.getPixel(x, y));
  EXPECT_EQ(dark, 11 * blackHeight) << left;
  EXPECT_FALSE(darkKey(keys.getPixel(left - 1, 10))) << left;
  EXPECT_FALSE(darkKey(keys.getPixel(left + 11, 10))) << left;
  int lightBelow = 0;
  for (int x = left; x < left + 11; ++x) lightBelow += !darkKey(keys.getPixel(x, below));
  EXPECT_GE(lightBelow, 10) << left;
  EXPECT_NE(pixelsOf(pressed, left, height, 11, blackHeight), pixelsOf(keys, left, 0, 11, blackHeight)) << left;
  EXPECT_EQ(pixelsOf(pressed, left, 0, 11, blackHeight), pixelsOf(keys, left, 0, 11, blackHeight)) << left;
}

// The sound windows' keyboard takes its octave from the key strip (the
// octave width is the strip's width - 1, its height the keyboard's), copies
// pressed keys out of the pressed strip (white keys from the upper band at
// 16 x index, black keys 11 x 37 from below it) and its buttons out of the
// button sheet at fixed cells, one row per look.
TEST_F(StagedTree, SoundKeyboardPicturesHoldKeysAndButtonsWhereTheKeyboardCopiesThem) {
  std::string mui = folder(7);
  qoBitmap keys, pressed, buttons;
  ASSERT_TRUE(keys.loadFile((mui + "\\kb.bmp").c_str()));
  ASSERT_TRUE(pressed.loadFile((mui + "\\kb-on.bmp").c_str()));
  ASSERT_TRUE(buttons.loadFile((mui + "\\kb-chip-min.bmp").c_str()));
  const int height = keys.height();
  EXPECT_EQ(keys.width(), 113);
  // Room for the black keys above the 20 rows of labels and marks.
  EXPECT_GE(height, 37 + 20);
  EXPECT_EQ(pressed.width(), 113);
  EXPECT_EQ(pressed.height(), height + 37);

  for (int left : {9, 29, 57, 75, 93}) {
    expectBlackKey(keys, pressed, height, left, 37, 40);
    // The pressed black key has the same outline.
    EXPECT_EQ(pressed.getPixel(left, height + 20), keys.getPixel(left, 20)) << left;
  }
  // Each white key: an edge line at 16 x index (and the shared column at
  // 112), its face lit in the pressed strip, the bottom rows plain face.
  for (int k = 0; k < 7; ++k) {
    int x = 16 * k;
    EXPECT_NE(keys.getPixel(x, 45), keys.getPixel(x + 8, 45)) << k;
    EXPECT_FALSE(darkKey(keys.getPixel(x + 8, height - 10))) << k;
    EXPECT_NE(pressed.getPixel(x + 8, height - 10), keys.getPixel(x + 8, height - 10)) << k;
    EXPECT_EQ(inkIn(keys, x + 1, height - 20, 15, 19, keys.getPixel(x + 8, height - 20)), 0) << k;
  }
  EXPECT_EQ(keys.getPixel(112, 45), keys.getPixel(0, 45));

  // The button sheet is keyed, with a face in every cell the keyboard
  // copies: scroll arrows, then per look the switch glow (added, so on
  // black), the switch face and the second button.
  COLORREF key = buttons.keyColour();
  EXPECT_EQ(buttons.getPixel(0, 0), key);
  EXPECT_GE(buttons.width(), 65 + 20);
  EXPECT_GE(buttons.height(), 15 + 15);
  struct Cell {
    int x, y, w, h;
  };
  const Cell faces[] = {{1, 1, 8, 13},   {10, 1, 8, 13},  {44, 0, 20, 15},
                        {65, 0, 20, 15}, {44, 15, 20, 15}, {65, 15, 20, 15}};
  for (const Cell& c : faces) {
    EXPECT_EQ(inkIn(buttons, c.x, c.y, c.w, c.h, key), c.w * c.h) << c.x << "," << c.y;
    EXPECT_GT(inkIn(buttons, c.x, c.y, c.w, c.h, buttons.getPixel(c.x + 1, c.y + 1)), 10)
        << c.x << "," << c.y << ": a plain box";
  }
  EXPECT_NE(pixelsOf(buttons, 1, 1, 8, 13), pixelsOf(buttons, 10, 1, 8, 13));
  EXPECT_NE(pixelsOf(buttons, 44, 0, 20, 15), pixelsOf(buttons, 44, 15, 20, 15));
  for (int row : {0, 15}) {
    EXPECT_EQ(inkIn(buttons, 19, row, 24, 15, key), 24 * 15) << row;
    // Black at the glow's edges adds nothing around the lamp.
    EXPECT_EQ(buttons.getPixel(19, row), RGB(0, 0, 0)) << row;
    EXPECT_EQ(buttons.getPixel(42, row + 14), RGB(0, 0, 0)) << row;
    EXPECT_GT(inkIn(buttons, 19, row, 24, 15, RGB(0, 0, 0)), 20) << row;
  }
}

// The interface's keyboard finds a black key on the upper 36 rows and copies
// pressed keys from the pressed strip: white keys as 17-pixel columns at
// 16 x index from the upper band, black keys 11 x 36 at x 8, 28, 57, 75
// and 93 from below it, drawn at the same x over the octave.
TEST_F(StagedTree, PanelKeyboardPicturesHoldKeysWhereThePanelTestsAndCopiesThem) {
  std::string mui = folder(7);
  qoBitmap keys, pressed;
  ASSERT_TRUE(keys.loadFile((mui + "\\kb-panel.bmp").c_str()));
  ASSERT_TRUE(pressed.loadFile((mui + "\\kb-panel-on.bmp").c_str()));
  const int height = keys.height();
  EXPECT_EQ(keys.width(), 113);
  EXPECT_GE(height, 36 + 20);  // below the black keys: the octave number and marks
  EXPECT_EQ(pressed.width(), 113);
  EXPECT_EQ(pressed.height(), height + 36);
  for (int left : {8, 28, 57, 75, 93}) expectBlackKey(keys, pressed, height, left, 36, 36);
  for (int k = 0; k < 7; ++k) {
    int x = 16 * k;
    EXPECT_NE(keys.getPixel(x, 45), keys.getPixel(x + 8, 45)) << k;
    EXPECT_NE(pressed.getPixel(x + 8, height - 10), keys.getPixel(x + 8, height - 10)) << k;
    EXPECT_EQ(inkIn(keys, x + 1, height - 20, 15, 19, keys.getPixel(x + 8, height - 20)), 0) << k;
  }
  EXPECT_EQ(keys.getPixel(112, 45), keys.getPixel(0, 45));
}

TEST_F(StagedTree, MenuIconSheetHoldsIconsOneTo94In16PixelCells) {
  qoBitmap b;
  ASSERT_TRUE(b.loadFile((folder(2) + "\\icon-menu.bmp").c_str()));
  EXPECT_EQ(b.width(), 16 * 16);
  ASSERT_EQ(b.height() % 16, 0);
  ASSERT_GE(b.height(), 6 * 16);
  COLORREF key = b.keyColour();
  EXPECT_EQ(inkIn(b, 0, 0, 16, 16, key), 0) << "cell 0 is empty";
  std::set<std::string> icons;
  for (int n = 1; n <= 94; ++n) {
    int x = n % 16 * 16, y = n / 16 * 16;
    EXPECT_GT(inkIn(b, x, y, 16, 16, key), 10) << n;
    icons.insert(pixelsOf(b, x, y, 16, 16));
  }
  EXPECT_EQ(icons.size(), 94u);
}

TEST_F(StagedTree, LogoAndToolIconsLoad) {
  qoBitmap logo;
  ASSERT_TRUE(logo.loadFile((folder(2) + "\\logo.bmp").c_str()));
  // The start-up window is 228 pixels wide and shows the mark right-aligned.
  EXPECT_LE(logo.width(), 228 - 20);
  EXPECT_GT(inkIn(logo, 0, 0, logo.width(), logo.height(), logo.keyColour()), 50);
  // The about window's logo stands at the top right of its 520-pixel
  // window, right of the product name, on the window's white ground.
  qoBitmap about;
  ASSERT_TRUE(about.loadFile((folder(2) + "\\logo-qomva.bmp").c_str()));
  EXPECT_LE(about.width(), 200);
  EXPECT_LE(about.height(), 60);
  EXPECT_EQ(about.keyColour(), RGB(255, 255, 255));
  EXPECT_GT(inkIn(about, 0, 0, about.width(), about.height(), RGB(255, 255, 255)), 200);
  qoBitmap tools;
  ASSERT_TRUE(tools.loadFile((folder(2) + "\\tool-icons.bmp").c_str()));
  EXPECT_EQ(tools.height() % 24, 0);
  EXPECT_EQ(tools.width() % 24, 0);
}

TEST_F(StagedTree, TempoAndTranspositionTablesRead) {
  qocTempoList tempi;
  ASSERT_TRUE(tempi.load((folder(11) + "\\tempo.txt").c_str()));
  ASSERT_GT(tempi.entries.count(), 5);
  EXPECT_EQ(tempi.entries.get(0)->tempo, 40);
  EXPECT_STREQ(tempi.entries.get(0)->name.text(), "Grave");
  for (int i = 0; i < tempi.entries.count(); ++i) EXPECT_GT(tempi.entries.get(i)->tempo, 0) << i;

  qocTrans trans;
  qoPtrList<int> numbers;
  qoStrList names;
  ASSERT_TRUE(trans.loadTransList(numbers, names));
  ASSERT_EQ(numbers.count(), names.count());
  ASSERT_GT(numbers.count(), 5);
  EXPECT_EQ(numbers.get(0), 0);
  EXPECT_EQ(numbers.get(1), -2);
  for (int i = 0; i < names.count(); ++i) EXPECT_GT(names.get(i).length(), 0) << i;
}

// ---- the palette menu ----

TEST_F(StagedTree, PaletteMenuBuildsFromTheStagedPictures) {
  qocMenu menu;
  ASSERT_TRUE(menu.build());
  EXPECT_EQ(menu.categories.count(), 27);
  EXPECT_EQ(menu.entries.count(), 393);
  EXPECT_EQ(menu.checkPicture.keyColour(), kWhite);
  EXPECT_GT(menu.pictureFace.width(), 0);
  EXPECT_GT(menu.barFace.width(), 0);
  // One icon size: the bar's cells are that size, one per category.
  EXPECT_EQ(menu.root.cellSize.width, 24);
  EXPECT_EQ(menu.root.cellSize.height, 24);
  EXPECT_EQ(menu.root.picture.width(), 24 * 27);
  EXPECT_EQ(menu.barWidth(), 24 * 27 + 16);
  EXPECT_EQ(menu.barHeight(), 24 + 4);
  EXPECT_STREQ(menu.root.name.text(), "トップメニュー");
  int tallest = 0;
  for (int k = 0; k < menu.categories.count(); ++k) {
    qocMenuNode* node = menu.categories.get(k);
    EXPECT_EQ(node->icon.width(), 24) << node->id;
    EXPECT_EQ(node->icon.height(), 24) << node->id;
    EXPECT_EQ(node->icon.keyColour(), kWhite) << node->id << ": icons stand on white";
    if (node->picture.height() > tallest) tallest = node->picture.height();
  }
  EXPECT_EQ(menu.tallestPicture, tallest);
}

// Each category picture is exactly its grid of cells; a cell shows ink when
// an entry sits there and is blank otherwise, and no symbol touches its
// cell's edge (the key colour stays at (0, 0)).
TEST_F(StagedTree, EveryCategoryPictureShowsExactlyItsEntries) {
  qocMenu menu;
  ASSERT_TRUE(menu.build());
  int count = 0;
  const qocMenuCategoryDesc* c = qocMenuCategories(&count);
  for (int i = 0; i < count; ++i) {
    qocMenuNode* node = menu.findCategory(c[i].id);
    if (c[i].style == 0) {
      EXPECT_EQ(node, nullptr) << c[i].id;
      continue;
    }
    ASSERT_NE(node, nullptr) << c[i].id;
    qoBitmap& p = node->picture;
    ASSERT_EQ(p.width(), c[i].columns * c[i].cellWidth) << c[i].id;
    ASSERT_EQ(p.height(), c[i].rows * c[i].cellHeight) << c[i].id;
    EXPECT_EQ(p.keyColour(), kWhite) << c[i].id;
    for (int col = 0; col < c[i].columns; ++col)
      for (int row = 0; row < c[i].rows; ++row) {
        int x = col * c[i].cellWidth, y = row * c[i].cellHeight;
        bool entry = menu.findEntryAt(c[i].id, col, row) != nullptr;
        int ink = inkIn(p, x, y, c[i].cellWidth, c[i].cellHeight, kWhite);
        if (entry)
          EXPECT_GT(ink, 8) << c[i].id << " cell " << col << "," << row;
        else
          EXPECT_EQ(ink, 0) << c[i].id << " cell " << col << "," << row << " has no entry";
        int edge = inkIn(p, x, y, c[i].cellWidth, 1, kWhite) + inkIn(p, x, y, 1, c[i].cellHeight, kWhite);
        EXPECT_EQ(edge, 0) << c[i].id << " cell " << col << "," << row;
      }
  }
}

// The bar shows the categories of a picture in table order; the six
// without one (graph, glissando, copy marks, abbreviations, auxiliaries,
// channels) leave no node and no entry.
TEST_F(StagedTree, PaletteBarHoldsTheCategoriesWithPicturesInOrder) {
  qocMenu menu;
  ASSERT_TRUE(menu.build());
  const struct {
    int id;
    const char* name;
  } bar[] = {{1000, "編集"},         {2000, "演奏"},         {3000, "音部記号"},
             {3002, "調号"},         {3001, "拍子"},         {3100, "臨時記号"},
             {3101, "音符"},         {3102, "休符"},         {3103, "連符"},
             {3104, "連ミュート"},   {3105, "連休符"},       {3201, "シンボル"},
             {3800, "コードネーム"}, {3200, "タイ・スラー"}, {3202, "装飾記号"},
             {3300, "強弱記号"},     {3302, "奏法記号"},     {3900, "テキスト"},
             {3600, "クレッシェンド"}, {3400, "テンポ"},     {3301, "オクターブ"},
             {3500, "ジャンプ記号"}, {3502, "繰り返し"},     {3501, "反復記号"},
             {4001, "パート"},       {4002, "小節"},         {4003, "ページ"}};
  ASSERT_EQ(menu.categories.count(), (int)(sizeof(bar) / sizeof(bar[0])));
  for (int k = 0; k < menu.categories.count(); ++k) {
    EXPECT_EQ(menu.categories.get(k)->id, bar[k].id) << k;
    EXPECT_STREQ(menu.categories.get(k)->name.text(), bar[k].name) << k;
  }
  EXPECT_EQ(menu.root.grid.width, 27);
  EXPECT_EQ(menu.root.grid.height, 1);
  for (int id : {2100, 3700, 3801, 3503, 3401, 4000}) {
    EXPECT_EQ(menu.findCategory(id), nullptr) << id;
    for (int i = 0; i < menu.entries.count(); ++i)
      EXPECT_NE(menu.entries.get(i)->category, id) << id;
    EXPECT_TRUE(menu.isDisabled(id, 0)) << id << ": an absent category counts as disabled";
  }
}

// Every entry of every category, written out here on its own: found by id
// with its category and cell, and found back at that cell. Ids run on from
// the first one unless listed one by one.
TEST_F(StagedTree, PaletteEntriesAreFoundByIdAndByCell) {
  struct Case {
    int category;
    int firstId;        // 0: the ids are given in listed
    const char* cells;  // "column,row" ...
    const char* listed; // "id:column,row" ...
  };
  const Case cases[] = {
      {1000, 10100, "0,0 0,1 0,2 0,3 0,4", ""},
      {2000, 10200, "0,0 0,1 0,2", ""},
      {3000, 10300, "0,0 0,1 0,2 0,3 1,0 2,0 1,1 2,1", ""},
      {3001, 10400, "1,0 0,0 1,1 0,1 2,1 3,1 1,2 2,2 3,2 0,2", ""},
      {3002, 10500, "0,0 0,1 0,2 0,3 0,4 0,5 0,6 0,7 1,1 1,2 1,3 1,4 1,5 1,6 1,7", ""},
      {3100, 10600, "0,0 0,1 0,2 1,1 1,2", ""},
      {3101, 0, "",
       "10700:0,0 10701:0,1 10702:0,2 10703:0,3 10704:0,4 10705:0,5 10706:0,6 10707:1,1 "
       "10708:1,2 10709:1,3 10710:1,4 10711:1,5 10800:2,0 10801:2,1 10802:2,2 10803:2,3 "
       "10804:2,4 10805:2,5 10806:2,6 10807:3,1 10808:3,2 10809:3,3 10810:3,4 10811:3,5"},
      {3102, 10900, "0,0 0,1 0,2 0,3 0,4 0,5 0,6 1,1 1,2 1,3 1,4 1,5 1,0", ""},
      {3103, 11000,
       "0,0 0,1 0,2 0,3 0,4 0,5 1,0 1,1 1,2 1,3 1,4 2,0 2,1 2,2 2,3 2,4 3,0 3,1 3,2 3,3 3,4 "
       "4,0 4,1 4,2 4,3", ""},
      {3104, 11100,
       "0,0 0,1 0,2 0,3 0,4 0,5 1,0 1,1 1,2 1,3 1,4 2,0 2,1 2,2 2,3 2,4 3,0 3,1 3,2 3,3 3,4 "
       "4,0 4,1 4,2 4,3", ""},
      {3105, 11200,
       "0,0 0,1 0,2 0,3 0,4 0,5 1,0 1,1 1,2 1,3 1,4 2,0 2,1 2,2 2,3 2,4 3,0 3,1 3,2 3,3 3,4 "
       "4,0 4,1 4,2 4,3", ""},
      {3200, 0, "", "11300:0,0 11301:0,1 11310:0,2 11311:0,3"},
      {3201, 11400, "0,0 0,1 0,2 1,1 2,1 1,2 2,2 0,3 1,3 0,4 1,4", ""},
      {3202, 11500,
       "0,0 0,1 0,2 0,3 0,4 0,5 0,9 2,0 2,1 2,2 2,3 2,4 2,5 3,0 3,1 4,0 4,1 4,2 4,3 0,6 2,7 "
       "1,7 0,7 0,8 1,8 4,4 1,1 1,2 1,3 1,5 1,6", ""},
      {3301, 11600, "1,0 0,0 2,0 1,1 0,1 2,1 1,2 0,2 2,2 0,3 2,3", ""},
      {3302, 11700, "0,0 0,1 0,2 0,3 0,4 0,5", ""},
      {3300, 11800, "0,0 0,1 0,2 0,3 0,4 0,5 0,6 0,7", ""},
      {3400, 0, "",
       "11900:0,0 11901:0,1 11902:0,2 11903:0,3 11904:0,4 11905:0,5 11906:0,6 11907:0,7 "
       "11908:0,8 11909:0,9 11910:0,10 11911:0,11 11912:0,12 11913:0,13 11914:0,14 "
       "11915:0,15 11916:1,1 11917:1,2 11918:1,5 11919:1,6 11920:1,10 11921:1,11 "
       "11922:1,12 11923:1,13 11924:1,14 11925:1,15 11929:2,2 11930:2,3 11931:2,1 "
       "11926:2,5 11927:2,7 11928:2,6"},
      {3500, 12000,
       "0,0 1,0 0,1 1,1 0,2 1,2 0,3 0,4 1,3 1,4 0,5 0,6 1,5 1,6 0,7 1,7 0,8 1,8 0,9 0,10 0,11 "
       "0,12 2,0 2,1 2,2 2,3 2,7 2,8", ""},
      {3501, 12100, "0,0 1,0 0,1 1,1 1,3 0,2 1,2", ""},
      {3502, 12200, "0,0 0,1 0,2 0,3 0,4 1,1 2,1 1,2 2,2 1,3 2,3", ""},
      {3600, 12700,
       "0,0 1,0 0,1 1,1 0,3 0,4 0,5 0,6 0,7 0,8 0,9 0,10 1,4 1,5 1,6 1,7 1,8 1,9 1,10 0,2 1,2",
       ""},
      {3800, 0, "",
       "12800:0,0 13000:0,1 13001:0,2 13002:0,3 13003:0,4 13004:0,5 13005:0,6 13006:0,7 "
       "13007:1,2 13008:1,3 13009:1,4 13010:1,5 13011:1,6 13100:2,1 13101:2,2 13102:2,3 "
       "13103:2,4 13104:2,5 13105:2,6 13106:2,7 13107:3,2 13108:3,3 13109:3,4 13110:3,5 "
       "13111:3,6"},
      {3900, 13200, "0,0 0,1 1,0 1,1 1,2 1,3 1,4", ""},
      {4001, 0, "",
       "12400:0,0 12401:0,1 12402:1,4 12404:0,2 12405:0,3 12406:1,1 12407:1,0 12408:1,2 "
       "12409:1,3"},
      {4002, 0, "",
       "12500:1,0 12501:1,1 12512:1,2 12513:1,3 12502:1,8 12503:0,0 12504:0,1 12505:0,2 "
       "12514:0,3 12506:0,7 12507:0,8 12508:1,5 12509:1,4 12510:1,6 12511:1,7"},
      {4003, 0, "",
       "12600:0,0 12601:0,1 12602:0,8 12604:0,2 12605:0,3 12606:0,5 12607:0,4 12608:0,6 "
       "12609:0,7"},
  };
  qocMenu menu;
  ASSERT_TRUE(menu.build());
  int total = 0;
  for (const Case& c : cases) {
    struct Expected {
      int id, column, row;
    };
    std::vector<Expected> expected;
    if (c.firstId) {
      int id = c.firstId, column = 0, row = 0, used = 0;
      for (const char* p = c.cells; sscanf(p, "%d,%d%n", &column, &row, &used) == 2; p += used)
        expected.push_back({id++, column, row});
    } else {
      int id = 0, column = 0, row = 0, used = 0;
      for (const char* p = c.listed; sscanf(p, "%d:%d,%d%n", &id, &column, &row, &used) == 3;
           p += used)
        expected.push_back({id, column, row});
    }
    ASSERT_FALSE(expected.empty()) << c.category;
    int inCategory = 0;
    for (int i = 0; i < menu.entries.count(); ++i)
      if (menu.entries.get(i)->category == c.category) ++inCategory;
    EXPECT_EQ(inCategory, (int)expected.size()) << c.category;
    qocMenuNode* node = menu.findCategory(c.category);
    ASSERT_NE(node, nullptr) << c.category;
    for (const Expected& e : expected) {
      qocMenuEntry* byId = menu.findEntry(e.id);
      ASSERT_NE(byId, nullptr) << e.id;
      EXPECT_EQ(byId->category, c.category) << e.id;
      EXPECT_EQ(byId->cell.x, e.column) << e.id;
      EXPECT_EQ(byId->cell.y, e.row) << e.id;
      EXPECT_LT(e.column, node->grid.width) << e.id;
      EXPECT_LT(e.row, node->grid.height) << e.id;
      qocMenuEntry* byCell = menu.findEntryAt(c.category, e.column, e.row);
      ASSERT_NE(byCell, nullptr) << e.id;
      EXPECT_EQ(byCell->id, e.id);
    }
    total += (int)expected.size();
  }
  EXPECT_EQ(total, 393);
  EXPECT_EQ(menu.entries.count(), 393);
  // A cell of a picture without an entry finds nothing.
  EXPECT_EQ(menu.findEntryAt(3002, 1, 0), nullptr);
  EXPECT_EQ(menu.findEntryAt(3101, 1, 0), nullptr);
}

// ---- files of the other generators ----

bool anyExists(const std::string& dir, const std::vector<std::string>& names) {
  for (const std::string& n : names)
    if (exists(dir + "\\" + n)) return true;
  return false;
}

// Every file loads as a picture whose key colour is its (0, 0) pixel.
void expectPictures(const std::string& dir, const std::vector<std::string>& names) {
  for (const std::string& n : names) {
    qoBitmap b;
    ASSERT_TRUE(b.loadFile((dir + "\\" + n).c_str())) << n;
    EXPECT_GT(b.width(), 0) << n;
    EXPECT_EQ(b.keyColour(), b.getPixel(0, 0)) << n;
  }
}

TEST_F(StagedTree, InterfaceBitmapStoreFiles) {
  const std::vector<std::string> names = {
      "sw.bmp", "sw-led.bmp", "sw-lamp.bmp", "check.bmp", "led-sw.bmp", "led-sw-lamp.bmp",
      "led.bmp", "led-lamp.bmp", "led2.bmp", "knob.bmp", "down-arrow.bmp", "peak-lamp2.bmp",
      "mode.bmp", "mode-lamp.bmp", "mode-plus.bmp", "mode-sw.bmp", "gui-check.bmp",
      "gui-check2.bmp", "power.bmp", "power-lamp.bmp", "page-arrow.bmp", "monitor-text.bmp",
      "monitor-time.bmp", "monitor-level.bmp", "monitor-level-mst.bmp", "monitor-chip.bmp",
      "spin-arrow.bmp", "workspace.bmp", "warning.bmp",
      "icon-tree.bmp", "icon-menu.bmp", "part-exp.bmp", "part-exp-lamp.bmp", "note-style.bmp",
      "drum-opt.bmp", "var-opt.bmp", "backup.bmp", "lamp-frame.bmp", "ctr-table-chk.bmp",
      "sound.bmp", "sound-lamp.bmp", "solo.bmp", "side-sw.bmp", "side-sw-knob.bmp",
      "side-sw-lamp.bmp", "level.bmp", "level-min-v.bmp", "sw-led-min-lamp.bmp", "ccin.bmp",
      "disk.bmp", "lock.bmp", "lock-hard.bmp", "onsa.bmp", "num5x7.bmp", "alpha5x7.bmp",
      "on-off.bmp", "sig-arrow.bmp", "sound-sw.bmp"};
  ASSERT_EQ(names.size(), 58u);
  // Files generated here stand in the same folder; only "sw.bmp" tells
  // whether the store's generator has run.
  if (!exists(folder(2) + "\\sw.bmp"))
    GTEST_SKIP() << "the interface bitmap store's files are not generated yet";
  for (const std::string& n : names) EXPECT_TRUE(exists(folder(2) + "\\" + n)) << n;
  expectPictures(folder(2), names);
}

// The symbol edit window's page tabs: sixteen 32 x 32 cells side by side,
// each holding a shape of its own on the key colour.
TEST_F(StagedTree, ItemPageTabs) {
  std::string path = folder(2) + "\\ctr-item-page.bmp";
  if (!exists(folder(2) + "\\ctr-check.bmp"))
    GTEST_SKIP() << "the control skins are not generated yet";
  qoBitmap tabs;
  ASSERT_TRUE(tabs.loadFile(path.c_str())) << path;
  ASSERT_EQ(tabs.width(), 32 * 16);
  ASSERT_EQ(tabs.height(), 32);
  COLORREF key = tabs.getPixel(0, 0);
  EXPECT_EQ(tabs.keyColour(), key);
  std::vector<std::string> shapes;
  for (int n = 0; n < 16; ++n) {
    std::string shape;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) shape += tabs.getPixel(32 * n + x, y) == key ? '.' : '#';
    EXPECT_NE(shape.find('#'), std::string::npos) << n;
    for (const std::string& other : shapes) EXPECT_NE(shape, other) << n;
    shapes.push_back(shape);
  }
}

TEST_F(StagedTree, SharedDrawingDataFiles) {
  const std::vector<std::string> names = {"graph-icon.bmp", "graph-selector.bmp",
                                          "item-marker.bmp"};
  if (!anyExists(folder(2), names))
    GTEST_SKIP() << "the shared drawing data's files are not generated yet";
  for (const std::string& n : names) EXPECT_TRUE(exists(folder(2) + "\\" + n)) << n;
  expectPictures(folder(2), names);
}

// The glyph font: 353 records; the font's licence text stands beside it.
TEST_F(StagedTree, GlyphFontAndItsLicence) {
  std::string path = folder(3) + "\\qomva.qbf";
  ASSERT_TRUE(exists(path)) << path;
  qoBmpData font;
  ASSERT_TRUE(font.load(path.c_str()));
  EXPECT_EQ(font.glyphs().count(), 353);

  bool licence = false;
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((folder(3) + "\\*").c_str(), &found);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    std::string text = readFile(folder(3) + "\\" + found.cFileName);
    if (text.find("SIL OPEN FONT LICENSE") != std::string::npos ||
        text.find("SIL Open Font License") != std::string::npos)
      licence = true;
  } while (FindNextFileA(h, &found));
  FindClose(h);
  EXPECT_TRUE(licence) << "no SIL Open Font License text beside the font";
}

}  // namespace
