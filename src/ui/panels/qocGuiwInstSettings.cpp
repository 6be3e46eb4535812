#include "qocGuiwInstSettings.h"

#include <windows.h>

#include <new>

#include "qoCtrl.h"
#include "qoDragOp.h"
#include "qoPoint.h"
#include "qoTrace.h"
#include "qoaSettings.h"
#include "qocGridDragSlider.h"
#include "qocGridDragVertical.h"
#include "qocGridNotePreview.h"
#include "qocInstCellGeometry.h"
#include "qocInstColumn.h"
#include "qocInstSettingRow.h"
#include "qocPartSound.h"
#include "qocPartSoundList.h"
#include "qocScore.h"

static const char* const kInstSettingsTag = "qocGuiwInstSettings";

qocGuiwInstSettings::qocGuiwInstSettings() {
  className = "qocGuiwInstSettings";
  style = WS_CHILD | WS_CLIPSIBLINGS;
}

// A tracker still held ends here, so a previewed note does not keep
// sounding after the panel.
qocGuiwInstSettings::~qocGuiwInstSettings() { endCellDrag(); }

int qocGuiwInstSettings::preferredHeight() {
  return kHeight;
}

bool qocGuiwInstSettings::setSkin(qocGuiSkin* pictures) {
  skin = pictures;
  return true;
}

bool qocGuiwInstSettings::needsRelayout() {
  return false;
}

bool qocGuiwInstSettings::buildColumns() {
  qoaSettings* settings = qoaSettings::instance();
  soundMode = settings ? settings->clockMode : 1;
  if (!columns.buildDefaultColumns()) {
    traceLog("E:%s:%d\n", kInstSettingsTag, 1);
    return false;
  }
  columns.defaultVisibility(soundMode);
  if (settings) columns.takeStates(*settings, soundMode);
  return true;
}

bool qocGuiwInstSettings::buildRows() {
  // A held tracker refers to a row and may sound a setting that the new
  // list no longer holds.
  endCellDrag();
  rows.clear();
  currentRow = 0;
  qocScore* score = qocScore::instance();
  qocPartSoundList* list = score ? score->soundSettingList(soundMode) : nullptr;
  for (int i = 0; list && i < list->count(); ++i) {
    qocInstSettingRow* row = new (std::nothrow) qocInstSettingRow(i, list->get(i));
    int before = rows.count();
    if (row) rows.append(row);
    if (!row || rows.count() != before + 1) {
      delete row;
      traceLog("E:%s:%d\n", kInstSettingsTag, 2);
      return false;
    }
  }
  return true;
}

bool qocGuiwInstSettings::redrawColumn(int) {
  return redrawIfVisible() || true;
}

qocPartSound* qocGuiwInstSettings::currentSetting() {
  if (currentRow < 0 || currentRow >= rows.count()) return nullptr;
  return rows.get(currentRow)->setting;
}

bool qocGuiwInstSettings::storeColumns() {
  qoaSettings* settings = qoaSettings::instance();
  return settings && columns.giveStates(*settings, soundMode);
}

bool qocGuiwInstSettings::clickHeader(const qoPoint& point) {
  if (!columns.clickHeader(point)) return false;
  storeColumns();
  redrawIfVisible();
  return true;
}
