// The sampler editor's controls: their creation with the skin, the fixed
// drop lists, the placement by kind, edit mode and shown rows, the drawing
// and the routing of the pointer to the placed controls only.
#include <cstdio>
#include <cstdlib>

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qocGuiSkin.h"
#include "suGuiwEdSamp.h"
#include "suGuiwModelGrid.h"
#include "suGuiwTrackGrid.h"
#include "suPerfItem.h"
#include "suSweep.h"
#include "suWs.h"
#include "waveSample.h"
#include "waveSampleSet.h"

namespace {

const char* const kLayoutTag = "suGuiwEdSamp";
const char* const kStripFont = "ＭＳ Ｐゴシック";
const char* const kBusyText = "お待ちください・・・";

// The skin's pictures the editor draws from: the sound windows' 20-pixel
// icon strip and the note-length symbols.
const int kIconStripPicture = 33;
const int kNoteStripPicture = qocGuiSkinPictures::kNoteLengths;

// The left column's bottom line (button strip and tab bar).
const int kStripLine = 30;
// Graphics heights fixed by the rows shown.
const int kStripWithFft = 100;
const int kWaveWithAnalyser = 120;
// The note-length picker's cells.
const int kNoteCellHeight = 18;
const int kNoteLengthDefault = 4;
// The delayed position's handle in the waveform view: a square.
const int kDelayHandleKind = 1;
const int kDelayHandleShape = 2;

const char* const kRangeTexts[8] = {"100Hz", "200Hz", "400Hz", "1kHz",
                                    "2kHz",  "4kHz",  "10kHz", "20kHz"};
const char* const kPerfSourceTexts[5] = {"OFF", "ﾀﾞｲﾅﾐｸｽ", "ｱｸｾﾝﾄ", "ﾉｲｽﾞ", "ﾄｰﾝ"};
const char* const kEnvelopeTexts[3] = {"弱", "中", "強"};
const char* const kNoteLengthTexts[9] = {"全音符",           "２分音符(付点)", "２分音符",
                                         "４分音符(付点)",   "４分音符",       "８分音符(付点)",
                                         "８分音符",         "１６分音符(付点)", "１６分音符"};

bool layoutFail(int line) {
  traceLog("E:%s:%d\n", kLayoutTag, line);
  return false;
}

qoBitmap* skinPicture(int n) {
  qocGuiSkin* skin = qocGuiSkin::instance();
  return skin ? skin->picture(n) : nullptr;
}

// The list's value whose label the field shows; -1 when none matches, so
// the list opens without a mark.
int shownValue(const qoWinDropList& list, qoCtrl& field) {
  const qoStr value = list.choices.valueForLabel(field.text());
  const char* text = value.text();
  return text && *text ? atoi(text) : -1;
}

bool fillKeys(qoWinDropList& list, int first, int last, const char* const* texts) {
  list.choices.clear();
  for (int key = first; key <= last; ++key) {
    if (texts) {
      list.choices.add(texts[key - first], qoStr(key), 0);
    } else {
      char text[16];
      snprintf(text, sizeof text, "%d", key);
      list.choices.add(text, qoStr(key), 0);
    }
  }
  return list.choices.count() == last - first + 1;
}

}  // namespace

// ---- Creation

bool suGuiwEdSamp::createControls() {
  qoColorSet* skin = look;
  struct Caption {
    qoCtrlType1* label;
    const char* text;
  };
  const Caption labels[] = {
      {&rangeLabel, "範囲"},        {&gridHzLabel, "ｸﾞﾘｯﾄﾞ(Hz)"},  {&pitchLabel, "音程"},
      {&logLabel, "対数"},          {&inLabel, "IN"},              {&outLabel, "OUT"},
      {&trackLabel, "ﾄﾗｯｸ"},        {&sensLabel, "感度"},          {&bitsLabel, "ﾋﾞｯﾄ数"},
      {&delayLabel, "遅延"},        {&spanLabel, "表示区間"},      {&waveGainLabel, "波形表示"},
      {&fftRangeLabel, "FFT 範囲"}, {&referenceLabel, "基準(Hz)"}, {&fftGainLabel, "FFT"},
      {&fftSensLabel, "感度"},      {&fftBitsLabel, "ﾋﾞｯﾄ数"},     {&forkHoldLabel, "音叉ﾎｰﾙﾄﾞ"},
      {&transposeLabel, "再生速度"}, {&recordDrawLabel, "録音描画"}, {&markerLabel, "ﾏｰｶ"},
      {&noteLabel, "ﾉｰﾄ"},          {&tuningLabel, "ﾁｭｰﾆﾝｸﾞ"},     {&tunedLabel, "ﾁｭｰﾝHz"},
      {&loopLabel, "ﾙｰﾌﾟ再生を行う"}, {&complementLabel, "補完ﾙｰﾌﾟ"}, {&perfSourceLabel, "演奏制御"},
      {&envelopeLabel, "ｴﾝﾍﾞﾛｰﾌﾟ"},  {&releaseLabel, "ﾘﾘｰｽ(ms)"},  {&gridLabel, "ｸﾞﾘｯﾄﾞ"},
      {&tildeLabel, "～"},          {&beatsLabel, "拍数"}};
  for (const Caption& c : labels) c.label->attachText(skin, c.text, 1);

  struct Button {
    qoCtrlType3* button;
    int id;
    const char* text;
  };
  // The volume step's caption stands on a button of its own that sends
  // nothing: it only names the "+" and "-" beside it.
  const Button buttons[] = {{&pitchResetButton, kPitchResetId, "±0"},
                            {&zoomInButton, kZoomInId, "ｽﾞｰﾑｲﾝ"},
                            {&zoomOutButton, kZoomOutId, "ｽﾞｰﾑｱｳﾄ"},
                            {&zoomAllButton, kZoomAllId, "全体"},
                            {&fftRunButton, kFftRunId, "更新"},
                            {&playButton, kPlayId, "再生"},
                            {&replayButton, kReplayId, "♪"},
                            {&forkButton, kForkId, "音叉"},
                            {&fineResetButton, kFineResetId, "±0"},
                            {&reloadButton, kReloadId, "再読込"},
                            {&recordButton, kRecordId, "録音(全体)"},
                            {&volumeLabelButton, 0, "音量加工"},
                            {&volumeUpButton, kVolumeUpId, "+"},
                            {&volumeDownButton, kVolumeDownId, "-"},
                            {&markerRenameButton, kMarkerRenameId, "名変"},
                            {&tempoRenameButton, kTempoRenameId, "名変"}};
  for (const Button& b : buttons) {
    b.button->attachWithText(skin, b.text);
    b.button->setId(b.id);
  }
  // These act on the press and on the release.
  playButton.setNotifyPress(true);
  replayButton.setNotifyPress(true);
  forkButton.setNotifyPress(true);

  struct Check {
    qoCtrlType26* check;
    int id;
  };
  const Check checks[] = {{&pitchCheck, kPitchCheckId},     {&logCheck, kLogScaleId},
                          {&inCheck, kInCheckId},           {&outCheck, kOutCheckId},
                          {&trackCheck, kTrackCheckId},     {&delayCheck, kDelayId},
                          {&forkHoldCheck, kForkHoldId},    {&transposeCheck, kTransposeId},
                          {&recordDrawCheck, kRecordDrawId}, {&markerEnableCheck, kMarkerEnableId},
                          {&loopCheck, kLoopId},            {&complementCheck, kComplementLoopId},
                          {&releaseCheck, kReleaseCheckId}, {&gridCheck, kGridCheckId},
                          {&endTempoCheck, kEndTempoCheckId}};
  for (const Check& c : checks) {
    c.check->setOwner(skin);
    c.check->setRange(0, 1);
    c.check->setId(c.id);
  }

  struct Field {
    qoCtrl* field;
    int id;
  };
  // The span and FFT range fields send their lists' own ids; the tuned
  // frequency only shows a value.
  const Field fields[] = {{&linearRangeField, kLinearRangeId}, {&logRangeField, kLogRangeId},
                          {&gridNoteField, kGridNoteId},       {&gridHzField, kGridHzId},
                          {&bitsField, kAnalyserBitsId},       {&spanField, kSpanListId},
                          {&fftRangeField, kFftRangeListId},   {&fftBitsField, kFftBitsId},
                          {&referenceField, kReferenceHzId},   {&markerField, kMarkerListId},
                          {&noteField, kNoteListId},           {&perfSourceField, kPerfSourceId},
                          {&envelopeField, kEnvelopeId},       {&tunedField, 0},
                          {&releaseField, kReleaseFieldId},    {&gridPointField, kGridPointListId},
                          {&beatsField, kBeatsId},             {&startTempoField, kStartTempoId},
                          {&endTempoField, kEndTempoId}};
  for (const Field& f : fields) {
    f.field->setOwner(skin);
    f.field->setId(f.id);
  }
  tunedField.setReadOnly(true);

  struct Slider {
    suGuiwSlider* slider;
    int id;
    bool isSigned;
  };
  const Slider sliders[] = {{&pitchSlider, kPitchSliderId, true},  {&inSlider, kInSliderId, true},
                            {&outSlider, kOutSliderId, true},      {&trackSlider, kTrackSliderId, true},
                            {&sensSlider, kAnalyserSensId, false}, {&waveGainSlider, kWaveGainId, true},
                            {&fftGainSlider, kFftGainId, true},    {&fftSensSlider, kFftSensId, false},
                            {&fineSlider, kFineId, true},          {&tuningSlider, kTuningId, true}};
  for (const Slider& s : sliders) {
    // Unit values in steps of 1/10000: signed -1.0 .. 1.0, unsigned 0 .. 1.0.
    s.slider->setup(skin, s.isSigned ? -10000 : 0, 10000, 0);
    s.slider->setId(s.id);
  }
  // The tuning reports its press and release (codes 10 to 12) as well.
  tuningSlider.setNotifyPressRelease(true);

  semitoneSpin.attachSpin(skin, -48, 48, 0);
  semitoneSpin.setId(kSemitoneId);

  markerLock.setOwner(skin, nullptr);
  markerLock.setRange(0, 1);
  markerLock.setId(kMarkerLockId);
  tempoLock.setOwner(skin, nullptr);
  tempoLock.setRange(0, 1);
  tempoLock.setId(kTempoLockId);

  soundButtons.clear();
  soundButtons.setFont(kStripFont, 10);
  soundButtons.addButton(kAddId, "追加", 0, qoCtrlBarItem::kLeft);
  soundButtons.addButton(kDuplicateId, "複製", 0, qoCtrlBarItem::kLeft);
  soundButtons.addButton(kDeleteId, "削除", 0, qoCtrlBarItem::kLeft);
  soundButtons.attachWithFont(skin, kStripFont, 10);

  qoBitmap* icons = skinPicture(kIconStripPicture);
  tabBar.clear();
  tabBar.setup(skin, icons, 20, 20, 3, 1, 0);
  if (m_features.hasAnalyserTab) tabBar.add(kAnalyserTabId, 1, "ｱﾅﾗｲｻﾞ");
  if (m_features.hasFftTab) tabBar.add(kFftTabId, 2, "FFT");
  if (m_features.hasVariationTabs) {
    tabBar.add(kVarListButtonId, 3, "ﾊﾞﾘｴｰｼｮﾝ");
    tabBar.add(kPerfCtrlButtonId, 4, "演奏制御");
    tabBar.setChecked(kVarListButtonId, m_varLit);
    tabBar.setChecked(kPerfCtrlButtonId, m_perfLit);
  }
  suGuiwIconBar* adjust[] = {&startAdjustBar, &endAdjustBar};
  const int adjustIds[] = {kStartAdjustId, kEndAdjustId};
  const char* const adjustTexts[] = {"開始ﾃﾝﾎﾟ調整", "終了ﾃﾝﾎﾟ調整"};
  for (int i = 0; i < 2; ++i) {
    adjust[i]->clear();
    adjust[i]->setup(skin, icons, 20, 20, 0, 1, 0);
    adjust[i]->add(adjustIds[i], 5, adjustTexts[i]);
  }

  noteLengthCell.setOwner(skin);
  noteLengthCell.setId(kNoteLengthId);
  noteLengthCell.setImage(skinPicture(kNoteStripPicture), 0, kNoteCellHeight);
  noteLengthCell.setValue(kNoteLengthDefault);

  modeChoice.clear();
  modeChoice.setOwner(skin);
  // Cells as wide as a caption and one row high, without icons: the row
  // draws texts only below its cells, so the window writes the captions
  // into them (drawContent).
  modeChoice.cellWidth = 80;
  modeChoice.cellHeight = look ? look->layout.rowHeight : 20;
  modeChoice.iconSize = modeChoice.cellHeight - 6;
  modeChoice.showTexts = false;
  modeChoice.add(kModeMarkerId, "ﾏｰｶ", -1);
  modeChoice.add(kModeTimeId, "時刻指定", -1);
  if (m_features.hasTempoGrid) {
    modeChoice.add(kModeGridEditId, "ｸﾞﾘｯﾄﾞ編集", -1);
    modeChoice.add(kModeGridPlayId, "ｸﾞﾘｯﾄﾞ再生", -1);
  }

  wavePane.setOwner(skin);
  wavePane.setId(kWavePaneId);
  wavePane.setStripWidth(0);
  // The sound's markers show in the view and its menu carries the marker,
  // fit and play-position entries; the right button names the menu's
  // target (the menu opens through prepareWaveMenu).
  wavePane.view.markersShown = true;
  wavePane.view.fitItems = true;
  wavePane.view.scrollToPlayItem = true;
  wavePane.view.pressRecordsTarget = true;
  analyser.setOwner(skin);
  analyser.setId(kAnalyserStripId);
  m_keyboard->setOwner(skin);
  m_keyboard->setId(kKeyboardId);
  m_grid->setId(kTrackGridId);
  m_grid->attach(skin);
  return true;
}

bool suGuiwEdSamp::fillDropLists() {
  bool ok = fillKeys(linearRangeList, 1, 8, kRangeTexts);
  ok = fillKeys(fftRangeList, 1, 8, kRangeTexts) && ok;
  logRangeList.choices.clear();
  for (int octaves = 1; octaves <= 8; ++octaves) {
    char text[16];
    snprintf(text, sizeof text, "%d oct", octaves);
    logRangeList.choices.add(text, qoStr(octaves), 0);
  }
  noteList.choices.clear();
  for (int note = 0; note <= 127; ++note) noteList.choices.add(noteText(note), qoStr(note), 0);
  ok = fillKeys(analyserBitsList, 8, 12, nullptr) && ok;
  ok = fillKeys(fftBitsList, 8, 12, nullptr) && ok;
  ok = fillKeys(perfSourceList, 0, 4, kPerfSourceTexts) && ok;
  ok = fillKeys(envelopeList, 1, 3, kEnvelopeTexts) && ok;
  ok = fillKeys(beatsList, 1, 32, nullptr) && ok;
  ok = fillKeys(noteLengthList, 0, 8, kNoteLengthTexts) && ok;
  recordSourceList.choices.clear();
  recordSourceList.choices.add("INPUT", qoStr(1), 0);
  recordSourceList.choices.add("OUTPUT", qoStr(2), 0);
  if (look) {
    qoWinDropList* lists[] = {&noteList,      &linearRangeList, &logRangeList, &analyserBitsList,
                              &perfSourceList, &envelopeList,   &fftRangeList, &fftBitsList,
                              &recordSourceList, &beatsList,    &noteLengthList, &spanList,
                              &markerList,    &gridPointList};
    for (qoWinDropList* list : lists) look->applyMarkImage(list);
  }
  if (!ok || logRangeList.choices.count() != 8 || noteList.choices.count() != 128)
    return layoutFail(__LINE__);
  return true;
}

bool suGuiwEdSamp::openChoice(qoWinDropList& list, qoCtrl& field, int id, int markedValue) {
  if (!hwnd) return layoutFail(__LINE__);
  if (field.disabled) return false;
  const qoRect& r = field.rect;
  if (!list.open(this, this, id, r.x, r.y, r.width, r.height,
                 list.choices.indexOfValue(markedValue)))
    return layoutFail(__LINE__);
  return true;
}

// ---- Layout

bool suGuiwEdSamp::hasMarkerRow() const {
  return m_features.hasLoopOptions || m_features.hasMarkerNote || m_features.hasTuning;
}

bool suGuiwEdSamp::isShown(const qoCtrl* control) const {
  if (!control) return false;
  for (const qoCtrl* c : m_shown)
    if (c == control) return true;
  return false;
}

qoCtrl* suGuiwEdSamp::shownControl(int id) const {
  for (qoCtrl* c : m_shown)
    if (c->elementId == id) return c;
  return nullptr;
}

bool suGuiwEdSamp::layoutControls() {
  m_shown.clear();
  const int g = look ? look->layout.cellGap : 4;
  const int h = look ? look->layout.rowHeight : 20;
  const int left = g, top = g;
  const int width = clientRect.width - 2 * g;
  const int height = clientRect.height - 2 * g;

  // The mode the rows follow: a grid mode means the marker mode where the
  // kind has no grid (applyEditMode writes that back).
  int mode = m_view ? m_view->mode : kModeMarker;
  if (mode < kModeTime || mode > kModeGridPlay) mode = kModeMarker;
  if (!m_features.hasTempoGrid && mode >= kModeGridEdit) mode = kModeMarker;
  const bool markerModes = mode == kModeTime || mode == kModeMarker;
  const bool analyserOn = m_view && m_view->flagA;
  const bool fftOn = m_view && m_view->flagB;
  const bool markerRow = hasMarkerRow();

  auto show = [this](qoCtrl& c, int x, int y, int w, int hh) {
    c.setBounds(x, y, w > 0 ? w : 0, hh > 0 ? hh : 0);
    m_shown.push_back(&c);
  };

  // 1. The left column.
  const int listWidth = m_grid->fixedColumnsWidth();
  const int tabWidth = tabBar.preferredWidth(nullptr);
  show(*m_grid, left, top, listWidth, height - kStripLine - g);
  const int lineY = top + height - kStripLine;
  show(soundButtons, left, lineY, listWidth - tabWidth, kStripLine);
  show(tabBar, left + listWidth - tabWidth, lineY, tabWidth, kStripLine);

  // 2. The right area, less the keyboard at the bottom.
  const int rx = left + listWidth + g;
  const int rw = width - listWidth - g;
  m_keyboardHeight = m_features.hasKeyboard ? m_keyboard->preferredHeight(nullptr) : 0;
  const int rh = height - m_keyboardHeight;

  // 3. and 4. The graphics heights.
  const int rows = 2 + (markerRow ? 1 : 0) + (fftOn ? 1 : 0);
  const int graphics = rh - rows * (h + g);
  int waveHeight = graphics;
  int stripHeight = 0;
  if (analyserOn) {
    const int rest = graphics - (2 * h + 3 * g);
    if (fftOn) {
      stripHeight = kStripWithFft;
      waveHeight = rest - kStripWithFft;
    } else {
      waveHeight = kWaveWithAnalyser;
      stripHeight = rest - kWaveWithAnalyser;
    }
  }
  if (waveHeight < 0) waveHeight = 0;
  if (stripHeight < 0) stripHeight = 0;

  // 5. The rows, top to bottom.
  int x = rx, y = top;
  auto put = [&](qoCtrl& c, int w) {
    show(c, x, y, w, h);
    x += w;
  };
  auto gap = [&]() { x += g; };
  auto nextRow = [&]() {
    y += h + g;
    x = rx;
  };

  if (analyserOn) {
    put(rangeLabel, 35);
    put(isLogScale() ? static_cast<qoCtrl&>(logRangeField) : linearRangeField, 80);
    gap();
    put(gridHzLabel, 60);
    put(gridHzField, 70);
    gap();
    put(gridNoteField, 80);
    gap();
    put(pitchLabel, 35);
    put(pitchCheck, 24);
    put(pitchSlider, 100);
    put(pitchResetButton, 30);
    gap();
    put(logLabel, 35);
    put(logCheck, 24);
    nextRow();
    put(inLabel, 20);
    put(inCheck, 24);
    put(inSlider, 100);
    gap();
    put(outLabel, 35);
    put(outCheck, 24);
    put(outSlider, 100);
    gap();
    put(trackLabel, 35);
    put(trackCheck, 24);
    put(trackSlider, 100);
    gap();
    put(sensLabel, 35);
    put(sensSlider, 100);
    gap();
    put(bitsLabel, 45);
    put(bitsField, 45);
    gap();
    put(delayLabel, 30);
    put(delayCheck, 24);
    nextRow();
    show(analyser, rx, y, rw, stripHeight);
    y += stripHeight + g;
  }

  put(spanLabel, 60);
  put(spanField, 60);
  gap();
  put(zoomInButton, 70);
  put(zoomOutButton, 70);
  put(zoomAllButton, 50);
  gap();
  put(waveGainLabel, 60);
  put(waveGainSlider, 100);
  gap();
  {
    int cw = 0, ch = 0;
    modeChoice.size(cw, ch);
    modeChoice.setBounds(x, y, cw, h);
    m_shown.push_back(&modeChoice);
  }
  nextRow();

  if (fftOn) {
    put(fftRangeLabel, 60);
    put(fftRangeField, 80);
    gap();
    put(referenceLabel, 55);
    put(referenceField, 60);
    gap();
    put(fftGainLabel, 25);
    put(fftGainSlider, 100);
    gap();
    put(fftSensLabel, 30);
    put(fftSensSlider, 100);
    gap();
    put(fftBitsLabel, 45);
    put(fftBitsField, 45);
    gap();
    put(fftRunButton, 50);
    nextRow();
  }

  show(wavePane, rx, y, rw, waveHeight);
  m_waveHeight = waveHeight;
  y += waveHeight + g;

  // The transport row; the marker controls stand here when the kind has no
  // settings row.
  put(playButton, 60);
  put(replayButton, 30);
  gap();
  if (m_features.hasTuning) {
    put(forkButton, 60);
    put(forkHoldLabel, 70);
    put(forkHoldCheck, 24);
    gap();
  }
  if (!markerRow && markerModes) {
    put(markerLabel, 35);
    put(markerField, 100);
    put(markerLock, 15);
    if (m_features.hasMarkerRename) put(markerRenameButton, 40);
    gap();
  }
  put(transposeLabel, 60);
  put(transposeCheck, 24);
  put(semitoneSpin, 50);
  put(fineSlider, 100);
  put(fineResetButton, 30);
  gap();
  put(reloadButton, 70);
  put(recordButton, 90);
  gap();
  put(volumeLabelButton, 60);
  put(volumeUpButton, 30);
  put(volumeDownButton, 30);
  gap();
  put(recordDrawLabel, 55);
  put(recordDrawCheck, 24);
  nextRow();

  if (markerRow) {
    if (markerModes) {
      put(markerLabel, 35);
      if (m_features.hasMarkerEnable) put(markerEnableCheck, 24);
      put(markerField, 100);
      put(markerLock, 15);
      if (m_features.hasMarkerRename) put(markerRenameButton, 40);
      gap();
    } else {
      put(gridLabel, 40);
      put(gridCheck, 24);
      put(gridPointField, 100);
      put(tempoLock, 15);
      put(tempoRenameButton, 40);
      gap();
    }
  }
  if (markerModes) {
    if (markerRow) {
      if (m_features.hasTuning || m_features.hasMarkerNote) {
        put(noteLabel, 30);
        put(noteField, 80);
        gap();
      }
      if (m_features.hasTuning) {
        put(tuningLabel, 55);
        put(tuningSlider, 100);
        put(tunedLabel, 55);
        put(tunedField, 70);
        gap();
      }
      if (m_features.hasLoopOptions) {
        put(loopLabel, 95);
        put(loopCheck, 24);
        put(complementLabel, 65);
        put(complementCheck, 24);
        gap();
      }
      if (m_features.hasPerformanceControl) {
        put(perfSourceLabel, 60);
        put(perfSourceField, 80);
        put(envelopeLabel, 60);
        put(envelopeField, 50);
        gap();
      }
      if (m_features.hasRelease) {
        put(releaseLabel, 60);
        put(releaseCheck, 24);
        put(releaseField, 70);
      }
    }
  } else if (m_features.hasTempoGrid) {
    put(noteLengthCell, 45);
    put(startTempoField, 50);
    put(startAdjustBar, 20);
    put(tildeLabel, 20);
    put(endTempoCheck, 24);
    put(endTempoField, 50);
    put(endAdjustBar, 20);
    gap();
    put(beatsLabel, 35);
    put(beatsField, 40);
  }

  if (m_features.hasKeyboard)
    show(*m_keyboard, rx, top + height - m_keyboardHeight, rw + g, m_keyboardHeight);

  // 6. The view's scale follows its new height; then the values.
  wavePane.view.layout();
  updateEnabledStates();
  resyncControls();
  return true;
}

// ---- Drawing

bool suGuiwEdSamp::drawContent(qoDraw& draw) {
  const COLORREF back = look ? look->colour(qoColorSet::kSoundBackground) : RGB(30, 30, 30);
  RECT all = {0, 0, clientRect.width, clientRect.height};
  draw.fillRect(all, back);
  if (m_busy) {
    const COLORREF text = look ? look->fieldColour(qoColorSet::kSoundLabelText) : RGB(200, 200, 200);
    return draw.textOut(10, 10, kBusyText, text);
  }
  for (qoCtrl* c : m_shown) c->draw(&draw, 0, 0);
  if (isShown(&modeChoice)) {
    const COLORREF text = look ? look->fieldColour(qoColorSet::kSoundLabelText) : RGB(200, 200, 200);
    for (const auto& cell : modeChoice.cells) {
      const qoRect& a = cell->area;
      draw.textAnchored(a.x + a.width / 2, a.y + a.height / 2, cell->text, text, 4, 4);
    }
  }
  return true;
}

// ---- Pointer

namespace {

// While the sound's delayed position shows (its delay flag on, a cursor
// set), a move over the waveform view arms or drops the view's handle on
// that position. True when armed: the move is the handle's.
bool offerDelayHandle(suGuiwEdSamp& editor, qoCtrlEvent* event) {
  suGuiwWaveView& view = editor.wavePane.view;
  // A drag of the view (the handle's own too) keeps the pointer.
  if (view.isDragging() || view.handleDragging) return false;
  const int before = view.handleKind;
  const suPerfItem* sound = editor.currentSound();
  bool armed = false;
  if (sound && sound->analysisOn && sound->wave.selection.cursorShown &&
      editor.isShown(&editor.wavePane) && view.hitTest(event->x, event->y)) {
    // The delayed position's square, lighter than the cursors, can be
    // taken and dragged (the view then reports 26).
    const COLORREF cursor =
        editor.workstation ? static_cast<COLORREF>(editor.workstation->editorColour) : RGB(255, 80, 80);
    armed = view.armHandle(kDelayHandleKind, sound->analysisViewPosition(), event->x, event->y,
                           static_cast<COLORREF>(colorAddClamped(cursor, 80)), kDelayHandleShape,
                           suGuiwWaveView::kHandleSize);
  } else {
    view.handleKind = 0;
  }
  if (view.handleKind != before && editor.hwnd) editor.requestRedraw();
  return armed;
}

}  // namespace

int suGuiwEdSamp::controlsPointerDown(qoCtrlEvent* event) {
  if (!event || m_busy) return 0;
  const int x = event->x, y = event->y;
  auto hit = [&](qoCtrl& c) { return isShown(&c) && c.hitTest(x, y); };
  // Buttons, checks, the spin and the lock marks follow their press to its
  // release through the window's drags.
  auto track = [&](qoCtrl& c) { return trackPointer(event, &c) ? 1 : 0; };
  auto slide = [&](suGuiwSlider& s) {
    if (event->button == 2) {
      s.showMenu(this);
    } else {
      s.onMouseDown(event);
      // The release must come back here wherever it happens.
      event->captureMouse();
    }
    return 1;
  };
  auto choose = [&](qoWinDropList& list, qoCtrl& field) {
    openChoice(list, field, field.elementId, shownValue(list, field));
    return 1;
  };
  auto enter = [&](qoCtrl& field) {
    if (!field.disabled) beginElementEditWithText(0, field.elementId, &field, field.text());
    return 1;
  };

  if (hwnd) SetFocus(hwnd);
  // 1. Keyboard, mode choice, sound list, button strip, tab bar.
  if (hit(*m_keyboard)) {
    m_keyboard->onMouseDown(event);
    return 1;
  }
  if (hit(modeChoice)) {
    modeChoice.onMouseDown(event);
    return 1;
  }
  if (hit(*m_grid)) {
    const suPerfItem* before = currentSound();
    m_grid->onMouseDown(event);
    if (currentSound() != before) selectSound(currentSound());
    return 1;
  }
  if (hit(soundButtons)) return soundButtons.onMouseDown(event) != 0 ? 1 : 0;
  if (hit(tabBar)) return tabBar.onMouseDown(event) != 0 ? 1 : 0;

  // 2. The analyser rows.
  if (hit(logRangeField)) {
    openWidthList(kLogRangeId);
    return 1;
  }
  if (hit(linearRangeField)) {
    openRangeList(kLinearRangeId);
    return 1;
  }
  if (hit(gridNoteField)) {
    openNoteList(kGridNoteId);
    return 1;
  }
  if (hit(bitsField)) return choose(analyserBitsList, bitsField);
  if (hit(gridHzField)) return enter(gridHzField);
  suGuiwSlider* analyserSliders[] = {&pitchSlider, &inSlider, &outSlider, &trackSlider, &sensSlider};
  for (suGuiwSlider* s : analyserSliders)
    if (hit(*s)) return slide(*s);
  qoCtrl* analyserButtons[] = {&pitchResetButton, &pitchCheck, &logCheck, &trackCheck,
                               &outCheck,         &inCheck,    &delayCheck};
  for (qoCtrl* c : analyserButtons)
    if (hit(*c)) return track(*c);

  // 3. The display span.
  if (hit(spanField)) {
    if (!spanField.disabled) onOpenSpanList();
    return 1;
  }

  // A choice opens at the key of what it edits; without that, at what the
  // field shows.
  auto chooseKey = [&](qoWinDropList& list, qoCtrl& field, bool known, int key) {
    openChoice(list, field, field.elementId, known ? key : shownValue(list, field));
    return 1;
  };

  // 4. The marker controls of modes 1 and 2.
  waveSample* marker = currentMarker();
  if (hit(noteField))
    return chooseKey(noteList, noteField, marker, marker ? marker->keyInfo.rootKey : 0);
  if (hit(perfSourceField))
    return chooseKey(perfSourceList, perfSourceField, marker, marker ? marker->curve.controller : 0);
  if (hit(envelopeField))
    return chooseKey(envelopeList, envelopeField, marker, marker ? marker->curve.shape : 0);
  if (hit(markerField)) {
    suPerfItem* sound = currentSound();
    if (!sound || markerField.disabled) return 1;
    // Keys are the indices of the sound's markers (1471 hands them on).
    markerList.choices.clear();
    for (int n = 1; n <= sound->wave.marks.count(); ++n) {
      waveSample* mark = sound->wave.markAt(n);
      markerList.choices.add(mark ? mark->name : qoStr(""), qoStr(n - 1), 0);
    }
    openChoice(markerList, markerField, kMarkerListId, sound->wave.currentMarkNumber() - 1);
    return 1;
  }
  qoCtrl* markerButtons[] = {&markerRenameButton, &markerEnableCheck, &markerLock,
                             &loopCheck,          &complementCheck,   &releaseCheck};
  for (qoCtrl* c : markerButtons)
    if (hit(*c)) return track(*c);
  if (hit(releaseField)) return enter(releaseField);

  // 5. The FFT row's fields.
  if (hit(fftRangeField)) {
    if (!fftRangeField.disabled) onOpenFftRangeList();
    return 1;
  }
  if (hit(referenceField)) return enter(referenceField);
  if (hit(fftBitsField)) return choose(fftBitsList, fftBitsField);

  // 6. The remaining sliders.
  suGuiwSlider* sliders[] = {&waveGainSlider, &fineSlider, &tuningSlider, &fftGainSlider,
                             &fftSensSlider};
  for (suGuiwSlider* s : sliders)
    if (hit(*s)) return slide(*s);

  // 7. The analyser strip and the waveform view.
  if (hit(analyser)) {
    analyser.onMouseDown(event);
    return 1;
  }
  if (hit(wavePane)) {
    // A right press has named the menu's target: the menu opens with the
    // sound's answers, unless a recording writes the sound.
    if (wavePane.onMouseDown(event) == suGuiwWaveView::kMenuTargetTaken && !isRecording())
      prepareWaveMenu(kWaveViewId, currentSound());
    return 1;
  }

  // 8. Transposition, zoom, tone and audition.
  qoCtrl* transport[] = {&semitoneSpin, &fineResetButton, &transposeCheck, &zoomInButton,
                         &zoomOutButton, &zoomAllButton,  &forkButton,     &playButton,
                         &replayButton};
  for (qoCtrl* c : transport)
    if (hit(*c)) return track(*c);

  // 9. Recording starts or stops only while nothing is auditioned.
  if (hit(recordButton) && !isAuditioning()) return track(recordButton);

  // 10.
  qoCtrl* tail[] = {&reloadButton, &recordDrawCheck, &fftRunButton, &forkHoldCheck,
                    &volumeUpButton, &volumeDownButton};
  for (qoCtrl* c : tail)
    if (hit(*c)) return track(*c);

  // 11. The grid and tempo controls of the grid modes.
  if (hit(gridPointField)) {
    suPerfItem* sound = currentSound();
    if (!sound || gridPointField.disabled) return 1;
    // Keys are the indices of the sound's grid points (1517 hands them on).
    gridPointList.choices.clear();
    for (int n = 1; n <= sound->wave.sets.count(); ++n) {
      waveSampleSet* set = sound->wave.setAt(n);
      gridPointList.choices.add(set ? set->name : qoStr(""), qoStr(n - 1), 0);
    }
    openChoice(gridPointList, gridPointField, kGridPointListId, sound->wave.currentSetNumber() - 1);
    return 1;
  }
  qoCtrl* tempoButtons[] = {&tempoRenameButton, &gridCheck, &tempoLock, &endTempoCheck};
  for (qoCtrl* c : tempoButtons)
    if (hit(*c)) return track(*c);
  if (hit(startAdjustBar)) return startAdjustBar.onMouseDown(event) != 0 ? 1 : 0;
  if (hit(endAdjustBar)) return endAdjustBar.onMouseDown(event) != 0 ? 1 : 0;
  waveSampleSet* tempo = tempoSettings();
  if (hit(noteLengthCell)) {
    if (!noteLengthCell.disabled)
      openChoice(noteLengthList, noteLengthCell, kNoteLengthId,
                 tempo ? tempo->beatUnit : noteLengthCell.value());
    return 1;
  }
  if (hit(beatsField)) return chooseKey(beatsList, beatsField, tempo, tempo ? tempo->keptByte : 0);
  if (hit(startTempoField)) return enter(startTempoField);
  if (hit(endTempoField)) return enter(endTempoField);
  return 0;
}

int suGuiwEdSamp::offerToChildren(qoCtrlEvent* event) {
  if (m_busy || !event) return 0;
  int taken = 0;
  // The sliders follow the moves between their own press and release.
  suGuiwSlider* sliders[] = {&pitchSlider,   &inSlider,   &outSlider,     &trackSlider,
                             &sensSlider,    &waveGainSlider, &fftGainSlider, &fftSensSlider,
                             &fineSlider,    &tuningSlider};
  bool sliding = false;
  for (suGuiwSlider* s : sliders)
    if (s->isBusy()) {
      sliding = true;
      taken |= s->onMouseMove(event);
    }
  if (!sliding && offerDelayHandle(*this, event)) return 1;
  // The keyboard, the view and the strip also follow the pointer between
  // presses (hover, read-outs).
  qoCtrl* followers[] = {m_keyboard.get(), &wavePane,     &analyser,
                         m_grid.get(),     &soundButtons, &tabBar};
  for (qoCtrl* c : followers)
    if (isShown(c)) taken |= c->onMouseMove(event);
  taken |= suGuiwEd::offerToChildren(event);
  return taken;
}

int suGuiwEdSamp::controlsPointerUp(qoCtrlEvent* event) {
  if (m_busy) return 0;
  int taken = 0;
  // A button released away from it reports no release; "再生", "♪" and
  // "音叉" sound until theirs, so it is sent here after the button let go.
  qoCtrlType3* held[] = {&playButton, &replayButton, &forkButton};
  bool heldAway[3] = {false, false, false};
  for (int i = 0; i < 3; ++i)
    heldAway[i] = event && held[i]->pressed && !held[i]->hitTest(event->x, event->y);
  suGuiwSlider* sliders[] = {&pitchSlider,   &inSlider,   &outSlider,     &trackSlider,
                             &sensSlider,    &waveGainSlider, &fftGainSlider, &fftSensSlider,
                             &fineSlider,    &tuningSlider};
  for (suGuiwSlider* s : sliders)
    if (s->isBusy()) {
      taken |= s->onMouseUp(event);
      if (event) event->releaseMouse();
    }
  qoCtrl* followers[] = {m_keyboard.get(), &wavePane,     &analyser,
                         m_grid.get(),     &soundButtons, &tabBar};
  for (qoCtrl* c : followers)
    if (isShown(c)) taken |= c->onMouseUp(event);
  taken |= suGuiwEd::controlsPointerUp(event);
  for (int i = 0; i < 3; ++i)
    if (heldAway[i] && !held[i]->pressed && hwnd)
      PostMessageA(hwnd, WM_COMMAND, static_cast<WPARAM>(held[i]->elementId), 12);
  return taken;
}

int suGuiwEdSamp::controlsWheel(int steps) {
  if (m_busy) return 0;
  POINT at = {0, 0};
  if (hwnd && GetCursorPos(&at)) ScreenToClient(hwnd, &at);
  if (isShown(m_grid.get()) && m_grid->contains(at.x, at.y)) return m_grid->scrollTo(steps);
  if (!isShown(&wavePane) || !wavePane.contains(at.x, at.y))
    return suGuiwEd::controlsWheel(steps);
  if (!currentSound()) return 0;
  wavePane.scrollTo(steps);
  // The sound follows the view's new first frame, and what the FFT showed
  // no longer matches it.
  followViewScroll();
  invalidateFft();
  return 1;
}

bool suGuiwEdSamp::setBusy(bool on) {
  m_busy = on;
  if (hwnd) requestRedraw();
  return true;
}
