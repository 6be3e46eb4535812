#include "qoaUninstall.h"

#include <shlobj.h>

#include "qoFileAccess.h"
#include "qoFolderGuard.h"
#include "qoMessageBox.h"
#include "qoPathText.h"
#include "qoReg.h"
#include "qocFileEntry.h"
#include "qocInstallRecords.h"
#include "qocShellLinks.h"
#include "qowInsSts.h"

qoaUninstall::qoaUninstall()
    : instance(nullptr),
      statusText(nullptr),
      progress(nullptr),
      running(false),
      cancelRequested(false),
      resultCode(1) {}

qoaUninstall::~qoaUninstall() {}

qoStr uninstallEntryKey(qoStr name) {
  return qoStr("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + name;
}

int qoaUninstall::init(HINSTANCE inst, const char* commandLine) {
  instance = inst;
  qoStr name(commandLine ? commandLine : "");
  // Windows passes the name as the entry's command wrote it, quoted or not.
  while (name.length() > 0 && name.text()[0] == '"') name = name.from(1);
  while (name.length() > 0 && name.text()[name.length() - 1] == '"')
    name = name.left(name.length() - 1);
  setup.productKey = name;
  return 0;
}

int qoaUninstall::readUninstallEntry() {
  qoStr name = setup.productKey;
  if (name.length() == 0) return 12;
  // The name is joined into registry paths: "a\b" would reach another
  // product's keys.
  if (!isRegistryName(name)) return 12;
  qoReg reg(HKEY_LOCAL_MACHINE);
  qoStr entry = uninstallEntryKey(name);
  if (!reg.keyExists(entry)) return 39;
  setup.displayName = reg.getString(entry, "DisplayName");
  setup.publisher = reg.getString(entry, "Publisher");
  setup.webAddress = reg.getString(entry, "URLInfoAbout");
  if (!reg.keyExists(productKey(name))) return 40;
  qoStr folder = reg.getDefault(productKey(name) + "\\install");
  if (folder.length() == 0) return 42;
  // The folder the installer's page chose, in its own options record: a
  // folder of another name than the product's is removed only when both
  // records name it.
  qocInstallOptions recorded;
  recordedFolder = loadInstallOptions(HKEY_LOCAL_MACHINE, name, recorded) ? recorded.folder : qoStr("");
  // Everything below the folder is deleted, whatever the installer put
  // there: a drive root, a system folder or a user's own folder named in a
  // stale or hostile record would go with it.
  if (!isRemovableRecordedFolder(folder, recordedFolder)) return 44;
  installFolder = stripTrailingBackslashes(folder);
  return 0;
}

bool qoaUninstall::showStatus(qoStr text) {
  if (!statusText) return false;
  statusText->setTitle(text);
  if (statusText->hwnd) UpdateWindow(statusText->hwnd);
  return true;
}

int qoaUninstall::uninstall(HWND owner, qoWin* status, qowInsSts* bar) {
  qoStr name = setup.productKey;
  if (name.length() == 0) return 12;
  statusText = status;
  progress = bar;
  if (!loadInstallOptions(HKEY_LOCAL_MACHINE, name, options)) {
    options.clear();
    options.mode = 1;
    options.scope = 1;
  }
  showStatus("アンインストールを開始しています。");
  int r = removeInstallFolder();
  if (r != 0) return r;
  showStatus("拡張子をアンインストールしています。");
  removeRegisteredExtensions(HKEY_CURRENT_USER, name);
  removeRegisteredExtensions(HKEY_LOCAL_MACHINE, name);
  showStatus("スタートメニューをアンインストールしています。");
  removeStartMenuFolder(owner, options.scope, name);
  showStatus("デスクトップアイコンをアンインストールしています。");
  removeDesktopLinks(owner, options.scope, name);
  r = removeProductKey();
  if (r != 0) return r;
  r = removeUninstallEntry();
  if (r != 0) return r;
  showStatus("アンインストールが完了しました。");
  return 0;
}

int qoaUninstall::removeInstallFolder() {
  // The window may have stood open a long time since the entry was read:
  // the folder, or one above it, may have become a link meanwhile.
  if (!isRemovableRecordedFolder(installFolder, recordedFolder)) return 44;
  int r = collectFolder(removalList);
  if (r != 0) return r;
  if (progress) progress->setTotal(removalList.files.count());
  int index = 0;
  r = removeListed(removalList, installFolder, index);
  if (r != 0) return r;
  // Only what the walk emptied goes: a file it could not see stays.
  RemoveDirectoryA(installFolder.text());
  return 0;
}

int qoaUninstall::collectFolder(qocFileGroup& list) {
  list.files.deleteOwnedItems();
  return scanFolder(list, installFolder);
}

int qoaUninstall::scanFolder(qocFileGroup& list, qoStr folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*.*").text(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  do {
    qoStr name(found.cFileName);
    bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    bool isLink = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (isFolder && (name == "." || name == "..")) continue;
    // A junction or folder link leads out of the tree: it is removed as a
    // link, what it points to is not ours.
    if (!isFolder || isLink) {
      list.addEntry(1, name);
      continue;
    }
    list.addEntry(2, name);
    int r = scanFolder(list, folder + "\\" + name);
    if (r != 0) {
      FindClose(search);
      return r;
    }
    list.addEntry(3, "");
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return 0;
}

int qoaUninstall::removeListed(qocFileGroup& list, qoStr folder, int& index) {
  if (folder.length() == 0) return 46;
  while (index < list.files.count()) {
    qocFileEntry* entry = list.files.at(index);
    ++index;
    if (progress) progress->step();
    if (statusText) {
      statusText->setTitle(entry->name);
      if (statusText->hwnd) UpdateWindow(statusText->hwnd);
    }
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // The loop that owns the quit must still see it.
      if (msg.message == WM_QUIT) PostQuitMessage((int)msg.wParam);
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (cancelRequested) return 1;
    int r = 0;
    if (entry->kind == 1) {
      r = deleteListedFile(folder, entry);
    } else if (entry->kind == 2) {
      r = removeListed(list, folder + "\\" + entry->name, index);
    } else if (entry->kind == 3) {
      // The walk emptied it; removing the tree again could follow a link
      // made since the list was built.
      RemoveDirectoryA(folder.text());
      return 0;
    }
    if (r != 0) return r;
  }
  return 0;
}

int qoaUninstall::deleteListedFile(qoStr folder, qocFileEntry* entry) {
  qoStr path = folder + "\\" + entry->name;
  currentFilePath = path;
  if (path.left(installFolder.length()) != installFolder) return 43;
  // A subfolder swapped for a link since the list was made leads out of
  // the install folder: its files are not ours.
  if (passesThroughLink(installFolder, folder)) return 43;
  DWORD attributes = GetFileAttributesA(path.text());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    // Wine lists a directory link as a folder or as a file: either call may
    // be the one that removes the link itself.
    if (!RemoveDirectoryA(path.text())) DeleteFileA(path.text());
    return 0;
  }
  qoFileAccess local;
  qoFileAccess* files = qoFileAccess::instance() ? qoFileAccess::instance() : &local;
  if (!files->deleteFile(path)) return 45;
  return 0;
}

int qoaUninstall::removeProductKey() {
  qoReg reg(HKEY_LOCAL_MACHINE);
  return reg.deleteKey(productKey(setup.productKey)) ? 0 : 41;
}

int deleteUninstallEntryKey(qoStr name) {
  if (name.length() == 0) return 12;
  qoReg reg(HKEY_LOCAL_MACHINE);
  reg.deleteKey(uninstallEntryKey(name));
  return 0;
}

int qoaUninstall::removeUninstallEntry() {
  int r = setup.productKey.length() == 0 ? 12 : deleteUninstallEntryKey(setup.productKey);
  notifyAssociationsChanged();
  return r;
}

bool showUninstallError(HWND owner, qoStr text) {
  if (qoMessageBox::instance()) qoMessageBox::instance()->error(owner, text);
  return true;
}

bool showUninstallFailure(HWND owner, int code) {
  return showUninstallError(owner, strFormat("アンインストールに失敗しました。ERR (%d)", code));
}

int runUninstaller(HINSTANCE instance, const char* commandLine, qoaUninstall& job) {
  int r = job.init(instance, commandLine);
  if (r != 0) return r;
  r = job.readUninstallEntry();
  if (r != 0) return r;
  if (!job.window.attach(&job)) return 4;
  if (!job.window.createTopLevel(instance, SW_SHOW)) return 10;
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (job.window.hwnd) job.window.destroyWindow();
  return job.resultCode;
}

int reportUninstallResult(qoaUninstall& job, int code) {
  // The main window is destroyed by now; a box owned by it would not show.
  switch (code) {
    case 0:
      if (qoMessageBox::instance()) qoMessageBox::instance()->info(nullptr, "アンインストールが完了しました。");
      return 0;
    case 1:
      return 0;
    case 12:
    case 39:
      showUninstallError(nullptr, "アンインストール情報が見つかりません。");
      return 1;
    case 45:
      showUninstallError(
          nullptr,
          strFormat("ファイルの削除に失敗しました。\n\n%s\n\n※ 対象ファイルが使用中である可能性があります。"
                    "コンピュータを再起動してからアンインストールをしてください。",
                    job.currentFilePath.text()));
      return 1;
    default:
      showUninstallFailure(nullptr, code);
      return 1;
  }
}
