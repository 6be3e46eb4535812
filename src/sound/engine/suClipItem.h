#pragma once
// An object the sound editors copy through the workstation's clipboard in
// one of its two free places (suClipboard::setItemA, setItemB). The editors
// that use those places live above the engine: they wrap what they copy in
// a class of their own derived from this one. Interface thread only.

class suClipItem {
public:
  virtual ~suClipItem() {}
  // A new independent copy the caller owns; null when none can be made.
  virtual suClipItem* copy() const = 0;
};
