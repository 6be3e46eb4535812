#pragma once
// Registry access below one root key. Every operation opens (or creates) its
// subkey, does one thing and closes it again; no handle is kept. Texts are
// REG_SZ, raw blocks REG_BINARY in the key's default (unnamed) value.
// Use from one thread at a time. Log tag "qoReg".

struct HKEY__;
class qoStr;

class qoReg {
public:
  // root: a predefined key such as HKEY_CURRENT_USER; never opened or closed here.
  explicit qoReg(HKEY__* root);

  // Deletes subkey with all its subkeys. False for the empty subkey, a
  // missing key or the first key that cannot be deleted.
  virtual bool deleteTree(qoStr subkey);
  virtual ~qoReg();
  // The subkey opens for reading.
  virtual bool keyExists(qoStr subkey);
  // The default value as text (up to 2048 bytes); empty on any failure.
  virtual qoStr getDefault(qoStr subkey);
  // Creates subkey and missing keys above it.
  virtual bool setDefault(qoStr subkey, qoStr value);
  // deleteTree, but false for the empty subkey.
  virtual bool deleteKey(qoStr subkey);
  // Largest data size of the subkey's values in bytes; 0 on failure.
  virtual int maxValueSize(qoStr subkey);
  // The default value as REG_BINARY of size bytes; creates the key.
  virtual bool setBinary(qoStr subkey, const void* data, int size);
  // The default value into buffer (at most size bytes; the type is not checked).
  virtual bool getBinary(qoStr subkey, void* buffer, int size);
  // Needs all access: a key the user may only read counts 0.
  virtual int subkeyCount(qoStr subkey);
  // out becomes the empty text first. Needs all access.
  virtual bool subkeyName(qoStr subkey, int index, qoStr* out);
  // False for an empty subkey or value name; creates the key.
  virtual bool setString(qoStr subkey, qoStr name, qoStr value);
  // Empty when subkey or name is empty or the value cannot be read; "0" when
  // the key cannot be opened.
  virtual qoStr getString(qoStr subkey, qoStr name);
  // Values as enumerated, the default value included when it is set.
  virtual int valueCount(qoStr subkey);
  // Name of the value at index (values of at most 1024 data bytes); "1" past
  // the last value, "0" on any other failure.
  virtual qoStr valueName(qoStr subkey, int index);

private:
  HKEY__* root;
};
