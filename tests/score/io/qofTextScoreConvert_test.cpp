// The conversion of a filled record store into a score payload of body
// format 0: the bytes it writes for each section and item, and what the
// payload reader of binary scores makes of them in a real score, fix-ups
// included. Stores are filled here as the version readers fill them.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "qocFileTestEnv.h"
#include "qocBar.h"
#include "qocDrumDef.h"
#include "qocDrumList.h"
#include "qocItem.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPartDrum.h"
#include "qocPartNormal.h"
#include "qocPartSoundMidi.h"
#include "qocPrintLayout.h"
#include "qocVariation.h"
#include "qocVariationList.h"
#include "qofCodeTable.h"
#include "qofDataRec142.h"
#include "qofDataRec147.h"
#include "qofDataRec148.h"
#include "qofDataRec150.h"
#include "qofDataRec154.h"
#include "qofDataRec155.h"
#include "qofDataRec192.h"
#include "qofDataRec195.h"
#include "qofDataRec197.h"
#include "qofDataRec198.h"
#include "qofDataRec231.h"
#include "qofDataRec232.h"
#include "qoFsMem.h"

namespace textConvertTest {

// Little-endian bytes, built in order.
struct B {
  std::string s;
  B& u8(int v) {
    s += (char)(v & 0xFF);
    return *this;
  }
  B& u16(int v) { return u8(v).u8(v >> 8); }
  B& u32(unsigned v) { return u16(v & 0xFFFF).u16(v >> 16); }
  B& dbl(double d) {
    char c[8];
    memcpy(c, &d, 8);
    s.append(c, 8);
    return *this;
  }
  B& cstr(const std::string& t) {
    s += t;
    s += '\0';
    return *this;
  }
  B& text(const std::string& t) { return u8((int)t.size()).add(t); }
  B& add(const std::string& more) {
    s += more;
    return *this;
  }
};

void fill(qoFsMem& mem, const std::string& bytes) {
  mem.reset();
  if (!bytes.empty()) mem.writeRaw(bytes.data(), (int)bytes.size());
  mem.setPosition(0);
}

std::string bufferBytes(const qoByteBuffer& out, int from = 0) {
  return std::string((const char*)out.data + from, out.size - from);
}

// The parameter numbers the item rows use; each present entry holds
// flag 1, value = its number, second value = number + 1, third = number + 2.
const int kParamIds[] = {65, 69, 70, 71, 72, 74, 75, 76, 77, 78, 79, 93, 97, 100, 123, 124, 126, 127};

// Plain layout: a count, then id, flag, form 4, two words and a byte.
std::string paramBlock(bool present) {
  if (!present) return B().u32(0).s;
  B b;
  b.u32(sizeof kParamIds / sizeof kParamIds[0]);
  for (int id : kParamIds) b.u16(id).u8(1).u8(4).u16(id).u16(id + 1).u8(id + 2);
  return b.s;
}

// Extended layout with extra bytes for the given ids (extra = id - 60).
std::string paramBlockWithExtras(const std::vector<int>& ids) {
  B b;
  b.u32(0x8000).u8(0).u32((unsigned)ids.size());
  for (int id : ids) b.u16(id).u8(1).u8(4).u16(id).u16(id + 1).u8(id + 2);
  b.u32((unsigned)ids.size());
  for (int id : ids) b.u16(id).u8(id - 60);
  return b.s;
}

// The forms of a parameter as written: present (see paramBlock) or zeros.
std::string P1(int id, bool on) { return on ? B().u8(1).u16(id).u8(id + 1).u8(id + 2).s : B().u8(0).u16(0).u8(0).u8(0).s; }
std::string P2(int id, bool on) { return on ? B().u8(1).u8(id).u8(id + 1).u8(id + 2).s : std::string(4, '\0'); }
std::string P3(int id, bool on) { return on ? B().u8(1).u16(id).u16(id + 1).u8(id + 2).s : std::string(6, '\0'); }
std::string P4(int id, bool on) { return on ? B().u8(1).u8(id).s : std::string(2, '\0'); }
std::string P5(int id, bool on) { return on ? B().u8(1).u16(id).s : std::string(3, '\0'); }

template <class R>
R* append(qofData& store, R* record) {
  store.list(R::kKind)->append(record);
  return record;
}

// An item record of the type as a version reader leaves it: header (u32
// position, s8 row, s16 item index), data block, parameter block.
qofDataRec148* addItem(qofData& store, int part, int unit, int index, int position, int row,
                       const std::string& data, const std::string& params) {
  qofDataRec148* r = append(store, new qofDataRec148());
  r->offset = part;
  r->unit = unit;
  fill(r->data1, B().u32(position).u8(row).u16(index).s);
  fill(r->data2, data);
  fill(r->data3, params);
  return r;
}

int indexOf(int type) {
  qofCodeTable codes;
  return codes.itemTypeToIndex(type);
}

// ---- The empty store ----

// Nothing read: the sections take the defaults of the oldest layout, and
// the payload reader makes a score of them.
TEST_F(qocFileTest, AnEmptyStoreConvertsToTheOldestDefaults) {
  qofTextScoreFile object;
  qoByteBuffer out;
  ASSERT_EQ(object.convertScore(out), 0);
  qofCodec codec;
  // Body format 0; the rack section with no slots, no setups and no name;
  // score information with title mode code(3) of 0 and six empty texts.
  std::string expected = B().u8(0).u8(0).u8(0).u8(0).u8(0).u16(0).u8(0).u16(0).u8(0).u8(0).s;
  expected += B().u8(0).u8(codec.encode3(0)).add(std::string(6, '\0')).s;
  // Options version 1: unit 4, not dotted, tempo 120, repeat code(4) of 0,
  // key 0, transposed part keys 1, 50 bars, no answer text.
  expected += B().u8(1).u8(4).u8(0).u16(120).u8(codec.encode4(0)).u8(0).u8(1).u16(50).u8(0).s;
  // Temperament version 0: key 0, 440.0, twelve zero cents, two empty texts.
  expected += B().u8(0).u8(0).dbl(440.0).add(std::string(12, '\0')).u8(0).u8(0).s;
  EXPECT_EQ(bufferBytes(out).substr(0, expected.size()), expected);
  // No parts and no bars close the payload.
  EXPECT_EQ(bufferBytes(out).substr(out.size - 6), B().u8(0).u16(0).u8(0).u16(0).s);

  score->title = "left over";
  ASSERT_EQ(object.convertInto(nullptr, score, 8, 14), 0);
  EXPECT_EQ(score->title, "");
  EXPECT_EQ(score->composer, "");
  EXPECT_EQ(score->defaultTempo.param(1), 120);
  EXPECT_EQ(score->defaultTempo.param(3), 4);
  EXPECT_EQ(score->defaultBarLength, 50);
  EXPECT_EQ(score->transposedDisplay, 1);
  EXPECT_DOUBLE_EQ(score->temperament.hz, 440.0);
  EXPECT_EQ(score->parts.count(), 0);
  EXPECT_EQ(score->bars.count(), 0);
  // The print settings record's defaults.
  EXPECT_EQ(score->printLayout.staffHeight.toInt(), 5);
  EXPECT_EQ(score->printLayout.topDistance.toInt(), 10);
  EXPECT_EQ(score->printLayout.bitmapDpi, 300);
  EXPECT_EQ(score->printLayout.symbolFont, "default");
  EXPECT_EQ(score->printLayout.showTempo, 1);
  EXPECT_EQ(score->printLayout.showPedalMarks, 1);
}

// ---- Bar items, row by row ----

struct ItemRow {
  int type;
  std::string data;  // the data block after its version byte
  // The item data after its version byte 0, with parameters present or not.
  std::function<std::string(bool)> expected;
  bool versionFree;  // the same output for data versions 0 and 1
};

std::vector<ItemRow> itemRows() {
  static qofCodec c;
  static qofCodeTable t;
  std::vector<ItemRow> rows;
  auto fixed = [](const std::string& s) { return [s](bool) { return s; }; };
    // A root node and one child.
  rows.push_back({6, B().u8(3).u8(4).u8(2).u8(2).u16(2).u16(0).u16(-1).u8(8).u8(2).u16(1).u16(0).u8(4).u8(1).s,
                  fixed(B().u8(3).u8(4).u8(2).u8(c.encode41(t.keep123E(2))).u16(2).u16(0).u16(-1).u8(8).u8(2)
                            .u16(1).u16(0).u8(4).u8(1).s),
                  true});
  rows.push_back({8, B().cstr("Allegro").u8(-2).u8(5).u16(132).u8(1).u8(0).s,
                  fixed(B().text("Allegro").u8(0xFE).u8(5).u16(132).u8(1).u8(0).s), true});
  rows.push_back({9, B().cstr("a tempo").s, [](bool on) { return B().text("a tempo").add(P5(123, on)).s; }, true});
  rows.push_back({11, B().u8(1).u8(2).u8(3).u8(-1).u8(5).s, fixed(B().u8(1).u8(2).u8(3).u8(255).u8(5).s), true});
  rows.push_back({12, "", fixed(""), true});
  for (int type : {13, 16, 17, 18})
    rows.push_back({type, B().u8(0).u8(5).u8(-1).u8(1).s, fixed(B().u8(0).u8(1).u8(1).u8(1).s), true});
  for (int type : {14, 15})
    rows.push_back({type, B().u8(2).u8(0).u8(0).u8(1).u8(3).s,
                    fixed(B().u8(1).u8(0).u8(0).u8(1).u8(c.encode34(t.keep123C(3))).s), true});
  for (int type : {19, 23})
    rows.push_back({type, B().u8(1).u8(0).u8(7).u8(0).u8(0).u8(-3).u8(0).u8(1).s,
                    fixed(B().u8(1).u8(0).u8(1).u8(0).u8(0).u8(1).u8(0).u8(1).s), true});
  rows.push_back({20, B().u8(3).u8(2).s, fixed(B().u8(3).u8(c.encode35(t.keep123D(2))).s), true});
  {
    B in, out;
    for (int i = 0; i < 25; ++i) in.u8(i * 3 - 20), out.u8(i * 3 - 20);
    rows.push_back({21, in.s, fixed(out.s), true});
  }
  rows.push_back({27, B().u8(2).s, fixed(B().u8(c.encode23(t.from02To01(2))).s), true});
  rows.push_back({28, B().u8(16).u8(3).s, [](bool on) {
                    return B().u8(16).u8(c.encode42(t.keep123F(3))).add(P4(65, on)).add(P2(71, on)).add(P2(72, on))
                        .add(P2(100, on)).add(P2(79, on)).s;
                  }, true});
  rows.push_back({29, B().u8(32).u8(200).s, [](bool on) {
                    return B().u8(32).u8(200).add(P4(65, on)).add(P2(71, on)).add(P2(72, on)).add(P2(100, on))
                        .add(P2(79, on)).s;
                  }, true});
  rows.push_back({30, B().u8(2).u16(300).s, [](bool on) {
                    return B().u8(c.encode23(t.from02To01(2))).u16(300).add(P2(71, on)).add(P2(72, on))
                        .add(P2(100, on)).add(P2(79, on)).s;
                  }, true});
  rows.push_back({31, B().u8(4).u8(-6).s,
                  [](bool on) { return B().u8(4).u8(0xFA).add(P4(69, on)).add(P4(71, on)).add(P4(72, on)).s; }, true});
  rows.push_back({32, "", fixed(""), true});
  rows.push_back({33, B().cstr("Ped.").s, [](bool on) {
                    return B().text("Ped.").add(P4(93, on)).add(P4(79, on)).add(P5(76, on)).add(P5(78, on)).s;
                  }, true});
  rows.push_back({35, B().cstr("mf").s, fixed(B().text("mf").s), true});
  rows.push_back({36, B().cstr("dolce").u8(2).u8(9).s,
                  fixed(B().text("dolce").u8(c.encode33(t.keep12C(2))).s), true});
  rows.push_back({37, B().cstr("legato").u8(1).s, [](bool on) {
                    return B().text("legato").u8(c.encode33(t.keep12C(1))).add(P4(77, on)).add(P5(78, on)).s;
                  }, true});
  rows.push_back({38, B().cstr("legatiss.").u8(7).s, [](bool on) {
                    return B().text("legatiss.").u8(c.encode33(t.keep12C(7))).add(P5(75, on)).s;
                  }, true});
  rows.push_back({39, B().cstr("con sord.").u8(2).s, [](bool on) {
                    return B().text("con sord.").u8(c.encode33(t.keep12C(2))).add(P5(74, on)).s;
                  }, true});
  rows.push_back({43, B().cstr("pizz.").u8(1).u8(2).s, [](bool on) { return B().text("pizz.").add(P4(65, on)).s; },
                  true});
  rows.push_back({45, B().cstr("sfz").s,
                  [](bool on) { return B().text("sfz").add(P4(65, on)).add(P4(71, on)).add(P4(72, on)).s; }, true});
  rows.push_back({46, B().u16(12).s, [](bool on) {
                    return B().u16(c.encode40(t.oldSymbolCode(12))).add(P4(65, on)).add(P4(71, on)).add(P4(72, on))
                        .add(P4(77, on)).s;
                  }, true});
  rows.push_back({47, B().u16(16).u8(3).s, [](bool on) {
                    return B().u16(c.encode40(t.oldSymbolCode(16))).u8(c.encode35(t.keep123D(3))).add(P4(65, on)).s;
                  }, true});
  rows.push_back({49, "", [](bool on) { return P2(70, on); }, true});
  rows.push_back({57, B().u8(6).s, fixed(B().u8(c.encode17(t.keep0to4B(6))).s), true});
  rows.push_back({60, B().u8(8).u8(2).u8(9).s,
                  fixed(B().u8(8).u8(c.encode37(t.keep023(2))).u8(c.encode35(t.keep123D(9))).s), true});
  rows.push_back({61, B().u8(15).u8(1).u8(3).u8(2).s,
                  fixed(B().u8(15).u8(c.encode36(t.isOne(1))).u8(c.encode37(t.keep023(3))).u8(c.encode35(t.keep123D(2))).s),
                  true});
  rows.push_back({62, B().cstr("memo").u8(2).s, fixed(B().text("memo").u8(c.encode43(t.keep12C(2))).s), true});
  rows.push_back({66, B().u8(4).u8(1).u8(3).s, fixed(B().u8(4).u8(1).u8(3).s), true});
  return rows;
}

// Every row of the item table: the item data in its order and widths, the
// enumerated values through their translations, an absent parameter as
// the zeros of its form. Data versions 0 and 1 carry the same fields.
TEST_F(qocFileTest, EveryBarItemRowWritesItsFieldsAndParameterForms) {
  qofCodec codec;
  for (const ItemRow& row : itemRows()) {
    for (int version = 0; version < 2; ++version) {
      for (bool withParams : {true, false}) {
        SCOPED_TRACE(std::to_string(row.type) + " v" + std::to_string(version) + (withParams ? " params" : ""));
        qofTextScoreFile object;
        qofDataRec148* item = addItem(object.store, 1, 0, indexOf(row.type), 0x12345, -3,
                                      B().u8(version).add(row.data).s, paramBlock(withParams));
        qoByteBuffer out;
        ASSERT_EQ(object.serialiseItem(out, *item), 0);
        // Version, kind, the position's low 16 bits, the row.
        std::string head = B().u8(0).u16(codec.encodeItemKind(row.type)).u16(0x2345).u8(-3).s;
        EXPECT_EQ(bufferBytes(out), head + B().u8(0).add(row.expected(withParams)).s);
      }
    }
  }
}

// The rows whose fields depend on the data block's version.
TEST_F(qocFileTest, VersionedBarItemRowsReadWhatTheirVersionHolds) {
  qofCodec c;
  qofCodeTable t;
  struct Case {
    int type;
    std::string data;  // with its version byte
    std::string expected;
  };
  const Case cases[] = {
      // Part key: one key repeated, two keys, or neither.
      {58, B().u8(0).u8(-2).s, B().u8(0).u8(0xFE).u8(0xFE).s},
      {58, B().u8(1).u8(3).u8(-1).s, B().u8(0).u8(3).u8(0xFF).s},
      {58, B().u8(2).u8(3).u8(4).s, B().u8(0).u8(0).u8(0).s},
      // Note key: the second byte from version 1 on.
      {59, B().u8(0).u8(5).u8(9).s, B().u8(0).u8(5).u8(0).s},
      {59, B().u8(1).u8(5).u8(9).s, B().u8(0).u8(5).u8(9).s},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.type) + " " + std::to_string((int)k.data[0]));
    qofTextScoreFile object;
    qofDataRec148* item = addItem(object.store, 1, 0, indexOf(k.type), 0, 0, k.data, paramBlock(false));
    qoByteBuffer out;
    ASSERT_EQ(object.serialiseItem(out, *item), 0);
    EXPECT_EQ(bufferBytes(out, 6), k.expected);
  }
  // A note: its last byte only from version 1; every parameter form.
  for (int version = 0; version < 2; ++version) {
    for (bool on : {true, false}) {
      qofTextScoreFile object;
      qofDataRec148* item = addItem(object.store, 1, 0, indexOf(67), 0, 0,
                                    B().u8(version).u8(8).u8(1).u8(3).u8(2).u8(4).u8(-7).s, paramBlock(on));
      qoByteBuffer out;
      ASSERT_EQ(object.serialiseItem(out, *item), 0);
      std::string expected = B().u8(0).u8(8).u8(1).u8(3).u8(c.encode23(t.from02To01(2))).u8(c.encode22(t.keep345(4)))
                                 .u8(version >= 1 ? 0xF9 : 0)
                                 .add(P4(65, on)).add(P5(74, on)).add(P4(79, on)).add(P5(76, on)).add(P5(78, on))
                                 .add(P4(100, on)).add(P4(71, on)).add(P4(72, on)).s;
      EXPECT_EQ(bufferBytes(out, 6), expected) << version << on;
    }
  }
}

// Span items: the span header, then the fields of each spanning kind.
TEST_F(qocFileTest, SpanItemsWriteTheirHeaderFieldsAndParameters) {
  qofCodec c;
  qofCodeTable t;
  struct Case {
    const char* what;
    int type;
    std::string data;
    std::string params;
    std::string expected;  // after the header
  };
  const std::string none = paramBlock(false);
  const Case cases[] = {
      {"cresc v0", 51, B().u8(0).u8(4).s, paramBlockWithExtras({97}), B().u8(0).u8(4).add(P2(97, true)).u8(37).s},
      {"cresc v1: its extra byte read, not written", 52, B().u8(1).u8(4).u8(9).s, none,
       B().u8(0).u8(4).add(P2(97, false)).u8(0).s},
      {"fade in", 53, B().u8(0).s, paramBlockWithExtras({124}), B().u8(0).add(P2(124, true)).s},
      {"fade out", 54, B().u8(0).s, none, B().u8(0).add(P2(124, false)).s},
      {"long tempo", 10, B().u8(0).cstr("rit.").s, paramBlockWithExtras({123}),
       B().u8(0).text("rit.").add(P3(123, true)).u8(63).s},
      {"long out: the value stays empty", 63, B().u8(0).u16(3).cstr("8va").s, paramBlock(true), ""},
      {"slur", 56, B().u8(0).dbl(1.5).dbl(-2.0).dbl(0.25).dbl(8.0).s, paramBlock(true),
       B().u8(0).dbl(1.5).dbl(-2.0).dbl(0.25).dbl(8.0).add(P1(126, true)).add(P1(127, true)).s},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    qofTextScoreFile object;
    qofDataRec195* span = append(object.store, new qofDataRec195());
    span->itemType = k.type;
    span->partIndex = 2;
    span->startBar = 3;
    span->endBar = 5;
    span->startPos = 480;
    span->startRow = -4;
    span->endPos = 960;
    span->endRow = 6;
    fill(span->data1, k.data);
    fill(span->data2, k.params);
    qoByteBuffer out;
    ASSERT_EQ(object.serialiseSpanItem(out, *span), 0);
    std::string head = B().u8(0).u16(c.encodeItemKind(k.type)).u16(480).u8(-4).u16(3).u16(5).u16(960).u8(6).s;
    std::string expected = k.expected;
    if (k.type == 63) {
      // Sub-kind 3 (shift9: 5) is stored as 11; the parameter is empty.
      expected = B().u8(0).text("8va").u16(object.longOutStoredKind(t.shift9(3))).add(P3(0, false)).s;
      EXPECT_EQ(object.longOutStoredKind(t.shift9(3)), 11);
    }
    EXPECT_EQ(bufferBytes(out), head + expected);
  }
}

// ---- A whole store into a score ----

// Sets the channel record's defining fields.
qofDataRec198* addChannel(qofData& store, int number, int role, int assignment, int named, const char* name) {
  qofDataRec198* r = append(store, new qofDataRec198());
  r->number = number;
  r->role = role;
  r->assignmentNumber = assignment;
  r->namedSettingNumber = named;
  r->name = name;
  return r;
}

qofDataRec197* addPart(qofData& store, int index, int kind, int assignment, const char* name) {
  qofDataRec197* r = append(store, new qofDataRec197());
  r->partIndex = index;
  r->partKind = kind;
  r->assignmentNumber = assignment;
  r->name = name;
  return r;
}

// A score as the readers leave one: a conductor, a normal part with its
// main channel and two variations, a normal part whose assignment makes it
// a drum part with two drum entries, and a drum part with no channel at
// all; six units (head, x, foot, head, y, foot); items of every row and a
// few the conversion must drop or fill in; span items.
struct FilledStore {
  qofTextScoreFile object;
  int itemsInBar1 = 0;  // bar items the payload keeps in part 1, unit 1

  FilledStore() {
    qofData& store = object.store;
    store.needHeader()->saveStamp = "20040506070809";
    qofDataRec232* info = store.needScoreInfo();
    info->title = "Sonata";
    info->rightsNotice = "(c) someone";
    info->composer = "Composer";
    info->barCount = 64;
    qofDataRec192* params = store.needScoreParams();
    params->tempo = 96;
    params->tempoUnit = 8;
    qofDataRec150* temper = store.needTemperament();
    temper->pitch = 442.0;
    temper->name = "second";
    temper->file = "pure";

    addPart(store, 0, 1, -1, "Conductor");
    qofDataRec197* normal = addPart(store, 1, 2, 1, "Piano");
    normal->lineCode = 2;  // staff kind 0: derived, one-line staff
    normal->staffKind = 0;
    normal->transposition = -2;
    addPart(store, 2, 2, 2, "Kit");
    addPart(store, 3, 3, 3, "Bare");
    qofDataRec231* drumAssignment = append(store, new qofDataRec231());
    drumAssignment->number = 2;
    drumAssignment->kind = 2;

    qofDataRec155* device = append(store, new qofDataRec155());
    device->number = 100;
    device->name = "Device A";
    device->portNumber = 1;
    device->channelNumber = 2;
    qofDataRec198* main = addChannel(store, 10, 1, 1, 100, "Piano main");
    const unsigned char sounds[5] = {1, 2, 3, 4, 5};
    memcpy(main->soundValues, sounds, 5);
    const unsigned char dynamics[5] = {4, 5, 20, 120, 1};
    memcpy(main->setup + 10, dynamics, 5);
    addChannel(store, 11, 2, 1, 100, "bright");
    addChannel(store, 12, 2, 1, 100, "dark");
    qofDataRec198* snare = addChannel(store, 20, 3, 2, 100, "Snare");
    snare->setup[15] = 1;
    snare->setup[16] = 38;
    addChannel(store, 21, 3, 2, 100, "Kick")->setup[15] = 0;
    qofDataRec154* snareNote = append(store, new qofDataRec154());
    snareNote->secondNumber = 20;
    snareNote->value = -3;

    const int marks[6] = {1, 0, 2, 1, 0, 2};
    for (int i = 0; i < 6; ++i) {
      qofDataRec147* unit = append(store, new qofDataRec147());
      unit->unitIndex = i;
      unit->mark = marks[i];
      unit->value = marks[i] == 0 ? 1920 : 8;
    }

    // Every row with data versions 0 and 1 in bar 1 of the normal part;
    // positions keep the reader's order.
    int position = 0;
    for (const ItemRow& row : itemRows()) {
      for (int version = 0; version < 2; ++version) {
        addItem(store, 1, 1, indexOf(row.type), position += 10, 0, B().u8(version).add(row.data).s,
                paramBlock(version == 0));
        ++itemsInBar1;
      }
    }
    // The rows whose fields depend on the version.
    for (const std::string& data : {B().u8(0).u8(2).s, B().u8(1).u8(2).u8(-1).s}) {
      addItem(store, 1, 1, indexOf(58), position += 10, 0, data, paramBlock(false));
      addItem(store, 1, 1, indexOf(59), position += 10, 0, data, paramBlock(false));
      itemsInBar1 += 2;
    }
    // Dropped: index 0, and index 52 (type 55, which the factory cannot
    // make). Kept with a fresh item's data: a type without a row (25).
    addItem(store, 1, 1, 0, position += 10, 0, B().u8(0).s, paramBlock(false));
    addItem(store, 1, 1, 52, position += 10, 0, B().u8(0).s, paramBlock(false));
    addItem(store, 1, 1, indexOf(25), position += 10, 0, B().u8(0).s, paramBlock(false));
    ++itemsInBar1;
    // The last note: velocity offset 5 stored without its switch, end time
    // shift 0 stored with it.
    std::string noteParams = B().u32(2).u16(71).u8(0).u8(4).u16(5).u16(0).u8(0).u16(78).u8(1).u8(4).u16(0).u16(0).u8(0).s;
    addItem(store, 1, 1, indexOf(67), position += 10, 3, B().u8(1).u8(8).u8(1).u8(3).u8(0).u8(2).u8(0).s,
            noteParams);
    ++itemsInBar1;
    // An item of a part that does not exist is never written.
    addItem(store, 9, 1, indexOf(67), 0, 0, B().u8(0).u8(4).u8(1).u8(1).u8(0).u8(2).s, paramBlock(false));

    for (int type : {51, 53, 56}) {
      qofDataRec195* span = append(store, new qofDataRec195());
      span->itemType = type;
      span->partIndex = 1;
      span->startBar = 1;
      span->endBar = 4;
      fill(span->data1, type == 56 ? B().u8(0).dbl(1).dbl(2).dbl(3).dbl(4).s : B().u8(0).u8(1).s);
      fill(span->data2, paramBlock(true));
    }
  }
};

qocPartBar* barOf(qocScore* score, int part, int bar) { return score->parts.get(part)->bars.get(bar); }

TEST_F(qocFileTest, AFilledStoreIsReadIntoTheScoreWithItsFixUps) {
  FilledStore filled;
  ASSERT_EQ(filled.object.convertInto(nullptr, score, 8, 2), 0);
  EXPECT_EQ(score->saveTime, "20040506070809");
  EXPECT_EQ(score->title, "Sonata");
  EXPECT_EQ(score->rightsNotice, "(c) someone");
  EXPECT_EQ(score->composer, "Composer");
  EXPECT_EQ(score->defaultBarLength, 64);
  EXPECT_EQ(score->defaultTempo.param(1), 96);
  EXPECT_EQ(score->defaultTempo.param(3), 8);
  EXPECT_DOUBLE_EQ(score->temperament.hz, 442.0);
  EXPECT_EQ(score->temperament.secondName, "second");
  EXPECT_EQ(score->temperament.name, "pure");

  // Parts: the assignment of kind 2 makes "Kit" a drum part.
  ASSERT_EQ(score->parts.count(), 4);
  const int kinds[4] = {1, 2, 3, 3};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(score->parts.get(i)->kind, kinds[i]) << i;
  EXPECT_EQ(score->parts.get(1)->name, "Piano");
  EXPECT_EQ(score->parts.get(1)->staffKind, 3);
  qocPartNormal* piano = static_cast<qocPartNormal*>(score->parts.get(1));
  EXPECT_EQ(piano->transpositionValue, -2);
  EXPECT_EQ(piano->dynamics.softSteps, 4);
  EXPECT_EQ(piano->dynamics.loudSteps, 5);
  EXPECT_EQ(piano->dynamics.softestVelocity, 20);
  EXPECT_EQ(piano->dynamics.loudestVelocity, 120);
  EXPECT_EQ(piano->dynamics.curve, 1);
  ASSERT_NE(piano->sound.midiSetting, nullptr);
  qocPartSoundMidi* sound = static_cast<qocPartSoundMidi*>(piano->sound.midiSetting);
  EXPECT_EQ(sound->moduleRef.name, "Device A");
  EXPECT_EQ(sound->moduleRef.port, 1);
  EXPECT_EQ(sound->moduleRef.channel, 2);
  // The sound values in the payload's order: second to fifth, then first.
  EXPECT_EQ(sound->pitch, 2);
  EXPECT_EQ(sound->timingFluctuation, 1);
  EXPECT_EQ(piano->variations.count(), 2);

  qocPartDrum* kit = static_cast<qocPartDrum*>(score->parts.get(2));
  ASSERT_EQ(kit->drums.count(), 2);
  EXPECT_EQ(kit->drums.at(0)->name, "Snare");
  EXPECT_EQ(kit->drums.at(0)->row, -3);
  EXPECT_EQ(kit->drums.at(1)->name, "Kick");
  // Neither drum entries nor a main channel: one entry of no channel.
  qocPartDrum* bare = static_cast<qocPartDrum*>(score->parts.get(3));
  ASSERT_EQ(bare->drums.count(), 1);
  EXPECT_EQ(bare->drums.at(0)->name, "");
  EXPECT_EQ(bare->dynamics.softestVelocity, 16);

  // head x foot head y foot: the stored feet removed, one-tick feet before
  // the second head and at the end.
  ASSERT_EQ(score->bars.count(), 6);
  const int barKinds[6] = {1, 0, 2, 1, 0, 2};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(score->bars.get(i)->kind, barKinds[i]) << i;
  EXPECT_EQ(score->bars.get(2)->length, 1);
  EXPECT_EQ(score->bars.get(5)->length, 1);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(score->parts.get(p)->bars.count(), 6) << p;

  // Every item of bar 1 was read, in step: the last note has its values.
  qocPartBar* bar = barOf(score, 1, 1);
  ASSERT_EQ(bar->items.count(), filled.itemsInBar1);
  qocItem* note = nullptr;
  for (int i = 0; i < bar->items.count(); ++i)
    if (bar->items.get(i)->typeCode == 67 && bar->items.get(i)->startRow == 3) note = bar->items.get(i);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->param(8), 5);
  // 8.02: the switches follow the values.
  EXPECT_EQ(note->paramSwitch(8), 1);
  EXPECT_EQ(note->paramSwitch(12), 0);
  EXPECT_EQ(score->parts.get(1)->spanItems.count(), 3);
  EXPECT_EQ(barOf(score, 2, 1)->items.count(), 0);
}

// From 8.03 on the note switches stay as stored.
TEST_F(qocFileTest, NoteSwitchesStayAsStoredFromEightPointZeroThree) {
  FilledStore filled;
  ASSERT_EQ(filled.object.convertInto(nullptr, score, 8, 3), 0);
  qocPartBar* bar = barOf(score, 1, 1);
  qocItem* note = nullptr;
  for (int i = 0; i < bar->items.count(); ++i)
    if (bar->items.get(i)->typeCode == 67 && bar->items.get(i)->startRow == 3) note = bar->items.get(i);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->paramSwitch(8), 0);
  EXPECT_EQ(note->paramSwitch(12), 1);
}

// A type without a row of its own before a note: the note keeps its
// values, which a missing item data block used to shift.
TEST_F(qocFileTest, ARowlessItemBeforeANoteKeepsTheNote) {
  for (int rowless : {25, 26, 40, 41, 42, 10, 63}) {
    SCOPED_TRACE(rowless);
    qofTextScoreFile object;
    qofData& store = object.store;
    addPart(store, 0, 1, -1, "Conductor");
    addPart(store, 1, 2, 1, "Piano");
    append(store, new qofDataRec147())->unitIndex = 0;
    addItem(store, 1, 0, indexOf(rowless), 0, 0, B().u8(0).s, paramBlock(false));
    addItem(store, 1, 0, indexOf(67), 480, 5, B().u8(1).u8(16).u8(1).u8(1).u8(0).u8(2).u8(0).s, paramBlock(false));
    ASSERT_EQ(object.convertInto(nullptr, score, 7, 0), 0);
    qocPartBar* bar = barOf(score, 1, 0);
    ASSERT_EQ(bar->items.count(), 2);
    qocItem* note = bar->items.get(0)->typeCode == 67 ? bar->items.get(0) : bar->items.get(1);
    EXPECT_EQ(note->typeCode, 67);
    EXPECT_EQ(note->startPos, 480);
    EXPECT_EQ(note->startRow, 5);
    EXPECT_EQ(note->getProperty("len"), "16");
  }
}

// Each row alone before a note, through the payload reader: the item is
// made and reads its whole data, and the note after it stays in step.
TEST_F(qocFileTest, EveryBarItemRowReadsBackInStepWithTheNoteAfterIt) {
  std::vector<std::pair<int, std::string>> rows;
  for (const ItemRow& row : itemRows()) {
    rows.push_back({row.type, B().u8(0).add(row.data).s});
    rows.push_back({row.type, B().u8(1).add(row.data).s});
  }
  rows.push_back({58, B().u8(0).u8(2).s});
  rows.push_back({58, B().u8(1).u8(2).u8(3).s});
  rows.push_back({59, B().u8(0).u8(2).s});
  rows.push_back({59, B().u8(1).u8(2).u8(3).s});
  for (const auto& row : rows) {
    for (bool withParams : {true, false}) {
      SCOPED_TRACE(std::to_string(row.first) + " v" + std::to_string((int)row.second[0]) + (withParams ? " params" : ""));
      qofTextScoreFile object;
      qofData& store = object.store;
      addPart(store, 0, 1, -1, "Conductor");
      addPart(store, 1, 2, 1, "Piano");
      append(store, new qofDataRec147())->unitIndex = 0;
      addItem(store, 1, 0, indexOf(row.first), 0, 0, row.second, paramBlock(withParams));
      addItem(store, 1, 0, indexOf(67), 480, 5, B().u8(1).u8(16).u8(1).u8(1).u8(0).u8(2).u8(0).s, paramBlock(false));
      int result = object.convertInto(nullptr, score, 7, 0);
      EXPECT_EQ(result, 0);
      if (result != 0) continue;
      qocPartBar* bar = barOf(score, 1, 0);
      ASSERT_EQ(bar->items.count(), 2);
      qocItem* note = bar->items.get(0)->startPos == 480 ? bar->items.get(0) : bar->items.get(1);
      EXPECT_EQ(note->typeCode, 67);
      EXPECT_EQ(note->startRow, 5);
      EXPECT_EQ(note->getProperty("len"), "16");
    }
  }
}

// What ends a conversion, and with which code.
TEST_F(qocFileTest, ConversionFailuresAnswerTheirCodes) {
  struct Case {
    const char* what;
    std::function<void(qofData&)> fill;
    int code;
  };
  const Case cases[] = {
      {"a part of kind 0", [](qofData& s) { addPart(s, 0, 0, -1, "none"); }, 12},
      {"a part of kind 4", [](qofData& s) { addPart(s, 0, 4, -1, "four"); }, 12},
      {"an item index without a type", [](qofData& s) {
         addPart(s, 0, 2, -1, "Piano");
         append(s, new qofDataRec147())->unitIndex = 0;
         addItem(s, 0, 0, 34, 0, 0, B().u8(0).s, paramBlock(false));
       }, 14},
      {"65536 units", [](qofData& s) {
         for (int i = 0; i < 65536; ++i) s.list(147)->append(new qofDataRec147());
       }, 16},
      {"65536 parts", [](qofData& s) {
         for (int i = 0; i < 65536; ++i) s.list(197)->append(new qofDataRec197());
       }, 16},
      {"65536 variations", [](qofData& s) {
         addPart(s, 0, 2, 1, "Piano");
         for (int i = 0; i < 65536; ++i) addChannel(s, i, 2, 1, -1, "v");
       }, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qofTextScoreFile object;
    c.fill(object.store);
    qoByteBuffer out;
    EXPECT_EQ(object.convertScore(out), c.code);
  }
}

// Translations of the part conversion.
TEST_F(qocFileTest, LineCodesAndLongOutKindsTranslate) {
  qofTextScoreFile object;
  const int lines[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {-1, 0}};
  for (const auto& l : lines) EXPECT_EQ(object.staffKindFromLineCode(l[0]), l[1]) << l[0];
  const int outs[][3] = {{3, 17, 116}, {4, 16, 117}, {5, 11, 118}, {6, 22, 86},
                         {7, 25, 89},  {8, 24, 87},  {9, 26, 91},  {2, 0, 0}};
  for (const auto& o : outs) {
    EXPECT_EQ(object.longOutStoredKind(o[0]), o[1]) << o[0];
    EXPECT_EQ(object.longOutParamNumber(o[0]), o[2]) << o[0];
  }
}

}  // namespace textConvertTest
