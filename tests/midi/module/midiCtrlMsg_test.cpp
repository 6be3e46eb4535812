/*
 * Checks the channel message kinds and the factory that makes them, from an entry's texts to the
 * bytes a fake device receives. A message is bound first, which gives it a port and, for a
 * channel, its status byte; setValue or a note call then fills in the data, and send passes the
 * bytes to the port's device. Most tests read the prepared bytes through copyMessage, and the
 * later ones compare what the device recorded. The fixture supplies a module with one input that
 * reaches a device and one that does not.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../midiFakeOut.h"
#include "mdefExFormat.h"
#include "mdefOutForm.h"
#include "midiCtrlMsgControl.h"
#include "midiCtrlMsgFactory.h"
#include "midiCtrlMsgNote.h"
#include "midiCtrlMsgNrpn.h"
#include "midiCtrlMsgPitchBend.h"
#include "midiCtrlMsgProgram.h"
#include "midiCtrlMsgRpn.h"
#include "midiCtrlMsgSysEx.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "midiNoteMeter.h"

namespace midiCtrlMsgTest {

typedef std::vector<unsigned char> Bytes;

// copyMessage gets no buffer size, so the buffer is sized from messageLength first.
Bytes copied(midiCtrlMsg& m) {
  Bytes out((size_t)m.messageLength());
  m.copyMessage(out.data());
  return out;
}

// A module of two inputs, the first bound to an open fake device.
class midiCtrlMsgFixture : public ::testing::Test {
protected:
  // The device is opened and listed in ports before the first input is given its name. The second
  // input stays unnamed, so it has no device and sends through it fail.
  midiCtrlMsgFixture() : device(1), out(0, qoStr("Fake MIDI 1")) {
    out.open();
    ports.ports = {&out};
    module.addPort()->setPortName(qoStr("Fake MIDI 1"));
    module.addPort();
  }
  // Members are destroyed in reverse order, so the module goes before the port list and devices it
  // was set up with. Keep this order.
  midiFakeOut device;
  midiDevOut out;
  midiFakePorts ports;
  midiModule module;
};

// Entry kinds 8 and 15 both make a system exclusive message. A kind outside the handled ones, or a
// null entry, gives a null pointer, so callers have to check the result; they also own the
// message.
TEST(midiCtrlMsg, FactoryMakesTheKindOfTheEntry) {
  const struct {
    int entryKind;
    int kind;
  } cases[] = {{3, midiCtrlMsg::kindPitchBend}, {4, midiCtrlMsg::kindProgram}, {5, midiCtrlMsg::kindControl},
               {6, midiCtrlMsg::kindRpn},       {7, midiCtrlMsg::kindNrpn},    {8, midiCtrlMsg::kindSysEx},
               {15, midiCtrlMsg::kindSysEx}};
  for (const auto& c : cases) {
    mdefOutForm entry;
    entry.kind = c.entryKind;
    entry.name = "Volume";
    std::unique_ptr<midiCtrlMsg> m(midiCtrlMsgCreate(&entry));
    ASSERT_NE(m, nullptr) << c.entryKind;
    EXPECT_EQ(m->kind, c.kind);
    EXPECT_EQ(m->name, qoStr("Volume"));
  }
  for (int k : {0, 1, 2, 16}) {
    mdefOutForm entry;
    entry.kind = k;
    EXPECT_EQ(midiCtrlMsgCreate(&entry), nullptr) << k;
  }
  EXPECT_EQ(midiCtrlMsgCreate(nullptr), nullptr);
}

// Values are clamped to the kind's range (after the module's scaling)
// before they are split into bytes.
TEST_F(midiCtrlMsgFixture, ShortKindsClampAndSplit) {
  // The low half of the status byte is the channel: C0 + 3 = C3. A program above 127 or below 0 is
  // sent as the nearest limit.
  midiCtrlMsgProgram program;
  ASSERT_TRUE(program.bindChannel(&module, 0, 3));
  program.setValue(300);
  EXPECT_EQ(copied(program), (Bytes{0xC3, 127}));
  program.setValue(-4);
  EXPECT_EQ(copied(program), (Bytes{0xC3, 0}));

  midiCtrlMsgPitchBend bend;
  ASSERT_TRUE(bend.bindChannel(&module, 0, 15));
  // 8192 is 64 * 128 + 0 and the low byte goes first, hence 00 40. 20000 is cut to 16383, which is
  // 7F in both bytes.
  bend.setValue(8192);
  EXPECT_EQ(copied(bend), (Bytes{0xEF, 0x00, 0x40}));
  bend.setValue(20000);
  EXPECT_EQ(copied(bend), (Bytes{0xEF, 0x7F, 0x7F}));

  mdefOutForm entry;
  entry.controller = "h:5B";
  entry.option = "m.fade";
  midiCtrlMsgControl control(&entry);
  EXPECT_EQ(control.controller, 0x5B);
  EXPECT_EQ(control.scalingKind, 1);
  ASSERT_TRUE(control.bindChannel(&module, 0, 0));
  // The fade is set after binding and still counts, because it is read when the value is set: 100
  // * 0.5 = 50.
  module.setFade(0.5);
  control.setValue(100);
  EXPECT_EQ(copied(control), (Bytes{0xB0, 0x5B, 50}));
  // Program change and pitch bend read no scaling.
  program.setValue(100);
  EXPECT_EQ(copied(program), (Bytes{0xC3, 100}));
}

// A refused bindChannel also drops the message of the earlier binding, so a caller that ignores
// the result sends nothing rather than something on the old channel. The parameter kinds' bindNote
// differs: when refused, it keeps the old message.
TEST_F(midiCtrlMsgFixture, ShortKindsRefuseChannelsOutside0To15) {
  midiCtrlMsgControl control;
  ASSERT_TRUE(control.bindChannel(&module, 0, 2));
  control.setValue(5);
  EXPECT_FALSE(control.bindChannel(&module, 0, 16));
  EXPECT_EQ(control.messageLength(), 0);  // left cleared: no message
  midiCtrlMsgPitchBend bend;
  EXPECT_FALSE(bend.bindChannel(&module, 0, -1));
  // bindNote keeps the base: module and port, no status byte, so no
  // message.
  midiCtrlMsgProgram program;
  EXPECT_TRUE(program.bindNote(&module, 1, 4, 60));
  EXPECT_EQ(program.port, module.portAt(1));
  EXPECT_EQ(program.messageLength(), 0);
}

// The short kinds carry their channel in the status byte: bound to the
// whole module they have none, hold no message and send nothing, even
// with a value set and a device behind port 0.
TEST_F(midiCtrlMsgFixture, ShortKindsBoundToTheModuleHoldNoMessage) {
  mdefOutForm entry;
  entry.controller = "7";
  entry.paramNumber[0] = "0";
  entry.paramNumber[1] = "2";
  entry.dataForm = 1;
  midiCtrlMsgPitchBend bend(&entry);
  midiCtrlMsgProgram program(&entry);
  midiCtrlMsgControl control(&entry);
  midiCtrlMsgRpn rpn(&entry);
  midiCtrlMsgNrpn nrpn(&entry);
  for (midiCtrlMsg* m : std::vector<midiCtrlMsg*>{&bend, &program, &control, &rpn, &nrpn}) {
    // Bound to a channel first, so that bindModule has a real status byte to remove.
    ASSERT_TRUE(m->bindChannel(&module, 0, 2)) << m->kind;
    m->bindModule(&module);
    EXPECT_EQ(m->port, module.portAt(0)) << m->kind;
    m->setValue(100);
    EXPECT_EQ(m->messageLength(), 0) << m->kind;
    // AA is a marker: it shows that a refused copyMessage writes nothing into the caller's buffer.
    unsigned char out[16] = {0xAA};
    EXPECT_FALSE(m->copyMessage(out)) << m->kind;
    EXPECT_EQ(out[0], 0xAA) << m->kind;
    EXPECT_FALSE(m->send()) << m->kind;
  }
  EXPECT_TRUE(device.messages.empty());
}

// paramNumber[0] is the high byte of the parameter number and paramNumber[1] the low byte, yet the
// low one is sent first, and likewise for the value. dataForm 1 gives a 14-bit value, 2 a 7-bit
// one, and 3 leaves a maximum of 0.
TEST_F(midiCtrlMsgFixture, RpnAndNrpnLayout) {
  mdefOutForm entry;
  entry.paramNumber[0] = "0";
  entry.paramNumber[1] = "2";
  entry.dataForm = 1;
  midiCtrlMsgRpn rpn(&entry);
  EXPECT_EQ(rpn.maximum, 16383);
  ASSERT_TRUE(rpn.bindChannel(&module, 0, 1));
  rpn.setValue(8193);
  // Controllers 100 and 101 select the parameter, 38 and 6 carry the value: 8193 = 64 * 128 + 1,
  // so 38 gets 1 and 6 gets 64.
  EXPECT_EQ(copied(rpn), (Bytes{0xB1, 100, 2, 0xB1, 101, 0, 0xB1, 38, 1, 0xB1, 6, 64}));

  entry.paramNumber[0] = "h:7F";
  // This text reads as 1 * 128 = 128, which is too large for one data byte; its low 7 bits, 0, are
  // sent.
  entry.paramNumber[1] = "ml:01 00";
  entry.dataForm = 2;
  midiCtrlMsgNrpn nrpn(&entry);
  EXPECT_EQ(nrpn.maximum, 127);
  ASSERT_TRUE(nrpn.bindChannel(&module, 0, 0));
  nrpn.setValue(300);
  // The 7-bit form writes the value MSB only.
  EXPECT_EQ(copied(nrpn), (Bytes{0xB0, 98, 0, 0xB0, 99, 127, 0xB0, 38, 0, 0xB0, 6, 127}));

  entry.dataForm = 3;
  midiCtrlMsgNrpn none(&entry);
  EXPECT_EQ(none.maximum, 0);
}

// A "drum" parameter number carries the note the message is bound to; a
// bad note or channel changes nothing.
TEST_F(midiCtrlMsgFixture, RpnBindNoteUsesTheNoteForDrum) {
  // Only the low number is "drum", so key 38 goes into the third byte of the message while the
  // high number stays 24.
  mdefOutForm entry;
  entry.paramNumber[0] = "24";
  entry.paramNumber[1] = "drum";
  entry.dataForm = 2;
  midiCtrlMsgRpn rpn(&entry);
  EXPECT_EQ(rpn.lsbIsKey, 1);
  EXPECT_EQ(rpn.msbIsKey, 0);
  ASSERT_TRUE(rpn.bindNote(&module, 0, 9, 38));
  rpn.setValue(90);
  const Bytes before = copied(rpn);
  EXPECT_EQ(before, (Bytes{0xB9, 100, 38, 0xB9, 101, 24, 0xB9, 38, 0, 0xB9, 6, 90}));
  // The refused calls name the second input, so the port check below shows that note and channel
  // are tested before anything is stored.
  EXPECT_FALSE(rpn.bindNote(&module, 1, 9, 128));
  EXPECT_FALSE(rpn.bindNote(&module, 1, 16, 38));
  EXPECT_EQ(copied(rpn), before);
  EXPECT_EQ(rpn.port, module.portAt(0));
  // bindChannel puts the stored number (0 for "drum") back.
  ASSERT_TRUE(rpn.bindChannel(&module, 0, 9));
  EXPECT_EQ(copied(rpn)[2], 0);
}

// The meter counts overlapping note-ons per key, and allNotesOff sends one note-off for each
// counted one, in ascending key order, because a synthesizer may stack repeated notes. Without a
// meter there is nothing to go by and it answers false.
TEST_F(midiCtrlMsgFixture, NoteClampsAndAllNotesOffEndsEveryCount) {
  midiNoteMeter meter;
  midiCtrlMsgNote note;
  EXPECT_FALSE(note.allNotesOff());  // no meter
  ASSERT_TRUE(note.bindChannel(&module, 0, 2));
  note.meter = &meter;
  // Key 200 is cut to 127. Velocity 0 is raised to 1, since a note-on with velocity 0 means
  // note-off in MIDI.
  note.noteOn(200, 0);
  EXPECT_EQ(Bytes(note.bytes, note.bytes + 3), (Bytes{0x92, 127, 1}));
  note.noteOn(60, 100);
  note.noteOn(60, 100);
  note.noteOn(60, 100);
  EXPECT_EQ(meter.keys[60], 3);
  note.noteOff(-5, 300);
  EXPECT_EQ(Bytes(note.bytes, note.bytes + 3), (Bytes{0x82, 0, 127}));
  // noteOn and noteOff fill the bytes and update the meter, but the caller has to call send.
  // allNotesOff does its own sending.
  EXPECT_EQ(device.messages.size(), 0u);  // only prepared
  EXPECT_TRUE(note.allNotesOff());
  // Key 60 was started three times and key 127 once, by the clamped first call, which makes four
  // messages.
  EXPECT_EQ(device.shortMessages(),
            (std::vector<Bytes>{{0x82, 60, 0}, {0x82, 60, 0}, {0x82, 60, 0}, {0x82, 127, 0}}));
  EXPECT_EQ(meter.held, 0);
  EXPECT_EQ(meter.keys[60], 0);
  // Nothing held: nothing sent.
  EXPECT_TRUE(note.allNotesOff());
  EXPECT_EQ(device.messages.size(), 4u);
  EXPECT_FALSE(note.bindChannel(&module, 0, 16));
}

// Every kind reaches the device in its stored order; the registered
// parameter as four control changes.
TEST_F(midiCtrlMsgFixture, EveryKindReachesTheDevice) {
  mdefOutForm rpnEntry;
  rpnEntry.paramNumber[0] = "0";
  rpnEntry.paramNumber[1] = "1";
  rpnEntry.dataForm = 1;
  mdefExFormat format;
  format.format = "F0 41 dev 42 12 { a a a data } sum F7";
  mdefOutForm exEntry;
  exEntry.kind = 8;
  exEntry.exFormat = &format;
  exEntry.exParts[0] = "40 00 7F";
  exEntry.exParts[2] = "n";

  midiCtrlMsgPitchBend bend;
  midiCtrlMsgProgram program;
  midiCtrlMsgControl control;
  midiCtrlMsgRpn rpn(&rpnEntry);
  midiCtrlMsgNrpn nrpn(&rpnEntry);
  midiCtrlMsgNote note;
  midiCtrlMsgSysEx sysex(&exEntry);
  // The system exclusive message is left out of this list because its entry is bound to the whole
  // module, not to a channel.
  for (midiCtrlMsg* m : std::vector<midiCtrlMsg*>{&bend, &program, &control, &rpn, &nrpn, &note})
    ASSERT_TRUE(m->bindChannel(&module, 0, 1));
  ASSERT_TRUE(sysex.bindModule(&module));
  bend.setValue(1);
  program.setValue(5);
  control.setValue(7);
  rpn.setValue(200);
  nrpn.setValue(0);
  note.noteOn(64, 90);
  sysex.setValue(1);
  for (midiCtrlMsg* m : std::vector<midiCtrlMsg*>{&bend, &program, &control, &rpn, &nrpn, &note, &sysex})
    EXPECT_TRUE(m->send()) << m->kind;

  // The value 200 is 1 * 128 + 72, so controller 38 carries 72 and controller 6 carries 1. The two
  // parameter kinds share one entry and differ only in their selecting controllers: 100 and 101,
  // or 98 and 99.
  EXPECT_EQ(device.shortMessages(), (std::vector<Bytes>{{0xE1, 1, 0},
                                                        {0xC1, 5},
                                                        {0xB1, 0, 7},
                                                        {0xB1, 100, 1},
                                                        {0xB1, 101, 0},
                                                        {0xB1, 38, 72},
                                                        {0xB1, 6, 1},
                                                        {0xB1, 98, 1},
                                                        {0xB1, 99, 0},
                                                        {0xB1, 38, 0},
                                                        {0xB1, 6, 0},
                                                        {0x91, 64, 90}}));
  // Three single messages, two groups of four and the note make twelve short ones; the system
  // exclusive message is the thirteenth and goes out as one long message.
  ASSERT_EQ(device.messages.size(), 13u);
  EXPECT_TRUE(device.messages.back().isLong);
  EXPECT_EQ(device.messages.back().bytes, copied(sysex));
}

// Without a device behind the binding nothing is sent and send answers
// false, for every kind.
TEST_F(midiCtrlMsgFixture, SendWithoutDeviceAnswersFalse) {
  midiCtrlMsgControl control;
  midiCtrlMsgRpn rpn;
  midiCtrlMsgNote note;
  EXPECT_FALSE(control.send());  // never bound
  for (midiCtrlMsg* m : std::vector<midiCtrlMsg*>{&control, &rpn, &note}) {
    ASSERT_TRUE(m->bindChannel(&module, 1, 0));  // the second input has no port
    EXPECT_FALSE(m->send()) << m->kind;
  }
  // Binding to an input that does not exist still answers true and leaves the port null. A
  // successful bind is therefore no proof that send will work.
  ASSERT_TRUE(control.bindChannel(&module, 5, 0));  // no such input
  EXPECT_EQ(control.port, nullptr);
  EXPECT_FALSE(control.send());
  EXPECT_TRUE(device.messages.empty());
}

}  // namespace midiCtrlMsgTest
