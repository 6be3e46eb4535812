/*
 * Checks how a system exclusive message is built from a template and an entry's texts, then
 * changed in place. A bind call lays out the bytes, resolves the address and records the positions
 * of the device ID, data and checksum; the value writers then use those positions. Binding
 * therefore has to come before any value, and binding again starts over from the template. The
 * fixture shares one template, entry and module, which the messages reach by pointer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "mdefExFormat.h"
#include "mdefOffset.h"
#include "mdefOutForm.h"
#include "midiCtrlMsgSysEx.h"
#include "midiModule.h"
#include "qoPtrList.h"

namespace midiCtrlMsgSysExTest {

typedef std::vector<unsigned char> Bytes;

// Takes a copy, so a result kept from before a write can be compared with the buffer after it.
Bytes bytesOf(const midiCtrlMsgSysEx& m) {
  return Bytes(m.buffer, m.buffer + m.length);
}

// A module entry over one template; tests change the texts before they
// make the message.
class midiCtrlMsgSysExFixture : public ::testing::Test {
protected:
  // exParts[0] is the address text and exParts[2] the data format; exParts[1], a second address
  // part, stays empty unless a test needs it. Two ports are added so that port index 1 exists for
  // the offset test. The entry keeps the address of format, so both have to outlive the messages
  // made from them.
  midiCtrlMsgSysExFixture() {
    format.format = "F0 7D dev 42 12 { a a a data } sum F7";
    entry.kind = 8;
    entry.exFormat = &format;
    entry.exParts[0] = "40 00 04";
    entry.exParts[2] = "n";
    module.addPort();
    module.addPort();
  }
  mdefExFormat format;
  mdefOutForm entry;
  midiModule module;
};

// The device ID, the address and the checksum are written at build; a
// value rewrites the data byte and the checksum.
TEST_F(midiCtrlMsgSysExFixture, BuildsFromTheTemplate) {
  midiCtrlMsgSysEx m(&entry);
  ASSERT_TRUE(m.bindModule(&module));
  // The braces mark the summed bytes and "sum" takes the checksum: 40 + 00 + 04 + 00 = 44 hex, and
  // 80 - 44 = 3C.
  EXPECT_EQ(bytesOf(m), (Bytes{0xF0, 0x7D, 0x10, 0x42, 0x12, 0x40, 0x00, 0x04, 0x00, 0x3C, 0xF7}));
  EXPECT_EQ(m.devicePos, 2);
  EXPECT_EQ(m.addressPos, 5);
  EXPECT_EQ(m.addressCount, 3);
  EXPECT_EQ(m.dataPos, 8);
  EXPECT_EQ(m.sumStart, 5);
  // sumEnd is inclusive: it is the data byte itself, not the position after it.
  EXPECT_EQ(m.sumEnd, 8);
  EXPECT_EQ(m.sumPos, 9);
  EXPECT_EQ(m.messageLength(), 11);
  ASSERT_TRUE(m.setValue(0x7F));
  EXPECT_EQ(m.buffer[8], 0x7F);
  // 44 + 7F = C3 hex, which is 43 after dropping multiples of 80; 80 - 43 = 3D.
  EXPECT_EQ(m.buffer[9], 0x3D);
}

// Both range ends are inclusive. A sum of 40 + 40 hex is 128 with remainder 0, and 128 - 0 would
// be 80 hex, which is no 7-bit data byte, so the result has to wrap to 0. A sum of 1 gives the
// largest checksum, 127.
TEST(midiCtrlMsgSysEx, ChecksumOfAMultipleOf128IsZero) {
  midiCtrlMsgSysEx m;
  const unsigned char bytes[] = {0xF0, 0x40, 0x40, 0x00, 0xF7};
  EXPECT_EQ(m.checksum(bytes, 1, 2), 0);
  EXPECT_EQ(m.checksum(bytes, 1, 1), 0x40);
  EXPECT_EQ(m.checksum(bytes, 3, 3), 0);
  const unsigned char one[] = {0x01};
  EXPECT_EQ(m.checksum(one, 0, 0), 127);
}

// The address is base + port and channel offsets + parameter address,
// carried over 7-bit bytes.
TEST_F(midiCtrlMsgSysExFixture, AddressAddsOffsetsOfPortAndChannel) {
  mdefOffset ports;
  ports.appendNew(0, "00 00 00");
  ports.appendNew(1, "01 00 00");
  mdefOffset channels;
  channels.appendNew(3, "00 10 00");
  entry.kind = 9;
  entry.portOffset = &ports;
  entry.channelOffset = &channels;
  entry.exParts[0] = "40 7F 00";
  entry.exParts[1] = "00 01 05";
  midiCtrlMsgSysEx m(&entry);
  ASSERT_TRUE(m.bindChannel(&module, 1, 3));
  // 40 7F 00 + 01 00 00 + 00 10 00 + 00 01 05 = 42 10 05 (7F + 10 + 01 carries).
  EXPECT_EQ(Bytes(m.buffer + 5, m.buffer + 8), (Bytes{0x42, 0x10, 0x05}));
  // The offset is kept as one number with 7 bits per address byte: 01 00 00 is 1 * 128 * 128 =
  // 4000 hex, and 00 10 00 is 16 * 128 = 800 hex.
  EXPECT_EQ(m.offset, 0x4000 + 0x800);
  // A channel the table does not list adds nothing.
  ASSERT_TRUE(m.bindChannel(&module, 0, 4));
  // Port 0 adds zero, so only the two address texts are summed: 7F + 01 in the middle byte carries
  // and gives 41 00 05. Nothing of the earlier binding to port 1 and channel 3 may remain.
  EXPECT_EQ(Bytes(m.buffer + 5, m.buffer + 8), (Bytes{0x41, 0x00, 0x05}));
  ASSERT_TRUE(m.bindModule(&module));
  EXPECT_EQ(m.offset, 0);
}

// Rows as the sources write them drive the message: a format line, a
// generated channel series and an "ex.ch" row give the bytes for a channel.
TEST_F(midiCtrlMsgSysExFixture, SourceRowsBuildTheMessageOfAChannel) {
  // The row refers to its template and offset table by the names "gs" and "ch", so both lists have
  // to be filled before it is read. The generated series starts at 00 10 00 for channel 0 and adds
  // 00 01 00 per channel, which makes 00 13 00 for channel 3.
  mdefExFormat gs;
  ASSERT_TRUE(gs.readSourceLine("gs\tF0 41 dev 42 12 { a a a data } sum F7"));
  mdefOffset channels;
  channels.name = "ch";
  channels.last = 15;
  channels.base = "00 10 00";
  channels.step = "00 01 00";
  ASSERT_EQ(channels.generate(), 0);
  qoPtrList<mdefExFormat*> formats;
  formats.append(&gs);
  qoPtrList<mdefOffset*> offsets;
  offsets.append(&channels);
  std::unique_ptr<mdefOutForm> form(
      mdefOutForm::fromSourceLine("vol\tex.ch\tch\tgs\t40 00 02\tn\t-", nullptr, formats, offsets));
  ASSERT_NE(form, nullptr);
  midiCtrlMsgSysEx m(form.get());
  ASSERT_TRUE(m.bindChannel(&module, 1, 3));
  ASSERT_TRUE(m.setValue(0x64));
  // 40 00 02 + 00 13 00; checksum 128 - (40 + 13 + 02 + 64) % 128
  EXPECT_EQ(bytesOf(m), (Bytes{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x13, 0x02, 0x64, 0x47, 0xF7}));
}

TEST_F(midiCtrlMsgSysExFixture, DataFormatsWriteTheirBytes) {
  // 8193 is 64 * 128 + 1, so "ml" writes 40 01 and "lm" the same two bytes reversed. "n4" splits
  // 1234 hex into one hex digit per byte. For the array formats setValue answers true but leaves
  // the zeros in place.
  const struct {
    const char* format;
    int value;
    Bytes data;
  } cases[] = {
      {"n", 0x45, {0x45}},
      {"n", 200, {0x48}},  // a data byte keeps 7 bits
      {"n4", 0x1234, {1, 2, 3, 4}},
      {"n4", -1, {15, 15, 15, 15}},  // the four low digits
      {"ml", 8193, {0x40, 0x01}},
      {"lm", 8193, {0x01, 0x40}},
      {"n*3", 5, {0, 0, 0}},  // arrays are written by position
      {"t*2", 5, {0, 0}},
  };
  for (const auto& c : cases) {
    entry.exParts[2] = c.format;
    midiCtrlMsgSysEx m(&entry);
    ASSERT_TRUE(m.bindModule(&module)) << c.format;
    ASSERT_EQ(m.reserved, (int)c.data.size()) << c.format;
    ASSERT_TRUE(m.setValue(c.value)) << c.format;
    EXPECT_EQ(Bytes(m.data, m.data + m.reserved), c.data) << c.format;
    int sum = 0;
    for (int i = m.sumStart; i <= m.sumEnd; ++i) sum += m.buffer[i];
    // The receiver's rule: the summed bytes plus the checksum are a multiple of 128, whatever the
    // data width.
    EXPECT_EQ((sum + m.buffer[m.sumPos]) % 128, 0) << c.format;
    EXPECT_EQ(m.buffer[m.length - 1], 0xF7) << c.format;
  }
}

TEST_F(midiCtrlMsgSysExFixture, ByteArrayRefusesPositionsOutside) {
  entry.exParts[2] = "n*8";
  midiCtrlMsgSysEx m(&entry);
  ASSERT_TRUE(m.bindModule(&module));
  EXPECT_EQ(m.dataLength(), 8);
  // The one-byte form is 11 bytes long; eight data bytes instead of one make it 18.
  EXPECT_EQ(m.length, 18);
  EXPECT_TRUE(m.setValueAt(0, 1));
  EXPECT_TRUE(m.setValueAt(7, 9));
  // Position 8 would be the checksum byte, just behind the array.
  EXPECT_FALSE(m.setValueAt(8, 9));
  EXPECT_FALSE(m.setValueAt(-1, 9));
  EXPECT_EQ(m.data[0], 1);
  EXPECT_EQ(m.data[7], 9);
  EXPECT_EQ(m.buffer[m.length - 1], 0xF7);
}

// The first value is the high byte, so "lm" stores the pair swapped. A one-byte format has no
// place for a pair: the call still answers true, but the data byte stays 0.
TEST_F(midiCtrlMsgSysExFixture, ValuePairOnTwoByteFormats) {
  entry.exParts[2] = "ml";
  midiCtrlMsgSysEx ml(&entry);
  ASSERT_TRUE(ml.bindModule(&module));
  ASSERT_TRUE(ml.setValuePair(3, 5));
  EXPECT_EQ(Bytes(ml.data, ml.data + 2), (Bytes{3, 5}));
  entry.exParts[2] = "lm";
  midiCtrlMsgSysEx lm(&entry);
  ASSERT_TRUE(lm.bindModule(&module));
  ASSERT_TRUE(lm.setValuePair(3, 5));
  EXPECT_EQ(Bytes(lm.data, lm.data + 2), (Bytes{5, 3}));
  entry.exParts[2] = "n";
  midiCtrlMsgSysEx one(&entry);
  ASSERT_TRUE(one.bindModule(&module));
  EXPECT_TRUE(one.setValuePair(3, 5));
  EXPECT_EQ(one.data[0], 0);
}

// Without "data" the template has no value bytes: the writers refuse and
// the start byte stays F0.
TEST_F(midiCtrlMsgSysExFixture, TemplateWithoutDataRefusesValues) {
  format.format = "F0 7D dev 42 { a a } sum F7";
  midiCtrlMsgSysEx m(&entry);
  ASSERT_TRUE(m.bindModule(&module));
  // Copied before the refused writes, so the comparison shows that not even the checksum was
  // touched.
  const Bytes built = bytesOf(m);
  EXPECT_EQ(m.data, nullptr);
  EXPECT_FALSE(m.setValue(0x55));
  EXPECT_FALSE(m.setValueAt(0, 0x55));
  EXPECT_FALSE(m.setValuePair(0, 0x55));
  EXPECT_EQ(bytesOf(m), built);
  EXPECT_EQ(m.buffer[0], 0xF0);
}

TEST_F(midiCtrlMsgSysExFixture, BuildFailures) {
  midiCtrlMsgSysEx unbound(&entry);
  EXPECT_FALSE(unbound.build());  // no module
  EXPECT_EQ(unbound.buffer, nullptr);
  entry.exFormat = nullptr;
  midiCtrlMsgSysEx noTemplate(&entry);
  EXPECT_FALSE(noTemplate.bindModule(&module));
  // Braces and blanks produce no bytes, so this template is present but empty, and the build fails
  // as it does without a template.
  format.format = "  { } ";
  entry.exFormat = &format;
  midiCtrlMsgSysEx empty(&entry);
  EXPECT_FALSE(empty.bindModule(&module));
  EXPECT_EQ(empty.buffer, nullptr);
  EXPECT_EQ(empty.messageLength(), 0);
}

// setDeviceId changes only the built bytes, so the next bind puts 10 hex back. It needs a built
// message whose template has "dev"; otherwise it answers false and leaves the bytes alone.
TEST_F(midiCtrlMsgSysExFixture, DeviceIdAndRebinding) {
  midiCtrlMsgSysEx m(&entry);
  ASSERT_TRUE(m.bindModule(&module));
  EXPECT_TRUE(m.setDeviceId(0x11));
  EXPECT_EQ(m.buffer[2], 0x11);
  m.setValue(3);
  // Binding again rebuilds: the value set before is gone.
  ASSERT_TRUE(m.bindChannel(&module, 0, 0));
  EXPECT_EQ(m.buffer[2], 0x10);
  EXPECT_EQ(m.data[0], 0);
  // bindNote only clears.
  EXPECT_TRUE(m.bindNote(&module, 0, 0, 60));
  EXPECT_EQ(m.buffer, nullptr);
  EXPECT_FALSE(m.setDeviceId(0x10));
  format.format = "F0 01 F7";
  midiCtrlMsgSysEx plain(&entry);
  ASSERT_TRUE(plain.bindModule(&module));
  EXPECT_FALSE(plain.setDeviceId(0x10));
  EXPECT_EQ(bytesOf(plain), (Bytes{0xF0, 0x01, 0xF7}));
}

}  // namespace midiCtrlMsgSysExTest
