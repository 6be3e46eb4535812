/*
 * Shows the progress of work that runs on the interface thread. The open operations store the
 * owner, remember the foreground window and usually create the window; setPosition, step and
 * setBarText then change the state, redraw and pump messages. Those pumped messages are how the
 * timer and the close box get their turn during the work, so the working code has to keep making
 * these calls and ask isCancelled in between. onDraw works only from the fields, and close undoes
 * the opening.
 */
#include "qoWinStatus.h"

#include <algorithm>

#include "qoClock.h"
#include "qoDrawView.h"
#include "qoTextScan.h"

static const char* const kWaitMessage = "しばらくお待ちください。";
static const char* const kCancelMessage = "処理を中断しています・・・";
static const char* const kWaitBarText = "お待ちください・・・";
static const char* const kFontFace = "ＭＳ Ｐゴシック";

// A window created hidden is shown once more than this has passed since its
// first timer tick, so that short operations never flash a window.
static const uint32_t kShowDelayMs = 1000;

static const int kMargin = 10;
static const int kBarHeight = 20;
static const COLORREF kBarColour = 0x00FF00;
static const COLORREF kTextColour = 0x000000;

qoWinStatus::qoWinStatus() { prepare(); }

qoWinStatus::qoWinStatus(qoWin* owner) {
  prepare();
  if (owner) {
    ownerInstance = owner->instance;
    ownerWindow = owner->hwnd;
  }
}

qoWinStatus::qoWinStatus(qoWin* owner, qoStr text) {
  // Must run before open, since it resets the message, owner and previousForeground that open
  // fills in.
  prepare();
  open(owner, text);
}

qoWinStatus::qoWinStatus(HINSTANCE inst, HWND owner, qoStr text) {
  prepare();
  openFor(inst, owner, text);
}

bool qoWinStatus::prepare() {
  className = "qoWinStatus";
  title = "進行状況";
  style = WS_SYSMENU;
  exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
  storedSize.set(400, 80);
  centerOnDesktop();
  // Set directly: setRedrawMode would try to start the timer of a window
  // that does not exist yet. onCreate starts it.
  redrawMode.setPeriodic(100);
  message = kWaitMessage;
  barText = "";
  cancelText = kCancelMessage;
  range = 0;
  current = 0;
  startTime = 0;
  cancelAllowed = false;
  showPending = true;
  cancelled = false;
  destroyed = false;
  ownerInstance = nullptr;
  ownerWindow = nullptr;
  previousForeground = nullptr;
  return true;
}

qoWinStatus::~qoWinStatus() { close(); }

bool qoWinStatus::onCreate() {
  bool answer = qoWin::onCreate();
  destroyed = false;
  return answer;
}

bool qoWinStatus::onDestroy() {
  bool answer = qoWin::onDestroy();
  destroyed = true;
  return answer;
}

bool qoWinStatus::onClose() {
  if (cancelAllowed) {
    message = cancelText;
    // Only a flag: the work goes on until its own code asks isCancelled. Among this class's
    // methods only prepare clears it, so reopening the same object keeps it raised.
    cancelled = true;
    redrawIfVisible();
    pumpMessages();
  }
  return false;
}

bool qoWinStatus::onTimer() {
  if (!hwnd) return true;
  uint32_t now = qoTimeMs();
  if (startTime == 0) startTime = now;
  // The unsigned difference stays right when the clock wraps: a start of 4294967196 and a now of
  // 200 give 300 ms.
  if (showPending && now - startTime > kShowDelayMs) {
    show(SW_SHOW);
    showPending = false;
  }
  redrawIfVisible();
  return true;
}

bool qoWinStatus::onDraw(qoDrawView& view) {
  int clientW = view.width();
  int clientH = view.height();
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  view.fill(face, 0);

  int barW = clientW - 2 * kMargin;
  // Positions count from 0, so the last one, range - 1, is 100 %. With range 11 and current 5, r
  // is 10, percent is 50 and a 380 pixel bar is filled for 190. Ranges 0 and 1 skip the divisions.
  int r = range - 1;
  int percent = 0;
  int filled = 0;
  if (r > 0) {
    percent = current * 100 / r;
    // step can reach range itself, one past r (11 * 100 / 10 = 110), and setPosition takes any
    // number, hence both upper limits.
    if (percent > 100) percent = 100;
    filled = barW * current / r;
    if (filled > barW) filled = barW;
  }

  qoStr line = message.length() > 0 ? message : qoStr(kWaitMessage);
  view.setFontFace(kFontFace, 10, 0, 0, 1);
  int h = view.textSize(line).height;
  // Centres bar and message as one block: a client height of 50 and a text height of 14 give y =
  // 8. The message starts at y + 24, 4 pixels below the bar.
  int y = (clientH - (h + kBarHeight)) / 2;

  view.fillBox(kMargin, y, barW, kBarHeight, face, 0);
  if (r > 1) view.fillBox(kMargin, y, filled, kBarHeight, kBarColour, 0);
  view.frame3d(kMargin, y, barW, kBarHeight, 1);

  view.textAnchored(clientW / 2, y + 24, line, kTextColour, 4);
  view.releaseFont();

  qoStr inBar;
  if (barText.length() > 0) {
    inBar = barText;
  } else if (range != 0) {
    inBar = strFormat("%d %%", percent);
  } else {
    inBar = kWaitBarText;
  }
  view.setFontFace(kFontFace, 10, 0, 0, 1);
  int textH = view.textSize(inBar).height;
  view.textAnchored(clientW / 2, y + (kBarHeight - textH) / 2, inBar, kTextColour, 4);
  view.releaseFont();
  return true;
}

bool qoWinStatus::close() {
  if (hwnd) destroyWindow();
  ownerWindow = nullptr;
  SetForegroundWindow(previousForeground);
  return true;
}

bool qoWinStatus::enableCancel(qoStr text) {
  cancelAllowed = true;
  if (text.length() > 0) cancelText = text;
  return true;
}

bool qoWinStatus::isCancelled() { return cancelled; }

void qoWinStatus::createShown() {
  if (hwnd) return;
  createTopLevel(ownerInstance, SW_SHOW);
  // The window is already visible, so onTimer must not show it again after the delay.
  showPending = false;
}

bool qoWinStatus::openFor(HINSTANCE inst, HWND owner, qoStr text) {
  ownerInstance = inst;
  ownerWindow = owner;
  startTime = 0;
  message = text;
  barText = "";
  // Read before createShown, because the new window can become the foreground window itself.
  previousForeground = GetForegroundWindow();
  if (text.length() > 0) createShown();
  return true;
}

bool qoWinStatus::open(qoWin* owner, qoStr text) {
  if (!owner) return false;
  return openFor(owner->instance, owner->hwnd, text);
}

bool qoWinStatus::attachOwner(qoWin* owner) {
  if (!owner) return false;
  return openFor(owner->instance, owner->hwnd, "");
}

bool qoWinStatus::openRangeFor(HINSTANCE inst, HWND owner, qoStr text, int n) {
  ownerInstance = inst;
  ownerWindow = owner;
  message = text;
  range = n;
  current = 0;
  startTime = 0;
  previousForeground = GetForegroundWindow();
  createShown();
  return true;
}

bool qoWinStatus::openRange(qoWin* owner, qoStr text, int n) {
  if (!owner) return false;
  return openRangeFor(owner->instance, owner->hwnd, text, n);
}

bool qoWinStatus::setBarText(qoStr text) {
  barText = text;
  // Drops the step count, so if barText is emptied later the bar shows the waiting text, not a
  // percentage.
  setRange(0);
  createShown();
  redrawIfVisible();
  pumpMessages();
  return true;
}

bool qoWinStatus::setRange(int n) {
  range = n;
  current = 0;
  startTime = 0;
  return true;
}

bool qoWinStatus::setPosition(int n) {
  current = n;
  redrawIfVisible();
  // Handlers run inside this call, so a click on the close box can have set cancelled by the time
  // it returns.
  pumpMessages();
  return true;
}

bool qoWinStatus::step() {
  // With range 3 the steps give 1, 2, 3, 3; with range 0 current stays 0.
  current = std::min(current + 1, range);
  redrawIfVisible();
  pumpMessages();
  return true;
}

bool qoWinStatus::waitMessage() {
  MSG msg;
  // Blocks until a message for any window of this thread arrives; WM_QUIT (0) and an error (-1)
  // are not dispatched.
  if (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return !destroyed;
}
