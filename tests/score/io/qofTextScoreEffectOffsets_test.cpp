// The insertion effect values of a GS module's setup, centred by the
// module's definition file: each item control of the stored insertion type
// adds its offset keywords to the value it names. The definition files are
// written here byte by byte in the module definition format.
#include <cstring>
#include <string>
#include <vector>

#include "qocFileTestEnv.h"
#include "qoFsMem.h"
#include "qofDataRec159.h"
#include "qofDataRec174.h"
#include "qofDataRec199.h"
#include "qofKeyGroup.h"
#include "qofValueArray.h"

namespace effectOffsetsTest {

// A little-endian byte builder for definition files.
struct DefBytes {
  std::string b;
  DefBytes& u8(int v) {
    b.push_back((char)(unsigned char)v);
    return *this;
  }
  DefBytes& u16(int v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
  DefBytes& i32(int v) { return u16(v & 0xFFFF).u16(((unsigned)v >> 16) & 0xFFFF); }
  DefBytes& text(const std::string& t) {
    u8((int)t.size());
    b += t;
    return *this;
  }
  // Lists 2..22 from first to last, each with its version byte and no
  // records (the program and virtual instrument lists count in 4 bytes).
  DefBytes& emptyLists(int first, int last) {
    for (int s = first; s <= last; ++s) {
      u8(0);
      s >= 14 && s <= 16 ? i32(0) : u16(0);
    }
    return *this;
  }
};

// One item control of a type: the parameter it names (none: no item) and
// its two offset fields; kind 1 makes a channel column instead.
struct Control {
  const char* item;
  const char* offset1;
  const char* offset2;
  int kind = 4;
};

struct Type {
  int msb;
  int lsb;
  std::vector<Control> controls;
};

struct Group {
  const char* name;
  std::vector<Type> types;
};

// A whole definition file: magic, format version, a fresh information
// record, the bank lists (list 9) holding the groups, every other list
// empty. cutAfterGroups ends the file right after the groups.
std::string definitionFile(const std::vector<Group>& groups, bool cutAfterGroups = false) {
  DefBytes f;
  f.b.assign("QOMDEF-MIDI", 12);  // with its zero byte
  f.u16(0);
  f.u8(0);                                                        // body version
  f.u8(0).text("GS Test").u16(1).u16(0).text("GST").i32(0);       // information
  f.u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).i32(1);             // vendor
  f.u8(16).u8(31).u8(1).u8(1).u8(1);
  for (int i = 0; i < 9; ++i) f.u8(0);
  f.emptyLists(2, 8);
  f.u8(0).u16((int)groups.size());
  for (const Group& g : groups) {
    f.u8(0).text(g.name).text("").u16((int)g.types.size());
    for (size_t t = 0; t < g.types.size(); ++t) {
      const Type& type = g.types[t];
      f.u8(0).u16((int)t + 1).text("type").u8(type.msb).u8(type.lsb);
      // The type's parameters: one per control that names one.
      std::vector<int> position;
      int items = 0;
      for (const Control& c : type.controls) position.push_back(c.item ? items++ : -1);
      f.u8(0).u16(items);
      for (const Control& c : type.controls)
        if (c.item) f.u8(0).text(g.name).text(c.item).text(c.item).text("0");
      f.u8(0).u16((int)type.controls.size());
      for (size_t i = 0; i < type.controls.size(); ++i) {
        const Control& c = type.controls[i];
        f.u8(0).text("cell").u16(0).u16(0).u16(40).u16(40).u8(1);
        f.u8(0).u16(c.kind);
        if (c.kind != 4) {
          f.u8(0);  // a channel column holds nothing
          continue;
        }
        f.u8(0).u8(1);
        position[i] < 0 ? f.u8(0) : f.u8(1).u16(position[i]);
        f.text("").text("0").text("127").text(c.offset1).text(c.offset2).u8(0);
      }
    }
  }
  if (!cutAfterGroups) f.emptyLists(10, 22);
  return f.b;
}

// Setup data of form 0 with empty effect groups: the fixed insertion
// values, type 128 (1, 0).
std::string formZero() { return std::string(1, '\0') + std::string(8, '\0'); }

// Form 1 with the insertion type (m, l) and "01" set to 10.
std::string formOne(int m, int l) {
  return std::string(1, '\x01') + std::string(8, '\0') + std::string{(char)m, (char)l} + std::string("\x01\x00", 2) +
         std::string{6, 0x40, 3, 3, 10};
}

void fillMem(qoFsMem& mem, const std::string& bytes) {
  mem.reset();
  mem.writeRaw(bytes.data(), (int)bytes.size());
  mem.setPosition(0);
}

// The values as "group key number" lines, in list order.
std::vector<std::string> valueLines(const qofValueArrayList& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.arrays.count(); ++i) {
    qofValueArray* v = list.arrays.get(i);
    lines.push_back(std::string(v->firstText.text()) + " " + v->secondText.text() + " " + std::to_string(v->value(0)));
  }
  return lines;
}

int valueOf(const qofValueArrayList& list, const char* group, const char* key) {
  qofValueArray* value = list.find(group, key);
  return value ? value->value(0) : -99999;
}

class EffectOffsetsTest : public qocFileTest {
protected:
  void SetUp() override {
    qocFileTest::SetUp();
    moduleFolder = home + "\\module";
    CreateDirectoryA(moduleFolder.c_str(), nullptr);
  }
  void TearDown() override {
    for (const std::string& f : written) DeleteFileA(f.c_str());
    RemoveDirectoryA(moduleFolder.c_str());
    qocFileTest::TearDown();
  }
  void writeDefinition(const std::string& module, const std::string& bytes) {
    std::string path = moduleFolder + "\\" + module + ".mdef";
    writeBytes(path, bytes);
    written.push_back(path);
  }
  std::vector<std::string> convert(const char* module, const std::string& data, qofNamedGroup& setup) {
    qoFsMem mem;
    fillMem(mem, data);
    EXPECT_EQ(object.convertModuleEffects(setup, module, mem), 0);
    return valueLines(setup.settings);
  }

  qofTextScoreFile object;
  std::string moduleFolder;
  std::vector<std::string> written;
};

// Each keyword by the table, both fields summed; a number or any other
// word counts 0; controls of other kinds or without a parameter, and
// parameters the setup has no value for, change nothing.
TEST_F(EffectOffsetsTest, ItemControlsOfTheStoredTypeAddTheirOffsetKeywords) {
  struct Case {
    const char* key;
    const char* offset1;
    const char* offset2;
    int added;
  };
  const Case cases[] = {
      {"01", "ofs.n", "", 64},         {"02", "ofs.n2", "", 8192},    {"03", "ofs.ml", "", 8192},
      {"04", "ofs.n4", "", 32768},     {"05", "ofs.n", "ofs.n", 128}, {"06", "12", "ofs.n", 64},
      {"07", "bogus", "-64", 0},       {"08", "", "ofs.n2", 8192},    {"09", "OFS.N", "", 0},
  };
  Type type{1, 0, {}};
  for (const Case& c : cases) type.controls.push_back({c.key, c.offset1, c.offset2});
  type.controls.push_back({nullptr, "ofs.n", "ofs.n"});  // names no parameter
  type.controls.push_back({"10", "ofs.n", "", 1});       // a channel column
  type.controls.push_back({"15", "ofs.n", ""});          // the setup has no "15"
  // Another group and another type of "ins" with controls on every key.
  Type other{0, 5, {{"01", "ofs.n4", ""}, {"20", "ofs.n4", ""}}};
  Type sameNumbersElsewhere{1, 0, {{"20", "ofs.n4", ""}}};
  writeDefinition("GS", definitionFile({{"cho", {sameNumbersElsewhere}}, {"ins", {other, type}}}));

  qofNamedGroup plain("plain");
  std::vector<std::string> before = convert("no such module", formZero(), plain);
  qofNamedGroup setup("SC-88");
  std::vector<std::string> after = convert("GS", formZero(), setup);
  ASSERT_EQ(after.size(), before.size());  // nothing added, nothing dropped
  for (const Case& c : cases)
    EXPECT_EQ(valueOf(setup.settings, "ins", c.key), valueOf(plain.settings, "ins", c.key) + c.added) << c.key;
  EXPECT_EQ(valueOf(setup.settings, "ins", "10"), -8);
  EXPECT_EQ(valueOf(setup.settings, "ins", "20"), 127);
  EXPECT_EQ(valueOf(setup.settings, "ins", "type"), 128);
  EXPECT_EQ(setup.settings.find("ins", "15"), nullptr);

  // The type follows the stored value: form 1's type (0, 5) picks the other
  // type, whose control adds to "01" as converted from the data.
  qofNamedGroup second("SC-88");
  convert("GS", formOne(0, 5), second);
  EXPECT_EQ(valueOf(second.settings, "ins", "type"), 5);
  EXPECT_EQ(valueOf(second.settings, "ins", "01"), 10 + 32768);

  // The definition is read again for each conversion, so a changed file
  // counts at once.
  Type changed{1, 0, {{"01", "ofs.n2", ""}}};
  writeDefinition("GS", definitionFile({{"ins", {changed}}}));
  qofNamedGroup third("SC-88");
  convert("GS", formZero(), third);
  EXPECT_EQ(valueOf(third.settings, "ins", "01"), 1 + 8192);
  EXPECT_EQ(valueOf(third.settings, "ins", "04"), -12);
}

// What leaves the converted values exactly as they are without any
// definition: a module of another name, a file the reader refuses or that
// ends early (its groups already read), no "ins" group, no type value, no
// type of the stored numbers.
TEST_F(EffectOffsetsTest, WithoutADefinitionGroupTypeValueOrTypeNothingChanges) {
  const Type everyKey{1, 0, {{"01", "ofs.n", ""}, {"04", "ofs.n", ""}, {"20", "ofs.n", ""}}};
  // Read as type 0 when no type value were taken for missing.
  const Type zero{0, 0, {{"01", "ofs.n", ""}, {"04", "ofs.n", ""}, {"20", "ofs.n", ""}}};
  std::string good = definitionFile({{"ins", {everyKey, zero}}});
  std::string badMagic = good;
  badMagic[0] = 'X';
  struct Case {
    const char* what;
    const char* file;  // the module whose definition is written; none: no file
    std::string bytes;
    const char* module;
    std::string data;
  };
  const Case cases[] = {
      {"no file of the module's name", "GS", good, "Roland SC-D70", formZero()},
      {"no file at all", nullptr, "", "GS", formZero()},
      {"a file of another format", "GS", badMagic, "GS", formZero()},
      {"a file that ends after its groups", "GS", definitionFile({{"ins", {everyKey, zero}}}, true), "GS", formZero()},
      {"no ins group", "GS", definitionFile({{"cho", {everyKey}}, {"INS", {everyKey}}}), "GS", formZero()},
      {"no type of the stored numbers", "GS", good, "GS", formOne(2, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& f : written) DeleteFileA(f.c_str());
    qofNamedGroup plain("plain");
    std::vector<std::string> expected = convert("no such module", c.data, plain);
    if (c.file) writeDefinition(c.file, c.bytes);
    qofNamedGroup setup("SC-88");
    EXPECT_EQ(convert(c.module, c.data, setup), expected);
  }

  // No type value: setup data of no known form adds nothing, so a value
  // already held keeps its number.
  writeDefinition("GS", good);
  qofNamedGroup setup("SC-88");
  setup.settings.add("ins", "01", 7);
  convert("GS", std::string(1, '\x02'), setup);
  EXPECT_EQ(valueLines(setup.settings), std::vector<std::string>{"ins 01 7"});
}

// Through the store: a GS binding's setup data, converted while its rack
// slot is written, carries the offsets into the module setup written out.
TEST_F(EffectOffsetsTest, ARackSlotsModuleSetupCarriesTheOffsets) {
  writeDefinition("GS", definitionFile({{"ins", {{1, 0, {{"04", "ofs.n", ""}, {"01", "ofs.n", "ofs.n"}}}}}}));
  qofDataRec199* port = new qofDataRec199();
  port->number = 1;
  port->deviceName = "SC-88";
  object.store.list(qofDataRec199::kKind)->append(port);
  qofDataRec159* binding = new qofDataRec159();
  binding->number = 5;
  binding->portNumber = 1;
  binding->moduleName = "GS";
  object.store.list(qofDataRec159::kKind)->append(binding);
  qofDataRec174* block = new qofDataRec174();
  block->number = 5;
  fillMem(block->data, formOne(1, 0));
  object.store.list(qofDataRec174::kKind)->append(block);

  qoByteBuffer out;
  ASSERT_EQ(object.writeSoundRack(out), 0);
  ASSERT_EQ(object.moduleSetups.count(), 1);
  const qofValueArrayList& values = object.moduleSetups.at(0)->settings;
  EXPECT_EQ(valueOf(values, "ins", "type"), 128);
  EXPECT_EQ(valueOf(values, "ins", "01"), 10 + 128);
  EXPECT_EQ(values.find("ins", "04"), nullptr);  // form 1 stored none
  // The written setup holds the centred number: "01" as a u32 after its
  // group, key and count of one.
  std::string written((const char*)out.data, out.size);
  std::string entry = std::string("\x03ins\x02" "01\x01\x00", 9) + std::string("\x8A\x00\x00\x00", 4);
  EXPECT_NE(written.find(entry), std::string::npos);
}

}  // namespace effectOffsetsTest
