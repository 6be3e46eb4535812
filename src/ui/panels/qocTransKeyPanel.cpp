/*
 * Moves the score from its present key to a chosen one, with keys held as signed positions on the
 * circle of fifths. The grid and the list both write selectedKey, and showKeys copies it back to
 * both so they agree. The buttons are enabled only while selectedKey differs from currentKey. A
 * move converts the difference in fifths to semitones, transposes, and then takes both keys afresh
 * from the score.
 */
#include "qocTransKeyPanel.h"

#include <new>

#include "qoToolChoice.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocKeyGrid.h"
#include "qocScore.h"

static const int kKeyGridId = 0;
static const int kKeyListId = 1;
static const int kKeyUpButton = 2;
static const int kKeyDownButton = 3;

static const struct {
  int value;
  const char* label;
} kKeyKeys[] = {
    {7, "Cis:嬰ハ長調 / ais:嬰イ短調"},  {6, "Fis:嬰ヘ長調 / dis:嬰ニ短調"},
    {5, "H:ロ長調 / gis:嬰ト短調"},      {4, "E:ホ長調 / cis:嬰ハ短調"},
    {3, "A:イ長調 / fis:嬰ヘ短調"},      {2, "D:ニ長調 / h:ロ短調"},
    {1, "G:ト長調 / e:ホ短調"},          {0, "C:ハ長調 / a:イ短調"},
    {-1, "F:ヘ長調 / d:ニ短調"},         {-2, "B:変ロ長調 / g:ト短調"},
    {-3, "Es:変ホ長調 / c:ハ短調"},      {-4, "As:変イ長調 / f:ヘ短調"},
    {-5, "Des:変ニ長調 / b:変ロ短調"},   {-6, "Ges:変ト長調 / es:変ホ短調"},
    {-7, "Ces:変ハ長調 / as:変イ短調"},
};

// The score's key as the panel takes it: its first entered key.
static int scoreKey() {
  qocScore* score = qocScore::instance();
  return score ? score->firstOrgKey() : 0;
}

qocTransKeyPanel::qocTransKeyPanel()
    : grid(nullptr), keys(nullptr), currentKey(0), selectedKey(0) {
  setDescriptor("調号移調", "調号移調表示ＯＮ／ＯＦＦ", 3, 8, 3);
}

qocTransKeyPanel::~qocTransKeyPanel() {}

bool qocTransKeyPanel::createControls() {
  grid = static_cast<qocKeyGrid*>(addControl(kKeyGridId, 200, 120, new (std::nothrow) qocKeyGrid()));
  if (grid) {
    qocEditMgr* manager = editor();
    grid->musicFont = manager ? manager->musicFont : nullptr;
  }
  startRow();
  addGap(4);
  keys = static_cast<qoToolChoice*>(addControl(kKeyListId, 120, 20, new (std::nothrow) qoToolChoice()));
  startRow();
  addGap(4);
  addButton(kKeyUpButton, 80, newButton("上に移調"));
  addButton(kKeyDownButton, 80, newButton("下に移調"));
  fillKeys();
  // Both keys start equal, so updateButtons leaves the two buttons disabled until another key is
  // chosen.
  currentKey = selectedKey = scoreKey();
  showKeys();
  return updateButtons();
}

bool qocTransKeyPanel::onControl(int controlId) {
  switch (controlId) {
    case kKeyGridId:
      if (grid) selectedKey = grid->selectedKey;
      showKeys();
      return updateButtons();
    case kKeyListId:
      if (keys) selectedKey = keys->selectedValue();
      showKeys();
      return updateButtons();
    case kKeyUpButton:
      return transposeBy(1);
    case kKeyDownButton:
      return transposeBy(-1);
    default:
      return true;
  }
}

bool qocTransKeyPanel::fillKeys() {
  if (!keys) return false;
  keys->clear();
  for (const auto& key : kKeyKeys) keys->addEntry(key.label, key.value);
  return true;
}

int qocTransKeyPanel::semitonesBetween(int from, int to, int direction) {
  int fifths = to - from;
  // A fifth is 7 semitones, and the remainder folds the sum into one octave. Adding 12000, a
  // multiple of 12, keeps the dividend positive, since % in C++ takes the dividend's sign. From 0
  // to 2: 14 + 12000 leaves 2, so 2 up or -10 down. From 0 to -1: -7 + 12000 leaves 5, so 5 up or
  // -7 down.
  int semitones = (fifths * 7 + 12000) % 12;
  // Keys 12 fifths apart (B major and C flat major) sound the same: a
  // whole octave in the direction.
  if (semitones == 0) return direction < 0 ? -12 : 12;
  return direction < 0 ? semitones - 12 : semitones;
}

bool qocTransKeyPanel::transposeBy(int direction) {
  qocEditMgr* manager = editor();
  // Equal keys are no move (the buttons are disabled then).
  if (!manager || selectedKey == currentKey) return false;
  // The semitones depend on the direction, but the key difference passed beside them is the same
  // for up and down.
  manager->transposeScore(semitonesBetween(currentKey, selectedKey, direction),
                          selectedKey - currentKey);
  afterTransposition(false);
  // Read back from the score after the move, so the panel shows the key the score now reports, and
  // the equal pair disables the buttons again.
  currentKey = selectedKey = scoreKey();
  showKeys();
  return updateButtons();
}

bool qocTransKeyPanel::updateButtons() {
  bool differ = selectedKey != currentKey;
  enableControl(kKeyUpButton, differ);
  enableControl(kKeyDownButton, differ);
  return true;
}

bool qocTransKeyPanel::showKeys() {
  if (grid) {
    grid->currentKey = currentKey;
    grid->selectedKey = selectedKey;
  }
  if (keys) keys->selectValue(selectedKey);
  return true;
}
