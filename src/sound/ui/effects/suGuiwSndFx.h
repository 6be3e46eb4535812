#pragma once
// The tool window "エフェクトリスト" of an audio instrument's current
// variation: its named effect sets in a table on the left with "追加",
// "複製" and "削除" below it, the selected set's positions as a chain on
// the right. The window adds, duplicates and deletes sets and adds, opens,
// cuts, copies, pastes and deletes single effects; each effect is edited
// in an effect-set editor of the window's own editor set, which tells this
// window of its changes with 501 and 502. A member of the audio instrument
// editor, it lives as long as the editor and tells it of every change.
//
// The engine may be rendering any effect of a set: an effect that leaves
// a set (deleted, cut, replaced, cleared, or with its deleted set) goes to
// the workstation's queue, never straight to delete. Interface thread
// only.

#include <memory>

#include "qoCtrlType16.h"
#include "qoPopupMenu.h"
#include "qoRect.h"
#include "suGuiwFxChain.h"
#include "suGuiwFxSetTable.h"
#include "suGuiwNameList.h"

class suFx;
class suFxEntryList;
class suFxSetItem;
class suGuiwEdAudio;
class suGuiwWinSetFxInst;

class suGuiwSndFx : public suGuiwNameList {
public:
  // Command numbers of the controls and the context menu.
  static constexpr int kChain = 2132;
  static constexpr int kTable = 2133;
  static constexpr int kAddSet = 2134;
  static constexpr int kDuplicateSet = 2135;
  static constexpr int kDeleteSet = 2136;
  static constexpr int kClearSet = 2139;
  static constexpr int kMenu = suGuiwFxChain::kCommandMenu;  // 2140
  static constexpr int kAddEffect = suGuiwFxChain::kCommandAdd;  // 2141
  static constexpr int kDeleteEffect = 2142;
  static constexpr int kCutEffect = 2143;
  static constexpr int kCopyEffect = 2144;
  static constexpr int kPasteEffect = 2145;
  static constexpr int kOpenEditor = suGuiwFxChain::kCommandOpen;  // 2146
  static constexpr int kCancel = 1002;
  static constexpr int kColumn = 160;       // width of the table and buttons
  static constexpr int kButtonHeight = 30;

  // Controls made with their numbers and texts, an empty editor set;
  // nothing bound.
  suGuiwSndFx();
  // Destroys the window while the rows still answer; the editor set then
  // closes its editors.
  ~suGuiwSndFx() override;

  // ---- Tool window
  bool preferredSize(int& width, int& height) override;  // (780 + 2g) x (230 + 2g)
  bool onLayout() override;
  // Background, table, buttons, chain, a frame around the chain.
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  int offerToChildren(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  // Handed to the table; a moved selection selects its set.
  bool controlsKeyDown(unsigned char key) override;
  // The commands above and 501 / 502; anything else the base's.
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  // Rows refreshed, the first set selected.
  bool onCreated() override;

  // ---- Own operations
  // With a list: the owner marks the instrument modified and refreshes;
  // then the enabling. True.
  virtual bool changed();
  // The record's row selected and shown in the chain (null, or a record
  // not in the list: none). True.
  virtual bool select(suFxSetItem* record);
  // The record at that row of the bound list (none outside it). True.
  virtual bool selectAt(int index);
  virtual suFxSetItem* currentRecord() const;
  // A new set after the current one, at the end without one. False
  // without a list.
  virtual bool addSet();
  // A copy of the current set after it. False without one.
  virtual bool duplicateSet();
  // Asks first; on Yes the set leaves the list, its effects go to the
  // queue and the set before it becomes current (none for the first).
  // False without a set or on No.
  virtual bool deleteSet();
  // Asks first; on Yes every effect of the current set goes to the queue.
  virtual bool clearSet();
  // Closes the editors showing one of the record's effects. True.
  virtual bool closeEditorsOf(suFxSetItem* record);
  // The table recounts, the chain follows its selection. True.
  virtual bool refreshRows();
  // "%02d:%s" with the position and its effect's short type name; empty
  // for an empty position or without a set.
  virtual qoStr rowText(int position) const;
  // A two-band equaliser on the selected empty position, its editor
  // opened. False without a set, position or workstation, or when the
  // position is taken.
  virtual bool addEffect();
  virtual bool openEditor();
  // With confirm asks about rowText first. False without an effect or
  // on No.
  virtual bool deleteEffect(bool confirm);
  virtual bool cutEffect();
  // The clipboard keeps a copy of the selected effect. False without one.
  virtual bool copyEffect();
  // A copy of the clipboard's effect on the selected position; a replaced
  // effect's editor closes. False with an empty clipboard.
  virtual bool pasteEffect();
  // The list renumbered, the editors retitled, record selected, the rows
  // refreshed, changed(). True.
  virtual bool afterListChange(suFxSetItem* record);
  // The chain's context menu at the pointer. False without a set.
  virtual bool showMenu();
  // The effect at the selected position; null for none.
  virtual suFx* currentEffect() const;
  // The editors' notifications: the chain drawn again, the record deleted,
  // changed(). True.
  virtual bool on501(void* payload);
  virtual bool on502(void* payload);
  // The owning editor (not owned). True.
  virtual bool setOwner(suGuiwEdAudio* editor);
  // Stores the list (not owned; null: none), titles the window, binds the
  // table and refreshes the rows. True.
  virtual bool attachList(suFxEntryList* list);
  // attachList; no set selected without a list, the first for a new list
  // or when none is selected; enabling refreshed, redrawn. True.
  virtual bool setList(suFxEntryList* list);
  // "追加" needs a list; "複製", "削除" and the chain a selected set. True.
  virtual bool updateEnabling();

  suGuiwEdAudio* owner = nullptr;
  suFxEntryList* sets = nullptr;
  // currentIndex (the base's): the table's selected row; -1: none

  // Controls, public for the owner and tests.
  suGuiwFxSetTable table;
  qoCtrlType16 buttons;
  suGuiwFxChain chain;
  qoRect chainArea;
  qoPopupMenu menu;
  // The effect editors opened from this window (owned; never null).
  std::unique_ptr<suGuiwWinSetFxInst> editors;

protected:
  int rowCount() const override;
  qoStr rowName(int row) const override;

private:
  // The selected position of the current set, 0 for none.
  int currentPosition() const;
  // The editor of that effect closed, if one is open.
  bool closeEditorOf(const suFx* unit);
  // To the workstation's queue (the engine may be rendering it).
  bool releaseUnit(suFx* unit);
  bool retitleAll();
  bool confirm(const qoStr& name);
};
