#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "mdefDef.h"
#include "mdefInfo.h"
#include "mdefMidiEdit.h"
#include "mdefKey.h"
#include "mdefProgram.h"
#include "midiModule.h"
#include "qoMessageBox.h"
#include "suModuleFolder.h"
#include "suRack.h"
#include "muiSlotMidi.h"
#include "suTestModuleFolder.h"

namespace {

std::vector<std::string> g_boxes;

int recordBox(HWND__*, const char* text, const char*, unsigned) {
  g_boxes.push_back(text);
  return IDOK;
}

}  // namespace

TEST(suRackFindModule, SlotsFirstThenDefinitionNamesThenShortNames) {
  RackModuleFolder modules;
  modules.write("first", "Alpha", "GS", 1);
  modules.write("second", "GS", "Beta", 2);
  suRack rack;
  ASSERT_TRUE(rack.reloadDefinitions());
  ASSERT_EQ(rack.definitions.count(), 2);

  // A definition name wins over another definition's short name.
  muiSlotMidi* gs = rack.findModule("GS");
  ASSERT_NE(gs, nullptr);
  EXPECT_EQ(gs->moduleDefinition().info.name, "GS");
  EXPECT_EQ(gs->portCount(), 2);
  EXPECT_EQ(gs->sourceKind, 1);
  EXPECT_EQ(gs->label.text, "Beta");  // named by its short name, as a slot would be
  // The loaded module answers again, by name or short name; it is no slot.
  EXPECT_EQ(rack.findModule("Beta"), gs);
  EXPECT_EQ(rack.findModule("GS"), gs);
  EXPECT_EQ(rack.findDefinition("Beta"), &gs->moduleDefinition());
  EXPECT_EQ(rack.moduleCount(), 0);
  EXPECT_FALSE(rack.hasMidiModule("GS"));

  muiSlotMidi* alpha = rack.findModule("Alpha");
  ASSERT_NE(alpha, nullptr);
  EXPECT_NE(alpha, gs);
  EXPECT_EQ(alpha->portCount(), 1);
  EXPECT_EQ(rack.loadedModules.count(), 2);

  // A slot labelled so comes before any definition.
  muiSlotMidi* slot = rack.addModule(new muiSlotMidi(1, "GS"));
  EXPECT_EQ(rack.findModule("GS"), slot);
  EXPECT_EQ(rack.findModuleSlot("GS"), slot);
  EXPECT_EQ(rack.findModuleSlot("Alpha"), nullptr);

  for (const char* unknown : {"", "gs", "XG", "NewMIDI"}) {
    EXPECT_EQ(rack.findModule(unknown), nullptr) << unknown;
    EXPECT_EQ(rack.findDefinition(unknown), nullptr) << unknown;
  }
}

TEST(suRackFindModule, LoadingGivesTheCallerANewModuleOrShowsTheReadFailure) {
  RackModuleFolder modules;
  modules.write("ok", "Module", "Short", 3);
  std::string broken = modules.write("broken", "Broken", "Cut", 1);
  suRack rack;
  rack.reloadDefinitions();
  // Cut after the listing, as a damaged file would be.
  HANDLE file = CreateFileA(broken.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  SetFilePointer(file, 60, nullptr, FILE_BEGIN);
  SetEndOfFile(file);
  CloseHandle(file);

  muiSlotMidi* a = rack.loadModule("Module");
  muiSlotMidi* b = rack.loadModuleByShortName("Short");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(b->portCount(), 3);
  // Each with its driver set up from the definition: named by the short
  // name, one binding per port, none of them bound to a device.
  for (muiSlotMidi* loaded : {a, b}) {
    ASSERT_NE(loaded->module, nullptr);
    EXPECT_EQ(loaded->moduleShortName(), "Short");
    EXPECT_EQ(loaded->module->portCount(), 3);
    EXPECT_EQ(loaded->module->definition.info.name, "Module");
    for (int port = 0; port < 3; ++port) EXPECT_EQ(loaded->outputPortName(port), "");
  }
  EXPECT_NE(a->module, b->module);
  EXPECT_EQ(rack.loadedModules.count(), 0);
  delete a;
  delete b;
  EXPECT_EQ(rack.loadModule("Short"), nullptr);  // a short name is no name
  EXPECT_EQ(rack.loadModuleByShortName("Module"), nullptr);
  EXPECT_EQ(rack.loadModule(""), nullptr);

  ASSERT_TRUE(qoMessageBox::open("qomva"));
  qoMessageBoxFn before = qoMessageBoxInstall(recordBox);
  g_boxes.clear();
  EXPECT_EQ(rack.findModule("Broken"), nullptr);
  qoMessageBoxInstall(before);
  qoMessageBox::close();
  ASSERT_GE(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "ファイルの読み込みに失敗しました。(ERR:20002)\n\n" + broken);
  EXPECT_EQ(rack.loadedModules.count(), 0);
}

TEST(suRackFindModule, WithoutAModuleFolderNoDefinitionIsKnown) {
  suRack rack;
  ASSERT_EQ(suModuleFolder::instance(), nullptr);
  EXPECT_TRUE(rack.reloadDefinitions());
  EXPECT_EQ(rack.definitions.count(), 0);
  EXPECT_EQ(rack.findModule("MS-GS"), nullptr);
}

// The factory definitions the build generates into the staged install
// tree's module folder, as a first start copies them.
TEST(suRackFindModule, TheStagedFactoryDefinitions) {
  const char* stage = getenv("QO_STAGE_DIR");
  if (!stage) GTEST_SKIP() << "no staged install tree";
  suModuleFolder folder;
  folder.setBaseFolder((std::string(stage) + "\\system").c_str());
  suModuleFolder::install(&folder);
  suRack rack;
  rack.reloadDefinitions();
  ASSERT_EQ(rack.definitions.count(), 2) << folder.folder.text();

  muiSlotMidi* msgs = rack.findModule("MS-GS");
  ASSERT_NE(msgs, nullptr);
  EXPECT_EQ(msgs->portCount(), 1);
  EXPECT_EQ(msgs->moduleDefinition().info.name, "MS-GS");

  mdefInfo* gsRecord = rack.definitions.findByName("GS");
  ASSERT_NE(gsRecord, nullptr);
  EXPECT_EQ(rack.definitions.findByLabel("GS"), gsRecord);
  EXPECT_EQ(gsRecord->fileTitle, "GS");
  muiSlotMidi* gs = rack.findModule("GS");
  ASSERT_NE(gs, nullptr);
  EXPECT_EQ(gs->moduleDefinition().info.name, "GS");
  EXPECT_NE(gs, msgs);

  EXPECT_EQ(rack.definitions.findByName("MIDI"), nullptr);
  EXPECT_EQ(rack.findModule("MIDI"), msgs);  // by its short name
  muiSlotMidi* midi = rack.loadModuleByShortName("MIDI");
  ASSERT_NE(midi, nullptr);
  EXPECT_EQ(midi->moduleDefinition().info.name, "MS-GS");
  delete midi;
  EXPECT_EQ(rack.findModule("XG"), nullptr);

  // The General MIDI programs 0..127 and the drum set with keys 27..88.
  for (muiSlotMidi* module : {msgs, gs}) {
    const mdefDef& d = module->moduleDefinition();
    ASSERT_EQ(d.instrumentCount(), 129);
    EXPECT_EQ(d.instrument(0)->program, 0);
    EXPECT_EQ(d.instrument(0)->name, "Grand Piano");
    EXPECT_EQ(d.instrument(127)->program, 127);
    EXPECT_EQ(d.instrument(127)->name, "Gunshot");
    mdefProgram* drums = d.instrument(128);
    EXPECT_EQ(drums->kind, 2);
    EXPECT_EQ(drums->program, 0);
    ASSERT_EQ(drums->keys.count(), 62);
    EXPECT_EQ(drums->keys.get(0)->note, 27);
    EXPECT_EQ(drums->keys.get(0)->name, "High Q");
    EXPECT_EQ(drums->keys.get(61)->note, 88);
  }
}

// A definition loads from the file the set listed it from: one in a
// sub-folder, and one whose file title a file of another definition in the
// module folder shares. Removing a record leaves the others their files.
TEST(suRackFindModule, ADefinitionLoadsFromTheFileItWasListedFrom) {
  RackModuleFolder modules;
  modules.subFolder("vendor");
  modules.subFolder("other");
  modules.write("vendor\\deep", "Deep", "D", 3);
  modules.write("same", "Top", "T", 1);
  modules.write("other\\same", "Below", "B", 2);
  suRack rack;
  ASSERT_TRUE(rack.reloadDefinitions());
  ASSERT_EQ(rack.definitions.count(), 3);
  EXPECT_EQ(rack.definitions.findByName("Below")->fileTitle, "same");

  ASSERT_TRUE(qoMessageBox::open("qomva"));
  qoMessageBoxFn before = qoMessageBoxInstall(recordBox);
  g_boxes.clear();
  const struct {
    const char* name;
    int ports;
  } cases[] = {{"Deep", 3}, {"Top", 1}, {"Below", 2}};
  for (const auto& c : cases) {
    muiSlotMidi* module = rack.loadModule(c.name);
    ASSERT_NE(module, nullptr) << c.name;
    EXPECT_EQ(module->moduleDefinition().info.name, c.name);
    EXPECT_EQ(module->portCount(), c.ports) << c.name;
    delete module;
  }
  ASSERT_TRUE(rack.definitions.removeAt(rack.definitions.indexOf(rack.definitions.findByName("Top"))));
  for (const char* name : {"Below", "Deep"}) {
    muiSlotMidi* module = rack.findModule(name);
    ASSERT_NE(module, nullptr) << name;
    EXPECT_EQ(module->moduleDefinition().info.name, name);
  }
  EXPECT_EQ(rack.findModule("D"), rack.findModule("Deep"));
  qoMessageBoxInstall(before);
  qoMessageBox::close();
  EXPECT_TRUE(g_boxes.empty()) << g_boxes[0];
}
