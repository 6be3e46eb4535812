#pragma once
// The workstation instrument panel: the built-in sound source's instruments, the
// main window's right side panel (switch 11). Interface thread only.

#include "qoRect.h"
#include "qoWin.h"

class qocGuiSkin;
class suWs;

class suGuiwInstPanel : public qoWin {
public:
  static constexpr int kWidth = 240;  // the list's column, in pixels

  suGuiwInstPanel();
  ~suGuiwInstPanel() override;
  // The workstation whose instruments are listed (not owned; null: none).
  virtual bool setWorkstation(suWs* station);
  // The shared skin the panel draws with (not owned; null: none). True.
  virtual bool setSkin(qocGuiSkin* pictures);
  virtual int preferredWidth();
  // The client rectangle the owner offers; layoutInner fits the panel to
  // it and innerRect() reports the size taken.
  virtual bool setInnerRect(const qoRect& rect);
  virtual bool layoutInner();
  virtual qoRect innerRect() const;
  // Before the views wind down: nothing is open to store yet. True.
  virtual bool closeDown();
  // Forgets the workstation. True.
  virtual bool release();

  suWs* workstation = nullptr;
  qocGuiSkin* skin = nullptr;
  qoRect inner;
};
