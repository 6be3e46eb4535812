// The sound-rack and print sections of the text-score conversion: rack
// slots and module setups from the store's ports, bindings and channel
// settings, the effect values of GS modules, and print presets of the text
// formats read through the print layout section.
#include <cstring>
#include <string>

#include "qocFileTestEnv.h"
#include "mdefInfo.h"
#include "qocPrintLayout.h"
#include "suRack.h"
#include "qofCodeTable.h"
#include "qofDataRec155.h"
#include "qofDataRec159.h"
#include "qofDataRec160.h"
#include "qofDataRec174.h"
#include "qofDataRec194.h"
#include "qofDataRec198.h"
#include "qofDataRec199.h"
#include "qofKeyGroup.h"
#include "qofValueArray.h"
#include "qoFsMem.h"

namespace textSectionsTest {

std::string bytesFrom(const qoByteBuffer& out, int from, int n) {
  return std::string((const char*)out.data + from, n);
}

void fillMem(qoFsMem& mem, const std::string& bytes) {
  mem.reset();
  if (!bytes.empty()) mem.writeRaw(bytes.data(), (int)bytes.size());
  mem.setPosition(0);
}

std::string shortText(const std::string& t) { return std::string(1, (char)t.size()) + t; }

template <class R>
R* appendTo(qofData& store, R* record) {
  store.list(R::kKind)->append(record);
  return record;
}

// The first number of the value (group, key); -99999 when there is none.
int valueOf(qofValueArrayList& list, const char* group, const char* key) {
  qofValueArray* value = list.find(group, key);
  return value ? value->value(0) : -99999;
}

// One port with two module bindings, a binding whose port is missing, a
// device binding naming the port, and one channel setting on it.
void fillRack(qofData& store) {
  qofDataRec199* port = appendTo(store, new qofDataRec199());
  port->number = 1;
  port->deviceName = "SC-88";
  port->firstFlag = 1;
  qofDataRec159* gs = appendTo(store, new qofDataRec159());
  gs->number = 5;
  gs->portNumber = 1;
  gs->moduleName = "GS";
  qofDataRec159* other = appendTo(store, new qofDataRec159());
  other->number = 6;
  other->portNumber = 1;
  other->moduleName = "Second";
  qofDataRec159* lost = appendTo(store, new qofDataRec159());
  lost->number = 7;
  lost->portNumber = 9;
  lost->moduleName = "Lost";
  qofDataRec160* device = appendTo(store, new qofDataRec160());
  device->code = 1;
  device->deviceName = "Out A";
  qofDataRec155* named = appendTo(store, new qofDataRec155());
  named->number = 100;
  named->name = "SC-88";
  named->portNumber = 1;
  named->channelNumber = 3;
  qofDataRec198* channel = appendTo(store, new qofDataRec198());
  channel->namedSettingNumber = 100;
  channel->value3 = 2;
  channel->program = 1;
  channel->pan = (unsigned char)-64;
  channel->cutoff = 0;
  channel->volume = 90;
  channel->toneVar[4] = 7;
  channel->insertion = 1;
}

// Two bindings on one port: two rack slots, one module setup holding the
// channel values; the binding without a port is left out.
TEST_F(qocFileTest, TwoBindingsOnOnePortWriteTwoSlotsAndOneSetup) {
  qofTextScoreFile object;
  fillRack(object.store);
  qoByteBuffer out;
  ASSERT_EQ(object.writeSoundRack(out), 0);
  // Section, rack data, modules and slot list versions, then two slots:
  // version, the binding's module name (no definition of that name), the
  // port's device name and flag.
  std::string expected = std::string(4, '\0') + std::string("\x02\x00", 2);
  expected += std::string(1, '\0') + shortText("GS") + std::string(1, '\0') + shortText("SC-88") + "\x01";
  expected += std::string(1, '\0') + shortText("Second") + std::string(1, '\0') + shortText("SC-88") + "\x01";
  expected += std::string(1, '\0') + std::string("\x01\x00", 2);  // one setup
  EXPECT_EQ(bytesFrom(out, 0, (int)expected.size()), expected);
  ASSERT_EQ(object.moduleSetups.count(), 1);
  qofNamedGroup* setup = object.moduleSetups.at(0);
  EXPECT_EQ(setup->name, "SC-88");
  ASSERT_EQ(setup->entries.count(), 1);
  qofKeyGroup* port = setup->entries.get(0);
  EXPECT_EQ(port->key, 1);
  EXPECT_EQ(port->name, "Out A");
  ASSERT_EQ(port->entries.count(), 1);
  qofKeyEntry* channel = port->entries.get(0);
  EXPECT_EQ(channel->key, 3);
  EXPECT_EQ(channel->flag1, 2);
  qofValueArrayList& values = channel->arrays;
  EXPECT_EQ(values.arrays.count(), 35);
  EXPECT_EQ(valueOf(values, "v.part", "pc"), 0);
  EXPECT_EQ(valueOf(values, "v.part", "pan"), 0);
  EXPECT_EQ(valueOf(values, "v.part", "cutoff"), 64);
  EXPECT_EQ(valueOf(values, "v.part", "vol"), 90);
  EXPECT_EQ(valueOf(values, "v.part", "var1"), 7);
  EXPECT_EQ(valueOf(values, "v.part", "bend.range"), 2);
  EXPECT_EQ(valueOf(values, "part", "ins"), 1);
  // The environment name is the first setup's; it ends the section.
  EXPECT_EQ(bytesFrom(out, out.size - 7, 7), std::string(1, '\0') + shortText("SC-88"));
}

// The slot's name is the definition's name, found under the binding's
// module name first, else under the port's device name.
TEST_F(qocFileTest, ARackSlotTakesTheNameOfItsModuleDefinition) {
  struct Case {
    const char* what;
    const char* label;  // the definition's short name
    const char* slot;
  };
  const Case cases[] = {
      {"by the binding's module name", "GS", "GS Sound Module"},
      {"by the port's device name", "SC-88", "GS Sound Module"},
      {"by neither", "other", "GS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mdefInfo* info = new mdefInfo();
    info->label = c.label;
    info->name = "GS Sound Module";
    suRack::instance()->definitions.append(info);
    qofTextScoreFile object;
    fillRack(object.store);
    qoByteBuffer out;
    ASSERT_EQ(object.writeSoundRack(out), 0);
    std::string slot = std::string(1, '\0') + shortText(c.slot);
    EXPECT_EQ(bytesFrom(out, 6, (int)slot.size()), slot);
    suRack::instance()->definitions.removeAt(suRack::instance()->definitions.indexOf(info));
  }
}

// A store without ports: no slots, no setups, no environment name.
TEST_F(qocFileTest, NoPortsWriteAnEmptyRack) {
  qofTextScoreFile object;
  qoByteBuffer out;
  ASSERT_EQ(object.writeSoundRack(out), 0);
  EXPECT_EQ(bytesFrom(out, 0, out.size), std::string("\0\0\0\0\0\0\0\0\0\0\0", 11));
}

// Effect entries of a GS module's setup data: keys by address, offsets,
// the fixed insertion values of form 0, the insertion type of form 1.
TEST_F(qocFileTest, GsEffectDataBecomesNamedValues) {
  qofTextScoreFile object;
  auto six = [](int h, int m, int l, int v) { return std::string{6, (char)h, (char)m, (char)l, (char)v}; };
  // Form 0: reverb with feedback at 40 01 59 (offset 64) and an unknown
  // address; chorus with feedback at 40 01 3B (no offset) and the entry
  // kinds that add nothing; delay empty; equaliser low gain (offset 64).
  std::string form0 = std::string(1, '\0') + std::string("\x02\x00", 2) + six(0x40, 1, 0x59, 10) + six(0x40, 9, 9, 1) +
                      std::string("\x04\x00", 2) + six(0x40, 1, 0x3B, 10) + std::string("\x01\x05\x06", 3) +
                      std::string("\x03\x01\x02\x03\x04", 5) + std::string(1, '\0') +
                      std::string("\x00\x00", 2) + std::string("\x01\x00", 2) + six(0x40, 2, 1, -4);
  qofNamedGroup setup("SC-88");
  qoFsMem data;
  fillMem(data, form0);
  EXPECT_EQ(object.convertModuleEffects(setup, "GS", data), 0);
  EXPECT_EQ(valueOf(setup.settings, "reb", "feedback"), 74);
  EXPECT_EQ(valueOf(setup.settings, "cho", "feedback"), 10);
  EXPECT_EQ(valueOf(setup.settings, "eq", "low.gain"), 60);
  EXPECT_EQ(valueOf(setup.settings, "ins", "type"), 128);
  EXPECT_EQ(valueOf(setup.settings, "ins", "04"), -12);
  EXPECT_EQ(valueOf(setup.settings, "ins", "20"), 127);
  EXPECT_EQ(setup.settings.arrays.count(), 3 + 12);

  // Form 1: the type from two bytes, then the insertion group itself.
  std::string form1 = std::string(1, '\x01') + std::string(8, '\0') + std::string("\x01\x00", 2) +
                      std::string("\x01\x00", 2) + std::string{7, 0x40, 3, 3, 1, 2};
  qofNamedGroup second("SC-88");
  fillMem(data, form1);
  EXPECT_EQ(object.convertModuleEffects(second, "GS", data), 0);
  EXPECT_EQ(valueOf(second.settings, "ins", "type"), 128);
  EXPECT_EQ(valueOf(second.settings, "ins", "01"), 130);
  EXPECT_EQ(second.settings.arrays.count(), 2);

  // Any other form: nothing.
  qofNamedGroup third("SC-88");
  fillMem(data, std::string(1, '\x02'));
  object.convertModuleEffects(third, "GS", data);
  EXPECT_EQ(third.settings.arrays.count(), 0);
}

// Through the store: a GS binding's setup data fills its device's setup.
TEST_F(qocFileTest, AGsBindingsSetupDataReachesItsModuleSetup) {
  qofTextScoreFile object;
  fillRack(object.store);
  qofDataRec174* block = appendTo(object.store, new qofDataRec174());
  block->number = 5;
  fillMem(block->data, std::string(1, '\x01') + std::string(8, '\0') + std::string("\x00\x05", 2) + std::string(2, '\0'));
  qofNamedGroup setup("old");
  ASSERT_EQ(object.buildModuleSetup(setup, "SC-88"), 0);
  EXPECT_EQ(setup.name, "SC-88");
  EXPECT_EQ(valueOf(setup.settings, "ins", "type"), 5);
  EXPECT_EQ(setup.entries.count(), 1);
}

TEST_F(qocFileTest, GsEffectAddressesNameTheirKeys) {
  qofTextScoreFile object;
  struct Case {
    int h, m, l;
    const char* key;
    int offset;
  };
  const Case cases[] = {
      {0x40, 1, 0x31, "char", 0},         {0x40, 1, 0x51, "pre.lpf", 0}, {0x40, 1, 0x58, "level", 0},
      {0x40, 1, 0x59, "feedback", 64},    {0x40, 1, 0x5A, "to.reb", 0},  {0x40, 1, 0x57, "level.R", 0},
      {0x40, 2, 0x00, "low.freq", 0},     {0x40, 2, 0x03, "high.gain", 64}, {0x40, 3, 0x03, "01", 0},
      {0x40, 3, 0x16, "20", 0},           {0x40, 3, 0x17, "to.reb", 0},  {0x40, 3, 0x20, "eq", 0},
      {0x40, 1, 0x36, "", 0},             {0x41, 1, 0x31, "", 0},        {0x40, 3, 0x1A, "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(object.gsEffectKey(c.h, c.m, c.l).text()), c.key) << c.h << " " << c.m << " " << c.l;
    EXPECT_EQ(object.gsEffectValueOffset(c.h, c.m, c.l), c.offset) << c.key;
  }
}

// ---- Print presets ----

// The text print preset reader's part: fills the record as a preset file
// would, or fails.
class PresetFile : public qofTextScoreFile {
public:
  bool readPresetRecords(qoStr) override {
    ++reads;
    if (!readerAnswer) return false;
    qofDataRec194* r = store.needPrintSettings();
    r->option5 = titleByte;
    r->option8 = methodByte;
    r->decimal8 = qoDecimal("25");
    r->number5 = 600;
    return true;
  }
  bool readerAnswer = true;
  int titleByte = 1;
  int methodByte = 0;
  int reads = 0;
};

TEST_F(qocFileTest, TextPrintPresetsAreReadByVersion) {
  struct Case {
    int major, minor;
    int code;
    bool read;  // the preset reader ran
  };
  const Case cases[] = {
      {7, 1, 0, true},  {8, 5, 0, true},   {8, 0, 0, true},   {8, 14, 0, true}, {7, 0, 7, false},
      {7, 2, 7, false}, {6, 5, 7, false},  {9, 5, 7, false},  {9, 10, 7, false}, {9, 11, 6, false},
      {10, 0, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
    PresetFile file;
    qocPrintLayout layout;
    EXPECT_EQ(file.readPrintPreset("any.prs", c.major, c.minor, &layout), c.code);
    EXPECT_EQ(file.reads, c.read ? 1 : 0);
    if (c.code == 0) {
      EXPECT_EQ(layout.gutterWidth.toInt(), 25);
      EXPECT_EQ(layout.bitmapDpi, 600);
    }
  }
  PresetFile failing;
  failing.readerAnswer = false;
  qocPrintLayout layout;
  EXPECT_EQ(failing.readPrintPreset("any.prs", 8, 5, &layout), 9);
  // This program has no text print preset reader yet: such presets are
  // refused as unreadable.
  qofTextScoreFile plain;
  EXPECT_EQ(plain.readPrintPreset("any.prs", 7, 1, &layout), 9);
}

// Title mode and reference note method go as stored; the reader takes a
// version-0 byte as a flag.
TEST_F(qocFileTest, PrintFlagsOfTheOldestSectionAreTakenAsFlags) {
  struct Case {
    int title, method;
    int titleMode, referenceMethod;
  };
  const Case cases[] = {{1, 0, 3, 2}, {0, 1, 2, 1}, {2, 5, 3, 1}};
  for (const Case& c : cases) {
    PresetFile file;
    file.titleByte = c.title;
    file.methodByte = c.method;
    qocPrintLayout layout;
    ASSERT_EQ(file.readPrintPreset("any.prs", 8, 1, &layout), 0);
    EXPECT_EQ(layout.titleMode, c.titleMode) << c.title;
    EXPECT_EQ(layout.referenceNoteMethod, c.referenceMethod) << c.method;
  }
}

}  // namespace textSectionsTest
