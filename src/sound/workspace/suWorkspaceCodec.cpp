/*
 * Reduces device kinds to 1 or 0 through one shared helper, so a kind of 2 is stored, or read
 * back, as 0.
 */
#include "suWorkspaceCodec.h"

static int keepOne(int kind) {
  return kind == 1 ? 1 : 0;
}

suWorkspaceCodec::suWorkspaceCodec() {}

suWorkspaceCodec::~suWorkspaceCodec() {}

int suWorkspaceCodec::encodeDeviceKind(int kind) {
  return keepOne(kind);
}

int suWorkspaceCodec::decodeDeviceKind(int kind) {
  return keepOne(kind);
}

int suWorkspaceCodec::encodeInputDeviceKind(int kind) {
  return keepOne(kind);
}

int suWorkspaceCodec::decodeInputDeviceKind(int kind) {
  return keepOne(kind);
}
