#pragma once
// The main pane of a tone editor window: the sound layer chooser and the
// list operations (add, duplicate, delete, copy, paste), the current
// layer's own settings, the track and analyser page, the curves page of a
// kind-1 layer with the row of "ｻｳﾝﾄﾞ反映", "再生", "ﾄﾗｯｸ再生" and "設定",
// and the layer-group and playback-settings windows it opens. A drawn
// panel bound to the edited sound with the lists of the content that holds
// it: it draws into the editor window and takes the window's pointer, key,
// command and edit events first. The sound, its layers and the editor are
// never owned. Interface thread.
//
// The text's sound layer is the model's suTone (suPcmTone in the key
// node's list); the tone is the edited suMainKeyNode, its edit state the
// node's voiceSetup.

#include <windows.h>

#include "qoCtrlPanel.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType26.h"
#include "qoCtrlType3.h"
#include "qoCtrlType7.h"
#include "qoWinDropList.h"
#include "suGuiwHeldVoice.h"
#include "suGuiwToneCurves.h"
#include "suGuiwToneLayerGroups.h"
#include "suGuiwToneNotify.h"
#include "suGuiwTonePlaySettings.h"
#include "suGuiwToneTrack.h"
#include "suSoundTarget.h"
#include "suSoundWork.h"

class qoCtrlEvent;
class qoDraw;
class qoWin;
class suFxEntryList;
class suGuiwEdTone;
class suGuiwToneFormant;
class suGuiwToneHarmonics;
class suKeyNode;
class suMainKeyNode;
class suPcmTone;
class suTonePlayer;
class suVqsInst;
class suWaveList;
class suWs;

class suGuiwToneLayers : public qoCtrlPanel, public suGuiwToneNotify {
public:
  // Control ids; the three choosers report their chosen row under theirs.
  static constexpr int kKeyListId = 1798;
  static constexpr int kLayerListId = 1806;
  static constexpr int kGroupListId = 1807;
  static constexpr int kGridId = 1808;
  static constexpr int kRenameEditId = 1811;
  static constexpr int kRenameId = 1812;
  static constexpr int kAddId = 1813;
  static constexpr int kDuplicateId = 1814;
  static constexpr int kDeleteId = 1815;
  static constexpr int kCopyId = 1816;
  static constexpr int kPasteId = 1817;
  static constexpr int kTransposeId = 1818;
  static constexpr int kCentsId = 1819;
  static constexpr int kDelayId = 1820;
  static constexpr int kGroupsId = 1822;
  static constexpr int kInterpolateId = 1824;
  static constexpr int kEnabledId = 1828;
  static constexpr int kPitchId = 1829;
  static constexpr int kSettingsId = 1830;
  static constexpr int kApplyId = 1831;
  static constexpr int kPlayId = 1832;
  static constexpr int kTrackPlayId = 1833;
  static constexpr int kPitchChangeId = 1839;

  suGuiwToneLayers();
  // The listening voice stops; the sub-windows let go of the sound.
  ~suGuiwToneLayers() override;

  // Stored and passed to the track page, the group editor, the playback
  // settings and the curves page. True.
  virtual bool setWorkstation(suWs* ws);
  // The editor's floating marker and formant panels (or none): refreshed
  // when the vibratos and tremolos change, made to let go of a layer
  // before it is deleted or overwritten, and handed to the layer frame
  // panels of the curves page. None before the panels go. True.
  virtual bool attachPanels(suGuiwToneHarmonics* markers, suGuiwToneFormant* envelope);
  // Binds the pane (the preview instrument is only passed through, not
  // kept; the sound is edited at key, also the root key of its parameters):
  // the sub-windows and pages take the sound, every layer is marked to
  // render again, layer 0 becomes current. False (logged) without an
  // editor or sound, or for a key outside 0..127; nothing is bound then.
  virtual bool attach(suGuiwEdTone* editor, suVqsInst* preview, suWaveList* waves,
                      suFxEntryList* effects, int key, suKeyNode* sound);
  // The listening voice stops, the sub-windows close and let go of the
  // sound, the pages are cleared; no sound, no layer. True.
  virtual bool detach();
  // Shows the bound sound again and asks the editor window to redraw.
  // False without a sound.
  virtual bool refresh();
  // Background, rows 1 and 2, the track page; for a kind-1 layer the
  // curves page and its button row.
  virtual bool draw(qoDraw& draw);
  // Each answers whether the pane took the event.
  virtual bool pointerDown(qoCtrlEvent* event);
  virtual bool pointerMove(qoCtrlEvent* event);
  virtual bool pointerUp(qoCtrlEvent* event);
  virtual bool command(qoWin* window, WPARAM wParam, LPARAM lParam);
  virtual bool keyDown(unsigned char key);
  virtual bool editedText(qoWin* window, int id, const qoStr& text);
  // The editor window's WM_CAPTURECHANGED: another window took the pointer
  // from a held "再生" or "ﾄﾗｯｸ再生", so no release follows; what the press
  // started stops. False when nothing was held.
  virtual bool captureChanged(HWND page, HWND gainer);
  // captureChanged, then the curves page's.
  bool forwardCaptureChanged(HWND page, HWND gainer);
  // Closes the pane's own sub-windows and lets go of the sound. True.
  virtual bool closeDown();
  bool onLayout() override;

  // ---- current layer
  // The layer at index (none outside the list) becomes current; a kind-1
  // layer is given to the curves page, none detaches it. Values shown and
  // laid out again. True.
  virtual bool selectLayer(int index);
  virtual bool selectLayerObject(suTone* layer);
  // The current layer's position; -1 without one.
  virtual int currentIndex() const;
  suPcmTone* layerAt(int index) const;
  // Whether the current layer is of kind 1 (the curves page and the button
  // row are placed then).
  bool kindOneCurrent() const;
  // The layer's grid frequency to the listening state; toneChanged when
  // refresh; showValues.
  virtual bool followLayer(bool refresh);
  // Sound state 0, enabled states, the track page re-attaches its track.
  virtual bool soundRebuilt();
  virtual bool updateEnabled();
  virtual bool layout();

  // ---- list operations (true when they changed something)
  virtual bool addLayer(int position);
  virtual bool duplicateLayer(int position);
  virtual bool deleteLayer(int position);
  virtual bool copyLayer(int position);
  virtual bool pasteLayer(int position);
  virtual bool openLayerChooser();
  virtual bool openGroupChooser();
  virtual bool openKeyChooser();
  virtual bool chooseLayer(int row);
  virtual bool chooseGroup(int row);
  virtual bool chooseKey(int row);
  // Has the workstation rebuild the sound; the sound is up to date once
  // the workstation took the job. False when it refuses (a job runs).
  virtual bool applyToSound();
  // Listening: a tone player of the sound into the voice set while held.
  virtual bool startListening();
  virtual bool stopListening();
  // The group editor and the playback settings open over the editor.
  virtual bool openGroupEditor();
  virtual bool openPlaySettings();
  // The key nearest hz under the workstation's tuning; its frequency.
  int keyNearest(double hz) const;
  double keyFrequency(int note) const;

  // suGuiwToneNotify: what the pages and floating panels report.
  bool toneChanged() override;
  bool showValues() override;
  bool refreshLists() override;
  suTone* currentLayer() override;

  // The tone player the listen button started; null while none sounds.
  suSource* listening() const { return m_voice.voice(); }
  // Whether a rebuild of this pane's sound runs.
  bool rebuilding() const { return m_target.busy; }

  suGuiwEdTone* editor;    // not owned
  suWs* ws;                // not owned
  suWaveList* waves;       // the content's, not owned
  suFxEntryList* effects;  // the content's, not owned
  suKeyNode* sound;        // not owned
  suMainKeyNode* tone;     // sound as the key node it edits, or null
  suPcmTone* layer;        // the current layer, the tone's; null
  int key;                 // 0..127, initially 69
  suGuiwToneHarmonics* harmonics;  // the editor's marker panel, not owned
  suGuiwToneFormant* formant;      // the editor's formant panel, not owned

  qoCtrlType1 layerLabel, enabledLabel, pitchLabel, transposeLabel, centsLabel, interpolateLabel,
      delayLabel, groupLabel, gridLabel;
  qoCtrlType7 layerField, groupField, keyField;
  qoCtrlType3 renameButton, addButton, duplicateButton, deleteButton, copyButton, pasteButton,
      groupsButton, applyButton, playButton, trackPlayButton, settingsButton, pitchChangeButton;
  qoCtrlType26 enabledCheck, pitchCheck, interpolateCheck;
  qoCtrlType20 transposeField, centsField, delayField, gridField;
  qoWinDropList layerList, groupList, keyList;

  suGuiwToneTrack track;
  suGuiwToneLayerGroups groups;
  suGuiwTonePlaySettings playSettings;
  suGuiwToneCurves curves;

private:
  // The instrument as the sound-creation job holds it: busy while built.
  class Target : public suSoundTarget {
  public:
    bool setBusy(bool flag) override;
    const suInstFile* instrument() const override { return file; }
    const suInstFile* file = nullptr;
    bool busy = false;
  };
  // Bakes the tone under the job's progress window.
  class Work : public suSoundWork {
  public:
    bool createSound(qoWinStatus* progress) override;
    suMainKeyNode* tone = nullptr;
  };

  bool fail(int line) const;
  bool ask(const qoStr& text);
  // Every panel that may hold a frame, marker or envelope of the layers
  // lets go of it (before a layer goes or is overwritten).
  bool releaseHolders();
  qoCtrl* hitControl(int x, int y);
  bool gridRowShown() const;
  // Whether the workstation's job holds this pane's rebuild (waiting,
  // working or not yet finished).
  bool rebuildPending() const;
  bool pitchChangeShown() const;

  Target m_target;
  Work m_work;
  suGuiwHeldVoice m_voice;
  qoCtrl* m_pressed = nullptr;  // the press-and-release button held
  bool m_laidOut = false;
};
