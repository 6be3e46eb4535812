#pragma once
// One channel of one external MIDI sound module: the module by the name of
// its slot in the sound rack, the port and the channel by index (0-based;
// port 0 is shown as A).

#include "qoStr.h"

class qocModuleInstRef {
public:
  qocModuleInstRef();
  qocModuleInstRef(const qocModuleInstRef&) = delete;
  qocModuleInstRef& operator=(const qocModuleInstRef&) = delete;

  virtual ~qocModuleInstRef();
  // Name empty, port 0, channel 0; true.
  virtual bool reset();
  virtual bool assign(const qocModuleInstRef& other);
  // None when it cannot be allocated.
  virtual qocModuleInstRef* clone() const;
  // Same name (byte-wise) and same port and channel.
  virtual bool equals(const qocModuleInstRef& other) const;
  // The name is not empty.
  virtual bool isSet() const;

  qoStr name;
  int port;
  int channel;
};
