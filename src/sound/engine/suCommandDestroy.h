#pragma once
// Commands that hand an object over for destruction after the renderer has
// stopped using it. Each holds its object with the deleter of the type it
// was posted as and destroys it with itself: the workstation's drain runs
// only what must happen between blocks and the object goes where the
// command is freed, on the interface thread; a command that never runs (a
// queue cleared at shut-down) destroys it too, so nothing is lost. run()
// destroys at once, for a caller that runs a command by itself.

#include "suCommand.h"

class suWsObject;

// One owned object of any type, with its deleter.
class suOwnedObject {
public:
  suOwnedObject() : m_object(nullptr), m_deleter(nullptr) {}
  template <class T>
  explicit suOwnedObject(T* object) : m_object(object), m_deleter(object ? &deleteAs<T> : nullptr) {}
  suOwnedObject(const suOwnedObject&) = delete;
  suOwnedObject& operator=(const suOwnedObject&) = delete;
  ~suOwnedObject() { destroy(); }

  void* get() const { return m_object; }
  // Destroys the object now (once); true when there was one.
  bool destroy() {
    if (!m_object) return false;
    void* object = m_object;
    m_object = nullptr;
    m_deleter(object);
    return true;
  }

private:
  template <class T>
  static void deleteAs(void* object) { delete static_cast<T*>(object); }
  void* m_object;
  void (*m_deleter)(void*);
};

// Kind 5 (postDestroy) and kind 14 (a displaced effect unit): the object is
// destroyed. make answers null for a null object.
class suCommandDestroy : public suCommand {
public:
  template <class T>
  static suCommandDestroy* make(T* object, int kind = kindDestroy) {
    return object ? new suCommandDestroy(kind, object) : nullptr;
  }
  template <class T>
  static suCommandDestroy* makeEffect(T* unit) { return make(unit, kindDestroyEffect); }

  // Destroys the object; true.
  bool run(suWs* ws) override;
  bool destroyObject() { return m_object.destroy(); }

protected:
  template <class T>
  suCommandDestroy(int kind, T* object) : suCommand(kind, object), m_object(object) {}

private:
  suOwnedObject m_object;
};

// Kinds 15 and 16: the object's fixed operation (callFixed 0), then the
// value object is destroyed. make takes the value in every case: null for
// a null object or value, the value then destroyed at once.
class suCommandCallAndDestroy : public suCommand {
public:
  template <class T>
  static suCommandCallAndDestroy* make(suWsObject* object, T* value, int kind = kindCallAndDestroy) {
    if (!object || !value) {
      delete value;
      return nullptr;
    }
    return new suCommandCallAndDestroy(kind, object, value);
  }

  // The fixed operation, then the value destroyed; the operation's answer
  // (false without an object, the value destroyed all the same).
  bool run(suWs* ws) override;
  suWsObject* object() const { return m_target; }
  void* value() const { return m_value.get(); }
  bool destroyValue() { return m_value.destroy(); }

protected:
  template <class T>
  suCommandCallAndDestroy(int kind, suWsObject* object, T* value)
      : suCommand(kind, object), m_target(object), m_value(value) {}

private:
  suWsObject* m_target;
  suOwnedObject m_value;
};
