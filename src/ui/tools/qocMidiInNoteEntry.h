#pragma once
// Note entry from MIDI input: the main window's receiver of a MIDI input
// port. The sound rack connects it to the port the settings name when it
// is activated and disconnects it when it is deactivated; the keyboard
// reconnects it when the user picks another port. Every key played on the
// port sounds through the play target (the part sound setting the keyboard
// plays) and is kept in the set of keys held now; controllers, pitch bend
// and program changes pass while the settings let them.
//
// Threads: the handlers run on the port's callback thread and do only what
// that thread may: play the target and change the held set. What the
// interface thread owns (the cursor's preview chord, the score screen, the
// keyboard's display) is posted to it through a message-only window made
// on the thread that makes the note entry, which then copies the set under
// its lock and updates them in that order. Connecting, disconnecting and
// the target operations run on the interface thread.

#include <windows.h>

#include <atomic>

#include "midiInClient.h"
#include "qoLock.h"
#include "qoPtrList.h"
#include "qoStr.h"
#include "qocHeldNoteSet.h"
#include "suRackNoteEntry.h"

class qoWin;
class qoaSettings;
class qocHeldNoteRelay;
class qocPartSound;
class qowKb;

class qocMidiInNoteEntry : public suRackNoteEntry, public midiInClient {
public:
  // Not connected, no target, nothing held; its relay window is made on
  // the calling thread (without one nothing reaches the display, logged).
  qocMidiInNoteEntry();
  qocMidiInNoteEntry(const qocMidiInNoteEntry&) = delete;
  qocMidiInNoteEntry& operator=(const qocMidiInNoteEntry&) = delete;
  // Disconnects first, then drops what is posted and not yet taken.
  ~qocMidiInNoteEntry() override;

  // Connects to the port of that name, which it remembers. False when
  // already connected or when the input port list has no port of that
  // name (nothing changes then).
  bool attach(qoStr deviceName) override;
  // Disconnects from the port it connected to; once this answers true no
  // message of that port is being handled. False when not connected, or
  // when that port is no longer listed (it stays connected then).
  bool detach() override;

  // ---- the port's callback thread
  // Counts it, then by its kind: note off, note on; with controller input
  // on also control change, program change and pitch bend; anything else
  // is ignored (true). The handler's answer.
  bool onShort(const DWORD* message) override;
  // Velocity 0 is a note-off. True.
  virtual bool onNoteOnMessage(const DWORD* message);
  virtual bool onNoteOffMessage(const DWORD* message);
  // Accepted and ignored; true.
  virtual bool onProgramChange(const DWORD* message);
  // The controller's parameter takes the value (0..127); false for a
  // controller without one.
  virtual bool onControlChange(const DWORD* message);
  // Parameter 13 takes -8192..8191 (centre 0x2000 is 0); true.
  virtual bool onPitchBend(const DWORD* message);
  // The sound parameter a MIDI controller number sets; 0 for none.
  virtual int controllerToParameter(int controller);
  // Plays the key on the target (its fixed note in place of the key when
  // it has one), holds it, and posts it to the interface thread while note
  // names and keyboard entry are on. True.
  virtual bool noteOn(int key, int velocity);
  // The same with a release; the velocity reaches only the target. A key
  // not held is still posted. True.
  virtual bool noteOff(int key, int velocity);
  // The target's parameter takes the value; dropped without a target. True.
  virtual bool setParameter(int id, int value);
  // The target's value; 0 without a target.
  virtual int getParameter(int id);
  // The parameter's range, whatever the target; 0..0 for an id not used
  // here.
  virtual int parameterMin(int id);
  virtual int parameterMax(int id);

  // ---- the interface thread
  // Hooks around a change of the play target; true.
  virtual bool onTargetReleasing();
  virtual bool onTargetSet();
  // False when the setting already is the play target; otherwise it
  // becomes the target between the hooks. True.
  virtual bool setTarget(qocPartSound* setting);
  // clearTarget when the setting is the play target; false otherwise.
  virtual bool releaseTarget(const qocPartSound* setting);
  // No play target (after the releasing hook). True. Both wait for a
  // note or controller the port's thread is playing on the old target.
  virtual bool clearTarget();
  // None without one; the setting is the score's.
  virtual qocPartSound* target() const;
  // What the port's thread posted: the edit manager takes the held keys,
  // the score screen redraws, then the keyboard counts each key down or up
  // in the order played, brings a pressed key into view and redraws. True.
  virtual bool takePosted();

  qoaSettings* settings;  // not owned; the main window's; none: defaults
  qowKb* keyboard;        // the main window's keyboard; none
  qoWin* screen;          // the main window's score screen; none
  bool attached;
  qoStr portName;  // the port connected to; empty while not connected
  qocHeldNoteSet heldNotes;

private:
  // Whether the input port list has a port of that name.
  static bool portListed(qoStr name);
  // The settings' switches, on without settings as they are by default.
  bool controllerInputOn() const;
  bool noteNameInputOn() const;
  // Port thread: queues the key going down or up and wakes the interface
  // thread unless a wake-up is on its way.
  bool post(int key, bool down);

  std::atomic<qocPartSound*> m_target;  // not owned
  // Held by the port's thread while it plays the target and by a change of
  // target, so that a setting let go is no longer in use.
  qoLock m_targetLock;
  qocHeldNoteRelay* m_relay;            // owned; none when no window could be made
  qoLock m_postLock;                    // guards m_posted and m_wakePending
  qoPtrList<int> m_posted;              // key, plus 128 for a key going down
  bool m_wakePending;
};
