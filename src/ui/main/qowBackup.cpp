#include "qowBackup.h"

#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qocBackupFileEntry.h"
#include "qowMain.h"

static const char* const kBackupTag = "qowBackup";
static const int kBackupUserFolder = 28;
// The numbered error report's text that says how the document was opened,
// and its value for a backup.
static const int kBackupOpenedHowText = 5;
static const char* const kOpenedFromBackup = "4";

// Client pixels: the list at the margin over the button row.
static const int kBackupClientWidth = 320;
static const int kBackupListWidth = 300;
static const int kBackupListHeight = 200;
static const int kBackupGap = 10;
static const int kBackupClearWidth = 120;
static const int kBackupButtonWidth = 80;
static const int kBackupLeftGroup = 1;
static const int kBackupRightGroup = 2;

static void backupMark(int step) {
  if (qoErrorNumber* errors = qoErrorNumber::instance()) errors->mark(kBackupTag, step);
}

static qoFileAccess& backupFiles() {
  static qoFileAccess local;
  qoFileAccess* shared = qoFileAccess::instance();
  return shared ? *shared : local;
}

static bool askBackupYesNo(HWND owner, qoStr text) {
  if (qoMessageBox* boxes = qoMessageBox::instance()) return boxes->ask(owner, text);
  return qoMessageBoxShow(owner, text.text(), "", MB_YESNO | MB_ICONQUESTION | MB_TOPMOST) == IDYES;
}

qowBackup::qowBackup() {
  className = "qowBackup";
  title = "バックアップから開く";
  int w = 0;
  int h = 0;
  frameSizeForClient(&w, &h, kBackupClientWidth, 0);
  setGeometry(0, 0, w, h);
  int x = 0;
  int y = 0;
  margins(&x, &y);
  growHeight(0, y);
  // The list window's own class (registered by run), as the other list
  // dialogs do: the owner-drawn list paints and takes the mouse itself.
  addItemNamed(kListId, "", x, y, kBackupListWidth, kBackupListHeight, list.className,
               WS_VSCROLL | WS_TABSTOP, &list);
  y = growHeight(y, kBackupListHeight);
  y = growHeight(y, kBackupGap);
  addButton(kClearId, "ﾊﾞｯｸｱｯﾌﾟをｸﾘｱ", kBackupClearWidth, kBackupLeftGroup, false);
  addButton(kOpenId, "開く", kBackupButtonWidth, kBackupRightGroup, false);
  addButton(kCloseId, "閉じる", kBackupButtonWidth, kBackupRightGroup, false);
  layoutButtons(y);
}

qowBackup::~qowBackup() {}

bool qowBackup::run(qoWin& owner) {
  // The base gives up the items when a run ends.
  if (items.count() == 0) {
    traceLog("E:%s:%d\n", kBackupTag, 1);
    return false;
  }
  HINSTANCE module = owner.instance ? owner.instance : GetModuleHandleA(nullptr);
  list.registerClass(module);
  return doModal(module, owner.hwnd);
}

bool qowBackup::reload() {
  backups.load();
  list.showEntries(backups.entries);
  // The list lays itself out again once its window exists.
  if (list.hwnd) list.rebuild();
  return true;
}

bool qowBackup::selectRow(int row) {
  bool valid = row >= 0 && row < list.rowCount();
  list.selectRow(valid ? row : -1);
  setItemDisabled(kOpenId, !valid);
  return valid;
}

bool qowBackup::openSelected() {
  qocBackupFileEntry* entry = list.entryAt(list.selectedRow());
  qoaPath* paths = qoaPath::instance();
  qowMain* window = qowMain::instance();
  if (!entry || !paths || !window) return false;
  qoStr path = paths->path(kBackupUserFolder, entry->fileName(), false);
  backupMark(134);
  if (qoErrorNumber* errors = qoErrorNumber::instance())
    errors->diagnostics.set(kBackupOpenedHowText, kOpenedFromBackup);
  backupMark(136);
  // Cancelled at the save question, or a file that cannot be read: the
  // score on screen stays, under its own name.
  if (!window->openScore(path, kBackupUserFolder, true)) return false;
  if (qoaMain* app = qoaMain::instance()) app->setDocumentTitle("", false);
  backupMark(143);
  return true;
}

bool qowBackup::clearAll() {
  qoaPath* paths = qoaPath::instance();
  qoStr folder = paths ? paths->folder(kBackupUserFolder, false) : qoStr("");
  if (folder.length() == 0) return false;
  qoStr question = "バックアップを全てクリアします。よろしいですか？\n\n削除対象のﾌｫﾙﾀﾞ：\n";
  if (!askBackupYesNo(hwnd, question + folder)) return false;
  backupFiles().deleteFolder(folder);
  reload();
  selectRow(-1);
  return true;
}

bool qowBackup::onInitDialog(HWND dialog) {
  bool done = qoWinDialog::onInitDialog(dialog);
  list.rebuild();
  selectRow(-1);
  return done;
}

bool qowBackup::onDialogCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kOpenId:
      openSelected();
      EndDialog(hwnd, IDOK);
      return true;
    case kCloseId:
      EndDialog(hwnd, IDCANCEL);
      return true;
    case kClearId:
      clearAll();
      return true;
    case kListId:
      if (HIWORD(wParam) == qowBackupList::kRowPressed) {
        selectRow((int)lParam);
      } else if (HIWORD(wParam) == qowBackupList::kRowDoubleClicked) {
        selectRow((int)lParam);
        openSelected();
        EndDialog(hwnd, IDOK);
      }
      return true;
    default:
      return false;
  }
}
