/*
 * Keeps three linked lists, quality, degree and semitones, in agreement and transposes the score
 * by the semitone count. A choice of quality or degree is looked up in one table and sets the
 * semitones; a choice of semitones goes through a second table back to quality and degree. The
 * quality also decides which degrees are listed, so the degree list is refilled whenever the
 * quality changes. The up and down buttons read only the semitone list, which makes it the value
 * that counts.
 */
#include "qocTransIntervalPanel.h"

#include <new>

#include "qoToolChoice.h"
#include "qoStr.h"
#include "qocEditMgr.h"

static const int kIntervalQualityList = 0;
static const int kIntervalDegreeList = 1;
static const int kIntervalSemitoneList = 2;
static const int kIntervalUpButton = 3;
static const int kIntervalDownButton = 4;
static const int kIntervalPerfect = 3;
static const int kIntervalStartDegree = 5;

static const char* const kIntervalQualityNames[7] = {"重減", "減", "短", "完全", "長", "増", "重増"};

// Semitones by quality and degree (index 1..8); -1 where the quality does
// not offer the degree.
static const int kIntervalSemitones[7][9] = {
    {-1, -1, -1, 1, 3, 5, 6, 8, 10},     // 重減 3-8
    {-1, -1, 0, 2, 4, 6, 7, 9, 11},      // 減 2-8
    {-1, -1, 1, 3, -1, -1, 8, 10, -1},   // 短 2, 3, 6, 7
    {-1, 0, -1, -1, 5, 7, -1, -1, 12},   // 完全 1, 4, 5, 8
    {-1, -1, 2, 4, -1, -1, 9, 11, -1},   // 長 2, 3, 6, 7
    {-1, 1, 3, 5, 6, 8, 10, 12, -1},     // 増 1-7
    {-1, 2, 4, 6, 7, 9, 11, -1, -1},     // 重増 1-6
};

// (degree, quality) of 0..12 semitones.
static const int kIntervalIntervals[13][2] = {
    {1, 3}, {2, 2}, {2, 4}, {3, 2}, {3, 4}, {4, 3}, {5, 1},
    {5, 3}, {6, 2}, {6, 4}, {7, 2}, {7, 4}, {8, 3},
};

qocTransIntervalPanel::qocTransIntervalPanel()
    : qualities(nullptr), degrees(nullptr), semitones(nullptr) {
  setDescriptor("音程移調", "音程移調表示ＯＮ／ＯＦＦ", 2, 7, 3);
}

qocTransIntervalPanel::~qocTransIntervalPanel() {}

// The range check guards the table lookup, so a list value outside both ranges gives -1 just like
// an interval the quality does not offer. Quality 3 with degree 5 gives 7; quality 2 with degree 5
// gives -1.
int qocTransIntervalPanel::semitonesOf(int quality, int degree) {
  if (quality < 0 || quality > 6 || degree < 1 || degree > 8) return -1;
  return kIntervalSemitones[quality][degree];
}

bool qocTransIntervalPanel::intervalOf(int count, int& degree, int& quality) {
  if (count < 0 || count > 12) {
    degree = 0;
    quality = 0;
    return true;
  }
  // Several intervals can share a count, and this table fixes one of them: 6 semitones become
  // degree 5 with quality 1, although quality 5 with degree 4 also makes 6. Each pair here maps
  // back to its own count in semitonesOf.
  degree = kIntervalIntervals[count][0];
  quality = kIntervalIntervals[count][1];
  return true;
}

bool qocTransIntervalPanel::createControls() {
  qualities = static_cast<qoToolChoice*>(
      addControl(kIntervalQualityList, 60, 20, new (std::nothrow) qoToolChoice()));
  degrees = static_cast<qoToolChoice*>(
      addControl(kIntervalDegreeList, 60, 20, new (std::nothrow) qoToolChoice()));
  addLabel("半音数", 40);
  semitones = static_cast<qoToolChoice*>(
      addControl(kIntervalSemitoneList, 40, 20, new (std::nothrow) qoToolChoice()));
  addGap(4);
  addButton(kIntervalUpButton, 80, newButton("上に移調"));
  addButton(kIntervalDownButton, 80, newButton("下に移調"));
  fillQualities();
  // The quality is selected before fillDegrees, which lists only what that quality offers; degree
  // 5 can be selected afterwards because quality 3 has it. The last call then looks up 7
  // semitones.
  if (qualities) qualities->selectValue(kIntervalPerfect);
  fillDegrees();
  fillSemitones();
  if (degrees) degrees->selectValue(kIntervalStartDegree);
  return semitonesFromInterval();
}

bool qocTransIntervalPanel::onControl(int controlId) {
  switch (controlId) {
    case kIntervalQualityList:
      fillDegrees();
      return semitonesFromInterval();
    case kIntervalDegreeList:
      return semitonesFromInterval();
    case kIntervalSemitoneList:
      return intervalFromSemitones();
    case kIntervalUpButton:
      return transposeBy(1);
    case kIntervalDownButton:
      return transposeBy(-1);
    default:
      return true;
  }
}

bool qocTransIntervalPanel::fillQualities() {
  if (!qualities) return false;
  qualities->clear();
  for (int q = 0; q < 7; ++q) qualities->addEntry(kIntervalQualityNames[q], q);
  return true;
}

bool qocTransIntervalPanel::fillDegrees() {
  if (!degrees || !qualities) return false;
  // Read before clear empties the list, so the same degree can be selected again after the refill.
  int before = degrees->selectedValue();
  int quality = qualities->selectedValue();
  degrees->clear();
  for (int degree = 1; degree <= 8; ++degree) {
    if (semitonesOf(quality, degree) >= 0) degrees->addEntry(strFormat("%d 度", degree), degree);
  }
  degrees->selectValue(before);
  return true;
}

bool qocTransIntervalPanel::fillSemitones() {
  if (!semitones) return false;
  semitones->clear();
  for (int n = 0; n <= 12; ++n) semitones->addEntry(strFormat("%02d", n), n);
  return true;
}

bool qocTransIntervalPanel::semitonesFromInterval() {
  if (!qualities || !degrees || !semitones) return false;
  int count = semitonesOf(qualities->selectedValue(), degrees->selectedValue());
  // A count of 0 is a real interval, so only negative results leave the semitone list as it was.
  if (count >= 0) semitones->selectValue(count);
  return true;
}

bool qocTransIntervalPanel::intervalFromSemitones() {
  if (!qualities || !degrees || !semitones) return false;
  int degree = 0;
  int quality = 0;
  intervalOf(semitones->selectedValue(), degree, quality);
  // The order matters: fillDegrees reads the selected quality, and the degree can be selected only
  // once it is listed. For 6 semitones, quality 1 is selected, degrees 2 to 8 are listed, then 5
  // is chosen.
  qualities->selectValue(quality);
  fillDegrees();
  degrees->selectValue(degree);
  return true;
}

bool qocTransIntervalPanel::transposeBy(int direction) {
  qocEditMgr* manager = editor();
  if (!manager || !semitones) return false;
  int count = semitones->selectedValue();
  if (count < 0) return false;
  // The second argument, where the key panel passes its key difference, stays 0 here.
  manager->transposeScore(direction < 0 ? -count : count, 0);
  return afterTransposition(true);
}
