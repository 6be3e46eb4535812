/*
 * Turns a record's kind, space, folder and name into a file path, and a path back into those
 * fields. The root is asked of the host at each call, so the answers follow the host's current
 * folders. filePath builds and checks the path, and refreshFromPath, moveToFolder and dataPath go
 * through it; setFromPath runs the other way and ends in setWork, setInstalled or setSpaceFor. The
 * path field is stored, not computed: writing kind, name or folder directly leaves it as it was.
 */
#include "suPresetStore.h"

#include "muiMain.h"
#include "qoFileName.h"
#include "qoFolderPath.h"
#include "qoTrace.h"

namespace {

const char* const presetWorkSpace = "Work Preset";
const char* const presetSystemSpace = "System Preset";

// The folders come from the installed host; none means no sound folder.
qoStr workPresetFolderOfHost() {
  muiMain* host = muiMain::instance();
  return host ? host->workPresetFolder() : qoStr("");
}

qoStr systemPresetFolderOfHost() {
  muiMain* host = muiMain::instance();
  return host ? host->systemPresetFolder() : qoStr("");
}

// True when text begins with the bytes of prefix (an empty prefix always).
bool presetPathBegins(const qoStr& text, const qoStr& prefix) {
  if (text.length() < prefix.length()) return false;
  return text.left(prefix.length()) == prefix;
}

}  // namespace

suPresetStore::suPresetStore() {
  clear();
}

suPresetStore::~suPresetStore() {}

bool suPresetStore::clear() {
  kind = kindNone;
  name.clear();
  nameFromFile = true;
  instType = 0;
  program = 0;
  category = 0;
  distPermission = 0;
  rightsNotice.clear();
  contact.clear();
  memo.clear();
  space.clear();
  folder.clear();
  extraFlag = false;
  distSpace.clear();
  directory.clear();
  path.clear();
  fileVersion = 0;
  instId.clear();
  // The mark is 0 here, yet a cleared record still counts as unsaved, because isUnsaved also looks
  // at the empty path.
  unsavedMark = 0;
  loadResult = 0;
  return true;
}

bool suPresetStore::copyFrom(const suPresetStore& other) {
  if (&other == this) return true;
  kind = other.kind;
  name = other.name;
  nameFromFile = other.nameFromFile;
  instType = other.instType;
  program = other.program;
  category = other.category;
  distPermission = other.distPermission;
  rightsNotice = other.rightsNotice;
  contact = other.contact;
  memo = other.memo;
  space = other.space;
  folder = other.folder;
  extraFlag = other.extraFlag;
  distSpace = other.distSpace;
  directory = other.directory;
  path = other.path;
  fileVersion = other.fileVersion;
  instId.copyFrom(other.instId);
  unsavedMark = other.unsavedMark;
  loadResult = other.loadResult;
  return true;
}

int suPresetStore::kindOfPath(qoStr p) const {
  if (presetPathBegins(p, workPresetFolderOfHost())) return kindWork;
  if (presetPathBegins(p, systemPresetFolderOfHost())) return kindInstalled;
  return kindNone;
}

qoStr suPresetStore::presetFolder(int k) const {
  if (k == kindWork) return workPresetFolderOfHost();
  if (k == kindInstalled) return systemPresetFolderOfHost();
  return qoStr("");
}

qoStr suPresetStore::extensionOf(int k) const {
  if (k == kindWork) return qoStr("vqswork");
  if (k == kindInstalled) return qoStr("vqsinst");
  return qoStr("");
}

qoStr suPresetStore::filePath() const {
  // Only kinds 1 and 2 have a preset folder.
  const qoStr root = presetFolder(kind);
  // Without this stop the joined text would begin with a backslash and name a place at the root of
  // the current drive.
  if (root.length() == 0) return qoStr("");
  if (!isSafelyPlaced()) {
    traceLog("E:%s:%d\n", "suPresetStore", __LINE__);
    return qoStr("");
  }
  qoStr p = root;
  // With root R, kind 2, space "A", folder "B\C" and name "Lead" the result is
  // R\A\B\C\Lead.vqsinst. A work record skips its space, which holds a label and not a folder.
  if (kind == kindInstalled && space.length() > 0) p += qoStr("\\") + space;
  if (folder.length() > 0) p += qoStr("\\") + folder;
  p = p + "\\" + name + "." + extensionOf(kind);
  if (!isInsideFolder(root, p)) {
    traceLog("E:%s:%d\n", "suPresetStore", __LINE__);
    return qoStr("");
  }
  return p;
}

bool suPresetStore::isSafelyPlaced() const {
  if (!isSafeFileName(name)) return false;
  if (kind == kindInstalled && space.length() > 0 && !isSafeRelativePath(space)) return false;
  return folder.length() == 0 || isSafeRelativePath(folder);
}

bool suPresetStore::isPresetFilePath(qoStr p) {
  muiMain* host = muiMain::instance();
  if (!host || p.length() == 0) return false;
  const qoStr roots[3] = {host->workPresetFolder(), host->systemPresetFolder(), host->factoryPresetFolder()};
  // An empty root is skipped, so a host whose folders are all empty gives false for every path.
  for (const qoStr& root : roots)
    if (root.length() > 0 && isInsideFolder(root, p)) return true;
  return false;
}

// A plain join without the tests of filePath: kind 0 and the name "Lead" give "\Lead.".
qoStr suPresetStore::pathFor(int k, qoStr n) const {
  return presetFolder(k) + "\\" + n + "." + extensionOf(k);
}

qoStr suPresetStore::locationText() const {
  // Concatenated, not formatted: a long space or folder name is kept whole.
  qoStr s("");
  if (kind == kindInstalled) {
    s = presetSystemSpace;
    if (space.length() > 0) s += qoStr(" - ") + space;
    if (folder.length() > 0) s += qoStr("/") + folder;
  } else if (kind == kindWork) {
    s = presetWorkSpace;
    if (folder.length() > 0) s += qoStr(" - ") + folder;
  }
  return s;
}

bool suPresetStore::setSpaceFor(int k) {
  folder = "";
  if (k == kindWork)
    space = presetWorkSpace;
  else if (k == kindInstalled)
    space = distSpace;
  else
    space = "";
  return true;
}

bool suPresetStore::setInstalled(qoStr s) {
  kind = kindInstalled;
  space = s;
  folder = "";
  return true;
}

bool suPresetStore::setWork(qoStr f) {
  kind = kindWork;
  space = presetWorkSpace;
  folder = f;
  return true;
}

bool suPresetStore::moveToFolder(qoStr f) {
  if (kind != kindWork) return false;
  // filePath reads folder, so folder is set first. When the new place is refused, path becomes
  // empty and isUnsaved answers true.
  folder = f;
  path = filePath();
  return true;
}

bool suPresetStore::isUnsaved() const {
  return unsavedMark == 1 || path.length() == 0;
}

bool suPresetStore::refreshFromPath() {
  // Without a file path (no sound folder, or not placed) there is nothing
  // to take, and taking the empty path would wipe the name.
  qoStr p = filePath();
  if (p.length() == 0) return false;
  return setFromPath(p);
}

bool suPresetStore::setFromPath(qoStr p) {
  path = p;
  // With nameFromFile off the name stays, and a later filePath builds on that name instead of the
  // file title of p.
  if (nameFromFile) name = p.fileTitle();
  directory = p.directory();
  // The kind must be settled before its root is looked up below.
  if (kind == kindNone) kind = kindOfPath(p);
  qoStr root = presetFolder(kind);
  // Only the preset folder itself or a folder inside it places the record:
  // "...\Work Preset2" begins with the same bytes but lies beside it.
  bool inside = root.length() > 0 && presetPathBegins(directory, root) &&
                (directory.length() == root.length() || directory.charAt(root.length()) == '\\');
  // A work record outside its root keeps path as given, while filePath now names the file directly
  // under the root, so the two can differ.
  if (!inside) return setSpaceFor(kind);
  // With the 16-character root "C:\S\Work Preset" and the directory "C:\S\Work Preset\Bass\Old",
  // character 16 is the backslash and the text from 17 on is "Bass\Old".
  qoStr rel = directory.length() == root.length() ? qoStr("") : directory.from(root.length() + 1);
  if (kind == kindWork) return setWork(rel);
  // A nested folder such as "A\B" goes whole into space and folder stays empty; filePath joins it
  // back to the same place.
  return setInstalled(rel);
}

qoStr suPresetStore::dataPath() const {
  qoStr p = filePath();
  if (p.length() == 0) return qoStr("");
  muiMain* host = muiMain::instance();
  return host ? host->soundDataPath(p) : qoStr("");
}

bool suPresetStore::isPermissionFree() const {
  return distPermission < 1 || distPermission > 3;
}

bool suPresetStore::hasSoundData() const {
  return instType == 1;
}

bool suPresetStore::finishLoad() {
  // Clearing the mark is not enough by itself: path must be set too before isUnsaved answers
  // false.
  unsavedMark = 0;
  return true;
}
