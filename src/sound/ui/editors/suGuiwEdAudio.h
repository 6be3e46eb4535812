#pragma once
// The editor "Audio 楽器エディタ" of an audio instrument (document kind 1):
// its variations in a grid with "追加", "複製", "削除", the sounds of the
// current variation in the sound list, the wave list and effect list
// windows of that variation, and a keyboard that plays a private preview
// player. It is the hub of those panels: they change the document in place
// and report here; the editor marks the document modified, tells the host
// and decides what refreshes and which child windows close. Anything the
// engine may be rendering goes through the workstation's queue.
// Interface thread only.

#include <memory>

#include "suGuiwEd.h"

class qoCtrlType16;
class suContentList;
class suFxSetItem;
class suGuiwAudioVarView;
class suGuiwModelGrid;
class suGuiwSndFx;
class suGuiwSoundList;
class suGuiwWaves;
class suGuiwWinSetSound;
class suInstContent;
class suKeyNode;
class suVqsInst;
class suWaveItem;
class waveOpContext;
class waveSample;

class suGuiwEdAudio : public suGuiwEd {
public:
  static constexpr int kVariationGridId = 1561;
  static constexpr int kAddId = 1562;
  static constexpr int kCopyId = 1563;
  static constexpr int kDeleteId = 1564;
  static constexpr int kKeyboardId = 1566;
  static constexpr int kRenameId = 1615;
  static constexpr int kGroupId = 1619;
  static constexpr int kClearId = 1626;
  static constexpr int kWaveListId = 1627;
  static constexpr int kEffectListId = 1628;
  static constexpr int kSoundCreatedId = 1408;
  static constexpr int kColumnWidth = 160;
  static constexpr int kButtonRowHeight = 30;

  suGuiwEdAudio();
  ~suGuiwEdAudio() override;

  // ---- Tool window
  bool preferredSize(int& width, int& height) override;  // 900 x 480
  bool onLayout() override;
  bool onBeforeOpen() override;  // refresh values
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  // Keyboard, variation grid, button row, then (with a current variation)
  // the sound list; the first that takes it ends the search, else the
  // window's children.
  int offerToChildren(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;
  bool onDestroy() override;
  // Destruction hook: editorHidden cleared, status refreshed, preview
  // player removed from the workstation, sound panel refreshed. True.
  virtual bool detachPreview();

  // ---- suGuiwEd
  bool setWorkstation(suWs* station) override;
  bool attach(qoWin* mainWindow, suWs* station, suInstFile* document) override;
  bool refresh() override;
  bool updateView() override;
  // True while a sound editor window of this editor is open.
  bool keepOnClose() override;
  // The sound window set forgets the child, then the base.
  bool releaseHidden(void* child) override;
  // A variation about to change or go: its sound windows and effect
  // editor windows close.
  bool applyValue(void* item) override;
  bool onDestroying() override;

  // ---- Own operations
  // "Audio 楽器エディタ" with the display name; the sound windows retitle.
  virtual bool updateTitle();
  // Refresh values: the sound list's texts and every sound window.
  virtual bool refreshValues();
  // "追加" always; "複製" and "削除" only with a current variation.
  virtual bool updateEnabling();
  // The variation grid recounts its rows and redraws. True.
  virtual bool refillVariations();
  // selectVariationAt with its index; -1 for none or a stranger.
  virtual bool selectVariation(suInstContent* variation);
  // Makes the variation at index current (none outside the list) and
  // shows it everywhere. True.
  virtual bool selectVariationAt(int index);
  // "new" below the variation at index, or at the end. False when the list
  // refuses it.
  virtual bool addVariation(int index);
  // A clone of the variation at index below it. False without one.
  virtual bool copyVariation(int index);
  // Asks first; the variation's release is queued. False without one or
  // on No.
  virtual bool deleteVariation(int index);
  // Asks in a box owned by asker; the current variation's key maps are
  // emptied, its waves and effect sets go (effects through the queue).
  // False without a current variation or on No.
  virtual bool clearSoundData(qoWin* asker);
  // The tool window's open result; false without a current variation.
  virtual bool openWaveList();
  virtual bool openEffectList();
  // The creation task's finished object (command 1408). True.
  virtual bool soundCreated(void* object);
  // The preview player loaded from the document, registered, bound to the
  // keyboard. False (logged) without a workstation or document.
  virtual bool startPreview();
  // The document's modified flag. True.
  virtual bool markModified();
  // The current variation's key maps follow the wave. True.
  virtual bool waveChanged(suWaveItem* wave);
  // The current variation's references drop the object; false without a
  // current variation.
  virtual bool waveRemoved(suWaveItem* wave);
  virtual bool effectRemoved(suFxSetItem* item);
  virtual bool markerRemoved(waveSample* marker);
  virtual bool objectsRemoved(waveOpContext& context);
  // The sound's editor window closes. True.
  virtual bool soundRemoved(suKeyNode* sound);

  // ---- What the panels reach
  suInstContent* currentVariation() const { return m_current; }
  suGuiwWinSetSound& soundWindows() { return *m_soundWindows; }
  suGuiwWaves& waveList() { return *m_waves; }
  suGuiwSndFx& effectList() { return *m_effects; }
  suGuiwAudioVarView& variationGrid() { return *m_grid; }
  qoCtrlType16& buttonRow() { return *m_buttons; }
  suGuiwModelGrid& keyboard() { return *m_keyboard; }
  suGuiwSoundList& soundList() { return *m_soundList; }
  suVqsInst& previewPlayer() { return *m_player; }
  int keyboardHeight() const { return m_keyboardHeight; }
  // Whether the preview player is registered with the workstation.
  bool previewRegistered() const { return m_registered; }

private:
  std::unique_ptr<suGuiwWinSetSound> m_soundWindows;
  std::unique_ptr<suGuiwWaves> m_waves;
  std::unique_ptr<suGuiwSndFx> m_effects;
  std::unique_ptr<suGuiwAudioVarView> m_grid;
  std::unique_ptr<qoCtrlType16> m_buttons;
  std::unique_ptr<suGuiwModelGrid> m_keyboard;
  std::unique_ptr<suGuiwSoundList> m_soundList;
  std::unique_ptr<suVqsInst> m_player;
  suInstContent* m_current = nullptr;  // a member of the document's list, or none
  int m_keyboardHeight = 0;
  bool m_registered = false;

  suContentList* contents() const;
  qoWin* mainWindow();
  bool openChild(guiWinTool& window);
  // Empties the variation's key maps, waves and effect sets, their objects
  // destroyed by the workstation's queue. Needs a workstation.
  bool handOverParts(suInstContent& variation);
};
