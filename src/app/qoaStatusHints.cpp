#include "qoaStatusHints.h"

#include "qoStatusBar.h"
#include "qoStr.h"
#include "qoValueText.h"
#include "qoaSettings.h"
#include "qocCursor.h"

static const char* const kWheelModeNames[] = {"縦ｽｸﾛｰﾙ", "横ｽｸﾛｰﾙ", "音符の長さ"};

// The settings file may hold any number; only the three known modes have a
// name.
static qoStr wheelModeName(int mode) {
  if (mode < 0 || mode >= (int)(sizeof kWheelModeNames / sizeof kWheelModeNames[0])) return qoStr("");
  return qoStr(kWheelModeNames[mode]);
}

qoaStatusHints::qoaStatusHints() {}

qoaStatusHints::~qoaStatusHints() {}

bool qoaStatusHints::update(qocCursor* cursor, qoStatusBar* bar) {
  if (!cursor || !bar) return true;
  qoaSettings* settings = qoaSettings::instance();
  qoStr partText("");
  if (cursor->hasPart()) {
    partText = strFormat("ﾊﾟｰﾄ(%d)", cursor->partNumber());
    qoStr name = cursor->partName();
    if (name.length() > 0) {
      partText += " - ";
      partText += name;
    }
  }
  bool noteSet = false;
  if (cursor->onHeader) {
    bar->setText("ダブルクリックをするとパートの設定が開きます。", 0);
    bar->setText("", 1);
    bar->setText(partText, 2);
  } else {
    bar->setText("楽譜を右クリックをするとメニューが開きます。", 0);
    if (cursor->freeMode) {
      bar->setText(strFormat("位置(%d,%d)", cursor->freeX, cursor->freeY), 1);
    } else if (cursor->editable) {
      if (cursor->inFooter)
        bar->setText(strFormat("%s 小節(ﾌｯﾀ) ﾍﾟｰｼﾞ(%d)", partText.text(), cursor->pageIndex + 1), 2);
      else
        bar->setText(strFormat("%s 小節(%d) ﾍﾟｰｼﾞ(%d)", partText.text(), cursor->barNumber(),
                               cursor->pageIndex + 1),
                     2);
      bar->setText(strFormat("位置(%d,%d)", cursor->editX, cursor->editY), 1);
      if (settings && settings->noteNameInput) {
        if (cursor->noteInfo.length() > 0) {
          bar->setText(cursor->noteInfo, 3);
          noteSet = true;
        } else if (cursor->onPitchedItem()) {
          bar->setText(noteNumberText(cursor->rowNoteNumber()), 3);
          noteSet = true;
        }
      }
    } else {
      bar->setText("編集不可", 1);
    }
  }
  if (!noteSet) bar->setText("", 3);
  bar->setText(qoStr("ﾎｲｰﾙﾓｰﾄﾞ：") + wheelModeName(settings ? settings->wheelMode : 0), 4);
  return true;
}
