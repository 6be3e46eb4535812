#pragma once
// Commands that register listeners with the workstation's tap hub between
// blocks, so the hub's lists never change while a block is handed out.

#include "suCommand.h"
#include "suCommandDestroy.h"

class suTapListener;

// Kinds 21 and 22: the hub adds or removes the listener; the drain
// executes them.
class suCommandTap : public suCommand {
public:
  // kind: kindAddTap or kindRemoveTap.
  suCommandTap(int kind, suTapListener* listener);
  suTapListener* listener() const { return m_listener; }

private:
  suTapListener* m_listener;
};

// Kind 23: the hub removes the object's listener member, then the object
// is destroyed. make answers null for a null object.
class suCommandRemoveTapAndDestroy : public suCommand {
public:
  template <class T>
  static suCommandRemoveTapAndDestroy* make(T* object, suTapListener* listener) {
    return object ? new suCommandRemoveTapAndDestroy(object, listener) : nullptr;
  }

  bool run(suWs* ws) override;
  suTapListener* listener() const { return m_listener; }

protected:
  template <class T>
  suCommandRemoveTapAndDestroy(T* object, suTapListener* listener)
      : suCommand(kindRemoveTapAndDestroy, object), m_listener(listener), m_object(object) {}

private:
  suTapListener* m_listener;
  suOwnedObject m_object;
};
