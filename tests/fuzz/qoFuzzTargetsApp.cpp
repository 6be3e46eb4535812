// Fuzz targets of the program's own small files and registry values: the
// main window's pane list, the install folder's "\ver\info.txt" and
// "\ver\pack.dat", the first-start marker, the recent-file history, the
// user backups' index and the per-user path.
#include <windows.h>

#include <cstring>
#include <string>

#include "qoFuzzTarget.h"
#include "qoFuzzTargetRows.h"
#include "qoReg.h"
#include "qoStr.h"
#include "qoUserPath.h"
#include "qoaFileHist.h"
#include "qoaPath.h"
#include "qoaProductInfo.h"
#include "qoaSetup.h"
#include "qocBackupFileEntry.h"
#include "qocBackupFileList.h"
#include "qocSplitFrame.h"
#include "qocSplitList.h"

namespace {

// The main window's panes: the score view, then the panes below it.
void mainPanes(qocSplitList& list) {
  list.addFrame(0, "score", 0, false, false);
  const struct {
    int id, size;
  } panes[] = {{2, 30}, {6, 82}, {5, 82}, {3, 32}, {7, 44}};
  for (const auto& p : panes) list.addFrame(p.id, "pane", p.size, true, true);
}

bool paneSeeds(std::vector<qoFuzzSeed>& seeds) {
  qocSplitList list;
  mainPanes(list);
  list.frames.get(2)->shown = true;
  list.frames.get(3)->iconized = true;
  std::string path = qoFuzzScratch("seed.panes");
  if (!list.saveText(path.c_str())) return false;
  seeds.push_back(qoFuzzSeed{qoTestReadFile(path), {}});
  return true;
}

// Loaded over the registered panes and laid out, as the window does.
qoFuzzAnswer paneRead(const std::string& path, const std::string&, const std::string&) {
  qocSplitList list;
  mainPanes(list);
  if (!list.loadText(path.c_str())) return qoFuzzRefused;
  list.layout(800, 600);
  // Only registered panes are updated: none comes or goes, none changes id.
  const int ids[] = {0, 2, 6, 5, 3, 7};
  if (list.frames.count() != 6) return qoFuzzBroken;
  for (int i = 0; i < 6; ++i) {
    if (!list.frames.get(i) || list.frames.get(i)->id != ids[i]) return qoFuzzBroken;
  }
  return qoFuzzAccepted;
}

// An install folder of this process, for the files below "\ver".
std::string installFolder() {
  static std::string folder;
  if (folder.empty()) {
    folder = qoFuzzScratch("install");
    CreateDirectoryA(folder.c_str(), nullptr);
    CreateDirectoryA((folder + "\\ver").c_str(), nullptr);
  }
  return folder;
}

// "\ver\info.txt": key and value a line, blanks between.
bool infoSeeds(std::vector<qoFuzzSeed>& seeds) {
  seeds.push_back(qoFuzzSeed{"2nd.copyright  (c) 2023 Someone Else\r\n"
                             "use.manual 1\r\n"
                             "\r\n"
                             "show.user.path\t0\r\n"
                             "show.home.path 1\r\n",
                             {}});
  return true;
}

qoFuzzAnswer infoRead(const std::string&, const std::string& bytes, const std::string&) {
  std::string folder = installFolder();
  qoTestWriteFile(folder + "\\ver\\info.txt", bytes);
  qoaProductInfo info;
  if (!info.readInfo(folder.c_str())) return qoFuzzRefused;
  // The notice is the rest of one line, never more than a line holds.
  return info.secondNotice().length() < 2048 ? qoFuzzAccepted : qoFuzzBroken;
}

// "\ver\pack.dat": its first line follows the release in the version text.
bool packTextSeeds(std::vector<qoFuzzSeed>& seeds) {
  seeds.push_back(qoFuzzSeed{"-sp2\r\nsecond line\r\n", {}});
  return true;
}

qoFuzzAnswer packTextRead(const std::string&, const std::string& bytes, const std::string&) {
  qoaPath* paths = qoaPath::instance();
  if (!paths) return qoFuzzRefused;
  std::string folder = installFolder();
  qoTestWriteFile(folder + "\\ver\\pack.dat", bytes);
  qoStr before = paths->installFolder;
  paths->installFolder = folder.c_str();
  qoStr text("230922");
  bool read = appendPackText(text);
  paths->installFolder = before;
  if (!read) return qoFuzzRefused;
  // One line at most, whatever follows it.
  const char* added = text.text() + 6;
  const char* end = strchr(added, '\n');
  bool oneLine = text.length() - 6 < 1024 && (!end || end[1] == '\0');
  return oneLine ? qoFuzzAccepted : qoFuzzBroken;
}

// The first-start marker: the version stamp the build wrote.
bool markerSeeds(std::vector<qoFuzzSeed>& seeds) {
  qoaSetup setup;
  seeds.push_back(qoFuzzSeed{setup.versionStamp().text(), {}});
  seeds.push_back(qoFuzzSeed{std::string(setup.versionStamp().text()) + "\tmore\r\n", {}});
  return true;
}

qoFuzzAnswer markerRead(const std::string&, const std::string& bytes, const std::string&) {
  qoaSetup setup;
  qoaPath* paths = qoaPath::instance();
  if (!paths) return qoFuzzRefused;
  CreateDirectoryA(paths->folder(11, false).text(), nullptr);
  qoTestWriteFile(setup.setupFile().text(), bytes);
  bool needs = setup.needsSetup();
  // The stamp alone in its first field skips the work; anything else that
  // does not begin with it builds the environment.
  std::string stamp = setup.versionStamp().text();
  if (bytes.compare(0, stamp.size(), stamp) != 0) return needs ? qoFuzzAccepted : qoFuzzBroken;
  char next = bytes.size() > stamp.size() ? bytes[stamp.size()] : '\0';
  if (next == '\0' || next == '\t' || next == '\r' || next == '\n') return needs ? qoFuzzBroken : qoFuzzAccepted;
  return qoFuzzAccepted;
}

// "hist-score.txt": a path a line, comments and empty lines between.
bool histSeeds(std::vector<qoFuzzSeed>& seeds) {
  qoaFileHist hist;
  for (const char* p : {"C:\\Zkw Personal\\score\\one.qom", "D:\\\x95\x5C\\two.qom", "C:\\three.qom"})
    hist.add(p);
  std::string path = qoFuzzScratch("seed.hist");
  if (!hist.save(path.c_str())) return false;
  seeds.push_back(qoFuzzSeed{"# recent files\n\n" + qoTestReadFile(path), {}});
  return true;
}

qoFuzzAnswer histRead(const std::string& path, const std::string&, const std::string&) {
  qoaFileHist hist;
  hist.add("left over");
  if (!hist.load(path.c_str())) return qoFuzzRefused;
  // Replaced whole; no entry is empty or holds a line end.
  if (hist.entries.count() > 0 && hist.entry(hist.count() - 1) == "left over") return qoFuzzBroken;
  for (int i = 0; i < hist.count(); ++i) {
    qoStr e = hist.entry(i);
    if (e.length() == 0 || strchr(e.text(), '\n') || strchr(e.text(), '\r')) return qoFuzzBroken;
  }
  return qoFuzzAccepted;
}

// The user backups' index: number, date, time a line, newest first.
bool backupSeeds(std::vector<qoFuzzSeed>& seeds) {
  seeds.push_back(qoFuzzSeed{"0002\t20240601\t101500\n0000\t20240531\t090000\n0001\t20240530\t235959\n", {}});
  std::string full;
  for (int i = 0; i < 20; ++i) {
    char line[40];
    snprintf(line, sizeof line, "%04d\t%08d\t%06d\n", i, 20240101 + i, 120000);
    full += line;
  }
  seeds.push_back(qoFuzzSeed{full, {}});
  return true;
}

// Read as the user backup does: the index reloaded and the new backup's
// entry reserved.
qoFuzzAnswer backupRead(const std::string&, const std::string& bytes, const std::string&) {
  qoaPath* paths = qoaPath::instance();
  if (!paths) return qoFuzzRefused;
  CreateDirectoryA(paths->folder(28, false).text(), nullptr);
  qoTestWriteFile(paths->path(28, "index.txt", false).text(), bytes);
  qocBackupFileList list;
  if (!list.load()) return qoFuzzRefused;
  // Newest first.
  for (int i = 1; i < list.entries.count(); ++i) {
    const qocBackupFileEntry* a = list.entries.get(i - 1);
    const qocBackupFileEntry* b = list.entries.get(i);
    if (a->date < b->date || (a->date == b->date && a->time < b->time)) return qoFuzzBroken;
  }
  qocBackupFileEntry* entry = list.newEntry();
  if (!entry) return qoFuzzRefused;
  // The new backup's file stays a plain name in the backup folder.
  qoStr name = entry->fileName();
  return strpbrk(name.text(), "\\/:") == nullptr ? qoFuzzAccepted : qoFuzzBroken;
}

std::string registryName(const char* what) {
  return qoStr(qoFuzzScratch(what).c_str()).fileName().text();
}

// The per-user path: the default value of "Software\<name>\path.user".
bool userPathSeeds(std::vector<qoFuzzSeed>& seeds) {
  seeds.push_back(qoFuzzSeed{"C:\\users\\someone\\My Documents\\Tarnwick Melvora", {}});
  return true;
}

// The damaged bytes stored as they are (no NUL added) and read back as the
// start-up does; the key removed again.
qoFuzzAnswer userPathRead(const std::string&, const std::string& bytes, const std::string&) {
  std::string name = registryName("userpath");
  std::string key = "Software\\" + name + "\\path.user";
  HKEY handle = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr) !=
      ERROR_SUCCESS)
    return qoFuzzRefused;
  LONG set = RegSetValueExA(handle, nullptr, 0, REG_SZ, (const BYTE*)bytes.data(), (DWORD)bytes.size());
  RegCloseKey(handle);
  qoStr path = set == ERROR_SUCCESS ? readUserPath(name.c_str()) : qoStr("");
  qoReg(HKEY_CURRENT_USER).deleteTree(("Software\\" + name).c_str());
  if (set != ERROR_SUCCESS) return qoFuzzRefused;
  // Never more than the reader's buffer.
  return path.length() <= 2048 ? qoFuzzAccepted : qoFuzzBroken;
}

}  // namespace

void qoFuzzAddAppTargets(std::vector<qoFuzzTarget>& targets) {
  // Lines are read into fixed buffers; a pane's name is the one text kept.
  targets.push_back({"pane list", paneSeeds, paneRead, nullptr, 8, 64 << 10});
  targets.push_back({"product info", infoSeeds, infoRead, nullptr, 8, 64 << 10});
  targets.push_back({"pack text", packTextSeeds, packTextRead, nullptr, 4, 64 << 10});
  targets.push_back({"first-start marker", markerSeeds, markerRead, nullptr, 4, 64 << 10});
  // An entry a line.
  targets.push_back({"file history", histSeeds, histRead, nullptr, 64, 64 << 10});
  targets.push_back({"backup index", backupSeeds, backupRead, nullptr, 64, 64 << 10});
  targets.push_back({"user path", userPathSeeds, userPathRead, nullptr, 8, 64 << 10});
}
