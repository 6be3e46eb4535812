#include "qoaPath.h"

#include <new>

#include "qoErrorNumber.h"
#include "qoFindFile.h"
#include "qoStr.h"
#include "qoStrList.h"
#include "qoTrace.h"
#include "qoUserPath.h"
#include "qoaFolderKind.h"
#include "qoaPathProduct.h"

static qoaPath* g_path = nullptr;
static const char* const kTag = "qoaPath";
// The newest sound-environment format this program reads and writes.
static const int kSoundEnvNumber = 35;

struct FolderKind {
  int base;  // 0 install, 1 home, 2 sound
  const char* suffix;
};

// The install side and the user side of kinds 0..35.
static const FolderKind kSystemSide[36] = {
    {0, ""}, {0, "\\manual"}, {0, "\\system\\image"}, {0, "\\system\\fonts"},
    {0, "\\system\\main-sw"}, {0, "\\system\\menu-user"}, {0, "\\system\\menu-pull"},
    {0, "\\system\\mui"}, {1, ""}, {1, ""}, {1, "\\config"}, {0, "\\system\\setting"},
    {0, "\\system\\temper"}, {0, "\\system\\score"}, {0, "\\system\\samples"},
    {0, "\\system\\template"}, {0, "\\system\\module"}, {0, "\\system\\module-mdf"}, {1, ""},
    {1, "\\preset"}, {1, "\\preset-smf"}, {1, "\\preset-wave"}, {0, "\\system\\preset-title"},
    {0, "\\system\\preset-part"}, {0, "\\system\\preset-print"}, {1, "\\preset-dvp"},
    {1, "\\preset-arts"}, {1, "\\backup"}, {1, "\\backup-user"}, {0, ""}, {0, "\\system\\vqs"},
    {0, "\\system\\vqs"}, {0, "\\system\\vqs\\inst\\Work Preset"},
    {0, "\\system\\vqs\\inst\\System Preset"}, {0, "\\system\\vqs\\wave"},
    {0, "\\system\\vqs\\ir"}};

static const FolderKind kUserSide[36] = {
    {0, ""}, {0, "\\manual"}, {0, "\\system\\image"}, {0, "\\system\\fonts"},
    {0, "\\system\\main-sw"}, {1, "\\menu"}, {0, "\\system\\menu-pull"}, {0, "\\system\\mui"},
    {1, ""}, {1, ""}, {1, "\\config"}, {1, "\\setting"}, {1, "\\temper"}, {1, "\\score"},
    {1, "\\samples"}, {1, "\\template"}, {1, "\\module"}, {1, "\\module-mdf"}, {1, ""},
    {1, "\\preset"}, {1, "\\preset-smf"}, {1, "\\preset-wave"}, {1, "\\preset-title"},
    {1, "\\preset-part"}, {1, "\\preset-print"}, {1, "\\preset-dvp"}, {1, "\\preset-arts"},
    {1, "\\backup"}, {1, "\\backup-user"}, {0, ""}, {2, ""}, {2, "\\inst"},
    {2, "\\inst\\Work Preset"}, {2, "\\inst\\System Preset"}, {2, "\\wave"}, {2, "\\ir"}};

static qoStr plainProductName() {
  qoaPathProduct* product = qoaPathProduct::instance();
  return product ? product->plainProductName() : qoStr("");
}

// Registers the text of install error number when one is given, attaches
// the detail (kept only for a number with a text) and shows the report.
// Without the error service there is nobody to show it: the caller's error
// line remains.
static void reportInstallError(int number, const char* text, const qoStr* detail) {
  qoErrorNumber* errors = qoErrorNumber::instance();
  if (!errors) return;
  if (text) errors->setText('I', number, text);
  if (detail) errors->setHint('I', number, *detail);
  errors->installError(nullptr, number);
}

static bool failed(int line) {
  traceLog("E:%s:%d\n", kTag, line);
  return false;
}

qoaPath::qoaPath() : moduleInstance(nullptr) {}

qoaPath::~qoaPath() {}

bool qoaPath::init(HINSTANCE__* instance, qoStr commandLine) {
  moduleInstance = instance;
  // Joined, not formatted: the texts carry paths of any length. Only shown
  // as the detail of install errors 4, 5 and 7.
  qoStr trace;
  if (commandLine.length() > 0) {
    qoStr file = commandLine.trimmed('"');
    qoStr program = associatedProgram(file.extension());
    qoStr title = program.fileTitle();
    qoStr note = qoStr("cmd=") + file + " exe=" + program + " qomva=" + title;
    // Opened from the shell by the program registered for the file: its
    // folder holds the program files even when another copy is running.
    if (title == "qomva") {
      installFolder = program.directory();
      trace = qoStr("home.2=") + installFolder + " " + note;
    } else {
      installFolder = programFolder();
      trace = qoStr("home.3=") + installFolder + " " + note;
    }
  } else {
    installFolder = programFolder();
    trace = qoStr("home.1=") + installFolder + " cmd=" + commandLine;
  }
  if (installFolder.length() == 0) {
    reportInstallError(4, "インストールパスが空です。", &trace);
    return failed(75);
  }
  if (!files.folderExists(installFolder)) {
    reportInstallError(5, "インストールパスがＰＣ上に存在しません。", &trace);
    return failed(82);
  }
  qoStr root = files.personalFolder(nullptr);
  if (root.length() == 0) {
    reportInstallError(7, "ドキュメントのパスが空です。", &trace);
    return failed(90);
  }
  // Only the user-environment tool makes the document root; the notice of
  // install error 8 sends the user there.
  if (!files.folderExists(root)) {
    reportInstallError(8, nullptr, &root);
    return failed(97);
  }
  homeFolder = userHome(nullptr);
  if (homeFolder.length() == 0) return failed(104);
  if (!files.folderExists(homeFolder)) {
    qoStr defaultHome = root + "\\" + plainProductName();
    // A folder chosen in the user-environment tool is never made here.
    if (homeFolder != defaultHome) {
      qoStr detail = qoStr("default:") + defaultHome + "\nuser:" + homeFolder;
      reportInstallError(8, nullptr, &detail);
      return failed(118);
    }
    if (!files.createFolderPath(homeFolder)) {
      reportInstallError(10, nullptr, &homeFolder);
      return failed(124);
    }
  }
  if (!files.folderExists(homeFolder)) {
    reportInstallError(11, nullptr, &homeFolder);
    return failed(132);
  }
  qoErrorNumber* errors = qoErrorNumber::instance();
  if (errors) errors->stateTable.set(10, root == homeFolder ? "1" : "0");
  return true;
}

qoStr qoaPath::programFolder() {
  return files.programFolder();
}

qoStr qoaPath::userHome(HWND window) {
  qoStr name = plainProductName();
  qoStr home = readUserPath(name);
  if (home.length() > 0) return home;
  if (storeUserPath(window, name) != 0) {
    reportInstallError(17, nullptr, nullptr);
    return qoStr("");
  }
  home = readUserPath(name);
  if (home.length() > 0) return home;
  reportInstallError(9, nullptr, nullptr);
  return qoStr("");
}

bool qoaPath::setSoundFolder(qoStr folder) {
  soundFolder = folder;
  return true;
}

qoStr qoaPath::folder(int kind, bool system) {
  if (kind < 0 || kind > 35) return installFolder;
  const FolderKind& entry = system ? kSystemSide[kind] : kUserSide[kind];
  qoStr base = entry.base == 0 ? installFolder : entry.base == 1 ? homeFolder : soundFolder;
  // The sound source's folders stay empty until its folder is known.
  if (base.length() == 0) return qoStr("");
  return base + entry.suffix;
}

qoStr qoaPath::path(int kind, qoStr name, bool system) {
  return folder(kind, system) + "\\" + name;
}

qoStr qoaPath::moduleFile(qoStr name, bool system) {
  return folder(folderModule, system) + "\\" + name;
}

qoStr qoaPath::modulePresetFolder(qoStr module, qoStr presetKind) {
  return moduleFile(module, false) + "\\preset-" + presetKind;
}

qoStr qoaPath::presetFolder(qoStr group, qoStr presetKind) {
  return folder(folderPreset, false) + "\\" + group + "\\preset-" + presetKind;
}

qoStr qoaPath::configFolder() {
  return folder(folderConfig, false);
}

qoStr qoaPath::defaultSoundEnvFile() {
  qoStr config = configFolder();
  if (config.length() == 0) return qoStr("");
  return config + strFormat("\\%04d.zkw-def", kSoundEnvNumber);
}

// Unsigned bytes, highest first: zero-padded numbers put the newest format
// first.
static int compareNamesDescending(const void* a, const void* b) {
  return -qoFindFile::compareNames(a, b);
}

qoStr qoaPath::soundEnvFile() {
  qoStr config = configFolder();
  if (config.length() == 0) return qoStr("");
  qoStr fallback = config + "\\default.zkw";
  qoFindFile finder;
  qoStrList found;
  if (!finder.listFiles(&found, config, "*.zkw-def") || found.count() == 0) return fallback;
  found.sort(compareNamesDescending);
  // A file written by a newer program is left for that program.
  for (int i = 0; i < found.count(); ++i) {
    if (found.get(i).fileTitle().toInt() <= kSoundEnvNumber) return found.get(i);
  }
  return fallback;
}

qoaPath* qoaPath::instance() {
  return g_path;
}

bool qoaPath::createGlobal() {
  destroyGlobal();
  g_path = new (std::nothrow) qoaPath();
  return g_path != nullptr;
}

bool qoaPath::destroyGlobal() {
  delete g_path;
  g_path = nullptr;
  return true;
}
