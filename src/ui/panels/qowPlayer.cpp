/*
 * Shows and carries out the transport controls, which are rectangles with an id and not child
 * windows. buildElements lays them out, onDraw picks a painter by id, and onButtonDown finds the
 * element under the pointer and acts on the transport host, the score, the settings or the rack. A
 * pressed fader stays in dragElement, and pointer moves set its value until the release or the
 * loss of the capture. dragElement points into elements, so a rebuild of the list has to renew it.
 * Mode changes go through setPerformanceMode, which brings playback, audio streams and views into
 * line in a fixed order.
 */
#include "qowPlayer.h"

#include <windows.h>

#include "qoArea.h"
#include "qoDrawView.h"
#include "qoTrace.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocPerfBuilder.h"
#include "qocPlayback.h"
#include "qocScore.h"
#include "qocTransportHost.h"
#include "suRack.h"

static const char* const kPlayerTag = "qowPlayer";
static const int kPlayerGap = 8;
static const int kPlayerFaderWidth = 64;
static const int kPlayerFaderHeight = 34;
static const int kPlayerArrowWidth = 16;  // the transposition box's up-and-down area
static const int kPlayerRowHeight = 20;   // selector and switch rows
static const int kPlayerShiftLimit = 24;
static const int kPlayerImageFolder = 2;

qowPlayer::qowPlayer() {
  className = "qowPlayer";
  style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  exStyle = 0;
  storedSize.set(160, 40);
}

qowPlayer::~qowPlayer() {}

bool qowPlayer::onCreate() {
  qoWin::onCreate();
  // The window proc ignores the answer: a false one leaves the window and
  // its elements working, drawn without the missing picture.
  qoaPath* paths = qoaPath::instance();
  struct Picture {
    qoBitmap* bitmap;
    const char* file;
    int line;
  };
  const Picture pictures[] = {{&playPicture, "player-play.bmp", 138},
                              {&stopPicture, "player-stop.bmp", 140},
                              {&maskPicture, "player-mask.bmp", 142},
                              {&lampPicture, "player-lamp.bmp", 144}};
  // Loading stops at the first picture that fails, so those after it in the table stay unloaded
  // too. The number traced is the one in the table, which tells the pictures apart.
  for (const Picture& picture : pictures) {
    qoStr path = paths ? paths->path(kPlayerImageFolder, picture.file, false) : qoStr(picture.file);
    if (!picture.bitmap->loadFile(path)) {
      traceLog("E:%s:%d\n", kPlayerTag, picture.line);
      return false;
    }
  }
  return true;
}

bool qowPlayer::onDraw(qoDrawView& view) {
  view.fill(GetSysColor(COLOR_BTNFACE), 0);
  for (int i = 0; i < elements.chips.count(); ++i) {
    qoArea* element = elements.chipByIndex(i);
    if (!element) continue;
    switch (element->id) {
      case kBackup:
        drawBackupButton(view, *element);
        break;
      case kPlay:
        drawPlayButton(view, *element);
        break;
      case kStop:
        drawStopButton(view, *element);
        break;
      case kTranspose:
        drawTransposition(view, *element);
        break;
      case kSelector:
        drawSelector(view, *element);
        break;
      case kSwitches:
        drawSwitches(view, *element);
        break;
      case kSeparator:
        drawSeparator(view, *element);
        break;
      case kInputGain:
        drawCentredFader(view, *element);
        break;
      default:
        drawFader(view, *element);
        break;
    }
  }
  return true;
}

// The value a fader of that kind takes for a pointer at x.
static bool qowPlayerApplyFader(qowPlayer& panel, const qoArea& element, int x) {
  suRack* rack = suRack::instance();
  if (!rack) return false;
  qocPlayback* playback = qocPlayback::instance();
  switch (element.id) {
    case qowPlayer::kMidiVolume:
      // setMidiLevel is the rack's "setMidiVolume": the level and the MIDI
      // output target's current performance volume.
      return rack->setMidiLevel(panel.faderFraction(element, x), playback ? playback->midiTarget.volume.load() : 1.0);
    case qowPlayer::kAudioVolume:
      return rack->setAudioLevel(panel.faderFraction(element, x), playback ? playback->audioTarget.volume.load() : 1.0);
    case qowPlayer::kMonitorVolume:
      return rack->setMonitorLevel(panel.faderFraction(element, x));
    case qowPlayer::kOutputGain:
      // The workstation's master volume is the output gain (-1 .. 0).
      return rack->workstation.setMasterVolume(panel.faderFraction(element, x) - 1.0);
    case qowPlayer::kInputGain:
      return rack->workstation.setInputVolume(panel.faderSignedFraction(element, x));
  }
  return false;
}

bool qowPlayer::onButtonDown(int x, int y, int button, int modifiers) {
  (void)modifiers;
  endLostDrag();
  // If it is still set here the capture is held, so a second button pressed during a drag does
  // nothing.
  if (dragElement) return true;
  qoArea* element = elements.chipAt(x, y);
  if (!element) return true;
  qocTransportHost* host = qocTransportHost::instance();
  qoaSettings* settings = qoaSettings::instance();
  const int left = element->position.x, top = element->position.y;
  const int w = element->size.width, h = element->size.height;
  switch (element->id) {
    case kBackup:
      if (button == 1) {
        if (host) host->runBackup(hwnd);
        return true;
      }
      if (button == 2) return showBackupMenu();
      break;
    case kPlay:
      if (host) host->playFrom(1);
      break;
    case kStop:
      if (host) host->stopPlayback();
      break;
    case kTranspose: {
      // Only the rightmost 16 pixels change the shift; a press elsewhere in the box just leads to
      // the redraw below.
      if (x < left + w - kPlayerArrowWidth) break;
      qocScore* score = qocScore::instance();
      if (score) {
        int shift = score->playbackKeyShift;
        // buildElements puts the box at y = 11 with a height of 20, so a press at y = 22 lowers
        // the shift and one at y = 21 raises it. The limits hold it within -24 .. 24: another step
        // up from 24 stays at 24.
        shift = y > top + h / 2 ? shift - 1 : shift + 1;
        if (shift < -kPlayerShiftLimit) shift = -kPlayerShiftLimit;
        if (shift > kPlayerShiftLimit) shift = kPlayerShiftLimit;
        score->playbackKeyShift = shift;
      }
      redraw();
      if (host) host->setModified(true);
      return true;
    }
    case kSelector: {
      // With the element's top at 2, y from 2 to 21 is row 0 and from 22 to 41 row 1, which become
      // modes 1 and 2.
      const int row = (y - top) / kPlayerRowHeight;
      // The mode change relays the panes out, which rebuilds the elements:
      // element is not used after it.
      if (row == 0 || row == 1) setPerformanceMode(row + 1);
      break;
    }
    case kSwitches: {
      const int row = (y - top) / kPlayerRowHeight;
      if (!settings || (row != 0 && row != 1)) break;
      if (row == 0) {
        settings->audioAlsoInMidiMode = !settings->audioAlsoInMidiMode;
        // This flag concerns mode 1, so the mode is applied again only when it is the current one;
        // in mode 2 the new value is merely stored.
        if (settings->clockMode == 1) setPerformanceMode(1);
      } else {
        settings->midiAlsoInAudioMode = !settings->midiAlsoInAudioMode;
        if (settings->clockMode == 2) setPerformanceMode(2);
      }
      break;
    }
    case kMidiVolume:
    case kAudioVolume:
    case kMonitorVolume:
    case kOutputGain:
    case kInputGain:
      // The capture brings the moves and the release here even when the pointer leaves the panel.
      // The press itself already sets the value, so the fader jumps to the pointer before any
      // move.
      captureMouse();
      dragElement = element;
      qowPlayerApplyFader(*this, *element, x);
      break;
  }
  redraw();
  return true;
}

bool qowPlayer::onButtonUp(int x, int y, int button, int modifiers) {
  (void)x, (void)y, (void)button, (void)modifiers;
  if (!dragElement) return true;
  // Cleared before the capture is given up, so nothing that runs because of the release still
  // finds a drag.
  dragElement = nullptr;
  releaseMouse();
  return true;
}

// A drag whose capture was taken away (a box opened, another program
// activated) saw no release: it ends here, so a pointer passing over the
// panel moves no fader and the next press is not swallowed.
bool qowPlayer::endLostDrag() {
  if (dragElement && hwnd && GetCapture() != hwnd) dragElement = nullptr;
  return true;
}

bool qowPlayer::onMouseMove(int x, int y, int modifiers) {
  (void)modifiers;
  endLostDrag();
  if (dragElement) {
    qowPlayerApplyFader(*this, *dragElement, x);
    redraw();
    return true;
  }
  qoArea* element = elements.chipAt(x, y);
  if (!element || element->id != kPlay) return true;
  qocTransportHost* host = qocTransportHost::instance();
  qocPerfBuilder* builder = qocPerfBuilder::instance();
  if (host && builder) host->showHint(builder->errorText);
  return true;
}

bool qowPlayer::showBackupMenu() {
  qocTransportHost* host = qocTransportHost::instance();
  HWND owner = host ? host->mainWindow() : nullptr;
  backupMenu.createPopup(false);
  backupMenu.addPlainItem(kOpenBackupCommand, "バックアップから開く");
  return backupMenu.showAtCursor(owner ? owner : hwnd);
}

// Moves a corner to the lamp of the mode's row: (8, 2) becomes (14, 11) for mode 1 and (14, 28)
// for mode 2. Another mode answers false and leaves x and y as they were.
bool qowPlayer::lampPosition(int& x, int& y, int mode) {
  if (mode == 1) {
    x += 6, y += 9;
    return true;
  }
  if (mode == 2) {
    x += 6, y += 26;
    return true;
  }
  return false;
}

double qowPlayer::faderFraction(const qoArea& element, int x) {
  // The margins at both ends are no part of the track: a width of 64 with a margin of 7 leaves 50,
  // and a pointer 25 pixels into it gives 0.5. Past the ends the answer stays 0 or 1, which a drag
  // relies on as the pointer can leave the fader.
  const int track = element.size.width - 2 * faderMargin;
  if (track <= 0) return 0.0;
  double value = double(x - element.position.x - faderMargin) / track;
  return value < 0.0 ? 0.0 : value > 1.0 ? 1.0 : value;
}

double qowPlayer::faderSignedFraction(const qoArea& element, int x) {
  const int track = element.size.width - 2 * faderMargin;
  if (track <= 0) return 0.0;
  // The same track scaled to -1 .. 1: 25 of 50 pixels give 25 x 2 / 50 - 1 = 0, the middle.
  double value = double(x - element.position.x - faderMargin) * 2.0 / track - 1.0;
  return value < -1.0 ? -1.0 : value > 1.0 ? 1.0 : value;
}

bool qowPlayer::setPerformanceMode(int mode) {
  qocTransportHost* host = qocTransportHost::instance();
  qoaSettings* settings = qoaSettings::instance();
  suRack* rack = suRack::instance();
  if (host) host->stopPlayback();
  if (!settings) {
    traceLog("E:%s:%d\n", kPlayerTag, __LINE__);
    return false;
  }
  // The settings' clockMode is the performance mode.
  settings->clockMode = mode;
  bool midi = false, audio = false;
  // Asked only after clockMode is stored, so the answer that decides the steps below is not taken
  // under the mode being left.
  settings->activeOutputs(&midi, &audio);
  // setSectionModes is the rack's "setActiveOutputs".
  if (rack) rack->setSectionModes(midi, audio);
  // The order differs by case: with audio the parts get the mode before stopped streams are
  // started, without it running streams are stopped before the parts are changed.
  if (audio) {
    applyModeToViews(mode);
    if (rack) {
      // Only a stopped output is reset and started, in that order, so rendering begins from
      // cleared parts; one already running goes on without a reset.
      if (rack->audioOutput.isStopped()) {
        // resetAllParticipants clears every part's rendering state.
        rack->workstation.resetAllParticipants();
        rack->startAudioOut();
      }
      if (rack->audioInput.isStopped()) rack->startAudioIn();
    }
  } else {
    if (rack) {
      if (!rack->audioOutput.isStopped()) rack->stopAudioOut();
      if (!rack->audioInput.isStopped()) rack->stopAudioIn();
    }
    applyModeToViews(mode);
  }
  if (host) {
    if (!settings->isOutputActive(host->keyboardPartMode())) host->selectKeyboardPart(false);
    host->refreshAll();
  }
  return true;
}

bool qowPlayer::applyModeToViews(int mode) {
  qocTransportHost* host = qocTransportHost::instance();
  if (host) host->applyModeToInstList();
  qocScore* score = qocScore::instance();
  // setSoundKind hands the mode to every part and the loop patterns.
  if (score) score->setSoundKind(mode);
  // Comes after setSoundKind, so the layout works on parts that already have the new mode.
  if (host) host->relayoutScore();
  // Each part's sound panel refreshes: the parts' play-data notification.
  if (score) score->notifyPartsSoundRefresh();
  return true;
}

int qowPlayer::buildElements() {
  // A drag outlives a rebuild: it follows its kind into the new list.
  const int dragKind = dragElement ? dragElement->id : -1;
  // The element it points to goes with elements.clear(), so from here on only the kind saved in
  // dragKind may be used.
  dragElement = nullptr;
  elements.clear();
  qoaSettings* settings = qoaSettings::instance();
  // Without settings the panel offers the MIDI fader alone.
  bool midi = true, audio = false;
  if (settings) settings->activeOutputs(&midi, &audio);
  int x = kPlayerGap;
  elements.addChip(kSelector, x, 2, 45, 40);
  x += 45;
  elements.addChip(kSwitches, x, 2, 39, 40);
  x += 39;
  elements.addChip(kSeparator, x, 2, 12, 40);
  x += 12;
  if (settings && settings->manualBackupButton) {
    elements.addChip(kBackup, x, 6, 31, 30);
    x += 31 + kPlayerGap - 2;
  }
  elements.addChip(kPlay, x, 3, 35, 36);
  x += 35 + 2;
  elements.addChip(kStop, x, 3, 35, 36);
  x += 35 + kPlayerGap;
  elements.addChip(kTranspose, x, 11, 50, 20);
  x += 50 + kPlayerGap;
  auto addFader = [&](int kind) {
    // Stepping back 4 before and going 64 + 8 on afterwards sets the faders 68 pixels apart:
    // without the backup button the first stands at x = 238 and the second at 306.
    x -= 4;
    qoArea* fader = elements.addChip(kind, x, 3, kPlayerFaderWidth, kPlayerFaderHeight);
    if (kind == dragKind) dragElement = fader;
    x += kPlayerFaderWidth + kPlayerGap;
  };
  if (midi) addFader(kMidiVolume);
  if (audio)
    for (int kind : {kAudioVolume, kOutputGain, kMonitorVolume, kInputGain}) addFader(kind);
  // The fader went: the drag ends with it.
  if (dragKind >= 0 && !dragElement) releaseMouse();
  // qowMaster::layout reads this width right after the call to place the monitor. It is 310 with
  // the MIDI fader alone, and 37 more when the backup button is shown.
  storedSize.set(x, storedSize.height);
  return x;
}
