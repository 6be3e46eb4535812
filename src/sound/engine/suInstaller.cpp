/*
 * Installs a sound package file into the preset folder, asking the user before anything is
 * written. prepare has to accept the command line first, as it sets packagePath and owner. install
 * then reads the package header into store, whose kind picks one of two entries to the shared
 * installSteps. There checks, questions and the copy follow one another; a step answers 0 to go
 * on, and the first other code ends the run and becomes the result.
 */
#include "suInstaller.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "qoClock.h"
#include "qoFileSafeWrite.h"
#include "qoMessageBox.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoWinStatus.h"
#include "suFileReader.h"

static const char* const kInstallKinds[] = {"vqsinst", "vqswork", "zqinst", "zqwork", "zqainst", "zqawork"};
static const char* const kInstallerTag = "suInstaller";

namespace {

// A std::string cannot be built from a null pointer, so a null text() becomes an empty string.
std::string installerText(const qoStr& s) {
  return s.text() ? s.text() : "";
}

// May return a reference to the caller's own box, so local has to outlive the use of the result.
qoMessageBox& installerBoxes(qoMessageBox& local) {
  qoMessageBox* shared = qoMessageBox::instance();
  return shared ? *shared : local;
}

}  // namespace

suInstaller::suInstaller() : owner(nullptr) {}

suInstaller::~suInstaller() {}

// Expects the extension without its dot and ignores case: "VQSINST" matches "vqsinst".
bool suInstaller::acceptsKind(qoStr extension) {
  std::string ext = installerText(extension);
  for (const char* kind : kInstallKinds)
    if (_stricmp(ext.c_str(), kind) == 0) return true;
  return false;
}

int suInstaller::checkAlreadyInstalled(qoStr destFolder) {
  std::string package = installerText(packagePath.directory());
  std::string dest = installerText(destFolder);
  // The folder may come with its closing backslash; both are compared
  // with exactly one, so "Strings2" never counts as inside "Strings".
  if (!dest.empty() && dest.back() == '\\') dest.pop_back();
  if (package.size() < dest.size()) return 0;
  dest += '\\';
  package += '\\';
  // A prefix test on whole folder names: for dest "C:\P\" the package folders "C:\P\" and
  // "C:\P\Sub\" give kAlreadyInstalled, while "C:\P2\" gives 0.
  return package.compare(0, dest.size(), dest) == 0 ? kAlreadyInstalled : 0;
}

int suInstaller::confirmInstall(qoStr destination) {
  qoMessageBox local;
  qoStr question = strFormat("「 %s 」のインストールを実行しますか？\n\n音源の種類：\n%s\n\nインストール先：\n%s",
                             installerText(store.name).c_str(), installerText(store.locationText()).c_str(),
                             installerText(destination).c_str());
  return installerBoxes(local).ask(nullptr, question) ? 0 : kDeclined;
}

int suInstaller::confirmOverwrite(qoStr path) {
  if (!files.exists(path)) return 0;
  qoMessageBox local;
  return installerBoxes(local).ask(nullptr, qoStr("ファイルが存在します。上書きしますか？\n\n") + path) ? 0 : kDeclined;
}

// path names the file to be written; only its directory is looked up and, if the user agrees,
// created. A refusal gives kDeclined, a failed creation kCopyFailed.
int suInstaller::ensureFolder(qoStr path) {
  qoStr folder = path.directory();
  if (files.folderExists(folder)) return 0;
  qoMessageBox local;
  if (!installerBoxes(local).ask(nullptr, qoStr("フォルダを作成しますか？\n\n") + folder)) return kDeclined;
  if (files.createFolderPath(folder)) return 0;
  traceLog("E:%s:%d\n", kInstallerTag, __LINE__);
  return kCopyFailed;
}

// The whole package is read into memory and closed before the destination is touched, so a failed
// read leaves an existing file there as it was.
int suInstaller::copyPackage(qoStr source, qoStr destination) {
  qoWinStatus progress;
  progress.openFor(reinterpret_cast<HINSTANCE>(owner), nullptr,
                   source.fileTitle() + " をインストールしています。");
  int result = 0;
  std::vector<char> bytes;
  FILE* in = fopen(installerText(source).c_str(), "rb");
  if (!in) {
    traceLog("E:%s:%d\n", kInstallerTag, __LINE__);
    result = kCopyFailed;
  } else {
    int size = files.fileSize(in);
    if (size < 0) size = 0;
    bytes.resize(static_cast<size_t>(size));
    if (size > 0 && !files.readBlock(in, bytes.data(), size)) {
      traceLog("E:%s:%d\n", kInstallerTag, __LINE__);
      result = kCopyFailed;
    }
    fclose(in);
  }
  if (!result && !fileWriteBlockSafely(destination, bytes.data(), static_cast<int>(bytes.size()))) {
    traceLog("E:%s:%d\n", kInstallerTag, __LINE__);
    result = kCopyFailed;
  }
  qoWaitMs(1000);
  progress.close();
  return result;
}

int suInstaller::checkDestination() {
  // The package names its own place: the preset store's one rule decides
  // whether it lies inside the preset folder.
  if (!store.isSafelyPlaced() || store.filePath().length() == 0) {
    traceLog("E:%s:%d\n", kInstallerTag, __LINE__);
    return kOutsideFolder;
  }
  return 0;
}

int suInstaller::installSteps(bool withSpace) {
  if (store.name.length() == 0) return kNoName;
  qoStr destination = store.filePath();
  qoStr destFolder = destination.directory();
  // An empty folder stays empty instead of turning into a lone backslash.
  if (destFolder.length() > 0) destFolder += qoStr("\\");
  if (withSpace && store.space.length() == 0) {
    qoMessageBox local;
    installerBoxes(local).readFailedCode(nullptr, packagePath, 4);
    return kNoSpace;
  }
  int rc = checkAlreadyInstalled(destFolder);
  if (rc) return rc;
  // No preset folder to install into; any other empty path is a place the
  // rule refused.
  if (store.presetFolder(store.kind).length() == 0) return kNoPath;
  rc = checkDestination();
  if (!rc) rc = confirmInstall(destFolder);
  if (!rc) rc = confirmOverwrite(destination);
  // Nothing is created on disk before this step, so declining either question above leaves no new
  // folder behind.
  if (!rc) rc = ensureFolder(destination);
  if (!rc) rc = copyPackage(packagePath, destination);
  return rc;
}

int suInstaller::installInstalledKind() {
  return installSteps(true);
}

int suInstaller::installWorkKind() {
  return installSteps(false);
}

bool suInstaller::prepare(HINSTANCE__* instance, qoStr commandLine) {
  if (!commandLine.text()) return false;
  std::string line = commandLine.text();
  // Strips only an enclosing pair of quotes; a line of just two quotes becomes empty and is
  // refused next.
  if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
  if (line.empty()) return false;
  // The title and extension are taken after the last folder separator;
  // a trail byte 0x5C of a Shift-JIS character is not a separator.
  size_t nameStart = 0;
  // For C:\a.b\c.vqsinst nameStart ends at 7, leaving "c.vqsinst", so the dot in the folder name
  // cannot be taken for the start of the extension.
  for (size_t i = 0; i < line.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (isLeadByte(c)) {
      ++i;
      continue;
    }
    if (c == '\\' || c == '/' || c == ':') nameStart = i + 1;
  }
  std::string name = line.substr(nameStart);
  size_t dot = name.rfind('.');
  // A name that begins with its only dot, such as ".vqsinst", has no title and is refused.
  if (dot == std::string::npos || dot == 0) return false;
  if (!acceptsKind(qoStr(name.substr(dot + 1).c_str()))) return false;
  // Set only after every test has passed, so a refused line leaves the earlier path and owner in
  // place.
  packagePath = line.c_str();
  owner = instance;
  return true;
}

int suInstaller::install() {
  suFileReader reader;
  if (reader.loadInstHeader(packagePath, instId, store) != 0) {
    traceLog("E:%s:%d\n", kInstallerTag, __LINE__);
    return kUnreadable;
  }
  if (store.kind == suPresetStore::kindInstalled) return installInstalledKind();
  if (store.kind == suPresetStore::kindWork) return installWorkKind();
  traceLog("E:%s:%d\n", kInstallerTag, __LINE__);
  return kWrongKind;
}
