#pragma once
// Note entry from MIDI input: the main window's receiver of a MIDI input
// port. The sound rack connects it to the port the settings name when it
// is activated and disconnects it when it is deactivated; the main window sets its play
// target, the part sound setting the keyboard plays, so that notes played
// on the MIDI keyboard sound through it. Receiving and dispatching the
// port's messages comes with the input ports. Interface thread only.

#include "qoStr.h"
#include "suRackNoteEntry.h"

class qoaSettings;
class qocPartSound;

class qocMidiInNoteEntry : public suRackNoteEntry {
public:
  qocMidiInNoteEntry();
  qocMidiInNoteEntry(const qocMidiInNoteEntry&) = delete;
  qocMidiInNoteEntry& operator=(const qocMidiInNoteEntry&) = delete;
  // Disconnects first.
  ~qocMidiInNoteEntry() override;

  // Connects to the port of that name, which it remembers. False when
  // already connected or when the input port list has no port of that
  // name (nothing changes then).
  bool attach(qoStr deviceName) override;
  // False when not connected, or when the connected port is no longer
  // listed (it stays connected then).
  bool detach() override;
  // False when the setting already is the play target; otherwise it
  // becomes the target. True.
  virtual bool setTarget(qocPartSound* setting);
  // clearTarget when the setting is the play target; false otherwise.
  virtual bool releaseTarget(const qocPartSound* setting);
  // No play target. True.
  virtual bool clearTarget();
  // None without one; the setting is the score's.
  virtual qocPartSound* target() const;

  qoaSettings* settings;  // not owned; the main window's
  bool attached;
  qoStr portName;  // the port connected to; empty while not connected

private:
  // Whether the input port list has a port of that name.
  static bool portListed(qoStr name);

  qocPartSound* m_target;  // not owned
};
