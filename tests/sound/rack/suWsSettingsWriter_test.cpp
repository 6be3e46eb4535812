#include "suWsSettingsWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "../../base/core/qoTraceCapture.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "suWs.h"

namespace {

// The expected record, byte by byte, little-endian, without the writer's
// buffer.
struct wsRecordBytes {
  std::string bytes;
  wsRecordBytes& byte(int v) {
    bytes += (char)(uint8_t)v;
    return *this;
  }
  wsRecordBytes& dbl(double v) {
    uint64_t bits;
    memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) bytes += (char)(uint8_t)(bits >> (8 * i));
    return *this;
  }
  wsRecordBytes& text(const std::string& t) {
    byte((int)t.size());
    bytes += t;
    return *this;
  }
};

std::string wsBytesOf(const qoByteBuffer& b) {
  return b.size > 0 ? std::string((const char*)b.data, b.size) : std::string();
}

// Every field away from its default.
void wsFillAwayFromDefaults(suWs& ws) {
  suFilterStage& f = ws.tap.filterStage;
  f.highPassOn = true;
  f.setHighPassCutoff(250.5);
  f.setHighPassGain(-100);
  f.setLowPassCutoff(8000.0);
  f.setLowPassGain(37);
  f.bandPassOn = true;
  f.setBandPassCentre(1000.0);
  f.setBandPassWidth(55.25);
  f.setBandPassGain(-1);
  ws.lastSpace = "作業用";
  ws.lastSubfolder = "弦\\Vn";
  ws.editorFlagA = false;
  ws.editorInt = 3;
  ws.setPreviewLevel(0.25);
}

TEST(suWsSettingsWriter, WritesVersion8FieldByField) {
  suWs ws;
  wsFillAwayFromDefaults(ws);
  qoByteBuffer out;
  ASSERT_TRUE(suWsSettingsWriter().writeSettings(out, ws));
  wsRecordBytes expected;
  expected.byte(8).byte(1).byte(0);
  expected.byte(1).dbl(250.5).byte(-100);
  expected.byte(0).dbl(8000.0).byte(37);
  expected.byte(1).dbl(1000.0).dbl(55.25).byte(-1);
  expected.text("作業用").text("弦\\Vn").byte(0).byte(5).dbl(0.25);
  EXPECT_EQ(wsBytesOf(out), expected.bytes);
  EXPECT_FALSE(out.failure());
}

// A new workstation's record: filter off at its stored defaults, empty
// texts, switch on, view type 2, audition level 0.5.
TEST(suWsSettingsWriter, ANewWorkstationWritesItsDefaults) {
  suWs ws;
  qoByteBuffer out;
  ASSERT_TRUE(suWsSettingsWriter().writeSettings(out, ws));
  wsRecordBytes expected;
  expected.byte(8).byte(1).byte(0);
  expected.byte(0).dbl(110.0).byte(0);
  expected.byte(0).dbl(1760.0).byte(0);
  expected.byte(0).dbl(440.0).dbl(100.0).byte(0);
  expected.text("").text("").byte(1).byte(2).dbl(0.5);
  EXPECT_EQ(wsBytesOf(out), expected.bytes);
}

// The view type goes through the stored-code table: 3 -> 5, 4 -> 3,
// 5 -> 4, anything outside 1..5 -> 0. It is the byte before the level.
TEST(suWsSettingsWriter, TheViewTypeIsStoredThroughTheCodeTable) {
  const int cases[][2] = {{1, 1}, {2, 2}, {3, 5}, {4, 3}, {5, 4}, {0, 0}, {6, 0}, {-1, 0}, {256 + 3, 0}};
  for (const auto& c : cases) {
    suWs ws;
    ws.editorInt = c[0];
    qoByteBuffer out;
    ASSERT_TRUE(suWsSettingsWriter().writeSettings(out, ws));
    ASSERT_EQ(out.size, 53);
    EXPECT_EQ(out.data[out.size - 9], c[1]) << c[0];
    EXPECT_EQ(std::string((const char*)out.data, 3), std::string("\x08\x01\x00", 3)) << c[0];
  }
}

// Whatever the buffer held (a record of another size, a failure of an
// earlier write) is replaced by exactly the new record.
TEST(suWsSettingsWriter, TheBufferIsEmptiedFirst) {
  suWs ws;
  wsFillAwayFromDefaults(ws);
  qoByteBuffer fresh;
  ASSERT_TRUE(suWsSettingsWriter().writeSettings(fresh, ws));

  qoByteBuffer used;
  std::string junk(300, '\x7f');
  used.appendBytes(junk.data(), (int)junk.size());
  ASSERT_TRUE(suWsSettingsWriter().writeSettings(used, ws));
  EXPECT_EQ(wsBytesOf(used), wsBytesOf(fresh));

  qoByteBuffer failed;
  failed.appendBytes(nullptr, 4);
  ASSERT_TRUE(failed.failure());
  ASSERT_TRUE(suWsSettingsWriter().writeSettings(failed, ws));
  EXPECT_EQ(wsBytesOf(failed), wsBytesOf(fresh));
}

// A text longer than a short text holds is cut to 255 bytes, and the
// fields behind it stay where a reader looks for them.
TEST(suWsSettingsWriter, ALongTextIsCutAndTheFieldsBehindItKeepTheirPlaces) {
  suWs ws;
  ws.lastSpace = std::string(300, 'a').c_str();
  ws.lastSubfolder = "sub";
  ws.editorInt = 4;
  qoByteBuffer out;
  ASSERT_TRUE(suWsSettingsWriter().writeSettings(out, ws));
  wsRecordBytes tail;
  tail.text(std::string(255, 'a')).text("sub").byte(1).byte(3).dbl(0.5);
  ASSERT_EQ(out.size, 41 + (int)tail.bytes.size());
  EXPECT_EQ(wsBytesOf(out).substr(41), tail.bytes);
}

// A buffer that takes only so many bytes, then refuses (as one that cannot
// grow does).
class wsShortBuffer : public qoByteBuffer {
public:
  explicit wsShortBuffer(int room) : room(room) {}
  bool appendBytes(const void* p, int n) override {
    if (n > room) return qoByteBuffer::appendBytes(nullptr, n);
    room -= n;
    return qoByteBuffer::appendBytes(p, n);
  }
  int room;
};

// A record that cannot be written whole is not kept half: the buffer is
// left empty (no settings rather than wrong ones), the answer is false and
// the failure is logged, wherever the write stopped.
TEST(suWsSettingsWriter, ARecordThatCannotBeWrittenWholeLeavesNothing) {
  suWs ws;
  wsFillAwayFromDefaults(ws);
  // Room for: nothing, part of the filter, up to the texts, all but the
  // level's last byte.
  for (int room : {0, 10, 41, 63}) {
    qoTraceCapture trace;
    wsShortBuffer out(room);
    EXPECT_FALSE(suWsSettingsWriter().writeSettings(out, ws)) << room;
    EXPECT_EQ(out.size, 0) << room;
    EXPECT_NE(trace.contents().find("E:suWsSettingsWriter:"), std::string::npos) << room;
  }
  wsShortBuffer enough(64);
  EXPECT_TRUE(suWsSettingsWriter().writeSettings(enough, ws));
  EXPECT_EQ(enough.size, 64);
}

// The filter block alone: byte 1, then the record of byte 0 and the
// fields; a failed buffer answers false.
TEST(suWsSettingsWriter, TheFilterBlockIsByteOneAndTheRecord) {
  suFilterStage f;
  f.lowPassOn = true;
  f.setLowPassGain(100);
  qoByteBuffer out;
  suWsSettingsWriter writer;
  ASSERT_TRUE(writer.writeBlock(out, f));
  wsRecordBytes expected;
  expected.byte(1).byte(0);
  expected.byte(0).dbl(110.0).byte(0);
  expected.byte(1).dbl(1760.0).byte(100);
  expected.byte(0).dbl(440.0).dbl(100.0).byte(0);
  EXPECT_EQ(wsBytesOf(out), expected.bytes);

  qoByteBuffer values;
  ASSERT_TRUE(writer.writeBlockValues(values, f));
  EXPECT_EQ(wsBytesOf(values), expected.bytes.substr(1));

  wsShortBuffer tight(5);
  EXPECT_FALSE(writer.writeBlock(tight, f));
}

// What the writer writes, the workstation's settings load reads back into
// a new workstation field for field, and that one writes the same bytes
// again; a workstation at its defaults too, and every view type.
TEST(suWsSettingsWriter, TheWorkstationReadsBackWhatItWrote) {
  for (int view = 0; view <= 5; ++view) {
    SCOPED_TRACE(view);
    suWs ws;
    if (view > 0) {
      wsFillAwayFromDefaults(ws);
      ws.editorInt = view;
    }
    qoByteBuffer out;
    ASSERT_TRUE(suWsSettingsWriter().writeSettings(out, ws));
    suWs back;
    back.editorFlagA = !ws.editorFlagA;
    EXPECT_TRUE(back.loadState(out.data, out.size));
    const suFilterStage& a = ws.tap.filterStage;
    const suFilterStage& b = back.tap.filterStage;
    EXPECT_EQ(b.highPassOn, a.highPassOn);
    EXPECT_EQ(b.highPassCutoff(), a.highPassCutoff());
    EXPECT_EQ(b.highPassGain(), a.highPassGain());
    EXPECT_EQ(b.lowPassOn, a.lowPassOn);
    EXPECT_EQ(b.lowPassCutoff(), a.lowPassCutoff());
    EXPECT_EQ(b.lowPassGain(), a.lowPassGain());
    EXPECT_EQ(b.bandPassOn, a.bandPassOn);
    EXPECT_EQ(b.bandPassCentre(), a.bandPassCentre());
    EXPECT_EQ(b.bandPassWidth(), a.bandPassWidth());
    EXPECT_EQ(b.bandPassGain(), a.bandPassGain());
    EXPECT_EQ(std::string(back.lastSpace.text()), std::string(ws.lastSpace.text()));
    EXPECT_EQ(std::string(back.lastSubfolder.text()), std::string(ws.lastSubfolder.text()));
    EXPECT_EQ(back.editorFlagA, ws.editorFlagA);
    EXPECT_EQ(back.editorInt, ws.editorInt);
    EXPECT_EQ(back.previewLevel(), ws.previewLevel());
    qoByteBuffer again;
    ASSERT_TRUE(suWsSettingsWriter().writeSettings(again, back));
    EXPECT_EQ(wsBytesOf(again), wsBytesOf(out));
  }
}

}  // namespace
