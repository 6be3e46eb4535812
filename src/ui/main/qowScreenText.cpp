// The score screen's in-place lyric editor: a one-line edit control over
// the lyric's text, committed by Enter, by a press elsewhere, by the wheel
// and by a double click.
#include <windows.h>

#include "qoRect.h"
#include "qocEditMgr.h"
#include "qocScore.h"
#include "qowMain.h"
#include "qowScreen.h"

static const char* const kEditorFace = "ＭＳ Ｐゴシック";
static const int kEditorPoints = 12;

bool qowScreen::beginNewLyric() {
  qocEditMgr* manager = qocEditMgr::instance();
  if (!manager || !manager->cursor.inLyricBand()) return false;
  // An open editor may be writing into the record: it is committed first.
  endTextEdit();
  qocCursor& cursor = manager->cursor;
  newLyric.reset();
  newLyric.setText(kNewLyricText);
  newLyric.startBar = newLyric.endBar = newLyric.cursorBar = cursor.barIndex;
  newLyric.startTick = newLyric.endTick = newLyric.cursorTick = cursor.lyricTick;
  newLyric.row = cursor.lyricLine;
  return beginTextEdit(&newLyric, true);
}

bool qowScreen::beginTextEdit(qocScorePositionBase* lyric, bool isNew) {
  qocEditMgr* manager = qocEditMgr::instance();
  if (!manager || !lyric) return false;
  // An open editor is committed to its own target first.
  endTextEdit();
  qocCursor& cursor = manager->cursor;
  // A lyric of the score counts its tick from its own bar, which need not
  // be the one under the pointer; its undo step must name that bar.
  int bar = isNew ? cursor.barIndex : lyric->startBar;
  qoRect box;
  if (!cursor.textBoxRect(box, lyric, bar, cursor.partIndex, hScroll.nPos, vScroll.nPos,
                          musicFont())) {
    return false;
  }
  editPart = cursor.partIndex;
  editBar = bar;
  editLyric = lyric;
  editIsNew = isNew;
  if (!beginTextEdit(kLyricEditorId, box.x - 4, box.y, box.width + 8, box.height, lyric->text(),
                     kEditorFace, kEditorPoints)) {
    editLyric = nullptr;
    return false;
  }
  manager->editingLyric = lyric;
  return true;
}

bool qowScreen::beginTextEdit(int id, int x, int y, int w, int h, qoStr text, qoStr fontFace,
                              int fontPoints) {
  endTextEdit();
  editor.setSingleLine();
  editor.setClientEdge(false);
  editorId = id;
  if (!editor.openOver(*this, id, x, y, w, h, text, fontFace, fontPoints)) return false;
  return redraw();
}

bool qowScreen::endTextEdit() {
  qoStr text;
  int id = 0;
  if (!editor.closeOver(*this, &text, &id)) return true;
  commitTextEdit(id, text);
  if (qocEditMgr* manager = qocEditMgr::instance()) manager->editingLyric = nullptr;
  if (qowMain* frame = qowMain::instance()) frame->setFocus();
  return redraw();
}

bool qowScreen::onEnterKey() {
  return endTextEdit();
}

bool qowScreen::commitTextEdit(int id, qoStr text) {
  qocScorePositionBase* lyric = editLyric;
  editLyric = nullptr;
  if (id != kLyricEditorId || !lyric) return false;
  qocScore* score = qocScore::instance();
  if (!score) return false;
  qocScorePositionBase* before = lyric->clone();
  lyric->setText(text.length() > 0 ? text : qoStr(kEmptyLyricText));
  bool done = true;
  if (editIsNew) {
    done = score->placeLyricWithUndo(editPart, editBar, lyric->startTick, lyric->row, lyric) !=
           nullptr;
  } else if (!before || before->text() != lyric->text()) {
    score->refreshBar(editPart, editBar);
    if (before) done = score->undo.recordLyricChanged(editPart, editBar, before, lyric);
  }
  delete before;
  return done;
}
