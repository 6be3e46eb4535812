#pragma once
// Base of a typed record store: one record list per kind number, saved and
// loaded as one file in the container form of the binary stream layer:
// a magic text in a fixed field, two version bytes, the link list, then one
// memory stream in which every kind with a list is a linked section (its
// record count and each record's own write). Every section's checksum is
// verified before anything is read.
//
// A derived store supplies the lists, an empty record (prototype) per kind
// and the reporting of result codes. Kind numbers are non-zero; an array of
// kinds ends with 0. Nothing here logs: every failure goes through fail with
// one of the codes below or the stream layer's own code (qoFsFmt.h), and the
// answer of fail is the operation's answer.
//   1  save or load: the file cannot be opened (save: the new file beside
//      it cannot be made)
//   3  the magic text read differs from the expected one
//   6  save: the buffered bytes could not be written when the file was
//      flushed or closed (the stream layer's failed-write code)
//   13 a section's checksum differs
//   16 prototype answered none for a kind to be read

#include <cstdio>

class qoDataRecord;
class qoDataRecordList;
class qoFsLinkList;
class qoFsMem;
class qoStr;

class qoDataStore {
public:
  qoDataStore();
  qoDataStore(const qoDataStore&) = delete;
  qoDataStore& operator=(const qoDataStore&) = delete;

  // The first kind whose section fails its checksum, 0 when all verify (a
  // kind without a section counts as verified).
  virtual int verify(qoFsMem& content, qoFsLinkList& links, const int* kinds);
  virtual ~qoDataStore();
  // The base answers false; a derived store records or reports the code.
  virtual bool fail(int code);
  // A new empty record of the kind, handed over to the reader; none here.
  virtual qoDataRecord* prototype(int kind);
  // Makes (and keeps) the list of the kind; none here.
  virtual qoDataRecordList* createList(int kind);
  // prepareKind for each kind in order; true.
  virtual bool prepareKinds(const int* kinds);
  // Gets the kind ready for loading; the base does nothing, true.
  virtual bool prepareKind(int kind);
  // The existing list of the kind; none here.
  virtual qoDataRecordList* list(int kind);
  // list, or createList when there is none.
  virtual qoDataRecordList* listOrCreate(int kind);
  // Writes a new file beside path that replaces the file at path only
  // once it is whole; after a failure the file at path is as it was.
  virtual bool save(qoStr path, int width, const qoStr& magic, int major, int minor, const int* kinds);
  // Opens path ("rb"), reads, closes the file once.
  virtual bool load(qoStr path, int width, const qoStr& magic, int* major, int* minor, const int* kinds);
  // On a file opened by the caller in binary mode, which stays open and the
  // caller's. A kind without a list is skipped.
  virtual bool write(FILE* file, int width, const qoStr& magic, int major, int minor, const int* kinds);
  // major and minor start at 0. Each kind found in the file replaces its
  // list's records; a kind the file has no section for is left empty. On a
  // failure part of the kinds may already have been read.
  virtual bool read(FILE* file, int width, const qoStr& magic, int* major, int* minor, const int* kinds);
};
