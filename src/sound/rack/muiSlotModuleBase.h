#pragma once
// The base of the slot bar's MIDI module slots (kind 7): an outlined box
// that opens the module's editor on a double click, and the module
// operations a slot kind fills in, each answering here as a slot without
// a module does. The rack numbers the slot when it inserts it. It is also
// what the module's editor window hosts (its label record, mark and page
// operations); closeEditor serves both.

#include "muiEditorItem.h"
#include "muiSlotItem.h"

class muiSlotModuleBase : public muiSlotItem, public muiEditorItem {
public:
  muiSlotModuleBase();
  ~muiSlotModuleBase() override;

  // openEditor.
  bool onDoubleClick(int x, int y, int button, int modifiers) override;
  // Nothing. True.
  bool onMouseDown(int x, int y, int button, int modifiers) override;
  bool onMouseUp(int x, int y, int button, int modifiers) override;
  // "ﾀﾞﾌﾞﾙｸﾘｯｸでｴﾃﾞｨﾀを開く". True.
  bool onMouseMove(int x, int y) override;

  // ---- The module (defaults of a slot without one)
  // Empty texts.
  virtual qoStr moduleName() const;
  virtual qoStr moduleShortName() const;
  // 0.
  virtual int portCount() const;
  virtual int settingA() const;
  virtual int settingB() const;
  // Empty.
  virtual qoStr channelText(int port, int channel) const;
  virtual qoStr programName(int program) const;
  // The out values become (2 above program 128, else 1), 1, 0 and 0;
  // false: no entry.
  virtual bool programAddress(int* kindOut, int* bankMsb, int* bankLsb, int* programOut,
                              int program) const;
  // True, nothing done.
  virtual bool setChannelValue(int port, int channel, int value);
  virtual bool flushPorts();
  virtual bool releaseModule();
  virtual bool activate(qoWin* ownerWindow);
  virtual bool refresh();
  virtual bool openEditor();
  virtual bool closeEditor();
  virtual bool openSystemEditor();
  virtual bool closeSystemEditor();
  virtual bool setVolume(double level);
  virtual bool sendVolume();
  virtual bool forwardPair(int a, int b);
  virtual bool forwardOne(int a);
  virtual bool resetChannels();
  virtual bool setSettings(int first, int second);
  // Not handled: false.
  virtual bool onCommand(int command, LPARAM parameter);
  // 0.
  virtual int systemControlCount() const;
  // ---- Made the rack's current module slot
  // The rack tells the slot whether it already was the current one: the
  // editor window comes forward only when it was not. The base has no
  // window of its own to bring forward. True.
  virtual bool makeCurrent(bool wasCurrent);
  // ---- end of made current
  // 1.0.
  virtual double volume() const;
  // ---- end of the module

  int index;   // the slot's place in the rack when it was inserted
  qoStr text;
};
