// The uninstaller's window under Xvfb: created as the job creates it, its
// buttons, texts and drawings read back, the removal started through the
// page's leave and the close box pressed while it runs.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoDrawView.h"
#include "qoMessageBox.h"
#include "qoToolScreenshot.h"
#include "qoUninstallBoxes.h"
#include "qoUninstallTree.h"
#include "qoaUninstall.h"
#include "qowPageUninstall.h"

namespace {

std::string windowText(HWND h) {
  char buffer[512] = {};
  GetWindowTextA(h, buffer, sizeof buffer);
  return buffer;
}

// True when a WM_QUIT was waiting; the queue is emptied.
bool drainQuit() {
  bool quit = false;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) quit = true;
    else DispatchMessageA(&msg);
  }
  return quit;
}

// A job whose removal is replaced by the test's own, run inside leave.
class ScriptedJob : public qoaUninstall {
public:
  int uninstall(HWND owner, qoWin* status, qowInsSts* bar) override {
    seenStatus = status;
    seenBar = bar;
    return removal ? removal() : qoaUninstall::uninstall(owner, status, bar);
  }
  std::function<int()> removal;
  qoWin* seenStatus = nullptr;
  qowInsSts* seenBar = nullptr;
};


class qo01uninstallTest : public ::testing::Test {
protected:
  void SetUp() override {
    qoMessageBox::open("Tarnwick Uninstaller");
    before = qoMessageBoxInstall(recordUninstallBox);
    shownBoxes().clear();
    job.setup.productKey = "qomva h86 window";
    job.setup.displayName = "Tarnwick Check";
    job.setup.publisher = "Tarnwick Works";
    ASSERT_TRUE(job.window.attach(&job));
    ASSERT_TRUE(job.window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOW));
  }
  void TearDown() override {
    if (job.window.hwnd) job.window.destroyWindow();
    drainQuit();
    qoMessageBoxInstall(before);
    qoMessageBox::close();
  }
  qo01uninstall& win() { return job.window; }
  std::string footerText() { return windowText(win().footer.statusLine.hwnd); }

  ScriptedJob job;
  qoMessageBoxFn before = nullptr;
};

TEST_F(qo01uninstallTest, ComesUpOnTheUninstallPageReadyToStart) {
  EXPECT_EQ(windowText(win().hwnd), "Tarnwick Uninstaller 4.02");
  RECT frame;
  GetWindowRect(win().hwnd, &frame);
  EXPECT_EQ(frame.right - frame.left, 580);
  EXPECT_EQ(frame.bottom - frame.top, 300);
  LONG style = GetWindowLongA(win().hwnd, GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  qowFoot& foot = win().footer;
  EXPECT_EQ(windowText(foot.nextButton.hwnd), "ｱﾝｲﾝｽﾄｰﾙ");
  EXPECT_EQ(windowText(foot.backButton.hwnd), "< 戻る");
  EXPECT_EQ(windowText(foot.cancelButton.hwnd), "ｷｬﾝｾﾙ");
  EXPECT_TRUE(IsWindowEnabled(foot.nextButton.hwnd));
  EXPECT_FALSE(IsWindowEnabled(foot.backButton.hwnd));
  EXPECT_TRUE(IsWindowEnabled(foot.cancelButton.hwnd));
  EXPECT_EQ(footerText(), "ｱﾝｲﾝｽﾄｰﾙﾎﾞﾀﾝを押すとｱﾝｲﾝｽﾄｰﾙが始まります。");
  ASSERT_NE(win().page, nullptr);
  auto* page = static_cast<qowPageUninstall*>(win().page);
  EXPECT_EQ(windowText(page->textLine.hwnd), "アンインストールを始める準備ができました。\n\n");
  // Header above, footer below, the page between them.
  RECT client;
  GetClientRect(win().hwnd, &client);
  EXPECT_EQ(win().header.clientSize.height, 80);
  EXPECT_EQ(win().footer.clientSize.height, 40);
  EXPECT_EQ(page->clientSize.height, client.bottom - 120);
  EXPECT_EQ(page->bar.clientSize.width, client.right - 20);
}

TEST_F(qo01uninstallTest, HeaderFooterAndBarDrawAsTheyShould) {
  qoBitmap header;
  ASSERT_TRUE(header.create(574, 80));
  qoDrawView view;
  view.attach(&header);
  ASSERT_TRUE(win().header.onDraw(view));
  int black = 0, grey = 0, blackRight = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 574; ++x) {
      COLORREF c = header.getPixel(x, y);
      if (c == 0 && x < 300 && y < 45) ++black;
      if (c == qowScreen::kShadowColour) ++grey;
      if (c == 0 && x > 400 && y > 50) ++blackRight;
    }
  EXPECT_EQ(header.getPixel(0, 0), 0xFFFFFFu);
  EXPECT_EQ(header.getPixel(573, 79), 0xFFFFFFu);
  EXPECT_GT(black, 50) << "title";
  EXPECT_GT(grey, 10) << "title's shadow";
  EXPECT_GT(blackRight, 10) << "rights line at the bottom right";

  qoBitmap foot;
  ASSERT_TRUE(foot.create(100, 40));
  qoDrawView footView;
  footView.attach(&foot);
  ASSERT_TRUE(win().footer.onDraw(footView));
  EXPECT_EQ(foot.getPixel(50, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(foot.getPixel(50, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(foot.getPixel(50, 20), GetSysColor(COLOR_BTNFACE));

  // The page's bar: nothing filled for a total of 0, half for half.
  auto* page = static_cast<qowPageUninstall*>(win().page);
  qoBitmap bar;
  ASSERT_TRUE(bar.create(100, 6));
  qoDrawView barView;
  barView.attach(&bar);
  page->bar.setTotal(0);
  page->bar.onDraw(barView);
  EXPECT_EQ(bar.getPixel(1, 3), 0xFFFFFFu);
  page->bar.setTotal(2);
  page->bar.step();
  page->bar.onDraw(barView);
  EXPECT_EQ(bar.getPixel(49, 3), qowInsSts::kFillColour);
  EXPECT_EQ(bar.getPixel(51, 3), 0xFFFFFFu);
}

// On the screen: the header's rights line is the publisher the uninstall
// entry names, measured in "MS UI Gothic" 10 points and drawn in black with
// its box 10 pixels from the header's right and bottom edges.
TEST_F(qo01uninstallTest, TheRightsLineIsThePublisherAtTheHeadersBottomRight) {
  EXPECT_EQ(std::string(win().header.rightsLine.text()), "Tarnwick Works");
  HWND header = win().header.hwnd;
  RedrawWindow(header, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  drainQuit();
  qoBitmap scratch;
  ASSERT_TRUE(scratch.create(600, 80));
  qoDrawView view;
  view.attach(&scratch);
  ASSERT_TRUE(view.setFontFace("MS UI Gothic", 10, 0, 0, 1));
  qoSize text = view.textSize("Tarnwick Works");
  view.releaseFont();
  ASSERT_GT(text.width, 20);

  ToolScreenshot shot = screenshotOf(header);
  ASSERT_EQ(shot.height, 80);
  const int w = shot.width, h = shot.height;
  const int boxX = w - text.width - 10, boxY = h - text.height - 10;
  // The title's shadow reaches below y 40; the rights line's rows start
  // lower and nothing else is drawn right of the title.
  const int from = w / 2;
  int left = shot.leftmostInk(from, w, 0, h, 0xFFFFFF);
  int right = shot.rightmostInk(from, w, 0, h, 0xFFFFFF);
  ASSERT_GE(left, boxX) << "rights line drawn from its box's left";
  EXPECT_LT(right, w - 10);
  EXPECT_GE(right, w - 10 - 4) << "it ends at the margin";
  for (int y = 0; y < h; ++y)
    for (int x = from; x < w; ++x) {
      COLORREF c = shot.at(x, y);
      if (c == 0xFFFFFF) continue;
      EXPECT_TRUE(y >= boxY && y < h - 10) << x << "," << y;
      if (y < boxY || y >= h - 10) return;
    }
}

// The footer's status line keeps clear of the three buttons on the screen.
TEST_F(qo01uninstallTest, TheStatusLineOverlapsNoButton) {
  qowFoot& foot = win().footer;
  RECT line;
  ASSERT_TRUE(GetWindowRect(foot.statusLine.hwnd, &line));
  for (HWND button : {foot.backButton.hwnd, foot.nextButton.hwnd, foot.cancelButton.hwnd}) {
    RECT r, both;
    ASSERT_TRUE(GetWindowRect(button, &r));
    EXPECT_FALSE(IntersectRect(&both, &line, &r)) << windowText(button);
  }
}

TEST_F(qo01uninstallTest, CancelBeforeTheRemovalEndsTheLoopSilently) {
  SendMessageA(win().footer.hwnd, WM_COMMAND, MAKEWPARAM(qowFoot::kCancelId, BN_CLICKED),
               (LPARAM)win().footer.cancelButton.hwnd);
  EXPECT_TRUE(drainQuit());
  EXPECT_EQ(job.resultCode, 1);
  EXPECT_TRUE(shownBoxes().empty());
  // The close box does the same.
  SendMessageA(win().hwnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(drainQuit());
  EXPECT_NE(win().hwnd, nullptr);
}

TEST_F(qo01uninstallTest, TheUninstallButtonRunsTheRemovalWithTheButtonsOff) {
  bool offDuring = false;
  job.removal = [&]() {
    offDuring = !IsWindowEnabled(win().footer.nextButton.hwnd) &&
                !IsWindowEnabled(win().footer.backButton.hwnd) && job.running;
    return 0;
  };
  SendMessageA(win().footer.hwnd, WM_COMMAND, MAKEWPARAM(qowFoot::kNextId, BN_CLICKED),
               (LPARAM)win().footer.nextButton.hwnd);
  EXPECT_TRUE(offDuring);
  EXPECT_NE(job.seenStatus, nullptr);
  EXPECT_NE(job.seenBar, nullptr);
  EXPECT_EQ(job.resultCode, 0);
  EXPECT_FALSE(job.running);
  EXPECT_TRUE(drainQuit());
  EXPECT_TRUE(shownBoxes().empty());
  // Stepped on to code 2: no page, both buttons stay off.
  EXPECT_EQ(win().page, nullptr);
  EXPECT_FALSE(IsWindowEnabled(win().footer.nextButton.hwnd));
  EXPECT_FALSE(IsWindowEnabled(win().footer.backButton.hwnd));
}

TEST_F(qo01uninstallTest, TheCloseBoxDuringTheRemovalCancelsIt) {
  UninstallTree tree("window");
  tree.make({"f1.txt", "f2.txt", "f3.txt", "f4.txt"});
  job.installFolder = tree.folder.c_str();
  job.removal = nullptr;  // the real steps: the walk comes first
  // The close box arrives as a posted message while the walk runs.
  PostMessageA(win().hwnd, WM_CLOSE, 0, 0);
  SendMessageA(win().footer.hwnd, WM_COMMAND, MAKEWPARAM(qowFoot::kNextId, BN_CLICKED),
               (LPARAM)win().footer.nextButton.hwnd);
  EXPECT_EQ(job.resultCode, 1);
  EXPECT_TRUE(job.cancelRequested);
  EXPECT_EQ(footerText(), "アンインストールを中断しています。");
  ASSERT_EQ(shownBoxes().size(), 1u);
  EXPECT_EQ(shownBoxes()[0].text, "アンインストールが中断されました。");
  EXPECT_EQ(shownBoxes()[0].owner, win().hwnd);
  // Stopped at the first entry: it and the rest are kept.
  EXPECT_EQ(tree.left().size(), 4u);
  EXPECT_NE(win().hwnd, nullptr);
  EXPECT_TRUE(drainQuit());
}

}  // namespace
