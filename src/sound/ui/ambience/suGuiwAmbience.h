#pragma once
// The ambience editor "ｱﾝﾋﾞｴﾝﾄ - name" of one instrument player: the
// player's ambience switch, the dry, wet and reverb levels, the output
// points (list, room plan, per-point corrections and filters), the room
// and the ambience presets ("*.prs" below the sound folder's "\prs\amb").
// Every edit acts on the player's live ambience at once and marks the score
// modified; what needs new buffers (a changed point list, a new longest
// delay, a loaded preset) is queued on the workstation, which posts
// kReloadId back after a load so that the window binds the new content.
// The workstation, the player and the ambience are never owned. The window
// deletes itself after its window is destroyed, leaving its window set
// first. Interface thread only; failures log "E:suGuiwAmbience:<line>".

#include <memory>

#include "guiWinTool.h"
#include "qoCtrlType1.h"
#include "qoCtrlType16.h"
#include "qoCtrlType20.h"
#include "qoCtrlType26.h"
#include "qoCtrlType3.h"
#include "qoCtrlType7.h"
#include "qoStr.h"
#include "qoWinDropList.h"
#include "suGuiwSlider.h"

class qoChoiceList;
class suAmbience;
class suGuiwModelGrid;
class suGuiwRoomPointList;
class suGuiwRoomView;
class suGuiwWinSetAmb;
class suOutputPoint;
class suRoomParams;
class suVqsInst;
class suWs;

class suGuiwAmbience : public guiWinTool {
public:
  // Command numbers of the controls.
  static constexpr int kRoomViewId = 2068;
  static constexpr int kPointListId = 2069;
  static constexpr int kAddId = 2071;
  static constexpr int kDuplicateId = 2072;
  static constexpr int kDeleteId = 2073;
  static constexpr int kPresetId = 2074;
  static constexpr int kSaveId = 2075;
  // Posted by the workstation after a preset load; its lParam holds the old
  // points (an suRoomItemList or null), deleted once rebound. No control
  // carries this number.
  static constexpr int kReloadId = 2076;
  static constexpr int kSwitchId = 2077;
  static constexpr int kDryId = 2078;
  static constexpr int kWetId = 2079;
  static constexpr int kReverbId = 2080;
  static constexpr int kDistanceSliderId = 2083;
  static constexpr int kDistanceFieldId = 2084;
  static constexpr int kGainFieldId = 2087;
  static constexpr int kGainSliderId = 2088;
  static constexpr int kHighPassFieldId = 2091;
  static constexpr int kHighPassSliderId = 2092;
  static constexpr int kHighPassSwitchId = 2093;
  static constexpr int kLowPassFieldId = 2096;
  static constexpr int kLowPassSliderId = 2097;
  static constexpr int kLowPassSwitchId = 2098;
  static constexpr int kStereoWidthId = 2099;
  static constexpr int kRadiusId = 2100;
  static constexpr int kSpeedId = 2101;
  static constexpr int kReferenceVolumeId = 2102;
  static constexpr int kReferencePositionId = 2103;
  static constexpr int kGridSpacingId = 2104;
  static constexpr int kCorrectionWidthId = 2105;

  // Widths of the columns and the plan.
  static constexpr int kListWidth = 150;
  static constexpr int kPointColumnWidth = 340;
  static constexpr int kViewWidth = 400;
  static constexpr int kViewHeight = 200;
  static constexpr int kRightColumnWidth = 180;
  static constexpr int kButtonBarHeight = 30;

  // Delete-on-destroy, the skin's panel colours, the controls built.
  suGuiwAmbience();
  ~suGuiwAmbience() override;

  // Sound-setup change: the controller marks the score modified, then the
  // controls refresh. True.
  virtual bool markModified();
  // The point selected in the list, else null.
  virtual suOutputPoint* selectedPoint();
  virtual bool update();
  // The room's longest delay handed to the workstation's queue; the plan
  // redraws.
  virtual bool applyRoomTiming();
  // Every point recomputed from the room at once; the plan redraws.
  virtual bool recomputePoints();
  // A new point after the selected one (or at the end), y at minus half the
  // space radius; duplicatePoint copies the selected one when there is one.
  virtual bool addPoint();
  virtual bool duplicatePoint();
  // False without a selected point; the one before it is selected after.
  virtual bool deletePoint();
  // The live ambience's rebuild queued, the list re-read, the point
  // selected, the score marked modified.
  virtual bool commitPointList(suOutputPoint* select);
  // "default" (empty value) and the "*.prs" files of the preset folder;
  // false, left empty, without a folder.
  virtual bool fillPresetList(qoChoiceList& list);
  // The entry at index of the preset list: loaded (an empty value loads the
  // default), then refresh and the score marked modified. False when the
  // load failed.
  virtual bool onPresetChosen(int index);
  // Save-as in the preset folder; "default" refused with a warning. The
  // score is not marked modified.
  virtual bool savePreset();
  // A copy of the live ambience read from path (reset to the default for
  // an empty path) and queued to replace it. A failed read shows the
  // read-error box and leaves the live ambience (false).
  virtual bool loadPreset(const qoStr& path);
  // Binds the ambience (null: none) to the list and the plan and selects
  // its first point.
  virtual bool attachModel(suAmbience* ambience);
  // Workstation, player and its ambience, name and title. True.
  virtual bool attach(suWs* ws, suVqsInst* player, const qoStr& name);
  // "ｱﾝﾋﾞｴﾝﾄ - name".
  virtual bool setName(const qoStr& name);
  // In the list and the plan (no notification); controls refreshed.
  virtual bool selectPoint(suOutputPoint* point);

  // The controls show the model; false without a bound ambience.
  virtual bool refreshControls();
  virtual bool updateEnabling();
  // A committed field text (the in-place editor's and the list's).
  virtual bool onTextCommitted(int id, const qoStr& text);
  // A control's command with its notification code.
  virtual bool onControlCommand(int id, int code);

  // ---- Tool window
  bool preferredSize(int& width, int& height) override;
  bool onLayout() override;
  bool onBeforeOpen() override;
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  int offerToChildren(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  int controlsWheel(int steps) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;
  // Leaves the window set before the window goes.
  bool onDestroying() override;

  // The player whose ambience is edited (the set's key); null.
  suVqsInst* player() const { return m_player; }
  suAmbience* ambience() const { return m_ambience; }
  suWs* workstation() const { return m_ws; }
  const qoStr& name() const { return m_name; }
  suGuiwRoomView& roomView() { return *m_view; }
  suGuiwRoomPointList& pointList() { return *m_list; }
  suGuiwModelGrid& keyboard() { return *m_keyboard; }
  qoCtrlType16& buttonBar() { return m_buttons; }
  qoWinDropList& presetList() { return m_presets; }
  int keyboardHeight() const { return m_keyboardHeight; }

  qoCtrlType1 presetLabel, switchLabel, dryLabel, wetLabel, reverbLabel;
  qoCtrlType7 presetField;
  qoCtrlType3 saveButton;
  qoCtrlType26 ambienceSwitch;
  suGuiwSlider drySlider, wetSlider, reverbSlider;
  qoCtrlType1 distanceLabel, gainLabel, lowPassLabel, lowPassOnLabel, highPassLabel, highPassOnLabel;
  qoCtrlType20 distanceField, gainField, lowPassField, highPassField;
  suGuiwSlider distanceSlider, gainSlider, lowPassSlider, highPassSlider;
  qoCtrlType26 lowPassSwitch, highPassSwitch;
  qoCtrlType1 roomLabels[7];
  qoCtrlType20 roomFields[7];  // in the order of the right column

private:
  friend class suGuiwWinSetAmb;
  bool fail(int line);
  bool placeRow(int x, int y, qoCtrl* label, int labelWidth, qoCtrl* field, int fieldWidth,
                suGuiwSlider* slider);
  // The point settings changed: recomputed from the room, controls
  // refreshed.
  bool pointChanged(suOutputPoint* point);
  bool insertNewPoint(bool copySelected);

  suWs* m_ws;
  suVqsInst* m_player;
  suAmbience* m_ambience;
  suRoomParams* m_room;
  qoStr m_name;
  std::unique_ptr<suGuiwRoomView> m_view;
  std::unique_ptr<suGuiwRoomPointList> m_list;
  std::unique_ptr<suGuiwModelGrid> m_keyboard;
  qoCtrlType16 m_buttons;
  qoWinDropList m_presets;
  int m_keyboardHeight;
  suGuiwWinSetAmb* m_set;  // the set that holds the window, or null
};
