/*
 * Runs the tool window that edits an ambience: its output points, mix levels, room figures and
 * presets. Edits go into the suAmbience, and where the renderer must follow, a tune, rebuild or
 * longest-delay request is queued with suWs; refreshControls then writes the model back into the
 * controls. A preset takes another road: a filled copy is queued, and the window rebinds when
 * kReloadId brings the old point list, which it must free. The point list and the plan each hold a
 * selection and pointers into the model, so both are rebound whenever points are replaced.
 */
#include "suGuiwAmbience.h"

#include <windows.h>

#include <cmath>
#include <memory>
#include <new>

#include "muiMain.h"
#include "qoChoiceList.h"
#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoFileAccess.h"
#include "qoFindFile.h"
#include "qoMessageBox.h"
#include "qoPtrList.h"
#include "qoTrace.h"
#include "qocGuiSkin.h"
#include "suAmbience.h"
#include "suFileReader.h"
#include "suFileWriter.h"
#include "suGuiwModelGrid.h"
#include "suGuiwRoomPointList.h"
#include "suGuiwRoomView.h"
#include "suGuiwWinSetAmb.h"
#include "suOutputPoint.h"
#include "suRoomItemList.h"
#include "suRoomParams.h"
#include "suSoundUiUtil.h"
#include "suVqsInst.h"
#include "suWs.h"

namespace {

const char* const kSuGuiwAmbienceTag = "suGuiwAmbience";
// In the preset list this title goes with an empty path, which loadPreset takes as a reset to the
// defaults.
const char* const kSuGuiwAmbienceDefaultName = "default";
// The gain correction's full swing in dB.
const double kSuGuiwAmbienceGainDb = 12.0;
// Filter frequencies run 10 .. 2000 Hz over the slider's 0 .. 200.
const double kSuGuiwAmbienceFilterLow = 10.0;
// The distance from the low end, not the upper limit: 10 + 1990 gives 2000 Hz at slider position
// 200.
const double kSuGuiwAmbienceFilterSpan = 1990.0;

// Without the shared skin (early start-up, tests) the window still needs a
// look to draw with.
qoColorSet* suGuiwAmbienceStyle() {
  if (qocGuiSkin* skin = qocGuiSkin::instance()) return &skin->darkStyle;
  // Static, because the window and its controls keep the returned pointer after the call.
  static qoColorSet plain;
  return &plain;
}

// Scales 1.0 to 200 and cuts the fraction towards zero: 0.5 gives 100, -0.333 gives -66. The
// slider handlers divide by 200.0 to come back, so a typed value may sit between two slider
// positions; the model keeps the exact one.
int suGuiwAmbienceSlider(double unit) { return static_cast<int>(std::trunc(200.0 * unit)); }

// The reverse of the cut-off formula in onControlCommand: 10 Hz gives 0, 1005 Hz gives 100 and
// 2000 Hz gives 200.
int suGuiwAmbienceFilterSlider(double hz) {
  return static_cast<int>(std::trunc(200.0 * (hz - kSuGuiwAmbienceFilterLow) / kSuGuiwAmbienceFilterSpan));
}

}  // namespace

// Builds the controls and leaves the model pointers null, so there is nothing to edit until attach
// is called. The distance and gain sliders run both ways from zero because spread and level are
// signed corrections; the other sliders start at 0.
suGuiwAmbience::suGuiwAmbience()
    : drySlider(0, 200),
      wetSlider(0, 200),
      reverbSlider(0, 200),
      distanceSlider(-200, 200),
      gainSlider(-200, 200),
      lowPassSlider(0, 200),
      highPassSlider(0, 200),
      m_ws(nullptr),
      m_player(nullptr),
      m_ambience(nullptr),
      m_room(nullptr),
      m_view(new suGuiwRoomView()),
      m_list(new suGuiwRoomPointList()),
      m_keyboard(new suGuiwModelGrid()),
      m_keyboardHeight(0),
      m_set(nullptr) {
  className = kSuGuiwAmbienceTag;
  if (muiMain* host = muiMain::instance()) setIcon(host->iconResourceId());
  look = suGuiwAmbienceStyle();
  deleteOnDestroy = true;

  struct Child {
    qoCtrl* control;
    int id;
    const char* text;
  };
  // Labels share id 0, as no command is expected from them. A null text leaves the control's text
  // alone; refreshControls fills the fields later.
  const Child children[] = {
      {&presetLabel, 0, "ﾌﾟﾘｾｯﾄ"},
      {&presetField, kPresetId, nullptr},
      {&saveButton, kSaveId, "保存"},
      {&switchLabel, 0, "有効"},
      {&ambienceSwitch, kSwitchId, nullptr},
      {&dryLabel, 0, "Dry"},
      {&drySlider, kDryId, nullptr},
      {&wetLabel, 0, "Wet"},
      {&wetSlider, kWetId, nullptr},
      {&reverbLabel, 0, "ﾘﾊﾞｰﾌﾞ"},
      {&reverbSlider, kReverbId, nullptr},
      {&distanceLabel, 0, "距離補正(m)"},
      {&distanceField, kDistanceFieldId, nullptr},
      {&distanceSlider, kDistanceSliderId, nullptr},
      {&gainLabel, 0, "ｹﾞｲﾝ(dB)"},
      {&gainField, kGainFieldId, nullptr},
      {&gainSlider, kGainSliderId, nullptr},
      {&lowPassLabel, 0, "LPF(Hz)"},
      {&lowPassField, kLowPassFieldId, nullptr},
      {&lowPassSlider, kLowPassSliderId, nullptr},
      {&lowPassOnLabel, 0, "有効"},
      {&lowPassSwitch, kLowPassSwitchId, nullptr},
      {&highPassLabel, 0, "HPF(Hz)"},
      {&highPassField, kHighPassFieldId, nullptr},
      {&highPassSlider, kHighPassSliderId, nullptr},
      {&highPassOnLabel, 0, "有効"},
      {&highPassSwitch, kHighPassSwitchId, nullptr},
  };
  for (const Child& child : children) {
    controls.addWithId(child.control, child.id);
    child.control->setOwner(look);
    if (child.text) child.control->setText(child.text);
  }
  // Index i means the same room figure in roomTexts, roomIds, the values array of refreshControls
  // and the rows of onLayout; index 3 is the speed of sound in each. An entry that is added or
  // moved has to change in all of them together.
  static const char* const roomTexts[7] = {"ｽﾃﾚｵ幅(m)",    "空間半径(m)",  "ｸﾞﾘｯﾄﾞ間隔(m)", "音速(m/s)",
                                           "基準音量(dB)", "基準位置(m)", "距離補正幅(m)"};
  static const int roomIds[7] = {kStereoWidthId,       kRadiusId,          kGridSpacingId,    kSpeedId,
                                 kReferenceVolumeId, kReferencePositionId, kCorrectionWidthId};
  for (int i = 0; i < 7; ++i) {
    controls.addWithId(&roomLabels[i], 0);
    roomLabels[i].setOwner(look);
    roomLabels[i].setText(roomTexts[i]);
    controls.addWithId(&roomFields[i], roomIds[i]);
    roomFields[i].setOwner(look);
  }
  qoCtrlType26* switches[] = {&ambienceSwitch, &lowPassSwitch, &highPassSwitch};
  for (qoCtrlType26* item : switches) item->setRange(0, 1);
  // The plan, the list, the button bar and the keyboard are not in the controls group, so
  // drawContent and the pointer methods have to serve them one by one.
  m_view->setId(kRoomViewId);
  m_view->setOwner(look);
  m_list->setId(kPointListId);
  m_list->setOwner(look);
  m_list->setupColumns();
  m_buttons.addButton(kAddId, "追加", 0, qoCtrlBarItem::kLeft);
  m_buttons.addButton(kDuplicateId, "複製", 0, qoCtrlBarItem::kLeft);
  m_buttons.addButton(kDeleteId, "削除", 0, qoCtrlBarItem::kLeft);
  m_buttons.attachWithFont(look, "ＭＳ Ｐゴシック", 10);
  // Never bound to a player here: its keys are silent.
  m_keyboard->setOwner(look);
  // Kept because both preferredSize and onLayout reckon with it.
  m_keyboardHeight = m_keyboard->preferredHeight(nullptr);
  updateEnabling();
}

suGuiwAmbience::~suGuiwAmbience() {
  // The members go after this body: the group must not hold them then.
  controls.clear();
  if (m_set) m_set->detach(this);
}

// Logs the line the caller passes and answers false, so a failed check can log and return in one
// statement.
bool suGuiwAmbience::fail(int line) {
  traceLog("E:%s:%d\n", kSuGuiwAmbienceTag, line);
  return false;
}

// ---- Model

bool suGuiwAmbience::attach(suWs* ws, suVqsInst* player, const qoStr& name) {
  // The player must be stored before attachModel, which ends in refreshControls, and that reads
  // the player's ambience switch.
  m_ws = ws;
  m_player = player;
  attachModel(player ? &player->ambience : nullptr);
  setName(name);
  return true;
}

// Binds m_room, the list and the plan to the same ambience and selects its first point. It has to
// run again after the point objects are replaced, even when the ambience itself is the same,
// because the list and the plan would otherwise go on using the old ones. Null unbinds all three.
bool suGuiwAmbience::attachModel(suAmbience* ambience) {
  m_ambience = ambience;
  m_room = ambience ? &ambience->room : nullptr;
  m_list->setList(ambience ? &ambience->points : nullptr);
  m_view->setModel(ambience);
  return selectPoint(ambience ? ambience->points.at(0) : nullptr);
}

bool suGuiwAmbience::setName(const qoStr& name) {
  m_name = name;
  return setTitle(strFormat("ｱﾝﾋﾞｴﾝﾄ - %s", name.text() ? name.text() : ""));
}

// Brings the list and the plan to the same point and shows its values. A point that is not in the
// ambience gets row -1 and, like null, clears both selections.
bool suGuiwAmbience::selectPoint(suOutputPoint* point) {
  const int row = m_ambience && point ? m_ambience->points.indexOf(point) : -1;
  if (row >= 0)
    m_list->select(row);
  else
    m_list->clearSelection();
  m_view->selectPoint(nullptr, row >= 0 ? point : nullptr);
  refreshControls();
  return true;
}

// The list's row decides which point is selected. The pointer is looked up on each call and not
// kept, since a rebuild or a preset can replace the point behind the same row.
suOutputPoint* suGuiwAmbience::selectedPoint() {
  if (!m_ambience) return nullptr;
  return m_ambience->points.at(m_list->selection());
}

bool suGuiwAmbience::markModified() {
  if (muiMain* host = muiMain::instance()) host->markModified();
  refreshControls();
  return true;
}

bool suGuiwAmbience::update() { return refreshControls(); }

bool suGuiwAmbience::applyRoomTiming() {
  if (!m_ambience || !m_ws) return fail(__LINE__);
  // New delay lines mean new points: the list and the plan rebind at once,
  // keeping the selected row.
  const int row = m_list->selection();
  // The room already holds the newly typed radius or speed, so maxDelayTime answers for the new
  // figures.
  const bool queued = m_ws->queueAmbienceMaxTime(m_ambience, m_room->maxDelayTime());
  attachModel(m_ambience);
  // attachModel has just selected the first point; this returns to the earlier row if there is
  // still a point at it.
  if (m_ambience->points.at(row)) selectPoint(m_ambience->points.at(row));
  m_view->redraw();
  return queued;
}

// Used for room figures that bear on the points together, so no single point is named in the
// request; pointChanged names the one that was edited.
bool suGuiwAmbience::recomputePoints() {
  if (!m_ambience || !m_ws) return fail(__LINE__);
  // The renderer takes the new delays and gains between blocks.
  m_ws->queueAmbienceTune(m_ambience, nullptr);
  return m_view->redraw();
}

// Serves both a moving slider and a typed value. It leaves marking the score to the caller, so
// that a drag marks it once at its end and not at each step. The refresh reads the point again, so
// the controls show what the setter really stored.
bool suGuiwAmbience::pointChanged(suOutputPoint* point) {
  if (m_ws) m_ws->queueAmbienceTune(m_ambience, point);
  m_view->redraw();
  return refreshControls();
}

// ---- Output points

bool suGuiwAmbience::insertNewPoint(bool copySelected) {
  if (!m_ambience) return fail(__LINE__);
  suRoomItemList& points = m_ambience->points;
  suOutputPoint* selected = selectedPoint();
  const int found = selected ? points.indexOf(selected) : -1;
  // A new point goes directly behind the selected one, or to the end when none is selected: with
  // row 2 of five selected the index is 3.
  const int index = found >= 0 ? found + 1 : points.count();
  suOutputPoint* point = nullptr;
  // Duplicating with nothing selected takes the other branch and makes a fresh point.
  if (copySelected && selected) {
    // The settings only: the renderer writes the selected point's delay
    // lines meanwhile; the rebuild gives the copy lines of its own.
    point = new (std::nothrow) suOutputPoint();
    if (point) point->copySettingsFrom(*selected);
  } else {
    point = new (std::nothrow) suOutputPoint();
    if (point) {
      point->name = points.makeUniqueName();
      // Placed on the negative y side at half the radius, so that it lies inside the room: a
      // radius of 10 gives y = -5.
      point->position.y = -m_room->roomRadius() / 2.0;
    }
  }
  if (!point) return fail(__LINE__);
  // Prepared with the room's figures before it enters the list, since from then on others can
  // reach it.
  point->prepare(*m_room);
  // insertAt deletes a point it cannot keep.
  if (!points.insertAt(index, point)) return fail(__LINE__);
  return commitPointList(point);
}

bool suGuiwAmbience::addPoint() { return insertNewPoint(false); }

bool suGuiwAmbience::duplicatePoint() { return insertNewPoint(true); }

bool suGuiwAmbience::deletePoint() {
  suOutputPoint* selected = selectedPoint();
  // Without the queue nobody could destroy the point at the right moment, so nothing is removed
  // then.
  if (!selected || !m_ws) return false;
  suRoomItemList& points = m_ambience->points;
  const int index = points.indexOf(selected);
  if (index < 0) return false;
  // The renderer may still read the point through the enabled list: it is
  // destroyed by the queue after the rebuild has dropped it.
  suOutputPoint* taken = points.take(index);
  // The rows before the removed one have not moved, so index - 1 is still its predecessor, which
  // becomes the new selection: deleting row 3 selects row 2.
  suOutputPoint* before = points.at(index - 1);
  const bool committed = commitPointList(before);
  // Queued after commitPointList has asked for the rebuild; the other order would free the point
  // while the enabled list may still name it.
  m_ws->postDestroy(taken);
  return committed;
}

// The common ending of adding, duplicating and deleting. The list has already changed when this
// runs, so the window is rebound and the score marked even if the rebuild could not be queued;
// only the answer tells of that.
bool suGuiwAmbience::commitPointList(suOutputPoint* select) {
  if (!m_ambience) return fail(__LINE__);
  bool ok = m_ws ? m_ws->queueAmbienceRebuild(m_ambience) : fail(__LINE__);
  m_list->setList(&m_ambience->points);
  // The plan's hovered point and selection may name a point that left.
  m_view->setModel(m_ambience);
  selectPoint(select);
  markModified();
  return ok;
}

// ---- Presets

bool suGuiwAmbience::fillPresetList(qoChoiceList& list) {
  list.clear();
  muiMain* host = muiMain::instance();
  const qoStr folder = host ? host->ambiencePresetFolder() : qoStr("");
  // Without a preset folder the list stays empty, the default entry included.
  if (folder.length() == 0) return false;
  const qoStr current = m_ambience ? m_ambience->name : qoStr("");
  // The value of an entry is its path, empty for this one. The mark for the current entry compares
  // titles with the ambience's name, so the name "hall" marks hall.prs.
  list.add(kSuGuiwAmbienceDefaultName, "", current == kSuGuiwAmbienceDefaultName ? 1 : 0);
  qoStrList files;
  qoFindFile().listFiles(&files, folder, "*.prs");
  for (int i = 0; i < files.count(); ++i) {
    const qoStr path = files.get(i);
    const qoStr title = path.fileTitle();
    list.add(title, path, current == title ? 1 : 0);
  }
  return true;
}

bool suGuiwAmbience::onPresetChosen(int index) {
  qoChoiceList& list = m_presets.choices;
  if (index < 0 || index >= list.count()) return false;
  // Success means that the exchange is queued. The new values reach the controls when kReloadId
  // rebinds the window, not necessarily by the refresh below.
  if (!loadPreset(list.valueAt(index))) return false;
  refreshControls();
  if (muiMain* host = muiMain::instance()) host->markModified();
  return true;
}

// Fills a copy of the ambience and never the live one, so a file that fails halfway leaves the
// current settings as they are. An empty path resets the copy to the defaults.
bool suGuiwAmbience::loadPreset(const qoStr& path) {
  if (!m_ambience || !m_ws) return fail(__LINE__);
  // Freed on every road that does not hand it to the queue.
  std::unique_ptr<suAmbience> copy(m_ambience->cloneSettings());
  if (!copy) return fail(__LINE__);
  if (path.length() > 0) {
    suFileReader reader;
    const int result = reader.readAmbiencePreset(path, *copy);
    if (result != 0) {
      qoMessageBox::showReadFailedCode(hwnd, path, result);
      return fail(__LINE__);
    }
    copy->name = path.fileTitle();
  } else {
    copy->resetToDefault();
  }
  // After release the copy belongs to the queue. The window handle and kReloadId say where the
  // notification goes, and controlsCommand receives the old points with it.
  return m_ws->queueAmbienceReplace(m_ambience, copy.release(), hwnd, kReloadId);
}

bool suGuiwAmbience::savePreset() {
  if (!m_ambience) return fail(__LINE__);
  muiMain* host = muiMain::instance();
  const qoStr folder = host ? host->ambiencePresetFolder() : qoStr("");
  if (folder.length() == 0) return fail(__LINE__);
  qoFileAccess local;
  qoFileAccess* files = qoFileAccess::instance() ? qoFileAccess::instance() : &local;
  if (!files->exists(folder)) files->createFolderPath(folder);
  // The built-in entry's name is not offered as a file name; "new" takes its place.
  const qoStr suggested = m_ambience->name == kSuGuiwAmbienceDefaultName ? qoStr("new") : m_ambience->name;
  char filter[256];
  qoStrList names;
  qoStrList extensions;
  names.append("ｱﾝﾋﾞｴﾝﾄﾌﾟﾘｾｯﾄ");
  extensions.append("prs");
  files->buildFilter(filter, sizeof filter, names, extensions);
  qoStr path;
  if (!files->saveFile(&path, hwnd, folder, suggested, "prs", filter)) return false;
  const qoStr title = path.fileTitle();
  // The title is checked after the dialog because the user may type any name there. A file titled
  // like the built-in entry would be marked together with it in the preset list, which compares
  // titles only.
  if (refuseDefaultPresetTitle(hwnd, title)) return false;
  suFileWriter writer;
  int result = 0;
  {
    // Not while a preset is being taken over between blocks.
    qoLockHold hold(m_ambience->points.lock());
    result = writer.writeAmbiencePreset(path, *m_ambience);
  }
  if (result != 0) {
    qoMessageBox::showCreateFailedCode(hwnd, path, result);
    return fail(__LINE__);
  }
  // Renamed only once the file is written, so a failed save keeps the old name.
  m_ambience->name = title;
  return refreshControls();
}

// ---- Controls

bool suGuiwAmbience::refreshControls() {
  if (!m_ambience) return false;
  // A preset is taken over between blocks, name and points included.
  qoLockHold hold(m_ambience->points.lock());
  suOutputPoint* point = selectedPoint();
  if (point) {
    // Spread is a fraction of the correction width: 0.5 with a width of 3 m shows 1.50 in the
    // field and puts the slider at 100.
    distanceField.setText(strFormat("%.02lf", point->spread * m_room->extraDistance));
    distanceSlider.setValue(suGuiwAmbienceSlider(point->spread));
    // Level is a fraction of the 12 dB swing: 0.25 shows 3.00 and puts the slider at 50.
    gainField.setText(strFormat("%.02lf", point->level * kSuGuiwAmbienceGainDb));
    gainSlider.setValue(suGuiwAmbienceSlider(point->level));
    // The low-pass controls belong to cutoff2 and filter2On, the high-pass controls to cutoff1 and
    // filter1On. The numbers run against the order on screen, so keep the pairs together when
    // changing either.
    lowPassField.setText(strFormat("%.00lf", point->cutoff2));
    lowPassSlider.setValue(suGuiwAmbienceFilterSlider(point->cutoff2));
    lowPassSwitch.setValue(point->filter2On ? 1 : 0);
    highPassField.setText(strFormat("%.00lf", point->cutoff1));
    highPassSlider.setValue(suGuiwAmbienceFilterSlider(point->cutoff1));
    highPassSwitch.setValue(point->filter1On ? 1 : 0);
  } else {
    // With no point selected the fields are emptied, not set to "0.00", so that they do not look
    // like a point's values.
    qoCtrl* emptied[] = {&distanceField, &gainField, &lowPassField, &highPassField};
    for (qoCtrl* field : emptied) field->setText("");
    qoCtrl* zeroed[] = {&distanceSlider, &gainSlider,    &lowPassSlider,
                        &highPassSlider, &lowPassSwitch, &highPassSwitch};
    for (qoCtrl* control : zeroed) control->setValue(0);
  }
  // This switch lives in the player's channel and not in the ambience, so it shows off when no
  // player is bound.
  ambienceSwitch.setValue(m_player && m_player->channel.ambienceOn ? 1 : 0);
  presetField.setTextFitted(m_ambience->name);
  // dry, wet and reverb are the landed level1 .. level3.
  drySlider.setValue(suGuiwAmbienceSlider(m_ambience->level1));
  wetSlider.setValue(suGuiwAmbienceSlider(m_ambience->level2));
  reverbSlider.setValue(suGuiwAmbienceSlider(m_ambience->level3));
  // The right column: stereo width, space radius, grid spacing, speed of
  // sound, reference volume and position, distance correction width (the
  // landed earSpacing .. extraDistance).
  const double values[7] = {m_room->earSpacing,     m_room->roomRadius(),     m_room->extraValueA,
                            m_room->speedOfSound,   m_room->referenceLevel,   m_room->referenceDistance,
                            m_room->extraDistance};
  for (int i = 0; i < 7; ++i) roomFields[i].setText(strFormat("%.02lf", values[i]));
  updateEnabling();
  m_view->redraw();
  return true;
}

bool suGuiwAmbience::updateEnabling() {
  suOutputPoint* point = m_ambience ? selectedPoint() : nullptr;
  const bool on = point != nullptr;
  qoCtrl* pointControls[] = {&distanceLabel,  &distanceField,  &distanceSlider,  &gainLabel,
                             &gainField,      &gainSlider,     &lowPassLabel,    &lowPassOnLabel,
                             &lowPassSwitch,  &highPassLabel,  &highPassOnLabel, &highPassSwitch};
  for (qoCtrl* control : pointControls) control->setDisabled(!on);
  // The frequency field and slider need a selected point and their filter switched on; the switch
  // itself needs only the point, or a filter that is off could not be turned on again. Testing on
  // first also keeps a null point from being read.
  const bool lowPass = on && point->filter2On;
  const bool highPass = on && point->filter1On;
  lowPassField.setDisabled(!lowPass);
  lowPassSlider.setDisabled(!lowPass);
  highPassField.setDisabled(!highPass);
  highPassSlider.setDisabled(!highPass);
  m_buttons.setElementDisabled(kAddId, false);
  m_buttons.setElementDisabled(kDuplicateId, !on);
  m_buttons.setElementDisabled(kDeleteId, !on);
  return true;
}

// Commands with an id of their own are settled in the first switch; sliders and filter switches
// fall through to the tests below it. For a slider, code 14 applies the value while it moves and
// code 15 marks the score at the end. An answer of false lets controlsCommand offer the command to
// the base window.
bool suGuiwAmbience::onControlCommand(int id, int code) {
  suOutputPoint* point = selectedPoint();
  switch (id) {
    case kRoomViewId:
      if (code == suGuiwRoomView::kSelected) {
        // The plan has already made its choice, so only the list has to follow here.
        suOutputPoint* chosen = m_view->selectedPoint();
        const int row = m_ambience && chosen ? m_ambience->points.indexOf(chosen) : -1;
        if (row >= 0)
          m_list->select(row);
        else
          m_list->clearSelection();
        return refreshControls();
      }
      // A dragged point retunes the renderer at each move, while the score is marked only by
      // kDragEnded.
      if (code == suGuiwRoomView::kPointMoved) {
        if (m_ws) m_ws->queueAmbienceTune(m_ambience, nullptr);
        return refreshControls();
      }
      if (code == suGuiwRoomView::kDragEnded) return markModified();
      return false;
    case kPointListId:
      // Here the list leads and the plan follows: code 8 shows the list's point in the plan and
      // code 9 clears it.
      if (code == 8) {
        m_view->selectPoint(nullptr, point);
        return refreshControls();
      }
      if (code == 9) {
        m_view->selectPoint(nullptr, nullptr);
        return refreshControls();
      }
      if (code == suGuiwRoomPointList::kChanged && m_ambience) {
        // The renderer walks the enabled set: it changes between blocks.
        if (m_ws) m_ws->queueAmbienceRebuild(m_ambience);
        m_view->redraw();
        return markModified();
      }
      if (code == 18) return markModified();
      return false;
    // These commands answer true whatever their outcome, because an attempt that failed has still
    // been handled and must not go on to the base window.
    case kAddId:
      addPoint();
      return true;
    case kDuplicateId:
      duplicatePoint();
      return true;
    case kDeleteId:
      deletePoint();
      return true;
    case kSaveId:
      savePreset();
      return true;
    case kReloadId:
      // With a player the ambience is fetched from it again; without one the present ambience is
      // rebound to pick up its new points.
      attachModel(m_player ? &m_player->ambience : m_ambience);
      return true;
    case kSwitchId:
      if (!m_player) return false;
      m_player->channel.ambienceOn = m_player->channel.ambienceOn ? 0 : 1;
      markModified();
      // The controller's refreshSoundPanels.
      if (muiMain* host = muiMain::instance()) host->refreshPanels();
      return true;
    default:
      break;
  }
  if (!m_ambience) return false;
  // No value is stored here, since the code 14 steps before it have already done so.
  if (code == 15) {
    switch (id) {
      case kDryId:
      case kWetId:
      case kReverbId:
      case kDistanceSliderId:
      case kGainSliderId:
      case kHighPassSliderId:
      case kLowPassSliderId:
        return markModified();
      default:
        break;
    }
  }
  if (code == 14) {
    switch (id) {
      // The three mix levels are set on the ambience itself and need no selected point: position
      // 130 stores 0.65. The point sliders below go through pointChanged, which also queues a
      // tune.
      case kDryId:
        m_ambience->setLevel1(drySlider.value() / 200.0);
        return refreshControls();
      case kWetId:
        m_ambience->setLevel2(wetSlider.value() / 200.0);
        return refreshControls();
      case kReverbId:
        m_ambience->setLevel3(reverbSlider.value() / 200.0);
        return refreshControls();
      case kDistanceSliderId:
        if (!point) return false;
        // Position -100 gives a spread of -0.5, half the correction width in the negative
        // direction.
        point->setSpread(distanceSlider.value() / 200.0);
        return pointChanged(point);
      case kGainSliderId:
        if (!point) return false;
        point->setLevel(gainSlider.value() / 200.0);
        return pointChanged(point);
      case kHighPassSliderId:
        if (!point) return false;
        // Position 100 gives 10 + 1990 * 100 / 200 = 1005 Hz.
        point->setCutoff1(kSuGuiwAmbienceFilterLow + kSuGuiwAmbienceFilterSpan * highPassSlider.value() / 200.0);
        return pointChanged(point);
      case kLowPassSliderId:
        if (!point) return false;
        point->setCutoff2(kSuGuiwAmbienceFilterLow + kSuGuiwAmbienceFilterSpan * lowPassSlider.value() / 200.0);
        return pointChanged(point);
      default:
        break;
    }
  }
  // The control's own value is not read: the flag in the point is flipped, and the refresh inside
  // markModified sets the switch and enables or disables the filter's field and slider to match.
  if (id == kHighPassSwitchId || id == kLowPassSwitchId) {
    if (!point) return false;
    if (id == kHighPassSwitchId)
      point->filter1On = !point->filter1On;
    else
      point->filter2On = !point->filter2On;
    if (m_ws) m_ws->queueAmbienceTune(m_ambience, point);
    return markModified();
  }
  return false;
}

bool suGuiwAmbience::onTextCommitted(int id, const qoStr& text) {
  if (!m_ambience) return false;
  // Names from the point list have to leave before the text is read as a number.
  if (id == kPointListId) {
    // An accepted name comes back as the list's change (15), which marks
    // the score modified.
    return m_list->onCommandText(0, id, text) != 0;
  }
  // strtod reads "nan" and "inf" too: such a value would pass the setters'
  // clamps into the rendered room. Anything but a finite number is 0.
  double value = text.toDouble();
  if (!std::isfinite(value)) value = 0.0;
  suOutputPoint* point = selectedPoint();
  switch (id) {
    case kDistanceFieldId: {
      if (!point) return false;
      // With no correction width any typed distance means no correction.
      const double width = m_room->extraDistance;
      // With a width of 3, a typed 1.5 becomes a spread of 0.5. The test also keeps a width of 0
      // from being divided by.
      point->setSpread(width != 0.0 ? value / width : 0.0);
      pointChanged(point);
      return markModified();
    }
    case kGainFieldId:
      if (!point) return false;
      // A typed 6 dB becomes a level of 0.5.
      point->setLevel(value / kSuGuiwAmbienceGainDb);
      pointChanged(point);
      return markModified();
    case kHighPassFieldId:
      if (!point) return false;
      point->setCutoff1(value);
      pointChanged(point);
      return markModified();
    case kLowPassFieldId:
      if (!point) return false;
      point->setCutoff2(value);
      pointChanged(point);
      return markModified();
    case kRadiusId:
    case kSpeedId:
      // The radius and the speed of sound change the longest delay, so they go through
      // applyRoomTiming, which asks for new delay lines. The figures in the next group only need
      // the points tuned again.
      if (id == kRadiusId)
        m_room->setRoomRadius(value);
      else
        m_room->setSpeedOfSound(value);
      applyRoomTiming();
      return markModified();
    case kStereoWidthId:
    case kReferenceVolumeId:
    case kReferencePositionId:
    case kGridSpacingId:
    case kCorrectionWidthId:
      if (id == kStereoWidthId) m_room->setEarSpacing(value);
      if (id == kReferenceVolumeId) m_room->setReferenceLevel(value);
      if (id == kReferencePositionId) m_room->setReferenceDistance(value);
      if (id == kGridSpacingId) m_room->setExtraValueA(value);
      // Only the points follow: the longest delay stays what was last
      // applied until the radius or the speed is committed again.
      if (id == kCorrectionWidthId) m_room->setExtraDistance(value);
      // Spread is stored as a fraction, so a new correction width moves the metres of the points
      // as well: 0.5 means 1.50 m at width 3 and 2.00 m at width 4.
      recomputePoints();
      return markModified();
    default:
      return false;
  }
}

// ---- Tool window

bool suGuiwAmbience::preferredSize(int& width, int& height) {
  const int g = look->layout.cellGap;
  const int rowH = look->layout.rowHeight;
  width = g + kListWidth + kPointColumnWidth + kViewWidth + kRightColumnWidth + g;
  // The same sum as in onLayout: gap, top row, gap, plan, gap, keyboard. A row added there needs
  // its height here too.
  height = g + rowH + g + kViewHeight + g + m_keyboardHeight;
  return true;
}

// Sets label, field and slider side by side, with a gap only before the slider. From x = 100 with
// widths 80 and 60 and a gap of 4, the field starts at 180 and the slider at 244. The room figures
// pass null for the slider.
bool suGuiwAmbience::placeRow(int x, int y, qoCtrl* label, int labelWidth, qoCtrl* field, int fieldWidth,
                               suGuiwSlider* slider) {
  const int g = look->layout.cellGap;
  const int rowH = look->layout.rowHeight;
  label->setBounds(x, y, labelWidth, rowH);
  x += labelWidth;
  field->setBounds(x, y, fieldWidth, rowH);
  x += fieldWidth;
  if (slider) slider->setBounds(x + g, y, 120, rowH);
  return true;
}

bool suGuiwAmbience::onLayout() {
  const int g = look->layout.cellGap;
  const int rowH = look->layout.rowHeight;
  const int k = m_keyboardHeight;
  // The keyboard hangs on the bottom edge and takes the full client width; the rest is placed from
  // the top left corner and does not stretch.
  m_keyboard->setBounds(0, clientRect.height - k, clientRect.width, k);
  const int left = g;
  int x = left;
  const int top = g;
  struct Cell {
    qoCtrl* control;
    int width;
    bool gapAfter;
  };
  // A label has no gap after it, so that it sits against the control it names.
  const Cell topRow[] = {{&presetLabel, 45, false}, {&presetField, 150, true}, {&saveButton, 50, true},
                         {&switchLabel, 35, false}, {&ambienceSwitch, 24, true}, {&dryLabel, 30, false},
                         {&drySlider, 120, true},   {&wetLabel, 30, false},      {&wetSlider, 120, true},
                         {&reverbLabel, 50, false}, {&reverbSlider, 120, false}};
  for (const Cell& cell : topRow) {
    cell.control->setBounds(x, top, cell.width, rowH);
    x += cell.width + (cell.gapAfter ? g : 0);
  }
  const int band = top + rowH + g;
  // The list and its button bar together are one gap taller than the plan, so at the preferred
  // height the bar ends exactly where the keyboard begins.
  const int listHeight = kViewHeight + g - kButtonBarHeight;
  m_list->setBounds(left, band, kListWidth, listHeight);
  m_buttons.setBounds(left, band + listHeight, kListWidth, kButtonBarHeight);
  m_view->setBounds(left + kListWidth + kPointColumnWidth, band, kViewWidth, kViewHeight);

  const int column = left + kListWidth + g;
  const int step = rowH + g;
  placeRow(column, band, &distanceLabel, 80, &distanceField, 60, &distanceSlider);
  placeRow(column, band + step, &gainLabel, 80, &gainField, 60, &gainSlider);
  placeRow(column, band + 2 * step, &lowPassLabel, 80, &lowPassField, 60, &lowPassSlider);
  placeRow(column, band + 3 * step, &highPassLabel, 80, &highPassField, 60, &highPassSlider);
  // Repeats the widths that placeRow was given, 80 and 60, and its slider width of 120, to put the
  // filter switches behind the sliders: with a gap of 4 they start 268 to the right of the column.
  // Change these numbers together.
  const int switchX = column + 80 + 60 + g + 120 + g;
  lowPassOnLabel.setBounds(switchX, band + 2 * step, 35, rowH);
  lowPassSwitch.setBounds(switchX + 35, band + 2 * step, 24, rowH);
  highPassOnLabel.setBounds(switchX, band + 3 * step, 35, rowH);
  highPassSwitch.setBounds(switchX + 35, band + 3 * step, 24, rowH);

  const int right = left + kListWidth + kPointColumnWidth + kViewWidth + g;
  for (int i = 0; i < 7; ++i) placeRow(right, band + i * step, &roomLabels[i], 100, &roomFields[i], 60, nullptr);
  return true;
}

bool suGuiwAmbience::onBeforeOpen() {
  refreshControls();
  return guiWinTool::onBeforeOpen();
}

bool suGuiwAmbience::drawContent(qoDraw& draw) {
  controls.drawAll(&draw);
  m_list->draw(&draw, 0, 0);
  m_buttons.draw(&draw, 0, 0);
  m_view->drawAt(&draw, m_view->rect.x, m_view->rect.y, m_view->rect.width, m_view->rect.height);
  m_keyboard->draw(&draw, 0, 0);
  return true;
}

// The areas are tried in a fixed order, and the first one hit by the pointer takes the press,
// except that the button bar lets it pass on when it answers 0.
int suGuiwAmbience::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x, y = event->y;
  if (m_view->hitTest(x, y)) {
    const int code = m_view->onMouseDown(event);
    return code != 0 ? 1 : 0;
  }
  if (m_keyboard->hitTest(x, y)) return m_keyboard->onMouseDown(event);
  if (m_list->hitTest(x, y)) {
    const int code = m_list->onMouseDown(event);
    // The list reports a changed selection as its return code, which is handed on here so that the
    // plan and the controls follow at once.
    if (code == 8 || code == 9) onControlCommand(kPointListId, code);
    return 1;
  }
  if (m_buttons.hitTest(x, y) && m_buttons.onMouseDown(event) != 0) return 1;
  if (presetField.hitTest(x, y)) {
    // Read from the folder at each opening, so presets saved in the meantime appear.
    fillPresetList(m_presets.choices);
    const qoRect& r = presetField.rect;
    return m_presets.open(this, this, kPresetId, r.x, r.y, r.width, r.height, m_presets.choices.selectedIndex())
               ? 1
               : 0;
  }
  qoCtrlType20* fields[] = {&distanceField, &gainField,     &lowPassField,  &highPassField, &roomFields[0],
                            &roomFields[1], &roomFields[2], &roomFields[3], &roomFields[4], &roomFields[5],
                            &roomFields[6]};
  for (qoCtrlType20* field : fields) {
    // Opens the text editor on the field; the finished text comes back through controlsEditedText
    // to onTextCommitted.
    if (field->hitTest(x, y)) return editElement(0, field) ? 1 : 0;
  }
  // The buttons, switches and sliders follow the pointer to the release.
  return controls.onMouseDown(event);
}

// The first child that answers non-zero ends the round, and the base window, which looks after the
// grouped controls, comes last. controlsPointerUp keeps the same order.
int suGuiwAmbience::offerToChildren(qoCtrlEvent* event) {
  if (m_view->onMouseMove(event) != 0) return 1;
  if (m_keyboard->onMouseMove(event) != 0) return 1;
  if (m_list->onMouseMove(event) != 0) return 1;
  if (m_buttons.onMouseMove(event) != 0) return 1;
  return guiWinTool::offerToChildren(event);
}

int suGuiwAmbience::controlsPointerUp(qoCtrlEvent* event) {
  if (m_view->onMouseUp(event) != 0) return 1;
  if (m_keyboard->onMouseUp(event) != 0) return 1;
  if (m_list->onMouseUp(event) != 0) return 1;
  if (m_buttons.onMouseUp(event) != 0) return 1;
  return guiWinTool::controlsPointerUp(event);
}

// The wheel scrolls the point list wherever the pointer stands in the window.
int suGuiwAmbience::controlsWheel(int steps) { return m_list->scrollTo(steps); }

bool suGuiwAmbience::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  // Must be tested before the general branch at the end: in this message lParam is a pointer to
  // the old point list, while that branch would read it as a control code.
  if (HIWORD(wParam) == 0 && id == kReloadId) {
    // A taken-over preset's old points come with the notification: the plan
    // and the list still point at them until the rebind.
    std::unique_ptr<suRoomItemList> retired(reinterpret_cast<suRoomItemList*>(lParam));
    // The rebind happens while retired still holds the old points; they are freed on leaving this
    // block.
    onControlCommand(kReloadId, 0);
    return true;
  }
  // Here lParam is the chosen row of the drop list, which for kPresetId is an index into
  // m_presets.choices.
  if (HIWORD(wParam) == qoDropListChosen) {
    if (id != kPresetId) return guiWinTool::controlsCommand(window, wParam, lParam);
    onPresetChosen(static_cast<int>(lParam));
    return true;
  }
  if (HIWORD(wParam) == 0 && onControlCommand(id, static_cast<int>(lParam))) return true;
  return guiWinTool::controlsCommand(window, wParam, lParam);
}

int suGuiwAmbience::controlsEditedText(qoWin*, int id, qoStr text) {
  return onTextCommitted(id, text) ? 1 : 0;
}

bool suGuiwAmbience::onDestroying() {
  // A preset taken over but not yet announced: its old points are ours.
  MSG pending;
  // Takes the waiting WM_COMMAND messages of this window off the queue; those that are not
  // kReloadId are dropped, as the window is going away. The hwnd test is needed because
  // PeekMessageA with a null handle would take messages meant for the thread's other windows.
  while (hwnd && PeekMessageA(&pending, hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
    if (HIWORD(pending.wParam) == 0 && LOWORD(pending.wParam) == kReloadId)
      delete reinterpret_cast<suRoomItemList*>(pending.lParam);
  }
  if (m_set) m_set->detach(this);
  return guiWinTool::onDestroying();
}
