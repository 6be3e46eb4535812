#include "qocSplitList.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "qoBitmapTestUtil.h"
#include "qoFileSafeWrite.h"
#include "qoFileSafeWriteApi.h"
#include "qocSplitFrame.h"

namespace {

struct Rect {
  int x, y, width, height;
  bool operator==(const Rect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

Rect rectOf(const qocSplitFrame* frame) {
  return Rect{frame->position.x, frame->position.y, frame->extent.width, frame->extent.height};
}

Rgb rgbOf(COLORREF colour) {
  return Rgb{GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

// The main window's panes (score view, menu, instrument list, keyboard,
// slot, main panel), none shown.
void addMainWindowPanes(qocSplitList& list) {
  list.addFrame(0, "qomva", 0, false, false);
  list.addFrame(2, "ﾒﾆｭｰ", 30, false, false);
  list.addFrame(6, "楽器設定ﾘｽﾄ", 82, false, false);
  list.addFrame(5, "ｷｰﾎﾞｰﾄﾞ", 82, false, false);
  list.addFrame(3, "ｽﾛｯﾄ", 32, false, false);
  list.addFrame(7, "ﾒｲﾝﾊﾟﾈﾙ", 44, false, false);
}

TEST(qocSplitList, AddedPanesTakeTheirSettingsAndStayHidden) {
  qocSplitList list;
  qocSplitFrame* plain = list.addFrame(4, "a", 50, false, false);
  qocSplitFrame* sizable = list.addFrame(9, "b", 60, true, true);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(sizable, nullptr);
  EXPECT_EQ(plain->id, 4);
  EXPECT_EQ(plain->name, "a");
  EXPECT_EQ(plain->size, 50);
  EXPECT_EQ(plain->gap, 4);
  EXPECT_EQ(plain->iconHeight, 0);
  EXPECT_FALSE(plain->sizable);
  EXPECT_FALSE(plain->shown);
  EXPECT_FALSE(plain->iconized);
  EXPECT_EQ(sizable->iconHeight, 20);
  EXPECT_TRUE(sizable->sizable);
  EXPECT_EQ(list.findById(9), sizable);
  EXPECT_EQ(list.findById(1), nullptr);
  EXPECT_EQ(list.findByName("a"), plain);
  EXPECT_EQ(list.findByName("A"), nullptr);
  EXPECT_TRUE(list.clearFrames());
  EXPECT_EQ(list.frames.count(), 0);
  EXPECT_TRUE(list.layout(100, 100));
}

// The shown panes keep their heights from the bottom up; the score view
// takes the rest, whether shown or not.
TEST(qocSplitList, ShownPanesStackFromTheBottomAndTheFirstTakesTheRest) {
  qocSplitList list;
  addMainWindowPanes(list);
  ASSERT_TRUE(list.layout(800, 600));
  EXPECT_EQ(rectOf(list.findById(0)), (Rect{0, 0, 800, 600}));

  list.findById(2)->shown = true;
  list.findById(5)->shown = true;
  list.findById(7)->shown = true;
  ASSERT_TRUE(list.layout(800, 600));
  EXPECT_EQ(rectOf(list.findById(7)), (Rect{0, 556, 800, 44}));
  EXPECT_EQ(rectOf(list.findById(5)), (Rect{0, 474, 800, 82}));
  EXPECT_EQ(rectOf(list.findById(2)), (Rect{0, 444, 800, 30}));
  EXPECT_EQ(rectOf(list.findById(0)), (Rect{0, 0, 800, 444}));
  EXPECT_EQ(rectOf(list.findById(6)), (Rect{0, 0, 0, 0}));

  // A pane hidden later keeps the rectangle it had.
  list.findById(5)->shown = false;
  ASSERT_TRUE(list.layout(640, 480));
  EXPECT_EQ(rectOf(list.findById(5)), (Rect{0, 474, 800, 82}));
  EXPECT_EQ(rectOf(list.findById(7)), (Rect{0, 436, 640, 44}));
  EXPECT_EQ(rectOf(list.findById(2)), (Rect{0, 406, 640, 30}));
  EXPECT_EQ(rectOf(list.findById(0)), (Rect{0, 0, 640, 406}));

  // More than the client height leaves the first pane a negative height.
  list.findById(6)->shown = true;
  list.findById(6)->size = 500;
  ASSERT_TRUE(list.layout(640, 480));
  EXPECT_EQ(rectOf(list.findById(0)), (Rect{0, 0, 640, 480 - 44 - 500 - 30}));
}

TEST(qocSplitList, SizablePanesLeaveABarAboveAndSmallPanesAreIconised) {
  const struct {
    const char* name;
    int size;
    bool sizable;
    bool iconisable;
    bool iconized;
    int height;      // of the pane
    int firstHeight; // of the first pane in a client area 300 high
  } cases[] = {
      {"open sizable", 100, true, true, false, 100, 196},
      {"open fixed", 100, false, true, false, 100, 200},
      {"size equal to the icon height", 20, true, true, true, 20, 280},
      {"size below the icon height", 5, true, true, true, 20, 280},
      {"not iconisable, size 1", 1, true, false, false, 1, 295},
      {"not iconisable, size 0", 0, true, false, true, 0, 300},
      {"not iconisable, negative size", -5, false, false, true, 0, 300},
  };
  for (const auto& c : cases) {
    qocSplitList list;
    list.addFrame(0, "view", 0, false, false);
    qocSplitFrame* pane = list.addFrame(1, "pane", c.size, c.sizable, c.iconisable);
    pane->shown = true;
    ASSERT_TRUE(list.layout(200, 300));
    EXPECT_EQ(pane->iconized, c.iconized) << c.name;
    EXPECT_EQ(rectOf(pane), (Rect{0, 300 - c.height, 200, c.height})) << c.name;
    EXPECT_EQ(rectOf(list.frames.get(0)), (Rect{0, 0, 200, c.firstHeight})) << c.name;
  }
}

TEST(qocSplitList, TheFirstPaneIsNeverSizableOrIconised) {
  qocSplitList list;
  qocSplitFrame* first = list.addFrame(0, "view", 10, true, true);
  first->iconized = true;
  ASSERT_TRUE(list.layout(100, 50));
  EXPECT_FALSE(first->sizable);
  EXPECT_FALSE(first->iconized);
  EXPECT_EQ(rectOf(first), (Rect{0, 0, 100, 50}));
  EXPECT_EQ(list.hitSplitter(0), nullptr);
}

TEST(qocSplitList, TheSplitterIsFoundOnTheBarAboveAnOpenPaneAndOnAnIconisedPane) {
  qocSplitList list;
  list.addFrame(0, "view", 0, false, false);
  qocSplitFrame* open = list.addFrame(1, "open", 100, true, true);
  qocSplitFrame* fixed = list.addFrame(2, "fixed", 50, false, false);
  qocSplitFrame* icon = list.addFrame(3, "icon", 10, true, true);
  open->shown = fixed->shown = icon->shown = true;
  ASSERT_TRUE(list.layout(200, 400));
  // icon 380..399, fixed 330..379, open 230..329 with its bar 226..229.
  ASSERT_EQ(open->position.y, 230);
  const struct {
    int y;
    qocSplitFrame* pane;
  } cases[] = {
      {225, nullptr}, {226, open},   {229, open},  {230, nullptr}, {329, nullptr},
      {330, nullptr}, {379, nullptr}, {380, icon}, {399, icon},    {400, nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(list.hitSplitter(c.y), c.pane) << c.y;
  // The shown flag is not consulted: a hidden pane's old bar still answers.
  open->shown = false;
  EXPECT_EQ(list.hitSplitter(227), open);
}

class qocSplitListDrawTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(bitmap.create(200, 200));
    fillAll(bitmap, background);
    list.addFrame(0, "view", 0, false, false);
    open = list.addFrame(1, "open", 50, true, true);
    icon = list.addFrame(2, "Keys", 10, true, true);
    open->shown = icon->shown = true;
    ASSERT_TRUE(list.layout(200, 200));
    // icon 180..199, open 130..179 with its bar 126..129.
  }

  bool rowIs(int y, int x0, int x1, const Rgb& colour) {
    for (int x = x0; x < x1; ++x) {
      if (!(pixelAt(bitmap, x, y) == colour)) return false;
    }
    return true;
  }

  const Rgb background{1, 2, 3};
  qoBitmap bitmap;
  qocSplitList list;
  qocSplitFrame* open = nullptr;
  qocSplitFrame* icon = nullptr;
};

TEST_F(qocSplitListDrawTest, OpenPanesGetABarAndIconisedPanesAFramedNamePlate) {
  Rgb face = rgbOf(GetSysColor(COLOR_BTNFACE));
  Rgb highlight = rgbOf(GetSysColor(COLOR_BTNHIGHLIGHT));
  Rgb shadow = rgbOf(GetSysColor(COLOR_BTNSHADOW));
  ASSERT_TRUE(list.drawSplitters(bitmap));
  EXPECT_EQ(bitmap.font(), nullptr);  // the font is released again

  EXPECT_TRUE(rowIs(125, 0, 200, background));
  EXPECT_TRUE(rowIs(126, 0, 200, highlight));
  EXPECT_TRUE(rowIs(127, 0, 200, face));
  EXPECT_TRUE(rowIs(128, 0, 200, face));
  EXPECT_TRUE(rowIs(129, 0, 200, shadow));
  // The open pane itself is its window's to draw.
  EXPECT_TRUE(rowIs(130, 0, 200, background));
  EXPECT_TRUE(rowIs(179, 0, 200, background));

  EXPECT_TRUE(rowIs(180, 0, 200, highlight));
  EXPECT_TRUE(rowIs(199, 0, 200, shadow));
  // The name in black from x 10, the plate's face elsewhere.
  int blackLeft = 200;
  for (int y = 181; y < 199; ++y) {
    EXPECT_TRUE(rowIs(y, 0, 10, face)) << y;
    EXPECT_TRUE(rowIs(y, 150, 200, face)) << y;
    for (int x = 10; x < 150; ++x) {
      if (pixelAt(bitmap, x, y) == Rgb{0, 0, 0} && x < blackLeft) blackLeft = x;
    }
  }
  EXPECT_LT(blackLeft, 20);
}

TEST_F(qocSplitListDrawTest, FixedAndHiddenPanesGetNoBar) {
  open->sizable = false;
  icon->shown = false;
  ASSERT_TRUE(list.drawSplitters(bitmap));
  for (int y = 0; y < 200; ++y) EXPECT_TRUE(rowIs(y, 0, 200, background)) << y;
}

// The system calls of the file writer, failing at one step on demand.
enum class Fail { None, Write, Close };
Fail failing = Fail::None;

BOOL WINAPI failingWrite(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
  if (failing == Fail::Write) return FALSE;
  return WriteFile(file, data, size, written, overlapped);
}

BOOL WINAPI failingClose(HANDLE file) {
  BOOL closed = CloseHandle(file);
  return failing == Fail::Close ? FALSE : closed;
}

class qocSplitListFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    path = folder.path + "\\frames.txt";
    addMainWindowPanes(list);
  }
  void TearDown() override { DeleteFileA(path.c_str()); }

  void writeFile(const std::string& text) {
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
  }

  ScratchFolder folder;
  std::string path;
  qocSplitList list;
};

TEST_F(qocSplitListFileTest, WritesOneBlockPerPane) {
  qocSplitList two;
  two.addFrame(0, "view", 0, false, false);
  qocSplitFrame* pane = two.addFrame(5, "ｷｰﾎﾞｰﾄﾞ", 82, true, true);
  pane->shown = true;
  pane->iconized = true;
  ASSERT_TRUE(two.saveText(path.c_str()));
  EXPECT_EQ(traceFileText(path),
            "frame\r\n{\r\nid\t0\r\nname\tview\r\nsize\t0\r\nicon\t0\r\nshow\t0\r\n}\r\n"
            "frame\r\n{\r\nid\t5\r\nname\tｷｰﾎﾞｰﾄﾞ\r\nsize\t82\r\nicon\t1\r\nshow\t1\r\n}\r\n");
}

TEST_F(qocSplitListFileTest, SavingThenLoadingRestoresNamesSizesAndShownFlags) {
  list.findById(2)->shown = true;
  list.findById(5)->size = 120;
  list.findById(5)->shown = true;
  list.findById(7)->name = "main";
  ASSERT_TRUE(list.saveText(path.c_str()));

  qocSplitList loaded;
  addMainWindowPanes(loaded);
  ASSERT_TRUE(loaded.loadText(path.c_str()));
  ASSERT_EQ(loaded.frames.count(), 6);
  for (int i = 0; i < 6; ++i) {
    qocSplitFrame* want = list.frames.get(i);
    qocSplitFrame* got = loaded.frames.get(i);
    EXPECT_EQ(got->id, want->id) << i;
    EXPECT_EQ(got->name, want->name) << i;
    EXPECT_EQ(got->size, want->size) << i;
    EXPECT_EQ(got->shown, want->shown) << i;
  }
}

TEST_F(qocSplitListFileTest, LoadingUpdatesRegisteredPanesOnly) {
  writeFile(
      "# a comment line\n"
      "frame\n{\nsize\t1\nid\t99\nname\tghost\nsize\t2\nshow\t1\n}\n"  // no such pane
      "frame\n{\nname\tearly\nid\t3\nwidth\t5\nsize\t64\nicon\t1\nshow\t1\n}\n"
      "size\t7\n"  // outside a block
      "frame\r\n{\r\nid\t6\r\nid\t98\r\nsize\t3\r\n}\r\n"  // a later unknown id ends the pane's lines
      "frame\n{\nid\t7\nshow\t256\nname\tlast");  // the end of the file ends the block
  ASSERT_TRUE(list.loadText(path.c_str()));
  ASSERT_EQ(list.frames.count(), 6);
  EXPECT_EQ(list.findByName("ghost"), nullptr);
  EXPECT_EQ(list.findByName("early"), nullptr);
  qocSplitFrame* slot = list.findById(3);
  EXPECT_EQ(slot->name, "ｽﾛｯﾄ");
  EXPECT_EQ(slot->size, 64);
  EXPECT_TRUE(slot->iconized);
  EXPECT_TRUE(slot->shown);
  EXPECT_EQ(list.findById(6)->size, 82);
  // Stored as a byte: 256 reads as 0.
  EXPECT_FALSE(list.findById(7)->shown);
  EXPECT_EQ(list.findById(7)->name, "last");
  const int sizes[] = {0, 30, 82, 82, 64, 44};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(list.frames.get(i)->size, sizes[i]) << i;
  // Layout works the icon flag out anew.
  ASSERT_TRUE(list.layout(100, 200));
  EXPECT_FALSE(slot->iconized);
}

TEST_F(qocSplitListFileTest, AMissingFileIsRefusedAndChangesNothing) {
  qoTraceCapture log;
  EXPECT_FALSE(list.loadText((folder.path + "\\none.txt").c_str()));
  EXPECT_EQ(log.messages(), (std::vector<std::string>{"E:qocSplitList:282"}));
  EXPECT_EQ(list.findById(2)->size, 30);
}

// A write or close that fails answers false as a file that cannot be made
// does, and an earlier file stays as it was.
TEST_F(qocSplitListFileTest, AFailingWriteOrCloseAnswersFalse) {
  writeFile("old");
  qoFileSafeWriteApi api = fileSafeWriteSystemApi();
  api.writeFile = failingWrite;
  api.closeHandle = failingClose;
  const qoFileSafeWriteApi* before = fileSafeWriteInstallApi(&api);
  for (Fail step : {Fail::Write, Fail::Close}) {
    failing = step;
    qoTraceCapture log;
    EXPECT_FALSE(list.saveText(path.c_str()));
    std::vector<std::string> lines = log.messages();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "E:qocSplitList:251");
    EXPECT_EQ(traceFileText(path), "old");
  }
  failing = Fail::None;
  fileSafeWriteInstallApi(before);

  qoTraceCapture log;
  EXPECT_FALSE(list.saveText((folder.path + "\\no folder\\frames.txt").c_str()));
  EXPECT_EQ(log.messages().back(), "E:qocSplitList:251");
  EXPECT_TRUE(list.saveText(path.c_str()));
}

}  // namespace
