#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "qoFsMem.h"
#include "qofArtRec.h"
#include "qofAudioPortRec.h"
#include "qofChannelRec.h"
#include "qofLocalChRec.h"
#include "qofMidiPortRec.h"
#include "qofMixUnitRec.h"
#include "qofPartRec.h"
#include "qofPlugStateRec.h"
#include "qofVstRec.h"

// The text readers' working records: they clone to none, read nothing and
// write nothing, so a typed-record file never carries them.

namespace {

TEST(qofWorkRecords, CloneToNoneAndReadNothing) {
  const std::vector<std::function<qoDataRecord*()>> makers = {
      [] { return new qofPartRec(); },        [] { return new qofPartRec60(); },
      [] { return new qofPartDrumRec(); },    [] { return new qofChannelRec(); },
      [] { return new qofArtRec(); },         [] { return new qofArtMidiRec(); },
      [] { return new qofArtVstRec(); },      [] { return new qofArtLocalRec(); },
      [] { return new qofMidiPortRec(); },    [] { return new qofMidiChRec(); },
      [] { return new qofAudioPortRec(); },   [] { return new qofAudioRackChRec(); },
      [] { return new qofAudioChRec(); },     [] { return new qofAudioChPrmRec(); },
      [] { return new qofVstRec(); },         [] { return new qofVstPrmRec(); },
      [] { return new qofVstBankRec(); },     [] { return new qofVstBankDataRec(); },
      [] { return new qofPlugStateRec(); },   [] { return new qofMixUnitRec(); },
      [] { return new qofLocalChRec(); },     [] { return new qofLocalChPrmRec(); },
  };
  for (size_t i = 0; i < makers.size(); ++i) {
    std::unique_ptr<qoDataRecord> r(makers[i]());
    EXPECT_EQ(r->clone(), nullptr) << i;
    qoFsMem s;
    s.writeUInt8(1);
    s.setPosition(0);
    EXPECT_TRUE(r->read(s)) << i;
    EXPECT_TRUE(r->write(s)) << i;
    EXPECT_EQ(s.position(), 0) << i;
    EXPECT_EQ(r->keyIndex("index"), -1) << i;
  }
}

// The fields the store's lookups compare start where the readers expect.
TEST(qofWorkRecords, DefaultsOfTheLookedUpFields) {
  qofChannelRec channel;
  EXPECT_EQ(channel.channelNumber, 0);
  EXPECT_EQ(channel.volume, 100);
  EXPECT_EQ(channel.send1, 40);
  EXPECT_EQ(channel.addNumbers[2], 127);
  qofPartRec60 part;
  EXPECT_EQ(part.artNumber, -1);
  EXPECT_EQ(part.staffKind, 1);
  EXPECT_EQ(part.layout1, 4);
  EXPECT_EQ(part.rackSlotIndex, -1);
  EXPECT_EQ(part.art, nullptr);
  qofPartDrumRec drum;
  EXPECT_EQ(drum.artNumber, -1);
  EXPECT_EQ(drum.headKind, 2);
  EXPECT_EQ(drum.direction, -1);
  qofAudioRackChRec rack;
  EXPECT_EQ(rack.portNumber, -1);
  EXPECT_EQ(rack.channel, -1);
  EXPECT_EQ(rack.value1, 127);
  EXPECT_EQ(rack.plugNumber, -1);
  qofMidiChRec midiCh;
  EXPECT_EQ(midiCh.index, -1);
  qofAudioPortRec audioPort;
  EXPECT_EQ(audioPort.portNumber, -1);
  qofVstRec vst;
  EXPECT_EQ(vst.plugNumber, -1);
  EXPECT_EQ(vst.numbers[3], -1);
  qofMixUnitRec mix;
  for (int i = 0; i < 14; ++i) EXPECT_EQ(mix.numbers[i], i == 4 || i == 7 ? 64 : 0) << i;
  qofArtMidiRec artMidi;
  EXPECT_EQ(artMidi.value, 60);
  EXPECT_EQ(artMidi.settingsIndex, -1);
  qofPlugStateRec plug;
  EXPECT_EQ(plug.portNumber, -1);
  EXPECT_EQ(plug.values, nullptr);
  qofVstBankDataRec bank;
  EXPECT_EQ(bank.plugNumber, -1);
  EXPECT_EQ(bank.data, nullptr);
}

}  // namespace
