/*
 * Builds the instrument binding, kind 2, from a command list, holding plain pointers into that
 * list, so the list's entries must outlive the binding.
 */
#include "mdefInstBinding.h"

#include <new>

#include "mdefChCommandList.h"
#include "qoTrace.h"

mdefInstBinding::mdefInstBinding()
    : mdefKind(2), pcCommand(nullptr), bankMsbCommand(nullptr), bankLsbCommand(nullptr) {}

mdefInstBinding::mdefInstBinding(mdefChCommand* pc, mdefChCommand* bankMsb, mdefChCommand* bankLsb)
    : mdefKind(2), pcCommand(pc), bankMsbCommand(bankMsb), bankLsbCommand(bankLsb) {}

mdefInstBinding::~mdefInstBinding() {}

mdefInstBinding* mdefInstBinding::fromChannelCommands(const mdefChCommandList& commands) {
  // The arguments follow the constructor's order, not the numeric one: 3 goes to pcCommand, then 1
  // and 2 to the bank commands.
  mdefInstBinding* binding = new (std::nothrow)
      mdefInstBinding(commands.findByNumber(3), commands.findByNumber(1), commands.findByNumber(2));
  if (!binding) traceLog("E:%s:%d\n", "mdefInstBinding", 1);
  return binding;
}
