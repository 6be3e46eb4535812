#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "../core/qoTraceCapture.h"
#include "qoClipboard.h"
#include "qoStr.h"

namespace {

// Wine's own clipboard manager opens the clipboard for a moment after each
// change to hand it to the X server; on a busy machine that moment can be
// long. The tests' own direct opens wait for it, up to two seconds.
BOOL openClipboardPatiently(HWND owner) {
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (OpenClipboard(owner)) return TRUE;
    Sleep(10);
  }
  return FALSE;
}

// The CF_TEXT block as the clipboard holds it, every byte of it.
std::string rawClipboardText() {
  std::string bytes;
  if (!openClipboardPatiently(nullptr)) return "<not opened>";
  HANDLE block = GetClipboardData(CF_TEXT);
  if (block) {
    const char* data = (const char*)GlobalLock(block);
    if (data) bytes.assign(data, GlobalSize(block));
    GlobalUnlock(block);
  } else {
    bytes = "<no text>";
  }
  CloseClipboard();
  return bytes;
}

void emptyClipboard() {
  ASSERT_TRUE(openClipboardPatiently(nullptr));
  EmptyClipboard();
  CloseClipboard();
}

TEST(qoClipboard, TextRoundTrip) {
  struct Case {
    const char* text;
  } cases[] = {{"abc"}, {"表ソ\\x\tqomva0900.item\r\n"}, {"\x81\x40 \x95\x5C"}};
  for (const Case& c : cases) {
    EXPECT_TRUE(clipboardSetText(c.text));
    EXPECT_TRUE(clipboardHasText(CF_TEXT));
    EXPECT_EQ(std::string(clipboardGetText().text()), c.text);
    // Byte for byte, with the NUL: no code page conversion on the way.
    std::string raw = rawClipboardText();
    EXPECT_EQ(raw.substr(0, strlen(c.text) + 1), std::string(c.text, strlen(c.text) + 1));
  }
}

TEST(qoClipboard, EmptyTextIsAOneByteBlock) {
  EXPECT_TRUE(clipboardSetText("first"));
  EXPECT_TRUE(clipboardSetText(""));
  EXPECT_TRUE(clipboardHasText(CF_TEXT));
  std::string raw = rawClipboardText();
  ASSERT_FALSE(raw.empty());
  EXPECT_EQ(raw[0], '\0');
  EXPECT_EQ(std::string(clipboardGetText().text()), "");
}

TEST(qoClipboard, EmptyClipboardOffersNoText) {
  emptyClipboard();
  EXPECT_FALSE(clipboardHasText(CF_TEXT));
  EXPECT_FALSE(clipboardHasText(0));
  EXPECT_EQ(std::string(clipboardGetText().text()), "");
}

TEST(qoClipboard, OnlyTheAskedFormatCounts) {
  ASSERT_TRUE(openClipboardPatiently(nullptr));
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  ASSERT_NE(block, nullptr);
  if (!SetClipboardData(CF_DIF, block)) GlobalFree(block);
  CloseClipboard();
  EXPECT_TRUE(clipboardHasText(CF_DIF));
  EXPECT_FALSE(clipboardHasText(CF_TEXT));
  EXPECT_EQ(std::string(clipboardGetText().text()), "");
}

// Another thread holds the clipboard open with a window of its own, as
// another program would.
class ClipboardHolder {
 public:
  ClipboardHolder() {
    opened = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    worker = std::thread([this] {
      HWND window = CreateWindowA("STATIC", "holder", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  nullptr, nullptr);
      held = window && openClipboardPatiently(window);
      SetEvent(opened);
      WaitForSingleObject(release, 10000);
      if (held) CloseClipboard();
      if (window) DestroyWindow(window);
    });
    WaitForSingleObject(opened, 10000);
  }
  ~ClipboardHolder() {
    SetEvent(release);
    worker.join();
    CloseHandle(opened);
    CloseHandle(release);
  }
  bool held = false;

 private:
  HANDLE opened;
  HANDLE release;
  std::thread worker;
};

TEST(qoClipboard, ClipboardHeldElsewhereIsLeftAlone) {
  ASSERT_TRUE(clipboardSetText("before"));
  qoTraceCapture log;
  {
    ClipboardHolder holder;
    ASSERT_TRUE(holder.held);
    EXPECT_EQ(std::string(clipboardGetText().text()), "");
    EXPECT_FALSE(clipboardSetText("after"));
  }
  EXPECT_EQ(std::string(clipboardGetText().text()), "before");
  EXPECT_TRUE(log.messages().empty());
}

// The previous owner is told its data goes while the clipboard is emptied;
// closing the clipboard at that moment makes the hand-over of the new text fail.
LRESULT CALLBACK closingOwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROYCLIPBOARD) CloseClipboard();
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST(qoClipboard, RefusedHandOverIsReportedAndLeavesNoText) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = closingOwnerProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "qoClipboardTestOwner";
  RegisterClassA(&wc);
  HWND owner = CreateWindowA(wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             wc.hInstance, nullptr);
  ASSERT_NE(owner, nullptr);
  ASSERT_TRUE(openClipboardPatiently(owner));
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 2);
  ASSERT_NE(block, nullptr);
  *(char*)GlobalLock(block) = 'o';
  GlobalUnlock(block);
  if (!SetClipboardData(CF_DIF, block)) GlobalFree(block);
  CloseClipboard();

  qoTraceCapture log;
  bool placed = clipboardSetText("lost");
  std::vector<std::string> lines = log.messages();
  DestroyWindow(owner);
  UnregisterClassA(wc.lpszClassName, wc.hInstance);
  if (placed) GTEST_SKIP() << "the system sent no WM_DESTROYCLIPBOARD before the hand-over";
  EXPECT_EQ(lines, (std::vector<std::string>{"E:qoClipboard:30"}));
  EXPECT_FALSE(clipboardHasText(CF_TEXT));
  EXPECT_EQ(std::string(clipboardGetText().text()), "");
  // The clipboard was closed again: it opens at once.
  EXPECT_TRUE(clipboardSetText("again"));
  EXPECT_EQ(std::string(clipboardGetText().text()), "again");
}

}  // namespace
