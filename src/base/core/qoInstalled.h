#pragma once
// The one implementation of an interface that a lower layer declares and a
// higher layer installs at start-up, so that the lower layer can call up
// without linking upward. None until installed: callers test for it and do
// without. Interface thread only.

template <class T>
class qoInstalled {
public:
  static T* instance() { return s_current; }
  // The object stays the caller's; none uninstalls. Answers the one before.
  static T* install(T* object) {
    T* before = s_current;
    s_current = object;
    return before;
  }
  // Uninstalls the object only when it is the one installed (its owner is
  // going away).
  static void uninstall(T* object) {
    if (s_current == object) s_current = nullptr;
  }

private:
  static inline T* s_current = nullptr;
};
