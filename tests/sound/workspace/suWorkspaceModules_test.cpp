// The rack's module state in the workspace block: settings saved before
// the modules are written, modules read back onto their definitions with
// their labels and the current label, the "MIDI" fallback; and the module
// settings store through the group-list codec.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../rack/suTestModuleFolder.h"
#include "midiChannelState.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "midiModuleState.h"
#include "midiParamRecordList.h"
#include "midiPortState.h"
#include "muiMain.h"
#include "muiModuleSettingsStore.h"
#include "muiSlotMidi.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoMessageBox.h"
#include "suRack.h"
#include "suWorkspaceReader.h"
#include "suWorkspaceWriter.h"
#include "suWsGroupReader.h"
#include "suWsGroupWriter.h"
#include "suWsTestBlock.h"
#include "suWsTestBytes.h"

namespace suWorkspaceModulesTest {

using Bytes = suWsTestBytes;


std::vector<std::string> labelsOf(const suRack& rack) {
  std::vector<std::string> out;
  for (int i = 0; i < rack.moduleCount(); ++i) {
    const muiSlotMidi* slot = rack.moduleSlotAt(i);
    out.push_back(std::string(slot->labelText().text()) + (slot->label.autoLabel ? " (auto)" : ""));
  }
  return out;
}

// Every box shown, and the host's notices of added slots.
std::vector<std::string> g_boxTexts;
int recordModulesBox(HWND__*, const char* text, const char*, unsigned) {
  g_boxTexts.push_back(text);
  return IDOK;
}
struct Boxes {
  qoMessageBoxFn before;
  Boxes() {
    EXPECT_TRUE(qoMessageBox::open("qomva"));
    before = qoMessageBoxInstall(recordModulesBox);
    g_boxTexts.clear();
  }
  ~Boxes() {
    qoMessageBoxInstall(before);
    qoMessageBox::close();
  }
};
class AddedHost : public muiMain {
public:
  AddedHost() { m_before = muiMain::install(this); }
  ~AddedHost() override { muiMain::install(m_before); }
  bool onModuleSlotAdded(muiSlotMidi* slot) override {
    added.push_back(slot->labelText().text());
    return true;
  }
  std::vector<std::string> added;

private:
  muiMain* m_before;
};

// A module folder with a two-port "SC", a one-port "XG" and the general
// module whose short name is "MIDI".
struct Folder {
  RackModuleFolder folder;
  Folder() {
    folder.write("sc", "SC-88", "SC", 2);
    folder.write("xg", "MU-80", "XG", 1);
    folder.write("gm", "MS-GS", "MIDI", 1);
  }
};

// The writer has every module save its settings into the store first, by
// short name, and the block carries the store after the module list: a
// record added or dropped changes the bytes, and reading them back gives
// the store again.
TEST(suWorkspaceModules, WritingSavesEveryModulesSettingsIntoTheStoreItCarries) {
  Folder f;
  suRack rack;
  ASSERT_TRUE(rack.reloadDefinitions());
  muiSlotMidi* sc = rack.addModule(qoStr("SC-88"));
  muiSlotMidi* xg = rack.addModule(qoStr("XG"));
  sc->module->portAt(1)->portName = "Port B";
  xg->module->portAt(0)->portName = "Port X";
  const std::string first = written(rack);
  ASSERT_EQ(rack.moduleSettings.count(), 2);
  EXPECT_EQ(rack.moduleSettings.find("SC")->ports.get(1)->portName, qoStr("Port B"));
  EXPECT_EQ(rack.moduleSettings.find("XG")->ports.get(0)->portName, qoStr("Port X"));
  rack.moduleSettings.add("Other")->addPort(0)->portName = "Elsewhere";
  const std::string withOther = written(rack);
  EXPECT_NE(withOther, first);
  EXPECT_NE(withOther.find("Elsewhere"), std::string::npos);

  suRack again;
  ASSERT_TRUE(again.reloadDefinitions());
  ASSERT_EQ(readInto(withOther, again), 0);
  ASSERT_EQ(again.moduleSettings.count(), 3);
  EXPECT_EQ(again.moduleSettings.find("Other")->ports.get(0)->portName, qoStr("Elsewhere"));
  EXPECT_EQ(again.moduleSettings.find("SC")->ports.get(1)->portName, qoStr("Port B"));
  EXPECT_EQ(written(again), withOther);
}

// Read back onto the module folder: each module of its definition, in
// order, with its stored label and flag, appended with the host told; the
// slot labelled as the current one before the read is current again; the
// store is the one the block carries.
TEST(suWorkspaceModules, ModulesLabelsAndCurrentLabelReadBack) {
  Folder f;
  suRack source;
  ASSERT_TRUE(source.reloadDefinitions());
  muiSlotMidi* typed = source.addModule(qoStr("SC-88"));
  typed->label.text = "Left";
  typed->label.autoLabel = 0;
  source.addModule(qoStr("SC-88"));
  source.addModule(qoStr("MU-80"));
  source.addModule(qoStr("SC-88"));
  ASSERT_EQ(labelsOf(source),
            (std::vector<std::string>{"Left", "SC (auto)", "XG (auto)", "SC '2 (auto)"}));
  const std::string bytes = written(source);

  const struct {
    const char* current;  // the current label before the read
    const char* after;
  } cases[] = {{"XG", "XG"}, {"SC '2", "SC '2"}, {"Gone", ""}, {"", ""}};
  for (const auto& c : cases) {
    suRack rack;
    ASSERT_TRUE(rack.reloadDefinitions());
    muiSlotMidi* before = rack.addModule(new muiSlotMidi(1, c.current));
    if (c.current[0]) rack.setCurrentModuleSlot(before);
    rack.moduleSettings.add("SC");
    AddedHost host;
    ASSERT_EQ(readInto(bytes, rack), 0) << c.current;
    EXPECT_EQ(labelsOf(rack), labelsOf(source)) << c.current;
    EXPECT_EQ(host.added.size(), 4u) << c.current;
    EXPECT_EQ(rack.moduleSlotAt(2)->moduleName(), qoStr("MU-80")) << c.current;
    EXPECT_EQ(rack.moduleSlotAt(3)->portCount(), 2) << c.current;
    EXPECT_EQ(rack.currentModuleLabel, qoStr(c.after)) << c.current;
    EXPECT_EQ(rack.currentModuleSlot, rack.findModuleSlot(c.after)) << c.current;
    EXPECT_EQ(rack.moduleSettings.count(), 2) << c.current;  // SC and XG, as written
    EXPECT_EQ(rack.moduleSettings.find("SC '2"), nullptr) << c.current;
    EXPECT_EQ(written(rack), bytes) << c.current;
  }
}

// A stored definition the folder lacks: the same text as a short name,
// else the missing definition is reported and the module of short name
// "MIDI" stands in.
TEST(suWorkspaceModules, AMissingDefinitionFallsBackToMidi) {
  const struct {
    const char* stored;
    const char* found;
    std::vector<std::string> boxes;
  } cases[] = {
      {"SC-88", "SC-88", {}},
      {"XG", "MU-80", {}},
      {"MIDI", "MS-GS", {}},
      {"SC-55", "MS-GS", {"音源定義「 SC-55 」が見つかりません。"}},
  };
  Folder f;
  for (const auto& c : cases) {
    std::string one = Bytes()
                          .u8(3)
                          .u8(0)
                          .u8(0)
                          .u16(1)
                          .u8(0)
                          .text(c.stored)
                          .u8(0)
                          .text("Right")
                          .u8(0)
                          .u8(0)
                          .u16(0)  // group list
                          .u8(0)
                          .text("env")
                          .u8(0)  // no workstation
                          .s;
    suRack rack;
    ASSERT_TRUE(rack.reloadDefinitions());
    Boxes boxes;
    ASSERT_EQ(readInto(one, rack), 0) << c.stored;
    ASSERT_EQ(rack.moduleCount(), 1) << c.stored;
    EXPECT_EQ(rack.moduleSlotAt(0)->moduleName(), qoStr(c.found)) << c.stored;
    EXPECT_EQ(rack.moduleSlotAt(0)->labelText(), qoStr("Right")) << c.stored;
    EXPECT_EQ(g_boxTexts, c.boxes) << c.stored;
  }
}

// Without a "MIDI" definition the read ends with 10007; when its file does
// not read, with 10008.
TEST(suWorkspaceModules, WithoutAUsableMidiDefinitionTheReadEnds) {
  std::string missing =
      Bytes().u8(3).u8(0).u8(0).u16(1).u8(0).text("SC-55").u8(0).text("R").u8(0).u8(0).u16(0).u8(0).text("e").u8(0).s;
  {
    RackModuleFolder withoutMidi;
    withoutMidi.write("sc", "SC-88", "SC", 2);
    suRack rack;
    ASSERT_TRUE(rack.reloadDefinitions());
    Boxes boxes;
    EXPECT_EQ(readInto(missing, rack), 10007);
    EXPECT_EQ(rack.moduleCount(), 0);  // had none, and has none
    EXPECT_EQ(g_boxTexts.size(), 1u);
  }
  {
    RackModuleFolder brokenMidi;
    std::string path = brokenMidi.write("gm", "MS-GS", "MIDI", 1);
    suRack rack;
    ASSERT_TRUE(rack.reloadDefinitions());
    FILE* file = fopen(path.c_str(), "r+b");
    ASSERT_NE(file, nullptr);
    fputs("XXXX", file);
    fclose(file);
    Boxes boxes;
    EXPECT_EQ(readInto(missing, rack), 10008);
    EXPECT_EQ(rack.moduleCount(), 0);
    ASSERT_EQ(g_boxTexts.size(), 2u);  // the missing definition, then the read failure
    EXPECT_EQ(g_boxTexts[1].rfind("ファイルの読み込みに失敗しました。(ERR:20005)", 0), 0u);
  }
}

// A record with a port (index 1, its output's name) whose channel 3 is a
// drum channel with extended effects and one parameter array, and a
// module-wide array.
void fillRecord(midiModuleState& record) {
  midiPortState* port = record.addPort(1);
  port->portName = "Fake MIDI 2";
  midiChannelState* channel = port->addChannel(3);
  channel->mode = 2;
  channel->extendFx = 1;
  midiParamRecord* values = channel->params.addNew();
  values->groupName = "part";
  values->entryName = "level";
  values->allocValues(2);
  values->values[0] = 100;
  values->values[1] = -5;
  midiParamRecord* wide = record.params.addNew();
  wide->groupName = "system";
  wide->entryName = "reverb";
  wide->allocValues(1);
  wide->values[0] = 70000;
}

std::string writeStore(const muiModuleSettingsStore& store, int expected = 0) {
  qoByteBuffer out;
  EXPECT_EQ(suWsGroupWriter().writeSettingsStore(out, store), expected);
  return std::string((const char*)out.data, out.size);
}

int readStore(const std::string& bytes, muiModuleSettingsStore& store) {
  qoMemReader in(bytes.data(), (int)bytes.size());
  return suWsGroupReader().readSettingsStore(in, store);
}

// The store as a group list: a group per record, an entry per port, a slot
// per channel, value lists for the parameter arrays; read back it replaces
// the store's records and writes the same bytes again.
TEST(suWorkspaceModules, TheStoreTravelsAsAGroupList) {
  muiModuleSettingsStore store;
  fillRecord(*store.add("SC"));
  store.add("XG");
  const std::string bytes = writeStore(store);
  const std::string valueList = Bytes().u8(0).text("part").text("level").u16(2).i32(100).i32(-5).s;
  const std::string expected = Bytes()
                                   .u8(0).u16(2)                         // two groups
                                   .u8(0).text("SC")                     // group "SC"
                                   .u8(0).u8(1)                          // one entry
                                   .u8(0).u8(1).text("Fake MIDI 2")      // port 1
                                   .u8(0).u8(1)                          // one slot
                                   .u8(0).u8(3).u8(2).u8(1)              // channel 3, drum, extended
                                   .u8(0).u8(1).raw(valueList)           // its array
                                   .u8(0).u8(1)                          // the module's arrays
                                   .u8(0).text("system").text("reverb").u16(1).i32(70000)
                                   .u8(0).text("XG").u8(0).u8(0).u8(0).u8(0)
                                   .s;
  EXPECT_EQ(bytes, expected);

  muiModuleSettingsStore read;
  read.add("stale");
  ASSERT_EQ(readStore(bytes, read), 0);
  ASSERT_EQ(read.count(), 2);
  EXPECT_EQ(read.find("stale"), nullptr);
  const midiModuleState* sc = read.find("SC");
  ASSERT_NE(sc, nullptr);
  ASSERT_EQ(sc->ports.count(), 1);
  EXPECT_EQ(sc->ports.get(0)->portIndex, 1);
  EXPECT_EQ(sc->ports.get(0)->portName, qoStr("Fake MIDI 2"));
  const midiChannelState* channel = sc->ports.get(0)->channels.get(0);
  EXPECT_EQ(channel->channel, 3);
  EXPECT_EQ(channel->mode, 2);
  EXPECT_EQ(channel->extendFx, 1);
  ASSERT_EQ(channel->params.count(), 1);
  EXPECT_EQ(channel->params.at(0)->entryName, qoStr("level"));
  EXPECT_EQ(channel->params.at(0)->values[1], -5);
  EXPECT_EQ(sc->params.at(0)->values[0], 70000);
  EXPECT_EQ(writeStore(read), bytes);

  // An empty store is an empty list.
  muiModuleSettingsStore empty;
  EXPECT_EQ(writeStore(empty), Bytes().u8(0).u16(0).s);
}

// A list cut anywhere is refused and leaves the store as it was; a level
// of more than 255 items is refused when writing.
TEST(suWorkspaceModules, ADamagedStoreListChangesNothing) {
  muiModuleSettingsStore store;
  fillRecord(*store.add("SC"));
  const std::string bytes = writeStore(store);
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    muiModuleSettingsStore read;
    read.add("kept");
    EXPECT_EQ(readStore(bytes.substr(0, cut), read), 43) << cut;
    ASSERT_EQ(read.count(), 1) << cut;
    EXPECT_NE(read.find("kept"), nullptr) << cut;
  }
  muiModuleSettingsStore crowded;
  midiModuleState* record = crowded.add("SC");
  for (int i = 0; i < 256; ++i) record->addPort(i);
  writeStore(crowded, 30006);
}

}  // namespace suWorkspaceModulesTest
