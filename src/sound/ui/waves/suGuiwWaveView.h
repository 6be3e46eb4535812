#pragma once
// The waveform view: a drawn control (no window of its own) that shows one
// wave of the built-in sound source with a time ruler, an amplitude scale,
// the rendered waveform, an optional lower panel with the wave's frequency
// graph, the wave's markers and beat grids, the selection, a position
// handle, a range bar that scrolls the visible samples and a status line
// with the sample format. Its owner attaches what it shows (none of it is
// owned here), draws it in four calls (drawBackground, drawContent, the
// control's drawAt, drawExternalFileLine) and forwards the pointer to it.
// Interface thread only.

#include <windows.h>

#include <cstdint>

#include "qoCtrl.h"
#include "qoPopupMenu.h"
#include "qoRect.h"
#include "qoStr.h"
#include "suGuiwScrollBar.h"

class qoCtrlEvent;
class qoDraw;
class qoWin;
class suWaveData;
class suWaveEditOp;
class suWaveSelection;
class suWaveStrip;
class suWs;
class waveSample;
class waveSampleList;
class waveSampleSet;
class waveSampleSetList;
class waveOpContext;

class suGuiwWaveView : public qoCtrl {
public:
  // Layout metrics in pixels.
  static constexpr int kScaleColumn = 40;     // left of the wave area
  static constexpr int kRulerBand = 24;       // above the wave area
  static constexpr int kRulerBaseline = 22;   // from the control's top
  static constexpr int kBottomMargin = 12;    // below the wave area
  static constexpr int kRangeBarHeight = 16;  // while shown
  static constexpr int kHandleSize = 5;       // half side of the handle square
  // Colour fields of the owner colour set (qoColorSet::fieldColour
  // numbering) and their dark defaults.
  static constexpr int kBackgroundField = 1;   // the sound background
  static constexpr int kTextField = 27;        // 0xC8C8C8
  static constexpr int kSelectionField = 51;   // 0x503232, added
  static constexpr int kHighlightField = 44;   // 0xFA7832
  static constexpr int kMarkerField = 53;      // 0xFFFFFF
  static constexpr int kStatusField = 54;      // 0x32C8FF
  static constexpr int kLoopLineField = 55;    // 0x3296FF
  // The tint a range marker adds over the wave.
  static constexpr COLORREF kRangeTint = 0x503C3C;
  // Edges of a marker (editedEdge).
  static constexpr int kEdgeNone = 0;
  static constexpr int kEdgeStart = 1;
  static constexpr int kEdgeEnd = 2;
  static constexpr int kEdgeLoop = 3;
  // Pointer notifications, posted to the owner as (control id, code) and
  // returned by the handlers.
  static constexpr int kSelectPressed = 20;
  static constexpr int kSelectReleased = 21;
  static constexpr int kSelectMoved = 22;
  static constexpr int kHovered = 23;
  static constexpr int kWindowMoved = 24;
  static constexpr int kWindowMoveEnded = 25;
  static constexpr int kHandleMoved = 26;
  static constexpr int kHandleReleased = 27;
  static constexpr int kMarkerPressed = 28;  // returned only
  static constexpr int kEdgeDragStarted = 29;
  static constexpr int kEdgeDragMoved = 30;
  static constexpr int kEdgeDragEnded = 31;
  static constexpr int kGridPressed = 32;
  static constexpr int kGridDragMoved = 33;
  static constexpr int kGridDragEnded = 34;
  static constexpr int kEditBegins = 35;
  static constexpr int kStretchStarted = 36;
  static constexpr int kStretchMoved = 37;
  static constexpr int kStretchEnded = 38;
  static constexpr int kMenuTargetTaken = 16;  // returned only
  // Pixels from an edge or grid line that still grab it.
  static constexpr int kGrabDistance = 4;
  // Pixels of one wheel step.
  static constexpr int kWheelPixels = 40;
  // Submenus of the context menu: first ids.
  static constexpr int kMarkerMenuFirstId = 1107;
  static constexpr int kGridMenuFirstId = 1307;
  // Entries per scroll submenu: further ids would reach the owner's other
  // commands.
  static constexpr int kSubmenuEntries = 100;
  // Fade tool commands.
  static constexpr int kFadeInCommand = 2063;
  static constexpr int kFadeOutCommand = 2064;

  // Nothing attached, 44100 Hz with type code 5, every option off, the
  // range bar built, an empty recording status.
  suGuiwWaveView();
  ~suGuiwWaveView() override;

  // Also the range bar's owner.
  bool setOwner(qoColorSet* owner) override;
  // The control state answers as setReadOnly.
  bool setState(bool on) override;
  bool setReadOnly(bool on) override;
  // The derived layout (see layout).
  bool onLayout() override;
  // The control's own drawing (draw) with the view moved to (x, y) for the
  // call; w and h are the control's.
  bool drawAt(qoDraw* dc, int x, int y, int w, int h) override;

  // Wave area x0 = x + 40, W = width - 40, top = y + 24, height = height
  // - 24 - 12 - range bar height; the selection model gets the area (with
  // the drawn width) and the scroll state; split on: the lower panel takes
  // the rest below the split waveform height and the gap; the images are
  // resized to the area; the range bar takes the control's bottom strip.
  bool layout() override;
  using qoCtrl::draw;
  // Markers and grids (markersShown and a marker list), the selection (in
  // the selection colour), the position handle while armed, the range bar
  // while shown. A view moved by drawAt draws where it was moved.
  virtual bool draw(qoDraw* dc);
  // The background with a sunken frame (top and left 50 darker, bottom and
  // right 50 lighter).
  virtual bool drawBackground(qoDraw* dc);
  // Nothing without a waveform image; else ruler, amplitude scale, the
  // image, with split the frequency scale and the lower image (nothing more
  // without one), then the status line "%d Hz %s".
  virtual bool drawContent(qoDraw* dc);
  // The time ruler for a drawn width, or the recording status while one is
  // set. Spans under 10 ms have no ticks; width 0 shows "0 ms".
  virtual bool drawRuler(qoDraw* dc, int width);
  virtual bool drawAmplitudeScale(qoDraw* dc);
  // Only with a spectrum image.
  virtual bool drawFrequencyScale(qoDraw* dc);
  // Grids (shown ones), then range and point markers with their names.
  virtual bool drawMarkersAndGrids(qoDraw* dc);
  // The computed lines of one grid and, in grid mode, its label.
  virtual bool drawGrid(qoDraw* dc, waveSampleSet* grid, const qoRect& band);
  virtual bool drawPositionLine(qoDraw* dc, double fraction, qoStr label, COLORREF colour);
  virtual bool drawPositionSquare(qoDraw* dc, double fraction, qoStr label, COLORREF colour,
                                  int size);
  virtual bool drawRangeArrow(qoDraw* dc, double fraction1, double fraction2, qoStr label,
                              COLORREF colour);
  // Harmonics of fundamental up to top (Hz) beside the lower panel; nothing
  // without split or for a fundamental or top that is no positive number.
  virtual bool drawHarmonicTicks(qoDraw* dc, double fundamental, double top, COLORREF colour);
  // "外部ﾌｧｲﾙ：" and the file's title (" ERR (%d)" after a failed load),
  // only for a wave linked to an outside file.
  virtual bool drawExternalFileLine(qoDraw* dc, suWaveData* wave, bool raise, COLORREF colour);

  // "8 ﾋﾞｯﾄ" .. "64 ﾋﾞｯﾄ(float) ｽﾃﾚｵ" for codes 1 .. 10; empty otherwise.
  virtual qoStr formatName(int code) const;
  virtual int rangeBarHeight() const;
  virtual bool rangeBarVisible() const;

  // Recomputes the lines of every shown grid over the wave area; hidden
  // grids lose theirs.
  virtual bool refreshGrids();
  // The lines of one grid between two x positions. A grid whose tempos are
  // not positive numbers, whose beats per bar are below 1 or whose beats
  // would have no length at the sample rate gets no lines.
  virtual bool computeGridLines(waveSampleSet* grid, int left, int right);

  // Attachments (none owned; null detaches).
  virtual bool setWorkstation(suWs* station);
  virtual bool setWaveStrip(suWaveStrip* strip);
  virtual bool setSpectrumStrip(suWaveStrip* strip, double lowest, double highest);
  // Stores it, gives it the area and runs layout.
  virtual bool setSelectionModel(suWaveSelection* model);
  virtual bool setMarkerList(waveSampleList* list);
  virtual bool setGridList(waveSampleSetList* list);
  // The wave data's current marker and grid; both cleared for null.
  virtual bool takeCurrentItems(suWaveData* wave);
  // Lets go of every marker and grid the context holds as removed (hit,
  // menu target, pressed, current): the context deletes them when it goes.
  virtual bool forgetRemoved(waveOpContext& ctx);

  // Sample rate and type code; the bytes per frame follow the code.
  virtual bool setFormat(double rate, int code);

  // Options.
  virtual bool setRangeBarShown(bool on);
  // Clearing it also clears the selection model's has-selection flag.
  virtual bool setEditable(bool on);
  virtual bool setGridMode(bool on);
  virtual bool setGridPointsMode(bool on);
  virtual bool setLowerPanelShown(bool on);
  virtual bool setMarkerEditLocked(bool on);
  // Waveform height while split, and the gap below it.
  virtual bool setSplitHeights(int waveform, int gap);
  virtual int waveformHeight() const;
  virtual int splitWaveformHeight() const;
  virtual int lowerPanelHeight() const;

  // Recording status.
  virtual bool clearRecordingStatus();
  // "録音中" for an empty text.
  virtual bool setRecordingLabel(qoStr text);
  virtual bool setRecordingLimit(int32_t frames);
  // label + " %d 秒" or " %d 分 %d 秒", then " (%.1f MB)".
  virtual bool setRecordedFrames(int32_t frames);

  // Time window: the range bar's scroll state (position, total, visible),
  // kept with visible <= total and 0 <= position <= total - visible.
  virtual bool setTotalSamples(int32_t total);
  virtual int32_t totalSamples() const;
  virtual bool setScrollPosition(int32_t position);
  virtual int32_t scrollPosition() const;
  virtual bool setVisibleSamples(int32_t visible);
  virtual int32_t visibleSamples() const;
  // Puts s a tenth of the window from the left when forced or outside it.
  virtual bool ensureVisible(int32_t s, bool force);

  // Mapping.
  // The waveform image's drawn width; 0 without an image.
  virtual int stripWidth() const;
  // W, or narrower while the image's zoom holds more samples than the wave.
  virtual int drawWidth() const;
  virtual int xOfSample(int32_t s) const;
  virtual int32_t sampleAtX(int x) const;
  virtual int32_t sampleAtAreaX(int x) const;
  virtual int clampToArea(int x) const;
  virtual int xOfFraction(double f) const;
  virtual double zoomRatio() const;
  virtual qoRect waveRect() const;
  virtual bool waveAreaTo(qoRect* out) const;
  virtual bool hasSelection() const;
  virtual bool hasNoSelection() const;
  virtual bool pointInSelection(int x, int y) const;

  // ---- pointer ----
  // The qoPointerEvent of the pointer handlers is the landed qoCtrlEvent;
  // onPress, onMove and onRelease are its onMouseDown, onMouseMove and
  // onMouseUp.
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  // The window's wheel reaches the controls as scrollTo (steps).
  int scrollTo(int steps) override;
  // Scrolls by the samples of 40 pixels per step, clamped; 1.
  virtual int onWheel(int steps);

  virtual bool trackPointer(int x, int y, bool shift);
  virtual bool inWaveBand(int x, int y) const;
  virtual bool isDragging() const;
  // The marker whose edge (kind out in edge) lies within 4 px of x, else
  // the last range marker containing x with edge kind 0; null for none.
  virtual waveSample* hitMarker(int x, int y, int* edge);
  virtual bool hoverMarkerEdge(int x, int y, bool allowed);
  virtual bool clearMarkerHit();
  virtual waveSampleSet* hitGridLine(int x, int y, int* line);
  virtual waveSampleSet* hitGridSpan(int x, int y, bool* stretchable);
  virtual bool stretchModeOn() const;
  virtual bool clearGridHover();
  virtual int hoveredGrid() const;  // index in the grid list; -1 none
  virtual waveSampleSet* hoveredGridObject() const;
  virtual int32_t hoveredGridSample() const;
  virtual waveSample* editedMarkerObject() const;  // editedMarker
  // The menu target marker, or else the marker under edit.
  virtual waveSample* actionMarker() const;
  virtual bool setPointerCursor(qoCtrlEvent* event);

  virtual int pressMarkerMode(qoCtrlEvent* event);
  virtual int beginMarkerEdgeDrag(qoCtrlEvent* event);
  virtual int dragMarkerEdge(qoCtrlEvent* event);
  virtual int endMarkerEdgeDrag(qoCtrlEvent* event);
  virtual int pressGridMode(qoCtrlEvent* event);
  virtual int beginGridDrag(qoCtrlEvent* event);
  virtual int dragGrid(qoCtrlEvent* event);
  virtual int endGridDrag(qoCtrlEvent* event);
  virtual bool announceEdit(qoCtrlEvent* event);
  virtual int beginGridStretch(qoCtrlEvent* event);
  virtual int dragGridStretch(qoCtrlEvent* event);
  virtual int endGridStretch(qoCtrlEvent* event);
  // Arms the handle when (x, y) lies on its square; refused while dragged.
  virtual bool armHandle(int kind, double fraction, int x, int y, COLORREF colour, int shape, int size);
  virtual int beginHandleDrag(qoCtrlEvent* event);
  virtual int dragHandle(qoCtrlEvent* event);
  virtual int endHandleDrag(qoCtrlEvent* event);

  // ---- menus and targets ----
  // The context menu over window (the grid edit menu in a stretch mode);
  // the chosen id reaches window as a command.
  virtual bool showContextMenu(qoWin* window);
  virtual bool showGridEditMenu(qoWin* window);
  // Builds the context menu without showing it (showContextMenu's steps 1-3).
  virtual bool buildContextMenu(suWaveData* wave);
  // One entry per marker (grid) with id firstId + index, the first
  // kSubmenuEntries of them; false for an empty list.
  virtual bool fillMarkerMenu(qoPopupMenu* menu, int firstId);
  virtual bool fillGridMenu(qoPopupMenu* menu, int firstId);
  virtual bool clearMenuTarget();
  virtual bool captureMenuTarget(int x, int y);
  virtual waveSample* menuTargetMarker() const;
  // Fills target (cleared first); false when there is no target (the whole
  // wave then).
  struct EditTarget {
    waveSample* marker = nullptr;
    bool selection = false;
    int32_t start = 0;
    int32_t length = 0;
  };
  virtual bool resolveEditTarget(EditTarget* target, int32_t frames) const;
  virtual bool menuTargetRange(int32_t* start, int32_t* length, int32_t frames) const;

  // ---- current items ----
  virtual bool selectMarker(suWaveData* wave, waveSample* marker);
  virtual bool selectMarkerAt(suWaveData* wave, int index);  // 1-based
  virtual bool selectEditedMarker(suWaveData* wave);
  virtual bool selectGrid(suWaveData* wave, waveSampleSet* grid);
  virtual bool selectGridAt(suWaveData* wave, int index);  // 1-based
  // A grid point at the menu target (the pointer sample without one), or
  // the hovered grid when it is still the wave's: named with the list's
  // next name, the list re-sorted and linked, lines computed, made current.
  virtual waveSampleSet* createGridPoint(suWaveData* wave);
  // Creates a marker at the menu target (at the pointer sample without
  // one; targeted tells which) or changes the targeted one through the
  // marker dialog run over window; fromFile first lets the user choose a
  // WAVE file (through station), which replaces the target and names the
  // marker. False when cancelled or failed. nameFlag, settingsFlag,
  // fromFile and optionA choose the dialog's sections; optionB is its key
  // option. The markers a file replace removes go to context (its owner
  // tells whoever refers to them), or to a context of the view's own.
  virtual bool editMarker(qoWin* window, suWs* station, suWaveData* wave, bool* targeted,
                          bool nameFlag, bool settingsFlag, bool fromFile, bool optionA,
                          bool optionB, waveOpContext* context = nullptr);
  // The dialog's name-from-file choice, kept between runs (the workstation
  // keeps no place for it).
  bool markerNameFromFile;

  // ---- edit tools ----
  // 2063 a fade-in tool, 2064 a fade-out tool, installed; else false.
  virtual bool startFadeTool(qoWin* window, int command, suWaveData* wave);
  // Takes the tool (owned) after removing the active one, and attaches it.
  virtual bool installTool(qoWin* window, suWaveData* wave, suWaveEditOp* tool);
  // apply keeps the tool's edit, else it is undone; the tool goes. True
  // without a tool.
  virtual bool endTool(bool apply);
  // Deletes the active tool without undoing it.
  virtual bool removeTool();
  suWaveEditOp* activeTool;

  // Format.
  double sampleRate;
  int32_t typeCode;
  int32_t bytesPerFrame;

  // Attached objects, not owned.
  suWaveStrip* waveStrip;
  suWaveStrip* spectrumStrip;
  double lowestFrequency;
  double highestFrequency;
  suWaveSelection* selectionModel;
  waveSampleList* markerList;
  waveSampleSetList* gridList;
  suWs* workstation;
  waveSample* currentMarker;
  waveSampleSet* currentGrid;

  // Options.
  bool rangeBarShown;
  bool editable;
  bool gridMode;
  bool gridPointsMode;
  bool split;
  bool markersShown;
  bool fitItems;
  bool scrollToPlayItem;
  bool pressRecordsTarget;
  bool trackSettingsItem;
  bool externalFileItem;
  bool stretchFirstTempo;
  bool stretchSecondTempo;
  bool markerEditLocked;

  // Derived layout.
  int x0;
  int areaWidth;  // W
  int waveTop;
  int areaHeight;
  int formHeight;  // the waveform's height
  int lowerHeight;
  int splitFormHeight;  // 0
  int splitGap;         // 2

  // The range bar; its scroll state is the time window (the range bar of
  // the sound windows is the landed horizontal suGuiwScrollBar).
  suGuiwScrollBar rangeBar;
  // The context menu and its submenu.
  qoPopupMenu contextMenu;
  qoPopupMenu subMenu;

  // Pointer state that the drawing reads: the marker under edit and its
  // edge under the pointer or dragged, the grid and line under the pointer.
  waveSample* editedMarker;
  int editedEdge;
  bool edgeDragging;
  waveSampleSet* hoverGrid;
  int hoverGridLine;  // index into the grid's lines; -1 none
  int pressX;
  int pressY;

  // Pointer state of the handlers.
  int32_t pointerSample;
  double pointerFractionX;  // 0 .. 0.9999999 of W
  double pointerFractionY;  // 0 .. 1 of the control height
  int zoneCode;             // 2 a press selects, 1 it clears
  bool selecting;
  bool panning;
  bool rangeBarDragging;
  int32_t panScroll;
  int edgeGrabOffset;
  bool gridDragging;
  waveSampleSet* stretchHover;
  bool stretchHoverUsable;
  waveSampleSet* stretchGrid;
  int stretchPressX;
  double stretchSavedTempo;
  bool stretching;
  bool handleDragging;
  // Menu target.
  bool targetSelection;
  waveSample* targetMarker;
  bool targetCursor;
  int32_t targetCursorSample;
  // Last press results.
  waveSample* pressedMarker;
  waveSampleSet* pressedGrid;
  bool pressedModelDrag;

  // Position handle: kind 0 = not armed; shape 1 line, 2 square.
  int handleKind;
  double handleFraction;
  int handleGrabOffset;
  COLORREF handleColour;
  int handleShape;
  int handleSize;

  // Recording status.
  qoStr recordingLabel;
  qoStr recordingText;
  int32_t recordingLimit;
  int32_t recordedFrames;

private:
  // Posts (control id, code) to the event's window; answers code.
  int post(qoCtrlEvent* event, int code);
  HCURSOR cursorOf(int which) const;
  // Appends a separator unless the menu is empty or ends with one.
  void menuSeparator(qoPopupMenu& menu, bool* lastWasSeparator);
  // The wave area and panel heights from the rect and the options.
  void placeArea();
  // Colour field n of the owner, or the dark default without an owner.
  COLORREF fieldColour(int n, COLORREF fallback) const;
  // The selection model's view: the wave area at the drawn width.
  void placeSelection();
};
