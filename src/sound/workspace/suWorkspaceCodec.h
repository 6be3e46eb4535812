#pragma once
// Base of the sound workspace codecs. Its four translations store an audio
// device kind: 1 stays 1, every other value is 0 (writers use the first
// and third, readers the second and fourth).

class suWorkspaceCodec {
public:
  suWorkspaceCodec();
  virtual ~suWorkspaceCodec();
  virtual int encodeDeviceKind(int kind);
  virtual int decodeDeviceKind(int kind);
  virtual int encodeInputDeviceKind(int kind);
  virtual int decodeInputDeviceKind(int kind);
};
