#pragma once
// The sampler editor of the built-in sound source, in the shape its panels
// need: a kind code (audio track, voice, keyboard, percussion, sound pad)
// that gives the title and the design size, the instrument's tracks
// (performance items) and variations, the track grid, and the hub the
// panels report to. A panel that changed the instrument in place calls
// change: the editor refreshes its panels, marks the document modified and,
// when asked, rebuilds the instrument's sound data through the
// workstation's queue. The performance-control and variation-list windows
// light and clear the editor's toggle buttons 1461 and 1462 when they open
// and close; the editor owns both windows and the track settings dialog,
// and closes the windows before its own state goes. The panels'
// operations are virtual so that a test can stand a recording owner in the
// editor's place. Interface thread only.

#include <memory>
#include <vector>

#include "suGuiwEd.h"

class qoCtrlType16;
class suGuiwPerfCtrl;
class suGuiwTrackGrid;
class suGuiwTrackSet;
class suGuiwVarList;
class suPerfItem;
class suPerfItemList;
class suVarSet;
class suVarSetList;
class waveCurve;

class suGuiwEdSamp : public suGuiwEd {
public:
  static constexpr int samplerKindAudioTrack = 3;
  static constexpr int samplerKindVoice = 4;
  static constexpr int samplerKindKeyboard = 5;
  static constexpr int samplerKindPercussion = 6;
  static constexpr int samplerKindSoundPad = 7;

  static constexpr int kTrackGridId = 1512;
  static constexpr int kPerfCtrlButtonId = 1461;
  static constexpr int kVarListButtonId = 1462;
  // The track settings request.
  static constexpr int kTrackSettingsId = 1467;

  // Kind 0 (none): the audio track window sets its own title and kind 3.
  suGuiwEdSamp();
  // setKind(kind) and the title of kindName(kind).
  explicit suGuiwEdSamp(int kind);
  ~suGuiwEdSamp() override;

  // "ボイスサンプラー", "キーボードサンプラー", "パーカッションサンプラー",
  // "サウンドパッドサンプラー" for 4 to 7; empty for others (3's title is the
  // audio track window's own).
  static qoStr kindName(int kind);
  // Stores the kind and hands it to the track grid as its mode. Any code
  // is stored; one outside 3..7 has no columns beyond the grid's least set.
  virtual bool setKind(int kind);
  int kind() const { return m_kind; }

  // ---- What the panels call
  // The instrument changed in place: the panels are redrawn, with
  // modified the document is marked modified, with rebuild the
  // instrument's sound data is rebuilt (queued on the workstation).
  virtual bool change(bool rebuild, bool modified);
  // Redraws the panels (the track grid recounts its rows). True.
  bool refresh() override;
  // Lit state of a toggle button of the button bar (1461, 1462); false for
  // another id.
  virtual bool setButtonLit(int id, bool lit);
  virtual bool buttonLit(int id) const;
  // The instrument's tracks and variations (not owned; null before the
  // document's records are bound).
  virtual suPerfItemList* trackList() const { return m_tracks; }
  virtual suVarSetList* variations() const { return m_variations; }
  // The track selected in the grid; null for none.
  virtual suPerfItem* selectedTrack() const;

  // ---- Hand-offs to the editor's child windows
  // What the performance-control window is given: the curves of every track
  // that has the selected track's variation and a performance source other
  // than OFF (the selected track's among them when it qualifies), and the
  // selected track's own curve (null without a selected track).
  virtual bool perfCurves(std::vector<waveCurve*>& shared, waveCurve*& current) const;
  // Whether the variation list window shows its gain and release panel:
  // only for the keyboard sampler.
  virtual bool showsGainRelease() const { return m_kind == samplerKindKeyboard; }
  // The track settings dialog opens centred on the desktop, modal, under
  // the main window; the editor reads nothing back from it.
  qoWin* trackSetParent() const { return m_mainWindow; }

  // ---- The editor's child windows (1461, 1462, 1467)
  // Closes the performance-control window when it is open; else hands it
  // the curves (perfCtrlRefresh) and opens it over this window. False
  // (logged) without a window of the editor's own or when the open fails.
  virtual bool perfCtrlToggle();
  // The open window gets perfCurves: setCurves, setCurrent, refreshView.
  // Nothing while it is closed (it is refreshed before it opens). True.
  virtual bool perfCtrlRefresh();
  // Closes the window when it is open. True.
  virtual bool perfCtrlClose();
  // Closes the variation list window when it is open; else hands it the
  // instrument's variations and opens it over this window. False (logged)
  // without variations or a window of the editor's own.
  virtual bool varListToggle();
  virtual bool varListClose();
  // Runs the track settings dialog modally over trackSetParent with the
  // editor's colours; its answer is not read. False (logged) without a
  // main window.
  virtual bool openTrackSettings();

  suGuiwPerfCtrl& perfCtrl() { return *m_perfCtrl; }
  suGuiwVarList& varList() { return *m_varList; }
  suGuiwTrackSet& trackSet() { return *m_trackSet; }
  // The least button bar: "ﾊﾞﾘｴｰｼｮﾝ" (1462) and "演奏制御" (1461), each framed
  // while lit; shown for kinds 4 to 7 only.
  qoCtrlType16& buttonBar() { return *m_buttons; }

  // ---- suGuiwEd
  // Also hands the records to the track grid.
  bool bindSamplerData(suPerfItemList* items, suVarSetList* sets) override;
  bool attach(qoWin* mainWindow, suWs* ws, suInstFile* instrument) override;

  // ---- Tool window
  // The kind's design size: 1430 x 480 for kinds 5 and 6, else 1050 x 400.
  bool preferredSize(int& width, int& height) override;
  bool onCreate() override;
  // The child windows close before the editor's own state goes.
  bool onDestroying() override;
  bool onLayout() override;
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  int offerToChildren(qoCtrlEvent* event) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;

  suGuiwTrackGrid& trackGrid() { return *m_grid; }

private:
  // The child windows take the editor's colours (again after a new look).
  bool bindChildren();
  // The perf window follows a new selection of the grid.
  bool followSelection(const suPerfItem* before);

  int m_kind = 0;
  bool m_perfLit = false;
  bool m_varLit = false;
  suPerfItemList* m_tracks = nullptr;  // not owned
  suVarSetList* m_variations = nullptr;  // not owned
  qoWin* m_mainWindow = nullptr;  // not owned
  // Destroyed in reverse: the windows, which call the editor while they
  // close, go before the grid and the bar.
  std::unique_ptr<qoCtrlType16> m_buttons;
  std::unique_ptr<suGuiwTrackGrid> m_grid;
  std::unique_ptr<suGuiwTrackSet> m_trackSet;
  std::unique_ptr<suGuiwPerfCtrl> m_perfCtrl;
  std::unique_ptr<suGuiwVarList> m_varList;
};
