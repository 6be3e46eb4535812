#pragma once
// The sampler editor of the built-in sound source: one window class for
// five kinds (3 audio track, 4 voice, 5 keyboard, 6 percussion, 7 sound
// pad); the kind decides the title, the design size and which groups of
// controls exist. On the left the instrument's sounds (the track grid) with
// "追加", "複製", "削除" and the tab bar (analyser, FFT, variations,
// performance control); on the right the analyser rows and strip, the
// display row, the FFT row, the current sound's waveform, the transport
// row, the marker or tempo settings row and, for the keyboard kinds, the
// keyboard.
//
// The model, in the data side's names: a sound is a performance item
// (suPerfItem) of the document's list (suPerfItemList); its articulation is
// the item's variation set; the document's shared view settings are its
// suSweep (enabled: transposition on, semitones, fine, mode: edit mode 1-4,
// flagA: analyser row shown, flagB: FFT row shown) and its recorder the
// suPerfMode (mode: record source 1 "INPUT" / 2 "OUTPUT", modeFlag: draw
// while recording). Per sound: the wave's zoom holds the display-span code
// 1-11 (11 "all"); displayLevel is the waveform display gain; analysisOn
// the delay flag ("遅延") and analysisOffset its delay; spectrumSet the
// analyser settings (engine 0 "OUT", 1 "IN", 2 the delayed third curve,
// 3 "ﾄﾗｯｸ"); spectrumSettings the FFT settings (gain: display value,
// widthCode: range 1-8, referenceHz, changed: out of date) and the
// spectrogram the FFT result. A marker is the wave's current mark, the
// tempo settings its current sample set (audio track kind only).
//
// The panels of the sampler (track grid, variation list, performance
// control, track settings) report to the editor through change and its
// other virtual operations, so that a test can stand a recording owner in
// the editor's place. Sound-engine objects are handed over through the
// workstation's queue only. Interface thread only; failures log
// "E:suGuiwEdSamp:<line>" and answer false.

#include <cstdint>
#include <memory>
#include <vector>

#include "qoCtrlType1.h"
#include "qoCtrlType16.h"
#include "qoCtrlType20.h"
#include "qoCtrlType26.h"
#include "qoCtrlType3.h"
#include "qoCtrlType6.h"
#include "qoCtrlType7.h"
#include "qoStr.h"
#include "qoStrList.h"
#include "qoWinDropList.h"
#include "suGuiwAnalyserView.h"
#include "suGuiwChoiceList.h"
#include "suGuiwEd.h"
#include "suGuiwIconBar.h"
#include "suGuiwImageCell.h"
#include "suGuiwImageSwitch.h"
#include "suGuiwSlider.h"
#include "suGuiwTrackPane.h"

class qoChoiceList;
class suAnalysisSet;
class suGuiwModelGrid;
class suGuiwPerfCtrl;
class suGuiwTrackGrid;
class suGuiwTrackSet;
class suGuiwVarList;
class suPerfItem;
class suPerfItemList;
class waveBuffer;
class suPerfMode;
class suSampleVoice;
class suSweep;
class suTapListener;
class suTestTone;
class suVarSet;
class suVqsInst;
class qoDraw;
class suVarSetList;
class waveCurve;
class waveSample;
class waveSampleList;
class waveSampleSet;
class waveSampleSetList;
class suWaveData;

class suGuiwEdSamp : public suGuiwEd {
public:
  static constexpr int samplerKindAudioTrack = 3;
  static constexpr int samplerKindVoice = 4;
  static constexpr int samplerKindKeyboard = 5;
  static constexpr int samplerKindPercussion = 6;
  static constexpr int samplerKindSoundPad = 7;

  // ---- Command ids (the window's vocabulary; fixed)
  static constexpr int kResyncId = 1005;
  static constexpr int kMarkerItemFirst = 1107;  // .. 1206
  static constexpr int kGridItemFirst = 1307;    // .. 1406
  static constexpr int kWaveViewId = 1414;       // the view's notifications
  static constexpr int kLinearRangeId = 1426;
  static constexpr int kLogRangeId = 1427;
  static constexpr int kLogScaleId = 1428;
  static constexpr int kGridHzId = 1430;
  static constexpr int kGridNoteId = 1431;
  static constexpr int kPitchSliderId = 1432;
  static constexpr int kPitchResetId = 1433;
  static constexpr int kPitchCheckId = 1434;
  static constexpr int kOutCheckId = 1435;
  static constexpr int kInCheckId = 1436;
  static constexpr int kTrackCheckId = 1437;
  static constexpr int kOutSliderId = 1438;
  static constexpr int kInSliderId = 1439;
  static constexpr int kTrackSliderId = 1440;
  static constexpr int kAnalyserSensId = 1441;
  static constexpr int kAnalyserStripId = 1442;
  static constexpr int kSpanListId = 1443;
  static constexpr int kFftRangeListId = 1445;
  static constexpr int kRenameSoundId = 1446;  // the track grid's in-place editor
  static constexpr int kModeTimeId = 1447;
  static constexpr int kModeMarkerId = 1448;
  static constexpr int kModeGridEditId = 1449;
  static constexpr int kModeGridPlayId = 1450;
  static constexpr int kAddId = 1451;
  static constexpr int kDuplicateId = 1453;
  static constexpr int kDeleteId = 1454;
  static constexpr int kPerfCtrlButtonId = 1461;
  static constexpr int kVarListButtonId = 1462;
  static constexpr int kAnalyserTabId = 1463;
  static constexpr int kAnalyserBitsId = 1464;
  static constexpr int kFftTabId = 1465;
  static constexpr int kFftBitsId = 1466;
  static constexpr int kTrackSettingsId = 1467;
  static constexpr int kWaveGainId = 1468;
  static constexpr int kRecordId = 1469;
  static constexpr int kRecordDrawId = 1470;
  static constexpr int kMarkerListId = 1471;
  static constexpr int kMarkerEnableId = 1472;
  static constexpr int kMarkerRenameId = 1473;
  static constexpr int kTypedId = 1474;
  static constexpr int kRefreshId = 1475;
  static constexpr int kMarkerLockId = 1476;
  static constexpr int kPlayId = 1477;
  static constexpr int kPlayEndedId = 1479;
  static constexpr int kReplayId = 1480;
  static constexpr int kReplayEndedId = 1481;
  static constexpr int kSemitoneId = 1484;
  static constexpr int kTransposeId = 1485;
  static constexpr int kFineId = 1486;
  static constexpr int kFineResetId = 1487;
  static constexpr int kDelayId = 1488;
  static constexpr int kReferenceHzId = 1490;
  static constexpr int kFftGainId = 1491;
  static constexpr int kFftSensId = 1492;
  static constexpr int kFftRunId = 1493;
  static constexpr int kZoomInId = 1494;
  static constexpr int kZoomOutId = 1495;
  static constexpr int kZoomAllId = 1496;
  static constexpr int kWavePaneId = 1497;
  static constexpr int kVolumeUpId = 1498;
  static constexpr int kVolumeDownId = 1499;
  static constexpr int kNoteListId = 1503;
  static constexpr int kTuningId = 1504;
  static constexpr int kForkId = 1506;
  static constexpr int kForkHoldId = 1507;
  static constexpr int kLoopId = 1508;
  static constexpr int kComplementLoopId = 1509;
  static constexpr int kPerfSourceId = 1510;
  static constexpr int kEnvelopeId = 1511;
  static constexpr int kTrackGridId = 1512;
  static constexpr int kKeyboardId = 1513;
  static constexpr int kReleaseCheckId = 1514;
  static constexpr int kReleaseFieldId = 1515;
  static constexpr int kApplyDoneId = 1516;
  static constexpr int kGridPointListId = 1517;
  static constexpr int kTempoRenameId = 1518;
  static constexpr int kTempoRefreshId = 1520;
  static constexpr int kTempoLockId = 1521;
  static constexpr int kGridCheckId = 1522;
  static constexpr int kNoteLengthId = 1523;
  static constexpr int kStartTempoId = 1524;
  static constexpr int kEndTempoId = 1525;
  static constexpr int kEndTempoCheckId = 1526;
  static constexpr int kStartAdjustId = 1527;
  static constexpr int kEndAdjustId = 1528;
  static constexpr int kBeatsId = 1529;
  static constexpr int kRecordSourceListId = 1530;  // ours: the source list's result
  // Waveform menu entries handled in this window.
  static constexpr int kMenuClearSelection = 2029;
  static constexpr int kMenuInsertSilence = 2032;
  // Wave edit entries of the waveform menu (suGuiwEdSampEdit.cpp).
  static constexpr int kMenuNormalise = 2030;
  static constexpr int kMenuErase = 2031;
  static constexpr int kMenuTrim = 2033;
  static constexpr int kMenuCut = 2034;
  static constexpr int kMenuCopy = 2035;
  static constexpr int kMenuPaste = 2036;
  static constexpr int kMenuDelete = 2037;
  static constexpr int kMenuLoad = 2038;
  static constexpr int kMenuSave = 2039;
  static constexpr int kMenuTrackSettings = 2040;
  static constexpr int kReloadId = 2041;
  static constexpr int kMenuFadeIn = 2063;
  static constexpr int kMenuFadeOut = 2064;
  static constexpr int kVolumeEditEnded = 2065;
  static constexpr int kMenuVolumeCommit = 2066;
  static constexpr int kMenuVolumeCancel = 2067;

  // Edit modes of the shared view settings.
  static constexpr int kModeTime = 1;
  static constexpr int kModeMarker = 2;
  static constexpr int kModeGridEdit = 3;
  static constexpr int kModeGridPlay = 4;

  // The feature flags of a kind (all false for a code outside 3..7).
  struct SamplerFeatures {
    bool hasVariationTabs = false;
    bool hasKeyboard = false;
    bool hasMarkerRename = false;
    bool hasMarkerEnable = false;
    bool hasMarkerNote = false;
    bool hasTuning = false;
    bool hasPerformanceControl = false;
    bool hasLoopOptions = false;
    bool hasAnalyserTab = false;
    bool hasRelease = false;
    bool hasTempoGrid = false;
    bool hasFftTab = false;
  };

  // Kind 0 (none): the audio track window sets its own title and kind 3.
  suGuiwEdSamp();
  // setKind(kind) and the title of kindName(kind).
  explicit suGuiwEdSamp(int kind);
  ~suGuiwEdSamp() override;

  // =====================================================================
  // Kinds, collaborators and lifecycle (suGuiwEdSamp.cpp)
  // =====================================================================
  // "ボイスサンプラー", "キーボードサンプラー", "パーカッションサンプラー",
  // "サウンドパッドサンプラー" for 4 to 7; empty for others (3's title is the
  // audio track window's own).
  static qoStr kindName(int kind);
  // Clears the flags, stores the kind, design size 1050 x 400, the variation
  // list's narrow form; then the kind's row (keyboard kind: wide form, size
  // 1430 x 480; percussion: 1430 x 480). The track grid takes the kind as
  // its mode. Any code is stored.
  virtual bool setKind(int kind);
  int kind() const { return m_kind; }
  const SamplerFeatures& features() const { return m_features; }
  int designWidth() const { return m_designWidth; }
  int designHeight() const { return m_designHeight; }

  // The document's shared view settings and recorder (not owned; null
  // clears).
  virtual bool attachSampleData(suSweep* view, suPerfMode* recorder);
  // Workstation, owner (main window) and document: the strip and the panels
  // bound, bindKeyboard, the drop lists filled, setSoundList with the
  // document's items. The document's view settings and recorder are
  // attached when it is a performance instrument and none were given.
  virtual bool configureEditor(suWs* ws, qoWin* owner, suInstFile* document);
  // Keyboard kinds: the keyboard measured and bound to the workstation and
  // the editor's own player, which joins the workstation's players playing
  // the document. Others: keyboard height 0.
  virtual bool bindKeyboard();
  // The grid takes the list; the current sound (or, without one, the first)
  // becomes current. Null unbinds.
  virtual bool setSoundList(suPerfItemList* sounds);
  // Stops a recording, makes the sound current (null: none),
  // onCurrentSoundChanged, layout.
  virtual bool selectSound(suPerfItem* sound);
  virtual bool onCurrentSoundChanged();
  // The stored mode (a grid mode is 2 without hasTempoGrid, written back),
  // the mode cell marked, the view's edit flags, layout.
  virtual bool applyEditMode();
  // The common end of an edit: view reloaded, document and score marked
  // modified (modified), the sound applied (apply), controls resynced.
  virtual bool applyChanges(bool apply, bool modified);
  // The index of the current sound in the list, -1 without one.
  virtual int currentSoundIndex() const;
  virtual bool selectFirstSound();
  virtual bool refreshSoundList();
  // The sound selected in the track grid; null for none.
  virtual suPerfItem* currentSound() const;
  // The current sound's current mark; null without one.
  virtual waveSample* currentMarker() const;
  // The current sound's current sample set; null without one or without
  // hasTempoGrid.
  virtual waveSampleSet* tempoSettings() const;
  // The view settings and recorder (null before attachSampleData).
  suSweep* viewSettings() const { return m_view; }
  suPerfMode* recorder() const { return m_recorder; }
  // Stops a recording, releases the view's display, unbinds the list,
  // closes the child windows, removes the player; then the base decides.
  virtual bool prepareClose();
  // Asks a running recording to stop (the recording itself is the
  // recorder's). True.
  virtual bool stopRecording();
  // Whether a recording runs (false without a recorder).
  virtual bool isRecording() const;
  // Milliseconds the close waits for a recording that delivers no block
  // before the editor stops the recorder itself.
  static constexpr int kRecorderWaitMs = 3000;

  // ---- What the panels call
  // The instrument changed in place: the panels are redrawn, with
  // modified the document is marked modified, with rebuild the
  // instrument's sound data is rebuilt (queued on the workstation).
  virtual bool change(bool rebuild, bool modified);
  // Redraws the panels (the track grid recounts its rows). True.
  bool refresh() override;
  // Down state of a tab button (1461, 1462, 1463, 1465); false for another
  // id.
  virtual bool setButtonLit(int id, bool lit);
  virtual bool buttonLit(int id) const;
  virtual suPerfItemList* trackList() const { return m_tracks; }
  virtual suVarSetList* variations() const { return m_variations; }
  // The track selected in the grid (the current sound); null for none.
  virtual suPerfItem* selectedTrack() const;
  // Whether the variation list window shows its gain and release panel:
  // only for the keyboard sampler.
  virtual bool showsGainRelease() const { return m_kind == samplerKindKeyboard; }
  qoWin* trackSetParent() const { return m_mainWindow; }

  // =====================================================================
  // Controls and layout (suGuiwEdSampLayout.cpp)
  // =====================================================================
  // Every control attached with the skin, its id and caption; the tab bar
  // with the buttons the flags allow; the tempo bars, the note-length
  // picker and the button strip set up.
  virtual bool createControls();
  // The fixed drop lists: notes 0-127, linear ranges 1-8, octave spans 1-8,
  // bits 8-12, performance sources 0-4, envelope 1-3, FFT ranges 1-8, record
  // sources 1-2, beats 1-32, note lengths 0-8.
  virtual bool fillDropLists();
  // Places every control for the flags, the edit mode and the rows shown;
  // stores the waveform height; then updateEnabledStates and
  // resyncControls.
  virtual bool layoutControls();
  // Whether the control is placed by the current layout (drawn and
  // hit-tested).
  virtual bool isShown(const qoCtrl* control) const;
  // The placed control with this command id; null when none is shown.
  virtual qoCtrl* shownControl(int id) const;
  // Rows counted by the layout (for the graphics height).
  virtual bool hasMarkerRow() const;
  int waveAreaHeight() const { return m_waveHeight; }
  int keyboardHeight() const { return m_keyboardHeight; }
  // Opens the choice field's drop list at the value (the choice arrives as
  // its command id with the row in lParam).
  virtual bool openChoice(qoWinDropList& list, qoCtrl& field, int id, int markedValue);
  // ---- Busy state (layout): while set the window draws only its waiting
  // text and ignores the pointer; a redraw follows.
  bool setBusy(bool on);
  bool busy() const { return m_busy; }

  // =====================================================================
  // Value display and enabled states (suGuiwEdSampState.cpp)
  // =====================================================================
  virtual bool resyncControls();
  virtual bool updateEnabledStates();
  // "%03d:%s%s%s" text of a note number.
  static qoStr noteText(int note);

  // =====================================================================
  // Audition, reference tone and transposition (suGuiwEdSampAudition.cpp)
  // =====================================================================
  virtual bool isAuditioning() const;
  virtual bool startAudition();
  virtual bool stopAudition(bool forced);
  virtual bool restartAudition();
  virtual bool endAudition();
  virtual bool updateAuditionGain();
  virtual bool startReferenceTone();
  virtual bool stopReferenceTone();
  // The running audition takes the view settings' pitch ratio;
  // resyncControls.
  virtual bool transposeAudition();
  // The transposition commands 1484-1487 (value: the spin or slider value).
  virtual bool setSemitones(int semitones);
  virtual bool toggleTransposition();
  virtual bool setFine(double fine);
  // The marker tuning changed (1504): with the tone sounding and the hold
  // on, the tone takes the new tuned frequency.
  virtual bool retuneReferenceTone();
  // The frequency the current marker's tuning gives a 440 Hz reference
  // (440 without a marker).
  virtual double tunedReference() const;
  suSampleVoice* auditionHandle() const { return m_audition; }
  suTestTone* referenceTone() const { return m_tone; }
  bool toneFollowsAudition() const { return m_toneWithAudition; }
  virtual bool setToneFollowsAudition(bool on);

  // =====================================================================
  // Display span, analyser, FFT, waveform menu (suGuiwEdSampDisplay.cpp)
  // =====================================================================
  // The span table: names "0.05s" .. "30s", "all"; seconds (0 for 11).
  static qoStr spanName(int index);
  static double spanSeconds(int index);
  // The first index 1..10 whose seconds reach the duration, else 11.
  static int spanCovering(double seconds);
  // The sound's largest useful index (1 without a sound).
  virtual int largestSpan(const suPerfItem* sound) const;
  virtual bool onOpenSpanList();
  virtual bool onChooseSpan(int index);
  virtual bool zoomStep(int step);
  virtual bool zoomAll();
  // Keeps the anchor in place after the width changed (old first frame,
  // old width).
  virtual bool centreOn(int32_t oldFirst, int32_t oldWidth);
  virtual bool followViewScroll();
  virtual bool refreshViewRange();
  virtual bool redrawOrInvalidate();
  virtual bool runFft();
  virtual bool onOpenFftRangeList();
  virtual bool onChooseFftRange(int index);
  // The draw hook of the waveform area (the view's paint).
  virtual bool drawWaveArea(qoDraw& draw);
  virtual bool drawAuditionCursor(qoDraw& draw);
  virtual bool drawAnalysisCursors(qoDraw& draw);
  virtual bool clearSelection();
  virtual bool insertSilence(qoWin* owner);
  virtual bool fadeSelection(int command);
  virtual bool finishVolumeEdit(int command);
  virtual bool trackSettings();
  virtual bool reloadExternal();
  // The common end of a wave edit.
  virtual bool afterEdit(suPerfItem* sound, bool apply, bool keepView, bool fitSpan);
  // Record target kind (1-5), its range and the record button's caption.
  virtual int recordTargetKind() const;
  virtual bool updateRecordTarget();
  int currentRecordTargetKind() const { return m_recordTarget; }
  // The stored range of the record target (found false: the whole sound).
  bool recordTargetRange(int32_t& start, int32_t& count) const;
  // "録音(" + label + ")".
  virtual qoStr recordCaption(int kind) const;
  // The analyser and FFT operations the rows call.
  virtual bool analyserShown() const;
  virtual bool toggleAnalyser();
  virtual bool toggleFftStrip();
  virtual bool fftAvailable() const;
  virtual bool invalidateFft();
  virtual bool syncThirdCurve();
  virtual bool layoutSpectrum();
  virtual bool attachAnalysis();
  virtual bool isLogScale() const;
  virtual bool setLogScale(bool on);
  virtual bool setRange(int index);
  virtual bool setWidth(int index);
  virtual bool setGridNote(int index);
  virtual bool setAnalyserBits(int index);
  virtual bool setFftBits(int index);
  virtual bool showWaveSwitch();
  virtual bool reloadWaveView();
  virtual bool bindWaveViewFormat();
  virtual bool refreshAnalyserStrip();
  // The analyser settings in use; null without a sound.
  suAnalysisSet* currentAnalysis() const { return m_analysis; }
  // While the analyser row is shown and the window exists, the settings in
  // use receive the workstation's audio (input blocks for "IN", output
  // blocks for "OUT"); the registration joins and leaves the render only
  // through the workstation's queue. True.
  virtual bool registerAnalysis(suAnalysisSet* set);
  virtual bool unregisterAnalysis();
  // The settings that receive audio now; null for none.
  suAnalysisSet* registeredAnalysis() const { return m_tapped; }
  // The analyser row's drop lists opened at the settings' value: the
  // linear range (1426), the octave width (1427), the grid note (1431, at
  // the tempered note of the grid frequency).
  virtual bool openRangeList(int id);
  virtual bool openWidthList(int id);
  virtual bool openNoteList(int id);
  // The view takes the sound's copy-only, track-settings and external-file
  // answers, then opens its context menu for id.
  virtual bool prepareWaveMenu(int id, suPerfItem* sound);
  virtual bool refreshWaveView();

  // =====================================================================
  // Wave edit commands (suGuiwEdSampEdit.cpp)
  // =====================================================================
  // Each works on the current sound's wave (false without one) over the
  // waveform view's edit range and ends with afterEdit. Load, paste,
  // delete and trim refuse while "再生" auditions.
  virtual bool loadWave(qoWin* owner);
  virtual bool saveWave(qoWin* owner);
  virtual bool copyWave();
  // An empty clip changes nothing; the edit still ends with afterEdit.
  virtual bool pasteWave(const waveBuffer& clip);
  virtual bool deleteWave();
  virtual bool cutWave();
  virtual bool trimWave();
  virtual bool normaliseWave();
  virtual bool eraseWave();
  // The selection (the whole wave without one) times 1.1^steps.
  virtual bool changeGain(int steps);

  // =====================================================================
  // Recording (suGuiwEdSampRecord.cpp)
  // =====================================================================
  // The take goes into the current sound: the whole wave, or the stretch of
  // the record target with the rest of the wave, its markers and grid
  // points kept around it. The recorder hears blocks through the
  // workstation's tap hub on the audio threads; the end of a take is
  // posted back to this window, which finishes it on the interface thread.
  // "録音中(" + the target's label + ")" (the view's caption while
  // recording).
  virtual qoStr recordingCaption() const;
  // The sound takes the source's format; the limit in frames from the
  // workstation's size limit; the recorder starts. Hands back limit,
  // channels, rate and type code; the recorder's answer.
  virtual bool prepareRecording(suPerfItem* sound, int32_t& limitFrames, int& channels,
                                double& rate, int& typeCode);
  virtual bool startRecording();
  // The take into the sound (splice for a stretch target), backups freed,
  // the view's recording display cleared, the edit applied.
  virtual bool finishRecording(suPerfItem* sound);
  virtual bool spliceRecording(suPerfItem* sound);
  // The recorder's callbacks (user: the editor, userArg: the sound); audio
  // thread.
  static void recordDataCallback(const void* frames, int32_t count, double rate,
                                 int32_t typeCode, intptr_t user, intptr_t userArg);
  static uint8_t recordEndCallback(intptr_t user, intptr_t userArg, int32_t reason);

  // =====================================================================
  // Marker and grid-point commands (suGuiwEdSampMarkers.cpp)
  // =====================================================================
  // Each acts on the current sound and answers false without one.
  // (markerLabel is the "ﾏｰｶ" caption control.)
  // The tempo name typed into the in-place editor comes back as this id.
  static constexpr int kTempoTypedId = 1519;
  virtual qoStr markerLabelText() const;
  // The view's marker dialog over the selection (or the marker at the menu
  // point); withFile: the marker's own wave file.
  virtual bool createOrChangeMarker(bool withFile);
  virtual bool deleteMarker(qoWin* owner);
  virtual bool markerSettings();
  // The selection (or the cursor) from the view's current marker's S, L, E.
  virtual bool selectMarker(bool s, bool l, bool e);
  virtual bool setMarkerKind(bool range);
  virtual bool fitMarkerStart();
  virtual bool fitSelectionStart();
  virtual bool createGridPoint();
  virtual bool deleteGridPoint(qoWin* owner);
  // Commands 1107-1206 and 1307-1406; an index past the list does nothing.
  virtual bool jumpToMarker(int index, bool flag);
  virtual bool jumpToGridPoint(int index, bool flag);
  virtual bool scrollToPlayPosition();
  virtual bool renameMarker();
  virtual bool markerNoteList(int id);
  virtual bool setMarkerNote(int note);
  // index counts the wave's markers (grid points) from 0, as the rows of
  // the "ﾏｰｶ" (grid point) list do; one past the list does nothing.
  virtual bool selectMarkerFromView(int index);
  virtual bool onChooseMarker(int index);
  virtual bool selectGridFromView(int index);
  // The chosen grid point becomes current and the view scrolls to it.
  virtual bool onChooseGrid(int index);
  virtual bool refreshGridList();
  virtual qoStr tempoName() const;
  virtual bool renameTempo();
  virtual bool resyncOnRequest();
  // The mode choice's cell (1447-1450).
  virtual bool setEditMode(int id);
  virtual bool refreshTempoCells();
  virtual bool toggleTempoCell(int id);
  virtual bool applyTempoCells();
  virtual bool applyGridEdit();
  virtual bool applyGridEditAlways();
  virtual bool markerChanged(bool apply, bool mark);
  // The marker's performance source and envelope (1510, 1511), the tempo
  // settings' note length and beats (1523, 1529).
  virtual bool onChoosePerformanceSource(int key);
  virtual bool onChooseEnvelope(int key);
  virtual bool onChooseNoteLength(int key);
  virtual bool onChooseBeats(int key);

  // =====================================================================
  // Sound list operations (suGuiwEdSampSounds.cpp)
  // =====================================================================
  virtual bool notifySoundChanged();
  virtual suPerfItem* currentSoundInList() const;
  virtual bool showSound(suPerfItem* sound);
  virtual qoStr newSoundName() const;
  virtual suPerfItem* createSound(const qoStr& name);
  virtual bool addSound(suPerfItem* sound);
  virtual bool addNewSound();
  virtual suPerfItem* soundFromFile(const qoStr& path);
  virtual bool addSoundFromFile(qoWin* owner);
  virtual bool addSoundsFromFiles(const std::vector<qoStr>& paths);
  virtual bool duplicateSound();
  virtual bool deleteSound(qoWin* owner);
  virtual bool fillSpanChoices(const suPerfItem* sound);
  virtual int articulationIndex() const;
  virtual qoStr articulationName() const;
  virtual bool applySound();
  virtual bool applyDone();
  bool applyPending() const { return m_applyPending; }
  // The performance-control window: the curves of the current sound's
  // articulation (per sound, or per marker with hasPerformanceControl) and
  // the curve to edit.
  virtual bool collectSoundCurves(std::vector<waveCurve*>& list, const suVarSet* articulation) const;
  virtual bool collectVariationCurves(std::vector<waveCurve*>& list,
                                      const suVarSet* articulation) const;
  virtual bool perfCurves(std::vector<waveCurve*>& shared, waveCurve*& current) const;
  virtual bool perfCtrlToggle();
  virtual bool perfCtrlRefresh();
  virtual bool perfCtrlClose();
  virtual bool varListToggle();
  virtual bool varListClose();
  // The track settings dialog over the main window; its answer is not read.
  virtual bool openTrackSettings();

  // ---- The editor's child windows and panels
  suGuiwPerfCtrl& perfCtrl() { return *m_perfCtrl; }
  suGuiwVarList& varList() { return *m_varList; }
  suGuiwTrackSet& trackSet() { return *m_trackSet; }
  suGuiwTrackGrid& trackGrid() { return *m_grid; }
  suGuiwModelGrid& keyboard() { return *m_keyboard; }
  suGuiwWaveView& waveView() { return wavePane.view; }

  // ---- suGuiwEd
  bool setWorkstation(suWs* ws) override;
  bool bindSamplerData(suPerfItemList* items, suVarSetList* sets) override;
  // configureEditor with the document's records.
  bool attach(qoWin* mainWindow, suWs* ws, suInstFile* instrument) override;

  // ---- Tool window (dispatch of this window's own commands)
  bool preferredSize(int& width, int& height) override;
  bool onCreate() override;
  bool onCreated() override;
  bool onDestroying() override;
  // A user's close: prepareClose, then the base decides.
  bool onClose() override;
  bool onLayout() override;
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  int offerToChildren(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  int controlsWheel(int steps) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;
  // A capture lost mid-press ends the held audition and tone as a release
  // would.
  bool preTranslate(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // Dropped WAVE files become sounds (addSoundsFromFiles).
  bool onFilesDropped(qoStrList paths) override;

  // ---- Controls (public so that tests find their rectangles)
  // Left column.
  qoCtrlType16 soundButtons;  // "追加" 1451, "複製" 1453, "削除" 1454
  suGuiwIconBar tabBar;       // 1463, 1465, 1462, 1461 as the flags allow
  // Analyser row 1.
  qoCtrlType1 rangeLabel, gridHzLabel, pitchLabel, logLabel;
  qoCtrlType7 linearRangeField, logRangeField, gridNoteField;
  qoCtrlType20 gridHzField;
  qoCtrlType26 pitchCheck, logCheck;
  suGuiwSlider pitchSlider;
  qoCtrlType3 pitchResetButton;
  // Analyser row 2.
  qoCtrlType1 inLabel, outLabel, trackLabel, sensLabel, bitsLabel, delayLabel;
  qoCtrlType26 inCheck, outCheck, trackCheck, delayCheck;
  suGuiwSlider inSlider, outSlider, trackSlider, sensSlider;
  qoCtrlType7 bitsField;
  suGuiwAnalyserView analyser;  // 1442
  // Display row.
  qoCtrlType1 spanLabel, waveGainLabel;
  qoCtrlType7 spanField;
  qoCtrlType3 zoomInButton, zoomOutButton, zoomAllButton;
  suGuiwSlider waveGainSlider;
  suGuiwChoiceOne modeChoice;  // cells 1448, 1447 (1449, 1450 with the grid)
  // FFT row.
  qoCtrlType1 fftRangeLabel, referenceLabel, fftGainLabel, fftSensLabel, fftBitsLabel;
  qoCtrlType7 fftRangeField, fftBitsField;
  qoCtrlType20 referenceField;
  suGuiwSlider fftGainSlider, fftSensSlider;
  qoCtrlType3 fftRunButton;
  // The waveform view in its pane (1497; the view is 1414).
  suGuiwTrackPane wavePane;
  // Transport row.
  qoCtrlType3 playButton, replayButton, forkButton;
  qoCtrlType1 forkHoldLabel, transposeLabel, recordDrawLabel;
  qoCtrlType26 forkHoldCheck, transposeCheck, recordDrawCheck;
  qoCtrlType6 semitoneSpin;
  suGuiwSlider fineSlider;
  qoCtrlType3 fineResetButton, reloadButton, recordButton, volumeLabelButton, volumeUpButton,
      volumeDownButton;
  // Marker controls (transport row or settings row).
  qoCtrlType1 markerLabel;
  qoCtrlType26 markerEnableCheck;
  qoCtrlType7 markerField;
  suGuiwImageSwitch markerLock;
  qoCtrlType3 markerRenameButton;
  // Settings row, marker modes.
  qoCtrlType1 noteLabel, tuningLabel, tunedLabel, loopLabel, complementLabel, perfSourceLabel,
      envelopeLabel, releaseLabel;
  qoCtrlType7 noteField, perfSourceField, envelopeField;
  suGuiwSlider tuningSlider;
  qoCtrlType20 tunedField, releaseField;
  qoCtrlType26 loopCheck, complementCheck, releaseCheck;
  // Settings row, grid modes.
  qoCtrlType1 gridLabel, tildeLabel, beatsLabel;
  qoCtrlType26 gridCheck, endTempoCheck;
  qoCtrlType7 gridPointField, beatsField;
  suGuiwImageSwitch tempoLock;
  qoCtrlType3 tempoRenameButton;
  suGuiwImageCell noteLengthCell;
  qoCtrlType20 startTempoField, endTempoField;
  suGuiwIconBar startAdjustBar, endAdjustBar;
  // Drop lists (filled by fillDropLists or at each opening).
  qoWinDropList noteList, linearRangeList, logRangeList, analyserBitsList, perfSourceList,
      envelopeList, fftRangeList, fftBitsList, recordSourceList, beatsList, noteLengthList,
      spanList, markerList, gridPointList;

protected:
  // Before the editor goes or its sounds are taken away: a running take is
  // stopped (ended here when no block comes), its end callback waited for
  // and the take finished, so no callback or listener reaches the editor
  // or the sound afterwards. True.
  bool closeRecording();

private:
  bool fail(int line) const;
  // The child windows take the editor's colours (again after a new look).
  bool bindChildren();
  bool followSelection(const suPerfItem* before);

  int m_kind = 0;
  SamplerFeatures m_features;
  int m_designWidth = 1050;
  int m_designHeight = 400;
  suPerfItemList* m_tracks = nullptr;    // not owned
  suVarSetList* m_variations = nullptr;  // not owned
  qoWin* m_mainWindow = nullptr;         // not owned
  suSweep* m_view = nullptr;             // not owned
  suPerfMode* m_recorder = nullptr;      // not owned
  suAnalysisSet* m_analysis = nullptr;   // the current sound's, not owned
  suTapListener* m_analysisTap = nullptr;  // owned until handed to the queue
  suAnalysisSet* m_tapped = nullptr;       // what m_analysisTap feeds
  suSampleVoice* m_audition = nullptr;   // the one-shot player's
  suTestTone* m_tone = nullptr;          // the one-shot player's
  bool m_toneWithAudition = false;
  // Whether the performance-control and variation windows are open (their
  // tabs show it).
  bool m_perfLit = false;
  bool m_varLit = false;
  bool m_busy = false;
  bool m_applyPending = false;
  int m_recordTarget = 1;
  int32_t m_targetStart = 0;
  int32_t m_targetCount = 0;
  bool m_targetFound = false;
  int m_waveHeight = 0;
  int m_keyboardHeight = 0;
  bool m_playerAdded = false;
  // The controls the last layout placed (drawn and hit-tested).
  std::vector<qoCtrl*> m_shown;
  // Destroyed in reverse: the windows, which call the editor while they
  // close, go before the grid and the keyboard.
  std::unique_ptr<suGuiwModelGrid> m_keyboard;
  std::unique_ptr<suVqsInst> m_player;  // the keyboard's own player
  std::unique_ptr<suGuiwTrackGrid> m_grid;
  std::unique_ptr<suGuiwTrackSet> m_trackSet;
  std::unique_ptr<suGuiwPerfCtrl> m_perfCtrl;
  std::unique_ptr<suGuiwVarList> m_varList;

  // ---- Recording (suGuiwEdSampRecord.cpp)
  // WM_APP + 100, posted by the recorder's callbacks: wParam
  // kRecordFinished or kRecordProgress, lParam the take's number (a
  // message of an earlier take is ignored).
  static constexpr WPARAM kRecordFinished = 1;
  static constexpr WPARAM kRecordProgress = 2;
  bool onAppMessage100(WPARAM wParam, LPARAM lParam) override;
  // The sound's wave as it was before the start, marks, grid points,
  // selection and current items included; the backups dropped.
  bool restoreRecordBackup(suPerfItem* sound);
  bool dropRecordBackups();
  // The listener leaves the workstation's tap hub through the queue.
  bool releaseRecordTap();
  suTapListener* m_recordTap = nullptr;  // owned until handed to the queue
  suPerfItem* m_recordSound = nullptr;   // the take's sound, not owned
  suPerfItemList* m_recordList = nullptr;  // the list it belonged to at the start
  std::unique_ptr<suWaveData> m_recordBackup;  // the whole wave before the start
  // The markers and grid points once the stretch left.
  std::unique_ptr<waveSampleList> m_recordMarks;
  std::unique_ptr<waveSampleSetList> m_recordGrids;
  int m_recordMarkNumber = 0;  // 1-based; 0: none was current
  int m_recordGridNumber = 0;
  int32_t m_recordStart = 0;    // the stretch's first frame
  int32_t m_recordRemoved = 0;  // frames the stretch held before the take
  bool m_recordStretch = false;
  bool m_recordPending = false;  // started, not yet finished
  uint32_t m_recordNumber = 0;

  // ---- Marker and grid-point commands (suGuiwEdSampMarkers.cpp)
};
