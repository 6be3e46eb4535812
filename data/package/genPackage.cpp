// Makes the installation package the installer starts from:
//   gen_package.exe <stage folder> <package folder>
//                   [--setup-program <exe>] [--uninstaller <exe>]
// The package folder is made anew: the staged install tree copied into it
// as one file group directly in the package folder, the installer program
// beside it, the uninstaller in "setup", and "setup\setup.dat" listing the
// tree, the file extensions and the shortcuts, written by our packer and
// read back before the generator ends. Programs that are not built yet are
// simply not given.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "qoFileAccess.h"
#include "qoStr.h"
#include "qocExtension.h"
#include "qocFileGroup.h"
#include "qocSetup.h"
#include "qocSetupPacker.h"
#include "qocShortcut.h"

namespace {

struct ExtensionRow {
  const char* typeName;
  const char* extension;
  const char* program;
  int iconIndex;  // the score document icon is the program's second
};

const ExtensionRow kExtensions[] = {
    {"TarnwickMelvora.qom", "qom", "qomva.exe", 1},
    {"TarnwickMelvora.ziv", "ziv", "qomva.exe", 1},
};

struct ShortcutRow {
  const char* title;
  const char* target;
};

const ShortcutRow kStartMenu[] = {{"qomva", "qomva.exe"}};
const ShortcutRow kDesktop[] = {{"qomva", "qomva.exe"}};

bool fail(const char* what, qoStr path) {
  fprintf(stderr, "gen_package: %s %s\n", what, path.text());
  return false;
}

template <class T>
bool appendRecord(qoPtrList<T*>& list, T* record) {
  if (!record) return false;
  list.append(record);
  return true;
}

bool addShortcuts(qoPtrList<qocShortcut*>& list, const ShortcutRow* rows, int count) {
  for (int i = 0; i < count; ++i) {
    qocShortcut* shortcut = new qocShortcut();
    shortcut->title = rows[i].title;
    shortcut->target = rows[i].target;
    if (!appendRecord(list, shortcut)) return false;
  }
  return true;
}

// Every program a record names must be in the package.
bool programsPresent(const qocSetup& setup, qoStr package) {
  qoFileAccess files;
  for (int i = 0; i < setup.extensions.count(); ++i) {
    qoStr program = package + "\\" + setup.extensions.get(i)->program;
    if (!files.exists(program)) return fail("no program", program);
  }
  const qoPtrList<qocShortcut*>* lists[] = {&setup.startMenuShortcuts, &setup.desktopShortcuts};
  for (const qoPtrList<qocShortcut*>* list : lists) {
    for (int i = 0; i < list->count(); ++i) {
      qoStr target = package + "\\" + list->get(i)->target;
      if (!files.exists(target)) return fail("no shortcut target", target);
    }
  }
  return true;
}

bool copyProgram(qoStr program, qoStr folder) {
  qoFileAccess files;
  if (!files.createFolderPath(folder)) return fail("cannot create", folder);
  if (!files.copyFile(folder + "\\" + program.fileName(), program)) return fail("cannot copy", program);
  return true;
}

bool makePackage(qoStr stage, qoStr package, qoStr setupProgram, qoStr uninstaller) {
  qoFileAccess files;
  // Whatever an earlier build left there goes: the package is the stage.
  if (files.folderExists(package)) files.deleteFolder(package);
  if (!files.createFolderPath(package)) return fail("cannot create", package);

  qocSetup setup;
  setup.makerKey = "Tarnwick";
  setup.productKey = "Tarnwick Melvora";
  setup.publisher = "Tarnwick";
  setup.webAddress = "";
  setup.displayName = "qomva";
  setup.productFolder = "Tarnwick Melvora";
  setup.majorVersion = QO_VERSION_MAJOR;
  setup.minorVersion = QO_VERSION_MINOR;
  setup.buildNumber = QO_VERSION_RELEASE;
  setup.uninstallerName = "removetool.exe";
  setup.iconName = "qomva.exe";
  setup.iconIndex = 0;

  qocFileGroup* group = new qocFileGroup();
  appendRecord(setup.groups, group);
  qocSetupPacker packer;
  if (!packer.addFolder(*group, stage, package)) return fail("cannot pack the tree of", stage);
  for (const ExtensionRow& row : kExtensions) {
    qocExtension* extension = new qocExtension();
    extension->typeName = row.typeName;
    extension->extension = row.extension;
    extension->program = row.program;
    extension->iconIndex = row.iconIndex;
    appendRecord(setup.extensions, extension);
  }
  addShortcuts(setup.startMenuShortcuts, kStartMenu, sizeof kStartMenu / sizeof kStartMenu[0]);
  addShortcuts(setup.desktopShortcuts, kDesktop, sizeof kDesktop / sizeof kDesktop[0]);
  if (!programsPresent(setup, package)) return false;

  if (setupProgram.length() > 0 && !copyProgram(setupProgram, package)) return false;
  if (uninstaller.length() > 0 && !copyProgram(uninstaller, package + "\\setup")) return false;
  if (!packer.save(setup, package)) return fail("cannot write", setup.dataFilePath(package));

  qocSetup check;
  int result = check.load(package);
  if (result != 0) {
    fprintf(stderr, "gen_package: the package's setup data reads back with %d\n", result);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr,
            "usage: gen_package <stage folder> <package folder> [--setup-program <exe>] "
            "[--uninstaller <exe>]\n");
    return 2;
  }
  qoStr setupProgram("");
  qoStr uninstaller("");
  for (int i = 3; i + 1 < argc; i += 2) {
    if (strcmp(argv[i], "--setup-program") == 0) {
      setupProgram = argv[i + 1];
    } else if (strcmp(argv[i], "--uninstaller") == 0) {
      uninstaller = argv[i + 1];
    } else {
      fprintf(stderr, "gen_package: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  return makePackage(argv[1], argv[2], setupProgram, uninstaller) ? 0 : 1;
}
