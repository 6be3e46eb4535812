/*
 * Turns the cursor's state into status-line texts. A header position is decided first, then free
 * mode, then an editable position; anything else is reported as not editable. The part text is
 * built before these branches because both the header and the editable case use it.
 */
#include "qoaStatusHints.h"

#include "qoStr.h"
#include "qoValueText.h"
#include "qoaSettings.h"
#include "qocCursor.h"
#include "qowMain.h"

static const char* const kWheelModeNames[] = {"縦ｽｸﾛｰﾙ", "横ｽｸﾛｰﾙ", "音符の長さ"};

// The settings file may hold any number; only the three known modes have a
// name.
static qoStr wheelModeName(int mode) {
  if (mode < 0 || mode >= (int)(sizeof kWheelModeNames / sizeof kWheelModeNames[0])) return qoStr("");
  return qoStr(kWheelModeNames[mode]);
}

qoaStatusHints::qoaStatusHints() {}

qoaStatusHints::~qoaStatusHints() {}

bool qoaStatusHints::update(qocCursor* cursor) {
  qowMain* window = qowMain::instance();
  if (!cursor || !window) return true;
  qoaSettings* settings = qoaSettings::instance();
  qoStr partText("");
  if (cursor->hasPart()) {
    // Part 3 named Flute gives "ﾊﾟｰﾄ(3) - Flute"; without a name only "ﾊﾟｰﾄ(3)" remains.
    partText = strFormat("ﾊﾟｰﾄ(%d)", cursor->partNumber());
    qoStr name = cursor->partName();
    if (name.length() > 0) {
      partText += " - ";
      partText += name;
    }
  }
  bool noteSet = false;
  if (cursor->onHeader) {
    window->showHint("ダブルクリックをするとパートの設定が開きます。");
    window->setStatusText(1, "");
    window->setStatusText(2, partText);
  } else {
    window->showHint("楽譜を右クリックをするとメニューが開きます。");
    if (cursor->freeMode) {
      window->setStatusText(1, strFormat("位置(%d,%d)", cursor->freeX, cursor->freeY));
    } else if (cursor->editable) {
      // pageIndex counts from zero, so index 0 is shown as page 1. The footer has its own wording
      // without a bar number.
      if (cursor->inFooter)
        window->setStatusText(2, strFormat("%s 小節(ﾌｯﾀ) ﾍﾟｰｼﾞ(%d)", partText.text(), cursor->pageIndex + 1));
      else
        window->setStatusText(2, strFormat("%s 小節(%d) ﾍﾟｰｼﾞ(%d)", partText.text(),
                                           cursor->barNumber(), cursor->pageIndex + 1));
      window->setStatusText(1, strFormat("位置(%d,%d)", cursor->editX, cursor->editY));
      if (settings && settings->noteNameInput) {
        // The cursor's own note information takes precedence; the note number of the row is used
        // only when that is empty.
        if (cursor->noteInfo.length() > 0) {
          window->setStatusText(3, cursor->noteInfo);
          noteSet = true;
        } else if (cursor->onPitchedItem()) {
          window->setStatusText(3, noteNumberText(cursor->rowNoteNumber()));
          noteSet = true;
        }
      }
    } else {
      window->setStatusText(1, "編集不可");
    }
  }
  // Removes the note text of an earlier position when no branch wrote a new one.
  if (!noteSet) window->setStatusText(3, "");
  window->setStatusText(4, qoStr("ﾎｲｰﾙﾓｰﾄﾞ：") + wheelModeName(settings ? settings->wheelMode : 0));
  return true;
}
