#pragma once
// The rack's whole workspace block written to bytes and read back into a
// rack, as the score and sound-environment files do.

#include <gtest/gtest.h>

#include <string>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "suRack.h"
#include "suWorkspaceReader.h"
#include "suWorkspaceWriter.h"

inline std::string written(suRack& rack, bool storeTones = false) {
  qoByteBuffer out;
  suWorkspaceWriter writer;
  EXPECT_EQ(writer.writeAll(out, rack, storeTones), 0);
  return std::string((const char*)out.data, out.size);
}

inline int readInto(const std::string& bytes, suRack& rack) {
  qoMemReader in(bytes.data(), (int)bytes.size());
  suWorkspaceReader reader;
  EXPECT_EQ(reader.bindReader(nullptr, &rack.workstation), 0);
  return reader.readAll(in, rack);
}
