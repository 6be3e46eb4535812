/*
 * Writes sound contents, effect sets and waves into a byte buffer, reads them into fresh objects
 * and writes most of these again, so that both single fields and whole byte runs can be compared.
 * Effect units depend on a services object installed for the test's duration: the reader asks it
 * for a catalogue entry by source and type and lets it build the unit, so it must stand before
 * such a read starts. One test breaks that lookup on purpose, one fixes the byte layout of an
 * empty effect set, and one has a wave reload its frames from a file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../fx/suTestFx.h"
#include "suRefFileLoad.h"
#include "suContentList.h"
#include "suFxDesc.h"
#include "suFxEntryList.h"
#include "suFxSetItem.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suKeyMap.h"
#include "suObjReader.h"
#include "suObjTestUtil.h"
#include "suObjWriter.h"
#include "suTestText.h"
#include "suWaveItem.h"
#include "suWaveList.h"
#include "suWaveRecordTestUtil.h"
#include "suWsServices.h"
#include "waveBuffer.h"
#include "waveOpContext.h"

namespace {

// A workstation whose catalogue knows the test effect under the source
// "test" and type 7, installed for the object's life.
class suObjFxServices : public suWsServices {
public:
  suObjFxServices() {
    entry.typeCode = 7;
    entry.catalogCode = 5;
    entry.source = "test";
    // Installed only once entry is filled. The call hands back the services it replaces and the
    // destructor restores them, so nested objects of this class must end in reverse order of their
    // making.
    m_before = suWsServices::install(this);
  }
  ~suObjFxServices() override { suWsServices::install(m_before); }
  const suFxDesc* fxCatalogEntry(const qoStr& source, int typeCode) override {
    // Source and type must both match. The pointer leads into this object, so it is good only
    // while the object lives and shows later changes to entry.
    return source == entry.source && typeCode == entry.typeCode ? &entry : nullptr;
  }
  suFx* newEffect(const suFxDesc& e, int channels, bool, bool) override {
    // Only the channel count and the descriptor are set here, so the name, blob and gain checked
    // after a read must have come from the record.
    suTestFx* unit = new suTestFx(channels);
    unit->descriptor.assign(e);
    return unit;
  }
  suFxDesc entry;

private:
  suWsServices* m_before;
};

// Returns a new unit that the caller must hand on to an effect set. It carries the source and type
// of ws.entry because the reader looks the unit up by them; the name is set after the descriptor
// is assigned, so that it stays.
suTestFx* testUnit(const suObjFxServices& ws, const char* name, int blob, double gain) {
  suTestFx* unit = new suTestFx(1, gain);
  unit->descriptor.assign(ws.entry);
  unit->descriptor.name = name;
  unit->blob = blob;
  return unit;
}

// Two waves with internal frames, two effect sets (one with units at two
// positions), a key map of its own.
void fillContent(suInstContent& c, const suObjFxServices& ws) {
  c.newKeyMap();
  c.name = "Grand";
  c.optionValue = 3;
  waveOpContext ctx;
  const double rates[] = {22050.0, 8000.0};
  const char* names[] = {"Attack", "Body"};
  for (int i = 0; i < 2; ++i) {
    suWaveItem* wave = c.waves.append(new suWaveItem());
    // ASSERT needs a void function, and a failure here leaves only this helper: the calling test
    // runs on.
    ASSERT_TRUE(wave->setup(ctx, names[i], rates[i]));
    // Marks bytes 4 to 7 with 0x11 in the first wave and 0x22 in the second; the size test keeps
    // the write inside the buffer.
    if (wave->data.byteSize > 8) memset(wave->data.data + 4, 0x11 * (i + 1), 4);
  }
  suFxSetItem* dry = c.effects.append(new suFxSetItem());
  dry->setName("Dry");
  suFxSetItem* wet = c.effects.append(new suFxSetItem());
  wet->setName("Hall");
  // The dry set keeps its starting flag, expected back as 1, so both 1 and 0 pass through the
  // record.
  wet->flag = 0;
  wet->effects.set(3, testUnit(ws, "Echo", 1234, 0.5));
  wet->effects.set(12, testUnit(ws, "Tail", -7, 2.0));
  c.layers.at(0)->setFillMode(keyFillSpot);
  c.layers.at(0)->setKeyRange(12, 99);
}

// A document's contents with waves and effect sets come back field by
// field, and what was read writes the same bytes again.
TEST(suObjRoundTrip, ContentsWithWavesAndEffectSets) {
  suObjFxServices ws;
  suContentInstFile doc;
  suInstContent* first = doc.contents.append(new suInstContent());
  fillContent(*first, ws);
  suInstContent* second = doc.contents.append(new suInstContent());
  second->newKeyMap();
  second->name = "Empty";
  suObjWriter writer;
  qoByteBuffer out;
  ASSERT_EQ(0, writer.writeInstBody(&out, doc));

  suContentInstFile back;
  qoMemReader r(out.data, out.size);
  suObjReader reader;
  ASSERT_EQ(0, reader.readInstBody(&r, back));
  EXPECT_EQ(r.size, r.position);
  ASSERT_EQ(2, back.contents.count());
  const suInstContent& c = *back.contents.at(0);
  EXPECT_EQ("Grand", str(c.name));
  EXPECT_EQ(3, c.optionValue);
  ASSERT_EQ(2, c.waves.count());
  EXPECT_EQ("Attack", str(c.waves.at(0)->name));
  EXPECT_EQ("Body", str(c.waves.at(1)->name));
  EXPECT_EQ(first->waves.at(1)->data.frameCount, c.waves.at(1)->data.frameCount);
  ASSERT_EQ(2, c.effects.count());
  EXPECT_EQ("Dry", str(c.effects.at(0)->name()));
  EXPECT_EQ(1, c.effects.at(0)->flag);
  const suFxSetItem& wet = *c.effects.at(1);
  EXPECT_EQ("Hall", str(wet.name()));
  EXPECT_EQ(0, wet.flag);
  // Starts at 1 because position 0 has no entry in the record.
  for (int i = 1; i < wet.effects.count(); ++i) {
    if (i == 3 || i == 12) continue;
    EXPECT_EQ(nullptr, wet.effects.get(i)) << i;
  }
  // The cast gives null for an empty position and for a unit of another class alike, so the two
  // assertions below cover both.
  const suTestFx* echo = dynamic_cast<const suTestFx*>(wet.effects.get(3));
  const suTestFx* tail = dynamic_cast<const suTestFx*>(wet.effects.get(12));
  ASSERT_NE(nullptr, echo);
  ASSERT_NE(nullptr, tail);
  EXPECT_EQ("Echo", str(echo->descriptor.name));
  EXPECT_EQ(1234, echo->blob);
  EXPECT_EQ(0.5, echo->gain);
  EXPECT_EQ(-7, tail->blob);
  EXPECT_EQ(2.0, tail->gain);
  EXPECT_EQ(keyFillSpot, c.layers.at(0)->fillMode);
  EXPECT_EQ(12, c.layers.at(0)->lowNote);
  EXPECT_EQ("Empty", str(back.contents.at(1)->name));

  qoByteBuffer again;
  ASSERT_EQ(0, writer.writeInstBody(&again, back));
  EXPECT_EQ(suObjBytesOf(out), suObjBytesOf(again));
}

// An effect type the workstation does not know ends the read with the
// effect reader's 31; the content read so far stays in the list.
TEST(suObjRoundTrip, AnUnknownEffectEndsTheRead) {
  suContentList list;
  {
    suObjFxServices ws;
    suInstContent* c = list.append(new suInstContent());
    fillContent(*c, ws);
    // The units already carry their own copy of the source "test", so that is what gets written;
    // the lookup now fails on the source although type 7 still matches.
    ws.entry.source = "elsewhere";
    suObjWriter writer;
    qoByteBuffer out;
    ASSERT_EQ(0, writer.writeContentList(&out, list));
    suContentList back;
    qoMemReader r(out.data, out.size);
    suObjReader reader;
    EXPECT_EQ(31, reader.readContentList(&r, back));
    ASSERT_EQ(1, back.count());
    // The second set joins the list before its units are read, so it remains, with position 3
    // empty.
    ASSERT_EQ(2, back.at(0)->effects.count());
    EXPECT_EQ(nullptr, back.at(0)->effects.at(1)->effects.get(3));
  }
}

// The effect-set list and item as their tables lay them out: an empty set
// of 13 positions writes its version, 12 and 12 empty entries (positions 1
// to 12).
TEST(suObjRoundTrip, EffectSetItemsInTheTablesOrder) {
  suFxEntryList sets;
  suFxSetItem* item = sets.append(new suFxSetItem());
  item->setName("Dry");
  item->flag = 2;
  suObjWriter writer;
  qoByteBuffer out;
  ASSERT_EQ(0, writer.writeFxSetList(&out, sets));
  suObjBytes expect;
  // List version and count, then the item's version, name, flag, set version and 12. With the name
  // as 4 bytes and the 12 entries this makes 23 bytes; flag 2 shows that the value is not reduced
  // to 0 or 1.
  expect.u8(0).i16(1).u8(0).text("Dry").u8(2).u8(0).u8(12);
  for (int i = 1; i < suFxSetItem::kPositions; ++i) expect.u8(0);
  EXPECT_EQ(expect.bytes(), suObjBytesOf(out));
  suFxEntryList back;
  qoMemReader r(out.data, out.size);
  suObjReader reader;
  ASSERT_EQ(0, reader.readFxSetList(&r, back));
  EXPECT_EQ(r.size, r.position);
  ASSERT_EQ(1, back.count());
  EXPECT_EQ("Dry", str(back.at(0)->name()));
  EXPECT_EQ(2, back.at(0)->flag);
}

// A content's waves, one holding its frames and one referring to an
// outside file, come back through the content record; the outside one
// stores no frames and reloads them from its file.
TEST(suObjRoundTrip, InternalAndOutsideWavesOfAContent) {
  suTempWavePath file("objcodec-outside.wav");
  waveBuffer source(64, 8000.0, 2);
  for (int32_t i = 0; i < 64; ++i) source.writeSample(i, (i % 16) / 20.0);
  ASSERT_TRUE(source.exportWave(nullptr, qoStr(file.path.c_str()), 0, 64));

  suInstContent c;
  c.newKeyMap();
  c.name = "Waves";
  waveOpContext ctx;
  suWaveItem* inside = c.waves.append(new suWaveItem());
  ASSERT_TRUE(inside->setup(ctx, "Inside", 8000.0));
  for (int32_t i = 0; i < 100; ++i) inside->data.writeSample(i, i / 200.0);
  suWaveItem* outside = c.waves.append(new suWaveItem());
  outside->name = "Outside";
  // Same length as the file, but no samples are written here, so the values compared at the end
  // must come from the file.
  ASSERT_TRUE(outside->data.setFormatAndResize(ctx, 64, 8000.0, 2));
  outside->data.fileRef.external = 1;
  outside->data.fileRef.path = file.path.c_str();
  outside->data.fileRef.normalize = false;

  suObjWriter writer;
  qoByteBuffer out;
  ASSERT_EQ(0, writer.writeContent(&out, c));
  suInstContent back;
  qoMemReader r(out.data, out.size);
  // No call takes refs; it is made before the read and outlives it, carrying the path of a
  // document beside the wave file.
  suRefFileLoad refs(qoStr(file.documentBeside().c_str()));
  suObjReader reader;
  ASSERT_EQ(0, reader.readContent(&r, back));
  EXPECT_EQ(r.size, r.position);
  ASSERT_EQ(2, back.waves.count());
  const suWaveItem& in = *back.waves.at(0);
  const suWaveItem& ext = *back.waves.at(1);
  EXPECT_EQ("Inside", str(in.name));
  EXPECT_EQ(inside->data.frameCount, in.data.frameCount);
  for (int32_t i = 0; i < 100; i += 7) EXPECT_NEAR(i / 200.0, in.data.readSample(i), 1e-4) << i;
  EXPECT_EQ("Outside", str(ext.name));
  EXPECT_EQ(1, ext.data.fileRef.external);
  ASSERT_EQ(64, ext.data.frameCount);
  for (int32_t i = 0; i < 64; i += 5) EXPECT_NEAR(source.readSample(i), ext.data.readSample(i), 1e-4) << i;
  qoByteBuffer again;
  ASSERT_EQ(0, writer.writeContent(&again, back));
  // Equal bytes also show that the reloaded frames did not slip into the outside wave's record.
  EXPECT_EQ(suObjBytesOf(out), suObjBytesOf(again));
}

}  // namespace
