#include "suGuiwNameList.h"

#include "muiMain.h"
#include "qoColorSet.h"
#include "qocGuiSkin.h"
#include "qoDraw.h"

namespace {
const int kNameListRow = 20;

// The editor hands its own look before opening; until then the skin's
// panel style, or a plain one without the skin (tests).
qoColorSet* suGuiwNameListStyle() {
  if (qocGuiSkin* skin = qocGuiSkin::instance()) return &skin->darkStyle;
  static qoColorSet plain;
  return &plain;
}
}  // namespace

suGuiwNameList::suGuiwNameList(const char* windowClass, const char* listTitle, int column)
    : m_listTitle(listTitle), m_column(column) {
  className = windowClass;
  look = suGuiwNameListStyle();
  if (muiMain* host = muiMain::instance()) setIcon(host->iconResourceId());
  title = m_listTitle;
}

// Each subclass destroys its window itself, while its rows still answer.
suGuiwNameList::~suGuiwNameList() {}

bool suGuiwNameList::drawContent(qoDraw& draw) {
  const COLORREF back = look ? look->colour(qoColorSet::kSoundBackground) : RGB(40, 40, 40);
  const COLORREF text = look ? look->colour(qoColorSet::kSoundItemText) : RGB(200, 200, 200);
  const COLORREF chosen = look ? look->colour(qoColorSet::kSoundChosenFill) : RGB(80, 80, 120);
  RECT all = {0, 0, clientRect.width, clientRect.height};
  draw.fillRect(all, back);
  const int gap = look ? look->layout.cellGap : 4;
  for (int i = 0; i < rowCount(); ++i) {
    const int y = gap + i * kNameListRow;
    if (y > clientRect.height) break;
    if (i == currentIndex) {
      RECT row = {gap, y, gap + m_column, y + kNameListRow};
      draw.fillRect(row, chosen);
    }
    draw.drawTextLine(gap + 4, y, m_column - 8, kNameListRow, rowName(i), text, 1);
  }
  return true;
}

bool suGuiwNameList::setWorkstation(suWs* station) {
  workstation = station;
  return true;
}

bool suGuiwNameList::updateTitle() {
  title = m_listTitle;
  if (hwnd) SetWindowTextA(hwnd, title.text());
  return true;
}
