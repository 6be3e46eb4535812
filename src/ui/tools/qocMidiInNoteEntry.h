#pragma once
// Note entry from MIDI input: the main window's receiver of the MIDI input
// port the settings name. The sound rack connects it when it is activated
// and disconnects it when it is deactivated; the main window sets its play
// target, the part sound setting the keyboard plays, so that notes played
// on the MIDI keyboard sound through it. Receiving and dispatching the
// port's messages comes with the input ports. Interface thread only.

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

  // The port name is read from the settings anew on each call. False when
  // already connected, without settings, or when the input port list has
  // no port of that name (nothing changes then).
  bool attach() override;
  // False when not connected, or when the port is no longer listed (it
  // stays connected then).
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

  qoaSettings* settings;  // not owned; its MIDI input device names the port
  bool attached;

private:
  // Whether the input port list has the port the settings name.
  bool portListed() const;

  qocPartSound* m_target;  // not owned
};
