/*
 * Runs the panel that edits the layers of one bound generator, which is a spectrum, a noise or a
 * filter, with a graph, a header row and a bottom row of controls. The bound object is reached
 * through cursor; the set functions rebind it, drop old selections and choose which bottom groups
 * show. Presses go to the graph, a drop list or a control, and results return through onCommand to
 * onChoice or onNotify, which write the model. Layer edits end in changed(), which updates the
 * cursor, reports the tone and refills the controls from the model. currentIndex names the layer
 * being edited and goes through reselectLayer when the list changes. Whatever holds a layer's
 * markers, points or envelope must let go before that layer is deleted.
 */
#include "suGuiwToneFrameLayers.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

#include "muiMain.h"
#include "qoChoiceList.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "qoWin.h"
#include "suBandItem.h"
#include "suBandSet.h"
#include "suGuiwEdTone.h"
#include "suGuiwToneFormant.h"
#include "suGuiwToneHarmonics.h"
#include "suGuiwToneLayers.h"
#include "suNoiseGen.h"
#include "suPartial.h"
#include "suPartialGen.h"
#include "suPartialGroup.h"
#include "suPartialGroupList.h"
#include "suTone.h"
#include "suToneCursorCalls.h"
#include "suToneLayerSet.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloList.h"
#include "suVibratoList.h"
#include "suToneTrack.h"
#include "suVoiceSetup.h"
#include "waveFft.h"
#include "suWaveData.h"
#include "suWaveItem.h"
#include "suWaveList.h"
#include "suWs.h"
#include "waveSample.h"

namespace {
const char* const kLayersTag = "suGuiwToneFrameLayers";
// The track's engine that analyses its cursor position.
constexpr int kTrackAnalysisEngine = 3;
constexpr double kPi = 3.14159265358979323846;

// Traces the failing line and gives false, so a caller can fail in one statement. Command handlers
// return its negation instead: the failure is traced, but the command still counts as handled.
bool layersFail(int line) {
  traceLog("E:%s:%d\n", kLayersTag, line);
  return false;
}

// A marker goes into its layer's list in frequency order.
bool insertByFrequency(suPartialList& list, suPartial* marker) {
  // The search stops at the first higher frequency, so it relies on the list being in order
  // already. Equal frequencies are passed over: adding 200 to 100, 200, 300 gives index 2, behind
  // the 200 that was there.
  int at = 0;
  while (at < list.count() && list.at(at)->frequency() <= marker->frequency()) ++at;
  return list.insertNumbered(at, marker) != nullptr;
}
}  // namespace

// The ids set here are what onCommand and onNotify later switch on, so a control without one
// cannot be told apart there. All the show flags start false, which leaves the optional bottom
// groups hidden until a generator is bound.
suGuiwToneFrameLayers::suGuiwToneFrameLayers()
    : currentIndex(0),
      markerPanel(nullptr),
      formantPanel(nullptr),
      soundLayer(nullptr),
      waves(nullptr),
      showV(false),
      showR(false),
      showN(false),
      showF(false),
      showG(false),
      showW(false),
      m_window(nullptr) {
  graph.setId(kGraph);
  layerLabel.setText("ﾚｲﾔ");
  enabledLabel.setText("有効");
  currentLabel.setText("ｶﾚﾝﾄ");
  tremoloLabel.setText("Tr");
  vibratoLabel.setText("Vib");
  randomPhaseLabel.setText("ﾗﾝﾀﾞﾑ位相");
  normLabel.setText("Norm");
  highPassLabel.setText("HPF");
  lowPassLabel.setText("LPF");
  gainLabel.setText("ｹﾞｲﾝ");
  noiseWaveLabel.setText("ﾉｲｽﾞ波形");
  noiseMarkerLabel.setText("ﾏｰｶ");
  startupLabel.setText("ｽﾀｰﾄｱｯﾌﾟ");
  gridLabel.setText("ｸﾞﾘｯﾄﾞ(半音)");
  gridFitLabel.setText("ｸﾞﾘｯﾄﾞﾌｨｯﾄ");
  renameButton.setText("名変");
  addButton.setText("追加");
  duplicateButton.setText("複製");
  deleteButton.setText("削除");
  gridResetButton.setText("±0");
  deleteMarkersButton.setText("削除");
  layerField.setId(kLayerList);
  renameButton.setId(kRename);
  addButton.setId(kAddLayer);
  duplicateButton.setId(kDuplicateLayer);
  deleteButton.setId(kDeleteLayer);
  enabledCheck.setId(kEnabled);
  currentCheck.setId(kCurrentOnly);
  tremoloField.setId(kTremoloList);
  vibratoField.setId(kVibratoList);
  randomPhaseCheck.setId(kRandomPhase);
  normCheck.setId(kNorm);
  highPassCheck.setId(kHighPass);
  lowPassCheck.setId(kLowPass);
  // The slider's value goes to the cursor through setGenInt unscaled, so this range is also the
  // range of gain values the user can enter here.
  gainSlider.setRange(-100, 100);
  gainSlider.setValue(0);
  gainSlider.setId(kGain);
  noiseWaveField.setId(kNoiseWaveList);
  noiseMarkerField.setId(kNoiseMarkerList);
  startupCheck.setId(kStartup);
  gridResetButton.setId(kGridReset);
  gridField.setId(kGridEdit);
  deleteMarkersButton.setId(kDeleteMarkers);
  // The first two cells toggle the current layer's aux1 and aux2, while the last two open or close
  // the tool panels. That is why one caption appears twice under different ids.
  flagCells.add(kMarkerLock, "ｽﾍﾟｸﾄﾙ", 32);
  flagCells.add(kFormantLock, "ﾌｫﾙﾏﾝﾄ", 33);
  flagCells.add(kMarkerLink, "ﾏｰｶ", 34);
  flagCells.add(kFormantLink, "ﾌｫﾙﾏﾝﾄ", 35);
  // A cell's id is kModeSelectCell plus its mode minus one, so the cells may stand in any order:
  // here modes 1, 3, 2 and 4 from left to right. Mode 5 has no cell.
  modeCells.add(kModeSelectCell, "選択", 15);
  modeCells.add(kModeSelectCell + 2, "ﾌｫﾙﾏﾝﾄ", 19);
  modeCells.add(kModeSelectCell + 1, "ｽﾍﾟｸﾄﾙ", 20);
  modeCells.add(kModeSelectCell + 3, "ｸﾞﾘｯﾄﾞ", 17);
  // Styled with the panel; drawn and hit by this panel's own order.
  for (qoCtrl* c : std::initializer_list<qoCtrl*>{
           &graph, &layerLabel, &layerField, &renameButton, &addButton, &duplicateButton,
           &deleteButton, &enabledLabel, &enabledCheck, &currentLabel, &currentCheck, &flagCells,
           &tremoloLabel, &tremoloField, &vibratoLabel, &vibratoField, &randomPhaseLabel,
           &randomPhaseCheck, &normLabel, &normCheck, &highPassLabel, &highPassCheck,
           &lowPassLabel, &lowPassCheck, &gainLabel, &gainSlider, &noiseWaveLabel, &noiseWaveField,
           &noiseMarkerLabel, &noiseMarkerField, &startupLabel, &startupCheck, &modeCells,
           &gridResetButton, &gridLabel, &gridField, &deleteMarkersButton, &gridFitToggle,
           &gridFitLabel})
    c->setOwner(owner);
  for (qoWinDropList* l : {&layerList, &tremoloList, &vibratoList, &noiseWaveList, &noiseMarkerList})
    if (owner) owner->applyMarkImage(l);
  showValues();
}

suGuiwToneFrameLayers::~suGuiwToneFrameLayers() {
  // The floating panels outlive this panel: they keep nothing of it.
  if (markerPanel) markerPanel->setCursor(nullptr);
  if (formantPanel) formantPanel->setCursor(nullptr);
}

// ---- binding

bool suGuiwToneFrameLayers::setWorkstation(suWs* station) {
  workstation = station;
  graph.setEditContext(station);
  // The marker panel opens over the program's main window.
  graph.setHost(muiMain::instance());
  return true;
}

bool suGuiwToneFrameLayers::setLayerPanel(suGuiwToneLayers* panel) {
  suGuiwToneFramePanel::setLayerPanel(panel);
  graph.setTone(editState);
  return true;
}

bool suGuiwToneFrameLayers::setToolPanels(suGuiwToneHarmonics* markers, suGuiwToneFormant* formants) {
  // A marker panel that is being replaced must not keep a pointer to this panel's cursor. Passing
  // the same panel again leaves its binding as it is.
  if (markerPanel && markerPanel != markers) markerPanel->setCursor(nullptr);
  markerPanel = markers;
  formantPanel = formants;
  graph.setMarkerPanel(markers);
  return true;
}

bool suGuiwToneFrameLayers::show(int value, suTone* layer, suTremoloList* trList,
                                 suVibratoList* vibList, suWaveList* waveList) {
  ownerValue = value;
  soundLayer = layer;
  tremolos = trList;
  vibratos = vibList;
  waves = waveList;
  // These two choice lists are filled here and not when they are opened, unlike the layer and wave
  // lists, so a tremolo or vibrato added later appears after the next show. With no list there is
  // one "OFF" entry of value 0, which onChoice reads as no reference.
  tremoloList.choices.clear();
  if (tremolos) tremolos->fillChoices(tremoloList.choices);
  else tremoloList.choices.add("OFF", "0", 0);
  vibratoList.choices.clear();
  if (vibratos) vibratos->fillChoices(vibratoList.choices);
  else vibratoList.choices.add("OFF", "0", 0);
  syncAxis();
  // The mode last stored in the workstation is taken up again. If setEditMode refuses it as out of
  // range, the refresh and layout it would have done are done below instead.
  const int mode = workstation ? workstation->editorInt : suGuiwFreqGraph::kModeMarker;
  if (!setEditMode(mode)) {
    showValues();
    layout();
  }
  return true;
}

// Last step shared by the binding functions, run once the cursor holds the new object. The setters
// pass false because they have already decided for themselves whether the selection has to go.
bool suGuiwToneFrameLayers::bindCommon(bool clearSelectionFirst) {
  if (clearSelectionFirst) {
    graph.resetSelection();
    if (markerPanel) markerPanel->reset();
  }
  graph.attach(editState, cursor.layerList(), tremolos, vibratos);
  // Both points are cleared first because they belong to the object bound before. reselectLayer
  // ends in showValues, which hands over the new object's points if their filters are on.
  graph.setFilterPoints(nullptr, nullptr);
  reselectLayer();
  // The bound kind decides which groups the bottom row holds.
  return layout();
}

bool suGuiwToneFrameLayers::setSpectrum(suPartialGen* shown) {
  // Binding the same generator again keeps the selection, so a mere refresh does not lose the
  // user's picks. A null always resets. The comparison has to come before bindSpectrum, which
  // replaces what it compares with.
  const bool other = cursor.spectrum() != shown || !shown;
  if (other) {
    graph.resetSelection();
    if (markerPanel) markerPanel->reset();
  }
  cursor.bindSpectrum(shown);
  frame = shown;
  showV = showR = showN = showG = true;
  showF = showW = false;
  // Of the three binding functions only this one attaches the marker panel to the cursor and the
  // modulation lists.
  if (markerPanel) markerPanel->attach(&cursor, tremolos, vibratos);
  return bindCommon(false);
}

bool suGuiwToneFrameLayers::setNoise(suNoiseGen* shown) {
  // As in setSpectrum, the old binding is compared before it is replaced, and picks from another
  // generator are dropped because they point into that generator's layers.
  const bool other = cursor.noise() != shown || !shown;
  if (other) {
    graph.resetSelection();
    if (markerPanel) markerPanel->reset();
  }
  cursor.bindNoise(shown);
  frame = shown;
  showN = showF = showG = showW = true;
  showV = showR = false;
  return bindCommon(false);
}

bool suGuiwToneFrameLayers::setFilter(suToneLayerSet* shown) {
  const bool other = cursor.filter() != shown || !shown;
  if (other) {
    graph.resetSelection();
    if (markerPanel) markerPanel->reset();
  }
  cursor.bindFilter(shown);
  // A filter is not kept in frame. The code that reads or sets its tremolo and vibrato finds it
  // through the cursor, when neither a spectrum nor a noise is bound.
  frame = nullptr;
  showV = showF = true;
  showR = showN = showG = showW = false;
  return bindCommon(false);
}

bool suGuiwToneFrameLayers::clearGenerator() {
  graph.resetSelection();
  if (markerPanel) markerPanel->reset();
  if (formantPanel) {
    // The walk ends at the first index without a layer. It runs while the cursor is still bound,
    // because the layers are reached through it and the formant panel may hold the envelope of one
    // of them.
    for (int i = 0; suPartialGroup* layer = cursor.layerAt(i); ++i)
      formantPanel->releaseRecord(&layer->bands);
  }
  cursor.unbind();
  frame = nullptr;
  return bindCommon(false);
}

bool suGuiwToneFrameLayers::filterRemoved(suToneLayerSet* filter) {
  // Removing a filter that is not the bound one concerns nothing here, so false is returned and
  // the selection stays. For the bound one, setFilter(nullptr) always resets the selection, as a
  // null counts as a different object.
  if (!filter || cursor.filter() != filter) return false;
  if (formantPanel) {
    for (int i = 0; suPartialGroup* layer = cursor.layerAt(i); ++i)
      formantPanel->releaseRecord(&layer->bands);
  }
  return setFilter(nullptr);
}

bool suGuiwToneFrameLayers::deselect() {
  graph.resetSelection();
  if (markerPanel) markerPanel->reset();
  // The owner may delete the frame next: the formant panel lets go of its
  // layers' envelopes too.
  if (formantPanel) {
    for (int i = 0; suPartialGroup* layer = cursor.layerAt(i); ++i)
      formantPanel->releaseRecord(&layer->bands);
  }
  // Unlike clearGenerator, this does not go on to bindCommon: no layer is reselected and the
  // formant panel is not attached again. currentIndex keeps its value, and the next binding brings
  // it into range.
  cursor.unbind();
  frame = nullptr;
  graph.attach(editState, nullptr, tremolos, vibratos);
  graph.setFilterPoints(nullptr, nullptr);
  return true;
}

bool suGuiwToneFrameLayers::setRulerOffset(double offset) {
  // Only the graph's ruler is moved here. The grid value held by the cursor stays as it is.
  graph.area.transposition = offset;
  return true;
}

bool suGuiwToneFrameLayers::setHeaderRect(int x, int y, int w, int h) {
  // The header rectangle lies wherever the owner puts it, outside the panel's own area if need be,
  // so both layout and hitTest treat it separately from rect.
  headerRect = qoRect(x, y, w, h);
  return layout();
}

bool suGuiwToneFrameLayers::stopListening() { return true; }

bool suGuiwToneFrameLayers::syncAxis() {
  if (!editState) return false;
  int32_t start = 0, length = 0;
  editState->visibleRange(&start, &length);
  const suAnalysisSet& axis = editState->spectrum;
  // The graph counts its range from the axis minimum, so it gets the span and not the maximum: an
  // axis from 20 to 20020 Hz gives 20000.
  graph.setRangeTotal(axis.maximumHz() - axis.minimumHz());
  graph.setVisibleRange(start, length);
  return layout();
}

bool suGuiwToneFrameLayers::writeBackAxis() {
  if (!editState) return false;
  // The opposite direction of syncAxis: the graph's scroll position goes into the edit state. The
  // range is then read back, so the graph shows what the edit state made of the position and not
  // its own idea of it.
  editState->setAxisStart(graph.rangeModel()->position);
  return syncAxis();
}

// ---- layers

suPartialGroup* suGuiwToneFrameLayers::currentLayer() const { return cursor.layerAt(currentIndex); }

// Brings currentIndex into the bound list and passes the layer on to the graph, both tool panels
// and the controls. With three layers an index of 4 becomes 2; with an empty list or none it
// becomes 0, and currentLayer may then be null.
bool suGuiwToneFrameLayers::reselectLayer() {
  suPartialGroupList* list = cursor.layerList();
  if (!list) currentIndex = 0;
  else if (currentIndex > list->count() - 1) currentIndex = std::max(0, list->count() - 1);
  if (currentIndex < 0) currentIndex = 0;
  graph.setCurrentLayer(currentIndex);
  followFormantPanel();
  refreshMarkerPanel();
  return showValues();
}

bool suGuiwToneFrameLayers::followFormantPanel() {
  if (!formantPanel) return false;
  suPartialGroup* layer = currentLayer();
  formantPanel->setCursor(&cursor);
  // The panel is attached even when it is not linked, so it holds the current layer's envelope, or
  // none, by the time it is opened. Only the refresh below depends on the link.
  formantPanel->attach(layer ? &layer->bands : nullptr, tremolos, vibratos, &cursor);
  if (editState && editState->formantLinked()) {
    formantPanel->showValues();
    // The panel may exist without a window, so the handle is checked before redrawing.
    if (formantPanel->hwnd) formantPanel->redraw();
  }
  return true;
}

bool suGuiwToneFrameLayers::refreshMarkerPanel() {
  if (!markerPanel) return false;
  markerPanel->showValues();
  // The values are refreshed in any case, but a hidden or missing window is not redrawn.
  if (markerPanel->hwnd && IsWindowVisible(markerPanel->hwnd)) markerPanel->redraw();
  return true;
}

bool suGuiwToneFrameLayers::addLayer() {
  suPartialGroupList* list = cursor.layerList();
  if (!list) return false;
  suPartialGroup* layer = list->newGroup();
  if (!layer) return layersFail(__LINE__);
  // The list decides where a new layer stands, so its index is asked for and not assumed to be the
  // last.
  currentIndex = list->indexOf(layer);
  reselectLayer();
  return changed();
}

bool suGuiwToneFrameLayers::duplicateLayer() {
  suPartialGroupList* list = cursor.layerList();
  suPartialGroup* source = currentLayer();
  if (!list || !source) return false;
  suPartialGroup* copy = source->clone();
  if (!copy) return layersFail(__LINE__);
  // Layers are told apart by name in the drop list, so the copy does not keep the name of its
  // source. The name is taken before the copy joins the list.
  copy->name = list->uniqueName();
  // The copy's envelope generates for the generator it now belongs to.
  copy->bands.setFundamental(cursor.baseFrequency());
  if (!list->append(copy)) return layersFail(__LINE__);
  currentIndex = list->indexOf(copy);
  reselectLayer();
  return changed();
}

bool suGuiwToneFrameLayers::deleteLayer() {
  suPartialGroupList* list = cursor.layerList();
  suPartialGroup* layer = currentLayer();
  if (!list || !layer) return false;
  // A generator keeps at least one layer. This is tested before the question is asked, so the user
  // is not asked to confirm something that would be refused.
  if (list->count() <= 1) return showInfo("全てのレイヤを削除する事はできません。");
  if (!askYes(strFormat("レイヤ「 %s 」を削除しますか？", layer->name.text() ? layer->name.text() : "")))
    return false;
  // Nothing may keep the layer's markers, points or envelope once it goes:
  // the graph's selection (which re-selecting would not empty) and the
  // marker and formant panels let go first.
  graph.resetSelection();
  if (markerPanel) markerPanel->reset();
  if (formantPanel) formantPanel->releaseRecord(&layer->bands);
  const int at = currentIndex;
  if (!list->removeAt(at)) return layersFail(__LINE__);
  // The layer before the deleted one becomes current: deleting index 2 selects 1. Deleting index 0
  // selects 0 again, which is now the layer that followed it.
  currentIndex = std::max(0, at - 1);
  reselectLayer();
  return changed();
}

// ---- applying

bool suGuiwToneFrameLayers::applyChange() {
  if (!hasGenerator()) return false;
  // The order matters: the cursor is brought up to date before the tone is reported as changed,
  // and the controls are refilled last, so they show the state after the update.
  suToneCursor::update(&cursor, true);
  notifyToneChanged();
  return showValues();
}

bool suGuiwToneFrameLayers::changed() { return applyChange(); }

bool suGuiwToneFrameLayers::isHighPass() const { return cursor.node1Flag() != 0; }
bool suGuiwToneFrameLayers::isLowPass() const { return cursor.node2Flag() != 0; }

// The cursor keeps the switch as a number. Any nonzero value reads as on, but only 1 or 0 is
// written here.
bool suGuiwToneFrameLayers::setHighPass(bool on) { return cursor.setNode1Flag(on ? 1 : 0); }
bool suGuiwToneFrameLayers::setLowPass(bool on) { return cursor.setNode2Flag(on ? 1 : 0); }

bool suGuiwToneFrameLayers::pruneSelection() {
  // setCurrentLayer prunes locked records and, with the current-layer
  // flag, those of other layers.
  graph.setCurrentLayer(currentIndex);
  // By now the selection may have shrunk, so the edit is applied to what is left and the marker
  // panel is refreshed to match.
  graph.applyEdit();
  return refreshMarkerPanel();
}

int suGuiwToneFrameLayers::modeGroup() const {
  // Groups the modes by the controls they need at the end of the bottom row: 1 to 3 give group 1
  // with the marker delete button and grid fit, 4 gives the grid controls, and 5 gives group 0
  // with neither. onLayout and visible both ask here, so what is placed and what is drawn agree.
  const int mode = graph.editMode;
  if (mode >= 1 && mode <= 3) return 1;
  if (mode == 4) return 4;
  return 0;
}

// Copies the model into the controls and never the other way, so handlers can call it to undo a
// check box that the user toggled without effect. It also works with nothing bound: each value
// then falls back to off, zero or empty text.
bool suGuiwToneFrameLayers::showValues() {
  suPartialGroup* layer = currentLayer();
  currentCheck.setValue(editState && editState->currentLayerOnly ? 1 : 0);
  flagCells.setChosen(kMarkerLink, editState && editState->markerPanelLink);
  flagCells.setChosen(kFormantLink, editState && editState->formantLinked());
  layerField.setText(layer ? layer->name : qoStr(""));
  enabledCheck.setValue(layer && layer->enabled ? 1 : 0);
  flagCells.setChosen(kMarkerLock, layer && layer->aux1);
  flagCells.setChosen(kFormantLock, layer && layer->aux2);
  gridFitToggle.setValue(workstation && workstation->editorFlagA ? 1 : 0);
  const bool bound = hasGenerator();
  randomPhaseCheck.setValue(bound && cursor.spectrumByte() ? 1 : 0);
  // The settings shared by spectrum and noise are read through their common base. The result is
  // null for a filter, whose tremolo and vibrato are read further down by its own calls.
  const suWaveGen* gen = cursor.spectrum() ? (const suWaveGen*)cursor.spectrum()
                                           : (const suWaveGen*)cursor.noise();
  normCheck.setValue(gen && gen->normalise ? 1 : 0);
  gainSlider.setValue(bound ? cursor.genInt() : 0);
  highPassCheck.setValue(bound && isHighPass() ? 1 : 0);
  lowPassCheck.setValue(bound && isLowPass() ? 1 : 0);
  // The text is rounded to two decimals, so 1.5 shows as "1.50". With nothing bound the field is
  // empty and not "0.00".
  gridField.setText(bound ? strFormat("%.02lf", cursor.genValue()) : qoStr(""));
  if (bound) {
    suToneTremolo* t = nullptr;
    suToneVibrato* v = nullptr;
    if (gen) {
      t = gen->ampModRef;
      v = gen->pitchModRef;
    } else if (cursor.filter()) {
      t = cursor.filter()->ampModRef();
      v = cursor.filter()->pitchModRef();
    }
    // "OFF" is the same wording as the first entry of the drop list, which stands for no
    // reference.
    tremoloField.setText(t ? t->name : qoStr("OFF"));
    vibratoField.setText(v ? v->name : qoStr("OFF"));
    // A noise without a wave item of its own shows "default". Marker names belong to a wave item,
    // so that field is then left empty.
    suWaveItem* wave = cursor.noiseSource();
    noiseWaveField.setText(wave ? wave->name : qoStr("default"));
    noiseMarkerField.setText(wave ? cursor.noiseEntryName() : qoStr(""));
  } else {
    tremoloField.setText("");
    vibratoField.setText("");
    noiseWaveField.setText("");
    noiseMarkerField.setText("");
  }
  startupCheck.setValue(bound && cursor.noiseFlag() ? 1 : 0);
  // The graph is given a filter's point only while that filter is on. Switching one off therefore
  // takes its point out of the graph at the next refresh, while the cursor keeps the setting.
  graph.setFilterPoints(bound && isHighPass() ? cursor.node1() : nullptr,
                        bound && isLowPass() ? cursor.node2() : nullptr);
  return updateEnabled();
}

// Two conditions are kept apart: the enabled box needs a current layer, while the listed controls
// need only a bound generator. Adding a layer therefore stays possible when the list is empty.
bool suGuiwToneFrameLayers::updateEnabled() {
  const bool layer = currentLayer() != nullptr;
  enabledLabel.disabled = !layer;
  enabledCheck.disabled = !layer;
  const bool bound = hasGenerator();
  for (qoCtrl* c : std::initializer_list<qoCtrl*>{
           &modeCells, &flagCells, &layerField, &renameButton, &addButton, &duplicateButton,
           &deleteButton, &currentCheck, &gridFitToggle, &gridFitLabel, &randomPhaseCheck,
           &normCheck, &gainSlider, &tremoloField, &vibratoField, &highPassCheck, &lowPassCheck,
           &gridField})
    c->disabled = !bound;
  modeCells.setAllGreyed(!bound);
  flagCells.setAllGreyed(!bound);
  // A filter point is the frame's own: the delete button never offers it.
  const bool picked = graph.currentMarker != nullptr || graph.currentPoint != nullptr;
  deleteMarkersButton.disabled =
      graph.currentIsFilterPoint() || !(graph.selectionCount() > 0 || picked);
  // The entries of the marker list come from the wave item, so without one there is nothing to
  // choose.
  const bool wave = cursor.noiseSource() != nullptr;
  noiseMarkerLabel.disabled = !wave;
  noiseMarkerField.disabled = !wave;
  return true;
}

// ---- edit modes

bool suGuiwToneFrameLayers::setEditMode(int mode) {
  // Modes run from 1 to 5. Anything else is refused before a value is touched, which show relies
  // on to do its own refresh.
  if (mode < 1 || mode > 5) return false;
  graph.setEditMode(mode);
  // The workstation's copy is the one show reads, so the mode survives a change of what is being
  // edited.
  if (workstation) workstation->editorInt = mode;
  if (editState) editState->setEditMode(mode);
  // Cells exist for modes 1 to 4 and are chosen by offset: mode 3 chooses kModeSelectCell + 2. In
  // mode 5 no cell is lit.
  if (mode <= 4) modeCells.chooseOnly(kModeSelectCell + mode - 1);
  else modeCells.uncheckAll();
  showValues();
  // A new layout is needed because the mode decides which controls stand at the end of the bottom
  // row.
  return layout();
}

// ---- layout and drawing

bool suGuiwToneFrameLayers::onLayout() {
  const int r = rowHeight();
  const int g = gap();
  // The header row sits where the owner put it and takes nothing from the
  // panel.
  int x = headerRect.x;
  const int hy = headerRect.y;
  x = placeLabelled(x, hy, &layerLabel, 30, &layerField, 80);
  for (qoCtrl* b : {(qoCtrl*)&renameButton, (qoCtrl*)&addButton, (qoCtrl*)&duplicateButton,
                    (qoCtrl*)&deleteButton})
    x = placeLabelled(x, hy, nullptr, 0, b, 50);
  x = placeLabelled(x, hy, &enabledLabel, 30, &enabledCheck, 24);
  x = placeLabelled(x, hy, &currentLabel, 35, &currentCheck, 24);
  // A cell strip is as wide as its cells plus a margin on both sides: four cells of 20 with a
  // margin of 2 take 84.
  flagCells.setBounds(x, hy, (int)flagCells.cells.size() * flagCells.cellWidth + 2 * flagCells.marginX, r);
  flagCells.onLayout();

  // The graph takes what the bottom row and one gap leave. With a height of 300, a row of 20 and a
  // gap of 4 it gets 276, and the row starts 280 below the top, ending exactly at the bottom. A
  // panel too low for this gives the graph height 0 and not a negative one.
  int graphHeight = rect.height - r - g;
  if (graphHeight < 0) graphHeight = 0;
  graph.setBounds(rect.x, rect.y, rect.width, graphHeight);
  graph.onLayout();

  const int y = rect.y + graphHeight + g;
  x = placeLabelled(rect.x, y, &tremoloLabel, 20, &tremoloField, 70);
  // A hidden group is not placed at all, so those after it move left and no hole remains. Its
  // controls keep the bounds of an earlier layout, which is why drawing and hit tests have to ask
  // visible() first.
  if (showV) x = placeLabelled(x, y, &vibratoLabel, 25, &vibratoField, 70);
  if (showR) x = placeLabelled(x, y, &randomPhaseLabel, 65, &randomPhaseCheck, 24);
  if (showN) x = placeLabelled(x, y, &normLabel, 35, &normCheck, 24);
  if (showF) {
    x = placeLabelled(x, y, &highPassLabel, 30, &highPassCheck, 24);
    x = placeLabelled(x, y, &lowPassLabel, 30, &lowPassCheck, 24);
  }
  if (showG) x = placeLabelled(x, y, &gainLabel, 30, &gainSlider, 120);
  if (showW) {
    x = placeLabelled(x, y, &noiseWaveLabel, 60, &noiseWaveField, 120);
    x = placeLabelled(x, y, &noiseMarkerLabel, 30, &noiseMarkerField, 90);
    x = placeLabelled(x, y, &startupLabel, 60, &startupCheck, 24);
  }
  // Two gaps before the mode cells.
  x += g;
  const int cellsWidth = (int)modeCells.cells.size() * modeCells.cellWidth + 2 * modeCells.marginX;
  modeCells.setBounds(x, y, cellsWidth, r);
  modeCells.onLayout();
  x += cellsWidth + g;
  // Only one of the two groups is placed, at the same spot behind the mode cells, so their bounds
  // can overlap when the mode has changed.
  const int group = modeGroup();
  if (group == 4) {
    x = placeLabelled(x, y, nullptr, 0, &gridResetButton, 40);
    placeLabelled(x, y, &gridLabel, 75, &gridField, 45);
  } else if (group == 1) {
    x = placeLabelled(x, y, nullptr, 0, &deleteMarkersButton, 50);
    // The toggle is followed directly by its label.
    placeLabelled(x, y, &gridFitToggle, 16, &gridFitLabel, 60);
  }
  return true;
}

bool suGuiwToneFrameLayers::hitTest(int x, int y) {
  if (disabled) return false;
  // The header counts as part of the panel although it may lie outside rect; without it, presses
  // on the layer controls would not arrive here.
  return rect.contains(x, y) || headerRect.contains(x, y);
}

// The one answer to whether a control is showing, used by drawAt and onMouseDown. Its groups must
// match those in onLayout: a control added to a conditional group there but not here would be
// drawn and pressed while it has no place. Controls not named here count as visible.
bool suGuiwToneFrameLayers::visible(const qoCtrl* c) const {
  if (c == &vibratoLabel || c == &vibratoField) return showV;
  if (c == &randomPhaseLabel || c == &randomPhaseCheck) return showR;
  if (c == &normLabel || c == &normCheck) return showN;
  if (c == &highPassLabel || c == &highPassCheck || c == &lowPassLabel || c == &lowPassCheck)
    return showF;
  if (c == &gainLabel || c == &gainSlider) return showG;
  if (c == &noiseWaveLabel || c == &noiseWaveField || c == &noiseMarkerLabel ||
      c == &noiseMarkerField || c == &startupLabel || c == &startupCheck)
    return showW;
  if (c == &gridResetButton || c == &gridLabel || c == &gridField) return modeGroup() == 4;
  if (c == &deleteMarkersButton || c == &gridFitToggle || c == &gridFitLabel)
    return modeGroup() == 1;
  return true;
}

bool suGuiwToneFrameLayers::drawAt(qoDraw* draw, int x, int y, int, int) {
  if (!draw) return false;
  // The origin is the offset between the panel's own coordinates and the place it is drawn at: a
  // panel with rect.x of 100 drawn at 0 gets an origin of 100. The children keep their bounds and
  // are drawn with the same origin.
  m_originX = rect.x - x;
  m_originY = rect.y - y;
  // The graph is drawn first, so the controls come out on top wherever they meet.
  graph.draw(draw, m_originX, m_originY);
  for (qoCtrl* c : std::initializer_list<qoCtrl*>{
           &layerLabel, &layerField, &renameButton, &addButton, &duplicateButton, &deleteButton,
           &enabledLabel, &enabledCheck, &currentLabel, &currentCheck, &flagCells, &tremoloLabel,
           &tremoloField, &vibratoLabel, &vibratoField, &randomPhaseLabel, &randomPhaseCheck,
           &normLabel, &normCheck, &highPassLabel, &highPassCheck, &lowPassLabel, &lowPassCheck,
           &gainLabel, &gainSlider, &noiseWaveLabel, &noiseWaveField, &noiseMarkerLabel,
           &noiseMarkerField, &startupLabel, &startupCheck, &modeCells, &gridResetButton,
           &gridLabel, &gridField, &deleteMarkersButton, &gridFitToggle, &gridFitLabel})
    if (visible(c)) c->draw(draw, m_originX, m_originY);
  return true;
}

// ---- pointer

bool suGuiwToneFrameLayers::openList(qoCtrlEvent* event, int id) {
  qoWinDropList* list = nullptr;
  qoCtrl* field = nullptr;
  int marked = 0;
  switch (id) {
    case kLayerList: {
      suPartialGroupList* layers = cursor.layerList();
      // Filled again at each opening, because layers are added, deleted and renamed in between.
      // The value of an entry is the layer's index, which onChoice takes over directly.
      layerList.choices.clear();
      if (layers)
        for (int i = 0; i < layers->count(); ++i)
          layerList.choices.add(layers->at(i)->name, strFormat("%d", i), 0);
      list = &layerList;
      field = &layerField;
      marked = currentIndex;
      break;
    }
    case kTremoloList:
    case kVibratoList: {
      if (!hasGenerator()) return false;
      const suWaveGen* gen = cursor.spectrum() ? (const suWaveGen*)cursor.spectrum()
                                               : (const suWaveGen*)cursor.noise();
      if (id == kTremoloList) {
        suToneTremolo* t = gen ? gen->ampModRef : cursor.filter()->ampModRef();
        // Row 0 is "OFF", so a tremolo at index 2 is marked on row 3. onChoice takes the one off
        // again.
        marked = (t && tremolos) ? tremolos->indexOf(t) + 1 : 0;
        list = &tremoloList;
        field = &tremoloField;
      } else {
        suToneVibrato* v = gen ? gen->pitchModRef : cursor.filter()->pitchModRef();
        marked = (v && vibratos) ? vibratos->indexOf(v) + 1 : 0;
        list = &vibratoList;
        field = &vibratoField;
      }
      break;
    }
    case kNoiseWaveList: {
      // Only a noise has a wave source, so for a spectrum or a filter no list is opened.
      if (!cursor.noise()) return false;
      // "default" (no wave of its own) always comes first.
      noiseWaveList.choices.clear();
      if (waves) waves->fillChoices(noiseWaveList.choices, "default");
      else noiseWaveList.choices.add("default", "0", 0);
      suWaveItem* wave = cursor.noiseSource();
      marked = (wave && waves) ? waves->indexOf(wave) + 1 : 0;
      list = &noiseWaveList;
      field = &noiseWaveField;
      break;
    }
    case kNoiseMarkerList: {
      suWaveItem* wave = cursor.noiseSource();
      if (!wave) return false;
      noiseMarkerList.choices.clear();
      noiseMarkerList.choices.add("波形全体", "0", 0);
      // Marks are counted from 1 because 0 stands for the whole wave. The loop ends at the first
      // missing number, so a wave with two marks gives the values 0, 1 and 2.
      for (int n = 1; const waveSample* mark = wave->data.markAt(n); ++n)
        noiseMarkerList.choices.add(mark->name, strFormat("%d", n), 0);
      marked = cursor.noiseEntryIndex();
      list = &noiseMarkerList;
      field = &noiseMarkerField;
      break;
    }
    default:
      return false;
  }
  return openDropListForElement(event->window, list, field, marked);
}

int suGuiwToneFrameLayers::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  // The window is remembered at each press because the rename field and the message boxes open
  // later, from commands that bring no window with them.
  m_window = event->window;
  const int x = event->x, y = event->y;
  // A control's bounds alone are not enough: a hidden one still has the bounds of an earlier
  // layout and could otherwise take presses meant for the control now standing there.
  auto hit = [&](qoCtrl& c) { return visible(&c) && !c.disabled && c.hitTest(x, y); };
  if (graph.hitTest(x, y)) {
    const int answer = graph.onMouseDown(event);
    // Pressing an element can change the current pick, and the state of the delete button depends
    // on it, so the controls are refreshed at once.
    if (answer == suGuiwMarkerGraph::kPressedElement) showValues();
    return answer != 0 ? 1 : 0;
  }
  if (modeCells.hitTest(x, y)) return modeCells.onMouseDown(event) != 0 ? 1 : 0;
  if (flagCells.hitTest(x, y)) return flagCells.onMouseDown(event) != 0 ? 1 : 0;
  if (hit(gainSlider)) return startPressDrag(event, &gainSlider) ? 1 : 0;
  if (hit(tremoloField)) return openList(event, kTremoloList) ? 1 : 0;
  if (hit(vibratoField)) return openList(event, kVibratoList) ? 1 : 0;
  if (hit(noiseWaveField)) return openList(event, kNoiseWaveList) ? 1 : 0;
  if (hit(noiseMarkerField)) return openList(event, kNoiseMarkerList) ? 1 : 0;
  for (qoCtrl* c : {(qoCtrl*)&deleteMarkersButton, (qoCtrl*)&highPassCheck, (qoCtrl*)&lowPassCheck,
                    (qoCtrl*)&startupCheck, (qoCtrl*)&randomPhaseCheck, (qoCtrl*)&normCheck})
    if (hit(*c)) return startPressDrag(event, c) ? 1 : 0;
  // This toggle has no id and sends no command, so it acts on the press itself. The flag belongs
  // to the workstation, which is why its other windows are refreshed too. Without a workstation
  // the press is swallowed.
  if (hit(gridFitToggle)) {
    if (!workstation) return 1;
    workstation->editorFlagA = !workstation->editorFlagA;
    workstation->refreshWindows();
    showValues();
    return 1;
  }
  for (qoCtrl* c : {(qoCtrl*)&renameButton, (qoCtrl*)&addButton, (qoCtrl*)&duplicateButton,
                    (qoCtrl*)&deleteButton, (qoCtrl*)&gridResetButton})
    if (hit(*c)) return startPressDrag(event, c) ? 1 : 0;
  if (hit(gridField))
    return editElementWithId(event->window, kGridEdit, &gridField, gridField.text()) ? 1 : 0;
  if (hit(layerField)) return openList(event, kLayerList) ? 1 : 0;
  for (qoCtrl* c : {(qoCtrl*)&enabledCheck, (qoCtrl*)&currentCheck})
    if (hit(*c)) return startPressDrag(event, c) ? 1 : 0;
  return 0;
}

int suGuiwToneFrameLayers::onMouseMove(qoCtrlEvent* event) {
  // The graph is asked first, then the gain slider, and the base panel last, so a drag under way
  // in the graph is not taken up by another control.
  if (graph.onMouseMove(event) != 0) return 1;
  if (gainSlider.onMouseMove(event) != 0) return 1;
  return qoCtrlPanel::onMouseMove(event);
}

int suGuiwToneFrameLayers::onMouseUp(qoCtrlEvent* event) {
  if (graph.onMouseUp(event) != 0) return 1;
  return qoCtrlPanel::onMouseUp(event);
}

bool suGuiwToneFrameLayers::releasePresses() {
  // The graph keeps press state of its own, so it has to be released along with the presses the
  // base panel tracks.
  graph.releasePresses();
  return qoCtrlPanel::releasePresses();
}

// ---- commands

bool suGuiwToneFrameLayers::onCommand(int, unsigned command, int code) {
  // The low 16 bits carry the id and the high 16 bits the kind of message. For 0x0000002A the id
  // is 42 and the high part 0, so it goes to onNotify; a chosen row goes to onChoice, and other
  // kinds are not handled.
  const int id = (int)(command & 0xFFFF);
  if ((int)(command >> 16) == qoDropListChosen) {
    qoWinDropList* list = nullptr;
    switch (id) {
      case kLayerList: list = &layerList; break;
      case kTremoloList: list = &tremoloList; break;
      case kVibratoList: list = &vibratoList; break;
      case kNoiseWaveList: list = &noiseWaveList; break;
      case kNoiseMarkerList: list = &noiseMarkerList; break;
      default: return false;
    }
    // The list reports its row; the entry's value says what it stands for.
    const qoStr value = list->choices.valueAt(code);
    // A row without a value stands for no entry. The failure is traced and the command still
    // reported as handled.
    if (value.length() == 0) return !layersFail(__LINE__);
    return onChoice(id, value.toInt());
  }
  if ((command >> 16) != 0) return false;
  return onNotify(id, code);
}

bool suGuiwToneFrameLayers::onChoice(int id, int value) {
  switch (id) {
    case kLayerList:
      // Choosing a layer only moves the view and edits nothing, so this ends in reselectLayer
      // without reporting the tone as changed.
      currentIndex = value;
      reselectLayer();
      return true;
    case kTremoloList:
    case kVibratoList: {
      if (!hasGenerator()) return true;
      // Null here means that a filter is bound, as hasGenerator has been checked, and the branches
      // below then use the filter's setters.
      suWaveGen* gen = cursor.spectrum() ? (suWaveGen*)cursor.spectrum() : (suWaveGen*)cursor.noise();
      if (id == kTremoloList) {
        suToneTremolo* t = nullptr;
        // Value 0 clears the reference and n means entry n - 1, so 3 picks at(2). If the list no
        // longer has that entry, the old reference stays.
        if (value != 0) {
          t = tremolos ? tremolos->at(value - 1) : nullptr;
          if (!t) return !layersFail(__LINE__);
        }
        if (gen) gen->ampModRef = t;
        else cursor.filter()->setAmpModRef(t);
      } else {
        suToneVibrato* v = nullptr;
        if (value != 0) {
          v = vibratos ? vibratos->at(value - 1) : nullptr;
          if (!v) return !layersFail(__LINE__);
        }
        if (gen) gen->pitchModRef = v;
        else cursor.filter()->setPitchModRef(v);
      }
      changed();
      return true;
    }
    case kNoiseWaveList: {
      if (!cursor.noise()) return true;
      suWaveItem* wave = nullptr;
      if (value != 0) {
        // The same numbering as for tremolo and vibrato: 0 is the default wave, stored as null,
        // and 1 is the first item of the list.
        wave = waves ? waves->at(value - 1) : nullptr;
        if (!wave) return !layersFail(__LINE__);
      }
      cursor.setNoiseSource(wave);
      changed();
      return true;
    }
    case kNoiseMarkerList:
      if (!cursor.noise()) return true;
      cursor.setNoiseEntryIndex(value);
      changed();
      return true;
    default:
      return false;
  }
}

int suGuiwToneFrameLayers::onEditDone(int id, qoStr text) {
  // Both edits answer 1 even when nothing could be stored, since the id was one of ours; 0 is left
  // for foreign ids.
  if (id == kRenameEdit) {
    suPartialGroup* layer = currentLayer();
    if (!layer) return 1;
    layer->name = text;
    changed();
    return 1;
  }
  if (id == kGridEdit) {
    if (!hasGenerator()) return 1;
    double value = 0.0;
    // An empty text stores 0; a text with no finite number changes nothing.
    if (text.length() != 0 && !typedNumber(text, &value)) return 1;
    // The grid value lives in the cursor and is mirrored in the graph's transposition. Typing,
    // dragging and resetting it each write both, so the field and the ruler agree.
    cursor.setGenValue(value);
    graph.area.transposition = value;
    showValues();
    return 1;
  }
  return 0;
}

bool suGuiwToneFrameLayers::onNotify(int id, int code) {
  suPartialGroup* layer = currentLayer();
  switch (id) {
    case kGraph:
      switch (code) {
        case suGuiwFreqGraph::kRangeMoved:
          writeBackAxis();
          return true;
        case suGuiwFreqGraph::kSecondaryPress:
          openMarkerMenu();
          return true;
        case suGuiwMarkerGraph::kElementDragEnded:
          // The tone is reported once, when the drag ends, and not from here at each step.
          changed();
          return true;
        case suGuiwMarkerGraph::kBandSelectEnded:
        case suGuiwFreqGraph::kSelectionCleared:
          refreshMarkerPanel();
          showValues();
          return true;
        case suGuiwMarkerGraph::kAddClick:
          addByMode();
          return true;
        case suGuiwFreqGraph::kGridDragStep:
          if (!hasGenerator()) return true;
          cursor.setGenValue(graph.gridSemitones);
          graph.area.transposition = graph.gridSemitones;
          showValues();
          return true;
        case suGuiwFreqGraph::kScaleDragStep:
          if (!hasGenerator()) return true;
          // The scale drag writes the gain of the current layer only, and the step itself just
          // refreshes the controls.
          cursor.setLayerGain1(currentIndex, graph.scaleValue);
          showValues();
          return true;
        default:
          return false;
      }
    // The added true marks the command as handled even when the tool declined, for example because
    // nothing was selected.
    case kCut: return cutMarkers() || true;
    case kCopy: return copyMarkers() || true;
    case kPaste: return pasteMarkers() || true;
    case kFit: return fitToFormants() || true;
    case kCapture: return captureLevels() || true;
    case kPitchChange: return changePitch() || true;
    case kEnabled:
      if (layer) {
        // The toggle starts from the layer's own flag and not from the check box. With no layer,
        // showValues sets the box back.
        layer->enabled = layer->enabled ? 0 : 1;
        changed();
      } else {
        showValues();
      }
      return true;
    case kAddLayer: addLayer(); return true;
    case kDuplicateLayer: duplicateLayer(); return true;
    case kDeleteLayer: deleteLayer(); return true;
    case kRename:
      if (layer && m_window)
        editElementWithId(m_window, kRenameEdit, &layerField, layer->name);
      return true;
    case kMarkerLock:
    case kFormantLock:
      if (layer) {
        // Both locks share this code through a reference to the flag meant. The selection is
        // pruned after the flag is set, because pruning goes by it: picks that have just been
        // locked must drop out before the change is reported.
        uint8_t& flag = id == kMarkerLock ? layer->aux1 : layer->aux2;
        flag = flag ? 0 : 1;
        pruneSelection();
        changed();
      } else {
        showValues();
      }
      return true;
    case kMarkerLink:
      if (editState) {
        editState->markerPanelLink = editState->markerPanelLink ? 0 : 1;
        if (editState->markerPanelLink) graph.openMarkerPanel();
        else graph.closeMarkerPanel();
      }
      showValues();
      return true;
    case kFormantLink:
      if (editState) {
        // The link is set before followFormantPanel runs, as that refreshes the panel only when
        // linked. Attaching before opening lets the window come up with the current layer's
        // envelope.
        const bool on = !editState->formantLinked();
        editState->setFormantLinked(on);
        if (formantPanel) {
          if (on) {
            followFormantPanel();
            // A tool window of the program's main window, as the marker panel.
            muiMain* host = muiMain::instance();
            if (qoWin* main = host ? host->mainWindow() : nullptr) formantPanel->open(*main);
          } else {
            formantPanel->close();
          }
        }
      }
      showValues();
      return true;
    case kCurrentOnly:
      if (editState) {
        editState->currentLayerOnly = editState->currentLayerOnly ? 0 : 1;
        pruneSelection();
      }
      showValues();
      return true;
    case kGridReset:
      if (hasGenerator()) {
        cursor.setGenValue(0.0);
        graph.area.transposition = 0.0;
      }
      showValues();
      return true;
    case kHighPass:
    case kLowPass: {
      if (!hasGenerator()) {
        showValues();
        return true;
      }
      const bool high = id == kHighPass;
      const bool now = high ? !isHighPass() : !isLowPass();
      if (high) setHighPass(now);
      else setLowPass(now);
      // A filter that is switched off gives its point up to nobody: the graph must not keep it
      // selected, because the refresh in changed() no longer hands it over.
      if (!now) graph.unselectMarker(high ? cursor.node1() : cursor.node2());
      changed();
      return true;
    }
    case kStartup:
      if (cursor.noise()) {
        cursor.setNoiseFlag(cursor.noiseFlag() ? 0 : 1);
        changed();
      } else {
        showValues();
      }
      return true;
    case kRandomPhase:
      if (cursor.spectrum()) {
        cursor.setSpectrumByte(cursor.spectrumByte() ? 0 : 1);
        changed();
      } else {
        showValues();
      }
      return true;
    case kNorm: {
      // A filter has no such switch, so gen is null for it and the box is just set back.
      suWaveGen* gen = cursor.spectrum() ? (suWaveGen*)cursor.spectrum() : (suWaveGen*)cursor.noise();
      if (gen) {
        gen->normalise = gen->normalise ? 0 : 1;
        changed();
      } else {
        showValues();
      }
      return true;
    }
    case kGain:
      // Code 14 only stores the slider's value and refreshes the controls. The cursor update and
      // the report of the changed tone wait for code 15.
      if (code == 14) {
        if (hasGenerator()) cursor.setGenInt(gainSlider.value());
        showValues();
      } else if (code == 15) {
        if (hasGenerator()) {
          suToneCursor::update(&cursor, true);
          notifyToneChanged();
        }
      }
      return true;
    case kDeleteMarkers:
      deleteSelection();
      return true;
    default:
      // The reverse of the cell numbering: kModeSelectCell + 2 gives mode 3. The five ids accepted
      // match the range of setEditMode.
      if (id >= kModeSelectCell && id <= kModeSelectCell + 4) {
        setEditMode(id - kModeSelectCell + 1);
        return true;
      }
      return false;
  }
}

// ---- the graph's tools

bool suGuiwToneFrameLayers::addByMode() {
  suPartialGroup* layer = currentLayer();
  if (!layer) return false;
  // The new element is placed where the graph's cursor stands, and only in marker and formant
  // mode; in the other modes nothing is added.
  const double frequency = graph.cursorFrequency();
  const double level = graph.cursorLevel();
  if (graph.editMode == suGuiwFreqGraph::kModeMarker) {
    suPartial* marker = new suPartial;
    marker->setFrequency(frequency);
    marker->setLevel(level);
    // Markers are put straight into their place in frequency order. The marker is selected only
    // after the list has accepted it.
    if (!insertByFrequency(layer->partials, marker)) return layersFail(__LINE__);
    graph.selectMarker(marker, currentIndex);
    refreshMarkerPanel();
    return changed();
  }
  if (graph.editMode == suGuiwFreqGraph::kModeFormant) {
    suBandItem* point = new suBandItem;
    point->setFrequency(frequency);
    // A point's level is held between 0 and 1, so a click that gives 1.3 stores 1.0 and one that
    // gives -0.2 stores 0.
    point->level = std::min(1.0, std::max(0.0, level));
    if (!layer->bands.append(point)) return layersFail(__LINE__);
    // append does not look at the frequency, so the envelope is sorted before the cursor is told
    // that its layers changed.
    layer->bands.sort();
    suToneCursor::layersChanged(&cursor);
    graph.selectFormantPoint(point, &layer->bands, currentIndex);
    return changed();
  }
  return false;
}

bool suGuiwToneFrameLayers::canCopy() { return graph.selectionCount() > 0; }

bool suGuiwToneFrameLayers::canPaste() const {
  return workstation && workstation->clipboard.hasToneMarks();
}

bool suGuiwToneFrameLayers::canFit() const {
  suPartialGroup* layer = currentLayer();
  // Fitting reads levels from the envelope and writes them to the markers, so both must have at
  // least one entry.
  return layer && layer->bands.count() > 0 && layer->partials.count() > 0;
}

bool suGuiwToneFrameLayers::openMarkerMenu() {
  // The menu is built anew each time, so its grey entries match the selection and clipboard of the
  // moment. The chosen id arrives in onNotify like that of a button.
  markerMenu.createPopup(false);
  markerMenu.addPlainItem(kCut, "マーカの切り取り");
  markerMenu.addPlainItem(kCopy, "マーカのコピー");
  markerMenu.addPlainItem(kPaste, "マーカの貼り付け");
  markerMenu.appendSeparator();
  markerMenu.addPlainItem(kFit, "フォルマントにフィット");
  markerMenu.addPlainItem(kCapture, "レベルキャプチャ");
  markerMenu.appendSeparator();
  markerMenu.addPlainItem(kMenuCancel, "キャンセル");
  // Cutting the frame's own HPF or LPF point would delete it: cut is
  // offered only where the delete button is.
  if (!canCopy() || graph.currentIsFilterPoint()) markerMenu.setGrayed(kCut, 1);
  // A filter's point may still be copied, since copying clones it and leaves the original in
  // place.
  if (!canCopy()) markerMenu.setGrayed(kCopy, 1);
  if (!canPaste()) markerMenu.setGrayed(kPaste, 1);
  if (!canFit()) markerMenu.setGrayed(kFit, 1);
  HWND__* owner = ownerWindow();
  if (!owner) return layersFail(__LINE__);
  return markerMenu.showAtCursor(owner);
}

bool suGuiwToneFrameLayers::copyMarkers() {
  // With nothing selected the function leaves before clearing, so the earlier contents of the
  // clipboard survive.
  if (!workstation || graph.selection.empty()) return false;
  suClipboard& clip = workstation->clipboard;
  clip.clearToneMarks();
  for (const suGuiwMarkerGraph::Pick& p : graph.selection) {
    if (p.marker) {
      // The clipboard gets clones, so it does not depend on the originals. That is what lets
      // cutMarkers copy first and delete afterwards.
      if (suPartial* copy = p.marker->clone()) clip.toneMarkers.emplace_back(copy);
    } else if (p.point) {
      if (suBandItem* copy = p.point->clone()) clip.tonePoints.emplace_back(copy);
    }
  }
  return true;
}

bool suGuiwToneFrameLayers::cutMarkers() {
  if (graph.currentIsFilterPoint()) return false;
  // Nothing is deleted unless the copy has been made; otherwise a cut without a workstation would
  // lose the markers.
  if (!copyMarkers()) return false;
  return deleteSelection();
}

bool suGuiwToneFrameLayers::pasteMarkers() {
  suPartialGroup* layer = currentLayer();
  if (!workstation || !layer) return false;
  suClipboard& clip = workstation->clipboard;
  // Gathers the pasted elements so that they can be selected together once all of them are in the
  // layer.
  std::vector<suGuiwMarkerGraph::Pick> joined;
  for (const auto& kept : clip.toneMarkers) {
    // Cloning again at each paste leaves the clipboard as it was, so the same contents can be
    // pasted repeatedly. Everything goes into the current layer, whichever layer it came from.
    suPartial* marker = kept->clone();
    if (!marker) return layersFail(__LINE__);
    if (!insertByFrequency(layer->partials, marker)) return layersFail(__LINE__);
    joined.push_back({marker, nullptr, nullptr, currentIndex});
  }
  for (const auto& kept : clip.tonePoints) {
    suBandItem* point = kept->clone();
    if (!point) return layersFail(__LINE__);
    if (!layer->bands.append(point)) return layersFail(__LINE__);
    joined.push_back({nullptr, point, &layer->bands, currentIndex});
  }
  layer->bands.sort();
  for (const suGuiwMarkerGraph::Pick& p : joined) {
    // The pasted elements join the existing selection and do not replace it. Markers are also
    // entered in markerSelection, which has to stay in step with the general list.
    graph.selection.push_back(p);
    if (p.marker) graph.markerSelection.addNode(p.marker);
  }
  graph.applyEdit();
  suToneCursor::layersChanged(&cursor);
  return changed();
}

bool suGuiwToneFrameLayers::deleteSelection() {
  if (graph.selection.empty()) return false;
  // A copy is needed because the reset below empties the graph's own list, which would leave
  // nothing to walk through.
  const std::vector<suGuiwMarkerGraph::Pick> records = graph.selection;
  // Every holder lets go before anything is deleted.
  graph.resetSelection();
  for (const suGuiwMarkerGraph::Pick& p : records) {
    if (p.marker && markerPanel) markerPanel->releaseMarker(p.marker);
    if (p.marker) graph.unselectMarker(p.marker);
    if (p.point) graph.unselectFormantPoint(p.point);
  }
  for (const suGuiwMarkerGraph::Pick& p : records) {
    // The HPF and LPF points (no layer) are the frame's own: never deleted.
    suPartialGroup* layer = cursor.layerAt(p.layer);
    if (!layer) continue;
    // The layer is the one recorded in the pick, so a selection across several layers is deleted
    // correctly even though only one of them is current.
    if (p.marker) layer->partials.deleteEntry(p.marker);
    if (p.point) layer->bands.remove(p.point);
  }
  graph.applyEdit();
  refreshMarkerPanel();
  showValues();
  suToneCursor::layersChanged(&cursor);
  return changed();
}

bool suGuiwToneFrameLayers::fitToFormants() {
  suPartialGroup* layer = currentLayer();
  if (!layer || layer->partials.count() == 0) return false;
  // Each marker takes the envelope's value at its own frequency, in
  // whatever order the markers stand.
  for (int i = 0; i < layer->partials.count(); ++i) {
    suPartial* marker = layer->partials.at(i);
    // Only the level is replaced; the frequency stays, so the order of the list is not disturbed.
    marker->setLevel(layer->bands.levelAt(marker->frequency()));
  }
  return changed();
}

bool suGuiwToneFrameLayers::captureLevels() {
  suToneTrack* track = editState ? editState->currentTrack : nullptr;
  suPartialGroup* layer = currentLayer();
  if (!track || !layer) return false;
  // The track's cursor analysis is what the user sees of it.
  const waveSpectrumView* view = track->analysis.engines[kTrackAnalysisEngine].current.load();
  // The view was loaded once, and the levels, the bin count and the lookups below all come from
  // that one pointer, so they belong together even if the track moves on to another view.
  const double* bins = view ? view->levelsPtr() : nullptr;
  if (!bins || view->count < 1) return false;
  const int lastBin = view->count - 1;
  // The grid value is in semitones, so 12 gives a ratio of 2 and -12 gives 0.5. Markers store
  // unshifted frequencies and have to be scaled before they are looked up in the track's spectrum.
  const double ratio = std::pow(2.0, cursor.genValue() / 12.0);
  // The search window is one shifted base frequency wide and centred on the marker. With a base of
  // 100 Hz and a grid of 12, a marker at 300 Hz is searched at 600 Hz, from 500 to 700.
  const double width = (soundLayer ? soundLayer->baseFrequency : cursor.baseFrequency()) * ratio;
  const double r = editState->levelCurve;
  for (int i = 0; i < layer->partials.count(); ++i) {
    suPartial* marker = layer->partials.at(i);
    const double f = marker->frequency() * ratio;
    // A marker that lands above the limit is silenced, and the loop goes on to the next one.
    if (f > kCaptureLimitHz) {
      marker->setLevel(0.0);
      continue;
    }
    const double low = f - width / 2.0;
    const double high = std::min(f + width / 2.0, kCaptureLimitHz);
    const double* lowBin = view->levelPtrAt(low);
    const double* highBin = view->levelPtrAt(high);
    // Where a window edge falls on no bin, the first or last bin of the spectrum is used. Both
    // ends count: bins 40 to 47 give n = 8.
    const int first = lowBin ? (int)(lowBin - bins) : 0;
    const int last = highBin ? (int)(highBin - bins) : lastBin;
    const int n = last - first + 1;
    if (n <= 0) break;
    double m = 0.0;
    // Takes the highest bin after weighting by half a sine wave, so that a strong neighbour at the
    // window's edge does not win over the marker's own peak. For n = 4 the weights are 0, 0.71, 1
    // and 0.71.
    for (int k = 0; k < n; ++k) m = std::max(m, std::sin(k * kPi / n) * bins[first + k]);
    // The peak is not stored as it stands but goes through the edit state's level curve.
    marker->setLevelForCurve(m, r, 1.0);
  }
  return changed();
}

bool suGuiwToneFrameLayers::changePitch() {
  suPartialGroupList* list = cursor.layerList();
  if (!list) return false;
  // The marker picked last serves as the fundamental before the change; without one the user is
  // told to select it and false is returned.
  suPartial* picked = graph.currentMarker;
  if (!picked) return showInfo("変更前の基本周波数をﾏｰｶ選択してください。") && false;
  const double old = picked->frequency();
  // Written as a negated comparison so that NaN is refused along with zero and negative
  // frequencies.
  if (!(old > 0.0)) return false;
  const double base = soundLayer ? soundLayer->baseFrequency : cursor.baseFrequency();
  // The whole list is scaled, so all layers of the generator keep their relation to each other,
  // not just the current one.
  if (!list->scaleFrequencies(base, old)) return layersFail(__LINE__);
  return changed();
}

// ---- boxes

HWND__* suGuiwToneFrameLayers::ownerWindow() const {
  // The window of the last press comes first, then the editor's. Before any press and without an
  // editor the result is null, so callers have to cope with that.
  if (m_window && m_window->hwnd) return m_window->hwnd;
  if (layerPanel && layerPanel->editor) return layerPanel->editor->hwnd;
  return nullptr;
}

bool suGuiwToneFrameLayers::showInfo(const char* text) {
  // The program's own message box is used when it exists, and the plain one serves as a fallback.
  if (qoMessageBox* box = qoMessageBox::instance()) return box->info(ownerWindow(), text);
  qoMessageBoxShow(ownerWindow(), text, "", MB_OK | MB_ICONINFORMATION);
  return true;
}

bool suGuiwToneFrameLayers::askYes(const qoStr& text) {
  if (qoMessageBox* box = qoMessageBox::instance()) return box->ask(ownerWindow(), text);
  // Only an explicit yes counts; any other result is a no, so deleteLayer leaves the layer alone.
  return qoMessageBoxShow(ownerWindow(), text.text(), "", MB_YESNO | MB_ICONQUESTION) == IDYES;
}
