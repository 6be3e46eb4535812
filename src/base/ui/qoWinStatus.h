#pragma once

#include <windows.h>

#include <cstdint>

#include "qoStr.h"
#include "qoWin.h"

class qoDrawView;

// The small top-most progress window shown while a long operation runs on
// the interface thread: a bar with a percentage (or a short text) and a
// message line under it. Every step redraws and lets one pending window
// message through, so the window stays painted and its close box can be
// clicked; window messages may therefore be handled while the operation runs.
// The close box never closes the window: after enableCancel it shows the
// cancel text and raises the flag that isCancelled reports.
//
// A window created other than by the open operations stays hidden until
// more than 1000 ms (qoTimeMs) after its first timer tick.
class qoWinStatus : public qoWin {
public:
  qoWinStatus();
  // Takes the owner's instance and window without opening.
  explicit qoWinStatus(qoWin* owner);
  qoWinStatus(qoWin* owner, qoStr message);
  qoWinStatus(HINSTANCE instance, HWND owner, qoStr message);

  // Window settings and field defaults; also run by every constructor.
  bool prepare() override;
  // Closes first.
  ~qoWinStatus() override;
  bool onCreate() override;
  bool onDestroy() override;
  // The close box: cancels when allowed; always false, so the window stays.
  bool onClose() override;
  // Every 100 ms: takes the start time, shows a pending window after its
  // delay, redraws.
  bool onTimer() override;
  bool onDraw(qoDrawView& view) override;

  // Destroys the window, forgets the owner and gives the foreground back to
  // the window that had it when the progress was opened.
  virtual bool close();
  // Lets the close box cancel; a non-empty text replaces the cancel text.
  virtual bool enableCancel(qoStr text);
  virtual bool isCancelled();
  // Stores the owner; with a non-empty message also creates and shows the
  // window (once).
  virtual bool openFor(HINSTANCE instance, HWND owner, qoStr message);
  // False for a null owner.
  virtual bool open(qoWin* owner, qoStr message);
  virtual bool attachOwner(qoWin* owner);
  // As openFor with a step count; creates the window even for an empty
  // message.
  virtual bool openRangeFor(HINSTANCE instance, HWND owner, qoStr message, int range);
  virtual bool openRange(qoWin* owner, qoStr message, int range);
  // Shows text in the bar in place of the percentage (creating the window
  // when needed).
  virtual bool setBarText(qoStr text);
  virtual bool setRange(int n);
  // Each redraws and lets one message through.
  virtual bool setPosition(int n);
  // One step more, at most the range.
  virtual bool step();
  // Waits for one message and dispatches it; true while the window has not
  // been destroyed.
  virtual bool waitMessage();

  qoStr message;          // the line under the bar
  qoStr barText;          // shown in the bar in place of the percentage
  qoStr cancelText;       // becomes the message once cancelling was asked
  int32_t range;          // steps; 0 = no percentage
  int32_t current;        // current step
  uint32_t startTime;     // qoTimeMs at the first tick after opening; 0 = not yet
  bool cancelAllowed;
  bool showPending;       // created hidden, shown after the delay
  bool cancelled;
  bool destroyed;         // the window was destroyed (cleared when created)
  HINSTANCE ownerInstance;  // used to create the window
  HWND ownerWindow;
  HWND previousForeground;  // brought back by close

private:
  // Creates the window shown, unless it exists.
  void createShown();
};
