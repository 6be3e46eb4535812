#pragma once
// The analyser window "ｽﾍﾟｸﾄﾙｱﾅﾗｲｻﾞ" of the main window: the spectrum of the
// built-in sound source's output ("OUT", engine 0) and input ("IN", engine
// 1) under the window's own analyser settings, which persist between
// openings. The settings are fed only while the window exists: opening
// registers a tap listener through the workstation's command queue (the
// workstation's "attach analyser settings"), closing removes and destroys
// it through the queue ("detach"). The size of the analysis changes through
// the queue too, since it reallocates blocks a feed writes into; the window
// is told with command 1005 once it ran. Failures log "E:suGuiwTrAn:<line>"
// and answer false. Interface thread only.

#include <memory>
#include <vector>

#include "guiWinTool.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType26.h"
#include "qoCtrlType3.h"
#include "qoCtrlType7.h"
#include "qoWinDropList.h"
#include "suGuiwAnalyserView.h"
#include "suGuiwSlider.h"

class suAnalysisSet;
class suTapListener;
class suWs;

class suGuiwTrAn : public guiWinTool {
public:
  // Control and command ids (the drop lists report under the choice's id;
  // the linear range choice itself has none, its list reports 1540).
  static constexpr int kSyncId = 1005;
  static constexpr int kRangeListId = 1540;
  static constexpr int kNoteListId = 1541;
  static constexpr int kOctaveListId = 1542;
  static constexpr int kScaleCheckId = 1543;
  static constexpr int kGridHzId = 1545;
  static constexpr int kPitchSliderId = 1546;
  static constexpr int kPitchResetId = 1547;
  static constexpr int kPitchCheckId = 1548;
  static constexpr int kOutCheckId = 1549;
  static constexpr int kOutSliderId = 1550;
  static constexpr int kInCheckId = 1551;
  static constexpr int kInSliderId = 1552;
  static constexpr int kSensSliderId = 1553;
  static constexpr int kSizeListId = 1554;
  static constexpr int kViewId = 1555;
  // The engines of the settings the two curves take.
  static constexpr int kOutEngine = 0;
  static constexpr int kInEngine = 1;

  // Class and title, resizable and laid out on every resize, the skin's
  // dark style, the drop lists filled.
  suGuiwTrAn();
  // A window still open is destroyed first (its settings detached). The
  // settings a workstation was given go to its queue to be destroyed there,
  // behind the detach, so no block still feeding them finds them gone.
  ~suGuiwTrAn() override;

  // Opens the linear range list at the range index (reports 1540).
  virtual bool openRangeList();
  // The row's range index 1-8; the span recomputed; applyToView. False
  // (logged) for a row outside the list.
  virtual bool chooseRange(int row);
  // Opens the note list at the grid frequency's note (reports 1541).
  virtual bool openNoteList();
  // The grid frequency becomes the row's note in the workstation's
  // temperament (equal temperament without one); applyToView.
  virtual bool chooseNote(int row);
  // The row's size exponent 8-12: through the workstation's queue while the
  // settings are fed (the choice shows it at once), else set here; then
  // updateStates.
  virtual bool chooseSize(int row);
  // The view follows the settings' width and start and is redrawn; the
  // controls are synchronised.
  virtual bool applyToView();
  // The view takes the range bar's start into the settings and is redrawn.
  virtual bool redrawView();
  // Opens the octave list at the octave range (reports 1542).
  virtual bool openOctaveList();
  // The row's octave range 1-8; reapply.
  virtual bool chooseOctaves(int row);
  // The view takes the settings again (axis kind, bounds); applyToView,
  // layout, synchronisation.
  virtual bool reapply();
  virtual bool setWorkstation(suWs* station);
  // applyToView; true.
  virtual bool refreshView();
  // The text's attach: the owner window and the workstation (neither
  // owned); the view takes both and the settings; applyToView. True.
  virtual bool setOwner(qoWin* owner, suWs* station);
  // The level sliders are enabled only while their curve is shown.
  virtual bool updateStates();
  // Every control shows the settings; then updateStates.
  virtual bool resyncControls();
  // Places the controls in the client area (the range choice of the
  // current axis only).
  virtual bool layoutControls();
  // The main window's end phase: the window goes (settings detached).
  virtual bool closeDown();

  // The settings (owned; null only when they could not be had).
  suAnalysisSet* settings() const { return m_settings.get(); }
  // The tap listener registered (or queued to be) with the workstation.
  suTapListener* attachedTap() const { return m_tap; }
  // Placed by the last layout (drawn and hit-tested).
  bool isPlaced(const qoCtrl* control) const;

  bool preferredSize(int& width, int& height) override;
  // The frame of the window's own (sizing) style, so that the client area
  // is the default size.
  bool addFrame(qoSize& size) override;
  bool onLayout() override;
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  int offerToChildren(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;
  // applyToView, the settings attached through the queue, reapply.
  bool onCreated() override;
  // The settings detached through the queue.
  bool onDestroying() override;

  qoWin* ownerWindow = nullptr;
  suWs* workstation = nullptr;

  // ---- Controls (public so that tests find their rectangles)
  qoCtrlType1 rangeLabel, gridHzLabel, pitchLabel, scaleLabel, inLabel, outLabel, sensLabel,
      sizeLabel;
  qoCtrlType7 linearRangeField, octaveField, noteField, sizeField;
  qoCtrlType20 gridHzField;
  qoCtrlType26 pitchCheck, scaleCheck, inCheck, outCheck;
  suGuiwSlider pitchSlider, inSlider, outSlider, sensSlider;
  qoCtrlType3 pitchResetButton;
  suGuiwAnalyserView view;
  qoWinDropList rangeList, octaveList, noteList, sizeList;

private:
  bool fail(int line) const;
  bool fillDropLists();
  bool createControls();
  bool openChoice(qoWinDropList& list, qoCtrl& field, int id, int markedValue);
  bool attachSettings();
  bool detachSettings();
  // The value written when a slider reports a move or its release.
  bool takeSlider(int id);

  std::unique_ptr<suAnalysisSet> m_settings;
  suTapListener* m_tap = nullptr;  // owned until handed to the queue
  bool m_fed = false;              // a workstation was ever given a tap on the settings
  std::vector<qoCtrl*> m_placed;
};
