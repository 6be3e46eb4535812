#pragma once
// What the workstation asks of the sound editor windows (the main-parameter
// windows, the audio instrument list and the instrument-editor set). The windows live in a library
// above the engine: they install their implementation in the workstation
// at start-up (suWs::setWindows); until then every such request of the
// workstation answers false. Interface thread.

class qoWin;
class suInstFile;
class suWs;

class suWsWindows {
public:
  virtual ~suWsWindows() {}

  // The main-parameter window set opens a window for the object with the
  // title.
  virtual bool openParamWindow(void* object, const char* title) = 0;
  // The main-parameter window set's lookup for the object.
  virtual bool paramWindowFor(void* object) = 0;
  // The audio instrument list takes the object.
  virtual bool openInInstrumentList(void* object) = 0;
  // The instrument list's notification of its host, after it took one.
  virtual bool notifyInstrumentList() = 0;
  virtual int instrumentListValue() = 0;
  virtual bool instrumentListFlag() = 0;
  // The audio instrument list takes the value.
  virtual bool shareInstrumentValue(int value) = 0;
  // Every sound window refreshes.
  virtual bool refresh() = 0;
  // The audio instrument list's windows stop redrawing (hold) or redraw
  // again; by default there is nothing to hold.
  virtual bool holdInstrumentListRedraw(bool hold) {
    (void)hold;
    return false;
  }

  // The workstation is about to drop the document: the audio instrument
  // list must not keep it as the part's instrument to give back. By
  // default there is no list: false.
  virtual bool forgetInstrument(suInstFile* instrument) {
    (void)instrument;
    return false;
  }

  // The instrument-editor set (by default there is none: each answers
  // null). The instrument's editor, opened or shown again.
  virtual qoWin* openEditor(suWs* ws, suInstFile* instrument) {
    (void)ws;
    (void)instrument;
    return nullptr;
  }
  // The instrument's editor, else null.
  virtual qoWin* findEditor(suInstFile* instrument) {
    (void)instrument;
    return nullptr;
  }
  // The instrument's editor taken out of the set (not deleted), else null.
  virtual qoWin* detachEditor(suInstFile* instrument) {
    (void)instrument;
    return nullptr;
  }
};
