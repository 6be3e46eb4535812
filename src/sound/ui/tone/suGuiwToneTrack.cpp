/*
 * Runs the track page of the tone editor, which shows, plays and edits the current track of a
 * borrowed suVoiceSetup. The strip, the player, the preview voice and the filter dialog can each
 * hold on to a track: attachTrack moves them to the current one, and forgetTrack makes them let go
 * before a track is freed. Mouse presses become command ids, command dispatches them, and those of
 * the strip's menu go on to onStripMenu. An audio edit resolves its range, changes the audio and
 * ends in reattachTrack, which rebuilds the copy the player reads. attachContext has to come
 * first: until then state is null and there is no track to work on.
 */
#include "suGuiwToneTrack.h"

#include <climits>
#include <cmath>
#include <new>

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoMessageBox.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "qocGuiSkin.h"
#include "suAudioFileRef.h"
#include "suCommand.h"
#include "suGuiwControl.h"
#include "suGuiwEdTone.h"
#include "suMainKeyNode.h"
#include "suSampleVoice.h"
#include "suSoundUiUtil.h"
#include "suToneTrack.h"
#include "suVoiceSetup.h"
#include "suWs.h"
#include "suWaveEditOp.h"
#include "suWsVoiceTarget.h"
#include "waveOpContext.h"
#include "waveRenderReq.h"

namespace {

const char* const kToneTrackTag = "suGuiwToneTrack";

// Never null, and valid after the call: the controls and the page keep the pointer. The static is
// used when no skin exists.
qoColorSet* toneTrackStyle() {
  if (qocGuiSkin* skin = qocGuiSkin::instance()) return &skin->darkStyle;
  static qoColorSet plain;
  return &plain;
}

// A new analysis size between two blocks, where no feed runs; the page
// hears of it once the engines have it.
class ToneTrackBitsCommand : public suCommand {
public:
  // The set is borrowed and first used when the command runs, so it has to outlive the posted
  // command.
  ToneTrackBitsCommand(suAnalysisSet* set, int bits, HWND window)
      : suCommand(suWs::kindOwnCall, set), m_set(set), m_bits(bits), m_window(window) {}
  // The window is told where the command is freed, on the interface
  // thread: a block's drain calls no window.
  ~ToneTrackBitsCommand() override {
    // A command that is freed without having run reports nothing, since the size did not change.
    if (m_ran && m_window) notifyWindow(m_window, suGuiwToneTrack::kBitsAppliedId);
  }
  bool run(suWs*) override {
    m_ran = true;
    return m_set->setBits(m_bits);  // allocates nothing
  }

private:
  suAnalysisSet* m_set;
  int m_bits;
  HWND m_window;
  bool m_ran = false;
};

// The editor's tone as what the sound track is rendered from.
class ToneSoundSource : public suToneTrack::Source {
public:
  ToneSoundSource(suMainKeyNode* node, double rate) : m_node(node), m_rate(rate) {}
  int32_t frameCount() const override { return m_node->length(); }
  double sampleRate() const override { return m_rate; }
  bool renderInto(waveBuffer& audio, intptr_t a, intptr_t b) override {
    // frameCount is an int32_t itself, so positions inside the sound fit the narrower type.
    return m_node->renderInto(audio, static_cast<int32_t>(a), static_cast<int32_t>(b));
  }

private:
  suMainKeyNode* m_node;
  double m_rate;
};

// The rows carry their code as text in the value, and this reads it back, so callers do not depend
// on the row's place. In the range list, row 2 holds "3" and gives 3; no row, or one past the end,
// gives -1.
int keyOfRow(const qoWinDropList& list, int row) {
  if (row < 0 || row >= list.choices.count()) return -1;
  return list.choices.valueAt(row).toInt();
}

// The limits are those of the ten codes the constructor puts into intervalList; a new code there
// needs a new upper limit here.
int clampCode(int code) { return code < 1 ? 1 : (code > 10 ? 10 : code); }

}  // namespace

suGuiwToneTrack::suGuiwToneTrack()
    : style(toneTrackStyle()), workstation(nullptr), editor(nullptr), window(nullptr), state(nullptr) {
  qoColorSet* skin = style;
  setOwner(skin);
  struct Caption {
    qoCtrlType1* label;
    const char* text;
  };
  const Caption labels[] = {{&trackLabel, "ﾄﾗｯｸ"},          {&gainLabel, "波形表示ｹﾞｲﾝ"},
                            {&playLabel, "ｱﾅﾗｲｻﾞ(再生)"},  {&recordLabel, "ｱﾅﾗｲｻﾞ(録音)"},
                            {&trackAnLabel, "ｱﾅﾗｲｻﾞ"},      {&sensLabel, "感度"},
                            {&bitsLabel, "ﾋﾞｯﾄ数"},         {&rangeLabel, "範囲"},
                            {&intervalLabel, "表示区間"}};
  for (const Caption& c : labels) c.label->attachText(skin, c.text, 1);
  struct Button {
    qoCtrlType3* button;
    const char* text;
    int id;
  };
  // command switches on these ids. onMouseDown sends the press of a button there, while the rename
  // button is caught earlier and starts its edit directly.
  const Button buttons[] = {{&renameButton, "名変", kRenameId},     {&addButton, "追加", kAddId},
                            {&deleteButton, "削除", kDeleteId},     {&filterButton, "ﾌｨﾙﾀ", kFilterId},
                            {&zoomInButton, "ｽﾞｰﾑｲﾝ", kZoomInId},   {&zoomOutButton, "ｽﾞｰﾑｱｳﾄ", kZoomOutId},
                            {&wholeButton, "全体", kWholeId}};
  for (const Button& b : buttons) {
    b.button->attachWithText(skin, b.text);
    b.button->setId(b.id);
  }
  struct Field {
    qoCtrlType7* field;
    int id;
  };
  const Field fields[] = {{&trackField, kTrackListId},
                          {&bitsField, kBitsListId},
                          {&rangeField, kRangeListId},
                          {&intervalField, kIntervalListId}};
  for (const Field& f : fields) {
    f.field->setOwner(skin);
    f.field->setId(f.id);
  }
  struct Check {
    qoCtrlType26* check;
    int id;
  };
  const Check checks[] = {{&playCheck, kPlayCheckId}, {&recordCheck, kRecordCheckId}, {&trackCheck, kTrackCheckId}};
  for (const Check& c : checks) {
    c.check->setOwner(skin);
    c.check->setRange(0, 1);
    c.check->setId(c.id);
  }
  struct Slider {
    suGuiwSlider* slider;
    int id;
    bool isSigned;
  };
  // Unit values in steps of 1/10000: signed -1.0 .. 1.0, unsigned 0 .. 1.0.
  const Slider sliders[] = {{&gainSlider, kGainSliderId, true},   {&playSlider, kPlaySliderId, true},
                            {&recordSlider, kRecordSliderId, true}, {&trackSlider, kTrackSliderId, true},
                            {&sensSlider, kSensSliderId, false}};
  for (const Slider& s : sliders) {
    // takeSlider divides by 10000 again, so position 2500 is stored as 0.25.
    s.slider->setup(skin, s.isSigned ? -10000 : 0, 10000, 0);
    s.slider->setId(s.id);
  }
  // Shown at full until showValues has a state to read the sensitivity from.
  sensSlider.setValue(10000);
  strip.setOwner(skin);
  strip.setId(kStripId);
  strip.setEditable(true);
  // A secondary press takes the menu target; the page opens the menu.
  strip.pressRecordsTarget = true;
  suValueNames names;
  // The code goes into the row's value for keyOfRow, and labelForValue finds the name by it again
  // in showValues.
  for (int code = 1; code <= 8; ++code) rangeList.choices.add(names.filterPointName(code), qoStr(code), 0);
  for (int code = 1; code <= 10; ++code) intervalList.choices.add(names.timeName(code), qoStr(code), 0);
  fillAnalyserBitsCombo(bitsList.choices);
  if (skin) {
    qoWinDropList* lists[] = {&trackList, &rangeList, &intervalList, &bitsList};
    for (qoWinDropList* list : lists) skin->applyMarkImage(list);
  }
  updateEnabled();
}

suGuiwToneTrack::~suGuiwToneTrack() {
  // No voice may outlive the page that forgets it, nor read a track after.
  stopPreview();
  // Dropped instead of ended: ending a tool may write to the wave, and the track may be gone by
  // now.
  strip.removeTool();
  filterDialog.bind(nullptr, nullptr, nullptr);
}

// Always false, so a caller can log its own line and refuse in one statement.
bool suGuiwToneTrack::fail(int line) const {
  traceLog("E:%s:%d\n", kToneTrackTag, line);
  return false;
}

// The pointer is looked up in the list and not read here, which lets callers ask about a track
// that may have been deleted.
bool suGuiwToneTrack::isLive(const suToneTrack* track) const {
  return track && state && state->tracks.indexOf(track) >= 0;
}

// ---- binding

bool suGuiwToneTrack::attachContext(suGuiwEdTone* owner, suVoiceSetup* setup, suWs* ws) {
  if (!owner || !setup) return fail(__LINE__);
  editor = owner;
  window = owner;
  state = setup;
  // The workstation comes before the track: attachTrack may render the sound track, and
  // rebuildSound takes its sample rate from the workstation. A null workstation is allowed and
  // means 44100.
  setWorkstation(ws);
  return attachTrack();
}

bool suGuiwToneTrack::setWorkstation(suWs* ws) {
  // The preview stops in the set that plays it while that set is still
  // known: afterwards no stop would reach it, and it would read the
  // track's frames after the track went.
  if (ws != workstation) stopPreview();
  workstation = ws;
  player.setOutput(ws);
  strip.setWorkstation(ws);
  return true;
}

// Answers a track only if the list still holds it, so callers need no check beyond null. Ask again
// after anything that may remove a track, rather than keeping the pointer.
suToneTrack* suGuiwToneTrack::currentTrack() const {
  if (!state) return nullptr;
  suToneTrack* track = state->currentTrack;
  return isLive(track) ? track : nullptr;
}

int suGuiwToneTrack::currentIndex() const {
  suToneTrack* track = currentTrack();
  return track ? state->tracks.indexOf(track) : -1;
}

// A null track means whichever one is sounding. A preview of another track plays on, and the
// answer is then true as well.
bool suGuiwToneTrack::stopPreviewOf(const suToneTrack* track) {
  if (m_preview && (!track || m_previewTrack == track)) return stopPreview();
  return true;
}

// To be called while the track still exists, because it reads the track's members and lets go of
// them. Each holder is released only if it is on this very track, so forgetting a track in the
// background leaves the current one alone.
bool suGuiwToneTrack::forgetTrack(suToneTrack* track) {
  if (!track) return true;
  stopPreviewOf(track);
  if (player.track() == track) player.attach(nullptr);
  if (m_stripTrack == track) {
    // A pending drag edit holds the track's wave: it goes without writing.
    strip.removeTool();
    strip.setWaveStrip(nullptr);
    strip.setSelectionModel(nullptr);
    strip.setMarkerList(nullptr);
    strip.setGridList(nullptr);
    strip.takeCurrentItems(nullptr);
    strip.clearMenuTarget();
    m_stripTrack = nullptr;
  }
  // The dialog is recognised by the address of the filter it edits. It keeps the state but loses
  // the filter, until attachTrack binds it again.
  if (filterDialog.filter == &track->working.filter) filterDialog.bind(nullptr, state, nullptr);
  if (state && state->currentTrack == track) state->clearTrack();
  return true;
}

// The one place where the page moves to another track. It also serves to attach the same track
// again, after its sound or settings changed.
bool suGuiwToneTrack::attachTrack() {
  suToneTrack* track = currentTrack();
  // Whatever plays or is bound for another track lets go first.
  if (m_previewTrack && m_previewTrack != track) stopPreview();
  if (player.track() != track) player.attach(track);
  if (!track) {
    filterDialog.bind(this, state, nullptr);
    // Without a track the strip gets a neutral format, and attachTrackView empties the rest.
    strip.setFormat(44100.0, 5);
    strip.setMarkerList(nullptr);
    attachTrackView();
    return showValues();
  }
  filterDialog.bind(this, state, &track->working.filter);
  // The copy the player reads is made anew: no voice reads it meanwhile.
  player.hold();
  // The sound track has no audio of its own to keep: it is rendered from the tone at each attach.
  // That comes before applySettings, so the settings work on the new audio, and before setFormat,
  // which reads the new rate.
  if (track->kind == suToneTrack::kSound) rebuildSound(track);
  track->applySettings();
  player.refresh();
  strip.setFormat(track->audio.sampleRate, track->audio.typeCode);
  strip.setMarkerList(&track->audio.marks);
  attachTrackView();
  return showValues();
}

bool suGuiwToneTrack::attachTrackAgain() { return attachTrack(); }

// Points the strip at the current track and its display interval. The track's audio is not changed
// and the player is not touched, so changing the interval needs no more than this.
bool suGuiwToneTrack::attachTrackView() {
  suToneTrack* track = currentTrack();
  if (m_stripTrack != track && strip.activeTool) {
    // A drag edit pending on the track the strip showed is undone while
    // that track lives; one whose track went is dropped without writing.
    if (isLive(m_stripTrack)) strip.endTool(false);
    else strip.removeTool();
  }
  if (!track) {
    strip.removeTool();
    strip.setWaveStrip(nullptr);
    strip.setSelectionModel(nullptr);
    strip.setGridList(nullptr);
    strip.takeCurrentItems(nullptr);
    strip.clearMenuTarget();
    strip.setTotalSamples(0);
    strip.setVisibleSamples(0);
    strip.setScrollPosition(0);
    m_stripTrack = nullptr;
    return redrawPage();
  }
  m_stripTrack = track;
  suWaveData& d = track->audio;
  // Set before viewLength and viewStart are read below, so the strip gets the window of the chosen
  // interval.
  track->setViewSeconds(state->viewSeconds());
  strip.setWaveStrip(&track->working.strip);
  strip.setSelectionModel(&d.selection);
  strip.setMarkerList(&d.marks);
  strip.setGridList(&d.sets);
  strip.takeCurrentItems(&d);
  strip.setTotalSamples(d.frameCount);
  // The window is never wider than the track: with a viewLength of 441000 on a track of 44100
  // frames, 44100 are visible.
  strip.setVisibleSamples(track->working.viewLength < d.frameCount ? track->working.viewLength : d.frameCount);
  strip.setScrollPosition(track->working.viewStart);
  track->working.redrawStrip();
  strip.layout();
  return redrawPage();
}

// ---- the current track

bool suGuiwToneTrack::openTrackList() {
  if (!state || !window) return fail(__LINE__);
  // Filled at each opening, because tracks may have been added, renamed or deleted since the last
  // one. onTrackChosen reads the row's value as an index into the list.
  state->tracks.fillChoices(trackList.choices, false);
  return openDropListForNumber(window, &trackList, kTrackListId, trackField.rect, currentIndex());
}

bool suGuiwToneTrack::onTrackChosen(int row) {
  if (!state) return fail(__LINE__);
  const int index = keyOfRow(trackList, row);
  suToneTrack* track = state->tracks.at(index);
  if (!track) return fail(__LINE__);
  if (!state->selectTrack(track)) return fail(__LINE__);
  return attachTrack();
}

suToneTrack* suGuiwToneTrack::addTrack() {
  if (!state) {
    fail(__LINE__);
    return nullptr;
  }
  suToneTrack* track = new (std::nothrow) suToneTrack();
  if (!track) {
    fail(__LINE__);
    return nullptr;
  }
  // The list's own name for a track that comes without one.
  track->name = state->tracks.uniqueName();
  track->kind = suToneTrack::kTrack;
  // 44100 frames at 44100 Hz make one second, so a new track has something to show and to select
  // in. Until the list takes the track it belongs to this method, which is why the failure path
  // deletes it.
  if (!track->createSilence(44100, 44100.0, 2)) {
    delete track;
    fail(__LINE__);
    return nullptr;
  }
  const int at = currentIndex();
  // The new track takes the current one's index; with no current track it goes to the end.
  suToneTrack* added = at >= 0 ? state->tracks.insertAt(at, track) : state->tracks.append(track);
  if (!added) {
    fail(__LINE__);
    return nullptr;
  }
  // Selected before reattachTrack, which sets the strip's format only for the current track.
  // attachTrack afterwards binds the player to it.
  state->selectTrack(added);
  // Its player's output is the workstation's (player.setOutput): the host
  // controller that picks an output per player lies above the sound layers.
  reattachTrack(added, false);
  attachTrack();
  return added;
}

bool suGuiwToneTrack::deleteTrack() {
  suToneTrack* track = currentTrack();
  // The sound track cannot be deleted, as it stands for the tone itself.
  if (!track || track->kind == suToneTrack::kSound) return false;
  const qoStr question = strFormat("ﾄﾗｯｸ「 %s 」を削除しますか？", track->name.text() ? track->name.text() : "");
  HWND owner = window ? window->hwnd : nullptr;
  const bool yes = qoMessageBox::instance()
                       ? qoMessageBox::instance()->ask(owner, question)
                       : qoMessageBoxShow(owner, question.text(), "", MB_YESNO | MB_ICONQUESTION | MB_TOPMOST) == IDYES;
  if (!yes) return false;
  // Looked up before forgetTrack, which clears the state's current track.
  const int index = state->tracks.indexOf(track);
  // The voice that reads its audio stops, and the dialog and the strip let
  // go of its filter and wave, before the track is freed.
  forgetTrack(track);
  state->tracks.removeAt(index);
  state->updateTrackTap();
  applyChange();
  // The track before the deleted one is selected: deleting index 2 selects 1. Deleting index 0
  // selects the one that moved up to 0, and after the last track next is null and the page is
  // shown empty.
  suToneTrack* next = state->tracks.at(index > 0 ? index - 1 : 0);
  if (next) state->selectTrack(next);
  // True whatever attachTrack answers, because the track is gone by now.
  return attachTrack() || true;
}

// Only opens the edit over the track field. The text arrives later through editedText, so
// finishRename looks up the track and checks its kind again.
bool suGuiwToneTrack::beginRename() {
  suToneTrack* track = currentTrack();
  if (!track || track->kind == suToneTrack::kSound || !window) return false;
  return editElementWithId(window, kRenameEditId, &trackField, track->name);
}

bool suGuiwToneTrack::finishRename(const qoStr& name) {
  suToneTrack* track = currentTrack();
  if (!track || track->kind == suToneTrack::kSound) return false;
  track->name = name;
  return applyChange();
}

bool suGuiwToneTrack::openFilterDialog() {
  if (!window) return fail(__LINE__);
  // A second press leaves the open dialog as it is and counts as success.
  if (filterDialog.hwnd) return true;
  return filterDialog.open(*window);
}

// ---- display interval

bool suGuiwToneTrack::zoomStep(int delta) {
  if (!state) return false;
  // Zooming in passes -1 and zooming out 1. At code 1 another zoom in stays at 1 and returns
  // before anything is redrawn.
  const int code = clampCode(state->modeCode + delta);
  if (code == state->modeCode) return true;
  state->modeCode = code;
  return applyInterval();
}

bool suGuiwToneTrack::fitInterval() {
  if (!state) return false;
  suToneTrack* track = currentTrack();
  // Code 8 is the choice when there is no track to measure. A code found from the length is
  // clamped, so that the interval field has a name for it.
  int code = 8;
  if (track) {
    const double seconds = track->audio.lengthSeconds();
    code = clampCode(state->names.timeCodeFor(seconds));
  }
  state->modeCode = code;
  return applyInterval();
}

bool suGuiwToneTrack::openIntervalList() {
  if (!state || !window) return fail(__LINE__);
  return openDropListForNumber(window, &intervalList, kIntervalListId, intervalField.rect, state->modeCode);
}

bool suGuiwToneTrack::onIntervalChosen(int row) {
  const int code = keyOfRow(intervalList, row);
  if (!state || code < 1) return fail(__LINE__);
  state->modeCode = code;
  return applyInterval();
}

// modeCode must be set before this call: attachTrackView takes the seconds of the window from the
// state.
bool suGuiwToneTrack::applyInterval() {
  attachTrackView();
  return showValues();
}

bool suGuiwToneTrack::openRangeList() {
  if (!state || !window) return fail(__LINE__);
  return openDropListForNumber(window, &rangeList, kRangeListId, rangeField.rect, state->spectrum.widthCode);
}

bool suGuiwToneTrack::onRangeChosen(int row) {
  const int code = keyOfRow(rangeList, row);
  if (!state || code < 1) return fail(__LINE__);
  state->spectrum.widthCode = code;
  // updateWidth works from widthCode, so the code is stored first.
  state->spectrum.updateWidth();
  return showValues();
}

bool suGuiwToneTrack::openBitsList() {
  if (!state || !window) return fail(__LINE__);
  return openDropListForNumber(window, &bitsList, kBitsListId, bitsField.rect, state->spectrum.bits);
}

bool suGuiwToneTrack::chooseBits(int row) {
  const int bits = keyOfRow(bitsList, row);
  if (!state || bits < suAnalysisSet::kMinBits || bits > suAnalysisSet::kMaxBits) return fail(__LINE__);
  // With no workstation there are no blocks to wait for, so the size is set at once.
  if (!workstation) {
    state->spectrum.setBits(bits);
    return showValues();
  }
  // The engines' blocks are reallocated: only between two blocks.
  ToneTrackBitsCommand* change =
      new (std::nothrow) ToneTrackBitsCommand(&state->spectrum, bits, window ? window->hwnd : nullptr);
  if (!change || !workstation->postCommand(change)) return fail(__LINE__);
  // The command may not have run yet, so the field can still show the old size. kBitsAppliedId
  // arrives once it has run, and command then shows the values again.
  return showValues();
}

// ---- strip commands

bool suGuiwToneTrack::stripRange(int32_t* start, int32_t* length, bool* selected) const {
  *start = 0;
  *length = 0;
  *selected = false;
  suToneTrack* track = currentTrack();
  if (!track) return false;
  suGuiwWaveView::EditTarget target;
  // selected tells the caller whether the range is a real selection or the target the strip chose
  // without one. Without a track the three results stay 0, 0 and false.
  strip.resolveEditTarget(&target, track->audio.frameCount);
  *start = target.start;
  *length = target.length;
  *selected = target.selection;
  return true;
}

// The last step after the audio changed. keepFormat is true when only frames changed; false when
// the rate or format may be different, as after reading a file or changing the settings, and then
// both are taken from the audio again.
bool suGuiwToneTrack::reattachTrack(suToneTrack* track, bool keepFormat) {
  if (!track) return false;
  if (!keepFormat) {
    track->setSampleRate(track->audio.sampleRate);
    if (track == currentTrack()) strip.setFormat(track->audio.sampleRate, track->audio.typeCode);
  }
  // The copy may be reallocated: the player lets go of it meanwhile.
  const bool bound = player.track() == track;
  // A player on another track plays on; only one bound to this track has to let go of the copy
  // during the rebuild.
  if (bound) player.hold();
  track->rebuild();
  if (bound) player.refresh();
  if (track == currentTrack()) attachTrackView();
  return applyChange();
}

// Renews the copy without marking the instrument changed, which suits the steps of a drag edit
// that may still be undone. An edit to keep goes through reattachTrack.
bool suGuiwToneTrack::rebuildTrack() {
  suToneTrack* track = currentTrack();
  if (!track) return false;
  player.hold();
  track->rebuild();
  player.refresh();
  filterDialog.showValues();
  return redrawPage();
}

bool suGuiwToneTrack::clearSelection() {
  suToneTrack* track = currentTrack();
  if (!track) return false;
  track->clearSelection();
  return reattachTrack(track, true);
}

bool suGuiwToneTrack::normaliseRange() {
  suToneTrack* track = currentTrack();
  int32_t start = 0, length = 0;
  bool selected = false;
  if (!track || !stripRange(&start, &length, &selected)) return false;
  if (!track->audio.normalizeRange(start, length)) return false;
  return reattachTrack(track, true);
}

bool suGuiwToneTrack::eraseRange() {
  suToneTrack* track = currentTrack();
  int32_t start = 0, length = 0;
  bool selected = false;
  if (!track || !stripRange(&start, &length, &selected)) return false;
  if (!track->audio.silenceRange(start, length)) return false;
  return reattachTrack(track, true);
}

bool suGuiwToneTrack::insertSilence() {
  suToneTrack* track = currentTrack();
  int32_t start = 0, length = 0;
  bool selected = false;
  if (!track || !stripRange(&start, &length, &selected)) return false;
  // The edits that can move or replace frames stop the preview first, as its voice reads the
  // frames they change.
  stopPreviewOf(track);
  waveOpContext ctx;
  // Goes into the dialog as the proposal and comes back as what was entered. It is remembered in
  // the workstation only after an insertion that was carried out.
  double seconds = workstation ? workstation->editorFraction : 0.1;
  const bool done = track->audio.insertSilenceDialog(ctx, window, seconds, start, length);
  // Stands before the test of done, so the strip drops what ctx names even when the edit reports
  // no success. The other edits with a waveOpContext keep the same order.
  strip.forgetRemoved(ctx);
  if (!done) return false;
  if (workstation) workstation->editorFraction = seconds;
  return reattachTrack(track, true);
}

bool suGuiwToneTrack::trimRange() {
  suToneTrack* track = currentTrack();
  int32_t start = 0, length = 0;
  bool selected = false;
  // The one edit that insists on a selection: a crop throws away everything outside its range, so
  // a range the user did not mark must not decide it.
  if (!track || !stripRange(&start, &length, &selected) || !selected) return false;
  stopPreviewOf(track);
  waveOpContext ctx;
  const bool done = track->audio.cropTo(ctx, start, length);
  strip.forgetRemoved(ctx);
  if (!done) return false;
  return reattachTrack(track, true);
}

bool suGuiwToneTrack::copyRange() {
  suToneTrack* track = currentTrack();
  int32_t start = 0, length = 0;
  bool selected = false;
  if (!track || !workstation || !stripRange(&start, &length, &selected)) return false;
  if (!workstation->clipboard.copyWaveOf(&track->audio, start, length)) return false;
  return reattachTrack(track, true);
}

bool suGuiwToneTrack::pasteRange() {
  suToneTrack* track = currentTrack();
  int32_t start = 0, length = 0;
  bool selected = false;
  if (!track || !workstation || !stripRange(&start, &length, &selected)) return false;
  // Tested before the preview is stopped, so pasting from an empty clipboard leaves the sound
  // running.
  if (!workstation->clipboard.hasWave()) return false;
  stopPreviewOf(track);
  waveOpContext ctx;
  const bool done = track->audio.replaceRange(ctx, workstation->clipboard.wave, start, length);
  strip.forgetRemoved(ctx);
  if (!done) return false;
  return reattachTrack(track, true);
}

bool suGuiwToneTrack::deleteRange() {
  suToneTrack* track = currentTrack();
  int32_t start = 0, length = 0;
  bool selected = false;
  if (!track || !stripRange(&start, &length, &selected)) return false;
  stopPreviewOf(track);
  waveOpContext ctx;
  const bool done = track->audio.deleteRange(ctx, start, length);
  strip.forgetRemoved(ctx);
  if (!done) return false;
  return reattachTrack(track, true);
}

// Nothing is deleted unless the copy succeeded, so a cut cannot lose frames that are not on the
// clipboard. Each half resolves the strip's range for itself.
bool suGuiwToneTrack::cutRange() {
  if (!copyRange()) return false;
  return deleteRange();
}

bool suGuiwToneTrack::readFileIntoRange() {
  suToneTrack* track = currentTrack();
  int32_t start = 0, length = 0;
  bool selected = false;
  if (!track || !stripRange(&start, &length, &selected)) return false;
  suAudioFileRef file;
  if (!file.chooseToOpen(window, qoStr())) return false;
  // Only a file that reads replaces anything, and only once the preview no
  // longer plays the samples it replaces.
  stopPreviewOf(track);
  waveOpContext ctx;
  suWaveData::FileReplace request;
  request.ctx = &ctx;
  request.owner = window;
  request.path = file.path;
  request.position = start;
  request.length = length;
  const bool done = track->audio.replaceFromFile(request);
  strip.forgetRemoved(ctx);
  if (!done) return false;
  // The format is not kept: the rate and type are read from the audio again, in case the file
  // brought others.
  return reattachTrack(track, false);
}

bool suGuiwToneTrack::saveRangeAs() {
  suToneTrack* track = currentTrack();
  int32_t start = 0, length = 0;
  bool selected = false;
  if (!track || !stripRange(&start, &length, &selected)) return false;
  // With an empty range the whole track is saved. Nothing is reattached afterwards, because the
  // audio is only read.
  if (length < 1) {
    start = 0;
    length = track->audio.frameCount;
  }
  suAudioFileRef file;
  return track->audio.saveRangeDialog(file, window, start, length);
}

bool suGuiwToneTrack::trackSettings() {
  suToneTrack* track = currentTrack();
  if (!track) return false;
  stopPreviewOf(track);
  waveOpContext ctx;
  const bool done = track->audio.formatDialog(ctx, window);
  strip.forgetRemoved(ctx);
  if (!done) return false;
  return reattachTrack(track, false);
}

bool suGuiwToneTrack::reloadExternalFile() {
  suToneTrack* track = currentTrack();
  if (!track) return false;
  stopPreviewOf(track);
  waveOpContext ctx;
  const bool done = track->audio.reloadExternal(ctx);
  strip.forgetRemoved(ctx);
  if (!done) return false;
  return reattachTrack(track, false);
}

// Only starts the tool. Its steps and its end come back as commands: kChangedCommand rebuilds the
// copy, and the keep and undo commands reach finishDragEdit.
bool suGuiwToneTrack::fadeRange(int command) {
  suToneTrack* track = currentTrack();
  if (!track) return false;
  return strip.startFadeTool(window, command, &track->audio);
}

// Keeping writes the edit and marks the instrument through reattachTrack. Undoing ends the tool
// without keeping and only rebuilds the copy, so the instrument is not marked.
bool suGuiwToneTrack::finishDragEdit(int command) {
  suToneTrack* track = currentTrack();
  if (command == suWaveEditOp::kKeepCommand) {
    strip.endTool(true);
    return track ? reattachTrack(track, true) : false;
  }
  strip.endTool(false);
  if (track) rebuildTrack();
  return true;
}

// Like the undo command, but may be called at any time: with no tool running it does nothing and
// answers true.
bool suGuiwToneTrack::cancelDragEdit() {
  if (!strip.activeTool) return true;
  strip.endTool(false);
  if (currentTrack()) rebuildTrack();
  return true;
}

bool suGuiwToneTrack::onStripMenu(int id) {
  switch (id) {
    case 2029: return clearSelection();
    case 2030: return normaliseRange();
    case 2031: return eraseRange();
    case 2032: return insertSilence();
    case 2033: return trimRange();
    case 2034: return cutRange();
    case 2035: return copyRange();
    case 2036: return pasteRange();
    case 2037: return deleteRange();
    case 2038: return readFileIntoRange();
    case 2039: return saveRangeAs();
    case 2040: return trackSettings();
    case 2041: return reloadExternalFile();
    case suGuiwWaveView::kFadeInCommand:
    case suGuiwWaveView::kFadeOutCommand:
      return fadeRange(id);
    case suWaveEditOp::kChangedCommand:
      // A drag edit step or its end: the strip shows the wave as it is.
      return rebuildTrack();
    case suWaveEditOp::kKeepCommand:
    case suWaveEditOp::kUndoCommand:
      return finishDragEdit(id);
    default:
      return false;
  }
}

// ---- preview

bool suGuiwToneTrack::startPreview() {
  suToneTrack* track = currentTrack();
  if (!track || !workstation) return false;
  // A voice still held (ended by itself, or a second press) goes first.
  stopPreview();
  int32_t start = 0, length = 0;
  track->audio.playRange(start, length, false, false);
  // With nothing to play no voice is made; the earlier preview has already stopped.
  if (length < 1) return false;
  waveRenderReq request;
  request.useRange = true;
  request.rangeStart = start;
  request.rangeCount = length;
  request.pitchRatio = 1.0;
  request.gain = workstation->previewGain();
  // The voice comes back through this target: the playback call hands it to the workstation, and
  // target.voice is read afterwards.
  suWsVoiceTarget target(workstation);
  if (!track->audio.prepareLoopPlaybackEx(window, 0, reinterpret_cast<intptr_t>(track), kPreviewEndedId,
                                          &target, request))
    return fail(__LINE__);
  // The voice and its track are set and cleared together; stopPreviewOf and drawPlayCursor depend
  // on the pair.
  m_preview = target.voice;
  m_previewTrack = m_preview ? track : nullptr;
  return m_preview != nullptr;
}

bool suGuiwToneTrack::stopPreview() {
  suSampleVoice* voice = m_preview;
  // The members are cleared before the voice is stopped, so no later drawing or second stop uses
  // the old pointer. Having nothing to stop counts as success.
  m_preview = nullptr;
  m_previewTrack = nullptr;
  if (!voice) return true;
  // Under the set's lock: no render reads the samples once this returns.
  if (workstation) workstation->voices.stop(voice);
  return true;
}

// ---- state

bool suGuiwToneTrack::applyChange() {
  if (editor) editor->markChanged(true);
  return showValues();
}

// Marks the sound state and refreshes which controls are enabled. The values are not read again,
// since the track settings did not change.
bool suGuiwToneTrack::toneChanged() {
  if (state) state->setSoundState(1);
  return updateEnabled();
}

bool suGuiwToneTrack::showValues() {
  if (state) {
    suToneTrack* track = currentTrack();
    trackField.setText(track ? track->name : qoStr(""));
    gainSlider.setValueScaled(state->trackLevel());
    const suAnalysisSet& s = state->spectrum;
    playCheck.setValue(s.engines[kPlayEngine].enabled ? 1 : 0);
    playSlider.setValueScaled(s.engines[kPlayEngine].inputLevel);
    recordCheck.setValue(s.engines[kRecordEngine].enabled ? 1 : 0);
    recordSlider.setValueScaled(s.engines[kRecordEngine].inputLevel);
    // The track engine belongs to the track, the play and record engines to the state's spectrum.
    // That is why this pair falls back to 0 without a track and the others do not.
    trackCheck.setValue(track && track->analysis.engines[kTrackEngine].enabled ? 1 : 0);
    trackSlider.setValueScaled(track ? track->analysis.engines[kTrackEngine].inputLevel : 0.0);
    sensSlider.setValueScaled(s.sensitivity);
    bitsField.setText(bitsList.choices.labelForValue(s.bits));
    rangeField.setText(rangeList.choices.labelForValue(s.widthCode));
    intervalField.setText(intervalList.choices.labelForValue(state->modeCode));
  }
  updateEnabled();
  return redrawPage();
}

bool suGuiwToneTrack::updateEnabled() {
  suToneTrack* track = currentTrack();
  // fixed is true for no track and for the sound track. The analyser controls only need a track,
  // so they stay usable on the sound track.
  const bool fixed = !track || track->kind == suToneTrack::kSound;
  renameButton.setDisabled(fixed);
  deleteButton.setDisabled(fixed);
  trackCheck.setDisabled(!track);
  trackSlider.setDisabled(!track);
  return true;
}

bool suGuiwToneTrack::redrawPage() {
  if (window && window->hwnd) InvalidateRect(window->hwnd, nullptr, FALSE);
  return true;
}

// ---- layout

int suGuiwToneTrack::layoutFirstRow(int x, int y) {
  const int g = style ? style->layout.cellGap : 4;
  const int r = style && style->layout.rowHeight > 0 ? style->layout.rowHeight : 20;
  auto put = [&](qoCtrl& c, int w) {
    c.setBounds(x, y, w, r);
    x += w;
  };
  put(trackLabel, 35);
  put(trackField, 80);
  x += g;
  put(renameButton, 50);
  x += g;
  put(addButton, 50);
  x += g;
  put(deleteButton, 50);
  x += g;
  put(filterButton, 50);
  x += g;
  put(gainLabel, 85);
  put(gainSlider, 100);
  x += g;
  put(playLabel, 85);
  put(playCheck, 24);
  put(playSlider, 100);
  x += g;
  put(recordLabel, 85);
  put(recordCheck, 24);
  put(recordSlider, 100);
  return y + g + r;
}

// Returns the x after the group instead of a y, so another group can follow in the same row. From
// x 0 with a gap of 4 the answer is 411.
int suGuiwToneTrack::layoutAnalyserGroup(int x, int y) {
  const int g = style ? style->layout.cellGap : 4;
  const int r = style && style->layout.rowHeight > 0 ? style->layout.rowHeight : 20;
  auto put = [&](qoCtrl& c, int w) {
    c.setBounds(x, y, w, r);
    x += w;
  };
  put(trackAnLabel, 50);
  put(trackCheck, 24);
  put(trackSlider, 100);
  x += g;
  put(sensLabel, 35);
  put(sensSlider, 100);
  x += g;
  put(bitsLabel, 45);
  put(bitsField, 45);
  return x + g;
}

int suGuiwToneTrack::layoutRangeGroup(int x, int y) {
  const int g = style ? style->layout.cellGap : 4;
  const int r = style && style->layout.rowHeight > 0 ? style->layout.rowHeight : 20;
  auto put = [&](qoCtrl& c, int w) {
    c.setBounds(x, y, w, r);
    x += w;
  };
  put(rangeLabel, 35);
  put(rangeField, 80);
  x += g;
  put(intervalLabel, 60);
  x += g;
  put(intervalField, 60);
  x += g;
  put(zoomInButton, 70);
  x += g;
  put(zoomOutButton, 70);
  x += g;
  put(wholeButton, 50);
  return x + g;
}

int suGuiwToneTrack::layoutStrip(int x, int y, int width) {
  // A negative width becomes 0, and draw leaves out a strip without width.
  strip.setBounds(x, y, width > 0 ? width : 0, kStripHeight);
  strip.layout();
  return y + kStripHeight;
}

int suGuiwToneTrack::preferredHeight() const {
  const int g = style ? style->layout.cellGap : 4;
  const int r = style && style->layout.rowHeight > 0 ? style->layout.rowHeight : 20;
  // Two rows, each with its gap, and the strip: 2 * (20 + 4) = 48 plus kStripHeight with the
  // default sizes. It has to follow any change to the rows of the layout methods.
  return 2 * (r + g) + kStripHeight;
}

// ---- events

qoCtrl* suGuiwToneTrack::hitControl(int x, int y) {
  // The labels are left out, so a press on one counts as a press on nothing. A control added to
  // the page belongs in this list and in the one in draw.
  qoCtrl* controls[] = {&trackField,   &renameButton, &addButton,    &deleteButton,  &filterButton,
                        &gainSlider,   &playCheck,    &playSlider,   &recordCheck,   &recordSlider,
                        &trackCheck,   &trackSlider,  &sensSlider,   &bitsField,     &rangeField,
                        &intervalField, &zoomInButton, &zoomOutButton, &wholeButton, &strip};
  for (qoCtrl* c : controls)
    if (c->hitTest(x, y)) return c;
  return nullptr;
}

bool suGuiwToneTrack::draw(qoDraw* dc, int originX, int originY) {
  if (!dc) return false;
  qoCtrl* controls[] = {&trackLabel,  &gainLabel,    &playLabel,    &recordLabel,  &trackAnLabel,
                        &sensLabel,   &bitsLabel,    &rangeLabel,   &intervalLabel, &trackField,
                        &bitsField,   &rangeField,   &intervalField, &renameButton, &addButton,
                        &deleteButton, &filterButton, &zoomInButton, &zoomOutButton, &wholeButton,
                        &playCheck,   &recordCheck,  &trackCheck,   &gainSlider,   &playSlider,
                        &recordSlider, &trackSlider, &sensSlider};
  for (qoCtrl* c : controls) c->draw(dc, originX, originY);
  if (strip.rect.width > 0) {
    strip.drawBackground(dc);
    strip.drawContent(dc);
    strip.draw(dc);
    // The cursors come last, on top of the wave. The preview's line is tried only when the player
    // has none to draw, so at most one line appears.
    if (!drawPlayerCursor(dc)) drawPlayCursor(dc);
  }
  return true;
}

bool suGuiwToneTrack::drawPlayCursor(qoDraw* dc) {
  suToneTrack* track = currentTrack();
  // Read without the set's lock: the voice lives until stopPreview.
  if (!dc || !track || !m_preview || m_previewTrack != track || !m_preview->playing) return false;
  const double frame = m_preview->playPosition();
  const double x = track->viewFraction(frame);
  // Written as a negated range so that a NaN is refused too: each comparison with it is false. 1.0
  // is already past the right edge.
  if (!(x >= 0.0 && x < 1.0)) return false;
  // The fallback keeps the division for the label from dividing by zero. Frame 22050 at 44100
  // reads "0.50 s".
  const double rate = track->audio.sampleRate > 0.0 ? track->audio.sampleRate : 44100.0;
  const COLORREF colour = style ? style->colour(qoColorSet::kSoundMark) : RGB(255, 255, 255);
  return strip.drawPositionLine(dc, x, strFormat("%.2lf s", frame / rate), colour);
}

int suGuiwToneTrack::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  qoCtrl* c = hitControl(event->x, event->y);
  // A disabled control still swallows its press with 1; a press beside all controls answers 0.
  if (!c || c->disabled) return c ? 1 : 0;
  m_pressed = nullptr;
  if (c == &strip) {
    const int answer = strip.onMouseDown(event);
    suToneTrack* track = currentTrack();
    if (answer == suGuiwWaveView::kMenuTargetTaken && track && window) {
      // The menu items that depend on the track are set just before the menu opens, from the track
      // that is current then.
      strip.trackSettingsItem = track->testPlain();
      strip.externalFileItem = track->audio.usesExternalFile();
      strip.showContextMenu(window);
    }
    m_pressed = &strip;
    return 1;
  }
  // The "|| true" reports the press as taken even when the list could not open.
  if (c == &trackField) return openTrackList() || true;
  if (c == &bitsField) return openBitsList() || true;
  if (c == &rangeField) return openRangeList() || true;
  if (c == &intervalField) return openIntervalList() || true;
  if (c == &renameButton) return beginRename() || true;
  suGuiwSlider* sliders[] = {&gainSlider, &playSlider, &recordSlider, &trackSlider, &sensSlider};
  for (suGuiwSlider* s : sliders)
    if (c == s) {
      s->onMouseDown(event);
      // The capture keeps the drag going when the pointer leaves the window; onMouseUp gives it
      // back.
      event->captureMouse();
      m_pressed = s;
      return 1;
    }
  // Buttons and check marks act at their press.
  command(window, MAKEWPARAM(c->id(), 0), 1);
  return 1;
}

int suGuiwToneTrack::onMouseMove(qoCtrlEvent* event) {
  if (!event) return 0;
  // m_pressed is null, the strip or a slider. Without a held slider every move goes to the strip,
  // also when no button is down.
  if (m_pressed && m_pressed != &strip) return m_pressed->onMouseMove(event);
  return strip.onMouseMove(event);
}

int suGuiwToneTrack::onMouseUp(qoCtrlEvent* event) {
  qoCtrl* pressed = m_pressed;
  m_pressed = nullptr;
  if (!pressed) return strip.onMouseUp(event);
  const int taken = pressed->onMouseUp(event);
  // Only a slider took the capture in onMouseDown, so only a slider releases it.
  if (pressed != &strip && event) event->releaseMouse();
  return taken;
}

// A value is stored while the slider moves; the release only runs applyChange. A drag of many
// steps therefore marks the instrument once, at its end. Other codes are accepted and change
// nothing.
bool suGuiwToneTrack::takeSlider(int id, int code) {
  if (!state) return false;
  const bool moving = code == suGuiwControl::kChanging;
  const bool released = code == suGuiwControl::kChanged;
  if (!moving && !released) return true;
  if (released) return applyChange();
  suAnalysisSet& s = state->spectrum;
  switch (id) {
    case kGainSliderId:
      state->setTrackLevel(gainSlider.value() / 10000.0);
      if (suToneTrack* track = currentTrack()) track->working.redrawStrip();
      refreshPlayer();
      return redrawPage();
    case kPlaySliderId:
      s.engines[kPlayEngine].setInputLevel(playSlider.value() / 10000.0);
      return showValues();
    case kRecordSliderId:
      s.engines[kRecordEngine].setInputLevel(recordSlider.value() / 10000.0);
      return showValues();
    case kTrackSliderId:
      if (suToneTrack* track = currentTrack()) {
        // This level belongs to the current track's own analysis, which is run again at once so
        // the display follows the drag.
        track->analysis.engines[kTrackEngine].setInputLevel(trackSlider.value() / 10000.0);
        track->analyseCursor();
      }
      return redrawPage();
    case kSensSliderId:
      s.setSensitivity(sensSlider.value() / 10000.0);
      state->applyToTrack();
      return redrawPage();
    default:
      return false;
  }
}

bool suGuiwToneTrack::takeCheck(int id) {
  if (!state) return false;
  suAnalysisSet& s = state->spectrum;
  switch (id) {
    case kPlayCheckId:
    case kRecordCheckId: {
      waveSpectrum& engine = s.engines[id == kPlayCheckId ? kPlayEngine : kRecordEngine];
      // The flag is flipped here and the check mark follows from it in showValues. updateTaps
      // comes after the flip, so it sees the new state.
      engine.enabled = !engine.enabled;
      state->updateTaps(0);
      return applyChange();
    }
    case kTrackCheckId: {
      suToneTrack* track = currentTrack();
      if (!track) return false;
      waveSpectrum& engine = track->analysis.engines[kTrackEngine];
      engine.enabled = !engine.enabled;
      state->updateTrackTap();
      return applyChange();
    }
    default:
      return false;
  }
}

bool suGuiwToneTrack::command(qoWin*, WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = static_cast<int>(lParam);
  // For a chosen row lParam is the row number; below it is the notification code of a control.
  if (HIWORD(wParam) == qoDropListChosen) {
    switch (id) {
      case kTrackListId: return onTrackChosen(code) || true;
      case kRangeListId: return onRangeChosen(code) || true;
      case kIntervalListId: return onIntervalChosen(code) || true;
      case kBitsListId: return chooseBits(code) || true;
      default: return false;
    }
  }
  // Press and release notifications are answered as taken without acting, so one click runs its
  // action once. Because of the "|| true", a known id is reported as handled even if the action
  // refused.
  const bool progress = code == suGuiwControl::kPressed || code == suGuiwControl::kReleased;
  switch (id) {
    case kAddId: return progress || addTrack() || true;
    case kDeleteId: return progress || deleteTrack() || true;
    case kRenameId: return progress || beginRename() || true;
    case kFilterId: return progress || openFilterDialog() || true;
    case kZoomInId: return progress || zoomStep(-1) || true;
    case kZoomOutId: return progress || zoomStep(1) || true;
    case kWholeId: return progress || fitInterval() || true;
    case kPlayCheckId:
    case kRecordCheckId:
    case kTrackCheckId:
      return progress || takeCheck(id) || true;
    case kGainSliderId:
    case kPlaySliderId:
    case kRecordSliderId:
    case kTrackSliderId:
    case kSensSliderId:
      return takeSlider(id, code) || true;
    case kBitsAppliedId: return showValues() || true;
    case kPreviewEndedId:
      // The silent voice stays in the set until the next stopPreview.
      return true;
    case kStripId:
      return onStripView(code) || true;
    default:
      break;
  }
  // These ids only have the current track's copy rebuilt; no value is read from the message.
  if (id >= 1700 && id <= 1708) return rebuildTrack() || true;
  // Both spans belong to the strip's menu and its drag tools. An id inside them that onStripMenu
  // does not know is still reported as handled.
  if ((id >= 2029 && id <= 2041) || (id >= 2063 && id <= 2067)) return onStripMenu(id) || true;
  return false;
}

bool suGuiwToneTrack::editedText(qoWin*, int id, const qoStr& text) {
  if (id != kRenameEditId) return false;
  // Another edit's id is left to others, but this one is taken even if the rename is refused.
  finishRename(text);
  return true;
}

// ---- the track's player

bool suGuiwToneTrack::trackRangeFlag() const {
  suToneTrack* track = currentTrack();
  // Asks the copy the player reads, not the audio, as there is nothing to play before that copy
  // has frames.
  return track && track->working.frameCount > 0;
}

bool suGuiwToneTrack::onStripView(int code) {
  suToneTrack* track = currentTrack();
  switch (code) {
    case suGuiwWaveView::kSelectPressed:
      if (!track) return true;
      // A press on the ruler plays from there; one that selects does not.
      player.playFlag = strip.zoneCode == 1 && trackRangeFlag();
      [[fallthrough]];
    case suGuiwWaveView::kSelectMoved: {
      if (!track || !player.playFlag || player.track() != track) return true;
      const int32_t frames = track->working.frameCount;
      // Each move sets the range from the pointer to the end and starts again, so dragging scrubs
      // through the track. With 44100 frames, a pointer at sample 44100 clears playFlag, and the
      // later moves of that drag no longer start anything.
      player.setRange(strip.pointerSample, frames);
      if (strip.pointerSample >= frames) player.playFlag = false;
      if (player.playFlag) player.start(nullptr, 0);
      return redrawPage();
    }
    case suGuiwWaveView::kSelectReleased:
      return updateEnabled();
    case suGuiwWaveView::kWindowMoved:
      return movePlayer();
    default:
      return true;
  }
}

bool suGuiwToneTrack::movePlayer() {
  suToneTrack* track = currentTrack();
  if (!track || player.track() != track) return false;
  const int32_t first = strip.scrollPosition();
  // The picture and the cursor measure from the track's view start: it
  // follows the strip's window.
  track->working.setViewStart(first);
  track->working.redrawStrip();
  // The view start passes from the strip to the track and then to the player, so the picture and
  // both cursors use the same first frame.
  player.moveTo(first);
  refreshPlayer();
  return redrawPage();
}

bool suGuiwToneTrack::refreshPlayer() {
  suToneTrack* track = currentTrack();
  // A player still bound to another track is left alone; attachTrack binds it to the current one.
  if (!track || player.track() != track) return false;
  return player.refresh();
}

// Renders the tone into the track's audio. The player must be on hold, as attachTrack sees to;
// without an editor or its sound the audio stays as it was and the answer is false.
bool suGuiwToneTrack::rebuildSound(suToneTrack* track) {
  if (!track || !editor || !editor->sound) return false;
  const double rate = workstation ? workstation->rateOf(1) : 44100.0;
  // The source lives on the stack and borrows the editor's sound, so it is good only for the
  // duration of replaceAudio.
  ToneSoundSource source(editor->sound, rate > 0.0 ? rate : 44100.0);
  return track->replaceAudio(&source, 0, 0);
}

bool suGuiwToneTrack::settleSoundState() {
  // Only state 2 goes back to 0. A state of 1, as toneChanged sets it, is left in place.
  if (state && state->soundState() == 2) state->setSoundState(0);
  return true;
}

// False tells draw to try the preview's cursor instead. The time comes from the copy's sample rate
// because the player's position counts frames of that copy; drawPlayCursor uses the audio's rate
// for the same reason.
bool suGuiwToneTrack::drawPlayerCursor(qoDraw* dc) {
  suToneTrack* track = currentTrack();
  if (!dc || !track || player.track() != track || !player.isPlaying()) return false;
  const double frame = player.position();
  const double x = player.positionFraction();
  if (!(x >= 0.0 && x < 1.0)) return false;
  const double rate = track->working.sampleRate > 0.0 ? track->working.sampleRate : 44100.0;
  const COLORREF colour = style ? style->colour(qoColorSet::kSoundMark) : RGB(255, 255, 255);
  return strip.drawPositionLine(dc, x, strFormat("%.2lf s", frame / rate), colour);
}
