// The application object's side of the input cursor: the main window's
// lyrics panel opens and lets go of the syllable clicked on the score, and
// held MIDI notes refresh the status line and the score screen.
#include "qoaMain.h"

#include "qocGuiSkin.h"
#include "qocScorePosition.h"
#include "qowMain.h"

bool qoaMain::lyricPanelShown() {
  qowMain* frame = qowMain::instance();
  return frame && frame->lyricsPanel.isShown();
}

bool qoaMain::releaseLyric() {
  qowMain* frame = qowMain::instance();
  if (frame && frame->lyricsPanel.syllable) frame->lyricsPanel.release(frame->lyricsPanel.syllable);
  return true;
}

bool qoaMain::openLyric(qocPart* part, qocPartBar*, qocScorePositionBase* entry) {
  qowMain* frame = qowMain::instance();
  // Only a syllable (kind 1) has texts the panel edits.
  if (!frame || !frame->hwnd || !entry || entry->kind != 1) return false;
  qocGuiSkin* skin = qocGuiSkin::instance();
  if (!frame->lyricsPanel.open(skin ? &skin->darkStyle : nullptr, part, static_cast<qocScorePosition*>(entry)))
    return false;
  return frame->lyricsPanel.open(*frame);
}

bool qoaMain::heldNotesChanged(qocCursor* cursor) {
  statusHints.update(cursor);
  return redrawScore();
}
