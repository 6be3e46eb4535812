// The MIDI module slot as the mixer shows and drives it: its port boxes
// and lamps, a press on a box, the device list of a port, its menu and
// status texts, and its definition files through the file dialogs.
#include "muiSlotMidi.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "../../base/ui/qoDialogScript.h"
#include "../../midi/midiFakeOut.h"
#include "mdefFixedControl.h"
#include "mdefMidiEdit.h"
#include "mdefProgram.h"
#include "mdefVInst.h"
#include "mdefVPerc.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "midiQuietModuleWindows.h"
#include "midiPortOutList.h"
#include "muiNameIdList.h"
#include "muiSlotItemTestBar.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "qocGuiSkin.h"
#include "suRack.h"
#include "suRackStopRequest.h"
#include "suTestModuleFolder.h"

namespace slotMidiTest {

using muiSlotItemTest::BarWindow;
using muiSlotItemTest::ItemHost;
using muiSlotItemTest::MenuAnswerer;
using muiSlotItemTest::MenuEntry;

// Output devices "Fake MIDI 1" and "Fake MIDI 2" behind the program's port
// list (which adds "MIDI MAPPER"), a rack, the host and the skin's lamp: 8
// wide, its upper half red, its lower half blue.
struct World {
  midiFakeOut fake{2};
  ItemHost host;
  World() {
    midiPortOutList::createGlobal();
    midiPortOutList::instance()->detect();
    suRack::createGlobal();
    qocGuiSkin::createGlobal();
    qoBitmap* lamp = qocGuiSkin::instance()->picture(muiSlotMidi::kLampPicture);
    lamp->create(8, 16);
    lamp->fillBox(0, 0, 8, 8, RGB(255, 0, 0), 0);
    lamp->fillBox(0, 8, 8, 8, RGB(0, 0, 255), 0);
  }
  ~World() {
    qocGuiSkin::destroyGlobal();
    suRack::destroyGlobal();
    midiPortOutList::destroyGlobal();
  }
  // A slot labelled "GS" whose module has that many ports, none bound.
  static muiSlotMidi* makeSlot(int ports) {
    muiSlotMidi* slot = new muiSlotMidi(1, qoStr("GS"));
    midiModule* module = new midiModule();
    module->definition.info.name = qoStr("GS Module");
    module->definition.info.label = qoStr("GS");
    module->definition.info.ports = ports;
    module->setUp();
    slot->setModule(module);
    return slot;
  }
};

// A surface that draws and records its texts, lines and pictures.
class RecordingTarget : public qoBitmap {
public:
  struct Text {
    int x, y;
    std::string text;
  };
  struct Picture {
    int x, y;
    qoDraw* source;
    int sy, height, mode, value;
  };
  RecordingTarget() {
    create(400, 30);
    setFontFace(qoStr(muiSlotItem::kFontFace), muiSlotItem::kFontPoints, 0, 0, 1);
  }
  bool textOut(int x, int y, qoStr text, COLORREF colour) override {
    texts.push_back({x, y, text.text()});
    return qoBitmap::textOut(x, y, text, colour);
  }
  bool line(int x1, int y1, int x2, int y2, COLORREF colour) override {
    lines.push_back({x1, y1, x2, y2});
    return qoBitmap::line(x1, y1, x2, y2, colour);
  }
  bool blit(int x, int y, qoDraw* src, int sx, int sy, int w, int h, int mode, int p, int q) override {
    pictures.push_back({x, y, src, sy, h, mode, p});
    return qoBitmap::blit(x, y, src, sx, sy, w, h, mode, p, q);
  }
  std::vector<std::string> letters() const {
    std::vector<std::string> out;
    for (const Text& t : texts)
      if (t.text.size() == 1) out.push_back(t.text);
    return out;
  }
  std::vector<Picture> picturesOf(const qoDraw* source) const {
    std::vector<Picture> out;
    for (const Picture& p : pictures)
      if (p.source == source) out.push_back(p);
    return out;
  }
  std::vector<Text> texts;
  std::vector<std::vector<int>> lines;
  std::vector<Picture> pictures;
};

const int kX = 10, kY = 4, kW = 200, kH = 18;

// Ports right-aligned from the right edge less 5, 30 pixels each: box i
// starts at kX + kW - 30 n - 5 + 30 i.
TEST(muiSlotMidiPaint, OneBoxPerPortLetteredFromA) {
  World w;
  for (int ports : {1, 4}) {
    std::unique_ptr<muiSlotMidi> slot(World::makeSlot(ports));
    RecordingTarget target;
    ASSERT_TRUE(slot->paint(&target, kX, kY, kW, kH));
    const int start = kX + kW - 30 * ports - 5;
    EXPECT_EQ(slot->portAreaStart(kX, kW), start);
    std::vector<std::string> expected;
    for (int i = 0; i < ports; ++i) expected.push_back(std::string(1, (char)('A' + i)));
    EXPECT_EQ(target.letters(), expected) << ports;
    int letter = 0;
    for (const RecordingTarget::Text& t : target.texts) {
      if (t.text.size() != 1) continue;
      // In the left half of its own box.
      const int box = start + 30 * letter++;
      EXPECT_GE(t.x, box) << t.text;
      EXPECT_LT(t.x, box + 15) << t.text;
    }
    // A separator at each box's left edge.
    for (int i = 0; i < ports; ++i) {
      const int box = start + 30 * i;
      const std::vector<int> separator = {box, kY + 1, box, kY + kH - 3};
      EXPECT_NE(std::find(target.lines.begin(), target.lines.end(), separator), target.lines.end()) << i;
    }
    // The label is drawn too.
    bool labelled = false;
    for (const RecordingTarget::Text& t : target.texts) labelled |= t.text == "GS";
    EXPECT_TRUE(labelled);
  }
}

TEST(muiSlotMidiPaint, WithoutAModuleNoBoxAndNoLamp) {
  World w;
  muiSlotMidi slot(1, qoStr("GS"));
  RecordingTarget target;
  ASSERT_TRUE(slot.paint(&target, kX, kY, kW, kH));
  EXPECT_TRUE(target.letters().empty());
  EXPECT_TRUE(target.picturesOf(slot.lampSprite).empty());
  // No box separators (the cell's frame draws lines of its own).
  for (const std::vector<int>& l : target.lines)
    EXPECT_FALSE(l[0] == l[2] && l[1] == kY + 1 && l[3] == kY + kH - 3) << l[0];
  EXPECT_EQ(slot.portAreaStart(kX, kW), kX + kW);
}

// A bound port shows the lamp's lower half with the lit overlay at half
// strength on it; an unbound port the upper half alone. Checked on the
// calls and on the pixels.
TEST(muiSlotMidiPaint, BoundPortsLightTheirLamp) {
  World w;
  std::unique_ptr<muiSlotMidi> slot(World::makeSlot(2));
  ASSERT_NE(slot->lampSprite, nullptr);
  ASSERT_EQ(slot->activityBitmap, &w.host.slotLedLamp);
  ASSERT_TRUE(slot->module->portAt(1)->setPortName(qoStr("Fake MIDI 2")));
  RecordingTarget target;
  target.clear(RGB(255, 255, 255));
  ASSERT_TRUE(slot->paint(&target, kX, kY, kW, kH));
  const std::vector<RecordingTarget::Picture> lamps = target.picturesOf(slot->lampSprite);
  ASSERT_EQ(lamps.size(), 2u);
  const int start = slot->portAreaStart(kX, kW);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(lamps[i].x, start + 30 * i + 15 + (15 - 8) / 2) << i;
    EXPECT_EQ(lamps[i].y, kY + (kH - 8) / 2) << i;
    EXPECT_EQ(lamps[i].height, 8) << i;
  }
  EXPECT_EQ(lamps[0].sy, 0);
  EXPECT_EQ(lamps[1].sy, 8);
  const std::vector<RecordingTarget::Picture> overlays = target.picturesOf(slot->activityBitmap);
  ASSERT_EQ(overlays.size(), 1u);
  EXPECT_EQ(overlays[0].x, lamps[1].x);
  EXPECT_EQ(overlays[0].y, lamps[1].y);
  EXPECT_EQ(overlays[0].mode, 2);
  EXPECT_EQ(overlays[0].value, 50);
  // Unbound: red. Bound: blue with the green overlay added.
  EXPECT_EQ(target.getPixel(lamps[0].x + 4, lamps[0].y + 4), RGB(255, 0, 0));
  const COLORREF lit = target.getPixel(lamps[1].x + 4, lamps[1].y + 4);
  EXPECT_NE(lit, RGB(255, 0, 0));
  EXPECT_GT(GetGValue(lit), 0);
  EXPECT_GT(GetBValue(lit), 0);
}

TEST(muiSlotMidiPaint, WidthHoldsNameBoxesAndIcon) {
  World w;
  suRack::instance()->pictures[muiSlotMidi::kIconPicture].create(16, 16);
  muiSlotItemTest::MeasuringSurface surface;
  std::unique_ptr<muiSlotMidi> slot(World::makeSlot(3));
  EXPECT_EQ(slot->measureWidth(&surface.surface), surface.width("GS") + 90 + 16 + 19);
  muiSlotMidi bare(1, qoStr(""));
  EXPECT_EQ(bare.measureWidth(&surface.surface), 10 + 16 + 19);
}

// Presses, relative to the slot: the boxes of a four-port slot 200 wide
// lie at 75 .. 194.
TEST(muiSlotMidiMouse, APortBoxPressPostsTheOpenPortCommand) {
  World w;
  BarWindow bar;
  std::unique_ptr<muiSlotMidi> slot(World::makeSlot(4));
  slot->owner = &bar.bar;
  slot->size.set(kW, kH);
  const struct {
    int x;
    int port;  // -1: nothing posted
  } cases[] = {{155, 2}, {135, 2}, {164, 2}, {75, 0}, {74, -1}, {5, -1}, {194, 3}, {195, -1}};
  for (const auto& c : cases) {
    EXPECT_TRUE(slot->onMouseDown(c.x, 9, 1, 0));
    const auto arrived = bar.arrived();
    if (c.port < 0) {
      EXPECT_TRUE(arrived.empty()) << c.x;
      continue;
    }
    ASSERT_EQ(arrived.size(), 1u) << c.x;
    EXPECT_EQ(arrived[0].first, MAKEWPARAM(506, 21)) << c.x;
    EXPECT_EQ(arrived[0].second, (LPARAM)c.port) << c.x;
  }
  // A slot without a module has no boxes.
  muiSlotMidi bare(1, qoStr("GS"));
  bare.owner = &bar.bar;
  bare.size.set(kW, kH);
  EXPECT_TRUE(bare.onMouseDown(155, 9, 1, 0));
  EXPECT_TRUE(bar.arrived().empty());
}

std::vector<std::string> choiceLabels(const muiSlotMidi& slot) {
  std::vector<std::string> out;
  for (int i = 0; i < slot.deviceList.choices.count(); ++i) {
    const qoChoice* choice = slot.deviceList.choices.entries.get(i);
    out.push_back(std::string(choice->label.text()) + (choice->selected ? "*" : ""));
  }
  return out;
}

// "OFF" first, marked for an unbound port; a bound port's device next,
// marked, and every other output port after it.
TEST(muiSlotMidiPorts, DeviceListsOfUnboundAndBoundPorts) {
  World w;
  std::unique_ptr<muiSlotMidi> slot(World::makeSlot(2));
  ASSERT_TRUE(slot->openPortMenu(0));
  EXPECT_EQ(choiceLabels(*slot),
            (std::vector<std::string>{"OFF*", "MIDI MAPPER", "Fake MIDI 1", "Fake MIDI 2"}));
  ASSERT_TRUE(slot->module->portAt(1)->setPortName(qoStr("Fake MIDI 2")));
  ASSERT_TRUE(slot->openPortMenu(1));
  EXPECT_EQ(slot->openPort, 1);
  EXPECT_EQ(choiceLabels(*slot),
            (std::vector<std::string>{"OFF", "Fake MIDI 2*", "MIDI MAPPER", "Fake MIDI 1"}));
  EXPECT_EQ(slot->portDeviceName(1), qoStr("Fake MIDI 2"));
  EXPECT_EQ(slot->portDeviceName(0), qoStr(""));
  EXPECT_EQ(slot->portDeviceName(2), qoStr(""));

  // Choosing binds the open port through the rack; "OFF" unbinds it.
  ASSERT_TRUE(slot->choosePortDevice(3));
  EXPECT_EQ(slot->module->portAt(1)->portName, qoStr("Fake MIDI 1"));
  EXPECT_EQ(slot->module->portAt(0)->portName, qoStr(""));
  ASSERT_TRUE(slot->openPortMenu(1));
  ASSERT_TRUE(slot->choosePortDevice(0));
  EXPECT_EQ(slot->module->portAt(1)->portName, qoStr(""));
  EXPECT_FALSE(slot->choosePortDevice(99));
  EXPECT_FALSE(slot->choosePortDevice(-1));

  // A port the module lacks, or no module at all.
  EXPECT_FALSE(slot->openPortMenu(2));
  muiSlotMidi bare(1, qoStr("GS"));
  EXPECT_FALSE(bare.openPortMenu(0));
  EXPECT_FALSE(bare.choosePortDevice(0));
}

// Under the real bar the list opens below the port's box.
TEST(muiSlotMidiPorts, TheListOpensUnderItsBox) {
  World w;
  BarWindow bar;
  std::unique_ptr<muiSlotMidi> slot(World::makeSlot(2));
  slot->owner = &bar.bar;
  slot->position.x = 40;
  slot->size.set(kW, kH);
  ASSERT_TRUE(slot->openPortMenu(1));
  ASSERT_NE(slot->deviceList.hwnd, nullptr);
  RECT list, anchor;
  GetWindowRect(slot->deviceList.hwnd, &list);
  GetWindowRect(bar.bar.hwnd, &anchor);
  EXPECT_EQ(list.left - anchor.left, slot->portAreaStart(40, kW) + 30);
  DestroyWindow(slot->deviceList.hwnd);
  muiSlotItemTest::pump();
}

std::vector<MenuEntry> menuOf(muiSlotMidi& slot) {
  slot.onMouseDown(20, 9, 2, 0);
  return muiSlotItemTest::shownMenu;
}

TEST(muiSlotMidiMenu, SystemEditorEntryOnlyWithSystemControls) {
  World w;
  BarWindow bar;
  MenuAnswerer answer;
  std::unique_ptr<muiSlotMidi> slot(World::makeSlot(1));
  slot->owner = &bar.bar;
  slot->size.set(kW, kH);
  const std::vector<MenuEntry> plain = {{505, "ﾗﾍﾞﾙの設定", 20}, {0, "-", 0},
                                        {523, "音源の挿入", 7},   {524, "音源の削除", 12},
                                        {0, "-", 0},            {663, "キャンセル", 0}};
  EXPECT_EQ(menuOf(*slot), plain);
  EXPECT_EQ(slot->systemControlCount(), 0);
  EXPECT_FALSE(slot->hasSystemEditor());
  // Hovering the name: nothing to say; over the boxes: the device hint.
  slot->onMouseMove(20, 9);
  EXPECT_EQ(w.host.lastStatus(), "");
  slot->onMouseMove(190, 9);
  EXPECT_EQ(w.host.lastStatus(), "再生デバイスを選択します。");

  slot->module->definition.sysPages.append(new mdefFixedControl(1, nullptr, 0, qoStr("Master")));
  std::vector<MenuEntry> withEditor = plain;
  withEditor.insert(withEditor.begin() + 1, MenuEntry{514, "ｼｽﾃﾑｴﾃﾞｨﾀを開く", 0});
  EXPECT_EQ(menuOf(*slot), withEditor);
  EXPECT_EQ(slot->systemControlCount(), 1);
  EXPECT_TRUE(slot->hasSystemEditor());
  slot->onMouseMove(20, 9);
  EXPECT_EQ(w.host.lastStatus(), "ﾀﾞﾌﾞﾙｸﾘｯｸでｴﾃﾞｨﾀを開く");

  // The chosen entry reaches the bar; without an owner no menu shows.
  muiSlotItemTest::menuPick = 524;
  menuOf(*slot);
  const auto arrived = bar.arrived();
  ASSERT_EQ(arrived.size(), 1u);
  EXPECT_EQ(LOWORD(arrived[0].first), 524);
  const int shown = muiSlotItemTest::menusShown;
  slot->owner = nullptr;
  EXPECT_FALSE(slot->showMenu());
  EXPECT_EQ(muiSlotItemTest::menusShown, shown);
}

TEST(muiSlotMidiCodes, ControllerCodesAndParseSteps) {
  const int codes[] = {0, 4, 10, 11, 5, 6, 7, 8, 9, 16, 15, 17, 21, 23, 22, 18, 19, 20, 42, 40, 41, 0};
  for (int kind = 0; kind <= 21; ++kind) EXPECT_EQ(muiSlotMidi::controllerCode(kind), codes[kind]) << kind;
  EXPECT_EQ(muiSlotMidi::controllerCode(-1), 0);
  for (int code = -1; code <= 5; ++code) EXPECT_EQ(muiSlotMidi::parseStep(qoStr("7"), code), 7) << code;
}

// The slot answers for its module's definition: instrument codes through
// the definition's maps to its programs.
TEST(muiSlotMidiCodes, ProgramNamesAndAddressesThroughTheDefinitionsMaps) {
  std::unique_ptr<muiSlotMidi> slot(World::makeSlot(1));
  mdefDef& def = slot->module->definition;
  def.addProgram(1, 1, 0, 0, qoStr("Piano 1"));
  def.addProgram(2, 1, 0, 0, qoStr("Standard Set"));
  def.virtualInsts.append(new mdefVInst(1, 1, 1, 0, 0));
  def.virtualInsts.append(new mdefVInst(2, 1, 2, 8, 0));  // no such program
  def.virtualPercs.append(new mdefVPerc(131, 2, 1, 0, 0, 27));
  EXPECT_EQ(slot->programName(1), qoStr("Piano 1"));
  EXPECT_EQ(slot->programName(2), qoStr(""));
  EXPECT_EQ(slot->programName(3), qoStr(""));
  EXPECT_EQ(slot->programName(0), qoStr(""));
  int kind = -1, msb = -1, lsb = -1, program = -1;
  EXPECT_TRUE(slot->programAddress(&kind, &msb, &lsb, &program, 1));
  EXPECT_EQ((std::vector<int>{kind, msb, lsb, program}), (std::vector<int>{1, 0, 0, 1}));
  EXPECT_TRUE(slot->programAddress(&kind, &msb, &lsb, &program, 131));
  EXPECT_EQ((std::vector<int>{kind, msb, lsb, program}), (std::vector<int>{2, 0, 0, 1}));
  EXPECT_FALSE(slot->programAddress(&kind, &msb, &lsb, &program, 2));
  EXPECT_EQ((std::vector<int>{kind, msb, lsb, program}), (std::vector<int>{1, 1, 0, 0}));
  EXPECT_FALSE(slot->programAddress(&kind, &msb, &lsb, &program, 140));
  EXPECT_EQ(kind, 2);
  muiSlotMidi bare(1, qoStr("GS"));
  EXPECT_FALSE(bare.programAddress(&kind, &msb, &lsb, &program, 1));
  EXPECT_EQ(bare.programName(1), qoStr(""));
}

// ---- Definition files

std::string slotMidiFileBytes(const std::string& path) {
  std::string bytes;
  if (FILE* f = fopen(path.c_str(), "rb")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    fclose(f);
  }
  return bytes;
}

std::vector<std::string> g_slotMidiBoxes;
int slotMidiAnswerBox(HWND__*, const char* text, const char*, unsigned) {
  g_slotMidiBoxes.push_back(text);
  return IDOK;
}

// The dialogs and boxes answered by the test, the module folder a scratch
// folder.
struct Files {
  Files() {
    qoDialogScript::shared() = qoDialogScript();
    api = qoFileAccessSystemApi();
    api.getOpenFileName = qoDialogScript::open;
    api.getSaveFileName = qoDialogScript::save;
    previousApi = qoFileAccess::installApi(&api);
    qoMessageBox::open("qomva");
    previousBox = qoMessageBoxInstall(&slotMidiAnswerBox);
    g_slotMidiBoxes.clear();
  }
  ~Files() {
    qoMessageBoxInstall(previousBox);
    qoMessageBox::close();
    qoFileAccess::installApi(previousApi);
  }
  std::string path(const char* title) {
    folder.files.push_back(std::string(folder.folder.folder.text()) + "\\" + title + ".mdef");
    return folder.files.back();
  }
  qoFileAccessApi api;
  const qoFileAccessApi* previousApi = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  RackModuleFolder folder;
};

// A two-port definition with programs, a key map entry and a system page.
muiSlotMidi* slotMidiRichSlot() {
  muiSlotMidi* slot = World::makeSlot(2);
  mdefDef& def = slot->module->definition;
  def.info.memo = qoStr("two ports");
  def.addProgram(1, 1, 0, 0, qoStr("Piano 1"));
  def.addProgram(1, 5, 8, 1, qoStr("E.Piano"));
  def.virtualInsts.append(new mdefVInst(1, 1, 1, 0, 0));
  def.sysPages.append(new mdefFixedControl(1, nullptr, 0, qoStr("Master")));
  return slot;
}

TEST(muiSlotMidiFiles, ASavedDefinitionLoadsBackEqual) {
  World w;
  Files files;
  BarWindow bar;
  qoDialogScript& dialogs = qoDialogScript::shared();
  std::unique_ptr<muiSlotMidi> source(slotMidiRichSlot());
  source->owner = &bar.bar;
  const std::string saved = files.path("saved");
  dialogs.answer = saved;
  EXPECT_TRUE(source->onCommand(muiSlotMidi::kSaveDefinitionAs, 0));
  EXPECT_EQ(dialogs.saved, 1);
  EXPECT_EQ(dialogs.filter, "音源定義ﾌｧｲﾙ (*.mdef)|*.mdef|");
  // The file service shows the proposed name without its extension.
  EXPECT_EQ(dialogs.initial, std::string(files.folder.folder.folder.text()) + "\\GS Module");
  EXPECT_EQ(dialogs.owner, bar.bar.hwnd);
  ASSERT_FALSE(slotMidiFileBytes(saved).empty());

  // Into a one-port module bound to a device: the new definition's two
  // ports, the first keeping its device, the volume kept.
  std::unique_ptr<muiSlotMidi> target(World::makeSlot(1));
  target->owner = &bar.bar;
  target->module->portAt(0)->setPortName(qoStr("Fake MIDI 1"));
  target->module->setFade(0.25);
  dialogs.answer = saved;
  EXPECT_TRUE(target->onCommand(muiSlotMidi::kLoadDefinitionFrom, 0));
  EXPECT_EQ(dialogs.opened, 1);
  EXPECT_EQ(dialogs.filter, "音源定義ﾌｧｲﾙ (*.mdef)|*.mdef|");
  EXPECT_EQ(dialogs.initial, std::string(files.folder.folder.folder.text()) + "\\*.mdef");
  EXPECT_TRUE(g_slotMidiBoxes.empty());
  EXPECT_EQ(target->portCount(), 2);
  EXPECT_EQ(target->module->portAt(0)->portName, qoStr("Fake MIDI 1"));
  EXPECT_NE(target->module->portAt(0)->bound.load(), nullptr);
  EXPECT_DOUBLE_EQ(target->volume(), 0.25);
  EXPECT_EQ(target->programName(1), qoStr("Piano 1"));
  EXPECT_EQ(target->systemControlCount(), 1);
  EXPECT_EQ(target->moduleName(), qoStr("GS Module"));

  // Saved again, the file is the same byte for byte.
  const std::string again = files.path("again");
  ASSERT_TRUE(target->saveDefinition(again.c_str()));
  EXPECT_EQ(slotMidiFileBytes(again), slotMidiFileBytes(saved));

  // Cancelled dialogs change nothing.
  dialogs.answer.clear();
  midiModule* kept = target->module;
  EXPECT_TRUE(target->onCommand(muiSlotMidi::kLoadDefinitionFrom, 0));
  EXPECT_TRUE(target->onCommand(muiSlotMidi::kSaveDefinitionAs, 0));
  EXPECT_EQ(target->module, kept);
  EXPECT_FALSE(target->onCommand(519, 0));
}

// A file that does not read whole shows its code and path; the module,
// its definition and its bindings stay as they were.
TEST(muiSlotMidiFiles, ADamagedFileShowsItsCodeAndKeepsTheDefinition) {
  World w;
  Files files;
  std::unique_ptr<muiSlotMidi> source(slotMidiRichSlot());
  const std::string good = files.path("good");
  ASSERT_TRUE(source->saveDefinition(good.c_str()));
  const std::string whole = slotMidiFileBytes(good);

  const std::string wrongMagic = files.path("magic");
  const std::string cut = files.path("cut");
  const std::string missing = files.path("missing");
  std::string damaged = whole;
  damaged[0] = 'X';
  for (const auto& f : {std::make_pair(wrongMagic, damaged), std::make_pair(cut, whole.substr(0, whole.size() / 2))}) {
    FILE* out = fopen(f.first.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    fwrite(f.second.data(), 1, f.second.size(), out);
    fclose(out);
  }
  std::unique_ptr<muiSlotMidi> slot(World::makeSlot(1));
  slot->module->definition.addProgram(1, 1, 0, 0, qoStr("Kept"));
  slot->module->definition.virtualInsts.append(new mdefVInst(1, 1, 1, 0, 0));
  slot->module->portAt(0)->setPortName(qoStr("Fake MIDI 2"));
  midiModule* before = slot->module;
  const struct {
    std::string path;
    int code;
  } cases[] = {{wrongMagic, 20005}, {cut, 20002}, {missing, 20001}};
  for (const auto& c : cases) {
    g_slotMidiBoxes.clear();
    EXPECT_FALSE(slot->loadDefinition(c.path.c_str())) << c.path;
    ASSERT_EQ(g_slotMidiBoxes.size(), 1u) << c.path;
    EXPECT_EQ(g_slotMidiBoxes[0],
              "ファイルの読み込みに失敗しました。(ERR:" + std::to_string(c.code) + ")\n\n" + c.path);
    EXPECT_EQ(slot->module, before);
    EXPECT_EQ(slot->moduleName(), qoStr("GS Module"));
    EXPECT_EQ(slot->programName(1), qoStr("Kept"));
    EXPECT_EQ(slot->portCount(), 1);
    EXPECT_EQ(slot->module->portAt(0)->portName, qoStr("Fake MIDI 2"));
  }
}

// In the rack: playback stops while the old module is still in place,
// then the slot holds the new one, which the rack's port choices and its
// module lookup see; the host hears that the modules changed.
class SlotMidiStops : public suRackStopRequest {
public:
  bool stopPlayback() override {
    oldModuleInPlace.push_back(slot && slot->module == before);
    return true;
  }
  const muiSlotMidi* slot = nullptr;
  const midiModule* before = nullptr;
  std::vector<bool> oldModuleInPlace;
};

class SlotMidiHost : public ItemHost {
public:
  bool onModulesChanged() override {
    ++changes;
    return true;
  }
  int changes = 0;
};

TEST(muiSlotMidiFiles, ALoadedDefinitionReplacesTheModuleInTheRack) {
  midiFakeOut fake{2};
  midiPortOutList::createGlobal();
  midiPortOutList::instance()->detect();
  suRack::createGlobal();
  {
    SlotMidiHost host;
    Files files;
    std::unique_ptr<muiSlotMidi> source(slotMidiRichSlot());
    const std::string saved = files.path("two");
    ASSERT_TRUE(source->saveDefinition(saved.c_str()));

    suRack& rack = *suRack::instance();
    muiSlotMidi* slot = rack.addModule(World::makeSlot(1));
    ASSERT_NE(slot, nullptr);
    SlotMidiStops stops;
    stops.slot = slot;
    stops.before = slot->module;
    suRackStopRequest* beforeStops = suRackStopRequest::install(&stops);
    EXPECT_TRUE(slot->loadDefinition(saved.c_str()));
    suRackStopRequest::install(beforeStops);
    EXPECT_EQ(stops.oldModuleInPlace, (std::vector<bool>{true}));
    EXPECT_NE(slot->module, stops.before);
    EXPECT_EQ(rack.findSlotOfModule(slot->module), slot);
    EXPECT_EQ(host.changes, 1);
    muiNameIdList choices;
    rack.fillPortChoices(choices, false);
    ASSERT_EQ(choices.count(), 2);
    EXPECT_EQ(choices.findByNameAndPort(qoStr("GS"), 1), 1);
  }
  suRack::destroyGlobal();
  midiPortOutList::destroyGlobal();
}

TEST(muiSlotMidiFiles, AFailedSaveShowsItsCode) {
  World w;
  Files files;
  std::unique_ptr<muiSlotMidi> slot(World::makeSlot(1));
  const std::string path = std::string(files.folder.folder.folder.text()) + "\\no such folder\\x.mdef";
  EXPECT_FALSE(slot->saveDefinition(path.c_str()));
  ASSERT_EQ(g_slotMidiBoxes.size(), 1u);
  EXPECT_EQ(g_slotMidiBoxes[0].rfind("ファイルの作成に失敗しました。(ERR:", 0), 0u);
  EXPECT_NE(g_slotMidiBoxes[0].find("\n\n" + path), std::string::npos);
  muiSlotMidi bare(1, qoStr("GS"));
  EXPECT_FALSE(bare.saveDefinition(path.c_str()));
  EXPECT_FALSE(bare.loadDefinition(path.c_str()));
  EXPECT_FALSE(bare.saveDefinitionAs());
  EXPECT_FALSE(bare.loadDefinitionFrom());
}

// The system editor is the module's system window, through the windows
// the MIDI windows library installs.
class SlotMidiWindows : public midiQuietModuleWindows {
public:
  std::vector<std::string> calls;
  bool openSystemWindow(midiModule*) override { return record("open"); }
  bool closeSystemWindow(midiModule*) override { return record("close"); }
  bool closeChannelWindows(midiModule*) override { return record("channels"); }
  bool record(const char* call) {
    calls.push_back(call);
    return true;
  }
};

TEST(muiSlotMidiEditor, EditorCommandsReachTheSystemWindow) {
  SlotMidiWindows windows;
  midiModuleWindows* before = midiModuleWindows::install(&windows);
  {
    std::unique_ptr<muiSlotMidi> slot(World::makeSlot(1));
    EXPECT_TRUE(slot->onDoubleClick(20, 9, 1, 0));
    EXPECT_TRUE(slot->openSystemEditor());
    EXPECT_TRUE(slot->closeEditor());
    EXPECT_TRUE(slot->closeSystemEditor());
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"open", "open", "close", "close"}));
    windows.calls.clear();
    EXPECT_TRUE(slot->releaseModule());
    EXPECT_EQ(slot->module, nullptr);
    EXPECT_FALSE(slot->openEditor());
    EXPECT_FALSE(slot->closeEditor());
  }
  midiModuleWindows::install(before);
}

TEST(muiSlotMidiModule, SettingsAndFlagsNeedAModule) {
  std::unique_ptr<muiSlotMidi> slot(World::makeSlot(1));
  EXPECT_TRUE(slot->setSettings(3, 9));
  EXPECT_EQ(slot->settingA(), 3);
  EXPECT_EQ(slot->settingB(), 9);
  EXPECT_FALSE(slot->definitionFlag());
  slot->module->definition.info.drumOnEveryPort = 1;
  EXPECT_TRUE(slot->definitionFlag());
  muiSlotMidi bare(1, qoStr("GS"));
  EXPECT_FALSE(bare.setSettings(3, 9));
  EXPECT_EQ(bare.settingA(), 0);
  EXPECT_EQ(bare.settingB(), 0);
  EXPECT_FALSE(bare.definitionFlag());
  EXPECT_EQ(bare.systemControlCount(), 0);
  EXPECT_EQ(bare.channelText(0, 0), qoStr(""));
  EXPECT_EQ(slot->channelText(5, 0), qoStr(""));
}

}  // namespace slotMidiTest
