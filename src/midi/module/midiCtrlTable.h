#pragma once
// A channel's standard controllers, numbers 1 to 56 (1 bank select MSB, 2
// LSB, 3 program, 21 hold, 22 sostenuto, 24 freeze ...), each a slot bound
// by the definition's channel command of that number. Every operation
// ignores a number outside 1..56 (answering 0 or false).

class midiCtrlSlot;
class midiModule;

class midiCtrlTable {
public:
  enum { kFirst = 1, kLast = 56, kBankMsb = 1, kBankLsb = 2, kProgram = 3 };

  midiCtrlTable();
  midiCtrlTable(const midiCtrlTable&) = delete;
  midiCtrlTable& operator=(const midiCtrlTable&) = delete;
  virtual ~midiCtrlTable();

  // release, then a slot per number, bound by the module definition's
  // channel commands for that port and channel, and the two flags. False
  // (logged) when the slots cannot be had: the table is then empty.
  virtual bool build(midiModule* module, int portIndex, int channel);
  // Destroys the slots; flags 0. True.
  virtual bool release();
  virtual midiCtrlSlot* slotAt(int n) const;
  virtual bool isBound(int n) const;
  virtual int minimumOf(int n) const;
  virtual int maximumOf(int n) const;
  virtual bool reclamp(int n);
  // The shown value, clamped.
  virtual bool set(int n, int value);
  // A raw value (shown value + offset).
  virtual bool setRaw(int n, int value);
  virtual int get(int n) const;
  virtual int getRaw(int n) const;
  // The stored value into the message, not sent.
  virtual bool load(int n);
  virtual bool loadAndSend(int n);
  virtual bool send(int n);
  // The message as it stands.
  virtual bool sendMessage(int n);
  // The message takes value + offset and is sent, changed or not.
  virtual bool sendValue(int n, int value);
  // Stores the value (clamped), loads and sends it.
  virtual bool setAndSend(int n, int value);

  bool hasProgram() const { return m_hasProgram != 0; }
  bool hasBank() const { return m_hasBank != 0; }

private:
  midiCtrlSlot* m_slots;  // owned, 57 (index 0 unused); none after release
  unsigned char m_hasProgram;
  unsigned char m_hasBank;
};
