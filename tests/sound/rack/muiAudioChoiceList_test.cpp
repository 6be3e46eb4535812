#include "muiAudioChoiceList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../audio/waveFakeDevice.h"

namespace {

std::vector<std::string> choiceTexts(const muiAudioChoiceList& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.count(); ++i)
    texts.push_back(std::to_string(list.at(i)->kind) + "|" + list.at(i)->displayName.text() + "|" +
                    list.at(i)->deviceName.text());
  return texts;
}

}  // namespace

// Each direction lists its own wave devices in the system's order; a
// device the list cannot use or whose capabilities do not read is not
// offered.
TEST(muiAudioChoiceList, RebuildListsTheWaveDevicesOfItsDirection) {
  waveFakeDevice wave(3, 1);
  wave.outDevices[1].formats = 0;   // no stereo format
  wave.outCapsResultOf[2] = MMSYSERR_NODRIVER;
  wave.outDevices.push_back(waveFakeDevice::Device{"Line Out", 0x800});
  muiAudioChoiceList outs(false);
  muiAudioChoiceList ins(true);
  EXPECT_TRUE(outs.rebuild());
  EXPECT_TRUE(ins.rebuild());
  EXPECT_EQ(choiceTexts(outs), (std::vector<std::string>{"1|WAVE - Fake Out 1|Fake Out 1", "1|WAVE - Line Out|Line Out"}));
  EXPECT_EQ(choiceTexts(ins), (std::vector<std::string>{"1|WAVE - Fake In 1|Fake In 1"}));
  EXPECT_NE(dynamic_cast<muiSelInInfo*>(ins.at(0)), nullptr);
  EXPECT_EQ(dynamic_cast<muiSelInInfo*>(outs.at(0)), nullptr);
}

TEST(muiAudioChoiceList, NoDevicesGiveAnEmptyList) {
  waveFakeDevice wave(0, 0);
  muiAudioChoiceList outs(false);
  outs.add(1);
  EXPECT_TRUE(outs.rebuild());
  EXPECT_EQ(outs.count(), 0);
  EXPECT_EQ(outs.at(0), nullptr);
}

// Rebuilding replaces the records; a second device of the same name is a
// record of its own, and find answers the first.
TEST(muiAudioChoiceList, RebuildTwiceAndTwoDevicesOfOneName) {
  waveFakeDevice wave(2, 0);
  wave.outDevices[1].name = "Fake Out 1";
  muiAudioChoiceList outs(false);
  outs.rebuild();
  outs.rebuild();
  ASSERT_EQ(outs.count(), 2);
  EXPECT_NE(outs.at(0), outs.at(1));
  EXPECT_EQ(outs.find(1, "Fake Out 1"), outs.at(0));
  EXPECT_TRUE(outs.at(1)->equals(*outs.at(0)));
}

TEST(muiAudioChoiceList, AddAtAndFind) {
  muiAudioChoiceList ins(true);
  muiSelOutInfo* none = ins.add(0);
  muiSelOutInfo* wave = ins.add(1);
  ASSERT_NE(none, nullptr);
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(none->kind, 0);
  EXPECT_EQ(wave->kind, 1);
  EXPECT_NE(dynamic_cast<muiSelInInfo*>(wave), nullptr);
  wave->deviceName = "Mic";
  EXPECT_EQ(ins.at(0), none);
  EXPECT_EQ(ins.at(1), wave);
  for (int index : {-1, 2}) EXPECT_EQ(ins.at(index), nullptr) << index;
  EXPECT_EQ(ins.find(1, "Mic"), wave);
  EXPECT_EQ(ins.find(0, "Mic"), nullptr);
  EXPECT_EQ(ins.find(1, "mic"), nullptr);
  EXPECT_EQ(ins.find(0, ""), none);
  EXPECT_TRUE(ins.clear());
  EXPECT_EQ(ins.count(), 0);
}
