#include "suGuiwToneLayers.h"

#include <cmath>
#include <new>

#include "muiMain.h"
#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoDraw.h"
#include "qoMessageBox.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "qocGuiSkin.h"
#include "suBakeProgress.h"
#include "suGuiwControl.h"
#include "suGuiwEdTone.h"
#include "suGuiwToneFormant.h"
#include "suGuiwToneHarmonics.h"
#include "suMainKeyNode.h"
#include "suNoteRecord.h"
#include "suPartialGen.h"
#include "suPcmTone.h"
#include "suSoundJob.h"
#include "suTemperament.h"
#include "suToneGroup.h"
#include "suTonePlayer.h"
#include "suWs.h"

namespace {

const char* const kLayersTag = "suGuiwToneLayers";

// Signed two-digit text: "+00", "+12", "-12".
qoStr layerSignedText(int n) { return n >= 0 ? strFormat("+%02d", n) : strFormat("%03d", n); }

// At most 8 bytes, never ending on the lead byte of a double-byte letter.
qoStr cutName(const qoStr& name) {
  const char* s = name.text() ? name.text() : "";
  int end = 0;
  while (s[end]) {
    const int step = isLeadByte(s[end]) && s[end + 1] ? 2 : 1;
    if (end + step > 8) break;
    end += step;
  }
  return qoStr(s).left(end);
}

int rowOf(const qoWinDropList& list, int row) {
  if (row < 0 || row >= list.choices.count()) return -1;
  return list.choices.valueAt(row).toInt();
}

}  // namespace

bool suGuiwToneLayers::Target::setBusy(bool flag) {
  busy = flag;
  return true;
}

bool suGuiwToneLayers::Work::createSound(qoWinStatus*) {
  if (!tone) return false;
  suBakeProgress progress;
  return tone->bakeIfNeeded(&progress);
}

suGuiwToneLayers::suGuiwToneLayers()
    : editor(nullptr),
      ws(nullptr),
      waves(nullptr),
      effects(nullptr),
      sound(nullptr),
      tone(nullptr),
      layer(nullptr),
      key(69),
      harmonics(nullptr),
      formant(nullptr) {
  qoColorSet* skin = nullptr;
  if (qocGuiSkin* s = qocGuiSkin::instance()) skin = &s->darkStyle;
  struct Caption {
    qoCtrlType1* label;
    const char* text;
  };
  const Caption labels[] = {{&layerLabel, "ﾚｲﾔ"},         {&enabledLabel, "有効"},  {&pitchLabel, "音程を使用"},
                            {&transposeLabel, "移調"},    {&centsLabel, "ｾﾝﾄ(±)"}, {&interpolateLabel, "補完"},
                            {&delayLabel, "遅延(s)"},     {&groupLabel, "ｸﾞﾙｰﾌﾟ"}, {&gridLabel, "ｸﾞﾘｯﾄﾞ(Hz)"}};
  for (const Caption& c : labels) c.label->attachText(skin, c.text, 1);
  struct Button {
    qoCtrlType3* button;
    const char* text;
    int id;
  };
  const Button buttons[] = {{&renameButton, "名変", kRenameId},        {&addButton, "追加", kAddId},
                            {&duplicateButton, "複製", kDuplicateId},  {&deleteButton, "削除", kDeleteId},
                            {&copyButton, "ｺﾋﾟｰ", kCopyId},            {&pasteButton, "貼付", kPasteId},
                            {&groupsButton, "ﾘｽﾄ", kGroupsId},         {&applyButton, "ｻｳﾝﾄﾞ反映", kApplyId},
                            {&playButton, "再生", kPlayId},            {&trackPlayButton, "ﾄﾗｯｸ再生", kTrackPlayId},
                            {&settingsButton, "設定", kSettingsId},    {&pitchChangeButton, "音程変更", kPitchChangeId}};
  for (const Button& b : buttons) {
    b.button->attachWithText(skin, b.text);
    b.button->setId(b.id);
  }
  playButton.setNotifyPress(true);
  trackPlayButton.setNotifyPress(true);
  struct Field {
    qoCtrl* field;
    int id;
  };
  const Field fields[] = {{&layerField, kLayerListId},     {&groupField, kGroupListId}, {&keyField, kKeyListId},
                          {&transposeField, kTransposeId}, {&centsField, kCentsId},     {&delayField, kDelayId},
                          {&gridField, kGridId}};
  for (const Field& f : fields) {
    f.field->setOwner(skin);
    f.field->setId(f.id);
  }
  struct Check {
    qoCtrlType26* check;
    int id;
  };
  const Check checks[] = {{&enabledCheck, kEnabledId}, {&pitchCheck, kPitchId}, {&interpolateCheck, kInterpolateId}};
  for (const Check& c : checks) {
    c.check->setOwner(skin);
    c.check->setRange(0, 1);
    c.check->setId(c.id);
  }
  forEachNoteName(keyList.choices);
  if (skin) {
    qoWinDropList* lists[] = {&layerList, &groupList, &keyList};
    for (qoWinDropList* list : lists) skin->applyMarkImage(list);
  }
  // The pages and windows report their edits here.
  groups.setNotifyTarget(this);
  playSettings.setNotifyTarget(this);
}

suGuiwToneLayers::~suGuiwToneLayers() {
  // The editor's panels may have gone before the pane (members of the same
  // window, destroyed first): they are not reached from here.
  harmonics = nullptr;
  formant = nullptr;
  // No voice may outlive the pane that forgets it, nor a window its tone.
  closeDown();
}

bool suGuiwToneLayers::fail(int line) const {
  traceLog("E:%s:%d\n", kLayersTag, line);
  return false;
}

bool suGuiwToneLayers::ask(const qoStr& text) {
  HWND owner = editor ? editor->hwnd : nullptr;
  if (qoMessageBox* boxes = qoMessageBox::instance()) return boxes->ask(owner, text);
  return qoMessageBoxShow(owner, text.text(), "", MB_YESNO | MB_ICONQUESTION | MB_TOPMOST) == IDYES;
}

bool suGuiwToneLayers::setWorkstation(suWs* station) {
  ws = station;
  track.setWorkstation(station);
  groups.setWorkstation(station);
  playSettings.setWorkstation(station);
  curves.setWorkstation(station);
  return true;
}

bool suGuiwToneLayers::attachPanels(suGuiwToneHarmonics* markers, suGuiwToneFormant* envelope) {
  harmonics = markers;
  formant = envelope;
  // The layer frame panels drive both panels directly.
  return curves.setToolPanels(markers, envelope);
}

// The tone editor binds a tone with the instrument's tremolo and vibrato
// lists; in this model every layer holds its own, so the pane takes the
// waves and effect sets of the content that holds the sound instead.
bool suGuiwToneLayers::attach(suGuiwEdTone* window, suVqsInst* preview, suWaveList* waveList,
                              suFxEntryList* effectList, int note, suKeyNode* node) {
  (void)preview;
  if (!window || !node || note < 0 || note > 127) {
    traceLog("E:%s:%d\n", kLayersTag, __LINE__);
    return false;
  }
  if (sound) detach();
  editor = window;
  waves = waveList;
  effects = effectList;
  key = note;
  sound = node;
  tone = dynamic_cast<suMainKeyNode*>(node);
  setOwner(window->look);
  // The curves page styles its selector and pages with the window's set:
  // without it their tabs and button bars are measured with no font and
  // come out at sizes of no meaning.
  curves.setOwner(window->look);
  m_target.file = window->instrument;
  m_work.tone = tone;
  // The curves page takes its edit state from the pane's sound.
  curves.setNotifyTarget(this);
  if (tone) {
    tone->voiceSetup.params.rootKey = note;
    track.attachContext(window, &tone->voiceSetup, ws);
    groups.attach(tone);
    playSettings.bind(tone);
    // Every layer renders again for the first rebuild of this editor.
    tone->activateTones();
  }
  return selectLayer(0);
}

bool suGuiwToneLayers::detach() {
  stopListening();
  // A rebuild this pane asked for would reach the pane's target and work
  // and the editor window after they went: the job forgets them. Also when
  // the work was handed over and waits in this thread's queue: the job then
  // runs no work and finishes nothing.
  if (ws && ws->soundJob.target == &m_target) {
    // Stage 3 with no work out: the tone was baked, only the release is
    // left. Otherwise the rebuild never runs, so the sound is stale again.
    const bool baked = ws->soundJob.stage.load() == 3 && !ws->soundJob.working();
    ws->soundJob.clear();
    if (!baked && tone) tone->voiceSetup.setSoundState(1);
  }
  m_target.busy = false;
  track.stopPreview();
  groups.attach(nullptr);
  playSettings.bind(nullptr);
  if (groups.hwnd) groups.destroyWindow();
  if (playSettings.hwnd) playSettings.destroyWindow();
  releaseHolders();
  curves.attachLayer(-1, 0, 0, key, nullptr);
  layer = nullptr;
  waves = nullptr;
  effects = nullptr;
  sound = nullptr;
  tone = nullptr;
  m_work.tone = nullptr;
  return true;
}

bool suGuiwToneLayers::refresh() {
  if (!sound || !editor) return false;
  showValues();
  return editor->requestRedraw();
}

// ---- current layer

suPcmTone* suGuiwToneLayers::layerAt(int index) const { return tone ? tone->tones.at(index) : nullptr; }

bool suGuiwToneLayers::kindOneCurrent() const { return layer && layer->kind == suTone::kPcm; }

bool suGuiwToneLayers::selectLayer(int index) {
  layer = layerAt(index);
  if (kindOneCurrent()) {
    curves.attachLayer(index, 0, 0, key, layer);
  } else if (!layer) {
    curves.attachLayer(-1, 0, 0, key, nullptr);
  }
  // A kind-2 layer leaves the curves page's attachment as it was: it is
  // hidden while such a layer is current.
  followLayer(false);
  updateEnabled();
  return layout();
}

bool suGuiwToneLayers::selectLayerObject(suTone* object) {
  const int index = tone && object ? tone->tones.indexOf(static_cast<suPcmTone*>(object)) : -1;
  return selectLayer(index);
}

int suGuiwToneLayers::currentIndex() const {
  if (!tone || !layer) return -1;
  return tone->tones.indexOf(layer);
}

bool suGuiwToneLayers::followLayer(bool refreshNow) {
  // The grid frequency is what the layer is heard and analysed at; the
  // edit state keeps no listening frequency of its own in this model.
  if (refreshNow) toneChanged();
  return showValues();
}

bool suGuiwToneLayers::soundRebuilt() {
  if (tone) tone->voiceSetup.setSoundState(0);
  updateEnabled();
  return track.attachTrack();
}

int suGuiwToneLayers::keyNearest(double hz) const {
  if (ws) {
    if (suTemperament* t = ws->temperamentFor(0)) return t->nearestNote(hz);
  }
  suTemperament equal;
  equal.recompute();
  return equal.nearestNote(hz);
}

double suGuiwToneLayers::keyFrequency(int note) const {
  if (ws) {
    if (suTemperament* t = ws->temperamentFor(0)) return t->noteFrequency(note);
  }
  suTemperament equal;
  equal.recompute();
  return equal.noteFrequency(note);
}

// ---- what the pages and floating panels report

bool suGuiwToneLayers::toneChanged() {
  if (tone) tone->voiceSetup.setSoundState(1);
  if (editor) editor->markChanged(true);
  return showValues();
}

bool suGuiwToneLayers::showValues() {
  if (tone) track.showValues();
  if (layer) {
    gridField.setText(strFormat("%.02lf", layer->baseFrequencyOf()));
    keyField.setText(noteNumberText(keyNearest(layer->baseFrequencyOf())));
    layerField.setText(cutName(layer->name));
    enabledCheck.setValue(layer->enabled ? 1 : 0);
    pitchCheck.setValue(layer->fixedPitch ? 0 : 1);
    interpolateCheck.setValue(layer->complement ? 1 : 0);
    transposeField.setText(layerSignedText(layer->transpose));
    centsField.setText(layerSignedText(static_cast<int>(std::trunc(layer->fineTune * 100.0))));
    delayField.setText(strFormat("%.03lf", layer->startDelay));
    groupField.setText(layer->toneGroup ? layer->toneGroup->name : qoStr("OFF"));
  } else {
    qoCtrl* texts[] = {&gridField, &keyField, &layerField, &transposeField, &centsField, &delayField, &groupField};
    for (qoCtrl* c : texts) c->setText("");
    qoCtrlType26* checks[] = {&enabledCheck, &pitchCheck, &interpolateCheck};
    for (qoCtrlType26* c : checks) c->setValue(0);
  }
  return updateEnabled();
}

bool suGuiwToneLayers::refreshLists() {
  // The marker and formant panels name the layer's vibratos and tremolos.
  if (harmonics) {
    harmonics->showValues();
    if (harmonics->hwnd) harmonics->redrawIfVisible();
  }
  if (formant) {
    formant->showValues();
    if (formant->hwnd) formant->redrawIfVisible();
  }
  return true;
}

suTone* suGuiwToneLayers::currentLayer() { return layer; }

bool suGuiwToneLayers::updateEnabled() {
  const bool none = !layer;
  qoCtrl* layerOnly[] = {&renameButton, &duplicateButton, &deleteButton, &copyButton};
  for (qoCtrl* c : layerOnly) c->disabled = none;
  pasteButton.disabled = none || !ws || !ws->clipboard.layer();
  applyButton.disabled = none || m_target.busy;
  // The bake frees the sound a listening voice plays: none starts until
  // the job that bakes it has finished.
  playButton.disabled = !tone || tone->voiceSetup.soundState() == 1 || rebuildPending();
  addButton.disabled = false;
  return true;
}

// ---- layout and drawing

bool suGuiwToneLayers::rebuildPending() const {
  if (!ws || ws->soundJob.target != &m_target) return false;
  return ws->soundJob.stage.load() != 0 || ws->soundJob.working();
}

bool suGuiwToneLayers::gridRowShown() const { return kindOneCurrent() && curves.usesGrid(); }

bool suGuiwToneLayers::pitchChangeShown() const { return kindOneCurrent() && curves.usesPitchChange(); }

bool suGuiwToneLayers::onLayout() { return layout(); }

bool suGuiwToneLayers::layout() {
  qoColorSet* style = owner;
  const int s = style ? style->layout.cellGap : 4;
  const int r = style && style->layout.rowHeight > 0 ? style->layout.rowHeight : 20;
  const int x0 = rect.x + s;
  const int y0 = rect.y + s;
  const int w = rect.width - 2 * s;
  const int bottom = rect.y + rect.height - s;
  int x = x0;
  int y = track.layoutFirstRow(x0, y0 + s);
  auto put = [&](qoCtrl& c, int width) {
    c.setBounds(x, y, width, r);
    x += width;
  };
  put(layerLabel, 35);
  put(layerField, 80);
  qoCtrlType3* rowButtons[] = {&renameButton, &addButton, &duplicateButton, &deleteButton, &copyButton, &pasteButton};
  for (qoCtrlType3* b : rowButtons) {
    x += s;
    put(*b, 50);
  }
  x += s;
  put(enabledLabel, 32);
  put(enabledCheck, 24);
  x += s;
  put(pitchLabel, 70);
  put(pitchCheck, 24);
  x += s;
  put(transposeLabel, 35);
  put(transposeField, 40);
  x += s;
  put(centsLabel, 50);
  put(centsField, 35);
  x += s;
  put(interpolateLabel, 35);
  put(interpolateCheck, 24);
  x += s;
  put(delayLabel, 50);
  put(delayField, 50);
  // The track page's analyser and range groups share the row under row 1.
  y += r + s;
  const int rangeX = track.layoutAnalyserGroup(x0, y);
  track.layoutRangeGroup(rangeX, y);
  y += r + s;
  x = x0;
  put(groupLabel, 40);
  put(groupField, 80);
  x += s;
  put(groupsButton, 40);
  y += r + s;
  const int curvesTop = track.layoutStrip(x0, y, w) + s;
  // The kind-1 row and the curves page: hidden (empty) for another layer.
  qoCtrl* kindOne[] = {&applyButton,  &playButton, &trackPlayButton, &settingsButton,
                       &gridLabel,    &gridField,  &keyField,        &pitchChangeButton};
  for (qoCtrl* c : kindOne) c->setBounds(0, 0, 0, 0);
  curves.setBounds(0, 0, 0, 0);
  if (kindOneCurrent()) {
    curves.setBounds(x0, curvesTop, w, bottom > curvesTop ? bottom - curvesTop : 0);
    curves.onLayout();
    int bx = 0, by = 0, bw = 0, bh = 0;
    // The page reports the free part of its selector row. Without one, or
    // with one outside the page, the row goes to the page's top right
    // corner, clear of the selector's tabs.
    const qoRect& area = curves.rect;
    if (!curves.buttonStrip(bx, by, bw, bh) || bx < area.x || bx >= area.x + area.width || by < area.y ||
        by >= area.y + area.height) {
      int row = 80 + 50 + 75 + 50 + 4 * s;
      if (gridRowShown()) row += 60 + 70 + 80 + 2 * s;
      if (pitchChangeShown()) row += 80 + s;
      bx = area.x + area.width - row > area.x ? area.x + area.width - row : area.x;
      by = area.y;
    }
    x = bx + s;
    y = by + 1;
    put(applyButton, 80);
    x += s;
    put(playButton, 50);
    x += s;
    put(trackPlayButton, 75);
    x += s;
    put(settingsButton, 50);
    if (gridRowShown()) {
      x += s;
      put(gridLabel, 60);
      put(gridField, 70);
      x += s;
      put(keyField, 80);
    }
    if (pitchChangeShown()) {
      x += s;
      put(pitchChangeButton, 80);
    }
  }
  m_laidOut = true;
  return true;
}

bool suGuiwToneLayers::draw(qoDraw& target) {
  if (!owner || rect.width <= 0 || rect.height <= 0) return false;
  target.fillBox(rect.x, rect.y, rect.width, rect.height, owner->colour(qoColorSet::kSoundPanelShade), 0);
  qoCtrl* rows[] = {&layerLabel,  &layerField,     &renameButton,   &addButton,        &duplicateButton,
                    &deleteButton, &copyButton,    &pasteButton,    &enabledLabel,     &enabledCheck,
                    &pitchLabel,  &pitchCheck,     &transposeLabel, &transposeField,   &centsLabel,
                    &centsField,  &interpolateLabel, &interpolateCheck, &delayLabel,   &delayField,
                    &groupLabel,  &groupField,     &groupsButton};
  for (qoCtrl* c : rows) c->draw(&target, 0, 0);
  track.draw(&target, 0, 0);
  if (!kindOneCurrent()) return true;
  if (gridRowShown()) {
    gridLabel.draw(&target, 0, 0);
    gridField.draw(&target, 0, 0);
    keyField.draw(&target, 0, 0);
  }
  curves.draw(&target, 0, 0);
  if (pitchChangeShown()) pitchChangeButton.draw(&target, 0, 0);
  qoCtrl* last[] = {&settingsButton, &applyButton, &playButton, &trackPlayButton};
  for (qoCtrl* c : last) c->draw(&target, 0, 0);
  return true;
}

// ---- events

qoCtrl* suGuiwToneLayers::hitControl(int x, int y) {
  qoCtrl* controls[] = {&layerField,      &renameButton, &addButton,    &duplicateButton, &deleteButton,
                        &copyButton,      &pasteButton,  &enabledCheck, &pitchCheck,      &transposeField,
                        &centsField,      &interpolateCheck, &delayField, &groupField,    &groupsButton};
  for (qoCtrl* c : controls)
    if (c->hitTest(x, y)) return c;
  if (!kindOneCurrent()) return nullptr;
  qoCtrl* kindOne[] = {&applyButton, &playButton, &trackPlayButton, &settingsButton};
  for (qoCtrl* c : kindOne)
    if (c->hitTest(x, y)) return c;
  if (gridRowShown()) {
    if (gridField.hitTest(x, y)) return &gridField;
    if (keyField.hitTest(x, y)) return &keyField;
  }
  if (pitchChangeShown() && pitchChangeButton.hitTest(x, y)) return &pitchChangeButton;
  return nullptr;
}

bool suGuiwToneLayers::pointerDown(qoCtrlEvent* event) {
  if (!event || !sound || !rect.contains(event->x, event->y)) return false;
  if (track.onMouseDown(event) != 0) return true;
  qoCtrl* c = hitControl(event->x, event->y);
  if (!c) {
    if (kindOneCurrent()) curves.onMouseDown(event);
    return true;
  }
  if (c->disabled) return true;
  qoWin* window = editor;
  if (c == &layerField) return openLayerChooser() || true;
  if (c == &groupField) return openGroupChooser() || true;
  if (c == &keyField) return openKeyChooser() || true;
  if (c == &transposeField || c == &centsField || c == &delayField || c == &gridField) {
    if (!layer || !window) return true;
    return editElementWithId(window, c->id(), c, c->text()) || true;
  }
  if (c == &playButton || c == &trackPlayButton) {
    // Held: the release (or a lost capture) ends what the press started.
    m_pressed = c;
    event->captureMouse();
    return command(window, MAKEWPARAM(c->id(), 0), suGuiwControl::kPressed) || true;
  }
  // "音程変更" is the curves page's command.
  if (c == &pitchChangeButton) return command(window, MAKEWPARAM(c->id(), 0), 1) || true;
  // Buttons and check boxes act at their press.
  return command(window, MAKEWPARAM(c->id(), 0), 1) || true;
}

bool suGuiwToneLayers::pointerMove(qoCtrlEvent* event) {
  if (!event || !sound) return false;
  if (m_pressed) return true;
  if (track.onMouseMove(event) != 0) return true;
  return kindOneCurrent() && curves.onMouseMove(event) != 0;
}

bool suGuiwToneLayers::pointerUp(qoCtrlEvent* event) {
  if (!event || !sound) return false;
  if (qoCtrl* pressed = m_pressed) {
    m_pressed = nullptr;
    event->releaseMouse();
    return command(editor, MAKEWPARAM(pressed->id(), 0), suGuiwControl::kReleased) || true;
  }
  if (track.onMouseUp(event) != 0) return true;
  return kindOneCurrent() && curves.onMouseUp(event) != 0;
}

bool suGuiwToneLayers::command(qoWin* window, WPARAM wParam, LPARAM lParam) {
  if (!sound) return false;
  // The job's start and end of this pane's rebuild: "再生" follows.
  if (wParam == suSoundJob::commandWorkStarted ||
      (wParam == suSoundJob::commandFinished && lParam == reinterpret_cast<LPARAM>(&m_work))) {
    updateEnabled();
    if (editor) editor->requestRedraw();
    return true;
  }
  if (track.command(window, wParam, lParam)) return true;
  const int id = LOWORD(wParam);
  const int code = static_cast<int>(lParam);
  if (HIWORD(wParam) == qoDropListChosen) {
    switch (id) {
      case kLayerListId: return chooseLayer(code) || true;
      case kGroupListId: return chooseGroup(code) || true;
      case kKeyListId: return chooseKey(code) || true;
      default: break;
    }
    return kindOneCurrent() && curves.onCommand(0, static_cast<unsigned>(wParam), code);
  }
  if (id == kPlayId) {
    if (code == suGuiwControl::kPressed) return startListening() || true;
    if (code == suGuiwControl::kReleased) return stopListening() || true;
    return true;
  }
  if (id == kTrackPlayId) {
    if (code == suGuiwControl::kPressed) return track.startPreview() || true;
    if (code == suGuiwControl::kReleased) return track.stopPreview() || true;
    return true;
  }
  // A press-and-release report of another button is no action.
  if (code == suGuiwControl::kPressed || code == suGuiwControl::kReleased) {
    if (id >= kKeyListId && id <= kPitchChangeId && id != kPitchChangeId) return true;
  }
  switch (id) {
    case kRenameId:
      if (!layer || !editor) return true;
      return editElementWithId(editor, kRenameEditId, &layerField, layer->name) || true;
    case kAddId: return addLayer(currentIndex()) || true;
    case kDuplicateId: return duplicateLayer(currentIndex()) || true;
    case kDeleteId: return deleteLayer(currentIndex()) || true;
    case kCopyId: return copyLayer(currentIndex()) || true;
    case kPasteId: return pasteLayer(currentIndex()) || true;
    case kGroupsId: return openGroupEditor() || true;
    case kSettingsId: return openPlaySettings() || true;
    case kApplyId: return applyToSound() || true;
    case kInterpolateId:
      if (!layer) return true;
      layer->complement = layer->complement ? 0 : 1;
      // The sustaining generator renders its complement again.
      layer->touchLoopGenerator();
      return toneChanged() || true;
    case kEnabledId:
      if (!layer) return true;
      layer->enabled = layer->enabled ? 0 : 1;
      return toneChanged() || true;
    case kPitchId:
      if (!layer) return true;
      layer->fixedPitch = layer->fixedPitch ? 0 : 1;
      return toneChanged() || true;
    default: break;
  }
  return kindOneCurrent() && curves.onCommand(0, static_cast<unsigned>(wParam), code);
}

bool suGuiwToneLayers::keyDown(unsigned char virtualKey) {
  if (!sound) return false;
  if (track.onKeyDown(virtualKey)) return true;
  return kindOneCurrent() && curves.onKeyDown(virtualKey);
}

bool suGuiwToneLayers::editedText(qoWin* window, int id, const qoStr& text) {
  if (!sound) return false;
  if (track.editedText(window, id, text)) return true;
  const int ids[] = {kGridId, kRenameEditId, kTransposeId, kCentsId, kDelayId};
  bool mine = false;
  for (int i : ids) mine = mine || i == id;
  if (!mine) return kindOneCurrent() && curves.onCommandText(0, id, text) != 0;
  // A result without a layer is dropped.
  if (!layer) return true;
  switch (id) {
    case kGridId:
      curves.setGrid(0.0, 0.0);
      layer->setBaseFrequency(text.length() > 0 ? text.toDouble() : keyFrequency(key));
      followLayer(true);
      break;
    case kRenameEditId:
      layer->name = text;
      if (editor) editor->markChanged(true);
      showValues();
      break;
    case kTransposeId:
      layer->setTranspose(text.toInt());
      toneChanged();
      break;
    case kCentsId:
      layer->setFineTune(text.toDouble() / 100.0);
      toneChanged();
      break;
    case kDelayId:
      layer->setStartDelay(text.toDouble());
      toneChanged();
      break;
    default: break;
  }
  if (editor) editor->requestRedraw();
  return true;
}

bool suGuiwToneLayers::captureChanged(HWND page, HWND gainer) {
  if (!m_pressed || gainer == page) return false;
  qoCtrl* pressed = m_pressed;
  m_pressed = nullptr;
  if (pressed == &playButton) return stopListening() || true;
  return track.stopPreview() || true;
}

bool suGuiwToneLayers::forwardCaptureChanged(HWND page, HWND gainer) {
  const bool mine = captureChanged(page, gainer);
  // The curves page's held test tones stop too.
  const bool theirs = curves.captureChanged(page, gainer);
  return mine || theirs;
}

bool suGuiwToneLayers::closeDown() {
  m_pressed = nullptr;
  // The windows the pane opened go with it; then the sound.
  return detach();
}

// ---- list operations

bool suGuiwToneLayers::releaseHolders() {
  // Whatever shows a frame, marker, envelope or list of a layer lets go of
  // it before the layer is freed or overwritten.
  curves.detachAll();
  // The page forgets the layer itself too: a kind-2 layer chosen next
  // leaves its attachment as it was, which must not be a freed layer.
  curves.attachLayer(-1, 0, 0, key, nullptr);
  if (tone) tone->voiceSetup.clearPicks();
  if (harmonics) {
    harmonics->reset();
    harmonics->attach(nullptr, nullptr, nullptr);
  }
  if (formant) formant->attach(nullptr, nullptr, nullptr, nullptr);
  return true;
}

bool suGuiwToneLayers::addLayer(int position) {
  if (!tone) return fail(__LINE__);
  const int at = layerAt(position) ? position + 1 : tone->tones.count();
  // A new layer of kind 1 with one first frame, as the default sound has.
  suPcmTone* made = new (std::nothrow) suPcmTone();
  suPartialGen* frame = new (std::nothrow) suPartialGen();
  if (!made || !frame) {
    delete made;
    delete frame;
    return fail(__LINE__);
  }
  const double hz = tone->getPitch();
  made->generators.append(frame);
  frame->setBaseFrequency(hz);
  frame->propagateBaseFrequency();
  frame->addGroup();
  made->name = "new";
  made->setPitch(hz);
  made->setBaseFrequency(hz);
  if (!tone->tones.insertAt(at, made)) return fail(__LINE__);
  toneChanged();
  return selectLayerObject(made);
}

bool suGuiwToneLayers::duplicateLayer(int position) {
  suPcmTone* source = layerAt(position);
  if (!source) return false;
  suToneGroupRefs refs;
  tone->toneGroups.refs(refs);
  suTone* copy = source->clone(&refs, &refs);
  suPcmTone* made = dynamic_cast<suPcmTone*>(copy);
  if (!made) {
    delete copy;
    return fail(__LINE__);
  }
  made->kind = source->kind;
  if (!tone->tones.insertAt(position + 1, made)) return fail(__LINE__);
  toneChanged();
  return selectLayerObject(made);
}

bool suGuiwToneLayers::deleteLayer(int position) {
  if (!tone) return false;
  HWND owner = editor ? editor->hwnd : nullptr;
  if (tone->tones.count() <= 1) {
    if (qoMessageBox* boxes = qoMessageBox::instance()) {
      boxes->warning(owner, "全てのｻｳﾝﾄﾞﾚｲﾔを削除する事は出来ません。");
    } else {
      qoMessageBoxShow(owner, "全てのｻｳﾝﾄﾞﾚｲﾔを削除する事は出来ません。", "", MB_OK | MB_ICONWARNING | MB_TOPMOST);
    }
    return false;
  }
  if (!ask("ｻｳﾝﾄﾞﾚｲﾔを削除しますか？")) return false;
  if (!layerAt(position)) return false;
  releaseHolders();
  layer = nullptr;
  tone->tones.deleteAt(position);
  toneChanged();
  return selectLayer(0) || true;
}

bool suGuiwToneLayers::copyLayer(int position) {
  suPcmTone* source = layerAt(position);
  if (!source || source->kind != suTone::kPcm || !ws) return false;
  if (!ws->clipboard.setLayer(source)) return fail(__LINE__);
  // Every open tone editor enables its paste button.
  if (!ws->refreshWindows()) updateEnabled();
  updateEnabled();
  return true;
}

bool suGuiwToneLayers::pasteLayer(int position) {
  suPcmTone* target = layerAt(position);
  if (!target || target->kind != suTone::kPcm || !ws || !ws->clipboard.layer()) return false;
  const char* name = target->name.text() ? target->name.text() : "";
  if (!ask(strFormat("サウンドレイヤ「 %s 」への貼り付けを行いますか？", name))) return false;
  releaseHolders();
  const bool ok = ws->clipboard.pasteLayer(target, waves);
  // A copy from another instrument's editor links its frames to that
  // instrument's effect sets, which may go with it: only this content's
  // are kept.
  target->validateLinks(effects);
  toneChanged();
  selectLayerObject(target);
  return ok;
}

bool suGuiwToneLayers::openLayerChooser() {
  if (!tone || !editor) return false;
  layerList.choices.clear();
  for (int i = 0; i < tone->tones.count(); ++i) layerList.choices.add(tone->tones.at(i)->name, qoStr(i), 0);
  return openDropListForNumber(editor, &layerList, kLayerListId, layerField.rect, currentIndex());
}

bool suGuiwToneLayers::openGroupChooser() {
  if (!tone || !layer || !editor) return false;
  tone->toneGroups.fillChoices(groupList.choices);
  const int marked = layer->toneGroup ? tone->toneGroups.indexOf(layer->toneGroup) + 1 : 0;
  return openDropListForNumber(editor, &groupList, kGroupListId, groupField.rect, marked);
}

bool suGuiwToneLayers::openKeyChooser() {
  if (!layer || !editor || !gridRowShown()) return false;
  return openDropListForNumber(editor, &keyList, kKeyListId, keyField.rect, keyNearest(layer->baseFrequencyOf()));
}

bool suGuiwToneLayers::chooseLayer(int row) {
  const int index = rowOf(layerList, row);
  if (!layerAt(index)) return false;
  return selectLayer(index);
}

bool suGuiwToneLayers::chooseGroup(int row) {
  if (!tone || !layer) return false;
  const int code = rowOf(groupList, row);
  if (code < 0) return false;
  layer->toneGroup = code > 0 ? tone->toneGroups.at(code - 1) : nullptr;
  return toneChanged();
}

bool suGuiwToneLayers::chooseKey(int row) {
  if (!layer) return false;
  const int note = rowOf(keyList, row);
  if (note < 0 || note > 127) return false;
  curves.setGrid(0.0, 0.0);
  layer->setBaseFrequency(keyFrequency(note));
  return followLayer(true);
}

bool suGuiwToneLayers::applyToSound() {
  if (!tone || !editor || !ws || m_target.busy) return false;
  // The sound counts as up to date only once the workstation took the job:
  // a refused one (another runs) leaves it stale and "再生" disabled.
  m_target.file = editor->instrument;
  m_work.tone = tone;
  stopListening();
  if (!ws->startSoundCreation(editor, &m_target, &m_work)) {
    tone->voiceSetup.setSoundState(1);
    updateEnabled();
    return false;
  }
  tone->voiceSetup.setSoundState(0);
  updateEnabled();
  if (editor) editor->requestRedraw();
  return true;
}

bool suGuiwToneLayers::startListening() {
  if (!tone || !ws || playButton.disabled || rebuildPending()) return false;
  suTonePlayer* player = new (std::nothrow) suTonePlayer();
  if (!player) return fail(__LINE__);
  suNoteRecord note(tone->voiceSetup.params.rootKey, 1.0);
  // The set's preview gain is the square of its preview level.
  if (!player->setup(tone, ws->rateOf(1), ws->previewGain(), ws->temperamentFor(0), note)) {
    delete player;
    return fail(__LINE__);
  }
  // press deletes a player the set refuses: no voice is kept then.
  return m_voice.press(ws, player, nullptr, 0);
}

bool suGuiwToneLayers::stopListening() { return m_voice.release(); }

bool suGuiwToneLayers::openGroupEditor() {
  if (!tone) return false;
  if (groups.hwnd) return true;
  groups.attach(tone);
  if (owner) groups.look = owner;
  qoWin* parent = nullptr;
  if (muiMain* host = muiMain::instance()) parent = host->mainWindow();
  if (!parent) parent = editor;
  return parent && groups.open(*parent);
}

bool suGuiwToneLayers::openPlaySettings() {
  if (!tone) return false;
  if (playSettings.hwnd) return true;
  playSettings.bind(tone);
  qoWin* parent = nullptr;
  if (muiMain* host = muiMain::instance()) parent = host->mainWindow();
  if (!parent) parent = editor;
  return parent && playSettings.open(*parent);
}
