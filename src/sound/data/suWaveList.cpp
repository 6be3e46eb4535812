/*
 * Keeps the waves in an owning list and passes storage, lookup and destruction straight to it. The
 * work done here is deriving a default name from the names present and listing the waves as
 * choices. Both walk the list in its order and change no item.
 */
#include "suWaveList.h"

#include <algorithm>
#include <new>
#include <vector>

#include "qoChoiceList.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "suWaveItem.h"

suWaveList::suWaveList() : m_items("suWaveList") {}

suWaveList::~suWaveList() { deleteAll(); }

bool suWaveList::deleteAll() { return m_items.deleteAll(); }

bool suWaveList::copyFrom(const suWaveList& other) { return m_items.copyFrom(other.m_items); }

suWaveItem* suWaveList::insertAt(int index, suWaveItem* item) { return m_items.insertAt(index, item); }

suWaveItem* suWaveList::append(suWaveItem* item) { return m_items.append(item); }

suWaveItem* suWaveList::at(int index) const { return m_items.at(index); }

suWaveItem* suWaveList::takeAt(int index) { return m_items.take(index); }

int suWaveList::indexOf(const suWaveItem* item) const { return m_items.indexOf(item); }

bool suWaveList::deleteAt(int index) { return m_items.deleteAt(index); }

bool suWaveList::deleteItem(suWaveItem* item) { return m_items.deleteItem(item); }

qoStr suWaveList::newWaveName() const {
  std::vector<int> numbers;
  try {
    // Room is taken once, so push_back cannot throw later; after a failure the capacity test below
    // skips the loop and the name is Wave01.
    numbers.reserve(count());
  } catch (const std::bad_alloc&) {
    // Without the numbers the name may repeat one; still a name.
    traceLog("E:%s:%d\n", "suWaveList", __LINE__);
  }
  for (int i = 0; i < count() && numbers.capacity() >= size_t(count()); ++i) {
    qoStr letters;
    int number = 0;
    // Digits past the int range hold at its top: such a name never sorts
    // below a small number.
    splitTextNumber(at(i)->name, &letters, &number);
    if (letters == "Wave") numbers.push_back(number);
  }
  std::sort(numbers.begin(), numbers.end());
  int n = 1;
  // Numbers 1, 2, 4 move n to 3, where 4 stops the walk: Wave03. A repeated 1, as in 1, 1, 2,
  // gives Wave04.
  for (int number : numbers) {
    if (number > n) break;
    ++n;
  }
  return strFormat("Wave%02d", n);
}

bool suWaveList::fillChoices(qoChoiceList& choices, qoStr noneText) const {
  if (noneText.length() == 0) noneText = "OFF";
  choices.clear();
  choices.add(noneText, "0", 0);
  for (int i = 0; i < count(); ++i) {
    choices.add(strFormat("%04d %s", i + 1, at(i)->name.text()), qoStr(i + 1), 0);
  }
  return true;
}
