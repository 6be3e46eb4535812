#pragma once
// The tool window "波形リスト" of an audio instrument's current variation:
// its waves in a table on the left (add, duplicate, delete, rename,
// reorder), the current wave in the waveform view on the right and two
// rows of controls below it for zoom, preview, tuning fork, the current
// marker and the pitch of the wave or marker. It turns every control and
// view command into an edit of the bound wave list, the current wave, its
// markers or their key information, and tells the owning editor what
// changed. A member of the editor, it lives as long as the editor.
//
// Preview and fork voices belong to the workstation's voice set once they
// play; the window only keeps their pointers between a press and its
// release. Anything that frees or replaces samples a preview voice reads
// stops that voice first. Interface thread only.

#include <cstdint>

#include "qoCtrlType1.h"
#include "qoCtrlType16.h"
#include "qoCtrlType20.h"
#include "qoCtrlType26.h"
#include "qoCtrlType3.h"
#include "qoCtrlType7.h"
#include "qoWinDropList.h"
#include "suGuiwImageSwitch.h"
#include "suGuiwNameList.h"
#include "suGuiwSlider.h"
#include "suGuiwWaveTable.h"
#include "suGuiwWaveView.h"
#include "suValueNames.h"
#include "suWaveStrip.h"

class qoDraw;
class suGuiwEdAudio;
class suSampleVoice;
class suTestTone;
class suWaveItem;
class suWaveList;
class waveKeyInfo;
class waveOpContext;
class waveSample;

class suGuiwWaves : public suGuiwNameList {
public:
  // Command numbers of the controls.
  static constexpr int kAdd = 1719;
  static constexpr int kCopy = 1720;
  static constexpr int kDelete = 1721;
  static constexpr int kTable = 1722;
  static constexpr int kRename = 1723;
  static constexpr int kView = 1724;
  static constexpr int kZoomIn = 1725;
  static constexpr int kZoomOut = 1726;
  static constexpr int kZoomAll = 1727;
  static constexpr int kMarkerField = 1728;
  static constexpr int kLock = 1729;
  static constexpr int kMarkerRename = 1730;
  static constexpr int kMarkerNameEdit = 1731;
  static constexpr int kFrequencyOn = 1732;
  static constexpr int kFrequency = 1733;  // the note field and the frequency edit
  static constexpr int kTunedEdit = 1734;
  static constexpr int kNoteChosen = 1735;
  static constexpr int kTuning = 1736;
  static constexpr int kPlay = 1737;
  static constexpr int kPlayEnded = 1738;
  static constexpr int kFork = 1739;
  static constexpr int kForkHold = 1740;
  static constexpr int kLoopPlay = 1741;
  static constexpr int kCrossfade = 1742;
  static constexpr int kClose = 2;

  // Controls made with their numbers and texts, the note list filled, the
  // view set up with the strip; nothing bound, fork hold off.
  suGuiwWaves();
  // Stops both voices and destroys the window while the rows still answer.
  ~suGuiwWaves() override;

  // ---- Tool window
  bool preferredSize(int& width, int& height) override;  // 1020 x 320
  bool onBeforeOpen() override;
  bool onLayout() override;
  // Background, every control, then the view area (drawViewArea).
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  // The table, the button strip, the view, then the children.
  int offerToChildren(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  bool controlsKeyDown(unsigned char key) override;
  // A capture lost while "再生", "音叉" or the slider is held ends the hold.
  bool preTranslate(UINT msg, WPARAM wParam, LPARAM lParam) override;
  int controlsWheel(int steps) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;
  // Refills the rows, selects the first wave, refreshValues.
  bool onCreated() override;
  // Ends the view's tool undoing it; stops the preview and the fork.
  bool onDestroying() override;

  // ---- Own operations, in slot order
  // The wave data recomputes its marks; the editor is told. False without
  // a wave.
  virtual bool waveChanged(suWaveItem* wave);
  // The editor marks the document modified, the values refresh, then the
  // editor's own values.
  virtual bool contentChanged();
  virtual suWaveItem* currentWave() const;
  // A new wave ("Wave" + the list's next number, 1 s of silence at 44100
  // Hz) after the wave at index, at the end when index names none. False
  // without a list or when the insertion fails.
  virtual bool addWave(int index);
  virtual bool copyWave(int index);
  // Without a question: the editor is told, the wave's preview stopped,
  // the wave deleted; the wave before it becomes current (none for 0).
  virtual bool deleteWave(int index);
  virtual bool refillList();
  virtual bool selectWave(suWaveItem* wave);
  virtual bool selectWaveAt(int index);
  virtual bool renderStrip(suWaveItem* wave);
  virtual bool drawViewArea(qoDraw* draw);
  virtual bool drawCursorLine(qoDraw* draw, suWaveItem* wave);
  virtual bool drawPlayLine(qoDraw* draw, suWaveItem* wave);
  // delta -1 zooms in, +1 out; the anchor keeps its place (keepCentre).
  virtual bool zoomStep(int delta);
  // The level that fits the wave's length (11 above 30 s, kept to 10).
  virtual bool zoomToFit(suWaveItem* wave);
  virtual bool zoomWhole();
  virtual bool fade(int command);
  virtual bool finishTool(int command);
  virtual bool clearSelection();
  virtual bool trackSettings(qoWin* window);
  virtual bool insertSilence(qoWin* window);
  virtual bool loadFile(qoWin* window);
  virtual bool saveRangeAs(qoWin* window);
  virtual bool copyRange();
  virtual bool paste();
  virtual bool deleteRange();
  virtual bool cutRange();
  virtual bool trim();
  virtual bool normalize();
  virtual bool erase();
  virtual bool afterEdit(suWaveItem* wave, bool keepZoom, bool fitZoom);
  virtual bool prepareViewMenu(qoCtrlEvent* event, suWaveItem* wave);
  virtual bool reloadExternalFile();
  // x: 0 at the view's left edge, 1 at its right. Only in the view's
  // plain pointer zone; nothing for a wave without frames or view.
  virtual bool cursorFromView(double x);
  virtual bool scrollFromView();
  // A view or wave without frames keeps position 0.
  virtual bool keepCentre(suWaveItem* wave, int32_t oldScroll, int32_t oldVisible);
  virtual bool bindToView(suWaveItem* wave);
  virtual bool openNoteList(qoCtrlEvent* event);
  virtual bool noteChosen(int index);
  virtual bool startPlay();
  virtual bool stopPlay();
  virtual bool startFork();
  virtual bool stopFork();
  virtual bool showTunedFrequency(suWaveItem* wave);
  virtual waveSample* currentMarker() const;
  virtual bool markerChanged();
  virtual bool renameMarker();
  virtual bool editMarker(bool fromFile);
  virtual bool deleteMarker();
  // kind 0 position, 1 range.
  virtual bool setMarkerKind(int kind);
  virtual bool markerSettings();
  virtual bool fitMarkerStart();
  virtual bool fitSelectionStart();
  virtual bool markerPicked(int entry);
  virtual bool selectMarkerPart(bool s, bool l, bool e);
  // The current marker's, else the current wave's; null without a wave.
  virtual waveKeyInfo* currentKeyInfo() const;
  virtual bool gotoMarker(int index, bool always);
  virtual bool markerHit(waveSample* marker);
  bool setWorkstation(suWs* station) override;
  // The owning editor (not owned), set once by its constructor. True.
  virtual bool setEditor(suGuiwEdAudio* editor);
  // Stores the list (not owned; null: none), titles the window and binds
  // the table. True.
  virtual bool setWaveList(suWaveList* list);
  // cancelTool, setWaveList; no current wave without a list, else the
  // first when none is current; values refreshed and redrawn. True.
  virtual bool attachWaveList(suWaveList* list);
  // Ends the view's active edit tool, undoing it. True.
  virtual bool cancelTool();

  // Texts and switches from the current wave, marker and key; then the
  // enabling. True.
  virtual bool refreshValues();
  virtual bool updateEnabling();

  // The running voices (owned by the voice set; null: none).
  suSampleVoice* previewVoice() const { return m_preview; }
  suTestTone* forkVoice() const { return m_fork; }

  suGuiwEdAudio* audioEditor = nullptr;  // the owner; guiWinTool::editor is the edit box
  suWaveList* waves = nullptr;
  bool forkHold = false;
  // The tuned-frequency field accepts an edit (1734) that nothing reads.

  // Controls, public for the window's owner and tests.
  suGuiwWaveTable table;
  qoCtrlType16 buttons;
  suGuiwWaveView view;
  qoCtrlType3 zoomInButton, zoomOutButton, zoomAllButton, playButton, forkButton;
  qoCtrlType1 forkHoldLabel, frequencyOnLabel, loopPlayLabel, crossfadeLabel;
  qoCtrlType26 forkHoldBox, frequencyOnBox, loopPlayBox, crossfadeBox;
  qoCtrlType1 markerLabel, frequencyLabel, tuningLabel, tunedLabel;
  qoCtrlType7 markerField, noteField;
  suGuiwImageSwitch lockToggle;
  qoCtrlType3 markerRenameButton, closeButton;
  qoCtrlType20 frequencyField, tunedField;
  suGuiwSlider tuningSlider;
  qoWinDropList markerList, noteList;
  suWaveStrip strip;
  suValueNames valueNames;

protected:
  int rowCount() const override;
  qoStr rowName(int row) const override;

private:
  // Every drawn control in drawing order (the table, strip and view apart).
  int controlList(qoCtrl** out, int capacity);
  // The editor learns of the objects an edit removed.
  bool handOver(waveOpContext& ctx);
  // Posts the releases of the held play and fork buttons and slider.
  bool endHolds();
  // Stops the preview when it plays samples of the wave.
  bool stopPreviewOf(suWaveItem* wave);
  bool viewRange(int32_t& start, int32_t& length, bool& selected) const;
  suSampleVoice* m_preview = nullptr;
  suWaveItem* m_previewWave = nullptr;
  suTestTone* m_fork = nullptr;
};
