#pragma once
// The channel column of the channel strip: it shows the strip row's MIDI
// channel and holds nothing, so it keeps the base's bodies and a copied
// cell or column gets no clone of it.

#include "mdefKind.h"

class mdefChannelBinding : public mdefKind {
public:
  mdefChannelBinding();
  ~mdefChannelBinding() override;
};
