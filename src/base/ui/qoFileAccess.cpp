#include "qoFileAccess.h"

#include <cstring>
#include <new>

#include "qoFileAccessApi.h"
#include "qoFindFile.h"
#include "qoMessageBox.h"
#include "qoStr.h"
#include "qoStrList.h"
#include "qoTextScan.h"
#include "qoTrace.h"

static const char* const kFileAccessTag = "qoFileAccess";

static void logError(int number) { traceLog("E:%s:%d\n", kFileAccessTag, number); }
static void logWarning(int number) { traceLog("W:%s:%d\n", kFileAccessTag, number); }

// The size of the path buffers of the dialogs and folder queries.
static const int kPathBuffer = 4096;

static const char* const kAllFilesName = "全てのﾌｧｲﾙ";
static const char* const kSaveTitle = "名前を付けて保存";
static const char* const kOpenTitle = "開く";
static const char* const kNewName = "新規";
static const char* const kErrorCaption = "ｴﾗｰ";
static const char* const kStartFailed = "アプリケーションの起動に失敗しました。";

// ---- The table of system calls ----

static PIDLIST_ABSOLUTE WINAPI systemBrowseForFolder(BROWSEINFOA* info) {
  return SHBrowseForFolderA(info);
}

// Plain boxes take the same road as the message-box service's, so one
// answerer scripts them all.
static int WINAPI systemMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  return qoMessageBoxShow(owner, text, caption, style);
}

static const qoFileAccessApi systemApi = {
    GetOpenFileNameA, GetSaveFileNameA, systemBrowseForFolder, systemMessageBox,
    ShellExecuteExA,  FindExecutableA,  WinExec,
};

static const qoFileAccessApi* installedApi = nullptr;

static const qoFileAccessApi& api() { return installedApi ? *installedApi : systemApi; }

const qoFileAccessApi& qoFileAccessSystemApi() { return systemApi; }

const qoFileAccessApi* qoFileAccess::installApi(const qoFileAccessApi* table) {
  const qoFileAccessApi* before = installedApi;
  installedApi = table;
  return before;
}

// ---- Shift-JIS aware path helpers ----

// The length of text without its trailing backslashes; the trail byte of a
// double-byte character (0x5C in 表 or ソ) is kept.
static int lengthWithoutTrailingSeparators(const char* text) {
  int keep = 0;
  int i = 0;
  while (text[i]) {
    if (isLeadByte(text[i]) && text[i + 1]) {
      i += 2;
      keep = i;
    } else {
      bool separator = text[i] == '\\';
      ++i;
      if (!separator) keep = i;
    }
  }
  return keep;
}

// "D:\" or "D:" (the text from the second byte on).
static bool isDriveForm(qoStr path) {
  if (path.length() < 2 || isLeadByte(path.charAt(0))) return false;
  const char* rest = path.text() + 1;
  return strcmp(rest, ":\\") == 0 || strcmp(rest, ":") == 0;
}

static bool isDriveRootForm(qoStr path) {
  return path.length() == 3 && !isLeadByte(path.charAt(0)) && strcmp(path.text() + 1, ":\\") == 0;
}

// What folderExists hands to FindFirstFile.
static qoStr folderSearchText(qoStr path) {
  if (isDriveForm(path)) return qoStr(path.charAt(0)) + ":\\*.*";
  return path.left(lengthWithoutTrailingSeparators(path.text()));
}

// Whether FindFirstFile finds an entry; its attributes go to *attributes.
static bool findFirstEntry(qoStr searchText, DWORD* attributes = nullptr) {
  WIN32_FIND_DATAA entry;
  HANDLE found = FindFirstFileA(searchText.text(), &entry);
  if (found == INVALID_HANDLE_VALUE) return false;
  FindClose(found);
  if (attributes) *attributes = entry.dwFileAttributes;
  return true;
}

// The text shown first in the file-name box: the folder and a name (or a
// pattern), joined by one backslash.
static qoStr initialText(qoStr folder, qoStr name) {
  if (folder.length() == 0) return name;
  if (isDriveRootForm(folder)) return folder + name;
  return folder.left(lengthWithoutTrailingSeparators(folder.text())) + "\\" + name;
}

// Copies text into buffer (size bytes), cut at a character boundary when it
// does not fit, always NUL-terminated.
static void copyFitting(char* buffer, int size, qoStr text) {
  const char* source = text.text();
  int n = 0;
  while (source[n]) {
    int step = (isLeadByte(source[n]) && source[n + 1]) ? 2 : 1;
    if (n + step > size - 1) break;
    n += step;
  }
  memcpy(buffer, source, n);
  buffer[n] = 0;
}

static qoStr currentFolderText() {
  char folder[kPathBuffer];
  DWORD n = GetCurrentDirectoryA(sizeof folder, folder);
  if (n == 0 || n >= sizeof folder) return qoStr("");
  return qoStr(folder);
}

// ---- The file dialogs ----

struct DialogAnswer {
  qoStr path;
  int filterIndex;  // 1-based, as the dialog leaves it
};

// Steps shared by all file dialogs: the current folder is kept, the dialog
// is filled and run through the installed table.
static bool runFileDialog(bool save, HWND owner, const char* filter, int filterIndex, qoStr initial,
                          qoStr title, DialogAnswer* answer) {
  qoStr remembered = currentFolderText();
  char file[kPathBuffer];
  copyFitting(file, sizeof file, initial);

  OPENFILENAMEA ofn;
  memset(&ofn, 0, sizeof ofn);
  // The size without the Windows 2000 fields, as the dialog has always been asked.
  ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter;
  ofn.nFilterIndex = filterIndex;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrTitle = title.text();
  ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;

  BOOL confirmed = save ? api().getSaveFileName(&ofn) : api().getOpenFileName(&ofn);
  // The dialog may have moved the current folder while the user browsed.
  if (remembered.length() > 0) SetCurrentDirectoryA(remembered.text());
  if (!confirmed) return false;
  file[sizeof file - 1] = 0;
  answer->path = qoStr(file);
  answer->filterIndex = (int)ofn.nFilterIndex;
  return true;
}

// With the first filter left selected the default extension replaces the
// typed one (an empty default removes it).
static qoStr withDefaultExtension(const DialogAnswer& answer, qoStr defaultExt) {
  if (answer.filterIndex != 1) return answer.path;
  qoStr path = answer.path.withoutExtension();
  if (defaultExt.length() > 0) path += qoStr(".") + defaultExt;
  return path;
}

// The chosen filter's extension replaces the typed one, except for "*".
static qoStr withListExtension(const DialogAnswer& answer, qoStrList& extensions) {
  int index = answer.filterIndex == 0 ? 1 : answer.filterIndex;
  if (index < 1 || index > extensions.count()) return answer.path;
  qoStr extension = extensions.get(index - 1);
  if (extension == "*") return answer.path;
  qoStr path = answer.path.withoutExtension();
  if (extension.length() > 0) path += qoStr(".") + extension;
  return path;
}

// The chosen filter, 0-based; the dialog's 0 (a custom filter) counts as
// the first, as the extension fix takes it.
static int chosenFilter(const DialogAnswer& answer) {
  return answer.filterIndex == 0 ? 0 : answer.filterIndex - 1;
}

// Adds the all-files entry unless an extension is "*" already.
static void addAllFiles(qoStrList& names, qoStrList& extensions) {
  for (int i = 0; i < extensions.count(); ++i) {
    if (extensions.get(i) == "*") return;
  }
  names.append(qoStr(kAllFilesName));
  extensions.append(qoStr("*"));
}

// A filter index the lists do not have shows the first filter.
static int validFilterIndex(const int* filterIndex, qoStrList& extensions) {
  if (!filterIndex || *filterIndex < 0 || *filterIndex >= extensions.count()) return 0;
  return *filterIndex;
}

// True when the path may be written: it does not exist or the user agreed.
static bool overwriteAgreed(qoFileAccess* files, HWND owner, qoStr path) {
  if (!files->exists(path)) return true;
  qoStr question = path + " は既に存在します。\n上書きしますか？";
  qoMessageBox* boxes = qoMessageBox::instance();
  if (boxes) return boxes->askWarning(owner, question);
  // Before the program's boxes are open: the same box without a caption.
  qoMessageBox plain;
  return plain.askWarning(owner, question);
}

static qoStr saveInitialName(qoStr fileName) {
  return fileName.length() == 0 ? qoStr(kNewName) : fileName.fileTitle();
}

qoFileAccess::~qoFileAccess() {}

bool qoFileAccess::buildFilter(char* buffer, unsigned size, qoStrList names,
                               qoStrList extensions) {
  if (!buffer || size == 0) return true;
  unsigned pos = 0;
  int count = names.count() < extensions.count() ? names.count() : extensions.count();
  for (int i = 0; i < count; ++i) {
    qoStr display = names.get(i) + " (*." + extensions.get(i) + ")";
    qoStr pattern = qoStr("*.") + extensions.get(i);
    unsigned displayBytes = (unsigned)display.length() + 1;
    unsigned patternBytes = (unsigned)pattern.length() + 1;
    // Room for the pair and the final NUL, or the entry is left out.
    if ((unsigned long long)pos + displayBytes + patternBytes + 1 > size) break;
    memcpy(buffer + pos, display.text(), displayBytes);
    pos += displayBytes;
    memcpy(buffer + pos, pattern.text(), patternBytes);
    pos += patternBytes;
  }
  buffer[pos] = 0;
  return true;
}

bool qoFileAccess::saveFile(qoStr* out, HWND window, qoStr folder, qoStr fileName,
                            qoStr defaultExt, const char* filter) {
  DialogAnswer answer;
  qoStr initial = initialText(folder, saveInitialName(fileName));
  if (!runFileDialog(true, window, filter, 1, initial, kSaveTitle, &answer)) return false;
  qoStr path = withDefaultExtension(answer, defaultExt);
  if (!overwriteAgreed(this, window, path)) return false;
  *out = path;
  return true;
}

bool qoFileAccess::saveFileFromList(int* filterIndex, qoStr* out, HWND window, qoStr folder,
                                    qoStr fileName, qoStrList names, qoStrList extensions,
                                    qoStr title) {
  addAllFiles(names, extensions);
  if (title.length() == 0) title = kSaveTitle;
  char filter[kPathBuffer];
  buildFilter(filter, sizeof filter, names, extensions);
  int shown = validFilterIndex(filterIndex, extensions);

  DialogAnswer answer;
  qoStr initial = initialText(folder, saveInitialName(fileName));
  if (!runFileDialog(true, window, filter, shown + 1, initial, title, &answer)) return false;
  qoStr path = withListExtension(answer, extensions);
  if (!overwriteAgreed(this, window, path)) return false;
  *out = path;
  if (filterIndex) *filterIndex = chosenFilter(answer);
  return true;
}

bool qoFileAccess::openFileByExtension(qoStr* out, HWND window, qoStr folder, qoStr ext,
                                       const char* filter) {
  return openFile(out, window, folder, qoStr("*.") + ext, ext, filter);
}

bool qoFileAccess::openFile(qoStr* out, HWND window, qoStr folder, qoStr fileName,
                            qoStr defaultExt, const char* filter) {
  DialogAnswer answer;
  qoStr initial = initialText(folder, fileName);
  if (!runFileDialog(false, window, filter, 1, initial, kOpenTitle, &answer)) return false;
  *out = withDefaultExtension(answer, defaultExt);
  return true;
}

bool qoFileAccess::openFileFromList(int* filterIndex, qoStr* out, HWND window, qoStr folder,
                                    qoStrList names, qoStrList extensions, qoStr title) {
  addAllFiles(names, extensions);
  if (title.length() == 0) title = kOpenTitle;
  char filter[kPathBuffer];
  buildFilter(filter, sizeof filter, names, extensions);
  int shown = validFilterIndex(filterIndex, extensions);

  DialogAnswer answer;
  qoStr initial = initialText(folder, qoStr("*.") + extensions.get(shown));
  if (!runFileDialog(false, window, filter, shown + 1, initial, title, &answer)) return false;
  *out = withListExtension(answer, extensions);
  return true;
}

bool qoFileAccess::browseFolder(qoStr* out, HWND window, qoStr title) {
  return browseFolderFrom(out, window, title, qoStr(""));
}

// The browser takes its first selection only once it is up.
static int CALLBACK selectStartFolder(HWND browser, UINT msg, LPARAM, LPARAM start) {
  if (msg == BFFM_INITIALIZED && start) SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, start);
  return 0;
}

bool qoFileAccess::browseFolderFrom(qoStr* out, HWND window, qoStr title, qoStr startFolder) {
  BROWSEINFOA info;
  memset(&info, 0, sizeof info);
  info.hwndOwner = window;
  info.lpszTitle = title.text();
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  if (startFolder.length() > 0 && folderExists(startFolder)) {
    info.lpfn = selectStartFolder;
    info.lParam = (LPARAM)startFolder.text();
  }
  PIDLIST_ABSOLUTE chosen = api().browseForFolder(&info);
  if (!chosen) return false;
  char path[kPathBuffer] = {0};
  BOOL named = SHGetPathFromIDListA(chosen, path);
  CoTaskMemFree(chosen);
  // A choice without a file-system path is not a folder to answer.
  if (!named) return false;
  path[sizeof path - 1] = 0;
  *out = qoStr(path);
  return true;
}

// ---- Existence and folders ----

bool qoFileAccess::exists(qoStr path) { return findFirstEntry(path); }

bool qoFileAccess::folderExists(qoStr path) {
  if (path.length() == 0) return false;
  DWORD attributes = 0;
  if (!findFirstEntry(folderSearchText(path), &attributes)) return false;
  // A file of that name is no folder to open, write into or create a path
  // through. A drive root has no entry of its own: any entry in it answers.
  return isDriveForm(path) || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

qoStr qoFileAccess::programFolder() {
  char path[260];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  if (n == 0) return currentFolder();
  path[sizeof path - 1] = 0;
  return qoStr(path).directory();
}

qoStr qoFileAccess::currentFolder() { return currentFolderText(); }

qoStr qoFileAccess::specialFolder(HWND window, int csidl) {
  IMalloc* shellMalloc = nullptr;
  if (FAILED(SHGetMalloc(&shellMalloc)) || !shellMalloc) return qoStr("");
  qoStr result("");
  PIDLIST_ABSOLUTE list = nullptr;
  if (SUCCEEDED(SHGetSpecialFolderLocation(window, csidl, &list)) && list) {
    char path[kPathBuffer] = {0};
    if (SHGetPathFromIDListA(list, path)) {
      path[sizeof path - 1] = 0;
      result = path;
    }
    shellMalloc->Free(list);
  }
  shellMalloc->Release();
  return result;
}

qoStr qoFileAccess::desktopFolder(HWND window) {
  return specialFolder(window, CSIDL_DESKTOPDIRECTORY);
}

qoStr qoFileAccess::personalFolder(HWND window) {
  qoStr desktop = desktopFolder(window);
  int colon = desktop.find(":");
  qoStr drive = colon >= 0 ? desktop.left(colon + 1) : qoStr("c:");
  return drive + "\\Zkw Personal";
}

int qoFileAccess::desktopPathSum() {
  qoStr desktop = desktopFolder(nullptr);
  if (desktop.length() == 0) return 0;
  return byteSum16(desktop.text(), desktop.length());
}

bool qoFileAccess::createFolderPath(qoStr path) {
  if (folderExists(path)) return true;
  const char* text = path.text();
  int length = path.length();
  // Each prefix ends before a backslash that is not a trail byte, the last
  // one is the whole path.
  int i = 0;
  for (;;) {
    while (i < length && text[i] != '\\') {
      i += (isLeadByte(text[i]) && i + 1 < length) ? 2 : 1;
    }
    qoStr prefix = path.left(i);
    bool drive = prefix.length() > 0 && prefix.charAt(prefix.length() - 1) == ':';
    // A file in the way is not a folder: CreateDirectory then fails on it.
    if (!drive && !folderExists(prefix) && !CreateDirectoryA(prefix.text(), nullptr)) {
      logError(202);
      return false;
    }
    if (i >= length) return true;
    ++i;
  }
}

// ---- Copying, moving and deleting ----

bool qoFileAccess::copyFile(qoStr to, qoStr from) {
  return CopyFileA(from.text(), to.text(), FALSE) != 0;
}

bool qoFileAccess::copyFolder(qoStr to, qoStr from) {
  traceLog("フォルダのコピー「%s」→「%s」\n", from.text(), to.text());
  if (!createFolderPath(to)) {
    logError(909);
    return false;
  }
  qoFindFile finder;
  qoStrList files;
  if (!finder.listFiles(&files, from, "*.*")) {
    logError(912);
    return false;
  }
  for (int i = 0; i < files.count(); ++i) {
    qoStr listed = files.get(i);
    qoStr name = listed.fileTitle() + "." + listed.extension();
    if (!copyFile(to + "\\" + name, from + "\\" + name)) {
      logError(925);
      return false;
    }
  }
  qoStrList names;
  qoStrList paths;
  if (!finder.listSubfolders(&names, &paths, from)) {
    logError(929);
    return false;
  }
  for (int i = 0; i < names.count(); ++i) {
    qoStr name = names.get(i);
    if (!copyFolder(to + "\\" + name, from + "\\" + name)) {
      logError(938);
      return false;
    }
  }
  return true;
}

// A junction or symbolic link: removed as a link, its target never entered.
static bool isReparsePoint(qoStr path) {
  DWORD attributes = GetFileAttributesA(path.text());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool qoFileAccess::deleteFolder(qoStr path) {
  if (path.length() == 0) return false;
  // Wine shows a directory link as a file: either call may be the one.
  if (isReparsePoint(path)) return RemoveDirectoryA(path.text()) || DeleteFileA(path.text());
  qoFindFile finder;
  qoStrList files;
  finder.listFiles(&files, path, "*.*");
  for (int i = 0; i < files.count(); ++i) {
    if (!DeleteFileA(files.get(i).text())) logWarning(965);
  }
  qoStrList names;
  qoStrList paths;
  finder.listSubfolders(&names, &paths, path);
  for (int i = 0; i < names.count(); ++i) deleteFolder(path + "\\" + names.get(i));
  return RemoveDirectoryA(path.text()) != 0;
}

bool qoFileAccess::moveFile(qoStr from, qoStr to) {
  return MoveFileA(from.text(), to.text()) != 0;
}

bool qoFileAccess::deleteFile(qoStr path) { return DeleteFileA(path.text()) != 0; }

bool qoFileAccess::renameFile(qoStr from, qoStr to) {
  return MoveFileA(from.text(), to.text()) != 0;
}

// ---- Documents and programs ----

static void showFailure(const char* text) {
  api().messageBox(nullptr, text, kErrorCaption, MB_OK);
}

static bool shellExecute(HWND window, const char* verb, const char* file, const char* folder) {
  SHELLEXECUTEINFOA info;
  memset(&info, 0, sizeof info);
  info.cbSize = sizeof info;
  info.hwnd = window;
  info.lpVerb = verb;
  info.lpFile = file;
  info.lpDirectory = folder;
  info.nShow = SW_SHOWNORMAL;
  if (api().shellExecuteEx(&info)) return true;
  showFailure(kStartFailed);
  return false;
}

bool qoFileAccess::openDocument(HWND window, qoStr path) {
  return shellExecute(window, "open", path.text(), nullptr);
}

bool qoFileAccess::openWithAssociated(HWND window, qoStr path, qoStr folder, qoStr verb) {
  qoStr quoted = qoStr("\"") + path + "\"";
  char program[MAX_PATH] = {0};
  INT_PTR found = (INT_PTR)api().findExecutable(quoted.text(), folder.text(), program);
  if (found >= 32) return shellExecute(window, verb.text(), quoted.text(), folder.text());
  switch (found) {
    case SE_ERR_FNF:
      showFailure("ファイルが見つかりません。");
      break;
    case SE_ERR_PNF:
      showFailure("パスが見つかりません。");
      break;
    case SE_ERR_NOASSOC:
      showFailure("関連付けされたアプリケーションがありません。");
      break;
    default:
      showFailure("アプリケーションを開くのに失敗しました。");
      break;
  }
  return false;
}

bool qoFileAccess::runProgram(qoStr program, qoStr arguments, bool quoteArguments,
                              qoStr workFolder) {
  if (program.length() == 0) return false;
  qoStr remembered = currentFolder();
  bool moved = workFolder.length() > 0;
  if (moved) SetCurrentDirectoryA(workFolder.text());
  qoStr command = qoStr("\"") + program + "\"";
  if (arguments.length() > 0) {
    command += " ";
    command += quoteArguments ? qoStr("\"") + arguments + "\"" : arguments;
  }
  UINT result = api().winExec(command.text(), SW_SHOWNORMAL);
  if (moved && remembered.length() > 0) SetCurrentDirectoryA(remembered.text());
  return result > 31;
}

// ---- Streams and checksum ----

int qoFileAccess::fileSize(FILE* stream) {
  if (!stream) {
    logError(47);
    return 0;
  }
  long position = ftell(stream);
  if (fseek(stream, 0, SEEK_END) != 0) {
    logWarning(54);
    return -1;
  }
  long end = ftell(stream);
  if (end < 0) {
    logWarning(61);
    return -1;
  }
  if (fseek(stream, position, SEEK_SET) != 0) {
    logWarning(67);
    return -1;
  }
  return (int)end;
}

bool qoFileAccess::readBlock(FILE* stream, void* buffer, int n) {
  if (!stream) {
    logError(84);
    return false;
  }
  char* bytes = static_cast<char*>(buffer);
  int done = 0;
  while (done < n) {
    size_t got = fread(bytes + done, 1, (size_t)(n - done), stream);
    if (got == 0) {
      logError(89);
      return false;
    }
    done += (int)got;
  }
  return true;
}

bool qoFileAccess::writeBlock(FILE* stream, const void* data, int n) {
  if (!stream) {
    logError(108);
    return false;
  }
  const char* bytes = static_cast<const char*>(data);
  int done = 0;
  while (done < n) {
    size_t put = fwrite(bytes + done, 1, (size_t)(n - done), stream);
    if (put == 0) {
      logError(113);
      return false;
    }
    done += (int)put;
  }
  return true;
}

int qoFileAccess::fileChecksum(qoStr path) {
  FILE* stream = fopen(path.text(), "rb");
  if (!stream) {
    logWarning(138);
    return -1;
  }
  int size = fileSize(stream);
  if (size < 0) {
    fclose(stream);
    logWarning(145);
    return -1;
  }
  int sum = size & 0xFFFF;
  if (size > 0) {
    unsigned char* bytes = new (std::nothrow) unsigned char[size];
    if (!bytes) {
      fclose(stream);
      logWarning(152);
      return -1;
    }
    if (!readBlock(stream, bytes, size)) {
      delete[] bytes;
      fclose(stream);
      logWarning(160);
      return -1;
    }
    for (int i = 0; i < size; ++i) sum = (sum + bytes[i]) & 0xFFFFFF;
    delete[] bytes;
  }
  fclose(stream);
  return sum;
}

qoStr qoFileAccess::readFirstLine(qoStr path) {
  FILE* stream = fopen(path.text(), "r");
  if (!stream) return qoStr("");
  char line[kPathBuffer] = {0};
  if (!fgets(line, sizeof line, stream)) line[0] = 0;
  fclose(stream);
  return qoStr(line);
}

// ---- The program-wide instance ----

static qoFileAccess* programWide = nullptr;

qoFileAccess* qoFileAccess::instance() { return programWide; }

bool qoFileAccess::createGlobal() {
  destroyGlobal();
  programWide = new (std::nothrow) qoFileAccess();
  return programWide != nullptr;
}

bool qoFileAccess::destroyGlobal() {
  delete programWide;
  programWide = nullptr;
  return true;
}
