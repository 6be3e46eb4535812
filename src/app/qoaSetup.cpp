#include "qoaSetup.h"

#include <cstdio>

#include "qoErrorNumber.h"
#include "qoFileSafeWrite.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoaFolderKind.h"
#include "qoaPath.h"
#include "qoaProductInfo.h"

static const char* const kTag = "qoaSetup";
// Ends both lists: the first value past the folder kinds.
static const int kListEnd = 36;

// The user-side folders made on a first start, in order.
static const int setupCreateKinds[] = {
    folderConfig,      folderSetting,     folderPresetTitle, folderPresetPrint, folderPresetPart,
    folderPresetSmf,   folderPresetWave,  folderModule,      folderModuleDef,   folderTemper,
    folderTemplate,    folderScore,       folderSamples,     folderBackup,      folderUserMenu,
    kListEnd};

// The factory folders copied from the install side, in order. The other
// created folders start empty even where the install side has contents.
static const int setupCopyKinds[] = {folderSetting, folderPresetPart, folderModule, folderTemper,
                                     folderTemplate, folderSamples,   folderUserMenu, kListEnd};

static qoStr kindFolder(int kind, bool system) {
  qoaPath* paths = qoaPath::instance();
  return paths ? paths->folder(kind, system) : qoStr("");
}

static void checkpoint(int number) {
  qoErrorNumber* errors = qoErrorNumber::instance();
  if (errors) errors->mark(kTag, number);
}

// A value of the error report's context, shown with any later report.
static void setContext(int index, qoStr value) {
  qoErrorNumber* errors = qoErrorNumber::instance();
  if (errors) errors->stateTable.set(index, value);
}

// Attaches the detail (kept only for a number with a registered text) and
// shows install error number.
static void reportInstallError(int number, const qoStr* detail) {
  qoErrorNumber* errors = qoErrorNumber::instance();
  if (!errors) return;
  if (detail) errors->setHint('I', number, *detail);
  errors->installError(nullptr, number);
}

static bool failed(int line) {
  traceLog("E:%s:%d\n", kTag, line);
  return false;
}

qoaSetup::qoaSetup() {}

qoaSetup::~qoaSetup() {}

qoStr qoaSetup::setupFile() {
  qoaPath* paths = qoaPath::instance();
  return paths ? paths->path(folderSetting, "setup.txt", false) : qoStr("");
}

qoStr qoaSetup::versionStamp() {
  return qoStr(kQoaVersionMajor) + "." + kQoaVersionMinor + "." + kQoaVersionRelease;
}

bool qoaSetup::needsSetup() {
  setContext(1, "0");
  FILE* file = fopen(setupFile().text(), "r");
  if (!file) return true;
  char line[1024] = {0};
  if (!fgets(line, sizeof line, file)) line[0] = '\0';
  fclose(file);
  qoStr stamp = versionStamp();
  if (stamp.length() == 0) {
    reportInstallError(14, nullptr);
    return failed(47);
  }
  qoStr field;
  readField(line, &field);
  return field != stamp;
}

bool qoaSetup::build(int unused) {
  (void)unused;
  checkpoint(65);
  setContext(1, "1");
  for (int i = 0; setupCreateKinds[i] != kListEnd; ++i) {
    qoStr folder = kindFolder(setupCreateKinds[i], false);
    traceLog("ユーザ環境フォルダを作成しています「%s」\n", folder.text());
    setContext(2, qoStr(i));
    if (!files.createFolderPath(folder)) {
      qoStr detail = folder + " id:" + qoStr(i);
      reportInstallError(12, &detail);
      return failed(134);
    }
  }
  setContext(1, "2");
  for (int i = 0; setupCopyKinds[i] != kListEnd; ++i) {
    qoStr source = kindFolder(setupCopyKinds[i], true);
    qoStr destination = kindFolder(setupCopyKinds[i], false);
    setContext(2, qoStr(i));
    if (!files.copyFolder(destination, source)) {
      setContext(12, files.folderExists(destination) ? "1" : "0");
      setContext(11, files.folderExists(source) ? "1" : "0");
      qoStr detail = qoStr("コピー先:") + destination + "\nコピー元:" + source;
      reportInstallError(13, &detail);
      return failed(159);
    }
  }
  setContext(1, "3");
  qoStr stamp = versionStamp();
  if (stamp.length() == 0) {
    setContext(3, stamp);
    reportInstallError(14, nullptr);
    return failed(169);
  }
  setContext(1, "4");
  qoStr marker = setupFile();
  // Written whole or not at all: a marker that is not the new stamp makes
  // the next start build again.
  if (!fileWriteBlockSafely(marker, stamp.text(), stamp.length())) {
    traceLog("%s\n", marker.text());
    reportInstallError(15, nullptr);
    return failed(179);
  }
  setContext(1, "5");
  traceLog("ユーザ環境の構築が完了しました。\n");
  checkpoint(190);
  return true;
}
