// The transport panel's drawing, one operation per element kind.
#include <windows.h>

#include "qoArea.h"
#include "qoBitmap.h"
#include "qoDrawView.h"
#include "qoaSettings.h"
#include "qocBitmapStore.h"
#include "qocGuiSkin.h"
#include "qocInterfaceBitmapSource.h"
#include "qocPerfBuilder.h"
#include "qocPlayback.h"
#include "qocScore.h"
#include "qocTransportHost.h"
#include "qowPlayer.h"

#include "suRack.h"

// The pictures borrowed from the interface bitmap store: "mode.bmp" is the
// selector, "mode-lamp.bmp" its lamp, "side-sw.bmp" the switch panel with
// "side-sw-knob.bmp" and "side-sw-lamp.bmp", "backup.bmp" the backup
// button, "warning.bmp" the builder's marker. The fader knob is the control
// skin's "fade.bmp" (picture 7). The number box is the store's spin box.
static const int kPlayerStoreSelector = 20;
// The numbers from here to the fader knob are picture indices: interfaceBitmap takes the store
// ones through qowPlayerStorePicture, the control skin takes the last.
static const int kPlayerStoreModeLamp = 21;
static const int kPlayerStoreWarning = 36;
static const int kPlayerStoreBackup = 45;
static const int kPlayerStoreSwitchPanel = 51;
static const int kPlayerStoreSwitchKnob = 52;
static const int kPlayerStoreSwitchLamp = 53;
static const int kPlayerSkinFaderKnob = 7;
static const char* const kPlayerFont = "ＭＳ Ｐゴシック";

// Answers null when there is no store, no such picture or an empty one, so a caller needs a single
// pointer test. The picture stays the store's and must not be deleted here.
static qoBitmap* qowPlayerStorePicture(int field) {
  qocInterfaceBitmapSource* source = qocInterfaceBitmapSource::instance();
  qoBitmap* picture = source ? source->interfaceBitmap(field) : nullptr;
  return picture && picture->width() > 0 ? picture : nullptr;
}

// Width 0 counts as no picture. The panel's own pictures go through this test, so an element whose
// picture did not load is still drawn, without it.
static bool qowPlayerUsable(qoBitmap* picture) { return picture && picture->width() > 0; }

// The picture's centre on (cx, cy).
static bool qowPlayerBlitCentredAt(qoDrawView& view, qoBitmap* picture, int cx, int cy, int mode, int level) {
  // Null and empty pictures end here, which lets callers pass a store or skin result on untested.
  // Halves round down: a picture 15 wide centred on x 20 starts at 20 - 7 = 13.
  if (!qowPlayerUsable(picture)) return false;
  return view.blitAll(cx - picture->width() / 2, cy - picture->height() / 2, picture, mode, level, 0);
}

// The centre is the element's corner plus half its size, rounded down: x 10 with width 25 gives
// 22.
static bool qowPlayerBlitCentredIn(qoDrawView& view, qoBitmap* picture, const qoArea& e, int mode, int level) {
  return qowPlayerBlitCentredAt(view, picture, e.position.x + e.size.width / 2, e.position.y + e.size.height / 2,
                                mode, level);
}

bool qowPlayer::drawBackupButton(qoDrawView& view, qoArea& e) {
  if (qoBitmap* button = qowPlayerStorePicture(kPlayerStoreBackup))
    view.blitAll(e.position.x, e.position.y, button, 100, 100, 0);
  // The lamp is drawn after the button so that it lies on top, and just while the host reports a
  // running backup. Without a host the button is drawn alone.
  qocTransportHost* host = qocTransportHost::instance();
  if (host && host->backupRunning()) qowPlayerBlitCentredIn(view, &lampPicture, e, 2, 80);
  return true;
}

bool qowPlayer::drawPlayButton(qoDrawView& view, qoArea& e) {
  const int x = e.position.x, y = e.position.y;
  // Mask first, then the picture at the same corner; drawStopButton uses the same order and the
  // same levels.
  if (qowPlayerUsable(&maskPicture)) view.blitAll(x, y, &maskPicture, 2, 100, 0);
  if (qowPlayerUsable(&playPicture)) view.blitAll(x, y, &playPicture, 3, 134, 0);
  // The marker tells of the timeline builder's last error (its message);
  // the builder lives on this thread.
  qocPerfBuilder* builder = qocPerfBuilder::instance();
  // An empty error text means there is nothing to mark.
  if (builder && builder->errorText.length() > 0) {
    if (qoBitmap* warning = qowPlayerStorePicture(kPlayerStoreWarning)) {
      // The marker stands on the lower edge of the picture, or of the element if the picture is
      // missing. With y 4, a picture 40 high and a marker 12 high, its top is 44 - 12 = 32.
      const int bottom = y + (qowPlayerUsable(&playPicture) ? playPicture.height() : e.size.height);
      view.blitAll(x, bottom - warning->height(), warning, 100, 100, 0);
    }
  }
  // The lamp has three states: level 50 while busy, 100 while playing, otherwise none. busy is
  // tested first, so it wins when both flags are set.
  qocPlayback* playback = qocPlayback::instance();
  if (!playback) return true;
  // busy is the controller's starting flag: set by the play request until
  // the performance runs.
  if (playback->busy)
    qowPlayerBlitCentredIn(view, &lampPicture, e, 2, 50);
  else if (playback->playing)
    qowPlayerBlitCentredIn(view, &lampPicture, e, 2, 100);
  return true;
}

// Unlike play, this button shows no state: it has neither lamp nor marker and reads nothing but
// its two pictures.
bool qowPlayer::drawStopButton(qoDrawView& view, qoArea& e) {
  const int x = e.position.x, y = e.position.y;
  if (qowPlayerUsable(&maskPicture)) view.blitAll(x, y, &maskPicture, 2, 100, 0);
  if (qowPlayerUsable(&stopPicture)) view.blitAll(x, y, &stopPicture, 3, 134, 0);
  return true;
}

bool qowPlayer::drawTransposition(qoDrawView& view, qoArea& e) {
  qocScore* score = qocScore::instance();
  // The shift is read once, so the box shows one consistent value even if the score changes
  // meanwhile. Without a score it shows 0, written "+00".
  const int shift = score ? score->playbackKeyShift.load() : 0;
  view.setFontFace(kPlayerFont, 10, 0, 0, 1);
  qocInterfaceBitmapSource* source = qocInterfaceBitmapSource::instance();
  const qocBitmapStore* shared = source ? source->listStyle() : nullptr;
  // The spin box writes "+%02d" from 0 up and "%03d" below, its right 16
  // pixels the up-and-down area.
  qocBitmapStore store;
  // The box is drawn through a local copy of the shared style; with no shared style the
  // default-made store is used instead.
  if (shared) store = *shared;
  // This call gets the view's raw target, so the view's origin is added by hand. An element at x
  // 120 under an origin of 30 is drawn at 150. The view's own calls in this file take element
  // coordinates without it.
  store.drawSpinBox(view.target(), e.position.x + view.origin().x, e.position.y + view.origin().y, e.size.width,
                    e.size.height, shift, true, false);
  view.releaseFont();
  return true;
}

bool qowPlayer::drawSelector(qoDrawView& view, qoArea& e) {
  qowPlayerBlitCentredIn(view, qowPlayerStorePicture(kPlayerStoreSelector), e, 100, 100);
  qoaSettings* settings = qoaSettings::instance();
  // x and y go into lampPosition as the selector's corner and come back as the lamp's centre. For
  // a mode other than 1 or 2 it answers false and no lamp is drawn.
  int x = e.position.x, y = e.position.y;
  if (settings && lampPosition(x, y, settings->clockMode))
    qowPlayerBlitCentredAt(view, qowPlayerStorePicture(kPlayerStoreModeLamp), x, y, 2, 100);
  return true;
}

bool qowPlayer::drawSwitches(qoDrawView& view, qoArea& e) {
  qowPlayerBlitCentredIn(view, qowPlayerStorePicture(kPlayerStoreSwitchPanel), e, 100, 100);
  qoaSettings* settings = qoaSettings::instance();
  // The knob shows the stored setting, the lamp whether it has effect in the present mode. With
  // audioAlsoInMidiMode on and mode 2 the first knob stands at x + 8 but its lamp stays dark.
  // Without settings both rows are off.
  const bool audioAlso = settings && settings->audioAlsoInMidiMode;
  const bool midiAlso = settings && settings->midiAlsoInAudioMode;
  const int mode = settings ? settings->clockMode : 1;
  const int x = e.position.x, y = e.position.y;
  // Each lamp centre lies 3 pixels below the top of its knob, and the second row repeats the first
  // 17 pixels lower. The offsets belong to the panel picture and change with it.
  drawSwitchRow(view, x, y + 6, x + 34, y + 9, audioAlso, audioAlso && mode == 1);
  drawSwitchRow(view, x, y + 23, x + 34, y + 26, midiAlso, midiAlso && mode == 2);
  return true;
}

bool qowPlayer::drawSwitchRow(qoDrawView& view, int x, int y, int lampX, int lampY, bool on, bool lit) {
  if (qoBitmap* knob = qowPlayerStorePicture(kPlayerStoreSwitchKnob))
    view.blitAll(x + (on ? 8 : 3), y, knob, 100, 100, 0);
  if (lit) qowPlayerBlitCentredAt(view, qowPlayerStorePicture(kPlayerStoreSwitchLamp), lampX, lampY, 2, 100);
  return true;
}

bool qowPlayer::drawSeparator(qoDrawView& view, qoArea& e) {
  // A groove 4 pixels wide, centred in the element: with width 10 it covers x + 3 to x + 6. Shadow
  // on the top and left with light on the right and bottom makes it look sunken.
  const int left = e.position.x + (e.size.width - 4) / 2, right = left + 3;
  const int top = e.position.y, bottom = e.position.y + e.size.height - 1;
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_3DLIGHT);
  view.line(left, top, right, top, shadow);
  view.line(left, top, left, bottom, shadow);
  view.line(right, top, right, bottom, light);
  view.line(left, bottom, right, bottom, light);
  return true;
}

// Label and bar position (0..1) of a fader of the kinds 7 to 10.
static bool qowPlayerFaderValue(int kind, qoStr& label, double& position) {
  suRack* rack = suRack::instance();
  // Without a rack the three volume faders keep this 0 and show an empty bar.
  position = 0.0;
  switch (kind) {
    case qowPlayer::kMidiVolume:
      label = "MIDI 音量";
      // masterLevel is the rack's MIDI volume.
      if (rack) position = rack->masterLevel;
      return true;
    case qowPlayer::kAudioVolume:
      label = "AUDIO 音量";
      if (rack) position = rack->audioLevel;
      return true;
    case qowPlayer::kMonitorVolume:
      label = "ﾓﾆﾀ 音量";
      if (rack) position = rack->monitorLevel;
      return true;
    case qowPlayer::kOutputGain: {
      // The workstation's master volume is the output gain.
      const double g = rack ? rack->workstation.masterVolume() : 0.0;
      // A gain of 1 stands for 12 dB, printed without decimals: 0.5 gives "OUT +6 dB", -0.25 gives
      // "OUT -3 dB". The plus is part of the text because the number format writes just the minus.
      label = g >= 0.0 ? strFormat("OUT +%.lf dB", g * 12) : strFormat("OUT %.lf dB", g * 12);
      // Gains from -1 to 0 map to 0..1, so -0.25 fills three quarters of the bar and 0 dB fills
      // it. drawFader clamps what lies above.
      position = g + 1.0;
      return true;
    }
  }
  // The input gain has no case here; drawCentredFader reads it itself.
  return false;
}

// The label centred at the bottom, the track framed at (x + 4, y + 8) and
// its trough one pixel inside; answers the trough's left and width.
static void qowPlayerFaderBase(qoDrawView& view, const qoArea& e, qoStr label, int& troughLeft, int& troughWidth) {
  const int x = e.position.x, y = e.position.y, w = e.size.width, h = e.size.height;
  // The font has to be selected before textSize, since the measured height decides where the label
  // goes.
  view.setFontFace(kPlayerFont, 9, 0, 0, 1);
  const qoSize extent = view.textSize(label);
  view.textAnchored(x + w / 2, y + h - extent.height, label, RGB(0, 0, 0), 4);
  view.releaseFont();
  // With an element 100 wide the frame is 92 wide and 5 high, the trough inside it 90 wide and 3
  // high.
  view.rectangle(x + 4, y + 8, w - 8, 5, RGB(60, 60, 60));
  troughLeft = x + 5;
  troughWidth = w - 10;
  view.fillBox(troughLeft, y + 9, troughWidth, 3, GetSysColor(COLOR_3DDKSHADOW), 0);
}

bool qowPlayer::drawFader(qoDrawView& view, qoArea& e) {
  qoStr label;
  double position = 0.0;
  if (!qowPlayerFaderValue(e.id, label, position)) return false;
  // Clamped so that bar and knob stay on the track whatever level the rack reports.
  if (position < 0.0) position = 0.0;
  if (position > 1.0) position = 1.0;
  int left = 0, width = 0;
  qowPlayerFaderBase(view, e, label, left, width);
  const int y = e.position.y;
  // Rounded down: a trough of 90 at position 0.75 gives a bar of 67, and the knob is centred on
  // its end. At 0 there is no bar and the knob sits at the trough's left.
  const int bar = int(width * position);
  if (bar > 0) view.fillBox(left, y + 9, bar, 3, RGB(80, 100, 200), 0);
  // Drawn after the bar so that the dark upper edge of the trough runs across it.
  view.line(left, y + 9, left + width - 1, y + 9, RGB(0, 0, 0));
  qocGuiSkin* skin = qocGuiSkin::instance();
  qowPlayerBlitCentredAt(view, skin ? skin->picture(kPlayerSkinFaderKnob) : nullptr, left + bar, y + 10, 100, 100);
  return true;
}

bool qowPlayer::drawCentredFader(qoDrawView& view, qoArea& e) {
  suRack* rack = suRack::instance();
  const double g = rack ? rack->workstation.inputVolume() : 0.0;
  qoStr label = g >= 0.0 ? strFormat("IN +%.lf dB", g * 12) : strFormat("IN %.lf dB", g * 12);
  int left = 0, width = 0;
  qowPlayerFaderBase(view, e, label, left, width);
  const int y = e.position.y;
  const int centre = left + width / 2;
  // Maps -1..1 onto the trough: with width 90, a gain of 0 ends at 45, the centre, 0.5 at 67 and
  // -0.5 at 22. There is no clamp here, so the gain must already lie in that range for the knob to
  // stay on the track.
  const int end = left + int((g + 1.0) * width / 2);
  // The bar grows from the centre towards the knob, to the right for a boost and to the left for a
  // cut; at the centre nothing is filled.
  if (end > centre) view.fillBox(centre, y + 9, end - centre, 3, RGB(80, 100, 200), 0);
  if (end < centre) view.fillBox(end, y + 9, centre - end, 3, RGB(80, 100, 200), 0);
  view.line(left, y + 9, left + width - 1, y + 9, RGB(0, 0, 0));
  // The centre marks above and below the trough.
  view.line(centre, y + 5, centre, y + 7, RGB(0, 0, 0));
  view.line(centre, y + 13, centre, y + 15, RGB(0, 0, 0));
  qocGuiSkin* skin = qocGuiSkin::instance();
  qowPlayerBlitCentredAt(view, skin ? skin->picture(kPlayerSkinFaderKnob) : nullptr, end, y + 10, 100, 100);
  return true;
}
