#include "suFxSetItem.h"

#include <new>

#include "suSoundUiUtil.h"

suFxSetItem::suFxSetItem() : flag(1) { reset(); }

suFxSetItem::~suFxSetItem() {}

bool suFxSetItem::reset() {
  check();
  flag = 1;
  m_name = qoStr();
  effects.resize(kPositions);
  return true;
}

bool suFxSetItem::check() { return true; }

bool suFxSetItem::copyFrom(const suFxSetItem& other) {
  // Deleting our units first would leave nothing to clone.
  if (&other == this) return true;
  effects.deleteAll();
  flag = other.flag;
  m_name = other.m_name;
  return copyEffectSet(effects, other.effects);
}

suFxSetItem* suFxSetItem::clone() const {
  suFxSetItem* copy = new (std::nothrow) suFxSetItem();
  if (copy) copy->copyFrom(*this);
  return copy;
}

qoStr suFxSetItem::name() const { return m_name; }

bool suFxSetItem::broadcast3(int32_t, int32_t, int32_t) { return true; }

bool suFxSetItem::setName(const qoStr& text) {
  m_name = text;
  return true;
}
