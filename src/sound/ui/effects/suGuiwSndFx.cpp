#include "suGuiwSndFx.h"

#include "qoColorSet.h"
#include "qoStr.h"
#include "suFxEntryList.h"
#include "suFxSetItem.h"

suGuiwSndFx::suGuiwSndFx() : suGuiwNameList("suGuiwSndFx", "エフェクトリスト", 160) {}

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

int suGuiwSndFx::rowCount() const {
  return sets ? sets->count() : 0;
}

qoStr suGuiwSndFx::rowName(int row) const {
  suFxSetItem* record = sets ? sets->at(row) : nullptr;
  return record ? record->name() : qoStr("");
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
