// The sampler editor's display of the current sound through a real window:
// the display span and the anchor a zoom keeps, the FFT's out-of-date
// state, the analyser settings it hands the sound, insert silence with the
// time dialog answered as a user would, the common end of an edit and the
// record target.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "../../../audio/suGuiwDialogTestUtil.h"
#include "suEdSampAudioFixture.h"
#include "suGuiwTimeDialog.h"
#include "suSweep.h"
#include "suTemperament.h"
#include "waveSample.h"

namespace edsampaudio {

typedef sudialog::DialogScript<suGuiwTimeDialog> TimeScript;

TEST(suGuiwEdSampSpans, TableAndCovering) {
  const char* names[] = {"0.05s", "0.1s", "0.2s", "0.5s", "1s", "2s", "5s", "10s", "20s", "30s", "all"};
  const double seconds[] = {0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 30, 0};
  for (int i = 1; i <= 11; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(str(suGuiwEdSamp::spanName(i)), names[i - 1]);
    EXPECT_DOUBLE_EQ(suGuiwEdSamp::spanSeconds(i), seconds[i - 1]);
  }
  EXPECT_EQ(str(suGuiwEdSamp::spanName(0)), "");
  EXPECT_EQ(str(suGuiwEdSamp::spanName(12)), "");
  struct Case {
    double seconds;
    int index;
  } cases[] = {{0.0, 1}, {0.05, 1}, {0.051, 2}, {3.0, 7}, {5.0, 7}, {30.0, 10}, {30.01, 11}, {40.0, 11}, {NAN, 11}};
  for (const Case& c : cases) EXPECT_EQ(suGuiwEdSamp::spanCovering(c.seconds), c.index) << c.seconds;
  suGuiwEdSamp editor(4);
  EXPECT_EQ(editor.largestSpan(nullptr), 1);
}

class Display : public SamplerWindow {
protected:
  suPerfItem* sound = nullptr;
  void openWith(double seconds) {
    sound = addSound("voice", seconds);
    ASSERT_NE(sound, nullptr);
    open();
  }
};

// A 3-second sound offers "0.05s" .. "5s" and "全体" selects 5 s; a
// 40-second one offers all eleven and "全体" selects "all".
TEST_F(Display, SpanListOffersTheUsefulSpans) {
  struct Case {
    double seconds;
    int largest;
    const char* last;
  } cases[] = {{3.0, 7, "5s"}, {40.0, 11, "all"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    doc.items.clear();
    openWith(c.seconds);
    editor->onOpenSpanList();
    ASSERT_EQ(editor->spanList.choices.count(), c.largest);
    EXPECT_EQ(str(editor->spanList.choices.labelAt(0)), "0.05s");
    EXPECT_EQ(str(editor->spanList.choices.labelAt(c.largest - 1)), c.last);
    EXPECT_EQ(str(editor->spanList.choices.valueAt(c.largest - 1)), std::to_string(c.largest));
    EXPECT_TRUE(editor->zoomAll());
    EXPECT_EQ(sound->wave.zoom, c.largest);
    EXPECT_EQ(sound->wave.viewWidth, sound->wave.frameCount);
    EXPECT_EQ(editor->waveView().visibleSamples(), sound->wave.frameCount);
    if (editor->hwnd) editor->destroyWindow();
    sucontrols::pumpRounds();
    editor.reset();
  }
}

TEST_F(Display, ZoomStaysWithinTheUsefulSpans) {
  openWith(3.0);
  struct Case {
    int from, step, to;
  } cases[] = {{1, 1, 1}, {7, -1, 7}, {4, -1, 5}, {4, 1, 3}, {11, 1, 7}};
  for (const Case& c : cases) {
    sound->wave.zoom = c.from;
    EXPECT_TRUE(editor->zoomStep(c.step));
    EXPECT_EQ(sound->wave.zoom, c.to) << c.from << " " << c.step;
    EXPECT_EQ(sound->wave.viewWidth,
              std::min<int32_t>(sound->wave.frameCount,
                                static_cast<int32_t>(44100 * suGuiwEdSamp::spanSeconds(c.to) + 0.5)));
  }
  EXPECT_FALSE(editor->onChooseSpan(8));  // past the largest
  EXPECT_FALSE(editor->onChooseSpan(0));
  EXPECT_EQ(sound->wave.zoom, 7);
  EXPECT_TRUE(editor->onChooseSpan(2));
  EXPECT_EQ(sound->wave.viewWidth, 4410);
}

// The anchor keeps its place on screen: the position cursor, else the
// selection's middle, else the left edge.
TEST_F(Display, ZoomKeepsTheAnchorInPlace) {
  openWith(10.0);
  struct Case {
    const char* name;
    int selStart, selCount, cursor;  // cursor -1: none
    int step;
    int32_t first;
  } cases[] = {
      // 1 s from 22050, then 0.5 s: the anchor's fraction stays.
      {"cursor in", 0, 0, 44100, 1, 44100 - 22050 * (44100 - 22050) / 44100},
      {"selection in", 30000, 20000, -1, 1, 40000 - 22050 * (40000 - 22050) / 44100},
      {"left edge in", 0, 0, -1, 1, 22050},
      // 1 s to 2 s.
      {"cursor out", 0, 0, 44100, -1, 44100 - 88200 * (44100 - 22050) / 44100},
      {"left edge out", 0, 0, -1, -1, 22050},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sound->wave.selection.reset();
    if (c.selCount > 0) sound->wave.selection.select(c.selStart, c.selCount);
    if (c.cursor >= 0) sound->wave.selection.setCursor(c.cursor);
    ASSERT_TRUE(editor->onChooseSpan(5));
    sound->wave.viewStart = 22050;
    ASSERT_TRUE(editor->zoomStep(c.step));
    EXPECT_EQ(sound->wave.viewStart, c.first);
    EXPECT_EQ(editor->waveView().scrollPosition(), c.first);
  }
}

// A sound never shown has no view width yet: its first span puts the
// anchor at the left edge instead of dividing by the width.
TEST_F(Display, FirstSpanOfASoundWithoutWidthStartsAtTheAnchor) {
  openWith(10.0);
  sound->wave.viewWidth = 0;
  sound->wave.viewStart = 0;
  sound->wave.selection.setCursor(50000);
  ASSERT_TRUE(editor->onChooseSpan(5));
  EXPECT_EQ(sound->wave.viewWidth, 44100);
  EXPECT_EQ(sound->wave.viewStart, 50000);
  // Near the end the view stays within the frames.
  sound->wave.viewWidth = 0;
  sound->wave.selection.setCursor(440000);
  EXPECT_TRUE(editor->onChooseSpan(5));
  EXPECT_EQ(sound->wave.viewStart, sound->wave.frameCount - 44100);
}

// After "更新" the update is not available until the FFT goes out of date
// again: a new span, a scroll of the view, an FFT setting.
TEST_F(Display, UpdateIsAvailableOnlyWhileTheFftIsOutOfDate) {
  openWith(3.0);
  // The FFT strip's image and palette, as the strip's layout gives them,
  // and the sound's own rate and order.
  ASSERT_TRUE(sound->spectrogram.resize(200, 40));
  ASSERT_TRUE(sound->spectrogram.buildPalette());
  ASSERT_TRUE(sound->refreshAfterLoad());
  ASSERT_TRUE(editor->onChooseSpan(5));
  EXPECT_FALSE(editor->fftAvailable());  // the FFT row is hidden
  doc.sweep.flagB = 1;
  EXPECT_TRUE(editor->fftAvailable());
  struct Case {
    const char* name;
    bool (*run)(suGuiwEdSamp&);
  } cases[] = {
      {"span", [](suGuiwEdSamp& e) { return e.onChooseSpan(4); }},
      {"zoom", [](suGuiwEdSamp& e) { return e.zoomStep(-1); }},
      {"scroll", [](suGuiwEdSamp& e) {
         e.waveView().setScrollPosition(1000);
         return e.followViewScroll();
       }},
      {"FFT setting", [](suGuiwEdSamp& e) { return e.invalidateFft(); }},
      {"FFT size", [](suGuiwEdSamp& e) { return e.setFftBits(9); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(editor->runFft());
    EXPECT_FALSE(editor->fftAvailable());
    EXPECT_EQ(sound->spectrumSettings.changed, 0);
    EXPECT_TRUE(c.run(*editor));
    EXPECT_TRUE(editor->fftAvailable());
  }
  EXPECT_EQ(sound->wave.viewStart, 1000);  // the scroll reached the sound
}

// The grid note sets the grid frequency to that note's frequency from the
// workstation's tuning, exactly; a note outside 0 .. 127 changes nothing.
TEST_F(Display, GridNoteSetsTheTemperedFrequency) {
  openWith(1.0);
  const suTemperament* tuning = ws.temperamentFor(0);
  ASSERT_NE(tuning, nullptr);
  for (int note : {57, 60, 61, 69, 100}) {
    EXPECT_TRUE(editor->setGridNote(note));
    EXPECT_EQ(sound->spectrumSet.referenceHz, tuning->noteFrequency(note)) << note;
  }
  const double before = sound->spectrumSet.referenceHz;
  EXPECT_FALSE(editor->setGridNote(128));
  EXPECT_FALSE(editor->setGridNote(-1));
  EXPECT_EQ(sound->spectrumSet.referenceHz, before);
}

// The analyser's settings are registered only while the row is shown and
// the window exists.
TEST_F(Display, AnalyserSettingsAttachOnlyWhileShownInAWindow) {
  sound = addSound("voice", 1.0);
  open(false);
  doc.sweep.flagA = 1;
  EXPECT_TRUE(editor->analyserShown());
  EXPECT_TRUE(editor->toggleAnalyser());
  EXPECT_EQ(editor->registeredAnalysis(), nullptr);
  ASSERT_TRUE(editor->open(owner));
  sucontrols::pumpRounds();
  EXPECT_TRUE(editor->toggleAnalyser());
  EXPECT_EQ(editor->registeredAnalysis(), &sound->spectrumSet);
  doc.sweep.flagA = 0;
  EXPECT_TRUE(editor->toggleAnalyser());
  EXPECT_EQ(editor->registeredAnalysis(), nullptr);
  // The settings stay the sound's for the strip and the rows.
  EXPECT_EQ(editor->currentAnalysis(), &sound->spectrumSet);
}

// The delayed third curve follows the track curve only for a sound with
// its delay on and a cursor shown.
TEST_F(Display, ThirdCurveOnlyWithDelayAndCursor) {
  openWith(1.0);
  struct Case {
    bool delay, cursor, track, third;
  } cases[] = {
      {true, true, true, true},    {true, true, false, false}, {false, true, true, false},
      {true, false, true, false},  {false, false, true, false},
  };
  for (const Case& c : cases) {
    sound->analysisOn = c.delay ? 1 : 0;
    sound->wave.selection.reset();
    if (c.cursor) sound->wave.selection.setCursor(100);
    sound->spectrumSet.engines[3].enabled = c.track;
    sound->spectrumSet.engines[2].enabled = !c.third;
    EXPECT_TRUE(editor->syncThirdCurve());
    EXPECT_EQ(sound->spectrumSet.engines[2].enabled, c.third) << c.delay << c.cursor << c.track;
  }
}

TEST_F(Display, AnalyserChoicesReachTheSoundsSettings) {
  openWith(1.0);
  EXPECT_TRUE(editor->setRange(3));
  EXPECT_EQ(sound->spectrumSet.widthCode, 3);
  EXPECT_FALSE(editor->setRange(9));
  EXPECT_EQ(sound->spectrumSet.widthCode, 3);
  EXPECT_TRUE(editor->setWidth(5));
  EXPECT_EQ(sound->spectrumSet.logOctaves, 5.0);
  EXPECT_FALSE(editor->setWidth(0));
  EXPECT_TRUE(editor->setLogScale(true));
  EXPECT_TRUE(editor->isLogScale());
  EXPECT_TRUE(editor->setLogScale(false));
  EXPECT_FALSE(editor->isLogScale());
  EXPECT_TRUE(editor->setAnalyserBits(11));
  EXPECT_EQ(sound->spectrumSet.bits, 11);
  EXPECT_FALSE(editor->setAnalyserBits(13));
  EXPECT_EQ(sound->spectrumSet.bits, 11);
  EXPECT_TRUE(editor->onChooseFftRange(6));
  EXPECT_EQ(sound->spectrumSettings.widthCode, 6);
  EXPECT_FALSE(editor->onChooseFftRange(9));
  editor->trackGrid().selectTrack(nullptr);
  EXPECT_FALSE(editor->isLogScale());
  EXPECT_FALSE(editor->setLogScale(true));
}

// ---- Insert silence

class InsertSilence : public Display {
protected:
  // Runs insert silence over the editor with the keys typed into the
  // dialog's field (null: Cancel); answers its result.
  bool insertTyping(const char* keys) {
    std::vector<TimeScript::Step> steps;
    steps.push_back([keys](suGuiwTimeDialog& d) {
      sudialog::clickOn(d, keys ? static_cast<const qoCtrl&>(d.timeField) : d.cancelButton);
    });
    if (keys) {
      steps.push_back([keys](suGuiwTimeDialog& d) { sudialog::typeIntoEditor(d, keys); });
      steps.push_back([](suGuiwTimeDialog& d) { sudialog::clickOn(d, d.okButton); });
    }
    TimeScript script(steps);
    const bool done = editor->insertSilence(editor.get());
    EXPECT_FALSE(script.overran);
    caption = script.caption;
    return done;
  }
  std::string caption;
};

// The length typed is the user's: none, less than none or more than the
// recording size limit allows inserts nothing, also over a selection of
// the whole sound (whose frames would otherwise go); a sound length
// within the limit goes in at the cursor or over the selection.
TEST_F(InsertSilence, LengthIsCheckedBeforeTheWaveChanges) {
  openWith(1.0);
  ws.editorSetting = 1;  // MB: 524288 frames of 16-bit mono
  struct Case {
    const char* keys;
    int selStart, selCount, cursor;
    bool done;
    int32_t frames;
  } cases[] = {
      {"0", 0, 0, 1000, false, 44100},
      {"0", 0, 44100, -1, false, 44100},
      {"-500", 0, 0, 1000, false, 44100},
      {"-500", 0, 44100, -1, false, 44100},
      {"0.001", 0, 0, 1000, false, 44100},  // rounds to no frame
      {"12000", 0, 0, 1000, false, 44100},  // 529200 frames
      {"999999999999", 0, 44100, -1, false, 44100},
      {nullptr, 0, 0, 1000, false, 44100},
      {"500", 0, 0, 1000, true, 44100 + 22050},
      {"500", 100, 1000, -1, true, 44100 - 1000 + 22050},
      {"11000", 0, 0, 1000, true, 44100 + 485100},
      {"250", 0, 44100, -1, true, 11025},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys ? c.keys : "cancel");
    waveOpContext ctx;
    sound->makeSilence(ctx, 44100);
    sound->wave.selection.reset();
    if (c.selCount > 0) sound->wave.selection.select(c.selStart, c.selCount);
    if (c.cursor >= 0) sound->wave.selection.setCursor(c.cursor);
    EXPECT_EQ(insertTyping(c.keys), c.done);
    EXPECT_EQ(caption, "空白時間の挿入");
    EXPECT_EQ(sound->wave.frameCount, c.frames);
  }
}

// Refused while "再生" is down; nothing without a sound.
TEST_F(InsertSilence, RefusedWhileAuditioningOrWithoutASound) {
  openWith(1.0);
  ASSERT_TRUE(editor->startAudition());
  EXPECT_FALSE(editor->insertSilence(editor.get()));
  editor->stopAudition(true);
  editor->trackGrid().selectTrack(nullptr);
  EXPECT_FALSE(editor->insertSilence(editor.get()));
  EXPECT_EQ(sound->wave.frameCount, 44100);
}

// ---- The common end of an edit

TEST_F(Display, AfterEditKeepsOrFitsTheSpan) {
  openWith(3.0);
  struct Case {
    const char* name;
    int zoom;
    bool keepView, fitSpan;
    int result;
  } cases[] = {
      {"keep, longer span lowered", 9, true, false, 7},
      {"keep, shorter span kept", 4, true, true, 4},
      {"fit", 2, false, true, 7},
      {"neither", 2, false, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sound->wave.zoom = c.zoom;
    doc.sweep.flagB = 1;
    sound->spectrumSettings.changed = 0;
    EXPECT_TRUE(editor->afterEdit(sound, false, c.keepView, c.fitSpan));
    EXPECT_EQ(sound->wave.zoom, c.result);
    EXPECT_EQ(sound->wave.viewWidth,
              std::min<int32_t>(sound->wave.frameCount,
                                static_cast<int32_t>(44100 * suGuiwEdSamp::spanSeconds(c.result) + 0.5)));
    EXPECT_TRUE(editor->fftAvailable());
  }
  EXPECT_FALSE(editor->afterEdit(nullptr, true, false, false));
}

// ---- Record target

TEST_F(Display, RecordTargetFollowsWhatIsMarked) {
  openWith(1.0);
  ASSERT_TRUE(sound->wave.addMark(2000, 300, true));
  waveSample* marker = sound->wave.markAt(1);
  ASSERT_NE(marker, nullptr);
  struct Case {
    const char* name;
    int selStart, selCount, cursor;
    bool withMarker;
    int kind;
    bool found;
    int32_t start, count;
    const char* caption;
  } cases[] = {
      {"nothing", 0, 0, -1, false, 1, false, 0, 0, "録音(全体)"},
      {"cursor", 0, 0, 700, true, 2, true, 700, 0, "録音(位置)"},
      {"selection", 100, 50, -1, true, 3, true, 100, 50, "録音(範囲)"},
      {"marker", 0, 0, -1, true, 4, true, 2000, 300, "録音(ﾏｰｶ)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sound->wave.selection.reset();
    if (c.selCount > 0) sound->wave.selection.select(c.selStart, c.selCount);
    if (c.cursor >= 0) sound->wave.selection.setCursor(c.cursor);
    sound->wave.currentMark = c.withMarker ? marker : nullptr;
    EXPECT_EQ(editor->recordTargetKind(), c.kind);
    EXPECT_TRUE(editor->updateRecordTarget());
    EXPECT_EQ(editor->currentRecordTargetKind(), c.kind);
    int32_t start = -1, count = -1;
    EXPECT_EQ(editor->recordTargetRange(start, count), c.found);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(str(editor->recordButton.label), c.caption);
  }
  EXPECT_EQ(str(editor->recordCaption(5)), "録音(ｸﾞﾘｯﾄﾞ)");
  sound->wave.currentMark = nullptr;
}

}  // namespace edsampaudio

namespace edsampaudio {

// ---- Waveform menu

// The fade tools work on the sound's wave; a drawn volume curve is
// committed (an edit: the FFT goes out of date) or discarded; with nothing
// drawn there is nothing to commit.
TEST_F(Display, VolumeToolsCommitOrDiscard) {
  openWith(1.0);
  doc.sweep.flagB = 1;
  sound->wave.selection.select(1000, 2000);
  EXPECT_FALSE(editor->fadeSelection(2065));
  EXPECT_EQ(editor->waveView().activeTool, nullptr);
  for (int command : {suGuiwEdSamp::kMenuFadeIn, suGuiwEdSamp::kMenuFadeOut}) {
    SCOPED_TRACE(command);
    ASSERT_TRUE(editor->fadeSelection(command));
    EXPECT_NE(editor->waveView().activeTool, nullptr);
    EXPECT_TRUE(editor->finishVolumeEdit(suGuiwEdSamp::kMenuVolumeCancel));
    EXPECT_EQ(editor->waveView().activeTool, nullptr);
  }
  sound->spectrumSettings.changed = 0;
  EXPECT_FALSE(editor->finishVolumeEdit(suGuiwEdSamp::kMenuVolumeCommit));
  EXPECT_FALSE(editor->fftAvailable());
  ASSERT_TRUE(editor->fadeSelection(suGuiwEdSamp::kMenuFadeOut));
  EXPECT_TRUE(editor->finishVolumeEdit(suGuiwEdSamp::kMenuVolumeCommit));
  EXPECT_EQ(editor->waveView().activeTool, nullptr);
  EXPECT_TRUE(editor->fftAvailable());
}

// A wave without an outside file has nothing to reload: no edit runs.
TEST_F(Display, ReloadWithoutAnOutsideFileChangesNothing) {
  openWith(1.0);
  doc.sweep.flagB = 1;
  sound->wave.zoom = 3;
  sound->spectrumSettings.changed = 0;
  ASSERT_FALSE(sound->wave.usesExternalFile());
  EXPECT_FALSE(editor->reloadExternal());
  EXPECT_EQ(sound->wave.zoom, 3);
  EXPECT_EQ(sound->wave.frameCount, 44100);
  EXPECT_FALSE(editor->fftAvailable());
  editor->trackGrid().selectTrack(nullptr);
  EXPECT_FALSE(editor->reloadExternal());
  EXPECT_FALSE(editor->trackSettings());
}

TEST_F(Display, ClearSelectionRetargetsTheRecording) {
  openWith(1.0);
  sound->wave.selection.select(100, 50);
  ASSERT_TRUE(editor->updateRecordTarget());
  EXPECT_EQ(editor->currentRecordTargetKind(), 3);
  EXPECT_TRUE(editor->clearSelection());
  EXPECT_FALSE(sound->wave.selection.hasSelection);
  EXPECT_EQ(editor->currentRecordTargetKind(), 1);
  EXPECT_EQ(str(editor->recordButton.label), "録音(全体)");
}

TEST_F(Display, FftStripFollowsItsFlag) {
  openWith(1.0);
  doc.sweep.flagB = 1;
  EXPECT_TRUE(editor->toggleFftStrip());
  EXPECT_TRUE(editor->waveView().split);
  EXPECT_EQ(editor->waveView().splitGap, 2);
  doc.sweep.flagB = 0;
  EXPECT_TRUE(editor->toggleFftStrip());
  EXPECT_FALSE(editor->waveView().split);
}

}  // namespace edsampaudio

namespace edsampaudio {

// The audio track's tempo grid: without anything else marked, the current
// grid point is the target; the voice sampler has no grid to offer.
TEST_F(Display, RecordTargetAtTheGridPointOnlyWithATempoGrid) {
  sound = addSound("track", 1.0);
  ASSERT_NE(sound, nullptr);
  waveSampleSet* point = sound->wave.sets.createAt(5000);
  ASSERT_NE(point, nullptr);
  sound->wave.currentSet = point;
  const int32_t frame = sound->wave.currentSetFrame();
  ASSERT_GE(frame, 0);
  struct Case {
    int kind;
    int target;
    bool found;
    int32_t start;
    const char* caption;
  } cases[] = {
      {suGuiwEdSamp::samplerKindAudioTrack, 5, true, frame, "録音(ｸﾞﾘｯﾄﾞ)"},
      {suGuiwEdSamp::samplerKindVoice, 1, false, 0, "録音(全体)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    open(true, c.kind);
    ASSERT_TRUE(editor->features().hasTempoGrid == (c.kind == suGuiwEdSamp::samplerKindAudioTrack));
    EXPECT_TRUE(editor->updateRecordTarget());
    EXPECT_EQ(editor->currentRecordTargetKind(), c.target);
    int32_t start = -1, count = -1;
    EXPECT_EQ(editor->recordTargetRange(start, count), c.found);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(str(editor->recordButton.label), c.caption);
    editor->destroyWindow();
    sucontrols::pumpRounds();
    editor.reset();
  }
}

}  // namespace edsampaudio

namespace edsampaudio {

// While the recorder runs, a layout does not re-render the sound (the
// recording feeds its displays) but leaves the FFT out of date.
TEST_F(Display, LayoutWhileRecordingOnlyInvalidatesTheFft) {
  openWith(1.0);
  doc.sweep.flagB = 1;
  struct Case {
    bool recording;
    bool fftOutOfDate;
  } cases[] = {{false, false}, {true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recording);
    doc.perfMode.recorder.finished = !c.recording;
    ASSERT_EQ(doc.perfMode.isIdle(), !c.recording);
    sound->spectrumSettings.changed = 0;
    EXPECT_TRUE(editor->redrawOrInvalidate());
    EXPECT_EQ(editor->fftAvailable(), c.fftOutOfDate);
  }
  doc.perfMode.recorder.finished = true;
}

}  // namespace edsampaudio

namespace edsampaudio {

// An analysis size chosen while the settings receive audio: the sound's
// setting and the field show it at once (a save or a resync before the
// next block keeps it), and the engines take it between two blocks.
TEST_F(Display, AnalyserSizeWhileReceivingAudioIsKeptAtOnce) {
  // Blocks with a real output buffer: the tap reads what the block made.
  std::vector<double> out(kFrames * 2);
  auto blockInto = [&] {
    ws.render(out.data(), kFrames, 7, position);
    position += kFrames;
  };
  openWith(1.0);
  doc.sweep.flagA = 1;
  ASSERT_TRUE(editor->toggleAnalyser());
  ASSERT_EQ(editor->registeredAnalysis(), &sound->spectrumSet);
  blockInto();  // the settings now receive audio
  ASSERT_EQ(sound->spectrumSet.bits, 10);
  ASSERT_TRUE(editor->setAnalyserBits(12));
  EXPECT_EQ(sound->spectrumSet.bits, 12);
  EXPECT_EQ(str(editor->bitsField.text()), "12");
  EXPECT_EQ(sound->spectrumSet.engines[0].order, 10);  // not while a block may feed it
  blockInto();
  EXPECT_EQ(sound->spectrumSet.engines[0].order, 12);
  EXPECT_EQ(sound->spectrumSet.bits, 12);
  // The tap leaves before the fixture's blocks, which have no buffer.
  doc.sweep.flagA = 0;
  ASSERT_TRUE(editor->toggleAnalyser());
  blockInto();
}

}  // namespace edsampaudio
