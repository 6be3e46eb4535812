#include "qocSelection.h"

#include "qocItem.h"

qocSelection::qocSelection() {}

qocSelection::~qocSelection() {}

bool qocSelection::moveSelected(int dx, int dy) {
  for (int i = 0; i < items.count(); ++i) {
    qocItem* item = items.get(i);
    if (item) item->moveStart(dx, dy);
  }
  return true;
}

bool qocSelection::clear() {
  lyrics.clear();
  return items.clear();
}

bool qocSelection::forgetLyric(const qocScorePositionBase* entry) {
  for (int i = lyrics.count() - 1; i >= 0; --i) {
    if (lyrics.get(i) == entry) lyrics.removeAt(i);
  }
  return true;
}
