/*
 * Holds one channel's state and derives its display text from it. The text is made only in
 * refresh, which assign calls last and clone reaches through assign; code that sets the public
 * fields directly must call refresh itself, or the old text stays.
 */
#include "qocPortChannelSlot.h"

#include <new>

#include "qoTrace.h"

qocPortChannelSlot::qocPortChannelSlot() : port(0), channel(0), inUse(0), drum(0), name(""), text("") {}

qocPortChannelSlot::~qocPortChannelSlot() {}

bool qocPortChannelSlot::assign(const qocPortChannelSlot& other) {
  port = other.port;
  channel = other.channel;
  inUse = other.inUse;
  drum = other.drum;
  name = other.name;
  return refresh();
}

qocPortChannelSlot* qocPortChannelSlot::clone() const {
  qocPortChannelSlot* copy = new (std::nothrow) qocPortChannelSlot();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocPortChannelSlot", 1);
    return nullptr;
  }
  copy->assign(*this);
  return copy;
}

bool qocPortChannelSlot::refresh() {
  // Unsigned so that channel + 1 of the largest value does not overflow.
  qoStr shown = strFormat("%02d", (int)((unsigned)channel + 1u));
  // Channel 9 without a name but with drum set gives "10 no sound - ﾄﾞﾗﾑ".
  if (name.length() > 0)
    shown = shown + " " + name;
  else
    shown = shown + " no sound";
  if (drum) shown = shown + " - ﾄﾞﾗﾑ";
  text = shown;
  return true;
}
