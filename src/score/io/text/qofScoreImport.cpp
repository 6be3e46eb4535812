/*
 * Finds out which score format a file has and loads it with the reader for that version. probe
 * looks at the first bytes and delivers a major and minor number, and readByVersion uses such a
 * pair to choose one of the read methods, which fill the caller's qofData. confirmConversion
 * examines a file's head in a similar way, but only to ask the user when its version differs from
 * the given one. The static helpers show refusals and have fallbacks for when the program's shared
 * objects do not exist.
 */
#include "qofScoreImport.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "qoFieldScanner.h"
#include "qoMessageBox.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "qocFile.h"
#include "qocProductTexts.h"
#include "qof0200.h"
#include "qof0250.h"
#include "qof0300.h"
#include "qof0430.h"
#include "qof0490.h"
#include "qof0600.h"
#include "qof0700.h"
#include "qofScoreRecords.h"

// The trace lines add a number to this tag, different in each read method, so a failed allocation
// can be told apart in the log.
static const char* const kImportTag = "qofScoreImport";
// The binary magic with the NUL that ends it in its 16-byte field.
static const char kImportMagic[] = "QOMV-SCORE";
// The version bytes follow this field directly, major at offset 16 and minor at 17, whatever the
// length of the magic inside it.
static const int kImportMagicField = 16;

// A null handle is how Win32 expresses a box without an owner window.
static HWND__* importOwner(qoWin* owner) {
  return owner ? owner->hwnd : nullptr;
}

// The program's boxes, or the same boxes without a caption before they are
// open.
static qoMessageBox& importBoxes() {
  // Created on the first call and kept until the program ends, so the returned reference stays
  // valid. The shared instance is looked up again on each call and takes over as soon as it
  // exists.
  static qoMessageBox plain;
  qoMessageBox* open = qoMessageBox::instance();
  return open ? *open : plain;
}

static void refuseFileKind(qoWin* owner) {
  qocProductTexts* texts = qocProductTexts::instance();
  importBoxes().error(importOwner(owner), texts ? texts->message(8) : qoStr(""));
}

static void refuseFormatVersion(qoWin* owner, int major, int minor) {
  qocProductTexts* texts = qocProductTexts::instance();
  // Without the product texts the user still sees the numbers: 5 and 0 give "qom 5.00".
  importBoxes().error(importOwner(owner), texts ? texts->formatMessage(9, qoStr(major), qoStr(minor))
                                       : strFormat("qom %d.%02d", major, minor));
}

// The version field of a text score's first line ("QOMVA 2.05 ..."); both
// stay as they are when there is no line.
static void readHeaderVersion(FILE* file, int* major, int* minor) {
  char line[1024];
  if (!fgets(line, sizeof line, file)) return;
  qoFieldScanner scanner;
  // The first field is read only to get past it; the scanner then holds the second. In "QOMVA 2.5
  // FREE 2.5" the first of the two versions counts.
  const char* rest = scanner.readField(line);
  scanner.readField(rest);
  parseVersion(major, minor, scanner.text());
}

qofScoreImport::qofScoreImport() {}

qofScoreImport::~qofScoreImport() {}

bool qofScoreImport::read20(qoStr path, qofData& store) {
  qof0200* reader = new (std::nothrow) qof0200();
  if (!reader) {
    traceLog("E:%s:%d\n", kImportTag, 1);
    return false;
  }
  // The reader's answer tells only whether it read to the end; what it
  // found is converted either way.
  reader->readFile(path, store);
  delete reader;
  return true;
}

// As in read20, the reader's own answer is dropped, so false only means that the reader could not
// be allocated. The same holds for read30 to read70.
bool qofScoreImport::read25(qoStr path, qofData& store) {
  qof0250* reader = new (std::nothrow) qof0250();
  if (!reader) {
    traceLog("E:%s:%d\n", kImportTag, 3);
    return false;
  }
  reader->readFile(path, store);
  delete reader;
  return true;
}

bool qofScoreImport::read30(qoStr path, qofData& store) {
  qof0300* reader = new (std::nothrow) qof0300();
  if (!reader) {
    traceLog("E:%s:%d\n", kImportTag, 4);
    return false;
  }
  reader->readFile(path, store);
  delete reader;
  return true;
}

bool qofScoreImport::read43(qoStr path, qofData& store) {
  qof0430* reader = new (std::nothrow) qof0430();
  if (!reader) {
    traceLog("E:%s:%d\n", kImportTag, 5);
    return false;
  }
  reader->readFile(path, store);
  delete reader;
  return true;
}

bool qofScoreImport::read49(qoStr path, qofData& store) {
  qof0490* reader = new (std::nothrow) qof0490();
  if (!reader) {
    traceLog("E:%s:%d\n", kImportTag, 6);
    return false;
  }
  reader->readFile(path, store);
  delete reader;
  return true;
}

bool qofScoreImport::read60(qoWin* owner, qoStr path, qofData& store) {
  qof0600* reader = new (std::nothrow) qof0600();
  if (!reader) {
    traceLog("E:%s:%d\n", kImportTag, 7);
    return false;
  }
  // This reader also takes the owner window, as the 7.0 one does, which is why readByVersion
  // passes it along.
  reader->readFile60(owner, path, store);
  delete reader;
  return true;
}

bool qofScoreImport::read70(qoWin* owner, qoStr path, qofData& store) {
  qof0700* reader = new (std::nothrow) qof0700();
  if (!reader) {
    traceLog("E:%s:%d\n", kImportTag, 8);
    return false;
  }
  // Every 7.0 file is read with mode 2: articulations take their MIDI
  // settings.
  reader->readFile70(owner, path, store, 2);
  delete reader;
  return true;
}

bool qofScoreImport::read71(qoStr path, qofData& store) {
  qofScoreRecords* reader = new (std::nothrow) qofScoreRecords();
  if (!reader) {
    traceLog("E:%s:%d\n", kImportTag, 2);
    return false;
  }
  // Unlike the older formats, a failed read is passed on as the result.
  bool read = reader->readScore(path, store);
  delete reader;
  return read;
}

// Both numbers are optional and are set to 0 before anything can fail. An empty path or a file
// that does not open answers false without a message; a file of the wrong kind is reported to the
// user.
bool qofScoreImport::probe(qoWin* owner, qoStr path, int* major, int* minor) {
  int fileMajor = 0;
  int fileMinor = 0;
  if (major) *major = 0;
  if (minor) *minor = 0;
  if (path.length() == 0) return false;
  FILE* file = fopen(path.text(), "rb");
  if (!file) return false;
  // Counted: a short file compares only the bytes it has, and a byte it
  // lacks never matches.
  unsigned char head[kImportMagicField];
  size_t got = fread(head, 1, sizeof head, file);
  // The comparison covers 11 bytes, the ten characters and their NUL, so a longer name with the
  // same beginning does not match.
  if (got >= sizeof kImportMagic && memcmp(head, kImportMagic, sizeof kImportMagic) == 0) {
    // A file cut before its version bytes keeps version 0.0.
    unsigned char version[2] = {0, 0};
    // Reads on from offset 16, which is only reached when the whole field was there.
    if (got == sizeof head) fread(version, 1, sizeof version, file);
    fclose(file);
    if (major) *major = version[0];
    if (minor) *minor = version[1];
    return true;
  }
  fclose(file);

  // Must come before the next test: a part file also begins with "QOMVA" and would otherwise pass
  // as a score.
  if (got >= 10 && memcmp(head, "QOMVA.PART", 10) == 0) {
    refuseFileKind(owner);
    return false;
  }
  if (got < 5 || memcmp(head, "QOMVA", 5) != 0) {
    refuseFileKind(owner);
    return false;
  }
  // Opened again in text mode because the header is read as a line, whereas the magic had to be
  // compared byte for byte.
  FILE* text = fopen(path.text(), "r");
  if (!text) {
    qocProductTexts* texts = qocProductTexts::instance();
    importBoxes().error(importOwner(owner), texts ? texts->fileMessage(6, path) : path);
    return false;
  }
  readHeaderVersion(text, &fileMajor, &fileMinor);
  fclose(text);
  if (major) *major = fileMajor;
  if (minor) *minor = fileMinor;
  return true;
}

// True means go on. That is also the answer when there is nothing to compare: no path, no readable
// file, or contents that are neither this binary format nor a text score.
bool qofScoreImport::confirmConversion(qoWin* owner, qoStr path, qoStr magic, int newMinor) {
  if (path.length() == 0) return true;
  FILE* file = fopen(path.text(), "rb");
  if (!file) return true;
  unsigned char head[kImportMagicField + 2];
  size_t got = fread(head, 1, sizeof head, file);
  fclose(file);
  int major = 0;
  int minor = 0;
  // Counts the terminating NUL. Together with the limit of 16 below this allows a magic of up to
  // 15 characters and keeps the comparison from running into the version bytes.
  size_t magicBytes = (size_t)magic.length() + 1;
  // Needs all 18 bytes, so a binary file cut before its version is not recognised and no question
  // is asked.
  if (got == sizeof head && magicBytes <= (size_t)kImportMagicField && memcmp(head, magic.text(), magicBytes) == 0) {
    major = head[kImportMagicField];
    minor = head[kImportMagicField + 1];
  } else if (got >= 5 && memcmp(head, "QOMVA", 5) == 0 && !(got >= 10 && memcmp(head, "QOMVA.PART", 10) == 0)) {
    FILE* text = fopen(path.text(), "r");
    if (!text) return true;
    readHeaderVersion(text, &major, &minor);
    fclose(text);
  } else {
    return true;
  }
  // Either number differing is enough to ask; the user's answer then becomes the result.
  if (major == qocFile::currentMajor && minor == newMinor) return true;
  qocFile* service = qocFile::instance();
  if (service) return service->confirmVersionChange(owner, "qom", newMinor, major, minor);
  // A temporary object asks the same question when the shared one does not exist.
  qocFile local;
  return local.confirmVersionChange(owner, "qom", newMinor, major, minor);
}

bool qofScoreImport::readByVersion(qoWin* owner, qofData& store, qoStr path, int major, int minor) {
  // Binary containers: the answer is their reader's, and its refusal is
  // reported by the caller, so no message here.
  if (major == 8 || (major == 7 && minor == 1)) return read71(path, store);
  bool read = false;
  if (major == 7 && minor == 0) {
    read = read70(owner, path, store);
  } else if (major == 6 && minor == 0) {
    read = read60(owner, path, store);
  } else if (major == 4 && minor == 9) {
    read = read49(path, store);
  } else if (major == 4 && minor == 3) {
    read = read43(path, store);
  } else if (major == 3 && minor == 0) {
    read = read30(path, store);
  } else if (major == 2 && minor == 5) {
    read = read25(path, store);
  } else if (major == 2 && minor == 0) {
    read = read20(path, store);
  }
  // A pair without a branch, such as 5.0, leaves read false and ends in the version message.
  // Nothing has been put into the store by then.
  if (read) return true;
  refuseFormatVersion(owner, major, minor);
  return false;
}
