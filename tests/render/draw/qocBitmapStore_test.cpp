/*
 * Checks the store that loads the program's images into numbered fields and draws controls, digits
 * and meters from them. The fixtures build on each other: the first sets up the message box hook,
 * the error numbers and the path service, the next points the path service at the staged folder,
 * and the last loads a store and fills a canvas with a known background. The drawing tests then
 * compare canvas pixels with cells of the source images or with the same picture drawn by hand.
 * Tests that need the staged images skip when the folder is not set, while the unloaded store is
 * tested without it.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "../../base/ui/qoBitmapTestUtil.h"
#include "qoBitmap.h"
#include "qoErrorNumber.h"
#include "qoMessageBox.h"
#include "qoaFolderKind.h"
#include "qoaPath.h"
#include "qocBitmapStore.h"

namespace {

// Empty when the variable is unset, which useProgramFolder turns into false and the fixture into a
// skip.
std::string stageFolder() {
  const char* stage = getenv("QO_STAGE_DIR");
  return stage ? std::string(stage) : std::string();
}

// The fields and the files the store fills them from.
struct FieldFile {
  // Index into the store's bitmaps array.
  int field;
  const char* name;
};
// Sorted by field, which is not the order of loading: field 14 is read before field 4. A file name
// may occur twice, as "sw.bmp" does for fields 0 and 11.
const FieldFile kFieldFiles[] = {
    {0, "sw.bmp"},            {1, "sw-led.bmp"},          {2, "sw-lamp.bmp"},
    {4, "check.bmp"},         {5, "led-sw.bmp"},          {6, "led-sw-lamp.bmp"},
    {7, "led.bmp"},           {8, "led-lamp.bmp"},        {9, "led2.bmp"},
    {11, "sw.bmp"},           {12, "knob.bmp"},           {14, "down-arrow.bmp"},
    {18, "peak-lamp2.bmp"},   {20, "mode.bmp"},           {21, "mode-lamp.bmp"},
    {22, "mode-plus.bmp"},    {23, "mode-sw.bmp"},        {25, "gui-check.bmp"},
    {26, "gui-check2.bmp"},   {27, "power.bmp"},          {28, "power-lamp.bmp"},
    {29, "page-arrow.bmp"},   {30, "monitor-text.bmp"},   {31, "monitor-time.bmp"},
    {32, "monitor-level.bmp"}, {33, "spin-arrow.bmp"},    {35, "workspace.bmp"},
    {36, "warning.bmp"},      {37, "icon-tree.bmp"},      {38, "icon-menu.bmp"},
    {40, "part-exp.bmp"},     {41, "part-exp-lamp.bmp"},  {42, "note-style.bmp"},
    {43, "drum-opt.bmp"},     {44, "var-opt.bmp"},        {45, "backup.bmp"},
    {46, "lamp-frame.bmp"},   {47, "ctr-table-chk.bmp"},  {48, "sound.bmp"},
    {49, "sound-lamp.bmp"},   {50, "solo.bmp"},           {51, "side-sw.bmp"},
    {52, "side-sw-knob.bmp"}, {53, "side-sw-lamp.bmp"},   {54, "level.bmp"},
    {55, "level-min-v.bmp"},  {56, "sw-led-min-lamp.bmp"}, {57, "ccin.bmp"},
    {58, "disk.bmp"},         {59, "lock.bmp"},           {60, "lock-hard.bmp"},
    {61, "onsa.bmp"},         {62, "num5x7.bmp"},         {63, "alpha5x7.bmp"},
};
// Fields that load() leaves null. Together with the table above they cover 0 to 63.
const int kEmptyFields[] = {3, 10, 13, 15, 16, 17, 19, 24, 34, 39};
// In the order of the store's extras list, so "sound-sw.bmp" is extra 2.
const char* const kExtraNames[] = {"on-off.bmp", "sig-arrow.bmp", "sound-sw.bmp"};

// Shared by the tests, because the hook is a plain function without a context argument; SetUp
// empties it before each test.
std::vector<std::string> boxTexts;
// Answers OK at once, so that no real dialog waits for a user during the run.
int recordBox(HWND__*, const char* text, const char*, unsigned) {
  boxTexts.push_back(text);
  return IDOK;
}

// The path service pointed at a program folder, boxes answered and
// recorded, the numbered errors open as at start-up.
class qocBitmapStoreEnv : public ::testing::Test {
protected:
  void SetUp() override {
    boxTexts.clear();
    // The recorder goes in before anything that might show a box, and the earlier function is kept
    // for TearDown to put back.
    previous = qoMessageBoxInstall(recordBox);
    qoMessageBox::open("qomva");
    qoErrorNumber::open(28, 13, "tag", "9", "77", "2026-01-01", "");
    ASSERT_TRUE(qoaPath::createGlobal());
  }
  // Undoes SetUp in reverse order. The test framework also calls this after a skip or a failed
  // assertion in SetUp.
  void TearDown() override {
    qoaPath::destroyGlobal();
    qoErrorNumber::close();
    qoMessageBox::close();
    qoMessageBoxInstall(previous);
  }
  bool useProgramFolder(const std::string& folder) {
    if (folder.empty()) return false;
    // The image paths are built from this folder, so a test can switch to another folder before it
    // calls load().
    qoaPath::instance()->installFolder = folder.c_str();
    return true;
  }
  qoMessageBoxFn previous = nullptr;
};

// ---- the generated files ----

class qocBitmapStoreFiles : public qocBitmapStoreEnv {
protected:
  void SetUp() override {
    qocBitmapStoreEnv::SetUp();
    // The skip leaves just this function, so a derived SetUp must ask IsSkipped() before it goes
    // on.
    if (!useProgramFolder(stageFolder())) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  }
  // The image as the store would load it.
  qoBitmap& image(const char* name) {
    // Held by pointer so that the returned references stay valid when the vector grows. Each call
    // loads a fresh copy, even for a name used before.
    images.emplace_back(new qoBitmap());
    qoBitmap& b = *images.back();
    // A failed load is recorded but the test continues with an empty bitmap, which is why the
    // first test then asserts a width above 0.
    EXPECT_TRUE(b.loadFile(qoaPath::instance()->path(folderImage, name, true)))
        << name;
    return b;
  }
  std::vector<std::unique_ptr<qoBitmap>> images;
};

// Counts the pixels that a keyed draw would leave out. A result below w * h therefore means that
// the cell shows something.
int keyPixels(qoBitmap& b, int x0, int y0, int w, int h) {
  int n = 0;
  Rgb key{GetRValue(b.keyColour()), GetGValue(b.keyColour()), GetBValue(b.keyColour())};
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      if (pixelAt(b, x, y) == key) ++n;
  return n;
}

// Both areas may come from one bitmap, which is how the tests compare the states, frames and
// digits of a sheet.
bool sameRegion(qoBitmap& a, int ax, int ay, qoBitmap& b, int bx, int by, int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (!(pixelAt(a, ax + x, ay + y) == pixelAt(b, bx + x, by + y))) return false;
  return true;
}

TEST_F(qocBitmapStoreFiles, EveryFileIsKeyedAtItsTopLeftAndHasAPicture) {
  std::vector<std::string> names;
  for (const FieldFile& f : kFieldFiles) names.push_back(f.name);
  for (const char* n : kExtraNames) names.push_back(n);
  for (const std::string& name : names) {
    qoBitmap& b = image(name.c_str());
    ASSERT_GT(b.width(), 0) << name;
    // The top-left pixel defines the transparent colour, so a picture must not have its own ink
    // there.
    EXPECT_EQ(b.keyColour(), colourOf(pixelAt(b, 0, 0))) << name;
    int keyed = keyPixels(b, 0, 0, b.width(), b.height());
    EXPECT_GT(keyed, 0) << name;
    // With both bounds the image is neither without transparency nor completely transparent.
    EXPECT_LT(keyed, b.width() * b.height()) << name;
  }
}

TEST_F(qocBitmapStoreFiles, TwoStateImagesStackDifferentHalves) {
  for (const char* name : {"sw.bmp", "sw-led.bmp", "mode.bmp", "mode-sw.bmp", "part-exp.bmp",
                           "sound.bmp", "solo.bmp", "spin-arrow.bmp", "on-off.bmp",
                           "sig-arrow.bmp", "sound-sw.bmp"}) {
    qoBitmap& b = image(name);
    // An odd height would leave a row that belongs to neither state.
    ASSERT_EQ(b.height() % 2, 0) << name;
    int half = b.height() / 2;
    // Equal halves would make the two states look the same on screen; the next two checks make
    // sure that neither half is blank.
    EXPECT_FALSE(sameRegion(b, 0, 0, b, 0, half, b.width(), half)) << name;
    EXPECT_LT(keyPixels(b, 0, 0, b.width(), half), b.width() * half) << name;
    EXPECT_LT(keyPixels(b, 0, half, b.width(), half), b.width() * half) << name;
  }
  // Side by side: the empty box left, the mark right; two arrows.
  for (const char* name : {"check.bmp", "page-arrow.bmp"}) {
    qoBitmap& b = image(name);
    ASSERT_EQ(b.width() % 2, 0) << name;
    int half = b.width() / 2;
    EXPECT_FALSE(sameRegion(b, 0, 0, b, half, 0, half, b.height())) << name;
  }
  qoBitmap& check = image("check.bmp");
  int half = check.width() / 2;
  // The mark is drawn over the box: mostly keyed, unlike the box.
  EXPECT_GT(keyPixels(check, half, 0, half, check.height()), half * check.height() / 2);
  // The box half has to be mostly opaque, less than a quarter keyed, while the mark half is more
  // than half keyed so that the box shows through.
  EXPECT_LT(keyPixels(check, 0, 0, half, check.height()), half * check.height() / 4);
}

TEST_F(qocBitmapStoreFiles, SheetsAndStripsHaveTheirCellGrids) {
  qoBitmap& knob = image("knob.bmp");
  // The strip is 32 square frames from top to bottom, so frame n starts at row n * k.
  EXPECT_EQ(knob.height(), 32 * knob.width());
  int k = knob.width();
  // Frames 20 (minimum), 0 (middle) and 12 (maximum) all differ.
  EXPECT_FALSE(sameRegion(knob, 0, 20 * k, knob, 0, 0, k, k));
  EXPECT_FALSE(sameRegion(knob, 0, 12 * k, knob, 0, 0, k, k));
  EXPECT_FALSE(sameRegion(knob, 0, 12 * k, knob, 0, 20 * k, k, k));

  qoBitmap& time = image("monitor-time.bmp");
  // Eleven cells of 9 pixels: ten digits and the separator.
  EXPECT_EQ(time.width(), 99);
  EXPECT_EQ(time.height(), 13);
  qoBitmap& text = image("monitor-text.bmp");
  // Twelve cells of 7 pixels are the least the first row needs: ten digits, the separator at 70
  // and the sign at 77. The height of 20 is two rows of 10.
  EXPECT_GE(text.width(), 84);
  EXPECT_EQ(text.height(), 20);
  // Every digit cell, the two signs and the separator show something, and
  // no two digits look alike.
  for (int d = 0; d <= 10; ++d) EXPECT_LT(keyPixels(time, 9 * d, 0, 9, 13), 9 * 13) << d;
  for (int d = 0; d <= 11; ++d) EXPECT_LT(keyPixels(text, 7 * d, 0, 7, 10), 7 * 10) << d;
  for (int a = 0; a < 10; ++a)
    for (int b = a + 1; b < 10; ++b) {
      EXPECT_FALSE(sameRegion(time, 9 * a, 0, time, 9 * b, 0, 9, 13)) << a << " " << b;
      EXPECT_FALSE(sameRegion(text, 7 * a, 0, text, 7 * b, 0, 7, 10)) << a << " " << b;
    }
  // The second row starts at y 10; its first cell must not be blank.
  EXPECT_LT(keyPixels(text, 0, 10, 7, 10), 70);

  qoBitmap& level = image("monitor-level.bmp");
  EXPECT_EQ(level.width(), 10);
  // The unlit column is at x 0 and the lit one at x 5. Row 0 is left out because it holds the key
  // pixel, which alone would make them differ.
  EXPECT_FALSE(sameRegion(level, 0, 1, level, 5, 1, 5, level.height() - 1));
  // The monitor's tempo label (row 1, column 4) is drawn.
  EXPECT_LT(keyPixels(text, 28, 10, 7, 10), 70);

  // The monitor draws these as shapes in one colour: the meter half is
  // segmented by key gaps, the overload half is a bar; the chip picture
  // has ten different small digits and both label layers.
  qoBitmap& master = image("monitor-level-mst.bmp");
  ASSERT_EQ(master.width(), 36);
  ASSERT_EQ(master.height(), 8);
  // Exactly 12 of the 36 columns' worth of pixels are gaps, 36 pixels in three rows.
  EXPECT_EQ(keyPixels(master, 0, 0, 36, 3), 12 * 3);
  // Less than a third of the 108 pixels may be keyed, so the bar is nearly solid.
  EXPECT_LT(keyPixels(master, 0, 4, 36, 3), 36);
  qoBitmap& chip = image("monitor-chip.bmp");
  // Ten digit cells of 5 pixels.
  ASSERT_EQ(chip.width(), 50);
  ASSERT_EQ(chip.height(), 32);
  for (int a = 0; a < 10; ++a) {
    EXPECT_LT(keyPixels(chip, 5 * a, 0, 5, 8), 40) << a;
    for (int b = a + 1; b < 10; ++b)
      EXPECT_FALSE(sameRegion(chip, 5 * a, 0, chip, 5 * b, 0, 5, 8)) << a << " " << b;
  }
  EXPECT_LT(keyPixels(chip, 0, 12, 36, 10), 360);
  EXPECT_LT(keyPixels(chip, 0, 22, 36, 10), 360);
  // The two label layers have the same size, so a sheet with one layer copied twice would pass the
  // checks above but not this one.
  EXPECT_FALSE(sameRegion(chip, 0, 12, chip, 0, 22, 36, 10));

  qoBitmap& notes = image("note-style.bmp");
  EXPECT_EQ(notes.width(), 16);
  EXPECT_EQ(notes.height(), 38);
  // Two columns of 8 and two rows of 19: cell 3 starts at (8, 19).
  for (int cell = 0; cell < 4; ++cell)
    EXPECT_LT(keyPixels(notes, cell % 2 * 8, cell / 2 * 19, 8, 19), 8 * 19) << cell;

  for (const char* name : {"drum-opt.bmp", "var-opt.bmp"}) {
    qoBitmap& marks = image(name);
    EXPECT_EQ(marks.height(), 7) << name;
    // Marks are 8 pixels wide, and the loop below relies on the width being a whole number of
    // them.
    ASSERT_EQ(marks.width() % 8, 0) << name;
    EXPECT_GE(marks.width(), 16) << name;
    for (int n = 0; n < marks.width() / 8; ++n)
      EXPECT_LT(keyPixels(marks, 8 * n, 0, 8, 7), 56) << name << " " << n;
  }
  for (const char* name : {"icon-tree.bmp", "icon-menu.bmp"}) {
    qoBitmap& sheet = image(name);
    EXPECT_EQ(sheet.width(), 256) << name;
    EXPECT_EQ(sheet.height() % 16, 0) << name;
    EXPECT_GE(sheet.height(), 16) << name;
  }
}

// ---- loading ----

TEST_F(qocBitmapStoreFiles, LoadsTheStagedFolderIntoItsFields) {
  qocBitmapStore store;
  ASSERT_TRUE(store.load());
  EXPECT_TRUE(boxTexts.empty());
  for (const FieldFile& f : kFieldFiles) {
    ASSERT_NE(store.bitmaps[f.field], nullptr) << f.field;
    EXPECT_GT(store.bitmaps[f.field]->width(), 0) << f.field;
  }
  for (int field : kEmptyFields) EXPECT_EQ(store.bitmaps[field], nullptr) << field;
  // "sw.bmp" twice, as two bitmaps of their own.
  EXPECT_NE(store.bitmaps[0], store.bitmaps[11]);
  // Asserted, not just expected, because the next check reads the extra at index 2.
  ASSERT_EQ(store.extras.count(), 3);
  EXPECT_EQ(store.extras.get(2)->width(), image("sound-sw.bmp").width());
  EXPECT_TRUE(store.unload());
  // After unload() the fields are null again and not left pointing at deleted bitmaps.
  for (qoBitmap* b : store.bitmaps) EXPECT_EQ(b, nullptr);
  EXPECT_EQ(store.extras.count(), 0);
}

// A program folder in the temporary folder holding the staged images but one.
class ImageFolderWithout {
public:
  // Leaving one file out of the copy makes load() fail at a known point while the staged folder
  // itself stays untouched.
  explicit ImageFolderWithout(const std::string& missing) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process number keeps test runs at the same time out of each other's folders.
    root = std::string(temp) + "qocBitmapStore_" + std::to_string(GetCurrentProcessId());
    images = root + "\\system\\image";
    // CreateDirectoryA makes just the last part of a path, so the levels are created from the
    // outside in.
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA((root + "\\system").c_str(), nullptr);
    CreateDirectoryA(images.c_str(), nullptr);
    std::string from = stageFolder() + "\\system\\image\\";
    for (const FieldFile& f : kFieldFiles) copy(from, f.name, missing);
    for (const char* n : kExtraNames) copy(from, n, missing);
  }
  ~ImageFolderWithout() {
    // A folder can be removed only when it is empty, so the files go first and then the folders
    // from the inside out.
    for (const std::string& f : copied) DeleteFileA(f.c_str());
    RemoveDirectoryA(images.c_str());
    RemoveDirectoryA((root + "\\system").c_str());
    RemoveDirectoryA(root.c_str());
  }
  std::string root, images;

private:
  void copy(const std::string& from, const std::string& name, const std::string& missing) {
    if (name == missing) return;
    std::string to = images + "\\" + name;
    // Only files that were really copied are noted for deletion.
    if (CopyFileA((from + name).c_str(), to.c_str(), FALSE)) copied.push_back(to);
  }
  std::vector<std::string> copied;
};

TEST_F(qocBitmapStoreFiles, AMissingFileShowsS5AndStopsTheLoad) {
  ImageFolderWithout folder("knob.bmp");
  // Switched after the copy is made; from here the store reads from the temporary folder.
  ASSERT_TRUE(useProgramFolder(folder.root));
  // Set up before load() so that it catches the messages written while loading.
  qoTraceCapture log;
  qocBitmapStore store;
  EXPECT_FALSE(store.load());
  ASSERT_EQ(boxTexts.size(), 1u);
  EXPECT_NE(boxTexts[0].find("起動エラーが発生しました。"), std::string::npos);
  EXPECT_NE(boxTexts[0].find("S-5"), std::string::npos);
  // What came before the knob is loaded; nothing after it was tried.
  for (int field : {0, 1, 14, 4, 5, 6, 2, 7, 8, 9, 11}) EXPECT_NE(store.bitmaps[field], nullptr);
  // Field 12 is the knob itself, so the null fields start there.
  for (int field = 12; field < qocBitmapStore::kBitmapCount; ++field) {
    if (field == 14) continue;  // loaded third
    EXPECT_EQ(store.bitmaps[field], nullptr) << field;
  }
  EXPECT_EQ(store.extras.count(), 0);
  std::vector<std::string> messages = log.messages();
  // A single "not found" message shows that the load stopped at the first failure. The prefix
  // compared below is 10 characters long, with its trailing space.
  int notFound = 0;
  for (const std::string& m : messages)
    if (m.compare(0, 10, "not found ") == 0) ++notFound;
  EXPECT_EQ(notFound, 1);
  // The file name arrives as a message of its own.
  EXPECT_NE(std::find(messages.begin(), messages.end(), "knob.bmp"), messages.end());
  store.unload();
}

TEST_F(qocBitmapStoreFiles, AMissingExtraFileAnswersFalse) {
  ImageFolderWithout folder("sound-sw.bmp");
  ASSERT_TRUE(useProgramFolder(folder.root));
  qocBitmapStore store;
  EXPECT_FALSE(store.load());
  EXPECT_EQ(boxTexts.size(), 1u);
  // The extras are read after the numbered fields, so the last field is filled although the load
  // fails.
  EXPECT_NE(store.bitmaps[63], nullptr);
  // The missing file is the third extra; the two before it stay loaded until unload().
  EXPECT_EQ(store.extras.count(), 2);
  store.unload();
}

TEST_F(qocBitmapStoreFiles, ACopySharesTheBitmapsAndNeverDeletesThem) {
  qocBitmapStore store;
  ASSERT_TRUE(store.load());
  store.colours[4] = RGB(1, 2, 3);
  {
    qocBitmapStore copy;
    // Assignment copies the pointers and colours, so both stores refer to the same bitmaps; the
    // copy constructor is checked the same way below.
    copy = store;
    EXPECT_EQ(copy.colours[4], RGB(1, 2, 3));
    for (int i = 0; i < qocBitmapStore::kBitmapCount; ++i)
      EXPECT_EQ(copy.bitmaps[i], store.bitmaps[i]);
    ASSERT_EQ(copy.extras.count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(copy.extras.get(i), store.extras.get(i));
    qocBitmapStore second(copy);
    EXPECT_EQ(second.bitmaps[12], store.bitmaps[12]);
    // Clears the copy's own fields. The second copy is destroyed at the end of the block without
    // an unload, and neither may free what the original still uses.
    copy.unload();
    EXPECT_EQ(copy.bitmaps[12], nullptr);
  }
  // The original's bitmaps still draw as loaded.
  qoBitmap canvas(40, 40);
  fillAll(canvas, Rgb{1, 2, 3});
  store.drawExtra(&canvas, 0, 0, 40, 40, 2, true);
  qoBitmap* sw = store.extras.get(2);
  // Makes sure that the picture has visible pixels, or the count of changed pixels below would
  // prove nothing.
  EXPECT_LT(keyPixels(*sw, 0, 0, sw->width(), sw->height()), sw->width() * sw->height());
  int changed = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      if (!(pixelAt(canvas, x, y) == Rgb{1, 2, 3})) ++changed;
  EXPECT_GT(changed, 0);
  store.unload();
}

// ---- drawing ----

const Rgb kBack{1, 2, 3};

// Counts exact matches only, so smoothed edge pixels of a text or shape are not included.
int countColour(qoBitmap& b, int x0, int y0, int w, int h, COLORREF c) {
  Rgb want{GetRValue(c), GetGValue(c), GetBValue(c)};
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      if (pixelAt(b, x, y) == want) ++n;
  return n;
}

// Works on a canvas filled with kBack. A drawn pixel that happens to have that colour would count
// as unchanged, hence the unusual dark colour.
int changedPixels(qoBitmap& b, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      if (!(pixelAt(b, x, y) == kBack)) ++n;
  return n;
}

// Per pixel: the source cell keyed onto the background.
bool keyedCellAt(qoBitmap& canvas, int dx, int dy, qoBitmap& src, int sx, int sy, int w, int h) {
  // Split into channels, because pixelAt returns an Rgb while the key is a COLORREF.
  Rgb key{GetRValue(src.keyColour()), GetGValue(src.keyColour()), GetBValue(src.keyColour())};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb s = pixelAt(src, sx + x, sy + y);
      // A key pixel must leave the background as it was; other pixels must arrive unchanged.
      Rgb want = s == key ? kBack : s;
      if (!(pixelAt(canvas, dx + x, dy + y) == want)) return false;
    }
  return true;
}

class qocBitmapStoreDraw : public qocBitmapStoreFiles {
protected:
  void SetUp() override {
    qocBitmapStoreFiles::SetUp();
    // Without the staged images the base class has already skipped, and loading would only add a
    // failure.
    if (IsSkipped()) return;
    ASSERT_TRUE(store.load());
    fillAll(canvas, kBack);
  }
  void TearDown() override {
    // Unloads while the base fixture's services still exist; after a skip the store was never
    // loaded and this has nothing to free.
    store.unload();
    qocBitmapStoreFiles::TearDown();
  }
  qocBitmapStore store;
  // Large enough for the controls drawn below, with room around them to notice stray pixels.
  qoBitmap canvas{200, 120};
};

// A width of 108 leaves a track of 100 pixels from x + 4, so at a maximum of 100 one value step is
// one pixel. The ticks stand 25 apart.
TEST_F(qocBitmapStoreDraw, SliderTicksFillAndThumb) {
  const int x = 5, cy = 10;
  store.drawSliderH(&canvas, x, 0, 108, 20, 50, 0, 100);
  // Ticks 3, 1, (under the thumb), 1, 3 pixels long above and below.
  struct Tick { int at, length; };
  for (Tick t : {Tick{4, 3}, Tick{29, 1}, Tick{79, 1}, Tick{104, 3}}) {
    // Stops at row cy - 2 so that the three rows of the track are not counted; the check below
    // starts again under it.
    EXPECT_EQ(countColour(canvas, x + t.at, 0, 1, cy - 1, RGB(0, 0, 0)), t.length) << t.at;
    EXPECT_EQ(countColour(canvas, x + t.at, cy + 2, 1, 8, RGB(0, 0, 0)), t.length) << t.at;
  }
  // The column beside a tick has no black, so a tick is one pixel wide.
  EXPECT_EQ(countColour(canvas, x + 5, 0, 1, cy - 1, RGB(0, 0, 0)), 0);
  // The fill runs over x + 4 .. x + 53, the thumb's edge at x + 53 covers its end.
  EXPECT_EQ(countColour(canvas, 0, cy - 1, 200, 1, store.colours[5]), 49);
  // Fifty columns are filled and the thumb hides the last, which leaves 49 in each of the three
  // rows.
  EXPECT_EQ(countColour(canvas, x + 4, cy - 1, 49, 3, store.colours[5]), 3 * 49);
  EXPECT_EQ(colourOf(pixelAt(canvas, x + 53, cy)), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(colourOf(pixelAt(canvas, x + 54, cy)), store.colours[6]);
  // The thumb is a solid block 4 wide and 9 high.
  EXPECT_EQ(changedPixels(canvas, x + 53, cy - 4, 4, 9), 36);
  EXPECT_EQ(changedPixels(canvas, x + 53, cy - 6, 4, 1), 0);  // above the thumb

  // Without a maximum: no fill, the thumb one pixel left of the track.
  fillAll(canvas, kBack);
  // A maximum of 0 would mean a division by zero in the scaling, so this case needs its own
  // result.
  store.drawSliderH(&canvas, x, 0, 108, 20, 50, 0, 0);
  EXPECT_EQ(countColour(canvas, 0, 0, 200, 20, store.colours[5]), 0);
  EXPECT_EQ(colourOf(pixelAt(canvas, x + 3, cy)), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(colourOf(pixelAt(canvas, x + 4, cy)), store.colours[6]);
}

TEST_F(qocBitmapStoreDraw, CentredSliderFillsFromTheMiddle) {
  const int x = 5, cy = 10, middle = x + 54;
  // The value in the middle of the range has nothing to fill on either side.
  store.drawSliderCentred(&canvas, x, 0, 108, 20, 50, 0, 100);
  EXPECT_EQ(countColour(canvas, 0, 0, 200, 20, store.colours[5]), 0);
  EXPECT_EQ(colourOf(pixelAt(canvas, middle - 1, cy)), GetSysColor(COLOR_BTNHIGHLIGHT));

  // At the minimum the left half (x + 5 .. x + 54) is filled; the thumb at
  // x + 3 .. x + 6 covers two of its columns.
  fillAll(canvas, kBack);
  store.drawSliderCentred(&canvas, x, 0, 108, 20, 0, 0, 100);
  EXPECT_EQ(countColour(canvas, 0, cy - 1, 200, 1, store.colours[5]), 48);
  // The filled columns that stay visible start right after the thumb, at x + 7, and end at x + 54:
  // 48 columns.
  EXPECT_EQ(countColour(canvas, x + 7, cy - 1, 48, 3, store.colours[5]), 3 * 48);
  EXPECT_EQ(countColour(canvas, middle + 1, 0, 60, 20, store.colours[5]), 0);
  // A range of nothing: no fill, the thumb in the middle.
  fillAll(canvas, kBack);
  // Minimum and maximum are equal, so the span to divide by is 0.
  store.drawSliderCentred(&canvas, x, 0, 108, 20, 7, 7, 7);
  EXPECT_EQ(countColour(canvas, 0, 0, 200, 20, store.colours[5]), 0);
  EXPECT_EQ(colourOf(pixelAt(canvas, middle - 1, cy)), GetSysColor(COLOR_BTNHIGHLIGHT));
}

// The same picture drawn by hand: a black box with the text at (2, 2).
TEST_F(qocBitmapStoreDraw, ValuePopupShowsThreeDigitsBetweenSpaces) {
  store.drawValuePopup(&canvas, 60, 30, 7);
  qoBitmap expected(200, 120);
  fillAll(expected, kBack);
  // The spaces belong to the measured text and give the popup its margin at the sides.
  qoSize size = expected.textSize(" 007 ");
  int bw = size.width + 4, bh = size.height + 4;
  int bx = 60 - bw / 2, by = 30 - bh / 2;
  // The order matters: the filled box would cover a text drawn before it.
  expected.fillBox(bx, by, bw, bh, RGB(0, 0, 0), 0);
  expected.textOut(bx + 2, by + 2, " 007 ", RGB(255, 255, 255));
  expected.frame3d(bx, by, bw, bh, 1);
  EXPECT_TRUE(sameRegion(canvas, 0, 0, expected, 0, 0, 200, 120));
  EXPECT_GT(size.width, expected.textSize("007").width);
  // The box must have no hole: each of its pixels differs from the background and nothing is
  // touched outside.
  EXPECT_EQ(changedPixels(canvas, 0, 0, 200, 120), bw * bh);
}

// The spin box's text region matches the expected text drawn alone.
TEST_F(qocBitmapStoreDraw, SpinBoxTexts) {
  struct Case { int value; bool isSigned; const char* text; };
  const int x = 10, y = 10, w = 60, h = 20;
  // Values get at least two digits. With the signed flag a sign is always shown, even for 0.
  for (Case c : {Case{5, false, "05"}, Case{5, true, "+05"}, Case{-5, true, "-05"},
                 Case{0, true, "+00"}}) {
    qoBitmap actual(100, 40), expected(100, 40);
    fillAll(actual, kBack);
    fillAll(expected, kBack);
    store.drawSpinBox(&actual, x, y, w, h, c.value, c.isSigned, false);
    // Leaves out the one-pixel frame, because only the inside is compared.
    expected.fillBox(x + 1, y + 1, w - 2, h - 2, store.colours[0], 0);
    qoSize size = expected.textSize(c.text);
    // The text is centred in w - 18 = 42 pixels, the space beside the buttons. A text 20 wide
    // would start at 10 + 1 + 11 = 22.
    expected.textOut(x + 1 + (w - 18 - size.width) / 2, y + 1 + (h - 2 - size.height) / 2,
                     c.text, RGB(0, 0, 0));
    // Inside the frame left of the buttons.
    EXPECT_TRUE(sameRegion(actual, x + 2, y + 2, expected, x + 2, y + 2, w - 20, h - 4))
        << c.text;
  }
}

TEST_F(qocBitmapStoreDraw, NumbersDrawOnlyTheDigitsTheyNeed) {
  qoBitmap& text = *store.bitmaps[30];
  struct Case { int value; std::vector<int> digits; };
  for (const Case& c : {Case{5, {5}}, Case{105, {1, 0, 5}}, Case{0, {0}}, Case{40, {4, 0}}}) {
    fillAll(canvas, kBack);
    // The result is the x right after the last digit, so calls can be chained: 105 drawn at 20
    // gives 20 + 3 * 7 = 41.
    int end = store.drawNumber(&canvas, 20, 30, c.value);
    int n = static_cast<int>(c.digits.size());
    EXPECT_EQ(end, 20 + 7 * n) << c.value;
    for (int i = 0; i < n; ++i)
      EXPECT_TRUE(keyedCellAt(canvas, 20 + 7 * i, 30, text, 7 * c.digits[i], 0, 7, 10))
          << c.value << " digit " << i;
    // Nothing may be drawn beyond the returned position, neither leading zeros nor padding.
    EXPECT_EQ(changedPixels(canvas, 20 + 7 * n, 0, 200 - 20 - 7 * n, 120), 0) << c.value;
  }
  // The pair's separator sits at x = 70 of the sheet, the index's sign at
  // 77, the index itself in the second row.
  fillAll(canvas, kBack);
  // Four cells of 7: the 4, the separator, the 1 and the 2.
  EXPECT_EQ(store.drawNumberPair(&canvas, 0, 0, 4, 12), 28);
  EXPECT_TRUE(keyedCellAt(canvas, 7, 0, text, 70, 0, 7, 10));
  EXPECT_TRUE(keyedCellAt(canvas, 14, 0, text, 7, 0, 7, 10));
  fillAll(canvas, kBack);
  // Three cells, with the last argument first: index 3 from the second row at 21, the sign, then
  // the value 9 at 63.
  EXPECT_EQ(store.drawIndexedNumber(&canvas, 0, 0, 9, 3), 21);
  EXPECT_TRUE(keyedCellAt(canvas, 0, 0, text, 21, 10, 7, 10));
  EXPECT_TRUE(keyedCellAt(canvas, 7, 0, text, 77, 0, 7, 10));
  EXPECT_TRUE(keyedCellAt(canvas, 14, 0, text, 63, 0, 7, 10));
}

TEST_F(qocBitmapStoreDraw, ClockDrawsPairsAndSeparatorsOver72Pixels) {
  qoBitmap& time = *store.bitmaps[31];
  // A value of -1 draws the separator cell and advances by a single cell, from 10 to 19.
  EXPECT_EQ(store.drawTimeDigits(&canvas, 10, 5, -1), 19);
  EXPECT_TRUE(keyedCellAt(canvas, 10, 5, time, 90, 0, 9, 13));
  fillAll(canvas, kBack);
  // Eight cells of 9 are 72 pixels, so the result is 10 + 72.
  EXPECT_EQ(store.drawClock(&canvas, 10, 5, 1, 2, 3), 82);
  const int cells[8] = {0, 1, 10, 0, 2, 10, 0, 3};  // 10: the separator
  for (int i = 0; i < 8; ++i) {
    int cellX = 10 + 9 * i;
    EXPECT_TRUE(keyedCellAt(canvas, cellX, 5, time, 9 * cells[i], 0, 9, 13)) << i;
  }
  EXPECT_EQ(changedPixels(canvas, 82, 0, 118, 120), 0);
}

TEST_F(qocBitmapStoreDraw, LevelColumnRows) {
  qoBitmap& level = *store.bitmaps[32];
  const int h = level.height();
  // The row counts below are worked out for a height of 22, so another height must stop the test.
  ASSERT_EQ(h, 22);
  struct Case { int value, maximum, rows; };
  // Rows are value * 22 / maximum but at least 2: 50 of 100 gives 11, while 1 of 100 would give 0
  // and is raised to 2.
  for (Case c : {Case{1, 100, 2}, Case{50, 100, 11}, Case{100, 100, 22}, Case{0, 100, 2}}) {
    fillAll(canvas, kBack);
    EXPECT_EQ(store.drawLevelColumn(&canvas, 7, 3, c.value, c.maximum), 12);
    // The column grows from the bottom. The source rows are taken from the same height, so the
    // picture does not slide as the level changes.
    EXPECT_TRUE(keyedCellAt(canvas, 7, 3 + h - c.rows, level, 5, h - c.rows, 5, c.rows))
        << c.value;
    EXPECT_EQ(changedPixels(canvas, 7, 3 + h - c.rows, 5, c.rows), 5 * c.rows) << c.value;
    EXPECT_EQ(changedPixels(canvas, 0, 0, 200, 3 + h - c.rows), 0) << c.value;
  }
  // Without a maximum: the unlit column, whole.
  fillAll(canvas, kBack);
  store.drawLevelColumn(&canvas, 7, 3, 50, 0);
  EXPECT_TRUE(keyedCellAt(canvas, 7, 3, level, 0, 0, 5, h));
  // The full area is drawn except for one transparent pixel, which leaves the background visible.
  EXPECT_EQ(changedPixels(canvas, 7, 3, 5, h), 5 * h - 1);  // the key pixel at the top
}

TEST_F(qocBitmapStoreDraw, TabFills) {
  const int x = 10, y = 20, w = 80, h = 24;
  const COLORREF fills[5] = {0, RGB(80, 80, 100), RGB(80, 80, 150), RGB(80, 150, 80),
                             RGB(128, 80, 50)};
  // White here instead of kBack, so that grey pixels can only come from the smoothed black text.
  fillAll(canvas, Rgb{255, 255, 255});
  store.drawTab(&canvas, x, y, w, h, "Tab", 0);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(countColour(canvas, 0, 0, 200, 120, fills[k]), 0);
  int ink = 0, white = 0;
  for (int yy = 0; yy < 120; ++yy)
    for (int xx = 0; xx < 200; ++xx) {
      Rgb p = pixelAt(canvas, xx, yy);
      if (p == Rgb{255, 255, 255}) ++white;
      else if (p.r == p.g && p.g == p.b) ++ink;  // black text, smoothed or not
    }
  EXPECT_GT(ink, 0);
  // Each pixel is either white or grey, so kind 0 draws the text without a coloured box or frame.
  EXPECT_EQ(ink + white, 200 * 120);

  for (int k = 1; k <= 4; ++k) {
    fillAll(canvas, kBack);
    store.drawTab(&canvas, x, y, w, h, "Tab", k);
    // 72 x 20 = 1440 pixels. The text takes some of them, so the fill must keep more than 1080 but
    // not all.
    int box = (w - 8) * (h - 4);
    int filled = countColour(canvas, x + 4, y - 1, w - 8, h - 4, fills[k]);
    EXPECT_LT(filled, box) << k;  // the white text lies on the fill
    EXPECT_GT(filled, box * 3 / 4) << k;
    EXPECT_GT(countColour(canvas, x + 4, y - 1, w - 8, h - 4, RGB(255, 255, 255)), 0) << k;
    // The tab lies between rows 19 and 38; the rows above and below must stay background.
    EXPECT_EQ(changedPixels(canvas, 0, 0, 200, y - 1), 0) << k;
    EXPECT_EQ(changedPixels(canvas, 0, y - 1 + h - 4, 200, 120 - (y - 1 + h - 4)), 0) << k;
  }
}

TEST_F(qocBitmapStoreDraw, EmptyLabelShowsADash) {
  qoBitmap expected(200, 120);
  fillAll(expected, kBack);
  store.drawLabel(&canvas, 10, 10, 100, 20, "", 1, RGB(0, 0, 0));
  store.drawLabel(&expected, 10, 10, 100, 20, "-", 1, RGB(0, 0, 0));
  // Rules out that both pictures match just because neither call drew anything.
  EXPECT_GT(changedPixels(canvas, 0, 0, 200, 120), 0);
  EXPECT_TRUE(sameRegion(canvas, 0, 0, expected, 0, 0, 200, 120));
}

// ---- empty bitmaps ----

// A knob of 10 x 6 red pixels, copied whole.
struct RedKnob {
  RedKnob() : image(10, 6) { fillAll(image, Rgb{255, 0, 0}); }
  qoBitmap image;
};

TEST_F(qocBitmapStoreDraw, FaderKnobRestsAtTheMinimumWithoutARange) {
  RedKnob knob;
  // The field points at a bitmap on the test's stack. The checks below are expectations and not
  // assertions, so the line that empties the field again is reached even when one fails.
  store.bitmaps[15] = &knob.image;
  struct Case { int value, maximum, h, knobTop; };
  // Top y + kh + (max - value) * (h - 2 kh) / max - kh.
  for (Case c : {Case{100, 100, 100, 0}, Case{0, 100, 100, 94}, Case{50, 100, 100, 47},
                 Case{40, 0, 100, 94}, Case{40, 100, 6, 0}, Case{40, 100, 2, 0}}) {
    fillAll(canvas, kBack);
    store.drawFaderV(&canvas, 20, 10, 30, c.h, c.value, 0, c.maximum);
    // The knob is centred in the width of 30: 20 + (30 - 10) / 2 = 30.
    EXPECT_EQ(countColour(canvas, 30, 10 + c.knobTop, 10, 6, RGB(255, 0, 0)), 60)
        << c.value << "/" << c.maximum << " h " << c.h;
  }
  // Emptied before TearDown unloads the store, which must not get hold of a bitmap it does not
  // own.
  store.bitmaps[15] = nullptr;
}

TEST_F(qocBitmapStoreDraw, LedLevelWithoutAMaximumStaysDark) {
  qoBitmap dark(200, 120);
  fillAll(dark, kBack);
  // Level 0 of 100 is the picture that a level without a maximum has to match.
  store.drawLedLevel(&dark, 10, 10, 30, 20, 0, 100, false);
  store.drawLedLevel(&canvas, 10, 10, 30, 20, 5, 0, false);
  EXPECT_TRUE(sameRegion(canvas, 0, 0, dark, 0, 0, 200, 120));
  fillAll(canvas, kBack);
  store.drawLedLevel(&canvas, 10, 10, 30, 20, 50, 100, false);
  // A lit level must look different, or the comparison above would hold for any level.
  EXPECT_FALSE(sameRegion(canvas, 0, 0, dark, 0, 0, 200, 120));
}

// The fields no file fills (and a bitmap that loaded empty) draw nothing.
TEST_F(qocBitmapStoreDraw, OperationsOnEmptyFieldsDrawNothing) {
  qoBitmap emptyImage;
  // The cast gives both list entries one type. The drawing calls have to cope with a null field
  // and with a bitmap that has no size.
  for (qoBitmap* knob : {static_cast<qoBitmap*>(nullptr), &emptyImage}) {
    store.bitmaps[15] = knob;
    store.bitmaps[16] = knob;
    store.bitmaps[24] = knob;
    store.drawFaderV(&canvas, 10, 10, 30, 100, 50, 0, 100);
    store.drawModeLamps(&canvas, 10, 10, true, true);
    store.drawCaptionSwitch(&canvas, 10, 10, 120, 24, "Caption", true, false);
    EXPECT_EQ(changedPixels(canvas, 0, 0, 200, 120), 0);
  }
  // The second bitmap is a local of this test, so the fields are emptied before the store is
  // unloaded.
  store.bitmaps[15] = store.bitmaps[16] = store.bitmaps[24] = nullptr;
  // The missing lamp and overlay are left out of what is drawn.
  qoBitmap plain(200, 120);
  fillAll(plain, kBack);
  store.drawCheck(&plain, 0, 0, 30, 30, 0);
  // State 1 without its lamp image must look like state 0, not fail as a whole.
  store.drawCheck(&canvas, 0, 0, 30, 30, 1);
  EXPECT_TRUE(sameRegion(canvas, 0, 0, plain, 0, 0, 200, 120));
  store.drawMenuIcon(&plain, 40, 0, 30, 30, 5, false);
  store.drawMenuIcon(&canvas, 40, 0, 30, 30, 5, true);
  EXPECT_TRUE(sameRegion(canvas, 0, 0, plain, 0, 0, 200, 120));
  // The icon itself is still drawn; just its overlay is missing.
  EXPECT_GT(changedPixels(canvas, 40, 0, 30, 30), 0);
}

// Uses the base fixture, so it runs without the staged folder too.
TEST_F(qocBitmapStoreEnv, AnUnloadedStoreDrawsNoBitmap) {
  qocBitmapStore store;
  qoBitmap canvas(200, 120);
  fillAll(canvas, kBack);
  store.drawCheckBox(&canvas, 0, 0, 30, 30, true);
  store.drawCheckMark(&canvas, 0, 0, 30, 30, true);
  store.drawLedSwitch(&canvas, 0, 0, 30, 30, true, true);
  // Goes through the four states, since each may pick a different missing bitmap.
  for (char state = 0; state < 4; ++state) {
    store.drawLed(&canvas, 10, 10, 0, 20, state);
    store.drawCheck(&canvas, 10, 10, 20, 20, state);
  }
  store.drawLedLamp(&canvas, 10, 10, 0, 20, true);
  store.drawLedLevel(&canvas, 10, 10, 30, 20, 5, 10, true);
  store.drawDownArrow(&canvas, 0, 0, 30, 30);
  store.drawModeLamps(&canvas, 0, 0, true, true);
  store.drawTreeIcon(&canvas, 0, 0, 30, 30, 3);
  store.drawMenuIcon(&canvas, 0, 0, 30, 30, 3, true);
  store.drawPower(&canvas, 0, 0, 30, 30, true);
  store.drawNoteStyleIcon(&canvas, 0, 0, 30, 30, 3, -1, 1, 2, RGB(9, 9, 9));
  store.drawNoteVariantIcon(&canvas, 0, 0, 30, 30, 2, 1, 0, RGB(9, 9, 9));
  // The positions advance as if the digits had been drawn, 8 cells of 9, 3 digits of 7 and 5 for
  // the column, so a layout does not depend on loaded images.
  EXPECT_EQ(store.drawClock(&canvas, 0, 0, 1, 2, 3), 72);
  EXPECT_EQ(store.drawNumber(&canvas, 0, 0, 105), 21);
  EXPECT_EQ(store.drawLevelColumn(&canvas, 0, 0, 5, 10), 5);
  store.drawTwoState(&canvas, 0, 0, 30, 30, nullptr, true);
  // The list of extras is empty here, so index 1 lies beyond its end.
  store.drawExtra(&canvas, 0, 0, 30, 30, 1, true);
  store.drawFaderV(&canvas, 0, 0, 30, 100, 5, 0, 0);
  EXPECT_EQ(changedPixels(canvas, 0, 0, 200, 120), 0);
  // Drawing without bitmaps is silent; the error box belongs to load().
  EXPECT_TRUE(boxTexts.empty());
}

}  // namespace
