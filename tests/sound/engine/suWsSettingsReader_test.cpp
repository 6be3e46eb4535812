#include "suWsSettingsReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "qoMemReader.h"
#include "suPerfItem.h"
#include "suWs.h"

namespace {

// A record built byte by byte, little-endian, as the settings keep it.
struct wsSettingsBytes {
  std::string bytes;
  wsSettingsBytes& byte(int v) {
    bytes += (char)(uint8_t)v;
    return *this;
  }
  wsSettingsBytes& zeros(int n) {
    bytes.append((size_t)n, '\0');
    return *this;
  }
  wsSettingsBytes& junk(int n) {
    for (int i = 0; i < n; ++i) byte(0x5A + i);
    return *this;
  }
  wsSettingsBytes& i16(int v) {
    byte(v & 0xFF);
    return byte((v >> 8) & 0xFF);
  }
  wsSettingsBytes& i32(int32_t v) {
    for (int i = 0; i < 4; ++i) byte((int)(((uint32_t)v >> (8 * i)) & 0xFF));
    return *this;
  }
  wsSettingsBytes& dbl(double v) {
    uint64_t bits;
    memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) byte((int)((bits >> (8 * i)) & 0xFF));
    return *this;
  }
  wsSettingsBytes& text(const std::string& t) {
    byte((int)t.size());
    bytes += t;
    return *this;
  }
};

struct wsFilterValues {
  bool highOn;
  double highHz;
  int highStep;
  bool lowOn;
  double lowHz;
  int lowStep;
  bool bandOn;
  double bandHz;
  double bandWidth;
  int bandStep;
};

// Values no setter would keep (cut-offs below 10 Hz, widths below 0.01,
// steps at the bounds), so a clamping setter shows.
const wsFilterValues kStoredFilter = {true, 5.5, -100, false, 30000.0, 100, true, 440.25, 0.001, -7};
const wsFilterValues kOtherFilter = {false, 120.0, 3, true, 900.0, -3, false, 700.0, 50.0, 9};

wsSettingsBytes& filterRecord(wsSettingsBytes& b, const wsFilterValues& f) {
  b.byte(0).byte(f.highOn).dbl(f.highHz).byte(f.highStep);
  b.byte(f.lowOn).dbl(f.lowHz).byte(f.lowStep);
  return b.byte(f.bandOn).dbl(f.bandHz).dbl(f.bandWidth).byte(f.bandStep);
}

void expectFilter(const suFilterStage& s, const wsFilterValues& f) {
  EXPECT_EQ(s.highPassOn, f.highOn);
  EXPECT_EQ(s.highPassCutoff(), f.highHz);
  EXPECT_EQ(s.highPassGain(), f.highStep);
  EXPECT_EQ(s.lowPassOn, f.lowOn);
  EXPECT_EQ(s.lowPassCutoff(), f.lowHz);
  EXPECT_EQ(s.lowPassGain(), f.lowStep);
  EXPECT_EQ(s.bandPassOn, f.bandOn);
  EXPECT_EQ(s.bandPassCentre(), f.bandHz);
  EXPECT_EQ(s.bandPassWidth(), f.bandWidth);
  EXPECT_EQ(s.bandPassGain(), f.bandStep);
}

// Version 8 as the settings writer lays it out.
wsSettingsBytes v8Record(int version, const wsFilterValues& f, const std::string& space,
                         const std::string& sub, int flag, int storedView, double level) {
  wsSettingsBytes b;
  b.byte(version).byte(1);
  filterRecord(b, f);
  b.text(space).text(sub).byte(flag).byte(storedView).dbl(level);
  return b;
}

// Version 7 with every dropped field filled, so a field read from the
// wrong place shows.
wsSettingsBytes v7Record(const wsFilterValues& f, const std::string& space, const std::string& sub,
                         int flag, int storedView, double level) {
  wsSettingsBytes b;
  b.byte(7).byte(1);
  filterRecord(b, f);
  b.junk(2).byte(4).junk(6).text(space).text(sub).byte(flag);
  b.junk(1).dbl(123.5).junk(2).byte(3).i32(0x7F7F7F7F).byte(storedView).dbl(level);
  return b;
}

// A legacy item without a wave (stored kind 2).
wsSettingsBytes& plainItem(wsSettingsBytes& b) {
  b.byte(0).byte(2).byte(0).text("plain").dbl(1.0).dbl(2.0).byte(50).byte(-3);
  return filterRecord(b, kOtherFilter);
}

// A legacy item with a wave (stored kind 1) of frameCount frames of
// frameBytes bytes, sampleBytes of them stored.
wsSettingsBytes& waveItem(wsSettingsBytes& b, int32_t frameBytes, int32_t frameCount, int sampleBytes) {
  b.byte(0).byte(1).byte(0).text("wave").dbl(0.5).dbl(22050.0).i32(7).byte(80).byte(-5);
  filterRecord(b, kOtherFilter);
  b.byte(0).i32(frameBytes).i32(frameCount).junk(sampleBytes);
  return b.i32(99);
}

std::string waveItemBytes(int32_t frameBytes, int32_t frameCount, int sampleBytes) {
  wsSettingsBytes b;
  return waveItem(b, frameBytes, frameCount, sampleBytes).bytes;
}

// Versions 0-6; items holds the legacy list's items already encoded.
wsSettingsBytes oldRecord(int version, int attenuation, int gain, int itemCount, const std::string& items) {
  wsSettingsBytes b;
  b.byte(version).byte(1).junk(2);
  filterRecord(b, kStoredFilter);
  b.junk(3);
  filterRecord(b, kOtherFilter);
  b.byte(0).i16(itemCount);
  b.bytes += items;
  b.junk(7).byte(attenuation).byte(gain).byte(1);
  if (version >= 1) b.byte(0);
  if (version >= 2) b.byte(0);
  return b;
}

qoMemReader readerOver(const wsSettingsBytes& b) {
  return qoMemReader(b.bytes.data(), (int)b.bytes.size());
}

// Settings away from every default, to see what a read leaves alone.
void setKnownSettings(suWs& ws) {
  ws.tap.filterStage.highPassOn = true;
  ws.tap.filterStage.restoreStored(200.0, 11, 5000.0, 12, 600.0, 70.0, 13);
  ws.lastSpace = "Strings";
  ws.lastSubfolder = "Solo";
  ws.editorFlagA = false;
  ws.editorInt = 4;
  ws.setPreviewLevel(0.75);
  ws.setMasterVolume(-0.25);
  ws.setInputVolume(0.5);
  ws.perfItems.append(new suPerfItem);
  ws.perfItems.append(new suPerfItem);
}

void expectKnownSettings(const suWs& ws) {
  const suFilterStage& f = ws.tap.filterStage;
  EXPECT_TRUE(f.highPassOn);
  EXPECT_EQ(f.highPassCutoff(), 200.0);
  EXPECT_EQ(f.lowPassGain(), 12);
  EXPECT_EQ(f.bandPassWidth(), 70.0);
  EXPECT_STREQ(ws.lastSpace.text(), "Strings");
  EXPECT_STREQ(ws.lastSubfolder.text(), "Solo");
  EXPECT_FALSE(ws.editorFlagA);
  EXPECT_EQ(ws.editorInt, 4);
  EXPECT_EQ(ws.previewLevel(), 0.75);
  EXPECT_EQ(ws.masterVolume(), -0.25);
  EXPECT_EQ(ws.inputVolume(), 0.5);
  EXPECT_EQ(ws.perfItems.count(), 2);
}

// An empty block (and a reader already at its end) changes nothing; the
// state load answers true all the same: there was nothing to load.
TEST(suWsSettingsReader, AnEmptyBlockChangesNothing) {
  suWs ws;
  setKnownSettings(ws);
  qoMemReader empty(nullptr, 0);
  EXPECT_FALSE(suWsSettingsReader().readSettings(empty, ws));
  EXPECT_TRUE(ws.loadState(nullptr, 0));
  wsSettingsBytes one;
  one.byte(8);
  qoMemReader atEnd = readerOver(one);
  atEnd.readByte();
  EXPECT_FALSE(suWsSettingsReader().readSettings(atEnd, ws));
  EXPECT_TRUE(ws.loadState(one.bytes.data(), 0));
  EXPECT_TRUE(ws.loadState(nullptr, 40));
  expectKnownSettings(ws);
}

// Version 8 (and a later version, read as 8): every field, the audition
// level through its clamping setter and the view type through its stored
// code; the whole record is consumed.
TEST(suWsSettingsReader, Version8ReadsEveryField) {
  const struct {
    int version;
    int storedView;
    int view;
    double level;
    double expectedLevel;
  } cases[] = {
      {8, 1, 1, 0.3, 0.3}, {8, 2, 2, 1.5, 1.0}, {8, 5, 3, -0.2, 0.0},
      {8, 3, 4, 1.0, 1.0}, {8, 4, 5, 0.0, 0.0}, {9, 5, 3, 0.5, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << " view " << c.view << " level " << c.level);
    suWs ws;
    setKnownSettings(ws);
    const wsSettingsBytes b = v8Record(c.version, kStoredFilter, "Work", "Brass", 1, c.storedView, c.level);
    qoMemReader r = readerOver(b);
    EXPECT_TRUE(suWsSettingsReader().readSettings(r, ws));
    EXPECT_EQ(r.position, r.size);
    EXPECT_FALSE(r.failed);
    expectFilter(ws.tap.filterStage, kStoredFilter);
    EXPECT_STREQ(ws.lastSpace.text(), "Work");
    EXPECT_STREQ(ws.lastSubfolder.text(), "Brass");
    EXPECT_TRUE(ws.editorFlagA);
    EXPECT_EQ(ws.editorInt, c.view);
    EXPECT_EQ(ws.previewLevel(), c.expectedLevel);
    // Only the older records touch these.
    EXPECT_EQ(ws.masterVolume(), -0.25);
    EXPECT_EQ(ws.inputVolume(), 0.5);
    EXPECT_EQ(ws.perfItems.count(), 2);
  }
}

// The filter record goes into the stage's fields as stored: a gain step of
// -100 stays -100 and neither the sections' coefficients nor the gain
// factors are recomputed.
TEST(suWsSettingsReader, FilterValuesAreStoredWithoutAnyUpdate) {
  suWs ws;
  const wsSettingsBytes b = v8Record(8, kStoredFilter, "", "", 0, 2, 0.5);
  qoMemReader r = readerOver(b);
  ASSERT_TRUE(suWsSettingsReader().readSettings(r, ws));
  const suFilterStage& s = ws.tap.filterStage;
  EXPECT_EQ(s.highPassGain(), -100);
  EXPECT_EQ(s.highPassCutoff(), 5.5);
  EXPECT_EQ(s.highPassFactor, 1.0);
  EXPECT_EQ(s.lowPassFactor, 1.0);
  EXPECT_EQ(s.bandPassFactor, 1.0);
  const suBiquad* now[] = {&s.highPassLeft, &s.highPassRight, &s.lowPassLeft, &s.lowPassRight, &s.bandPassLeft, &s.bandPassRight};
  // What the workstation's stage held before the read.
  suWs untouched;
  const suFilterStage& u = untouched.tap.filterStage;
  const suBiquad* prepared[] = {&u.highPassLeft, &u.highPassRight, &u.lowPassLeft, &u.lowPassRight, &u.bandPassLeft, &u.bandPassRight};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(now[i]->a0, prepared[i]->a0);
    EXPECT_EQ(now[i]->a1, prepared[i]->a1);
    EXPECT_EQ(now[i]->b0, prepared[i]->b0);
    EXPECT_EQ(now[i]->b2, prepared[i]->b2);
  }
}

// Version 7: the kept fields between the dropped ones, whole record read;
// the performance items and master values stay.
TEST(suWsSettingsReader, Version7ReadsTheKeptFieldsBetweenTheDroppedOnes) {
  suWs ws;
  setKnownSettings(ws);
  const wsSettingsBytes b = v7Record(kStoredFilter, "Space", "Sub", 1, 3, 1.25);
  qoMemReader r = readerOver(b);
  EXPECT_TRUE(suWsSettingsReader().readSettings(r, ws));
  EXPECT_EQ(r.position, r.size);
  EXPECT_FALSE(r.failed);
  expectFilter(ws.tap.filterStage, kStoredFilter);
  EXPECT_STREQ(ws.lastSpace.text(), "Space");
  EXPECT_STREQ(ws.lastSubfolder.text(), "Sub");
  EXPECT_TRUE(ws.editorFlagA);
  EXPECT_EQ(ws.editorInt, 4);
  EXPECT_EQ(ws.previewLevel(), 1.0);
  EXPECT_EQ(ws.masterVolume(), -0.25);
  EXPECT_EQ(ws.inputVolume(), 0.5);
  EXPECT_EQ(ws.perfItems.count(), 2);
}

// Versions 0-6: the items emptied, the first filter block into the output
// (the second dropped), the attenuation and gain through their clamping
// setters from signed hundredths, a version's trailing bytes read to the
// end; the texts, switch, view and audition level stay.
TEST(suWsSettingsReader, OldVersionsEmptyTheItemsAndSetTheMasterValues) {
  const struct {
    int version;
    int attenuation;
    int gain;
    double expectedAttenuation;
    double expectedGain;
  } cases[] = {
      {6, -50, 25, -0.5, 0.25}, {6, 30, -128, 0.0, -1.0}, {5, -128, 127, -1.0, 1.0},
      {2, -1, -50, -0.01, -0.5}, {1, 0, 0, 0.0, 0.0},     {0, -100, 100, -1.0, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << " attenuation " << c.attenuation);
    suWs ws;
    setKnownSettings(ws);
    const wsSettingsBytes b = oldRecord(c.version, c.attenuation, c.gain, 0, "");
    qoMemReader r = readerOver(b);
    EXPECT_TRUE(suWsSettingsReader().readSettings(r, ws));
    EXPECT_EQ(r.position, r.size);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(ws.perfItems.count(), 0);
    expectFilter(ws.tap.filterStage, kStoredFilter);
    EXPECT_EQ(ws.masterVolume(), c.expectedAttenuation);
    EXPECT_EQ(ws.inputVolume(), c.expectedGain);
    EXPECT_STREQ(ws.lastSpace.text(), "Strings");
    EXPECT_STREQ(ws.lastSubfolder.text(), "Solo");
    EXPECT_FALSE(ws.editorFlagA);
    EXPECT_EQ(ws.editorInt, 4);
    EXPECT_EQ(ws.previewLevel(), 0.75);
  }
}

// Legacy items of both kinds are read past and dropped: nothing is added
// and the fields after the list land where they should.
TEST(suWsSettingsReader, LegacyItemsAreReadAndDropped) {
  suWs ws;
  setKnownSettings(ws);
  wsSettingsBytes items;
  plainItem(items);
  waveItem(items, 0, 0, 0);
  plainItem(items);
  const wsSettingsBytes b = oldRecord(6, -50, 40, 3, items.bytes);
  qoMemReader r = readerOver(b);
  EXPECT_TRUE(suWsSettingsReader().readSettings(r, ws));
  EXPECT_EQ(r.position, r.size);
  EXPECT_EQ(ws.perfItems.count(), 0);
  EXPECT_EQ(ws.masterVolume(), -0.5);
  EXPECT_EQ(ws.inputVolume(), 0.4);
}

// A legacy item that cannot be read ends the whole read with false; what
// came before it (items emptied, the output filter) stays stored, what
// comes after it (attenuation, gain) is never reached.
TEST(suWsSettingsReader, AFailingLegacyItemStopsTheReadAfterTheEarlierFields) {
  const struct {
    const char* name;
    std::string item;
  } cases[] = {
      {"kind 3", wsSettingsBytes().byte(0).byte(3).junk(40).bytes},
      {"kind 0", wsSettingsBytes().byte(0).byte(0).junk(40).bytes},
      {"frames beyond the block", waveItemBytes(0, 0x40000000, 16)},
      {"negative frames", waveItemBytes(0, -1, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    suWs ws;
    setKnownSettings(ws);
    wsSettingsBytes items;
    plainItem(items);
    items.bytes += c.item;
    const wsSettingsBytes b = oldRecord(6, -50, 30, 2, items.bytes);
    qoMemReader r = readerOver(b);
    EXPECT_FALSE(suWsSettingsReader().readSettings(r, ws));
    EXPECT_EQ(ws.perfItems.count(), 0);
    expectFilter(ws.tap.filterStage, kStoredFilter);
    EXPECT_EQ(ws.masterVolume(), -0.25);
    EXPECT_EQ(ws.inputVolume(), 0.5);
    EXPECT_STREQ(ws.lastSpace.text(), "Strings");
    // The state load says so (and logs it); it loads the same sections.
    setKnownSettings(ws);
    qoTraceCapture log;
    EXPECT_FALSE(ws.loadState(b.bytes.data(), (int)b.bytes.size()));
    const std::vector<std::string> lines = log.messages();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "E:suWsState:1"), lines.end());
    EXPECT_EQ(ws.perfItems.count(), 0);
    expectFilter(ws.tap.filterStage, kStoredFilter);
    EXPECT_EQ(ws.masterVolume(), -0.25);
  }
}

// A wave item whose wave has a frame size: a stored frame count the bytes
// left cannot hold answers false and leaves the wave as it was; one they
// hold is read into it.
TEST(suWsSettingsReader, AWaveItemRefusesAFrameCountBeyondTheBytesLeft) {
  const struct {
    int32_t frames;
    int sampleBytes;
    bool ok;
    int32_t framesAfter;
  } cases[] = {
      {0x40000000, 64, false, 0}, {35, 64, false, 0}, {32, 64, true, 32}, {4, 8, true, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    wsSettingsBytes b;
    waveItem(b, 2, c.frames, c.sampleBytes);
    // The reader starts after the item's first byte and kind byte.
    qoMemReader r(b.bytes.data() + 2, (int)b.bytes.size() - 2);
    suPerfItem item;
    ASSERT_TRUE(item.wave.setFormat(22050.0, 2));
    ASSERT_EQ(item.wave.bytesPerFrame, 2);
    // The trailing int32 counts as bytes left: 34 frames would still fit.
    EXPECT_EQ(suWsSettingsReader().skipOldWaveItem(r, item), c.ok);
    EXPECT_EQ(item.wave.frameCount, c.framesAfter);
  }
}

// A record cut short reads zeros for every field past the end.
TEST(suWsSettingsReader, ARecordCutShortReadsZeros) {
  const wsSettingsBytes whole = v8Record(8, kStoredFilter, "Work", "Brass", 1, 5, 0.5);
  // Version, filter block and the space: the rest is missing.
  const int kept = 1 + 40 + 5;
  suWs ws;
  setKnownSettings(ws);
  qoMemReader r(whole.bytes.data(), kept);
  EXPECT_TRUE(suWsSettingsReader().readSettings(r, ws));
  EXPECT_TRUE(r.failed);
  expectFilter(ws.tap.filterStage, kStoredFilter);
  EXPECT_STREQ(ws.lastSpace.text(), "Work");
  EXPECT_STREQ(ws.lastSubfolder.text(), "");
  EXPECT_FALSE(ws.editorFlagA);
  EXPECT_EQ(ws.editorInt, 0);
  EXPECT_EQ(ws.previewLevel(), 0.0);

  // Cut inside the filter record: the values past the end are zero.
  suWs second;
  setKnownSettings(second);
  qoMemReader r2(whole.bytes.data(), 1 + 1 + 1 + 1 + 8);
  EXPECT_TRUE(suWsSettingsReader().readSettings(r2, second));
  const wsFilterValues cut = {true, 5.5, 0, false, 0.0, 0, false, 0.0, 0.0, 0};
  expectFilter(second.tap.filterStage, cut);
  EXPECT_STREQ(second.lastSpace.text(), "");
}

// loadState reads the record from the block's first byte, and the block
// may go as soon as it answers.
TEST(suWsSettingsReader, LoadStateReadsTheBlockItIsGiven) {
  wsSettingsBytes b;
  b.byte(0xEE);
  b.bytes += v8Record(8, kStoredFilter, "Work", "Brass", 1, 4, 0.5).bytes;
  suWs ws;
  EXPECT_TRUE(ws.loadState(b.bytes.data() + 1, (int)b.bytes.size() - 1));
  b.bytes.assign(b.bytes.size(), '\0');
  EXPECT_STREQ(ws.lastSubfolder.text(), "Brass");
  EXPECT_EQ(ws.editorInt, 5);
  expectFilter(ws.tap.filterStage, kStoredFilter);
}

}  // namespace
