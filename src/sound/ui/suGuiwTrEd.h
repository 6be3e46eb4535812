#pragma once
// The audio track window "ｵｰﾃﾞｨｵﾄﾗｯｸ": the sampler editor of kind 3 bound
// to the workstation's own track (its performance items, view settings and
// recorder) instead of an instrument document. The main window owns the
// one object as a member and opens it modeless under itself; closing
// destroys only the native window, so a reopening finds the same object
// and the same track. Interface thread only; failures log
// "E:suGuiwTrEd:<line>" and answer false.

#include "qoStrList.h"
#include "suGuiwEdSamp.h"

class qoWin;
class suWs;

class suGuiwTrEd : public suGuiwEdSamp {
public:
  // The sampler's editor of kind 3, titled "ｵｰﾃﾞｨｵﾄﾗｯｸ"; its window is not
  // deleted when destroyed (the owner holds the object).
  suGuiwTrEd();
  ~suGuiwTrEd() override;

  // Binds the workstation's track: its items are the sounds, its sweep
  // and performance mode the view settings and the recorder; parent is
  // the owner the window opens under. False (logged) without a
  // workstation.
  virtual bool openTrack(qoWin* parent, suWs* ws);
  // The WAVE files become sounds of the track (the last one current), the
  // window opened under the parent first when it can be. False (logged)
  // while locked or unbound; an empty list changes nothing.
  virtual bool takeWaves(const qoStrList& waves);
  // Before the views wind down: audition and tone end, a recording is
  // asked to stop, the drawn volume edit is dropped and the child windows
  // close. The window and the binding stay. True.
  virtual bool closeDown();
  // While locked (the main window replaces the score and with it the
  // workstation's track items) the window holds no sound of the track and
  // takes no waves; unlocking binds the track's items again. True.
  virtual bool setLocked(bool flag);
  bool isLocked() const { return m_locked; }
  // The window the track opens under (null before openTrack).
  qoWin* parentWindow() const { return m_parent; }

private:
  bool trackFail(int line) const;

  qoWin* m_parent = nullptr;  // not owned
  bool m_locked = false;
};
