#pragma once
// The workstation instrument panel: the main window's right side panel
// (child 22, switch 11) that lists the instruments the workstation has
// loaded, in the sound panel's list (suGuiwAudioInstList), over a bar of
// buttons: "楽器" opens the instrument list for the workstation's first
// part, "新規" makes a new instrument, "解放" releases the selected one,
// "ﾌｧｲﾙ" opens its information and save dialog and "再読" reads it again
// from its file, dropping its edits. A click on an instrument plays it on
// the workstation's first part; a double click opens its editor. The panel
// holds no instrument: the workstation owns them. Failures log
// "E:suGuiwInstPanel:<line>" and answer false. Interface thread only.

#include "guiWinChild.h"
#include "qoCtrlType16.h"
#include "qoRect.h"
#include "suGuiwAudioInstList.h"

class qocGuiSkin;
class suGuiwInstInfoDlg;
class suGuiwTypeSelDlg;
class suInstFile;
class suWs;

class suGuiwInstPanel : public guiWinChild {
public:
  static constexpr int kWidth = 266;  // the panel's column, in pixels
  static constexpr int kBarButtons = 30;  // the bar's height less its margins
  enum {
    kChooseId = 1415,      // "楽器"
    kNewId = 1416,         // "新規"
    kReleaseId = 1417,     // "解放"
    kOpenEditorId = 1418,  // no button: the editor of the selected instrument
    kReloadId = 1419,      // "再読"
    kFileId = 1420,        // "ﾌｧｲﾙ"
    kRowFileId = 1423,     // the list row's button: as "ﾌｧｲﾙ"
    // Posted by the controller when the loaded instruments changed on
    // another thread: the list is read again here.
    kListChangedId = 1424,
  };
  // The name of a new instrument's file.
  static const char* const kNewName;

  suGuiwInstPanel();
  ~suGuiwInstPanel() override;

  // ---- The panel's operations
  // The bar's buttons enabled by the selection (see the source); the bar's
  // answer.
  virtual bool refreshButtons();
  // The list's selected instrument; null.
  virtual suInstFile* selectedDocument();
  // "再読": asks "「 name 」の編集をキャンセルしますか？"; on yes the editor
  // closes and the workstation reads the document again from its file.
  // False for none, a "no" or a failed read (the document is then a
  // placeholder of the error).
  virtual bool reloadDocument(suInstFile* document);
  // "楽器": the workstation's instrument list opens for its first part
  // (document unused).
  virtual bool chooseForPart(suInstFile* document);
  // "新規": the type is asked; a new work instrument of that type named
  // kNewName, modified, is loaded, selected, played and its editor opened.
  // False when cancelled or nothing could be made.
  virtual bool newInstrument();
  // "解放": after the in-use question (when the score uses it) and the save
  // question, its editor closes and the workstation releases it. False
  // when abandoned.
  virtual bool releaseDocument(suInstFile* document);
  // The workstation's first part plays the document (none: nothing).
  virtual bool useInstrument(suInstFile* document);
  // "ﾌｧｲﾙ": the information and save dialog, save mode, over the panel.
  virtual bool fileDialog(suInstFile* document);
  // The hidden editor of the document shown again.
  virtual bool showHiddenEditor(suInstFile* document);
  // The workstation whose instruments are listed (not owned; null: none).
  virtual bool setWorkstation(suWs* station);
  // setWorkstation, the skin kept, the buttons built, the list bound and
  // read, refresh. The main window calls it before it creates the panel.
  virtual bool initPanel(suWs* station, qocGuiSkin* pictures);
  virtual bool clearList();
  // The list reads the workstation's loaded instruments again.
  virtual bool reloadList();
  // The list selects the document (none: no selection), then
  // useInstrument.
  virtual bool selectAndUse(suInstFile* document);
  // The list's selection is cleared when it is the document.
  virtual bool deselect(suInstFile* document);
  // The editor of the document: a hidden one shown again, else opened.
  virtual bool openEditor(suInstFile* document);
  // Every loaded instrument's editor closes.
  virtual bool closeAllEditors();

  // ---- What the main window reaches
  // The shared skin (not owned; null: none); its dark style is the look.
  virtual bool setSkin(qocGuiSkin* pictures);
  // kWidth x 0: the main window gives the height.
  bool preferredSize(int& width, int& height) override;
  int preferredWidth() override;
  // The rectangle the owner offers; layoutInner fits the panel to it and
  // innerRect() reports the size taken.
  virtual bool setInnerRect(const qoRect& rect);
  virtual bool layoutInner();
  virtual qoRect innerRect() const;
  // Before the views wind down: nothing is open to store. True.
  virtual bool closeDown();
  // Forgets the workstation and the listed instruments. True.
  virtual bool release();

  // ---- Seams where the panel runs a modal dialog (the tests drive the
  // real dialogs through them): the dialog's answer.
  virtual int runTypeDialog(suGuiwTypeSelDlg& dialog);
  virtual int runInfoDialog(suGuiwInstInfoDlg& dialog);
  // Whether the score plays the instrument: the controller's answer
  // (muiMain::isUsedByScore); false without one.
  virtual bool usedByScore(suInstFile* document);

  // ---- The child window
  bool onLayout() override;
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  int controlsPointerMove(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  bool onKeyDown(uint8_t key) override;
  bool onKeyUp(uint8_t key) override;
  bool onTimer() override;
  bool refresh() override;

  suGuiwAudioInstList list;
  qoCtrlType16 buttons;
  suWs* workstation = nullptr;  // not owned
  qocGuiSkin* skin = nullptr;   // not owned
  qoRect inner;

private:
  int gap() const;
  // The editor of the document closes (the editor set's closeBySubject).
  bool closeEditorOf(suInstFile* document);
};
