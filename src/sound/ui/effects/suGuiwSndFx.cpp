#include "suGuiwSndFx.h"

#include "muiMain.h"
#include "qoColorSet.h"
#include "qocGuiSkin.h"
#include "qoDraw.h"
#include "suFxEntryList.h"
#include "suFxSetItem.h"

namespace {
const int kSndFxColumn = 160;
const int kSndFxRow = 20;

// The editor hands its own look before opening; until then the skin's
// panel style, or a plain one without the skin (tests).
qoColorSet* suGuiwSndFxStyle() {
  if (qocGuiSkin* skin = qocGuiSkin::instance()) return &skin->darkStyle;
  static qoColorSet plain;
  return &plain;
}
}  // namespace

suGuiwSndFx::suGuiwSndFx() {
  className = "suGuiwSndFx";
  look = suGuiwSndFxStyle();
  if (muiMain* host = muiMain::instance()) setIcon(host->iconResourceId());
  title = "エフェクトリスト";
}

suGuiwSndFx::~suGuiwSndFx() {
  if (hwnd) destroyWindow();
}

bool suGuiwSndFx::preferredSize(int& width, int& height) {
  const int g = look ? look->layout.cellGap : 4;
  width = 780 + 2 * g;
  height = 230 + 2 * g;
  return true;
}

bool suGuiwSndFx::onCreated() {
  refreshRows();
  selectAt(0);
  return guiWinTool::onCreated();
}

bool suGuiwSndFx::drawContent(qoDraw& draw) {
  const COLORREF back = look ? look->colour(qoColorSet::kSoundBackground) : RGB(40, 40, 40);
  const COLORREF text = look ? look->colour(qoColorSet::kSoundItemText) : RGB(200, 200, 200);
  const COLORREF chosen = look ? look->colour(qoColorSet::kSoundChosenFill) : RGB(80, 80, 120);
  RECT all = {0, 0, clientRect.width, clientRect.height};
  draw.fillRect(all, back);
  const int gap = look ? look->layout.cellGap : 4;
  for (int i = 0; sets && i < sets->count(); ++i) {
    suFxSetItem* record = sets->at(i);
    const int y = gap + i * kSndFxRow;
    if (y > clientRect.height) break;
    if (i == currentIndex) {
      RECT row = {gap, y, gap + kSndFxColumn, y + kSndFxRow};
      draw.fillRect(row, chosen);
    }
    draw.drawTextLine(gap + 4, y, kSndFxColumn - 8, kSndFxRow, record ? record->name() : qoStr(""), text, 1);
  }
  return true;
}

bool suGuiwSndFx::setWorkstation(suWs* station) {
  workstation = station;
  return true;
}

bool suGuiwSndFx::setOwner(suGuiwEdAudio* editor) {
  owner = editor;
  return true;
}

bool suGuiwSndFx::attachList(suFxEntryList* list) {
  sets = list;
  updateTitle();
  return refreshRows();
}

bool suGuiwSndFx::setList(suFxEntryList* list) {
  const bool other = list != sets;
  attachList(list);
  if (!sets)
    currentIndex = -1;
  else if (other || currentIndex < 0)
    selectAt(0);
  return redrawIfVisible() || true;
}

bool suGuiwSndFx::updateTitle() {
  title = "エフェクトリスト";
  if (hwnd) SetWindowTextA(hwnd, title.text());
  return true;
}

bool suGuiwSndFx::selectAt(int index) {
  currentIndex = sets && sets->at(index) ? index : -1;
  return redrawIfVisible() || true;
}

suFxSetItem* suGuiwSndFx::currentRecord() const {
  return sets ? sets->at(currentIndex) : nullptr;
}

bool suGuiwSndFx::closeEditorsOf(suFxSetItem* record) {
  // This window opens no effect editor yet, so none shows the record.
  (void)record;
  return true;
}

bool suGuiwSndFx::refreshRows() {
  if (sets && currentIndex >= sets->count()) currentIndex = sets->count() > 0 ? sets->count() - 1 : -1;
  return redrawIfVisible() || true;
}
