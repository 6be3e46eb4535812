// The slot bar's cells: the width table, hit zones, status texts, the add
// items' and part item's menus through the popup answerer, commands posted
// to a real bar window with its identifier 21 in the high word, the mouse
// capture held through the bar, and what the cells draw.
#include "muiSlotItem.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../audio/waveFakeDevice.h"
#include "muiSlotEffectBase.h"
#include "muiSlotItemAdd.h"
#include "muiSlotItemLabel.h"
#include "muiSlotItemPart.h"
#include "muiSlotItemSeparator.h"
#include "muiSlotItemTestBar.h"
#include "muiSlotModuleBase.h"
#include "qocGuiSkin.h"
#include "suFx.h"
#include "suFxSet.h"
#include "suRack.h"
#include "suVqsInst.h"

namespace muiSlotItemCellsTest {

using namespace muiSlotItemTest;
typedef std::vector<std::pair<WPARAM, LPARAM>> Posts;

// The program-wide rack and skin the cells read their look from.
struct GlobalLook {
  GlobalLook() {
    suRack::createGlobal();
    qocGuiSkin::createGlobal();
  }
  ~GlobalLook() {
    qocGuiSkin::destroyGlobal();
    suRack::destroyGlobal();
  }
  suRack& rack() { return *suRack::instance(); }
  qocGuiSkin& skin() { return *qocGuiSkin::instance(); }
};

TEST(muiSlotItem, WidthTable) {
  ItemHost host;
  waveFakeDevice wave{2, 1};
  suRack rack;
  rack.pictures[7].create(16, 16);  // "slot-out"
  rack.pictures[8].create(14, 14);  // "slot-in"
  rack.audioInChoices.rebuild();
  rack.audioInput.record.assign(*rack.audioInChoices.at(0));
  MeasuringSurface m;

  qoBitmap mark;
  mark.create(12, 12);
  muiSlotItem plain;
  muiSlotItemLabel empty, midi, pictureOnly, both;
  midi.setLabel("MIDI", nullptr);
  pictureOnly.setLabel("", &mark);
  both.setLabel("PART", &mark);
  muiSlotItemSeparator separator;
  muiSlotItemAddMidi addMidi;
  muiSlotItemAddIns addIns;
  muiSlotModuleBase module;
  muiSlotAux entry;
  entry.fallbackName = "Reverb";
  suFx unit;
  unit.descriptor.shortName = "2BandEQ";
  muiSlotMst withUnit;
  withUnit.effect = &unit;
  muiSlotItemPart part;

  const struct {
    const char* what;
    muiSlotItem* item;
    int width;
  } cases[] = {
      {"base", &plain, 20},
      {"empty label", &empty, 4},
      {"label", &midi, m.width("MIDI") + 8},
      {"label with only a picture", &pictureOnly, 4 + 12},
      {"label with picture and text", &both, m.width("PART") + 8 + 12},
      {"separator", &separator, 16},
      {"add item (MIDI)", &addMidi, 20},
      {"add item (INS)", &addIns, 20},
      {"module slot base", &module, 20},
      {"audio output showing OFF", &rack.audioOutput, 16 + m.width("OFF") + 31},
      {"audio input with a device", &rack.audioInput, 14 + m.width("Fake In 1") + 31},
      {"effect entry without a unit", &entry, 10 + m.width("Reverb") + 15},
      {"effect entry with a unit", &withUnit, 10 + m.width("2BandEQ") + 15},
      {"part item", &part, 10 + m.width("Amb") + 15},
  };
  for (const auto& c : cases) EXPECT_EQ(c.item->measureWidth(&m.surface), c.width) << c.what;
  EXPECT_GT(m.width("OFF"), 0);
}

// The rectangle is half open; the audio output's picture and drop zone are
// measured from the item's own origin.
TEST(muiSlotItem, HitZones) {
  muiSlotItem item;
  item.position.set(10, 4);
  item.size.set(20, 18);
  const struct {
    int x, y;
    bool inside;
  } points[] = {{10, 4, true},  {29, 21, true},  {9, 4, false},  {30, 4, false},
                {10, 3, false}, {10, 22, false}, {20, 12, true}, {29, 22, false}};
  for (const auto& p : points) EXPECT_EQ(item.hitTest(p.x, p.y), p.inside) << p.x << "," << p.y;

  waveFakeDevice wave{1, 1};
  suRack rack;
  rack.pictures[7].create(16, 16);
  muiSlotItemAudioOut& out = rack.audioOutput;
  out.position.set(200, 4);
  out.size.set(100, 18);
  const struct {
    int x;
    bool picture, dropZone;
  } zones[] = {{4, false, false}, {5, true, false},   {20, true, false}, {21, false, false},
               {77, false, false}, {78, false, true}, {94, false, true}, {95, false, false}};
  for (const auto& z : zones) {
    EXPECT_EQ(out.hitPicture(z.x, 9), z.picture) << z.x;
    EXPECT_EQ(out.hitDropZone(z.x, 9), z.dropZone) << z.x;
    EXPECT_EQ(rack.audioInput.hitDropZone(z.x, 9), false) << z.x;  // its width is 0
  }
  rack.audioInput.size.set(100, 18);
  EXPECT_TRUE(rack.audioInput.hitDropZone(80, 9));
}

TEST(muiSlotItem, StatusTextOfEveryItemAndZone) {
  ItemHost host;
  waveFakeDevice wave{1, 1};
  suRack rack;
  rack.pictures[7].create(16, 16);
  rack.pictures[8].create(16, 16);
  rack.audioOutput.size.set(100, 18);
  rack.audioInput.size.set(100, 18);
  muiSlotItem plain;
  muiSlotItemLabel label;
  label.setLabel("SND", nullptr);
  muiSlotItemAddMidi addMidi;
  muiSlotItemAddAux addAux;
  muiSlotItemAddMst addMst;
  muiSlotItemAddIns addIns;
  muiSlotItemPart part;
  muiSlotModuleBase module;
  muiSlotSnd empty;
  empty.fallbackName = "Chorus";
  suFx unit;
  unit.descriptor.shortName = "Delay";
  muiSlotAux filled;
  filled.effect = &unit;
  filled.fallbackName = "unused";

  const struct {
    const char* what;
    muiSlotItem* item;
    int x;
    const char* status;
  } cases[] = {
      {"base", &plain, 3, ""},
      {"label", &label, 3, ""},
      {"add MIDI", &addMidi, 3, "ﾀﾞﾌﾞﾙｸﾘｯｸで MIDI 音源を追加"},
      {"add AUX", &addAux, 3, "ﾀﾞﾌﾞﾙｸﾘｯｸで AUX FX を追加"},
      {"add MST", &addMst, 3, "ﾀﾞﾌﾞﾙｸﾘｯｸで MST FX を追加"},
      {"add INS", &addIns, 3, "ﾀﾞﾌﾞﾙｸﾘｯｸで INS FX を追加"},
      {"part", &part, 3, "Amb - ﾀﾞﾌﾞﾙｸﾘｯｸでｴﾃﾞｨﾀを開く"},
      {"module slot", &module, 3, "ﾀﾞﾌﾞﾙｸﾘｯｸでｴﾃﾞｨﾀを開く"},
      {"effect entry without a unit", &empty, 3, "Chorus - ﾀﾞﾌﾞﾙｸﾘｯｸでｴﾃﾞｨﾀを開く"},
      {"effect entry with a unit", &filled, 3, "Delay - ﾀﾞﾌﾞﾙｸﾘｯｸでｴﾃﾞｨﾀを開く"},
      {"output over the picture", &rack.audioOutput, 6, "左クリックでサウンドテスト"},
      {"output in the drop zone", &rack.audioOutput, 80, "Audio 再生デバイスを選択します"},
      {"output elsewhere", &rack.audioOutput, 40, "ダブルクリックでサウンドの設定"},
      {"input where the output has its picture", &rack.audioInput, 6,
       "ダブルクリックでサウンドの設定"},
      {"input in the drop zone", &rack.audioInput, 80, "Audio 録音デバイスを選択します"},
      {"input elsewhere", &rack.audioInput, 40, "ダブルクリックでサウンドの設定"},
  };
  for (const auto& c : cases) {
    host.status.clear();
    EXPECT_TRUE(c.item->onMouseMove(c.x, 9)) << c.what;
    EXPECT_EQ(host.status, std::vector<std::string>({c.status})) << c.what;
  }
}

// Each add item: a right-button press shows its entry (style 49), a
// separator and "キャンセル"; the entry chosen reaches the bar as the menu's
// WM_COMMAND; "キャンセル" arrives as 663; other buttons show nothing. A
// double click posts the add command with the bar's identifier.
TEST(muiSlotItem, AddItemsMenusAndDoubleClicks) {
  BarWindow window;
  MenuAnswerer answerer;
  muiSlotItemAddMidi midi;
  muiSlotItemAddAux aux;
  muiSlotItemAddMst mst;
  muiSlotItemAddIns ins;
  const struct {
    muiSlotItemAdd* item;
    int kind, command;
    const char* entry;
  } cases[] = {
      {&midi, 3, 523, "MIDI 音源の挿入"},
      {&aux, 4, 533, "AUX FX の挿入"},
      {&mst, 5, 543, "MST FX の挿入"},
      {&ins, 6, 553, "INS FX の挿入"},
  };
  for (const auto& c : cases) {
    muiSlotItemAdd& item = *c.item;
    EXPECT_EQ(item.kind, c.kind);
    item.owner = &window.bar;
    menuPick = c.command;
    EXPECT_TRUE(item.onMouseDown(4, 4, 2, 0)) << c.command;
    EXPECT_EQ(shownMenu, (std::vector<MenuEntry>{{c.command, c.entry, 49}, {0, "-", 0},
                                                 {663, "キャンセル", 0}}))
        << c.command;
    EXPECT_EQ(window.arrived(), (Posts{{(WPARAM)c.command, 0}})) << c.command;

    menuPick = 663;
    item.onMouseDown(4, 4, 2, 0);
    EXPECT_EQ(window.arrived(), (Posts{{663, 0}})) << c.command;

    menusShown = 0;
    EXPECT_TRUE(item.onMouseDown(4, 4, 1, 0));
    EXPECT_TRUE(item.onMouseDown(4, 4, 4, 0));
    EXPECT_EQ(menusShown, 0) << c.command;

    EXPECT_TRUE(item.onDoubleClick(4, 4, 1, 0));
    EXPECT_EQ(window.arrived(), (Posts{{MAKEWPARAM(c.command, 21), 0}})) << c.command;
  }
  // Without an owner window nothing is shown or posted.
  muiSlotItemAddAux alone;
  EXPECT_FALSE(alone.showMenu());
  EXPECT_TRUE(alone.onDoubleClick(4, 4, 1, 0));
  EXPECT_EQ(menusShown, 0);
  EXPECT_TRUE(window.arrived().empty());
}

TEST(muiSlotItem, PostedCommandsCarryTheBarIdentifier) {
  BarWindow window;
  muiSlotItem item(12);
  item.owner = &window.bar;
  EXPECT_TRUE(item.postCommand(508, 3));
  EXPECT_TRUE(item.postCommand(663, 0));
  EXPECT_EQ(window.arrived(), (Posts{{MAKEWPARAM(508, 21), 3}, {MAKEWPARAM(663, 21), 0}}));

  // copyFrom carries kind, owner and rectangle.
  muiSlotItem copy;
  item.position.set(7, 4);
  item.size.set(33, 18);
  EXPECT_TRUE(copy.copyFrom(item));
  EXPECT_EQ(copy.kind, 12);
  EXPECT_EQ(copy.owner, &window.bar);
  EXPECT_EQ(copy.position.x, 7);
  EXPECT_EQ(copy.size.width, 33);
  EXPECT_TRUE(copy.postCommand(562, 0));
  EXPECT_EQ(window.arrived(), (Posts{{MAKEWPARAM(562, 21), 0}}));
}

TEST(muiSlotItem, PartItemMenuAndEditor) {
  BarWindow window;
  MenuAnswerer answerer;
  muiSlotItemPart part;
  EXPECT_EQ(part.kind, 12);
  EXPECT_FALSE(part.showMenu());  // no owner window yet
  part.owner = &window.bar;
  menuPick = 562;
  EXPECT_TRUE(part.onMouseDown(3, 3, 2, 0));
  EXPECT_EQ(shownMenu, (std::vector<MenuEntry>{{562, "ｴﾃﾞｨﾀを開く", 7}, {0, "-", 0},
                                               {663, "キャンセル", 0}}));
  EXPECT_EQ(window.arrived(), (Posts{{562, 0}}));
  // Without an instrument there is no ambience editor to open.
  EXPECT_FALSE(part.openEditor());
  EXPECT_EQ(part.name(), qoStr("Amb"));
  EXPECT_EQ(part.title(), qoStr("Amb"));
}

// The capture goes through the bar: the item becomes its captured item and
// the bar's window holds the mouse; twice answers false, and so does a
// release without capture. A window that takes the mouse away makes the
// item forget its capture, and the item's release then leaves that
// window's capture alone.
TEST(muiSlotItem, CaptureIsHeldThroughTheBar) {
  BarWindow window;
  muiSlotItem item;
  item.owner = &window.bar;
  EXPECT_FALSE(item.releaseMouse());
  EXPECT_TRUE(item.captureMouse());
  EXPECT_FALSE(item.captureMouse());
  EXPECT_TRUE(item.captured);
  EXPECT_EQ(window.bar.capturedItem, &item);
  EXPECT_EQ(GetCapture(), window.bar.hwnd);
  EXPECT_TRUE(item.releaseMouse());
  EXPECT_FALSE(item.captured);
  EXPECT_EQ(window.bar.capturedItem, nullptr);
  EXPECT_EQ(GetCapture(), (HWND) nullptr);
  EXPECT_FALSE(item.releaseMouse());

  EXPECT_TRUE(item.captureMouse());
  SetCapture(window.frame.hwnd);
  EXPECT_FALSE(item.captured);
  EXPECT_EQ(window.bar.capturedItem, nullptr);
  EXPECT_FALSE(item.releaseMouse());
  EXPECT_EQ(GetCapture(), window.frame.hwnd);
  ReleaseCapture();
}

// ---- Drawing

struct Canvas {
  qoBitmap bitmap;
  Canvas() {
    bitmap.create(160, 40);
    bitmap.clear(RGB(255, 255, 255));
  }
  COLORREF at(int x, int y) { return bitmap.getPixel(x, y); }
};

// The base's outline: cut corners, one pixel above the cell's bottom.
TEST(muiSlotItemDrawing, TheBaseDrawsACutCornerOutline) {
  Canvas c;
  muiSlotItem item;
  ASSERT_TRUE(item.paint(&c.bitmap, 5, 5, 20, 18));
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF white = RGB(255, 255, 255);
  EXPECT_EQ(c.at(7, 5), shadow);    // top edge
  EXPECT_EQ(c.at(5, 5), white);     // cut corner
  EXPECT_EQ(c.at(5, 8), shadow);    // left edge
  EXPECT_EQ(c.at(10, 21), shadow);  // bottom edge at y + h - 2
  EXPECT_EQ(c.at(10, 22), white);
  EXPECT_EQ(c.at(24, 10), shadow);  // right edge
  EXPECT_EQ(c.at(12, 12), white);   // nothing inside
}

// An effect entry's LED lights with its unit's power; the pressed entry
// takes the selected background.
TEST(muiSlotItemDrawing, EffectEntryLedAndPressedColours) {
  ItemHost host;
  GlobalLook look;
  suFx unit;
  unit.descriptor.shortName = "Delay";
  muiSlotAux entry;
  entry.effect = &unit;
  const int x = 10, y = 10, w = 80, h = 18;
  // The LED is centred in (x + 5, y, 10, h); the lamp on its centre.
  const int ledX = x + 10, ledY = y + h / 2;
  unit.power = 0;
  Canvas off;
  ASSERT_TRUE(entry.paint(&off.bitmap, x, y, w, h));
  EXPECT_EQ(off.at(ledX, ledY), RGB(60, 20, 20));
  unit.power = 1;
  Canvas on;
  ASSERT_TRUE(entry.paint(&on.bitmap, x, y, w, h));
  EXPECT_EQ(on.at(ledX, ledY), RGB(60, 220, 20));
  muiSlotAux empty;
  Canvas dark;
  ASSERT_TRUE(empty.paint(&dark.bitmap, x, y, w, h));
  EXPECT_EQ(dark.at(ledX, ledY), RGB(60, 20, 20));

  const int backX = x + w - 4, backY = y + 3;
  EXPECT_EQ(on.at(backX, backY), (COLORREF)suRack::kNormalBack);
  look.rack().pressedItem = &entry;
  Canvas pressed;
  ASSERT_TRUE(entry.paint(&pressed.bitmap, x, y, w, h));
  EXPECT_EQ(pressed.at(backX, backY), (COLORREF)suRack::kSelectedBack);
  look.rack().pressedItem = nullptr;
}

// The part item's LED lights while its instrument mixes the ambience.
TEST(muiSlotItemDrawing, PartItemLampFollowsTheAmbience) {
  ItemHost host;
  GlobalLook look;
  suVqsInst player;
  muiSlotItemPart part;
  part.player = &player;
  const int x = 10, y = 10, w = 60, h = 18;
  const int ledX = x + 10, ledY = y + h / 2;
  player.channel.ambienceOn = 0;
  Canvas off;
  ASSERT_TRUE(part.paint(&off.bitmap, x, y, w, h));
  EXPECT_EQ(off.at(ledX, ledY), RGB(60, 20, 20));
  player.channel.ambienceOn = 1;
  Canvas on;
  ASSERT_TRUE(part.paint(&on.bitmap, x, y, w, h));
  EXPECT_EQ(on.at(ledX, ledY), RGB(60, 220, 20));
}

// The separator's groove and a label without frame or background.
TEST(muiSlotItemDrawing, SeparatorGrooveAndBareLabel) {
  Canvas c;
  muiSlotItemSeparator separator;
  ASSERT_TRUE(separator.paint(&c.bitmap, 0, 0, 16, 18));
  EXPECT_EQ(c.at(8, 5), GetSysColor(COLOR_BTNSHADOW));     // sunken: dark left
  EXPECT_EQ(c.at(11, 5), GetSysColor(COLOR_BTNHIGHLIGHT));  // light right
  EXPECT_EQ(c.at(7, 5), RGB(255, 255, 255));
  EXPECT_EQ(c.at(12, 5), RGB(255, 255, 255));

  Canvas l;
  muiSlotItemLabel label;
  ASSERT_TRUE(label.paint(&l.bitmap, 0, 0, 4, 18));  // empty: nothing at all
  for (int yy = 0; yy < 18; ++yy)
    for (int xx = 0; xx < 8; ++xx) ASSERT_EQ(l.at(xx, yy), RGB(255, 255, 255));
}

// ---- Effect entries and module slots

TEST(muiSlotEffectBase, NamesTitlesAndNumbers) {
  suFxSet set;
  ASSERT_TRUE(set.resize(4));
  suFx* unit = new suFx();
  unit->descriptor.shortName = "Comp";
  suFx* other = new suFx();
  ASSERT_TRUE(set.set(2, unit) == nullptr);
  muiSlotMst entry;
  entry.index = 2;
  entry.set = &set;
  entry.fallbackName = "Delay";
  EXPECT_EQ(entry.name(), qoStr("Delay"));
  EXPECT_EQ(entry.number(), 0);
  entry.effect = unit;
  EXPECT_EQ(entry.name(), qoStr("Comp"));
  EXPECT_EQ(entry.number(), 2);
  entry.effect = other;  // no longer in its set
  EXPECT_EQ(entry.number(), 0);
  EXPECT_EQ(entry.title(), qoStr("MST FX 3"));
  EXPECT_EQ(entry.muiSlotEffectBase::title(), qoStr("3"));
  EXPECT_FALSE(entry.showMenu());
  EXPECT_TRUE(entry.onMouseDown(1, 1, 2, 0));
  delete other;
}

TEST(muiSlotModuleBase, DefaultsOfASlotWithoutAModule) {
  muiSlotModuleBase slot;
  EXPECT_EQ(slot.kind, 7);
  EXPECT_EQ(slot.moduleName(), qoStr(""));
  EXPECT_EQ(slot.portCount(), 0);
  EXPECT_EQ(slot.volume(), 1.0);
  EXPECT_FALSE(slot.onCommand(517, 0));
  const struct {
    int program, kind;
  } cases[] = {{1, 1}, {128, 1}, {129, 2}, {200, 2}};
  for (const auto& c : cases) {
    int kind = -1, msb = -1, lsb = -1, program = -1;
    EXPECT_FALSE(slot.programAddress(&kind, &msb, &lsb, &program, c.program));
    EXPECT_EQ(kind, c.kind) << c.program;
    EXPECT_EQ(msb, 1);
    EXPECT_EQ(lsb, 0);
    EXPECT_EQ(program, 0);
  }
}

// The rack holds the bar's fixed cells: the eight section labels with
// their texts, the four add items, the part item and the separator.
TEST(muiSlotItem, TheRackHoldsTheFixedCells) {
  waveFakeDevice wave{0, 0};
  suRack rack;
  const struct {
    muiSlotItemLabel* label;
    const char* text;
  } labels[] = {{&rack.labelMidi, "MIDI"},     {&rack.labelOutput, "OUTPUT"},
                {&rack.labelInput, "INPUT"},   {&rack.labelSnd, "SND"},
                {&rack.labelAux, "AUX"},       {&rack.labelMst, "MST"},
                {&rack.labelIns, "INS"},       {&rack.labelPart, "PART"}};
  for (const auto& l : labels) {
    EXPECT_EQ(l.label->text, qoStr(l.text));
    EXPECT_EQ(l.label->picture, nullptr);
    EXPECT_EQ(l.label->kind, 0);
  }
  const struct {
    muiSlotItem* item;
    int kind;
  } kinds[] = {{&rack.addMidiItem, 3}, {&rack.addAuxItem, 4},     {&rack.addMstItem, 5},
               {&rack.addInsItem, 6},  {&rack.partItem, 12},      {&rack.separatorItem, 0},
               {&rack.audioOutput, 0}, {&rack.audioInput, 0}};
  for (const auto& k : kinds) EXPECT_EQ(k.item->kind, k.kind);
  EXPECT_EQ(rack.partItem.player, nullptr);
}

}  // namespace muiSlotItemCellsTest
