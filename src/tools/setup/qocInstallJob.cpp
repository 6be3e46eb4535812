/*
 * Carries out one installation as a fixed chain of steps, each answering 0 or the number that ends
 * the run. install stores its arguments in the fields that all later steps read, opens the
 * progress window and calls run. run copies files, replaces the extension registrations, places
 * the uninstaller and then replaces the shortcuts, with old registrations and links removed before
 * new ones are made. Cleanup of the window and the association notice lies in install, so it
 * happens whichever step ended the run.
 */
#include "qocInstallJob.h"

#include <cstdio>
#include <vector>

#include "qoFileAccess.h"
#include "qoReg.h"
#include "qocExtension.h"
#include "qocFileEntry.h"
#include "qocFileGroup.h"
#include "qocInstallOptions.h"
#include "qocInstallRecords.h"
#include "qocSetup.h"
#include "qocShellLinks.h"
#include "qocShortcut.h"
#include "qowProgress.h"

qocInstallJob::qocInstallJob()
    : progress(nullptr), setup(nullptr), options(nullptr), associationsTouched(false) {}

qocInstallJob::~qocInstallJob() {}

qoStr qocInstallJob::uninstallKey(qoStr pk) {
  return qoStr("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + pk;
}

void qocInstallJob::status(const char* text) {
  if (progress) progress->setStatus(text);
}

// The three pointers are kept for the run and used without a test, so they must be valid until
// install returns.
int qocInstallJob::install(HINSTANCE instance, HWND owner, qowProgress* window, qocSetup* data,
                           qocInstallOptions* chosen, qoStr folder, qoStr package) {
  progress = window;
  setup = data;
  options = chosen;
  installFolder = folder;
  packageFolder = package;
  setupFolder = package + "\\setup";
  // Mode 3 copies nothing, so it has neither a window nor a point at which it could be cancelled.
  bool showProgress = options->mode != 3;
  if (showProgress) {
    progress->setTitle(setup->windowTitle());
    if (!progress->createOwned(instance, owner, SW_SHOWNA)) return 10;
  }
  int result = run(owner);
  if (showProgress) progress->destroyWindow();
  // This also follows a failed run, because old registrations may already be gone by then.
  if (associationsTouched) notifyAssociationsChanged();
  return result;
}

int qocInstallJob::run(HWND owner) {
  int mode = options->mode;
  if (mode == 1 || mode == 2) {
    int result = copyFiles(owner);
    if (result != 0) return result;
  } else if (mode == 3) {
    progress->setRange(0);
  }
  // Set before the first removal, so that every later return leads to the notice in install.
  associationsTouched = true;
  qoStr pk = setup->productKey;
  status("拡張子の登録準備をしています。");
  HKEY root = scopeRootKey(options->scope);
  if (!root) return 34;
  // Both roots are cleared whatever the chosen scope, as an earlier installation may have used the
  // other one. It happens with registerExtensions off too, which is how deselecting the option
  // takes old registrations away.
  removeRegisteredExtensions(HKEY_CURRENT_USER, pk);
  removeRegisteredExtensions(HKEY_LOCAL_MACHINE, pk);
  if (options->registerExtensions) {
    status("拡張子の登録をしています。");
    int result = registerExtensions(root);
    if (result != 0) return result;
  }
  // Mode 2 copies files as mode 1 does, but gets no uninstaller and no uninstall entry.
  if (mode == 1) {
    status("アンインストーラの設定をしています。");
    int result = registerUninstaller(owner);
    if (result != 0) return result;
  }
  status("スタートメニューの登録準備をしています。");
  // Removal has to precede creation, or it would take the new links with it. Both scopes are
  // cleared, even when no new links are wanted.
  removeStartMenuFolder(owner, 1, pk);
  removeStartMenuFolder(owner, 2, pk);
  status("デスクトップの登録準備をしています。");
  removeDesktopLinks(owner, 1, pk);
  removeDesktopLinks(owner, 2, pk);
  if (options->startMenu) {
    status("スタートメニューを登録しています。");
    int result = createStartMenu(owner);
    if (result != 0) return result;
  }
  if (options->desktop) {
    status("デスクトップにショートカットを作成しています。");
    int result = createDesktopShortcuts(owner);
    if (result != 0) return result;
  }
  // This comes last because the steps above may write records below the product key; a key in use
  // has to stay.
  removeProductKeyIfEmpty(1, pk);
  removeProductKeyIfEmpty(2, pk);
  status("セットアップが完了しました。");
  return 0;
}

int qocInstallJob::copyFiles(HWND owner) {
  status("ファイルをインストールしています。");
  int total = 0;
  // Every entry counts, folder marks included, because copyFolder steps the bar for each one.
  // Kinds 2, 1, 3, 1 make a total of 4 for only two files.
  for (int i = 0; i < setup->groups.count(); ++i) total += setup->groups.get(i)->files.count();
  progress->setRange(total);
  for (int i = 0; i < setup->groups.count(); ++i) {
    qocFileGroup* group = setup->groups.get(i);
    qoStr source = packageFolder;
    qoStr destination = installFolder;
    if (group->groupFolder.length() > 0) {
      source = source + "\\" + group->groupFolder;
      destination = destination + "\\" + group->groupFolder;
    }
    // Each group starts at its own first entry; the nested calls advance this one variable.
    int position = 0;
    int result = copyFolder(owner, source, destination, group, position);
    if (result != 0) return result;
  }
  return 0;
}

// Walks the flattened tree by recursion. With entries 2 "data", 1 "a.dat", 3, 1 "b.txt", the outer
// call reads "data" and calls itself; the inner call copies "data\a.dat", reads the 3 and returns
// 0; the outer call goes on at "b.txt" in the parent folder. This works only because position is a
// reference: a copy would make the outer call read the inner entries again.
int qocInstallJob::copyFolder(HWND owner, qoStr source, qoStr destination, qocFileGroup* group,
                              int& position) {
  if (source.length() == 0) return 15;
  if (destination.length() == 0) return 16;
  qoFileAccess files;
  // Made before any entry is read, so a subfolder without files is created as well.
  if (!files.createFolderPath(destination)) return 17;
  while (position < group->files.count()) {
    qocFileEntry* entry = group->files.at(position++);
    progress->step();
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    // Tested after the dispatch, since that is where a close request can set the flag; the entry
    // just read is then not copied.
    if (progress->cancelled) return 1;
    int result = 0;
    switch (entry->kind) {
      case 1:
        result = copyFile(owner, source, destination, entry);
        break;
      case 2:
        result = copyFolder(owner, source + "\\" + entry->name, destination + "\\" + entry->name,
                            group, position);
        break;
      case 3:
        // Returns to the caller's folder. At the outermost level it ends the group.
        return 0;
      default:
        break;
    }
    if (result != 0) return result;
  }
  return 0;
}

// Copies one file and then checks the copy itself, not the source, so damage on the way to the
// disk is found too. Size and checksum are judged separately: an accepted alternative size does
// not excuse a wrong checksum.
int qocInstallJob::copyFile(HWND, qoStr sourceFolder, qoStr destinationFolder,
                            qocFileEntry* entry) {
  sourcePath = sourceFolder + "\\" + entry->name;
  destinationPath = destinationFolder + "\\" + entry->name;
  qoFileAccess files;
  if (entry->size != 0) {
    if (!files.copyFile(destinationPath, sourcePath)) return 18;
  } else {
    // An empty file needs nothing of the package; a place it cannot be
    // made in shows when the copy is opened.
    FILE* made = fopen(destinationPath.text(), "wb");
    if (made) fclose(made);
  }
  FILE* copy = fopen(destinationPath.text(), "rb");
  if (!copy) return 19;
  int size = files.fileSize(copy);
  // The checks are keyed by the path in the package, hence the source path although the copy was
  // measured.
  if (size != entry->size && !setup->fileChecks.matchesSize(packageFolder, sourcePath, size)) {
    fclose(copy);
    return 20;
  }
  std::vector<unsigned char> bytes(size > 0 ? size : 0);
  bool read = files.readBlock(copy, bytes.data(), size);
  fclose(copy);
  int sum = 0;
  // Keeps the sum to 16 bits, as the entry's checksum is: 300 bytes of 255 add up to 76500, which
  // becomes 10964.
  for (unsigned char b : bytes) sum = (sum + b) & 0xFFFF;
  if (!read) return 21;
  if (sum != entry->checksum &&
      !setup->fileChecks.matchesChecksum(packageFolder, sourcePath, sum))
    return 21;
  return 0;
}

int qocInstallJob::registerExtensions(HKEY root) {
  qoStr pk = setup->productKey;
  if (pk.length() == 0) return 12;
  for (int i = 0; i < setup->extensions.count(); ++i) {
    qocExtension* e = setup->extensions.get(i);
    if (e->program.length() == 0) continue;
    // Filter 0 fits every mode; with filter 2 the extension is skipped in mode 1.
    if (e->modeFilter != 0 && e->modeFilter != options->mode) continue;
    qoStr program = installFolder + "\\" + e->program;
    if (!registerAssociation(root, e->extension, e->typeName, program, e->iconIndex)) return 23;
    // Recorded under the same root and product key that run passes to the removal at the start of
    // a later installation.
    if (!recordExtension(root, pk, e->extension, e->typeName)) return 24;
  }
  return 0;
}

int qocInstallJob::registerUninstaller(HWND owner) {
  qoStr pk = setup->productKey;
  if (pk.length() == 0) return 12;
  // The uninstaller lives in the Windows folder, outside the install folder it will have to empty.
  qoStr uninstaller = windowsFolder(owner) + "\\" + setup->uninstallerName;
  qoFileAccess files;
  if (!files.copyFile(uninstaller, setupFolder + "\\" + setup->uninstallerName)) return 22;
  qoStr icon = installFolder + "\\" + setup->iconName;
  qoReg machine(HKEY_LOCAL_MACHINE);
  qoStr key = uninstallKey(pk);
  // Without the key or the command Windows cannot remove the product: that
  // is a failed installation, not a success.
  if (!machine.setDefault(key, "")) return 37;
  // The quotes keep a product key with spaces together as one argument.
  if (!machine.setString(key, "UninstallString", uninstaller + " \"" + pk + "\"")) return 37;
  // These values only describe the product in the list of programs, so a failed write does not
  // fail the installation.
  machine.setString(key, "DisplayName", setup->displayName);
  machine.setString(key, "Publisher", setup->publisher);
  machine.setString(key, "HelpLink", setup->webAddress);
  machine.setString(key, "URLInfoAbout", setup->webAddress);
  // Windows expects the icon file and its index joined by a comma, such as "app.ico,0".
  machine.setString(key, "DisplayIcon", icon + "," + strFormat("%d", setup->iconIndex));
  // The uninstaller reads the install folder under HKEY_LOCAL_MACHINE too.
  if (!machine.setDefault(productKey(pk) + "\\install", installFolder)) return 42;
  return 0;
}

int qocInstallJob::createStartMenu(HWND owner) {
  // Leaving first means a package without such shortcuts needs no product folder and makes no
  // empty menu folder.
  if (setup->startMenuShortcuts.count() == 0) return 0;
  if (installFolder.length() == 0) return 15;
  if (setup->productFolder.length() == 0) return 26;
  qoStr folder = startMenuFolder(owner, options->scope, setup->productKey);
  if (folder.length() == 0) return 26;
  qoFileAccess files;
  // The result is not tested here; a shortcut that cannot be made answers 28 below.
  files.createFolderPath(folder);
  for (int i = 0; i < setup->startMenuShortcuts.count(); ++i) {
    qocShortcut* s = setup->startMenuShortcuts.get(i);
    if (s->target.length() == 0) continue;
    if (s->modeFilter != 0 && s->modeFilter != options->mode) continue;
    if (!createShortcut(owner, folder, s->title, installFolder + "\\" + s->target)) return 28;
  }
  return 0;
}

int qocInstallJob::createDesktopShortcuts(HWND owner) {
  if (setup->desktopShortcuts.count() == 0) return 0;
  if (installFolder.length() == 0) return 15;
  qoStr folder = desktopFolder(owner, options->scope);
  if (folder.length() == 0) return 29;
  qoStr pk = setup->productKey;
  // Key and root are settled before the loop, so neither can fail once a shortcut exists.
  if (pk.length() == 0) return 12;
  HKEY root = scopeRootKey(options->scope);
  if (!root) return 34;
  for (int i = 0; i < setup->desktopShortcuts.count(); ++i) {
    qocShortcut* s = setup->desktopShortcuts.get(i);
    if (s->target.length() == 0) continue;
    if (s->modeFilter != 0 && s->modeFilter != options->mode) continue;
    if (!createShortcut(owner, folder, s->title, installFolder + "\\" + s->target)) return 30;
    // The list index names the record, so names stay distinct and skipped shortcuts leave gaps:
    // with the second of three skipped, "0" and "2" are written. Desktop links need single records
    // because the desktop, unlike the product's menu folder, cannot be removed whole.
    if (!recordLink(root, pk, strFormat("%d", i), folder, s->title)) return 32;
  }
  return 0;
}
