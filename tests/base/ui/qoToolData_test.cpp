/*
 * Checks the registry that owns the tool frames and the sheet their icons are cut from. Ownership
 * is followed with items that write their name into a list when they are deleted, and failed
 * appends are forced through a replaced allocation operator. The last tests load sheets from disk,
 * good and bad, and draw icons from the generated one by the same path as a program would: load,
 * add a frame, add icons, lay out, draw.
 */
#include "qoToolData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "qoBitmapTestUtil.h"
#include "qoToolFrame.h"
#include "qoToolItem.h"
#include "qoToolTestUtil.h"

// Lets a test make the next nothrow array allocations fail: the lists grow
// through them, so an append then fails. Off, it allocates as the library's
// own operator does (malloc, freed by free).
static int failNothrowArrayNew = 0;

// Replaces the nothrow array form for the whole test program, not just for this test code. Each
// refused request uses up one count, so a value of 1 fails the next such allocation and later ones
// succeed.
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (failNothrowArrayNew > 0) {
    --failNothrowArrayNew;
    return nullptr;
  }
  // malloc(0) may return null, which a caller would take for a failure, so at least one byte is
  // requested.
  return std::malloc(size ? size : 1);
}

namespace {

TEST(qoToolData, StartsEmpty) {
  qoToolData data;
  EXPECT_EQ(data.frames.count(), 0);
  EXPECT_EQ(data.icons.bitmapHandle(), nullptr);
}

TEST(qoToolData, AddFrameRegistersANamedFrame) {
  qoToolData data;
  qoToolFrame* first = data.addFrame("プレビューツール");
  qoToolFrame* second = data.addFrame("表");

  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->name, "プレビューツール");
  EXPECT_EQ(second->name, "表");
  EXPECT_EQ(first->registry, &data);
  ASSERT_EQ(data.frames.count(), 2);
  EXPECT_EQ(data.frames.get(0), first);
  EXPECT_EQ(data.frames.get(1), second);
  // Its items draw from this registry's sheet.
  EXPECT_EQ(first->addIcon(1, "", 2)->registry, &data);
}

TEST(qoToolData, RemoveFrameDeletesItOnceAndForgetsIt) {
  std::vector<std::string> deleted;
  {
    // The inner scope ends the registry's life before the last check, so a second deletion in its
    // destructor would show up in the list.
    qoToolData data;
    qoToolFrame* a = data.addFrame("a");
    qoToolFrame* b = data.addFrame("b");
    qoToolFrame* c = data.addFrame("c");
    // The frame takes the item over, and the registry owns the frame. A name in the list therefore
    // shows that the frame holding that item was deleted too.
    a->addItem(1, "", new CountedItem(&deleted, "a"));
    b->addItem(1, "", new CountedItem(&deleted, "b"));
    c->addItem(1, "", new CountedItem(&deleted, "c"));

    // Callers ignore the answer, which is always false.
    EXPECT_FALSE(data.removeFrame(b));

    EXPECT_EQ(deleted, (std::vector<std::string>{"b"}));
    ASSERT_EQ(data.frames.count(), 2);
    EXPECT_EQ(data.frames.get(0), a);
    EXPECT_EQ(data.frames.get(1), c);

    EXPECT_TRUE(data.clear());
    EXPECT_EQ(data.frames.count(), 0);
    // The frame removed earlier stands first; clear then deletes the remaining two in the order
    // they were added.
    EXPECT_EQ(deleted, (std::vector<std::string>{"b", "a", "c"}));
  }
  // Nothing is deleted a second time at the end.
  EXPECT_EQ(deleted.size(), 3u);
}

TEST(qoToolData, RemoveFrameLeavesAnUnregisteredFrameAlone) {
  std::vector<std::string> deleted;
  qoToolData data;
  qoToolFrame* registered = data.addFrame("in");
  qoToolFrame outside;
  outside.addItem(1, "", new CountedItem(&deleted, "outside"));

  // The frame lives on the stack, so deleting it here would be an error. A frame is deleted only
  // if it is found in the list; a foreign pointer and null leave everything as it was.
  EXPECT_FALSE(data.removeFrame(&outside));
  EXPECT_FALSE(data.removeFrame(nullptr));

  EXPECT_TRUE(deleted.empty());
  EXPECT_EQ(outside.items.count(), 1);
  ASSERT_EQ(data.frames.count(), 1);
  EXPECT_EQ(data.frames.get(0), registered);
}

TEST(qoToolData, ShutDownDeletesTheFramesStillRegistered) {
  std::vector<std::string> deleted;
  {
    qoToolData data;
    data.addFrame("a")->addItem(1, "", new CountedItem(&deleted, "a"));
    data.addFrame("b")->addItem(1, "", new CountedItem(&deleted, "b"));
  }
  EXPECT_EQ(deleted, (std::vector<std::string>{"a", "b"}));
}

// ---- failures ----

TEST(qoToolData, AFrameThatCannotBeRegisteredIsError53) {
  LogCapture log;
  qoToolData data;
  // The frame list is still empty and has no room, so the first append has to allocate and meets
  // the failure.
  failNothrowArrayNew = 1;
  qoToolFrame* frame = data.addFrame("x");
  // Reset before the checks, so that a count left unused by addFrame cannot fail an allocation
  // somewhere else.
  failNothrowArrayNew = 0;

  EXPECT_EQ(frame, nullptr);
  EXPECT_EQ(data.frames.count(), 0);
  EXPECT_EQ(logErrors(log), (std::vector<std::string>{"E:qoToolData:53"}));
  // The registry goes on working.
  EXPECT_NE(data.addFrame("y"), nullptr);
}

TEST(qoToolData, ItemsThatCannotBeAddedAreErrors64And78) {
  LogCapture log;
  qoToolData data;
  qoToolFrame* frame = data.addFrame("x");

  failNothrowArrayNew = 1;
  EXPECT_EQ(frame->addIcon(1, "", 0), nullptr);
  // The first failure used up the count, so it is set again. The list is still empty and has to
  // allocate for this append as well.
  failNothrowArrayNew = 1;
  EXPECT_EQ(frame->addPageCounter(2, ""), nullptr);
  failNothrowArrayNew = 0;

  EXPECT_EQ(frame->items.count(), 0);
  EXPECT_EQ(logErrors(log), (std::vector<std::string>{"E:qoToolFrame:64", "E:qoToolFrame:78"}));
}

TEST(qoToolData, AnItemTheFrameCannotHoldIsDeleted) {
  std::vector<std::string> deleted;
  qoToolFrame frame;
  failNothrowArrayNew = 1;
  // addItem owns the item from the moment of the call, even when it answers null. A caller must
  // not delete the item after a failure, or it would be freed twice.
  qoToolItem* answer = frame.addItem(1, "", new CountedItem(&deleted, "lost"));
  failNothrowArrayNew = 0;

  EXPECT_EQ(answer, nullptr);
  EXPECT_EQ(frame.items.count(), 0);
  EXPECT_EQ(deleted, (std::vector<std::string>{"lost"}));
}

// ---- the icon sheet ----

TEST(qoToolData, ASheetThatCannotBeLoadedIsError25AndTheRegistryStillWorks) {
  ScratchFolder folder;
  std::string notABitmap = folder.file("text.bmp");
  FILE* f = fopen(notABitmap.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fputs("not a bitmap at all, but long enough for a header ...........", f);
  fclose(f);

  // The first path names a file that was not created, the second an existing file with the wrong
  // content; both end in the same error.
  for (const std::string& path : {folder.file("tool-icons.bmp"), notABitmap}) {
    LogCapture log;
    qoToolData data;
    EXPECT_FALSE(data.loadIcons(path.c_str())) << path;
    EXPECT_EQ(logErrors(log), (std::vector<std::string>{"E:qoToolData:25"})) << path;
    qoToolFrame* frame = data.addFrame("x");
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame->addIcon(1, "", 0), nullptr);
  }
}

TEST(qoToolData, TheSheetsKeyIsWhiteWhateverItsFirstPixel) {
  ScratchFolder folder;
  std::string path = folder.file("sheet.bmp");
  {
    qoBitmap sheet(48, 24);
    fillAll(sheet, Rgb{255, 255, 255});
    putPixel(sheet, 0, 0, Rgb{255, 0, 0});
    ASSERT_TRUE(sheet.saveFile(path.c_str()));
  }
  qoBitmap plain;
  ASSERT_TRUE(plain.loadFile(path.c_str()));
  // An ordinary load takes the key from the first pixel, here red. This proves that the white key
  // below is set by loadIcons and does not come from the file.
  ASSERT_EQ(plain.keyColour(), RGB(255, 0, 0));

  qoToolData data;
  EXPECT_TRUE(data.loadIcons(path.c_str()));
  EXPECT_EQ(data.icons.keyColour(), RGB(255, 255, 255));
  EXPECT_EQ(data.icons.width(), 48);
}

// The sheet the build generates into the staged program folder.
std::string stagedSheet() {
  // An unset variable gives an empty path, which the callers report as a failure with a message of
  // its own.
  const char* stage = getenv("QO_STAGE_DIR");
  return stage ? std::string(stage) + "\\system\\image\\tool-icons.bmp" : std::string();
}

// The sheet holds 16 cells of 24 pixels in a row, counted from the top left. Cell 17, for example,
// has column 1 and row 1 and starts at (24, 24).
bool cellIsEmpty(qoBitmap& sheet, int n) {
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x)
      if (!(pixelAt(sheet, n % 16 * 24 + x, n / 16 * 24 + y) == Rgb{255, 255, 255})) return false;
  return true;
}

TEST(qoToolData, TheGeneratedSheetLoadsWithAWhiteKey) {
  std::string path = stagedSheet();
  ASSERT_FALSE(path.empty()) << "QO_STAGE_DIR is not set";
  qoToolData data;
  ASSERT_TRUE(data.loadIcons(path.c_str())) << path;

  EXPECT_EQ(data.icons.keyColour(), RGB(255, 255, 255));
  EXPECT_EQ(data.icons.width(), 16 * 24);
  EXPECT_EQ(data.icons.height() % 24, 0);
  EXPECT_GE(data.icons.height(), 24);
  // Cells 1 to 6 hold the preview's buttons (first, previous, next, last,
  // zoom in, zoom out); cell 0 is empty.
  EXPECT_TRUE(cellIsEmpty(data.icons, 0));
  for (int n = 1; n <= 6; ++n) EXPECT_FALSE(cellIsEmpty(data.icons, n)) << "cell " << n;
}

TEST(qoToolData, TheGeneratedIconsDrawWithTheirBackgroundLeftOut) {
  std::string path = stagedSheet();
  ASSERT_FALSE(path.empty()) << "QO_STAGE_DIR is not set";
  qoToolData data;
  ASSERT_TRUE(data.loadIcons(path.c_str()));
  qoToolFrame* frame = data.addFrame("プレビューツール");
  // The number serves as id and as cell, so the item at list place n - 1 shows cell n.
  for (int n = 1; n <= 6; ++n) frame->addIcon(n, "", n);
  // Six icons need 4 + 6 * 28 = 172 pixels in width and 32 in height, so the whole frame fits on
  // the target.
  qoBitmap target(200, 40);
  frame->layoutItems(target, true, true);
  // The face colour is added to what is already there, so black ground makes the expected value
  // exactly 220 in each channel.
  fillAll(target, Rgb{0, 0, 0});
  frame->draw(target);

  // In every item box a pixel shows the icon where the cell has ink, and
  // the face colour (black + 0xDCDCDC) where the cell is white.
  const Rgb face{220, 220, 220};
  for (int n = 1; n <= 6; ++n) {
    qoToolItem* item = frame->items.get(n - 1);
    int inked = 0;
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 24; ++x) {
        Rgb cell = pixelAt(data.icons, n * 24 + x, y);
        Rgb shown = pixelAt(target, item->position.x + x, item->position.y + y);
        if (cell == Rgb{255, 255, 255}) {
          ASSERT_EQ(shown, face) << "cell " << n << " at " << x << "," << y;
        } else {
          ASSERT_EQ(shown, cell) << "cell " << n << " at " << x << "," << y;
          ++inked;
        }
      }
    }
    // A blank cell would pass the loop above with nothing but face colour, so a minimum of ink is
    // asked for.
    EXPECT_GT(inked, 20) << "cell " << n;
  }
}

}  // namespace
