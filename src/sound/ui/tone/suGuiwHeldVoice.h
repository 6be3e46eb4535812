#pragma once
// The voice of a press-and-hold preview button of a tone editor page (a
// one-shot player or a test tone): played through the workstation's voice
// set on the press and held only until it is stopped. A held voice stops
// on the release, when the page loses the pointer capture (no release
// follows then), when the page detaches and when the holder itself goes
// with its window: a voice left in the set would sound on for good, and a
// one-shot that ended by itself stays in the set until it is stopped.
// Interface thread; the set's lock guards the hand-over to the output
// thread.

#include <windows.h>

#include <cstdint>

class qoWin;
class suSource;
class suWs;

class suGuiwHeldVoice {
public:
  suGuiwHeldVoice();
  suGuiwHeldVoice(const suGuiwHeldVoice&) = delete;
  suGuiwHeldVoice& operator=(const suGuiwHeldVoice&) = delete;
  // release.
  ~suGuiwHeldVoice();

  // A held voice is released first, so no voice is lost; then the set of
  // ws takes source and plays it, window told command when it ends (window
  // may be null). The set owns the source from here: it is deleted at once
  // when there is no workstation or the set refuses it. False (logged)
  // without a workstation or source, or when the set refuses it.
  bool press(suWs* ws, suSource* source, qoWin* window, int32_t command);
  // The held voice is stopped in the set that plays it and forgotten;
  // false when none was held.
  bool release();
  // A page's WM_CAPTURECHANGED: the capture went from page to gainer (the
  // message's lParam). Another window took the pointer: release. False
  // when nothing was released.
  bool captureChanged(HWND page, HWND gainer);
  // The voice held, or null; the set owns it.
  suSource* voice() const { return m_voice; }

private:
  suWs* m_ws;         // the workstation whose set plays the voice, not owned
  suSource* m_voice;  // between play and stop only
};
