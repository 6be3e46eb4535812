/*
 * Edits several layer entries as one. The setters loop over the items and leave it to suLayerRef
 * to ignore properties an entry lacks. The getters go through agree, which compares one property
 * over the items that a filter lets through, and then turn its three outcomes into a text or an
 * index. An empty list is mostly tested before that, because agree reports it the same way as a
 * list whose items were all filtered out.
 */
#include "suLayerMultiEdit.h"

#include <cmath>
#include <new>

#include "qoTrace.h"
#include "suLayerRef.h"
#include "suLayerValue.h"
#include "suPartial.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloList.h"
#include "suVibratoList.h"

namespace {

const char* const kAnyText = "any";
// A new partial's noise width, shown when no item has a width.
const double kDefaultWidth = 100.0;

enum Agreement { kNoItem, kDisagree, kCommon };

// Only the value pointer decides, so an item bound to nothing counts as not fixed and answers
// suLayerRef's defaults.
bool isFixed(const suLayerRef* item) { return item->value != nullptr; }
bool notFixed(const suLayerRef* item) { return !isFixed(item); }
// An item bound only through node2 does not pass, although its nodeKind would answer a kind.
bool onNode(const suLayerRef* item) { return item->node != nullptr; }
bool anyItem(const suLayerRef*) { return true; }

// Exact comparison; two NaNs (a partial stores any frequency) agree.
bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
bool same(const qoStr& a, const qoStr& b) { return a == b; }
template <class T>
bool same(const T* a, const T* b) { return a == b; }
bool same(int32_t a, int32_t b) { return a == b; }

// The value every considered item answers: kNoItem when none is
// considered, kDisagree when two differ, else kCommon with it in out.
template <class V, class Consider, class Get>
Agreement agree(const suOwnedList<suLayerRef>& items, Consider consider, Get get, V& out) {
  bool found = false;
  for (int i = 0; i < items.count(); ++i) {
    const suLayerRef* item = items.at(i);
    if (!consider(item)) continue;
    // V is the type of the caller's out variable and picks the overload of same. For bool the
    // value promotes to int, so the int32_t comparison is used.
    V v = get(item);
    // The first considered value is the reference. Comparing the others with it alone is enough,
    // since equal to the same value means equal to each other.
    if (!found) {
      out = v;
      found = true;
    } else if (!same(out, v)) {
      // Here out already holds the first item's value, so a caller must check the result before it
      // uses out.
      return kDisagree;
    }
  }
  return found ? kCommon : kNoItem;
}

// The getter rule for a double shown in format; fallback stands for the
// value when items exist but none is considered.
template <class Consider, class Get>
qoStr numberText(const suOwnedList<suLayerRef>& items, const char* format, Consider consider,
                 Get get, double fallback) {
  // Without this an empty selection would show the fallback as if it were a real value.
  if (items.count() == 0) return qoStr();
  double v = fallback;
  // The numbers are compared before formatting: 440.001 and 440.002 would both print as 440.00,
  // yet they give "any".
  if (agree(items, consider, get, v) == kDisagree) return qoStr(kAnyText);
  return strFormat(format, v);
}

template <class S>
qoStr settingText(Agreement a, const S* setting) {
  // Must come before the null test: after a disagreement, setting is just the first item's and may
  // be null, which would read as "OFF".
  if (a == kDisagree) return qoStr(kAnyText);
  // Null covers two cases: the items share having no setting, or none was considered and the
  // caller's null start value remained.
  if (!setting) return qoStr("OFF");
  return setting->name;
}

template <class S, class L>
int settingIndex(Agreement a, const S* setting, const L& list) {
  // Tested first for the same reason as in settingText: the pointer means nothing after a
  // disagreement.
  if (a == kDisagree) return -2;
  if (!setting) return -1;
  return list.indexOf(setting);
}

}  // namespace

suLayerMultiEdit::suLayerMultiEdit() : m_items("suLayerMultiEdit") {}

suLayerMultiEdit::~suLayerMultiEdit() {}

bool suLayerMultiEdit::clear() {
  return m_items.deleteAll();
}

bool suLayerMultiEdit::copyFrom(const suLayerMultiEdit& other) {
  if (!m_items.copyFrom(other.m_items)) {
    traceLog("E:%s:%d\n", "suLayerMultiEdit", __LINE__);
    return false;
  }
  return true;
}

suLayerRef* suLayerMultiEdit::insertAt(int index, suLayerRef* item) {
  return m_items.insertAt(index, item);
}

suLayerRef* suLayerMultiEdit::addLayerValue(suLayerValue* value) {
  if (!value) {
    traceLog("E:%s:%d\n", "suLayerMultiEdit", __LINE__);
    return nullptr;
  }
  suLayerRef* item = new (std::nothrow) suLayerRef(value);
  if (!item) {
    traceLog("E:%s:%d\n", "suLayerMultiEdit", __LINE__);
    return nullptr;
  }
  // From here the list owns the item, so there is nothing to delete if the insertion fails.
  return add(item);
}

suLayerRef* suLayerMultiEdit::addNode(suPartial* node) {
  if (!node) {
    traceLog("E:%s:%d\n", "suLayerMultiEdit", __LINE__);
    return nullptr;
  }
  suLayerRef* item = new (std::nothrow) suLayerRef(node);
  if (!item) {
    traceLog("E:%s:%d\n", "suLayerMultiEdit", __LINE__);
    return nullptr;
  }
  return add(item);
}

// An index equal to the count is still in range, so this appends.
suLayerRef* suLayerMultiEdit::add(suLayerRef* item) {
  return insertAt(m_items.count(), item);
}

suLayerRef* suLayerMultiEdit::itemAt(int index) const {
  return m_items.at(index);
}

int suLayerMultiEdit::indexOf(const suLayerRef* item) const {
  return m_items.indexOf(item);
}

bool suLayerMultiEdit::removeAt(int index) {
  return m_items.deleteAt(index);
}

bool suLayerMultiEdit::removeItem(suLayerRef* item) {
  return m_items.deleteItem(item);
}

suLayerRef* suLayerMultiEdit::findByValue(const suLayerValue* value) const {
  // Items bound to a partial have a null value, so a search for null would match one of them, and
  // removeValue would then delete it.
  if (!value) return nullptr;
  for (int i = 0; i < m_items.count(); ++i) {
    if (m_items.at(i)->value == value) return m_items.at(i);
  }
  return nullptr;
}

suLayerRef* suLayerMultiEdit::findByNode(const suPartial* node) const {
  // Nearly every item has at least one null node pointer, so null must not be searched for here
  // either.
  if (!node) return nullptr;
  for (int i = 0; i < m_items.count(); ++i) {
    const suLayerRef* item = m_items.at(i);
    if (item->node == node || item->node2 == node) return m_items.at(i);
  }
  return nullptr;
}

bool suLayerMultiEdit::hasItems() const {
  return m_items.count() > 0;
}

bool suLayerMultiEdit::isMany() const {
  return m_items.count() > 1;
}

bool suLayerMultiEdit::isOne() const {
  return m_items.count() == 1;
}

// Removes the first match only; an entry that was added twice stays bound through its second item.
// The entry itself is not deleted.
bool suLayerMultiEdit::removeValue(const suLayerValue* value) {
  suLayerRef* item = findByValue(value);
  return item && removeItem(item);
}

bool suLayerMultiEdit::removeNode(const suPartial* node) {
  suLayerRef* item = findByNode(node);
  return item && removeItem(item);
}

qoStr suLayerMultiEdit::frequencyText() const {
  return numberText(
      m_items, "%.02f", anyItem, [](const suLayerRef* r) { return r->frequency(); }, 0.0);
}

qoStr suLayerMultiEdit::ratioText(double x) const {
  return numberText(
      m_items, "%.02f", anyItem, [x](const suLayerRef* r) { return r->frequencyRatio(x); }, 0.0);
}

qoStr suLayerMultiEdit::nameText() const {
  if (m_items.count() == 0) return qoStr();
  qoStr v;
  if (agree(m_items, anyItem, [](const suLayerRef* r) { return r->name(); }, v) == kDisagree) {
    return qoStr(kAnyText);
  }
  return v;
}

qoStr suLayerMultiEdit::levelText() const {
  return numberText(
      m_items, "%.04f", anyItem, [](const suLayerRef* r) { return r->level(); }, 0.0);
}

qoStr suLayerMultiEdit::widthText() const {
  return numberText(
      m_items, "%.02f", notFixed, [](const suLayerRef* r) { return r->width(); }, kDefaultWidth);
}

qoStr suLayerMultiEdit::tremoloText() const {
  if (m_items.count() == 0) return qoStr();
  const suToneTremolo* s = nullptr;
  Agreement a = agree(m_items, notFixed, [](const suLayerRef* r) { return r->tremolo(); }, s);
  return settingText(a, s);
}

qoStr suLayerMultiEdit::vibratoText() const {
  if (m_items.count() == 0) return qoStr();
  const suToneVibrato* s = nullptr;
  Agreement a = agree(m_items, notFixed, [](const suLayerRef* r) { return r->vibrato(); }, s);
  return settingText(a, s);
}

// Without an item bound through node, k stays 0 and the text is whatever filterKindName gives for
// 0.
qoStr suLayerMultiEdit::kindText() const {
  if (m_items.count() == 0) return qoStr();
  int32_t k = 0;
  if (agree(m_items, onNode, [](const suLayerRef* r) { return r->nodeKind(); }, k) == kDisagree) {
    return qoStr(kAnyText);
  }
  return m_names.filterKindName(k);
}

bool suLayerMultiEdit::setName(const qoStr& text) {
  for (int i = 0; i < m_items.count(); ++i) m_items.at(i)->setName(text);
  return true;
}

// A number that is not finite is ignored by each item, and the answer is still true, so the result
// does not tell whether anything changed.
bool suLayerMultiEdit::setFrequency(double hz) {
  for (int i = 0; i < m_items.count(); ++i) m_items.at(i)->setFrequency(hz);
  return true;
}

bool suLayerMultiEdit::setFrequencyProduct(double a, double b) {
  for (int i = 0; i < m_items.count(); ++i) m_items.at(i)->setFrequencyProduct(a, b);
  return true;
}

bool suLayerMultiEdit::setLevel(double x) {
  for (int i = 0; i < m_items.count(); ++i) m_items.at(i)->setLevel(x);
  return true;
}

bool suLayerMultiEdit::setWidth(double hz) {
  for (int i = 0; i < m_items.count(); ++i) m_items.at(i)->setWidth(hz);
  return true;
}

bool suLayerMultiEdit::setTremolo(suToneTremolo* setting) {
  for (int i = 0; i < m_items.count(); ++i) m_items.at(i)->setTremolo(setting);
  return true;
}

bool suLayerMultiEdit::setVibrato(suToneVibrato* setting) {
  for (int i = 0; i < m_items.count(); ++i) m_items.at(i)->setVibrato(setting);
  return true;
}

// This also puts the level of every selected partial back to 1.0. It reaches partials bound as
// node2 too, which kindText and commonKind leave out.
bool suLayerMultiEdit::setNodeKind(int32_t n) {
  for (int i = 0; i < m_items.count(); ++i) m_items.at(i)->setNodeKind(n);
  return true;
}

int suLayerMultiEdit::commonTremoloIndex(const suTremoloList& list) const {
  // Keeps "nothing selected" (-3) apart from "only fixed items selected", which reaches
  // settingIndex with a null setting and gives -1.
  if (m_items.count() == 0) return -3;
  const suToneTremolo* s = nullptr;
  Agreement a = agree(m_items, notFixed, [](const suLayerRef* r) { return r->tremolo(); }, s);
  return settingIndex(a, s, list);
}

int suLayerMultiEdit::commonVibratoIndex(const suVibratoList& list) const {
  if (m_items.count() == 0) return -3;
  const suToneVibrato* s = nullptr;
  Agreement a = agree(m_items, notFixed, [](const suLayerRef* r) { return r->vibrato(); }, s);
  return settingIndex(a, s, list);
}

int32_t suLayerMultiEdit::commonKind() const {
  int32_t k = 0;
  // After a disagreement k holds the first item's kind, so it is returned only for kCommon.
  if (agree(m_items, onNode, [](const suLayerRef* r) { return r->nodeKind(); }, k) != kCommon) {
    return 0;
  }
  return k;
}

bool suLayerMultiEdit::anyNodeQuery() const {
  for (int i = 0; i < m_items.count(); ++i) {
    if (m_items.at(i)->nodeQuery()) return true;
  }
  return false;
}

bool suLayerMultiEdit::commonFixed() const {
  bool fixed = false;
  // Agreement alone is not enough, since partials alone agree on false. Two layer values give
  // true; a layer value and a partial disagree and give false.
  return agree(m_items, anyItem, isFixed, fixed) == kCommon && fixed;
}
