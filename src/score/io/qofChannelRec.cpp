/*
 * Gives each number of a channel entry a defined starting value; the texts use qoStr's own
 * constructor.
 */
#include "qofChannelRec.h"

qofChannelRec::qofChannelRec()
    : index(0),
      channelNumber(0),
      extraSetting(0),
      channelKind(0),
      program(1),
      bankMsb(0),
      bankLsb(0),
      pan(0),
      volume(100),
      send1(40),
      send2(0),
      send3(0),
      addNumbers{0, 0, 127, 0, 0} {}

qofChannelRec::~qofChannelRec() {}
