#pragma once
// The on-screen piano keyboard's model: a row of octaves played with the
// pointer or the computer keys, the performance controls around it (bend
// and modulation wheels, three pedals, twelve assignable knobs and a
// bend-range knob, 36 controller slots in all) and the part sound setting
// it plays, the play target. Key presses become note-ons and note-offs of
// the target, controller changes parameter changes of the target.
//
// A keyboard window (qowKb) holds one model and forwards layout, painting,
// pointer and command messages to it. Modes: 0 the chord-name dialog's
// keyboard, 1 the main window's pane, 2 a floating keyboard window dragged
// by its background.
//
// Threads: the interface thread runs the model, except the key counts.
// countPress and countRelease come from MIDI input's callback thread too,
// soundingOn and soundingOff (playback's keyboard display: keyDown, keyUp,
// releaseAllKeys) from the playback timer and wave-output threads; the
// counts are atomic and saturate at 0 and 255, so no update is lost.
//
// The main window installs its pane's model as playback's keyboard display
// and as the keyboard the settings container stores (qofKeyboardSettings).

#include <atomic>
#include <cstdint>
#include <memory>

#include "muiNameIdList.h"
#include "qoChipList.h"
#include "qoFontMetrics.h"
#include "qoPoint.h"
#include "qoPtrList.h"
#include "qoRect.h"
#include "qoStr.h"
#include "qocColourShades.h"
#include "qocKeyboardCtrl.h"
#include "qocPlayKeyboard.h"
#include "qofKeyboardSettings.h"

class qoArea;
class qoBitmap;
class qoDrawView;
class qoWin;
class qoWinDropList;
class qocInterfaceColours;
class qocModuleInstRef;
class qocPartSound;

class qocKeyboard : public qocPlayKeyboard, public qofKeyboardSettings {
public:
  static const int kKeyCount = 128;
  static const int kSlotCount = 36;   // controller slots 0..35
  static const int kTypeCount = 41;   // sound parameter ids 0..40
  static const int kAreaCount = 37;   // control area ids 0..36
  static const int kMaxOctaves = 11;
  static const int kWhiteWidth = 16;  // pixels per white key
  static const int kBlackHeight = 36;  // black keys are hit on their upper part
  // Fixed slots.
  static const int kSlotSoftPedal = 19;
  static const int kSlotSostenutoPedal = 20;
  static const int kSlotHoldPedal = 21;
  static const int kSlotModulation = 23;
  static const int kSlotBend = 24;
  static const int kSlotBendRange = 25;
  // Notifications posted to the keyboard window (WM_COMMAND, high word).
  static const int kNotifyAreaToggled = 1002;  // value 0
  static const int kNotifyKeyPressed = 1003;   // value the note
  static const int kNotifyKeyReleased = 1004;  // value the note
  // Picker commands.
  static const int kCmdTarget = 1001;
  static const int kCmdDevice = 1002;
  static const int kCmdChannel = 1003;
  static const int kCmdMidiIn = 1006;
  static const int kCmdAssign = 1007;

  // Mode 0, one octave from octave 5, the fixed-role slots assigned, the
  // control areas registered hidden, no play target.
  qocKeyboard();
  qocKeyboard(const qocKeyboard&) = delete;
  qocKeyboard& operator=(const qocKeyboard&) = delete;
  // Deletes the controllers and members; releases no note.
  virtual ~qocKeyboard();

  // ---- Drawing of the panel's elements (into view, at the area given)
  virtual bool drawKnob(qoDrawView& view, const qoArea& knob);
  virtual bool drawPad(qoDrawView& view, const qoArea& area, int slot);
  virtual bool drawWheel(qoDrawView& view, const qoArea& area, int slot);
  virtual bool drawLabel(qoDrawView& view, const qoArea& area, qoStr text);
  virtual bool drawTextBox(qoDrawView& view, const qoArea& area, qoStr text, bool grey);
  virtual bool drawSelectBox(qoDrawView& view, const qoArea& area, qoStr text, bool grey);
  virtual bool drawButton(qoDrawView& view, const qoArea& area, int picture, bool down);
  virtual bool drawSmallButton(qoDrawView& view, const qoArea& area, int picture, bool down);
  virtual bool drawSwitchButton(qoDrawView& view, const qoArea& area, int picture, bool lit);
  virtual bool drawSprite(qoDrawView& view, qoBitmap* image, int sx, int sy, int w, int h, int x,
                          int y);
  virtual bool drawLamp(qoDrawView& view, const qoArea& area, bool lit);
  virtual bool drawLockButton(qoDrawView& view, const qoArea& area, bool grey);
  // Octave i (0 .. octave count - 1) at (x, y): the picture, pressed keys,
  // sounding marks and the octave's number.
  virtual bool drawOctave(qoDrawView& view, int octave, int x, int y);

  // ---- Panel actions (pointer presses on the areas)
  virtual bool closeKeyboard(qoWin* window);
  virtual bool toggleArea(qoWin* window);
  // Ignored while a pointer note is held; else the note plays, is counted
  // pressed and 1003 (the note) is posted to the window.
  virtual bool pressNote(qoWin* window, int note, int velocity);
  // Ignored without a pointer note; else its note-off, the count down and
  // 1004 (the note) posted.
  virtual bool releaseNote(qoWin* window, int velocity);
  virtual bool beginDrag(int slot, int y);
  virtual bool endDrag(int slot);
  virtual bool dragBy4(int y);
  virtual bool dragBend(int y);
  virtual bool endBend();
  virtual bool beginPadDrag(int x);
  virtual bool dragPad(int x);
  virtual bool beginModulation(int y);
  virtual bool dragModulation(int y);
  virtual bool pressSwitch(int slot);
  virtual bool releaseSwitch(int slot);
  virtual bool toggleMidiInControllers();
  virtual bool toggleLock();

  // ---- Pickers and their labels
  virtual bool openTargetList(qoWin* window);
  virtual bool openDeviceList(qoWin* window);
  virtual bool openChannelList(qoWin* window);
  virtual bool openMidiInList(qoWin* window);
  // The knob's assignment list ("no assign" first).
  virtual bool openAssignList(qoWin* window, qoArea* knob);
  // The items after "no assign", the type checked.
  virtual bool fillAssignList(int checkedType);
  // 1 + the place of the port's device in the device list; 0 when none.
  virtual int deviceIndex();
  // The play target's place in the target list; -1 when absent.
  virtual int targetIndex() const;
  virtual bool pickTarget(int index);
  virtual bool pickDevice(int key);
  virtual bool pickChannel(int channel);
  virtual bool pickMidiIn(int index);
  virtual bool midiInLabel(qoStr& out);
  virtual bool targetLabel(qoStr& out);
  virtual bool deviceLabel(qoStr& out);
  virtual bool programName(qoStr& out);
  virtual bool programLabel(qoStr& out);
  virtual bool channelLabel(qoStr& out);

  // ---- Notes and keys
  // The target's note-on (note, velocity, its note context); nothing
  // without a target.
  virtual bool noteOn(int note, int velocity);
  virtual bool noteOff(int note, int velocity);
  // Computer keys: a note held from the keyboard plays once until released.
  virtual bool computerKeyOn(int note, int velocity);
  virtual bool computerKeyOff(int note, int velocity);
  // The pedal keys: the slot to 127 once while held, to 0 on release.
  virtual bool switchKeyOn(int slot);
  virtual bool switchKeyOff(int slot);
  // Every pressed note's note-off (velocity 0) once per press counted,
  // then the counts 0.
  virtual bool releaseAll();
  // Every pressed count 0, no note-off.
  virtual bool clearPressed();
  // Any thread. Up to 255 / down to 0 (false at the limit), with the
  // pressed total; false outside 0..127.
  virtual bool countPress(int note);
  virtual bool countRelease(int note);
  // Any thread: the notes playback sounds.
  virtual bool clearSounding();
  virtual bool soundingOn(int note);
  virtual bool soundingOff(int note);
  int pressedCount(int note) const;   // 0 outside 0..127
  int soundingCount(int note) const;  // 0 outside 0..127
  int pressedTotal() const;
  // The note at a panel point, -1 when none.
  virtual int keyAt(int x, int y) const;
  // 1..127: soft at the key's top edge, loud at its bottom.
  virtual int velocityAt(int note, int y) const;
  // The lowest octave down by n (up for n < 0); refused (false) beyond
  // 0 .. 11 - octave count.
  virtual bool shiftOctaves(int n);
  // With auto-scroll, the octaves shown move until the note's is among them.
  virtual bool showNote(int note);
  // Virtual-key codes of the computer keyboard; true.
  virtual bool onKeyDown(int key);
  virtual bool onKeyUp(int key);

  // ---- Controllers
  virtual bool clearControllers();
  // The list takes the controller; false (deleted) when it cannot.
  virtual bool addController(qocKeyboardCtrl* controller);
  // Slot 0..35; none otherwise.
  virtual qocKeyboardCtrl* controller(int slot) const;
  // The sound parameter type the MIDI controller number maps to; 0 none.
  virtual int controllerTypeForCc(int cc) const;
  // The first slot carrying the type; 0 when none.
  virtual int slotOfType(int type) const;
  bool rebuildTypeMap() override;
  int typeOf(int slot) const override;
  virtual bool isAssigned(int slot) const;
  // The first 8 bytes of the name / the name; empty without a controller.
  virtual bool shortName(qoStr& out, int slot) const;
  virtual bool controllerName(qoStr& out, int slot) const;
  // With a target the range from its parameter queries; without one the
  // slot reset; then the type and the table's name.
  bool assign(int slot, int type) override;
  virtual bool unassign(int slot);
  // Slots 2..17 unassigned, then rebuildTypeMap.
  bool unassignPads() override;
  // The target's value with link to target, else the stored one.
  virtual int value(int slot) const;
  // Limited to the slot's range and stored; an assigned slot with a target
  // also sets the target's value (link to target) and sends the controller.
  virtual bool setValue(int slot, int v);
  virtual bool loadRanges();
  virtual bool clearRanges();
  // Always 0: no note carries a mark of its own.
  virtual int isMarked(int note) const;

  // ---- Play target
  // The workstation's preview setting, which plays as target kind 2; the
  // host installs it at start-up (none uninstalls). Not owned.
  static void setPreviewSetting(qocPartSound* setting);
  static qocPartSound* previewSetting();
  // Refused (false) while locked or when the setting already is the play
  // target; otherwise detach, take it, targetChanged, attach; true.
  virtual bool setTarget(qocPartSound* setting);
  // Detach, no target, targetChanged; true. Not refused while locked.
  virtual bool clearTarget();
  // clearTarget when the setting is the play target (true); false otherwise.
  virtual bool releaseTarget(const qocPartSound* setting);
  // clearTarget when the play target's port names that device.
  virtual bool portRemoved(qoStr deviceName);
  virtual bool targetChanged();
  virtual bool attachTarget();
  virtual bool detachTarget();
  // 0 none, 2 the workstation's preview setting, 1 any other.
  virtual int targetKind() const;
  virtual qocPartSound* target() const;
  // The target's port (device name, device id, channel); none without.
  virtual qocModuleInstRef* targetPort() const;
  virtual bool portName(qoStr& out) const;
  virtual int portDevice() const;
  virtual int portChannel() const;
  // Once each: attach on activation; releaseAll and detach on deactivation.
  virtual bool activate();
  virtual bool deactivate();

  // ---- Mode, look and layout
  // The show-parameters flag (the settings container keeps it).
  bool showParameters() const override;
  bool setShowParameters(bool on) override;
  // Marks the score document modified (the window title follows).
  virtual bool markModified();
  virtual bool resetHooks();
  // Stores the mode; the colour scheme of that index; mode 1 also shows
  // the sound section.
  virtual bool setMode(int value);
  // Copies the interface colours' scheme of that index (0..2).
  virtual bool setColourScheme(int index);
  virtual bool layout(int x, int y, int width);
  virtual bool paint(qoDrawView& view, int width, int height);
  // The control area of that id (0..36); none otherwise.
  virtual qoArea* area(int id) const;
  // Stores the rectangle and shows the area.
  virtual bool setArea(int id, int x, int y, int width, int height);
  // The keyboard area's state: -1.
  virtual int state() const;

  // ---- Window messages forwarded by the keyboard window
  virtual bool onDoubleClick(qoWin* window, int x, int y, int button, int modifiers);
  virtual bool onPointerDown(qoWin* window, int x, int y, int button, int modifiers);
  virtual bool onPointerUp(qoWin* window, int x, int y, int button, int modifiers);
  virtual bool onPointerMove(qoWin* window, int x, int y, int modifiers);
  // A picker's result (command id, chosen item's index); false when the
  // command is not the keyboard's.
  virtual bool onCommand(qoWin* window, int command, int index);

  // ---- Playback's keyboard display: the notes playback sounds
  bool keyDown(int key) override;    // soundingOn
  bool keyUp(int key) override;      // soundingOff
  bool releaseAllKeys() override;    // clearSounding

  // ---- Look
  std::unique_ptr<qoWinDropList> dropList;  // shared by every picker
  qocColourShades colours;                  // the scheme of the mode
  qocInterfaceColours* skin;                // the keyboard pictures; not owned
  qoFontMetrics font;                       // "ＭＳ ゴシック" 9

  int mode;
  bool outline;  // outline around the small buttons
  int leftPads;
  int rightPads;
  int octaves;      // 1 .. 11
  int lowestOctave; // the first key shown is note 12 x lowestOctave
  int keysLeft;     // x of the first octave within the panel
  int top;          // the bar above the keys
  int paramHeight;  // the pad and pedal area
  bool lock;        // while set the target, device and channel stay
  int originX;
  int originY;
  int width;
  int height;

  // ---- Panel areas
  qoChipList areas;  // ids 0..36, each registered once, hidden until set
  qoChipList knobs;  // the twelve knobs; each area's id is its slot

  qoPtrList<qocKeyboardCtrl*> controllers;  // owned, 36
  int kind;          // targetKind when the target last changed
  bool active;
  int typeMap[kTypeCount];  // the slot carrying each parameter type; 0 none

  // Held from the computer keyboard (interface thread).
  unsigned char computerKeys[kKeyCount];
  unsigned char switchKeys[kKeyCount];

  // ---- Pointer
  int pointerNote;  // -1 when none
  bool captured;    // a pointer press is in progress
  qoPoint dragCursor;   // floating mode: the cursor at the press
  qoRect dragWindow;    // floating mode: the window at the press
  int pressedArea;      // -1 when none
  int dragSlot;
  int dragStartValue;
  int dragStart;        // the coordinate at the press

  qoPtrList<qocPartSound*> targets;  // offered by the target picker; not owned
  muiNameIdList devices;             // offered by the device picker

  // ---- Flags
  bool closeButton;
  bool showParams;  // the pad and pedal area below the keys
  bool autoScroll;
  bool wheels;
  bool soundSection;
  bool deviceBox;
  bool channelBox;
  bool spareBox;
  bool programSection;
  bool linkToTarget;
  bool lockButton;

private:
  qocPartSound* m_target;  // not owned
  std::atomic<unsigned char> m_pressed[kKeyCount];
  std::atomic<unsigned char> m_sounding[kKeyCount];
  std::atomic<int> m_pressedTotal;
};
