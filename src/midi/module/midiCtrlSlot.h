#pragma once
// One standard controller of a channel (bank select, program, volume,
// hold ...): the value it shows is kept at one index of a value array of
// the channel's parameter sets, plus a display offset (64 for a value
// centred on 64), and sent by that set's controller message. A slot whose
// command, set, array or message is missing stays unbound: it reads 0 and
// sends nothing.

class mdefChCommand;
class midiCtrlMsg;
class midiModule;
class midiModulePort;
class midiParamValues;

class midiCtrlSlot {
public:
  midiCtrlSlot();
  midiCtrlSlot(const midiCtrlSlot&) = delete;
  midiCtrlSlot& operator=(const midiCtrlSlot&) = delete;
  virtual ~midiCtrlSlot();

  // clear, then the array and message of the command's parameter in the
  // channel's set of the command's segment, its limits, offset and index.
  // False when the slot stays unbound.
  virtual bool bind(midiModule* module, int portIndex, int channel, const mdefChCommand* command);
  // Unbound, every number 0; true.
  virtual bool clear();
  virtual bool isBound() const;
  virtual int minimum() const;
  virtual int maximum() const;
  // The array's initial value less the display offset; 0 unbound.
  virtual int centre() const;
  virtual int offset() const;
  // set (get ()).
  virtual bool reclamp();
  // Clamped to minimum .. maximum, stored with the offset added; false
  // unbound.
  virtual bool set(int value);
  // The stored value less the offset; 0 without an array.
  virtual int get() const;
  // The stored value into the message, not sent; false unbound.
  virtual bool load();
  virtual bool loadAndSend();
  // loadAndSend; true.
  virtual bool refresh();
  // The message as it stands; false unbound.
  virtual bool send();
  // The message takes value + offset (the array is left alone) and is sent
  // when the flag is set.
  virtual bool sendValue(int value, bool sendIt);
  // 0 without a message.
  virtual int messageLength() const;
  virtual bool copyMessage(unsigned char* buffer) const;
  // The message's kind (midiCtrlMsg's kind codes: RPN and NRPN are four
  // control changes, system exclusive one block); 0 without a message.
  virtual int messageKind() const;

private:
  midiModule* m_module;      // not owned
  midiModulePort* m_port;    // not owned
  midiParamValues* m_values; // not owned
  int m_index;
  midiCtrlMsg* m_message;    // not owned
  int m_minimum;
  int m_maximum;
  int m_centre;
  int m_offset;
};
