// The sampler editor's audition, reference tone and transposition, through
// a real window and the workstation's real one-shot player: what sounds,
// for how long, at which pitch, and that every sound the editor started is
// handed back to the player when it stops.
#include <gtest/gtest.h>

#include <cmath>

#include "../../../base/ui/qoBitmapTestUtil.h"
#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoMessageBox.h"
#include "suEdSampAudioFixture.h"
#include "suSampleVoice.h"
#include "suSweep.h"
#include "suTestTone.h"
#include "waveSample.h"

namespace edsampaudio {

class Audition : public SamplerWindow {
protected:
  void SetUp() override {
    SamplerWindow::SetUp();
    sound = addSound("voice", 0.5);
    ASSERT_NE(sound, nullptr);
    open();
  }
  // What the one-shot player holds once it has rendered a block.
  int soundsAfterBlock() {
    block();
    return ws.voices.count();
  }
  // Whether the window has a completion command id waiting (taken out of
  // the queue, with every other command waiting).
  bool completionWaiting(int id) {
    bool found = false;
    MSG msg;
    while (PeekMessageA(&msg, editor->hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
      if (LOWORD(msg.wParam) == id) found = true;
    return found;
  }
  suPerfItem* sound = nullptr;
};

// Press and release of "再生" without hold: sounds while held, and the
// player takes the voice back at the release.
TEST_F(Audition, PlaySoundsWhileHeldAndStopsAtTheRelease) {
  ASSERT_TRUE(editor->startAudition());
  suSampleVoice* voice = editor->auditionHandle();
  ASSERT_NE(voice, nullptr);
  EXPECT_TRUE(editor->isAuditioning());
  EXPECT_TRUE(editor->playButton.pressed);
  EXPECT_TRUE(voice->playing);
  EXPECT_EQ(voice->commandId, suGuiwEdSamp::kPlayEndedId);
  EXPECT_EQ(voice->target, editor.get());
  EXPECT_EQ(voice->tag2, reinterpret_cast<intptr_t>(sound));
  EXPECT_EQ(soundsAfterBlock(), 1);

  EXPECT_TRUE(editor->stopAudition(false));
  EXPECT_FALSE(editor->isAuditioning());
  EXPECT_FALSE(editor->playButton.pressed);
  EXPECT_EQ(editor->auditionHandle(), nullptr);
  EXPECT_EQ(soundsAfterBlock(), 0);
  // A stop is no completion: none waits to end the next audition.
  EXPECT_FALSE(completionWaiting(suGuiwEdSamp::kPlayEndedId));
}

// The range played: the selection, else from the position cursor to the
// end, else the whole sound.
TEST_F(Audition, PlaysTheSelectionOrFromTheCursor) {
  const int32_t frames = sound->wave.frameCount;
  struct Case {
    const char* name;
    int32_t selStart, selCount, cursor;  // selCount 0: none; cursor -1: none
    int32_t first, last;
  } cases[] = {
      {"selection", 1000, 500, -1, 1000, 1499},
      {"cursor", 0, 0, 2000, 2000, frames - 1},
      {"nothing", 0, 0, -1, 0, frames - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sound->wave.selection.reset();
    if (c.selCount > 0) sound->wave.selection.select(c.selStart, c.selCount);
    if (c.cursor >= 0) sound->wave.selection.setCursor(c.cursor);
    ASSERT_TRUE(editor->startAudition());
    ASSERT_NE(editor->auditionHandle(), nullptr);
    EXPECT_EQ(editor->auditionHandle()->startFrame, c.first);
    EXPECT_EQ(editor->auditionHandle()->lastFrame, c.last);
    EXPECT_TRUE(editor->stopAudition(true));
  }
  EXPECT_EQ(soundsAfterBlock(), 0);
}

// With the workstation's hold flag on, the release leaves the audition
// sounding and the button down; the end of the sound (1479, a forced stop)
// or a second press ends it.
TEST_F(Audition, HoldKeepsItUntilTheEndOrASecondPress) {
  ws.holdFlag = 1;
  ASSERT_TRUE(editor->startAudition());
  suSampleVoice* voice = editor->auditionHandle();
  editor->playButton.pressed = false;  // the button's own release
  EXPECT_TRUE(editor->stopAudition(false));
  EXPECT_TRUE(editor->isAuditioning());
  EXPECT_TRUE(editor->playButton.pressed);
  EXPECT_EQ(editor->auditionHandle(), voice);
  EXPECT_EQ(soundsAfterBlock(), 1);
  EXPECT_TRUE(voice->playing);

  // Second press: the audition stops, nothing new starts.
  EXPECT_TRUE(editor->startAudition());
  EXPECT_FALSE(editor->isAuditioning());
  EXPECT_FALSE(editor->playButton.pressed);
  EXPECT_EQ(soundsAfterBlock(), 0);

  // Played to its end: the voice ends itself; 1479 stops it for good.
  ASSERT_TRUE(editor->startAudition());
  voice = editor->auditionHandle();
  completionWaiting(0);
  for (int i = 0; i < 100 && voice->playing; ++i) block();
  EXPECT_FALSE(voice->playing);
  EXPECT_TRUE(completionWaiting(suGuiwEdSamp::kPlayEndedId));
  EXPECT_TRUE(editor->isAuditioning());  // until the completion arrives
  EXPECT_TRUE(editor->stopAudition(true));
  EXPECT_FALSE(editor->isAuditioning());
  EXPECT_EQ(soundsAfterBlock(), 0);
}

// "♪" stops a held "再生" first and raises it, sounds without setting it
// down, ends as 1481, and stops at its release whatever the hold says.
TEST_F(Audition, ReplaySoundsOnlyWhileHeldWhateverTheHold) {
  ws.holdFlag = 1;
  ASSERT_TRUE(editor->startAudition());
  suSampleVoice* first = editor->auditionHandle();
  ASSERT_TRUE(editor->restartAudition());
  suSampleVoice* replay = editor->auditionHandle();
  ASSERT_NE(replay, nullptr);
  EXPECT_NE(replay, first);
  EXPECT_FALSE(editor->isAuditioning());
  EXPECT_FALSE(editor->playButton.pressed);
  EXPECT_EQ(replay->commandId, suGuiwEdSamp::kReplayEndedId);
  EXPECT_EQ(soundsAfterBlock(), 1);  // the first went
  // The stopped "再生" posts no completion that would end "♪".
  EXPECT_FALSE(completionWaiting(suGuiwEdSamp::kPlayEndedId));
  EXPECT_TRUE(replay->playing);

  EXPECT_TRUE(editor->endAudition());
  EXPECT_EQ(editor->auditionHandle(), nullptr);
  EXPECT_EQ(soundsAfterBlock(), 0);
}

// Without a sound or a workstation nothing plays.
TEST_F(Audition, NothingToPlayIsRefused) {
  editor->trackGrid().selectTrack(nullptr);
  ASSERT_EQ(editor->currentSound(), nullptr);
  EXPECT_FALSE(editor->startAudition());
  EXPECT_FALSE(editor->restartAudition());
  EXPECT_FALSE(editor->playButton.pressed);
  EXPECT_EQ(soundsAfterBlock(), 0);
}

// The output gain at the start and when it changes.
TEST_F(Audition, FollowsTheOutputGain) {
  ws.setPreviewLevel(0.5);
  ASSERT_TRUE(editor->startAudition());
  EXPECT_DOUBLE_EQ(editor->auditionHandle()->gain, 0.25);
  ws.setPreviewLevel(0.8);
  EXPECT_TRUE(editor->updateAuditionGain());
  EXPECT_DOUBLE_EQ(editor->auditionHandle()->gain, 0.64);
  editor->stopAudition(true);
  EXPECT_FALSE(editor->updateAuditionGain());
}

// Every transposition command re-pitches the running audition at once,
// and a new audition starts at the settings' ratio.
TEST_F(Audition, TranspositionRepitchesTheRunningAudition) {
  suSweep& view = doc.sweep;
  view.reset();
  ASSERT_TRUE(editor->startAudition());
  suSampleVoice* voice = editor->auditionHandle();
  const double base = voice->step;
  ASSERT_DOUBLE_EQ(base, 1.0);  // 44100 Hz at 44100 Hz
  struct Step {
    const char* name;
    bool (*run)(suGuiwEdSamp&);
    double ratio;
  } steps[] = {
      {"+12", [](suGuiwEdSamp& e) { return e.setSemitones(12); }, 2.0},
      {"fine 0.5", [](suGuiwEdSamp& e) { return e.setFine(0.5); }, std::pow(2.0, 12.5 / 12.0)},
      {"off", [](suGuiwEdSamp& e) { return e.toggleTransposition(); }, 1.0},
      {"on", [](suGuiwEdSamp& e) { return e.toggleTransposition(); }, std::pow(2.0, 12.5 / 12.0)},
      {"fine cleared", [](suGuiwEdSamp& e) { return e.setFine(0.0); }, 2.0},
      {"fine held to 1", [](suGuiwEdSamp& e) { return e.setFine(3.0); }, std::pow(2.0, 13.0 / 12.0)},
      {"-60 held to -48, fine cleared", [](suGuiwEdSamp& e) { return e.setSemitones(-60); }, 1.0 / 16.0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    EXPECT_TRUE(s.run(*editor));
    EXPECT_DOUBLE_EQ(voice->step, base * s.ratio);
  }
  EXPECT_EQ(view.semitones, -48);
  EXPECT_EQ(view.fine, 0.0);
  editor->stopAudition(true);
  ASSERT_TRUE(editor->startAudition());
  EXPECT_DOUBLE_EQ(editor->auditionHandle()->step, 1.0 / 16.0);
  EXPECT_FALSE(editor->setFine(NAN));
}

class ReferenceTone : public Audition {
protected:
  void addMarker() {
    ASSERT_TRUE(sound->wave.addMark(1000, 500, true));
    sound->wave.currentMark = sound->wave.markAt(1);
    ASSERT_NE(sound->wave.currentMark, nullptr);
    marker = sound->wave.currentMark;
    marker->keyInfo.followPitch = 1;
    marker->keyInfo.rootFrequency = 440.0;
    marker->keyInfo.setFineTune(1.0);
  }
  waveSample* marker = nullptr;
};

// "音叉" without a current marker makes no sound; with one it sounds the
// marker's tuned 440 Hz until released.
TEST_F(ReferenceTone, SoundsOnlyWithAMarker) {
  EXPECT_FALSE(editor->startReferenceTone());
  EXPECT_EQ(editor->referenceTone(), nullptr);
  EXPECT_EQ(soundsAfterBlock(), 0);

  addMarker();
  ws.setPreviewLevel(0.5);
  ASSERT_TRUE(editor->startReferenceTone());
  suTestTone* tone = editor->referenceTone();
  ASSERT_NE(tone, nullptr);
  EXPECT_DOUBLE_EQ(tone->frequency, 440.0 * std::pow(2.0, 1.0 / 12.0));
  EXPECT_DOUBLE_EQ(editor->tunedReference(), tone->frequency);
  EXPECT_DOUBLE_EQ(tone->sampleRate, 44100.0);
  EXPECT_DOUBLE_EQ(tone->gain, 0.125);  // the tone halves the output gain
  EXPECT_TRUE(tone->playing);
  EXPECT_EQ(soundsAfterBlock(), 1);
  // A second press replaces the tone rather than losing it.
  ASSERT_TRUE(editor->startReferenceTone());
  EXPECT_EQ(soundsAfterBlock(), 1);
  EXPECT_TRUE(editor->stopReferenceTone());
  EXPECT_EQ(editor->referenceTone(), nullptr);
  EXPECT_EQ(soundsAfterBlock(), 0);
}

// "音叉ﾎｰﾙﾄﾞ": the tone starts and stops with the audition, also with
// "♪", and a new tuning reaches the sounding tone.
TEST_F(ReferenceTone, HoldTiesTheToneToTheAudition) {
  addMarker();
  EXPECT_TRUE(editor->setToneFollowsAudition(true));
  EXPECT_TRUE(editor->toneFollowsAudition());
  ASSERT_TRUE(editor->startAudition());
  suTestTone* tone = editor->referenceTone();
  ASSERT_NE(tone, nullptr);
  EXPECT_EQ(soundsAfterBlock(), 2);

  marker->keyInfo.setFineTune(-2.0);
  EXPECT_TRUE(editor->retuneReferenceTone());
  EXPECT_DOUBLE_EQ(tone->frequency, 440.0 * std::pow(2.0, -2.0 / 12.0));

  EXPECT_TRUE(editor->stopAudition(false));
  EXPECT_EQ(editor->referenceTone(), nullptr);
  EXPECT_EQ(soundsAfterBlock(), 0);

  ASSERT_TRUE(editor->restartAudition());
  EXPECT_NE(editor->referenceTone(), nullptr);
  EXPECT_TRUE(editor->endAudition());
  EXPECT_EQ(editor->referenceTone(), nullptr);
  EXPECT_EQ(soundsAfterBlock(), 0);

  // Without the hold the tone keeps its own frequency and the audition
  // starts none.
  EXPECT_TRUE(editor->setToneFollowsAudition(false));
  ASSERT_TRUE(editor->startReferenceTone());
  const double before = editor->referenceTone()->frequency;
  marker->keyInfo.setFineTune(3.0);
  EXPECT_FALSE(editor->retuneReferenceTone());
  EXPECT_DOUBLE_EQ(editor->referenceTone()->frequency, before);
  ASSERT_TRUE(editor->startAudition());
  EXPECT_EQ(soundsAfterBlock(), 2);
  editor->stopAudition(true);
  EXPECT_NE(editor->referenceTone(), nullptr);
  editor->stopReferenceTone();
  EXPECT_EQ(soundsAfterBlock(), 0);
}

}  // namespace edsampaudio

namespace edsampaudio {

// The audition cursor is drawn where the running audition of this sound
// is in the view, and only then.
TEST_F(Audition, CursorShowsWhereTheAuditionIs) {
  suGuiwWaveView& view = editor->waveView();
  ASSERT_TRUE(editor->onChooseSpan(4));  // 0.5 s: the whole sound
  view.setBounds(0, 0, 440, 200);
  view.layout();
  qoBitmap surface;
  ASSERT_TRUE(surface.create(440, 200));
  const COLORREF c = editor->look ? editor->look->fieldColour(suGuiwWaveView::kHighlightField)
                                  : RGB(0x32, 0x78, 0xFA);
  const Rgb cursor{GetRValue(c), GetGValue(c), GetBValue(c)};
  const int y = view.waveTop + view.areaHeight / 2;

  fillAll(surface, Rgb{0, 0, 0});
  EXPECT_FALSE(editor->drawAuditionCursor(surface));  // nothing plays

  sound->wave.selection.setCursor(11025);
  ASSERT_TRUE(editor->startAudition());
  const double f = sound->wave.viewPosition(11025);
  ASSERT_GT(f, 0.0);
  fillAll(surface, Rgb{0, 0, 0});
  EXPECT_TRUE(editor->drawAuditionCursor(surface));
  const int x = view.xOfFraction(f);
  EXPECT_EQ(pixelAt(surface, x, y), cursor);
  EXPECT_EQ(pixelAt(surface, x + 3, y), (Rgb{0, 0, 0}));

  // Another sound current: its view shows no cursor of this audition.
  suPerfItem* other = addSound("other", 0.5);
  ASSERT_NE(other, nullptr);
  editor->trackGrid().setSources(&doc.items, &doc.sets, editor.get());
  editor->trackGrid().selectTrack(other);
  ASSERT_EQ(editor->currentSound(), other);
  EXPECT_FALSE(editor->drawAuditionCursor(surface));
  editor->stopAudition(true);
}

}  // namespace edsampaudio

namespace edsampaudio {

// Closing the window, or deleting an editor that never had one, hands
// every sound it started back to the player: none sounds on, reading a
// sound of a document that may close or posting its end to a window that
// is gone.
TEST_F(ReferenceTone, ClosingTheEditorSilencesTheAuditionAndTheTone) {
  addMarker();
  ws.holdFlag = 1;  // the audition would sound on past the release
  for (bool windowed : {true, false}) {
    SCOPED_TRACE(windowed ? "window closed" : "editor deleted");
    if (!windowed) open(false);
    ASSERT_TRUE(editor->startAudition());
    ASSERT_TRUE(editor->startReferenceTone());
    ASSERT_EQ(soundsAfterBlock(), 2);
    if (windowed) {
      editor->destroyWindow();
      sucontrols::pumpRounds();
      EXPECT_EQ(editor->auditionHandle(), nullptr);
      EXPECT_EQ(editor->referenceTone(), nullptr);
      EXPECT_FALSE(editor->playButton.pressed);
    } else {
      editor.reset();
    }
    EXPECT_EQ(soundsAfterBlock(), 0);
  }
}

}  // namespace edsampaudio

namespace edsampaudio {

int answerYes(HWND__*, const char*, const char*, unsigned) { return IDYES; }

// Deleting the sound that a held audition plays: the player lets go of the
// audition and its tone before the sound leaves, and the sound is freed
// only by the queue, behind them.
TEST_F(ReferenceTone, DeletingTheSoundPlayedEndsItsAuditionFirst) {
  addMarker();
  ASSERT_NE(addSound("second", 0.5), nullptr);
  editor->trackGrid().setSources(&doc.items, &doc.sets, editor.get());
  ASSERT_TRUE(editor->selectSound(sound));
  ws.holdFlag = 1;
  editor->setToneFollowsAudition(true);
  ASSERT_TRUE(editor->startAudition());
  ASSERT_NE(editor->referenceTone(), nullptr);
  ASSERT_EQ(soundsAfterBlock(), 2);
  const qoMessageBoxFn before = qoMessageBoxInstall(&answerYes);
  const bool deleted = editor->deleteSound(&owner);
  qoMessageBoxInstall(before);
  ASSERT_TRUE(deleted);
  EXPECT_EQ(doc.items.indexOf(sound), -1);
  EXPECT_EQ(editor->auditionHandle(), nullptr);
  EXPECT_EQ(editor->referenceTone(), nullptr);
  EXPECT_FALSE(editor->playButton.pressed);
  EXPECT_EQ(soundsAfterBlock(), 0);
  sound = nullptr;
}

}  // namespace edsampaudio
