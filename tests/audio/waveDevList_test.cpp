/*
 * Sets up fake wave devices, detects them through the output or the input list and checks which
 * become entries and how they are found again. The parameterised tests run once per side and reach
 * both lists through the base type waveDevList, which holds the two to the same rules. The fake's
 * devices have to be in place before Detected is constructed, because its constructor runs the
 * detection. An entry's position in the list and the device index it stores drift apart as soon as
 * a device is left out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../base/core/qoTraceCapture.h"
#include "waveDevInList.h"
#include "waveDevOutList.h"
#include "waveFakeDevice.h"

namespace {

// The fake's devices as the output or the input side.
std::vector<waveFakeDevice::Device>& sideOf(waveFakeDevice& fake, bool input) {
  // Returned by reference, so the tests edit the fake's own devices.
  return input ? fake.inDevices : fake.outDevices;
}

// Detects with the list of the side: the output list or the input list.
struct Detected {
  waveDevOutList out;
  waveDevInList in;
  waveDevList* list;
  // list points into this same object, so a copy would still refer to the first object's lists.
  explicit Detected(bool input) : list(input ? (waveDevList*)&in : (waveDevList*)&out) { list->detect(); }
};

}  // namespace

class waveDevListSides : public ::testing::TestWithParam<bool> {};

TEST_P(waveDevListSides, LeavesOutUnusableDevicesAndLogsFailedQueries) {
  bool input = GetParam();
  std::string tag = input ? "WAVE-IN" : "WAVE-OUT";
  // The other side gets no devices, so a list that queried the wrong side would come out empty.
  waveFakeDevice fake(input ? 0 : 5, input ? 5 : 0);
  std::vector<waveFakeDevice::Device>& devices = sideOf(fake, input);
  devices[0] = {"Mono only", 0x1 | 0x4 | 0x400 | 0x4000};
  devices[1] = {"Speakers", 0x800 | 0x8000};
  devices[2] = {"Broken", 0x800};
  devices[3] = {"24-bit only", 0};  // 24-bit formats have no flags of their own
  devices[4] = {"Line 8-bit 96k", 0x20000};
  (input ? fake.inCapsResultOf : fake.outCapsResultOf)[2] = MMSYSERR_NODRIVER;
  qoTraceCapture log;
  Detected d(input);
  ASSERT_EQ(2, d.list->entries.count());
  EXPECT_EQ(1, d.list->entryAt(0)->deviceIndex);
  EXPECT_TRUE(d.list->entryAt(0)->name == "Speakers");
  EXPECT_EQ(0x8800u, d.list->entryAt(0)->formatFlags);
  EXPECT_EQ(4, d.list->entryAt(1)->deviceIndex);
  // Positions outside the list, on either side, give null and not an error.
  EXPECT_EQ(nullptr, d.list->entryAt(2));
  EXPECT_EQ(nullptr, d.list->entryAt(-1));
  // A failed query is logged under its device index, while devices 0 and 3, left out for their
  // formats, leave no line.
  std::vector<std::string> expected = {tag + "：検出 ...", "[1] Speakers", "[2] error.", "[4] Line 8-bit 96k",
                                       tag + "：検出 ...OK"};
  EXPECT_EQ(expected, log.messages());
}

TEST_P(waveDevListSides, PositionsDifferFromIdsAndDuplicateNamesResolveByFormat) {
  bool input = GetParam();
  waveFakeDevice fake(input ? 0 : 3, input ? 3 : 0);
  std::vector<waveFakeDevice::Device>& devices = sideOf(fake, input);
  devices[0] = {"USB", 0x800};          // 44100 Hz 16-bit
  devices[1] = {"Mono", 0x400};         // left out
  devices[2] = {"USB", 0x800 | 0x8000}; // also 48000 Hz 16-bit
  Detected d(input);
  ASSERT_EQ(2, d.list->entries.count());
  EXPECT_EQ(2, d.list->entryAt(1)->deviceIndex);
  waveFormat at44;
  waveFormat at48;
  at48.sampleRate = 48000;
  waveFormat mono;
  mono.channels = 1;
  struct Case {
    const char* name;
    const waveFormat* format;
    int id;
  } cases[] = {{"USB", nullptr, 0}, {"USB", &at44, 0}, {"USB", &at48, 2},
               {"USB", &mono, -1},  {"usb", nullptr, -1}, {"Mono", nullptr, -1}};
  // The result is the device index, not the position: 48000 Hz skips the first "USB", which lacks
  // 0x8000, and gives 2. Names match by exact case, and -1 means not found.
  for (const Case& c : cases) EXPECT_EQ(c.id, d.list->findByName(c.name, c.format)) << c.name;
  // The first device of that name decides; the flags of the two are not combined.
  EXPECT_EQ(0x800u, d.list->formatsByName("USB"));
  EXPECT_EQ(0u, d.list->formatsByName("Mono"));
  // Detecting again starts over.
  devices.pop_back();
  d.list->detect();
  EXPECT_EQ(1, d.list->entries.count());
}

INSTANTIATE_TEST_SUITE_P(OutAndIn, waveDevListSides, ::testing::Values(false, true));

TEST(waveDevList, AcceptsTheStereoEightAndSixteenBitFlagsOnly) {
  waveDevOutList out;
  waveDevInList in;
  for (int bit = 0; bit < 32; ++bit) {
    uint32_t flag = 1u << bit;
    // Odd bits below 20 are accepted: bit 11 (0x800) passes, bit 10 (0x400) does not.
    bool stereo816 = bit < 20 && (bit % 2 == 1);  // 0x2, 0x8, 0x20, ... 0x80000
    WAVEOUTCAPSA oc = {};
    oc.dwFormats = flag;
    WAVEINCAPSA ic = {};
    ic.dwFormats = flag;
    EXPECT_EQ(stereo816, out.accepts(oc)) << std::hex << flag;
    EXPECT_EQ(stereo816, in.accepts(ic)) << std::hex << flag;
  }
}
