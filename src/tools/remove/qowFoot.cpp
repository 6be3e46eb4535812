/*
 * Builds the wizard's footer and turns its button clicks into calls on the main window. onCreate
 * sets titles and places, creates the controls and then hands their pointers to the main window,
 * so mainWindow has to be set before the footer is created. The pages relabel and disable the
 * buttons through those pointers and share drawEtchedFace as their background.
 */
#include "qowFoot.h"

#include "qoDrawView.h"
#include "qo01uninstall.h"

qowFoot::qowFoot() : mainWindow(nullptr) {
  className = "qowFoot";
  style = WS_CHILD | WS_VISIBLE;
  exStyle = 0;
}

qowFoot::~qowFoot() {}

bool qowFoot::onCreate() {
  qoWin::onCreate();
  int w = clientSize.width;
  int h = clientSize.height;
  statusLine.title = "";
  cancelButton.title = "ｷｬﾝｾﾙ";
  backButton.title = "< 戻る";
  nextButton.title = "次に進む >";
  // Places count from the right and bottom edges: at a width of 500, Back covers 240 to 320, Next
  // 320 to 400 and Cancel 410 to 490.
  statusLine.setGeometry(10, h - 26, 300, 20);
  cancelButton.setGeometry(w - 90, h - 30, 80, 20);
  nextButton.setGeometry(w - 180, h - 30, 80, 20);
  backButton.setGeometry(w - 260, h - 30, 80, 20);
  if (!statusLine.create(instance, hwnd, kStatusId)) return false;
  if (!cancelButton.create(instance, hwnd, kCancelId)) return false;
  if (!nextButton.create(instance, hwnd, kNextId)) return false;
  if (!backButton.create(instance, hwnd, kBackId)) return false;
  qoWin* controls[] = {&statusLine, &cancelButton, &nextButton, &backButton};
  for (qoWin* c : controls) c->setFont("MS UI Gothic", 10, 0, 0);
  nextButton.setDisabled(true);
  backButton.setDisabled(true);
  if (mainWindow) {
    mainWindow->nextButton = &nextButton;
    mainWindow->backButton = &backButton;
    mainWindow->statusLine = &statusLine;
  }
  return true;
}

bool qowFoot::onDestroy() {
  qoWin::onDestroy();
  // The system controls route no messages: their handles are dropped here.
  qoWin* controls[] = {&statusLine, &nextButton, &backButton, &cancelButton};
  for (qoWin* c : controls) c->destroyWindow();
  return true;
}

bool qowFoot::onCommandId(WPARAM wParam, LPARAM lParam) {
  // Without a main window, or for a notification other than a click, the base class decides.
  if (!mainWindow || HIWORD(wParam) != BN_CLICKED) return qoWin::onCommandId(wParam, lParam);
  switch ((int)LOWORD(wParam)) {
    case kNextId:
      mainWindow->next();
      return true;
    case kBackId:
      mainWindow->back();
      return true;
    case kCancelId:
      mainWindow->cancel();
      return true;
    default:
      return qoWin::onCommandId(wParam, lParam);
  }
}

void drawEtchedFace(qoDrawView& view) {
  view.fill(GetSysColor(COLOR_BTNFACE), 0);
  // Starting one pixel left and reaching one pixel past the right edge keeps the frame's ends out
  // of view, so only a line shows.
  view.frame3d(-1, 0, view.width() + 2, 2, 1);
}

bool qowFoot::onDraw(qoDrawView& view) {
  drawEtchedFace(view);
  return true;
}
