#pragma once
// Test helpers of the binary stream tests: a scratch folder removed
// afterwards, a record kind, a counting observer and a stream whose raw
// writes fail after a number of bytes.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "qoDataRecord.h"
#include "qoFsFmt.h"
#include "qoStr.h"

typedef std::vector<unsigned char> FsBytes;

// A folder of its own in the temporary folder; files made in it are removed
// with it.
class qoFsTempFolder {
public:
  qoFsTempFolder() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    static int serial = 0;
    path = std::string(temp) + "qoFsTest_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(++serial);
    created = CreateDirectoryA(path.c_str(), nullptr) != 0;
  }
  ~qoFsTempFolder() {
    for (const std::string& f : files) DeleteFileA(f.c_str());
    RemoveDirectoryA(path.c_str());
  }
  std::string file(const std::string& name) {
    files.push_back(path + "\\" + name);
    return files.back();
  }
  static FsBytes bytesOf(const std::string& file) {
    FsBytes bytes;
    FILE* f = fopen(file.c_str(), "rb");
    if (!f) return bytes;
    int c;
    while ((c = fgetc(f)) != EOF) bytes.push_back((unsigned char)c);
    fclose(f);
    return bytes;
  }
  // The names of the folder's entries, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((path + "\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return found;
    do {
      std::string name = data.cFileName;
      if (name != "." && name != "..") found.push_back(name);
    } while (FindNextFileA(find, &data));
    FindClose(find);
    std::sort(found.begin(), found.end());
    return found;
  }
  static void write(const std::string& file, const FsBytes& bytes) {
    FILE* f = fopen(file.c_str(), "wb");
    if (!f) return;
    if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }

  std::string path;
  bool created;
  std::vector<std::string> files;
};

// Fields: id (field 0), name (fields 1 and 2: length, bytes), value (3).
class qoFsTestRecord : public qoDataRecord {
public:
  qoFsTestRecord(int id = 0, const char* name = "", double value = 0) : id(id), name(name), value(value) {
    ++live;
  }
  qoFsTestRecord(const qoFsTestRecord& other) : qoDataRecord(), id(other.id), name(other.name), value(other.value) {
    ++live;
  }
  ~qoFsTestRecord() override { --live; }

  qoDataRecord* clone() const override { return new qoFsTestRecord(*this); }
  // Like a careless record kind it ignores the typed writes' answers: the
  // stream must still report a failed transfer.
  bool write(qoFsFmt& s) const override {
    s.writeInt32(id);
    s.writeString(name);
    s.writeDouble(value);
    return true;
  }
  bool read(qoFsFmt& s) override {
    id = s.readInt32();
    name = s.readString();
    value = s.readDouble();
    return true;
  }
  int keyIndex(qoStr key) const override {
    if (key == "id") return 0;
    if (key == "name") return 2;
    if (key == "value") return 3;
    return -1;
  }

  int id;
  qoStr name;
  double value;
  static inline int live = 0;
};

class qoFsCountingObserver : public qoFsObserver {
public:
  void add(int n) override { reports.push_back(n); }
  std::vector<int> reports;
};

// Keeps what it is given until `room` bytes are used up; then every raw
// write fails with 6 and stores nothing.
class qoFsFailingWriter : public qoFsFmt {
public:
  explicit qoFsFailingWriter(int room) : room(room) {}
  int writeRaw(const void* src, int n) override {
    if (n > room) return 6;
    const unsigned char* p = static_cast<const unsigned char*>(src);
    if (n > 0) kept.insert(kept.end(), p, p + n);
    room -= n;
    m_position += n;
    return 0;
  }
  int room;
  FsBytes kept;
};
