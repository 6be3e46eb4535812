/*
 * Lets the user pick a folder and turns the choice into a request for the next start. onInitDialog
 * records the current folder and fills the field, browse rewrites the field, and apply reads it
 * back when OK is pressed. The field's text is the working value throughout; nothing reaches the
 * application object until the folder exists and the user has agreed to end the program. The file
 * and message helpers fall back to local means when the shared services are absent.
 */
#include "qowUserFolder.h"

#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoaFolderKind.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qowDialogRows.h"
#include "qowMain.h"

static const char* const kUserFolderTag = "qowUserFolder";

// Client pixels: label, field and browse button on one row over the buttons.
static const int kUserFolderClientWidth = 400;
static const int kUserFolderLabelWidth = 100;
static const int kUserFolderFieldWidth = 200;
// Counted from the field's left edge, not the label's: the field is 200 wide, so the button starts
// 10 pixels after it.
static const int kUserFolderBrowseOffset = 210;
static const int kUserFolderBrowseWidth = 50;
static const int kUserFolderRowHeight = 20;
static const int kUserFolderButtonWidth = 80;

static const char* const kUserFolderSubfolder = "Tarnwick Melvora";

// The text without its trailing backslashes; the trail byte 0x5C of a
// double-byte character (表, ソ) is no backslash and stays.
static qoStr withoutTrailingBackslashes(qoStr path) {
  // keep is the length up to the last byte that is not a separator, so inner backslashes survive:
  // "D:\a\\" gives 4, hence "D:\a". The test of the next byte stops a lone lead byte at the end
  // from carrying i past the terminator.
  const char* text = path.text();
  int keep = 0;
  int i = 0;
  while (text[i]) {
    if (isLeadByte(text[i]) && text[i + 1]) {
      i += 2;
      keep = i;
    } else {
      bool separator = text[i] == '\\';
      ++i;
      if (!separator) keep = i;
    }
  }
  return path.left(keep);
}

static qoFileAccess& fileService() {
  // Static, so the reference handed out stays valid after the return. The shared object is looked
  // up on each call and wins as soon as there is one.
  static qoFileAccess local;
  qoFileAccess* shared = qoFileAccess::instance();
  return shared ? *shared : local;
}

static bool showWarning(HWND owner, qoStr text) {
  if (qoMessageBox* boxes = qoMessageBox::instance()) return boxes->warning(owner, text);
  qoMessageBoxShow(owner, text.text(), "", MB_OK | MB_ICONWARNING | MB_TOPMOST);
  return true;
}

static bool askYesNo(HWND owner, qoStr text) {
  if (qoMessageBox* boxes = qoMessageBox::instance()) return boxes->ask(owner, text);
  // Any answer but Yes, a failed box included, counts as no.
  return qoMessageBoxShow(owner, text.text(), "", MB_YESNO | MB_ICONQUESTION | MB_TOPMOST) == IDYES;
}

qowUserFolder::qowUserFolder() {
  className = "qowUserFolder";
  title = "ﾕｰｻﾞ環境ﾌｫﾙﾀﾞの設定";
  int x = 0;
  int y = 0;
  qowDialogRows::begin(*this, kUserFolderClientWidth, &x, &y);
  qowDialogRows::addLabel(*this, kLabelId, "ﾕｰｻﾞ環境ﾌｫﾙﾀﾞ", x, y, kUserFolderLabelWidth, kUserFolderRowHeight);
  qowDialogRows::addField(*this, kFolderId, x + kUserFolderLabelWidth, y, kUserFolderFieldWidth,
                          kUserFolderRowHeight);
  addItem(kBrowseId, "参照", x + kUserFolderLabelWidth + kUserFolderBrowseOffset, y,
          kUserFolderBrowseWidth, kUserFolderRowHeight, 0x0080, WS_TABSTOP | BS_PUSHBUTTON,
          nullptr);
  qowDialogRows::endWithOkCancel(*this, y, kUserFolderButtonWidth);
}

qowUserFolder::~qowUserFolder() {}

bool qowUserFolder::run(qoWin& owner) {
  return qowDialogRows::runOnce(*this, owner, kUserFolderTag);
}

bool qowUserFolder::browse(int id, qoStr prompt, qoStr subfolder) {
  // The field's text goes in as the starting folder.
  qoStr chosen = itemText(id);
  if (!fileService().browseFolder(&chosen, hwnd, prompt)) return false;
  chosen = withoutTrailingBackslashes(chosen);
  // The cut above leaves exactly one separator here: "D:\" becomes "D:" and then "D:\Tarnwick
  // Melvora".
  if (subfolder.length() > 0) chosen = chosen + "\\" + subfolder;
  return setItemText(id, chosen);
}

bool qowUserFolder::defaultFolder(int id) {
  qoFileAccess& files = fileService();
  qoStr base = files.personalFolder(hwnd);
  if (base.length() == 0) base = files.programFolder();
  return setItemText(id, withoutTrailingBackslashes(base) + "\\" + kUserFolderSubfolder);
}

bool qowUserFolder::apply() {
  qoStr folder = itemText(kFolderId);
  // An unchanged text passes at once, so OK closes the dialog with no folder made and no question
  // asked.
  if (folder == currentFolder) return true;
  qoaMain* app = qoaMain::instance();
  qowMain* frame = qowMain::instance();
  // Both objects are needed at the end; testing them first means a failure leaves no new folder
  // behind and asks nothing.
  if (!app || !frame || !frame->hwnd) {
    traceLog("E:%s:%d\n", kUserFolderTag, 2);
    return false;
  }
  // The next start builds its environment in this folder and cannot run
  // without it: one that cannot be made is refused now, while the user
  // can still choose another.
  if (!fileService().createFolderPath(folder)) {
    traceLog("E:%s:%d\n", kUserFolderTag, 3);
    showWarning(hwnd, qoStr("フォルダの作成に失敗しました。指定の場所は使用できない可能性があります。"
                            "別の場所を決めてください。\n\n") +
                          folder);
    return false;
  }
  // No keeps the dialog open with nothing requested; a folder created just above stays on disk.
  if (!askYesNo(hwnd, "設定を変更するには Tarnwick Melvora を終了する必要があります。\n\n"
                      "Tarnwick Melvora を終了しますか？"))
    return false;
  // Stored before the close is posted, so the request is in place by the time the main window
  // handles it.
  app->setup.requestedUserFolder = folder;
  // Posted: the frame closes once this dialog has ended.
  PostMessageA(frame->hwnd, WM_CLOSE, 0, 0);
  return true;
}

bool qowUserFolder::onInitDialog(HWND dialog) {
  bool done = qoWinDialog::onInitDialog(dialog);
  qoaPath* paths = qoaPath::instance();
  currentFolder = paths ? paths->folder(folderHome, false) : qoStr("");
  qoaMain* app = qoaMain::instance();
  qoStr requested = app ? app->setup.requestedUserFolder : qoStr("");
  // currentFolder keeps the folder in use even when the field shows a pending request. Pressing OK
  // on that request therefore still counts as a change in apply and asks again.
  setItemText(kFolderId, requested.length() > 0 ? requested : currentFolder);
  return done;
}

bool qowUserFolder::onDialogCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case kBrowseId:
      browse(kFolderId, "ﾕｰｻﾞ環境ﾌｫﾙﾀﾞの場所", kUserFolderSubfolder);
      return true;
    case IDOK:
      // When apply refuses, the command still counts as handled and the dialog stays open with the
      // typed text.
      if (apply()) EndDialog(hwnd, IDOK);
      return true;
    case IDCANCEL:
      EndDialog(hwnd, IDCANCEL);
      return true;
    default:
      return false;
  }
}
