/*
 * Reads small 6.0 scores that hold a MIDI port section and checks how the ports are tied to the
 * module definitions registered for the test. A test registers its definitions first, because the
 * binding is done within the read, then calls readScore60 and looks at the store: the instance
 * name and module port of a port, and the module, binding, device and effect records in lists 199,
 * 159, 160 and 174. A name without a definition does not fail the read; it shows a message box,
 * which the tests capture and compare. One test also runs a 7.0 read, to show that its box gets
 * the same owner and style.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qof0600.h"
#include "qof0600TestFile.h"
#include "qof0700TestFile.h"
#include "qofData.h"
#include "qofDataRec159.h"
#include "qofDataRec160.h"
#include "qofDataRec174.h"
#include "qofDataRec199.h"
#include "qofImportTestEnv.h"
#include "qofMidiPortRec.h"
#include "qofShippedModules.h"
#include "qofSystemEffectParams.h"
#include "qoWin.h"

// Format 6.0: binding the MIDI ports to the rack's module definitions.

namespace text60BindTest {

// Writes one output line per pair, in the order given, so a test can hand over unsorted ports. The
// pair {1, "Two"} gives the fields port.midi, midi.out, 1, 1 and Two.
std::string portSection(const std::vector<std::pair<int, const char*>>& ports) {
  std::string lines = tabLine({"port.midi.60"}) + "{\n";
  for (const auto& p : ports) {
    std::string number = std::to_string(p.first);
    lines += tabLine({"port.midi", "midi.out", number.c_str(), "1", p.second});
  }
  return lines + "}\n";
}

// The index is the position after the read has sorted the ports, neither the port number nor the
// place in the file. The cast is unchecked, so only the MIDI port list may be read this way.
qofMidiPortRec* port(qofData& store, int i) {
  return static_cast<qofMidiPortRec*>(store.lists[qofData::kMidiPortList].at(i));
}

// What one port should hold after the read. An empty instance means the port was left unbound;
// modulePort counts from 0 within the instance and starts again with the next one.
struct Binding {
  const char* instance;
  int modulePort;
};

struct BindCase {
  const char* what;
  std::vector<std::pair<int, const char*>> ports;
  std::vector<Binding> bound;           // per port, in port order
  // One name per definition found, in order of first use. A second instance of a module adds no
  // record, so ports A, B, A give just A and B.
  std::vector<const char*> modules;     // module records' names
  std::vector<const char*> missing;     // names told to the user, in order
};

// Ports that name the same module fill an instance up to the definition's port count and then open
// the next one, whose name gets a number. With three ports on the two-port "Two", ports 1 and 2
// take "Two" at 0 and 1, and port 3 takes "Two '2" at 0.
TEST(qof0600Bind, PortsOfModules) {
  const BindCase cases[] = {
      {"two ports of a module of two ports share its first instance",
       {{1, "Two"}, {2, "Two"}}, {{"Two", 0}, {"Two", 1}}, {"Two"}, {}},
      {"with one port per instance the second port names instance 2",
       {{1, "One"}, {2, "One"}}, {{"One", 0}, {"One '2", 0}}, {"One"}, {}},
      {"three ports of a two-port module", {{1, "Two"}, {2, "Two"}, {3, "Two"}},
       {{"Two", 0}, {"Two", 1}, {"Two '2", 0}}, {"Two"}, {}},
      {"modules A, B, A: one record per module", {{1, "A"}, {2, "B"}, {3, "A"}},
       {{"A", 0}, {"B", 0}, {"A '2", 0}}, {"A", "B"}, {}},
      {"a missing definition is told once; the found one is recorded",
       {{1, "Lost"}, {2, "A"}, {3, "Lost"}}, {{"", 0}, {"A", 0}, {"", 0}}, {"A"}, {"Lost"}},
      {"two missing names, two boxes", {{1, "Lost"}, {2, "Gone"}, {3, "Lost"}},
       {{"", 0}, {"", 0}, {"", 0}}, {}, {"Lost", "Gone"}},
      {"a definition is found by its name when no short name matches",
       {{1, "Display A"}}, {{"A", 0}}, {"A"}, {}},
      {"ports sorted before binding", {{3, "One"}, {1, "One"}}, {{"One", 0}, {"One '2", 0}}, {"One"}, {}},
      {"a definition of no ports is recorded and binds no port", {{1, "Zero"}, {2, "Zero"}}, {{"", 0}, {"", 0}},
       {"Zero"}, {}},
  };
  for (const BindCase& c : cases) {
    SCOPED_TRACE(c.what);
    ImportMessages messages;
    // The same five definitions are registered anew for each case, and before the read that looks
    // them up. "Lost" and "Gone" are left out on purpose, so that they count as missing.
    TestModuleDefinitions definitions;
    definitions.add("Two", "Display Two", 2);
    definitions.add("One", "Display One", 1);
    definitions.add("A", "Display A", 1);
    definitions.add("B", "Display B", 1);
    // With no ports to give, this definition is found, and so brings no box, yet it leaves the
    // instance name empty.
    definitions.add("Zero", "Display Zero", 0);
    qofData store;
    qof0600 reader;
    // The read must succeed in the cases with missing definitions too; a name that is not found
    // costs the port its binding, not the file.
    ASSERT_TRUE(readScore60(reader, store, score60(portSection(c.ports))));
    ASSERT_EQ(store.lists[qofData::kMidiPortList].count(), (int)c.bound.size());
    for (size_t i = 0; i < c.bound.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_STREQ(port(store, (int)i)->instanceName.text(), c.bound[i].instance);
      EXPECT_EQ(port(store, (int)i)->modulePort, c.bound[i].modulePort);
    }
    // Lists 199 and 159 run side by side: record i of both belongs to the same module, which is
    // why one index serves for the two.
    ASSERT_EQ(store.list(199)->count(), (int)c.modules.size());
    ASSERT_EQ(store.list(159)->count(), (int)c.modules.size());
    for (size_t i = 0; i < c.modules.size(); ++i) {
      const qofDataRec199* module = static_cast<qofDataRec199*>(store.list(199)->at((int)i));
      const qofDataRec159* binding = static_cast<qofDataRec159*>(store.list(159)->at((int)i));
      EXPECT_EQ(module->number, (int)i);
      EXPECT_STREQ(module->deviceName.text(), c.modules[i]);
      EXPECT_EQ(binding->number, (int)i);
      EXPECT_EQ(binding->portNumber, (int)i);
      // The module record keeps the short name and the binding record the long one. A port written
      // as "Display A" therefore still gives the device name "A" and the module name "Display A".
      EXPECT_EQ(std::string(binding->moduleName.text()), std::string("Display ") + c.modules[i]);
    }
    // Only the icon bits are compared here; the topmost bit is checked in
    // TheBoxBelongsToTheGivenWindow.
    for (const CapturedBox& b : capturedBoxes()) EXPECT_EQ(b.style & MB_ICONMASK, (unsigned)MB_ICONINFORMATION);
    std::vector<std::string> shown = messages.take();
    // Equal counts prove that a name is told once: ports Lost, Gone, Lost must give two boxes, not
    // three.
    ASSERT_EQ(shown.size(), c.missing.size());
    for (size_t i = 0; i < c.missing.size(); ++i) {
      EXPECT_EQ(shown[i], std::string("音源定義「 ") + c.missing[i] + " 」が見つかりません。手動で音源環境を設定してください。");
    }
  }
}

// The device record goes with the first module name only, and only when
// that name has a definition.
TEST(qof0600Bind, TheMapperDeviceGoesWithTheFirstModule) {
  ImportMessages messages;
  TestModuleDefinitions definitions;
  definitions.add("A", "Display A", 1);
  definitions.add("B", "Display B", 1);
  {
    qofData store;
    qof0600 reader;
    // Three ports on two modules still give a single device record, numbered 0 and pointing at
    // binding 0, the one of "A".
    ASSERT_TRUE(readScore60(reader, store, score60(portSection({{1, "A"}, {2, "B"}, {3, "A"}}))));
    ASSERT_EQ(store.list(160)->count(), 1);
    const qofDataRec160* device = static_cast<qofDataRec160*>(store.list(160)->at(0));
    EXPECT_EQ(device->number, 0);
    EXPECT_EQ(device->bindingNumber, 0);
    EXPECT_EQ(device->code, 0);
    EXPECT_STREQ(device->deviceName.text(), "MIDI MAPPER");
  }
  {
    qofData store;
    qof0600 reader;
    // "Lost" comes first and has no definition, so no device record is made. "B" does not step
    // into its place, although it gets its module record as usual.
    ASSERT_TRUE(readScore60(reader, store, score60(portSection({{1, "Lost"}, {2, "B"}}))));
    EXPECT_EQ(store.list(160)->count(), 0);
    EXPECT_EQ(store.list(199)->count(), 1);
  }
  // Counts the boxes of both reads together: the first has none, the second one for "Lost".
  EXPECT_EQ(messages.take().size(), 1u);
}

// The box of a missing definition belongs to the window the read was
// given (a real window on the test display), in a 6.0 read and in a 7.0
// read alike; it is a topmost information box.
TEST(qof0600Bind, TheBoxBelongsToTheGivenWindow) {
  ImportMessages messages;
  TestModuleDefinitions definitions;
  // The window is created without WS_VISIBLE, so it stays hidden; the test needs only its handle.
  HWND window = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  qoWin owner;
  owner.hwnd = window;
  {
    qofData store;
    qof0600 reader;
    // Two ports with the same missing name, so this read adds one box and the three reads together
    // add three.
    EXPECT_TRUE(readScore60(reader, store, score60(portSection({{1, "Lost"}, {2, "Lost"}})), &owner));
  }
  {
    qofData store;
    qof0700 reader;
    EXPECT_TRUE(readScore70(reader, store, score70(table70("midi.port", row70({"1", "Gone", ""}))), &owner));
  }
  {
    qofData store;
    qof0600 reader;
    // No owner is passed here, so the box is expected to have a null owner.
    EXPECT_TRUE(readScore60(reader, store, score60(portSection({{1, "Ownerless"}}))));
  }
  // The boxes are copied first, so that the window can be destroyed before the assertions. A
  // failing ASSERT returns from the test at once and would otherwise leave the window behind.
  const std::vector<CapturedBox> boxes = capturedBoxes();
  // Cleared before the window goes, so that owner never holds the handle of a destroyed window.
  owner.hwnd = nullptr;
  DestroyWindow(window);
  ASSERT_EQ(boxes.size(), 3u);
  const HWND owners[3] = {window, window, nullptr};
  const char* const names[3] = {"Lost", "Gone", "Ownerless"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(boxes[i].owner, owners[i]);
    EXPECT_EQ(boxes[i].style & (MB_TOPMOST | MB_ICONMASK), (unsigned)(MB_TOPMOST | MB_ICONINFORMATION));
    EXPECT_NE(boxes[i].text.find(names[i]), std::string::npos);
  }
}

TEST(qof0600Bind, ModuleRecordTakesTheDefinitionsSettings) {
  TestModuleDefinitions definitions;
  // The pointer returned by add leads to the registered definition, so the settings written
  // through it are in place when the read looks the definition up.
  mdefInfo* info = definitions.add("SC", "Display SC", 1);
  info->memo = "memo text";
  info->noteOffMode = 2;
  info->numberA = 17;
  info->drumOnEveryPort = 1;
  info->useBank = 0;
  info->useProgramPage = 1;
  qofData store;
  qof0600 reader;
  ASSERT_TRUE(readScore60(reader, store, score60(portSection({{0, "SC"}}))));
  ASSERT_EQ(store.list(199)->count(), 1);
  const qofDataRec199* module = static_cast<qofDataRec199*>(store.list(199)->at(0));
  EXPECT_EQ(module->firstFlag, 1);
  EXPECT_STREQ(module->deviceName.text(), "SC");
  EXPECT_STREQ(module->secondName.text(), "memo text");
  // The last three values, 1, 0 and 1, agree with drumOnEveryPort, useBank and useProgramPage as
  // set above. The single 0 shows a mix-up of their order.
  const int flags[5] = {1, 1, 1, 0, 1};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(module->portFlags[i], flags[i]) << i;
  EXPECT_EQ(module->firstValue, 17);
  EXPECT_EQ(module->secondValue, 50);
  EXPECT_EQ(module->lastFlag, 0);
  // Not a GS module: no effect setup.
  EXPECT_EQ(store.list(174)->count(), 0);
}

// An empty port section is valid input: the read succeeds, and no default module is bound for want
// of a port.
TEST(qof0600Bind, NoPortsNoRecordsNoBox) {
  ImportMessages messages;
  TestModuleDefinitions definitions;
  qofData store;
  qof0600 reader;
  ASSERT_TRUE(readScore60(reader, store, score60(tabLine({"port.midi.60"}) + "{\n}\n")));
  EXPECT_EQ(store.list(199)->count(), 0);
  EXPECT_EQ(store.list(159)->count(), 0);
  EXPECT_TRUE(messages.take().empty());
}

// A GS module's effect setup carries the values a "sys" preset set.
TEST(qof0600Bind, GsModuleEffectSetupCarriesTheSystemPreset) {
  TestModuleDefinitions definitions;
  definitions.add("GSS", "GS", 1);
  qofData store;
  qof0600 reader;
  // The preset stands after the port section in the file, so its values must reach the effect
  // setup of a module whose port was read earlier.
  std::string preset = tabLine({"preset.midi.60"}) + "{\n" + tabLine({"prs.type", "sys"}) + tabLine({"setup", "GS"}) +
                       tabLine({"data", "system.reverb.level", "100"}) + tabLine({"data", "system.delay.feedback", "70"}) +
                       "}\n";
  ASSERT_TRUE(readScore60(reader, store, score60(portSection({{0, "GSS"}}) + preset)));
  ASSERT_EQ(store.list(174)->count(), 1);
  qofDataRec174* setup = static_cast<qofDataRec174*>(store.list(174)->at(0));
  EXPECT_EQ(setup->number, 0);
  std::vector<int> values = effectMessageValues(setup->data);
  ASSERT_EQ(values.size(), 28u);
  EXPECT_EQ(values[2], 100);          // reverb level
  // The index is 6 + 8 + 8 = 22, and the written 70 is stored as 70 - 64 = 6, while the reverb
  // level above is carried over unchanged as 100.
  EXPECT_EQ(values[6 + 8 + 8], 6);    // delay feedback, less 64
}

// The definitions the program ships: "MS-GS" is the reader's default name.
TEST(qof0600Bind, ShippedDefinitions) {
  ShippedModules shipped;
  // The shipped definitions may not be staged where the tests run; the test is then skipped
  // instead of failing.
  if (!shipped.ready()) GTEST_SKIP() << "no staged module definitions";
  ImportMessages messages;
  qofData store;
  qof0600 reader;
  ASSERT_TRUE(readScore60(reader, store, score60(portSection({{0, ""}, {1, "GS"}, {2, "MIDI"}}))));
  EXPECT_TRUE(messages.take().empty());
  // An unbound port has an empty instance name, so a name that is not empty shows that the
  // definition was found, also for port 0, which names no module.
  for (int i = 0; i < 3; ++i) EXPECT_STRNE(port(store, i)->instanceName.text(), "") << i;
  EXPECT_EQ(store.list(199)->count(), 3);
}

}  // namespace text60BindTest
