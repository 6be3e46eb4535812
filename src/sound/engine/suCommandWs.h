#pragma once
// Commands about the workstation's own state: its stored state, its open
// instruments and the tuning of a sound window's participants.

#include <windows.h>

#include <vector>

#include "suCommand.h"

class suInstFile;
class suWsObject;

// Kind 1: the workstation loads its state from a copy of the block; the
// drain executes it. No block (or no memory for the copy, logged) leaves
// the copy empty.
class suCommandLoadState : public suCommand {
public:
  suCommandLoadState(const void* block, int size);
  const unsigned char* data() const { return m_block.empty() ? nullptr : m_block.data(); }
  int size() const { return (int)m_block.size(); }

private:
  std::vector<unsigned char> m_block;
};

// Kind 13: the workstation closes the instrument (closeInstrument); the
// drain executes it.
class suCommandCloseInstrument : public suCommand {
public:
  explicit suCommandCloseInstrument(suInstFile* instrument);
  suInstFile* instrument() const { return m_instrument; }

private:
  suInstFile* m_instrument;
};

// Kind 24: every render participant owned by the key is reset, the key
// object takes the workstation's first tuning table, then WM_COMMAND id
// (1005 for 0) goes to the window. The key's identity is the address of
// the object as posted (what participants keep as their owner key).
class suCommandRetune : public suCommand {
public:
  static constexpr int defaultId = 1005;
  template <class T>
  static suCommandRetune* make(HWND window, int id, T* key) {
    return new suCommandRetune(window, id, static_cast<const void*>(key), key);
  }
  suCommandRetune(HWND window, int id, const void* key, suWsObject* keyObject);

  // False for a null key.
  bool run(suWs* ws) override;
  const void* key() const { return m_key; }
  suWsObject* keyObject() const { return m_keyObject; }
  HWND window() const { return m_window; }
  int id() const { return m_id; }

private:
  HWND m_window;
  int m_id;
  const void* m_key;
  suWsObject* m_keyObject;
};
