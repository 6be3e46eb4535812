// The slot bar over the program-wide rack: a real bar window (child 21 of
// a frame) placing the rack's own items, real mouse and command messages,
// module slots that record what reaches them, and scripted dialogs. The
// effect-set operations are recorded by the test bar: only which command
// reaches which of them is this file's concern.
#include "muiWinSlotBar.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "../../midi/midiFakeOut.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "midiPortOutList.h"
#include "midiWinSelDev.h"
#include "muiLabelTable.h"
#include "muiMain.h"
#include "muiSlotEffectBase.h"
#include "muiSlotItemTestBar.h"
#include "muiSlotMidi.h"
#include "muiWinLabel.h"
#include "qoBitmap.h"
#include "qoDrawView.h"
#include "qoMessageBox.h"
#include "qoWinCombo.h"
#include "suRack.h"

namespace muiWinSlotBarTest {

using muiSlotItemTest::pump;

// The host: status texts, panel refreshes, modified marks and module
// notices; its main window is the test's frame.
class BarHost : public muiMain {
public:
  // install hands back the host it replaces; the destructor puts that one back, so no pointer to a
  // dead BarHost stays installed between tests.
  BarHost() { before = muiMain::install(this); }
  ~BarHost() override { muiMain::install(before); }
  bool showStatusText(qoStr text) override {
    status.push_back(text.text());
    return true;
  }
  bool refreshPanels() override {
    ++refreshes;
    return true;
  }
  bool onRackChanged() override {
    ++modified;
    return true;
  }
  bool onModulesChanged() override {
    ++modulesChanged;
    return true;
  }
  // Null until the Fixture has created its frame and stored it in main.
  qoWin* mainWindow() override { return main; }
  // "(none)" means no status text was ever shown, while "" means the bar did send an empty text to
  // clear the line. Tests rely on that difference.
  std::string lastStatus() const { return status.empty() ? "(none)" : status.back(); }
  std::vector<std::string> status;
  int refreshes = 0, modified = 0, modulesChanged = 0;
  qoWin* main = nullptr;
  muiMain* before;
};

// A module slot that records what reaches it. With ports > 0 (or a short
// name) it has a module of a definition with that many ports.
class ProbeSlot : public muiSlotMidi {
public:
  // Zero ports still builds a module, one without any port. Only a negative count, the default,
  // leaves the slot without a module, and a short name is then ignored. The deleted flag may be
  // null; if given, it must outlive the slot.
  explicit ProbeSlot(const char* label, int ports = -1, const char* shortName = "", bool* deleted = nullptr)
      : muiSlotMidi(1, label), deleted(deleted) {
    if (ports >= 0) {
      // The definition is filled in before setUp and setModule run, so both find the port count
      // and the short name already in place.
      midiModule* driver = new midiModule();
      driver->definition.info.name = "Probe Module";
      driver->definition.info.label = shortName;
      driver->definition.info.ports = ports;
      driver->setUp();
      setModule(driver);
    }
  }
  ~ProbeSlot() override {
    // Lets a test learn that the bar or the rack destroyed the slot, without touching the slot's
    // memory afterwards.
    if (deleted) *deleted = true;
  }
  // The editor operations are replaced by a record that reports success, so no editor window opens
  // and the order of the calls can be compared.
  bool openEditor() override { return note("openEditor"); }
  bool closeEditor() override { return note("closeEditor"); }
  bool openSystemEditor() override { return note("openSystemEditor"); }
  bool closeSystemEditor() override { return note("closeSystemEditor"); }
  bool onCommand(int command, LPARAM parameter) override {
    // Recorded before the answer is worked out, so refused commands show up too. The answer is
    // true only for the number in takes; its default 0 matches none of the commands sent here, so
    // they pass on to the bar.
    offered.push_back({command, parameter});
    return command == takes;
  }
  bool onMouseDown(int x, int y, int button, int) override {
    // The rack's state is copied during the press itself. Looking after the message returned could
    // not tell whether the bar marked the slot before or after passing the event on.
    suRack* rack = suRack::instance();
    seenPressed = rack->pressedItem;
    seenCurrent = rack->currentModuleSlot;
    // x and y are relative to the slot, not to the bar: a right press 3 right of and 5 below the
    // slot's corner is recorded as "down 3,5 2".
    return note("down " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(button));
  }
  bool onMouseUp(int x, int y, int button, int) override {
    return note("up " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(button));
  }
  bool note(const std::string& call) {
    calls.push_back(call);
    return true;
  }
  std::vector<std::string> calls;
  std::vector<std::pair<int, LPARAM>> offered;
  int takes = 0;  // the command the slot handles itself
  muiSlotItem* seenPressed = nullptr;
  muiSlotMidi* seenCurrent = nullptr;
  bool* deleted;
};

// The bar with the effect-set operations recorded and the module choice
// scripted (none: the bar's own).
class TestBar : public muiWinSlotBar {
public:
  bool onEffectSetChanged(effectSetNotice* notice) override {
    // The notice arrives as a heap pointer in the command's parameter and belongs to the receiver,
    // so this override must delete it as well as record the call.
    delete notice;
    return note("setChanged");
  }
  bool onEngineNotice(engineNotice* notice) override {
    delete notice;
    return note("engineNotice");
  }
  bool openSndEntry() override { return note("openSnd"); }
  bool initialiseSndSet() override { return note("initialiseSnd"); }
  bool openAuxEntry() override { return note("openAux"); }
  bool addAuxEffect() override { return note("addAux"); }
  // The argument becomes part of the recorded text, so commands that share an operation stay
  // distinguishable: 534 gives "insertAux 0" and 535 gives "insertAux 1".
  bool insertAuxEffect(int where) override { return note("insertAux " + std::to_string(where)); }
  bool moveAuxEffect(int direction) override { return note("moveAux " + std::to_string(direction)); }
  bool deleteAuxEffect() override { return note("deleteAux"); }
  bool clearAuxSet() override { return note("clearAux"); }
  bool openMstEntry() override { return note("openMst"); }
  bool addMstEffect() override { return note("addMst"); }
  bool insertMstEffect(int where) override { return note("insertMst " + std::to_string(where)); }
  bool moveMstEffect(int direction) override { return note("moveMst " + std::to_string(direction)); }
  bool deleteMstEffect() override { return note("deleteMst"); }
  bool clearMstSet() override { return note("clearMst"); }
  bool openInsEntry() override { return note("openIns"); }
  bool addInsEffect() override { return note("addIns"); }
  bool insertInsEffect(int where) override { return note("insertIns " + std::to_string(where)); }
  bool moveInsEffect(int direction) override { return note("moveIns " + std::to_string(direction)); }
  bool deleteInsEffect() override { return note("deleteIns"); }
  bool clearInsSet() override { return note("clearIns"); }
  muiSlotMidi* chooseModule() override {
    // Counted before the choice is made, so a chooser that returns null, or the bar's own choice,
    // counts as well.
    ++chosen;
    return chooser ? chooser() : muiWinSlotBar::chooseModule();
  }
  bool note(const std::string& call) {
    calls.push_back(call);
    return true;
  }
  std::vector<std::string> calls;
  std::function<muiSlotMidi*()> chooser;
  int chosen = 0;
};

// The dialog the person sees: the label dialog and the device dialog each
// run their own script; others are cancelled.
std::function<int(muiWinLabel*)> labelPerson;
std::function<int(midiWinSelDev*)> devicePerson;
// These globals outlive a test, so the Fixture's constructor resets the scripts, this count and
// the list of boxes.
int dialogsShown = 0;
int answerDialog(qoWinDialog* dialog) {
  ++dialogsShown;
  // The dialog's dynamic type picks the script. With no script set the answer is IDCANCEL, so an
  // unexpected dialog changes nothing but still shows up in dialogsShown.
  if (muiWinLabel* d = dynamic_cast<muiWinLabel*>(dialog)) return labelPerson ? labelPerson(d) : IDCANCEL;
  if (midiWinSelDev* d = dynamic_cast<midiWinSelDev*>(dialog)) return devicePerson ? devicePerson(d) : IDCANCEL;
  return IDCANCEL;
}
std::vector<std::string> boxes;
// Stands in for the message box: keeps the text and answers OK at once, so no test waits for a
// person.
int answerBox(HWND__*, const char* text, const char*, unsigned) {
  boxes.push_back(text);
  return IDOK;
}

// The program-wide rack, active, over two fake MIDI devices; the bar as
// the main window makes it, child 21 of a frame.
struct Fixture {
  // Members are built in this order and destroyed in reverse. The fake devices therefore exist
  // before anything looks for ports, and the host is installed before the bar is built and goes
  // after it.
  midiFakeOut devices{2};
  BarHost host;
  qoWin frame;
  TestBar bar;
  qoWinDialogAnswerFn dialogBefore;
  qoMessageBoxFn boxBefore;

  Fixture() {
    // The rack and the port list must exist before the windows are created and the rack is
    // activated. detect runs after the fake devices are in place, so the list holds those two.
    suRack::createGlobal();
    midiPortOutList::createGlobal();
    midiPortOutList::instance()->detect();
    qoMessageBox::open("qomva");
    // Both installs return the hook that was in force; it is kept here for the destructor to put
    // back.
    dialogBefore = qoWinDialogAnswerInstall(&answerDialog);
    boxBefore = qoMessageBoxInstall(&answerBox);
    labelPerson = nullptr;
    devicePerson = nullptr;
    dialogsShown = 0;
    boxes.clear();
    HINSTANCE module = GetModuleHandleA(nullptr);
    // The sizes are stored before the windows are created. The bar's height of 25 is exactly the
    // one row that arrangeItems reports.
    frame.storedSize.set(900, 200);
    EXPECT_TRUE(frame.createTopLevel(module, SW_SHOWNA));
    bar.storedSize.set(880, 25);
    EXPECT_TRUE(bar.createChild(module, frame.hwnd, 21));
    // Set once the frame exists, so panel refreshes asked of the main window have a target.
    host.main = &frame;
    // Activation also fills the rack's SND entries, three of them, which the arranging test counts
    // on.
    rack()->activate();
    pump();
  }
  ~Fixture() {
    // Some tests press a button and never release it, so the bar may still hold the mouse capture
    // here.
    if (GetCapture()) ReleaseCapture();
    // The child goes before its frame, and pending messages are drained while the hooks and the
    // rack still exist. The bar object itself is destroyed after this body, when there is no rack
    // any more, so its destructor has to cope with that.
    bar.destroyWindow();
    frame.destroyWindow();
    pump();
    qoMessageBoxInstall(boxBefore);
    qoWinDialogAnswerInstall(dialogBefore);
    qoMessageBox::close();
    suRack::destroyGlobal();
    midiPortOutList::destroyGlobal();
  }
  suRack* rack() { return suRack::instance(); }
  ProbeSlot* add(const char* label, int ports = -1, const char* shortName = "") {
    // The rack takes the slot over; the returned pointer is for looking only and dangles once the
    // bar removes the slot or the rack is destroyed.
    ProbeSlot* slot = new ProbeSlot(label, ports, shortName);
    rack()->addModule(slot);
    return slot;
  }
  void sections(bool midi, bool audio) { rack()->setSectionModes(midi, audio); }
  // The centre of an item in client coordinates (no scrolling).
  static LPARAM centre(const muiSlotItem* item) {
    // Meaningful only after arrangeItems has set position and size. An item at (10, 4) that is 40
    // wide and 18 high gives (30, 13).
    return MAKELPARAM(item->position.x + item->size.width / 2, item->position.y + item->size.height / 2);
  }
  void send(UINT message, WPARAM keys, LPARAM where) {
    // SendMessageA returns once the bar has handled the message; the pump after it delivers
    // whatever the handling posted, such as the 523 of the add item's double click.
    SendMessageA(bar.hwnd, message, keys, where);
    pump();
  }
  void command(int number, LPARAM parameter = 0) {
    // The command number travels in the low word and the bar's child number 21 in the high word;
    // parameter goes through untouched as the LPARAM.
    SendMessageA(bar.hwnd, WM_COMMAND, MAKEWPARAM(number, 21), parameter);
    pump();
  }
  std::vector<muiSlotItem*> placed() {
    // A copy in placing order, which can be compared with an expected vector in one step.
    std::vector<muiSlotItem*> items;
    for (int i = 0; i < bar.placedItems.count(); ++i) items.push_back(bar.placedItems.get(i));
    return items;
  }
};

// ---- Arranging

TEST(muiWinSlotBar, TheHeightIsNoneWhileInactiveAndOneRowWhicheverSectionsShow) {
  Fixture f;
  f.add("A");
  const struct {
    bool active, midi, audio, ins;
    int height;
  } cases[] = {
      {false, true, true, true, 0},   {false, false, false, false, 0}, {true, false, false, false, 25},
      {true, true, false, false, 25}, {true, false, true, false, 25},  {true, true, true, true, 25},
  };
  for (const auto& c : cases) {
    // The flag is written directly rather than through activate, so nothing but the flag and the
    // section switches differs from case to case.
    f.rack()->active = c.active;
    f.sections(c.midi, c.audio);
    f.rack()->insShown = c.ins;
    EXPECT_EQ(f.bar.arrangeItems(0), c.height) << c.active << c.midi << c.audio << c.ins;
    // The preferred height has to agree with the arranged one: 0 while inactive, otherwise 25,
    // even with neither section shown.
    EXPECT_EQ(f.bar.preferredHeight(500), c.height);
    if (!c.active) {
      EXPECT_EQ(f.bar.placedItems.count(), 0);
      EXPECT_EQ(f.bar.moduleSlots.count(), 0);
    }
  }
  // Without a rack there is nothing to show.
  suRack::destroyGlobal();
  EXPECT_EQ(f.bar.arrangeItems(0), 0);
  // The Fixture's destructor destroys the global rack, so a fresh one is put back for it. The slot
  // added above went with the old one.
  suRack::createGlobal();
}

TEST(muiWinSlotBar, ItemsStandInOneRowInTheRacksOrder) {
  Fixture f;
  ProbeSlot* a = f.add("A");
  ProbeSlot* b = f.add("B");
  suRack* rack = f.rack();
  // OUTPUT and INPUT appear only while their choice lists hold something; the end of this test
  // clears the lists to see them vanish.
  rack->audioOutChoices.add(1);
  rack->audioInChoices.add(1);
  rack->insShown = true;
  ASSERT_EQ(rack->sndEntries.count(), 3);  // the activation's SND entries
  // What each section places, each item with the extra room after it.
  struct Step {
    muiSlotItem* item;
    // Room left after the item, before the next one starts: 1 after a section label, 3 after an
    // ordinary item, 6 after the last SND entry and after the part item.
    int gap;
  };
  const std::vector<Step> midi = {{&rack->labelMidi, 1}, {a, 3}, {b, 3}, {&rack->addMidiItem, 3}};
  const std::vector<Step> audio = {
      {&rack->labelOutput, 1}, {&rack->audioOutput, 3}, {&rack->labelInput, 1}, {&rack->audioInput, 3},
      {&rack->labelSnd, 1}, {rack->sndEntries.get(0), 3}, {rack->sndEntries.get(1), 3},
      {rack->sndEntries.get(2), 6}, {&rack->labelAux, 1}, {&rack->addAuxItem, 3}, {&rack->labelMst, 1},
      {&rack->addMstItem, 3}, {&rack->labelIns, 1}, {&rack->addInsItem, 3}, {&rack->labelPart, 1},
      {&rack->partItem, 6}};
  // Text widths depend on the font, so the expected widths are measured with the same measureWidth
  // instead of being written as numbers.
  muiSlotItemTest::MeasuringSurface surface;
  const struct {
    bool midi, audio;
  } cases[] = {{true, false}, {false, true}, {true, true}};
  for (const auto& c : cases) {
    f.sections(c.midi, c.audio);
    EXPECT_EQ(f.bar.arrangeItems(0), 25);
    std::vector<Step> steps;
    if (c.midi) steps.insert(steps.end(), midi.begin(), midi.end());
    // With both sections on, the audio items follow the MIDI add item in the same row; x runs on
    // and does not start again at the margin.
    if (c.audio) steps.insert(steps.end(), audio.begin(), audio.end());
    std::vector<muiSlotItem*> want;
    for (const Step& s : steps) want.push_back(s.item);
    ASSERT_EQ(f.placed(), want) << c.midi << c.audio;
    // The row starts at 10. If the MIDI label measures 30, slot A stands at 10 + 30 + 1 = 41; if A
    // measures 50, slot B stands at 41 + 50 + 3 = 94. Vertically an item covers 4 to 22 of the 25
    // pixels.
    int x = 10;
    for (const Step& s : steps) {
      const int width = s.item->measureWidth(&surface.surface);
      EXPECT_EQ(s.item->position.x, x) << c.midi << c.audio << " kind " << s.item->kind;
      EXPECT_EQ(s.item->position.y, 4);
      EXPECT_EQ(s.item->size.width, width);
      EXPECT_EQ(s.item->size.height, 18);
      EXPECT_EQ(s.item->owner, &f.bar);
      x += width + s.gap;
    }
    std::vector<muiSlotItem*> slots;
    for (int i = 0; i < f.bar.moduleSlots.count(); ++i) slots.push_back(f.bar.moduleSlots.get(i));
    // moduleSlots lists just the module slots that were placed, so it is empty while the MIDI
    // section is hidden although the rack still holds A and B.
    EXPECT_EQ(slots, c.midi ? (std::vector<muiSlotItem*>{a, b}) : std::vector<muiSlotItem*>{});
  }
  // Placing an item sets its owner, as checked above, so a null owner shows that none of the three
  // arrangements placed the separator.
  EXPECT_EQ(rack->separatorItem.owner, nullptr);

  // Without INS the row ends at the MST add item; without wave devices
  // neither OUTPUT nor INPUT shows.
  rack->insShown = false;
  rack->audioOutChoices.clear();
  rack->audioInChoices.clear();
  f.sections(false, true);
  f.bar.arrangeItems(0);
  // front and back of an empty vector are undefined, hence the assertion that stops the test
  // first.
  ASSERT_FALSE(f.placed().empty());
  EXPECT_EQ(f.placed().front(), &rack->labelSnd);
  EXPECT_EQ(f.placed().back(), &rack->addMstItem);
}

TEST(muiWinSlotBar, WithBothSectionsOffOnlyTheGroundIsDrawnAndNothingReacts) {
  Fixture f;
  f.add("A");
  f.sections(false, false);
  // The slot and the rack's own items still exist; hiding both sections must take them out of the
  // placed list, not out of the rack.
  f.bar.rearrangeItems();
  EXPECT_EQ(f.bar.placedItems.count(), 0);
  qoBitmap canvas;
  ASSERT_TRUE(canvas.create(f.bar.clientSize.width, f.bar.clientSize.height));
  qoDrawView view;
  view.attach(&canvas);
  ASSERT_TRUE(f.bar.onDraw(view));
  const int w = f.bar.clientSize.width, h = f.bar.clientSize.height;
  EXPECT_EQ(canvas.getPixel(w / 2, h / 2), f.bar.background);
  // The raised frame: light top edge, dark bottom edge, no side edges.
  EXPECT_NE(canvas.getPixel(w / 2, 0), f.bar.background);
  EXPECT_NE(canvas.getPixel(w / 2, h - 1), canvas.getPixel(w / 2, 0));
  EXPECT_EQ(canvas.getPixel(0, h / 2), f.bar.background);

  f.rack()->pressedItem = &f.rack()->addAuxItem;
  // A pressed item was planted beforehand, so the null below proves that the press cleared it. The
  // point (14, 12) lies where the first item of the row would stand if a section were shown.
  f.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(14, 12));
  EXPECT_EQ(f.rack()->pressedItem, nullptr);
  f.send(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(14, 12));
  f.send(WM_MOUSEMOVE, 0, MAKELPARAM(14, 12));
  // The empty text, not "(none)": moving over bare ground does send a status text, an empty one.
  EXPECT_EQ(f.host.lastStatus(), "");
  EXPECT_EQ(f.bar.chosen, 0);
  EXPECT_TRUE(f.bar.calls.empty());
}

TEST(muiWinSlotBar, ItemsArePaintedWhereTheyStandLessTheScroll) {
  Fixture f;
  f.sections(true, false);
  f.bar.arrangeItems(0);
  const muiSlotItem& add = f.rack()->addMidiItem;
  const COLORREF outline = GetSysColor(COLOR_BTNSHADOW);
  // With a scroll of 4, an item placed at x = 60 is drawn at 56, and the pointer at 57 must still
  // find it. Painting and hit testing have to subtract the same amount or clicks would miss what
  // is seen.
  for (int scroll : {0, 4}) {
    f.bar.hScroll.nPos = scroll;
    qoBitmap canvas;
    ASSERT_TRUE(canvas.create(f.bar.clientSize.width, f.bar.clientSize.height));
    qoDrawView view;
    view.attach(&canvas);
    f.bar.onDraw(view);
    // The add item's outline: its left edge, half way down.
    EXPECT_EQ(canvas.getPixel(add.position.x - scroll, add.position.y + 9), outline) << scroll;
    // Five pixels inside the outline the ground shows again, so the match above comes from a thin
    // line at the right place and not from a filled area.
    EXPECT_EQ(canvas.getPixel(add.position.x - scroll + 5, add.position.y + 9), f.bar.background) << scroll;
    // The same point of the bar finds the item.
    EXPECT_EQ(f.bar.itemAt(add.position.x - scroll + 1, add.position.y + 1), &add) << scroll;
  }
  f.bar.hScroll.nPos = 0;
  // An item holding the mouse gets every event, wherever it is.
  f.bar.capturedItem = &f.rack()->labelMidi;
  EXPECT_EQ(f.bar.itemAt(600, 20), &f.rack()->labelMidi);
  f.bar.capturedItem = nullptr;
  // Without the capture the same point finds nothing, so the hit before came from the capture
  // alone.
  EXPECT_EQ(f.bar.itemAt(600, 20), nullptr);
}

// ---- Mouse

// What the rack's pressed item was when the menu opened.
muiSlotItem* pressedAtMenu = nullptr;
muiSlotMidi* currentAtMenu = nullptr;
// Records the rack's state at the moment the menu opens, then leaves the menu itself to the shared
// answerer, which keeps the shown entries and their count.
int menuAnswer(HMENU menu, UINT flags, int x, int y, HWND owner) {
  pressedAtMenu = suRack::instance()->pressedItem;
  currentAtMenu = suRack::instance()->currentModuleSlot;
  return muiSlotItemTest::answerMenu(menu, flags, x, y, owner);
}

TEST(muiWinSlotBar, APressMakesTheItemPressedAndASlotCurrentBeforeTheItemActs) {
  Fixture f;
  ProbeSlot* a = f.add("A");
  ProbeSlot* b = f.add("B");
  f.sections(true, true);
  f.bar.arrangeItems(0);

  // A right press on slot B at (3, 5) of the slot.
  f.send(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(b->position.x + 3, b->position.y + 5));
  EXPECT_EQ(b->seenPressed, b);
  EXPECT_EQ(b->seenCurrent, b);
  EXPECT_EQ(b->calls, (std::vector<std::string>{"down 3,5 2"}));
  EXPECT_TRUE(a->calls.empty());
  // The release moves one pixel right and down, so its record must differ from the press: "up 4,6
  // 2".
  f.send(WM_RBUTTONUP, 0, MAKELPARAM(b->position.x + 4, b->position.y + 6));
  EXPECT_EQ(b->calls.back(), "up 4,6 2");

  // A right press on the AUX add item opens its menu with the item pressed
  // and no module slot current.
  muiSlotItemTest::MenuAnswerer menus;
  // Installed after the MenuAnswerer has been built, so that this hook is the latest one and
  // passes on to the shared answer function.
  qoPopupMenuInstall(&menuAnswer);
  // Slot B is still current from the press before, so the null seen at the menu shows that
  // pressing a non-slot item clears the current slot before the menu opens.
  f.send(WM_RBUTTONDOWN, MK_RBUTTON, Fixture::centre(&f.rack()->addAuxItem));
  EXPECT_EQ(muiSlotItemTest::menusShown, 1);
  EXPECT_EQ(pressedAtMenu, &f.rack()->addAuxItem);
  EXPECT_EQ(currentAtMenu, nullptr);
  ASSERT_FALSE(muiSlotItemTest::shownMenu.empty());
  // The first entry carries 533, the command that the table further down expects to reach
  // addAuxEffect.
  EXPECT_EQ(muiSlotItemTest::shownMenu.front().id, 533);

  // A double click on slot A: pressed, current, its editor opens.
  f.send(WM_LBUTTONDBLCLK, MK_LBUTTON, Fixture::centre(a));
  EXPECT_EQ(f.rack()->pressedItem, a);
  EXPECT_EQ(f.rack()->currentModuleSlot, a);
  // Just the editor call: the double click is not also passed to the slot as a press.
  EXPECT_EQ(a->calls, (std::vector<std::string>{"openEditor"}));

  // A press between items presses nothing and leaves the current slot.
  f.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 12));
  EXPECT_EQ(f.rack()->pressedItem, nullptr);
  EXPECT_EQ(f.rack()->currentModuleSlot, a);
}

TEST(muiWinSlotBar, TheStatusLineFollowsThePointer) {
  Fixture f;
  f.sections(true, false);
  f.bar.arrangeItems(0);
  f.send(WM_MOUSEMOVE, 0, Fixture::centre(&f.rack()->addMidiItem));
  // The text tells the person to double click to add a MIDI sound source.
  EXPECT_EQ(f.host.lastStatus(), "ﾀﾞﾌﾞﾙｸﾘｯｸで MIDI 音源を追加");
  f.send(WM_MOUSEMOVE, 0, MAKELPARAM(700, 12));
  EXPECT_EQ(f.host.lastStatus(), "");
}

// A double click on the MIDI add item posts 523, which reaches the bar's
// module choice.
TEST(muiWinSlotBar, TheAddItemsDoubleClickReachesTheModuleChoice) {
  Fixture f;
  f.sections(true, false);
  f.bar.arrangeItems(0);
  // A null choice ends the adding right after it was asked for, so no device dialog follows.
  f.bar.chooser = [] { return nullptr; };
  f.send(WM_LBUTTONDBLCLK, MK_LBUTTON, Fixture::centre(&f.rack()->addMidiItem));
  pump();
  EXPECT_EQ(f.bar.chosen, 1);
}

// ---- Commands

TEST(muiWinSlotBar, EachCommandReachesItsOperation) {
  Fixture f;
  ProbeSlot* a = f.add("A");
  // Slot A must be current to be offered the commands. Its takes is 0, so it refuses them and they
  // go on to the bar.
  f.rack()->setCurrentModuleSlot(a);
  f.bar.chooser = [] { return nullptr; };
  // Commands left out need care of their own: 501 and 502 carry a pointer that the receiver
  // deletes, which the 7 sent below is not; 505 opens a dialog, 524 removes the slot, and 508 to
  // 511 act on the audio items.
  const struct {
    int command;
    const char* bar;   // the bar operation it reaches, "" none
    const char* slot;  // what the current slot hears, "" nothing
  } cases[] = {
      {512, "", "openEditor"},   {513, "", "closeEditor"}, {514, "", "openSystemEditor"},
      {515, "", "closeSystemEditor"},
      {528, "openSnd", ""},      {529, "", ""},            {530, "", ""},
      {531, "initialiseSnd", ""}, {532, "openAux", ""},    {533, "addAux", ""},
      {534, "insertAux 0", ""},  {535, "insertAux 1", ""}, {536, "moveAux -1", ""},
      {537, "moveAux 1", ""},    {538, "deleteAux", ""},   {539, "", ""},
      {540, "", ""},             {541, "clearAux", ""},    {542, "openMst", ""},
      {543, "addMst", ""},       {544, "insertMst 0", ""}, {545, "insertMst 1", ""},
      {546, "moveMst -1", ""},   {547, "moveMst 1", ""},   {548, "deleteMst", ""},
      {549, "", ""},             {550, "", ""},            {551, "clearMst", ""},
      {552, "openIns", ""},      {553, "addIns", ""},      {554, "insertIns 0", ""},
      {555, "insertIns 1", ""},  {556, "moveIns -1", ""},  {557, "moveIns 1", ""},
      {558, "deleteIns", ""},    {559, "", ""},            {560, "", ""},
      {561, "clearIns", ""},     {562, "", ""},            {663, "", ""},
      {600, "", ""},             {500, "", ""},
  };
  for (const auto& c : cases) {
    // The records are cleared per command, so an operation reached twice, or by the wrong command,
    // shows at once.
    f.bar.calls.clear();
    a->calls.clear();
    a->offered.clear();
    f.command(c.command, 7);
    // An empty string in the table stands for no call at all, so it becomes an empty vector, not a
    // vector holding "".
    EXPECT_EQ(f.bar.calls, c.bar[0] ? std::vector<std::string>{c.bar} : std::vector<std::string>{})
        << c.command;
    EXPECT_EQ(a->calls, c.slot[0] ? std::vector<std::string>{c.slot} : std::vector<std::string>{})
        << c.command;
    // Every command is offered to the current slot first, parameter and
    // all.
    EXPECT_EQ(a->offered, (std::vector<std::pair<int, LPARAM>>{{c.command, 7}})) << c.command;
  }
  // None of the table's commands opened the module choice; 523 is the one that does.
  EXPECT_EQ(f.bar.chosen, 0);
  f.command(523);
  EXPECT_EQ(f.bar.chosen, 1);

  // The records of 501 and 502 reach their operations.
  f.bar.calls.clear();
  // The record is made with new because the receiver deletes it; the slot refuses the command
  // first, so the bar gets it.
  f.command(501, (LPARAM) new muiWinSlotBar::effectSetNotice{nullptr, 0});
  f.command(502, (LPARAM) new muiWinSlotBar::engineNotice{nullptr, 2});
  EXPECT_EQ(f.bar.calls, (std::vector<std::string>{"setChanged", "engineNotice"}));

  // A command the slot handles goes no further.
  a->takes = 512;
  a->calls.clear();
  // Earlier 512 reached openEditor on this same slot; now onCommand answers true, so the bar must
  // stop there.
  f.command(512);
  EXPECT_TRUE(a->calls.empty());
  a->takes = 517;
  f.command(517);
  EXPECT_TRUE(a->calls.empty());

  // Without a current slot the slot commands do nothing.
  f.rack()->setCurrentModuleSlot(nullptr);
  a->offered.clear();
  // A missing guard would show in the checks below: 505 would open the label dialog and 524 would
  // take a module out of the rack.
  for (int command : {505, 512, 513, 514, 515, 524}) f.command(command);
  EXPECT_TRUE(a->calls.empty());
  EXPECT_TRUE(a->offered.empty());
  EXPECT_EQ(dialogsShown, 0);
  EXPECT_EQ(f.rack()->moduleCount(), 1);
}

TEST(muiWinSlotBar, TheAudioRowsReachTheAudioItems) {
  Fixture f;
  // Without wave devices there are no items: nothing happens.
  for (int command : {508, 509, 510, 511}) f.command(command);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(f.host.refreshes, 0);

  f.rack()->audioOutChoices.add(1);
  f.rack()->audioInChoices.add(1);
  // No device chosen: the settings warn; choosing "OFF" resets the record
  // and refreshes the main window's panels.
  f.command(510);
  f.command(511);
  // Each settings command gives one warning, saying that no device is selected.
  EXPECT_EQ(boxes, (std::vector<std::string>{"デバイスが選択されていません。", "デバイスが選択されていません。"}));
  // A name is planted so that the reset to an empty one can be seen.
  f.rack()->audioOutput.record.displayName = "Kept";
  f.command(508, 0);
  EXPECT_EQ(f.rack()->audioOutput.record.displayName, qoStr(""));
  f.command(509, 0);
  // One refresh each from 508 and 509; the two warned settings commands caused none.
  EXPECT_EQ(f.host.refreshes, 2);
}

// ---- Module slots

TEST(muiWinSlotBar, CancellingTheDeviceDialogDeletesTheChosenModule) {
  Fixture f;
  f.add("E", 1);
  bool deleted = false;
  // The slot belongs to nobody until it is inserted, so on cancel addMidiModule itself has to
  // delete it, which the flag reports.
  f.bar.chooser = [&] { return new ProbeSlot("", 1, "GS", &deleted); };
  devicePerson = [](midiWinSelDev*) { return IDCANCEL; };
  EXPECT_FALSE(f.bar.addMidiModule());
  EXPECT_EQ(dialogsShown, 1);
  EXPECT_TRUE(deleted);
  EXPECT_EQ(f.rack()->moduleCount(), 1);
  // Still 0 although E was added: adding straight to the rack does not mark it modified, the bar's
  // operations do.
  EXPECT_EQ(f.host.modified, 0);

  // No module chosen: nothing at all.
  f.bar.chooser = [] { return nullptr; };
  EXPECT_FALSE(f.bar.addMidiModule());
  // The count includes the cancelled dialog above, so staying at 1 means that no second one
  // opened.
  EXPECT_EQ(dialogsShown, 1);
  EXPECT_EQ(f.rack()->moduleCount(), 1);
}

TEST(muiWinSlotBar, AModuleWhoseDeviceDialogCannotBePreparedIsInsertedReleasingNothing) {
  Fixture f;
  ProbeSlot* e = f.add("E", 1);
  // E holds a device from the start, so a wrong release would turn its name into "OFF".
  ASSERT_TRUE(e->module->portAt(0)->setPortName(qoStr("Fake MIDI 1")));
  // The MIDI section has to show, or moduleSlots would stay empty when the bar arranges itself
  // again.
  f.sections(true, false);
  ProbeSlot* portless = nullptr;
  // The lambda keeps the pointer as it hands the slot over, so the test can recognise it in the
  // rack.
  f.bar.chooser = [&] { return portless = new ProbeSlot("", 0, "NP"); };
  EXPECT_TRUE(f.bar.addMidiModule());
  EXPECT_EQ(dialogsShown, 0);
  EXPECT_EQ(e->module->portAt(0)->deviceName(), qoStr("Fake MIDI 1"));
  ASSERT_EQ(f.rack()->moduleCount(), 2);
  EXPECT_EQ(f.rack()->moduleSlotAt(1), portless);
  EXPECT_EQ(f.rack()->currentModuleSlot, portless);
  EXPECT_EQ(portless->owner, &f.bar);
  // The slot was made with an empty label; on insertion it takes the short name of its module.
  EXPECT_EQ(portless->labelText(), qoStr("NP"));
  // Arranged again: the new slot stands before the add item.
  ASSERT_EQ(f.bar.moduleSlots.count(), 2);
  EXPECT_EQ(f.bar.moduleSlots.get(1), portless);
  EXPECT_EQ(f.host.modified, 1);
}

TEST(muiWinSlotBar, ConfirmedDevicesAreTakenFromOtherModules) {
  Fixture f;
  ProbeSlot* e = f.add("E", 1);
  ASSERT_TRUE(e->module->portAt(0)->setPortName(qoStr("Fake MIDI 1")));
  ProbeSlot* chosen = nullptr;
  f.bar.chooser = [&] { return chosen = new ProbeSlot("", 1, "GS"); };
  std::vector<std::string> listed;
  // The script runs while the dialog's window exists, so it can read and set the controls. It
  // refers to locals of this test; the next Fixture clears devicePerson before another dialog can
  // call it.
  devicePerson = [&](midiWinSelDev* d) {
    HWND combo = GetDlgItem(d->hwnd, midiWinSelDev::kComboId);
    for (int i = 0; i < (int)SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i) {
      char item[64] = {0};
      SendMessageA(combo, CB_GETLBTEXT, i, (LPARAM)item);
      listed.push_back(item);
    }
    // The index counts from 0: OFF is 0, MIDI MAPPER 1, Fake MIDI 1 is 2.
    SendMessageA(combo, CB_SETCURSEL, 2, 0);  // "Fake MIDI 1"
    return IDOK;
  };
  EXPECT_TRUE(f.bar.addMidiModule());
  // A device held by another module is still offered.
  EXPECT_EQ(listed, (std::vector<std::string>{"OFF", "MIDI MAPPER", "Fake MIDI 1", "Fake MIDI 2"}));
  ASSERT_EQ(f.rack()->moduleCount(), 2);
  EXPECT_EQ(f.rack()->moduleSlotAt(1), chosen);
  EXPECT_EQ(chosen->module->portAt(0)->deviceName(), qoStr("Fake MIDI 1"));
  // Two modules may not share the device: the new one gets it and E falls back to "OFF".
  EXPECT_EQ(e->module->portAt(0)->deviceName(), qoStr("OFF"));
  EXPECT_EQ(f.rack()->currentModuleSlot, chosen);
  EXPECT_EQ(chosen->labelText(), qoStr("GS"));
  EXPECT_EQ(f.host.modified, 1);
}

TEST(muiWinSlotBar, RemovingASlotLeavesNothingNamingIt) {
  Fixture f;
  ProbeSlot* a = f.add("A");
  bool deleted = false;
  // Built by hand, as the Fixture's add has no way to pass the deleted flag.
  ProbeSlot* b = new ProbeSlot("B", -1, "", &deleted);
  f.rack()->addModule(b);
  f.sections(true, false);
  f.bar.arrangeItems(0);
  // The press makes B both pressed and current, so the removal has both references to clear.
  f.send(WM_LBUTTONDOWN, MK_LBUTTON, Fixture::centre(b));
  ASSERT_EQ(f.rack()->pressedItem, b);
  ASSERT_EQ(f.rack()->currentModuleSlot, b);

  f.command(524);
  EXPECT_TRUE(deleted);
  EXPECT_EQ(f.rack()->moduleCount(), 1);
  EXPECT_EQ(f.rack()->currentModuleSlot, nullptr);
  EXPECT_EQ(f.rack()->pressedItem, nullptr);
  // B is gone by now; its address is compared but never followed.
  for (muiSlotItem* item : f.placed()) EXPECT_NE(item, (muiSlotItem*)b);
  ASSERT_EQ(f.bar.moduleSlots.count(), 1);
  EXPECT_EQ(f.bar.moduleSlots.get(0), a);
  EXPECT_EQ(f.host.refreshes, 1);
  EXPECT_EQ(f.host.modified, 1);

  // A slot the rack does not hold: nothing happens.
  ProbeSlot stranger("S");
  // The answer is true although nothing was removed. The stranger lives on the stack, so the bar
  // must not delete a slot that the rack does not hold.
  EXPECT_TRUE(f.bar.removeMidiModule(&stranger));
  EXPECT_EQ(f.rack()->moduleCount(), 1);
  EXPECT_EQ(f.host.refreshes, 1);
  EXPECT_EQ(f.host.modified, 1);
}

// ---- Labels

// The person at the label dialog: types a text (unless null), sets the
// automatic box, presses the button.
std::function<int(muiWinLabel*)> typeLabel(const char* text, bool automatic, int button = IDOK) {
  // Captured by value, because the script runs after typeLabel has returned. The text is kept as a
  // pointer, so it must outlive the dialog; the literals passed here do.
  return [=](muiWinLabel* d) {
    if (text) SetDlgItemTextA(d->hwnd, muiWinLabel::kLabelEditId, text);
    CheckDlgButton(d->hwnd, muiWinLabel::kAutoCheckId, automatic ? BST_CHECKED : BST_UNCHECKED);
    return button;
  };
}

TEST(muiWinSlotBar, TheLabelDialogRelabelsTheCurrentSlot) {
  Fixture f;
  ProbeSlot* a = f.add("SC", 1, "SC");
  // A's label "SC" is automatic and both modules have the short name "SC", so the name is already
  // taken when B asks for it.
  a->label.autoLabel = 1;
  ProbeSlot* b = f.add("Foo", 1, "SC");
  f.rack()->setCurrentModuleSlot(b);
  // The rows build on each other: each starts with the label the row before left, and modified is
  // a running total. B goes from "Foo" through "Piano" to "SC '2", and the cancelled row adds
  // nothing to the count.
  const struct {
    const char* text;
    bool automatic;
    int button;
    const char* label;
    int autoLabel;
    int modified;
  } cases[] = {
      {"Piano", false, IDCANCEL, "Foo", 0, 0},  // cancelled: nothing changes
      {"Piano", false, IDOK, "Piano", 0, 1},    // a manual label
      {"", false, IDOK, "SC '2", 0, 2},         // empty: the short name, taken, so...
      {nullptr, true, IDOK, "SC '2", 1, 3},     // automatic: numbered after A's
  };
  for (const auto& c : cases) {
    if (c.text && !c.text[0]) {
      // The short name is A's: the dialog refuses it and the person
      // types a free one instead.
      labelPerson = [](muiWinLabel* d) {
        SetDlgItemTextA(d->hwnd, muiWinLabel::kLabelEditId, "");
        CheckDlgButton(d->hwnd, muiWinLabel::kAutoCheckId, BST_UNCHECKED);
        return IDOK;
      };
      // The refusal's box retypes and confirms.
      qoMessageBoxInstall([](HWND__* owner, const char* text, const char*, unsigned) {
        boxes.push_back(text);
        SetDlgItemTextA(owner, muiWinLabel::kLabelEditId, "SC '2");
        // Posted, not sent: the box has to return first, and the dialog then takes the second OK
        // from its queue with the new text in place.
        PostMessageA(owner, WM_COMMAND, IDOK, 0);
        return IDOK;
      });
    } else {
      labelPerson = typeLabel(c.text, c.automatic, c.button);
      // Puts the plain answer back, so the retyping box serves the empty text row alone.
      qoMessageBoxInstall(&answerBox);
    }
    f.command(505);
    EXPECT_EQ(b->labelText(), qoStr(c.label)) << c.label;
    EXPECT_EQ(b->label.autoLabel, c.autoLabel) << c.label;
    EXPECT_EQ(f.host.modified, c.modified) << c.label;
    EXPECT_EQ(a->labelText(), qoStr("SC"));
  }
  // One refusal in four rows. The automatic row finds a free label by numbering and needs no box.
  EXPECT_EQ(boxes.size(), 1u);
  // Three of the four dialogs were confirmed; the cancelled one refreshed and announced nothing.
  EXPECT_EQ(f.host.refreshes, 3);
  EXPECT_EQ(f.host.modulesChanged, 3);
}

TEST(muiWinSlotBar, RenamingFollowsTheShortNameOnlyForAnAutomaticLabel) {
  Fixture f;
  ProbeSlot* a = f.add("Old", 1, "XG");
  a->label.autoLabel = 1;
  ProbeSlot* b = f.add("Mine", 1, "XG");
  // The automatic label "Old" is replaced by the module's short name "XG".
  EXPECT_TRUE(f.bar.renameModuleSlot(a));
  EXPECT_EQ(a->labelText(), qoStr("XG"));
  EXPECT_TRUE(f.bar.renameModuleSlot(b));
  EXPECT_EQ(b->labelText(), qoStr("Mine"));
  // Both calls count as a change and refresh the panels, even the second, which left the label
  // "Mine" as it was.
  EXPECT_EQ(f.host.modified, 2);
  EXPECT_EQ(f.host.refreshes, 2);
}

TEST(muiWinSlotBar, TheModuleEditorOperationsAnswerForTheSlot) {
  Fixture f;
  ProbeSlot* a = f.add("A");
  EXPECT_TRUE(f.bar.moduleOpenEditor(a));
  EXPECT_TRUE(f.bar.moduleCloseEditor(a));
  EXPECT_TRUE(f.bar.moduleOpenSystemEditor(a));
  EXPECT_TRUE(f.bar.moduleCloseSystemEditor(a));
  EXPECT_EQ(a->calls, (std::vector<std::string>{"openEditor", "closeEditor", "openSystemEditor",
                                                "closeSystemEditor"}));
  // Opening without a slot answers false instead of reaching through the null pointer.
  EXPECT_FALSE(f.bar.moduleOpenEditor(nullptr));
  EXPECT_FALSE(f.bar.moduleOpenSystemEditor(nullptr));
}

TEST(muiWinSlotBar, TheBarIsTheRacksOwnerWindowWhileItLives) {
  // No Fixture here: the test makes its own rack before the bar, since the bar enters itself there
  // as owner window.
  suRack::createGlobal();
  {
    // The inner block ends the bar's life before the owner window is checked again, while the rack
    // still exists.
    muiWinSlotBar bar;
    HINSTANCE module = GetModuleHandleA(nullptr);
    qoWin frame;
    ASSERT_TRUE(frame.createTopLevel(module, SW_HIDE));
    ASSERT_TRUE(bar.createChild(module, frame.hwnd, 21));
    EXPECT_EQ(suRack::instance()->ownerWindow, &bar);
    EXPECT_EQ(bar.className, "muiWinSlotBar");
    char name[64] = {0};
    GetClassNameA(bar.hwnd, name, sizeof name);
    EXPECT_STREQ(name, "muiWinSlotBar");
    // Without this class style Windows sends a second button press instead of WM_LBUTTONDBLCLK,
    // and the double clicks on slots and add items would never arrive.
    EXPECT_TRUE(GetClassLongA(bar.hwnd, GCL_STYLE) & CS_DBLCLKS);
    // The mask keeps the general style bits and drops the low word. What remains is WS_CHILD
    // (0x40000000) plus WS_VISIBLE (0x10000000), so no border, caption or scroll bar style is set.
    EXPECT_EQ((uint32_t)GetWindowLongA(bar.hwnd, GWL_STYLE) & 0xFFFF0000u, 0x50000000u);
    bar.destroyWindow();
    frame.destroyWindow();
  }
  EXPECT_EQ(suRack::instance()->ownerWindow, nullptr);
  suRack::destroyGlobal();
}

}  // namespace muiWinSlotBarTest
