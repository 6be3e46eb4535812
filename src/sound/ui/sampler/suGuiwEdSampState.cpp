// The sampler editor's controls brought in line with the model: the values
// each control shows, and which controls may be used in the state of the
// recorder, the current sound, its marker and its tempo settings.
#include "suGuiwEdSamp.h"

#include <initializer_list>

#include "qoValueText.h"
#include "suAnalysisSet.h"
#include "suInstFile.h"
#include "suPerfItem.h"
#include "suPerfMode.h"
#include "suSweep.h"
#include "suTemperament.h"
#include "suWaveData.h"
#include "suWs.h"
#include "waveSample.h"
#include "waveSampleSet.h"

namespace {

// Engines of the analyser settings as the analyser rows name them.
constexpr int kStateEngineOut = 0;
constexpr int kStateEngineIn = 1;
constexpr int kStateEngineTrack = 3;
// The widest FFT range ("20kHz") takes no reference frequency.
constexpr int kWidestFftRange = 8;
// The note-length picker's cell without tempo settings ("４分音符").
constexpr int kQuarterNoteCell = 4;

void enableAll(std::initializer_list<qoCtrl*> controls, bool on) {
  for (qoCtrl* control : controls) control->setDisabled(!on);
}

void clearTexts(std::initializer_list<qoCtrl*> controls) {
  for (qoCtrl* control : controls) control->setText("");
}

void clearValues(std::initializer_list<qoCtrl*> controls) {
  for (qoCtrl* control : controls) control->setValue(0);
}

// The icon bars ignore the disabled flag for their presses and draw from
// their greyed flags: both follow.
void enableBar(suGuiwIconBar& bar, bool on) {
  bar.setDisabled(!on);
  bar.setAllGreyed(!on);
}

qoStr itemText(const qoWinDropList& list, int key) { return list.choices.labelForValue(key); }

qoStr hzText(double value) { return strFormat("%.02lf", value); }

// Recording writes blocks of the input device's format into the sound: its
// channel count, rate and sample size must be the device's.
bool matchesInput(const suPerfItem& sound, const suWs* ws) {
  if (!ws) return false;
  const int code = ws->inFormat.typeCode();
  return code != 0 && sound.wave.typeCode == code && sound.wave.sampleRate == ws->inFormat.rate;
}

}  // namespace

qoStr suGuiwEdSamp::noteText(int note) { return noteNumberText(note); }

bool suGuiwEdSamp::resyncControls() {
  suPerfItem* sound = currentSound();

  // The document's view settings and recorder, the editor's own hold.
  recordDrawCheck.setValue(m_recorder && m_recorder->modeFlag ? 1 : 0);
  forkHoldCheck.setValue(m_toneWithAudition ? 1 : 0);
  transposeCheck.setValue(m_view && m_view->enabled ? 1 : 0);
  tabBar.setChecked(kAnalyserTabId, m_view && m_view->flagA);
  tabBar.setChecked(kFftTabId, m_view && m_view->flagB);

  // The analyser settings of the current sound.
  if (sound) {
    const suAnalysisSet& a = sound->spectrumSet;
    const suTemperament* tuning = workstation ? workstation->temperamentFor(0) : nullptr;
    logCheck.setValue(a.logAxis ? 1 : 0);
    linearRangeField.setText(itemText(linearRangeList, a.widthCode));
    logRangeField.setText(itemText(logRangeList, static_cast<int>(a.logOctaves)));
    gridHzField.setText(hzText(a.referenceHz));
    gridNoteField.setText(tuning ? itemText(noteList, tuning->nearestNote(a.referenceHz))
                                 : qoStr(""));
    bitsField.setText(itemText(analyserBitsList, a.bits));
    pitchCheck.setValue(a.pitchOn ? 1 : 0);
    inCheck.setValue(a.engines[kStateEngineIn].enabled ? 1 : 0);
    outCheck.setValue(a.engines[kStateEngineOut].enabled ? 1 : 0);
    trackCheck.setValue(a.engines[kStateEngineTrack].enabled ? 1 : 0);
    pitchSlider.setValueScaled(a.pitch);
    inSlider.setValueScaled(a.engines[kStateEngineIn].inputLevel);
    outSlider.setValueScaled(a.engines[kStateEngineOut].inputLevel);
    trackSlider.setValueScaled(a.engines[kStateEngineTrack].inputLevel);
    sensSlider.setValueScaled(a.sensitivity);
  } else {
    clearTexts({&linearRangeField, &logRangeField, &gridHzField, &gridNoteField, &bitsField});
    clearValues({&logCheck, &pitchCheck, &inCheck, &outCheck, &trackCheck, &pitchSlider, &inSlider,
                 &outSlider, &trackSlider, &sensSlider});
  }

  // The sound's display and FFT values, the transposition, the names of
  // its current marker and tempo settings.
  waveSample* marker = sound ? currentMarker() : nullptr;
  waveSampleSet* tempo = sound ? tempoSettings() : nullptr;
  if (sound) {
    const suAnalysisSettings& fft = sound->spectrumSettings;
    spanField.setText(spanName(sound->wave.zoom));
    waveGainSlider.setValueScaled(sound->displayLevel);
    fftGainSlider.setValueScaled(fft.gain);
    fftSensSlider.setValueScaled(fft.sensitivity);
    semitoneSpin.setValue(m_view ? m_view->semitones : 0);
    fineSlider.setValueScaled(m_view ? m_view->fine : 0.0);
    referenceField.setText(strFormat("%.02f", fft.referenceHz));
    fftRangeField.setText(itemText(fftRangeList, fft.widthCode));
    fftBitsField.setText(itemText(fftBitsList, fft.bits));
    qoStr label;
    if (marker) marker->text(label);
    markerField.setText(label);
    gridPointField.setText(tempo ? tempo->name : qoStr(""));
    delayCheck.setValue(sound->analysisOn ? 1 : 0);
  } else {
    clearTexts({&spanField, &referenceField, &fftRangeField, &fftBitsField, &markerField,
                &gridPointField});
    clearValues(
        {&waveGainSlider, &fftGainSlider, &fftSensSlider, &semitoneSpin, &fineSlider, &delayCheck});
  }

  // The current marker.
  if (marker) {
    const waveKeyInfo& key = marker->keyInfo;
    markerLock.setValue(marker->locked ? 1 : 0);
    markerEnableCheck.setValue(marker->active ? 1 : 0);
    noteField.setText(noteText(key.rootKey));
    tunedField.setText(hzText(key.frequencyFor(440.0)));
    releaseField.setText(hzText(marker->timeMs()));
    tuningSlider.setValueScaled(key.fineTune);
    loopCheck.setValue(marker->looped ? 1 : 0);
    complementCheck.setValue(marker->crossfadeLoop ? 1 : 0);
    releaseCheck.setValue(marker->editorFlag ? 1 : 0);
    perfSourceField.setText(itemText(perfSourceList, marker->curve.controller));
    envelopeField.setText(itemText(envelopeList, marker->curve.shape));
  } else {
    clearTexts({&noteField, &tunedField, &releaseField, &perfSourceField, &envelopeField});
    clearValues({&markerLock, &markerEnableCheck, &tuningSlider, &loopCheck, &complementCheck,
                 &releaseCheck});
  }

  // The tempo settings.
  if (tempo) {
    tempoLock.setValue(tempo->locked ? 1 : 0);
    gridCheck.setValue(tempo->enabled ? 1 : 0);
    noteLengthCell.setValue(tempo->beatUnit);
    startTempoField.setText(hzText(tempo->tempo));
    endTempoCheck.setValue(tempo->tempoChange ? 1 : 0);
    endTempoField.setText(hzText(tempo->endTempo));
    beatsField.setText(itemText(beatsList, tempo->keptByte));
  } else {
    clearValues({&tempoLock, &gridCheck, &endTempoCheck});
    startTempoField.setText("");
    endTempoField.setText("");
    beatsField.setText("");
    noteLengthCell.setValue(kQuarterNoteCell);
  }

  // What the values allow.
  return updateEnabledStates();
}

bool suGuiwEdSamp::updateEnabledStates() {
  if (isRecording()) {
    // Only what a running recording may use: stopping it, drawing while
    // recording, and the display gains. The analyser rows keep their state.
    enableAll({&delayLabel,         &delayCheck,        &modeChoice,      &fftRangeLabel,
               &fftRangeField,      &referenceLabel,    &referenceField,  &fftRunButton,
               &spanLabel,          &spanField,         &zoomInButton,    &zoomOutButton,
               &zoomAllButton,      &volumeLabelButton, &volumeUpButton,  &volumeDownButton,
               &reloadButton,       &transposeLabel,    &transposeCheck,  &semitoneSpin,
               &fineSlider,         &fineResetButton,   &playButton,      &replayButton,
               &markerLabel,        &markerField,       &markerLock,      &markerEnableCheck,
               &markerRenameButton, &noteLabel,         &noteField,       &tuningLabel,
               &tuningSlider,       &tunedLabel,        &tunedField,      &forkButton,
               &forkHoldLabel,      &forkHoldCheck,     &loopLabel,       &loopCheck,
               &complementLabel,    &complementCheck,   &releaseLabel,    &releaseCheck,
               &releaseField,       &perfSourceLabel,   &perfSourceField, &envelopeLabel,
               &envelopeField,      &gridLabel,         &gridCheck,       &gridPointField,
               &tempoLock,          &tempoRenameButton, &noteLengthCell,  &startTempoField,
               &tildeLabel,         &endTempoCheck,     &endTempoField,   &beatsLabel,
               &beatsField},
              false);
    enableBar(startAdjustBar, false);
    enableBar(endAdjustBar, false);
    enableAll({&fftGainLabel, &fftGainSlider, &fftSensLabel, &fftSensSlider, &waveGainLabel,
               &waveGainSlider, &recordButton, &recordDrawLabel, &recordDrawCheck},
              true);
    if (hwnd) redraw();
    return true;
  }

  suPerfItem* sound = currentSound();
  waveSample* marker = sound ? currentMarker() : nullptr;
  waveSampleSet* tempo = sound ? tempoSettings() : nullptr;
  const bool s = sound != nullptr;
  const bool guarded = s && sound->protect;

  // The sound's own rows.
  enableAll({&rangeLabel,    &linearRangeField, &logRangeField, &gridHzLabel,   &gridHzField,
             &gridNoteField, &pitchLabel,       &pitchCheck,    &pitchSlider,   &pitchResetButton,
             &logLabel,      &logCheck,         &inLabel,       &inCheck,       &inSlider,
             &outLabel,      &outCheck,         &outSlider,     &trackLabel,    &trackCheck,
             &trackSlider,   &sensLabel,        &sensSlider,    &bitsLabel,     &bitsField,
             &fftRangeLabel, &fftRangeField,    &fftGainLabel,  &fftGainSlider, &fftSensLabel,
             &fftSensSlider, &fftBitsLabel,     &fftBitsField,  &spanLabel,     &spanField,
             &zoomInButton,  &zoomOutButton,    &zoomAllButton, &waveGainLabel, &waveGainSlider,
             &modeChoice,    &markerLabel,      &markerField,   &playButton,    &replayButton,
             &gridPointField},
            s);
  enableAll({&referenceLabel, &referenceField},
            s && sound->spectrumSettings.widthCode < kWidestFftRange);
  enableAll({&fftRunButton}, s && m_view && m_view->flagB && fftAvailable());
  enableAll({&reloadButton}, s && sound->wave.usesExternalFile());
  // The delay flag is the sound's: nothing to switch without one.
  enableAll({&delayLabel, &delayCheck}, s && m_view && m_view->mode == kModeTime);

  // The marker: a protected sound or a range-locked marker is not edited.
  const bool markerEditable = marker && !guarded && !marker->locked;
  enableAll({&markerLock}, marker && !guarded);
  enableAll({&markerEnableCheck, &noteLabel, &noteField, &forkButton, &forkHoldLabel,
             &forkHoldCheck, &releaseLabel, &releaseCheck, &perfSourceLabel, &perfSourceField},
            markerEditable);
  enableAll({&tuningLabel, &tuningSlider, &tunedLabel, &tunedField},
            markerEditable && marker->keyInfo.followPitch);
  enableAll({&loopLabel, &loopCheck}, markerEditable && marker->hasEnd);
  enableAll({&complementLabel, &complementCheck}, markerEditable && marker->looped);
  enableAll({&releaseField}, markerEditable && marker->editorFlag);
  enableAll({&envelopeLabel, &envelopeField}, markerEditable && marker->curve.controller != 0);
  enableAll({&markerRenameButton}, markerEditable && marker->curve.controller == 0);

  // The tempo settings, the same way.
  const bool tempoEditable = tempo && !guarded && !tempo->locked;
  const bool gridOn = tempoEditable && tempo->enabled;
  enableAll({&tempoLock}, tempo && !guarded);
  enableAll({&gridLabel, &gridCheck, &tempoRenameButton}, tempoEditable);
  enableAll({&noteLengthCell, &startTempoField, &beatsLabel, &beatsField}, gridOn);
  enableBar(startAdjustBar, gridOn);
  const bool endTempo = gridOn && tempo->tempoChange;
  enableAll({&tildeLabel, &endTempoField}, endTempo);
  enableBar(endAdjustBar, endTempo);
  // The end tempo is reached at the next set: without one there is none.
  enableAll({&endTempoCheck}, gridOn && tempo->hasNext);

  // Writing into the sound needs its frames and no application on the way;
  // recording also needs the input device's format.
  const bool writable = s && sound->wave.frameCount > 0 && !m_applyPending;
  enableAll(
      {&volumeLabelButton, &volumeUpButton, &volumeDownButton, &recordDrawLabel, &recordDrawCheck},
      writable);
  enableAll({&recordButton}, writable && matchesInput(*sound, workstation));

  // The switch is the document's, not the sound's: back after a recording.
  enableAll({&transposeLabel, &transposeCheck}, true);
  enableAll({&semitoneSpin, &fineSlider, &fineResetButton}, s && m_view && m_view->enabled);

  if (hwnd) redraw();
  return true;
}
