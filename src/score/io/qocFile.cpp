/*
 * Tells what kind of score file a path holds, and saves and reads scores, with boxes where the
 * user must decide or be told. A full-format save goes through refuseBackupFolder,
 * confirmOverwriteFormat and writeScore in that order, and the document takes the new path only
 * after a good write. A read is given the version that probe found, picks the container or the
 * text reader by it, then hands on the colouring, makes the backup and lays out the score.
 * Program-wide helpers are tested for null before use, so a missing one drops its step or falls
 * back to a plain substitute.
 */
#include "qocFile.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "qoErrorNumber.h"
#include "qoFieldScanner.h"
#include "qoFileAccess.h"
#include "qoFileName.h"
#include "qoMessageBox.h"
#include "qoStrList.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocAutoBackup.h"
#include "qocDrawFontBmp.h"
#include "qocProductTexts.h"
#include "qocScore.h"
#include "qocScoreHost.h"
#include "qocScoreSound.h"
#include "qocTemperColouringHost.h"
#include "qofDocReader.h"
#include "qofDocWriter.h"
#include "qofScoreFree20.h"
#include "qofScoreFree25.h"
#include "qofScoreFree30.h"
#include "qofTextScoreFile.h"
#include "suRack.h"

static const char* const kFileTag = "qocFile";
static const char* const kBinaryMagic = "QOMV-SCORE";
static const char* const kWriteFailed = "ファイルの書き込みに失敗しました。";

// What instance() answers. It may point to a service that belongs to a caller, so nothing is
// deleted through it; g_owned keeps track of what is.
static qocFile* g_file = nullptr;
// The service createGlobal made, which destroyGlobal deletes.
static qocFile* g_owned = nullptr;

static HWND__* windowOf(qoWin* owner) {
  return owner ? owner->hwnd : nullptr;
}

// The program's boxes, or the same boxes without a caption before they are
// open.
static qoMessageBox& boxes() {
  // Static because a reference to it is returned and must outlive the call.
  static qoMessageBox plain;
  qoMessageBox* open = qoMessageBox::instance();
  return open ? *open : plain;
}

// Marks how far a read has come; readScore passes 1 to 6, and 3 is reached only on failure.
// Without the error service it does nothing.
static void checkpoint(int stage) {
  qoErrorNumber* errors = qoErrorNumber::instance();
  if (errors) errors->mark(kFileTag, stage);
}

// readScore uses slots 7 and 8 for the file's version and slot 9 for the result code of a failed
// read.
static void storeReportValue(int index, int value) {
  qoErrorNumber* errors = qoErrorNumber::instance();
  if (errors) errors->stateTable.set(index, qoStr(value));
}

// The allocations do not throw, so the service comes up even when one fails. Only the save format
// of the missing writer is then lost, because saveAsDialog tests the pointer before using it.
qocFile::qocFile()
    : free20(new (std::nothrow) qofScoreFree20()),
      free25(new (std::nothrow) qofScoreFree25()),
      free30(new (std::nothrow) qofScoreFree30()) {
  if (!free20 || !free25 || !free30) traceLog("E:%s:%d\n", kFileTag, 1);
}

// Clears both globals when they point here, so neither is left dangling however the service is
// deleted. destroyGlobal relies on this.
qocFile::~qocFile() {
  delete free20;
  delete free25;
  delete free30;
  if (g_file == this) g_file = nullptr;
  if (g_owned == this) g_owned = nullptr;
}

// ---- What a file is ----

// The version field of a text score's first line: "QOMVA 8.14 ...".
static void readTextVersion(FILE* file, int* major, int* minor) {
  // The outputs stay as the caller set them when no line can be read. The first readField passes
  // over the tag, and the second leaves the version text in the scanner, "8.14" for example.
  char line[1024];
  if (!fgets(line, sizeof line, file)) return;
  qoFieldScanner scanner;
  const char* rest = scanner.readField(line);
  scanner.readField(rest);
  parseVersion(major, minor, scanner.text());
}

bool qocFile::probe(qoWin* owner, qoStr path, int* major, int* minor) {
  int fileMajor = 0;
  int fileMinor = 0;
  if (major) *major = 0;
  if (minor) *minor = 0;
  if (path.length() == 0) return false;
  FILE* file = fopen(path.text(), "rb");
  if (!file) return false;
  // Counted rather than assumed: a short file leaves part of the field
  // unread, and unread bytes never match, so a file cut within its field or
  // version bytes is no binary score.
  unsigned char field[16];
  size_t got = fread(field, 1, sizeof field, file);
  // The terminating zero is compared too: 11 of the 16 bytes must match, so a longer name that
  // merely begins with the magic is not accepted. The other 5 bytes are not looked at.
  size_t magicBytes = strlen(kBinaryMagic) + 1;
  if (got == sizeof field && memcmp(field, kBinaryMagic, magicBytes) == 0) {
    unsigned char version[2];
    // The version bytes sit at offsets 16 and 17, straight after the field. When they are missing,
    // control falls through to the checks below and ends at the error box, since "QOMV-" does not
    // match "QOMVA".
    if (fread(version, 1, sizeof version, file) == sizeof version) {
      fclose(file);
      if (major) *major = version[0];
      if (minor) *minor = version[1];
      return true;
    }
  }
  fclose(file);

  qocProductTexts* texts = qocProductTexts::instance();
  // Five bytes are enough here, so a very short text score is still recognised. The file is opened
  // again in text mode to read its first line from the start with line ends translated.
  if (got >= 5 && memcmp(field, "QOMVA", 5) == 0) {
    FILE* text = fopen(path.text(), "r");
    if (!text) {
      boxes().error(windowOf(owner), texts ? texts->fileMessage(6, path) : path);
      return false;
    }
    readTextVersion(text, &fileMajor, &fileMinor);
    fclose(text);
    if (major) *major = fileMajor;
    if (minor) *minor = fileMinor;
    return true;
  }
  boxes().error(windowOf(owner), texts ? texts->message(8) : qoStr(""));
  return false;
}

bool qocFile::checkReadable(qoWin* owner, qoStr path, int* major, int* minor) {
  int fileMajor = 0;
  int fileMinor = 0;
  bool found = probe(owner, path, &fileMajor, &fileMinor);
  // The version is handed out before the limit is checked, so a caller also gets it for a file
  // refused as too new.
  if (major) *major = fileMajor;
  if (minor) *minor = fileMinor;
  if (!found) return false;
  // Major and minor are compared as one number: 9.62 gives 962, so 9.63 (963) is refused and 8.14
  // (814) passes.
  if (fileMajor * 100 + fileMinor > currentMajor * 100 + currentMinor) {
    qocProductTexts* texts = qocProductTexts::instance();
    qoStr text = texts ? texts->formatMessage(10, qoStr(fileMajor), qoStr(fileMinor))
                       : strFormat("qom %d.%02d", fileMajor, fileMinor);
    boxes().warning(windowOf(owner), text);
    return false;
  }
  return true;
}

// ---- Questions before a save ----

bool qocFile::confirmVersionChange(qoWin* owner, qoStr formatName, int currentMinorOfFormat,
                                   int fileMajor, int fileMinor) {
  // For a file of version 8.14 this is 814 against 962, which leads to the newer-format question.
  // Equal numbers need no question.
  int file = fileMajor * 100 + fileMinor;
  int current = currentMajor * 100 + currentMinorOfFormat;
  if (file == current) return true;
  // Points into formatName, which is a parameter by value and so lives until the question has been
  // built.
  const char* name = formatName.text();
  qoStr question;
  if (current > file) {
    question = strFormat(
        "%s 形式 %d.%02d が新しい形式 %d.%02d に変更されます。\n\n書き込みを行いますか？\n\n"
        "※ 新しい形式に変更すると現在使用している Melvora よりも古いバージョンでは開けなくなります。\n"
        "※ %s 形式のバージョンについては取り扱い説明書を参照してください。",
        name, fileMajor, fileMinor, currentMajor, currentMinorOfFormat, name);
  } else {
    question = strFormat("%s 形式 %d.%02d が古い形式 %d.%02d に変更されます。\n\n書き込みを行いますか？",
                         name, fileMajor, fileMinor, currentMajor, currentMinorOfFormat);
  }
  return boxes().askWarning(windowOf(owner), question);
}

bool qocFile::confirmOverwriteFormat(qoWin* owner, qoStr path) {
  int major = 0;
  int minor = 0;
  if (!probe(owner, path, &major, &minor)) return true;
  // A file that is already 9.62 is overwritten without a question.
  return confirmVersionChange(owner, "qom", currentMinor, major, minor);
}

bool qocFile::refuseBackupFolder(qoWin* owner, qoStr path) {
  // Folder kind 27 on the user side is the one qocAutoBackup copies into and thins, so both places
  // must ask for the same folder.
  qoaPath* paths = qoaPath::instance();
  qoStr backup = paths ? paths->folder(27, false) : qoStr("");
  // Without a backup folder there is nothing to refuse; an empty text would
  // otherwise match every path without a folder.
  if (backup.length() == 0) return true;
  if (strcmp(path.directory().text(), backup.text()) != 0) return true;
  boxes().error(windowOf(owner),
                "バックアップフォルダへの保存は出来ません。別の場所へ保存してください。");
  return false;
}

// ---- Saving ----

bool qocFile::writeScore(qoWin* owner, qoStr path, qocScore* score, bool* refused) {
  // Set before the check and cleared after it, so a caller can tell a refusal, which has already
  // shown its box, from a failed write, which has shown nothing yet.
  if (refused) *refused = true;
  if (!refuseBackupFolder(owner, path)) return false;
  if (refused) *refused = false;
  if (!score) {
    traceLog("E:%s:%d\n", kFileTag, 2);
    return false;
  }
  qofDocWriter* writer = makeDocWriter();
  if (!writer) {
    traceLog("E:%s:%d\n", kFileTag, 3);
    return false;
  }
  qocTemperColouringHost* window = qocTemperColouringHost::instance();
  if (window) window->giveColouring(writer);
  // Writing stamps the score with the time of saving; a save that fails
  // must leave the document as it was.
  qoStr savedTime = score->saveTime;
  suRack* rack = suRack::instance();
  // Both steps answer 0 for success. A failed preparation skips the write, and either failure
  // brings the old save time back below.
  int result = writer->prepareWorkstation(rack ? &rack->workstation : nullptr);
  if (result == 0) result = writer->writeScore(path, score);
  delete writer;
  if (result != 0) score->saveTime = savedTime;
  return result == 0;
}

bool qocFile::saveToPath(qoWin* owner, qoStr path, qocScore* score, bool recordHistory) {
  // A free-compatible file is never overwritten in place.
  if (path.length() == 0 || path.extension() == "ziv") return saveAsDialog(owner, 13, score);
  // Checked before the format question, so the user is not asked about a save that would be
  // refused anyway. writeScore checks again for callers that go to it directly.
  if (!refuseBackupFolder(owner, path)) return false;
  if (!confirmOverwriteFormat(owner, path)) return false;
  bool refused = false;
  bool written = writeScore(owner, path, score, &refused);
  // The refusal has shown its own box; a second message would be wrong here.
  if (refused) return false;
  if (!written) {
    boxes().createFailed(windowOf(owner), path);
    traceLog("E:%s:%d\n", kFileTag, 71);
    return false;
  }
  qocScoreHost* host = qocScoreHost::instance();
  if (recordHistory && host) host->setDocumentTitle(path, true);
  return true;
}

// The folder and file name the save-as dialog starts with.
static void dialogStart(int mode, qocScore* score, qoStr* folder, qoStr* name) {
  qoaPath* paths = qoaPath::instance();
  // Without a score the path is empty, which is handled like a document that has not been saved
  // yet.
  qoStr documentPath = score ? score->filePath : qoStr("");
  // The proposed name is the document's title as a safe name: the path may
  // come from the recent files or the command line.
  if (mode == 15) {
    *folder = paths ? paths->folder(15, false) : qoStr("");
    *name = safeFileTitle(documentPath);
  } else if (documentPath.length() > 0) {
    *folder = documentPath.directory();
    *name = safeFileTitle(documentPath);
  } else {
    // A new document starts in the user's score folder if that still exists, otherwise in folder
    // kind 13, and with no proposed name.
    qoaSettings* settings = qoaSettings::instance();
    qoStr preferred = settings ? settings->scoreFolder : qoStr("");
    qoFileAccess files;
    if (preferred.length() > 0 && files.folderExists(preferred)) {
      *folder = preferred;
    } else {
      *folder = paths ? paths->folder(13, false) : qoStr("");
    }
    *name = qoStr("");
  }
}

bool qocFile::saveAsDialog(qoWin* owner, int mode, qocScore* score) {
  qoStr folder;
  qoStr name;
  dialogStart(mode, score, &folder, &name);
  qoStr title = mode == 15 ? "雛形として保存" : "名前を付けて保存";
  // The two lists run in parallel and the dialog's filter number is a position in them: 0 full, 1
  // to 3 free-compatible, 4 all files. Adding or moving an entry means changing the filter tests
  // below as well.
  qoStrList names;
  qoStrList extensions;
  names.append("楽譜ﾌｧｲﾙ - 完全").append("ﾌﾘｰ互換 - 2.0 以上で読み込める形式");
  names.append("ﾌﾘｰ互換 - 2.5 以上で読み込める形式").append("ﾌﾘｰ互換 - 3.8 以上で読み込める形式");
  names.append("全てのﾌｧｲﾙ");
  extensions.append("qom").append("ziv").append("ziv").append("ziv").append("*");

  qoFileAccess local;
  qoFileAccess* files = qoFileAccess::instance() ? qoFileAccess::instance() : &local;
  int filter = 0;
  qoStr chosen;
  if (!files->saveFileFromList(&filter, &chosen, windowOf(owner), folder, name, names, extensions,
                               title)) {
    return false;
  }
  // The user can pick any folder in the dialog, and the free-compatible branch has no check of its
  // own, so the test stands before both branches.
  if (!refuseBackupFolder(owner, chosen)) return false;

  bool written = false;
  if (filter == 0 || filter == 4) {
    if (!confirmOverwriteFormat(owner, chosen)) return false;
    bool refused = false;
    written = writeScore(owner, chosen, score, &refused);
    if (refused) return false;
    qocScoreHost* host = qocScoreHost::instance();
    // A template is written, but the document stays what it was.
    if (written && mode != 15 && host) host->setDocumentTitle(chosen, true);
  } else if (filter >= 1 && filter <= 3) {
    // Filter 1 to 3 becomes position 0 to 2, so filter 2 picks free25. The order must follow the
    // dialog's lists.
    qofScoreFree20* writers[] = {free20, free25, free30};
    qofScoreFree20* writer = writers[filter - 1];
    written = writer && writer->saveToPath(chosen, score);
  }
  // Also reached when a free-compatible writer is none, since written then stays false.
  if (!written) {
    boxes().error(windowOf(owner), kWriteFailed);
    return false;
  }
  return true;
}

// ---- Reading ----

bool qocFile::readScore(qoWinStatus* progress, qoWin* owner, qoStr path, qocScore* score, int major,
                        int minor) {
  checkpoint(1);
  storeReportValue(7, major);
  storeReportValue(8, minor);
  if (!score) {
    traceLog("E:%s:%d\n", kFileTag, 4);
    return false;
  }
  bool binary = major == 9;
  qofDocReader* reader = nullptr;
  int result = 0;
  checkpoint(2);
  if (binary) {
    reader = makeDocReader();
    // A reader that cannot be allocated counts as result 4, so it takes the same error path as a
    // failed read.
    result = reader ? reader->readScore(progress, path, score) : 4;
  } else {
    qofTextScoreFile* text = makeTextScoreFile();
    result = text ? text->read(progress, owner, path, score) : 4;
    delete text;
  }
  if (result != 0) {
    checkpoint(3);
    storeReportValue(9, result);
    int group = binary ? 2 : 3;
    qoErrorNumber* errors = qoErrorNumber::instance();
    if (errors) {
      errors->readError(windowOf(owner), group, path, result, false);
    } else {
      boxes().readFailedCode(windowOf(owner), path, result);
    }
    delete reader;
    return false;
  }
  checkpoint(4);
  // The container reader is kept until here because takeColouring copies from it. After a text
  // read it is none, and deleting none does nothing.
  if (binary) {
    qocScoreSound* sound = qocScoreSound::instance();
    if (sound) sound->refreshSoundPanels();
    qocTemperColouringHost* window = qocTemperColouringHost::instance();
    if (window) window->takeColouring(reader);
  }
  delete reader;

  checkpoint(5);
  qoaSettings* settings = qoaSettings::instance();
  if (settings && settings->autoBackup) {
    qocAutoBackup backup;
    // Must follow the read, because the save time that stamps the copy comes from the score just
    // loaded. A file reopened unchanged has the stamp of its newest copy and is not copied again.
    if (backup.needsBackup(path, score->saveTime)) backup.makeBackup(path, score->saveTime);
  }
  checkpoint(6);
  qocDrawFontBmp font;
  score->layout(&font);
  score->refreshAll();
  return true;
}

qofDocWriter* qocFile::makeDocWriter() {
  return new (std::nothrow) qofDocWriter();
}

qofDocReader* qocFile::makeDocReader() {
  return new (std::nothrow) qofDocReader();
}

qofTextScoreFile* qocFile::makeTextScoreFile() {
  return new (std::nothrow) qofTextScoreFile();
}

// ---- The program-wide service ----

qocFile* qocFile::instance() {
  return g_file;
}

// Leaves g_owned alone, so a service made by createGlobal can still be deleted after another has
// taken its place. The answer lets a caller put the previous one back.
qocFile* qocFile::setInstance(qocFile* service) {
  qocFile* previous = g_file;
  g_file = service;
  return previous;
}

bool qocFile::createGlobal() {
  // Comes first so that at most one owned service exists. If the allocation then fails, the
  // earlier one is already gone.
  destroyGlobal();
  g_owned = new (std::nothrow) qocFile();
  if (!g_owned) return false;
  g_file = g_owned;
  return true;
}

bool qocFile::destroyGlobal() {
  // The destructor sets g_owned to null, so a second call is harmless. A different service set
  // through setInstance stays in place.
  delete g_owned;
  return true;
}
