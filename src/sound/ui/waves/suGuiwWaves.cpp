/*
 * Manages the waves of a sound source: a name table picks the current wave, and a waveform view
 * with zoom, marker, tuning and playback controls works on it. Input mostly ends up as command ids
 * in controlsCommand, which calls the matching operation. An edit takes its range from the view,
 * changes the wave's data and finishes through afterEdit or contentChanged, which bring view,
 * strip, editor and controls up to date. currentIndex is the shared state from which wave, marker
 * and key info are looked up. Two voices, a preview and a test tone, stay in the workstation's
 * voice set until stopPlay and stopFork.
 */
#include "suGuiwWaves.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoMessageBox.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "suAudioFileRef.h"
#include "suGuiwEdAudio.h"
#include "suSampleVoice.h"
#include "suTemperament.h"
#include "suTestTone.h"
#include "suWaveItem.h"
#include "suWaveList.h"
#include "suWs.h"
#include "suWsVoiceTarget.h"
#include "waveKeyInfo.h"
#include "waveOpContext.h"
#include "waveRenderReq.h"
#include "waveSample.h"
#include "waveWinVolume.h"

namespace {

const int suGuiwWavesWidth = 1020;
const int suGuiwWavesHeight = 320;
// Shared by the table and the button strip under it; onLayout takes the strip's 30 pixels off the
// table's height.
const int suGuiwWavesColumn = 180;
const int suGuiwWavesStripHeight = 30;
const char* const suGuiwWavesFont = "ＭＳ Ｐゴシック";
const char* const suGuiwWavesWhole = "波形全体";

// Traces the source line and answers false, so an error path can be a single return statement.
bool suGuiwWavesFail(int line) {
  traceLog("E:%s:%d\n", "suGuiwWaves", line);
  return false;
}

// Stands in for the workstation's temperament while none is attached. It is built on the first
// call and then shared, so a pointer to it stays valid for the whole run.
const suTemperament& suGuiwWavesEqual() {
  static const suTemperament equal;
  return equal;
}

}  // namespace

// Gives the controls the ids that controlsCommand and controlsEditedText switch on, then the
// window's look, and last disables whatever needs a wave, since no list is attached yet.
suGuiwWaves::suGuiwWaves() : suGuiwNameList("suGuiwWaves", "波形リスト", suGuiwWavesColumn) {
  table.setId(kTable);
  table.createColumns();
  buttons.setFont(suGuiwWavesFont, 10);
  buttons.addButton(kAdd, "追加", 0, qoCtrlBarItem::kLeft);
  buttons.addButton(kCopy, "複製", 0, qoCtrlBarItem::kLeft);
  buttons.addButton(kDelete, "削除", 0, qoCtrlBarItem::kLeft);
  view.setId(kView);
  view.setRangeBarShown(true);
  view.setEditable(true);
  view.markersShown = true;
  view.fitItems = true;
  view.pressRecordsTarget = true;
  // Attached once: renderStrip refills this same strip, so choosing another wave needs no new
  // attachment.
  view.setWaveStrip(&strip);
  struct Caption {
    qoCtrl* control;
    int id;
    const char* text;
  } captions[] = {{&zoomInButton, kZoomIn, "ｽﾞｰﾑｲﾝ"},
                  {&zoomOutButton, kZoomOut, "ｽﾞｰﾑｱｳﾄ"},
                  {&zoomAllButton, kZoomAll, "全体"},
                  {&playButton, kPlay, "再生"},
                  {&forkButton, kFork, "音叉"},
                  {&markerRenameButton, kMarkerRename, "名変"},
                  {&closeButton, kClose, "閉じる"},
                  {&forkHoldLabel, 0, "音叉ﾎｰﾙﾄﾞ"},
                  {&frequencyOnLabel, 0, "周波数の指定を有効"},
                  {&loopPlayLabel, 0, "ﾙｰﾌﾟ再生を行う"},
                  {&crossfadeLabel, 0, "補完ﾙｰﾌﾟ"},
                  {&markerLabel, 0, "ﾏｰｶ"},
                  {&frequencyLabel, 0, "周波数"},
                  {&tuningLabel, 0, "ﾁｭｰﾆﾝｸﾞ"},
                  {&tunedLabel, 0, "ﾁｭｰﾝHz"}};
  for (const Caption& c : captions) {
    // Id 0 in the table marks a caption label, whose id is left as built.
    if (c.id) c.control->setId(c.id);
    c.control->setText(c.text);
  }
  // Play and fork sound while held: controlsCommand starts a voice on code 10 and stops it on 12,
  // so both buttons have to report the press as well as the release.
  playButton.setNotifyPress(true);
  forkButton.setNotifyPress(true);
  qoCtrlType26* boxes[] = {&forkHoldBox, &frequencyOnBox, &loopPlayBox, &crossfadeBox};
  const int boxIds[] = {kForkHold, kFrequencyOn, kLoopPlay, kCrossfade};
  for (int i = 0; i < 4; ++i) {
    boxes[i]->setId(boxIds[i]);
    boxes[i]->setRange(0, 1);
  }
  markerField.setId(kMarkerField);
  noteField.setId(kFrequency);
  lockToggle.setId(kLock);
  lockToggle.setRange(0, 1);
  frequencyField.setId(kFrequency);
  tunedField.setId(kTunedEdit);
  tuningSlider.setId(kTuning);
  // One slider step is a ten-thousandth of the key's fine tune: 2500 stands for 0.25 and the two
  // ends for -1 and 1. The kTuning command and refreshValues convert with the same factor, so the
  // three have to change together.
  tuningSlider.setRange(-10000, 10000);
  tuningSlider.setValue(0);
  // Fork hold needs the press and the release of the slider too, to sound the voices for as long
  // as it is dragged.
  tuningSlider.setNotifyPressRelease(true);
  // The choices carry note numbers as their values; noteChosen and refreshValues go by these
  // values, so the order of the entries is free to differ from the numbering.
  forEachNoteName(noteList.choices);
  // The controls draw with the window's look from the start.
  qoCtrl* all[40];
  const int n = controlList(all, 40);
  for (int i = 0; i < n; ++i) all[i]->setOwner(look);
  lockToggle.setOwner(look, nullptr);
  table.setOwner(look);
  view.setOwner(look);
  buttons.attachWithFont(look, suGuiwWavesFont, 10);
  if (look) {
    look->applyMarkImage(&markerList);
    look->applyMarkImage(&noteList);
  }
  updateEnabling();
}

// The window goes while the members it draws from still exist. Stopping the voices again
// afterwards is harmless, because stopPlay and stopFork clear their pointers and do nothing the
// second time. A tool still active is deleted without undoing its edit.
suGuiwWaves::~suGuiwWaves() {
  if (hwnd) destroyWindow();
  stopPlay();
  stopFork();
  view.removeTool();
}

// Lists the plain controls that are drawn and given their owner in one loop; table, view and
// button strip are handled apart by the callers. At most capacity pointers are written and their
// number is returned. There are 25 entries, so the callers' arrays of 40 hold them; a control
// beyond the capacity would be left out without a sign.
int suGuiwWaves::controlList(qoCtrl** out, int capacity) {
  qoCtrl* order[] = {&zoomInButton,   &zoomOutButton, &zoomAllButton,     &playButton,
                     &forkButton,     &forkHoldLabel, &forkHoldBox,       &frequencyOnLabel,
                     &frequencyOnBox, &loopPlayLabel, &loopPlayBox,       &crossfadeLabel,
                     &crossfadeBox,   &markerLabel,   &markerField,       &lockToggle,
                     &markerRenameButton, &frequencyLabel, &frequencyField, &noteField,
                     &tuningLabel,    &tuningSlider,  &tunedLabel,        &tunedField,
                     &closeButton};
  int n = 0;
  for (qoCtrl* c : order)
    if (n < capacity) out[n++] = c;
  return n;
}

// ---- Tool window

bool suGuiwWaves::preferredSize(int& width, int& height) {
  width = suGuiwWavesWidth;
  height = suGuiwWavesHeight;
  return true;
}

bool suGuiwWaves::onBeforeOpen() {
  updateTitle();
  return guiWinTool::onBeforeOpen();
}

// With a gap of 4, rows of 20 and a client of 1020 by 320, the outer area is 1012 by 312 and the
// inner one 1004 by 280 at (8, 8). The table gets 180 by 250, the view 820 by 232 at x 192, and
// the control rows lie at y 244 and 268, above the close button at 296. It also runs from
// selectWaveAt, without a change of size.
bool suGuiwWaves::onLayout() {
  const int g = look ? look->layout.cellGap : 4;
  const int h = look ? look->layout.rowHeight : 20;
  // The client inset by g keeps a bottom strip for "閉じる"; the rest is
  // inset once more.
  const int outerX = g, outerY = g;
  const int outerW = clientRect.width - 2 * g;
  const int outerH = clientRect.height - 2 * g;
  closeButton.setBounds(outerX + outerW - 60, outerY + outerH - h, 60, h);
  const int left = outerX + g, top = outerY + g;
  const int width = outerW - 2 * g;
  const int height = outerH - (h + g) - 2 * g;
  table.setBounds(left, top, suGuiwWavesColumn, height - suGuiwWavesStripHeight);
  buttons.setBounds(left, top + height - suGuiwWavesStripHeight, suGuiwWavesColumn, suGuiwWavesStripHeight);
  const int rx = left + suGuiwWavesColumn + g;
  const int rw = width - suGuiwWavesColumn - g;
  // Two control rows, each with its gap, are kept free below the view.
  const int viewH = height - 2 * (h + g);
  // A small client could leave a negative width or height here; the view gets 0 instead.
  view.setRect(qoRect(rx, top, rw > 0 ? rw : 0, viewH > 0 ? viewH : 0));
  view.layout();
  int y = top + viewH + g;
  int x = rx;
  // Puts one control in the current row and moves x past it. Labels pass 0 as the gap after them,
  // so each one touches the control it names.
  auto place = [&](qoCtrl& c, int w, int after) {
    c.setBounds(x, y, w, h);
    x += w + after;
  };
  place(zoomInButton, 70, g);
  place(zoomOutButton, 70, g);
  place(zoomAllButton, 50, g + g);
  place(playButton, 60, g);
  place(forkButton, 60, g);
  place(forkHoldLabel, 70, 0);
  place(forkHoldBox, 24, g + g);
  place(frequencyOnLabel, 120, 0);
  place(frequencyOnBox, 24, g + g);
  place(loopPlayLabel, 95, 0);
  place(loopPlayBox, 24, g);
  place(crossfadeLabel, 65, 0);
  place(crossfadeBox, 24, g);
  y += h + g;
  x = rx;
  place(markerLabel, 35, 0);
  place(markerField, 90, g);
  place(lockToggle, 15, g);
  place(markerRenameButton, 40, g);
  place(frequencyLabel, 45, 0);
  place(frequencyField, 70, g);
  place(noteField, 80, g);
  place(tuningLabel, 60, 0);
  place(tuningSlider, 120, g);
  place(tunedLabel, 55, 0);
  place(tunedField, 70, g);
  return true;
}

// The fill covers the whole client and so has to come first; table, buttons and controls follow,
// and the waveform area is painted last.
bool suGuiwWaves::drawContent(qoDraw& draw) {
  const COLORREF back = look ? look->colour(qoColorSet::kSoundBackground) : RGB(40, 40, 40);
  RECT all = {0, 0, clientRect.width, clientRect.height};
  draw.fillRect(all, back);
  table.draw(&draw, 0, 0);
  buttons.draw(&draw, 0, 0);
  qoCtrl* controls[40];
  const int n = controlList(controls, 40);
  for (int i = 0; i < n; ++i) controls[i]->draw(&draw, 0, 0);
  return drawViewArea(&draw);
}

// Offers a press to the controls in turn, and the first one hit takes it. 1 means taken, 0 leaves
// the press to the caller. A disabled field still answers 1, so a press on it does not fall
// through to something else.
int suGuiwWaves::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x, y = event->y;
  if (closeButton.hitTest(x, y)) {
    // Closed after the press's own handling, not from inside it.
    if (hwnd) PostMessageA(hwnd, WM_CLOSE, 0, 0);
    return 1;
  }
  qoCtrl* tracked[] = {&zoomInButton, &zoomOutButton, &zoomAllButton, &playButton,
                       &forkButton,   &forkHoldBox,   &frequencyOnBox, &loopPlayBox,
                       &crossfadeBox, &lockToggle,    &markerRenameButton};
  for (qoCtrl* c : tracked)
    if (c->hitTest(x, y)) return trackPointer(event, c) ? 1 : 0;
  // The slider follows the moves between its own press and release.
  if (tuningSlider.hitTest(x, y)) {
    // Button 2 opens the slider's menu and starts no drag, so the mouse is not captured on this
    // path.
    if (event->button == 2) {
      tuningSlider.showMenu(this);
    } else {
      tuningSlider.onMouseDown(event);
      // Its release must come back here wherever it happens: with fork
      // hold the slider sounds voices until then.
      event->captureMouse();
    }
    return 1;
  }
  if (markerField.hitTest(x, y)) {
    suWaveItem* wave = currentWave();
    if (!wave || markerField.disabled) return 1;
    markerList.choices.clear();
    // Value 0 stands for the whole wave and marker i gets i + 1, the 1-based number that markAt
    // and markNumber use and markerPicked reads back. An empty slot still gets an entry with an
    // empty name, because openDropList below is given the current marker's number as an entry
    // position: entry n has to be marker n.
    markerList.choices.add(suGuiwWavesWhole, qoStr(0), 0);
    for (int i = 0; i < wave->data.marks.count(); ++i) {
      waveSample* m = wave->data.marks.at(i);
      markerList.choices.add(m ? m->name : qoStr(""), qoStr(i + 1), 0);
    }
    openDropList(markerList, markerField, wave->data.markNumber(wave->data.currentMark));
    return 1;
  }
  if (noteField.hitTest(x, y)) return openNoteList(event) ? 1 : 1;
  if (view.hitTest(x, y)) {
    // On a menu press, prepareViewMenu has to run before showContextMenu, since it sets the view
    // options that decide which items are offered. It stands last in the condition, so it is
    // reached for that code alone.
    const int code = view.onMouseDown(event);
    // Without a wave there is nothing the menu could act on.
    if (code == suGuiwWaveView::kMenuTargetTaken && prepareViewMenu(event, currentWave()))
      view.showContextMenu(this);
    return 1;
  }
  if (frequencyField.hitTest(x, y)) {
    if (!frequencyField.disabled) beginElementEditWithText(0, kFrequency, &frequencyField, frequencyField.text());
    return 1;
  }
  if (tunedField.hitTest(x, y)) {
    if (!tunedField.disabled) beginElementEditWithText(0, kTunedEdit, &tunedField, tunedField.text());
    return 1;
  }
  if (table.hitTest(x, y)) {
    table.onMouseDown(event);
    return 1;
  }
  if (buttons.hitTest(x, y) && buttons.onMouseDown(event) != 0) return 1;
  return 0;
}

// Passes the move to each child in turn with no early exit: a drag in one and the hover state of
// another both have to be kept up, and |= still calls the next handler after one has taken the
// event.
int suGuiwWaves::offerToChildren(qoCtrlEvent* event) {
  int taken = table.onMouseMove(event);
  taken |= buttons.onMouseMove(event);
  taken |= tuningSlider.onMouseMove(event);
  taken |= view.onMouseMove(event);
  taken |= suGuiwNameList::offerToChildren(event);
  return taken;
}

// The held buttons are looked at before the release is passed on, while their pressed flags still
// tell which one was down.
int suGuiwWaves::controlsPointerUp(qoCtrlEvent* event) {
  // A button released off itself reports no release, yet its voice must
  // stop: the window posts the 12 the button leaves out, after its 10.
  if (event && hwnd) {
    qoCtrlType3* held[] = {&playButton, &forkButton};
    for (qoCtrlType3* b : held)
      if (b->pressed && !b->hitTest(event->x, event->y))
        PostMessageA(hwnd, WM_COMMAND, static_cast<WPARAM>(b->elementId), 12);
  }
  int taken = table.onMouseUp(event);
  taken |= buttons.onMouseUp(event);
  // A release sets the value where it is: only the slider's own.
  if (tuningSlider.isBusy()) {
    // Ends the capture that controlsPointerDown took for the slider's drag.
    taken |= tuningSlider.onMouseUp(event);
    if (event) event->releaseMouse();
  }
  taken |= view.onMouseUp(event);
  taken |= suGuiwNameList::controlsPointerUp(event);
  return taken;
}

// With WM_CAPTURECHANGED, lParam names the window that gains the capture. A change to this very
// window therefore leaves the held voices sounding. The message still goes on to the base class.
bool suGuiwWaves::preTranslate(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The pointer taken away mid-press (another window, a box) brings no
  // release: the held voices end here as a release would end them.
  if (msg == WM_CAPTURECHANGED && reinterpret_cast<HWND>(lParam) != hwnd) endHolds();
  return suGuiwNameList::preTranslate(msg, wParam, lParam);
}

// Sends what an ordinary release would have sent: 12 for a held button, and for the slider 15
// followed by 12, so the tuned value is committed before the voices stop. Clearing pressed and
// tracking here keeps a later release from reporting the same hold again.
bool suGuiwWaves::endHolds() {
  if (!hwnd) return false;
  qoCtrlType3* held[] = {&playButton, &forkButton};
  for (qoCtrlType3* b : held) {
    if (!b->pressed) continue;
    b->pressed = false;
    PostMessageA(hwnd, WM_COMMAND, static_cast<WPARAM>(b->elementId), 12);
  }
  if (tuningSlider.isBusy()) {
    tuningSlider.tracking = false;
    PostMessageA(hwnd, WM_COMMAND, static_cast<WPARAM>(kTuning), 15);
    PostMessageA(hwnd, WM_COMMAND, static_cast<WPARAM>(kTuning), 12);
  }
  return true;
}

bool suGuiwWaves::controlsKeyDown(unsigned char key) {
  // The table may take a key without moving its selection. Comparing the rows avoids a needless
  // selectWaveAt, which would cancel an active tool and render the wave again.
  const int before = table.selection();
  if (table.onKeyDown(key)) {
    if (table.selection() != before) selectWaveAt(table.selection());
    return true;
  }
  return suGuiwNameList::controlsKeyDown(key);
}

// The view moves its own window first and scrollFromView then copies the position into the wave
// and renders it; without the second step the ruler would move over samples drawn for the old
// position.
int suGuiwWaves::controlsWheel(int steps) {
  if (!currentWave()) return 0;
  view.onWheel(steps);
  scrollFromView();
  return 1;
}

// Dispatches on the id in the low word of wParam, with the notification code in lParam: 1 is a
// click, 10 a press, 12 a release. A return of true claims the command, while a case that breaks
// lets it go on to the slider and then the base class. The "|| true" after an operation claims the
// command even when the operation refused to run.
bool suGuiwWaves::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = static_cast<int>(lParam);
  suWaveItem* wave = currentWave();
  waveSample* marker = currentMarker();
  waveKeyInfo* key = currentKeyInfo();
  // Entries of the marker submenu, ids 1107 to 1206: 1109 means index 2, the third marker. Passing
  // true scrolls to the marker even when it is already in sight.
  if (id >= suGuiwWaveView::kMarkerMenuFirstId &&
      id < suGuiwWaveView::kMarkerMenuFirstId + suGuiwWaveView::kSubmenuEntries)
    return gotoMarker(id - suGuiwWaveView::kMarkerMenuFirstId, true) || true;
  switch (id) {
    case kAdd:
      if (code == 1) addWave(table.selection());
      return true;
    case kCopy:
      if (code == 1) copyWave(table.selection());
      return true;
    case kDelete:
      if (code == 1) deleteWave(table.selection());
      return true;
    case kTable:
      // Code 8 reports a chosen row, 9 none and 18 a moved wave. After a move currentIndex has to
      // be taken from the table again, because it holds a position and not the wave itself.
      if (code == 8) selectWaveAt(table.selection());
      else if (code == 9) selectWave(nullptr);
      else if (code == 18) {
        // The moved wave stays selected and current.
        selectWaveAt(table.selection());
        contentChanged();
      }
      return true;
    case kView:
      switch (code) {
        case suGuiwWaveView::kSelectPressed:
        case suGuiwWaveView::kEdgeDragStarted:
          // Makes the pressed marker current first. The cursor call after it does nothing unless
          // the press fell in the zone that places the cursor.
          if (view.pressedMarker) markerHit(view.pressedMarker);
          cursorFromView(view.pointerFractionX);
          break;
        case suGuiwWaveView::kSelectMoved:
          cursorFromView(view.pointerFractionX);
          break;
        case suGuiwWaveView::kSelectReleased:
          updateEnabling();
          break;
        case suGuiwWaveView::kWindowMoved:
          scrollFromView();
          break;
        case suGuiwWaveView::kMarkerPressed:
          markerChanged();
          break;
        case suGuiwWaveView::kEdgeDragEnded:
          // The moves of an edge drag are not reported to the editor one by one; it hears of the
          // change once, when the drag ends.
          if (wave) {
            waveChanged(wave);
            contentChanged();
          }
          break;
        default:
          break;
      }
      return true;
    case kZoomIn:
      if (code == 1) zoomStep(-1);
      return true;
    case kZoomOut:
      if (code == 1) zoomStep(1);
      return true;
    case kZoomAll:
      if (code == 1) zoomWhole();
      return true;
    case kMarkerField:
      return markerPicked(code) || true;
    case kLock:
      if (!marker) break;
      marker->locked = marker->locked ? 0 : 1;
      contentChanged();
      return true;
    case kMarkerRename:
      if (code == 1) renameMarker();
      return true;
    case kFrequencyOn:
      if (!wave || !key) break;
      // Other codes of the box are claimed but change nothing, so a press and its click do not
      // toggle the flag twice.
      if (code != 1) return true;
      key->followPitch = key->followPitch ? 0 : 1;
      waveChanged(wave);
      contentChanged();
      return true;
    case kNoteChosen:
      return noteChosen(code) || true;
    // Codes 10 and 12 bracket the drag and, with fork hold, sound tone and wave together so that
    // one can be tuned to the other by ear. Code 14 follows the movement and touches the key, the
    // Hz text and the sounding tone. Code 15 commits: the editor hears of the new value once and
    // not at every step.
    case kTuning:
      if (code == 10) {
        if (forkHold) {
          startFork();
          startPlay();
        }
      } else if (code == 12) {
        if (forkHold) {
          stopFork();
          stopPlay();
        }
      } else if (code == 14) {
        if (wave && key) {
          key->setFineTune(tuningSlider.value() / 10000.0);
          showTunedFrequency(wave);
          // Uses the same argument as startFork, so the running tone has the pitch that a newly
          // started one would get.
          if (m_fork && forkHold) m_fork->setFrequency(key->frequencyFor(440.0));
        }
      } else if (code == 15) {
        if (wave) {
          waveChanged(wave);
          contentChanged();
        }
      }
      return true;
    case kPlay:
      if (code == 10) {
        startPlay();
        if (forkHold) startFork();
      } else if (code == 12) {
        stopPlay();
        if (forkHold) stopFork();
      }
      return true;
    case kPlayEnded:
      // The silent voice stays in the set until the next stopPlay.
      return true;
    case kFork:
      if (code == 10) startFork();
      else if (code == 12) stopFork();
      return true;
    case kForkHold:
      if (code != 1) return true;
      forkHold = !forkHold;
      refreshValues();
      return true;
    case kLoopPlay:
      if (!marker || !wave) break;
      if (code != 1) return true;
      // The flag changes before fixLoopStart and refreshMarks run, so both work from the new loop
      // state.
      marker->looped = marker->looped ? 0 : 1;
      marker->fixLoopStart();
      wave->data.refreshMarks();
      waveChanged(wave);
      contentChanged();
      return true;
    case kCrossfade:
      if (!marker || !wave) break;
      if (code != 1) return true;
      marker->crossfadeLoop = marker->crossfadeLoop ? 0 : 1;
      wave->data.refreshMarks();
      waveChanged(wave);
      contentChanged();
      return true;
    case 2029: return clearSelection() || true;
    case 2030: return normalize() || true;
    case 2031: return erase() || true;
    case 2032: return insertSilence(this) || true;
    case 2033: return trim() || true;
    case 2034: return cutRange() || true;
    case 2035: return copyRange() || true;
    case 2036: return paste() || true;
    case 2037: return deleteRange() || true;
    case 2038: return loadFile(this) || true;
    case 2039: return saveRangeAs(this) || true;
    case 2040: return trackSettings(this) || true;
    case 2041: return reloadExternalFile() || true;
    case 2042: return editMarker(false) || true;
    case 2043: return editMarker(true) || true;
    case 2045: return deleteMarker() || true;
    case 2046: return markerSettings() || true;
    case 2047: return selectMarkerPart(true, false, false) || true;
    case 2048: return selectMarkerPart(false, false, true) || true;
    case 2049: return selectMarkerPart(false, true, false) || true;
    case 2050: return selectMarkerPart(true, false, true) || true;
    case 2051: return selectMarkerPart(true, true, false) || true;
    case 2052: return selectMarkerPart(false, true, true) || true;
    case 2054: return setMarkerKind(0) || true;
    case 2055: return setMarkerKind(1) || true;
    case 2056: return fitMarkerStart() || true;
    case 2059: return fitSelectionStart() || true;
    case suGuiwWaveView::kFadeInCommand:
    case suGuiwWaveView::kFadeOutCommand:
      return fade(id) || true;
    case 2065:
      if (wave) renderStrip(wave);
      return true;
    // 2066 keeps the edit of the active tool, 2067 undoes it.
    case 2066:
    case 2067:
      return finishTool(id) || true;
    default:
      break;
  }
  // The slider's own menu reset comes back through the slider.
  if (tuningSlider.onCommand(window, wParam, lParam)) return true;
  return suGuiwNameList::controlsCommand(window, wParam, lParam);
}

// Takes the text of a finished in-place edit; id is the one that was given when the edit began. 1
// means the text was dealt with, also when its marker or key is no longer there to receive it.
int suGuiwWaves::controlsEditedText(qoWin* window, int id, qoStr text) {
  switch (id) {
    case kRename:
      // The table and the editor are refreshed only if the table accepted the new name.
      if (table.commitCellEdit(text)) {
        refillList();
        contentChanged();
      }
      return 1;
    case kMarkerNameEdit: {
      waveSample* marker = currentMarker();
      if (!marker) return 1;
      marker->name = text;
      contentChanged();
      return 1;
    }
    case kFrequency: {
      suWaveItem* wave = currentWave();
      waveKeyInfo* key = currentKeyInfo();
      if (!wave || !key) return 1;
      // An empty text is the standard pitch; anything else is clamped by
      // the key (a text that is no number reads 0, the lowest pitch).
      const double hz = text.length() == 0 ? 440.0 : std::strtod(text.text(), nullptr);
      // A typed frequency becomes the new centre, so the fine tune starts again from 0; noteChosen
      // does the same for a picked note.
      key->setRootFrequency(hz);
      key->setFineTune(0.0);
      contentChanged();
      waveChanged(wave);
      refreshValues();
      return 1;
    }
    case kTunedEdit:
      return 1;
    default:
      return suGuiwNameList::controlsEditedText(window, id, text);
  }
}

// The table has to be filled before its first row can be selected. With an empty list
// selectWaveAt(0) ends with no current wave and currentIndex -1.
bool suGuiwWaves::onCreated() {
  refillList();
  selectWaveAt(0);
  refreshValues();
  return suGuiwNameList::onCreated();
}

// The tool is cancelled first, which undoes its unfinished edit while the wave is still at hand.
// The drop lists are windows of their own and are closed here too.
bool suGuiwWaves::onDestroying() {
  cancelTool();
  // Neither voice may sound on once its window is gone.
  stopPlay();
  stopFork();
  markerList.destroyWindow();
  noteList.destroyWindow();
  return suGuiwNameList::onDestroying();
}

// No list attached counts as an empty one.
int suGuiwWaves::rowCount() const { return waves ? waves->count() : 0; }

qoStr suGuiwWaves::rowName(int row) const {
  suWaveItem* wave = waves ? waves->at(row) : nullptr;
  return wave ? wave->name : qoStr("");
}

// ---- Own operations

bool suGuiwWaves::waveChanged(suWaveItem* wave) {
  if (!wave) return false;
  // The marks are brought up to date before the editor is told, so whatever it reads in response
  // matches the changed wave.
  wave->data.refreshMarks();
  if (audioEditor) audioEditor->waveChanged(wave);
  return true;
}

// Marks the document as modified, then refreshes this window's controls and after them the
// editor's. It neither renders the strip nor calls waveChanged; a caller whose change needs those
// makes the calls itself.
bool suGuiwWaves::contentChanged() {
  if (audioEditor) audioEditor->markModified();
  refreshValues();
  updateEnabling();
  if (audioEditor) audioEditor->refreshValues();
  return true;
}

// Looks the wave up by position at each call and keeps no pointer that a deletion could leave
// dangling. -1 stands for no wave, and callers have to expect null.
suWaveItem* suGuiwWaves::currentWave() const { return waves ? waves->at(currentIndex) : nullptr; }

// Puts the new wave behind the given row, so row 1 gives position 2; when there is no such row it
// goes to the end of the list. The new wave becomes the current one.
bool suGuiwWaves::addWave(int index) {
  if (!waves) return false;
  suWaveItem* wave = new (std::nothrow) suWaveItem();
  if (!wave) return suGuiwWavesFail(__LINE__);
  const qoStr name = waves->newWaveName();
  const int at = waves->at(index) ? index + 1 : waves->count();
  // insertAt destroys an item it cannot place: the list stays as it was.
  if (!waves->insertAt(at, wave)) return suGuiwWavesFail(__LINE__);
  waveOpContext ctx;
  if (!wave->setup(ctx, name, 44100.0)) suGuiwWavesFail(__LINE__);
  refillList();
  selectWave(wave);
  contentChanged();
  return true;
}

// The tool is cancelled before the wave is cloned, so the copy does not take over an edit that is
// still undecided.
bool suGuiwWaves::copyWave(int index) {
  suWaveItem* source = waves ? waves->at(index) : nullptr;
  if (!source) return false;
  cancelTool();
  suWaveItem* copy = source->clone();
  if (!copy) return suGuiwWavesFail(__LINE__);
  if (!waves->insertAt(index + 1, copy)) return suGuiwWavesFail(__LINE__);
  refillList();
  selectWave(copy);
  contentChanged();
  return true;
}

// The order matters. The editor is told while the wave still exists, the preview stops reading its
// samples, the view lets go of its selection, markers and grids, and only then is the wave
// deleted. Afterwards the row above is selected: deleting row 3 selects row 2, deleting row 0
// leaves none selected.
bool suGuiwWaves::deleteWave(int index) {
  suWaveItem* wave = waves ? waves->at(index) : nullptr;
  if (!wave) return false;
  cancelTool();
  if (audioEditor) {
    audioEditor->waveChanged(wave);
    audioEditor->waveRemoved(wave);
  }
  // The render thread may be reading the wave's samples for its preview.
  stopPreviewOf(wave);
  selectWave(nullptr);
  currentIndex = -1;
  view.clearMenuTarget();
  view.clearMarkerHit();
  bindToView(nullptr);
  waves->deleteAt(index);
  refillList();
  selectWaveAt(index - 1);
  contentChanged();
  return true;
}

// Binding the list again makes the table pick up added, removed and renamed waves; the selected
// row is then restored from currentIndex.
bool suGuiwWaves::refillList() {
  table.bindList(waves);
  table.selectItem(currentWave());
  return requestRedraw() || true;
}

// A null wave gives row -1, which clears the selection.
bool suGuiwWaves::selectWave(suWaveItem* wave) {
  const int row = waves && wave ? waves->indexOf(wave) : -1;
  return selectWaveAt(row);
}

// Switches table, view, controls and strip to the wave at index, or to nothing when there is none.
// cancelTool comes first because its undo belongs to the wave that is still current. The selection
// model is set before the layout, which gives it its area. bindToView works out viewStart and
// viewWidth, which renderStrip reads, so these two have to stay last and in this order. A playing
// preview goes on.
bool suGuiwWaves::selectWaveAt(int index) {
  cancelTool();
  suWaveItem* wave = waves ? waves->at(index) : nullptr;
  currentIndex = wave ? index : -1;
  table.selectItem(wave);
  if (wave)
    view.setFormat(wave->data.sampleRate, wave->data.typeCode);
  else
    view.setFormat(44100.0, 5);
  view.setSelectionModel(wave ? &wave->data.selection : nullptr);
  refreshValues();
  onLayout();
  bindToView(wave);
  renderStrip(wave);
  return wave != nullptr;
}

// Renders viewWidth frames from viewStart, cut off at the end of the wave: a window of 1200 frames
// over a wave of 1000 renders 1000. Without a wave, or with nothing in the window, the strip stays
// empty. It relies on the values bindToView stored, so after a zoom or a change of length
// bindToView has to run first.
bool suGuiwWaves::renderStrip(suWaveItem* wave) {
  strip.clear();
  if (!wave) return true;
  const suWaveData& d = wave->data;
  int32_t count = d.viewWidth;
  if (count > d.frameCount - d.viewStart) count = d.frameCount - d.viewStart;
  if (count > 0) {
    strip.appendFromReader(d, d.viewStart, count);
    strip.setCursor(count);
  }
  return requestRedraw() || true;
}

// Draws in layers from back to front: background, rendered waveform, file line, play and cursor
// lines, and last view.draw with markers, selection and range bar.
bool suGuiwWaves::drawViewArea(qoDraw* draw) {
  if (!draw) return false;
  suWaveItem* wave = currentWave();
  view.drawBackground(draw);
  view.drawContent(draw);
  if (wave) {
    const COLORREF text = look ? look->colour(qoColorSet::kSoundItemText) : RGB(200, 200, 200);
    view.drawExternalFileLine(draw, &wave->data, false, text);
    drawPlayLine(draw, wave);
    drawCursorLine(draw, wave);
  }
  return view.draw(draw);
}

bool suGuiwWaves::drawCursorLine(qoDraw* draw, suWaveItem* wave) {
  if (!draw || !wave || !wave->data.selection.cursorShown) return false;
  const double x = wave->data.viewPosition(wave->data.selection.cursorPosition);
  // The position is a fraction of the visible window, with 1.0 just past its right edge. Written
  // with a negation, the test turns away a value that is not a number as well.
  if (!(x >= 0.0 && x < 1.0)) return false;
  const COLORREF colour = look ? look->colour(qoColorSet::kSoundHighlight) : RGB(250, 120, 50);
  return view.drawPositionLine(draw, x, secondsText(wave->data.cursorSeconds()), colour);
}

// The preview goes on when another wave is selected, so the line is drawn only if the wave on show
// is the one being played.
bool suGuiwWaves::drawPlayLine(qoDraw* draw, suWaveItem* wave) {
  // Read without the set's lock: the voice lives until stopPlay.
  if (!draw || !wave || !m_preview || m_previewWave != wave || !m_preview->playing) return false;
  const double x = wave->data.viewPosition(static_cast<int32_t>(m_preview->playPosition()));
  if (!(x >= 0.0 && x < 1.0)) return false;
  const COLORREF colour = look ? look->colour(qoColorSet::kSoundMark) : RGB(255, 255, 255);
  return view.drawPositionLine(draw, x, qoStr(""), colour);
}

// The old scroll and width have to be saved before setZoom and bindToView replace them, because
// keepCentre works out from them where the anchor stood. The zoom-in button passes -1: a smaller
// zoom code shows a shorter time.
bool suGuiwWaves::zoomStep(int delta) {
  suWaveItem* wave = currentWave();
  if (!wave) return false;
  const int32_t oldScroll = wave->data.viewStart;
  const int32_t oldVisible = wave->data.viewWidth;
  wave->data.setZoom(wave->data.zoom + delta);
  bindToView(wave);
  return keepCentre(wave, oldScroll, oldVisible);
}

// Takes the zoom code that matches the wave's length. The window itself does not follow until the
// caller runs bindToView.
bool suGuiwWaves::zoomToFit(suWaveItem* wave) {
  if (!wave) return false;
  return wave->data.setZoom(valueNames.timeCodeFor(wave->data.lengthSeconds()));
}

bool suGuiwWaves::zoomWhole() {
  suWaveItem* wave = currentWave();
  if (!wave) return false;
  zoomToFit(wave);
  bindToView(wave);
  return renderStrip(wave);
}

// Installs the fade tool and no more. The result is kept or undone later by finishTool, and
// selecting another wave undoes it through cancelTool.
bool suGuiwWaves::fade(int command) {
  suWaveItem* wave = currentWave();
  if (!wave) return false;
  return view.startFadeTool(this, command, &wave->data);
}

bool suGuiwWaves::finishTool(int command) {
  suWaveItem* wave = currentWave();
  // A kept edit has changed the samples and needs the full afterEdit, with the zoom kept. After an
  // undo the samples are back as they were, so a new rendering is enough and the editor is not
  // told.
  if (command == 2066) {
    view.endTool(true);
    return wave ? afterEdit(wave, true, false) : false;
  }
  view.endTool(false);
  if (wave) renderStrip(wave);
  return true;
}

bool suGuiwWaves::clearSelection() {
  suWaveItem* wave = currentWave();
  if (!wave) return false;
  // A selection of no frames at 0 is how an empty selection is stored; markerPicked clears it the
  // same way.
  wave->data.selection.select(0, 0);
  return updateEnabling();
}

// Finds the range an edit works on from the view's target. True means only that there is a wave:
// whether the view found a target is not passed on, so a caller that cares has to look at length,
// as saveRangeAs does. The outputs are cleared first and so are defined on failure too.
bool suGuiwWaves::viewRange(int32_t& start, int32_t& length, bool& selected) const {
  suWaveItem* wave = currentWave();
  start = 0;
  length = 0;
  selected = false;
  if (!wave) return false;
  suGuiwWaveView::EditTarget target;
  view.resolveEditTarget(&target, wave->data.frameCount);
  start = target.start;
  length = target.length;
  selected = target.selection;
  return true;
}

// Belongs after an edit that took a waveOpContext and before that context leaves scope. Callers
// run it ahead of testing the result, since their early return on failure would otherwise skip it.
bool suGuiwWaves::handOver(waveOpContext& ctx) {
  // Neither the view nor the editor may keep what the context deletes, a
  // failed edit's removals included.
  view.forgetRemoved(ctx);
  if (audioEditor) audioEditor->objectsRemoved(ctx);
  return true;
}

// A null wave means whichever wave is playing. True is also the answer when there was nothing to
// stop.
bool suGuiwWaves::stopPreviewOf(suWaveItem* wave) {
  if (m_preview && (!wave || m_previewWave == wave)) return stopPlay();
  return true;
}

bool suGuiwWaves::trackSettings(qoWin* window) {
  suWaveItem* wave = currentWave();
  if (!wave) return false;
  stopPreviewOf(wave);
  waveOpContext ctx;
  const bool done = wave->data.formatDialog(ctx, window);
  handOver(ctx);
  if (!done) return false;
  // Without keepZoom the view takes over the wave's sample rate and type, which this dialog can
  // change.
  return afterEdit(wave, false, false);
}

bool suGuiwWaves::insertSilence(qoWin* window) {
  suWaveItem* wave = currentWave();
  int32_t start = 0, length = 0;
  bool selected = false;
  if (!wave || !viewRange(start, length, selected)) return false;
  stopPreviewOf(wave);
  waveOpContext ctx;
  // The dialog starts from the duration kept in the workstation, or from 0.1 without one. It is
  // written back only after the silence was inserted, so a cancelled dialog leaves the kept value
  // alone.
  double seconds = workstation ? workstation->editorFraction : 0.1;
  const bool done = wave->data.insertSilenceDialog(ctx, window, seconds, start, length);
  handOver(ctx);
  if (!done) return false;
  if (workstation) workstation->editorFraction = seconds;
  return afterEdit(wave, selected, true);
}

// Cancelling the file choice returns before anything is touched, so a running preview plays on.
bool suGuiwWaves::loadFile(qoWin* window) {
  suWaveItem* wave = currentWave();
  int32_t start = 0, length = 0;
  bool selected = false;
  if (!wave || !viewRange(start, length, selected)) return false;
  suAudioFileRef file;
  if (!file.chooseToOpen(window, qoStr())) return false;
  // Only a file that reads replaces anything, and only once the preview
  // no longer plays the samples it replaces.
  stopPreviewOf(wave);
  waveOpContext ctx;
  suWaveData::FileReplace request;
  request.ctx = &ctx;
  request.owner = window;
  request.path = file.path;
  request.position = start;
  request.length = length;
  const bool done = wave->data.replaceFromFile(request);
  handOver(ctx);
  if (!done) return false;
  return afterEdit(wave, selected, true);
}

bool suGuiwWaves::saveRangeAs(qoWin* window) {
  suWaveItem* wave = currentWave();
  int32_t start = 0, length = 0;
  bool selected = false;
  if (!wave || !viewRange(start, length, selected)) return false;
  // A range without frames means that the whole wave is saved.
  if (length < 1) {
    start = 0;
    length = wave->data.frameCount;
  }
  suAudioFileRef file;
  return wave->data.saveRangeDialog(file, window, start, length);
}

bool suGuiwWaves::copyRange() {
  suWaveItem* wave = currentWave();
  int32_t start = 0, length = 0;
  bool selected = false;
  if (!wave || !workstation || !viewRange(start, length, selected)) return false;
  if (!workstation->clipboard.copyWaveOf(&wave->data, start, length)) return false;
  refreshValues();
  return true;
}

bool suGuiwWaves::paste() {
  suWaveItem* wave = currentWave();
  int32_t start = 0, length = 0;
  bool selected = false;
  if (!wave || !workstation || !viewRange(start, length, selected)) return false;
  // An empty clipboard is turned away before the preview is stopped.
  if (!workstation->clipboard.hasWave()) return false;
  stopPreviewOf(wave);
  waveOpContext ctx;
  const bool done = wave->data.replaceRange(ctx, workstation->clipboard.wave, start, length);
  handOver(ctx);
  if (!done) return false;
  return afterEdit(wave, selected, true);
}

bool suGuiwWaves::deleteRange() {
  suWaveItem* wave = currentWave();
  int32_t start = 0, length = 0;
  bool selected = false;
  if (!wave || !viewRange(start, length, selected)) return false;
  stopPreviewOf(wave);
  waveOpContext ctx;
  const bool done = wave->data.deleteRange(ctx, start, length);
  handOver(ctx);
  if (!done) return false;
  return afterEdit(wave, false, false);
}

// Deletes only after the copy succeeded; if the clipboard could not take the range, the wave stays
// as it is.
bool suGuiwWaves::cutRange() {
  if (!copyRange()) return false;
  return deleteRange();
}

bool suGuiwWaves::trim() {
  suWaveItem* wave = currentWave();
  int32_t start = 0, length = 0;
  bool selected = false;
  // viewRange answers true even without a selection, so hasSelection has to be asked separately
  // before everything outside the range is cut away.
  if (!wave || !view.hasSelection() || !viewRange(start, length, selected)) return false;
  stopPreviewOf(wave);
  waveOpContext ctx;
  const bool done = wave->data.cropTo(ctx, start, length);
  handOver(ctx);
  if (!done) return false;
  return afterEdit(wave, true, true);
}

bool suGuiwWaves::normalize() {
  suWaveItem* wave = currentWave();
  int32_t start = 0, length = 0;
  bool selected = false;
  if (!wave || !viewRange(start, length, selected)) return false;
  if (!wave->data.normalizeRange(start, length)) return false;
  return afterEdit(wave, false, false);
}

bool suGuiwWaves::erase() {
  suWaveItem* wave = currentWave();
  int32_t start = 0, length = 0;
  bool selected = false;
  if (!wave || !viewRange(start, length, selected)) return false;
  if (!wave->data.silenceRange(start, length)) return false;
  return afterEdit(wave, false, false);
}

// Common end of an edit. With keepZoom the zoom can only shrink, to what the edited wave needs: at
// zoom 7 a fit of 5 gives 5, a fit of 9 leaves 7, and fitZoom is not looked at. Otherwise the view
// takes the wave's format, and fitZoom picks the zoom for the whole length.
bool suGuiwWaves::afterEdit(suWaveItem* wave, bool keepZoom, bool fitZoom) {
  if (!wave) return false;
  suWaveData& d = wave->data;
  const int fit = valueNames.timeCodeFor(d.lengthSeconds());
  if (keepZoom) {
    if (fit < d.zoom) d.setZoom(fit);
  } else {
    view.setFormat(d.sampleRate, d.typeCode);
    if (fitZoom) d.setZoom(fit);
  }
  // The zoom has to be settled by now: bindToView turns it into the window's start and width, and
  // renderStrip draws from those. The editor is told once the view is consistent again.
  bindToView(wave);
  renderStrip(wave);
  waveChanged(wave);
  contentChanged();
  return refreshValues();
}

// The answer decides in controlsPointerDown whether the menu is shown at all.
bool suGuiwWaves::prepareViewMenu(qoCtrlEvent*, suWaveItem* wave) {
  // The wave's own settings are always offered; re-reading only for a wave
  // whose frames come from an outside file.
  view.trackSettingsItem = wave != nullptr;
  view.externalFileItem = wave && wave->data.usesExternalFile();
  view.setReadOnly(wave == nullptr);
  return wave != nullptr;
}

bool suGuiwWaves::reloadExternalFile() {
  suWaveItem* wave = currentWave();
  if (!wave) return false;
  stopPreviewOf(wave);
  waveOpContext ctx;
  const bool done = wave->data.reloadExternal(ctx);
  handOver(ctx);
  if (!done) return false;
  return afterEdit(wave, false, false);
}

// Turns a fraction of the visible window into a frame: with a width of 1000 frames, a start of 500
// and x 0.25 the cursor goes to 750.
bool suGuiwWaves::cursorFromView(double x) {
  suWaveItem* wave = currentWave();
  // Only the plain pointer zone places the cursor; a selection drag keeps
  // its own ends.
  if (!wave || view.zoneCode != 1) return false;
  suWaveData& d = wave->data;
  // Converting a fraction that is not finite to an integer is undefined, so it is refused here
  // along with an empty wave or window.
  if (d.frameCount < 1 || d.viewWidth < 1 || !std::isfinite(x)) return false;
  // Summed in 64 bits, since width and start together could pass the 32-bit limit. The window may
  // be wider than the wave, so the result is then held between 0 and the last frame.
  int64_t frame = static_cast<int64_t>(d.viewWidth * x) + d.viewStart;
  if (frame > d.frameCount - 1) frame = d.frameCount - 1;
  if (frame < 0) frame = 0;
  return d.selection.setCursor(static_cast<int>(frame));
}

// While the pointer or wheel scrolls, the view's position leads and the wave's viewStart follows;
// elsewhere bindToView copies the other way.
bool suGuiwWaves::scrollFromView() {
  suWaveItem* wave = currentWave();
  if (!wave) return false;
  wave->data.viewStart = view.scrollPosition();
  return renderStrip(wave);
}

// Keeps an anchor at the same place in the window across a zoom: the middle of the selection, or
// the left edge without one. With an old start and width of 1000 and 200 frames selected from
// 1400, the anchor is 1500 at ratio 0.5; a new width of 500 then gives a start of 1250. It expects
// bindToView to have set the new viewWidth already.
bool suGuiwWaves::keepCentre(suWaveItem* wave, int32_t oldScroll, int32_t oldVisible) {
  if (!wave) return false;
  suWaveData& d = wave->data;
  int64_t scroll = 0;
  // A view or wave without frames has no place to keep.
  if (oldVisible > 0 && d.frameCount > 0 && d.viewWidth > 0) {
    int start = 0, count = 0;
    double anchor = oldScroll;
    if (d.selection.selection(&start, &count)) anchor = start + count / 2;
    const double r = (anchor - oldScroll) / oldVisible;
    scroll = static_cast<int64_t>(anchor) - static_cast<int64_t>(d.viewWidth * r);
  }
  // The upper limit comes first because it is negative for a window wider than the wave; the
  // second test then brings that to 0.
  if (scroll > d.frameCount - d.viewWidth) scroll = d.frameCount - d.viewWidth;
  if (scroll < 0) scroll = 0;
  d.viewStart = static_cast<int32_t>(scroll);
  view.setScrollPosition(d.viewStart);
  return renderStrip(wave);
}

// Hands the wave's window, markers and grids to the view, and works out the window's width from
// the zoom: half a second at 44100 Hz is 22050 frames. Null detaches the lists and current items,
// so the view keeps no pointer into a wave about to go. The selection model is not detached here
// but in selectWaveAt.
bool suGuiwWaves::bindToView(suWaveItem* wave) {
  if (!wave) {
    view.setMarkerList(nullptr);
    view.setGridList(nullptr);
    view.takeCurrentItems(nullptr);
    view.setTotalSamples(0);
    view.setVisibleSamples(0);
    view.setScrollPosition(0);
    strip.setColumns(0);
    return requestRedraw() || true;
  }
  suWaveData& d = wave->data;
  const double span = valueNames.timeSeconds(d.zoom, d.lengthSeconds()) * d.sampleRate;
  int32_t visible = 0;
  // Converting a number outside the int32_t range is undefined. A span that is not finite or not
  // positive therefore gives 0, and one above 2.0e9 is capped below the type's limit.
  if (std::isfinite(span) && span > 0.0) visible = span > 2.0e9 ? 2000000000 : static_cast<int32_t>(span);
  d.viewWidth = visible;
  // Moves the start back when the window would run past the end: 1000 frames, a width of 400 and a
  // start of 800 give 600. The test against 0 has to stay last, for windows wider than the wave.
  if (visible >= d.frameCount) d.viewStart = 0;
  if (d.viewStart > d.frameCount - visible) d.viewStart = d.frameCount - visible;
  if (d.viewStart < 0) d.viewStart = 0;
  view.setSelectionModel(&d.selection);
  view.setMarkerList(&d.marks);
  view.setGridList(&d.sets);
  view.takeCurrentItems(&d);
  // Total, width and position go in this order because the view keeps the width within the total
  // and the position within what is left; set earlier, the position would be limited by the
  // previous wave's numbers.
  view.setTotalSamples(d.frameCount);
  view.setVisibleSamples(visible);
  view.setScrollPosition(d.viewStart);
  strip.setColumns(visible);
  view.layout();
  return requestRedraw() || true;
}

// Opens the list with the note nearest to the root frequency marked. The choice comes back as the
// command kNoteChosen with the entry's position as its code, which noteChosen takes.
bool suGuiwWaves::openNoteList(qoCtrlEvent*) {
  waveKeyInfo* key = currentKeyInfo();
  if (!key || noteField.disabled) return false;
  const suTemperament* t = workstation ? workstation->temperamentFor(0) : &suGuiwWavesEqual();
  const int note = t->nearestNote(key->rootFrequency);
  noteList.destroyWindow();
  const qoRect& r = noteField.rect;
  return noteList.open(this, this, kNoteChosen, r.x, r.y, r.width, r.height,
                       noteList.choices.indexOfValue(note));
}

bool suGuiwWaves::noteChosen(int index) {
  suWaveItem* wave = currentWave();
  waveKeyInfo* key = currentKeyInfo();
  // The code comes straight from the list's command, so a position outside the choices is ignored.
  if (!wave || !key || index < 0 || index >= noteList.choices.count()) return false;
  const suTemperament* t = workstation ? workstation->temperamentFor(0) : &suGuiwWavesEqual();
  key->setRootFrequency(t->noteFrequency(noteList.choices.valueAt(index).toInt()));
  key->setFineTune(0.0);
  contentChanged();
  waveChanged(wave);
  return refreshValues();
}

// Plays the range playRange gives for the wave and keeps the voice for stopPlay and the play line.
// An empty range starts nothing, but the previous voice has been stopped by then.
bool suGuiwWaves::startPlay() {
  suWaveItem* wave = currentWave();
  if (!wave || !workstation) return false;
  // A voice still held (ended by itself, or a second press) goes first.
  stopPlay();
  int32_t start = 0, length = 0;
  wave->data.playRange(start, length, true, false);
  if (length < 1) return false;
  waveRenderReq request;
  request.useRange = true;
  request.rangeStart = start;
  request.rangeCount = length;
  request.pitchRatio = 1.0;
  request.gain = workstation->previewGain();
  // The target lives only for this call. It brings out the voice that was created, which is then
  // held in m_preview.
  suWsVoiceTarget target(workstation);
  if (!wave->data.prepareLoopPlaybackEx(this, 0, reinterpret_cast<intptr_t>(wave), kPlayEnded, &target,
                                        request))
    return false;
  m_preview = target.voice;
  m_previewWave = wave;
  return m_preview != nullptr;
}

// The members are cleared before the voice is stopped, so neither the play line nor a second stop
// can reach it afterwards. False means there was no voice to stop.
bool suGuiwWaves::stopPlay() {
  suSampleVoice* voice = m_preview;
  m_preview = nullptr;
  m_previewWave = nullptr;
  if (!voice) return false;
  // Under the set's lock: no render reads the samples once this returns.
  if (workstation) workstation->voices.stop(voice);
  return true;
}

// Sounds the tone at the current key's frequency. Starting again replaces the tone that is
// running, so at most one is held at a time.
bool suGuiwWaves::startFork() {
  suWaveItem* wave = currentWave();
  if (!wave || !workstation) return false;
  stopFork();
  suTestTone* tone = new (std::nothrow) suTestTone();
  if (!tone) return suGuiwWavesFail(__LINE__);
  waveKeyInfo* key = currentKeyInfo();
  // An output rate that is not positive cannot drive the tone, so 44100 Hz takes its place.
  const double rate = workstation->outFormat.rate > 0.0 ? workstation->outFormat.rate : 44100.0;
  if (!tone->setup(rate, key ? key->frequencyFor(440.0) : 440.0, workstation->previewGain())) {
    // Until it is passed to play the tone belongs to this method, so a failed setup has to delete
    // it here.
    delete tone;
    return suGuiwWavesFail(__LINE__);
  }
  // play deletes a source it cannot take.
  m_fork = static_cast<suTestTone*>(workstation->voices.play(nullptr, 0, tone));
  return m_fork != nullptr;
}

bool suGuiwWaves::stopFork() {
  suTestTone* tone = m_fork;
  m_fork = nullptr;
  if (!tone) return false;
  if (workstation) workstation->voices.stop(tone);
  return true;
}

// Shows the same frequency the fork sounds; the field is emptied when there is no wave.
bool suGuiwWaves::showTunedFrequency(suWaveItem* wave) {
  waveKeyInfo* key = currentKeyInfo();
  if (!wave || !key) return tunedField.setText("");
  return tunedField.setText(strFormat("%.02lf", key->frequencyFor(440.0)));
}

// Reads the mark stored in the wave's data, while the view holds a pointer of its own;
// markerChanged brings the view's back in line.
waveSample* suGuiwWaves::currentMarker() const {
  suWaveItem* wave = currentWave();
  return wave ? wave->data.currentMark : nullptr;
}

bool suGuiwWaves::markerChanged() {
  suWaveItem* wave = currentWave();
  view.takeCurrentItems(wave ? &wave->data : nullptr);
  return contentChanged();
}

// Edits the name in place over the marker field. The text arrives in controlsEditedText under
// kMarkerNameEdit, which looks the marker up again and does not rely on a pointer kept from here.
bool suGuiwWaves::renameMarker() {
  waveSample* marker = currentMarker();
  if (!marker || markerRenameButton.disabled) return false;
  return beginElementEditWithText(0, kMarkerNameEdit, &markerField, marker->name);
}

bool suGuiwWaves::editMarker(bool fromFile) {
  suWaveItem* wave = currentWave();
  if (!wave) return false;
  // Read before the dialog runs, because afterEdit has to know whether there was a selection
  // beforehand, and loading a file may change it.
  bool selected = view.hasSelection();
  // A marker from a file replaces samples the preview may be reading.
  if (fromFile) stopPreviewOf(wave);
  bool targeted = false;
  waveOpContext ctx;
  const bool done =
      view.editMarker(this, workstation, &wave->data, &targeted, true, true, fromFile, true, false, &ctx);
  handOver(ctx);
  if (!done) return false;
  // Only the file variant replaces samples; a marker made or changed by the dialog alone needs no
  // new zoom or rendering.
  if (fromFile) afterEdit(wave, selected, true);
  return markerChanged();
}

bool suGuiwWaves::deleteMarker() {
  suWaveItem* wave = currentWave();
  if (!wave) return false;
  // Prefers the menu's target or the marker under edit. If that one is not in this wave, its
  // number is below 1 and the view's current marker is tried instead.
  waveSample* marker = view.actionMarker();
  if (!marker || wave->data.markNumber(marker) < 1) marker = view.currentMarker;
  if (!marker || wave->data.markNumber(marker) < 1) return false;
  qoStr question = marker->name.length() > 0 ? strFormat("%s を", marker->name.text()) : qoStr("");
  question = question + "削除しますか？";
  const bool yes = qoMessageBox::instance()
                       ? qoMessageBox::instance()->ask(hwnd, question)
                       : qoMessageBoxShow(hwnd, question.text(), "",
                                          MB_YESNO | MB_ICONQUESTION | MB_TOPMOST) == IDYES;
  if (!yes) return false;
  // The question has been answered by now, so references can go: first the editor's, then the
  // view's, and only then is the marker deleted. takeCurrentItems afterwards gives the view
  // whatever the wave now holds as current.
  if (audioEditor) audioEditor->markerRemoved(marker);
  // The view lets go of it before it is deleted.
  view.clearMenuTarget();
  view.clearMarkerHit();
  if (view.currentMarker == marker) view.currentMarker = nullptr;
  wave->data.deleteMark(marker);
  view.takeCurrentItems(&wave->data);
  return contentChanged();
}

// Kind 1 gives the marker an end, any other value takes it away. It works on the menu's target or
// the marker under edit, else on the current marker.
bool suGuiwWaves::setMarkerKind(int kind) {
  suWaveItem* wave = currentWave();
  waveSample* marker = view.actionMarker();
  if (!marker) marker = view.currentMarker;
  if (!wave || !marker) return false;
  marker->hasEnd = kind == 1 ? 1 : 0;
  // The setter would hold the end at a loop start past the start; the
  // marker shrinks to its start, loop point with it.
  marker->endFrame = marker->startFrame;
  if (marker->loopStart > marker->endFrame) marker->loopStart = marker->startFrame;
  wave->data.sortMarks();
  wave->data.refreshMarks();
  return contentChanged();
}

bool suGuiwWaves::markerSettings() {
  suWaveItem* wave = currentWave();
  if (!wave || !view.currentMarker) return false;
  if (!wave->data.editMarkDialog(this, view.currentMarker)) return false;
  waveChanged(wave);
  return contentChanged();
}

// The dialog looks for a start by volume within the marker's length. It works on the copy in
// frame, so cancelling leaves the marker where it was.
bool suGuiwWaves::fitMarkerStart() {
  suWaveItem* wave = currentWave();
  waveSample* marker = view.actionMarker();
  if (!marker) marker = view.currentMarker;
  if (!wave || !workstation || !marker) return false;
  const int32_t length = marker->lengthFrom(wave->data.frameCount);
  int32_t frame = marker->startFrame;
  if (!runStartVolumeDialog(frame, *this, look, wave->data, workstation->gain, marker->startFrame, length))
    return false;
  marker->setStart(frame);
  wave->data.refreshMarks();
  return contentChanged();
}

// Does for the selection what fitMarkerStart does for a marker, over the range that playback would
// use. The selection is moved only after the dialog was accepted.
bool suGuiwWaves::fitSelectionStart() {
  suWaveItem* wave = currentWave();
  if (!wave || !workstation) return false;
  int32_t start = 0, length = 0;
  if (!wave->data.playRange(start, length, true, false) || length < 1) return false;
  int32_t frame = start;
  if (!runStartVolumeDialog(frame, *this, look, wave->data, workstation->gain, start, length))
    return false;
  wave->data.selection.moveTo(frame);
  return refreshValues();
}

// Value 0 clears the current marker for the whole wave; value n selects marker n, scrolling only
// if its start is out of sight. The selection is cleared in both cases, so it does not take
// precedence over the choice just made.
bool suGuiwWaves::markerPicked(int entry) {
  suWaveItem* wave = currentWave();
  if (!wave || entry < 0 || entry >= markerList.choices.count()) return false;
  const int n = markerList.choices.valueAt(entry).toInt();
  wave->data.selection.select(0, 0);
  if (n > 0) gotoMarker(n - 1, false);
  if (n > 0 && wave->data.markAt(n))
    view.selectMarkerAt(&wave->data, n);
  else
    view.selectMarker(&wave->data, nullptr);
  return contentChanged();
}

bool suGuiwWaves::selectMarkerPart(bool s, bool l, bool e) {
  suWaveItem* wave = currentWave();
  if (!wave || !view.currentMarker) return false;
  if (!wave->data.selectInMark(view.currentMarker, s, l, e)) return false;
  return contentChanged();
}

// A current marker has tuning of its own, and without one the wave's tuning applies. The frequency
// and tuning controls therefore change a different object depending on the marker field. Null
// comes back only when there is no wave.
waveKeyInfo* suGuiwWaves::currentKeyInfo() const {
  suWaveItem* wave = currentWave();
  if (!wave) return nullptr;
  waveSample* marker = wave->data.currentMark;
  return marker ? &marker->keyInfo : &wave->keyInfo;
}

// index counts from 0 while markAt counts from 1. ensureVisible moves only the view, so
// scrollFromView has to copy the new position into the wave and render it.
bool suGuiwWaves::gotoMarker(int index, bool always) {
  suWaveItem* wave = currentWave();
  waveSample* marker = wave ? wave->data.markAt(index + 1) : nullptr;
  if (!marker) return false;
  view.selectMarker(&wave->data, marker);
  view.ensureVisible(marker->startFrame, always);
  scrollFromView();
  return markerChanged();
}

bool suGuiwWaves::markerHit(waveSample* marker) {
  suWaveItem* wave = currentWave();
  if (!wave || !marker) return false;
  view.selectMarker(&wave->data, marker);
  return markerChanged();
}

// Both voices have to stop before the base class takes the new workstation, since the stop calls
// go through the one still attached.
bool suGuiwWaves::setWorkstation(suWs* station) {
  // Voices started on the old workstation belong to its voice set.
  stopPlay();
  stopFork();
  suGuiwNameList::setWorkstation(station);
  return view.setWorkstation(station);
}

bool suGuiwWaves::setEditor(suGuiwEdAudio* owner) {
  audioEditor = owner;
  return true;
}

// Swaps the list and keeps the current row if it still exists, else takes the first row, or -1 for
// an empty or missing list. Only the table is updated: the view keeps showing the earlier wave
// until selectWaveAt runs, which attachWaveList sees to.
bool suGuiwWaves::setWaveList(suWaveList* list) {
  // The waves of the list left behind, or a wave gone from this one, may
  // be freed once the editor hands them on: no preview may read them.
  if (list != waves || (m_previewWave && (!list || list->indexOf(m_previewWave) < 0))) stopPlay();
  waves = list;
  updateTitle();
  if (!waves || currentIndex >= waves->count()) currentIndex = waves && waves->count() > 0 ? 0 : -1;
  table.bindList(waves);
  return refillList();
}

// Whether the list differs has to be noted before setWaveList overwrites waves, and the tool has
// to be undone while currentWave still looks in the old list. A different list starts at its first
// wave; the same list keeps its row and is shown afresh.
bool suGuiwWaves::attachWaveList(suWaveList* list) {
  const bool other = list != waves;
  cancelTool();
  setWaveList(list);
  if (!waves)
    selectWaveAt(-1);
  else if (other || currentIndex < 0)
    selectWaveAt(waves->count() > 0 ? 0 : -1);
  else
    selectWaveAt(currentIndex);
  refreshValues();
  return redrawIfVisible() || true;
}

// Undoes the active tool's edit. The strip is rendered again because it may still show the samples
// as the tool had changed them.
bool suGuiwWaves::cancelTool() {
  if (view.activeTool) {
    view.endTool(false);
    if (suWaveItem* wave = currentWave()) renderStrip(wave);
  }
  return true;
}

// Fills the controls from the wave, marker and key as they are now, so it can be called after any
// change. The loop, crossfade and lock boxes belong to the marker and read 0 without one.
bool suGuiwWaves::refreshValues() {
  suWaveItem* wave = currentWave();
  waveSample* marker = currentMarker();
  waveKeyInfo* key = currentKeyInfo();
  if (wave && key) {
    markerField.setText(wave->data.currentMarkName());
    // Rounded and not cut off, so a value set by the slider comes back to the same step: 0.25
    // gives 2500.
    int v = static_cast<int>(std::lround(key->fineTune * 10000.0));
    tuningSlider.setValue(v);
    frequencyField.setText(strFormat("%.02lf", key->rootFrequency));
    const suTemperament* t = workstation ? workstation->temperamentFor(0) : &suGuiwWavesEqual();
    noteField.setText(noteList.choices.labelForValue(t->nearestNote(key->rootFrequency)));
    frequencyOnBox.setValue(key->followPitch ? 1 : 0);
  } else {
    markerField.setText("");
    tuningSlider.setValue(0);
    frequencyField.setText("");
    noteField.setText("");
    frequencyOnBox.setValue(0);
  }
  lockToggle.setValue(marker && marker->locked ? 1 : 0);
  loopPlayBox.setValue(marker && marker->looped ? 1 : 0);
  crossfadeBox.setValue(marker && marker->crossfadeLoop ? 1 : 0);
  showTunedFrequency(wave);
  forkHoldBox.setValue(forkHold ? 1 : 0);
  return updateEnabling();
}

// Derives which controls are usable from the current wave, marker and key. It has to run again
// whenever one of their flags changes, because one switch unlocks the next: an end allows looping,
// looping allows the crossfade, and following the pitch allows tuning and the fork.
bool suGuiwWaves::updateEnabling() {
  suWaveItem* wave = currentWave();
  waveSample* marker = currentMarker();
  waveKeyInfo* key = currentKeyInfo();
  // A locked marker freezes its settings; without a marker only a missing wave does. The lock
  // toggle is left out of this, otherwise a locked marker could not be unlocked again.
  const bool frozen = marker ? marker->locked != 0 : wave == nullptr;
  buttons.setElementDisabled(kAdd, waves == nullptr);
  buttons.setElementDisabled(kCopy, wave == nullptr);
  buttons.setElementDisabled(kDelete, wave == nullptr);
  qoCtrl* needWave[] = {&markerLabel, &markerField, &zoomInButton, &zoomOutButton, &zoomAllButton,
                        &playButton};
  for (qoCtrl* c : needWave) c->setDisabled(wave == nullptr);
  lockToggle.setDisabled(marker == nullptr);
  frequencyOnLabel.setDisabled(frozen);
  frequencyOnBox.setDisabled(frozen);
  markerRenameButton.setDisabled(frozen);
  const bool noLoop = !marker || !marker->hasEnd || frozen;
  loopPlayLabel.setDisabled(noLoop);
  loopPlayBox.setDisabled(noLoop);
  const bool noCrossfade = !marker || !marker->looped || frozen;
  crossfadeLabel.setDisabled(noCrossfade);
  crossfadeBox.setDisabled(noCrossfade);
  const bool noKey = !key || !key->followPitch || frozen;
  qoCtrl* keyControls[] = {&frequencyLabel, &frequencyField, &noteField, &tuningLabel, &tuningSlider,
                           &tunedLabel,     &tunedField,     &forkButton, &forkHoldLabel, &forkHoldBox};
  for (qoCtrl* c : keyControls) c->setDisabled(noKey);
  return redrawIfVisible() || true;
}
