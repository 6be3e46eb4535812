// The effect-set editor through its real windows over a started
// workstation: the layout of cells and views, the type list of the send and
// instrument editors (units replaced in the set, the old ones queued for
// the engine), the position an editor without a unit fills, the window set
// of the effect list window (reuse, close and retitle by record), titles,
// and presets saved and loaded through the file dialog's answerer and the
// codec, with unreadable files and a failing save. Notifications 501 and
// 502 are read where they arrive: the owner window's message pump.
#include "suGuiwFxSetEd.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../../base/core/qoTestClock.h"
#include "guiWinTool.h"
#include "muiMain.h"
#include "qoChoiceList.h"
#include "qoColorSet.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoFileSafeWrite.h"
#include "qoFileSafeWriteApi.h"
#include "qoMessageBox.h"
#include "qoWinDeleteQueue.h"
#include "qoWinDropList.h"
#include "suCommand.h"
#include "suFx.h"
#include "suFxCatalog.h"
#include "suFxChoiceList.h"
#include "suFxSet.h"
#include "suFxSetItem.h"
#include "suGuiwFxParamCell.h"
#include "suGuiwFxSetEdInst.h"
#include "suGuiwFxSetEdPart.h"
#include "suGuiwModelGrid.h"
#include "suGuiwFxSetEdSend.h"
#include "suGuiwFxViewHolder.h"
#include "suGuiwWinSetFxInst.h"
#include "suSoundUiUtil.h"
#include "suRack.h"
#include "suVqsInst.h"
#include "suWs.h"

namespace fxsetedtest {

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

void pump() {
  for (int round = 0; round < 5; ++round) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

// The window the editors report to: it takes the records of 501 and 502
// as a receiver must, and frees them.
class Owner : public qoWin {
public:
  Owner() {
    style = WS_POPUP;
    storedPosition.set(0, 0);
    storedSize.set(200, 100);
    createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE);
  }
  ~Owner() override { destroyWindow(); }
  bool onCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == suNotify501) {
      std::unique_ptr<suNotice501> record(reinterpret_cast<suNotice501*>(lParam));
      sets.push_back(std::make_pair(reinterpret_cast<void*>(record->first), (int)record->second));
      return true;
    }
    if (LOWORD(wParam) == suNotify502) {
      std::unique_ptr<suNotice502> record(reinterpret_cast<suNotice502*>(lParam));
      units.push_back(std::make_pair(record->pointer, (int)record->code));
      return true;
    }
    return qoWin::onCommand(wParam, lParam);
  }
  std::vector<std::pair<void*, int>> sets;
  std::vector<std::pair<void*, int>> units;
};

class Host : public muiMain {
public:
  Host() { before = install(this); }
  ~Host() override { install(before); }
  qoStr soundRootFolder() override { return root.c_str(); }
  qoWin* mainWindow() override { return main; }
  std::string root;
  qoWin* main = nullptr;
  muiMain* before = nullptr;
};

struct Recorded {
  std::vector<std::string> boxes;
  std::vector<std::string> suggested;  // the save dialog's file name
  std::string savePath;               // empty: the dialog is cancelled
};
Recorded& recorded() {
  static Recorded r;
  return r;
}
// Questions are answered Yes (overwrite), the rest OK.
int recordBox(HWND__*, const char* text, const char*, unsigned style) {
  recorded().boxes.push_back(text);
  return (style & 0xF) == MB_YESNO ? IDYES : IDOK;
}
BOOL WINAPI answerSave(OPENFILENAMEA* ofn) {
  recorded().suggested.push_back(ofn->lpstrFile);
  if (recorded().savePath.empty()) return FALSE;
  lstrcpynA(ofn->lpstrFile, recorded().savePath.c_str(), ofn->nMaxFile);
  ofn->nFilterIndex = 1;
  return TRUE;
}

// A view of its own size that a unit draws itself.
class PlainView : public qoCtrl {};

// A unit whose parameter list the test writes: ids 20 and up, kind by id.
class LayoutFx : public suFx {
public:
  bool listParams(qoPtrList<int>& ids) const override {
    for (int id : list) ids.append(id);
    return true;
  }
  int paramKind(int id) const override {
    auto it = kinds.find(id);
    return it == kinds.end() ? 3 : it->second;
  }
  qoCtrl* customControl(int id) override { return paramKind(id) == 7 ? &view : nullptr; }
  std::vector<int> list;
  std::map<int, int> kinds;
  PlainView view;
};

class FxSetEdTest : public ::testing::Test {
protected:
  void SetUp() override {
    qoWinDeleteQueue::create();
    previousBox = qoMessageBoxInstall(&recordBox);
    api = qoFileAccessSystemApi();
    api.getSaveFileName = answerSave;
    previousApi = qoFileAccess::installApi(&api);
    recorded() = Recorded();
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    host.root = std::string(temp) + "fx editor " + std::to_string(GetCurrentProcessId());
    files.deleteFolder(host.root.c_str());
    host.main = &owner;
    ws.startUp(0);
    ws.setOutputFormat(44100.0, 16, kFrames);
    // Output runs: what the editors queue waits for the next block.
    ws.render(nullptr, kFrames, 7, 0);
    record.setName("FX01");
  }
  void TearDown() override {
    windows.deleteAll();
    if (editor) {
      if (editor->hwnd) editor->destroyWindow();
      pump();
      editor.reset();
    }
    pump();
    files.deleteFolder(host.root.c_str());
    qoFileAccess::installApi(previousApi);
    qoMessageBoxInstall(previousBox);
    qoWinDeleteQueue::destroy();
  }

  const suFxDesc* type(const char* longName) { return ws.fxCatalog.findByLongName(longName); }
  suFx* make(const char* longName) {
    suFx* unit = createEffect(type(longName), 1, false, true);
    ws.attachObject(unit);
    return unit;
  }
  // An editor of the test's own, opened on a record's position and shown.
  template <class T>
  T* show(T* made) {
    editor.reset(made);
    editor->deleteOnDestroy = false;  // the test owns it
    EXPECT_TRUE(editor->open(owner));
    pump();
    return made;
  }
  std::vector<std::string> labels(qoWinDropList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.choices.count(); ++i) out.push_back(str(list.choices.labelAt(i)));
    return out;
  }
  // An entry chosen as the drop-down reports it.
  void choose(guiWinTool& window, int id, qoWinDropList& list, const std::string& label) {
    int index = -1;
    for (int i = 0; i < list.choices.count(); ++i)
      if (str(list.choices.labelAt(i)) == label) index = i;
    ASSERT_GE(index, 0) << label;
    SendMessageA(window.hwnd, WM_COMMAND, MAKEWPARAM(id, qoDropListChosen), index);
    pump();
  }
  void chooseType(suGuiwFxSetEd& ed, const std::string& label) {
    choose(ed, suGuiwFxSetEd::kTypeListId, ed.typeList, label);
  }
  void choosePreset(suGuiwFxSetEd& ed, const std::string& label) {
    ws.fxCatalog.fillPresetList(ed.presetList.choices, &ed.effect->descriptor);
    choose(ed, suGuiwFxSetEd::kPresetListId, ed.presetList, label);
  }
  void click(guiWinTool& window, qoCtrl& control) {
    const int x = control.rect.x + control.rect.width / 2, y = control.rect.y + control.rect.height / 2;
    SendMessageA(window.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(window.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pump();
  }
  std::string presetFolder(const char* longName) {
    return host.root + "\\prs\\fx\\default\\" + longName;
  }
  bool save(suGuiwFxSetEd& ed, const std::string& folder, const std::string& title) {
    recorded().savePath = folder + "\\" + title + ".prs";
    const size_t before = recorded().suggested.size();
    click(ed, ed.saveButton);
    return recorded().suggested.size() > before;
  }
  // The commands queued since the last block, left queued.
  std::vector<std::pair<int, void*>> queued() {
    std::vector<suCommand*> all;
    while (suCommand* c = ws.commands.pop()) all.push_back(c);
    std::vector<std::pair<int, void*>> out;
    for (suCommand* c : all) {
      out.push_back(std::make_pair(c->kind, c->target));
      ws.commands.push(c);
    }
    return out;
  }
  std::string title(guiWinTool& window) {
    char text[128] = {0};
    GetWindowTextA(window.hwnd, text, sizeof text);
    return text;
  }

  static constexpr int kFrames = 32;
  qoTestClock clock{300000};
  Host host;
  Owner owner;
  suWs ws;
  suFxSetItem record;
  suGuiwWinSetFxInst windows;
  std::unique_ptr<suGuiwFxSetEd> editor;
  qoFileAccess files;
  qoFileAccessApi api{};
  const qoFileAccessApi* previousApi = nullptr;
  qoMessageBoxFn previousBox = nullptr;
};

// ---- Layout

TEST_F(FxSetEdTest, LayoutOfCellsAndViews) {
  suGuiwFxSetEd ed;
  const int g = ed.look->layout.cellGap;
  const int h = ed.look->layout.rowHeight;
  const int plain = 2 * g + 56, tall = 2 * g + 76;
  LayoutFx* unit = new LayoutFx();
  record.effects.set(1, unit);
  ASSERT_TRUE(ed.open(owner.hwnd, &ws, "t", "", &record.effects, 1, 0, 1, false, false, false));

  // No parameters: the narrowest area, one tall row high.
  int w = 0, height = 0;
  ASSERT_TRUE(ed.preferredSize(w, height));
  EXPECT_EQ(w, 485 + 2 * g);
  EXPECT_EQ(height, 2 * g + h + tall + 4 * g);

  // Seven cells in a row widen the area; marker 10002 leaves a cell's room.
  unit->list = {20, 21, 22, 10002, 23, 24, 25, 26};
  ASSERT_TRUE(ed.paramAreaSize(w, height));
  EXPECT_EQ(w, 4 * g + 8 * (g + 80) + 4 * g);
  EXPECT_EQ(height, 4 * g + plain + 4 * g < tall + 4 * g ? tall + 4 * g : 4 * g + plain + 4 * g);

  // A cell, a view of 300 x 120, a cell: the view on a row of its own, the
  // last cell below the view's full height.
  unit->list = {20, 30, 21};
  unit->kinds = {{30, 7}};
  unit->view.setBounds(0, 0, 300, 120);
  ASSERT_TRUE(ed.refit());
  ASSERT_EQ(ed.cells.size(), 2u);
  ASSERT_EQ(ed.holders.size(), 1u);
  suGuiwFxParamCell& first = *ed.cells[0];
  suGuiwFxParamCell& last = *ed.cells[1];
  EXPECT_EQ(first.id(), 20 + 1006);
  EXPECT_EQ(last.id(), 21 + 1006);
  EXPECT_EQ(first.cellRect.x, 4 * g);
  EXPECT_EQ(first.cellRect.y, 4 * g);
  EXPECT_EQ(unit->view.rect.x, ed.paramArea.x + 4 * g);
  EXPECT_EQ(unit->view.rect.y, ed.paramArea.y + 4 * g + plain);
  EXPECT_EQ(unit->view.rect.width, 300);
  EXPECT_EQ(last.cellRect.x, 4 * g);
  EXPECT_EQ(last.cellRect.y, 4 * g + plain + 120);
  ASSERT_TRUE(ed.paramAreaSize(w, height));
  EXPECT_EQ(height, 4 * g + plain + 120 + plain + 4 * g);
  EXPECT_EQ(ed.holders[0]->view, &unit->view);
  ed.effect = nullptr;  // the record deletes the unit
}

// ---- The type list

// The send editor of position 2 offers only "no effect" and the delay;
// "no effect" empties the position, queues the old unit for the engine,
// disables the preset controls and tells the owner.
TEST_F(FxSetEdTest, SendEditorOfPositionTwo) {
  suFx* delay = ws.auxEffects.get(2);
  ASSERT_NE(delay, nullptr);
  auto* ed = new suGuiwFxSetEdSend();
  ASSERT_TRUE(ed->openFor(owner.hwnd, &ws, "SEND", 2));
  show(ed);
  EXPECT_EQ(labels(ed->typeList), (std::vector<std::string>{"no effect", "Delay"}));
  EXPECT_EQ(str(ed->typeField.text()), "Delay");
  EXPECT_EQ(title(*ed), "SEND");
  EXPECT_FALSE(ed->saveButton.disabled);

  chooseType(*ed, "no effect");
  EXPECT_EQ(ws.auxEffects.get(2), nullptr);
  EXPECT_EQ(ed->effect, nullptr);
  EXPECT_EQ(str(ed->typeField.text()), "no effect");
  EXPECT_TRUE(ed->presetField.disabled);
  EXPECT_TRUE(ed->saveButton.disabled);
  EXPECT_TRUE(ed->cells.empty());
  EXPECT_EQ(queued(), (std::vector<std::pair<int, void*>>{{suCommand::kindDestroyEffect, delay}}));
  EXPECT_EQ(owner.sets, (std::vector<std::pair<void*, int>>{{&ws.auxEffects, 2}}));

  // A press on the preset field opens nothing now; the type field still
  // opens its list.
  click(*ed, ed->presetField);
  EXPECT_EQ(ed->presetList.hwnd, nullptr);
  click(*ed, ed->typeField);
  qoWinDropList& drop = ed->typeList;
  ASSERT_NE(drop.hwnd, nullptr);
  EXPECT_EQ(drop.markedRow, 0);

  // The send editor keeps its position: the delay, its list's second row
  // clicked, comes back at 2.
  const LPARAM secondRow = MAKELPARAM(5, 1 + drop.rowHeight + drop.rowHeight / 2);
  SendMessageA(drop.hwnd, WM_MOUSEMOVE, 0, secondRow);
  SendMessageA(drop.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, secondRow);
  pump();
  EXPECT_EQ(drop.hwnd, nullptr);
  ASSERT_NE(ws.auxEffects.get(2), nullptr);
  EXPECT_EQ(ed->effect, ws.auxEffects.get(2));
  EXPECT_EQ(ed->effect->channels, 2);
  EXPECT_FALSE(ed->saveButton.disabled);
  EXPECT_FALSE(ed->cells.empty());
  EXPECT_EQ(owner.sets.size(), 2u);
  EXPECT_EQ(title(*ed), "SEND");
}

// The shown type chosen again: a fresh unit with default parameters in the
// same place; the old one is queued, never deleted by the window.
TEST_F(FxSetEdTest, ChoosingTheShownTypeStartsAFreshUnit) {
  suFx* old = make("Delay");
  record.effects.set(3, old);
  const int id = 6;  // feedback
  old->setControl(id, old->controlMax(id));
  ASSERT_NE(old->control(id), old->defaultControl(id));
  ASSERT_TRUE(windows.openFor(&owner, &ws, &record, 3));
  auto* ed = dynamic_cast<suGuiwFxSetEdInst*>(windows.findByEffect(old));
  ASSERT_NE(ed, nullptr);
  EXPECT_EQ(labels(ed->typeList).size(), (size_t)ws.fxCatalog.count());
  chooseType(*ed, "Delay");
  suFx* fresh = record.effects.get(3);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, old);
  EXPECT_EQ(fresh->control(id), fresh->defaultControl(id));
  EXPECT_EQ(fresh->channels, 1);
  EXPECT_EQ(queued(), (std::vector<std::pair<int, void*>>{{suCommand::kindDestroyEffect, old}}));
  EXPECT_EQ(owner.sets, (std::vector<std::pair<void*, int>>{{&record.effects, 3}}));
  // The set finds the editor by its new unit.
  EXPECT_EQ(windows.findByEffect(fresh), ed);
  EXPECT_EQ(windows.findByEffect(old), nullptr);
}

// An editor without a unit fills the position it was opened with, even
// when an earlier position is empty too.
TEST_F(FxSetEdTest, AnEmptyPositionIsFilledWhereTheEditorStands) {
  record.effects.set(1, make("Delay"));
  record.effects.set(3, make("Chorus"));
  record.effects.set(4, make("Reverb"));
  auto* ed = new suGuiwFxSetEd();
  ASSERT_TRUE(ed->open(owner.hwnd, &ws, "t", "", &record.effects, 5, 0, 1, false, false, false));
  show(ed);
  EXPECT_EQ(str(ed->typeField.text()), "no effect");
  chooseType(*ed, "Compressor");
  EXPECT_EQ(record.effects.get(2), nullptr);
  ASSERT_NE(record.effects.get(5), nullptr);
  EXPECT_EQ(record.effects.get(5), ed->effect);
  EXPECT_EQ(owner.sets, (std::vector<std::pair<void*, int>>{{&record.effects, 5}}));
  EXPECT_EQ(ed->positionInSet(), 5);
}

// A unit with a view of its own (the impulse editor): the view gets its
// holder on a row of its own and widens the window.
TEST_F(FxSetEdTest, AUnitsOwnViewIsLaidOutAndDrawn) {
  record.effects.set(1, make("Convolution"));
  ASSERT_TRUE(windows.openFor(&owner, &ws, &record, 1));
  auto* ed = dynamic_cast<suGuiwFxSetEd*>(windows.at(0));
  ASSERT_EQ(ed->holders.size(), 1u);
  qoCtrl* view = ed->holders[0]->view;
  ASSERT_NE(view, nullptr);
  int vw = 0, vh = 0;
  ASSERT_TRUE(ed->viewSize(ed->holders[0]->paramId, vw, vh));
  EXPECT_EQ(view->rect.width, vw);
  EXPECT_EQ(view->rect.height, vh);
  const int g = ed->look->layout.cellGap;
  RECT client;
  GetClientRect(ed->hwnd, &client);
  EXPECT_GE(client.right, view->rect.x + vw + 4 * g);
  EXPECT_GE(client.bottom, view->rect.y + vh);
  for (auto& cell : ed->cells) {
    // No cell overlaps the view.
    const qoRect& r = cell->rect;
    const bool apart = r.y + r.height <= view->rect.y || r.y >= view->rect.y + vh;
    EXPECT_TRUE(apart) << cell->paramId;
  }
  RedrawWindow(ed->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  pump();
}

// ---- The window set and titles

TEST_F(FxSetEdTest, TheWindowSetReusesClosesAndRetitles) {
  record.effects.set(3, make("Delay"));
  record.effects.set(4, make("Chorus"));
  suFxSetItem other;
  other.setName("FX02");
  other.effects.set(1, make("Reverb"));

  EXPECT_FALSE(windows.openFor(&owner, &ws, &record, 2)) << "an empty position opens nothing";
  EXPECT_EQ(windows.count(), 0);
  ASSERT_TRUE(windows.openFor(&owner, &ws, &record, 3));
  ASSERT_EQ(windows.count(), 1);
  guiWinTool* first = windows.at(0);
  ASSERT_NE(first->hwnd, nullptr);
  EXPECT_EQ(title(*first), "VQS FX01 - 03 - MONO");
  ASSERT_TRUE(windows.openFor(&owner, &ws, &record, 3));
  EXPECT_EQ(windows.count(), 1);
  EXPECT_EQ(windows.at(0), first);
  ASSERT_TRUE(windows.openFor(&owner, &ws, &record, 4));
  ASSERT_TRUE(windows.openFor(&owner, &ws, &other, 1));
  ASSERT_EQ(windows.count(), 3);

  // A reorder moves the unit: the title follows its position.
  suFx* moved = record.effects.take(3);
  record.effects.set(5, moved);
  record.setName("Hall");
  EXPECT_TRUE(windows.retitleForOwner(&record));
  EXPECT_EQ(title(*first), "VQS Hall - 05 - MONO");
  EXPECT_EQ(title(*windows.at(2)), "VQS FX02 - 01 - MONO");
  // A unit gone from the set leaves the title as it was.
  suGuiwFxSetEd* firstEd = dynamic_cast<suGuiwFxSetEd*>(first);
  std::unique_ptr<suFx> gone(record.effects.take(5));
  EXPECT_FALSE(firstEd->updateTitle());
  EXPECT_EQ(title(*first), "VQS Hall - 05 - MONO");
  EXPECT_FALSE(firstEd->replaceEffect(make("Delay"))) << "nothing to replace at position 0";
  firstEd->effect = nullptr;

  EXPECT_TRUE(windows.closeForOwner(&record));
  pump();
  ASSERT_EQ(windows.count(), 1);
  EXPECT_EQ(dynamic_cast<suGuiwFxSetEd*>(windows.at(0))->ownerKey(), &other);
  EXPECT_TRUE(windows.closeForEach({&other}));
  pump();
  EXPECT_EQ(windows.count(), 0);
}

// A user closing an editor's window takes it out of the set.
TEST_F(FxSetEdTest, AClosedWindowLeavesTheSet) {
  record.effects.set(1, make("Delay"));
  ASSERT_TRUE(windows.openFor(&owner, &ws, &record, 1));
  ASSERT_EQ(windows.count(), 1);
  SendMessageA(windows.at(0)->hwnd, WM_CLOSE, 0, 0);
  pump();
  EXPECT_EQ(windows.count(), 0);
  ASSERT_TRUE(windows.openFor(&owner, &ws, &record, 1));
  EXPECT_EQ(windows.count(), 1);
}

// The part editor: titled by the setting's name and mode, the keyboard
// bound to the part's player, and a replacement listed again by the rack
// that shows the part's inserts before the owner hears 501.
TEST_F(FxSetEdTest, ThePartEditorFollowsThePartsPlayer) {
  ASSERT_TRUE(suRack::createGlobal());
  suRack* rack = suRack::instance();
  suWs& rackWs = rack->workstation;
  {
    suVqsInst player;
    player.channel.effects.set(1, createEffect(rackWs.fxCatalog.findByLongName("Delay"), 1, false, true));
    rack->showPartInserts(&player);
    ASSERT_EQ(rack->insEntries.count(), 1);
    auto* ed = new suGuiwFxSetEdPart();
    ASSERT_TRUE(ed->openFor(owner.hwnd, &rackWs, "VQS FX", &player, "Piano", 4));
    show(ed);
    EXPECT_EQ(title(*ed), "VQS FX - Piano - MONO");
    EXPECT_EQ(ed->ownerKey(), &player);
    EXPECT_EQ(ed->keyboard->source, &player);
    // The keyboard's own height depends on the skin's key pictures.
    ed->keyboardHeight = 90;
    int w = 0, h = 0, plainW = 0, plainH = 0;
    ASSERT_TRUE(ed->preferredSize(w, h));
    ed->keyboardShown = false;
    ASSERT_TRUE(ed->preferredSize(plainW, plainH));
    ed->keyboardShown = true;
    EXPECT_EQ(h, plainH + 90);

    chooseType(*ed, "Chorus");
    ASSERT_NE(player.channel.effects.get(4), nullptr);
    EXPECT_EQ(player.channel.effects.get(2), nullptr);
    EXPECT_EQ(rack->insEntries.count(), 2) << "the rack lists the new insert";
    EXPECT_EQ(owner.sets, (std::vector<std::pair<void*, int>>{{&player.channel.effects, 4}}));
    // Another part's change leaves the shown entries alone.
    suVqsInst other;
    other.channel.effects.set(1, createEffect(rackWs.fxCatalog.findByLongName("Delay"), 1, false, true));
    EXPECT_TRUE(rack->rebuildPartEffects(&other));
    EXPECT_EQ(rack->insEntries.count(), 2);
    EXPECT_FALSE(rack->rebuildPartEffects(nullptr));

    ed->settingName.clear();
    ed->channelMode = 2;
    ed->updateTitle();
    EXPECT_EQ(title(*ed), "VQS FX - ST");
    ed->destroyWindow();
    pump();
    editor.reset();
    rack->showPartInserts(nullptr);
  }
  suRack::destroyGlobal();
}

// ---- Presets

TEST_F(FxSetEdTest, SaveProposesNewAndRefusesDefault) {
  record.effects.set(1, make("Delay"));
  ASSERT_TRUE(windows.openFor(&owner, &ws, &record, 1));
  auto* ed = dynamic_cast<suGuiwFxSetEd*>(windows.at(0));
  const std::string folder = presetFolder("Delay");
  EXPECT_EQ(str(ed->presetField.text()), "-");
  recorded().savePath.clear();
  click(*ed, ed->saveButton);  // cancelled: the folder exists, nothing else
  ASSERT_EQ(recorded().suggested.size(), 1u);
  EXPECT_EQ(recorded().suggested[0], folder + "\\new");
  EXPECT_TRUE(files.exists(folder.c_str()));
  EXPECT_TRUE(recorded().boxes.empty());

  ASSERT_TRUE(save(*ed, folder, "default"));
  ASSERT_EQ(recorded().boxes.size(), 1u);
  EXPECT_EQ(recorded().boxes[0], "default への保存は出来ません。別の名前で保存してください。");
  EXPECT_FALSE(files.exists((folder + "\\default.prs").c_str()));
  EXPECT_EQ(str(ed->effect->descriptor.name), "");

  ASSERT_TRUE(save(*ed, folder, "warm"));
  EXPECT_EQ(str(ed->effect->descriptor.name), "warm");
  EXPECT_EQ(str(ed->presetField.text()), "warm");
  ASSERT_TRUE(save(*ed, folder, "warmer"));
  EXPECT_EQ(recorded().suggested.back(), folder + "\\warm");
  ws.fxCatalog.fillPresetList(ed->presetList.choices, &ed->effect->descriptor);
  EXPECT_EQ(labels(ed->presetList), (std::vector<std::string>{"default", "warm", "warmer"}));
}

TEST_F(FxSetEdTest, PresetNamesAreShownShort) {
  record.effects.set(1, make("Delay"));
  ASSERT_TRUE(windows.openFor(&owner, &ws, &record, 1));
  auto* ed = dynamic_cast<suGuiwFxSetEd*>(windows.at(0));
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {{"", "-"}, {"abcdefghij", "abcdefghij"}, {"abcdefghijk", "abcdefghij..."},
               {"abcdefghiあ", "abcdefghi..."}};
  for (const auto& c : cases) {
    ed->effect->descriptor.name = c.name;
    ed->refreshSelectors();
    EXPECT_EQ(str(ed->presetField.text()), c.shown) << c.name;
  }
}

// Every parameter comes back from the file; the preset is named after it;
// the owner hears 502 (unit, 1) for each change of preset.
TEST_F(FxSetEdTest, SaveThenLoadRestoresEveryParameter) {
  suFx* unit = make("Delay");
  record.effects.set(1, unit);
  ASSERT_TRUE(windows.openFor(&owner, &ws, &record, 1));
  auto* ed = dynamic_cast<suGuiwFxSetEd*>(windows.at(0));
  const std::string folder = presetFolder("Delay");
  qoPtrList<int> ids;
  unit->listParams(ids);
  std::vector<std::pair<int, int>> saved;
  for (int i = 0; i < ids.count(); ++i) {
    const int id = ids.get(i);
    if (id == suFx::kNextColumn || id == suFx::kEmptyRow || unit->paramKind(id) == 0) continue;
    // Every value away from its default.
    const int v = unit->defaultControl(id) == unit->controlMax(id) ? unit->controlMin(id) : unit->controlMax(id);
    unit->setControl(id, v);
    saved.push_back(std::make_pair(id, unit->control(id)));
  }
  ASSERT_GT(saved.size(), 3u);
  ASSERT_TRUE(save(*ed, folder, "echo"));

  choosePreset(*ed, "default");
  for (const auto& p : saved) EXPECT_EQ(unit->control(p.first), unit->defaultControl(p.first)) << p.first;
  EXPECT_EQ(str(ed->presetField.text()), "-");

  choosePreset(*ed, "echo");
  EXPECT_TRUE(recorded().boxes.empty());
  for (const auto& p : saved) EXPECT_EQ(unit->control(p.first), p.second) << p.first;
  EXPECT_EQ(str(unit->descriptor.name), "echo");
  EXPECT_EQ(unit->descriptor.modified, 0);
  EXPECT_EQ(str(ed->presetField.text()), "echo");
  EXPECT_EQ(record.effects.get(1), unit) << "a preset changes the unit in place";
  EXPECT_EQ(owner.units, (std::vector<std::pair<void*, int>>{{unit, 1}, {unit, 1}}));
}

// Wrong magic, a newer version and a cut file show the read-error box with
// the path and change nothing.
TEST_F(FxSetEdTest, UnreadablePresetsChangeNothing) {
  suFx* unit = make("Delay");
  record.effects.set(1, unit);
  ASSERT_TRUE(windows.openFor(&owner, &ws, &record, 1));
  auto* ed = dynamic_cast<suGuiwFxSetEd*>(windows.at(0));
  const std::string folder = presetFolder("Delay");
  const int id = 6;
  unit->setControl(id, unit->controlMax(id));
  ASSERT_TRUE(save(*ed, folder, "good"));
  std::ifstream in(folder + "\\good.prs", std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  ASSERT_GT(good.size(), 20u);
  const size_t version = std::string("QOSU-PRS-FX").size() + 1;
  std::string magic = good, newer = good, cut = good.substr(0, good.size() - 3);
  magic[0] = 'X';
  newer[version] = 9;
  const struct {
    const char* title;
    std::string bytes;
  } cases[] = {{"magic", magic}, {"newer", newer}, {"cut", cut}};
  unit->setControl(id, unit->controlMin(id));
  const int kept = unit->control(id);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const std::string path = folder + "\\" + c.title + ".prs";
    std::ofstream(path, std::ios::binary) << c.bytes;
    recorded().boxes.clear();
    owner.units.clear();
    choosePreset(*ed, c.title);
    ASSERT_EQ(recorded().boxes.size(), 1u);
    const std::string box = recorded().boxes[0];
    const std::string head = "ファイルの読み込みに失敗しました。(ERR:";
    EXPECT_EQ(box.substr(0, head.size()), head);
    EXPECT_EQ(box.substr(box.size() - path.size() - 3), ")\n\n" + path) << box;
    EXPECT_EQ(unit->control(id), kept);
    EXPECT_EQ(str(unit->descriptor.name), "good");
    EXPECT_EQ(str(ed->presetField.text()), "good");
    EXPECT_TRUE(owner.units.empty());
  }
}

// The replace of a save fails: the write-error box, the old file kept
// byte for byte, the preset name unchanged.
BOOL WINAPI failingMove(LPCSTR, LPCSTR, DWORD) {
  SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}

TEST_F(FxSetEdTest, ASaveFailingAtTheReplaceKeepsTheOldFile) {
  suFx* unit = make("Delay");
  record.effects.set(1, unit);
  ASSERT_TRUE(windows.openFor(&owner, &ws, &record, 1));
  auto* ed = dynamic_cast<suGuiwFxSetEd*>(windows.at(0));
  const std::string folder = presetFolder("Delay");
  ASSERT_TRUE(save(*ed, folder, "keep"));
  const std::string path = folder + "\\keep.prs";
  std::ifstream in(path, std::ios::binary);
  const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  ed->effect->descriptor.name = "mine";
  unit->setControl(6, unit->controlMin(6));
  qoFileSafeWriteApi failing = fileSafeWriteSystemApi();
  failing.moveFileEx = failingMove;
  const qoFileSafeWriteApi* previous = fileSafeWriteInstallApi(&failing);
  const bool asked = save(*ed, folder, "keep");
  fileSafeWriteInstallApi(previous);
  ASSERT_TRUE(asked);
  // The overwrite question, then the write error.
  ASSERT_EQ(recorded().boxes.size(), 2u);
  EXPECT_EQ(recorded().boxes[1], "ファイルの作成に失敗しました。(ERR:44)\n\n" + path);
  std::ifstream again(path, std::ios::binary);
  const std::string after((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
  EXPECT_EQ(after, before);
  EXPECT_EQ(str(unit->descriptor.name), "mine");
}

// Without a sound folder there is no preset folder: no dialog, nothing
// written anywhere, and the list holds only "default".
TEST_F(FxSetEdTest, WithoutASoundFolderThereAreNoPresets) {
  host.root.clear();
  record.effects.set(1, make("Delay"));
  ASSERT_TRUE(windows.openFor(&owner, &ws, &record, 1));
  auto* ed = dynamic_cast<suGuiwFxSetEd*>(windows.at(0));
  EXPECT_FALSE(ed->savePreset());
  EXPECT_TRUE(recorded().suggested.empty());
  EXPECT_FALSE(files.exists("\\default\\Delay"));
  click(*ed, ed->presetField);
  ASSERT_NE(ed->presetList.hwnd, nullptr);
  EXPECT_EQ(labels(ed->presetList), std::vector<std::string>{"default"});
  ed->presetList.destroyWindow();
  pump();
}

// ---- Choices

// A value chosen from a parameter's choice list is written through its
// cell; the owner hears the cell's 502 and the editor's (unit, 1).
TEST_F(FxSetEdTest, AChoiceIsWrittenAndAnnounced) {
  suFx* unit = make("Delay");
  record.effects.set(1, unit);
  ASSERT_TRUE(windows.openFor(&owner, &ws, &record, 1));
  auto* ed = dynamic_cast<suGuiwFxSetEd*>(windows.at(0));
  suGuiwFxParamCell* withTable = nullptr;
  for (auto& cell : ed->cells)
    if (cell->activeTable() && cell->activeTable()->count() > 1) withTable = cell.get();
  ASSERT_NE(withTable, nullptr) << "the delay has a parameter with a value table";
  const qoRect& box = withTable->choiceBox.rect;
  SendMessageA(ed->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(box.x + box.width / 2, box.y + box.height / 2));
  SendMessageA(ed->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(box.x + box.width / 2, box.y + box.height / 2));
  pump();
  ASSERT_NE(ed->choiceList.hwnd, nullptr);
  ASSERT_EQ(ed->choiceCell, withTable);
  ed->choiceList.destroyWindow();
  pump();
  const int last = withTable->activeTable()->count() - 1;
  SendMessageA(ed->hwnd, WM_COMMAND, MAKEWPARAM(suGuiwFxSetEd::kChoiceListId, qoDropListChosen), last);
  pump();
  EXPECT_EQ(withTable->value(), last);
  EXPECT_EQ(owner.units,
            (std::vector<std::pair<void*, int>>{{unit, withTable->paramId}, {unit, 1}}));
}

// A drag on a cell still running when the type changes: the new layout
// drops it, so the rest of the gesture reaches neither the old unit (freed
// by the engine meanwhile) nor the new one, and no 502 names the old unit.
TEST_F(FxSetEdTest, ADragRunningAcrossATypeChangeEndsWithTheOldCells) {
  suFx* old = make("Delay");
  record.effects.set(1, old);
  ASSERT_TRUE(windows.openFor(&owner, &ws, &record, 1));
  auto* ed = dynamic_cast<suGuiwFxSetEd*>(windows.at(0));
  ASSERT_NE(ed, nullptr);
  suGuiwFxParamCell* dragged = nullptr;
  for (auto& cell : ed->cells)
    if (cell->widget && !cell->activeTable()) dragged = cell.get();
  ASSERT_NE(dragged, nullptr);
  const int id = dragged->paramId;
  const qoRect& r = dragged->widget->rect;
  const int x = r.x + r.width / 2, y = r.y + r.height / 2;
  SendMessageA(ed->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  ASSERT_GT(ed->controls.drags.count(), 0);
  chooseType(*ed, "Delay");
  suFx* fresh = record.effects.get(1);
  ASSERT_NE(fresh, old);
  EXPECT_EQ(ed->controls.drags.count(), 0);
  // The engine's next block frees the old unit.
  ws.render(nullptr, kFrames, 7, 0);
  EXPECT_TRUE(queued().empty());
  owner.units.clear();
  SendMessageA(ed->hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y - 60));
  SendMessageA(ed->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y - 60));
  pump();
  EXPECT_EQ(fresh->control(id), fresh->defaultControl(id));
  for (auto& unit : owner.units) EXPECT_NE(unit.first, (void*)old);
  RedrawWindow(ed->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  pump();
}

}  // namespace fxsetedtest
