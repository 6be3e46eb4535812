#pragma once
// Test helper for the score document: the program-wide services it talks
// to (settings, paths, item factory, numbered errors, the trace log, the
// sound rack) and a home folder whose config folder holds a default sound
// environment. The score itself is qocScore::instance().
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "qoByteBuffer.h"
#include "qoErrorNumber.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocItemFactory.h"
#include "qocScore.h"
#include "qofDocWriter.h"
#include "suRack.h"

// A container file with a text magic and its NUL, the two version bytes,
// the checksum (bytes of checksumValue), the length and the payload.
inline bool writeContainer(const std::string& path, const std::string& magic, int major, int minor,
                           const std::string& payload, long long checksumValue = -1) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  fwrite(magic.c_str(), 1, magic.size() + 1, f);
  fputc(major, f);
  fputc(minor, f);
  unsigned int sum = checksumValue < 0
                         ? (unsigned int)byteSum16(payload.data(), (int)payload.size())
                         : (unsigned int)checksumValue;
  unsigned int length = (unsigned int)payload.size();
  for (int i = 0; i < 4; ++i) fputc((sum >> (8 * i)) & 0xFF, f);
  for (int i = 0; i < 4; ++i) fputc((length >> (8 * i)) & 0xFF, f);
  fwrite(payload.data(), 1, payload.size(), f);
  fclose(f);
  return true;
}

// The payload of a sound environment as this program writes it for the
// global sound rack.
inline std::string soundEnvironmentPayload() {
  qoByteBuffer out;
  qofDocWriter writer;
  if (writer.writeSoundRack(out, false) != 0) return std::string();
  return std::string((const char*)out.data, out.size);
}

class qocScoreTestEnv : public ::testing::Test {
protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    static int serial = 0;
    home = std::string(temp) + "qocScoreTest_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(++serial);
    CreateDirectoryA(home.c_str(), nullptr);
    CreateDirectoryA((home + "\\config").c_str(), nullptr);
    environmentPath = home + "\\config\\0035.zkw-def";
    ASSERT_TRUE(suRack::createGlobal());
    ASSERT_TRUE(writeContainer(environmentPath, "QOMV-0900-ZKW", 9, 35, soundEnvironmentPayload()));
    logPath = home + "\\trace.log";
    traceOpen(logPath.c_str());
    ASSERT_NE(qoErrorNumber::open(28, 13, "qomva", "9", "77", "230922", ""), nullptr);
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->homeFolder = home.c_str();
    ASSERT_TRUE(qocItemFactory::createGlobal());
    ASSERT_TRUE(qocScore::createGlobal());
    score = qocScore::instance();
  }

  void TearDown() override {
    qocScore::destroyGlobal();
    qocItemFactory::destroyGlobal();
    qoaPath::destroyGlobal();
    qoaSettings::destroyGlobal();
    qoErrorNumber::close();
    suRack::destroyGlobal();
    traceOpen((home + "\\closed.log").c_str());
    DeleteFileA(environmentPath.c_str());
    DeleteFileA(logPath.c_str());
    DeleteFileA((home + "\\closed.log").c_str());
    DeleteFileA((home + "\\config\\hist-score.txt").c_str());
    RemoveDirectoryA((home + "\\config").c_str());
    RemoveDirectoryA(home.c_str());
  }

  // The log's messages without their time stamps.
  std::vector<std::string> logMessages() const { return traceMessagesOf(traceFileText(logPath)); }

  // The checkpoints recorded so far, oldest first (the last five).
  std::vector<int> checkpoints() const {
    qoErrorNumber* errors = qoErrorNumber::instance();
    std::vector<int> numbers;
    for (int i = 4; i >= 0; --i) {
      if (errors->checkpointNumbers[i] != 0) numbers.push_back(errors->checkpointNumbers[i]);
    }
    return numbers;
  }

  std::string home;
  std::string environmentPath;
  std::string logPath;
  qocScore* score = nullptr;
};
