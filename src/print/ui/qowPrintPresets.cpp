// The print presets of the dialog: the list of the user's preset files,
// loading one into the working layout and saving the working layout as one.
#include "qowPrint.h"

#include <cstdio>
#include <cstring>
#include <windows.h>

#include "qoFileAccess.h"
#include "qoFindFile.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoaFolderKind.h"
#include "qoaPath.h"
#include "qofDocReader.h"
#include "qofDocWriter.h"
#include "qofTextScoreFile.h"

static const char* const kPresetTag = "qowPrint";
static const char kCurrentMagic[16] = "QOMV-0900-PRINT";  // with its NUL: 16 bytes
static const char kOlderMagic[11] = "QOMV-PRINT";

// The user's print preset folder; empty without the path service.
static qoStr presetFolder() {
  qoaPath* paths = qoaPath::instance();
  return paths ? paths->folder(folderPresetPrint, false) : qoStr("");
}

static qoStr defaultPresetPath() {
  qoaPath* paths = qoaPath::instance();
  return paths ? paths->path(folderPresetPrint, "default.prs", false) : qoStr("");
}

// Presets of the versions before 9 pass through the text-format score
// object, which refuses every version but 7.01 and 8.x.
static int readOlderPreset(qoStr path, int major, int minor, qocPrintLayout* layout) {
  qofTextScoreFile older;
  return older.readPrintPreset(path, major, minor, layout);
}

bool qowPrint::fillPresetList(qoStr name) {
  if (name.length() == 0) name = "default";
  qoStr folder = presetFolder();
  presetFiles.clear();
  // A missing folder simply holds no presets.
  if (folder.length() > 0) qoFindFile().search(&presetFiles, folder, "prs", nullptr, 0);
  presetFiles.insert(0, defaultPresetPath());
  presetList.clearItems();
  presetList.addItem("default");
  // The folder's own "default.prs" is reached through entry 0 only.
  for (int i = 1; i < presetFiles.count();) {
    qoStr title = presetFiles.get(i).fileTitle();
    if (title == "default") {
      presetFiles.removeAt(i);
      continue;
    }
    presetList.addItem(title);
    ++i;
  }
  int chosen = -1;
  for (int i = 0; i < presetList.items.count() && chosen < 0; ++i)
    if (presetList.items.get(i) == name) chosen = i;
  presetList.select(chosen);
  return true;
}

bool qowPrint::loadSelectedPreset() {
  int index = presetList.selectedIndex();
  qoStr path = index < 0 || index >= presetFiles.count() ? defaultPresetPath() : presetFiles.get(index);
  // A missing, unrecognised or refused file leaves the working layout as
  // loadPresetFile found it; only a file that is not a preset at all (no
  // reader was run, no box) stands for the built-in defaults.
  unsigned char major = 0;
  unsigned char minor = 0;
  if (probePresetFile(path, &major, &minor) != 0)
    layout.setDefaults();
  else
    loadPresetFile(path);
  layoutToControls();
  if (!updating) setModified(true);
  return true;
}

int32_t qowPrint::probePresetFile(qoStr path, unsigned char* major, unsigned char* minor) {
  *major = 0;
  *minor = 0;
  if (path.length() == 0) return 2;
  FILE* file = fopen(path.text(), "rb");
  if (!file) return 4;
  unsigned char head[16] = {0};
  unsigned char version[2] = {0};
  bool known = fread(head, 1, sizeof head, file) == sizeof head &&
               (memcmp(head, kCurrentMagic, sizeof kCurrentMagic) == 0 ||
                memcmp(head, kOlderMagic, sizeof kOlderMagic) == 0) &&
               fread(version, 1, 2, file) == 2;
  fclose(file);
  if (!known) return 7;
  *major = version[0];
  *minor = version[1];
  return 0;
}

bool qowPrint::loadPresetFile(qoStr path) {
  unsigned char major = 0;
  unsigned char minor = 0;
  if (probePresetFile(path, &major, &minor) != 0) return false;
  // Read into a scratch record: a reader that fails half-way must not cost
  // the user's unsaved settings.
  qocPrintLayout scratch;
  int result = 0;
  if (major == 9) {
    qofDocReader reader;
    result = reader.readPrint(path, &scratch);
  } else {
    result = readOlderPreset(path, major, minor, &scratch);
  }
  if (result != 0) {
    traceLog("E:%s:%d\n", kPresetTag, 6390);
    qoMessageBox::showReadFailedCode(hwnd, path, result);
    return false;
  }
  if (!layout.assign(scratch)) {
    traceLog("E:%s:%d\n", kPresetTag, 6391);
    return false;
  }
  return true;
}

bool qowPrint::savePresetAs() {
  qoFileAccess local;
  qoFileAccess* files = qoFileAccess::instance() ? qoFileAccess::instance() : &local;
  char filter[256];
  qoStrList names;
  qoStrList extensions;
  names.append("印刷設定ﾌｧｲﾙ");
  extensions.append("prs");
  files->buildFilter(filter, sizeof filter, names, extensions);
  qoStr path;
  if (!files->saveFile(&path, hwnd, presetFolder(), "ユーザ設定", "prs", filter)) return false;
  qofDocWriter writer;
  int result = writer.writePrint(path, &layout);
  if (result != 0) {
    traceLog("E:%s:%d\n", kPresetTag, 6400);
    qoMessageBox::showCreateFailedCode(hwnd, path, result);
    return false;
  }
  return fillPresetList(path.fileTitle());
}
