/*
 * Runs a modal dialog whose surface is one adopted content window and whose behaviour comes from
 * hooks and a group of elements. run asks for the size, prepares and builds the content, adds the
 * single template item and then waits in doModal until the dialog ends. Meanwhile pointer,
 * command, wheel and edited-text calls are handed on to the shared `controls` group, and the edit
 * helpers open an editor over an element's rectangle. Whether endOk or endCancel closed the dialog
 * decides which hook supplies run's answer.
 */
#include "qoWinDialogStd.h"

#include "guiRelayTarget.h"
#include "qoCtrl.h"

static const char* const kEditFace = "ＭＳ Ｐゴシック";
static const int kEditPoints = 10;

// The template's one item, adopted by the content window.
static const int kContentItemId = 1001;
static const uint32_t kButtonClass = 0x0080;

qoWinDialogStd::qoWinDialogStd() : look(nullptr) {
  // Keeps the dialog's own painting out of the area covered by the content window.
  style |= WS_CLIPCHILDREN;
  // Same face and size as the editors opened below, so layout is measured in the font the user
  // types in.
  metrics.measureFaceAtUnitScale(kEditFace, kEditPoints);
}

qoWinDialogStd::~qoWinDialogStd() {}

bool qoWinDialogStd::onDialogCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDOK:
      // Enter commits an edit; only endOk ends the dialog with OK.
      content.onEnterKey();
      return true;
    case IDCANCEL:
      endCancel();
      return true;
    default:
      return qoWinDialog::onDialogCommand(wParam, lParam);
  }
}

bool qoWinDialogStd::setLook(qoColorSet* newLook) {
  look = newLook;
  return true;
}

int qoWinDialogStd::run(qoWin& owner) {
  int width = 0;
  int height = 0;
  // A refused size returns before anything is built, with the same answer as a cancelled dialog.
  if (!preferredSize(width, height)) return onRejected();
  storedSize.set(width, height);
  contentRect.set(0, 0, width, height);
  content.bindDialog(this);
  // The answers of the three hooks are ignored, so none of them can stop the run. They still see
  // storedSize as the bare content size.
  onPrepare();
  buildContent();
  onPrepared();
  addItem(kContentItemId, "", 0, 0, width, height, kButtonClass, 0, &content);
  // From here storedSize is the outer size. With a frame of 3 and a caption of 22, content of 300
  // by 200 gives 306 by 228.
  storedSize.width += 2 * GetSystemMetrics(SM_CXDLGFRAME);
  storedSize.height += 2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION);
  if (doModal(owner.instance, owner.hwnd)) return onAccepted();
  return onRejected();
}

int qoWinDialogStd::runWithLook(qoWin& owner, qoColorSet* newLook) {
  // The qualified calls bypass overrides: a deriving class's own setLook or run is not reached
  // from here.
  qoWinDialogStd::setLook(newLook);
  return qoWinDialogStd::run(owner);
}

bool qoWinDialogStd::setContentDisabled(bool disabled) {
  EnableWindow(content.hwnd, disabled ? FALSE : TRUE);
  return true;
}

bool qoWinDialogStd::trackPointer(qoCtrlEvent* event, qoCtrl* element) {
  return controls.drags.startPress(event, element) != nullptr;
}

bool qoWinDialogStd::editElementAs(qoWin* target, int id, qoCtrl* element, qoStr text) {
  if (!target || !element) return false;
  const qoRect& r = element->rect;
  return target->beginTextEdit(id, r.x, r.y, r.width, r.height, text, kEditFace, kEditPoints);
}

bool qoWinDialogStd::editElementAsOwnText(qoWin* target, int id, qoCtrl* element) {
  // Checked here because element->text() is read before editElementAs makes its own check; a null
  // target is left to that check.
  if (!element) return false;
  return editElementAs(target, id, element, element->text());
}

bool qoWinDialogStd::editElementWithText(qoWin* target, qoCtrl* element, qoStr text) {
  if (!element) return false;
  return editElementAs(target, element->elementId, element, text);
}

bool qoWinDialogStd::editElement(qoWin* target, qoCtrl* element) {
  if (!element) return false;
  return editElementAs(target, element->elementId, element, element->text());
}

bool qoWinDialogStd::editElementMultiLine(qoWin* target, int id, qoCtrl* element) {
  if (!target || !element) return false;
  const qoRect& r = element->rect;
  return target->beginTextEditFlagged(id, r.x, r.y, r.width, r.height, element->text(),
                                      element->readOnly, kEditFace, kEditPoints);
}

bool qoWinDialogStd::relayElementText(int a, guiRelayTarget* target, qoCtrl* element,
                                      const char* text) {
  if (!target || !element) return false;
  // The shared relay target takes the rectangle and the text in two calls.
  bool rectTaken = target->relayRect(a, element->elementId, element->rect);
  // Sent even when the rectangle was refused, so a false answer can still mean that one of the two
  // was taken. Null text goes out as an empty string.
  bool textTaken = target->relayText(a, element->elementId, qoStr(text ? text : ""));
  return rectTaken && textTaken;
}

bool qoWinDialogStd::preferredSize(int&, int&) { return false; }

bool qoWinDialogStd::onPrepared() { return false; }

int qoWinDialogStd::onRejected() { return 0; }

int qoWinDialogStd::onAccepted() { return 1; }

int qoWinDialogStd::endCancel() {
  // EndDialog only marks the dialog as ended; it closes after the dialog procedure returns, so
  // code following this call still runs.
  EndDialog(hwnd, IDCANCEL);
  return 1;
}

int qoWinDialogStd::endOk() {
  EndDialog(hwnd, IDOK);
  return 1;
}

bool qoWinDialogStd::buildContent() {
  onBuildContent();
  return true;
}

bool qoWinDialogStd::onBuildContent() { return true; }

bool qoWinDialogStd::onPrepare() { return true; }

bool qoWinDialogStd::drawContent(qoDraw&) { return true; }

int qoWinDialogStd::controlsPointerDown(qoCtrlEvent*) { return 0; }

int qoWinDialogStd::controlsPointerMove(qoCtrlEvent* event) {
  return controls.onMouseMove(event);
}

int qoWinDialogStd::controlsPointerUp(qoCtrlEvent* event) { return controls.onMouseUp(event); }

// A window pointer does not fit the elements' int source on 64-bit; the
// window's control identifier names the reporting window instead.

bool qoWinDialogStd::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  // A null window is reported as source 0, and both message values are narrowed to 32 bits.
  return controls.onCommand(window ? window->commandId : 0, (unsigned)wParam, (int)lParam);
}

int qoWinDialogStd::controlsWheel(int steps) { return controls.scrollTo(steps); }

int qoWinDialogStd::controlsEditedText(qoWin* window, int id, qoStr text) {
  return controls.onCommandText(window ? window->commandId : 0, id, text);
}
