#include "suFxSetItem.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"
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

bool suFxSetItem::writeVersion(qoFsFmt& out) {
  if (out.writeUInt8(0) != 0) {
    traceLog("E:%s:%d\n", "suFxSetItem", __LINE__);
    return false;
  }
  return true;
}

bool suFxSetItem::readVersion(qoFsFmt& in) {
  in.readUInt8();
  // A short stream must not pass for a read entry.
  if (in.failure() != 0) {
    traceLog("E:%s:%d\n", "suFxSetItem", __LINE__);
    return false;
  }
  return true;
}

qoStr suFxSetItem::name() const { return m_name; }

qoStr suFxSetItem::listLabel(int n) const {
  // Built piecewise: a long name must not push the whole label past the
  // formatter's limit.
  return qoStr("VQS ") + m_name + strFormat(" - %02d", n);
}

int suFxSetItem::indexOfEffect(const suFx* unit) const { return effects.indexOf(unit); }

bool suFxSetItem::setFormat(double rate, int frames) {
  effects.setFormatAll(rate, frames);
  return true;
}

bool suFxSetItem::broadcast3(int32_t, int32_t, int32_t) { return true; }

bool suFxSetItem::setName(const qoStr& text) {
  m_name = text;
  return true;
}
