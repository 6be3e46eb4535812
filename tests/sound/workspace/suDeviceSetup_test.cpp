// The rack's device settings block: MIDI volume, the modules' port device
// names by module label, and the audio output and input choices with
// their formats. Bytes are built by hand from the block's layout.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "midiModule.h"
#include "midiModulePort.h"
#include "muiSlotMidi.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "suDeviceSetupReader.h"
#include "suDeviceSetupWriter.h"
#include "suWsTestModules.h"
#include "suRack.h"
#include "suWsTestBytes.h"

namespace deviceSetupTest {

using Bytes = suWsTestBytes;

std::string portName(const suRack& rack, int module, int port) {
  const qoStr& name = rack.moduleSlotAt(module)->module->portAt(port)->portName;
  return name.text() ? name.text() : "";
}

muiSelOutInfo* addChoice(muiAudioChoiceList& list, const char* name) {
  muiSelOutInfo* record = list.add(muiSelOutInfo::kWave);
  record->deviceName = name;
  record->displayName = std::string("WAVE - ").append(name).c_str();
  return record;
}

std::string written(const suRack& rack, int expected = 0) {
  qoByteBuffer out;
  EXPECT_EQ(suDeviceSetupWriter().writeAll(out, rack), expected);
  return std::string((const char*)out.data, out.size);
}

int readInto(const std::string& bytes, suRack& rack) {
  qoMemReader in(bytes.data(), (int)bytes.size());
  int result = suDeviceSetupReader().readAll(in, rack);
  if (result == 0) {
    EXPECT_EQ(in.position, in.size);
  }
  return result;
}

// A format record of a version, buffer count, bits, rate and length.
std::string format(int version, int buffers, int bits, int rate, int length) {
  return Bytes().u8(version).u8(buffers).u8(bits).i32(rate).i32(length).s;
}

// The block's tail: no modules, and a given output section; no input.
std::string blockWithOutput(const std::string& output) {
  return Bytes().u8(1).dbl(1.0).u8(0).u8(0).raw(output).u8(0).u8(0).text("").s;
}

// A rack of two modules (one port name past 255 bytes), a chosen output
// and input device: the block is laid out field by field, and a fresh
// rack of the same modules reads it back and writes the same bytes.
TEST(suDeviceSetup, BlockIsLaidOutAndComesBackByteForByte) {
  const std::string longName(300, 'p');
  suRack rack;
  rack.masterLevel.store(0.625);
  suWsTestAddModule(rack, "SC-88", {"Out A", longName.c_str()});
  suWsTestAddModule(rack, "TG", {});
  rack.chooseAudioOutDevice(addChoice(rack.audioOutChoices, "Speakers"));
  rack.audioOutput.format.sampleRate = 48000;
  rack.audioOutput.format.setFrames(1024);
  rack.chooseAudioInDevice(addChoice(rack.audioInChoices, "Line In"));
  rack.audioInput.format.bitsPerSample = 8;

  const std::string bytes = written(rack);
  const std::string expected = Bytes()
                                   .u8(1)
                                   .dbl(0.625)
                                   .u8(0)
                                   .u8(2)
                                   .u8(0).text("SC-88").u8(2)
                                   .u8(0).u8(0).text("Out A")
                                   .u8(0).u8(1).text(std::string(255, 'p'))
                                   .u8(0).text("TG").u8(0)
                                   .u8(0).u8(1).text("Speakers").raw(format(1, 3, 16, 48000, 1024))
                                   .u8(0).u8(1).text("Line In").raw(format(1, 3, 8, 44100, 2048))
                                   .s;
  EXPECT_EQ(bytes, expected);

  suRack fresh;
  suWsTestAddModule(fresh, "SC-88", {"", ""});
  suWsTestAddModule(fresh, "TG", {});
  addChoice(fresh.audioOutChoices, "Speakers");
  addChoice(fresh.audioInChoices, "Line In");
  ASSERT_EQ(readInto(bytes, fresh), 0);
  EXPECT_EQ(fresh.masterLevel.load(), 0.625);
  EXPECT_EQ(portName(fresh, 0, 0), "Out A");
  EXPECT_EQ(portName(fresh, 0, 1), std::string(255, 'p'));
  EXPECT_STREQ(fresh.audioOutDevice.displayName.text(), "WAVE - Speakers");
  EXPECT_EQ(fresh.audioInput.format.bitsPerSample, 8);
  EXPECT_EQ(written(fresh), bytes);
}

// No modules: the count 0, and reading it leaves the rack's modules as
// they are. No device chosen: kind 0, an empty name and no format.
TEST(suDeviceSetup, EmptyRackWritesNothingToChangeModules) {
  suRack empty;
  const std::string bytes = written(empty);
  EXPECT_EQ(bytes, Bytes().u8(1).dbl(1.0).u8(0).u8(0).u8(0).u8(0).text("").u8(0).u8(0).text("").s);

  suRack rack;
  suWsTestAddModule(rack, "SC-88", {"Out A"});
  ASSERT_EQ(readInto(bytes, rack), 0);
  ASSERT_EQ(rack.moduleCount(), 1);
  EXPECT_EQ(portName(rack, 0, 0), "Out A");
  EXPECT_EQ(rack.audioOutDevice.kind, muiSelOutInfo::kNone);
}

// A label the rack lacks, an index past the module's ports and a module
// without a driver: their entries are read and dropped, and the rest of
// the block still reads.
TEST(suDeviceSetup, EntriesOfModulesOrPortsTheRackLacksAreDropped) {
  suRack rack;
  suWsTestAddModule(rack, "SC-88", {"keep 0", "keep 1"});
  rack.addModule(new muiSlotMidi(1, "bare"));
  const std::string bytes = Bytes()
                                .u8(1).dbl(0.5)
                                .u8(0).u8(3)
                                .u8(0).text("gone").u8(2).u8(0).u8(0).text("x").u8(0).u8(1).text("y")
                                .u8(0).text("bare").u8(1).u8(0).u8(0).text("z")
                                .u8(0).text("SC-88").u8(2).u8(0).u8(5).text("past").u8(0).u8(1).text("new 1")
                                .u8(0).u8(1).text("Far away").raw(format(1, 3, 16, 22050, 512))
                                .u8(0).u8(0).text("")
                                .s;
  ASSERT_EQ(readInto(bytes, rack), 0);
  EXPECT_EQ(portName(rack, 0, 0), "keep 0");
  EXPECT_EQ(portName(rack, 0, 1), "new 1");
  EXPECT_EQ(rack.masterLevel.load(), 0.5);
  EXPECT_EQ(rack.audioOutput.format.sampleRate, 22050);
}

// A device the system no longer lists stays the choice with its kind and
// name; one it lists is chosen as listed; a stored kind other than 1 is
// none, and no format follows it.
TEST(suDeviceSetup, DeviceChoiceByKindAndName) {
  suRack rack;
  addChoice(rack.audioOutChoices, "Speakers");
  ASSERT_EQ(readInto(blockWithOutput(Bytes().u8(0).u8(1).text("USB DAC").raw(format(1, 3, 16, 96000, 4096)).s), rack), 0);
  EXPECT_EQ(rack.audioOutDevice.kind, 1);
  EXPECT_STREQ(rack.audioOutDevice.deviceName.text(), "USB DAC");
  EXPECT_EQ(rack.audioOutDevice.displayName.length(), 0);
  EXPECT_EQ(rack.audioOutput.format.sampleRate, 96000);

  ASSERT_EQ(readInto(blockWithOutput(Bytes().u8(0).u8(1).text("Speakers").raw(format(1, 3, 16, 44100, 2048)).s), rack), 0);
  EXPECT_STREQ(rack.audioOutDevice.displayName.text(), "WAVE - Speakers");

  ASSERT_EQ(readInto(blockWithOutput(Bytes().u8(0).u8(2).text("Speakers").s), rack), 0);
  EXPECT_EQ(rack.audioOutDevice.kind, 0);
  EXPECT_STREQ(rack.audioOutDevice.deviceName.text(), "Speakers");
}

// What a stored format reads as: bits other than 8 or 16 as 16, always 3
// buffers, version 0's milliseconds as frames, and a rate or length of 0
// or less as the default (which the rest of the program divides by).
TEST(suDeviceSetup, StoredFormatsReadWithinWhatDevicesTake) {
  struct Case {
    int version, buffers, bits, rate, length;
    int wantBits, wantRate, wantFrames;
  } cases[] = {
      {1, 3, 16, 48000, 1024, 16, 48000, 1024},
      {1, 9, 24, 44100, 2048, 16, 44100, 2048},
      {1, 0, 8, 44100, 300, 8, 44100, 300},
      {1, 3, 32, 0, 512, 16, 44100, 512},
      {1, 3, 16, -8000, 0, 16, 44100, 2048},
      {1, 3, 16, 44100, -5, 16, 44100, 2048},
      {0, 3, 16, 44100, 93, 16, 44100, 4096},  // 93 ms: 4102 frames, nearest 4096
      {0, 3, 16, 22050, 12, 16, 22050, 256},
      {0, 3, 16, 44100, 0, 16, 44100, 2048},
      {0, 3, 16, 0, -1, 16, 44100, 2048},
  };
  for (const Case& c : cases) {
    suRack rack;
    rack.audioOutput.format.bufferCount = 5;
    const std::string output = Bytes().u8(0).u8(1).text("D").raw(format(c.version, c.buffers, c.bits, c.rate, c.length)).s;
    ASSERT_EQ(readInto(blockWithOutput(output), rack), 0) << c.version << " " << c.length;
    const waveFormat& f = rack.audioOutput.format;
    EXPECT_EQ(f.bufferCount, 3);
    EXPECT_EQ(f.bitsPerSample, c.wantBits) << c.bits;
    EXPECT_EQ(f.sampleRate, c.wantRate) << c.rate;
    EXPECT_EQ(f.framesPerBuffer, c.wantFrames) << c.version << " " << c.length;
    EXPECT_EQ(f.typeCode, c.wantBits == 8 ? 6 : 7);
  }
}

// Version 0 keeps the built-in source's audio volume after the MIDI
// volume; version 1 goes on with the module section. The input section
// reads like the output's.
TEST(suDeviceSetup, VersionZeroCarriesTheAudioVolume) {
  const std::string rest = Bytes().u8(0).u8(0).u8(0).u8(0).text("").u8(0).u8(1).text("Mic").raw(format(1, 3, 8, 11025, 256)).s;
  suRack old;
  ASSERT_EQ(readInto(Bytes().u8(0).dbl(0.25).dbl(0.75).raw(rest).s, old), 0);
  EXPECT_EQ(old.masterLevel.load(), 0.25);
  EXPECT_EQ(old.audioLevel, 0.75);
  EXPECT_EQ(old.audioInDevice.kind, 1);
  EXPECT_STREQ(old.audioInDevice.deviceName.text(), "Mic");
  EXPECT_EQ(old.audioInput.format.sampleRate, 11025);

  suRack current;
  ASSERT_EQ(readInto(Bytes().u8(1).dbl(2.0).raw(rest).s, current), 0);
  EXPECT_EQ(current.masterLevel.load(), 1.0);  // clamped as the fader's own
  EXPECT_EQ(current.audioLevel, 1.0);
  EXPECT_EQ(current.audioInput.format.bitsPerSample, 8);
}

// Module and port counts are one byte: 255 of either write, 256 are
// refused before a byte is written.
TEST(suDeviceSetup, CountsPastOneByteAreRefused) {
  suRack rack;
  for (int i = 0; i < 255; ++i) rack.addModule(new muiSlotMidi(1, "m"));
  EXPECT_EQ((unsigned char)written(rack)[10], 255);
  rack.addModule(new muiSlotMidi(1, "m"));
  EXPECT_EQ(written(rack, 10009), "");

  suRack ports;
  muiSlotMidi* slot = suWsTestAddModule(ports, "wide", {});
  for (int i = 0; i < 255; ++i) slot->module->addPort();
  const std::string fits = written(ports);
  EXPECT_EQ((unsigned char)fits[10 + 1 + 1 + 5], 255);
  // The last entry (version, index, empty name) before the two empty
  // device sections.
  EXPECT_EQ(fits.substr(fits.size() - 9), Bytes().u8(0).u8(254).text("").u8(0).u8(0).text("").u8(0).u8(0).text("").s);
  slot->module->addPort();
  EXPECT_EQ(written(ports, 10009), "");
  qoByteBuffer out;
  EXPECT_EQ(suDeviceSetupWriter().writeModule(out, *slot), 10009);
  EXPECT_EQ(out.size, 0);
}

// A block cut anywhere is refused.
TEST(suDeviceSetup, CutBlockIsRefused) {
  suRack source;
  suWsTestAddModule(source, "SC-88", {"Out A"});
  source.chooseAudioOutDevice(addChoice(source.audioOutChoices, "Speakers"));
  const std::string whole = written(source);
  suRack rack;
  for (std::size_t n = 0; n < whole.size(); ++n) EXPECT_EQ(readInto(whole.substr(0, n), rack), 10005) << n;
}

}  // namespace deviceSetupTest
