// The main window keyboard's record in the settings file: written from the
// installed keyboard, read back into another one.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoaSettings.h"
#include "qocKeyboard.h"
#include "qofSettingsReader.h"
#include "qofSettingsWriter.h"
#include "suRack.h"

namespace {

class InstalledKeyboard {
public:
  InstalledKeyboard() { before = qofKeyboardSettings::install(&keyboard); }
  ~InstalledKeyboard() { qofKeyboardSettings::install(before); }
  qocKeyboard keyboard;
  qofKeyboardSettings* before = nullptr;
};

std::vector<int> typesOf(const qocKeyboard& keyboard) {
  std::vector<int> types;
  for (int slot = 0; slot < qocKeyboard::kSlotCount; ++slot) types.push_back(keyboard.typeOf(slot));
  return types;
}

// The whole settings file, saved with one keyboard installed and read with
// another: the flag and every pad's type come back, the rest stays.
TEST(qocKeyboardSettings, TheFlagAndThePadAssignmentsSurviveTheSettingsFile) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  const std::string path = std::string(folder) + "qocKeyboardSettings.qomvacfg";
  ASSERT_TRUE(suRack::createGlobal());
  qoaSettings settings;
  std::vector<int> saved;
  {
    InstalledKeyboard written;
    qocKeyboard& k = written.keyboard;
    k.showParams = true;
    k.assign(2, 1);    // each of the codes that the file reorders
    k.assign(3, 24);
    k.assign(4, 6);
    k.unassign(5);     // a fixed knob the user cleared
    k.assign(17, 40);  // the last pad
    k.assign(22, 3);   // not a pad: not stored
    k.rebuildTypeMap();
    saved = typesOf(k);
    ASSERT_EQ(qofSettingsWriter().writeFile(path.c_str(), settings, *suRack::instance()), 0);
  }
  InstalledKeyboard read;
  read.keyboard.assign(8, 9);  // a pad the file does not name loses its type
  ASSERT_EQ(qofSettingsReader().readFile(path.c_str(), settings, *suRack::instance()), 0);
  DeleteFileA(path.c_str());
  suRack::destroyGlobal();

  std::vector<int> expected = saved;
  expected[22] = 0;
  EXPECT_EQ(typesOf(read.keyboard), expected);
  EXPECT_TRUE(read.keyboard.showParams);
  EXPECT_EQ(read.keyboard.typeMap[24], 3);
  EXPECT_EQ(read.keyboard.typeMap[16], 0);  // slot 5 cleared
  EXPECT_EQ(read.keyboard.typeMap[9], 0);
  EXPECT_EQ(read.keyboard.typeMap[13], 24);  // the bend wheel keeps its role
}

// The main window section by hand: window positions, no control frames,
// the keyboard record, no switches and no list columns.
void mainWindowSection(qoByteBuffer& out, int flag, const std::vector<std::pair<int, int>>& pairs) {
  out.appendUInt8(1);
  out.appendUInt8(1);
  for (int i = 0; i < 5; ++i) {
    out.appendInt16(-1);
    out.appendInt16(-1);
  }
  out.appendUInt8(0);
  out.appendUInt8(0);
  out.appendUInt8(0);
  out.appendUInt8((unsigned)flag);
  out.appendUInt8(0);
  out.appendUInt16((unsigned)pairs.size());
  for (const auto& p : pairs) {
    out.appendUInt8(0);
    out.appendUInt16((unsigned)p.first);
    out.appendUInt16((unsigned)p.second);
  }
  out.appendUInt8(0);
  out.appendUInt16(0);
  out.appendUInt8(0);
  out.appendUInt8(0);
  out.appendUInt16(0);
}

// Stored slots are 1..16 (pads 2..17), stored types 1..40: a pair outside
// is logged and skipped, the others load.
TEST(qocKeyboardSettings, DamagedPairsAreSkippedAndTheOthersKept) {
  const std::vector<std::pair<int, int>> pairs = {
      {1, 38},   // slot 2, gain
      {17, 5},   // beyond the pads
      {0, 5},    // below them
      {300, 5},  // far beyond the 36 slots
      {3, 41},   // no such parameter
      {4, 0},    // none
      {4, 65535},
      {16, 37},  // slot 17, the last parameter
  };
  qoByteBuffer block;
  mainWindowSection(block, 0, pairs);
  InstalledKeyboard installed;
  qocKeyboard& k = installed.keyboard;
  k.showParams = true;
  qoaSettings settings;
  qoTraceCapture log;
  qoMemReader in(block.data, block.size);
  EXPECT_EQ(qofSettingsReader().readMainWindow(in, settings), 0);
  EXPECT_EQ(in.position, in.size);

  EXPECT_FALSE(k.showParams);
  EXPECT_EQ(k.typeOf(2), 1);
  EXPECT_EQ(k.typeOf(17), 40);
  for (int slot = 3; slot <= 16; ++slot) EXPECT_EQ(k.typeOf(slot), 0) << slot;
  EXPECT_EQ(k.typeMap[1], 2);
  EXPECT_EQ(k.typeMap[40], 17);
  EXPECT_EQ(k.typeOf(19), 20);  // the pedals are not the file's
  int skipped = 0;
  for (const std::string& m : log.messages()) skipped += m == "E:qofSettingsReader:7";
  EXPECT_EQ(skipped, 6);

  // Without a keyboard installed the record is read and dropped.
  qofKeyboardSettings* was = qofKeyboardSettings::install(nullptr);
  qoMemReader again(block.data, block.size);
  EXPECT_EQ(qofSettingsReader().readMainWindow(again, settings), 0);
  EXPECT_EQ(again.position, again.size);
  qofKeyboardSettings::install(was);
}

}  // namespace
