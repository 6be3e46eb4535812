#pragma once
// One MIDI channel of one port of the module chosen for playback: whether
// a part already plays on it, whether it is a drum channel, the name shown
// for it and the text the port and channel grid displays.

#include "qoStr.h"

class qocPortChannelSlot {
public:
  qocPortChannelSlot();
  qocPortChannelSlot(const qocPortChannelSlot&) = delete;
  qocPortChannelSlot& operator=(const qocPortChannelSlot&) = delete;
  virtual ~qocPortChannelSlot();
  // Port, channel, both flags and the name of other, then refresh; the
  // text is rebuilt rather than copied, so a stale one never travels. True.
  virtual bool assign(const qocPortChannelSlot& other);
  // A new slot filled by assign from this one; none (logged) when it
  // cannot be made.
  virtual qocPortChannelSlot* clone() const;
  // text: channel + 1 as two digits, a blank and the name (or "no sound"),
  // then " - ﾄﾞﾗﾑ" for a drum channel. The channel is not checked. True.
  virtual bool refresh();

  int port;
  int channel;  // 0-15
  unsigned char inUse;
  unsigned char drum;
  qoStr name;  // empty when none
  qoStr text;
};
