/*
 * Builds folder and file paths from a kind number and three base folders. The folder method picks
 * a row by kind and side, then joins the row's base and suffix; path and configFolder go through
 * it, and defaultSoundEnvFile builds on configFolder. The base folders must be filled in before
 * the results are of use.
 */
#include "qoaPath.h"

#include <new>

#include "qoStr.h"

static qoaPath* g_path = nullptr;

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

// Same kinds in the same order as kSystemSide. Kind 12 is "\system\temper" under the install
// folder there and "\temper" under the home folder here; kind 10 is "\config" under home on both
// sides. Only 30..35 of this table use the sound folder.
static const FolderKind kUserSide[36] = {
    {0, ""}, {0, "\\manual"}, {0, "\\system\\image"}, {0, "\\system\\fonts"},
    {0, "\\system\\main-sw"}, {1, "\\menu"}, {0, "\\system\\menu-pull"}, {0, "\\system\\mui"},
    {1, ""}, {1, ""}, {1, "\\config"}, {1, "\\setting"}, {1, "\\temper"}, {1, "\\score"},
    {1, "\\samples"}, {1, "\\template"}, {1, "\\module"}, {1, "\\module-mdf"}, {1, ""},
    {1, "\\preset"}, {1, "\\preset-smf"}, {1, "\\preset-wave"}, {1, "\\preset-title"},
    {1, "\\preset-part"}, {1, "\\preset-print"}, {1, "\\preset-dvp"}, {1, "\\preset-arts"},
    {1, "\\backup"}, {1, "\\backup-user"}, {0, ""}, {2, ""}, {2, "\\inst"},
    {2, "\\inst\\Work Preset"}, {2, "\\inst\\System Preset"}, {2, "\\wave"}, {2, "\\ir"}};

qoaPath::qoaPath() {}

qoaPath::~qoaPath() {}

bool qoaPath::setSoundFolder(qoStr folder) {
  soundFolder = folder;
  return true;
}

qoStr qoaPath::folder(int kind, bool system) {
  // Keeps the index inside the 36 entries of both tables.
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

qoStr qoaPath::configFolder() {
  return folder(10, false);
}

qoStr qoaPath::defaultSoundEnvFile() {
  qoStr config = configFolder();
  // Without this test an empty folder would give a path that starts with a backslash, which
  // Windows takes from the root of the current drive.
  if (config.length() == 0) return qoStr("");
  return config + "\\0035.zkw-def";
}

qoaPath* qoaPath::instance() {
  return g_path;
}

bool qoaPath::createGlobal() {
  // The folders stored in the earlier object are lost with it and must be set again on the new
  // one.
  destroyGlobal();
  g_path = new (std::nothrow) qoaPath();
  return g_path != nullptr;
}

bool qoaPath::destroyGlobal() {
  delete g_path;
  g_path = nullptr;
  return true;
}
