#include "qoDataStore.h"

#include "qoDataRecord.h"
#include "qoFsFileR.h"
#include "qoFsFileW.h"
#include "qoFsLinkList.h"
#include "qoFsMem.h"
#include "qoStr.h"

static const int kCannotOpen = 1;
static const int kMagicDiffers = 3;
static const int kWriteFailed = 6;
static const int kChecksumDiffers = 13;
static const int kNoPrototype = 16;
static const int kNoSection = 13;  // the stream layer's "key not listed"

namespace {

// The file streams own and close their file; here the file stays the
// caller's, so each stream lets go of it before it is destroyed.
class BorrowedFileW : public qoFsFileW {
public:
  explicit BorrowedFileW(FILE* file) : qoFsFileW(file) {}
  ~BorrowedFileW() override { m_file = nullptr; }
};

class BorrowedFileR : public qoFsFileR {
public:
  explicit BorrowedFileR(FILE* file) : qoFsFileR(file) {}
  ~BorrowedFileR() override { m_file = nullptr; }
};

// The sections are made in memory first, so a record that cannot be
// written fails before anything reaches the file.
bool writeStoreFile(qoDataStore& store, qoFsFmt& out, int width, const qoStr& magic, int major,
                    int minor, const int* kinds) {
  qoFsLinkList links;
  qoFsMem content;
  for (const int* k = kinds; k && *k != 0; ++k) {
    qoDataRecordList* l = store.list(*k);
    if (!l) continue;
    int r = content.writeRecordListLinked(&links, *k, l->records);
    if (r != 0) return store.fail(r);
  }
  int r = out.writeText(width, magic);
  if (r == 0) r = out.writeVersion(major, minor);
  if (r == 0) r = out.writeLinkList(links);
  if (r == 0) r = out.writeStream(content);
  if (r != 0) return store.fail(r);
  return true;
}

}  // namespace

qoDataStore::qoDataStore() {}

int qoDataStore::verify(qoFsMem& content, qoFsLinkList& links, const int* kinds) {
  for (const int* k = kinds; k && *k != 0; ++k) {
    if (content.verifyLink(links, *k) != 0) return *k;
  }
  return 0;
}

qoDataStore::~qoDataStore() {}

bool qoDataStore::fail(int) {
  return false;
}

qoDataRecord* qoDataStore::prototype(int) {
  return nullptr;
}

qoDataRecordList* qoDataStore::createList(int) {
  return nullptr;
}

bool qoDataStore::prepareKinds(const int* kinds) {
  for (const int* k = kinds; k && *k != 0; ++k) prepareKind(*k);
  return true;
}

bool qoDataStore::prepareKind(int) {
  return true;
}

qoDataRecordList* qoDataStore::list(int) {
  return nullptr;
}

qoDataRecordList* qoDataStore::listOrCreate(int kind) {
  qoDataRecordList* l = list(kind);
  return l ? l : createList(kind);
}

bool qoDataStore::save(qoStr path, int width, const qoStr& magic, int major, int minor, const int* kinds) {
  // The new file replaces the old one only once it is whole: a failure
  // leaves the old file as it was.
  qoFsFileW out(nullptr);
  if (out.open(path) != 0) return fail(kCannotOpen);
  if (!writeStoreFile(*this, out, width, magic, major, minor, kinds)) return false;
  if (out.close() != 0) return fail(kWriteFailed);
  return true;
}

bool qoDataStore::load(qoStr path, int width, const qoStr& magic, int* major, int* minor, const int* kinds) {
  FILE* file = fopen(path.text(), "rb");
  if (!file) return fail(kCannotOpen);
  bool read = this->read(file, width, magic, major, minor, kinds);
  fclose(file);
  return read;
}

bool qoDataStore::write(FILE* file, int width, const qoStr& magic, int major, int minor, const int* kinds) {
  BorrowedFileW out(file);
  if (!writeStoreFile(*this, out, width, magic, major, minor, kinds)) return false;
  // A write error may surface only when the buffer is flushed.
  if (fflush(file) != 0) return fail(kWriteFailed);
  return true;
}

bool qoDataStore::read(FILE* file, int width, const qoStr& magic, int* major, int* minor, const int* kinds) {
  if (major) *major = 0;
  if (minor) *minor = 0;
  prepareKinds(kinds);

  BorrowedFileR in(file);
  qoStr text = in.readText(width);
  if (text != magic) return fail(kMagicDiffers);
  // A file cut inside the magic field can still match the text read.
  if (in.failure() != 0) return fail(in.failure());

  qoFsLinkList links;
  qoFsMem content;
  int r = in.readVersion(major, minor);
  if (r == 0) r = in.readLinkList(links);
  if (r == 0) r = in.readStream(content);
  if (r != 0) return fail(r);

  if (verify(content, links, kinds) != 0) return fail(kChecksumDiffers);

  for (const int* k = kinds; k && *k != 0; ++k) {
    qoDataRecord* p = prototype(*k);
    if (!p) return fail(kNoPrototype);
    qoDataRecordList* l = listOrCreate(*k);
    if (!l) {
      delete p;
      continue;
    }
    r = content.readRecordListLinked(links, *k, l->records, p);
    if (r == kNoSection) {
      // The prototype stays ours when the section is missing.
      delete p;
      continue;
    }
    if (r != 0) return fail(r);
  }
  return true;
}
