#pragma once
// The instrument column of the channel strip: it sends a chosen program
// through the channel commands "pc" (3), "bank.msb" (1) and "bank.lsb"
// (2). It keeps the base's bodies: a copied cell or column gets no clone
// of it.

#include "mdefKind.h"

class mdefChCommand;
class mdefChCommandList;

class mdefInstBinding : public mdefKind {
public:
  mdefInstBinding();
  mdefInstBinding(mdefChCommand* pc, mdefChCommand* bankMsb, mdefChCommand* bankLsb);
  ~mdefInstBinding() override;

  // The first channel commands 3, 1 and 2 of the list, each none when the
  // list has no command of that number. None (logged) when it cannot be
  // made.
  static mdefInstBinding* fromChannelCommands(const mdefChCommandList& commands);

  // Not owned: entries of the definition's channel command list.
  mdefChCommand* pcCommand;
  mdefChCommand* bankMsbCommand;
  mdefChCommand* bankLsbCommand;
};
