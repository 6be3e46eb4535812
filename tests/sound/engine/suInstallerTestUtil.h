#pragma once
// Instrument package files made by the test: the file header, an
// identifier and the header record the object writer writes, then an
// empty content block; enough for the installer, which reads the header.
#include <cstdint>
#include <vector>

#include "qoByteBuffer.h"
#include "suInstId.h"
#include "suObjWriter.h"
#include "suPresetStore.h"

// A package file whose header has kind, name (taken as stored, not from
// the file name) and distribution space.
inline std::vector<unsigned char> instPackage(int kind, const char* name, const char* space) {
  suPresetStore store;
  store.kind = kind;
  store.instType = 5;
  store.nameFromFile = false;
  store.name = name;
  store.distSpace = space;
  suObjWriter w;
  qoByteBuffer header;
  w.writeInstHeader(&header, store);
  std::vector<unsigned char> b;
  auto u8 = [&](int v) { b.push_back((unsigned char)(v & 0xff)); };
  auto i32 = [&](int32_t v) {
    for (int i = 0; i < 4; ++i) u8(v >> (8 * i));
  };
  for (const char* p = "QOSU-INST"; *p; ++p) u8(*p);
  u8(0);
  u8(5);
  u8(0);
  i32(20260101);
  i32(120000);
  for (int i = 0; i < suInstId::wordCount; ++i) i32(i + 1);
  int sum = 0;
  for (int i = 0; i < header.size; ++i) sum = (sum + header.data[i]) & 0xffff;
  i32((int32_t)header.size);
  i32(sum);
  b.insert(b.end(), header.data, header.data + header.size);
  i32(0);
  i32(0);
  return b;
}

