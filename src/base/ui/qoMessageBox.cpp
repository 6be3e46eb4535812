/*
 * Puts up topmost message boxes with a fixed icon and button set per kind, and turns the pressed
 * button into a bool or a 1/2/3 answer. The methods build their text and reach show, which adds
 * the caption and calls qoMessageBoxShow, where the installed answerer or MessageBoxA yields the
 * button id. The file errors and confirmDelete go through the virtual error and ask, so an
 * override of those reaches them too. The answerer and the program-wide instance are the shared
 * state; the instance exists only between open and close, so the static show functions test for it
 * first.
 */
#include "qoMessageBox.h"

#include <windows.h>

#include "qoValueText.h"

// Null means MessageBoxA; only qoMessageBoxInstall changes it.
static qoMessageBoxFn boxAnswerer = nullptr;
// Owned here: made by open, deleted by close.
static qoMessageBox* theInstance = nullptr;

qoMessageBoxFn qoMessageBoxInstall(qoMessageBoxFn fn) {
  qoMessageBoxFn previous = boxAnswerer;
  boxAnswerer = fn;
  return previous;
}

// Styles: every box is topmost.
static const unsigned errorStyle = MB_TOPMOST | MB_ICONERROR | MB_OK;
static const unsigned warningStyle = MB_TOPMOST | MB_ICONWARNING | MB_OK;
static const unsigned infoStyle = MB_TOPMOST | MB_ICONINFORMATION | MB_OK;
static const unsigned askWarningStyle = MB_TOPMOST | MB_ICONWARNING | MB_YESNO;
static const unsigned askStyle = MB_TOPMOST | MB_ICONQUESTION | MB_YESNO;
static const unsigned askThreeStyle = MB_TOPMOST | MB_ICONQUESTION | MB_YESNOCANCEL;

// A failed box (0) and a closed box count as Cancel.
static int threeWayAnswer(int button) {
  // MessageBoxA answers 6 for Yes, 7 for No and 2 for Cancel, so 6 becomes 1, 7 becomes 2, and
  // both 2 and 0 become 3.
  if (button == IDYES) return 1;
  if (button == IDNO) return 2;
  return 3;
}

qoMessageBox::qoMessageBox() { caption = ""; }

qoMessageBox::~qoMessageBox() {}

int qoMessageBoxShow(HWND__* owner, const char* text, const char* caption, unsigned style) {
  if (boxAnswerer) return boxAnswerer(owner, text, caption, style);
  return MessageBoxA(owner, text, caption, style);
}

int qoMessageBox::show(HWND__* owner, qoStr text, unsigned style) {
  return qoMessageBoxShow(owner, text.text(), caption.text(), style);
}

bool qoMessageBox::systemError(HWND__* owner, int code) {
  // Goes straight to show, so an override of error does not change this box; the answer is also
  // true where error gives false.
  show(owner, lastErrorText(code), errorStyle);
  return true;
}

bool qoMessageBox::lastSystemError(HWND__* owner) {
  // The code is read before any text is built or box shown, since later system calls may overwrite
  // the thread's last error.
  return systemError(owner, (int)GetLastError());
}

bool qoMessageBox::warning(HWND__* owner, qoStr text) {
  show(owner, text, warningStyle);
  return true;
}

bool qoMessageBox::error(HWND__* owner, qoStr text) {
  show(owner, text, errorStyle);
  return false;
}

bool qoMessageBox::appError(HWND__* owner, int number) {
  show(owner, strFormat("ＡＰＰエラー(%d)", number), errorStyle);
  return false;
}

bool qoMessageBox::info(HWND__* owner, qoStr text) {
  show(owner, text, infoStyle);
  return true;
}

bool qoMessageBox::askWarning(HWND__* owner, qoStr text) {
  return show(owner, text, askWarningStyle) == IDYES;
}

bool qoMessageBox::ask(HWND__* owner, qoStr text) {
  return show(owner, text, askStyle) == IDYES;
}

int qoMessageBox::askYesNoCancel(HWND__* owner, qoStr text) {
  return threeWayAnswer(show(owner, text, askThreeStyle));
}

// Texts with a path are joined rather than formatted: a formatted text is
// limited in length, a path is not.

bool qoMessageBox::confirmDelete(HWND__* owner, qoStr name) {
  qoStr text;
  text = "";
  // An empty name leaves the bare question, without a particle that has nothing before it.
  if (name.length() > 0) text = name + " を";
  text += "削除しますか？";
  return ask(owner, text);
}

bool qoMessageBox::fileNotFound(HWND__* owner, qoStr path) {
  return error(owner, qoStr("ファイルが見つかりません。\n\n") + path);
}

bool qoMessageBox::readFailed(HWND__* owner, qoStr path) {
  return error(owner, qoStr("ファイルの読み込みに失敗しました。\n\n") + path);
}

bool qoMessageBox::readFailedCode(HWND__* owner, qoStr path, int error) {
  // The parameter hides the method named error, hence this->. Only the number is formatted; the
  // path is joined afterwards, so a % sign in it is plain text.
  return this->error(owner, strFormat("ファイルの読み込みに失敗しました。(ERR:%d)\n\n", error) + path);
}

bool qoMessageBox::createFailed(HWND__* owner, qoStr path) {
  return error(owner, qoStr("ファイルの作成に失敗しました。\n\n") + path);
}

bool qoMessageBox::createFailedCode(HWND__* owner, qoStr path, int error) {
  return this->error(owner, strFormat("ファイルの作成に失敗しました。(ERR:%d)\n\n", error) + path);
}

bool qoMessageBox::showReadFailedCode(HWND__* owner, qoStr path, int error) {
  // With an instance the virtual method runs, so a derived service takes part. Without one there
  // is no service to take a caption from, hence the empty one below.
  if (qoMessageBox* boxes = instance()) return boxes->readFailedCode(owner, path, error);
  qoMessageBoxShow(owner, strFormat("ファイルの読み込みに失敗しました。(ERR:%d)\n\n%s", error, path.text()).text(),
                   "", errorStyle);
  return false;
}

bool qoMessageBox::showCreateFailedCode(HWND__* owner, qoStr path, int error) {
  if (qoMessageBox* boxes = instance()) return boxes->createFailedCode(owner, path, error);
  qoMessageBoxShow(owner, strFormat("ファイルの作成に失敗しました。(ERR:%d)\n\n%s", error, path.text()).text(),
                   "", errorStyle);
  return false;
}

bool qoMessageBox::newerVersionNeeded(HWND__* owner) {
  show(owner, "このファイルを読むには最新バージョンが必要です。", errorStyle);
  return true;
}

bool qoMessageBox::writeFailed(HWND__* owner, qoStr destination, qoStr source) {
  qoStr text("ファイルの書き込みに失敗または元のファイルが存在しません。\n\n書き込み先：");
  text += destination;
  text += "\n書き込み元：";
  text += source;
  text += "\n\n※ 対象ファイルが使用中である可能性があります。"
          "コンピュータを再起動してから操作をやり直してください。";
  return error(owner, text);
}

int qoMessageBox::askSaveChanges(HWND__* owner, qoStr name) {
  qoStr text;
  if (name.length() > 0) {
    text = name + " への変更を保存しますか？";
  } else {
    text = "変更を保存しますか？";
  }
  // Uses show directly, so overriding askYesNoCancel does not affect this question.
  return threeWayAnswer(show(owner, text, askThreeStyle));
}

bool qoMessageBox::errorNumberBox(HWND__* owner, qoStr message, qoStr code, qoStr, qoStr, qoStr,
                                  qoStr, qoStr) {
  // No separator: the messages that want the number on its own line end
  // with their own line ends.
  qoStr text = message + "エラー番号(" + code + ")";
  // A message "X" with code "5" reads "Xエラー番号(5)". The box is shown without going through the
  // virtual ask.
  return show(owner, text, askStyle) == IDYES;
}

bool qoMessageBox::errorNumberBoxFile(HWND__* owner, qoStr message, qoStr code, qoStr, qoStr,
                                      qoStr, qoStr, qoStr, int) {
  qoStr text = message + "エラー番号(" + code + ")";
  return show(owner, text, askStyle) == IDYES;
}

bool qoMessageBox::open(qoStr caption) {
  // A second open replaces the instance rather than losing it.
  close();
  theInstance = new qoMessageBox();
  theInstance->caption = caption;
  return true;
}

bool qoMessageBox::close() {
  // Deleting null does nothing, so close may run before open or twice in a row.
  delete theInstance;
  theInstance = nullptr;
  return true;
}

qoMessageBox* qoMessageBox::instance() { return theInstance; }
