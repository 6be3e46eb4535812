#pragma once
// The track and analyser page of the sound layer panel: the tone's audio
// tracks (chosen, renamed, added, deleted, filtered through the filter
// band dialog, zoomed through the ladder of display intervals, edited from
// the waveform strip's menu, saved and previewed) and the analyser
// settings of the tone's edit state. The edit state (suVoiceSetup) owns
// the tracks; the page only points at them, and whoever takes a track away
// goes through deleteTrack or forgetTrack first, which stop the preview
// that reads its audio and unbind the filter dialog from its filter.
// Drawn into the tone editor window, which hands the page its pointer,
// command and edited-text events. Interface thread only; failures log
// "E:suGuiwToneTrack:<line>" and answer false.

#include <windows.h>

#include "qoCtrlPanel.h"
#include "qoCtrlType1.h"
#include "qoCtrlType26.h"
#include "qoCtrlType3.h"
#include "qoCtrlType7.h"
#include "qoWinDropList.h"
#include "suGuiwSlider.h"
#include "suGuiwToneFilterBand.h"
#include "suToneTrackPlayer.h"
#include "suGuiwWaveView.h"
#include "suWaveStrip.h"

class qoColorSet;
class qoDraw;
class qoWin;
class suGuiwEdTone;
class suSampleVoice;
class suToneTrack;
class suVoiceSetup;
class suWs;

class suGuiwToneTrack : public qoCtrlPanel {
public:
  // Control ids (the drop lists report their chosen row under these).
  static constexpr int kTrackListId = 1752;
  static constexpr int kRangeListId = 1753;
  static constexpr int kIntervalListId = 1754;
  static constexpr int kRenameEditId = 1755;
  static constexpr int kRenameId = 1756;
  static constexpr int kAddId = 1757;
  static constexpr int kDeleteId = 1758;
  static constexpr int kFilterId = 1759;
  static constexpr int kGainSliderId = 1760;
  static constexpr int kPlayCheckId = 1761;
  static constexpr int kPlaySliderId = 1762;
  static constexpr int kRecordCheckId = 1763;
  static constexpr int kRecordSliderId = 1764;
  static constexpr int kTrackCheckId = 1765;
  static constexpr int kTrackSliderId = 1766;
  static constexpr int kSensSliderId = 1767;
  static constexpr int kBitsListId = 1768;
  // The queued analysis size reached the engines: the page shows it.
  static constexpr int kBitsAppliedId = 1769;
  static constexpr int kZoomInId = 1770;
  static constexpr int kZoomOutId = 1771;
  static constexpr int kWholeId = 1772;
  static constexpr int kStripId = 1773;
  static constexpr int kPreviewEndedId = 1774;
  // The analysis engines: play = the set's "OUT", record = its "IN", the
  // track's own = its fourth (cursor) engine.
  static constexpr int kPlayEngine = 0;
  static constexpr int kRecordEngine = 1;
  static constexpr int kTrackEngine = 3;
  static constexpr int kStripHeight = 50;

  suGuiwToneTrack();
  ~suGuiwToneTrack() override;

  // ---- binding
  // The editor window (also the window the page draws in and opens its
  // lists, editor, menus and boxes over), the edit state and the
  // workstation; the edit state's current track is attached. False
  // (logged) without a window or edit state.
  virtual bool attachContext(suGuiwEdTone* editor, suVoiceSetup* state, suWs* ws);
  // A preview playing in another workstation's set is stopped there
  // first; then stores it and hands it to the strip.
  virtual bool setWorkstation(suWs* ws);
  // Stops the preview and the player of a track that is no longer current,
  // binds the filter dialog to the current track's filter (unbinds it
  // without one), refreshes the track (the tone's own sound, kind 1, is
  // rendered again from the editor's tone through the workstation), gives
  // the strip its format and markers (44100 Hz, type 5, none without a
  // track), then attachTrackView and showValues.
  virtual bool attachTrack();
  virtual bool attachTrackAgain();
  // Before a track leaves the list by another way than deleteTrack: the
  // preview and the player of it stop, the strip and filter dialog let go of it and, when
  // it was current, there is no current track. True.
  virtual bool forgetTrack(suToneTrack* track);

  // ---- the current track
  // Null without one, or when the list no longer holds it.
  virtual suToneTrack* currentTrack() const;
  // -1 without one.
  virtual int currentIndex() const;
  virtual bool openTrackList();
  virtual bool onTrackChosen(int row);
  // A new track (kind 2, 44100 Hz 16-bit mono, one second of silence)
  // inserted at the current track's index (appended without one), named by
  // the list, re-attached; it becomes current.
  virtual suToneTrack* addTrack();
  // Asks "ﾄﾗｯｸ「 %s 」を削除しますか？"; on yes the preview stops, the
  // dialog and strip let go of the track, it is removed, applyChange, and
  // the one before it (the first when it was first) becomes current. A
  // kind 1 track is not deleted.
  virtual bool deleteTrack();
  virtual bool beginRename();
  virtual bool finishRename(const qoStr& name);
  virtual bool openFilterDialog();

  // ---- display interval
  // Code changed by delta within 1 .. 10.
  virtual bool zoomStep(int delta);
  // The smallest code whose seconds cover the track (10 when none does, 8
  // without a track).
  virtual bool fitInterval();
  virtual bool openIntervalList();
  virtual bool onIntervalChosen(int row);
  // The strip takes the current track again; showValues.
  virtual bool applyInterval();
  virtual bool openRangeList();
  virtual bool onRangeChosen(int row);
  virtual bool openBitsList();
  // The exponent goes to the engines through the workstation's command
  // queue (at once while it does not render); the field shows it once it
  // ran. Without a workstation it is set here.
  virtual bool chooseBits(int row);

  // ---- strip commands (on the current track; false without one)
  virtual bool attachTrackView();
  // The strip's selection, or the whole wave (selected false).
  virtual bool stripRange(int32_t* start, int32_t* length, bool* selected) const;
  virtual bool onStripMenu(int id);
  virtual bool clearSelection();
  virtual bool normaliseRange();
  virtual bool eraseRange();
  virtual bool insertSilence();
  virtual bool trimRange();
  virtual bool copyRange();
  virtual bool pasteRange();
  virtual bool deleteRange();
  virtual bool cutRange();
  virtual bool readFileIntoRange();
  virtual bool saveRangeAs();
  virtual bool trackSettings();
  virtual bool reloadExternalFile();
  virtual bool fadeRange(int command);
  // 2066 keeps the pending drag edit (then re-attaches), 2067 undoes it.
  virtual bool finishDragEdit(int command);
  virtual bool cancelDragEdit();
  // The track's wave data edited: its working copy filtered again, the
  // strip redrawn, applyChange.
  virtual bool reattachTrack(suToneTrack* track, bool keepFormat);
  virtual bool rebuildTrack();

  // ---- preview
  // The current track's selection (the whole track without one) as a
  // voice of the workstation that reports its end with 1774.
  virtual bool startPreview();
  // The preview voice stopped under the voice set's lock. True.
  virtual bool stopPreview();
  suSampleVoice* previewVoice() const { return m_preview; }
  suToneTrack* previewTrack() const { return m_previewTrack; }

  // ---- the track's player (plays the current track's working copy)
  // The strip's view notices: 20 a press (the play flag from the strip's
  // mode, then as 22), 22 a move (the pointer's frame to the end becomes
  // the range to play, restarted while the flag is on), 21 the enabled
  // states, 24 the window moved (movePlayer), others nothing. True.
  virtual bool onStripView(int code);
  // Whether the current track has frames for the strip to play from.
  virtual bool trackRangeFlag() const;
  // The player to the strip's first visible frame; the track's view
  // follows the strip, the picture is redrawn.
  virtual bool movePlayer();
  // The player follows the current track's working copy as it now is.
  virtual bool refreshPlayer();
  // The tone's own sound (kind 1) rendered again from the editor's tone at
  // the workstation's output rate (44100 Hz without one); false without a
  // tone or when the tone renders no frames (the audio then stays).
  virtual bool rebuildSound(suToneTrack* track);
  // A sound state of 2 becomes 0; any other stays. True.
  virtual bool settleSoundState();
  // While the player plays the current track: a line at its position.
  virtual bool drawPlayerCursor(qoDraw* dc);

  // ---- state
  // The editor told (markChanged true), then showValues.
  virtual bool applyChange();
  // Sound state 1 and the enabled states.
  virtual bool toneChanged();
  virtual bool showValues();
  // "名変" and "削除" off without a current track or for a kind 1 track;
  // the track's analyser without a track.
  virtual bool updateEnabled();
  virtual bool redrawPage();

  // ---- layout (the sound layer panel places the rows)
  virtual int layoutFirstRow(int x, int y);
  virtual int layoutAnalyserGroup(int x, int y);
  virtual int layoutRangeGroup(int x, int y);
  virtual int layoutStrip(int x, int y, int width);
  virtual int preferredHeight() const;

  // While the preview plays the current track: a line at its position in
  // the strip's view, labelled with the time there, in the mark colour.
  // False when nothing is drawn.
  virtual bool drawPlayCursor(qoDraw* dc);

  // ---- events from the window
  bool draw(qoDraw* dc, int originX, int originY) override;
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  virtual bool command(qoWin* window, WPARAM wParam, LPARAM lParam);
  virtual bool editedText(qoWin* window, int id, const qoStr& text);

  qoColorSet* style;
  suWs* workstation;      // not owned
  suGuiwEdTone* editor;   // not owned
  qoWin* window;          // the editor, as the window the page lives in
  suVoiceSetup* state;    // not owned

  qoCtrlType1 trackLabel, gainLabel, playLabel, recordLabel, trackAnLabel, sensLabel, bitsLabel,
      rangeLabel, intervalLabel;
  qoCtrlType7 trackField, bitsField, rangeField, intervalField;
  qoCtrlType3 renameButton, addButton, deleteButton, filterButton, zoomInButton, zoomOutButton,
      wholeButton;
  qoCtrlType26 playCheck, recordCheck, trackCheck;
  suGuiwSlider gainSlider, playSlider, recordSlider, trackSlider, sensSlider;
  suGuiwWaveView strip;
  qoWinDropList trackList, rangeList, intervalList, bitsList;
  suGuiwToneFilterBand filterDialog;
  // Bound to the current track; its output is the workstation (the host's
  // per-output choice is not reachable from the sound layers).
  suToneTrackPlayer player;

private:
  bool fail(int line) const;
  bool isLive(const suToneTrack* track) const;
  bool stopPreviewOf(const suToneTrack* track);
  bool takeSlider(int id, int code);
  bool takeCheck(int id);
  qoCtrl* hitControl(int x, int y);

  suSampleVoice* m_preview = nullptr;
  suToneTrack* m_previewTrack = nullptr;
  suToneTrack* m_stripTrack = nullptr;  // the track the strip shows
  qoCtrl* m_pressed = nullptr;          // the slider or button that took the press
};
