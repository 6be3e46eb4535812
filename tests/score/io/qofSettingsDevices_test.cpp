// The settings file's sound section: version 5 carries the rack's device
// settings block; versions 0 to 4 still read (1 to 4 with the workspace
// block); a block that cannot be stored fails the save and keeps the file.
#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "../../base/core/qoTraceCapture.h"
#include "../../sound/workspace/suWsTestBytes.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "muiSlotMidi.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoaSettings.h"
#include "qofSettingsReader.h"
#include "qofSettingsWriter.h"
#include "qofTestBytes.h"
#include "suDeviceSetupWriter.h"
#include "../../sound/workspace/suWsTestModules.h"
#include "suRack.h"
#include "suWorkspaceWriter.h"

namespace settingsDevicesTest {

using Bytes = suWsTestBytes;

std::string bytesOfBuffer(const qoByteBuffer& b) { return std::string((const char*)b.data, b.size); }

std::string portName(suRack& rack, int port) {
  const qoStr& name = rack.moduleSlotAt(0)->module->portAt(port)->portName;
  return name.text() ? name.text() : "";
}

class qofSettingsDevicesTest : public ::testing::Test {
protected:
  void SetUp() override {
    path = tempFilePath("qofSettingsDevices", "0033.qomvacfg");
    DeleteFileA(path.c_str());
    ASSERT_TRUE(suRack::createGlobal());
  }
  void TearDown() override {
    DeleteFileA(path.c_str());
    suRack::destroyGlobal();
  }
  suRack& rack() { return *suRack::instance(); }
  int save(const qoaSettings& settings) { return qofSettingsWriter().writeFile(path.c_str(), settings, rack()); }
  int load(qoaSettings& settings) { return qofSettingsReader().readFile(path.c_str(), settings, rack()); }

  std::string path;
};

// Written, read into a fresh rack of the same module and written again:
// the same file. The section is version 5 with the device block after the
// keyboard device.
TEST_F(qofSettingsDevicesTest, DeviceBlockComesBackByteForByte) {
  suWsTestAddModule(rack(), "SC-88", {"Out A", "Out B"});
  rack().masterLevel.store(0.375);
  muiSelOutInfo gone;
  gone.kind = muiSelOutInfo::kWave;
  gone.deviceName = "USB DAC";
  rack().chooseAudioOutDevice(&gone);
  rack().audioOutput.format.sampleRate = 48000;
  rack().audioOutput.format.setFrames(512);
  qoaSettings saved;
  saved.midiInputDevice = "鍵盤";

  qoByteBuffer section;
  ASSERT_EQ(qofSettingsWriter().writeSound(section, saved, rack()), 0);
  qoByteBuffer block;
  ASSERT_EQ(suDeviceSetupWriter().writeAll(block, rack()), 0);
  const std::string head = Bytes().u8(5).text("鍵盤").raw(bytesOfBuffer(block)).s;
  EXPECT_EQ(bytesOfBuffer(section).substr(0, head.size()), head);

  ASSERT_EQ(save(saved), 0);
  const std::string first = bytesOf(path);

  suRack::destroyGlobal();
  ASSERT_TRUE(suRack::createGlobal());
  suWsTestAddModule(rack(), "SC-88", {"", ""});
  qoaSettings loaded;
  ASSERT_EQ(load(loaded), 0);
  EXPECT_EQ(portName(rack(), 0), "Out A");
  EXPECT_EQ(portName(rack(), 1), "Out B");
  EXPECT_EQ(rack().masterLevel.load(), 0.375);
  EXPECT_EQ(rack().audioOutDevice.kind, muiSelOutInfo::kWave);
  EXPECT_STREQ(rack().audioOutDevice.deviceName.text(), "USB DAC");
  EXPECT_EQ(rack().audioOutput.format.framesPerBuffer, 512);
  ASSERT_EQ(save(loaded), 0);
  EXPECT_EQ(bytesOf(path), first);
}

// 256 modules, or a module of 256 ports, cannot be stored: the save fails
// with 17, says so in the log, and the file there stays byte for byte.
TEST_F(qofSettingsDevicesTest, ABlockThatCannotBeStoredKeepsTheOldFile) {
  qoaSettings settings;
  ASSERT_EQ(save(settings), 0);
  const std::string before = bytesOf(path);

  for (int i = 0; i < 256; ++i) rack().addModule(new muiSlotMidi(1, "m"));
  {
    qoTraceCapture log;
    EXPECT_EQ(save(settings), 17);
    EXPECT_FALSE(log.messages().empty());
  }
  EXPECT_EQ(bytesOf(path), before);

  suRack::destroyGlobal();
  ASSERT_TRUE(suRack::createGlobal());
  muiSlotMidi* wide = suWsTestAddModule(rack(), "wide", {});
  for (int i = 0; i < 256; ++i) wide->module->addPort();
  EXPECT_EQ(save(settings), 17);
  EXPECT_EQ(bytesOf(path), before);
  wide->module->removePort(0);
  EXPECT_EQ(save(settings), 0);
  EXPECT_NE(bytesOf(path), before);
}

// The analyser record of version 0, which the reader skips.
std::string analyser() {
  return Bytes().u8(0).dbl(0.0).u8(10).u8(7).i32(0).i32(10000).dbl(440.0).dbl(0.0).u8(1).u8(0).u8(0).u8(0).s;
}

// Each older section version reads its own fields: the older double of
// version 0, the workspace block of 1 to 4 (a 0 byte first), the keyboard
// byte from 2, the analyser from 3, the pitch offset from 4; version 5
// reads the device block in the workspace block's place.
TEST_F(qofSettingsDevicesTest, EveryOlderSoundSectionStillReads) {
  suRack named;
  named.name = "Hall";
  qoByteBuffer workspace;
  suWorkspaceWriter writer;
  ASSERT_EQ(writer.bindWriter(&named.workstation), 0);
  ASSERT_EQ(writer.writeAll(workspace, named, false), 0);
  const std::string workspaceBlock = Bytes().u8(0).raw(bytesOfBuffer(workspace)).s;
  const std::string deviceBlock = Bytes().u8(1).dbl(0.25).u8(0).u8(0).u8(0).u8(0).text("").u8(0).u8(0).text("").s;

  for (int version = 0; version <= 5; ++version) {
    Bytes b;
    b.u8(version);
    if (version == 0) b.dbl(3.5);
    b.text("Keys");
    if (version >= 1) b.raw(version >= 5 ? deviceBlock : workspaceBlock);
    if (version >= 2) b.u8(0);
    if (version >= 3) b.raw(analyser());
    if (version >= 4) b.dbl(0.0);

    suRack::destroyGlobal();
    ASSERT_TRUE(suRack::createGlobal());
    qoaSettings settings;
    settings.midiInFlag = true;
    qoMemReader in(b.s.data(), (int)b.s.size());
    ASSERT_EQ(qofSettingsReader().readSound(in, settings, rack()), 0) << version;
    EXPECT_EQ(in.position, in.size) << version;
    EXPECT_STREQ(settings.midiInputDevice.text(), "Keys") << version;
    EXPECT_EQ(settings.midiInFlag, version < 2) << version;
    const bool hasWorkspace = version >= 1 && version <= 4;
    EXPECT_STREQ(rack().name.text() ? rack().name.text() : "", hasWorkspace ? "Hall" : "") << version;
    EXPECT_EQ(rack().masterLevel.load(), version == 5 ? 0.25 : 1.0) << version;
  }
}

// A device block cut short in a version-5 section is refused.
TEST_F(qofSettingsDevicesTest, ACutDeviceBlockIsRefused) {
  const std::string section = Bytes().u8(5).text("").u8(1).dbl(0.5).u8(0).u8(3).s;
  qoaSettings settings;
  qoMemReader in(section.data(), (int)section.size());
  EXPECT_EQ(qofSettingsReader().readSound(in, settings, rack()), 10005);
}

}  // namespace settingsDevicesTest
