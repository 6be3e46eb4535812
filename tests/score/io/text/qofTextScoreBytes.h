#pragma once
// Text scores for the reader tests: the bytes written as they stand to a
// scratch file in the temporary folder, and read by a reader into a store.

#include <windows.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

// "<temp>\qof_text_<process id>_<name>": tests running side by side keep
// apart.
inline std::string textScorePath(const char* name) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + "qof_text_" + std::to_string(GetCurrentProcessId()) + "_" + name;
}

inline std::string writeTextScore(const char* name, const std::string& bytes) {
  std::string path = textScorePath(name);
  FILE* f = fopen(path.c_str(), "wb");
  if (f) {
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
  return path;
}

#include "qoFsMem.h"
#include "qof0200.h"
#include "qofData.h"

// Reads the bytes as a text score file with the reader; the scratch file
// is removed afterwards.
inline bool readTextScore(qof0200& reader, qofData& store, const std::string& bytes) {
  std::string path = writeTextScore("score.txt", bytes);
  bool ok = reader.readFile(path.c_str(), store);
  DeleteFileA(path.c_str());
  return ok;
}

inline bool readTextScore(qofData& store, const std::string& bytes) {
  qof0200 reader;
  return readTextScore(reader, store, bytes);
}

// The whole content of a memory stream.
inline std::string streamBytes(qoFsMem& stream) {
  int pos = stream.position();
  stream.setPosition(0);
  std::string bytes;
  unsigned char* data = stream.data();
  if (data) bytes.assign(reinterpret_cast<const char*>(data), stream.size());
  stream.setPosition(pos);
  return bytes;
}

// The value of each system-effect message of a stream in build order:
// six reverb, eight chorus, ten delay and four equaliser values.
inline std::vector<int> effectMessageValues(qoFsMem& stream) {
  std::string bytes = streamBytes(stream);
  std::vector<int> values;
  size_t at = 1;
  while (at + 2 <= bytes.size()) {
    int count = (unsigned char)bytes[at] | ((unsigned char)bytes[at + 1] << 8);
    at += 2;
    for (int i = 0; i < count && at + 5 <= bytes.size(); ++i, at += 5) values.push_back((unsigned char)bytes[at + 4]);
  }
  return values;
}

// The reader's own effect values, through the messages it builds.
inline std::vector<int> effectValues(qof0200& reader) {
  qoFsMem messages;
  reader.buildSystemEffects(messages);
  return effectMessageValues(messages);
}

// Bytes written as a list of values 0..255.
inline std::string byteString(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes += (char)(v & 0xFF);
  return bytes;
}
