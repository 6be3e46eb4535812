#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "suContentList.h"
#include "suFxEntryList.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suKeyMap.h"
#include "suKeyNode.h"
#include "suObjReader.h"
#include "suObjTestUtil.h"
#include "suObjWriter.h"
#include "suTestText.h"
#include "suWaveList.h"

namespace {

// The curve record of a key-follow curve: version 1, centre, six doubles.
void curveBytes(suObjBytes& b, int centre, double base, double spread, double d1 = 0,
                double d2 = 0, double b1 = 0, double b2 = 0) {
  b.u8(1).u8(centre).dbl(base).dbl(spread).dbl(d1).dbl(d2).dbl(b1).dbl(b2);
}

// A key-map record without nodes: version, fill mode (stored), the empty
// node table, items entries, then by version the curves and the range.
void keyMapBytes(suObjBytes& b, int version, int storedFill, int items = 128, int low = 0,
                 int high = 127) {
  b.u8(version).u8(storedFill).u8(0).u8(0).u8(0).i16(items);
  for (int i = 0; i < items; ++i) b.u8(0);
  if (version >= 1) {
    curveBytes(b, 69, 0.05, 8.0);
    curveBytes(b, 69, 0.0, 1.0);
  }
  if (version >= 2) b.u8(low).u8(high);
}

// A content record of version 4 with empty wave and effect-set lists.
void contentBytes(suObjBytes& b, const char* name, int option, int storedFill, int low,
                  int high) {
  b.u8(4).text(name).u8(option).u8(0).i16(0).u8(0).i16(0);
  keyMapBytes(b, 2, storedFill, 128, low, high);
}

// A content of one initialised key map.
suInstContent* newContent(const char* name) {
  suInstContent* c = new suInstContent();
  c->name = name;
  c->newKeyMap();
  return c;
}

TEST(suObjContent, AContentIsWrittenInTheTablesOrder) {
  suInstContent c;
  c.name = "Piano";
  suKeyMap* map = c.newKeyMap();
  c.optionValue = 300;  // only the low 8 bits are stored: 44
  map->setFillMode(keyFillCEGA);
  map->setKeyRange(21, 108);
  suObjWriter writer;
  qoByteBuffer out;
  ASSERT_EQ(0, writer.writeContent(&out, c));
  suObjBytes expect;
  contentBytes(expect, "Piano", 44, 1 /* fill 2 stored as 1 */, 21, 108);
  EXPECT_EQ(expect.bytes(), suObjBytesOf(out));

  suInstContent back;
  qoMemReader r(out.data, out.size);
  suObjReader reader;
  ASSERT_EQ(0, reader.readContent(&r, back));
  EXPECT_EQ(r.size, r.position);
  EXPECT_EQ("Piano", str(back.name));
  EXPECT_EQ(44, back.optionValue);
  ASSERT_EQ(1, back.layers.count());
  const suKeyMap* m = back.layers.at(0);
  EXPECT_EQ(keyFillCEGA, m->fillMode);
  EXPECT_EQ(21, m->lowNote);
  EXPECT_EQ(108, m->highNote);
  EXPECT_EQ(128, m->items.count());
}

// A content without a key map stores the fresh map the reader makes.
TEST(suObjContent, AContentWithoutAKeyMapStoresAFreshOne) {
  suInstContent c;
  c.name = "Bare";
  suObjWriter writer;
  qoByteBuffer out;
  ASSERT_EQ(0, writer.writeContent(&out, c));
  suObjBytes expect;
  contentBytes(expect, "Bare", 0, 2 /* fill 1 stored as 2 */, 0, 127);
  EXPECT_EQ(expect.bytes(), suObjBytesOf(out));
}

// The key map's own fields go through and come back: fill mode by its
// code pair, both curves unclamped, the range, and the keys rebuilt.
TEST(suObjContent, KeyMapFieldsRoundTrip) {
  suKeyMap map;
  map.init();
  map.setFillMode(keyFillSpot);
  map.setKeyRange(10, 90);
  map.releaseCurve.centreNote = 40;
  map.releaseCurve.base = 0.25;
  map.releaseCurve.spread = 3.5;
  map.releaseCurve.lowDepth = -0.5;
  map.releaseCurve.highDepth = 0.75;
  map.releaseCurve.lowBend = 0.125;
  map.releaseCurve.highBend = -1.0;
  map.gainCurve.centreNote = 100;
  map.gainCurve.base = -2.0;  // outside what a setter would keep
  map.gainCurve.spread = 250.0;
  suWaveList waves;
  suFxEntryList sets;
  suObjWriter writer;
  qoByteBuffer out;
  ASSERT_EQ(0, writer.writeKeyMap(&out, map, waves, sets));

  suKeyMap back;
  back.init();
  qoMemReader r(out.data, out.size);
  suObjReader reader;
  ASSERT_EQ(0, reader.readKeyMap(&r, back, waves, sets));
  EXPECT_EQ(r.size, r.position);
  EXPECT_EQ(keyFillSpot, back.fillMode);
  EXPECT_EQ(10, back.lowNote);
  EXPECT_EQ(90, back.highNote);
  EXPECT_EQ(40, back.releaseCurve.centreNote);
  EXPECT_EQ(0.25, back.releaseCurve.base);
  EXPECT_EQ(3.5, back.releaseCurve.spread);
  EXPECT_EQ(-0.5, back.releaseCurve.lowDepth);
  EXPECT_EQ(0.75, back.releaseCurve.highDepth);
  EXPECT_EQ(0.125, back.releaseCurve.lowBend);
  EXPECT_EQ(-1.0, back.releaseCurve.highBend);
  EXPECT_EQ(100, back.gainCurve.centreNote);
  EXPECT_EQ(-2.0, back.gainCurve.base);
  EXPECT_EQ(250.0, back.gainCurve.spread);
  qoByteBuffer again;
  ASSERT_EQ(0, writer.writeKeyMap(&again, back, waves, sets));
  EXPECT_EQ(suObjBytesOf(out), suObjBytesOf(again));
}

// Stored fill codes: 1 and 2 swap, 3 stays, others read as 0 (no fill).
TEST(suObjContent, StoredFillModesAndKeyMapVersions) {
  struct Case { int version, storedFill, fill; bool curvesRead, rangeRead; } cases[] = {
      {2, 1, keyFillCEGA, true, true}, {2, 2, keyFillAll, true, true},
      {2, 3, keyFillSpot, true, true}, {2, 9, 0, true, true},
      {3, 2, keyFillAll, true, true},  // above the current: read as the current
      {1, 2, keyFillAll, true, false}, {0, 2, keyFillAll, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version * 100 + c.storedFill);
    suObjBytes b;
    b.u8(c.version).u8(c.storedFill).u8(0).u8(0).u8(0).i16(2).u8(0).u8(0);
    if (c.version >= 1) {
      curveBytes(b, 50, 1.5, 2.0);
      curveBytes(b, 60, 0.5, 3.0);
    }
    if (c.version >= 2) b.u8(30).u8(31);
    b.u8(0xEE);
    suKeyMap map;
    map.init();
    qoMemReader r = b.reader();
    suObjReader reader;
    suWaveList waves;
    suFxEntryList sets;
    ASSERT_EQ(0, reader.readKeyMap(&r, map, waves, sets));
    EXPECT_EQ(1, r.size - r.position);
    EXPECT_EQ(c.fill, map.fillMode);
    EXPECT_EQ(c.curvesRead ? 50 : 69, map.releaseCurve.centreNote);
    EXPECT_EQ(c.curvesRead ? 1.5 : 0.05, map.releaseCurve.base);
    EXPECT_EQ(c.curvesRead ? 3.0 : 1.0, map.gainCurve.spread);
    EXPECT_EQ(c.rangeRead ? 30 : 0, map.lowNote);
    EXPECT_EQ(c.rangeRead ? 31 : 127, map.highNote);
    // Two stored entries, yet the map keeps its 128 keys.
    EXPECT_EQ(128, map.items.count());
  }
}

// Old curve records: the release base in thousandths, its spread unscaled;
// the gain base and spread in hundredths; depths and bends signed
// hundredths, all without the setters' limits.
TEST(suObjContent, OldCurveRecords) {
  suObjBytes b;
  b.u8(0).u8(60).i16(50).u8(8).u8(0xCE /* -50 */).u8(25).u8(0x9C /* -100 */).u8(100);
  b.u8(0).u8(70).u8(0xEC /* -20 */).u8(150).u8(10).u8(0xF6 /* -10 */).u8(0).u8(127);
  suKeyReleaseCurve release;
  suKeyGainCurve gain;
  qoMemReader r = b.reader();
  suObjReader reader;
  ASSERT_EQ(0, reader.readReleaseCurve(&r, release));
  ASSERT_EQ(0, reader.readGainCurve(&r, gain));
  EXPECT_EQ(r.size, r.position);
  EXPECT_EQ(60, release.centreNote);
  EXPECT_DOUBLE_EQ(0.05, release.base);
  EXPECT_EQ(8.0, release.spread);
  EXPECT_DOUBLE_EQ(-0.5, release.lowDepth);
  EXPECT_DOUBLE_EQ(0.25, release.highDepth);
  EXPECT_DOUBLE_EQ(-1.0, release.lowBend);
  EXPECT_DOUBLE_EQ(1.0, release.highBend);
  EXPECT_EQ(70, gain.centreNote);
  EXPECT_DOUBLE_EQ(-0.2, gain.base);
  EXPECT_DOUBLE_EQ(1.5, gain.spread);
  EXPECT_DOUBLE_EQ(0.1, gain.lowDepth);
  EXPECT_DOUBLE_EQ(-0.1, gain.highDepth);
  EXPECT_DOUBLE_EQ(0.0, gain.lowBend);
  EXPECT_DOUBLE_EQ(1.27, gain.highBend);
}

// Older content records: the key range after the option value wins over
// the key map's; version 2 has no effect sets, 0 and 1 no waves either.
TEST(suObjContent, OlderContentRecordsSetTheKeyRange) {
  for (int version : {0, 1, 2, 3}) {
    SCOPED_TRACE(version);
    suObjBytes b;
    b.u8(version).text("Old").u8(7).u8(24).u8(96);
    if (version >= 2) b.u8(0).i16(0);  // waves
    if (version >= 3) b.u8(0).i16(0);  // effect sets
    keyMapBytes(b, 2, 3, 128, 0, 127);
    b.u8(0xEE);
    suInstContent c;
    qoMemReader r = b.reader();
    suObjReader reader;
    ASSERT_EQ(0, reader.readContent(&r, c));
    EXPECT_EQ(1, r.size - r.position);
    EXPECT_EQ("Old", str(c.name));
    EXPECT_EQ(7, c.optionValue);
    ASSERT_EQ(1, c.layers.count());
    EXPECT_EQ(24, c.layers.at(0)->lowNote);
    EXPECT_EQ(96, c.layers.at(0)->highNote);
    EXPECT_EQ(keyFillSpot, c.layers.at(0)->fillMode);
  }
}

// A stored range outside the notes is held to them, in order.
TEST(suObjContent, AStoredRangeIsHeldToTheNotes) {
  struct Case { int low, high, lowBack, highBack; } cases[] = {
      {0, 255, 0, 127}, {200, 250, 127, 127}, {90, 10, 10, 90}};
  for (const Case& c : cases) {
    suObjBytes b;
    b.u8(3).text("R").u8(0).u8(c.low).u8(c.high).u8(0).i16(0).u8(0).i16(0);
    keyMapBytes(b, 1, 2, 0);
    suInstContent content;
    qoMemReader r = b.reader();
    suObjReader reader;
    ASSERT_EQ(0, reader.readContent(&r, content));
    EXPECT_EQ(c.lowBack, content.layers.at(0)->lowNote) << c.low;
    EXPECT_EQ(c.highBack, content.layers.at(0)->highNote) << c.high;
  }
}

// The list appends to what the destination holds; an empty list writes its
// version and count 0.
TEST(suObjContent, ContentListsAppendAndKeepTheirOrder) {
  suContentList list;
  list.append(newContent("A"));
  list.append(newContent("B"));
  list.append(newContent("C"));
  suObjWriter writer;
  qoByteBuffer out;
  ASSERT_EQ(0, writer.writeContentList(&out, list));
  ASSERT_GE(out.size, 3);
  EXPECT_EQ(1, out.data[0]);
  EXPECT_EQ(3, out.data[1]);
  EXPECT_EQ(0, out.data[2]);
  suContentList back;
  back.append(newContent("kept"));
  qoMemReader r(out.data, out.size);
  suObjReader reader;
  ASSERT_EQ(0, reader.readContentList(&r, back));
  ASSERT_EQ(4, back.count());
  const char* names[] = {"kept", "A", "B", "C"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(names[i], str(back.at(i)->name)) << i;

  suContentList empty;
  qoByteBuffer none;
  ASSERT_EQ(0, writer.writeContentList(&none, empty));
  EXPECT_EQ((std::vector<uint8_t>{1, 0, 0}), suObjBytesOf(none));
}

// The content block by the document's kind: kind 1 its contents; a kind
// other than 1, 5 and 6 nothing, and an empty block reads back unchanged.
TEST(suObjContent, TheBodyByTheDocumentsKind) {
  suContentInstFile doc;
  doc.contents.append(newContent("Main"));
  doc.contents.append(newContent("Soft"));
  suObjWriter writer;
  qoByteBuffer out;
  ASSERT_EQ(0, writer.writeInstBody(&out, doc));
  ASSERT_GE(out.size, 2);
  EXPECT_EQ(0, out.data[0]);
  EXPECT_EQ(1, out.data[1]);
  suContentInstFile back;
  qoMemReader r(out.data, out.size);
  suObjReader reader;
  ASSERT_EQ(0, reader.readInstBody(&r, back));
  EXPECT_EQ(r.size, r.position);
  ASSERT_EQ(2, back.contents.count());
  EXPECT_EQ("Soft", str(back.contents.at(1)->name));
  qoByteBuffer again;
  ASSERT_EQ(0, writer.writeInstBody(&again, back));
  EXPECT_EQ(suObjBytesOf(out), suObjBytesOf(again));

  for (int kind : {0, 2, 3}) {
    suContentInstFile other;
    other.kind = kind;
    other.contents.append(newContent("ignored"));
    qoByteBuffer body;
    EXPECT_EQ(0, writer.writeInstBody(&body, other)) << kind;
    EXPECT_EQ(0, body.size) << kind;
    qoMemReader empty(body.data, body.size);
    EXPECT_EQ(0, reader.readInstBody(&empty, other)) << kind;
    EXPECT_EQ(1, other.contents.count()) << kind;
  }
}

// ---- The old content list (list version 0)

// An old kind-1 entry: two contents, the name and the name + ".p", each
// with its own key map, then the key range for both.
TEST(suObjContent, OldKindOneEntryMakesTwoContents) {
  suObjBytes b;
  b.u8(0).i16(1).u8(1).u8(0).text("Str").u8(0);
  keyMapBytes(b, 1, 1);  // CEGA
  keyMapBytes(b, 1, 3);  // spot
  b.u8(0).u8(30).u8(90);
  suContentList list;
  qoMemReader r = b.reader();
  suObjReader reader;
  ASSERT_EQ(0, reader.readContentList(&r, list));
  EXPECT_EQ(r.size, r.position);
  ASSERT_EQ(2, list.count());
  EXPECT_EQ("Str", str(list.at(0)->name));
  EXPECT_EQ("Str.p", str(list.at(1)->name));
  EXPECT_EQ(keyFillCEGA, list.at(0)->layers.at(0)->fillMode);
  EXPECT_EQ(keyFillSpot, list.at(1)->layers.at(0)->fillMode);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(30, list.at(i)->layers.at(0)->lowNote) << i;
    EXPECT_EQ(90, list.at(i)->layers.at(0)->highNote) << i;
  }
}

// An old kind-2 entry: spot-filled maps, optional nodes, two empty
// entries, the range, and from version 1 four curve records.
TEST(suObjContent, OldKindTwoEntryByVersion) {
  for (int version : {0, 1}) {
    SCOPED_TRACE(version);
    suObjBytes b;
    b.u8(0).i16(1).u8(2).u8(0).text("Pad").u8(version);
    b.u8(0);          // the first content has no node
    b.u8(1).i16(0);   // the second is present with kind 0: no node
    b.u8(0).u8(0);    // the two empty entries of item 69
    b.u8(0).u8(0).u8(40).u8(80);
    if (version >= 1) {
      curveBytes(b, 61, 0.5, 2.0);
      curveBytes(b, 62, 0.6, 3.0);
      curveBytes(b, 63, 0.1, 4.0);
      curveBytes(b, 64, 0.2, 5.0);
    }
    suContentList list;
    qoMemReader r = b.reader();
    suObjReader reader;
    ASSERT_EQ(0, reader.readContentList(&r, list));
    EXPECT_EQ(r.size, r.position);
    ASSERT_EQ(2, list.count());
    EXPECT_EQ("Pad.p", str(list.at(1)->name));
    const suKeyMap* a = list.at(0)->layers.at(0);
    const suKeyMap* p = list.at(1)->layers.at(0);
    EXPECT_EQ(keyFillSpot, a->fillMode);
    EXPECT_EQ(keyFillSpot, p->fillMode);
    EXPECT_EQ(40, a->lowNote);
    EXPECT_EQ(80, p->highNote);
    EXPECT_EQ(version ? 61 : 69, a->releaseCurve.centreNote);
    EXPECT_EQ(version ? 62 : 69, p->releaseCurve.centreNote);
    EXPECT_EQ(version ? 63 : 69, a->gainCurve.centreNote);
    EXPECT_EQ(version ? 5.0 : 1.0, p->gainCurve.spread);
  }
}

// Kind 0 or an unknown kind ends the list with 17 and empties it, the
// contents it held before included; a stored node of kind 3, which has no
// record, ends it with 18.
TEST(suObjContent, OldListErrorsEmptyTheList) {
  struct Case { int firstKind; bool goodEntryFirst; int rc; } cases[] = {
      {0, false, 17}, {3, false, 17}, {0, true, 17}, {255, true, 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstKind * 10 + c.goodEntryFirst);
    suObjBytes b;
    b.u8(0).i16(c.goodEntryFirst ? 2 : 1);
    if (c.goodEntryFirst) {
      b.u8(1).u8(0).text("ok").u8(0);
      keyMapBytes(b, 0, 2);
      keyMapBytes(b, 0, 2);
      b.u8(0).u8(0).u8(127);
    }
    b.u8(c.firstKind).u8(0).text("bad").u8(0);
    suContentList list;
    list.append(newContent("before"));
    qoMemReader r = b.reader();
    suObjReader reader;
    EXPECT_EQ(c.rc, reader.readContentList(&r, list));
    EXPECT_EQ(0, list.count());
  }
  suObjBytes node;
  node.u8(0).i16(1).u8(2).u8(0).text("N").u8(1).u8(1).i16(3).u8(1).dbl(44100.0);
  suContentList list;
  qoMemReader r = node.reader();
  suObjReader reader;
  EXPECT_EQ(18, reader.readContentList(&r, list));
  EXPECT_EQ(0, list.count());
}

// After each old entry, every content without a key map leaves the list,
// walking from its end.
TEST(suObjContent, PruningDropsContentsWithoutKeyMaps) {
  suContentList list;
  list.append(new suInstContent());
  list.append(newContent("one"));
  list.append(new suInstContent());
  list.append(new suInstContent());
  list.append(newContent("two"));
  suObjReader reader;
  EXPECT_EQ(0, reader.pruneEmptyContents(list));
  ASSERT_EQ(2, list.count());
  EXPECT_EQ("one", str(list.at(0)->name));
  EXPECT_EQ("two", str(list.at(1)->name));
}

}  // namespace
