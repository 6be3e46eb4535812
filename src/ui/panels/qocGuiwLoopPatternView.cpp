/*
 * Draws one loop pattern as a scrolling column of tracks, each with a sound cell, a name and a row
 * of step boxes, and lets the user change the sound and the name. bind or setPattern chooses the
 * pattern; the other methods reach it through pattern(), which checks that it is still in the set.
 * A press stores its track in pressed and opens a list or an editor, whose answer arrives later in
 * onControlCommand or onTextCommitted and is applied to that track. Drawing and hit testing share
 * the same cell geometry and scrollY, so they have to change together.
 */
#include "qocGuiwLoopPatternView.h"

#include <algorithm>

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qocLoopPatternSet.h"
#include "qocPartSound.h"
#include "qocPartSoundList.h"
#include "qocScore.h"

namespace {

const char* const kLoopViewFace = "ＭＳ Ｐゴシック";
const int kLoopViewPoints = 10;

// Adds the same amount to each channel and keeps it within 0..255: 250 raised by 10 gives 255,
// where a plain sum would not fit the byte.
COLORREF qocGuiwLoopViewLighter(COLORREF c, int by) {
  auto up = [by](int v) { return std::min(255, std::max(0, v + by)); };
  return RGB(up(GetRValue(c)), up(GetGValue(c)), up(GetBValue(c)));
}

}  // namespace

qocGuiwLoopPatternView::qocGuiwLoopPatternView()
    : style(nullptr), set(nullptr), shown(nullptr), pressed(nullptr), scrollY(0), playingStep(-1) {
  font.measureFaceAtUnitScale(kLoopViewFace, kLoopViewPoints);
}

qocGuiwLoopPatternView::~qocGuiwLoopPatternView() {
  if (soundList.hwnd) soundList.destroyWindow();
}

bool qocGuiwLoopPatternView::setStyle(qoColorSet* panelStyle) {
  style = panelStyle;
  setOwner(panelStyle);
  if (panelStyle) panelStyle->applyMarkImage(&soundList);
  return true;
}

bool qocGuiwLoopPatternView::bind(qocLoopPatternSet* patterns) {
  set = patterns;
  pressed = nullptr;
  scrollY = 0;
  shown = set ? set->patterns.at(0) : nullptr;
  // The layout's own result is ignored; binding succeeds even with no set, which leaves nothing
  // shown.
  return onLayout() || true;
}

// next is stored unchecked; pattern() tests it at each use, so one from outside the set simply
// shows nothing.
bool qocGuiwLoopPatternView::setPattern(qocLoopPattern* next) {
  shown = next;
  pressed = nullptr;
  scrollY = 0;
  return true;
}

qocLoopPattern* qocGuiwLoopPatternView::pattern() const {
  // The set may have been emptied and refilled since the pattern was shown.
  if (!set || !shown || set->patterns.indexOf(shown) < 0) return nullptr;
  return shown;
}

int qocGuiwLoopPatternView::contentWidth() const { return kContentWidth; }

int qocGuiwLoopPatternView::contentHeight() const {
  const qocLoopPattern* p = pattern();
  if (!p) return 0;
  int height = p->tracks.count() * kTrackHeight;
  if (set->showParameters) height += 2 * kParamHeight;
  // At least 240, even for a few tracks. scrollTo takes its limit from this height.
  return std::max(height, 240);
}

qocLoopTrack* qocGuiwLoopPatternView::trackAt(int y) const {
  const qocLoopPattern* p = pattern();
  // Points above the view are refused before the division, which with scrollY at 0 or more keeps
  // the row from being negative. The lower edge belongs to the outside.
  if (!p || y < rect.y || y >= rect.y + rect.height) return nullptr;
  return p->tracks.at((y - rect.y + scrollY) / kTrackHeight);
}

// Only stores the step and asks for no redraw. Steps are compared by index in draw, so -1 marks
// none.
bool qocGuiwLoopPatternView::setPlayingStep(int step) {
  playingStep = step;
  return true;
}

int qocGuiwLoopPatternView::scrollTo(int steps) {
  // The limit is 0 when the content fits the view. With a content height of 240 and a view of 200
  // it is 40, and scrolling stops there even in the middle of a track. The answer is 1 only when
  // the position changed.
  const int limit = std::max(0, contentHeight() - rect.height);
  const int next = std::min(limit, std::max(0, scrollY + steps * kTrackHeight));
  if (next == scrollY) return 0;
  scrollY = next;
  return 1;
}

bool qocGuiwLoopPatternView::soundCellRect(const qocLoopTrack* track, qoRect& out) const {
  const qocLoopPattern* p = pattern();
  const int row = p && track ? p->tracks.indexOf(track) : -1;
  if (row < 0) {
    out.set(0, 0, 0, 0);
    return false;
  }
  // The same formula as cellY in draw; if one changes without the other, presses miss the cells
  // the user sees.
  out.set(rect.x + kIndent, rect.y - scrollY + row * kTrackHeight + (kTrackHeight - kCellHeight) / 2,
          kSoundWidth, kCellHeight);
  return true;
}

bool qocGuiwLoopPatternView::nameCellRect(const qocLoopTrack* track, qoRect& out) const {
  if (!soundCellRect(track, out)) return false;
  out.x += kSoundWidth + kIndent;
  out.width = kNameWidth;
  return true;
}

qocPartSoundList* qocGuiwLoopPatternView::qocGuiwLoopPatternViewSettings(const qocLoopTrack* track) {
  // The score switches every track to its current sound kind.
  qocScore* score = qocScore::instance();
  return score && track ? score->soundSettingList(track->soundRef.kind) : nullptr;
}

// The list and the editor answer after the press, when the track may have gone, so the stored
// pointer is looked up in the current pattern before it is used.
qocLoopTrack* qocGuiwLoopPatternView::pressedTrack() const {
  const qocLoopPattern* p = pattern();
  return p && pressed && p->tracks.indexOf(pressed) >= 0 ? pressed : nullptr;
}

bool qocGuiwLoopPatternView::onPointerDown(qoCtrlEvent* event, qoWin* window) {
  if (!event) return false;
  pressed = trackAt(event->y);
  if (!pressedTrack()) {
    pressed = nullptr;
    return false;
  }
  qoRect cell;
  soundCellRect(pressed, cell);
  if (cell.contains(event->x, event->y)) {
    soundList.choices.clear();
    // "OFF" takes place 0, so setting i stands at place i + 1 and carries that number as its text.
    soundList.choices.add("OFF", "0", 0);
    qocPartSoundList* settings = qocGuiwLoopPatternViewSettings(pressed);
    const int count = settings ? settings->count() : 0;
    for (int i = 0; i < count; ++i) {
      // An empty place still gets a blank row; skipping it would shift the later rows away from
      // their settings.
      qocPartSound* setting = settings->get(i);
      qoStr name = setting ? setting->name : qoStr("");
      soundList.choices.add(name, strFormat("%d", i + 1), 0);
    }
    qocPartSound* current = pressed->soundRef.activeSetting();
    // An index of -1, for no active setting, becomes 0 when 1 is added, which preselects "OFF".
    const int index = settings && current ? settings->indexOf(current) : -1;
    if (window)
      soundList.open(window, window, kSoundList, cell.x, cell.y, cell.width, cell.height,
                     index + 1);
    return true;
  }
  nameCellRect(pressed, cell);
  if (cell.contains(event->x, event->y)) {
    if (window) editInRect(window, kNameEdit, cell, pressed->name);
    return true;
  }
  return false;
}

bool qocGuiwLoopPatternView::onControlCommand(qoWin*, int id, int value) {
  if (id != kSoundList) return false;
  qocLoopTrack* track = pressedTrack();
  if (!track) return false;
  qocPartSoundList* settings = qocGuiwLoopPatternViewSettings(track);
  // Undoes the shift made when the list was filled: value 3 is the setting at index 2. Value 0, or
  // a place without a setting, takes the else branch and forgets the sound of the track's current
  // kind.
  qocPartSound* setting = settings && value >= 1 ? settings->get(value - 1) : nullptr;
  if (setting)
    track->soundRef.setActiveSetting(setting);
  else
    track->soundRef.forgetKind(track->soundRef.kind);
  return true;
}

bool qocGuiwLoopPatternView::onTextCommitted(int id, int, qoStr text) {
  if (id != kNameEdit) return false;
  qocLoopTrack* track = pressedTrack();
  if (!track) return false;
  track->name = text;
  onLayout();
  return true;
}

qoStr qocGuiwLoopPatternView::parameterText(int value, int lo) {
  // The lower bound picks the width and whether a sign is shown, so numbers of one parameter line
  // up. With lo 0, 64 gives "064"; with lo -64, 5 gives "+05" and -5 gives "-05"; with lo below
  // -99 they give "+005" and "-005". The width in a format counts the minus sign, hence %03d
  // beside +%02d.
  if (lo >= 0) return strFormat("%03d", value);
  if (lo >= -99) return value >= 0 ? strFormat("+%02d", value) : strFormat("%03d", value);
  return value >= 0 ? strFormat("+%03d", value) : strFormat("%04d", value);
}

bool qocGuiwLoopPatternView::drawParameterRow(qoDraw* draw, int x, int y,
                                              const qocLoopTrack* track, int kind) {
  const COLORREF text = style->colour(qoColorSet::kSoundItemText);
  // A step made only to ask for the name and range of the parameter; the values come from the
  // track's own steps, and a missing step counts as 0.
  qocLoopStep probe;
  style->drawLabel(draw, x + kIndent, y, kParamNameWidth, kParamHeight, probe.parameterName(kind),
                   1, 0);
  // The range sets both the knob's scale and, through lo, the format of the number below it.
  const int lo = probe.parameterMin(kind), hi = probe.parameterMax(kind);
  int column = x + kIndent + kParamNameWidth + kIndent;
  for (int i = 0; i < track->steps.count(); ++i, column += kStepWidth) {
    const qocLoopStep* step = track->steps.at(i);
    const int value = step ? step->parameter(kind) : 0;
    const int dialX = column + (kStepWidth - kDialSide) / 2;
    style->drawPointerKnob(draw, dialX, y, kDialSide, kDialSide, lo, hi, value, 0);
    draw->textAnchored(column + kStepWidth / 2, y + kDialSide + kNumberHeight / 2,
                       parameterText(value, lo), text, 4, 4);
  }
  return true;
}

bool qocGuiwLoopPatternView::draw(qoDraw* draw, int, int) {
  const qocLoopPattern* p = pattern();
  // With nothing to show, drawing still counts as done. drawParameterRow uses style without a test
  // and relies on this one.
  if (!draw || !style || !p) return true;
  const int x = rect.x, top = rect.y, width = rect.width, height = rect.height;
  const COLORREF dark = style->colour(qoColorSet::kSoundDarkShade);
  const COLORREF light = style->colour(qoColorSet::kSoundLightShade);
  const COLORREF text = style->colour(qoColorSet::kSoundItemText);
  const COLORREF mark = style->colour(qoColorSet::kSoundMark);
  const COLORREF box = qocGuiwLoopViewLighter(style->colour(qoColorSet::kSoundBackground), 10);
  // A dark line with a light one directly below it, at y - 1 and y.
  auto separator = [&](int y) {
    draw->line(x + 4, y - 1, x + width - 5, y - 1, dark);
    draw->line(x + 4, y, x + width - 5, y, light);
  };
  separator(top);
  // Rows scrolled (even partly) out of the view are left out: the panel
  // surface has no clip, and they would cover the header controls.
  int y = top - scrollY;
  // y advances in the loop header, so rows that are skipped still take their place. After the loop
  // it is the lower edge of the last track, where the parameter rows begin.
  for (int t = 0; t < p->tracks.count(); ++t, y += kTrackHeight) {
    if (y < top || y + kTrackHeight > top + height) continue;
    const qocLoopTrack* track = p->tracks.at(t);
    const int cellY = y + (kTrackHeight - kCellHeight) / 2;
    qoStr sound;
    track->soundRef.fullLabel(sound);
    const int soundX = x + kIndent;
    style->drawLabel(draw, soundX, cellY, kSoundWidth - 9, kCellHeight,
                     font.fitText(sound, kSoundWidth - 9), 1, 0);
    style->drawArrowCentred(draw, soundX + kSoundWidth - 9, cellY, 9, kCellHeight, 4, mark);
    const int nameX = soundX + kSoundWidth + kIndent;
    draw->textAnchored(nameX, cellY + kCellHeight / 2, font.fitText(track->name, kNameWidth), text,
                       1, 4);
    int column = nameX + kNameWidth + kIndent;
    for (int i = 0; i < track->steps.count(); ++i, column += kStepWidth)
      draw->fillBox(column + (kStepWidth - kStepBox) / 2, y + (kTrackHeight - kStepBox) / 2,
                    kStepBox, kStepBox, i == playingStep ? mark : box, 0);
    separator(y + kTrackHeight);
  }
  // Without a track there is no last one to take steps from, and count - 1 would be -1.
  if (set->showParameters && p->tracks.count() > 0) {
    // Many tracks: the rows stay inside the view, over the lower tracks.
    y = std::max(top, std::min(y, top + height - 2 * kParamHeight));
    // Both rows show the steps of the last track, whichever track was pressed.
    const qocLoopTrack* last = p->tracks.at(p->tracks.count() - 1);
    drawParameterRow(draw, x, y, last, qocLoopStep::paramVelocity);
    drawParameterRow(draw, x, y + kParamHeight, last, qocLoopStep::paramPitch);
    separator(y + 2 * kParamHeight);
  }
  // The outline leaves its four corner pixels open.
  const COLORREF frame = style->colour(qoColorSet::kSoundDarkShade);
  // The last column and row inside the view. The outline is drawn at the end, so it lies over the
  // separators and rows.
  const int right = x + width - 1, bottom = top + height - 1;
  draw->line(x + 1, top, right - 1, top, frame);
  draw->line(x + 1, bottom, right - 1, bottom, frame);
  draw->line(x, top + 1, x, bottom - 1, frame);
  draw->line(right, top + 1, right, bottom - 1, frame);
  return true;
}
